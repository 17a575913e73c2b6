#include "backend/tracking/TrackingEvents.h"

#include "backend/BackendServer.h"
#include "backend/control/ControlService.h"
#include "backend/https/HttpsService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/PrefetchLines.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/member/WatchlistStore.h"
#include "backend/push/LivePushService.h"
#include "core/socket/SocketFrameCodec.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QUrlQuery>

#include <algorithm>
#include <array>
#include <cmath>

namespace backend {

namespace {

constexpr qint64 kMinuteMs = 60 * 1000;
constexpr qint64 kRearmMs = 3 * kMinuteMs;   // one event of a kind per security in this time
constexpr qint64 kTradeGapMs = 30 * 1000;    // the trade-by-trade kinds
constexpr double kAccelerationLead = 0.1;   // points of the previous close moved in the four minutes before the last one
constexpr size_t kEventCap = 20000;
constexpr qint64 kReplayWatchMs = 2 * 60 * kMinuteMs;

} // namespace

// Made once: a text of its own each would be a block of the heap an event, kept through the
// market's day.
const QString& trackingKindName(int changeType, int language)
{
    static constexpr int kKinds = 18;
    static const char* const names[kKinds][3] = {
        {"大笔买入", "大筆買入", "Big buy"},
        {"大笔卖出", "大筆賣出", "Big sell"},
        {"单笔冲涨", "單筆衝漲", "Single-trade jump"},
        {"单笔冲跌", "單筆衝跌", "Single-trade drop"},
        {"区间放量(涨)", "區間放量(漲)", "Volume burst (up)"},
        {"区间放量(平)", "區間放量(平)", "Volume burst (flat)"},
        {"区间放量(跌)", "區間放量(跌)", "Volume burst (down)"},
        {"跑马涨", "跑馬漲", "Late rally"},
        {"低位反弹", "低位反彈", "Rebound from low"},
        {"高位回落", "高位回落", "Pull-back from high"},
        {"撑杆跳高", "撐桿跳高", "Pole vault"},
        {"平台跳水", "平台跳水", "Platform dive"},
        {"加速拉升", "加速拉升", "Accelerating rise"},
        {"加速下跌", "加速下跌", "Accelerating fall"},
        {"封涨停盘", "封漲停盤", "Sealed at limit up"},
        {"封跌停盘", "封跌停盤", "Sealed at limit down"},
        {"打开涨停盘", "打開漲停盤", "Limit up opened"},
        {"打开跌停盘", "打開跌停盤", "Limit down opened"}};
    static const std::array<std::array<QString, 3>, kKinds> texts = [] {
        std::array<std::array<QString, 3>, kKinds> out;
        for (int k = 0; k < kKinds; ++k)
            for (int l = 0; l < 3; ++l)
                out[size_t(k)][size_t(l)] = QString::fromUtf8(names[k][l]);
        return out;
    }();
    static const QString none;
    if (changeType < 1 || changeType > kKinds)
        return none;
    return texts[size_t(changeType - 1)][size_t(std::clamp(language, 0, 2))];
}

namespace {

// Sub-codes whose measured value must be at least the threshold (the others at most).
bool atLeast(int subCode)
{
    static const QSet<int> more{11, 21, 31, 51, 52, 61, 62, 71, 72, 81, 92, 93, 101, 111, 121, 131, 132};
    return more.contains(subCode);
}

QString pct(double v) { return QString::asprintf("%+.2f%%", v); }

QString volumeText(qint64 v, int language)
{
    if (language == 2) {
        if (v >= 1000000000)
            return QString::asprintf("%.2fB", double(v) / 1e9);
        if (v >= 1000000)
            return QString::asprintf("%.2fM", double(v) / 1e6);
        if (v >= 10000)
            return QString::asprintf(v >= 100000 ? "%.0fK" : "%.1fK", double(v) / 1e3);
        return QString::number(v);
    }
    if (v >= 100000000)
        return QString::asprintf("%.2f", double(v) / 1e8) + QChar(language == 1 ? u'億' : u'亿');
    if (v >= 10000)
        return QString::asprintf("%.1f", double(v) / 1e4) + QChar(language == 1 ? u'萬' : u'万');
    return QString::number(v);
}

double round2(double v) { return std::round(v * 100) / 100; }

// The earlier minutes' figures a trade of a new minute is measured against: the closes of the
// last minutes that began at or before one and five minutes ago, the range of the five minutes
// before this one and that of the ten before those. One pass back over the minutes, each figure
// found as priceAt and rangeOf find it on their own.
struct EarlierMinutes {
    double p1 = 0, p5 = 0, hi5 = 0, lo5 = 0, hi10 = 0, lo10 = 0;
};

// The closes no minute of the day gives (none began that long ago): the price the day began from.
void fromTheDayStart(EarlierMinutes& out, const LiveQuote& q, bool has1, bool has5)
{
    const double before = q.open > 0 ? q.open : q.preClose;
    if (!has1)
        out.p1 = before;
    if (!has5)
        out.p5 = before;
}

EarlierMinutes earlierMinutesOf(const LiveQuote& q, qint64 now, qint64 thisMinute)
{
    EarlierMinutes out;
    const qint64 at1 = now - kMinuteMs, at5 = now - 5 * kMinuteMs;
    const qint64 from5 = thisMinute - 5 * kMinuteMs, from10 = thisMinute - 15 * kMinuteMs;
    bool has1 = false, has5 = false, done5 = false, done10 = false;
    auto widen = [](double& hi, double& lo, const LiveMinute& m) {
        hi = hi == 0 ? m.high : std::max(hi, m.high);
        lo = lo == 0 ? m.low : std::min(lo, m.low);
    };
    for (auto it = q.minutes.crbegin(); it != q.minutes.crend() && !(has1 && has5 && done5 && done10); ++it) {
        if (it->session != 1)
            continue;
        if (!has1 && it->startMs <= at1) {
            out.p1 = it->close;
            has1 = true;
        }
        if (!has5 && it->startMs <= at5) {
            out.p5 = it->close;
            has5 = true;
        }
        if (!done5 && it->startMs < thisMinute) {
            if (it->startMs < from5)
                done5 = true;
            else
                widen(out.hi5, out.lo5, *it);
        }
        if (!done10 && it->startMs < from5) {
            if (it->startMs < from10)
                done10 = true;
            else
                widen(out.hi10, out.lo10, *it);
        }
    }
    fromTheDayStart(out, q, has1, has5);
    return out;
}

// A finished regular minute of a quote as the detector reads it.
struct KeptMinute {
    qint64 startMs = 0;
    double high = 0, low = 0, close = 0;
    qint64 volume = 0;
};

// The newest finished regular bars of a quote's list (newest first), kept with the detector's
// figures: a new minute reads the bars that came since the last one, not the quarter of an hour
// before it. A finished bar stays as it was; the list is read anew from its start when it is not
// the one read last (another quote, a new day, a list made again).
struct KeptMinutes {
    static constexpr int kSize = 6; // the five minutes before one and the bar before those
    const LiveQuote* of = nullptr;
    qsizetype newestAt = -1; // the list's place of bars[0] (-1: none kept yet)
    int count = 0;
    bool dropped = false; // older regular bars of the list than those kept
    KeptMinute bars[kSize];

    void add(const LiveMinute& m)
    {
        dropped = dropped || count == kSize;
        count = std::min(count + 1, kSize);
        std::copy_backward(bars, bars + count - 1, bars + count);
        bars[0] = {m.startMs, m.high, m.low, m.close, m.volume};
    }
    // Brings the kept bars up to a trade of the minute beginning at thisMinute: every regular bar
    // of the list that began before it. running (up to 5) receives the places of the list's
    // regular bars that began at or after it, oldest first. False: the list cannot be followed so
    // (a bar before the minute after one of it or later): read it whole.
    bool follow(const LiveQuote& q, qint64 thisMinute, qsizetype running[5], int& runningCount)
    {
        runningCount = 0;
        const qsizetype size = q.minutes.size();
        const LiveMinute* list = q.minutes.constData();
        if (of != &q || (count > 0 && (newestAt >= size || !same(bars[0], list[newestAt])))) {
            *this = KeptMinutes{};
            of = &q;
        }
        for (qsizetype i = newestAt + 1; i < size; ++i) {
            const LiveMinute& m = list[i];
            if (m.session != 1)
                continue;
            if (m.startMs >= thisMinute) {
                if (runningCount == 5)
                    std::copy(running + 1, running + 5, running);
                else
                    ++runningCount;
                running[runningCount - 1] = i;
                continue;
            }
            if (runningCount > 0) {
                *this = KeptMinutes{};
                return false;
            }
            add(m);
            newestAt = i;
        }
        return true;
    }
    static bool same(const KeptMinute& k, const LiveMinute& m)
    {
        return m.session == 1 && m.startMs == k.startMs && m.high == k.high && m.low == k.low && m.close == k.close
            && m.volume == k.volume;
    }
};

// earlierMinutesOf's closes and range of the last five minutes over the kept bars, found as it
// finds them (its range of the ten before those is not looked for). False: the bars kept do not
// reach back far enough (older ones were let go).
bool nearMinutesKept(const KeptMinutes& kept, const LiveQuote& q, qint64 now, qint64 thisMinute, EarlierMinutes& out)
{
    out = {};
    const qint64 at1 = now - kMinuteMs, at5 = now - 5 * kMinuteMs, from5 = thisMinute - 5 * kMinuteMs;
    bool has1 = false, has5 = false, done5 = false;
    for (int k = 0; k < kept.count && !(has1 && has5 && done5); ++k) {
        const KeptMinute& m = kept.bars[k];
        if (!has1 && m.startMs <= at1) {
            out.p1 = m.close;
            has1 = true;
        }
        if (!has5 && m.startMs <= at5) {
            out.p5 = m.close;
            has5 = true;
        }
        if (!done5) {
            if (m.startMs < from5) {
                done5 = true;
            } else {
                out.hi5 = out.hi5 == 0 ? m.high : std::max(out.hi5, m.high);
                out.lo5 = out.lo5 == 0 ? m.low : std::min(out.lo5, m.low);
            }
        }
    }
    if (!(has1 && has5 && done5) && kept.dropped)
        return false;
    fromTheDayStart(out, q, has1, has5);
    return true;
}

// A regular minute's figures the volume bursts and the late rally read.
struct RecentMinute {
    qint64 startMs = 0;
    qint64 volume = 0;
    double close = 0;
};

QString marketText(int market)
{
    switch (market) {
    case 0: return QStringLiteral("HK");
    case 1: return QStringLiteral("CN");
    case 2: return QStringLiteral("US");
    default: return QStringLiteral("SG");
    }
}

QJsonObject eventJson(const TrackingEvent& e, int language)
{
    return {{QStringLiteral("id"), e.id()},
            {QStringLiteral("securityCode"), e.code},
            {QStringLiteral("changeName"), trackingKindName(e.changeType, language)},
            {QStringLiteral("changeType"), e.changeType},
            {QStringLiteral("sideType"), e.sideType},
            {QStringLiteral("createTime"), double(e.occurMs)},
            {QStringLiteral("data1"), e.figure1.in(language)},
            {QStringLiteral("data2"), e.figure2.in(language)}};
}

QString textOf(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble());
    return {};
}

// Whether an event passes the request's kinds and thresholds.
bool passes(const TrackingEvent& e, const QSet<QString>& kinds, const QJsonObject& thresholds)
{
    if (!kinds.contains(QString::number(e.changeType)))
        return false;
    for (int i = 0; i < e.conditionCount; ++i) {
        const TrackingCondition& c = e.conditions[size_t(i)];
        const auto threshold = thresholds.constFind(QString::number(c.subCode));
        if (threshold == thresholds.constEnd())
            continue;
        bool ok = false;
        const double t = textOf(*threshold).toDouble(&ok);
        if (!ok)
            continue;
        if (atLeast(c.subCode) ? c.value < t : c.value > t)
            return false;
    }
    return true;
}

} // namespace

struct TrackingEventService::Watch {
    // What a trade reads (fetched ahead of it), up to lastFired.
    QDate day;
    bool figuresKnown = false;
    bool boardsKnown = false;
    bool sealedUp = false, sealedDown = false, lateDone = false, limitsSeen = false;
    int minutesSeen = 0; // regular minutes of the day with trades
    double avgTrade = 0; // shares of an average trade (0: no big-trade rule, e.g. indices)
    double prevPrice = 0;
    qint64 minuteStart = 0;
    // The earlier minutes' figures, taken at the first trade of a minute.
    qint64 cachedMinute = -1;
    double p1 = 0, p5 = 0, hi5 = 0, lo5 = 0, hi10 = 0, lo10 = 0;
    // The range of the ten minutes before the last five is found when a move asks for it.
    bool tenKnown = false;
    bool holding[19] = {}; // the condition held at the last look
    bool fired[19] = {};
    // Whether the security has daily limits, and they, for the quote and previous close they
    // were found for (and its market and kind then).
    bool hasLimits = false;
    int limitsMarket = -1;
    double limitsClose = 0;
    double limitUp = 0, limitDown = 0;
    const LiveQuote* limitsOf = nullptr;
    const QChar* limitsKind = nullptr;
    KeptMinutes kept;
    // Read when a kind fired before, or fires.
    qint64 lastFired[19] = {};
    QString industryList, conceptList, indexList;
};

TrackingEventService::TrackingEventService(BackendServer& server) : QObject(&server), m_server(server)
{
    registerEndpoints();
}

TrackingEventService::~TrackingEventService()
{
    qDeleteAll(m_watch);
}

void TrackingEventService::attach(LiveMarket& live, std::function<void()> waitForMarket)
{
    m_live = &live;
    m_waitForMarket = std::move(waitForMarket);
    // The feed may watch the replay of the day at start on its own thread: what it keeps is read
    // only by the answers below, which wait for the market first.
    // The trades it does not watch are not even made into ticks for it.
    live.addTradeListenerOnAnyThread([this](const QString& code, const LiveTick& tick) { onTrade(code, tick); },
                                     [this](qint64 msecs, int session) { return watches(msecs, session); });
}

bool TrackingEventService::watches(qint64 msecs, int session)
{
    if (session != 1 || !m_live)
        return false;
    // The replay of the day at start is watched from two hours before the start on, which keeps
    // the start quick (the detector's longest look back is a quarter of an hour).
    if (m_replayFromMs < 0)
        m_replayFromMs = m_live->now().toMSecsSinceEpoch() - kReplayWatchMs;
    return msecs >= m_replayFromMs;
}

void TrackingEventService::waitForMarket() const
{
    if (m_waitForMarket)
        m_waitForMarket();
}

void TrackingEventService::boardsOf(Watch& w, const QString& code)
{
    w.boardsKnown = true;
    SimulatedMarket& market = m_server.market();
    const SimSecurity* s = market.find(code);
    if (!s || !s->dataType.endsWith(QStringLiteral("0000")))
        return;
    // Every stock that trades asks this once: the boards are looked for in the universe once, not
    // once a stock (a market of real size has tens of thousands of securities).
    const QList<SimSecurity>& all = market.securities();
    if (m_boardsOf != all.constData() || m_boardsCount != all.size()) {
        m_boards.clear();
        m_boardKind.clear();
        m_boardMarket.clear();
        for (qsizetype i = 0; i < all.size(); ++i)
            if (const int kind = boardKindOf(all[i].dataType); kind != 0) {
                m_boards.push_back(i);
                m_boardKind.push_back(char(kind));
                m_boardMarket.push_back(all[i].dataType.at(0).unicode());
            }
        // The boards' kept constituents, once for all (a board asked of each stock in turn would
        // be looked up anew each time: thousands of boards for each of thousands of stocks).
        m_listedIn.assign(size_t(all.size()), {});
        m_boardKeeps.assign(m_boards.size(), 0);
        for (size_t k = 0; k < m_boards.size(); ++k) {
            const QList<const SimSecurity*> members = marketlists::boardMembers(market, all[m_boards[k]]);
            m_boardKeeps[k] = !members.isEmpty();
            for (const SimSecurity* member : members)
                if (member >= all.constData() && member < all.constData() + all.size())
                    m_listedIn[size_t(member - all.constData())].push_back(int(k));
        }
        m_boardsOf = all.constData();
        m_boardsCount = all.size();
    }
    // A stock of the universe of a market's own stock type is in a board that keeps constituents
    // exactly when the board lists it; other boards and stocks go by the board rule.
    const bool ofUniverse = s >= all.constData() && s < all.constData() + all.size();
    const bool listedType = s->dataType == u"10000" || s->dataType == u"20000" || s->dataType == u"30000";
    const std::vector<int>* listed = ofUniverse && listedType ? &m_listedIn[size_t(s - all.constData())] : nullptr;
    size_t nextListed = 0;
    QStringList industry, concepts, indices;
    const char16_t ownMarket = s->dataType.at(0).unicode();
    for (size_t k = 0; k < m_boards.size(); ++k) {
        if (m_boardMarket[k] != ownMarket)
            continue;
        const int kind = m_boardKind[k];
        bool in = false;
        if (listed && m_boardKeeps[k]) {
            while (nextListed < listed->size() && size_t((*listed)[nextListed]) < k)
                ++nextListed;
            in = nextListed < listed->size() && size_t((*listed)[nextListed]) == k;
        } else {
            in = marketlists::isInBoard(market, *s, all[m_boards[k]]);
        }
        if (in)
            (kind == 1 ? industry : kind == 2 ? concepts : indices) << all[m_boards[k]].code;
    }
    w.industryList = keptBoardText(industry.join(u'^'));
    w.conceptList = keptBoardText(concepts.join(u'^'));
    w.indexList = keptBoardText(indices.join(u'^'));
}

const QString& TrackingEventService::keptBoardText(const QString& text)
{
    auto it = m_boardTexts.constFind(text);
    if (it == m_boardTexts.cend())
        it = m_boardTexts.insert(text);
    return *it;
}

namespace {

// The bars of a quote a new minute reads, counted back from the end of its list at its previous
// minute: the newest one kept then and the one then being made (both made before this one).
constexpr qsizetype kBarsReadBack = 2;
// The head of a quote that every trade reads: its previous close and open, kind and day's volume
// (with its list of bars).
constexpr size_t kQuoteHotBytes = 192;

} // namespace

void TrackingEventService::fetchAhead(int place) const
{
    if (size_t(place) >= m_placed.size())
        return;
    const Ahead& a = m_placed[size_t(place)].ahead;
    if (a.place < 0 || size_t(a.place) >= m_placed.size())
        return;
    prefetchLines(&m_placed[size_t(a.place)], sizeof(Placed));
    if (a.watch) // all but what a trade reads only when a kind fires
        prefetchLines(a.watch, size_t(reinterpret_cast<const char*>(&a.watch->lastFired) - reinterpret_cast<const char*>(a.watch)));
    if (a.quote) {
        prefetchLines(a.quote, kQuoteHotBytes);
        prefetchLines(&a.quote->minutes, sizeof(a.quote->minutes));
    }
    if (a.barsEnd)
        prefetchLines(a.barsEnd - kBarsReadBack, (kBarsReadBack + 1) * sizeof(LiveMinute));
}

void TrackingEventService::learnAhead(int place, const Watch* watch, const LiveQuote* q)
{
    const size_t slot = size_t(m_heard++ % kAhead);
    if (m_heard > size_t(kAhead)) {
        const int before = m_heardPlaces[slot];
        if (size_t(before) >= m_placed.size())
            m_placed.resize(size_t(before) + 1);
        Ahead& a = m_placed[size_t(before)].ahead;
        a.place = place;
        a.watch = watch;
        a.quote = q;
        a.barsEnd = q && q->minutes.size() >= kBarsReadBack ? q->minutes.constData() + q->minutes.size() : nullptr;
    }
    m_heardPlaces[slot] = place;
}

void TrackingEventService::onTrade(const QString& code, const LiveTick& tick)
{
    if (!watches(tick.msecs, tick.session))
        return;
    Watch* watch = nullptr;
    const LiveQuote* q = nullptr;
    if (tick.place >= 0)
        fetchAhead(tick.place);
    detect(code, tick, watch, q);
    if (tick.place >= 0)
        learnAhead(tick.place, watch, q);
}

void TrackingEventService::detect(const QString& code, const LiveTick& tick, Watch*& watchOut, const LiveQuote*& quoteOut)
{
    // Stocks only: warrants, bull and bear contracts, funds, indices and derivatives move by whole
    // ticks of several percent and would flood the feed (a code is looked at once: no watch, and
    // its quote is not asked again). A security the market walks is found by its place first.
    Placed* placed = nullptr;
    if (tick.place >= 0) {
        if (size_t(tick.place) >= m_placed.size())
            m_placed.resize(size_t(tick.place) + 1);
        placed = &m_placed[size_t(tick.place)];
        if (placed->code.constData() != code.constData() && placed->code != code)
            *placed = Placed{}; // another code there (a market started anew): looked up by its code
    }
    Watch* watch = nullptr;
    const LiveQuote* q = nullptr;
    if (placed && placed->known) {
        if (!placed->watch)
            return;
        watch = placed->watch;
        q = placed->walked ? m_live->walkedQuote(tick.place) : m_live->quote(code);
        if (!q || q->preClose <= 0)
            return;
    } else {
        auto slot = m_watch.find(code);
        if (slot != m_watch.end() && !slot.value()) {
            if (placed)
                *placed = {code, true, nullptr};
            return;
        }
        // A security the market walks shows its kind on its own quote: one that is no stock is
        // known unwatched without asking the quote of its code (a continuous month code's would
        // be its month contract's, which needs the day's contracts).
        if (placed && slot == m_watch.end())
            if (const LiveQuote* own = m_live->walkedQuote(tick.place);
                own && own->code == code && own->preClose > 0 && !own->dataType.endsWith(QLatin1String("0000"))) {
                m_watch.insert(code, nullptr);
                *placed = {code, true, nullptr};
                return;
            }
        q = m_live->quote(code);
        if (!q || q->preClose <= 0)
            return;
        if (slot == m_watch.end())
            slot = m_watch.insert(code, q->dataType.endsWith(QLatin1String("0000")) ? new Watch : nullptr);
        if (placed)
            *placed = {code, true, slot.value(), q == m_live->walkedQuote(tick.place)};
        if (!slot.value())
            return;
        watch = slot.value();
    }
    watchOut = watch;
    quoteOut = q;
    Watch& w = *watch;
    const QDate day = m_live->tradingDay(q->market);
    if (w.day != day) {
        // A new day: the board lists and figures stay, the rest starts again.
        Watch fresh;
        fresh.boardsKnown = w.boardsKnown;
        fresh.industryList = w.industryList;
        fresh.conceptList = w.conceptList;
        fresh.indexList = w.indexList;
        fresh.figuresKnown = w.figuresKnown;
        fresh.avgTrade = w.avgTrade;
        w = fresh;
        w.day = day;
    }
    if (!w.figuresKnown) {
        w.figuresKnown = true;
        const LiveMarket::Figures f = m_live->figures(code);
        w.avgTrade = f.tradesPerDay > 0 && !f.follower ? double(f.avgVolume) / f.tradesPerDay : 0;
    }
    const qint64 now = tick.msecs;
    const double pc = q->preClose;
    const double p = tick.price;
    const double prev = w.prevPrice > 0 ? w.prevPrice : (q->ticks.size() > 1 ? q->ticks[q->ticks.size() - 2].price : pc);
    w.prevPrice = p;

    auto gapOk = [&](int kind, qint64 gap) { return !w.fired[kind] || now - w.lastFired[kind] >= gap; };
    // Level-triggered kinds fire when their condition starts to hold (and not more often than
    // the re-arm time).
    auto edge = [&](int kind, bool holds) {
        const bool was = w.holding[kind];
        w.holding[kind] = holds;
        return holds && !was && gapOk(kind, kRearmMs);
    };
    auto fire = [&](int kind, int side, const TrackingFigure& d1, const TrackingFigure& d2,
                    std::initializer_list<TrackingCondition> conds) {
        w.fired[kind] = true;
        w.lastFired[kind] = now;
        if (!w.boardsKnown)
            boardsOf(w, code);
        emitEvent(w, *q, tick, kind, side, d1, d2, conds);
    };

    // Big trades against the average trade of the security.
    if (w.avgTrade > 0) {
        const double ratio = double(tick.quantity) / w.avgTrade;
        if (ratio >= 10) {
            const int kind = tick.side == u"A" ? 1 : tick.side == u"V" ? 2 : 0;
            if (kind && gapOk(kind, kTradeGapMs))
                fire(kind, kind, TrackingFigure::volume(tick.quantity), TrackingFigure::price(p, q->market),
                     {{kind * 10 + 1, round2(ratio)}});
        }
    }
    // One trade's jump against the previous one, as a share of the previous close.
    const double jump = (p - prev) / pc * 100;
    if (jump >= 2 && gapOk(3, kTradeGapMs))
        fire(3, 1, TrackingFigure::change(jump), TrackingFigure::price(p, q->market), {{31, round2(jump)}});
    else if (jump <= -2 && gapOk(4, kTradeGapMs))
        fire(4, 2, TrackingFigure::change(jump), TrackingFigure::price(p, q->market), {{41, round2(jump)}});

    // Moves over minutes: the earlier minutes' figures are taken once per minute.
    const qint64 thisMinute = now - now % kMinuteMs;
    // The regular bars of the list that began at or after this minute (when it was followed).
    qsizetype running[5] = {};
    int runningCount = 0;
    bool followed = false;
    if (thisMinute != w.cachedMinute) {
        w.cachedMinute = thisMinute;
        followed = w.kept.follow(*q, thisMinute, running, runningCount);
        EarlierMinutes earlier;
        const bool near = followed && nearMinutesKept(w.kept, *q, now, thisMinute, earlier);
        if (!near)
            earlier = earlierMinutesOf(*q, now, thisMinute);
        w.tenKnown = !near;
        w.p1 = earlier.p1;
        w.p5 = earlier.p5;
        w.hi5 = earlier.hi5;
        w.lo5 = earlier.lo5;
        w.hi10 = earlier.hi10;
        w.lo10 = earlier.lo10;
    }
    const double p1 = w.p1;
    const double p5 = w.p5;
    const double c1 = (p - p1) / pc * 100;
    const double c5 = (p - p5) / pc * 100;
    const double day5 = (p5 - pc) / pc * 100;
    const auto priceFigure = [&] { return TrackingFigure::price(p, q->market); };
    // An accelerating move was already under way before the last minute, which then moved
    // faster: a jump confined to the last minute (the two changes alike) is no acceleration.
    const double before1 = c5 - c1;
    if (edge(13, c1 >= 0.8 && c5 >= 1.5 && before1 >= kAccelerationLead))
        fire(13, 1, TrackingFigure::change(c1), TrackingFigure::change(c5), {{131, round2(c1)}, {132, round2(c5)}});
    if (edge(14, c1 <= -0.8 && c5 <= -1.5 && before1 <= -kAccelerationLead))
        fire(14, 2, TrackingFigure::change(c1), TrackingFigure::change(c5), {{141, round2(c1)}, {142, round2(c5)}});
    if (edge(9, day5 <= -1.5 && (c1 >= 0.8 || c5 >= 1.5)))
        fire(9, 1, TrackingFigure::change(c5), priceFigure(),
             {{91, round2(day5)}, {92, round2(c1)}, {93, round2(c5)}});
    if (edge(10, day5 >= 1.5 && (c1 <= -0.8 || c5 <= -1.5)))
        fire(10, 2, TrackingFigure::change(c5), priceFigure(),
             {{101, round2(day5)}, {102, round2(c1)}, {103, round2(c5)}});
    // The last five minutes with the running one.
    double hi5 = w.hi5, lo5 = w.lo5;
    if (!q->minutes.isEmpty() && q->minutes.last().session == 1 && q->minutes.last().startMs == thisMinute) {
        hi5 = hi5 == 0 ? q->minutes.last().high : std::max(hi5, q->minutes.last().high);
        lo5 = lo5 == 0 ? q->minutes.last().low : std::min(lo5, q->minutes.last().low);
    }
    const double rise = lo5 > 0 ? (p - lo5) / pc * 100 : 0;
    const double fall = hi5 > 0 ? (hi5 - p) / pc * 100 : 0;
    // The range of the ten minutes before: of the bars before this minute, which stay as they
    // were within it (found once a minute, at the first trade that moved enough to ask).
    if (!w.tenKnown && (rise >= 2 || fall >= 2)) {
        w.tenKnown = true;
        const EarlierMinutes earlier = earlierMinutesOf(*q, now, thisMinute);
        w.hi10 = earlier.hi10;
        w.lo10 = earlier.lo10;
    }
    const double hi10 = w.hi10, lo10 = w.lo10;
    const double amplitude = lo10 > 0 ? (hi10 - lo10) / pc * 100 : 100;
    if (edge(11, rise >= 2 && amplitude <= 1.2))
        fire(11, 1, TrackingFigure::change(rise), priceFigure(), {{111, round2(rise)}, {112, round2(amplitude)}});
    if (edge(12, fall >= 2 && amplitude <= 1.2))
        fire(12, 2, TrackingFigure::change(-fall), priceFigure(), {{121, round2(fall)}, {122, round2(amplitude)}});

    // At each new minute: volume bursts over the last three whole minutes, the late rally.
    const qint64 minuteStart = now - now % kMinuteMs;
    if (minuteStart != w.minuteStart) {
        w.minuteStart = minuteStart;
        ++w.minutesSeen;
        // The last five regular minutes, the one just begun last: of the list as followed above
        // (its bars of this minute on, then the kept ones), else read back from its end.
        RecentMinute recent[5];
        int found = 0;
        const auto take = [&](qint64 startMs, qint64 volume, double close) { recent[4 - found++] = {startMs, volume, close}; };
        if (followed) {
            for (int k = runningCount - 1; k >= 0 && found < 5; --k) {
                const LiveMinute& m = q->minutes.at(running[k]);
                take(m.startMs, m.volume, m.close);
            }
            for (int k = 0; k < w.kept.count && found < 5; ++k)
                take(w.kept.bars[k].startMs, w.kept.bars[k].volume, w.kept.bars[k].close);
        } else {
            for (auto it = q->minutes.crbegin(); it != q->minutes.crend() && found < 5; ++it)
                if (it->session == 1)
                    take(it->startMs, it->volume, it->close);
        }
        const qint64 dayVolume = q->volume;
        if (found == 5 && recent[4].startMs == minuteStart && w.minutesSeen > 5) {
            const double avgMinute = double(dayVolume - recent[4].volume) / double(w.minutesSeen - 1);
            double least = 1e18, sum = 0;
            for (int i = 1; i <= 3; ++i) {
                least = std::min(least, double(recent[i].volume));
                sum += double(recent[i].volume);
            }
            if (avgMinute > 0) {
                const double each = least / avgMinute, mean = sum / 3 / avgMinute;
                const double before = recent[0].close;
                const double last = recent[3].close;
                const int kind = last > before ? 5 : last < before ? 7 : 6;
                if (edge(kind, each >= 3 || mean >= 6))
                    fire(kind, kind == 5 ? 1 : kind == 7 ? 2 : 3, TrackingFigure::multiple(mean), TrackingFigure::volume(qint64(sum)),
                         {{kind * 10 + 1, round2(each)}, {kind * 10 + 2, round2(mean)}});
            }
            // The last five minutes before the close against the whole day.
            static const QList<QPair<int, int>> kSessions[4] = {LiveMarket::regularSessions(0), LiveMarket::regularSessions(1),
                                                                LiveMarket::regularSessions(2), LiveMarket::regularSessions(3)};
            const QList<QPair<int, int>>& sessions = kSessions[std::clamp(q->market, 0, 3)];
            const auto local = [&] {
                return QStringView(tick.time).left(2).toInt() * 60 + QStringView(tick.time).mid(3, 2).toInt();
            };
            if (!w.lateDone && dayVolume > 0 && !sessions.isEmpty() && local() >= sessions.last().second - 5
                && local() < sessions.last().second) {
                qint64 late = 0;
                for (const RecentMinute& m : recent)
                    late += m.volume;
                const double share = double(late) / double(dayVolume) * 100;
                if (share >= 20 && c5 > 0) {
                    w.lateDone = true;
                    fire(8, 1, TrackingFigure::share(share), priceFigure(), {{81, round2(share)}});
                }
            }
        }
    }

    // A-shares with a daily limit: seals and openings (the limits found once for a quote and
    // its previous close).
    if (w.limitsOf != q || w.limitsClose != pc || w.limitsMarket != q->market || w.limitsKind != q->dataType.constData()) {
        w.limitsOf = q;
        w.limitsClose = pc;
        w.limitsMarket = q->market;
        w.limitsKind = q->dataType.constData();
        w.hasLimits = q->market == 1 && q->dataType == u"30000";
        if (w.hasLimits) {
            w.limitUp = LiveMarket::roundToTick(1, pc * 1.1);
            w.limitDown = LiveMarket::roundToTick(1, pc * 0.9);
        }
    }
    if (w.hasLimits) {
        const double up = w.limitUp, down = w.limitDown;
        const auto changeFigure = [&] { return TrackingFigure::change((p - pc) / pc * 100); };
        if (!w.limitsSeen) {
            // The first look: a security already at its limit was sealed before it.
            w.limitsSeen = true;
            w.sealedUp = p >= up - 1e-9;
            w.sealedDown = p <= down + 1e-9;
        }
        if (!w.sealedUp && p >= up - 1e-9) {
            w.sealedUp = true;
            fire(15, 1, priceFigure(), changeFigure(), {});
        } else if (w.sealedUp && p < up - 1e-9) {
            w.sealedUp = false;
            fire(17, 2, priceFigure(), changeFigure(), {});
        }
        if (!w.sealedDown && p <= down + 1e-9) {
            w.sealedDown = true;
            fire(16, 2, priceFigure(), changeFigure(), {});
        } else if (w.sealedDown && p > down + 1e-9) {
            w.sealedDown = false;
            fire(18, 1, priceFigure(), changeFigure(), {});
        }
    }
}

QString TrackingFigure::in(int language) const
{
    switch (kind) {
    case Price: return LiveMarket::priceText(value, market);
    case Change: return pct(value);
    case Share: return QString::asprintf("%.1f%%", value);
    case Volume: return volumeText(qint64(value), language);
    case Multiple: return QString::asprintf("%.1f", value) + QChar(language == 2 ? u'x' : u'倍');
    }
    return {};
}

QJsonObject TrackingEvent::conds() const
{
    QJsonObject out;
    for (int i = 0; i < conditionCount; ++i)
        out.insert(QString::number(conditions[size_t(i)].subCode), conditions[size_t(i)].value);
    return out;
}

void TrackingEventService::emitEvent(Watch& w, const LiveQuote& q, const LiveTick& tick, int changeType, int side,
                                     const TrackingFigure& data1, const TrackingFigure& data2,
                                     std::initializer_list<TrackingCondition> conditions)
{
    // A market's events belong to its trading day.
    const QDate day = m_live->tradingDay(q.market);
    if (m_eventDay.value(q.market) != day) {
        m_eventDay.insert(q.market, day);
        std::erase_if(m_events, [&](const TrackingEvent& e) { return e.market == q.market; });
    }
    TrackingEvent& e = m_events.emplace_back();
    e.serial = m_nextId++;
    e.code = q.code;
    e.dataType = q.dataType;
    e.market = q.market;
    e.changeType = changeType;
    e.sideType = side;
    e.figure1 = data1;
    e.figure2 = data2;
    e.occurMs = tick.msecs;
    e.industryCodes = w.industryList;
    e.conceptCodes = w.conceptList;
    e.indexCodes = w.indexList;
    Q_ASSERT(conditions.size() <= size_t(TrackingEvent::kMaxConditions));
    for (const TrackingCondition& c : conditions)
        if (e.conditionCount < TrackingEvent::kMaxConditions)
            e.conditions[size_t(e.conditionCount++)] = c;
    while (m_events.size() > kEventCap)
        m_events.pop_front();

    if (m_subscribers.isEmpty())
        return;
    // The push in each subscriber connection's language, each language's frame made once.
    const quint64 notifyTime = quint64(QDateTime::currentMSecsSinceEpoch());
    std::array<QByteArray, 3> frames;
    auto frameIn = [&](int language) -> const QByteArray& {
        QByteArray& frame = frames[size_t(language)];
        if (!frame.isEmpty())
            return frame;
        StareNotify n;
        n.set_securitycode(e.code.toStdString());
        n.set_datatype(e.dataType.toStdString());
        n.set_changetype(e.changeType);
        n.set_sidetype(e.sideType);
        n.set_changename(trackingKindName(e.changeType, language).toStdString());
        n.set_data1(e.figure1.in(language).toStdString());
        n.set_data2(e.figure2.in(language).toStdString());
        n.set_occurtime(e.occurMs);
        n.set_dataid(e.id().toStdString());
        n.set_industrycodes(e.industryCodes.toStdString());
        n.set_conceptcodes(e.conceptCodes.toStdString());
        n.set_indexcodes(e.indexCodes.toStdString());
        n.set_conds(QJsonDocument(e.conds()).toJson(QJsonDocument::Compact).toStdString());
        PBNotify notify;
        notify.set_notifymsgtype(StareNotifyMsgType);
        notify.set_notifytime(notifyTime);
        qv::QVAnyPacking::pack(n, notify.mutable_payload());
        frame = qv::socketframe::buildFrame(qv::socketframe::kPush, QByteArray::fromStdString(notify.SerializeAsString()), true);
        return frame;
    };
    for (auto it = m_subscribers.begin(); it != m_subscribers.end();) {
        if (!it->socket || it->socket->state() != QAbstractSocket::ConnectedState) {
            it = m_subscribers.erase(it);
            continue;
        }
        const bool hit = std::any_of(it->scopes.cbegin(), it->scopes.cend(), [&](const Scope& s) { return inScope(e, s); });
        if (hit) {
            it->socket->write(frameIn(tradequotes::languageIndexOf(m_server.sockets().languageOf(it->socket))));
            ++m_pushes;
        }
        ++it;
    }
}

bool TrackingEventService::inScope(const TrackingEvent& e, const Scope& s)
{
    switch (s.stareType) {
    case 1: return marketText(e.market) == s.marketType;
    case 2: return watchlistGroupCodes(m_server, s.sid, s.relatedVal).contains(e.code);
    case 3: return (e.industryCodes + u'^' + e.conceptCodes).split(u'^', Qt::SkipEmptyParts).contains(s.relatedVal);
    case 4: return e.indexCodes.split(u'^', Qt::SkipEmptyParts).contains(s.relatedVal);
    case 5: return e.code == s.relatedVal;
    default: return false;
    }
}

void TrackingEventService::subscription(bool subscribe, QTcpSocket* socket, const QString& sid, const QString& param)
{
    if (!socket)
        return;
    QList<QJsonObject> objects;
    const QJsonDocument doc = QJsonDocument::fromJson(param.toUtf8());
    if (doc.isObject())
        objects << doc.object();
    else if (doc.isArray())
        for (const QJsonValue& v : doc.array())
            objects << v.toObject();
    Subscriber& sub = m_subscribers[socket];
    sub.socket = socket;
    for (const QJsonObject& o : objects) {
        Scope s;
        s.stareType = textOf(o.value(u"stareType")).toInt();
        s.marketType = textOf(o.value(u"marketType"));
        s.relatedVal = textOf(o.value(u"relatedVal"));
        s.sid = sid;
        sub.scopes.removeIf([&](const Scope& x) {
            return x.stareType == s.stareType && x.marketType == s.marketType && x.relatedVal == s.relatedVal;
        });
        if (subscribe && s.stareType > 0)
            sub.scopes << s;
    }
    if (sub.scopes.isEmpty())
        m_subscribers.remove(socket);
}

void TrackingEventService::registerEndpoints()
{
    HttpsService& https = m_server.https();
    auto list = [this](bool group) {
        return [this, group](const SignedRequest& r) {
            waitForMarket();
            const QJsonObject p = r.buzz;
            const int language = tradequotes::languageIndexOf(r.base.value(u"lang").toString());
            HttpsService::Answer a;
            QSet<QString> kinds;
            for (const QJsonValue& v : p.value(u"changeTypeList").toArray())
                kinds.insert(textOf(v));
            QJsonObject thresholds = p.value(u"changeTypeSubMap").toObject();
            if (p.value(u"changeTypeSubMap").isString())
                thresholds = QJsonDocument::fromJson(p.value(u"changeTypeSubMap").toString().toUtf8()).object();
            if (p.value(u"changeTypeList").isString())
                for (const QJsonValue& v : QJsonDocument::fromJson(p.value(u"changeTypeList").toString().toUtf8()).array())
                    kinds.insert(textOf(v));
            const int limit = std::clamp(textOf(p.value(u"limit")).toInt() > 0 ? textOf(p.value(u"limit")).toInt() : 100, 1, 500);
            const qint64 since = textOf(p.value(u"sinceId")).toLongLong();
            std::function<bool(const TrackingEvent&)> scope;
            if (group) {
                const QString groupId = textOf(p.value(u"groupId"));
                if (groupId.isEmpty()) {
                    a.respCode = QStringLiteral("1001");
                    a.respMsg = QStringLiteral("groupId missing");
                    return a;
                }
                const QStringList members = watchlistGroupCodes(m_server, r.sid(), groupId);
                const QSet<QString> codes(members.cbegin(), members.cend());
                scope = [codes](const TrackingEvent& e) { return codes.contains(e.code); };
            } else {
                const QString market = textOf(p.value(u"marketType"));
                const QString type = textOf(p.value(u"type"));
                const QString code = textOf(p.value(u"code"));
                if (market.isEmpty()) {
                    a.respCode = QStringLiteral("1001");
                    a.respMsg = QStringLiteral("marketType missing");
                    return a;
                }
                scope = [market, type, code](const TrackingEvent& e) {
                    if (type == u"0" || (type.isEmpty() && code.isEmpty()))
                        return marketText(e.market) == market;
                    if (code.isEmpty())
                        return false;
                    if (type == u"1")
                        return e.indexCodes.split(u'^').contains(code);
                    if (type == u"2")
                        return e.industryCodes.split(u'^').contains(code);
                    if (type == u"3")
                        return e.conceptCodes.split(u'^').contains(code);
                    return e.code == code;
                };
            }
            QJsonArray data;
            for (auto it = m_events.crbegin(); it != m_events.crend() && data.size() < limit; ++it) {
                if (since > 0 && it->serial >= since)
                    continue;
                if (scope(*it) && passes(*it, kinds, thresholds))
                    data.append(eventJson(*it, language));
            }
            a.data = data;
            return a;
        };
    };
    https.addSignedEndpoint(QStringLiteral("/stareChange/list"), list(false));
    https.addSignedEndpoint(QStringLiteral("/stareChange/option/list"), list(true));

    ControlService& control = m_server.control();
    control.route("GET", QStringLiteral("/tracking/events"), [this](const QHttpServerRequest& r) {
        waitForMarket();
        const QString code = QUrlQuery(r.url()).queryItemValue(QStringLiteral("code"));
        QJsonArray out;
        for (const TrackingEvent& e : m_events)
            if (code.isEmpty() || e.code == code) {
                QJsonObject o = eventJson(e, 0);
                o.insert(QStringLiteral("conds"), e.conds());
                out.append(o);
            }
        return HttpReply::json({{QStringLiteral("events"), out}, {QStringLiteral("pushes"), m_pushes}});
    });
    control.route("POST", QStringLiteral("/market/walk"), [this](const QHttpServerRequest& r) {
        waitForMarket();
        const QJsonObject o = ControlService::body(r);
        const QString code = o.value(u"code").toString();
        const double target = o.value(u"price").isString() ? o.value(u"price").toString().toDouble() : o.value(u"price").toDouble();
        const int steps = std::clamp(o.value(u"steps").toInt(5), 1, 200);
        const LiveQuote* q = m_live ? m_live->quote(code) : nullptr;
        if (!q)
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("unknown security")}}, 400);
        if (!(target > 0))
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("price must be positive")}}, 400);
        const double from = q->last > 0 ? q->last : q->preClose;
        for (int i = 1; i <= steps; ++i)
            m_live->tradeAt(code, from + (target - from) * double(i) / double(steps));
        const LiveQuote* after = m_live->quote(code);
        return HttpReply::json({{QStringLiteral("ok"), true}, {QStringLiteral("last"), after ? after->last : 0}});
    });
    control.route("POST", QStringLiteral("/tracking/clear"), [this](const QHttpServerRequest&) {
        waitForMarket();
        m_events.clear();
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
}

void installTrackingEvents(BackendServer& server)
{
    auto* service = new TrackingEventService(server);
    if (auto* push = server.findChild<LivePushService*>()) {
        service->attach(push->live(), [push] { push->waitUntilReady(); });
        push->setPlatformTopicHandler(QStringLiteral("4"), [service](bool on, const SocketService::Request& r,
                                                                     const QString& param) {
            service->subscription(on, r.socket, r.envelope ? QString::fromStdString(r.envelope->sid()) : QString(), param);
        });
    }
}

} // namespace backend
