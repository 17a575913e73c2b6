/*
 * Translates between the card's live columns and the flat text map it is saved as, and picks list
 * types and titles from market and kind. Saving runs through storedForm, which joins each level's
 * identifiers and widths into comma lists. Reading goes the other way: savedLevel splits them,
 * levelUsable decides whether they fit, and the two convert functions turn them into preference
 * entries or records. The functions keep no state, so they can be called in any order.
 */
#include "market/model/QVIndustryConceptRecords.h"

#include "core/base/QVLocalized.h"

namespace qv::industryconcept {

std::optional<MarketEntry> marketEntry(qint64 marketType, bool isIndustry)
{
    switch (marketType) {
    case 0: return MarketEntry{QVLocalizedString("港股"), isIndustry ? 1010 : 1011};
    case 1: return MarketEntry{QVLocalizedString("A股"), isIndustry ? 3008 : 3009};
    case 2: return MarketEntry{QVLocalizedString("美股"), isIndustry ? 2012 : 2013};
    default: return std::nullopt;
    }
}

QString kindText(bool isIndustry)
{
    return isIndustry ? QVLocalizedString("行业") : QVLocalizedString("概念");
}

QString cardTitle(qint64 marketType, bool isIndustry, const QString& openBoardName)
{
    const std::optional<MarketEntry> entry = marketEntry(marketType, isIndustry);
    const QString market = entry ? entry->marketText : QString();
    // The two-argument arg fills both places in one pass, so a board name that itself contains
    // "%2" stays as it is.
    if (!openBoardName.isEmpty())
        return QStringLiteral("%1-%2").arg(openBoardName, market);
    return QStringLiteral("%1 %2").arg(market, kindText(isIndustry));
}

int tradeMarketOf(qint64 marketType)
{
    return marketType == 1 ? 1 : marketType == 2 ? 2 : 0;
}

QString storedIdentifier(const QString& identifier)
{
    return identifier == u"num" ? QStringLiteral("orderNum") : identifier;
}

QString gridIdentifier(const QString& stored)
{
    return stored == u"orderNum" ? QStringLiteral("num") : stored;
}

namespace {

void writeLevel(QVariantMap& out, const ColumnRecords& columns, const QString& idsKey, const QString& widthsKey)
{
    QStringList ids, widths;
    for (const ColumnRecord& c : columns) {
        ids.append(storedIdentifier(c.identifier));
        // asprintf ignores the locale, so 80.5 becomes "80.500000" with a point; a decimal comma
        // would collide with the separator of the joined list.
        widths.append(QString::asprintf("%f", c.width));
    }
    out.insert(idsKey, ids.join(u','));
    out.insert(widthsKey, widths.join(u','));
}

QStringList splitSaved(const QVariant& value)
{
    const QString text = value.toString();
    // Splitting an empty text would give one empty item, and a level without columns would then
    // count as having one.
    return text.isEmpty() ? QStringList() : text.split(u',');
}

} // namespace

QVariantMap storedForm(bool boardOpen, const ColumnRecords& firstColumns, const ColumnRecords& secondColumns,
                       const QString& lastBoardCode)
{
    QVariantMap out;
    out.insert(kTabIndex, boardOpen ? QStringLiteral("1") : QStringLiteral("0"));
    // Without both parts the second level's keys are still written, but with empty texts, which
    // savedLevel reads back as empty lists and levelUsable refuses.
    const bool withSecond = !secondColumns.isEmpty() && !lastBoardCode.isEmpty();
    out.insert(kCode, withSecond ? lastBoardCode : QString());
    writeLevel(out, firstColumns, kExtraInfo, kCloumWidth);
    writeLevel(out, withSecond ? secondColumns : ColumnRecords{}, kExtraInfo1, kCloumWidth1);
    return out;
}

SavedLevel savedLevel(const QVariantMap& record, bool second)
{
    SavedLevel level;
    level.identifiers = splitSaved(record.value(second ? kExtraInfo1 : kExtraInfo));
    for (QString& id : level.identifiers)
        id = gridIdentifier(id);
    level.widths = splitSaved(record.value(second ? kCloumWidth1 : kCloumWidth));
    return level;
}

bool levelUsable(const SavedLevel& level, qsizetype currentColumnCount, const QString& code)
{
    return !level.identifiers.isEmpty() && !level.widths.isEmpty() && !code.isEmpty()
        && level.identifiers.size() == level.widths.size() && level.identifiers.size() == currentColumnCount;
}

QVariantList convertDataToJson(const QStringList& identifiers, const QStringList& widths)
{
    QVariantList out;
    for (qsizetype i = 0; i < identifiers.size(); ++i)
        out.append(QVariantMap{{QStringLiteral("identifier"), gridIdentifier(identifiers.at(i))},
                               {QStringLiteral("currentWidth"), widths.value(i)}});
    return out;
}

ColumnRecords convertDataToColumns(const QStringList& identifiers, const QStringList& widths)
{
    ColumnRecords out;
    for (qsizetype i = 0; i < identifiers.size(); ++i)
        out.append({gridIdentifier(identifiers.at(i)), widths.value(i).toDouble()});
    return out;
}

bool hasSavedLayout(const QVariantMap& record)
{
    return !record.isEmpty() && record.contains(kExtraInfo);
}

bool savedBoardOpen(const QVariantMap& record)
{
    // A missing key or a text that is no number, such as "true", reads as 0 and means the board
    // list.
    return record.value(kTabIndex).toString().toDouble() != 0;
}

} // namespace qv::industryconcept
