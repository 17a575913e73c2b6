// The ranking panel of the hot dashboards: the request of each market, load type and tab, the
// skip rules of delayed-quote users and unforced calls, answers matched to their tab and order,
// rows merged into the data centre, and the panel's rows, cells, selection, tab switch and
// double click.
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "market/hot/QVHotMarketZdVC.h"
#include "market/model/QVHotRankingModel.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/table/QVTableItemDelegate.h"

#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace qv::hotmarket {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of CellText. With it a failed comparison of cells reads like "103.50 in" and the colour name
// instead of a dump of bytes.
inline void PrintTo(const CellText& t, std::ostream* os) { *os << t.text.toStdString() << " in " << t.colorName.toStdString(); }
} // namespace qv::hotmarket

namespace {

// One answered security, with the figures as text because the message fields are text too. The
// pointers are not owned, so they are meant for string literals. Speed has a default because the
// tests set just code, price and change.
struct Row {
    const char* code;
    const char* last;
    const char* change;
    const char* speed = "0.10";
};

// Builds an answer in the order of the given rows, which is the order the lists are expected to
// keep. All rows share one data type, and the name is "N" plus the code, so a row's name can be
// told from its code.
HqDetailBySecurityCodesResponse rowsOf(const QList<Row>& rows, const char* dataType = "10000")
{
    HqDetailBySecurityCodesResponse out;
    for (const Row& r : rows) {
        auto* vo = out.add_data();
        vo->set_securitycode(r.code);
        vo->set_datatype(dataType);
        vo->set_name(std::string("N") + r.code);
        vo->set_lastprice(r.last);
        vo->set_highandlowlimited(r.change);
        // The snapshot derives its change from price and previous close: a consistent pair.
        const double last = QString::fromLatin1(r.last).toDouble();
        const double change = QString::fromLatin1(r.change).toDouble();
        // Undoes the percentage: 103.50 at 3.50 gives 103.50 / 1.035 = 100.000000, and 9.88 at
        // -1.20 gives 9.88 / 0.988 = 10.000000. Six decimals keep the rounding of this step out of
        // a change shown with two. A change of -100 would divide by zero, so no row may use it.
        vo->set_precloseprice(QString::number(last / (1 + change / 100), 'f', 6).toStdString());
        vo->set_speed(r.speed);
    }
    return out;
}

// Puts a recorder in place of the model's sender, so requests end up in the vector in sending
// order. The lambda keeps the bare pointer, so the vector has to be alive whenever the model
// sends. Several models may record into one vector if it is cleared in between.
void capturing(QVHotRankingRequests& model, std::vector<Sent>* sent)
{
    model.setRequestSender([sent](int connection, int type, const google::protobuf::Message& m, const QString& id) {
        // The message comes in as a reference to its base class. New() makes an empty message of
        // the same concrete type, which lets the tests read the copy back as the real request
        // after the call has returned.
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent->push_back({connection, type, copy, id});
    });
}

// The order is the last part of a request id: "someone__tab0__DESC" gives "DESC". An id without
// the separator comes back whole and so matches neither order.
QString orderOf(const Sent& s) { return s.id.split(QStringLiteral("__")).last(); }

} // namespace

// Stands in for the page that owns the panel and keeps each reported selection in order. Tests
// compare the table by address, which tells the gainers' table from the losers'.
struct HotRankingPageStub : MarketSendDataDelegate {
    struct Pick {
        QObject* table;
        QString code;
        qint64 row;
    };
    QList<Pick> picks;
    void hotMarketTableViewDidSelectedItem(QObject* table, const QVStockItem& item, qint64 row) override
    {
        picks.append({table, item.securityCode(), row});
    }
};

// The quote level, the US display right and the session type live in process-wide objects, so each
// test starts from known values and puts them back. A test may change them freely in between.
class HotRanking : public ::testing::Test {
protected:
    void SetUp() override
    {
        setHkLevel("LV2");
        UserModel::currentUser().marketPermission().displayUSMarket = true;
    }
    // Runs even after a failed assertion, so a test that stops early cannot leave a delayed level
    // or a hidden US market to the next one. The session type is changed by the US tabs test alone
    // and is put back here.
    void TearDown() override
    {
        setHkLevel("LV2");
        UserModel::currentUser().marketPermission().displayUSMarket = true;
        QVClientConfig::shareClientConfig().setBefAfterMarketType(0);
    }
    // Answers the last request of an order with rows.
    static void answerLast(QVHotRankingRequests& model, const std::vector<Sent>& sent, const QString& order,
                           const google::protobuf::Message& rows)
    {
        // Searches from the newest request backwards. After a tab switch the vector can still hold
        // older requests of the same order, and an answer to one of those would be dropped because
        // of its tab.
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (orderOf(*it) == order) {
                // The answer carries the type and id of the recorded request and takes the model's
                // normal entry, so the matching of owner, tab and order is exercised each time
                // rather than bypassed.
                model.handleAnswer(it->type, answer(it->id, &rows));
                return;
            }
        // FAIL leaves this helper but not the test that called it, so the checks after the call
        // still run and may fail as a consequence.
        FAIL() << "no request of order " << order.toStdString();
    }
};

TEST_F(HotRanking, EachMarketLoadTypeAndTabAsksItsRequestInBothOrders)
{
    struct Case {
        qint64 market, load;
        int tab;
        bool usShown;
        int type;
        const char* key;      // 10024/10045/10032/43/44
        const char* listType; // 10024/10045 ("" none)
    };
    // Each row names the inputs first, then what must be sent. {0, 1, 1, true, 43, ...} is market
    // 0, load type 1, tab 1 with US shown, which asks type 43. Without US display, market 2 falls
    // back: tab 1 of load type 0 asks 10024 instead of 10038, and tab 0 of load type 1 asks 44
    // instead of 10024.
    const Case cases[] = {
        {0, 0, 0, true, 10024, "highAndLowLimited", "4"}, {0, 0, 1, true, 10032, "highAndLowLimited", ""},
        {0, 1, 0, true, 10024, "speed", "4"},             {0, 1, 1, true, 43, "highAndLowLimited", ""},
        {1, 0, 0, true, 10045, "highAndLowLimited", "6"}, {1, 0, 1, true, 10045, "highAndLowLimited", "11"},
        {1, 0, 2, true, 10045, "highAndLowLimited", "13"}, {1, 0, 3, true, 10045, "highAndLowLimited", ""},
        {1, 1, 0, true, 10045, "speed", "6"},             {2, 0, 0, true, 10024, "highAndLowLimited", "5"},
        {2, 0, 1, true, 10038, "", ""},                   {2, 0, 1, false, 10024, "highAndLowLimited", "5"},
        {2, 1, 0, true, 10024, "speed", "5"},             {2, 1, 0, false, 44, "highAndLowLimited", ""},
        {2, 1, 1, true, 44, "highAndLowLimited", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "market " << c.market << " load " << c.load << " tab " << c.tab << " us "
                                        << c.usShown);
        // Set before the model is built, so the right holds whether it is read on construction or
        // when the request is made.
        UserModel::currentUser().marketPermission().displayUSMarket = c.usShown;
        QVHotRankingRequests model(c.market, c.load);
        std::vector<Sent> sent;
        capturing(model, &sent);
        model.setCurrentIndex(c.tab);
        // A forced call on a fresh model keeps the skip rules out of this test, so both lists must
        // go out in each case.
        model.refreshData(true);
        ASSERT_EQ(sent.size(), 2u);
        // The ascending list goes out first. Other tests build on this: where they take the last
        // recorded request, they mean the descending one.
        EXPECT_EQ(orderOf(sent[0]), QStringLiteral("ASC"));
        EXPECT_EQ(orderOf(sent[1]), QStringLiteral("DESC"));
        for (const Sent& s : sent) {
            EXPECT_EQ(s.type, c.type);
            EXPECT_EQ(s.connection, 1);
            // The id must name this very model, since an answer is accepted by its id and one that
            // belongs to another object is ignored.
            EXPECT_TRUE(CommonTools::judgeRequestIDHandleByObject(s.id, &model));
            const QString order = orderOf(s);
            switch (c.type) {
            case 10024:
            case 10045: {
                const auto& m = as<HqPublicQueryAllListRequest>(s);
                EXPECT_EQ(m.key(), c.key);
                EXPECT_EQ(m.listtype(), c.listType);
                // Type 10024 asks for version 2 of the interface, while 10045 leaves the field
                // empty. The two share one message class, so the difference would be easy to lose
                // when their code is merged.
                EXPECT_EQ(m.apiversion(), c.type == 10024 ? "2" : "");
                EXPECT_EQ(m.limit(), "10");
                EXPECT_EQ(m.offset(), "0");
                EXPECT_EQ(QString::fromStdString(m.order()), order);
                break;
            }
            // For 10032, 43 and 10038 the order is checked through the request id alone. The
            // messages of 10024, 10045 and 44 are also checked for their own order field.
            case 10032:
                EXPECT_EQ(as<HqPublicQuerySecurityConnRequest>(s).key(), c.key);
                EXPECT_EQ(as<HqPublicQuerySecurityConnRequest>(s).apiversion(), "2");
                break;
            case 43:
                EXPECT_EQ(as<HqPublicQueryHKETFBlockRequest>(s).key(), c.key);
                EXPECT_EQ(as<HqPublicQueryHKETFBlockRequest>(s).limit(), "10");
                break;
            case 44: {
                const auto& m = as<HqPublicQueryUsETFBlockRequest>(s);
                EXPECT_EQ(m.key(), c.key);
                EXPECT_EQ(m.code(), "");
                EXPECT_EQ(m.type(), "0");
                EXPECT_EQ(QString::fromStdString(m.order()), order);
                break;
            }
            case 10038:
                EXPECT_EQ(as<HqPublicQueryPUpLowListRequest>(s).ptype(), "");
                EXPECT_EQ(as<HqPublicQueryPUpLowListRequest>(s).limit(), "10");
                break;
            }
        }
    }
    // A market without a ranking answers 0, which stands for no request type.
    QVHotRankingRequests other(5, 0);
    EXPECT_EQ(other.requestTypeForTab(0), 0);
}

// Each case runs the same course: fill both lists, call unforced, call forced while answers may be
// outstanding, answer, then call forced again. The count after each step shows which rule held a
// request back.
TEST_F(HotRanking, UnforcedCallsSkipWhatDelayedUsersAndFilledListsDoNotNeed)
{
    const auto rows = rowsOf({{"00700.HK", "380.2", "1.20"}});
    struct Case {
        const char* level;
        qint64 market, load;
        int tab;
        int unforcedWhenFilled; // requests of an unforced call with both lists filled
    };
    const Case cases[] = {
        {"BMP", 0, 0, 0, 0},  // 10024, delayed Hong Kong user
        {"LV2", 0, 0, 0, 2},  // 10024, real-time: always both
        {"BMP", 0, 1, 1, 0},  // 43 is answered rows too
        {"LV2", 1, 0, 0, 0},  // 10045: never unforced once filled
        {"BMP", 2, 0, 0, 2},  // US 10024: the Hong Kong level does not matter
        {"LV2", 2, 1, 1, 0},  // 44
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " market " << c.market << " load " << c.load << " tab " << c.tab);
        setHkLevel(c.level);
        QVHotRankingRequests model(c.market, c.load);
        std::vector<Sent> sent;
        capturing(model, &sent);
        model.setCurrentIndex(c.tab);
        model.refreshData(false);
        ASSERT_EQ(sent.size(), 2u) << "empty lists are always asked for";
        answerLast(model, sent, QStringLiteral("ASC"), rows);
        answerLast(model, sent, QStringLiteral("DESC"), rows);
        ASSERT_EQ(model.ascArray().size(), 1);
        ASSERT_EQ(model.descArray().size(), 1);
        sent.clear();
        // The answers above have settled both requests and filled both lists, so what is sent here
        // depends on the skip rules alone: either both lists or none.
        model.refreshData(false);
        EXPECT_EQ(int(sent.size()), c.unforcedWhenFilled);
        // A forced call before those answers came: each list goes out once, by whichever call
        // asked for it first.
        model.refreshData(true);
        // The vector is not cleared after the unforced call, so this is the sum of both calls.
        // Real-time Hong Kong gives 2 + 0, because its requests are still pending, and a delayed
        // user gives 0 + 2.
        EXPECT_EQ(sent.size(), 2u) << "a list still on its way is not asked again";
        // Settles the pending requests. Without these answers the forced call below would find
        // both lists still on their way and send nothing.
        answerLast(model, sent, QStringLiteral("ASC"), rows);
        answerLast(model, sent, QStringLiteral("DESC"), rows);
        sent.clear();
        model.refreshData(true);
        EXPECT_EQ(sent.size(), 2u) << "a forced call asks for both";
    }
}

TEST_F(HotRanking, AnswersKeepOrEmptyByTypeAndOnlyTheirTabsAnswerIsTaken)
{
    const auto two = rowsOf({{"00700.HK", "380.2", "1.20"}, {"00005.HK", "61.5", "0.40"}});
    const HqDetailBySecurityCodesResponse none;

    // An empty 10024 answer keeps the rows; an empty 44 answer empties the list.
    QVHotRankingRequests hk(0, 0);
    std::vector<Sent> sent;
    capturing(hk, &sent);
    hk.refreshData(true);
    answerLast(hk, sent, QStringLiteral("DESC"), two);
    // Answers the same request a second time, now without rows. The two rows of the first answer
    // must survive it.
    answerLast(hk, sent, QStringLiteral("DESC"), none);
    EXPECT_EQ(hk.descArray().size(), 2);

    // With US display off, load type 1 of market 2 asks type 44 on tab 0 already, so the test
    // reaches that type without a tab switch.
    UserModel::currentUser().marketPermission().displayUSMarket = false;
    QVHotRankingRequests etf(2, 1);
    std::vector<Sent> etfSent;
    capturing(etf, &etfSent);
    etf.refreshData(true);
    ASSERT_EQ(etfSent.back().type, 44);
    answerLast(etf, etfSent, QStringLiteral("ASC"), rowsOf({{"SPY", "480.1", "-0.30"}}, "20002"));
    EXPECT_EQ(etf.ascArray().size(), 1);
    answerLast(etf, etfSent, QStringLiteral("ASC"), none);
    EXPECT_TRUE(etf.ascArray().isEmpty());

    // A 10024 answer asked for tab 0 that arrives once tab 1 shows is dropped; so is a 10045
    // answer of another tab (each answer carries its tab).
    sent.clear();
    QVHotRankingRequests ashare(1, 0);
    capturing(ashare, &sent);
    ashare.refreshData(true);
    const Sent tab0 = sent.back();
    // Both tabs ask type 10045 and differ in the list type, "6" and "11". The type therefore
    // cannot tell their answers apart, and the tab inside the id has to.
    ashare.setCurrentIndex(1);
    ashare.clearLists();
    ashare.handleAnswer(tab0.type, answer(tab0.id, &two));
    EXPECT_TRUE(ashare.descArray().isEmpty());
    // The counterpart: the same two rows are taken once tab 1 has asked for them. This shows that
    // the list above stayed empty because of the tab and not because of the rows.
    ashare.refreshData(true);
    ashare.handleAnswer(sent.back().type, answer(sent.back().id, &two));
    EXPECT_EQ(ashare.descArray().size(), 2);

    sent.clear();
    QVHotRankingRequests late(0, 0);
    capturing(late, &sent);
    late.refreshData(true);
    late.setCurrentIndex(1);
    late.handleAnswer(sent.back().type, answer(sent.back().id, &two));
    EXPECT_TRUE(late.descArray().isEmpty());

    // Foreign ids, errors and an order that is neither change nothing.
    late.setCurrentIndex(0);
    late.handleAnswer(10024, answer(QStringLiteral("someone__tab0__DESC"), &two));
    late.handleAnswer(10024, answer(sent.back().id, &two, 5));
    QString odd = sent.back().id;
    // Changes just the order at the end of a genuine id, so owner and tab still match and the
    // unknown order alone must stop the answer.
    odd.replace(QStringLiteral("__DESC"), QStringLiteral("__UP"));
    late.handleAnswer(10024, answer(odd, &two));
    EXPECT_TRUE(late.descArray().isEmpty());
    EXPECT_TRUE(late.ascArray().isEmpty());
}

TEST_F(HotRanking, RowsUpdateTheSharedSnapshotsAndTheFirstGainerIsPickedOnce)
{
    QVHotRankingRequests model(0, 0);
    std::vector<Sent> sent;
    capturing(model, &sent);
    int firsts = 0;
    QString firstCode;
    // The callback counts its calls and keeps the last code. A second call would therefore show
    // both in the count and in a changed code.
    model.firstDescending = [&](const std::shared_ptr<QVStockModel>& s) {
        ++firsts;
        firstCode = s->securityCode();
    };
    model.refreshData(true);
    answerLast(model, sent, QStringLiteral("ASC"), rowsOf({{"00005.HK", "61.50", "-0.80"}}));
    EXPECT_EQ(firsts, 0) << "the ascending list never selects";
    answerLast(model, sent, QStringLiteral("DESC"), rowsOf({{"00700.HK", "381.40", "2.31"}}));
    // Puts another security first in the descending list. The list is replaced, but the callback
    // must stay silent, or each refresh would pull the user's selection away. It also updates
    // 00005.HK, which the ascending answer had left at 61.50.
    answerLast(model, sent, QStringLiteral("DESC"), rowsOf({{"00005.HK", "62.00", "0.10"}}));
    EXPECT_EQ(firsts, 1);
    EXPECT_EQ(firstCode, QStringLiteral("00700.HK"));
    EXPECT_TRUE(model.isAlreadyLoad());

    const auto shared = QVDataCenter::shareInstance().getStockWithStockCode(QStringLiteral("00005.HK"), QStringLiteral("10000"));
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->textForKey(QStringLiteral("lastPrice")), QStringLiteral("62.00"));
    // Compares addresses, not values. A copy would show 62.00 too, but would miss later updates of
    // the shared snapshot.
    EXPECT_EQ(model.descArray().first().get(), shared.get()) << "the list holds the data centre's snapshot";

    // The speed panel (load type 1) never selects by itself.
    QVHotRankingRequests speed(0, 1);
    std::vector<Sent> speedSent;
    capturing(speed, &speedSent);
    // Uses the same counter as the first model, so a count that stays at 1 proves that this
    // callback did not run.
    speed.firstDescending = [&](const std::shared_ptr<QVStockModel>&) { ++firsts; };
    speed.refreshData(true);
    answerLast(speed, speedSent, QStringLiteral("DESC"), rowsOf({{"00700.HK", "381.40", "2.31"}}));
    EXPECT_EQ(firsts, 1);
}

// These helpers depend on their arguments alone, so the test needs no fixture and no market
// rights.
TEST(HotRankingTexts, SignsColoursCodesAndRows)
{
    using namespace qv::hotmarket;
    struct Case {
        const char* in;
        const char* text;
        // A reference to one of the named colour constants, which outlive the table.
        const QString& colour;
    };
    // A plus is added to positive values only: "3.5" becomes "+3.5", while zero stays bare and a
    // negative value keeps its own minus. A trailing percent sign does not hinder reading the
    // number. Placeholder and empty text pass unchanged in the neutral colour.
    const Case cases[] = {{"0.00", "0.00", kStopColor}, {"-1.2", "-1.2", kFallColor}, {"3.5", "+3.5", kRiseColor},
                          {"2.31%", "+2.31%", kRiseColor}, {"--", "--", kStopColor}, {"", "", kStopColor}};
    for (const Case& c : cases) {
        EXPECT_EQ(signedText(QString::fromLatin1(c.in)), QString::fromLatin1(c.text)) << c.in;
        EXPECT_EQ(signColorName(QString::fromLatin1(c.in)), c.colour) << c.in;
    }
    // Percentages read alike in every panel: signed, two decimals, "%".
    const struct {
        const char* in;
        bool withSign;
        const char* shown;
    } percents[] = {{"1.570", true, "+1.57%"}, {"0.45", true, "+0.45%"}, {"-0.72", true, "-0.72%"}, {"0", true, "0.00%"},
                    {"0.00", false, "0.00%"},  {"2.31%", true, "+2.31%"}, {"12.3", false, "12.30%"}, {"", true, "--"},
                    {"--", true, "--"},        {"abc", true, "abc"}};
    for (const auto& p : percents)
        EXPECT_EQ(percentCellText(QString::fromLatin1(p.in), p.withSign), QString::fromLatin1(p.shown)) << p.in;
    EXPECT_EQ(codeWithoutSuffix(QStringLiteral("000001.SZ")), QStringLiteral("000001"));
    EXPECT_EQ(codeWithoutSuffix(QStringLiteral("AAPL")), QStringLiteral("AAPL"));
    EXPECT_EQ(rankingRowsForHeight(300), 11);
    // Heights of 264 and 280 both give 10 rows and 300 gives 11, so a remainder too small for a
    // row is not counted. When no whole row fits, the result is 10 rather than 0, so the table has
    // rows before it has a size.
    EXPECT_EQ(rankingRowsForHeight(264), 10);
    EXPECT_EQ(rankingRowsForHeight(280), 10);
    EXPECT_EQ(rankingRowsForHeight(47), 10) << "not one whole row";
    EXPECT_EQ(rankingRowsForHeight(0), 10) << "before the first layout";
}

// Drives the real widget with recorded requests and a recording page, so a test can follow an
// answer through to cells and selection.
class HotRankingPanel : public HotRanking {
protected:
    std::unique_ptr<QVHotMarketZdVC> panel;
    std::vector<Sent> sent;
    HotRankingPageStub page;

    // The recorder has to be in place before viewDidLoad, which already sends the first two
    // requests. The delegate is set before an answer can select a row. The default height of 525
    // leaves 500 for the tables.
    void make(qint64 market, qint64 load, int height = 525)
    {
        panel.reset(QVHotMarketZdVC::initHotMarketZdVCWithMarketType(market, load));
        capturing(panel->requests(), &sent);
        panel->setDelegate(&page);
        panel->resize(360, height);
        panel->viewDidLoad();
        panel->show();
    }
    // Takes the descending rows first, although the ascending request was sent first. On a panel
    // of load type 0 the first filled descending list also selects its top row, so a test that
    // counts selections has to expect that one or clear it.
    void fill(const QList<Row>& desc, const QList<Row>& asc)
    {
        answerLast(panel->requests(), sent, QStringLiteral("DESC"), rowsOf(desc));
        answerLast(panel->requests(), sent, QStringLiteral("ASC"), rowsOf(asc));
    }
};

TEST_F(HotRankingPanel, RowsFitTheBottomAreaAndCellsShowTheRanking)
{
    make(0, 0);
    EXPECT_EQ(panel->bottomView()->height(), 500);
    EXPECT_EQ(panel->numberOfRow(), 10);
    ASSERT_EQ(sent.size(), 2u) << "the first, unforced request";
    // Chosen for one gainer, one flat row and one loser. The previous close of the first works out
    // as 100, so its derived change is 3.5 percent.
    fill({{"00700.HK", "103.50", "3.50"}, {"00005.HK", "61.50", "0.00"}}, {{"000001.SZ", "9.88", "-1.20"}});

    const QVHotZdTableCell top = panel->cellForRow(true, 0);
    EXPECT_EQ(top.code.text, QStringLiteral("00700"));
    EXPECT_EQ(top.zd, (qv::hotmarket::CellText{QStringLiteral("103.50"), qv::hotmarket::kRiseColor}));
    // The change as the snapshot derives it from price and previous close, signed and coloured.
    EXPECT_TRUE(top.zdf.text.startsWith(QStringLiteral("+3.5"))) << top.zdf.text.toStdString();
    EXPECT_EQ(top.zdf.colorName, qv::hotmarket::kRiseColor);
    const QVHotZdTableCell flat = panel->cellForRow(true, 1);
    EXPECT_TRUE(flat.zdf.text.startsWith(QStringLiteral("0.00"))) << flat.zdf.text.toStdString();
    EXPECT_EQ(flat.zdf.colorName, qv::hotmarket::kStopColor);
    EXPECT_EQ(flat.zd.colorName, qv::hotmarket::kStopColor);
    // Percentages of two decimals with their sign, like the dashboard's other panels (never the
    // price's three decimals of a Hong Kong stock).
    const QRegularExpression percent(QStringLiteral("^[+-]?\\d+\\.\\d\\d%$"));
    EXPECT_TRUE(percent.match(top.zdf.text).hasMatch()) << top.zdf.text.toStdString();
    EXPECT_TRUE(percent.match(flat.zdf.text).hasMatch()) << flat.zdf.text.toStdString();
    const QVHotZdTableCell loser = panel->cellForRow(false, 0);
    EXPECT_EQ(loser.code.text, QStringLiteral("000001"));
    EXPECT_TRUE(loser.zdf.text.startsWith(QStringLiteral("-1.2"))) << loser.zdf.text.toStdString();
    EXPECT_EQ(loser.zdf.colorName, qv::hotmarket::kFallColor);
    // The ascending list has one row, so its second is filled up with placeholders. The table
    // keeps its full number of rows whatever the answer holds.
    EXPECT_EQ(panel->cellForRow(false, 1).code.text, QStringLiteral("--"));
    EXPECT_EQ(panel->descTableView()->model()->rowCount(), 10);
    // Ties the view's model to cellForRow: the fourth column must show the same text as the change
    // cell checked above.
    EXPECT_EQ(panel->descTableView()->model()->index(0, 3).data().toString(), top.zdf.text);

    // Thirty more pixels make room for an eleventh row. The model's row count must follow the
    // resize at once, and the new row, index 10, is a placeholder because just two securities were
    // answered.
    panel->resize(360, 555);
    EXPECT_EQ(panel->numberOfRow(), 11);
    EXPECT_EQ(panel->descTableView()->model()->rowCount(), 11);
    EXPECT_EQ(panel->cellForRow(true, 10).name.text, QStringLiteral("--"));

    // The first gainer was chosen by the panel itself, once.
    ASSERT_EQ(page.picks.size(), 1);
    EXPECT_EQ(page.picks[0].code, QStringLiteral("00700.HK"));
    EXPECT_EQ(page.picks[0].row, 0);
    EXPECT_EQ(panel->DESCSelRow(), 0);
    // A new top gainer arrives while a row is selected already. The page must not be told again.
    fill({{"00005.HK", "61.50", "0.00"}}, {});
    EXPECT_EQ(page.picks.size(), 1);
}

// The name takes the room the code and the figures leave: a long ETF name stands whole in a
// panel of a third of a wide screen, and the code and figures keep their own widths.
TEST_F(HotRankingPanel, TheNameColumnTakesTheRoomTheCodeAndFiguresLeave)
{
    make(2, 1);
    panel->resize(600, 300);
    for (QVTableView* table : {panel->descTableView(), panel->ascTableView()}) {
        const QFontMetrics fm(table->font());
        const int margins = 2 * QVTableItemDelegate::kTextMargin;
        // Widths are measured with the table's own font plus the text margin on both sides, so the
        // check holds for whatever font the platform supplies.
        EXPECT_GE(table->columnWidth(0), fm.horizontalAdvance(QStringLiteral("GOOGL")) + margins);
        EXPECT_GE(table->columnWidth(1), fm.horizontalAdvance(QString::fromUtf8("三倍做空高收益债ETF-Aldergate")) + margins);
        EXPECT_GE(table->columnWidth(2), fm.horizontalAdvance(QStringLiteral("5000.000")) + margins);
        EXPECT_GE(table->columnWidth(3), fm.horizontalAdvance(QStringLiteral("+100.00%")) + margins);
        // The four columns must fill the viewport exactly: a larger sum would cut off or scroll
        // the figures, a smaller one would leave a gap.
        EXPECT_EQ(table->columnWidth(0) + table->columnWidth(1) + table->columnWidth(2) + table->columnWidth(3),
                  table->viewport()->width());
    }
}

TEST_F(HotRankingPanel, OneHighlightAcrossBothTables)
{
    make(0, 0);
    fill({{"00700.HK", "381.40", "3.5"}, {"00005.HK", "61.50", "0.2"}}, {{"00388.HK", "300.0", "-1.2"}});
    // Filling the panel has already reported the first gainer. Clearing it lets the counts below
    // start at zero.
    page.picks.clear();

    panel->tableViewSelectionDidChange(panel->descTableView(), 1);
    ASSERT_EQ(page.picks.size(), 1);
    EXPECT_EQ(page.picks[0].code, QStringLiteral("00005.HK"));
    EXPECT_EQ(page.picks[0].table, panel->descTableView());
    EXPECT_EQ(panel->ASCSelRow(), -1);

    // Choosing a loser takes the selection off the gainers, where -1 means that no row is
    // selected. The page hears of the new row but not of the cleared one.
    panel->tableViewSelectionDidChange(panel->ascTableView(), 0);
    EXPECT_EQ(page.picks.size(), 2);
    EXPECT_EQ(panel->DESCSelRow(), -1);
    EXPECT_EQ(panel->ASCSelRow(), 0);

    // The same row again: nothing.
    panel->tableViewSelectionDidChange(panel->ascTableView(), 0);
    EXPECT_EQ(page.picks.size(), 2);

    // A placeholder row marks and reports nothing but still clears the other table.
    panel->tableViewSelectionDidChange(panel->descTableView(), 1);
    panel->tableViewSelectionDidChange(panel->ascTableView(), 5);
    EXPECT_EQ(page.picks.size(), 3);
    EXPECT_EQ(panel->DESCSelRow(), -1);
    EXPECT_EQ(panel->ASCSelRow(), 5);
    // The table may have no view for that row, so the pointer is tested first. Either way the row
    // must not be highlighted.
    EXPECT_FALSE(panel->ascTableView()->rowViewAtRow(5) && panel->ascTableView()->rowViewAtRow(5)->isChoosed());
}

TEST_F(HotRankingPanel, ATabSwitchEmptiesAndAsksAtOnce)
{
    make(0, 0);
    fill({{"00700.HK", "381.40", "3.5"}}, {{"00388.HK", "300.0", "-1.2"}});
    // From here on the vector holds just what the tab switch itself sends.
    sent.clear();
    panel->tabMenu()->selectTab(1);
    EXPECT_EQ(panel->currentIndex(), 1);
    EXPECT_EQ(panel->cellForRow(true, 0).code.text, QStringLiteral("--"));
    EXPECT_TRUE(panel->judgeIsEmptyTable());
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, 10032);
    EXPECT_EQ(panel->DESCSelRow(), -1);

    // A double click on the empty table opens the stock page without a security.
    QList<std::pair<int, QVariant>> switches;
    // The hook is shared by the whole process and captures a local list by reference, so it is
    // taken away before the test can end. That is why the checks on the list come after the reset
    // and not between the clicks.
    CommonToolsUI::hooks().switchToModule = [&](int module, const QVariant& stock) { switches.append({module, stock}); };
    panel->doubleClickRow(panel->descTableView(), 0);
    fill({{"00981.HK", "20.10", "4.0"}}, {});
    panel->doubleClickRow(panel->descTableView(), 0);
    // A double click outside the rows reports row -1 and must be ignored, so three calls lead to
    // two switches.
    panel->doubleClickRow(panel->descTableView(), -1);
    CommonToolsUI::hooks().switchToModule = nullptr;
    ASSERT_EQ(switches.size(), 2);
    EXPECT_EQ(switches[0].first, 1);
    EXPECT_FALSE(switches[0].second.isValid());
    EXPECT_EQ(switches[1].second.value<QVStockItem>().securityCode(), QStringLiteral("00981.HK"));
}

TEST_F(HotRankingPanel, UsTabsFollowTheDisplayRightAndTheExtendedSession)
{
    // Set before the panel is built, because the title of the second tab is chosen from it at that
    // moment.
    QVClientConfig::shareClientConfig().setBefAfterMarketType(-1);
    make(2, 0);
    EXPECT_EQ(panel->tabMenu()->count(), 2);
    EXPECT_EQ(panel->tabMenu()->buttonAt(1)->title(), QStringLiteral("盘前涨跌幅"));
    QVClientConfig::shareClientConfig().setBefAfterMarketType(2);
    // The new value has to be stored before this is posted, since the notification carries nothing
    // but its name here.
    QVNotificationCenter::defaultCenter().postNotification(QVClientConfig::KStockBefAfterMarketNotification);
    EXPECT_EQ(panel->tabMenu()->buttonAt(1)->title(), QStringLiteral("盘后涨跌幅"));

    // The extended-session tab shows a percent sign on its changes.
    sent.clear();
    panel->tabMenu()->selectTab(1);
    ASSERT_EQ(sent.back().type, 10038);
    HqPublicQueryPUpLowListResponse ext;
    // The same change comes once bare and once with a percent sign, and both must end as "+2.31%".
    // The two entries share one code and still make two rows.
    for (const char* change : {"2.31", "2.31%"}) {
        auto* vo = ext.add_data();
        vo->set_securitycode("AAPL");
        vo->set_datatype("20000");
        vo->set_highandlowlimited(change);
    }
    panel->requests().handleAnswer(10038, answer(sent.back().id, &ext));
    EXPECT_EQ(panel->cellForRow(true, 0).zdf.text, QStringLiteral("+2.31%"));
    EXPECT_EQ(panel->cellForRow(true, 1).zdf.text, QStringLiteral("+2.31%"));

    // Without US display: one tab, and the ETF panel moves to its ETF list.
    UserModel::currentUser().marketPermission().displayUSMarket = false;
    // The right is changed first and the handler is then called directly. The panel stands on tab
    // 1, which no longer exists, so it must fall back to tab 0.
    panel->switchUSStockNotiEvent();
    EXPECT_EQ(panel->tabMenu()->count(), 1);
    EXPECT_EQ(panel->currentIndex(), 0);
    std::unique_ptr<QVHotMarketZdVC> etf(QVHotMarketZdVC::initHotMarketZdVCWithMarketType(2, 1));
    std::vector<Sent> etfSent;
    capturing(etf->requests(), &etfSent);
    etf->viewDidLoad();
    etf->switchUSStockNotiEvent();
    // The index names the kind of list, not the position of the button: the ETF list keeps index 1
    // although its button is now the first. Code that maps one to the other must not take them as
    // equal.
    EXPECT_EQ(etf->currentIndex(), 1);
    EXPECT_EQ(etf->tabMenu()->buttonAt(0)->title(), QStringLiteral("ETF涨跌"));
    EXPECT_EQ(etfSent.back().type, 44);
}
