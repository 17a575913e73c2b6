#pragma once

#include "core/config/QVTradeBrokers.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// The user's broker monitor styles: which brokers (by name, found by broker code) and which seat
// numbers or seat ranges the broker queues highlight, and how (bold, text, border and background
// colour). Stored per account under "QVBrokerMonitorStyleKey" as an array of
// [target, [bold, text colour, border colour, background colour], kind] with kind "0" for a
// broker ("name--code") and "1" for a seat ("0123" or "0120~0135"); every reader relies on this
// format. "QVBrokerMonitorAlterSetKey" is posted after each change.
struct BrokerMonitorStyle {
    QString target;
    bool bold = false;
    QString textColor, borderColor, bgColor; // "#RRGGBB" or "#######" for none
    QString kind;                            // "0" broker, "1" seat
    bool hasStyle = true;                    // false for a stored entry whose style array is empty

    bool isBroker() const { return kind == QLatin1String("0"); }
    // The target as listed: the name of a broker entry, the whole target of a seat entry.
    QString displayName() const { return target.section(QStringLiteral("--"), 0, 0); }
    // The broker code of a broker entry (after the first "--").
    QString brokerCode() const;
    // Whether the entry marks the four-digit seat number (seat entries; ranges inclusive).
    bool matchesSeat(const QString& seat) const;

    static BrokerMonitorStyle fromVariant(const QVariant& stored);
    QVariant toVariant() const;
};

// The style settings form and its list (the monitor window's second tab, without widgets).
class BrokerMonitorStyles {
public:
    static inline const QString kStyleKey = QStringLiteral("QVBrokerMonitorStyleKey");
    static inline const QString kAlterSetKey = QStringLiteral("QVBrokerMonitorAlterSetKey");
    static inline const QString kNoColor = QStringLiteral("#######");

    // The stored list of the current account (the house-broker default while nothing is stored;
    // empty without an account).
    static QList<BrokerMonitorStyle> storedStyles();
    // Writes the whole list and posts "QVBrokerMonitorAlterSetKey".
    static void storeStyles(const QList<BrokerMonitorStyle>& list);

    // A seat field's text as it may stand: no commas, digits only, at most four.
    static QString filterSeatText(const QString& text);
    // The seat target of two seat fields, or an empty text and the (simplified-Chinese key of
    // the) warning.
    static QString seatTarget(const QString& first, const QString& second, QString* warningKey);

    // ---- The form ----
    bool brokerMode = true;   // the broker radio button is chosen
    QString brokerText;       // the broker name field
    QString brokerCode;       // the broker code the name field carries
    QString firstSeat, secondSeat;
    bool needBold = false;
    QString txtColorStr = kNoColor, borderColorStr = kNoColor, bgColorStr = kNoColor;
    int selectSetRow = -1;
    bool isPreIpo = false;
    qint64 localizedType = 0;
    QVTradeBrokers::Table brokerNames;  // normal table
    QVTradeBrokers::Table greyNames;    // grey-market table
    QList<BrokerMonitorStyle> setStyleArr;

    // Editing an entry (the reset button reads "取消") rather than adding ("重置").
    bool isEditing() const { return m_editing; }
    // The warnings of the last save (simplified-Chinese keys; the view translates and shows them).
    std::function<void(const QString& warningKey)> onWarning;

    void load();
    // Saves the form; false after a warning (the form keeps its contents and mode).
    bool save();
    // Fills the form from the stored entry at `row` and switches to editing.
    bool edit(int row);
    // Removes the stored entry at `row` (after the user confirmed) and resets the form.
    bool remove(int row);
    // Ends editing and clears the form; the radio choice stays.
    void reset();
    // The record name of a broker in the page's language (0 simplified, 1 traditional, 2 English).
    QString nameInLanguage(const QString& code) const;
    // The broker code of the first record whose name in the page's language is `name`, if any.
    std::optional<QString> codeOfName(const QString& name) const;

private:
    const QVTradeBrokers::Table& table() const { return isPreIpo ? greyNames : brokerNames; }
    void warn(const QString& key) const;

    bool m_editing = false;
};
