// The full universe: a market of real size generated at start over the checked-in securities.
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"
#include "backend/buyback/BuybackRecords.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/UniverseGenerator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace {

QList<backend::SimSecurity> checkedIn()
{
    backend::SimulatedMarket market;
    QString error;
    EXPECT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    return market.securities();
}

bool isShare(const backend::SimSecurity& s) { return s.dataType.endsWith(QStringLiteral("0000")); }

} // namespace

TEST(UniverseGenerator, AddsAMarketOfRealSizeWithEveryBoard)
{
    const QList<backend::SimSecurity> base = checkedIn();
    const QList<backend::SimSecurity> added = backend::generatedUniverse(base);
    QList<backend::SimSecurity> all = base + added;
    std::map<QString, int> kinds;
    std::map<int, int> aBoards;
    QSet<QString> underlyings;
    for (const auto& s : all) {
        ++kinds[s.dataType];
        if (s.dataType == u"30000")
            ++aBoards[s.aBlockType];
        if (s.dataType == u"10003" || s.dataType == u"10004" || s.dataType == u"10016")
            underlyings.insert(s.other0);
    }
    EXPECT_GE(kinds["10000"], 2000);
    EXPECT_GE(kinds["10003"] + kinds["10004"] + kinds["10016"], 1000);
    EXPECT_GE(kinds["10002"], 50);
    EXPECT_GE(kinds["20000"] + kinds["20002"], 5000);
    EXPECT_GE(kinds["30000"], 4000);
    for (int board : {101, 102, 301, 303})
        EXPECT_GE(aBoards[board], 300) << board;
    // Warrants and CBBC over the large underlyings only, and each underlying is in the universe.
    EXPECT_GE(underlyings.size(), 15);
    EXPECT_LE(underlyings.size(), 30);
    QSet<QString> codes;
    for (const auto& s : all)
        codes.insert(s.code);
    EXPECT_EQ(codes.size(), all.size()) << "a code is listed twice";
    for (const QString& u : underlyings)
        EXPECT_TRUE(codes.contains(u)) << u.toStdString();

    // Codes where each board lists, and every row complete with a name the master can spell.
    for (const auto& s : added) {
        SCOPED_TRACE(s.code.toStdString());
        ASSERT_FALSE(s.nameCn.isEmpty());
        ASSERT_FALSE(s.nameTw.isEmpty());
        ASSERT_FALSE(s.nameEn.isEmpty());
        QString full, abbr;
        ASSERT_TRUE(backend::spellName(s.nameCn, &full, &abbr)) << s.nameCn.toStdString() << " " << s.code.toStdString();
        ASSERT_EQ(s.cnSpell, full);
        ASSERT_GT(s.lastClose, 0);
        ASSERT_GT(s.avgVolume, 0);
        ASSERT_GT(s.volatility, 0);
        ASSERT_GE(s.weight.toInt(), 100);
        if (s.dataType == u"30000") {
            const QString head = s.code.left(3);
            switch (s.aBlockType) {
            case 101: ASSERT_TRUE(s.code.startsWith(u"60") && s.code.endsWith(u".SH")); break;
            case 301: ASSERT_TRUE(head == u"688" || head == u"689"); break;
            case 102: ASSERT_TRUE(s.code.startsWith(u"00") && s.code.endsWith(u".SZ")); break;
            case 303: ASSERT_TRUE(s.code.startsWith(u"30") && s.code.endsWith(u".SZ")); break;
            default: FAIL() << "board " << s.aBlockType;
            }
        }
        if (isShare(s))
            ASSERT_GT(s.sharesIssued, 0);
    }
}

// The funds are made to the counts asked (their names do not run out first): 140 in Hong Kong,
// 420 in the US and 160 A-share funds, each name once, each one a fund's (an ETF or a geared
// product), and the plain funds of one house and theme told apart by how they weigh holdings.
TEST(UniverseGenerator, FundsComeInTheFullCountWithNamesOfTheirOwn)
{
    const QList<backend::SimSecurity> base = checkedIn();
    const QList<backend::SimSecurity> added = backend::generatedUniverse(base);
    std::map<QString, int> funds;
    QSet<QString> names;
    for (const auto& s : added) {
        if (s.dataType != u"10002" && s.dataType != u"20002" && s.dataType != u"30002")
            continue;
        ++funds[s.dataType];
        SCOPED_TRACE(s.code.toStdString());
        EXPECT_FALSE(names.contains(s.nameCn)) << s.nameCn.toStdString();
        EXPECT_FALSE(names.contains(s.nameEn)) << s.nameEn.toStdString();
        names << s.nameCn << s.nameEn;
        EXPECT_TRUE(s.nameCn.contains(QStringLiteral("ETF")) || s.nameCn.contains(QStringLiteral("两倍")) ||
                    s.nameCn.contains(QStringLiteral("三倍")))
            << s.nameCn.toStdString();
        EXPECT_TRUE(s.nameEn.endsWith(QStringLiteral(" ETF")) || s.nameEn.contains(QStringLiteral(" 2L")) ||
                    s.nameEn.contains(QStringLiteral(" 2S")) || s.nameEn.contains(QStringLiteral("X")))
            << s.nameEn.toStdString();
    }
    // Geared funds follow their market's broad index, a bear fund against it.
    int geared = 0;
    for (const auto& s : added) {
        const bool bull = s.nameCn.contains(QStringLiteral("做多")) || s.nameCn.contains(QStringLiteral("看多"));
        const bool bear = s.nameCn.contains(QStringLiteral("做空")) || s.nameCn.contains(QStringLiteral("看空"));
        if ((s.dataType != u"10002" && s.dataType != u"20002") || !(bull || bear))
            continue;
        SCOPED_TRACE(s.nameCn.toStdString());
        ++geared;
        ASSERT_EQ(s.follows.size(), 1);
        EXPECT_EQ(s.follows.front().first, s.market == 0 ? QStringLiteral("HSI.HK") : QStringLiteral("SPX"));
        EXPECT_EQ(s.gearing > 0, bull);
        EXPECT_GE(std::abs(s.gearing), 2.0);
    }
    EXPECT_GT(geared, 60);
    EXPECT_EQ(funds["10002"], 140);
    EXPECT_EQ(funds["20002"], 420);
    EXPECT_EQ(funds["30002"], 160);
}

TEST(UniverseGenerator, SizesSpreadAsAMarketsDo)
{
    const QList<backend::SimSecurity> base = checkedIn();
    const QList<backend::SimSecurity> all = base + backend::generatedUniverse(base);
    for (const int market : {0, 1, 2}) {
        SCOPED_TRACE(market);
        std::vector<double> turnover, prices;
        QSet<qint64> lots;
        for (const auto& s : all)
            if (isShare(s) && s.market == market && !s.coming) {
                turnover.push_back(s.avgTurnover);
                prices.push_back(s.lastClose);
                if (s.lotSize > 0)
                    lots.insert(s.lotSize);
            }
        std::sort(turnover.begin(), turnover.end(), std::greater<>());
        const double total = std::accumulate(turnover.begin(), turnover.end(), 0.0);
        const double top = std::accumulate(turnover.begin(), turnover.begin() + 40, 0.0);
        // A few large firms carry most of the turnover (less so in the A-share market, where the
        // tail trades more); the median firm trades a small fraction of the largest one's.
        EXPECT_GT(top / total, market == 1 ? 0.15 : 0.4);
        EXPECT_LT(turnover[turnover.size() / 2], turnover.front() / 200);
        std::sort(prices.begin(), prices.end());
        EXPECT_LT(prices[prices.size() / 20], prices[prices.size() * 19 / 20] / 10) << "prices too alike";
        if (market == 0)
            EXPECT_GE(lots.size(), 6u) << "Hong Kong board lots too alike";
    }
}

TEST(UniverseGenerator, TheSameSeedGivesTheSameRowsAndNamesStayInvented)
{
    const QList<backend::SimSecurity> base = checkedIn();
    const QList<backend::SimSecurity> a = backend::generatedUniverse(base);
    const QList<backend::SimSecurity> b = backend::generatedUniverse(base);
    const QList<backend::SimSecurity> other = backend::generatedUniverse(base, backend::kUniverseSeed + 1);
    ASSERT_EQ(a.size(), b.size());
    int differ = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].code, b[i].code);
        ASSERT_EQ(a[i].nameCn, b[i].nameCn);
        ASSERT_EQ(a[i].lastClose, b[i].lastClose);
        ASSERT_EQ(a[i].avgVolume, b[i].avgVolume);
        if (i < other.size() && other[i].code != a[i].code)
            ++differ;
    }
    EXPECT_GT(differ, a.size() / 2) << "the seed does not reach the rows";
    // No generated share or fund takes a checked-in firm's name.
    QSet<QString> names;
    for (const auto& s : base)
        names << s.nameCn << s.nameEn;
    for (const auto& s : a)
        EXPECT_FALSE(names.contains(s.nameCn) || names.contains(s.nameEn)) << s.code.toStdString();
}

TEST(UniverseGenerator, DailyLimitsOfTheABoards)
{
    struct Case {
        int block;
        const char* name;
        double limit;
    };
    const Case cases[] = {{101, "琮晞银行", 0.1}, {102, "琮晞银行", 0.1}, {301, "琮晞银行", 0.2},
                          {303, "琮晞银行", 0.2}, {101, "ST琮晞", 0.05},  {102, "*ST琮晞", 0.05},
                          {303, "ST琮晞", 0.2}};
    for (const Case& c : cases) {
        backend::SimSecurity s;
        s.market = 1;
        s.dataType = QStringLiteral("30000");
        s.aBlockType = c.block;
        s.nameCn = QString::fromUtf8(c.name);
        EXPECT_DOUBLE_EQ(backend::aShareDailyLimit(s), c.limit) << c.block << " " << c.name;
    }
}

// Buybacks and short selling: about a third of the large companies buy back, a few of the long
// tail; the large ones may all be sold short, a quarter of the tail (whose records would
// otherwise be made for thousands of stocks).
TEST(UniverseGenerator, TheLargeCompaniesBuyBackMoreOftenThanTheTail)
{
    const QList<backend::SimSecurity> base = checkedIn();
    const QList<backend::SimSecurity> all = base + backend::generatedUniverse(base);
    int large = 0, largeBuyers = 0, small = 0, smallBuyers = 0;
    for (const auto& s : all) {
        if (s.dataType != u"10000" || s.coming)
            continue;
        const bool buyer = backend::buyback::BuybackRecords::buysBack(s);
        if (s.avgTurnover >= backend::buyback::BuybackRecords::kLargeCompanyTurnover) {
            ++large;
            largeBuyers += buyer;
        } else {
            ++small;
            smallBuyers += buyer;
        }
    }
    ASSERT_GT(large, 50);
    ASSERT_GT(small, 1500);
    EXPECT_NEAR(double(largeBuyers) / large, 1.0 / 3, 0.12);
    EXPECT_NEAR(double(smallBuyers) / small, 0.04, 0.02);
    // Short selling likewise: every large company, a quarter of the small ones.
    int shortable = 0;
    for (const auto& s : all)
        if (s.dataType == u"10000" && !s.coming && s.avgTurnover < backend::buyback::BuybackRecords::kLargeCompanyTurnover)
            shortable += backend::buyback::BuybackRecords::shortable(s);
    EXPECT_NEAR(double(shortable) / small, 0.25, 0.05);
    for (const auto& s : base)
        if ((s.dataType == u"10000" || s.dataType == u"10002") && !s.coming)
            EXPECT_TRUE(backend::buyback::BuybackRecords::shortable(s)) << s.code.toStdString();
}

// The live market trades each board within its own limit: a trade asked beyond it is done on it.
TEST(UniverseGenerator, TheLiveMarketTradesEachBoardWithinItsOwnLimit)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    backend::LiveMarket live(market);
    live.setTime(QDateTime::fromString(QStringLiteral("2026-12-13T10:00:00+08:00"), Qt::ISODate)); // a Sunday
    live.start();
    struct Case {
        const char* code;
        double limit;
    };
    for (const Case& c : {Case{"600519.SH", 0.1}, Case{"000001.SZ", 0.1}, Case{"688981.SH", 0.2}, Case{"300750.SZ", 0.2}}) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code);
        const double pre = live.quote(code)->preClose;
        ASSERT_TRUE(live.tradeAt(code, pre * 1.25));
        EXPECT_NEAR(live.quote(code)->last, pre * (1 + c.limit), 0.011);
        ASSERT_TRUE(live.tradeAt(code, pre * 0.75));
        EXPECT_NEAR(live.quote(code)->last, pre * (1 - c.limit), 0.011);
    }
}

// A concept board holds tens of its market's stocks, in the market of real size as in the small
// checked-in one (where it takes at most about half of the few stocks there are).
TEST(UniverseGenerator, ConceptBoardsHoldTensOfStocks)
{
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "small");
        backend::SimulatedMarket market;
        QString error;
        ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error));
        if (full)
            ASSERT_TRUE(market.addSecurities(backend::generatedUniverse(market.securities()), QStringLiteral("-full"), &error))
                << error.toStdString();
        int boards = 0;
        for (const char* type : {"10007", "20007", "30007"}) {
            const QString stockType = QString::fromLatin1(type).left(1) + QStringLiteral("0000");
            const qsizetype stocks = market.ofType(stockType).size();
            for (const backend::SimSecurity* board : market.ofType(QString::fromLatin1(type))) {
                SCOPED_TRACE(board->code.toStdString());
                ++boards;
                const qsizetype members = backend::marketlists::boardMembers(market, *board).size();
                EXPECT_GE(members, std::min<qsizetype>(8, stocks / 4));
                EXPECT_LE(members, full ? 90 : stocks * 7 / 10);
            }
        }
        EXPECT_GE(boards, 3);
    }
}

// In the market of real size a firm whose name says what it does sits in that industry's board
// (a carmaker among the cars or the consumer firms, a bank among the banks or the financials),
// not in one its code picks; the small checked-in market keeps its boards.
TEST(UniverseGenerator, IndustryBoardsHoldTheFirmsTheirNamesPlace)
{
    backend::SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error));
    QHash<QString, int> smallBoards;
    for (const char* type : {"10006", "20006", "30006"})
        smallBoards[QLatin1String(type)] = int(market.ofType(QString::fromLatin1(type)).size());
    ASSERT_TRUE(market.addSecurities(backend::generatedUniverse(market.securities()), QStringLiteral("-full"), &error))
        << error.toStdString();

    QHash<QString, QString> boardOf; // stock code -> its industry's name
    QHash<QString, QSet<QString>> boardNames; // stock data type -> its market's industries
    for (const char* type : {"10006", "20006", "30006"}) {
        const QList<const backend::SimSecurity*> boards = market.ofType(QString::fromLatin1(type));
        EXPECT_GT(boards.size(), smallBoards.value(QLatin1String(type))) << type;
        const QString stockType = QString::fromLatin1(type).left(1) + QStringLiteral("0000");
        for (const backend::SimSecurity* board : boards) {
            boardNames[stockType].insert(board->nameCn);
            for (const backend::SimSecurity* s : backend::marketlists::boardMembers(market, *board)) {
                EXPECT_FALSE(boardOf.contains(s->code)) << s->code.toStdString() << " in two industries";
                boardOf.insert(s->code, board->nameCn);
            }
        }
    }
    const std::pair<const char*, QStringList> kPlaces[] = {
        {"汽车", {QStringLiteral("汽车"), QStringLiteral("非必需性消费")}},
        {"零售", {QStringLiteral("非必需性消费"), QStringLiteral("消费品")}},
        {"食品", {QStringLiteral("必需性消费"), QStringLiteral("消费品"), QStringLiteral("食品饮料")}},
        {"机械", {QStringLiteral("工业"), QStringLiteral("机械设备")}},
        {"物流", {QStringLiteral("工业")}},
        {"化学", {QStringLiteral("原材料业"), QStringLiteral("化工原材料")}},
        {"地产", {QStringLiteral("地产建筑业"), QStringLiteral("房地产")}},
        {"银行", {QStringLiteral("金融业"), QStringLiteral("银行")}},
        {"电力", {QStringLiteral("公用事业")}},
        {"网络", {QStringLiteral("资讯科技业"), QStringLiteral("互联网"), QStringLiteral("计算机")}},
        {"软件", {QStringLiteral("资讯科技业"), QStringLiteral("软件"), QStringLiteral("计算机")}},
    };
    for (const auto& [word, places] : kPlaces) {
        SCOPED_TRACE(word);
        int named = 0, placed = 0;
        for (const backend::SimSecurity& s : market.securities()) {
            if (!s.dataType.endsWith(u"0000") || !s.nameCn.contains(QString::fromUtf8(word)))
                continue;
            const QSet<QString>& here = boardNames.value(s.dataType);
            if (std::none_of(places.begin(), places.end(), [&](const QString& p) { return here.contains(p); }))
                continue; // the market has no such industry
            ++named;
            placed += places.contains(boardOf.value(s.code)) ? 1 : 0;
        }
        EXPECT_GE(named, 20);
        EXPECT_GE(placed, named * 95 / 100) << placed << " of " << named;
    }
}

class FullUniverseServer : public qvtest::BackendServerFixture {};

TEST_F(FullUniverseServer, KeepsEveryCheckedInSecurityAndServesTheWholeMaster)
{
    const QList<backend::SimSecurity> base = checkedIn();
    universe = backend::UniverseSize::Full;
    ASSERT_NO_FATAL_FAILURE(startServer());
    backend::SimulatedMarket& market = server->market();
    EXPECT_GT(market.securities().size(), base.size() + 12000);
    // Every checked-in security keeps its figures; only the composite indices take more
    // constituents.
    for (const auto& s : base) {
        const backend::SimSecurity* f = market.find(s.code);
        ASSERT_TRUE(f) << s.code.toStdString();
        EXPECT_EQ(f->nameCn, s.nameCn);
        EXPECT_EQ(f->lastClose, s.lastClose);
        if (!s.dataType.endsWith(u"0001"))
            EXPECT_EQ(f->avgVolume, s.avgVolume) << s.code.toStdString();
    }
    const backend::SimSecurity* hsci = market.find(QStringLiteral("HSCI.HK"));
    ASSERT_TRUE(hsci);
    EXPECT_GE(hsci->follows.size(), 400);
    double sum = 0;
    for (const auto& [code, weight] : hsci->follows) {
        sum += weight;
        ASSERT_TRUE(market.find(code)) << code.toStdString();
    }
    EXPECT_NEAR(sum, 1.0, 0.01);

    // The served master lists the whole universe under its own version.
    EXPECT_TRUE(market.masterVersion().contains(QStringLiteral("-full")));
    const auto answer = qvtest::BackendProcess::httpsGet(
        QStringLiteral("https://127.0.0.1:%1%2").arg(server->ports().https).arg(backend::SimulatedMarket::kMasterTablePath));
    ASSERT_EQ(answer.status, 200);
    const QJsonObject table = QJsonDocument::fromJson(answer.body).object();
    const QJsonArray rows = table.value(u"data").toArray();
    EXPECT_EQ(table.value(u"total").toInt(), rows.size());
    QSet<QString> listed;
    for (const auto& r : rows)
        listed.insert(r.toArray().at(0).toString());
    for (const auto& s : market.securities())
        ASSERT_TRUE(listed.contains(s.code)) << s.code.toStdString();
}

TEST_F(FullUniverseServer, TestsTakeTheCheckedInUniverseUnlessTheyAsk)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    EXPECT_EQ(server->market().securities().size(), checkedIn().size());
    EXPECT_FALSE(server->market().masterVersion().contains(QStringLiteral("-full")));
}
