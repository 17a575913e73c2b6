#pragma once

#include "data/security/QVStockItem.h"

#include <QString>

class FiveLevModel;

namespace qv {

// The rules every order book shares: which push topic and snapshot session a security's book
// uses in the current US session state, how deep a book may show, the one quantity parser of
// the books, the fill data of a level click and the split of the bid/ask bar. Pure functions.
class FiveLevRules {
public:
    FiveLevRules() = delete;

    // US session states of the client configuration.
    static constexpr qint64 kRegular = 1;
    static constexpr qint64 kPreMarket = -1;
    static constexpr qint64 kAfterHours = -2;
    static constexpr qint64 kOvernight = -3;
    // A further state: after-hours for snapshots, regular for pushes.
    static constexpr qint64 kClosedState = 9;

    // Depth codes (showLevType).
    static constexpr int kFiveLevels = 0;
    static constexpr int kTenLevels = 1;
    static constexpr int kOneLevel = 2;

    // The push topic of a security's book and the notify type its pushes carry.
    struct PushKind {
        QString topicId;
        int notifyType = 9;
        bool operator==(const PushKind&) const = default;
    };
    static PushKind pushKind(qint64 state, bool overnight, bool prePost, bool greyMarket);
    // The session a snapshot asks for (mktTmType).
    static qint64 snapshotSession(qint64 state, bool overnight, bool prePost);
    // Every notify type an order book listens for, in the order they are dropped.
    static QList<int> bookNotifyTypes(bool greyMarket);

    // A Hong Kong plain security seen at quote level "LV1" (not grey market, not futures).
    static bool isHKLv1(qint64 marketType, qint64 stockType, const QString& hkPermission, bool isPreIpo);
    // The depth a book takes when `requested` is asked: A-shares five, Hong Kong Lv1 users one
    // (and one becomes five for Hong Kong futures), every other market one.
    static int showLevType(int requested, qint64 marketType, qint64 stockType, bool hkLv1);
    // Rows per side of the stock-page book.
    static int stockPageRows(int showLevType, qint64 marketType);

    // The books' quantity parser: a leading decimal number times the unit it carries (K, M, B, T;
    // 万 and 亿, also in traditional characters), in double precision, truncated to whole
    // shares; 0 for a text without a number. "1.5K" reads 1500 and "1.5万" 15000.
    static qint64 parseQuantity(const QString& text);
    // A quantity as a book shows it: a text in Chinese units unchanged, any other through the
    // shared unit formatting ("12345" shows "12.35K").
    static QString quantityText(const QString& text);
    // A price text compared as a number (leading numeric prefix).
    static double priceValue(const QString& text);
};

// What a level click hands to the host (or the fast trade window).
struct FiveLevFillData {
    QVStockItem stockItem;
    QString price;
    // Whole shares as text; empty for a click on the price column or a level without quantity.
    QString number;
    bool isBuyLev = false;
    bool isClickPrice = false;

    static FiveLevFillData make(const QVStockItem& stock, const QString& price, const QString& quantity,
                                bool isBuyLev, bool isClickPrice);
};

// The bid/ask bar: segment widths in a view W wide and the two percentage texts.
struct FiveLevBarSplit {
    double buyWidth = 0;
    double sellWidth = 0;
    QString buyText;
    QString sellText;
    static FiveLevBarSplit split(qint64 buyCount, qint64 sellCount, double width);
};

// A book's push without levels is dropped, as every such push is; where it empties a side the
// book holds (the closing auction's matching, a side's last order gone) the book asks its snapshot
// again, once for both sides until the answer comes.
class EmptiedSideRefresh {
public:
    // Whether an empty push of a side (held: the book shows levels of it) asks the snapshot now.
    bool askOnEmptyPush(bool held)
    {
        if (!held || m_asked)
            return false;
        m_asked = true;
        return true;
    }
    // A snapshot came, or the book was let go: the next emptied side asks again.
    void answered() { m_asked = false; }

private:
    bool m_asked = false;
};

} // namespace qv
