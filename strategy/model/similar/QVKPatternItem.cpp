/*
 * Converts a picked run of K-line bars into a plain variant map, and such a map back into an item
 * that can be shown and picked again. recordOf builds the map, save puts it into the preference
 * list, and patternItemWithData reads an entry of that list. The list is one preference value, so
 * save, delete and move each read it whole, change their copy and write the copy back. Entries to
 * replace or delete are found by their "sid" text, not by position.
 */
#include "strategy/model/similar/QVKPatternItem.h"

#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"

namespace {

QString patternText(const QVariant& v)
{
    return qv::preferenceString(v);
}

// The close list sets the number of bars, so a shorter open, high or low list is filled up with
// "0" rather than read past its end.
QString patternAt(const QVariantList& list, qsizetype i)
{
    return i < list.size() ? patternText(list[i]) : QStringLiteral("0");
}

// A record's bar value, "0" when it has none.
QString barText(const QString& v)
{
    return v.isEmpty() ? QStringLiteral("0") : v;
}

} // namespace

QString QVKPatternItem::convertDateStr(const QString& text)
{
    // The length is the sole test: a date already in the shown form has 10 characters and passes
    // through, so converting twice does no harm.
    if (text.size() != 8)
        return text;
    return text.left(4) + u'/' + text.mid(4, 2) + u'/' + text.mid(6);
}

QVKPatternItem QVKPatternItem::patternItemWithData(const QVariantMap& record)
{
    QVKPatternItem item;
    item.sCNCodeName = patternText(record.value(QStringLiteral("sCNCodeName")));
    item.sENCodeName = patternText(record.value(QStringLiteral("sENCodeName")));
    item.sHKCodeName = patternText(record.value(QStringLiteral("sHKCodeName")));
    item.patternName = patternText(record.value(QStringLiteral("patternName")));
    item.sid = patternText(record.value(QStringLiteral("sid")));
    item.date = patternText(record.value(QStringLiteral("date")));
    const QVariantMap req = record.value(QStringLiteral("req")).toMap();
    item.startDate = convertDateStr(patternText(req.value(QStringLiteral("startDate"))));
    item.endDate = convertDateStr(patternText(req.value(QStringLiteral("endDate"))));
    item.paramDate = patternText(req.value(QStringLiteral("paramDate")));
    item.paramMarket = patternText(req.value(QStringLiteral("paramMarket")));
    item.matchingCount = patternText(req.value(QStringLiteral("count")));

    auto entity = std::make_shared<KLineChartEntity>();
    const QString code = patternText(req.value(QStringLiteral("stockCode")));
    if (!code.isEmpty()) {
        QVDataCenter& centre = QVDataCenter::shareInstance();
        entity->stockModel = centre.getStockWithStockCode(code, patternText(req.value(QStringLiteral("stockType"))));
        // Without a snapshot the entity keeps its bars but has no stock, and beginPickWithPattern
        // then declines to pick.
        if (entity->stockModel) {
            const auto named = centre.getStockWithStockCode(code);
            if (named) {
                const qint64 lang = QVClientConfig::shareClientConfig().localizedType();
                entity->stockModel->setName(lang == 1 ? named->ftName() : lang == 2 ? named->enName() : named->cnName());
            }
        }
    }
    const QVariantMap kline = record.value(QStringLiteral("kline")).toMap();
    const QVariantList c = kline.value(QStringLiteral("c")).toList();
    const QVariantList o = kline.value(QStringLiteral("o")).toList();
    const QVariantList h = kline.value(QStringLiteral("h")).toList();
    const QVariantList l = kline.value(QStringLiteral("l")).toList();
    // Bars are matched by index: 3 closes with 2 opens give 3 bars, the last one with open "0".
    for (qsizetype i = 0; i < c.size(); ++i) {
        auto bar = std::make_shared<KLineChartRecordEntity>();
        bar->price = patternText(c[i]);
        bar->open = patternAt(o, i);
        bar->high = patternAt(h, i);
        bar->low = patternAt(l, i);
        entity->records.append(bar);
    }
    item.kEntity = entity;
    return item;
}

namespace QVKPatternStore {

QVariantList patterns()
{
    return QVPreferenceManager::getPreferenceValueByKey(QLatin1String(kPreferenceKey)).toList();
}

void setPatterns(const QVariantList& list)
{
    QVPreferenceManager::setPreferenceValue(list, QLatin1String(kPreferenceKey));
}

bool canSave()
{
    return patterns().size() < kMaxPatterns;
}

QVariantMap recordOf(const QList<std::shared_ptr<QVChartRecord>>& records, const QString& name,
                     const QVKPatternRequest& request, const QDateTime& now)
{
    // The empty map is the sign of failure, which save turns down.
    if (name.isEmpty())
        return {};
    QVariantList c, o, h, l;
    for (const auto& r : records) {
        // A null record is left out of the four lists alike, which keeps index i the same bar in
        // each of them.
        if (!r)
            continue;
        // The open is read from K-line bars alone; another kind of record gets "0".
        const KLineChartRecordEntity* bar = r->asKLineBar();
        c << barText(r->price);
        o << barText(bar ? bar->open : QString());
        h << barText(r->high);
        l << barText(r->low);
    }
    // One text serves both "date" and "sid", so the two agree within a record.
    const QString when = CommonTools::dateString(now);
    const QString shown = request.codeShowed + u' ';
    return QVariantMap{
        {QStringLiteral("kline"), QVariantMap{{QStringLiteral("c"), c}, {QStringLiteral("o"), o},
                                              {QStringLiteral("h"), h}, {QStringLiteral("l"), l}}},
        {QStringLiteral("req"), QVariantMap{{QStringLiteral("count"), QString::number(request.count)},
                                            {QStringLiteral("startDate"), request.startDate},
                                            {QStringLiteral("endDate"), request.endDate},
                                            {QStringLiteral("paramDate"), request.paramDate},
                                            {QStringLiteral("paramMarket"), request.paramMarket},
                                            {QStringLiteral("stockCode"), request.stockCode},
                                            {QStringLiteral("stockType"), request.stockType}}},
        {QStringLiteral("sCNCodeName"), shown + request.cnName},
        {QStringLiteral("sENCodeName"), shown + request.enName},
        {QStringLiteral("sHKCodeName"), shown + request.ftName},
        {QStringLiteral("patternName"), name},
        {QStringLiteral("date"), when},
        {QStringLiteral("sid"), request.stockCode + u' ' + when},
    };
}

bool save(const QVariantMap& record, const QString& replacingSid)
{
    // Without an account the write would be dropped: say so rather than report a save.
    if (record.isEmpty() || QVPreferenceManager::findCurrentAccountKey().isEmpty())
        return false;
    QVariantList list = patterns();
    // Counted before the removal below, so a replacement needs a free place too: it goes through
    // with 99 stored and is refused with 100.
    if (list.size() >= kMaxPatterns)
        return false;
    if (!replacingSid.isEmpty())
        for (qsizetype i = 0; i < list.size(); ++i)
            if (patternText(list[i].toMap().value(QStringLiteral("sid"))) == replacingSid) {
                // An identity that matches nothing removes nothing, and the record is then added
                // as a new one.
                list.removeAt(i);
                break;
            }
    list.prepend(record);
    setPatterns(list);
    return true;
}

void deleteWithSid(const QString& sid)
{
    if (sid.isEmpty())
        return;
    QVariantList list = patterns();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (patternText(list[i].toMap().value(QStringLiteral("sid"))) != sid)
            continue;
        // Taken out first, then used as the value to compare, so exact copies further down go as
        // well.
        const QVariant gone = list.takeAt(i);
        list.removeAll(gone);
        setPatterns(list);
        return;
    }
}

bool moveInList(QVariantList& list, int from, int drop)
{
    const int count = int(list.size());
    if (drop < 0 || drop > count || from < 0 || from > count)
        return false;
    // QList::move wants the final index, and taking the entry out shifts the rows below it up by
    // one: from 1 with drop 3 ends at 2, while from 3 with drop 1 ends at 1.
    const int target = drop > from ? drop - 1 : drop;
    // A from equal to the count passes the first test and is stopped here, so an empty list
    // refuses 0 to 0.
    if (target >= count || from >= count)
        return false;
    list.move(from, target);
    return true;
}

bool move(int from, int drop)
{
    QVariantList list = patterns();
    if (!moveInList(list, from, drop))
        return false;
    setPatterns(list);
    return true;
}

} // namespace QVKPatternStore
