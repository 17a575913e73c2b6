#pragma once

#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <variant>

namespace qv {
// A list row that wraps a quote snapshot (the market lists' blinking rows).
class StockRowWrapper {
public:
    virtual ~StockRowWrapper() = default;
    virtual std::shared_ptr<QVStockModel> stockModel() const = 0;
};
// One element of a stepping list: a security, or a row wrapper whose snapshot is the security.
using MarketListElement = std::variant<std::shared_ptr<QVStockItem>, std::shared_ptr<StockRowWrapper>>;
using MarketList = QList<MarketListElement>;
} // namespace qv

// Shared helpers of the market lists: the stepping list of the detail page, list formatting
// of quote snapshots, volume text, screening date ranges and two text tests.
class QVMarketTool {
public:
    static QVMarketTool& shareTool();
    static void resetForTesting();

    // Remembers the caller's own list (later changes to it are seen) and the position of the
    // selected security in it (0 when absent). A missing or empty list, or no selection, keeps
    // the previous state.
    static void saveMarketListArrM(const std::shared_ptr<qv::MarketList>& list, const QVStockItem* selectedItem);
    // The previous / next security of the remembered list, or nothing at either end.
    static std::shared_ptr<QVStockItem> getLastItemFromMarketList();
    static std::shared_ptr<QVStockItem> getNextItemFromMarketList();

    // Rewrites the snapshot's price fields with the decimals of its market and type and its
    // ratio fields as two-decimal texts. The list type does not change the result.
    static void adjustModelDataWithModel(QVStockModel& model, qint64 listType);
    // After a push was merged into the snapshot: rewrites the change with the price's decimals.
    static void adjustModelDataWithModelPushShortData(QVStockModel& model, const QVariant& pushShortData);

    // The value with a fixed number of decimals, exactly as QString::asprintf("%.*f") writes it
    // (an exact half rounded away from zero, "-0.00" for a small negative but "0.00" for -0.0),
    // then the suffix if any.
    static QString fixedText(double value, int decimals, const char* suffix = nullptr);
    // The same written over `text` (its memory kept where it alone holds enough of it: a figure
    // worked out again on every push costs no new text).
    static void writeFixedText(QString& text, double value, int decimals, const char* suffix = nullptr);

    static QString volumeFourSignificantFigures(const QString& volume);

    // [start, end] as "yyyyMMdd" texts; "" marks an open end.
    QStringList convertDateToDateArrayWithType(qint64 type) const;
    QStringList calculateListingDate(qint64 type) const;
    // {"kMinDateKey": start, "kMaxDateKey": end} as "yyyy/MM/dd" texts.
    static QVariantMap getListingDateWithId(const QString& rangeId);

    // True for a missing value, a non-text, an empty text and "--".
    static bool isValueNull(const QVariant& value);
    // The text without its trailing digits when something stays in front of them.
    static QString filterOldOptionCodeNumberWithString(const QVariant& value);
    // A US option contract's code in its parts ("AAPL270115C185000": root "AAPL", expiry
    // "270115", kind "C", strike "185.00"); none for another code.
    struct UsOptionCodeParts {
        QString root;
        QString expiry;
        QString kind;
        QString strike;
    };
    static std::optional<UsOptionCodeParts> usOptionCodeParts(const QString& code);

    static inline const QString kMinDateKey = QStringLiteral("kMinDateKey");
    static inline const QString kMaxDateKey = QStringLiteral("kMaxDateKey");

};
