#include "backend/ccass/CcassQueries.h"

#include "backend/ccass/CcassDataset.h"
#include "backend/ccass/CcassHoldingsOrder.h"
#include "backend/ccass/CcassTopHoldings.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/socket/SocketService.h"
#include "backend/trade/TradeAnswers.h"
#include "core/base/QVThreadHop.h"
#include "backend/member/WatchlistStore.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/watchlist_alert.pb.h"

#include <QHash>
#include <QPointer>
#include <QThread>
#include <QElapsedTimer>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

namespace backend::ccass {

namespace {

using tradeanswers::Answer;
using tradeanswers::fail;
using tradeanswers::payloadOf;
using tradeanswers::Request;
using tradeanswers::withPayload;
using tradeanswers::fieldBytes;
using tradeanswers::fieldText;
using tradeanswers::isoDate;
using tradeanswers::isoText;

constexpr int kQueryBadRequest = 1;
constexpr int kQueryUnknown = 2;
constexpr int kNoticeDays = 60;
constexpr int kReportWeeks = 12;

std::string countText(double v) { return fieldBytes(QString::number(qint64(std::llround(v)))); }
std::string moneyText(double v) { return fieldBytes(QString::number(v, 'f', 2)); }
std::string priceOf(double v) { return fieldBytes(QString::number(v, 'f', 3)); }

// A page of rows: 0 or 1 first as the request type counts.
template <typename T>
QList<T> pageOf(const QList<T>& rows, int pageNo, int pageSize, bool oneBased)
{
    const int size = pageSize > 0 ? std::min(pageSize, 500) : 100;
    const int page = oneBased ? std::max(pageNo, 1) - 1 : std::max(pageNo, 0);
    return rows.mid(qsizetype(page) * size, size);
}

struct Notice {
    const SimSecurity* sec = nullptr;
    int day = 0;
    QDate date; // of the day
    QString kind;  // "T1", "D1", "D3"
    QString level; // "L1", "L2", "L3"
    qint64 shares = 0;
    double ratio = 0; // % of the issued shares
    qint64 unit = 0;  // the size of each transfer the notice sums
};

QString levelOf(double ratio)
{
    return ratio >= 1.0 ? QStringLiteral("L1") : ratio >= 0.5 ? QStringLiteral("L2") : QStringLiteral("L3");
}

// The large transfers of one security between two day indexes (both included), newest first.
QList<Notice> noticesOf(const CcassDataset& data, const SimSecurity& sec, int first, int last)
{
    QList<Notice> out;
    for (int d = last; d >= std::max(first, 1); --d) {
        for (const CcassDataset::Transfer& t : data.transfers(sec, d)) {
            const double ratio = data.percent(sec, d, t.shares);
            if (ratio < 0.2)
                continue;
            const QString kind = t.from == CcassDataset::kOutside ? QStringLiteral("D1")
                                 : t.to == CcassDataset::kOutside ? QStringLiteral("D3")
                                                                  : QStringLiteral("T1");
            // A notice names no participant: transfers of one kind and size on one day would read
            // as one line repeated, so they make one notice of their sum.
            const auto same = std::find_if(out.begin(), out.end(), [&](const Notice& n) {
                return n.day == d && n.kind == kind && n.unit == t.shares;
            });
            if (same != out.end()) {
                same->shares += t.shares;
                same->ratio = data.percent(sec, d, same->shares);
                same->level = levelOf(same->ratio);
                continue;
            }
            out.append({&sec, d, data.days(sec).at(d), kind, levelOf(ratio), t.shares, ratio, t.shares});
        }
    }
    // The larger first within a day.
    std::stable_sort(out.begin(), out.end(), [](const Notice& a, const Notice& b) {
        return a.day != b.day ? a.day > b.day : a.ratio > b.ratio;
    });
    return out;
}

QList<Notice> recentNoticesOf(const CcassDataset& data, const SimSecurity& sec)
{
    const int last = int(data.days(sec).size()) - 1;
    return noticesOf(data, sec, last - kNoticeDays + 1, last);
}

// Newest day first, the larger first within a day (ties keep their order).
bool noticeBefore(const Notice& a, const Notice& b)
{
    return a.date != b.date ? a.date > b.date : a.ratio > b.ratio;
}

// The large transfers of the last trading days, made once a CCASS day: each security's as it is
// first asked for, and the whole market's, newest first across the securities, when a whole-market
// list is first asked for. A security's are made again once its last CCASS day moves on (the day
// rolls), the market's once any security's or the set of securities changes.
class NoticeBook {
public:
    // The security's notices, as recentNoticesOf() makes them.
    const QList<Notice>& recent(const CcassDataset& data, const SimSecurity& sec)
    {
        reset(data);
        const QList<QDate> days = data.days(sec);
        const QDate lastDay = days.isEmpty() ? QDate() : days.last();
        auto it = m_bySecurity.find(sec.code);
        if (it == m_bySecurity.end() || it->sec != &sec || it->lastDay != lastDay)
            it = m_bySecurity.insert(sec.code, {&sec, lastDay, recentNoticesOf(data, sec)});
        return it->notices;
    }

    // The whole market's list holds every CCASS security's notices, ordered by noticeBefore() (the
    // securities' order among ties): gathered on the event loop, ordered off it, then adopted.

    // What the whole market's list is made from: the securities, their last CCASS days and their
    // own lists (shared, not copied), taken on the event loop; ordered() may then run anywhere.
    struct Gathered {
        QList<const SimSecurity*> securities;
        QList<QDate> lastDays;
        QList<QList<Notice>> lists;
    };

    // The whole market's list when it is made and still that of the securities and their days.
    const QList<Notice>* marketIfMade(const CcassDataset& data)
    {
        reset(data);
        if (!m_marketMade)
            return nullptr;
        const QList<const SimSecurity*> securities = data.securities();
        if (securities != m_marketSecurities)
            return nullptr;
        for (qsizetype i = 0; i < securities.size(); ++i)
            if (lastDayOf(data, *securities[i]) != m_marketDays[i])
                return nullptr;
        return &m_market;
    }

    Gathered gather(const CcassDataset& data)
    {
        reset(data);
        Gathered g;
        g.securities = data.securities();
        g.lastDays.reserve(g.securities.size());
        g.lists.reserve(g.securities.size());
        for (const SimSecurity* sec : g.securities) {
            g.lists.append(recent(data, *sec));
            g.lastDays.append(m_bySecurity.value(sec->code).lastDay);
        }
        return g;
    }

    // The securities' lists in one, ordered by noticeBefore(); touches nothing of the book.
    static QList<Notice> ordered(const QList<QList<Notice>>& lists)
    {
        qsizetype count = 0;
        for (const QList<Notice>& l : lists)
            count += l.size();
        QList<Notice> all;
        all.reserve(count);
        for (const QList<Notice>& l : lists)
            all.append(l);
        std::stable_sort(all.begin(), all.end(), noticeBefore);
        return all;
    }

    // Keeps a list ordered from what gather() took, unless the securities or their days moved on
    // meanwhile (then the next market() or marketIfMade() makes it again).
    void adoptMarket(const CcassDataset& data, Gathered gathered, QList<Notice> all)
    {
        reset(data);
        if (gathered.securities != data.securities())
            return;
        for (qsizetype i = 0; i < gathered.securities.size(); ++i)
            if (lastDayOf(data, *gathered.securities[i]) != gathered.lastDays[i])
                return;
        m_market = std::move(all);
        m_marketSecurities = std::move(gathered.securities);
        m_marketDays = std::move(gathered.lastDays);
        m_marketMade = true;
    }

    // Makes the notices of the next securities, for about budgetMs of the event loop, so that the
    // whole market's list is made in steps; true once every security's are made (market() then
    // only gathers and orders them).
    bool makeSome(const CcassDataset& data, qint64 budgetMs)
    {
        reset(data);
        const QList<const SimSecurity*> securities = data.securities();
        if (securities != m_steppedSecurities) {
            m_steppedSecurities = securities;
            m_stepCursor = 0;
        }
        QElapsedTimer making;
        making.start();
        while (m_stepCursor < securities.size()) {
            recent(data, *securities[m_stepCursor++]);
            if (m_stepCursor < securities.size() && making.elapsed() >= budgetMs)
                return false;
        }
        return true;
    }

private:
    static QDate lastDayOf(const CcassDataset& data, const SimSecurity& sec)
    {
        const QList<QDate> days = data.days(sec);
        return days.isEmpty() ? QDate() : days.last();
    }

    void reset(const CcassDataset& data)
    {
        if (m_data == &data)
            return;
        m_data = &data;
        m_bySecurity.clear();
        m_marketMade = false;
        m_steppedSecurities.clear();
        m_stepCursor = 0;
    }

    struct OfSecurity {
        const SimSecurity* sec = nullptr;
        QDate lastDay;
        QList<Notice> notices;
    };
    const CcassDataset* m_data = nullptr;
    QHash<QString, OfSecurity> m_bySecurity; // by code
    bool m_marketMade = false;
    QList<const SimSecurity*> m_marketSecurities;
    QList<QDate> m_marketDays;
    QList<Notice> m_market;
    QList<const SimSecurity*> m_steppedSecurities;
    qsizetype m_stepCursor = 0;
};

// A page of 10111 from a list of notices ordered by noticeBefore(): those of the request's kinds and
// levels (and of the watchlist's codes when given).
tradeanswers::Answer transferPage(const MarketPositionChangeRequest& req, const QList<Notice>& listed,
                                  const QSet<QString>* watchlist)
{
    QSet<QString> levels;
    for (const std::string& l : req.remindlevel())
        levels.insert(fieldText(l));
    // The kinds come as one text, several separated by "," ("D1,D3,T1" for withdrawals and transfers).
    QSet<QString> kinds;
    for (const QString& k : fieldText(req.remindtype()).split(u',', Qt::SkipEmptyParts))
        kinds.insert(k.trimmed());
    // The whole market's list filtered keeps its order: the same as a list of the scope's own. Only
    // the asked page is copied out of it.
    const bool english = req.lang() == "en_US";
    const bool traditional = req.lang() == "zh_HK";
    auto answer = std::make_shared<MarketPositionChangeResponse>();
    const int size = req.pagesize() > 0 ? std::min(req.pagesize(), 500) : 100;
    const int page = std::max(req.pageno(), 1);
    const qsizetype firstOfPage = qsizetype(page - 1) * size;
    qsizetype matched = 0;
    for (const Notice& n : listed) {
        if (!((kinds.isEmpty() || kinds.contains(n.kind)) && (levels.isEmpty() || levels.contains(n.level))
              && (!watchlist || watchlist->contains(n.sec->code))))
            continue;
        if (matched >= firstOfPage && matched < firstOfPage + size) {
            PositionChange* c = answer->add_positionchange();
            c->set_stockcode(fieldBytes(CcassDataset::bareCode(*n.sec)));
            c->set_stockname(fieldBytes(english ? n.sec->nameEn : traditional ? n.sec->nameTw : n.sec->nameCn));
            c->set_changeratio(fieldBytes(percentText(n.ratio)));
            c->set_holdingdate(isoText(n.date));
            c->set_level(fieldBytes(n.level));
            c->set_type(fieldBytes(n.kind));
            c->set_change(fieldBytes(QString::number(n.shares)));
        }
        ++matched;
    }
    answer->set_totalcount(int(matched));
    answer->set_totalpages(int((matched + size - 1) / size));
    answer->set_pageno(page);
    answer->set_pagesize(size);
    return withPayload(answer);
}

// The test hook, read on the workers and set on the test's thread: under a lock of its own.
struct OffLoopHookSlot {
    std::mutex lock;
    std::function<void()> hook;
};
OffLoopHookSlot& offLoopHookSlot()
{
    static OffLoopHookSlot slot;
    return slot;
}
std::function<void()> offLoopHook()
{
    OffLoopHookSlot& slot = offLoopHookSlot();
    const std::lock_guard guard(slot.lock);
    return slot.hook;
}

// The event loop's share of one step of making the records across the market: reading the price
// history of the next securities.
constexpr qint64 kReadingStepMs = 10;

// `then`'s answer once every CCASS security's records are made for the day, at once when they are.
// While some are not, a step reads the next ones' price history on the event loop (for about
// kReadingStepMs) and makes their records off it, so that other clients are answered between the
// steps; `then` answers after the last. While one step's records are made, the next step's
// reading is done on the loop meanwhile, so the two go on at once. Each reading goes on where the
// one before it stopped; once past the last security, one more look over all of them (with no
// records being made) finds those whose day moved on meanwhile.
using WhenMade = std::function<tradeanswers::Answer(const CcassDataset&)>;
struct MakingChain {
    qsizetype next = 0;                         // the first security not read yet
    std::optional<CcassDataset::Pending> ahead; // read while the step before was made
    quint64 step = 0;                           // of the records being made, for the reading ahead
};

// The next securities' reading from where the chain stands; with `again`, past the last one more
// look over all.
CcassDataset::Pending readNext(const CcassDataset& data, MakingChain& chain, bool again)
{
    const QList<const SimSecurity*> securities = data.securities();
    const qsizetype startedAt = chain.next;
    CcassDataset::Pending pending = data.unmade(securities, kReadingStepMs, &chain.next);
    if (pending.isEmpty() && again && startedAt > 0) {
        chain.next = 0;
        pending = data.unmade(securities, kReadingStepMs, &chain.next);
    }
    return pending;
}

tradeanswers::Answer onceAllMade(std::function<const CcassDataset*()> dataset, std::shared_ptr<const WhenMade> then,
                                 std::shared_ptr<MakingChain> chain)
{
    const CcassDataset* data = dataset();
    if (!data)
        return fail(kQueryBadRequest, QStringLiteral("no CCASS records"));
    CcassDataset::Pending pending;
    if (chain->ahead && !chain->ahead->isEmpty())
        pending = std::move(*chain->ahead);
    else
        pending = readNext(*data, *chain, true);
    chain->ahead.reset();
    if (pending.isEmpty())
        return (*then)(*data);
    const quint64 step = ++chain->step;
    // The next reading, on the loop while these are made (unless they are back first).
    qv::ThreadHop::post(QThread::currentThread(), [dataset, chain, step] {
        if (chain->step != step || chain->ahead)
            return;
        if (const CcassDataset* data = dataset())
            chain->ahead = readNext(*data, *chain, false);
    });
    Answer later;
    later.offLoop = [pending = std::move(pending), dataset, then, chain]() -> std::function<Answer()> {
        // Records made over the still market while the day is replayed: where the processors
        // are few, the replay waits until they are made.
        const std::shared_ptr<void> first = CcassDataset::goFirst(pending);
        if (const std::function<void()> hook = offLoopHook())
            hook();
        auto made = std::make_shared<const CcassDataset::Made>(CcassDataset::make(pending));
        return [made, dataset, then, chain]() -> Answer {
            ++chain->step; // back: no reading ahead for these any more
            if (const CcassDataset* data = dataset())
                data->adopt(*made);
            return onceAllMade(dataset, then, chain);
        };
    };
    return later;
}
tradeanswers::Answer onceAllMade(std::function<const CcassDataset*()> dataset, WhenMade then)
{
    return onceAllMade(std::move(dataset), std::make_shared<const WhenMade>(std::move(then)), std::make_shared<MakingChain>());
}

// A page of the whole market's 10111 list once the book holds every security's notices: made in
// steps of about kReadingStepMs on the event loop, other clients answered between them.
tradeanswers::Answer marketTransferPage(std::shared_ptr<NoticeBook> book, std::function<const CcassDataset*()> dataset,
                                        std::shared_ptr<const QSet<QString>> watchlist,
                                        std::shared_ptr<const MarketPositionChangeRequest> asked)
{
    const CcassDataset* data = dataset();
    if (!data)
        return fail(kQueryBadRequest, QStringLiteral("no CCASS records"));
    if (!book->makeSome(*data, kReadingStepMs)) {
        Answer later;
        later.offLoop = [book, dataset, watchlist, asked]() -> std::function<Answer()> {
            return [book, dataset, watchlist, asked]() { return marketTransferPage(book, dataset, watchlist, asked); };
        };
        return later;
    }
    if (const QList<Notice>* listed = book->marketIfMade(*data))
        return transferPage(*asked, *listed, watchlist.get());
    // Every security's notices are made: they are put in one order off the event loop (tens of
    // thousands over the whole market), and the list is kept and answered back on it.
    auto gathered = std::make_shared<NoticeBook::Gathered>(book->gather(*data));
    Answer later;
    later.offLoop = [book, dataset, watchlist, asked, gathered]() -> std::function<Answer()> {
        auto all = std::make_shared<QList<Notice>>(NoticeBook::ordered(gathered->lists));
        return [book, dataset, watchlist, asked, gathered, all]() -> Answer {
            if (const CcassDataset* data = dataset())
                book->adoptMarket(*data, std::move(*gathered), std::move(*all));
            return marketTransferPage(book, dataset, watchlist, asked);
        };
    };
    return later;
}

} // namespace

std::function<void()> installCcassQueries(SocketService& sockets, std::function<const CcassDataset*()> dataset,
                                          std::function<QList<QString>(const QString& sid)> heldCodes)
{
    // None once the service is gone: work done in steps that is still under way then ends.
    dataset = [raw = std::move(dataset), guard = QPointer<QObject>(&sockets)]() -> const CcassDataset* {
        return guard ? raw() : nullptr;
    };
    const auto book = std::make_shared<NoticeBook>();
    // 10069: holding changes of one day.
    sockets.registerHandler(ShareholdingChangeListRequestMsgType, [dataset](const Request& r) -> Answer {
        const auto req = payloadOf<ShareholdingChangeListRequest>(r);
        if (!req || !dataset())
            return fail(kQueryBadRequest, QStringLiteral("10069 without ShareholdingChangeListRequest"));
        // Across the market: once every security's records are made for the day.
        return onceAllMade(dataset, [req](const CcassDataset& made) -> Answer {
            const CcassDataset* data = &made;
            const int limit = req->limit() > 0 ? std::min(req->limit(), 100) : 20;
            const QDate asked = req->tradedate().empty() ? QDate(9999, 1, 1) : isoDate(req->tradedate());
            if (!asked.isValid())
                return fail(kQueryBadRequest, QStringLiteral("bad trade date"));
            auto answer = std::make_shared<ShareholdingChangeListResponse>();
            struct Row {
                const SimSecurity* sec;
                int participant;
                int day;
                qint64 change;
                double key;
                qsizetype order; // of the market's walk: ties keep it
            };
            // Each security's holdings are read once for all the asked rankings (1 and 2 by the
            // change's share of the issued shares, 3 and 4 by its value at the day's close;
            // 1 and 3 increases, 2 and 4 decreases).
            QList<Row> rows[5];
            bool asks[5] = {};
            for (int type : req->types())
                if (type >= 1 && type <= 4)
                    asks[type] = true;
            qsizetype order = 0;
            for (const SimSecurity* sec : data->securities()) {
                // Each security's records looked up once for all its figures.
                const CcassDataset::View records = data->view(*sec);
                const int d = records.dayIndex(asked);
                if (d < 1)
                    continue;
                const std::span<const qint64> now = records.holdings(d);
                const std::span<const qint64> before = records.holdings(d - 1);
                const qint64 issued = records.issued(d);
                const double close = records.close(d);
                for (int p = 0; p < int(now.size()); ++p) {
                    const qint64 change = now[size_t(p)] - before[size_t(p)];
                    if (change == 0)
                        continue;
                    const double stake = issued > 0 ? double(change) / double(issued) * 100.0 : 0;
                    const double value = double(change) * close;
                    for (int type : change > 0 ? std::array<int, 2>{1, 3} : std::array<int, 2>{2, 4})
                        if (asks[type])
                            rows[type].append({sec, p, d, change, type <= 2 ? stake : value, order++});
                }
            }
            for (int type : req->types()) {
                if (type < 1 || type > 4)
                    continue;
                const bool increases = type == 1 || type == 3;
                // The first `limit` of the ranking, in the order a stable sort of the walk gives.
                QList<Row> ranked = rows[type];
                const qsizetype top = std::min<qsizetype>(limit, ranked.size());
                std::partial_sort(ranked.begin(), ranked.begin() + top, ranked.end(), [&](const Row& a, const Row& b) {
                    if (a.key != b.key)
                        return increases ? a.key > b.key : a.key < b.key;
                    return a.order < b.order;
                });
                GroupChange* group = answer->add_groupchange();
                group->set_type(type);
                for (qsizetype i = 0; i < top; ++i) {
                    const Row& row = ranked.at(i);
                    Change* c = group->add_change();
                    c->set_sharecode(fieldBytes(CcassDataset::bareCode(*row.sec)));
                    c->set_sharename(fieldBytes(row.sec->nameCn));
                    c->set_brokercode(fieldBytes(participants().at(row.participant).code));
                    c->set_brokername(fieldBytes(participants().at(row.participant).shortName));
                    c->set_stake(fieldBytes(percentText(data->percent(*row.sec, row.day, row.change))));
                    // The market-value rankings show the change as an amount.
                    c->set_change(type <= 2 ? countText(double(row.change)) : moneyText(row.key));
                }
            }
            return withPayload(answer);
        });
    });

    // 10071: top-5 concentration changes over one or seven trading days to the last day.
    sockets.registerHandler(ConcentrationListRequestMsgType, [dataset](const Request& r) -> Answer {
        const auto req = payloadOf<ConcentrationListRequest>(r);
        if (!req || !dataset())
            return fail(kQueryBadRequest, QStringLiteral("10071 without ConcentrationListRequest"));
        // Across the market: once every security's records are made for the day.
        return onceAllMade(dataset, [req](const CcassDataset& made) -> Answer {
            const CcassDataset* data = &made;
            const int days = fieldText(req->days()).toInt() == 7 ? 7 : 1;
            const int limit = req->limit() > 0 ? std::min(req->limit(), 100) : 20;
            const QDate asked = req->date().empty() ? QDate(9999, 1, 1) : isoDate(req->date());
            // The top five holders' share of the holdings in CCASS on a day: the five largest
            // holdings summed (the order among equal ones does not change the sum).
            auto top5 = [](std::span<const qint64> holdings, qint64* inCcass) {
                qint64 all = 0;
                std::array<qint64, 5> largest{}; // descending; 0 where there are fewer holders
                for (qint64 v : holdings) {
                    all += v;
                    if (v <= largest.back())
                        continue;
                    std::size_t i = largest.size() - 1;
                    for (; i > 0 && largest[i - 1] < v; --i)
                        largest[i] = largest[i - 1];
                    largest[i] = v;
                }
                qint64 five = 0;
                for (qint64 v : largest)
                    five += v;
                if (inCcass)
                    *inCcass = all;
                return all > 0 ? 100.0 * double(five) / double(all) : 0.0;
            };
            struct Row {
                const SimSecurity* sec;
                int from, to;
                double ccass, now, change;
            };
            QList<Row> rows;
            const QList<const SimSecurity*> securities = data->securities();
            rows.reserve(securities.size());
            for (const SimSecurity* sec : securities) {
                // Each security's records looked up once for all its figures.
                const CcassDataset::View records = data->view(*sec);
                const int to = records.dayIndex(asked);
                if (to < days)
                    continue;
                qint64 inCcass = 0;
                const double now = top5(records.holdings(to), &inCcass);
                const double then = top5(records.holdings(to - days), nullptr);
                const qint64 issued = records.issued(to);
                const double ccass = issued > 0 ? double(inCcass) / double(issued) * 100.0 : 0;
                rows.append({sec, to - days, to, ccass, now, now - then});
            }
            std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.change > b.change; });
            auto answer = std::make_shared<ConcentrationListResponse>();
            for (int type : req->types()) {
                GroupConcentration* group = answer->add_groupconcentration();
                group->set_type(type);
                for (const Row& row : rows.mid(0, limit)) {
                    Concentration* c = group->add_concentrationlist();
                    const QList<QDate> dayList = data->days(*row.sec);
                    c->set_sharecode(fieldBytes(CcassDataset::bareCode(*row.sec)));
                    c->set_sharename(fieldBytes(row.sec->nameCn));
                    c->set_ccasspercent(fieldBytes(percentText(row.ccass)));
                    c->set_toppercent(fieldBytes(percentText(row.now)));
                    c->set_changepercent(fieldBytes(percentText(row.change)));
                    c->set_startdate(isoText(dayList.at(row.from)));
                    c->set_enddate(isoText(dayList.at(row.to)));
                }
            }
            return withPayload(answer);
        });
    });

    // 10072: one security's day by holder type.
    sockets.registerHandler(ShareSummaryRequestMsgType, [dataset](const Request& r) -> Answer {
        const auto req = payloadOf<ShareSummaryRequest>(r);
        const CcassDataset* data = dataset();
        if (!req || !data)
            return fail(kQueryBadRequest, QStringLiteral("10072 without ShareSummaryRequest"));
        const SimSecurity* sec = data->security(fieldText(req->sharecode()));
        if (!sec)
            return fail(kQueryUnknown, QStringLiteral("not a CCASS security: %1").arg(fieldText(req->sharecode())));
        const QDate asked = isoDate(req->tradedate());
        if (!asked.isValid())
            return fail(kQueryBadRequest, QStringLiteral("bad trade date"));
        auto answer = std::make_shared<ShareSummaryResponse>();
        const int d = data->dayIndex(*sec, asked);
        if (d < 0)
            return withPayload(answer);
        qint64 byKind[4] = {0, 0, 0, 0};
        const QList<qint64> h = data->holdings(*sec, d);
        for (int p = 0; p < h.size(); ++p)
            byKind[participants().at(p).kind] += h.at(p);
        auto pct = [&](qint64 v) { return fieldBytes(percentText(data->percent(*sec, d, v))); };
        auto count = [](qint64 v) { return fieldBytes(QString::number(v)); };
        const qint64 intermediaries = byKind[Participant::Custodian] + byKind[Participant::Broker]
                                    + byKind[Participant::OtherIntermediary];
        const qint64 outside = data->outside(*sec, d);
        const qint64 outsideBefore = d > 0 ? data->outside(*sec, d - 1) : outside;
        const double close = data->close(*sec, d);
        answer->set_custodianholdcount(count(byKind[Participant::Custodian]));
        answer->set_custodianstake(pct(byKind[Participant::Custodian]));
        answer->set_brokerholdcount(count(byKind[Participant::Broker]));
        answer->set_brokerstake(pct(byKind[Participant::Broker]));
        answer->set_otherintermediaryholdcount(count(byKind[Participant::OtherIntermediary]));
        answer->set_otherintermediarystake(pct(byKind[Participant::OtherIntermediary]));
        answer->set_intermediaryholdcount(count(intermediaries));
        answer->set_intermediarystake(pct(intermediaries));
        // Investor participants are not simulated.
        answer->set_namedinvestorholdcount("0");
        answer->set_namedinvestorstake(pct(0));
        answer->set_unnamedinvestorholdcount("0");
        answer->set_unnamedinvestorstake(pct(0));
        answer->set_inccassholdcount(count(intermediaries));
        answer->set_inccassstake(pct(intermediaries));
        answer->set_notinccassholdcount(count(outside));
        answer->set_notinccassstake(pct(outside));
        answer->set_issuedsecuritiesholdcount(count(data->issued(*sec, d)));
        answer->set_issuedsecuritiesstake(pct(data->issued(*sec, d)));
        answer->set_notinccasspreholdcount(count(outsideBefore));
        answer->set_notinccass1daychange(count(outside - outsideBefore));
        answer->set_notinccassaverageprice(priceOf(close));
        answer->set_notinccasschangemarketvalue(moneyText(double(outside - outsideBefore) * close));
        answer->set_nonccass1ratio(pct(outside - outsideBefore));
        qint64 moved = 0;
        for (const CcassDataset::Transfer& t : data->transfers(*sec, d))
            if (t.from != CcassDataset::kOutside && t.to != CcassDataset::kOutside)
                moved += t.shares;
        answer->set_positiontransfercount(count(moved));
        answer->set_marketvolume(count(data->volume(*sec, d)));
        answer->set_positiontransferchange(count(moved));
        answer->set_transfermarketvalue(moneyText(double(moved) * close));
        answer->set_positiontransferradio(pct(moved));
        answer->set_averageprice(priceOf(close));
        return withPayload(answer);
    });

    // 10073: one participant's daily record of one security, newest first.
    sockets.registerHandler(BrokerShareholdingListRequestMsgType, [dataset](const Request& r) -> Answer {
        const auto req = payloadOf<BrokerShareholdingListRequest>(r);
        const CcassDataset* data = dataset();
        if (!req || !data)
            return fail(kQueryBadRequest, QStringLiteral("10073 without BrokerShareholdingListRequest"));
        const SimSecurity* sec = data->security(fieldText(req->sharecode()));
        const int p = participantIndex(fieldText(req->brokercode()));
        if (!sec || p < 0)
            return fail(kQueryUnknown, QStringLiteral("unknown security or participant"));
        const QDate end = req->enddate().empty() ? QDate(9999, 1, 1) : isoDate(req->enddate());
        const QDate start = req->startdate().empty() ? QDate() : isoDate(req->startdate());
        if (!end.isValid())
            return fail(kQueryBadRequest, QStringLiteral("bad end date"));
        const QList<QDate> days = data->days(*sec);
        QList<int> rows;
        for (int d = data->dayIndex(*sec, end); d >= 0; --d) {
            if (start.isValid() && days.at(d) < start)
                break;
            rows.append(d);
        }
        auto answer = std::make_shared<BrokerShareholdingListResponse>();
        const int size = req->pagesize() > 0 ? std::min(req->pagesize(), 500) : 250;
        const int page = std::max(req->pageno(), 1);
        for (int d : pageOf(rows, page, size, true)) {
            Shareholding* s = answer->add_shareholding();
            const qint64 now = data->holding(*sec, d, p);
            const qint64 before = d > 0 ? data->holding(*sec, d - 1, p) : now;
            s->set_sharecode(fieldBytes(CcassDataset::bareCode(*sec)));
            s->set_sharename(fieldBytes(sec->nameCn));
            s->set_holdingcount(countText(double(now)));
            s->set_change(countText(double(now - before)));
            s->set_holdingpercent(fieldBytes(percentText(data->percent(*sec, d, now))));
            s->set_stake(fieldBytes(percentText(data->percent(*sec, d, now) - data->percent(*sec, d, before))));
            s->set_marketvalue(moneyText(double(now) * data->close(*sec, d)));
            s->set_priceavg(priceOf(data->close(*sec, d)));
            s->set_tradedate(isoText(days.at(d)));
            s->set_holdingdate(isoText(days.at(d)));
            s->set_closeprice(priceOf(data->close(*sec, d)));
            s->set_precloseprice(priceOf(data->close(*sec, d > 0 ? d - 1 : d)));
            s->set_holdingcloseprice(priceOf(data->close(*sec, d)));
        }
        answer->set_totalcount(rows.size());
        answer->set_totalpages((rows.size() + size - 1) / size);
        answer->set_pageno(page);
        answer->set_pagesize(size);
        return withPayload(answer);
    });

    // 10074: a participant's five largest holdings at the end date (by holding ratio, change of
    // ratio or market value as orderBy asks), daily over the range.
    sockets.registerHandler(BrokerShareholdingTopListRequestMsgType, [dataset](const Request& r) -> Answer {
        const auto req = payloadOf<BrokerShareholdingTopListRequest>(r);
        if (!req || !dataset())
            return fail(kQueryBadRequest, QStringLiteral("10074 without BrokerShareholdingTopListRequest"));
        // Across the market: once every security's records are made for the day.
        return onceAllMade(dataset, [req](const CcassDataset& made) -> Answer {
            const CcassDataset* data = &made;
            const int p = participantIndex(fieldText(req->brokercode()));
            const QDate start = isoDate(req->startdate());
            const QDate end = isoDate(req->enddate());
            if (p < 0)
                return fail(kQueryUnknown, QStringLiteral("unknown participant %1").arg(fieldText(req->brokercode())));
            if (!start.isValid() || !end.isValid() || start > end || start.daysTo(end) > 366)
                return fail(kQueryBadRequest, QStringLiteral("bad date range"));
            struct Held {
                const SimSecurity* sec;
                double value;
            };
            QList<Held> held;
            for (const SimSecurity* sec : data->securities()) {
                const int d = data->dayIndex(*sec, end);
                if (d >= 0 && data->holding(*sec, d, p) > 0)
                    held.append({sec, topHoldingRankValue(*data, *sec, d, p, req->orderby())});
            }
            std::stable_sort(held.begin(), held.end(), [](const Held& a, const Held& b) { return a.value > b.value; });
            auto answer = std::make_shared<BrokerShareholdingTopListResponse>();
            const int top = req->top() > 0 ? std::min(req->top(), 20) : 5;
            for (const Held& h : held.mid(0, top)) {
                TopShareholding* t = answer->add_shareholding();
                t->set_sharecode(fieldBytes(CcassDataset::bareCode(*h.sec)));
                t->set_sharename(fieldBytes(h.sec->nameCn));
                const QList<QDate> days = data->days(*h.sec);
                const int first = data->dayIndex(*h.sec, start.addDays(-1)) + 1;
                for (int d = first; d <= data->dayIndex(*h.sec, end); ++d) {
                    TopShareholdingDetail* detail = t->add_detail();
                    const qint64 now = data->holding(*h.sec, d, p);
                    const qint64 before = d > 0 ? data->holding(*h.sec, d - 1, p) : now;
                    detail->set_holdingpercent(fieldBytes(percentText(data->percent(*h.sec, d, now))));
                    detail->set_stake(fieldBytes(percentText(data->percent(*h.sec, d, now - before))));
                    detail->set_marketvalue(moneyText(double(now) * data->close(*h.sec, d)));
                    detail->set_tradedate(isoText(days.at(d)));
                }
            }
            return withPayload(answer);
        });
    });

    // 10082: a participant's holdings on a day, sorted, 0 the first page.
    sockets.registerHandler(BrokerShareholdingPageRequestMsgType, [dataset](const Request& r) -> Answer {
        const auto req = payloadOf<BrokerShareholdingPageRequest>(r);
        if (!req || !dataset())
            return fail(kQueryBadRequest, QStringLiteral("10082 without BrokerShareholdingPageRequest"));
        // Across the market: once every security's records are made for the day.
        return onceAllMade(dataset, [req](const CcassDataset& made) -> Answer {
            const CcassDataset* data = &made;
            const int p = participantIndex(fieldText(req->brokercode()));
            const QDate date = isoDate(req->date());
            if (p < 0)
                return fail(kQueryUnknown, QStringLiteral("unknown participant %1").arg(fieldText(req->brokercode())));
            if (!date.isValid())
                return fail(kQueryBadRequest, QStringLiteral("bad date"));
            struct Row {
                const SimSecurity* sec;
                int day;
                qint64 now, change;
                double percent, stake, value;
            };
            QList<Row> rows;
            for (const SimSecurity* sec : data->securities()) {
                const int d = data->dayIndex(*sec, date);
                if (d < 0 || data->holding(*sec, d, p) <= 0)
                    continue;
                const qint64 now = data->holding(*sec, d, p);
                const qint64 before = d > 0 ? data->holding(*sec, d - 1, p) : now;
                rows.append({sec, d, now, now - before, data->percent(*sec, d, now),
                             data->percent(*sec, d, now) - data->percent(*sec, d, before), double(now) * data->close(*sec, d)});
            }
            const QString field = fieldText(req->sortfield());
            auto key = [&](const Row& row) {
                if (field == u"holdingCount")
                    return double(row.now);
                if (field == u"change")
                    return double(row.change);
                if (field == u"holdingPercent")
                    return row.percent;
                if (field == u"stake")
                    return row.stake;
                if (field == u"priceAvg")
                    return data->close(*row.sec, row.day);
                return row.value;
            };
            std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
                return holdingsPageBefore(field, req->isdesc(), *data, a.sec, a.day, key(a), b.sec, b.day, key(b));
            });
            auto answer = std::make_shared<BrokerShareholdingPageResponse>();
            const int size = req->pagesize() > 0 ? std::min(req->pagesize(), 500) : 100;
            for (const Row& row : pageOf(rows, req->pageno(), size, false)) {
                ShareholdingData* s = answer->add_shareholding();
                s->set_sharecode(fieldBytes(CcassDataset::bareCode(*row.sec)));
                s->set_sharename(fieldBytes(row.sec->nameCn));
                s->set_holdingcount(countText(double(row.now)));
                s->set_change(countText(double(row.change)));
                s->set_holdingpercent(fieldBytes(percentText(row.percent)));
                s->set_stake(fieldBytes(percentText(row.stake)));
                s->set_marketvalue(moneyText(row.value));
                s->set_priceavg(priceOf(data->close(*row.sec, row.day)));
                s->set_tradedate(isoText(data->days(*row.sec).at(row.day)));
            }
            answer->set_totalcount(int(rows.size()));
            answer->set_totalpages(int((rows.size() + size - 1) / size));
            return withPayload(answer);
        });
    });

    // 10111: large transfers of the last trading days (across the market: once every security's
    // records are made for the day).
    sockets.registerHandler(MarketPositionChangeRequestMsgType, [dataset, book, &sockets](const Request& r) -> Answer {
        const auto req = payloadOf<MarketPositionChangeRequest>(r);
        const CcassDataset* data = dataset();
        if (!req || !data)
            return fail(kQueryBadRequest, QStringLiteral("10111 without MarketPositionChangeRequest"));
        if (req->querytype() == 3) {
            const SimSecurity* sec = data->security(fieldText(req->stockcode()));
            if (!sec)
                return fail(kQueryUnknown, QStringLiteral("not a CCASS security: %1").arg(fieldText(req->stockcode())));
            return transferPage(*req, book->recent(*data, *sec), nullptr);
        }
        std::shared_ptr<const QSet<QString>> watchlist;
        if (req->querytype() == 2) // the member's watchlist, as the watchlist service answers it
            watchlist = std::make_shared<const QSet<QString>>(watchlistCodesOfRequest(sockets, r));
        auto asked = std::make_shared<const MarketPositionChangeRequest>(*req);
        return onceAllMade(dataset, [book, dataset, watchlist, asked](const CcassDataset&) {
            return marketTransferPage(book, dataset, watchlist, asked);
        });
    });

    // 10085: a stock's latest notable transfer (levels 1 and 2) of the last `days` calendar days:
    // the first such row 10111 lists for the stock.
    sockets.registerHandler(NotInCCASSLatestChangeRequestMsgType, [dataset, book](const Request& r) -> Answer {
        const auto req = payloadOf<NotInCCASSLatestChangeRequest>(r);
        const CcassDataset* data = dataset();
        if (!req || !data)
            return fail(kQueryBadRequest, QStringLiteral("10085 without NotInCCASSLatestChangeRequest"));
        auto answer = std::make_shared<NotInCCASSLatestChangeResponse>();
        const SimSecurity* sec = data->security(fieldText(req->sharecode()));
        if (!sec || sec->dataType != u"10000")
            return withPayload(answer); // no tip for other securities
        const QList<QDate> days = data->days(*sec);
        if (days.isEmpty())
            return withPayload(answer);
        const QDate since = days.last().addDays(-(req->days() > 0 ? req->days() : 30));
        for (const Notice& n : book->recent(*data, *sec)) {
            if (days.at(n.day) <= since)
                break;
            if (n.level == u"L3")
                continue;
            answer->set_level(fieldBytes(n.level));
            answer->set_type(fieldBytes(n.kind));
            answer->set_sharecode(fieldBytes(CcassDataset::bareCode(*sec)));
            answer->set_sharename(fieldBytes(sec->nameCn));
            answer->set_change(fieldBytes(QString::number(n.shares)));
            answer->set_rate(fieldBytes(percentText(n.ratio)));
            answer->set_marketvalue(moneyText(double(n.shares) * data->close(*sec, n.day)));
            answer->set_tradedate(isoText(days.at(n.day)));
            break;
        }
        return withPayload(answer);
    });

    // 10077: the days on which a security the member holds had a large transfer, after the start
    // date up to the end date. A start on or after the end (a last check stored ahead of this day:
    // a clock set ahead, a restored profile) has no such day: an empty list, which the client
    // records as its check of the day, where a refusal would have it ask again every few seconds.
    if (heldCodes)
        sockets.registerHandler(MemberHoldTransferTipsRequestMsgType, [dataset, heldCodes](const Request& r) -> Answer {
            const auto req = payloadOf<MemberHoldTransferTipsRequest>(r);
            const CcassDataset* data = dataset();
            if (!req || !data)
                return fail(kQueryBadRequest, QStringLiteral("10077 without MemberHoldTransferTipsRequest"));
            const QDate start = isoDate(req->startdate());
            const QDate end = isoDate(req->enddate());
            if (!start.isValid() || !end.isValid() || start.daysTo(end) > 366)
                return fail(kQueryBadRequest,
                            QStringLiteral("startDate and endDate must be dates (yyyy-MM-dd), at most a year apart"));
            auto answer = std::make_shared<MemberHoldTransferTipsResponse>();
            if (start >= end)
                return withPayload(answer);
            QSet<QString> named;
            for (const QString& code : heldCodes(r.envelope ? fieldText(r.envelope->sid()) : QString())) {
                const SimSecurity* sec = data->security(code);
                if (!sec || !code.endsWith(u".HK"))
                    continue;
                const QList<QDate> days = data->days(*sec);
                const int first = data->dayIndex(*sec, start) + 1;
                const int last = data->dayIndex(*sec, end);
                QSet<int> told;
                QList<int> tipDays;
                for (const Notice& n : noticesOf(*data, *sec, first, last))
                    if (!told.contains(n.day)) {
                        told.insert(n.day);
                        tipDays.prepend(n.day);
                    }
                // One line per held security: the newest day with a large transfer (a security
                // held in several positions is named once too).
                if (tipDays.size() > 1)
                    tipDays.resize(1);
                if (named.contains(code))
                    continue;
                named.insert(code);
                for (int d : tipDays) {
                    TransferTip* tip = answer->add_tip();
                    tip->set_sharecode(fieldBytes(sec->code));
                    tip->set_sharename(fieldBytes(sec->nameCn));
                    tip->set_holdtype("1");
                    tip->set_datatype(fieldBytes(sec->dataType));
                    tip->set_tradedate(isoText(days.at(d)));
                }
            }
            return withPayload(answer);
        });

    // 10096: the short-position report dates: the last trading day of each of the last weeks that
    // are over (a running week has no report yet, as 10087 answers), newest first.
    sockets.registerHandler(ShortSellDateRequestMsgType, [dataset](const Request&) -> Answer {
        const CcassDataset* data = dataset();
        if (!data)
            return fail(kQueryBadRequest, QStringLiteral("no CCASS records"));
        auto answer = std::make_shared<ShortSellDateResponse>();
        const SimSecurity* reference = data->security(QStringLiteral("00700"));
        if (!reference && !data->securities().isEmpty())
            reference = data->securities().first();
        if (!reference)
            return withPayload(answer);
        const QList<QDate> days = data->days(*reference);
        // Weeks by their ISO year and number, so that a week across the new year is one week.
        const auto weekOf = [](const QDate& d) {
            int year = 0;
            const int week = d.weekNumber(&year);
            return year * 100 + week;
        };
        qsizetype newest = days.size() - 1;
        // The newest day's week is over once the clock has passed its Friday.
        if (newest >= 0) {
            const QDate day = days.at(newest);
            if (data->clockDate(*reference) <= day.addDays(5 - day.dayOfWeek()))
                while (newest >= 0 && weekOf(days.at(newest)) == weekOf(day))
                    --newest;
        }
        int lastWeek = -1;
        for (qsizetype i = newest; i >= 0 && answer->date_size() < kReportWeeks; --i) {
            const int week = weekOf(days.at(i));
            if (week == lastWeek)
                continue;
            lastWeek = week;
            answer->add_date(isoText(days.at(i)));
        }
        return withPayload(answer);
    });

    return [&sockets, dataset, book] {
        // A market-wide page of 10111 asked by nobody: it makes the day's records of every
        // security (which 10069 and the other market-wide rankings wait on as well) and the list
        // of large transfers.
        const auto asked = std::make_shared<const MarketPositionChangeRequest>();
        Answer first = onceAllMade(dataset, [book, dataset, asked](const CcassDataset&) {
            return marketTransferPage(book, dataset, nullptr, asked);
        });
        if (first.offLoop)
            sockets.runInSteps(std::move(first.offLoop));
    };
}

void setOffLoopHookForTesting(std::function<void()> hook)
{
    OffLoopHookSlot& slot = offLoopHookSlot();
    const std::lock_guard guard(slot.lock);
    slot.hook = std::move(hook);
}

} // namespace backend::ccass
