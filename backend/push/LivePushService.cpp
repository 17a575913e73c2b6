#include "backend/push/LivePushService.h"
#include "backend/trade/TradeService.h"

#include "backend/market/WatchlistQuoteHandlers.h"

#include "backend/BackendServer.h"
#include "backend/ThreadBeside.h"
#include "backend/accounts/AccountStore.h"
#include "backend/ccass/CcassService.h"
#include "backend/https/HttpsService.h"
#include "backend/control/ControlService.h"
#include "backend/market/BasicQuoteFields.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/IndexFigures.h"
#include "backend/options/OptionChainHandlers.h"
#include "backend/market/BrokerQueue.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/OrderBook.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/ReplayTicks.h"
#include "backend/market/StockScreener.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/member/RankingLists.h"
#include "backend/member/WatchlistStore.h"
#include "backend/warrants/WarrantTerms.h"
#include "proto/QVAnyPacking.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/base/QVHeapTrim.h"
#include "core/base/QVThreadHop.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"
#include "proto/quote_snapshot.pb.h"

#include <QCoreApplication>
#include <QThread>
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSet>
#include <QTimeZone>
#include <QUrlQuery>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

Q_LOGGING_CATEGORY(lcLivePush, "backend.push")

namespace backend {

namespace {

// The signed HTTPS paths whose answers read no market, served while the market is made: the
// login's and the session's, the node list the terminal asks for before it connects, and the
// remote configuration (the version of the master it names reads only the trading day and the
// previous closes: untradedMarket()).
bool answersWithoutMarket(const QString& path)
{
    return path.startsWith(u"/passport/") || path == u"/member/device/bind" || path == u"/config/conn-point/query"
           || path == u"/app/config/info/main" || path == u"/event/log/add" || path == u"/user/action/add";
}

// A US share's session of the moment ("-1" pre-market, "1" regular, "-2" after hours, "-3"
// overnight; a closed market shows its last after-hours close) with its pre-market and after-hours
// figures of the trading day: each session's newest minute against the close it follows; the
// overnight session's figures as the overnight list has them, for members with that right.
void fillExtendedHoursFigures(const LiveQuote& q, LiveSession now, bool overnightRight, HqDetailBySecurityCodesVO* vo)
{
    const char* type = now == LiveSession::PreMarket ? "-1"
        : now == LiveSession::Regular               ? "1"
        : now == LiveSession::Overnight             ? "-3"
                                                    : "-2";
    vo->set_ptype(type);
    const auto newest = [&q](LiveSession session) -> const LiveMinute* {
        for (auto it = q.minutes.crbegin(); it != q.minutes.crend(); ++it)
            if (it->session == int(session) && it->volume > 0)
                return &*it;
        return nullptr;
    };
    const auto text = [&q](double v) { return LiveMarket::priceText(v, q.market); };
    const auto percent = [](double last, double pre) {
        return QString::number(pre > 0 ? (last - pre) / pre * 100 : 0.0, 'f', 2);
    };
    if (const LiveMinute* m = newest(LiveSession::PreMarket)) {
        vo->set_bflastprice(text(m->close).toStdString());
        vo->set_bfprecloseprice(text(q.preClose).toStdString());
        vo->set_bfhighandlow(text(m->close - q.preClose).toStdString());
        vo->set_bfhighandlowlimited(percent(m->close, q.preClose).toStdString());
    }
    // After hours follow the regular close: the day's last regular price.
    if (const LiveMinute* m = newest(LiveSession::AfterHours)) {
        vo->set_aflastprice(text(m->close).toStdString());
        vo->set_afprecloseprice(text(q.last).toStdString());
        vo->set_afhighandlow(text(m->close - q.last).toStdString());
        vo->set_afhighandlowlimited(percent(m->close, q.last).toStdString());
    }
    if (overnightRight && q.extSession == int(LiveSession::Overnight) && q.extLast > 0) {
        const double pre = q.extPreClose > 0 ? q.extPreClose : q.last;
        vo->set_overnightlastprice(text(q.extLast).toStdString());
        vo->set_overnightprecloseprice(text(pre).toStdString());
        vo->set_overnighthighandlow(text(q.extLast - pre).toStdString());
        vo->set_overnighthighandlowlimited(percent(q.extLast, pre).toStdString());
    }
}

constexpr int kStatisticsPreIpoPush = 20;
constexpr int kTradeTickerPreIpoPush = 21;
constexpr int kTradeTickerPreIpoBatchPush = 47;

enum class Kind { Statistics, Extended, Ticks, TickBatch, Silent };

struct TopicInfo {
    Kind kind = Kind::Silent;
    int session = 1;    // session code the topic serves
    int notifyType = 0; // push type
};

TopicInfo topicInfo(const QString& topic)
{
    static const QHash<QString, TopicInfo> table{
        {QStringLiteral("11"), {Kind::Statistics, 1, 0}},
        {QStringLiteral("23"), {Kind::Extended, -1, 33}}, // pre-market and after-hours
        {QStringLiteral("35"), {Kind::Extended, -3, 60}},
        {QStringLiteral("14"), {Kind::Ticks, 1, 2}},
        {QStringLiteral("25"), {Kind::Ticks, -1, 36}},
        {QStringLiteral("26"), {Kind::Ticks, -2, 37}},
        {QStringLiteral("37"), {Kind::Ticks, -3, 61}},
        {QStringLiteral("32"), {Kind::TickBatch, 1, 42}},
        {QStringLiteral("33"), {Kind::TickBatch, -1, 45}},
        {QStringLiteral("34"), {Kind::TickBatch, -2, 46}},
        {QStringLiteral("38"), {Kind::TickBatch, -3, 63}},
    };
    return table.value(topic);
}

// A quote's price, with the decimals its tick needs.
QString price(double v, const LiveQuote& q)
{
    return LiveMarket::priceText(v, q);
}

QString n(qint64 v) { return QString::number(v); }

std::string s(const QString& t) { return t.toStdString(); }

// [code, dataType] items of a security-list relatedParam; false when the text is not such JSON.
bool parseCodes(const QString& param, QList<QPair<QString, QString>>* out, QString* why)
{
    if (param.trimmed().isEmpty())
        return true;
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(param.toUtf8(), &pe);
    if (!doc.isObject() || !doc.object().value(u"securityCodes").isArray()) {
        *why = QStringLiteral("relatedParam is not a security list: %1").arg(pe.errorString());
        return false;
    }
    for (const auto& v : doc.object().value(u"securityCodes").toArray()) {
        const QJsonObject o = v.toObject();
        const QString code = o.value(u"securityCode").toString();
        if (!code.isEmpty())
            out->append({code, o.value(u"dataType").toString()});
    }
    return true;
}

// A tick's time as pages and pushes carry it (US and market 3: a timestamp of 17 digits).
std::string tickTime(const LiveTick& t, const LiveQuote& q)
{
    return s(LiveMarket::tickTimeText(t, q));
}

// A moment as the snapshots and statistics pushes carry it in tradingDay: date and time in the
// zone of the security's clock ("yyyy-MM-dd HH:mm:ss"; a Chicago future's in Chicago time).
QString tradingDayText(const QDateTime& at, const LiveQuote& q)
{
    return at.toTimeZone(LiveMarket::zoneOf(q.clock)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A quote's time: its newest trade of the regular session, else the market's clock.
QString quoteTimeText(const LiveQuote& q, const LiveMarket& live)
{
    // The closing auction's matching is the day's last trade, made or replayed.
    if (q.closingMatched && q.auctionMs > 0)
        return tradingDayText(QDateTime::fromMSecsSinceEpoch(q.auctionMs, QTimeZone::utc()), q);
    for (auto it = q.ticks.rbegin(); it != q.ticks.rend(); ++it)
        if (it->session == 1 && it->msecs > 0)
            return tradingDayText(QDateTime::fromMSecsSinceEpoch(it->msecs, QTimeZone::utc()), q);
    if (q.lastTradeMs > 0) // traded in the replayed part of the day only
        return tradingDayText(QDateTime::fromMSecsSinceEpoch(q.lastTradeMs, QTimeZone::utc()), q);
    return tradingDayText(live.now(), q);
}

// The day's shares per trade of a session (the default big-trade rule of the tick lists reads
// ten times this); empty before the session's first trade.
QString criticalValueOf(const LiveQuote& q, int session)
{
    if (session == 1 && q.trades > 0) // the regular session counts its replayed minutes too
        return QString::number(q.volume / q.trades);
    qint64 shares = 0, trades = 0;
    for (const LiveTick& t : q.ticks) {
        if (t.session != session)
            continue;
        shares += t.quantity;
        ++trades;
    }
    return trades > 0 ? QString::number(shares / trades) : QString();
}

void fillTick(const LiveTick& t, const LiveQuote& q, HqTradeDataVO* vo, const QString& code)
{
    vo->set_securitycode(s(code));
    vo->set_time(tickTime(t, q));
    vo->set_price(s(price(t.price, q)));
    vo->set_quantity(s(n(t.quantity)));
    vo->set_volume(s(n(t.quantity)));
    vo->set_type(s(t.side));
    // Every trade of the walk is an automatch trade in whole lots: the exchanges mark no trade type
    // on those (a code shows only on odd-lot, late, auction or off-exchange trades).
    vo->set_tp(std::string());
    vo->set_tradenumber(s(n(t.seq)));
    vo->set_id(t.seq);
    vo->set_timestamp(s(n(t.msecs)));
}

} // namespace

// The replay's waiting for the answers that go first, shared with their tokens (which may
// outlive the service).
struct LivePushService::GiveWay : std::enable_shared_from_this<GiveWay> {
    int replayThreads = 1;
    int processors = 1;
    std::mutex mutex;
    std::condition_variable cv;
    int working = 0;  // tokens alive
    bool ended = false;
    std::atomic<int> workingNow{0}; // the same, read between the replay's minutes without the lock
    std::atomic<bool> waiting{false};

    std::shared_ptr<void> take(int threads)
    {
        if (threads + replayThreads <= processors)
            return nullptr;
        {
            const std::lock_guard lock(mutex);
            if (ended)
                return nullptr;
            workingNow.store(++working, std::memory_order_release);
        }
        return std::shared_ptr<void>(this, [self = shared_from_this()](void*) { self->release(); });
    }
    void release()
    {
        {
            const std::lock_guard lock(mutex);
            workingNow.store(--working, std::memory_order_release);
        }
        cv.notify_all();
    }
    // On the replay's thread, between its minutes.
    void pause()
    {
        if (workingNow.load(std::memory_order_acquire) == 0)
            return;
        std::unique_lock lock(mutex);
        waiting = true;
        cv.wait(lock, [this] { return working == 0 || ended; });
        waiting = false;
    }
    void end()
    {
        {
            const std::lock_guard lock(mutex);
            ended = true;
        }
        cv.notify_all();
    }
};

LivePushService::LivePushService(BackendServer& server, QObject* parent)
    : QObject(parent), m_server(server), m_sockets(server.sockets()), m_live(server.market())
{
    m_pace = {{QStringLiteral("11"), 250}, {QStringLiteral("22"), 250}, {QStringLiteral("23"), 500},
              {QStringLiteral("35"), 500}, {QStringLiteral("14"), 100}, {QStringLiteral("25"), 100},
              {QStringLiteral("26"), 100}, {QStringLiteral("37"), 100}, {QStringLiteral("32"), 300},
              {QStringLiteral("33"), 300}, {QStringLiteral("34"), 300}, {QStringLiteral("38"), 300}};
    registerHandlers();
    registerControl();
    m_flushTimer.setInterval(20);
    connect(&m_flushTimer, &QTimer::timeout, this, [this] { flush(); });
    connect(&m_sockets, &SocketService::clientConnected, this, [this](int, QTcpSocket* socket) {
        connect(socket, &QObject::destroyed, this, [this, socket] { m_clients.remove(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { m_clients.remove(socket); });
    });
    // The securities are loaded when the server starts; the market starts moving right after.
    QTimer::singleShot(0, this, [this] { beginStart(); });
}

LivePushService::HeapTrim::~HeapTrim()
{
    qv::returnFreedHeap();
}

LivePushService::~LivePushService()
{
    joinReplay();
}

void LivePushService::beginStart()
{
    applyCommandLine(QCoreApplication::arguments());
    // The lots the universe sets, and over them the accounts' own.
    auto lots = m_server.accounts().lotSizes();
    for (const SimSecurity& s : m_server.market().securities())
        if (s.lotSize > 0 && !lots.contains(s.code))
            lots.insert(s.code, s.lotSize);
    m_live.setLotSizes(lots);
    m_lots = lots;
    m_live.setPastStoreDir(m_server.stateDir());
    if (!m_background.value_or(m_server.universe() == UniverseSize::Full)) {
        m_live.start(false);
        finishStart();
        return;
    }
    // The lists of the universe the start and the tracking feed read (each board's members) are
    // made here, so that the replay's thread only reads them: beside the first part of its
    // preparing (the quotes), which waits for them before it reads them.
    auto boardLists = std::make_shared<std::promise<void>>();
    m_live.setBoardListsAwaited([made = boardLists->get_future().share()] { made.wait(); });
    // Meanwhile the requests that read the market wait, the order engine finds nothing to fill,
    // and the listeners of the event loop hear the replay's trades once it is done; the
    // tracking feed watches them on the replay's thread (nothing reads it until then).
    // The CCASS answers that read only past days are answered from a still market meanwhile.
    m_sockets.holdRequests([this](int, int type) {
        return type != SocketInitRequestMsgType && !ccass::answersBeforeMarket(m_server, type);
    });
    // So do the HTTPS answers, but for those that need no replayed market (answersWithoutMarket).
    m_server.https().holdSigned([](const QString& path) { return !answersWithoutMarket(path); });
    // Those listeners are the condition orders: with none in force (none is placed meanwhile),
    // none of them needs the replay's trades.
    auto* trade = m_server.findChild<TradeService*>();
    m_live.holdTrades(!trade || trade->condOrders().activeCount() > 0);
    // The order engine lets go of the market before its thread starts: the replay's auctions then
    // never ask the engine for its orders while the event loop's thread changes the engine.
    m_server.orders().setLiveMarket(nullptr);
    // The end of the replay goes to the event loop through a hand-over the thread sanitizer
    // follows (what the replay wrote is ordered before finishStart reads it); the guard drops
    // the call when the service is gone first.
    // On a machine of few processors the answers made meanwhile go first (answerFirst).
    m_giveWay = std::make_shared<GiveWay>();
    m_giveWay->replayThreads = m_live.replayThreads();
    m_giveWay->processors = m_processors > 0 ? m_processors : QThread::idealThreadCount();
    m_live.setReplayBreak([gate = m_giveWay] { gate->pause(); });
    // What reads only the past reads a still market meanwhile: the replay's thread makes it of
    // what it prepared, before its first minute (the event loop's thread takes it).
    m_prepared = std::make_shared<PreparedStill>();
    m_live.setPreparedCopy([prepared = m_prepared, home = thread()](std::unique_ptr<LiveMarket> still) {
        still->moveToThread(home);
        {
            const std::lock_guard lock(prepared->mutex);
            prepared->market = std::move(still);
            prepared->made = true;
        }
        prepared->handed.notify_all();
    });
    m_replay = threadBeside([this, home = thread(), guard = QPointer<QObject>(this)] {
        yieldToAnswers();
        m_live.start(false);
        qv::ThreadHop::postGuarded(home, guard, [this] { finishStart(); });
    });
    for (const SimSecurity& s : m_server.market().securities())
        if (boardKindOf(s.dataType) != 0)
            marketlists::boardMembers(m_server.market(), s);
    boardLists->set_value();
    // Made while the replay runs (its clock shares the live market's tables); the order engine
    // matches on the event loop only, after this.
    const double speed = m_live.speed();
    const QDateTime now = m_live.now();
    m_idle = std::make_unique<LiveMarket>(m_server.market());
    m_idle->setSpeed(speed);
    m_idle->setTime(now);
    m_idle->adoptClockStart(m_live);
    m_server.orders().setLiveMarket(m_idle.get());
}

// The replay's thread (and the threads it starts to walk on, which take its priority) gives way
// a little to the threads that answer meanwhile (the still market's answers, the handshakes):
// on a machine of few processors they would otherwise wait on the replay's share of them. With
// nothing else to run, the replay takes every processor as before.
void LivePushService::yieldToAnswers()
{
#ifdef Q_OS_LINUX
    const auto self = id_t(syscall(SYS_gettid));
    setpriority(PRIO_PROCESS, self, getpriority(PRIO_PROCESS, self) + kReplayNiceness);
#endif
}

void LivePushService::finishStart()
{
    if (m_ready || m_finishing)
        return;
    m_finishing = true;
    if (m_replay.joinable())
        m_replay.join();
    // The replay's last prices reach the securities' table here, on the thread that read it
    // while the replay ran.
    m_live.handLastPrices();
    // The markets the start read meanwhile (a still market handed over and not taken, the one
    // the order engine read) are not needed any more.
    std::vector<std::shared_ptr<LiveMarket>> spent;
    if (m_prepared) {
        const std::lock_guard lock(m_prepared->mutex);
        if (m_prepared->market)
            spent.push_back(std::move(m_prepared->market));
    }
    // A still market handed out and still held (the CCASS records') goes with its holder.
    if (m_still.use_count() == 1)
        spent.push_back(std::move(m_still));
    m_still.reset();
    m_live.setPreparedCopy({});
    m_live.hearHeldTrades();
    m_live.startStepping();
    m_server.orders().setLiveMarket(&m_live);
    if (m_idle)
        spent.push_back(std::move(m_idle));
    // Freeing them takes some milliseconds the requests held until now need not wait: they go on
    // a thread of their own (nothing here reads them any more; taken off this thread's events
    // first, a thread may end them).
    if (!spent.empty()) {
        for (const std::shared_ptr<LiveMarket>& market : spent)
            market->moveToThread(nullptr);
        m_spent = threadBeside<std::jthread>([spent = std::move(spent)]() mutable { spent.clear(); });
    }
    m_ready = true;
    m_flushTimer.start();
    m_sockets.releaseHeld();
    m_server.https().releaseHeld();
    emit ready();
}

namespace {

// A market of the day's start on the universe, seed, clock and board lots given, nothing replayed.
std::unique_ptr<LiveMarket> stillMarketOf(SimulatedMarket& market, quint32 seed, double speed, const QDateTime& now,
                                          const QHash<QString, qint64>& lots)
{
    auto still = std::make_unique<LiveMarket>(market);
    still->setSeed(seed);
    still->setSpeed(speed);
    still->setTime(now);
    still->setLotSizes(lots);
    still->prepare();
    return still;
}

} // namespace

std::shared_ptr<LiveMarket> LivePushService::makeStillMarket()
{
    if (m_ready || m_finishing || !m_replay.joinable())
        return nullptr;
    const auto onTheClock = [this](const LiveMarket& still) { return std::abs(still.now().msecsTo(m_live.now())) < 1000; };
    if (m_still && onTheClock(*m_still))
        return m_still;
    // The one the replay hands over (it comes within the replay's first moments), unless the
    // clock was set meanwhile (it is made anew then).
    std::unique_ptr<LiveMarket> handed;
    if (m_prepared) {
        std::unique_lock lock(m_prepared->mutex);
        m_prepared->handed.wait(lock, [this] { return m_prepared->made; });
        handed = std::move(m_prepared->market);
    }
    // Read here while the replay runs: the replay's thread only reads the clock, seed and lots.
    if (!handed || !onTheClock(*handed))
        handed = stillMarketOf(m_server.market(), m_live.seed(), m_live.speed(), m_live.now(), m_lots);
    m_still = std::move(handed);
    return m_still;
}

const LiveMarket& LivePushService::untradedMarket()
{
    if (QThread::currentThread() == thread())
        if (const std::shared_ptr<LiveMarket> still = makeStillMarket())
            return *still;
    return live();
}

LivePushService::AnswerFirst LivePushService::answerFirst() const
{
    return [gate = m_giveWay](int threads) { return gate ? gate->take(threads) : nullptr; };
}

bool LivePushService::replayWaiting() const
{
    return m_giveWay && m_giveWay->waiting.load();
}

void LivePushService::endGiveWay()
{
    if (m_giveWay)
        m_giveWay->end();
}

void LivePushService::waitUntilReady()
{
    // Only the event loop waits (a worker asking has what it needs of its own).
    if (m_ready || !m_replay.joinable() || QThread::currentThread() != thread())
        return;
    finishStart();
}

void LivePushService::whenReady(QObject* context, std::function<void()> fn)
{
    if (m_ready) {
        fn();
        return;
    }
    connect(this, &LivePushService::ready, context, std::move(fn), Qt::SingleShotConnection);
}

void LivePushService::applyCommandLine(const QStringList& arguments)
{
    auto value = [&](const QString& name) -> QString {
        for (int i = 0; i < arguments.size(); ++i) {
            if (arguments[i] == name && i + 1 < arguments.size())
                return arguments[i + 1];
            if (arguments[i].startsWith(name + u'='))
                return arguments[i].mid(name.size() + 1);
        }
        return {};
    };
    if (const QString seed = value(QStringLiteral("--market-seed")); !seed.isEmpty())
        m_live.setSeed(seed.toUInt());
    if (const QString at = value(QStringLiteral("--clock-time")); !at.isEmpty()) {
        const QDateTime t = QDateTime::fromString(at, Qt::ISODate);
        if (t.isValid())
            m_live.setTime(t);
        else
            qCWarning(lcLivePush) << "--clock-time is not an ISO date and time:" << at;
    }
    if (const QString speed = value(QStringLiteral("--clock-speed")); !speed.isEmpty()) {
        bool ok = false;
        const double v = speed.toDouble(&ok);
        if (ok && v > 0)
            m_live.setSpeed(v);
        else
            qCWarning(lcLivePush) << "--clock-speed needs a positive number:" << speed;
    }
}

int LivePushService::pace(const QString& topic) const
{
    return m_pace.value(topic, 250);
}

void LivePushService::setPaceGroup(const QString& group, const QStringList& topics)
{
    if (topics.isEmpty())
        return;
    m_paceGroupLead.insert(group, topics.first());
    for (const QString& topic : topics)
        m_paceGroup.insert(topic, group);
}

LivePushService::Client& LivePushService::clientOf(QTcpSocket* socket, int channel)
{
    Client& c = m_clients[socket];
    c.socket = socket;
    c.channel = channel;
    return c;
}

void LivePushService::registerHandlers()
{
    using Answer = SocketService::Answer;
    using Request = SocketService::Request;

    auto subscription = [this](bool subscribe) {
        return [this, subscribe](const Request& r) -> Answer {
            PushsubscribeRequest req; // both requests have the same two fields
            if (!r.envelope->payload().UnpackTo(&req)) {
                PushunsubscribeRequest un;
                if (!r.envelope->payload().UnpackTo(&un))
                    return Answer{1, QStringLiteral("missing topic"), nullptr};
                req.set_topicid(un.topicid());
                req.set_relatedparam(un.relatedparam());
            }
            const QString topic = QString::fromStdString(req.topicid());
            if (topic.isEmpty())
                return Answer{1, QStringLiteral("missing topic"), nullptr};
            Client& client = clientOf(r.socket, r.channel);
            if (r.envelope && !r.envelope->sid().empty())
                client.sid = QString::fromStdString(r.envelope->sid());
            auto reply = std::make_shared<SubscribResponse>();
            if (topic == u"21" || topic == u"4") { // platform topics: accepted, no pushes here
                if (const auto h = m_platformTopics.value(topic))
                    h(subscribe, r, QString::fromStdString(req.relatedparam()));
                if (subscribe)
                    client.topics[topic];
                else
                    client.topics.remove(topic);
                reply->set_successcnt(1);
                return Answer{0, {}, reply};
            }
            QList<QPair<QString, QString>> codes;
            QString why;
            if (!parseCodes(QString::fromStdString(req.relatedparam()), &codes, &why)) {
                qCWarning(lcLivePush).noquote() << "topic" << topic << why;
                return Answer{1, why, nullptr};
            }
            auto& subs = client.topics[topic];
            int count = 0;
            for (const auto& [code, dataType] : codes) {
                const LiveQuote* q = m_live.quote(code);
                if (subscribe) {
                    if (!q)
                        continue; // unknown securities are not counted
                    Subscription sub;
                    sub.dataType = dataType;
                    sub.lastSeq = q->ticks.empty() ? 0 : q->ticks.back().seq;
                    if (!subs.contains(code))
                        subs.insert(code, sub);
                    ++count;
                } else if (subs.remove(code)) {
                    ++count;
                }
            }
            if (subs.isEmpty() && !subscribe)
                client.topics.remove(topic);
            reply->set_successcnt(count);
            return Answer{0, {}, reply};
        };
    };
    m_sockets.registerHandler(PushsubscribeRequestMsgType, subscription(true));
    m_sockets.registerHandler(PushunsubscribeRequestMsgType, subscription(false));

    m_sockets.registerHandler(HqBasicDataQueryBasicRequestMsgType, [this](const Request& r) -> Answer {
        HqBasicDataQueryBasicRequest req;
        r.envelope->payload().UnpackTo(&req);
        const LiveQuote* q = m_live.quote(QString::fromStdString(req.securitycode()));
        if (!q)
            return Answer{1, QStringLiteral("unknown security"), nullptr};
        auto reply = std::make_shared<HqQueryBasicResponse>();
        HqBasicDataVo* vo = reply->mutable_data();
        const SimSecurity* sec = m_server.market().find(q->code);
        vo->set_securitycode(s(q->code));
        // The name in the asker's language (simplified Chinese without one).
        vo->set_name(s(sec ? tradequotes::nameIn(*sec, QString::fromStdString(req.lang())) : QString()));
        vo->set_type(s(q->dataType));
        vo->set_tradingday(s(quoteTimeText(*q, m_live)));
        // Before a coming listing's first deal it has no open, high or low, nor has any security
        // before its first trade of the day (a Hong Kong share's is its pre-opening matching).
        const bool untraded = m_live.notTradedYet(*q);
        const bool unopened = untraded || !q->tradedToday;
        vo->set_openprice(unopened ? "--" : s(price(q->open, *q)));
        vo->set_precloseprice(s(price(q->preClose, *q)));
        vo->set_highprice(unopened ? "--" : s(price(q->high, *q)));
        vo->set_lowprice(unopened ? "--" : s(price(q->low, *q)));
        vo->set_lastprice(untraded ? "--" : s(price(q->last, *q)));
        vo->set_lotsize(int(q->lotSize));
        vo->set_volume(s(n(q->volume)));
        vo->set_turnover(s(QString::number(q->turnover, 'f', 2)));
        if (sec)
            fillBasicQuoteFields(*sec, *q, history(), m_live, vo, &m_server.orders().orders());
        // A futures contract's last trading day goes out as its expiry too: the quote's readers
        // take a contract's date from "expireDate".
        if (sec && futures::isFutures(*sec) && vo->expiredate().empty())
            vo->set_expiredate(vo->duedate());
        // A listed option's terms and figures are its chain's.
        optionchains::fillOptionQuoteTerms(m_server, q->code, vo);
        return Answer{0, {}, reply};
    });

    // Buy and sell volumes of today's trades and the order imbalance ratio.
    m_sockets.registerHandler(HqBasicDataPullDataRequestMsgType, [this](const Request& r) -> Answer {
        HqBasicDataPullDataRequest req;
        if (!r.envelope->payload().UnpackTo(&req))
            return Answer{1, QStringLiteral("not a buy/sell volume request"), nullptr};
        const LiveQuote* q = m_live.quote(QString::fromStdString(req.securitycode()));
        const SimSecurity* sec = q ? m_server.market().find(q->code) : nullptr;
        if (!q || !sec)
            return Answer{1, QStringLiteral("unknown security"), nullptr};
        auto reply = std::make_shared<HqPullBasicDataResponse>();
        fillBuySellVolumes(*sec, *q, m_live, m_server.orders().orders(), reply->mutable_data());
        return Answer{0, {}, reply};
    });

    m_sockets.registerHandler(HqRealTimeQueryDetailRequestMsgType, [this](const Request& r) -> Answer {
        HqRealTimeQueryDetailRequest req;
        r.envelope->payload().UnpackTo(&req);
        auto reply = std::make_shared<HqDetailBySecurityCodesResponse>();
        // Codes as a comma list or, as the trade screens send them, a JSON list of
        // {"securityCode", "dataType"} objects.
        const QString codesText = QString::fromStdString(req.securitycodes()).trimmed();
        QStringList codes;
        if (codesText.startsWith(u'[')) {
            // Some lists put a comma after their last object as well.
            QString listText = codesText;
            if (listText.endsWith(u']')) {
                qsizetype i = listText.size() - 2;
                while (i > 0 && listText[i].isSpace())
                    --i;
                if (i > 0 && listText[i] == u',')
                    listText.remove(i, 1);
            }
            const QJsonDocument doc = QJsonDocument::fromJson(listText.toUtf8());
            if (!doc.isArray())
                return Answer{1, QStringLiteral("securityCodes is not a JSON list"), nullptr};
            for (const QJsonValue& v : doc.array())
                codes << v.toObject().value(u"securityCode").toString();
        } else {
            codes = codesText.split(u',', Qt::SkipEmptyParts);
        }
        // The real-time allowance of a user without real-time Hong Kong quotes.
        watchlistquotes::HkRealTimeAllowance allowance(QString::fromStdString(req.hkneedrealtimenum()));
        const QString sid = QString::fromStdString(r.envelope->sid());
        const QString lang = QString::fromStdString(req.lang());
        UnlistedWatchlistCodes unlisted(m_sockets, r);
        const bool overnightRight = marketlists::memberHoldsUsOvernight(m_server, sid);
        for (QString code : std::as_const(codes)) {
            const LiveQuote* q = m_live.quote(code.trimmed());
            if (!q) {
                // A code of the member's watchlist the market does not list (delisted) is answered
                // invalid, without prices; other unknown codes are left out.
                if (const WatchlistEntry* e = unlisted.entry(code.trimmed())) {
                    auto* vo = reply->add_data();
                    vo->set_securitycode(s(code.trimmed()));
                    vo->set_name(s(e->name));
                    vo->set_datatype(s(e->dataType));
                    vo->set_isvalid("0");
                }
                continue;
            }
            const SimSecurity* sec = m_server.market().find(q->code);
            auto* vo = reply->add_data();
            vo->set_securitycode(s(q->code));
            // The name in the asker's language, as the basic quote gives it.
            vo->set_name(s(sec ? tradequotes::nameIn(*sec, lang) : QString()));
            vo->set_datatype(s(q->dataType));
            const bool untraded = m_live.notTradedYet(*q); // a coming listing before its first deal
            vo->set_lastprice(untraded ? "--" : s(price(q->last, *q)));
            vo->set_precloseprice(s(price(q->preClose, *q)));
            // No open, high or low before the day's first trade.
            const bool unopened = untraded || !q->tradedToday;
            vo->set_openprice(unopened ? "--" : s(price(q->open, *q)));
            vo->set_highprice(unopened ? "--" : s(price(q->high, *q)));
            vo->set_lowprice(unopened ? "--" : s(price(q->low, *q)));
            vo->set_highandlow(untraded ? "--" : s(price(q->last - q->preClose, *q)));
            // No previous close (a first day's quote before its first trade): no change percent.
            if (untraded)
                vo->set_highandlowlimited("--");
            else if (q->preClose > 0)
                vo->set_highandlowlimited(s(QString::number((q->last - q->preClose) / q->preClose * 100, 'f', 2)));
            vo->set_volume(s(n(q->volume)));
            vo->set_turnover(s(QString::number(q->turnover, 'f', 2)));
            vo->set_lotsize(s(n(q->lotSize)));
            // The best levels as the book's level 1: a US option's only for a member who may read
            // its book (the request's permission flag is no proof of a holding).
            if (!untraded && quotesABook(q->dataType) && mayReadBookLevels(m_server, q->code, sid)) {
                const BestQuote best = bestQuoteOf(*q, m_live, m_server.orders().orders());
                if (best.bid > 0) // a side of the book without levels has no price
                    vo->set_bidprice(s(price(best.bid, *q)));
                if (best.ask > 0)
                    vo->set_askprice(s(price(best.ask, *q)));
                vo->set_bidvol(s(n(best.bidVol)));
                vo->set_askvol(s(n(best.askVol)));
            }
            vo->set_isrealtime(!sec || allowance.take(*sec) ? "1" : "0");
            // "1" while the pre-opening session (posFlag) or the closing auction session (casFlag)
            // runs for a security that takes part: the ticket asks for the auction's band then.
            const LiveMarket::AuctionSessions auctions = m_live.auctionSessionsOf(q->code);
            vo->set_posflag(auctions.preOpening ? "1" : "0");
            vo->set_casflag(auctions.closing ? "1" : "0");
            if (sec && sec->sharesIssued > 0 && !untraded)
                vo->set_totalmarketcap(s(QString::number(q->last * double(sec->sharesIssued), 'f', 2)));
            if (sec && tradequotes::tradesUsExtendedHours(*sec))
                fillExtendedHoursFigures(*q, m_live.sessionOf(*q), overnightRight, vo);
            if (sec) {
                // The figures of the basic quote, under the list line's own names (its ratios are
                // spelled "PE", "PB", "peTTM" and "dividendRatioTTM").
                HqBasicDataVo basic;
                fillBasicQuoteFields(*sec, *q, nullptr, m_live, &basic, &m_server.orders().orders()); // the marks are not copied
                vo->set_pe(basic.pe());
                vo->set_pettm(basic.pettm());
                vo->set_pb(basic.pb());
                vo->set_pbnew(basic.pbnew());
                vo->set_dividendratio(basic.dividendratio());
                vo->set_dividendratiottm(basic.dividendratiottm());
                vo->set_swing(basic.swing());
                vo->set_turnoverratio(basic.turnoverratio());
                // A row without a 委比 (an empty book) leaves the field empty, as the lists' rows do.
                if (basic.entrustratio() != "--")
                    vo->set_entrustratio(basic.entrustratio());
                vo->set_relativeratio(basic.relativeratio());
                vo->set_floatmarketcap(basic.floatmarketcap());
                if (!basic.totshr().empty())
                    vo->set_totshr(basic.totshr());
                if (!basic.totalmarketcap().empty())
                    vo->set_totalmarketcap(basic.totalmarketcap());
                // A list line carries an index's market value in dollars (the basic quote's Hong
                // Kong thousandths are its own).
                if (indexfigures::sumsItsMembers(*sec))
                    vo->set_totalmarketcap(s(QString::number(indexfigures::totalsOf(m_live, *sec).marketValue, 'f', 2)));
                // A futures contract's change counts from its previous settlement.
                if (!basic.presettle().empty())
                    vo->set_presettle(basic.presettle());
                // The industry board the security belongs to, named as the board lists name it in
                // the language asked (its Chinese name where it has none in that language).
                if (const SimSecurity* board = marketlists::industryBoardOf(m_server.market(), *sec)) {
                    const QString boardName = tradequotes::nameIn(*board, lang);
                    vo->set_industryname(s(boardName.isEmpty() ? board->nameCn : boardName));
                }
                // A stock's five-minute speed, three days' average turnover rate, its financial
                // ratios, its moves over the periods and its runs of days, and its listing day: the
                // figures its market lists and the screener tell (the watchlist's columns).
                if (screener::isScreenedStock(*sec)) {
                    const screener::Subject subject =
                        screener::subjectOf(m_server, history(), *sec, screener::Needs{false, true, {}});
                    for (const screener::DetailFigure& f : screener::sharedDetailFigures())
                        if (const auto v = subject.values.constFind(QLatin1String(f.key)); v != subject.values.constEnd())
                            (vo->*f.set)(s(QString::number(*v, 'f', 2)));
                    using Setter = void (HqDetailBySecurityCodesVO::*)(const std::string&);
                    const std::pair<const char*, Setter> days[] = {{"upnday", &HqDetailBySecurityCodesVO::set_upnday},
                                                                   {"downnday", &HqDetailBySecurityCodesVO::set_downnday}};
                    for (const auto& [key, setter] : days)
                        if (const auto v = subject.values.constFind(QLatin1String(key)); v != subject.values.constEnd())
                            (vo->*setter)(s(QString::number(qint64(*v))));
                    if (!subject.listingDate.isEmpty())
                        vo->set_listingdate(s(subject.listingDate));
                }
                // A futures contract's discount to its index, as the simple quote and the push carry it.
                if (const QString basis = tradequotes::premiumOrDiscountText(*sec, *q, m_live); !basis.isEmpty())
                    vo->set_premiumordiscount(s(basis));
            }
        }
        return Answer{0, {}, reply};
    });

    // Tick pages: Hong Kong and A-share by offset (-1 the newest page; otherwise trades before the
    // given trade number, so 0 - before the first trade - gives none), US by trade number and
    // session. Oldest first, as the lists show them. before < 0: the newest page.
    auto page = [this](const QString& code, int session, qint64 before, int limit) -> Answer {
        const LiveQuote* q = m_live.quote(code);
        if (!q)
            return Answer{1, QStringLiteral("unknown security"), nullptr};
        auto reply = std::make_shared<HqTradeDataResponse>();
        reply->set_precloseprice(s(price(q->preClose, *q)));
        limit = qBound(1, limit, 500);
        qint64 oldest = 0;
        // The kept ticks are read back from their tape (made again, one by one).
        std::vector<LiveTick> kept;
        for (auto it = q->ticks.rbegin(); it != q->ticks.rend() && int(kept.size()) < limit; ++it) {
            LiveTick t = *it;
            if (t.session != session || (before >= 0 && t.seq >= before))
                continue;
            oldest = t.seq;
            kept.push_back(std::move(t));
        }
        std::vector<const LiveTick*> picked;
        picked.reserve(kept.size());
        for (const LiveTick& t : kept)
            picked.push_back(&t);
        // Before the kept ticks: the trades of the replayed minutes, made again.
        const std::vector<LiveTick> replayed =
            int(picked.size()) < limit ? replayedTicks(*q, m_live.seed(), session, before, limit - int(picked.size()))
                                       : std::vector<LiveTick>();
        for (const LiveTick& t : replayed) {
            picked.push_back(&t);
            oldest = t.seq;
        }
        for (auto it = picked.rbegin(); it != picked.rend(); ++it)
            fillTick(**it, *q, reply->add_data(), q->code);
        reply->set_offset(int(oldest));
        reply->set_criticalvalue(s(criticalValueOf(*q, session)));
        const SimSecurity* sec = m_server.market().find(q->code);
        reply->set_istodaylisting(sec && warrants::listedToday(*sec, m_live) ? "1" : "0");
        return Answer{0, {}, reply};
    };
    auto hkPage = [page](const Request& r) -> Answer {
        HqRealTimeQueryHqTradeDataHKRequest req;
        r.envelope->payload().UnpackTo(&req);
        const qint64 offset = QString::fromStdString(req.offset()).toLongLong();
        return page(QString::fromStdString(req.securitycode()), 1, offset < 0 ? -1 : offset,
                    QString::fromStdString(req.limit()).toInt());
    };
    m_sockets.registerHandler(HqRealTimeQueryHqTradeDataHKRequestMsgType, hkPage);
    m_sockets.registerHandler(HqRealTimeQueryHqTradeDataHKFutureRequestMsgType, hkPage);
    m_sockets.registerHandler(HqRealTimeQueryHqTradeDataAShareRequestMsgType, [page](const Request& r) -> Answer {
        HqRealTimeQueryHqTradeDataAShareRequest req;
        r.envelope->payload().UnpackTo(&req);
        const qint64 offset = QString::fromStdString(req.offset()).toLongLong();
        return page(QString::fromStdString(req.securitycode()), 1, offset < 0 ? -1 : offset,
                    QString::fromStdString(req.limit()).toInt());
    });
    m_sockets.registerHandler(HqRealTimeQueryHqTradeDataUSRequestMsgType, [page](const Request& r) -> Answer {
        HqRealTimeQueryHqTradeDataUSRequest req;
        r.envelope->payload().UnpackTo(&req);
        const int session = req.mkttmtype() == 0 ? 1 : req.mkttmtype();
        const bool first = req.firstfullflag() == "1";
        const qint64 before = first ? -1 : QString::fromStdString(req.tradenumber()).toLongLong();
        return page(QString::fromStdString(req.securitycode()), session, before,
                    QString::fromStdString(req.limit()).toInt());
    });
}

void LivePushService::registerControl()
{
    ControlService& control = m_server.control();
    control.route("POST", QStringLiteral("/market/clock"), [this](const QHttpServerRequest& r) {
        waitUntilReady();
        const QJsonObject o = ControlService::body(r);
        if (o.contains(u"time")) {
            const QDateTime t = QDateTime::fromString(o.value(u"time").toString(), Qt::ISODate);
            if (!t.isValid())
                return HttpReply::json({{QStringLiteral("error"), QStringLiteral("time is not ISO 8601")}}, 400);
            // The subscribers get the trades so far before the jump (a new day clears them).
            flush(true);
            m_live.setTime(t);
        }
        if (o.contains(u"speed")) {
            const double v = o.value(u"speed").toDouble();
            if (v <= 0)
                return HttpReply::json({{QStringLiteral("error"), QStringLiteral("speed must be positive")}}, 400);
            m_live.setSpeed(v);
        }
        if (o.contains(u"seed"))
            m_live.setSeed(quint32(o.value(u"seed").toInteger()));
        return HttpReply::json({{QStringLiteral("ok"), true},
                                {QStringLiteral("now"), m_live.now().toString(Qt::ISODateWithMs)},
                                {QStringLiteral("speed"), m_live.speed()}});
    });
    control.route("POST", QStringLiteral("/market/trade"), [this](const QHttpServerRequest& r) {
        waitUntilReady();
        const QJsonObject o = ControlService::body(r);
        const QString code = o.value(u"code").toString();
        if (o.contains(u"price")) {
            // One trade at a price: the condition orders and the pushes see it like any other.
            bool ok = false;
            const QJsonValue v = o.value(u"price");
            const double price = v.isString() ? v.toString().toDouble(&ok) : (ok = v.isDouble(), v.toDouble());
            if (!ok || !(price > 0))
                return HttpReply::json({{QStringLiteral("error"), QStringLiteral("price must be positive")}}, 400);
            if (!m_live.tradeAt(code, price))
                return HttpReply::json({{QStringLiteral("error"), QStringLiteral("unknown security")}}, 400);
            return HttpReply::json({{QStringLiteral("ok"), true}});
        }
        if (!m_live.trade(code, o.value(u"count").toInt(1)))
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("unknown security")}}, 400);
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    control.route("GET", QStringLiteral("/market/quote"), [this](const QHttpServerRequest& r) {
        waitUntilReady();
        const QString code = QUrlQuery(r.url()).queryItemValue(QStringLiteral("code"));
        const LiveQuote* q = m_live.quote(code);
        if (!q)
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("unknown security")}}, 404);
        return HttpReply::json({{QStringLiteral("code"), q->code},
                                {QStringLiteral("last"), q->last},
                                {QStringLiteral("preClose"), q->preClose},
                                {QStringLiteral("volume"), q->volume},
                                {QStringLiteral("open"), q->open},
                                {QStringLiteral("high"), q->high},
                                {QStringLiteral("low"), q->low},
                                {QStringLiteral("bid"), q->bid},
                                {QStringLiteral("ask"), q->ask},
                                {QStringLiteral("bidVol"), q->bidVol},
                                {QStringLiteral("askVol"), q->askVol},
                                {QStringLiteral("tradedToday"), q->tradedToday},
                                {QStringLiteral("trades"), q->trades},
                                {QStringLiteral("ticks"), qint64(q->ticks.size())},
                                {QStringLiteral("session"), int(m_live.sessionOf(*q))}});
    });
    control.route("POST", QStringLiteral("/push/pace"), [this](const QHttpServerRequest& r) {
        const QJsonObject o = ControlService::body(r);
        const QString topic = o.value(u"topic").toString();
        if (topic.isEmpty() || o.value(u"ms").toInt(-1) < 0)
            return HttpReply::json({{QStringLiteral("error"), QStringLiteral("needs topic and ms")}}, 400);
        setPace(topic, o.value(u"ms").toInt());
        return HttpReply::json({{QStringLiteral("ok"), true}});
    });
    control.route("GET", QStringLiteral("/push/subscriptions"), [this](const QHttpServerRequest&) {
        return HttpReply::json(subscriptionsJson());
    });
    // {"ready": b}: whether the day has been replayed so far and the market moves (the requests
    // that read it are answered at once from then on). Asked without waiting for the replay.
    control.route("GET", QStringLiteral("/market/ready"), [this](const QHttpServerRequest&) {
        return HttpReply::json({{QStringLiteral("ready"), m_ready}});
    });
}

const PriceHistory* LivePushService::history()
{
    if (!m_history)
        m_history = std::make_unique<PriceHistory>(m_live, tradequotes::entitlementsOf(m_server));
    return m_history.get();
}

QJsonObject LivePushService::subscriptionsJson() const
{
    QJsonArray clients;
    for (const Client& c : m_clients) {
        QJsonObject topics;
        for (auto it = c.topics.cbegin(); it != c.topics.cend(); ++it) {
            QJsonArray codes;
            QStringList keys = it->keys();
            keys.sort();
            for (const QString& k : keys)
                codes.append(k);
            topics.insert(it.key(), codes);
        }
        clients.append(QJsonObject{{QStringLiteral("channel"), c.channel}, {QStringLiteral("topics"), topics}});
    }
    return {{QStringLiteral("clients"), clients}, {QStringLiteral("pushes"), m_pushesSent}};
}

int LivePushService::pushToSubscribersOf(const QString& code, int notifyType, const google::protobuf::Message& payload)
{
    int reached = 0;
    for (auto cit = m_clients.begin(); cit != m_clients.end(); ++cit) {
        Client& client = cit.value();
        if (!client.socket || client.socket->state() != QAbstractSocket::ConnectedState)
            continue;
        const bool subscribed = std::any_of(client.topics.cbegin(), client.topics.cend(),
                                            [&code](const auto& codes) { return codes.contains(code); });
        if (!subscribed)
            continue;
        send(client, notifyType, payload);
        ++reached;
    }
    return reached;
}

void LivePushService::flush(bool waivePace)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The market does not move within a turn: its pushes show one moment.
    m_turnMoment = std::max(m_live.now().toMSecsSinceEpoch(), m_turnMoment + 1);
    for (auto cit = m_clients.begin(); cit != m_clients.end(); ++cit) {
        Client& client = cit.value();
        if (!client.socket || client.socket->state() != QAbstractSocket::ConnectedState)
            continue;
        // A group's turn is decided once for the whole group, and counted once this turn is over.
        QHash<QString, bool> groupDue;
        QSet<QString> groupsPushed;
        for (auto tit = client.topics.begin(); tit != client.topics.end(); ++tit) {
            const QString& topic = tit.key();
            const auto source = m_sources.constFind(topic);
            if (topicInfo(topic).kind == Kind::Silent && source == m_sources.cend())
                continue;
            const QString group = m_paceGroup.value(topic);
            if (!group.isEmpty()) {
                auto due = groupDue.find(group);
                if (due == groupDue.end())
                    due = groupDue.insert(group, waivePace
                                                     || now - client.lastPush.value(group)
                                                            >= pace(m_paceGroupLead.value(group)));
                if (!due.value())
                    continue;
            } else if (!waivePace && now - client.lastPush.value(topic) < pace(topic)) {
                continue;
            }
            if (source != m_sources.cend()) {
                const int before = m_pushesSent;
                const auto gate = m_gates.constFind(topic);
                for (auto sit = tit->begin(); sit != tit->end(); ++sit) {
                    if (gate != m_gates.cend() && !gate.value()(sit.key(), client.sid))
                        continue;
                    source.value()(sit.key(), sit->dataType, client.sid, &sit->lastSeq,
                                   [this, &client](int type, const google::protobuf::Message& payload) {
                                       send(client, type, payload);
                                   });
                }
                if (m_pushesSent != before) {
                    client.lastPush.insert(topic, now);
                    if (!group.isEmpty())
                        groupsPushed.insert(group);
                }
                continue;
            }
            bool pushed = false;
            for (auto sit = tit->begin(); sit != tit->end(); ++sit) {
                const LiveQuote* q = m_live.quote(sit.key());
                if (!q || q->ticks.empty() || q->ticks.back().seq <= sit->lastSeq)
                    continue;
                const int before = m_pushesSent;
                pushTopic(client, topic, sit.key(), sit.value(), *q);
                pushed = pushed || m_pushesSent != before;
            }
            if (pushed) {
                client.lastPush.insert(topic, now);
                if (!group.isEmpty())
                    groupsPushed.insert(group);
            }
        }
        for (const QString& group : std::as_const(groupsPushed))
            client.lastPush.insert(group, now);
    }
}

void LivePushService::pushTopic(Client& client, const QString& topic, const QString& code, Subscription& sub,
                                const LiveQuote& q)
{
    const TopicInfo info = topicInfo(topic);
    // The trades since the last push of this topic, oldest first.
    std::vector<LiveTick> freshTicks;
    for (auto it = q.ticks.rbegin(); it != q.ticks.rend(); ++it) {
        LiveTick t = *it;
        if (t.seq <= sub.lastSeq)
            break;
        freshTicks.push_back(std::move(t));
    }
    std::vector<const LiveTick*> fresh;
    fresh.reserve(freshTicks.size());
    for (auto it = freshTicks.rbegin(); it != freshTicks.rend(); ++it)
        fresh.push_back(&*it);
    sub.lastSeq = q.ticks.back().seq;
    auto ofSession = [&](const LiveTick* t) {
        if (info.kind == Kind::Extended && info.session == -1)
            return t->session == -1 || t->session == -2;
        return t->session == info.session;
    };
    std::vector<const LiveTick*> mine;
    for (const LiveTick* t : fresh)
        if (ofSession(t))
            mine.push_back(t);
    if (mine.empty())
        return;
    const QString time = m_live.now().toString(QStringLiteral("yyyyMMddHHmmss"));
    // The grey market's trades go under their own types (the regular session's topics).
    const bool greyTicks = (info.kind == Kind::Ticks || info.kind == Kind::TickBatch) && info.session == 1
                           && q.clock == LiveMarket::kHkGreyMarket && isGreyMarketCode(m_server, code, m_live);
    switch (info.kind) {
    case Kind::Statistics: {
        StatisticsNotify p;
        p.set_stockcode(s(code));
        p.set_datatype(s(sub.dataType));
        p.set_lastprice(s(price(q.last, q)));
        p.set_volume(s(n(q.volume)));
        p.set_turnover(s(QString::number(q.turnover, 'f', 2)));
        p.set_preclose(s(price(q.preClose, q)));
        // No open, high or low before the day's first trade (an extended session's trades make none).
        const bool unopened = m_live.notTradedYet(q) || !q.tradedToday;
        p.set_high(unopened ? "--" : s(price(q.high, q)));
        p.set_low(unopened ? "--" : s(price(q.low, q)));
        p.set_open(unopened ? "--" : s(price(q.open, q)));
        p.set_timestamp(s(time));
        // The time of the newest trade pushed.
        if (mine.back()->msecs > 0)
            p.set_tradingday(s(tradingDayText(QDateTime::fromMSecsSinceEpoch(mine.back()->msecs, QTimeZone::utc()), q)));
        const SimSecurity* sec = m_server.market().find(code);
        // A futures contract's discount to its index moves with both.
        if (const QString basis = sec ? tradequotes::premiumOrDiscountText(*sec, q, m_live) : QString(); !basis.isEmpty())
            p.set_premiumordiscount(s(basis));
        // Grey-market securities are pushed under their own type.
        const bool grey = sec && q.market == 0 && sec->coming && isGreyMarketCode(m_server, code, m_live);
        send(client, grey ? kStatisticsPreIpoPush : 0, p);
        break;
    }
    case Kind::Extended: {
        StatisticsNotify p;
        p.set_stockcode(s(code));
        p.set_datatype(s(sub.dataType));
        p.set_lastprice(s(price(q.extLast, q)));
        p.set_preclose(s(price(q.extPreClose, q)));
        p.set_volume(s(n(q.extVolume)));
        p.set_mkttmtype(q.extSession);
        p.set_timestamp(s(time));
        // The trading day with the trade's wall-clock time in New York ("yyyy-MM-dd HH:mm:ss").
        p.set_tradingday(s(tradingDayText(m_live.now(), q)));
        send(client, info.notifyType, p);
        break;
    }
    case Kind::Ticks:
        for (const LiveTick* t : mine) {
            TradeTickerNotify p;
            p.set_stockcode(s(code));
            p.set_tradetime(tickTime(*t, q));
            p.set_price(s(price(t->price, q)));
            p.set_quantity(s(n(t->quantity)));
            p.set_volume(s(n(t->quantity)));
            p.set_side(s(t->side));
            p.set_trdtype(std::string());
            p.set_timestamp(s(n(t->msecs)));
            send(client, greyTicks ? kTradeTickerPreIpoPush : info.notifyType, p);
        }
        break;
    case Kind::TickBatch: {
        TradeTickerNotifyBatch p;
        p.set_stockcode(s(code));
        for (const LiveTick* t : mine) {
            auto* item = p.add_tradetickeritemnotifylist();
            item->set_tradetime(tickTime(*t, q));
            item->set_price(s(price(t->price, q)));
            item->set_quantity(s(n(t->quantity)));
            item->set_volume(s(n(t->quantity)));
            item->set_side(s(t->side));
            item->set_trdtype(std::string());
            item->set_timestamp(s(n(t->msecs)));
        }
        send(client, greyTicks ? kTradeTickerPreIpoBatchPush : info.notifyType, p);
        break;
    }
    case Kind::Silent:
        break;
    }
}

void LivePushService::send(Client& client, int notifyType, const google::protobuf::Message& payload)
{
    if (!client.socket)
        return;
    PBNotify notify;
    notify.set_notifymsgtype(static_cast<NotifyMsgType>(notifyType));
    notify.set_notifytime(quint64(QDateTime::currentMSecsSinceEpoch()));
    qv::QVAnyPacking::pack(payload, notify.mutable_payload());
    client.socket->write(qv::socketframe::buildFrame(qv::socketframe::kPush,
                                                     QByteArray::fromStdString(notify.SerializeAsString()), true));
    ++m_pushesSent;
}

void installLivePush(BackendServer& server)
{
    auto* push = new LivePushService(server, &server);
    // Orders fill on the live market's clock and against its quoted volumes.
    server.orders().setLiveMarket(&push->live());
    // Condition orders are watched on every trade.
    if (auto* trade = server.findChild<TradeService*>())
        trade->condOrders().setLiveMarket(&push->live());
    // Ranking lists rank by the live market's figures.
    if (auto* lists = server.findChild<RankingLists*>())
        lists->setLiveMarket(&push->live(), &server.orders().orders());
}

} // namespace backend
