/*
 * Builds, restores, saves and rearranges the column lists of the option chain's side tables, and
 * turns a contract's figures into cell text and tone. An arrangement starts from the manager's
 * defaults; a stored one contributes order and widths, and gives way to the defaults when its
 * identifiers no longer match. One order is kept and the mirrored table is derived from it, so
 * indexes from that table are turned before a move or swap. The functions hold no state between
 * calls; what lasts is in the preference store.
 */
#include "analysis/model/options/QVOptionChainTable.h"

#include "models/strategy/options/QVUsOptionChainModel.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/KLineCommonText.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "models/market/QVTableViewColumnsManager.h"

#include <QHash>
#include <QSet>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace QVOptionChainTable {

namespace {

using Manager = QVTableViewColumnsManager;

// Compares as text, so a number 1 and the string "1" read alike; an absent or unknown value falls
// back to left.
int alignmentOf(const QVariant& v)
{
    const QString text = v.toString();
    if (text == Manager::kAlignRight || text == u"1")
        return 1;
    if (text == Manager::kAlignCenter || text == u"2")
        return 2;
    return 0;
}

// Its own inverse: with 5 columns, index 1 becomes 3 and 3 becomes 1. An index outside the table
// stays outside, so callers still check the range.
int fromMirror(int index, qsizetype n)
{
    return int(n) - 1 - index;
}

} // namespace

Columns defaultColumns(quint64 callOrPutType)
{
    const Manager manager;
    Columns out;
    for (const Manager::Column& c : manager.getDefaultColumnsWithColumnType(callOrPutType == 0 ? 10100 : 10000)) {
        ColumnInfo info;
        info.identifier = c.value(Manager::kIdentifier).toString();
        info.title = c.value(Manager::kTitleKey).toString();
        info.width = 86;
        info.alignment = alignmentOf(c.value(Manager::kAligmentKey));
        out << info;
    }
    return out;
}

double strikeColumnWidth(double chainWidth, const QList<double>& fromStrike, double least)
{
    // std::clamp below needs its lower bound not above the upper one, so a large `least` is capped
    // first.
    least = std::min(least, kStrikeColumnWidth);
    // The most columns each side can show whole beside the narrowest strike column.
    double sides = 0;
    for (double w : fromStrike) {
        // Both sides take the same width, hence the factor 2. With a chain of 1000, columns of 86
        // and a least of 100, five columns fit (1000 - 860 = 140) and a sixth does not; the strike
        // column gets 140, where a fixed 150 would leave room for four.
        if (chainWidth - 2 * (sides + w) < least)
            break;
        sides += w;
    }
    return std::clamp(std::floor(chainWidth - 2 * sides), least, kStrikeColumnWidth);
}

QString preferenceKey(quint64 source, quint64 callOrPutType)
{
    const bool oneSide = callOrPutType != 0;
    switch (source) {
    // This source shares one key between both layouts, unlike sources 0, 1 and 3.
    case 2: return kPreferenceKey + QStringLiteral("_FastOpt");
    case 0:
    case 1: return kPreferenceKey + (oneSide ? QStringLiteral("_Strategy_callOrPut") : QStringLiteral("_Strategy"));
    case 3: return kPreferenceKey + (oneSide ? QStringLiteral("_Analysis_callOrPut") : QStringLiteral("_Analysis"));
    default: return kPreferenceKey;
    }
}

// As the counts must match, a repeated stored identifier is caught too: it takes the place of a
// default, which is then missing from the set.
bool differsFromDefaults(const QVariantList& stored, const Columns& defaults)
{
    if (stored.size() != defaults.size())
        return true;
    QSet<QString> ids;
    for (const QVariant& v : stored)
        ids.insert(v.toMap().value(Manager::kIdentifier).toString());
    return std::any_of(defaults.begin(), defaults.end(), [&](const ColumnInfo& d) { return !ids.contains(d.identifier); });
}

Columns columnsForKey(const QString& key, quint64 callOrPutType)
{
    const Columns defaults = defaultColumns(callOrPutType);
    if (key.isEmpty())
        return defaults;
    const QVariantMap dict = QVPreferenceManager::getPreferenceValueByKey(key).toMap();
    if (dict.isEmpty())
        return defaults;
    const QVariantList saved = dict.value(Manager::kColumnsInfoKey).toList();
    if (saved.isEmpty() || differsFromDefaults(saved, defaults))
        return defaults;
    QHash<QString, ColumnInfo> byId;
    for (const ColumnInfo& d : defaults)
        byId.insert(d.identifier, d);
    Columns out;
    for (const QVariant& v : saved) {
        const QVariantMap record = v.toMap();
        const auto it = byId.constFind(record.value(Manager::kIdentifier).toString());
        // A skipped record leaves the result short, and the count check at the end then returns
        // the defaults.
        if (it == byId.cend() || it->title.isEmpty())
            continue;
        ColumnInfo info = *it;
        bool ok = false;
        // A width that is not a number, or not above zero, leaves the default width in place.
        const double width = record.value(Manager::kCurrentWidth).toDouble(&ok);
        if (ok && width > 0)
            info.width = width;
        out << info;
    }
    return out.size() == defaults.size() ? out : defaults;
}

bool saveColumns(const Columns& columns, const QString& key, quint64 callOrPutType)
{
    if (key.isEmpty() || columns.isEmpty())
        return false;
    QVariantList list;
    for (const ColumnInfo& c : columns)
        list << QVariantMap{{Manager::kIdentifier, c.identifier}, {Manager::kCurrentWidth, c.width}};
    // The same test as on reading, so an arrangement that columnsForKey would reject is not
    // written and the one already stored stays.
    if (differsFromDefaults(list, defaultColumns(callOrPutType)))
        return false;
    QVPreferenceManager::setPreferenceValue(QVariantMap{{Manager::kColumnsInfoKey, list}}, key);
    return true;
}

Columns mirrored(const Columns& columns)
{
    Columns out(columns.rbegin(), columns.rend());
    // Centred columns keep their alignment. Mirroring twice gives the first arrangement back.
    for (ColumnInfo& c : out)
        c.alignment = c.alignment == 0 ? 1 : c.alignment == 1 ? 0 : c.alignment;
    return out;
}

void moveColumns(Columns& columns, const std::set<int>& indexes, int to, bool fromMirroredTable)
{
    const qsizetype n = columns.size();
    std::set<int> from;
    for (int i : indexes) {
        const int at = fromMirroredTable ? fromMirror(i, n) : i;
        if (at >= 0 && at < n)
            from.insert(at);
    }
    if (from.empty())
        return;
    int target = fromMirroredTable ? fromMirror(to, n) : to;
    // A target of n is allowed and means after the last record.
    target = std::clamp(target, 0, int(n));
    Columns moved, rest;
    int before = 0; // moved records that stood before the target
    for (int i = 0; i < n; ++i) {
        if (from.count(i)) {
            moved << columns.at(i);
            if (i < target)
                ++before;
        } else {
            rest << columns.at(i);
        }
    }
    // The target counts positions in the full list, while `rest` lacks the moved records. Moving
    // index 0 of A B C D E to 3 gives before = 1 and at = 2, so the result is B C A D E.
    const int at = std::clamp(target - before, 0, int(rest.size()));
    for (qsizetype k = 0; k < moved.size(); ++k)
        rest.insert(at + k, moved.at(k));
    columns = rest;
}

void exchangeColumns(Columns& columns, int from, int to, bool fromMirroredTable)
{
    const qsizetype n = columns.size();
    if (fromMirroredTable) {
        from = fromMirror(from, n);
        to = fromMirror(to, n);
    }
    // Checked after the turn, because swapItemsAt requires both indexes to be inside the list.
    if (from < 0 || to < 0 || from >= n || to >= n || from == to)
        return;
    columns.swapItemsAt(from, to);
}

Tone toneOf(const QString& value, const QString& reference)
{
    if (value.isEmpty() || reference.isEmpty() || value == u"--" || reference == u"--")
        return Tone::Main;
    // Numbers are compared, not texts, so "1.10" and "1.1" are the same. Text that does not parse
    // counts as 0.
    const float v = value.toFloat(), r = reference.toFloat();
    return v > r ? Tone::Rise : v == r ? Tone::Same : Tone::Fall;
}

namespace {
QString midPriceText(const QString& text)
{
    // The server writes a mid that falls between two cents to the half cent ("2.505" beside
    // "4.35"); the column shows every mid in the option's price decimals, rounded half up on the
    // decimal figure.
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return text;
    const int decimals = KLineCommon::priceDecimals(v, QVUsOptionChainModel::kUsOptionMarket,
                                                    QVUsOptionChainModel::kUsOptionStockType, QString());
    const double scale = std::pow(10.0, decimals);
    // The 1e-7 lifts products that binary storage leaves just under a half: at two decimals 1.005
    // * 100 is 100.49999999999999, which would otherwise round to 100 instead of 101. The sign is
    // put back last, so negative halves round away from zero.
    const double rounded = std::copysign(std::floor(std::abs(v) * scale + 0.5 + 1e-7), v) / scale;
    // Replaces a negative zero, which could otherwise print with a minus sign.
    return qv::fixedText(rounded == 0 ? 0.0 : rounded, decimals);
}
} // namespace

QString cellText(const QVStockModel* quote, const QString& identifier)
{
    QString text = quote ? quote->textForKey(identifier) : QString();
    if (!text.isEmpty()) {
        if (identifier == u"midPrice") {
            text = midPriceText(text);
        } else if (identifier == u"highAndLowLimited" || identifier == u"impliedVolatility" || identifier == u"premium") {
            if (!text.contains(u'%'))
                text += u'%';
        } else if (identifier == u"volume" || identifier == u"openInterest") {
            // Text that is not a plain whole number reads as 0 and is therefore shown unchanged,
            // as are counts up to 9999.
            const qint64 n = text.toLongLong();
            if (n >= 10000)
                text = qv::units::figureText(double(float(n) / 10000.0f), 1e4, "万", 2);
        }
    }
    return text.isEmpty() ? QStringLiteral("--") : text;
}

Tone cellTone(const QVStockModel* quote, const QString& identifier)
{
    if (!quote)
        return Tone::Main;
    const QString pre = quote->textForKey(QStringLiteral("preClosePrice"));
    // The change columns take their tone from the last price against the previous close, not from
    // their own text.
    if (identifier == u"lastPrice" || identifier == u"highAndLow" || identifier == u"highAndLowLimited")
        return toneOf(quote->textForKey(QStringLiteral("lastPrice")), pre);
    if (identifier == u"bidPrice" || identifier == u"askPrice")
        return toneOf(quote->textForKey(identifier), pre);
    return Tone::Main;
}

QString filterCustomCount(const QString& typed)
{
    QString out;
    for (const QChar c : typed) {
        // isDigit also accepts digits of other scripts, so the range is limited to ASCII.
        if (!c.isDigit() || c.unicode() > 127)
            continue;
        // Zeros are dropped only at the front: "007" gives "7", while "10" stays "10".
        if (out.isEmpty() && c == u'0')
            continue;
        out += c;
        if (out.size() == 2)
            break;
    }
    return out;
}

} // namespace QVOptionChainTable
