#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTcpSocket>

#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory_resource>
#include <vector>

namespace backend {

class BackendServer;
struct SimSecurity;
class LiveMarket;
struct LiveMinute;
struct LiveQuote;
struct LiveTick;

// A figure of an event, kept as a number and written when asked: a price (in its market's
// decimals), a change or a share of the day in percent, written alike in every language; or a
// volume or a multiple of the average, written in the asker's language.
struct TrackingFigure {
    enum Kind { Price, Change, Share, Volume, Multiple };
    Kind kind = Price;
    int market = 0; // of a price
    double value = 0;

    TrackingFigure() = default;
    static TrackingFigure price(double price, int market) { return TrackingFigure(Price, price, market); }
    static TrackingFigure change(double percent) { return TrackingFigure(Change, percent); } // "+1.23%"
    static TrackingFigure share(double percent) { return TrackingFigure(Share, percent); }   // "23.4%"
    static TrackingFigure volume(qint64 shares) { return TrackingFigure(Volume, double(shares)); }
    static TrackingFigure multiple(double times) { return TrackingFigure(Multiple, times); }
    bool writtenAlike() const { return kind != Volume && kind != Multiple; }
    // 0 simplified Chinese ("6.2万", "3.5倍"), 1 traditional ("6.2萬"), 2 English ("62.0K", "104K",
    // "1.59M", "3.5x").
    QString in(int language) const;

private:
    TrackingFigure(Kind k, double v, int m = 0) : kind(k), market(m), value(v) {}
};

// A measured value of an event by its sub-code (e.g. 31: the jump in percent of a single trade).
struct TrackingCondition {
    int subCode = 0;
    double value = 0;
};

// A kind's name in a language (0 simplified Chinese, 1 traditional, 2 English), one text shared
// by every event of the kind; empty for an unknown kind.
const QString& trackingKindName(int changeType, int language = 0);

// One abnormal movement the detector saw. A plain record: its texts are shared with the quote's
// and the watch's (code, data type, boards) or made when asked (id, name, figures, conditions),
// so an event kept through the day holds no block of the heap of its own.
struct TrackingEvent {
    qint64 serial = 0; // the id, a number
    QString code;
    QString dataType;
    int market = 0; // 0 HK, 1 A-share, 2 US, 3 SG
    int changeType = 0;
    int sideType = 3; // 1 up, 2 down, 3 flat
    TrackingFigure figure1, figure2; // data1 and data2
    qint64 occurMs = 0;
    QString industryCodes, conceptCodes, indexCodes; // joined by "^"
    static constexpr int kMaxConditions = 3;
    std::array<TrackingCondition, kMaxConditions> conditions{};
    int conditionCount = 0;

    QString id() const { return QString::number(serial); }
    // The name and figures in simplified Chinese.
    const QString& changeName() const { return trackingKindName(changeType); }
    QString data1() const { return figure1.in(0); }
    QString data2() const { return figure2.in(0); }
    // Sub-code -> measured value.
    QJsonObject conds() const;
};

// The smart tracking service: watches every stock trade of the live market (of the day's replay
// at start, the last two hours) for the 18 kinds of abnormal movement (big buy and sell trades,
// tick jumps, volume bursts by direction, the late rally, rebounds and pull-backs, pole vaults
// and dives, accelerations, and the A-shares' limit seals and openings), keeps the day's
// events, answers
//   HTTPS "/stareChange/list"         by market, index, board or security
//   HTTPS "/stareChange/option/list"  by the member's watchlist group
// newest first, 100 a page by default, older than "sinceId", filtered by "changeTypeList" and the
// "changeTypeSubMap" thresholds; and pushes each new event as notify 30 to the platform
// connections subscribed to topic "4" with a matching scope. A list answers with the names and
// figures in the language of its request, a push in that of its connection. Control:
//   GET  /tracking/events?code=C   the day's events (of a security)
//   POST /tracking/clear           forgets the events
//   POST /market/walk {"code", "price", "steps"}  walks a security to a price now, in steps
//                                  trades (default 5) spaced evenly from its last price
class TrackingEventService : public QObject {
    Q_OBJECT
public:
    explicit TrackingEventService(BackendServer& server);
    ~TrackingEventService() override;

    // Watches the market's trades; waitForMarket (when set) waits for the market to be ready,
    // before anything of the feed is read.
    void attach(LiveMarket& live, std::function<void()> waitForMarket = {});
    const std::pmr::deque<TrackingEvent>& events() const { return m_events; }
    int pushesSent() const { return m_pushes; }
    // A topic "4" subscribe or cancel of a connection (relatedParam: the scope as JSON).
    void subscription(bool subscribe, QTcpSocket* socket, const QString& sid, const QString& relatedParam);

private:
    struct Watch; // per security
    struct Scope {
        int stareType = 0;
        QString marketType;
        QString relatedVal;
        QString sid;
    };
    struct Subscriber {
        QPointer<QTcpSocket> socket;
        QList<Scope> scopes;
    };

    void onTrade(const QString& code, const LiveTick& tick);
    // The detector on a trade; tells the security's watch and quote as far as they were found.
    void detect(const QString& code, const LiveTick& tick, Watch*& watch, const LiveQuote*& q);
    // Whether the feed watches a trade of a market time and session (the regular session's, from
    // two hours before the first one it is asked about).
    bool watches(qint64 msecs, int session);
    void emitEvent(Watch& w, const LiveQuote& q, const LiveTick& tick, int changeType, int side,
                   const TrackingFigure& data1, const TrackingFigure& data2,
                   std::initializer_list<TrackingCondition> conditions);
    void boardsOf(Watch& w, const QString& code);
    // A stock's boards joined, one text for all stocks of the same boards (made one stock at a
    // time through the day, a text each would be a small block kept among the market's churn).
    const QString& keptBoardText(const QString& text);
    bool inScope(const TrackingEvent& e, const Scope& s);
    void registerEndpoints();

    BackendServer& m_server;
    LiveMarket* m_live = nullptr;
    std::function<void()> m_waitForMarket;
    void waitForMarket() const;
    QHash<QString, Watch*> m_watch; // null: a code that is not watched (no stock)
    // The market tells its trades in much the same order minute after minute: by the place of a
    // trade, the place of the one heard kAhead trades after it the last time, with that one's
    // watch, quote and the end of its bars then. What the detector reads of that security is
    // asked of the memory at once, ahead of its trade (no effect on what is read).
    static constexpr int kAhead = 6;
    struct Ahead {
        int place = -1;
        const Watch* watch = nullptr;
        const LiveQuote* quote = nullptr;
        const LiveMinute* barsEnd = nullptr;
    };
    int m_heardPlaces[kAhead] = {};
    quint64 m_heard = 0;
    void fetchAhead(int place) const;
    void learnAhead(int place, const Watch* watch, const LiveQuote* q);
    // The watches by the place of a security the market walks (LiveTick::place), checked by its
    // code.
    struct Placed {
        QString code;
        bool known = false;
        Watch* watch = nullptr; // of m_watch
        // The code's quote is the one the market walks at the place (not another's under it).
        bool walked = false;
        Ahead ahead; // of the trade heard kAhead trades after this place's, the last time
    };
    std::vector<Placed> m_placed;
    // The day's events, oldest first, in blocks of a pool of their own: made one at a time through
    // the day and kept, they would otherwise pin the pages of the market's churn they land among.
    std::pmr::unsynchronized_pool_resource m_eventRoom;
    std::pmr::deque<TrackingEvent> m_events{&m_eventRoom};
    QHash<int, QDate> m_eventDay;        // market -> the trading day its events belong to
    qint64 m_nextId = 1;
    qint64 m_replayFromMs = -1; // trades before this moment (of the replay at start) are not watched
    // The universe's boards and indices (their places in the market's list), found once for it.
    std::vector<qsizetype> m_boards;
    // Of each board (by its place in m_boards): its kind (1 industry, 2 concept, 3 index) and the
    // first letter of its data type (its market), read for every stock without the board's record.
    std::vector<char> m_boardKind;
    std::vector<char16_t> m_boardMarket;
    // Of each security of the universe, the boards (their places in m_boards, ascending) that list
    // it among their kept constituents; and of each board, whether it keeps any.
    std::vector<std::vector<int>> m_listedIn;
    std::vector<char> m_boardKeeps;
    QSet<QString> m_boardTexts; // of keptBoardText
    const SimSecurity* m_boardsOf = nullptr;
    qsizetype m_boardsCount = -1;
    QHash<QTcpSocket*, Subscriber> m_subscribers;
    int m_pushes = 0;
};

// Installs the tracking service (after the live market).
void installTrackingEvents(BackendServer& server);

} // namespace backend
