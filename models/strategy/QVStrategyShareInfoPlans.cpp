/*
 * Converts a stock picker plan between condition models and the JSON it is stored as, and words a
 * stored plan as a line of text. Saving keys each condition by its id and gathers the technical
 * ones under tecIndex, one object per tab. Loading looks those keys up in the market's catalogue
 * rows, builds a fresh model from the matching row and drops what is unchecked or no longer
 * matches an item. Saving multiplies number bounds by the row's unit and loading divides by it, so
 * the two have to change together.
 */
#include "models/strategy/QVStrategyShareInfo.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "data/security/QVMarketTool.h"
#include "models/strategy/QVStrataryMyPlanModel.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>

#include <cmath>

namespace {

using Item = QVDropDownMenuItem;

// Loading walks a tab's indicators in this order, because a QJsonObject hands its keys out sorted
// by name, which would put boll first and rsi last.
const QStringList& technicalIdsInOrder()
{
    static const QStringList ids{QStringLiteral("ma"),   QStringLiteral("ema"),  QStringLiteral("rsi"),
                                 QStringLiteral("macd"), QStringLiteral("boll"), QStringLiteral("kdj")};
    return ids;
}

// Base rows go in first and market rows second, so where both lists hold the same condition id the
// market's row replaces the base one.
QHash<QString, QVStrategyCatalogueEntry> planRowsById(uint market)
{
    QHash<QString, QVStrategyCatalogueEntry> rows;
    for (const QVStrategyCatalogueEntry& e : QVStrategyShareInfo::getSotckPickerBaseConditonsWithMarketType(market))
        rows.insert(e.conditionId, e);
    for (const QVStrategyCatalogueEntry& e : QVStrategyShareInfo::getSotckPickerMarketConditonsWithMarketType(market))
        rows.insert(e.conditionId, e);
    return rows;
}

// A missing key, a value that is no object and a checked that is no JSON boolean, such as 1 or
// "true", count as unchecked.
bool entryChecked(const QJsonValue& entry)
{
    return entry.isObject() && entry.toObject().value(u"checked").toBool(false);
}

// The stored text of a bound or a value ("" for anything that is no scalar).
QString storedText(const QJsonValue& v)
{
    const QString text = qv::jsonScalarText(v);
    return text.isNull() ? QString() : text;
}

// A typed decimal text shifted `zeros` places to the left of its point: sign, integer digits and
// the fraction digits that remain. False when the text is no plain decimal number.
bool shiftDecimalText(const QString& typed, int zeros, QString* integerPart, QString* fraction, bool* negative)
{
    // Either side of the point may be missing, so "5." and ".5" both pass; the test below rejects
    // a text with no digit at all, such as "-" or ".". Exponents and group separators do not
    // match, and the caller then falls back to floating point.
    static const QRegularExpression plain(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?\\s*$"));
    const QRegularExpressionMatch m = plain.match(typed);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return false;
    *negative = m.captured(1) == u"-";
    QString frac = m.captured(3);
    // Padding first makes sure there are enough digits to move. With zeros = 4, "1.15" has its
    // fraction padded to "1500" and gives whole "11500" with no fraction, while "1.23456" gives
    // "12345" and leaves "6".
    while (frac.size() < zeros)
        frac.append(u'0');
    QString whole = m.captured(2) + frac.left(zeros);
    frac = frac.mid(zeros);
    // "0.5" with one zero yields "05" and is cut to "5"; the size test keeps a lone 0.
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    // Reached with ".5" and zeros = 0, where no digit lands left of the point.
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    *integerPart = whole;
    *fraction = frac;
    return true;
}

QString slashlessDate(const QString& text)
{
    QString t = text;
    return t.remove(u'/');
}

// "yyyyMMdd" as "yyyy/MM/dd"; "" for anything else.
QString slashedDate(const QString& stored)
{
    if (stored.size() != 8)
        return QStringLiteral("");
    // Eight characters are not enough: fromString also refuses a day the calendar does not have,
    // and such a text becomes "" too.
    const QDate d = QDate::fromString(stored, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QStringLiteral("");
}

// Undoes the scaling of scaledBoundText: "11500" with unit "10000" and two digits is formatted as
// "1.15" before the last helper sees it. A negative digit count is raised to 0.
QString unscaledBound(const QString& stored, const QString& unit, qint64 digits)
{
    const float value = float(qv::textDoubleValue(stored)) / float(qv::textDoubleValue(unit));
    return QVStrategyShareInfo::handleAfDotZeroStringWithString(QString::number(double(value), 'f', int(qMax<qint64>(0, digits))));
}

// The returned pointer points into items, so the caller must keep that list alive while using it.
// With nonEmpty set an empty id finds nothing; without it an empty id can match an item whose own
// id is empty.
const Item* itemWithId(const QList<Item>& items, const QString& id, bool nonEmpty)
{
    for (const Item& item : items)
        if (item.itemID() == id && (!nonEmpty || !item.itemID().isEmpty()))
            return &item;
    return nullptr;
}

// Needs a non-empty first selection, and for boll a second one too, because first() must not be
// called on an empty list; the save loop checks both beforehand. For boll the outer choice is
// stored as param and the choice made inside it as indicator.
QJsonObject technicalEntry(const QVStrategyConditionModel& m)
{
    QJsonObject e{{QStringLiteral("checked"), m.checked()}};
    if (m.conditionId() == u"boll") {
        e.insert(QStringLiteral("indicator"), m.selectSecondArr().first().itemID());
        e.insert(QStringLiteral("param"), m.selectArr().first().itemID());
    } else {
        e.insert(QStringLiteral("indicator"), m.selectArr().first().itemID());
    }
    return e;
}

// Reverses technicalEntry. The model comes back with hasChanged false when the stored ids lead to
// no catalogue item, and the caller then leaves it out. The tab's type travels in tempStr, so
// models of different tabs can be told apart in the flat result list.
QVStrategyConditionModelPtr technicalModelFromPlan(const QVStrategyCatalogueEntry& row, const QJsonObject& stored,
                                                   const QString& tabType)
{
    QVStrategyConditionModelPtr m = row.makeModel();
    m->setTempStr(tabType);
    const QString indicator = storedText(stored.value(u"indicator"));
    if (row.conditionId != u"boll") {
        const Item* item = itemWithId(row.items, indicator, true);
        m->setHasChanged(item != nullptr);
        if (item)
            m->setSelectArr({*item});
    } else {
        // The band is searched among the sub-items of the period found first, so a band id that
        // exists only under another period does not count. Both must be found before either
        // selection is set.
        const Item* period = itemWithId(row.items, storedText(stored.value(u"param")), false);
        const Item* band = period ? itemWithId(period->subMenuItems(), indicator, false) : nullptr;
        m->setHasChanged(band != nullptr);
        if (band) {
            m->setSelectArr({*period});
            m->setSelectSecondArr({*band});
        }
    }
    if (m->hasChanged())
        m->setChecked(true);
    return m;
}

} // namespace

// Together with marketForPickType this maps 0 to 2 and 2 to 3 and back without loss. The remaining
// markets share 6, which comes back as 1.
int QVStrategyShareInfo::pickTypeForMarket(qint64 marketType)
{
    return marketType == 0 ? 2 : marketType == 2 ? 3 : 6;
}

uint QVStrategyShareInfo::marketForPickType(qint64 pickType)
{
    return pickType == 2 ? 0 : pickType == 3 ? 2 : 1;
}

// Gives typed times unit as text. With two decimal digits, "1.15" becomes "11.5" for unit "10" and
// "11500" for unit "10000". Empty text stays empty, so a missing bound does not turn into 0, and
// an empty unit passes the text through unformatted.
QString QVStrategyShareInfo::scaledBoundText(const QString& typed, const QString& unit, qint64 decimalDigits)
{
    if (typed.isEmpty())
        return QStringLiteral("");
    if (unit.isEmpty())
        return typed;
    const int zeros = int(unit.size()) - 1;
    // Each zero of the unit uses up one typed decimal: two digits less four zeros is -2, and zero
    // or less means an integer result.
    const qint64 keep = decimalDigits - zeros;
    static const QRegularExpression powerOfTen(QStringLiteral("^10*$"));
    QString whole, fraction;
    bool negative = false;
    if (powerOfTen.match(unit).hasMatch() && shiftDecimalText(typed, zeros, &whole, &fraction, &negative)) {
        // The typed digits moved by the unit's zeros: exact, where a binary product is not (1.15 x 10000).
        QString text = whole;
        if (keep > 0) {
            // Digits beyond keep are cut, not rounded, so "1.159" with unit "1" and two digits
            // becomes "1.15"; missing ones are filled with 0, so "1.5" becomes "1.50".
            fraction = fraction.left(keep);
            while (fraction.size() < keep)
                fraction.append(u'0');
            text += u'.' + fraction;
        }
        // The sign is judged after the cut, so "-0.001" at two digits is stored as "0.00" and not
        // as "-0.00".
        const bool zero = !text.contains(QRegularExpression(QStringLiteral("[1-9]")));
        return negative && !zero ? u'-' + text : text;
    }
    // Reached when the unit is not a 1 followed by zeros or the typed text is no plain decimal.
    // Formatting with 'f' rounds here, unlike the cut above. If integerPartOf gives no value, the
    // bound is stored empty.
    const double product = qv::textDoubleValue(typed) * double(qv::textLongLongValue(unit));
    if (keep <= 0) {
        const std::optional<qint64> whole64 = qv::integerPartOf(product);
        return whole64 ? QString::number(*whole64) : QStringLiteral("");
    }
    return QString::number(product, 'f', int(keep));
}

// Unchecked conditions are written too, with checked false; it is the loading side that leaves
// them out. If two models share a condition id, the later one replaces the earlier.
QJsonObject QVStrategyShareInfo::getSaveStockPickerPlanWithMarketType(
    qint64 marketType, const QVStrategyConditionModels& conditions,
    const QList<QVStockPickerTechniqueTabModelPtr>& techniqueArr)
{
    const QString marketText = marketType == 0 ? QStringLiteral("HK") : marketType == 2 ? QStringLiteral("US")
                                                                                          : QStringLiteral("CN");
    QJsonObject setting;
    for (const QVStrategyConditionModelPtr& m : conditions) {
        // Technical conditions reach the plan through their tabs below; writing them here as well
        // would add entries outside tecIndex.
        if (!m || isTechniqueCondition(m->conditionId()))
            continue;
        QJsonObject entry{{QStringLiteral("checked"), m->checked()}};
        switch (m->conditionType()) {
        case QVStrategyConditionModel::SingleChoice:
            if (!m->selectArr().isEmpty())
                entry.insert(QStringLiteral("val"), m->selectArr().first().itemID());
            break;
        case QVStrategyConditionModel::MultiChoice: {
            QJsonArray ids;
            for (const Item& item : m->selectArr())
                if (!item.itemID().isEmpty())
                    ids.append(item.itemID());
            entry.insert(QStringLiteral("val"), ids);
            break;
        }
        case QVStrategyConditionModel::NumberRange:
            entry.insert(QStringLiteral("min"), scaledBoundText(m->minStr(), m->unitString(), m->decimalDigits()));
            entry.insert(QStringLiteral("max"), scaledBoundText(m->maxStr(), m->unitString(), m->decimalDigits()));
            break;
        case QVStrategyConditionModel::DateRange:
            // A preset is stored by putting its item id into both min and max. Equal ends that
            // match an item id are how the loader and the summary recognise it, so the two must
            // stay equal. A typed range is stored as dates without slashes.
            if (!m->selectArr().isEmpty()) {
                entry.insert(QStringLiteral("min"), m->selectArr().first().itemID());
                entry.insert(QStringLiteral("max"), m->selectArr().first().itemID());
            } else {
                entry.insert(QStringLiteral("min"), slashlessDate(m->minStr()));
                entry.insert(QStringLiteral("max"), slashlessDate(m->maxStr()));
            }
            break;
        default:
            // This acts on the for loop, not the switch, so a condition of another type adds no
            // entry at all.
            continue;
        }
        setting.insert(m->conditionId(), entry);
    }
    QJsonArray tecIndex;
    for (const QVStockPickerTechniqueTabModelPtr& tab : techniqueArr) {
        if (!tab || tab->changedModels().isEmpty())
            continue;
        QJsonObject tabEntry;
        for (const QVStrategyConditionModelPtr& m : tab->changedModels()) {
            if (!m || m->selectArr().isEmpty())
                continue;
            if (m->conditionId() == u"boll" && m->selectSecondArr().isEmpty())
                continue;
            tabEntry.insert(m->conditionId(), technicalEntry(*m));
        }
        // Tested before type is added; with type inside, the object would no longer be empty and a
        // tab without a usable condition would be saved.
        if (tabEntry.isEmpty())
            continue;
        tabEntry.insert(QStringLiteral("type"), tab->tabId());
        tecIndex.append(tabEntry);
    }
    if (!tecIndex.isEmpty())
        setting.insert(QStringLiteral("tecIndex"), tecIndex);
    return {{QStringLiteral("marketType"), marketText}, {QStringLiteral("stockSetting"), setting}};
}

// Models come out in the key order of the stored object, not in the order the conditions were
// saved, because QJsonObject sorts by key. A missing or empty dictionary gives an empty list.
QVStrategyConditionModels QVStrategyShareInfo::convertMyPlanModelToStockPickerConditions(const QVStrataryMyPlanModel& plan)
{
    QVStrategyConditionModels out;
    if (!plan.conditionDict() || plan.conditionDict()->isEmpty())
        return out;
    const QJsonObject& dict = *plan.conditionDict();
    const uint market = marketForPickType(plan.pickType());
    const QHash<QString, QVStrategyCatalogueEntry> rows = planRowsById(market);
    QHash<QString, QVStrategyCatalogueEntry> technical;
    for (const QVStrategyCatalogueEntry& e : getSotckPickerTechniqueConditons())
        technical.insert(e.conditionId, e);
    // Keys whose entry holds val. Apart from tecIndex and listingDate the others are read as
    // number ranges, so a new choice key has to be added here or its val is ignored.
    static const QStringList listKeys{QStringLiteral("selectRange"),  QStringLiteral("exchangeCode"),
                                      QStringLiteral("indexCode"),    QStringLiteral("industryCode"),
                                      QStringLiteral("conceptCode"),  QStringLiteral("newHighestPrice")};

    for (auto it = dict.constBegin(); it != dict.constEnd(); ++it) {
        const QString key = it.key();
        const QJsonValue entryValue = it.value();
        const QJsonObject entry = entryValue.toObject();
        if (key == u"tecIndex") {
            for (const QJsonValue& tabValue : entryValue.toArray()) {
                const QJsonObject tab = tabValue.toObject();
                const QString type = storedText(tab.value(u"type"));
                for (const QString& id : technicalIdsInOrder()) {
                    const QJsonObject stored = tab.value(id).toObject();
                    if (stored.isEmpty() || !stored.value(u"checked").toBool(false) || !technical.contains(id))
                        continue;
                    QVStrategyConditionModelPtr m = technicalModelFromPlan(technical.value(id), stored, type);
                    if (m->hasChanged())
                        out << m;
                }
            }
            continue;
        }
        const auto row = rows.constFind(key);
        if (row == rows.constEnd() || row->isEmpty() || !entryChecked(entryValue))
            continue;
        QVStrategyConditionModelPtr m = row->makeModel();
        m->setChecked(true);
        if (listKeys.contains(key)) {
            const QJsonValue val = entry.value(u"val");
            if (key == u"industryCode" || key == u"conceptCode") {
                // Chosen items follow the order of the stored codes, and codes the row does not
                // offer are dropped. If none is left, the condition does not count as changed.
                QList<Item> chosen;
                for (const QJsonValue& code : val.toArray())
                    for (const Item& item : row->items)
                        if (item.itemID() == storedText(code))
                            chosen << item;
                m->setHasChanged(!chosen.isEmpty());
                if (!chosen.isEmpty())
                    m->setSelectArr(chosen);
            } else if (const Item* item = itemWithId(row->items, storedText(val), true)) {
                m->setSelectArr({*item});
                m->setHasChanged(true);
            }
        } else if (key == u"listingDate") {
            const QString min = storedText(entry.value(u"min"));
            const QString max = storedText(entry.value(u"max"));
            // Equal ends can also be a range of one day, so the text must match an item id before
            // it is taken as a preset; otherwise it goes through the date conversion.
            const Item* preset = !min.isEmpty() && min == max ? itemWithId(row->items, min, true) : nullptr;
            if (preset) {
                m->setSelectArr({*preset});
                // The dates of a preset are looked up again at each load, since the plan holds its
                // id alone.
                const QVariantMap range = QVMarketTool::getListingDateWithId(min);
                m->setMinStr(range.value(QVMarketTool::kMinDateKey).toString());
                m->setMaxStr(range.value(QVMarketTool::kMaxDateKey).toString());
            } else {
                m->setMinStr(min.isEmpty() ? QStringLiteral("") : slashedDate(min));
                m->setMaxStr(max.isEmpty() ? QStringLiteral("") : slashedDate(max));
            }
        } else {
            QString min = storedText(entry.value(u"min"));
            QString max = storedText(entry.value(u"max"));
            if (!row->unit.isEmpty()) {
                // An empty bound has to skip the division, or it would come back as a number and
                // look like a bound that had been typed.
                if (!min.isEmpty())
                    min = unscaledBound(min, row->unit, m->decimalDigits());
                if (!max.isEmpty())
                    max = unscaledBound(max, row->unit, m->decimalDigits());
            }
            m->setMinStr(min);
            m->setMaxStr(max);
        }
        // For ranges nothing above calls setHasChanged, so this test depends on what the model
        // reports once its bounds are set.
        if (m->hasChanged())
            out << m;
    }
    return out;
}

// ---- summaries ----

QString QVStrategyShareInfo::getMyStrategyBaseStringWithDict(const QJsonObject& dict, qint64 marketType)
{
    // Values outside 0 to 2 are folded into 3 before the cast, so a negative number cannot become
    // a huge unsigned one.
    const uint market = marketType >= 0 && marketType <= 2 ? uint(marketType) : 3u;
    const QHash<QString, QVStrategyCatalogueEntry> rows = planRowsById(market);
    const QString all = QVLocalizedString("全部");
    // These keys are visited in this order whether or not the plan holds them; other keys follow
    // in the second loop. Unless market is 0, exchangeCode goes in at position 1, right after
    // selectRange.
    QStringList fixed{QStringLiteral("selectRange"), QStringLiteral("indexCode"), QStringLiteral("industryCode"),
                      QStringLiteral("conceptCode"), QStringLiteral("listingDate")};
    if (market != 0)
        fixed.insert(1, QStringLiteral("exchangeCode"));
    QString text;
    for (const QString& key : fixed) {
        const QVStrategyCatalogueEntry row = rows.value(key);
        const QJsonValue entryValue = dict.value(key);
        const QJsonObject entry = entryValue.toObject();
        const bool checked = entryChecked(entryValue);
        if (key == u"industryCode" || key == u"conceptCode") {
            const QJsonArray codes = entry.value(u"val").toArray();
            if (!checked || codes.isEmpty()) {
                text += row.name + u':' + all + u',';
                continue;
            }
            const QList<Item> boards = getIndustryOrConceptArrayWithMarketType(market, key == u"industryCode");
            const qsizetype n = codes.size();
            // The row name precedes the first board and a comma closes the last: one code reads
            // "name:A," and three read "name:A、B、C,".
            for (qsizetype i = 0; i < n; ++i) {
                const Item* item = itemWithId(boards, storedText(codes.at(i)), true);
                if (!item)
                    continue;
                if (n == 1)
                    text += row.name + u':' + item->title() + u',';
                else if (i == 0)
                    text += row.name + u':' + item->title() + u'、';
                else if (i == n - 1)
                    text += item->title() + u',';
                else
                    text += item->title() + u'、';
            }
        } else if (key == u"listingDate") {
            const QString min = storedText(entry.value(u"min"));
            const QString max = storedText(entry.value(u"max"));
            const Item* preset = !min.isEmpty() && min == max ? itemWithId(row.items, min, true) : nullptr;
            if (preset)
                text += row.name + u':' + preset->title() + u',';
            else if (!min.isEmpty() && !max.isEmpty())
                text += row.name + u':' + min + QVLocalizedString("至") + max + u',';
            else if (!min.isEmpty())
                text += row.name + u':' + min + QVLocalizedString("之后") + u',';
            else if (!max.isEmpty())
                text += row.name + u':' + max + QVLocalizedString("之前") + u',';
        } else {
            // toString() accepts JSON strings alone, so a numeric val counts as empty. An
            // unchecked entry is looked up with an empty value as well, and the title then comes
            // from the row's item with an empty id, if there is one.
            const QString val = entry.value(u"val").toString();
            const QString value = checked && !val.isEmpty() ? val : QString();
            const Item* item = itemWithId(row.items, value, false);
            text += row.name + u':' + (item ? item->title() : QString()) + u',';
        }
    }
    for (auto it = dict.constBegin(); it != dict.constEnd(); ++it) {
        const QString key = it.key();
        if (fixed.contains(key) || key == u"tecIndex" || !rows.contains(key))
            continue; // a key the market's catalogue has no row for has no name to show
        const QVStrategyCatalogueEntry row = rows.value(key);
        const QJsonObject entry = it.value().toObject();
        if (key == u"newHighestPrice") {
            const Item* item = itemWithId(row.items, entry.value(u"val").toString(), false);
            text += row.name + u':' + (item ? item->title() : QString()) + u',';
            continue;
        }
        // Some bounds are shown in larger units with two decimals: a volume of 15000 reads 1.50
        // and a comShsVal of 250000000 reads 2.50. Divisor 0 marks keys whose bound is shown as
        // stored.
        float divisor = 0;
        if (key == u"comShsVal" || key == u"totalMarketCap")
            divisor = 100000000.0f;
        else if (key == u"volume" || key == u"turnOver" || key == u"mainFundFlowIn" || key == u"fundFlowIn")
            divisor = 10000.0f;
        auto shown = [divisor](const QString& bound) {
            if (divisor == 0)
                return bound;
            return QString::number(double(float(qv::textDoubleValue(bound)) / divisor), 'f', 2);
        };
        const QString min = storedText(entry.value(u"min"));
        const QString max = storedText(entry.value(u"max"));
        QString value;
        if (!min.isEmpty() && !max.isEmpty())
            value = QStringLiteral(">=") + shown(min) + QStringLiteral("、<=") + shown(max);
        else if (!min.isEmpty())
            value = QStringLiteral(">=") + shown(min);
        else if (!max.isEmpty())
            value = QStringLiteral("<=") + shown(max);
        text += row.name + u':' + value + u',';
    }
    return text;
}

QString QVStrategyShareInfo::getMyStrategyTechnicalStringWithDict(const QJsonObject&)
{
    return QStringLiteral("");
}
