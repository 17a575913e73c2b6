#pragma once

#include "core/config/QVTradeBrokers.h"
#include "quote/model/TradingBroker.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

// The rules of the broker-queue panels and of the monitor's supervision lists, without widgets:
// which monitor style marks a broker, what each label of a queue row shows, when the wheel goes
// on to the page, and how the answer of request 10051 becomes rows.
namespace qv::BrokerPanel {

// The two panels differ in how a broker entry finds its broker: the side-by-side panel accepts a
// broker code found anywhere in the entry's target, the vertical one compares the part after the
// last "--".
enum class Variant { SideBySide, Vertical };

// How a highlighted label looks: colours as "#RRGGBB" or "#######" for none.
struct LabelStyle {
    bool bold = false;
    QString textColor, borderColor, bgColor;
    bool operator==(const LabelStyle&) const = default;
};

// The style that marks a broker number shown with a name, or nothing: every entry is looked at in
// order and the last matching one wins; an entry that is not [target, style, kind] ends the
// search; a broker without a name is never marked. Broker entries (kind "0") match by the name
// table's record of the number; other entries by seat ("0100~0199" inclusive, or the number).
std::optional<LabelStyle> highlightFor(const QVariantList& styleArray, const QString& number, const QString& name,
                                       const QVTradeBrokers::Table& table, qint64 language, Variant variant);

// One label of a queue row.
struct Label {
    QString text;
    QString tooltip;
    std::optional<LabelStyle> style;
    bool operator==(const Label&) const = default;
};

// What a queue row shows (`code`, `name`, `code3` are the three labels from left to right).
struct Cell {
    QString level;      // "买1", "卖2" or empty
    bool levelHidden = false;
    QString levelColor; // skin colour name of the level label
    Label code, name, code3;
    bool grid = false;  // grid display: three numbers, the middle one centred
    bool operator==(const Cell&) const = default;
};

// The house broker's names that the list display marks by name as well.
QStringList ownBrokerNames(Variant variant);

// Fills a row from scratch (a reused cell keeps nothing of the broker it showed before).
// `alwaysShowLevel` is the vertical panel's last ask row, which always shows its level.
Cell cellFor(const TradingBroker& row, bool bidSide, int showType, const QVariantList& styleArray,
             const QVTradeBrokers::Table& table, qint64 language, Variant variant, bool alwaysShowLevel = false);

// The text the monitor opens with when the first broker of a table is used: {code, name}.
struct MonitorTarget {
    QString code, name;
};
MonitorTarget firstBrokerOf(const QList<TradingBroker>& rows);

// The wheel of the ask table of the side-by-side panel: a continuing wheel (this and the last
// event's vertical delta above 0.5) at the table's top or bottom goes on to the page.
class WheelGate {
public:
    // True: the table scrolls; false: the page does.
    bool shouldScroll(double deltaY, double offsetY, double headerHeight, double documentHeight, double viewHeight);

private:
    double m_last = 0;
};

// ---- Supervision lists (request 10051) ----

struct PlaceRow {
    QString level; // empty when the row above showed the same level
    QString securityCode;
    QString price;
    QString name;
    QString dataType;
};
// The rows of one side in the order received, a level shown only where it changes.
QList<PlaceRow> placeRows(QList<PlaceRow> rows);
// The level label: "买"/"卖" and the level, or empty.
QString placeLevelText(const PlaceRow& row, bool bid);
// The security code without its market suffix (".HK", ".hk", ".SH", ".SZ").
QString codeWithoutSuffix(const QString& code);
// The update time of an answer ("----:--:-- 00:00:00" without one).
QString supervisionTime(const QString& date);
// A click opens the row's security only right of the level column (x of 50 and more).
constexpr int kLevelColumnWidth = 50;

} // namespace qv::BrokerPanel
