#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class StockRemindParam;

// The catalogue of stock alert kinds shared by the alert screens: the warning property the
// screens work with (1 to 14, 1009 to 1013) and the remind type that travels in the alert record
// (1 to 19), the kinds offered for a security, their units, texts and pictures, and the
// frequency texts. The editor's class operations.
class QVStockWarningKinds {
public:
    static int remindTypeForType(int warningProperty);
    // 0 for a remind type outside 1 to 19.
    static int warningPropertyForRemindType(int remindType);

    // The kinds offered, in menu order. bidAskRight: the white list's alert-on-bid-and-ask feature.
    static QList<int> priceWarningProperties(int market, int stockType);
    static QList<int> panKouWarningProperties(int market, int stockType, bool bidAskRight);
    static QList<int> eventWarningProperties(int market, int stockType);
    // The same with the current user's white list.
    static QList<int> panKouWarningPropertiesForCurrentUser(int market, int stockType);

    static QString unitForProperty(int warningProperty, int market, int stockType);
    // The value an alert of the kind holds, as its list shows it: a price kind's value with the
    // decimals its market, type and code give a price (every price alert of one market reads
    // alike, whatever the text the server kept); any other kind's value as kept.
    static QString valueTextForProperty(int warningProperty, int market, int stockType, const QString& code,
                                        const QString& value);
    // {text, unit, picture}; none for a code outside the table. colorSure: the "ColorSureKey"
    // preference (nullopt reads it from the preference store).
    static std::optional<QStringList> tipsForWarnProperty(int warningProperty, int market, int stockType,
                                                          std::optional<bool> colorSure = std::nullopt);
    // The frequency text of a menu position (remindFreq - 1).
    static QString tipsForWarnRate(int position);
    static StockRemindParam newParModelForRemindType(int remindType, int status);
    // Alerts are never barred for a security; the message stays untouched.
    static bool forbidStockWarningSet(QString* message, int market, int stockType);
};
