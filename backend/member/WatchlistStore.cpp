/*
 * Keeps each member's watchlist groups in memory and answers the socket requests that list, add,
 * delete, rename, sort and fill them. A handler turns the session into a member key and fetches
 * that member's book, which is made with starting groups on first use. Custom groups and the all
 * group hold their own stocks, while the market groups are filtered from the all group and the
 * positions group is read from the trading account whenever it is shown. The functions at the end
 * give other code read access, either through a registry of stores by server or by running the
 * registered group query.
 */
#include "backend/member/WatchlistStore.h"

#include "backend/BackendServer.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/trade/TradeAnswers.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/watchlist_alert.pb.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QUrlQuery>

#include <algorithm>

namespace backend {

namespace {

using tradeanswers::Answer;
using tradeanswers::Request;
using tradeanswers::fail;
using tradeanswers::payloadOf;
using tradeanswers::withPayload;

constexpr int kNoMarketRight = 10000;
constexpr int kBadGroupName = 20031;
// Answered for an id that is not found, and also for a system group where only the member's own
// groups may be changed (delete and rename).
constexpr int kUnknownGroup = 20032;
// Counted in UTF-16 units after trimming: 10 pass, 11 are refused.
constexpr int kMaxNameLength = 10;

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// A stock as a group keeps it. The first character of dataType tells its market; an empty dataType
// means the market has no record of the code.
struct Stock {
    QString code, name, dataType;
};

// A system group is told apart by systemIndex: "0" all, "1" Hong Kong, "2" US, "3" A-shares, "4"
// positions. It is empty for a custom group. orderNum places both kinds in one common order.
struct Group {
    QString id;
    QString name, ftName, enName;
    bool system = false;
    QString systemIndex;
    int orderNum = 0;
    QList<Stock> stocks; // custom groups and the all group; the others are derived
};

// One member's groups. nextId numbers the custom groups and only grows, so the id of a deleted
// group is not used again.
struct Book {
    QList<Group> groups;
    int nextId = 1;
};

// "code|name|dataType;..." (forms A and B) or "code|dataType|position;..." (form C).
QList<QStringList> items(const QString& text)
{
    // Empty items, as after a closing semicolon, are dropped, but empty fields inside an item are
    // kept so that the later ones stay in place. Callers read fields with value(i), which gives an
    // empty text for one that is absent.
    QList<QStringList> out;
    for (const QString& item : text.split(u';', Qt::SkipEmptyParts))
        out << item.split(u'|');
    return out;
}

// Turns a data type into the market number the groups filter by: "20000" starts with 2 and gives
// 2, the US. An empty or unknown type gives -1. No market group asks for 3 or -1, so such stocks
// show only in the all group and in groups that hold them directly.
int marketOfDataType(const QString& dataType)
{
    switch (dataType.isEmpty() ? 0 : int(dataType.front().unicode())) {
    case u'1': return 0;
    case u'2': return 2;
    case u'3': return 1;
    case u'4': return 3;
    default: return -1;
    }
}

class WatchlistStore;
// Finds the store of a server by the server's address. The constructor adds the entry and the
// destructor takes it out, so a lookup does not return a deleted store.
QHash<const BackendServer*, WatchlistStore*>& watchlistStores()
{
    static QHash<const BackendServer*, WatchlistStore*> stores;
    return stores;
}

// Holds the books of all members of one server. Its handlers capture this object, and it is a
// child of the server, which deletes it.
class WatchlistStore : public QObject {
public:
    explicit WatchlistStore(BackendServer& server) : QObject(&server), m_server(server)
    {
        registerHandlers();
        watchlistStores().insert(&server, this);
    }
    // Uses only the server's address: children are deleted by the QObject base, when the server's
    // own members may already be gone.
    ~WatchlistStore() override { watchlistStores().remove(&m_server); }

    // The codes a group of a session's member shows (empty for an unknown group).
    QStringList groupCodes(const QString& sid, const QString& groupId)
    {
        // An envelope with nothing but the session id is enough for book() and memberOf(), so this
        // path finds the same member as a socket request. The request only points at it, so both
        // must stay within this call.
        PBRequest envelope;
        envelope.set_sid(sid.toStdString());
        Request r;
        r.envelope = &envelope;
        Book& b = book(r);
        const Group* g = find(b, groupId);
        QStringList out;
        if (g)
            for (const Stock& s : stocksOf(b, *g, memberOf(r)))
                out << s.code;
        return out;
    }

private:
    // The key a book is kept under: the member known to the entitlements, else the member of the
    // login session, else "sid:" and the session id. A session without a member so gets a book of
    // its own, and moves to the member's book once it is tied to one.
    QString memberOf(const Request& r) const
    {
        const QString sid = r.envelope ? q(r.envelope->sid()) : QString();
        const auto* entitlements = tradequotes::entitlementsOf(m_server);
        QString member = entitlements ? entitlements->memberOfSid(sid) : QString();
        if (member.isEmpty())
            member = m_server.sessions().memberOf(sid); // a member login's session
        return member.isEmpty() ? QStringLiteral("sid:") + sid : member;
    }
    // A missing entitlement service, record or field reads as false, so the right has to be
    // granted explicitly.
    bool hasAShareRight(const Request& r) const
    {
        const auto* entitlements = tradequotes::entitlementsOf(m_server);
        const QString sid = r.envelope ? q(r.envelope->sid()) : QString();
        return entitlements && entitlements->recordForSid(sid).value(u"real").toObject().value(u"ASharePermission").toBool();
    }

    // For a code the market does not know, the code stands in as the name and dataType stays
    // empty. Handlers 143 and 152 test for that empty type to fall back on the fields sent in the
    // request.
    Stock stockOf(const QString& code) const
    {
        const SimSecurity* sec = m_server.market().find(code);
        return sec ? Stock{sec->code, sec->nameCn, sec->dataType} : Stock{code, code, QString()};
    }

    // Returns the member's book and makes it on first use. The reference points into m_books,
    // where a later insert can move it, so do not fetch another member's book while holding one.
    Book& book(const Request& r)
    {
        const QString key = memberOf(r);
        auto it = m_books.find(key);
        if (it != m_books.end())
            return it.value();
        Book b;
        auto system = [&](const char* id, const char* index, const char* cn, const char* tw, const char* en, int order) {
            Group g;
            g.id = QString::fromLatin1(id);
            g.system = true;
            g.systemIndex = QString::fromLatin1(index);
            g.name = QString::fromUtf8(cn);
            g.ftName = QString::fromUtf8(tw);
            g.enName = QString::fromUtf8(en);
            g.orderNum = order;
            b.groups << g;
        };
        // The ids are fixed: all() looks up S0, and the indexes drive stocksOf(). S0 must also be
        // added first, as its stocks are set through groups[0] below.
        system("S0", "0", "全部", "全部", "All", 1);
        system("S1", "1", "港股", "港股", "HK", 2);
        system("S2", "2", "美股", "美股", "US", 3);
        system("S3", "3", "沪深", "滬深", "A-shares", 4);
        system("S4", "4", "持仓", "持倉", "Positions", 5);
        Group mine;
        mine.id = QStringLiteral("C1");
        mine.name = mine.ftName = QStringLiteral("Tech");
        mine.enName = QStringLiteral("Tech");
        mine.orderNum = 6;
        // Codes the market does not carry are left out of the starting group.
        for (const char* code : {"00700.HK", "AAPL", "600519.SH", "09988.HK"})
            if (m_server.market().find(QString::fromLatin1(code)))
                mine.stocks << stockOf(QString::fromLatin1(code));
        // Where asked for: a stock delisted since it was added: the record keeps its name and kind,
        // the market quotes it no more (the quote answers mark it invalid).
        if (const QString gone = QString::fromLatin1(kDelistedDemoCode);
            m_server.seedDelistedWatchlistStock() && !m_server.market().find(gone))
            mine.stocks << Stock{gone, QStringLiteral("沃德零售"), QStringLiteral("20000")};
        // The all group starts with the same stocks; without this the market groups, which are
        // filtered from it, would be empty.
        b.groups[0].stocks = mine.stocks;
        b.groups << mine;
        // C1 is taken by the group above, so the next custom group becomes C2.
        b.nextId = 2;
        return m_books.insert(key, b).value();
    }

    // The pointer leads into b.groups and is good only until a group is added or removed. Changing
    // a group's stocks does not affect it.
    Group* find(Book& b, const QString& id)
    {
        for (Group& g : b.groups)
            if (g.id == id)
                return &g;
        return nullptr;
    }
    // May dereference without a test: every book is made with S0, and the delete handler refuses
    // system groups.
    Group& all(Book& b) { return *find(b, QStringLiteral("S0")); }

    // A code is held once per group. Adding it again keeps the existing entry, with its name and
    // its place.
    static void addTo(Group& g, const Stock& s)
    {
        if (std::none_of(g.stocks.begin(), g.stocks.end(), [&](const Stock& x) { return x.code == s.code; }))
            g.stocks << s;
    }
    static void removeFrom(Group& g, const QString& code)
    {
        g.stocks.removeIf([&](const Stock& x) { return x.code == code; });
    }

    // The stocks a group shows: the all group's of one market, the account's holdings, or its own.
    QList<Stock> stocksOf(Book& b, const Group& g, const QString& member)
    {
        if (!g.system || g.systemIndex == u"0")
            return g.stocks;
        QList<Stock> out;
        if (g.systemIndex == u"4") {
            // Positions sold down to zero are left out, and a member without an account sees an
            // empty group.
            if (SimAccount* account = m_server.accounts().findByMember(member))
                for (const SimPosition& p : account->positions)
                    if (p.quantity > 0)
                        out << stockOf(p.code);
            return out;
        }
        // The index and the market number differ: index "3", the A-shares, is market 1. Handler
        // 149 repeats this mapping, so the two must change together.
        const int market = g.systemIndex == u"1" ? 0 : g.systemIndex == u"2" ? 2 : 1;
        for (const Stock& s : all(b).stocks)
            if (marketOfDataType(s.dataType) == market)
                out << s;
        return out;
    }

    // Writes a group as the client receives it. The stock list is worked out first, so the count
    // and the rows agree for derived groups too.
    void fill(Book& b, const Group& g, const QString& member, MemberOptStockGroup* out)
    {
        out->set_id(g.id.toStdString());
        out->set_groupname(g.name.toStdString());
        out->set_groupftname(g.ftName.toStdString());
        out->set_groupenname(g.enName.toStdString());
        out->set_issystem(g.system ? "1" : "0");
        out->set_ordernum(g.orderNum);
        out->set_systemgroupindex(g.systemIndex.toStdString());
        const QList<Stock> stocks = stocksOf(b, g, member);
        out->set_stocknum(int(stocks.size()));
        // Stocks are numbered from 1 in list order; no position is stored with them.
        int order = 0;
        for (const Stock& s : stocks) {
            MemberOptionalStock* vo = out->add_optionstocks();
            vo->set_securitycode(s.code.toStdString());
            vo->set_name(s.name.toStdString());
            vo->set_datatype(s.dataType.toStdString());
            vo->set_ordernum(++order);
        }
    }

    // Returns the refusal, or nothing for a usable name. The name is compared with all three
    // language names of each group, so "HK" is taken from the start. exceptId lets a group keep
    // its own name on a rename; an empty one matches no group, so a new name is checked against
    // all of them.
    std::optional<Answer> checkName(Book& b, const QString& name, const QString& exceptId)
    {
        const QString n = name.trimmed();
        if (n.isEmpty() || n.size() > kMaxNameLength)
            return fail(kBadGroupName, QStringLiteral("The group name must have 1 to %1 characters").arg(kMaxNameLength));
        for (const Group& g : b.groups)
            if (g.id != exceptId && (g.name == n || g.ftName == n || g.enName == n))
                return fail(kBadGroupName, QStringLiteral("A group named %1 exists already").arg(n));
        return std::nullopt;
    }

    // An answer without an error code whose flag can still be false; handlers use false for a
    // request that is missing or names no stocks. Refusals with a code go through fail().
    static Answer ok(bool success = true)
    {
        auto a = std::make_shared<CommonBoolResponse>();
        a->set_success(success);
        return withPayload(a);
    }

    void registerHandlers();

    BackendServer& m_server;
    QHash<QString, Book> m_books;
};

void WatchlistStore::registerHandlers()
{
    SocketService& sockets = m_server.sockets();

    // Tests read a member's watchlist as the store holds it: the groups in their order with
    // their names and stock codes.
    m_server.control().route("GET", QStringLiteral("/watchlist/groups"), [this](const QHttpServerRequest& r) {
        const QString member = QUrlQuery(r.url()).queryItemValue(QStringLiteral("member"));
        QJsonArray groups;
        // Looks the key up without making a book, unlike book(), so an unknown member gives an
        // empty list. Only stored stocks are listed, which leaves the market and positions groups
        // without codes.
        const auto it = m_books.constFind(member);
        if (it != m_books.cend()) {
            QList<Group> sorted = it->groups;
            std::stable_sort(sorted.begin(), sorted.end(), [](const Group& x, const Group& y) { return x.orderNum < y.orderNum; });
            for (const Group& g : sorted) {
                QJsonArray codes;
                for (const Stock& s : g.stocks)
                    codes.append(s.code);
                groups.append(QJsonObject{{QStringLiteral("id"), g.id}, {QStringLiteral("name"), g.name},
                                          {QStringLiteral("orderNum"), g.orderNum}, {QStringLiteral("stocks"), codes}});
            }
        }
        return HttpReply::json({{QStringLiteral("groups"), groups}});
    });

    sockets.registerHandler(138, [this](const Request& r) -> Answer {
        Book& b = book(r);
        // Sorts a copy, so the stored order stays as it is and settles groups with equal numbers.
        QList<Group> sorted = b.groups;
        std::stable_sort(sorted.begin(), sorted.end(), [](const Group& x, const Group& y) { return x.orderNum < y.orderNum; });
        auto answer = std::make_shared<OptStockGroupQueryResponse>();
        const QString member = memberOf(r);
        for (const Group& g : sorted)
            fill(b, g, member, answer->add_group());
        return withPayload(answer);
    });

    sockets.registerHandler(139, [this](const Request& r) -> Answer {
        const auto req = payloadOf<OptStockGroupAddRequest>(r);
        if (!req)
            return fail(kBadGroupName, QStringLiteral("no request"));
        Book& b = book(r);
        const QString name = q(req->name()).trimmed();
        if (auto refusal = checkName(b, name, {}))
            return *refusal;
        Group g;
        g.id = QStringLiteral("C%1").arg(b.nextId++);
        g.name = g.ftName = g.enName = name;
        // The new group goes last: beside numbers 1 to 6 it gets 7.
        for (const Group& other : b.groups)
            g.orderNum = std::max(g.orderNum, other.orderNum);
        ++g.orderNum;
        b.groups << g;
        auto answer = std::make_shared<OptStockGroupAddResponse>();
        fill(b, g, memberOf(r), answer->mutable_group());
        return withPayload(answer);
    });

    sockets.registerHandler(140, [this](const Request& r) -> Answer {
        const auto req = payloadOf<OptStockGroupDelRequest>(r);
        Book& b = book(r);
        const Group* g = req ? find(b, q(req->id())) : nullptr;
        if (!g || g->system)
            return fail(kUnknownGroup, QStringLiteral("no such group of the member's own"));
        // Copied because removeIf shifts the groups while it runs, and g would then point at a
        // different one. The group's stocks stay in the all group.
        const QString id = g->id;
        b.groups.removeIf([&](const Group& x) { return x.id == id; });
        return ok();
    });

    sockets.registerHandler(141, [this](const Request& r) -> Answer {
        const auto req = payloadOf<OptStockGroupSortRequest>(r);
        if (!req)
            return ok(false);
        Book& b = book(r);
        // System groups can be moved as well. Unknown ids are skipped and the answer is still a
        // success.
        for (const OrderNumSort& e : req->groupsort())
            if (Group* g = find(b, q(e.id())))
                g->orderNum = e.ordernum();
        return ok();
    });

    sockets.registerHandler(142, [this](const Request& r) -> Answer {
        const auto req = payloadOf<OptStockGroupUpdateNameRequest>(r);
        Book& b = book(r);
        Group* g = req ? find(b, q(req->id())) : nullptr;
        if (!g || g->system)
            return fail(kUnknownGroup, QStringLiteral("no such group of the member's own"));
        const QString name = q(req->name()).trimmed();
        if (auto refusal = checkName(b, name, g->id))
            return *refusal;
        // A custom group has one name for all three languages, so they are set together.
        g->name = g->ftName = g->enName = name;
        return ok();
    });

    sockets.registerHandler(143, [this](const Request& r) -> Answer {
        const auto req = payloadOf<OptStockGroupStocksAddRequest>(r);
        if (!req)
            return ok(false);
        Book& b = book(r);
        // Stocks are gathered and checked here and added only afterwards, so one refused A-share
        // leaves the book untouched, even if other stocks in the same request were allowed.
        QList<Stock> stocks;
        for (const QStringList& item : items(q(req->addstocks()))) {
            Stock s = stockOf(item.value(0));
            // The market's own record comes first; the name and type sent by the client count only
            // for a code it does not know.
            if (s.dataType.isEmpty())
                s = {item.value(0), item.value(1), item.value(2)};
            if (marketOfDataType(s.dataType) == 1 && !hasAShareRight(r))
                return fail(kNoMarketRight, QStringLiteral("No A-share quote right: %1 cannot be added").arg(s.code));
            stocks << s;
        }
        for (const Stock& s : stocks) {
            addTo(all(b), s);
            // With issystem "1" the stock goes to the all group alone. Otherwise the named custom
            // groups take it too; system ids among them are skipped, as those groups are derived.
            if (req->issystem() != "1")
                for (const std::string& id : req->groupid())
                    if (Group* g = find(b, q(id)); g && !g->system)
                        addTo(*g, s);
        }
        return ok(!stocks.isEmpty());
    });

    sockets.registerHandler(144, [this](const Request& r) -> Answer {
        const auto req = payloadOf<OptStockGroupStocksDelRequest>(r);
        if (!req)
            return ok(false);
        Book& b = book(r);
        const QList<QStringList> list = items(q(req->deletestocks()));
        for (const QStringList& item : list) {
            const QString code = item.value(0);
            // With issystem "1" the stock leaves every group, whatever group ids are sent.
            if (req->issystem() == "1") {
                for (Group& g : b.groups)
                    removeFrom(g, code);
                continue;
            }
            for (const std::string& id : req->groupid()) {
                Group* g = find(b, q(id));
                if (!g)
                    continue;
                // Taken from a custom group, a stock stays in the others and in the all group.
                // Taken from the all group, it leaves the custom groups as well. Market and
                // positions groups are passed over.
                if (g->systemIndex == u"0" || !g->system) {
                    removeFrom(*g, code);
                    if (g->systemIndex == u"0")
                        for (Group& other : b.groups)
                            removeFrom(other, code);
                }
            }
        }
        // The flag says that stocks were named, not that one of them was found.
        return ok(!list.isEmpty());
    });

    sockets.registerHandler(149, [this](const Request& r) -> Answer {
        const auto req = payloadOf<OptStockGroupStocksSortRequest>(r);
        if (!req)
            return ok(false);
        Book& b = book(r);
        Group* g = find(b, q(req->groupid()));
        if (!g)
            return fail(kUnknownGroup, QStringLiteral("no such group"));
        // These items are in form C, with the position as third field: "A|1|2;B|1|1" gives B, then
        // A. A position that is no number counts as 0, and equal ones keep the order sent.
        QList<QStringList> list = items(q(req->allstocks()));
        std::stable_sort(list.begin(), list.end(),
                         [](const QStringList& x, const QStringList& y) { return x.value(2).toInt() < y.value(2).toInt(); });
        QList<Stock> ordered;
        for (const QStringList& item : list) {
            // The all group's record is preferred because form C carries no name; a code it lacks
            // is shown by its code.
            const auto it = std::find_if(all(b).stocks.begin(), all(b).stocks.end(),
                                         [&](const Stock& s) { return s.code == item.value(0); });
            ordered << (it != all(b).stocks.end() ? *it : Stock{item.value(0), item.value(0), item.value(1)});
        }
        if (!g->system || g->systemIndex == u"0") {
            // The list is the group's whole new content.
            g->stocks = ordered;
        } else if (g->systemIndex != u"4") {
            // A market group: its stocks take the given order inside the all group.
            QList<Stock>& allStocks = all(b).stocks;
            // The indexes this market's stocks occupy in the all list. Only these are refilled, so
            // other markets keep their places: with H1, U1, H2, U2 and the US order U2, U1, places
            // are 1 and 3 and the list becomes H1, U2, H2, U1.
            QList<qsizetype> places;
            const int market = g->systemIndex == u"1" ? 0 : g->systemIndex == u"2" ? 2 : 1;
            for (qsizetype i = 0; i < allStocks.size(); ++i)
                if (marketOfDataType(allStocks[i].dataType) == market)
                    places << i;
            for (qsizetype k = 0; k < places.size() && k < ordered.size(); ++k)
                allStocks[places[k]] = ordered[k];
        }
        // The positions group also ends here, unchanged, since its list comes from the account.
        return ok();
    });

    sockets.registerHandler(152, [this](const Request& r) -> Answer {
        const auto req = payloadOf<OptStockGroupStocksBatchMoveRequest>(r);
        if (!req)
            return ok(false);
        Book& b = book(r);
        Group* source = find(b, q(req->sourcegroupid()));
        if (!source)
            return fail(kUnknownGroup, QStringLiteral("no such group"));
        for (const QStringList& item : items(q(req->movestocks()))) {
            Stock s = stockOf(item.value(0));
            if (s.dataType.isEmpty())
                s = {item.value(0), item.value(1), item.value(2)};
            // Removed before the targets are filled, so a target that is also the source gets the
            // stock back, at its end. From a system group nothing is removed, which makes the move
            // a copy.
            if (!source->system)
                removeFrom(*source, s.code);
            for (const std::string& id : req->targetgroupids())
                if (Group* g = find(b, q(id)); g && !g->system)
                    addTo(*g, s);
            addTo(all(b), s);
        }
        return ok();
    });
}

} // namespace

// Gives an empty list when no store is installed for the server.
QStringList watchlistGroupCodes(BackendServer& server, const QString& sid, const QString& groupId)
{
    WatchlistStore* store = watchlistStores().value(&server);
    return store ? store->groupCodes(sid, groupId) : QStringList();
}

// Runs the registered group query itself, so the result holds what the member would be shown,
// including stocks held in the account. Without a handler or payload it is empty.
QHash<QString, WatchlistEntry> watchlistEntriesOfRequest(SocketService& sockets, const SocketService::Request& request)
{
    const SocketService::Handler lists = sockets.handler(OptStockGroupQueryRequestMsgType);
    const SocketService::Answer groups = lists ? lists(request) : SocketService::Answer();
    OptStockGroupQueryResponse book;
    if (groups.payload)
        book.CopyFrom(*groups.payload);
    QHash<QString, WatchlistEntry> entries;
    // A stock in several groups ends as one entry, with the name and type from the last group that
    // lists it.
    for (const MemberOptStockGroup& g : book.group())
        for (const MemberOptionalStock& s : g.optionstocks())
            entries.insert(QString::fromStdString(s.securitycode()),
                           WatchlistEntry{QString::fromStdString(s.name()), QString::fromStdString(s.datatype())});
    return entries;
}

QSet<QString> watchlistCodesOfRequest(SocketService& sockets, const SocketService::Request& request)
{
    QSet<QString> codes;
    const QHash<QString, WatchlistEntry> entries = watchlistEntriesOfRequest(sockets, request);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        codes.insert(it.key());
    return codes;
}

// Builds the entries on the first call and reuses them, so later changes to the watchlist are not
// seen by this object. The pointer leads into that stored map and must not outlive it; null means
// the code is in no group.
const WatchlistEntry* UnlistedWatchlistCodes::entry(const QString& code)
{
    if (!m_entries)
        m_entries = watchlistEntriesOfRequest(m_sockets, m_request);
    const auto it = m_entries->constFind(code);
    return it == m_entries->cend() ? nullptr : &it.value();
}

void installWatchlistStore(BackendServer& server)
{
    // Not leaked: the constructor makes the server its parent and enters it in the registry.
    new WatchlistStore(server);
}

} // namespace backend
