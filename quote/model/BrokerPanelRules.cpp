/*
 * Turns broker queue rows into labelled, highlighted cells and holds the small display rules
 * around them. A cell is built from a row by looking up each broker number in the name table and
 * testing the stored style entries against it, with the matching rule depending on the panel
 * variant. Separate helpers thin out repeated levels, format level, code and time texts, and
 * decide whether a wheel event may scroll. Only the wheel gate remembers anything between calls.
 */
#include "quote/model/BrokerPanelRules.h"

#include "core/base/QVLocalized.h"
#include "proto/basic_data.pb.h"

#include <cmath>

namespace qv::BrokerPanel {

namespace {

const QString kNone = QStringLiteral("#######");

// Here the traditional name is the fallback for languages other than 0 and 2.
QString nameOfRecord(const HqBasicDataQueryCurrentSehkEpVo& r, qint64 language)
{
    if (language == 0)
        return QString::fromStdString(r.name());
    if (language == 2)
        return QString::fromStdString(r.nameen());
    return QString::fromStdString(r.nametd());
}

// The number must lead to a record whose name in the current language equals the shown name; only
// then is the broker code compared with the target.
bool brokerEntryMatches(const QString& target, const QString& number, const QString& name,
                        const QVTradeBrokers::Table& table, qint64 language, Variant variant)
{
    const auto it = table.constFind(number);
    if (it == table.constEnd() || !*it)
        return false;
    if (nameOfRecord(**it, language) != name)
        return false;
    const QString code = QString::fromStdString((*it)->brokercode());
    // Side by side, the code may occur anywhere in the target, and an empty code is excluded
    // because every text contains it. The other variant wants the part after the last "--" to
    // equal the code.
    if (variant == Variant::SideBySide)
        return !code.isEmpty() && target.contains(code);
    return target.split(QStringLiteral("--")).constLast() == code;
}

bool seatEntryMatches(const QString& target, const QString& number)
{
    // Nine characters is the length of a full range such as "0120~0135", which covers "0128".
    // Anything shorter, or without a tilde, is compared as plain text.
    if (target.contains(u'~') && target.size() >= 9) {
        const qsizetype tilde = target.indexOf(u'~');
        bool ok1 = false, ok2 = false, ok3 = false;
        const int from = target.left(4).toInt(&ok1);
        const int to = target.mid(tilde + 1, 4).toInt(&ok2);
        const int n = number.toInt(&ok3);
        return ok1 && ok2 && ok3 && n >= from && n <= to;
    }
    return target == number;
}

Label styledLabel(const QString& text, const QString& tooltip, const QString& number, const QString& name,
                  const QVariantList& styles, const QVTradeBrokers::Table& table, qint64 language, Variant variant)
{
    Label l;
    l.text = text;
    l.tooltip = tooltip;
    l.style = highlightFor(styles, number, name, table, language, variant);
    return l;
}

} // namespace

// The last matching entry wins, since each match replaces the one before; the order of the stored
// list is therefore its priority.
std::optional<LabelStyle> highlightFor(const QVariantList& styleArray, const QString& number, const QString& name,
                                       const QVTradeBrokers::Table& table, qint64 language, Variant variant)
{
    // Without a name there is no highlight at all, even for seat entries that test only the
    // number.
    if (name.isEmpty())
        return std::nullopt;
    std::optional<LabelStyle> found;
    for (const QVariant& v : styleArray) {
        const QVariantList entry = v.toList();
        // An entry that does not have three parts ends the search, but a match found before it
        // still counts.
        if (entry.size() != 3)
            break;
        const QString target = entry[0].toString();
        const QString kind = entry[2].toString();
        const bool match = kind == QLatin1String("0") ? brokerEntryMatches(target, number, name, table, language, variant)
                                                      : seatEntryMatches(target, number);
        if (!match)
            continue;
        const QVariantList style = entry[1].toList();
        LabelStyle s;
        s.bold = style.value(0).toBool();
        s.textColor = style.value(1, kNone).toString();
        s.borderColor = style.value(2, kNone).toString();
        s.bgColor = style.value(3, kNone).toString();
        found = s;
    }
    return found;
}

// Side by side uses the one localised name; the other variant accepts both scripts whatever the
// language.
QStringList ownBrokerNames(Variant variant)
{
    if (variant == Variant::SideBySide)
        return {QVLocalizedString("瑞曦证券")};
    return {QStringLiteral("瑞曦证券"), QStringLiteral("瑞曦證券")};
}

// The list form shows one broker as code and name; the grid form shows up to three codes and moves
// their names into tooltips.
Cell cellFor(const TradingBroker& row, bool bidSide, int showType, const QVariantList& styles,
             const QVTradeBrokers::Table& table, qint64 language, Variant variant, bool alwaysShowLevel)
{
    Cell c;
    c.grid = showType == qv::BrokerQueue::GridShow;
    const QString side = bidSide ? QVLocalizedString("买") : QVLocalizedString("卖");
    // The level marks ("买1") in the buy and sell words' colours: the bars' pale fills do not read
    // on the list's background.
    c.levelColor = bidSide ? QStringLiteral("kTheme_t_buy_text") : QStringLiteral("kTheme_t_sell_text");
    if (!c.grid) {
        c.level = side + row.level;
        c.code = styledLabel(row.item, QString(), row.item, row.name, styles, table, language, variant);
        c.name.text = row.name;
        // In the list form the code can be highlighted for any broker, but the name takes a style
        // only for the names from ownBrokerNames().
        if (!row.name.isEmpty() && ownBrokerNames(variant).contains(row.name))
            c.name.style = highlightFor(styles, row.item, row.name, table, language, variant);
    } else {
        // Grid rows without a level stay blank instead of showing the bare side word.
        c.level = row.level.isEmpty() ? QString() : side + row.level;
        c.code = styledLabel(row.firstCode, row.firstCode.isEmpty() ? QString() : row.firstName, row.firstCode,
                             row.firstName, styles, table, language, variant);
        c.name = styledLabel(row.secondCode, row.secondCode.isEmpty() ? QString() : row.secondName, row.secondCode,
                             row.secondName, styles, table, language, variant);
        c.code3 = styledLabel(row.threeCode, row.threeCode.isEmpty() ? QString() : row.threeName, row.threeCode,
                              row.threeName, styles, table, language, variant);
    }
    // alwaysShowLevel overrides the row's own wish to hide its level.
    c.levelHidden = row.isHiddenLevel && !alwaysShowLevel;
    return c;
}

MonitorTarget firstBrokerOf(const QList<TradingBroker>& rows)
{
    if (rows.isEmpty())
        return {};
    return {rows.first().item, rows.first().name};
}

bool WheelGate::shouldScroll(double deltaY, double offsetY, double headerHeight, double documentHeight,
                             double viewHeight)
{
    const double magnitude = std::abs(deltaY);
    // A gesture continues when both this and the previous delta exceed 0.5 in size, so the first
    // event after a rest is let through even at an edge.
    const bool continuing = magnitude > 0.5 && m_last > 0.5;
    m_last = magnitude;
    if (!continuing)
        return true;
    // With a header of 30, a document of 500 and a view of 200, the edges are offsets of -30 and
    // 300. A continuing gesture is refused at either one, whatever its direction.
    const bool atTop = offsetY <= -headerHeight;
    const bool atBottom = offsetY >= documentHeight - viewHeight;
    return !(atTop || atBottom);
}

// Keeps a level only on the first row of its run: 1, 1, empty, 1, 2 becomes 1, empty, empty,
// empty, 2. It works on its own copy of the list.
QList<PlaceRow> placeRows(QList<PlaceRow> rows)
{
    QString last;
    bool first = true;
    for (PlaceRow& r : rows) {
        // A row without a level neither shows one nor ends the run of the level shown above it.
        if (r.level.isEmpty())
            continue;
        if (!first && r.level == last) {
            r.level.clear();
            continue;
        }
        first = false;
        last = r.level;
    }
    return rows;
}

QString placeLevelText(const PlaceRow& row, bool bid)
{
    // Rows whose level placeRows() cleared get no side word either.
    if (row.level.isEmpty())
        return {};
    return QStringLiteral("%1%2").arg(bid ? QVLocalizedString("买") : QVLocalizedString("卖"), row.level);
}

QString codeWithoutSuffix(const QString& code)
{
    // Suffixes are tried in this order and everything from the first one found is cut, so
    // "01234.HK" gives "01234"; a code with none of them is returned whole.
    for (const char* suffix : {".HK", ".hk", ".SH", ".SZ"}) {
        const qsizetype i = code.indexOf(QLatin1String(suffix));
        if (i >= 0)
            return code.left(i);
    }
    return code;
}

QString supervisionTime(const QString& date)
{
    return date.isEmpty() ? QStringLiteral("----:--:-- 00:00:00") : date;
}

} // namespace qv::BrokerPanel
