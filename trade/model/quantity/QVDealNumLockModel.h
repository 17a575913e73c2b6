#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The quantity presets without widgets: the stored preset list of each trade type (per-account
// preference store), the custom-only switch, the items the presets pop-up lists and what each
// cell shows, the tab strip, the choice handed to the host, deletion of own presets and the lock.
// The pop-up QVDealNumLockPopVC (trade/quantity) and its lock list paint it. Main thread only.
//
// A preset list: {"data": ["不锁定", four system presets, own presets ...], "selectRow": the
// locked index, 0 for none}.
class QVDealNumLockModel {
public:
    // ---- Stored lists ----
    static QString listKey(int tradeType);
    static QString customOnlyKey(int tradeType);
    // The stored list, or the built-in default.
    static QVariantMap list(int tradeType);
    static void storeList(int tradeType, const QVariantMap& list);
    static QStringList data(int tradeType);
    static int selectRow(int tradeType);
    static void setSelectRow(int tradeType, int row);
    static bool customOnly(int tradeType);
    static void setCustomOnly(int tradeType, bool on);
    // Appends an own preset (the editor).
    static void append(int tradeType, const QString& entry);
    // A system entry as shown in the interface language (0 simplified, 1 traditional, 2 English).
    static QString localizedSystemEntry(const QString& entry, int language);
    // The lock list's entries: all of "data" localised.
    static QStringList lockListEntries(int tradeType, int language);

    // ---- Inputs of the pop-up ----
    int tradeType = 0;
    bool isBuy = true;
    bool isShortDeal = false;
    int orderShortType = 2; // 0 long, 1 short, 2 none
    QString queryCanBuy;
    QString marginCanBuy;
    QString queryCanSell;
    qint64 stepPrice = 0;
    bool isMarginAmount = false; // the account has margin for the trade type (futures: always)
    int language = 0;
    int currentIndex = 0;

    // ---- The pop-up ----
    // The tab titles; empty when the tab strip is hidden.
    QStringList tabTitles() const;
    // The items listed (reads the store).
    QStringList items() const;
    bool isSystemItem(int i) const;
    enum class Tone { Main, Buy, Sell };
    struct Cell {
        QString title;
        QString value;
        bool hover = false; // an own preset: the remove button shows on hover
        Tone tone = Tone::Main;
    };
    Cell cell(int i) const;
    // The quantity of system row i from a base: base / (i + 1), down to whole lots from one lot up.
    static qint64 systemQuantity(qint64 base, int i, qint64 stepPrice);
    // What a click on item i hands the host.
    struct Choice {
        bool margin = false;
        bool buy = true;
        int position = 0; // position + 1 is the index in "data"; -1 "不锁定"
    };
    Choice choose(int i) const;
    // Deletes own preset item i (adjusting the lock); false when it is not an own preset.
    bool deleteItem(int i);
    // The lock button: locked, and its title ("已锁定1/2仓" or "不锁定").
    struct LockButton {
        bool locked = false;
        QString title;
        bool unchanged = false; // a stored negative row leaves the button as it was
    };
    LockButton lockButton() const;
};
