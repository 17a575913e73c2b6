// The user's trades and orders on chart records: buy and sell tags on day, week and month bars,
// trade tags on five-day minutes, and filled and working orders on time-sharing minutes together
// with the best working buy and sell entered before the first minute. A trade or order that
// matches no record is simply not shown.
#include "models/chart/KLineCommon.h"

#include "models/chart/FiveDayTimeChartRecordEntity.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KTimeTradeInfoObj.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "core/common/TextNumber.h"
#include "data/clock/QVTimestamper.h"
#include "data/security/QVStockModel.h"

#include <QStringList>

namespace {

// The midpoint "HH" and "mm" between two neighbouring minutes (the later one may be past
// midnight); the minute may read 60, which is kept in the text.
std::pair<QString, QString> midpoint(int h0, int m0, int h1, int m1)
{
    // An hour smaller than the one before it means midnight was crossed, so 24 is added: 23 and 0
    // give (23 + 24 + 0) / 2 = 23.
    const int h = h0 <= h1 ? (h0 + h1) / 2 : (h0 + 24 + h1) / 2;
    // Across a change of hour 60 is added to the sum: 09:59 and 10:01 give hour 9 and minute (59 +
    // 60 + 1) / 2 = 60. The result is only compared as text, where "09:60" sorts after "09:59" and
    // before "10:00".
    const int m = h0 == h1 ? (m0 + m1) / 2 : (m0 + 60 + m1) / 2;
    return {KLineCommon::_twoBitNumString(h), KLineCommon::_twoBitNumString(m)};
}

int numberAt(const QString& text, qsizetype at, qsizetype length)
{
    return qv::textIntValue(QStringView(text).mid(at, length));
}

// An entity without a stock model counts as not US, so the US branches of both minute parsers are
// skipped for it.
bool isUs(const KLineChartEntity& entity)
{
    return entity.stockModel && entity.stockModel->marketType() == 2;
}

void clearTimeTags(const QList<std::shared_ptr<TimeChartRecordEntity>>& records)
{
    for (const auto& r : records)
        if (r && r->tradeInfoArr)
            r->tradeInfoArr->clear();
}

// The list is optional and is created with the first tag. Tags are added without replacing earlier
// ones, so a minute can hold several of the same side, unlike a K-line bar.
void placeTag(TimeChartRecordEntity& record, std::shared_ptr<KTimeTradeInfoObj> tag)
{
    if (!record.tradeInfoArr)
        record.tradeInfoArr.emplace();
    record.tradeInfoArr->append(std::move(tag));
}

} // namespace

// Tells whether a US trade that sorts before a day's first minute still belongs to it: the trade
// carries a session's boundary time and the record is the minute right after. A trade at 09:30
// fits a first record at 09:31; one at 09:29 does not. The texts are searched, so seconds in the
// trade time do no harm.
bool KLineCommon::_judgeUSTradedData(const QString& tradeTime, const QString& firstRecordDate)
{
    static const char* const pairs[][2] = {{"20:00", "20:01"}, {"04:00", "04:01"}, {"09:30", "09:31"}, {"16:00", "16:01"}};
    for (const auto& p : pairs)
        if (tradeTime.contains(QLatin1String(p[0])) && firstRecordDate.contains(QLatin1String(p[1])))
            return true;
    return false;
}

// The result is cut to the fixed width of "yyyy-MM-dd HH:mm". The parsers depend on that: they
// order times by comparing these texts and take hour and minute from fixed positions.
std::optional<QString> KLineCommon::_timeRecordInfoWithTimestamp(const QString& timestampMs)
{
    if (!cTimeStruct(timestampMs))
        return std::nullopt;
    const QString text = timestampSwitchTime(timestampMs);
    if (text.size() < 16)
        return std::nullopt;
    return text.left(16);
}

bool KLineCommon::_isEntrustOrderState(const QString& status)
{
    return KTimeEntrustInfoObj::isEntrustType(status);
}

// Rounds a time up to the full minute: any second above 0 moves it on, and the carry may run up to
// the year, so "2023-12-31 23:59:01" becomes "2024-01-01 00:00:00". A time already at second 0
// keeps its minute. Only the shape of the text is checked, and a wrong shape gives the all-zero
// time.
QString KLineCommon::timestampSwitchFSRecordTime(const QString& time)
{
    const QString invalid = QStringLiteral("0000-00-00 00:00:00");
    if (time.size() != 19)
        return invalid;
    const QStringList halves = time.split(u' ');
    if (halves.size() != 2)
        return invalid;
    const QStringList d = halves[0].split(u'-');
    const QStringList t = halves[1].split(u':');
    if (d.size() != 3 || t.size() != 3)
        return invalid;
    qint64 year = qv::textLongLongValue(d[0]), month = qv::textLongLongValue(d[1]), day = qv::textLongLongValue(d[2]);
    qint64 hour = qv::textLongLongValue(t[0]), minute = qv::textLongLongValue(t[1]);
    const qint64 second = qv::textLongLongValue(t[2]);
    if (second > 0) {
        if (++minute >= 60) {
            minute = 0;
            if (++hour >= 24) {
                hour = 0;
                // The day is tested against the length of the month it is still in, so this has to
                // come before the month is advanced.
                if (++day > QVTimestamper::dayCountForMonth(month, year)) {
                    day = 1;
                    if (++month > 12) {
                        month = 1;
                        ++year;
                    }
                }
            }
        }
    }
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(year)
        .arg(_twoBitNumString(month), _twoBitNumString(day), _twoBitNumString(hour), _twoBitNumString(minute),
             _twoBitNumString(0));
}

// Works on day (2), week (3) and month (4) entities. Tags from an earlier call are cleared first,
// so each call shows just the trades passed to it.
void KLineCommon::parseKTradeInfoData(const QList<std::shared_ptr<KTimeTradeInfoObj>>& trades, KLineChartEntity* entity)
{
    if (!entity || entity->entityType < 2 || entity->entityType > 4)
        return;
    // The first record stands for the whole list: the static casts below rely on an entity holding
    // one kind of record.
    if (!entity->records.isEmpty() && !dynamic_cast<KLineChartRecordEntity*>(entity->records.first().get()))
        return;
    for (const auto& r : entity->records)
        if (auto* bar = static_cast<KLineChartRecordEntity*>(r.get()); bar->tradeInfoArr)
            bar->tradeInfoArr->clear();
    for (const auto& t : trades) {
        if (!t)
            continue;
        QString d = t->tradeDate;
        d.remove(u'-');
        if (d.size() != 8 || entity->records.isEmpty())
            continue;
        for (const auto& r : entity->records) {
            auto* bar = static_cast<KLineChartRecordEntity*>(r.get());
            QString date = bar->date;
            date.remove(u'-');
            if (date.size() != 8)
                continue;
            // A result of 1 moves the search to the next bar, 0 is the trade's own bar, and
            // anything else ends the search. This needs the bars in ascending date order.
            const int c = entity->entityType == 2   ? _compareIsSameDay(d, date)
                          : entity->entityType == 3 ? _compareIsSameWeek(d, date)
                                                    : _compareIsSameMonth(d, date);
            if (c == 1)
                continue;
            if (c == 0) {
                if (!bar->tradeInfoArr)
                    bar->tradeInfoArr.emplace();
                // A bar keeps at most one buy and one sell tag, and the later trade in the list
                // wins. Two buys in one week leave the second on the week bar, while a sell placed
                // between them stays.
                bar->tradeInfoArr->removeIf([&](const std::shared_ptr<KTimeTradeInfoObj>& held) {
                    return held && held->isBuyTag() == t->isBuyTag();
                });
                bar->tradeInfoArr->append(t);
            }
            break;
        }
    }
}

// Finds each trade's minute by comparing digit texts, day by day and minute by minute, both in
// ascending order. The first minute not earlier than the trade decides where the tag goes; `done`
// then stops both loops.
void KLineCommon::parseFiveTimeTradeInfoData(const QList<std::shared_ptr<KTimeTradeInfoObj>>& trades,
                                             KLineChartEntity* entity)
{
    if (!entity || entity->entityType != 1)
        return;
    for (const auto& day : entity->fiveDayRecords)
        if (day)
            clearTimeTags(day->records);
    const bool us = isUs(*entity);
    for (const auto& t : trades) {
        if (!t)
            continue;
        QString d = t->tradeDate;
        d.remove(u'-');
        if (d.size() != 8 || t->tradeTime.size() < 5)
            continue;
        // The key is "yyyyMMddHHmm", with the seconds appended if the trade has them. A longer
        // text sorts after its own prefix, so 09:30:15 comes after the 09:30 minute and before
        // 09:31.
        const QString key = d + QString(t->tradeTime).remove(u':');
        bool done = false;
        for (const auto& day : entity->fiveDayRecords) {
            if (done)
                break;
            if (!day || day->date.size() != 8 || day->records.isEmpty())
                continue;
            // Days before the trade's date are passed over. Later days stay in the search because
            // a US trade after its own day's last minute may belong to the next day's first one.
            if (_compareIsSameDay(d, day->date) == 1)
                continue;
            const auto& minutes = day->records;
            for (qsizetype j = 0; j < minutes.size() && !done; ++j) {
                TimeChartRecordEntity& minute = *minutes[j];
                if (minute.date.size() != 11)
                    continue;
                // The minute's own date text has no year, so the key takes the date of the day and
                // only "HH:mm", from position 6, of the minute.
                const QString minuteKey = day->date + minute.date.mid(6).remove(u':');
                const bool last = j == minutes.size() - 1;
                const int c = QString::compare(key, minuteKey);
                if (c > 0) {
                    if (d == day->date && !last)
                        continue;
                    if (last && us)
                        break; // try the next day
                    // Outside the US a trade after the day's last minute is kept on that minute:
                    // one at 16:05 lands on a last record of 16:00.
                    placeTag(minute, t);
                    done = true;
                } else if (c == 0) {
                    // An exact match ends the search, but for a US security the last minute of a
                    // day gets no tag here.
                    if (!(us && last))
                        placeTag(minute, t);
                    done = true;
                } else if (j == 0) {
                    // Outside the US anything earlier than the first minute goes on it. A US trade
                    // needs one of the session boundary pairs, otherwise it is dropped.
                    if (!us || _judgeUSTradedData(t->tradeTime, minute.date))
                        placeTag(minute, t);
                    done = true;
                } else {
                    // The trade lies between two records and goes to the nearer side of their
                    // midpoint, a tie going to the earlier. Between 10:00 and 10:05 the midpoint
                    // is 10:02, so 10:02 goes back and 10:03 forward. If the earlier record's
                    // timestamp can't be read, the later record takes the tag.
                    TimeChartRecordEntity& before = *minutes[j - 1];
                    const auto prevTime = _timeRecordInfoWithTimestamp(before.timestamp);
                    if (!prevTime) {
                        placeTag(minute, t);
                    } else {
                        const QString p = QString(*prevTime).remove(u'-').remove(u' ').remove(u':');
                        const auto [mh, mm] = midpoint(numberAt(p, 8, 2), numberAt(p, 10, 2),
                                                       numberAt(minute.date, 6, 2), numberAt(minute.date, 9, 2));
                        const QString mid = p.left(8) + mh + mm;
                        placeTag(QString::compare(key, mid) > 0 ? minute : before, t);
                    }
                    done = true;
                }
            }
        }
    }
}

// Rebuilds the tags and both best pre-open orders from nothing on each call. An order is filtered
// by session, security and state, then either lands on a minute, competes for a pre-open place or
// is left out. `s` selects the session and matters for US securities only.
void KLineCommon::parseTimeEntrustTradeInfoData(const QList<std::shared_ptr<KTimeEntrustInfoObj>>& orders,
                                                KLineChartEntity* entity, qint64 s)
{
    if (!entity || entity->entityType != 0)
        return;
    entity->preBuyEntrustObj.reset();
    entity->preSellEntrustObj.reset();
    for (const auto& r : entity->records)
        if (auto* minute = dynamic_cast<TimeChartRecordEntity*>(r.get()); minute && minute->tradeInfoArr)
            minute->tradeInfoArr->clear();
    const bool us = isUs(*entity);
    const QString securityCode = entity->stockModel ? entity->stockModel->securityCode() : QString();
    const QString codeShowed = entity->stockModel ? entity->stockModel->codeShowed() : QString();
    const auto& minutes = entity->records;

    auto preOpen = [entity](const std::shared_ptr<KTimeEntrustInfoObj>& o) {
        const double price = qv::textDoubleValue(o->entrustPrice);
        // An order without a price of its own is not drawn; it does not take a priced one's place.
        if (!(price > 0))
            return;
        // The highest buy and the lowest sell are kept. Prices are compared as floats, and on a
        // tie the later order in the list replaces the held one.
        if (KTimeEntrustInfoObj::isEntrustBuy(o->entrustBs)) {
            const auto& held = entity->preBuyEntrustObj;
            if (!held || !(float(qv::textDoubleValue(held->entrustPrice)) > float(price)))
                entity->preBuyEntrustObj = o;
        } else {
            const auto& held = entity->preSellEntrustObj;
            if (!held || !(float(qv::textDoubleValue(held->entrustPrice)) < float(price)))
                entity->preSellEntrustObj = o;
        }
    };
    auto place = [](QVChartRecord& r, const std::shared_ptr<KTimeEntrustInfoObj>& o) {
        if (auto* minute = dynamic_cast<TimeChartRecordEntity*>(&r))
            placeTag(*minute, o);
    };

    for (const auto& o : orders) {
        if (!o)
            continue;
        const bool overnight = o->sessionType == u"3";
        if (us) {
            // Sessions 0 and 2 take orders of session type "1", session 3 takes overnight ones,
            // and other values take whatever is not overnight.
            if (s == 0 || s == 2) {
                if (o->sessionType != u"1")
                    continue;
            } else if (s == 3) {
                if (!overnight)
                    continue;
            } else if (overnight) {
                continue;
            }
        }
        // The suffixed code decides when the order has one; the plain code is compared with the
        // shown code only as a fallback.
        if (!o->stockCodeWithSuffix.isEmpty() ? o->stockCodeWithSuffix != securityCode : o->stockCode != codeShowed)
            continue;
        const bool filled = KTimeEntrustInfoObj::isBuyOrSellDealType(o->status);
        const bool working = !filled && KTimeEntrustInfoObj::isEntrustType(o->status);
        if (!filled && !working)
            continue;
        // A working order is placed by the time it was entered, a filled one by the time it was
        // filled.
        const QString time = o->entrustDate + u' ' + (working ? o->entrustTime : o->businessTime);
        if (time.size() < 16)
            continue;
        const QString t16 = time.left(16);
        if (us && s == 0 && !overnight && t16.contains(QLatin1String("09:30")))
            continue;
        for (qsizetype j = 0; j < minutes.size(); ++j) {
            const auto rt = _timeRecordInfoWithTimestamp(minutes[j]->timestamp);
            if (!rt)
                continue;
            const int c = QString::compare(t16, *rt);
            if (c > 0) {
                // For US sessions 0 and 1 an order later than the last minute gets no tag.
                // Elsewhere it goes on the last minute, provided the dates agree.
                if (us && s <= 1)
                    continue;
                if (j == minutes.size() - 1 && t16.left(10) == rt->left(10)) {
                    place(*minutes[j], o);
                    break;
                }
                continue;
            }
            if (c == 0) {
                place(*minutes[j], o);
                break;
            }
            if (j > 0) {
                const auto prev = _timeRecordInfoWithTimestamp(minutes[j - 1]->timestamp);
                if (!prev) {
                    place(*minutes[j], o);
                } else {
                    const auto [mh, mm] = midpoint(numberAt(*prev, 11, 2), numberAt(*prev, 14, 2), numberAt(*rt, 11, 2),
                                                   numberAt(*rt, 14, 2));
                    // The midpoint carries the earlier minute's date, which keeps the order right
                    // over midnight: 23:58 and 00:02 give "23:60" on the first date, so 23:59 goes
                    // back and 00:01 of the next date forward.
                    const QString mid = prev->left(11) + mh + u':' + mm;
                    place(QString::compare(t16, mid) > 0 ? *minutes[j] : *minutes[j - 1], o);
                }
                break;
            }
            // Before the first minute.
            if (us && s == 3 && overnight) {
                if (working)
                    place(*minutes[0], o);
            } else if (us && s == 1 && t16.contains(QLatin1String("09:30"))) {
                place(*minutes[0], o);
            } else if (us && s == 0) {
                place(*minutes[0], o);
            } else if (filled) {
                // Fills before the first minute are shown on it outside the US and left out for
                // the US cases that get this far; working orders compete for the pre-open places
                // instead.
                if (!us)
                    place(*minutes[0], o);
            } else {
                preOpen(o);
            }
            break;
        }
    }
}
