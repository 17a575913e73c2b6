#include "backend/market/MarketListHandlers.h"

#include "backend/ccass/IssuedShares.h"

#include "backend/FixedHash.h"
#include "backend/pages/WebPages.h"

#include "backend/BackendServer.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/entitlement/EntitlementService.h"
#include "backend/market/BasicQuoteFields.h"
#include "backend/market/CompanyFinancials.h"
#include "backend/market/FuturesContractInfo.h"
#include "backend/market/FuturesContracts.h"
#include "backend/market/IndexFigures.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/OrderBook.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/member/RankingLists.h"
#include "backend/socket/SocketService.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/watchlist_alert.pb.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace backend {

namespace {

std::string s8(const QString& s) { return s.toStdString(); }
QString text(const std::string& s) { return QString::fromStdString(s); }

SocketService::Answer refused(int code, const QString& why)
{
    qWarning().noquote() << "market list request refused:" << why;
    SocketService::Answer a;
    a.code = code;
    a.message = why;
    return a;
}

SocketService::Answer answerWith(std::shared_ptr<google::protobuf::Message> payload)
{
    SocketService::Answer a;
    a.payload = std::move(payload);
    return a;
}

QString sidOf(const SocketService::Request& r) { return r.envelope ? text(r.envelope->sid()) : QString(); }

// A coming listing is no share of the market's lists until it lists.
bool isHkStock(const SimSecurity& s) { return s.dataType == u"10000" && s.subType != u"RIGHTS" && !s.coming; }
bool isOfType(const SimSecurity& s, const char* dataType) { return s.dataType == QLatin1String(dataType); }

// The boards of a kind in code order.
QList<const SimSecurity*> ofType(SimulatedMarket& market, std::initializer_list<const char*> dataTypes)
{
    if (dataTypes.size() == 1)
        return market.ofType(QLatin1String(*dataTypes.begin()));
    QList<const SimSecurity*> out;
    for (const SimSecurity& s : market.securities())
        for (const char* t : dataTypes)
            if (isOfType(s, t))
                out.append(&s);
    return out;
}

// The words of firm names that place a firm in an industry, by a word of the industry's name.
const QList<QPair<QString, QStringList>>& industryWords()
{
    static const QList<QPair<QString, QStringList>> words{
        {QStringLiteral("资讯科技"), {QStringLiteral("科技"), QStringLiteral("网络"), QStringLiteral("通信"),
                                      QStringLiteral("数据"), QStringLiteral("智能"), QStringLiteral("半导体"),
                                      QStringLiteral("软件"), QStringLiteral("电子"), QStringLiteral("光学"),
                                      QStringLiteral("智造")}},
        {QStringLiteral("金融"), {QStringLiteral("银行"), QStringLiteral("保险"), QStringLiteral("人寿"),
                                  QStringLiteral("证券"), QStringLiteral("金融"), QStringLiteral("交易结算")}},
        {QStringLiteral("地产"), {QStringLiteral("地产"), QStringLiteral("置地"), QStringLiteral("房产"),
                                  QStringLiteral("置业")}},
        {QStringLiteral("医疗保健"), {QStringLiteral("医药"), QStringLiteral("医疗"), QStringLiteral("生物"),
                                      QStringLiteral("健康"), QStringLiteral("眼科")}},
        {QStringLiteral("能源"), {QStringLiteral("石油"), QStringLiteral("煤业"), QStringLiteral("光能"),
                                  QStringLiteral("矿业"), QStringLiteral("新能源")}},
        {QStringLiteral("公用事业"), {QStringLiteral("电力"), QStringLiteral("燃气"), QStringLiteral("电气"),
                                      QStringLiteral("铁路"), QStringLiteral("水务")}},
        {QStringLiteral("半导体"), {QStringLiteral("半导体"), QStringLiteral("电子")}},
        {QStringLiteral("软件"), {QStringLiteral("软件"), QStringLiteral("科技"), QStringLiteral("数据")}},
        {QStringLiteral("银行"), {QStringLiteral("银行")}},
        {QStringLiteral("生物科技"), {QStringLiteral("生物"), QStringLiteral("医疗"), QStringLiteral("医药")}},
        {QStringLiteral("汽车"), {QStringLiteral("汽车"), QStringLiteral("新能源")}},
        {QStringLiteral("白酒"), {QStringLiteral("酒业")}},
        {QStringLiteral("证券"), {QStringLiteral("证券"), QStringLiteral("金融"), QStringLiteral("保险")}},
        {QStringLiteral("医药"), {QStringLiteral("医药"), QStringLiteral("医疗"), QStringLiteral("眼科"),
                                  QStringLiteral("生物")}},
        // The industries the market of real size adds (the keys name no checked-in board).
        {QStringLiteral("原材料"), {QStringLiteral("化学"), QStringLiteral("材料"), QStringLiteral("钢铁"),
                                    QStringLiteral("纸业"), QStringLiteral("纺织"), QStringLiteral("矿业")}},
        {QStringLiteral("工业"), {QStringLiteral("机械"), QStringLiteral("物流"), QStringLiteral("航运"),
                                  QStringLiteral("精密"), QStringLiteral("仪表"), QStringLiteral("环保"),
                                  QStringLiteral("建设")}},
        {QStringLiteral("必需性消费"), {QStringLiteral("食品"), QStringLiteral("乳业"), QStringLiteral("酒业"),
                                        QStringLiteral("啤酒")}},
        {QStringLiteral("非必需性消费"), {QStringLiteral("汽车"), QStringLiteral("娱乐"), QStringLiteral("教育"),
                                          QStringLiteral("电器"), QStringLiteral("零售"), QStringLiteral("珠宝"),
                                          QStringLiteral("服装"), QStringLiteral("餐饮"), QStringLiteral("传媒")}},
        {QStringLiteral("金融服务"), {QStringLiteral("资本")}},
        {QStringLiteral("能源"), {QStringLiteral("能源")}},
        {QStringLiteral("消费品"), {QStringLiteral("零售"), QStringLiteral("食品"), QStringLiteral("传媒")}},
        {QStringLiteral("互联网"), {QStringLiteral("网络")}},
        {QStringLiteral("食品饮料"), {QStringLiteral("食品"), QStringLiteral("乳业"), QStringLiteral("餐饮"),
                                      QStringLiteral("啤酒")}},
        {QStringLiteral("机械设备"), {QStringLiteral("机械"), QStringLiteral("精密"), QStringLiteral("仪表"),
                                      QStringLiteral("电器")}},
        {QStringLiteral("化工"), {QStringLiteral("化学"), QStringLiteral("材料"), QStringLiteral("纺织"),
                                  QStringLiteral("纸业"), QStringLiteral("钢铁")}},
        {QStringLiteral("计算机"), {QStringLiteral("软件"), QStringLiteral("科技"), QStringLiteral("数据"),
                                    QStringLiteral("网络"), QStringLiteral("智能"), QStringLiteral("通信")}},
    };
    return words;
}

// Whether a firm's name places it in an industry board.
bool namedFor(const SimSecurity& stock, const SimSecurity& board)
{
    for (const auto& [key, words] : industryWords())
        if (board.nameCn.contains(key))
            for (const QString& w : words)
                if (stock.nameCn.contains(w))
                    return true;
    return false;
}

// Whether a stock is a constituent of a board: industries split the stocks of their market among
// them (one industry per stock: the first whose name the firm's name speaks of, else one by the
// code), concepts and indices take about half of them each (the first index of a market takes
// every stock).
// A concept board holds tens of its market's stocks (from 20 to 60 by the board), at most half
// of a small market; `marketStocks` is the number of the market's stocks.
bool inConcept(const SimSecurity& stock, const SimSecurity& board, qsizetype marketStocks)
{
    const double target = 20 + double(fixedMixedHash(board.code) % 41);
    const double share = std::min(0.5, target / double(std::max<qsizetype>(1, marketStocks)));
    return double(fixedMixedHash(stock.code + board.code) % 1000000u) < share * 1000000.0;
}

bool isIndustryBoardType(const QString& dataType)
{
    return dataType == u"10006" || dataType == u"20006" || dataType == u"30006";
}

// The industry of a stock: the first of its market's industry boards (`siblings`) whose name the
// firm's name speaks of, else one by the code.
qsizetype industryIndexOf(const SimSecurity& stock, const QList<const SimSecurity*>& siblings)
{
    for (qsizetype i = 0; i < siblings.size(); ++i)
        if (namedFor(stock, *siblings.at(i)))
            return i;
    return qsizetype(fixedMixedHash(stock.code) % quint32(siblings.size()));
}

// industryIndexOf for many stocks against the same boards: each board's words are looked up in
// its name once, and each word in a stock's name at most once.
class IndustryPlacer {
public:
    explicit IndustryPlacer(const QList<const SimSecurity*>& siblings) : m_boards(size_t(siblings.size()))
    {
        for (qsizetype i = 0; i < siblings.size(); ++i)
            for (const auto& [key, words] : industryWords())
                if (siblings.at(i)->nameCn.contains(key))
                    for (const QString& w : words) {
                        qsizetype id = m_words.indexOf(w);
                        if (id < 0) {
                            id = m_words.size();
                            m_words.append(w);
                        }
                        m_boards[size_t(i)].push_back(int(id));
                    }
        m_has.resize(size_t(m_words.size()));
    }
    qsizetype indexOf(const SimSecurity& stock)
    {
        std::fill(m_has.begin(), m_has.end(), qint8(-1));
        for (size_t i = 0; i < m_boards.size(); ++i)
            for (const int id : m_boards[i]) {
                qint8& has = m_has[size_t(id)];
                if (has < 0)
                    has = stock.nameCn.contains(m_words.at(id)) ? 1 : 0;
                if (has)
                    return qsizetype(i);
            }
        return qsizetype(fixedMixedHash(stock.code) % quint32(m_boards.size()));
    }

private:
    QStringList m_words;                 // every word of the boards, once
    std::vector<std::vector<int>> m_boards; // each board's words (of m_words), in their order
    std::vector<qint8> m_has;            // per word for the stock at hand: -1 not looked up yet
};

// An index that names its constituents and their weights.
bool isOwnMembersIndex(const SimSecurity& index)
{
    return (index.dataType == u"10001" || index.dataType == u"20001" || index.dataType == u"30001") && !index.follows.isEmpty();
}

// The rule of inBoard for a board at its place `at` among the boards of its type.
bool inBoardAt(const SimSecurity& stock, const SimSecurity& board, qsizetype at, const QList<const SimSecurity*>& siblings,
               qsizetype marketStocks)
{
    if (isOwnMembersIndex(board))
        return std::any_of(board.follows.begin(), board.follows.end(), [&](const auto& m) { return m.first == stock.code; });
    if (isIndustryBoardType(board.dataType))
        return industryIndexOf(stock, siblings) == at;
    if (at == 0 && (board.dataType == u"10001" || board.dataType == u"20001"))
        return true;
    if (boardKindOf(board.dataType) == 2)
        return inConcept(stock, board, marketStocks);
    return fixedMixedHash(stock.code + board.code) % 2 == 0;
}

bool inBoard(const SimSecurity& stock, const SimSecurity& board, const QList<const SimSecurity*>& siblings,
             qsizetype marketStocks)
{
    const qsizetype at = siblings.indexOf(&board);
    return at >= 0 && inBoardAt(stock, board, at, siblings, marketStocks);
}

// The stock data type of a market's board kinds.
const char* stockTypeOfBoard(const QString& boardDataType)
{
    if (boardDataType.startsWith(u'1'))
        return "10000";
    if (boardDataType.startsWith(u'2'))
        return "20000";
    return "30000";
}

// The futures category of a main contract by its data type: US 0 energy, 1 grains, 2 metals,
// 3 interest rates, 4 currencies, 5 equity indices; Singapore 0 equity indices, 1 commodities;
// Hong Kong 0 equity indices.
// The category of a main contract in the futures lists' "type" numbering of its market (0 is
// the list of every category): US 1 index, 2 energy, 3 metals, 4 FX, 5 interest rates,
// 6 agriculture; Hong Kong 1 index, 2 FX, 3 stock, 4 metals; Singapore 1 index, 2 energy and
// commodities, 3 metals, 4 FX.
int futuresCategory(const SimSecurity& s)
{
    switch (s.dataType.toInt()) {
    case 21029: case 21031: case 21033: return 1;
    case 21000: case 21001: return 2;
    case 21012: case 21013: case 21014: return 3;
    case 21028: return 4;
    case 21057: return 5;
    case 21006: case 21007: return 6;
    case 40007: return 2;
    default: return 1; // the Hong Kong and Singapore index futures
    }
}

bool isMainContract(const SimSecurity& s) { return s.code.endsWith(u"main"); }

QList<const SimSecurity*> select(SimulatedMarket& market, const std::function<bool(const SimSecurity&)>& keep)
{
    QList<const SimSecurity*> out;
    for (const SimSecurity& s : market.securities())
        if (keep(s))
            out.append(&s);
    return out;
}

QList<const SimSecurity*> constituents(SimulatedMarket& market, const QString& boardCode)
{
    const SimSecurity* board = market.find(boardCode);
    if (!board)
        return {};
    // An index of its own members (HSI, SPX ...) lists them, heaviest first.
    if (isOwnMembersIndex(*board)) {
        QList<std::pair<double, const SimSecurity*>> members;
        for (const auto& [code, weight] : board->follows)
            if (const SimSecurity* m = market.find(code))
                members.append({weight, m});
        std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        QList<const SimSecurity*> out;
        for (const auto& [weight, m] : std::as_const(members))
            out.append(m);
        return out;
    }
    const QList<const SimSecurity*> siblings = ofType(market, {board->dataType.toLatin1().constData()});
    const char* stockType = stockTypeOfBoard(board->dataType);
    const qsizetype stocks = market.ofType(QLatin1String(stockType)).size();
    return select(market, [&](const SimSecurity& s) {
        return isOfType(s, stockType) && s.subType != u"RIGHTS" && inBoard(s, *board, siblings, stocks);
    });
}

// Margin category of a stock: 0 financing and lending, 1 financing only, 2 lending only, 3 none.
int marginCategory(const SimSecurity& s) { return int(fixedTextHash(s.code + QStringLiteral("margin")) % 4); }

QList<const SimSecurity*> futuresContracts(SimulatedMarket& market, const QString& mainCode)
{
    const SimSecurity* main = market.find(mainCode);
    if (!main || main->instrument.isEmpty())
        return {};
    const auto month = [&](const SimSecurity& s) {
        return !isMainContract(s) && s.instrument == main->instrument && s.market == main->market;
    };
    // The universe's contracts and the months listed for the day.
    QList<const SimSecurity*> out = select(market, month);
    for (const SimSecurity& s : market.dailySecurities())
        if (month(s))
            out.append(&s);
    return out;
}

// Deterministic company figures of a security.
struct Company {
    double shares = 0;      // shares outstanding
    double floatShares = 0;
    double peTtm = 0;
    double pb = 0;
    double dividendRatio = 0; // % of the price a year (TTM)
    QString listingDate;    // yyyyMMdd
};

Company companyOf(const SimSecurity& s)
{
    const quint32 h = fixedTextHash(s.code);
    Company c;
    c.shares = double(ccass::issuedShares(s));
    c.floatShares = c.shares * (0.5 + double(h % 50) / 100.0);
    // P/E (TTM): one company in about twelve makes a loss (-2 to -22), the others trade at 5 to
    // 45 times their earnings.
    const quint32 pe = (h / 7u) % 1000u;
    c.peTtm = std::round((pe < 80 ? -(2.0 + double(pe) / 4.0) : 5.0 + double(pe - 80) * 40.0 / 919.0) * 100.0) / 100.0;
    // Dividend yield: none for about one company in six nor for one making a loss, else 0.3 to 8 %
    // of the price, never more than 80 % of the company's profit (the yield times the P/E).
    const quint32 d = (h / 13u) % 600u;
    if (d >= 100 && c.peTtm > 0)
        c.dividendRatio = std::min(std::round((0.3 + double(d - 100) * 7.7 / 499.0) * 100.0) / 100.0,
                                   std::floor(80.0 / c.peTtm * 100.0) / 100.0);
    // P/B: the market value at the reference price over the latest equity. A profitable company's
    // is its P/E times its return on equity; one making a loss holds at least two and a half
    // years of its loss in equity.
    c.pb = c.peTtm > 0 ? c.peTtm * financials::returnOnEquity(s.code, c.peTtm, c.dividendRatio / 100.0 * c.peTtm)
                       : std::min(financials::unit(s.code, 0, "lossPb", 0.5, 3.0), std::fabs(c.peTtm) / 2.5);
    // A coming listing has not listed yet: its day is the IPO calendar's, not a past one.
    if (!s.coming)
        c.listingDate = QDate(1990, 1, 1).addDays(qint64(h % 12000)).toString(QStringLiteral("yyyyMMdd"));
    return c;
}

// The company figures with a recent listing's day: the first day of its price history.
Company companyOf(BackendServer& server, const SimSecurity& s)
{
    Company c = companyOf(s);
    if (const LiveMarket* live = tradequotes::liveMarketOf(server))
        if (const QDate day = PriceHistory(*live, tradequotes::entitlementsOf(server)).listingDay(s); day.isValid())
            c.listingDate = day.toString(QStringLiteral("yyyyMMdd"));
    return c;
}

struct Figures {
    double last = 0, preClose = 0, open = 0, high = 0, low = 0;
    // Whether the day has an open, high and low: none before the security's first trade of the
    // day (nor before a coming listing's first deal).
    bool opened = true;
    double bid = 0, ask = 0;
    double bidVol = 0, askVol = 0, volume = 0, turnover = 0;
    double changePercent = 0, speed = 0, swing = 0, relativeRatio = 0;
    qint64 lotSize = 0;
    // The US overnight session's own figures, while it has traded (nightLast 0: none).
    double nightLast = 0, nightPreClose = 0, nightVolume = 0, nightChangePercent = 0;
};

// What a row's figures are read from: looked up once for a whole list rather than for each row.
struct FigureSources {
    explicit FigureSources(BackendServer& server)
        : live(tradequotes::liveMarketOf(server)), lists(server.findChild<RankingLists*>()),
          orders(&server.orders().orders())
    {
    }
    const LiveMarket* live;
    RankingLists* lists;
    const QList<SimOrder>* orders;
    // Whether the best levels are read (each row's book is drawn for them): a sort by another
    // key does without.
    bool bestLevels = true;
};

Figures figuresOf(const FigureSources& from, const SimSecurity& s)
{
    Figures f;
    const LiveMarket* live = from.live;
    const LiveQuote* q = live ? live->quote(s.code) : nullptr;
    if (auto* lists = from.lists) {
        const RankingLists::Figures r = lists->figures(s);
        f.last = r.last;
        f.preClose = r.preClose;
        f.changePercent = r.changePercent;
        f.speed = r.speed;
        f.swing = r.swing;
        f.relativeRatio = r.relativeRatio;
        f.high = r.high;
        f.low = r.low;
    } else {
        f.last = s.lastPrice > 0 ? s.lastPrice : s.lastClose;
        f.preClose = s.lastClose;
        f.changePercent = f.preClose > 0 ? (f.last - f.preClose) / f.preClose * 100.0 : 0;
        f.high = f.low = f.last;
    }
    if (q) {
        f.open = q->open;
        f.opened = q->tradedToday && !live->notTradedYet(*q);
        if (from.bestLevels) {
            const BestQuote best = bestQuoteOf(*q, *live, *from.orders);
            f.bid = best.bid;
            f.ask = best.ask;
            f.bidVol = double(best.bidVol);
            f.askVol = double(best.askVol);
        }
        f.volume = double(q->volume);
        f.turnover = q->turnover;
        f.lotSize = q->lotSize;
        if (tradequotes::tradesUsExtendedHours(s) && q->extLast > 0 && q->extSession == int(LiveSession::Overnight)) {
            f.nightLast = q->extLast;
            f.nightPreClose = q->extPreClose > 0 ? q->extPreClose : q->last;
            f.nightVolume = double(q->extVolume);
            f.nightChangePercent = f.nightPreClose > 0 ? (f.nightLast - f.nightPreClose) / f.nightPreClose * 100.0 : 0;
        }
    }
    return f;
}

Figures figuresOf(BackendServer& server, const SimSecurity& s)
{
    return figuresOf(FigureSources(server), s);
}

// A share's or a fund's ratios at a price (its own quote's last): its firm's value at that price
// over its reported figures, as its basic quote gives them; other securities keep their list
// figures.
Company atPrice(Company c, const SimSecurity& s, double price, const QDate& today)
{
    if (!ratiosAtLivePrice(s) || !(price > 0))
        return c;
    const indexfigures::Valuation v = indexfigures::valuationOf(s, price, today);
    c.peTtm = v.pe();
    c.pb = v.pb();
    c.dividendRatio = v.dividendYield();
    return c;
}

// Whether a sort key reads the company's figures (shares, ratios, listing day) and not only the
// day's figures.
bool needsCompany(const QString& key)
{
    return key == u"totalMarketCap" || key == u"floatMarketCap" || key == u"totShr" || key == u"peTtm" ||
           key == u"PE" || key == u"pbNew" || key == u"dividendRatio" || key == u"dividendRatioTTM" ||
           key == u"turnOverRatio" || key == u"listingDate";
}

bool byRatio(const QString& key)
{
    return key == u"peTtm" || key == u"PE" || key == u"pbNew" || key == u"dividendRatio" || key == u"dividendRatioTTM";
}

double sortValue(const QString& key, const Figures& f, const Company& c, const SimSecurity& s)
{
    if (key == u"lastPrice") return f.last;
    if (key == u"highAndLow") return f.last - f.preClose;
    if (key == u"speed") return f.speed;
    if (key == u"swing") return f.swing;
    if (key == u"relativeRatio") return f.relativeRatio;
    if (key == u"volume") return f.volume;
    if (key == u"turnOver") return f.turnover;
    // A day without an open, high or low has no value to sort by (such rows go last).
    if (key == u"openPrice") return f.opened ? f.open : std::nan("");
    if (key == u"highPrice") return f.opened ? f.high : std::nan("");
    if (key == u"lowPrice") return f.opened ? f.low : std::nan("");
    if (key == u"preClosePrice") return f.preClose;
    if (key == u"bidPrice") return f.bid;
    if (key == u"askPrice") return f.ask;
    if (key == u"bidVol") return f.bidVol;
    if (key == u"askVol") return f.askVol;
    if (key == u"totalMarketCap") return f.last * c.shares;
    if (key == u"floatMarketCap") return f.last * c.floatShares;
    if (key == u"totShr") return c.shares;
    if (key == u"peTtm" || key == u"PE") return c.peTtm;
    if (key == u"pbNew") return c.pb;
    if (key == u"dividendRatio" || key == u"dividendRatioTTM") return c.dividendRatio;
    if (key == u"turnOverRatio") return c.floatShares > 0 ? f.volume / c.floatShares * 100.0 : 0;
    if (key == u"listingDate") return c.listingDate.toDouble();
    if (key == u"overnightHighAndLowLimited") return f.nightChangePercent;
    if (key == u"overnightLastPrice") return f.nightLast;
    if (key == u"overnightHighAndLow") return f.nightLast > 0 ? f.nightLast - f.nightPreClose : 0;
    if (key == u"overnightVolume") return f.nightVolume;
    if (key == u"overnightTurnOver") return f.nightVolume * f.nightLast;
    if (key == u"weight" || key == u"marginFinance" || key == u"marginRatio")
        return double(fixedTextHash(s.code + key) % 10000) / 100.0;
    return f.changePercent;
}

// A security's market value: its shares times its last price; an index's or a board's its members'.
double totalMarketCapOf(BackendServer& server, const SimSecurity& s, const Figures& f, const Company& c)
{
    if (indexfigures::sumsItsMembers(s))
        if (const LiveMarket* live = tradequotes::liveMarketOf(server))
            return indexfigures::totalsOf(*live, s).marketValue;
    return f.last * c.shares;
}

// The value an index or a board sorts by where it is its members' figure (its market value and
// ratios); false for other keys and other securities.
bool membersSortValue(BackendServer& server, const QString& key, const SimSecurity& s, double* out)
{
    static const QSet<QString> keys{QStringLiteral("totalMarketCap"), QStringLiteral("peTtm"), QStringLiteral("PE"),
                                    QStringLiteral("pbNew"), QStringLiteral("dividendRatio"),
                                    QStringLiteral("dividendRatioTTM"), QStringLiteral("turnOverRatio")};
    if (!keys.contains(key) || !indexfigures::sumsItsMembers(s))
        return false;
    const LiveMarket* live = tradequotes::liveMarketOf(server);
    if (!live)
        return false;
    const indexfigures::Totals t = indexfigures::totalsOf(*live, s);
    *out = key == u"totalMarketCap"          ? t.marketValue
           : key == u"peTtm" || key == u"PE" ? t.pe()
           : key == u"pbNew"                 ? t.pb()
           : key == u"turnOverRatio"         ? t.turnoverRatio()
                                             : t.dividendYield();
    return true;
}

// A security's P/B: its company figure's; an index's or a board's its members'.
double pbOf(BackendServer& server, const SimSecurity& s, double companyPb)
{
    if (indexfigures::sumsItsMembers(s))
        if (const LiveMarket* live = tradequotes::liveMarketOf(server))
            return indexfigures::totalsOf(*live, s).pb();
    return companyPb;
}

// The pool sorted by a column key in the given order ("ASC" ascending, anything else
// descending); ties and text keys by code or name.
QList<const SimSecurity*> sorted(BackendServer& server, const QList<const SimSecurity*>& pool, const QString& key,
                                 const QString& order)
{
    const bool ascending = order == u"ASC";
    const bool byText = key == u"name" || key == u"securityCode";
    struct Keyed {
        double value;
        QString text;
        const SimSecurity* s;
    };
    // Futures contracts sort by their last trading day on the market's clock, shares by their
    // ratios at their live prices.
    const bool byExpiry = key == u"expireDate";
    const bool atLivePrices = byRatio(key);
    const LiveMarket* live = byExpiry || atLivePrices ? tradequotes::liveMarketOf(server) : nullptr;
    const QDateTime now = live ? live->now() : QDateTime::currentDateTime();
    FigureSources sources(server);
    sources.bestLevels = key == u"bidPrice" || key == u"askPrice" || key == u"bidVol" || key == u"askVol";
    const bool withCompany = needsCompany(key);
    QList<Keyed> rows;
    rows.reserve(pool.size());
    for (const SimSecurity* s : pool) {
        double members = 0;
        const auto own = [&] {
            const Figures f = figuresOf(sources, *s);
            const Company c = !withCompany              ? Company{}
                              : key == u"listingDate" ? companyOf(server, *s)
                                                      : companyOf(*s);
            return sortValue(key, f, atLivePrices ? atPrice(c, *s, f.last, now.date()) : c, *s);
        };
        rows.append({byText                                        ? 0.0
                     : byExpiry                                    ? double(futures::expiryOf(*s, now).toJulianDay())
                     : membersSortValue(server, key, *s, &members) ? members
                                                                   : own(),
                     key == u"name" ? s->nameEn : s->code, s});
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const Keyed& a, const Keyed& b) {
        // A row without a value (no open yet) comes after those with one, in either order.
        if (!byText && std::isnan(a.value) != std::isnan(b.value))
            return std::isnan(b.value);
        if (!byText && !std::isnan(a.value) && a.value != b.value)
            return ascending ? a.value < b.value : a.value > b.value;
        if (byText && a.text != b.text)
            return ascending ? a.text < b.text : a.text > b.text;
        return a.s->code < b.s->code;
    });
    QList<const SimSecurity*> out;
    out.reserve(rows.size());
    for (const Keyed& k : rows)
        out.append(k.s);
    return out;
}

QString price(double v, int market) { return LiveMarket::priceText(v, market); }
QString fixed2(double v) { return QString::number(v, 'f', 2); }
QString whole(double v) { return QString::number(qint64(std::llround(v))); }

// The overnight columns of a US stock while its overnight session trades; a member without the
// overnight right gets none of them.
void fillOvernight(HqBasicDetailVo* vo, const Figures& f, const LiveQuote& q, int market)
{
    if (!(f.nightLast > 0))
        return;
    vo->set_overnightlastprice(s8(price(f.nightLast, market)));
    vo->set_overnightprecloseprice(s8(price(f.nightPreClose, market)));
    vo->set_overnighthighandlow(s8(price(f.nightLast - f.nightPreClose, market)));
    vo->set_overnighthighandlowlimited(s8(fixed2(f.nightChangePercent)));
    vo->set_overnightvolume(s8(whole(f.nightVolume)));
    vo->set_overnightturnover(s8(fixed2(f.nightVolume * f.nightLast)));
    // The book of the session that trades (the overnight one now).
    if (q.bid > 0)
        vo->set_overnightbidprice(s8(price(q.bid, market)));
    if (q.ask > 0)
        vo->set_overnightaskprice(s8(price(q.ask, market)));
    vo->set_overnightbidvol(s8(whole(double(q.bidVol))));
    vo->set_overnightaskvol(s8(whole(double(q.askVol))));
}

void fillBasic(HqBasicDetailVo* vo, BackendServer& server, const SimSecurity& s, const QString& lang,
               bool overnightRight = false)
{
    const Figures f = figuresOf(server, s);
    const LiveMarket* market = tradequotes::liveMarketOf(server);
    // A share's ratios at its live price, as its own quote gives them.
    const Company c = atPrice(companyOf(server, s), s, f.last, (market ? market->now() : QDateTime::currentDateTime()).date());
    const int m = s.market;
    // A continuous month code ("999010.HK") is its month contract here too, as its quote is.
    const LiveMarket* monthLive = s.code.startsWith(u"9990") ? tradequotes::liveMarketOf(server) : nullptr;
    const std::optional<SimSecurity> month =
        monthLive ? std::optional<SimSecurity>(futures::quotedContractOf(*monthLive, s)) : std::nullopt;
    const SimSecurity& terms = month ? *month : s;
    // A futures contract's prices in its tick's decimals, a share's in its market's.
    const bool contract = tradequotes::isFutures(terms);
    const auto px = [&](double v) {
        return contract ? QString::number(v, 'f', futures::decimalsOf(terms)) : LiveMarket::priceText(v, s);
    };
    vo->set_securitycode(s8(s.code));
    vo->set_datatype(s8(s.dataType));
    vo->set_name(s8(lang.startsWith(u"en") ? s.nameEn : lang == u"zh_HK" ? s.nameTw : s.nameCn));
    vo->set_lastprice(s8(px(f.last)));
    vo->set_precloseprice(s8(px(f.preClose)));
    vo->set_highandlow(s8(px(f.last - f.preClose)));
    vo->set_highandlowlimited(s8(fixed2(f.changePercent)));
    // Before the day's first trade there is no open, high or low (the previous close is no open).
    const QString none = QStringLiteral("--");
    vo->set_openprice(s8(f.opened ? px(f.open > 0 ? f.open : f.preClose) : none));
    vo->set_highprice(s8(f.opened ? px(f.high) : none));
    vo->set_lowprice(s8(f.opened ? px(f.low) : none));
    vo->set_volume(s8(whole(f.volume)));
    vo->set_turnover(s8(fixed2(f.turnover)));
    // An index or a board is a level, no book: it has no bid, ask or sizes.
    const bool level = s.dataType.endsWith(u"0001") || s.dataType.endsWith(u"0006") || s.dataType.endsWith(u"0007");
    if (f.bid > 0 && !level)
        vo->set_bidprice(s8(px(f.bid)));
    if (f.ask > 0 && !level)
        vo->set_askprice(s8(px(f.ask)));
    if (!level) {
        vo->set_bidvol(s8(whole(f.bidVol)));
        vo->set_askvol(s8(whole(f.askVol)));
        // The 委比 the security's own quote gives (of the ten levels of its book); none while that
        // book holds no level on either side (before the open, after the closing match).
        const LiveQuote* q = market ? market->quote(s.code) : nullptr;
        if (const std::optional<double> imbalance = q ? bookImbalance(*q, *market, server.orders().orders()) : std::nullopt)
            vo->set_entrustratio(s8(fixed2(*imbalance)));
    }
    vo->set_swing(s8(fixed2(f.swing)));
    vo->set_speed(s8(fixed2(f.speed)));
    vo->set_relativeratio(s8(fixed2(f.relativeRatio)));
    vo->set_lotsize(s8(QString::number(f.lotSize)));
    vo->set_status("0");
    vo->set_totshr(s8(whole(c.shares)));
    vo->set_totalmarketcap(s8(fixed2(totalMarketCapOf(server, s, f, c))));
    vo->set_floatmarketcap(s8(fixed2(f.last * c.floatShares)));
    vo->set_turnoverratio(s8(fixed2(c.floatShares > 0 ? f.volume / c.floatShares * 100.0 : 0)));
    vo->set_pettm(s8(fixed2(c.peTtm)));
    vo->set_pbnew(s8(fixed2(c.pb)));
    vo->set_dividendratio(s8(fixed2(c.dividendRatio)));
    vo->set_dividendratiottm(s8(fixed2(c.dividendRatio)));
    // An index's or a board's ratios are its members' (its basic quote's).
    if (indexfigures::sumsItsMembers(s))
        if (const LiveMarket* live = tradequotes::liveMarketOf(server)) {
            const indexfigures::Totals t = indexfigures::totalsOf(*live, s);
            vo->set_turnoverratio(s8(fixed2(t.turnoverRatio())));
            vo->set_pettm(s8(fixed2(t.pe())));
            vo->set_pbnew(s8(fixed2(t.pb())));
            vo->set_dividendratio(s8(fixed2(t.dividendYield())));
            vo->set_dividendratiottm(vo->dividendratio());
        }
    vo->set_listingdate(s8(c.listingDate));
    vo->set_marginfinance(s8(fixed2(double(fixedTextHash(s.code + QStringLiteral("marginFinance")) % 10000) / 100.0)));
    vo->set_initmarginratio(s8(fixed2(double(fixedTextHash(s.code + QStringLiteral("marginRatio")) % 10000) / 100.0)));
    vo->set_interestrate(s8(fixed2(double(fixedTextHash(s.code + QStringLiteral("interest")) % 1000) / 100.0)));
    if (contract) {
        vo->set_presettle(s8(px(f.preClose)));
        // The contract's own open interest and last trading day (a main code: its front month's).
        const LiveMarket* live = tradequotes::liveMarketOf(server);
        const QDateTime now = live ? live->now() : QDateTime::currentDateTime();
        const QDate day = futures::tradingDate(terms, now);
        const qint64 oi = futures::openInterestOf(terms, day);
        vo->set_openinterest(s8(QString::number(oi)));
        vo->set_dailyincrement(s8(QString::number(oi - futures::previousOpenInterestOf(terms, day))));
        const QDate expiry = futures::expiryOf(terms, now);
        vo->set_expiredate(s8(expiry.toString(QStringLiteral("yyyy-MM-dd"))));
    }
    if (overnightRight && m == 2)
        if (const LiveMarket* live = tradequotes::liveMarketOf(server))
            if (const LiveQuote* q = live->quote(s.code))
                fillOvernight(vo, f, *q, m);
}

// The member of a session (a test binding first, then the member login).
QString memberOf(BackendServer& server, const QString& sid)
{
    EntitlementService* ent = tradequotes::entitlementsOf(server);
    QString member = ent ? ent->memberOfSid(sid) : QString();
    if (member.isEmpty())
        member = server.sessions().memberOf(sid);
    return member;
}

QJsonObject recordOf(BackendServer& server, const QString& sid)
{
    EntitlementService* ent = tradequotes::entitlementsOf(server);
    return ent ? ent->recordForSid(sid) : QJsonObject();
}

// The Hong Kong level a member holds: "LV2", "LV1" or "" (none).
QString heldHkLevel(const QJsonObject& record)
{
    bool lv2 = false, lv1 = false;
    for (const QJsonValue& v : record.value(u"original").toArray()) {
        const QJsonObject e = v.toObject();
        if (e.value(u"status").toInt() != 1)
            continue;
        lv2 = lv2 || e.value(u"type").toInt() == 1;
        lv1 = lv1 || e.value(u"type").toInt() == 11;
    }
    return lv2 ? QStringLiteral("LV2") : lv1 ? QStringLiteral("LV1") : QString();
}

bool holdsUsBasic(const QJsonObject& record)
{
    for (const QJsonValue& v : record.value(u"original").toArray()) {
        const QJsonObject e = v.toObject();
        if (e.value(u"status").toInt() == 1 && (e.value(u"type").toInt() == 2 || e.value(u"type").toInt() == 3))
            return true;
    }
    return false;
}

bool holdsUsOvernight(const QJsonObject& record)
{
    const QJsonValue night = record.value(u"real").toObject().value(u"usNightPermission");
    return night.toString() == u"1" || night.toInt() == 1 || night.toBool();
}

} // namespace

namespace marketlists {

bool memberHoldsUsOvernight(BackendServer& server, const QString& sid)
{
    return holdsUsOvernight(recordOf(server, sid));
}

EtfClass etfClass(const SimSecurity& s)
{
    // The universe's US ETFs by what they hold; any other ETF gets a category and a region from
    // a fixed hash of its code, so every ETF has both.
    static const QHash<QString, EtfClass> known{
        {QStringLiteral("SPY"), {501, 220}},  {QStringLiteral("QQQ"), {501, 220}},
        {QStringLiteral("DIA"), {501, 220}},  {QStringLiteral("IWM"), {503, 220}},
        {QStringLiteral("VOO"), {501, 220}},  {QStringLiteral("GLD"), {602, 236}},
        {QStringLiteral("SLV"), {601, 236}},  {QStringLiteral("TLT"), {306, 220}},
        {QStringLiteral("KWEB"), {114, 259}}, {QStringLiteral("FXI"), {406, 259}},
        {QStringLiteral("ARKK"), {109, 236}}, {QStringLiteral("SOXL"), {703, 220}},
        {QStringLiteral("TQQQ"), {703, 220}}, {QStringLiteral("SQQQ"), {703, 220}},
        {QStringLiteral("XLF"), {108, 220}},
    };
    if (const auto it = known.constFind(s.code); it != known.constEnd())
        return *it;
    static const int kCategories[] = {101, 108, 109, 110, 301, 306, 401, 406, 501, 503, 601, 602, 701};
    const quint32 h = fixedTextHash(s.code + QStringLiteral("etf"));
    return {kCategories[h % (sizeof kCategories / sizeof kCategories[0])], 201 + int(h / 16 % 59)};
}

bool inEtfCategory(const SimSecurity& s, int code)
{
    const EtfClass c = etfClass(s);
    if (code == 200)
        return c.region >= 201 && c.region <= 259;
    if (code > 200 && code < 300)
        return c.region == code;
    if (code % 100 == 0)
        return c.category / 100 == code / 100;
    return c.category == code;
}


CompanyFigures companyFigures(const SimSecurity& security)
{
    const Company c = companyOf(security);
    return {c.shares, c.floatShares, c.peTtm, c.pb, c.dividendRatio, c.listingDate};
}

CompanyFigures companyFigures(BackendServer& server, const SimSecurity& security)
{
    const Company c = companyOf(server, security);
    return {c.shares, c.floatShares, c.peTtm, c.pb, c.dividendRatio, c.listingDate};
}

bool listMembers(BackendServer& server, const QString& marketType, const QString& type, const QString& issuerCode,
                 QList<const SimSecurity*>* out)
{
    SimulatedMarket& market = server.market();
    const auto keep = [&](const std::function<bool(const SimSecurity&)>& f) {
        *out = select(market, f);
        return true;
    };
    const auto margin = [&](const char* dataType) {
        const int category = issuerCode.isEmpty() ? 0 : issuerCode.toInt();
        return keep([&](const SimSecurity& s) {
            return isOfType(s, dataType) && s.subType != u"RIGHTS" && marginCategory(s) == category;
        });
    };
    const auto holders = [&](const char* etfType) {
        const QList<const SimSecurity*> etfs = ofType(market, {etfType});
        *out = {};
        for (const SimSecurity* e : etfs)
            if (fixedTextHash(e->code + issuerCode) % 3 != 0)
                out->append(e);
        if (out->isEmpty() && !etfs.isEmpty())
            out->append(etfs.first());
        return market.find(issuerCode) != nullptr;
    };
    if (marketType == u"HK") {
        if (type == u"0") return keep(isHkStock);
        if (type == u"5") return keep([](const SimSecurity& s) { return isHkStock(s) && !s.code.startsWith(u"08"); });
        if (type == u"3") return keep([](const SimSecurity& s) { return isHkStock(s) && s.code.startsWith(u"08"); });
        if (type == u"2") return keep([](const SimSecurity& s) { return isOfType(s, "10002"); });
        if (type == u"9") return keep([](const SimSecurity& s) { return isHkStock(s) && fixedTextHash(s.code) % 3 != 0; });
        if (type == u"15") return margin("10000");
        if (type == u"10") return keep([](const SimSecurity& s) { return isOfType(s, "10001"); });
        if (type == u"12") return keep([](const SimSecurity& s) { return isOfType(s, "10006"); });
        if (type == u"11") return keep([](const SimSecurity& s) { return isOfType(s, "10007"); });
        if (type == u"4" || type == u"7" || type == u"6") {
            *out = constituents(market, issuerCode);
            return true;
        }
        if (type == u"16") return holders("10002");
        return false;
    }
    if (marketType == u"US") {
        if (type == u"17") return keep([](const SimSecurity& s) { return isOfType(s, "20000"); });
        if (type == u"11") return keep([&](const SimSecurity& s) { return isOfType(s, "20000") && s.usBoard == issuerCode; });
        if (type == u"8") return keep([](const SimSecurity& s) { return isOfType(s, "20000") && s.chinaConcept; });
        if (type == u"7") return keep([](const SimSecurity& s) { return isOfType(s, "20002"); });
        if (type == u"10") {
            // An ETF category, region or "0" (all).
            const int category = issuerCode.toInt();
            return keep([category](const SimSecurity& s) {
                return isOfType(s, "20002") && (category == 0 || inEtfCategory(s, category));
            });
        }
        if (type == u"12") return margin("20000");
        if (type == u"16") {
            *out = {};
            return true;
        }
        if (type == u"25")
            return keep([](const SimSecurity& s) { return isOfType(s, "20000") && fixedTextHash(s.code) % 3 != 0; });
        if (type == u"4") return keep([](const SimSecurity& s) { return isOfType(s, "20001") || isOfType(s, "20012"); });
        if (type == u"3") return keep([](const SimSecurity& s) { return isOfType(s, "20006"); });
        if (type == u"9") return keep([](const SimSecurity& s) { return isOfType(s, "20007"); });
        if (type == u"2" || type == u"6" || type == u"5") {
            *out = constituents(market, issuerCode);
            return true;
        }
        if (type == u"13" || type == u"14") return holders("20002");
        return false;
    }
    if (marketType == u"USOTC")
        return type == u"0" && keep([](const SimSecurity& s) { return isOfType(s, "20009"); });
    if (marketType == u"HS")
        return (type == u"13" || type == u"14") && holders("30002");
    if (marketType == u"ASHARE") {
        static const QHash<QString, QList<int>> blocks{{QStringLiteral("7"), {101}}, {QStringLiteral("8"), {102}},
                                                       {QStringLiteral("9"), {303}}, {QStringLiteral("14"), {301}},
                                                       {QStringLiteral("10"), {102, 303}}};
        if (type == u"0") return keep([](const SimSecurity& s) { return isOfType(s, "30000"); });
        if (blocks.contains(type))
            return keep([&](const SimSecurity& s) { return isOfType(s, "30000") && blocks.value(type).contains(s.aBlockType); });
        if (type == u"15")
            return keep([](const SimSecurity& s) { return isOfType(s, "30000") && marginCategory(s) < 2; });
        if (type == u"6") return keep([](const SimSecurity& s) { return isOfType(s, "30006"); });
        if (type == u"5") return keep([](const SimSecurity& s) { return isOfType(s, "30007"); });
        if (type == u"3") {
            *out = constituents(market, issuerCode);
            return true;
        }
        return false;
    }
    const auto futures = [&](int marketOf, const QString& secondType, int categories) {
        if (type == secondType) {
            *out = futuresContracts(market, issuerCode);
            return true;
        }
        bool ok = false;
        const int category = type.toInt(&ok);
        if (!ok || category < 0 || category >= categories)
            return false;
        return keep([&](const SimSecurity& s) {
            return s.market == marketOf && tradequotes::isFutures(s) && isMainContract(s) &&
                   (category == 0 || futuresCategory(s) == category);
        });
    };
    if (marketType == u"HkFutures")
        return futures(0, QStringLiteral("-1"), 5);
    if (marketType == u"UsFutures")
        return futures(2, QStringLiteral("7"), 7);
    if (marketType == u"SgFutures")
        return futures(3, QStringLiteral("-1"), 5);
    return false;
}

namespace {

QString membersKey(const QString& boardCode) { return QStringLiteral("board members\n") + boardCode; }

// The constituents of a board of the universe (its market's stocks, in universe order), made for
// every board of its type at once and kept with the universe: a market of real size has
// thousands of stocks and hundreds of boards, and the industries are placed by name.
const QList<const SimSecurity*>* universeBoardMembers(SimulatedMarket& market, const SimSecurity& board)
{
    QHash<QString, QList<const SimSecurity*>>& memo = market.derivedLists();
    if (const auto it = memo.constFind(membersKey(board.code)); it != memo.constEnd())
        return &it.value();
    const QList<const SimSecurity*> siblings = market.ofType(board.dataType);
    if (!siblings.contains(&board))
        return nullptr;
    const QList<const SimSecurity*> stocks = market.ofType(QLatin1String(stockTypeOfBoard(board.dataType)));
    std::vector<QList<const SimSecurity*>> members(size_t(siblings.size()));
    if (isIndustryBoardType(board.dataType)) {
        IndustryPlacer placer(siblings);
        for (const SimSecurity* s : stocks)
            members[size_t(placer.indexOf(*s))].append(s);
    } else {
        // The rule of inBoardAt, each stock's code hashed once: the hash of the code and the
        // board's code together continues from the code's own.
        std::vector<quint32> codeHashes;
        codeHashes.reserve(size_t(stocks.size()));
        for (const SimSecurity* s : stocks)
            codeHashes.push_back(fixedTextHash(s->code));
        const auto pairHash = [](quint32 h, const QString& more) {
            for (const QChar c : more) {
                h ^= c.unicode();
                h *= 16777619u;
            }
            return fixedMix(h);
        };
        for (qsizetype at = 0; at < siblings.size(); ++at) {
            const SimSecurity& b = *siblings.at(at);
            QList<const SimSecurity*>& out = members[size_t(at)];
            if (isOwnMembersIndex(b)) {
                QSet<QString> codes;
                for (const auto& [code, weight] : b.follows)
                    codes.insert(code);
                for (const SimSecurity* s : stocks)
                    if (codes.contains(s->code))
                        out.append(s);
                continue;
            }
            if (at == 0 && (b.dataType == u"10001" || b.dataType == u"20001")) {
                out = stocks;
                continue;
            }
            const bool conceptBoard = boardKindOf(b.dataType) == 2;
            const double target = 20 + double(fixedMixedHash(b.code) % 41);
            const double share = std::min(0.5, target / double(std::max<qsizetype>(1, stocks.size())));
            for (qsizetype k = 0; k < stocks.size(); ++k) {
                const quint32 h = pairHash(codeHashes[size_t(k)], b.code);
                if (conceptBoard ? double(h % 1000000u) < share * 1000000.0 : h % 2 == 0)
                    out.append(stocks.at(k));
            }
        }
    }
    for (qsizetype at = 0; at < siblings.size(); ++at)
        memo.insert(membersKey(siblings.at(at)->code), members[size_t(at)]);
    return &memo.constFind(membersKey(board.code)).value();
}

} // namespace

bool isInBoard(SimulatedMarket& market, const SimSecurity& stock, const SimSecurity& board)
{
    // A stock of the universe is looked up among the board's kept constituents (by address: they
    // are in universe order); anything else goes by the rule.
    const QList<SimSecurity>& all = market.securities();
    const bool ofUniverse = !all.isEmpty() && &stock >= all.constData() && &stock < all.constData() + all.size();
    if (ofUniverse && stock.dataType == QLatin1String(stockTypeOfBoard(board.dataType)))
        if (const QList<const SimSecurity*>* members = universeBoardMembers(market, board))
            return std::binary_search(members->cbegin(), members->cend(), &stock, std::less<const SimSecurity*>());
    return inBoard(stock, board, ofType(market, {board.dataType.toLatin1().constData()}),
                   market.ofType(QLatin1String(stockTypeOfBoard(board.dataType))).size());
}

const SimSecurity* industryBoardOf(SimulatedMarket& market, const SimSecurity& stock)
{
    if (stock.dataType.size() != 5 || !stock.dataType.endsWith(QLatin1String("0000")))
        return nullptr;
    for (const SimSecurity* board : market.ofType(stock.dataType.at(0) + QStringLiteral("0006")))
        if (isInBoard(market, stock, *board))
            return board;
    return nullptr;
}

QList<const SimSecurity*> boardMembers(SimulatedMarket& market, const SimSecurity& board)
{
    if (const QList<const SimSecurity*>* members = universeBoardMembers(market, board))
        return *members;
    return {};
}

} // namespace marketlists

void installMarketListHandlers(BackendServer& server)
{
    SocketService& sockets = server.sockets();
    BackendServer* srv = &server;

    sockets.registerHandler(HqPublicQueryListRequestMsgType, [srv](const SocketService::Request& r) {
        const auto req = r.envelope ? qv::QVAnyPacking::unpackAs<HqPublicQueryListRequest>(r.envelope->payload())
                                    : std::nullopt;
        if (!req)
            return refused(1, QStringLiteral("10103 without HqPublicQueryListRequest"));
        QList<const SimSecurity*> pool;
        if (!marketlists::listMembers(*srv, text(req->markettype()), text(req->type()), text(req->issuercode()), &pool))
            return refused(1, QStringLiteral("10103: no list of market \"%1\" and type \"%2\"")
                                  .arg(text(req->markettype()), text(req->type())));
        auto out = std::make_shared<HqPublicQueryListResponse>();
        const auto list = sorted(*srv, pool, text(req->orderby()), text(req->order()));
        out->set_totalcount(std::to_string(list.size()));
        for (const SimSecurity* s : list) {
            auto* vo = out->add_stockcode();
            vo->set_securitycode(s8(s->code));
            vo->set_datatype(s8(s->dataType));
        }
        return answerWith(out);
    });

    sockets.registerHandler(HqRealTimeQueryDetailListRequestMsgType, [srv](const SocketService::Request& r) {
        const auto req = r.envelope
                             ? qv::QVAnyPacking::unpackAs<HqRealTimeQueryDetailListRequest>(r.envelope->payload())
                             : std::nullopt;
        if (!req)
            return refused(1, QStringLiteral("10104 without HqRealTimeQueryDetailListRequest"));
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req->securitycodes()));
        if (!doc.isArray())
            return refused(1, QStringLiteral("10104 securityCodes is not a JSON list"));
        const QString market = text(req->markettype());
        const QString lang = text(req->lang());
        const bool limited = !req->hkneedrealtimenum().empty();
        int realTimeLeft = limited ? QString::fromStdString(req->hkneedrealtimenum()).toInt() : 0;
        const bool overnightRight = marketlists::memberHoldsUsOvernight(*srv, sidOf(r));
        auto out = std::make_shared<HqRealTimeQueryDetailListResponse>();
        for (const QJsonValue& v : doc.array()) {
            const SimSecurity* s = srv->market().find(v.toObject().value(u"securityCode").toString());
            if (!s)
                continue;
            if (s->market == 0) {
                auto* vo = out->add_hqhkdetailvo();
                fillBasic(vo->mutable_hqbasicdetailvo(), *srv, *s, lang);
                // Indices, boards and futures are real time for everyone; stocks within the allowance.
                bool realTime = true;
                if (limited && (isHkStock(*s) || s->dataType == u"10002" || s->dataType == u"10003" ||
                                s->dataType == u"10004")) {
                    realTime = realTimeLeft > 0;
                    if (realTime)
                        --realTimeLeft;
                }
                vo->set_isrealtime(realTime ? "1" : "0");
                if (const LiveMarket* live = tradequotes::liveMarketOf(*srv))
                    if (const LiveQuote* q = live->quote(s->code))
                        if (const QString basis = tradequotes::premiumOrDiscountText(*s, *q, *live); !basis.isEmpty())
                            vo->mutable_hqhkcalculatebasicdatavo()->set_premiumordiscount(basis.toStdString());
                // The net assets the P/B stands for: the terminal works the P/B out as the price
                // over the net assets per share. A company's are its latest equity, which does not
                // move with the price; an index's or a board's its members' book at the price.
                if (const Company c = companyOf(*s); pbOf(*srv, *s, c.pb) > 0)
                    vo->mutable_hqhkcalculatebasicdatavo()->mutable_hqcalculatebasicdatavo()->set_netasset(
                        s8(fixed2(indexfigures::sumsItsMembers(*s) ? c.shares * figuresOf(*srv, *s).last / pbOf(*srv, *s, c.pb)
                                                                   : financials::latestEquity(*s))));
            } else if (s->market == 1) {
                auto* vo = out->add_hqasharedetailvo();
                fillBasic(vo->mutable_hqbasicdetailvo(), *srv, *s, lang);
            } else {
                auto* vo = out->add_hqusdetailvo();
                fillBasic(vo->mutable_hqbasicdetailvo(), *srv, *s, lang, overnightRight);
                vo->set_isrealtime("1");
            }
        }
        Q_UNUSED(market);
        return answerWith(out);
    });

    sockets.registerHandler(Lv2SwitchRequestMsgType, [srv](const SocketService::Request& r) {
        const QString sid = sidOf(r);
        const QString member = memberOf(*srv, sid);
        EntitlementService* ent = tradequotes::entitlementsOf(*srv);
        const QJsonObject record = recordOf(*srv, sid);
        const QString held = heldHkLevel(record);
        if (!ent || member.isEmpty() || held.isEmpty())
            return refused(marketlists::kNoRealTimeRight,
                           QStringLiteral("您暂未开通港股实时行情，如需开通请联系在线客服。"));
        QJsonObject real = record.value(u"real").toObject();
        real.insert(QStringLiteral("newHKPermission"), held);
        ent->updateMember(member, {{QStringLiteral("real"), real}});
        // The level is held by one client at a time: the member's other clients fall back.
        tellHkLevelTakenOver(*srv, member, sid);
        auto out = std::make_shared<Lv2SwitchResponse>();
        out->set_success("1");
        out->set_newpermission(s8(held));
        return answerWith(out);
    });

    sockets.registerHandler(UsPermissionRefreshRequestMsgType, [srv](const SocketService::Request& r) {
        const QString us = recordOf(*srv, sidOf(r)).value(u"real").toObject().value(u"USPermission").toString();
        auto out = std::make_shared<UsPermissionRefreshResponse>();
        out->set_uspermission(us == u"BASIC" || us == u"ALLUS" ? s8(us) : std::string("DELAY"));
        return answerWith(out);
    });

    server.https().addSignedEndpoint(QStringLiteral("/config/switch-hq/check/pc/v1"), [srv](const SignedRequest& r) {
        const QJsonObject record = recordOf(*srv, r.sid());
        const QString member = memberOf(*srv, r.sid());
        // A member with a securities account has opened one, and so has one that bought a quote
        // level (the login names both "6" alike).
        const SimAccount* account = member.isEmpty() ? nullptr : srv->accounts().findByMember(member);
        const auto ownsALevel = [&record] {
            for (const QJsonValue& v : record.value(u"original").toArray())
                if (v.toObject().value(u"status").toInt() == 1)
                    return true;
            return false;
        };
        const bool opened = !member.isEmpty() && ((account && !account->stockAccounts.isEmpty()) || ownsALevel());
        const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
        HttpsService::Answer a;
        a.data = QJsonObject{
            {QStringLiteral("AC_OPENED"), flag(opened)},
            {QStringLiteral("PERM_HK_REAL"), flag(!heldHkLevel(record).isEmpty())},
            {QStringLiteral("PERM_US_BASIC"), flag(holdsUsBasic(record))},
            {QStringLiteral("tipReal"), QStringLiteral("港股实时行情需单独购买，是否前往购买？")},
            {QStringLiteral("tip"), QStringLiteral("美股实时行情需单独购买，是否前往购买？")},
            {QStringLiteral("tipsOfOTC"),
             QJsonObject{{QStringLiteral("CN"), QStringLiteral("OTC市场行情需开通全美行情，请咨询在线客服。")},
                         {QStringLiteral("HK"), QStringLiteral("OTC市場行情需開通全美行情，請諮詢在線客服。")},
                         {QStringLiteral("EN"), QStringLiteral("OTC quotes need the all-US level; please ask customer service.")}}},
            {QStringLiteral("AC_OPEN_QRCODE_IMG_URL"),
             QStringLiteral("https://127.0.0.1:%1").arg(srv->https().port()) + openAccountQrPath()},
        };
        return a;
    });
}

} // namespace backend
