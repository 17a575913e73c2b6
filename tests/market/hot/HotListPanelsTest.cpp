// The dashboard's list panels: turnover (rate, amount, volume ratio) and swing with order
// imbalance: rows that fit and the limit they ask for, tabs by market and right, the delayed-quote
// rule, cells, the remembered row across refreshes, double clicks and the more button.
#include "data/security/QVStockItem.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "market/hot/QVHKHotMarketTurnOver.h"
#include "market/hot/QVHotMarketSwingCommittee.h"
#include "market/model/QVHotMarketServices.h"
#include "net/ranking/QVRankingServices.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVButton.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace marketlisttest;

namespace {

// Codes count up from 700 behind a fixed zero: row 0 is "0700.HK" and row 9 is "0709.HK". An empty
// suffix gives bare codes, and n = 0 gives an answer without rows.
HqDetailBySecurityCodesResponse listRows(int n, const char* suffix = ".HK")
{
    HqDetailBySecurityCodesResponse out;
    for (int i = 0; i < n; ++i) {
        auto* vo = out.add_data();
        vo->set_securitycode(QStringLiteral("0%1%2").arg(700 + i).arg(QLatin1String(suffix)).toStdString());
        vo->set_datatype("10000");
        vo->set_name(QStringLiteral("S%1").arg(i).toStdString());
        vo->set_lastprice("10.00");
        vo->set_highandlowlimited("1.25");
        vo->set_turnoverratio("0.85%");
        vo->set_turnover("123456789.00");
    }
    return out;
}

// Takes the panels' common base, so it serves both turnover and swing. The lambda keeps the bare
// pointer, so the vector has to outlive the panel.
void capturingList(QVHotMarketRankListPanel& panel, std::vector<Sent>* sent)
{
    panel.setRequestSender([sent](int connection, int type, const google::protobuf::Message& m, const QString& id) {
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent->push_back({connection, type, copy, id});
    });
}

} // namespace

// One sent vector serves all the panels a test creates. last() and reply() look at its newest
// entry, so a panel must be answered before another panel sends, or the id will belong to the
// wrong one.
class HotListPanels : public ::testing::Test {
protected:
    std::vector<Sent> sent;
    void SetUp() override { setHkLevel("LV2"); }
    void TearDown() override
    {
        setHkLevel("LV2");
        // The tests' service and module hooks capture locals by reference, so they are dropped
        // before those locals can be reached by a later test.
        qv::HotMarketServices::current() = {};
        CommonToolsUI::hooks().switchToModule = nullptr;
    }
    // The capture is in place before the panel loads, so its first request is recorded too. The
    // caller owns the panel; as a local of the test it is gone before the fixture's sent is
    // destroyed.
    template <class Panel>
    std::unique_ptr<Panel> make(qint64 market, int bodyHeight = 264)
    {
        auto panel = std::make_unique<Panel>(market);
        capturingList(*panel, &sent);
        panel->resize(420, 24 + bodyHeight);
        panel->viewDidLoad();
        panel->show();
        return panel;
    }
    // Hands the answer over under the request type it was asked with, because the panels differ
    // here: turnover asks on 10024 and A-share swing on 10045.
    void reply(QVHotMarketRankListPanel& panel, const HqDetailBySecurityCodesResponse& rows)
    {
        panel.requests().handleAnswer(sent.back().type, answer(sent.back().id, &rows));
    }
    // Both request types carry the same message class, so this one accessor reads turnover and
    // swing requests alike. sent must not be empty.
    const HqPublicQueryAllListRequest& last() const { return as<HqPublicQueryAllListRequest>(sent.back()); }
};

TEST_F(HotListPanels, RowsThatFitSetTheLimit)
{
    struct Case {
        int body;
        const char* limit;
    };
    // Ten is the floor: bodies of 47 and 0 still ask for "10", and so do 264 and 280. The body of
    // 300 has room for one more row and asks for "11".
    for (const Case c : {Case{264, "10"}, Case{280, "10"}, Case{300, "11"}, Case{47, "10"}, Case{0, "10"}}) {
        SCOPED_TRACE(c.body);
        // Without this the count below would include the requests of the earlier cases.
        sent.clear();
        auto panel = make<QVHKHotMarketTurnOver>(0, c.body);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(last().limit(), "10") << "the first request comes before any layout";
        // By now the panel has been shown, so the forced refresh counts the rows that really fit;
        // for a body of 300 the limit goes from "10" to "11".
        panel->refreshTurnOverData(true);
        EXPECT_EQ(last().limit(), c.limit);
        EXPECT_EQ(last().listtype(), "4");
        EXPECT_EQ(last().order(), "DESC");
        EXPECT_EQ(last().offset(), "0");
        // Names come in the interface language, as in the panels beside it.
        EXPECT_FALSE(last().lang().empty());
        EXPECT_EQ(last().lang(), qv::RankingServices::current().languageString().toStdString());
        EXPECT_TRUE(sent.back().id.endsWith(QStringLiteral("__turnOverRatio")));
        EXPECT_EQ(sent.back().type, 10024);
    }
}

TEST_F(HotListPanels, TabsRankingsAndMoreByMarketAndRight)
{
    // Holds one entry per sort asked for by the more button; its length is compared with shown to
    // prove the order of the two calls.
    QList<std::tuple<qint64, QString, int>> sorts;
    // The more button sorts the market's full list, then brings it on screen.
    QStringList shown;
    qv::HotMarketServices::current().reloadTableData = [&](qint64 type, const QString& key, int dir) {
        sorts.append({type, key, dir});
    };
    qv::HotMarketServices::current().selectViewWithMarketType = [&](const QVariant& tab, const QString& sub,
                                                                    const QVariant& second) {
        // On the first click sorts holds 1 entry and shown 0; if the view were switched first both
        // would hold 0 and this would fail. The assertion leaves just this lambda, so the test
        // goes on.
        ASSERT_EQ(sorts.size(), shown.size() + 1) << "sorted before it shows";
        EXPECT_TRUE(second.value<QVStockItem>().securityCode().isEmpty()) << "the list itself, no board";
        shown << tab.toString() + u'/' + sub;
    };
    // A delayed-quote Hong Kong user: one tab, turnover, kept while it holds rows.
    setHkLevel("BMP");
    // Built after the level has changed, so the panel sees the delayed right from its first step
    // on.
    auto hk = make<QVHKHotMarketTurnOver>(0);
    EXPECT_EQ(hk->tabView()->count(), 1);
    EXPECT_EQ(hk->tabView()->buttonAt(0)->title(), QStringLiteral("成交额"));
    EXPECT_EQ(last().key(), "turnOver");
    reply(*hk, listRows(3));
    EXPECT_FALSE(hk->isEmptyTable());
    sent.clear();
    hk->refreshTurnOverData(false);
    EXPECT_TRUE(sent.empty());
    hk->refreshTurnOverData(true);
    EXPECT_EQ(sent.size(), 1u);
    hk->moreBtnClick();
    // The list types do not follow the market numbers: market 0 sorts 1001, market 2 sorts 2001
    // and market 1 sorts 3001.
    EXPECT_EQ(sorts.last(), std::make_tuple(qint64(1001), QStringLiteral("turnOver"), 1));

    // US: the second tab ranks by volume ratio.
    setHkLevel("LV2");
    auto us = make<QVHKHotMarketTurnOver>(2);
    EXPECT_EQ(us->tabView()->count(), 2);
    us->tabView()->selectTab(1);
    EXPECT_EQ(last().key(), "relativeRatio");
    EXPECT_EQ(last().listtype(), "5");
    // Each ranking keeps its own rows, so the second tab starts out empty until its own answer
    // arrives.
    EXPECT_TRUE(us->isEmptyTable());
    reply(*us, listRows(2, ""));
    EXPECT_FALSE(us->isEmptyTable());
    EXPECT_EQ(us->requests().rows(QVHKHotMarketTurnOver::RelativeRatio).size(), 2);
    us->moreBtnClick();
    EXPECT_EQ(sorts.last(), std::make_tuple(qint64(2001), QStringLiteral("relativeRatio"), 1));
    // Unforced, a US list with rows is asked again (only Hong Kong delayed users keep theirs).
    sent.clear();
    us->refreshTurnOverData(false);
    EXPECT_EQ(sent.size(), 1u);

    // Swing: A-share on 10045 list type "6" with the language; the US order-imbalance tab.
    auto ashare = make<QVHotMarketSwingCommittee>(1);
    EXPECT_EQ(sent.back().type, 10045);
    EXPECT_EQ(last().listtype(), "6");
    EXPECT_EQ(last().key(), "swing");
    EXPECT_FALSE(last().lang().empty());
    EXPECT_EQ(ashare->tabView()->buttonAt(1)->title(), QStringLiteral("委比"));
    auto usSwing = make<QVHotMarketSwingCommittee>(2);
    EXPECT_EQ(usSwing->tabView()->buttonAt(0)->title(), QStringLiteral("主要美股振幅"));
    usSwing->tabView()->selectTab(1);
    EXPECT_EQ(last().key(), "entrustRatio");
    EXPECT_TRUE(sent.back().id.endsWith(QStringLiteral("__entrustRatio")));
    usSwing->moreBtnClick();
    EXPECT_EQ(sorts.last(), std::make_tuple(qint64(2001), QStringLiteral("entrustRatio"), 1));
    ashare->moreBtnClick();
    EXPECT_EQ(sorts.last(), std::make_tuple(qint64(3001), QStringLiteral("swing"), 1));
    // One entry per click, in click order: Hong Kong turnover, US volume ratio, US order
    // imbalance, A-share swing. The part before the slash is the page's tab, the part after it the
    // list that was sorted.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1/1001"), QStringLiteral("2/2001"), QStringLiteral("2/2001"),
                                  QStringLiteral("3/3001")}));
}

TEST_F(HotListPanels, CellsOfARanking)
{
    using namespace qv::hotmarket;
    auto panel = make<QVHKHotMarketTurnOver>(1);
    HqDetailBySecurityCodesResponse rows;
    // One row per case: unchanged, rising, falling without a price, and a row without code or
    // change.
    const struct {
        const char* code;
        const char* change;
        const char* price;
    } input[] = {{"00700.HK", "0.00", "10.0"}, {"600000.SH", "1.25", "9.1"}, {"AAPL", "-0.80", ""}, {"", "", "1"}};
    for (const auto& in : input) {
        auto* vo = rows.add_data();
        vo->set_securitycode(in.code);
        vo->set_highandlowlimited(in.change);
        vo->set_lastprice(in.price);
        // A rate sent without its percent sign reads like the others.
        vo->set_turnoverratio(std::string_view(in.code) == "00700.HK" ? "0" : "2.10%");
    }
    reply(*panel, rows);
    const auto cell = [&](int row, int column) { return panel->cellFor(QVHKHotMarketTurnOver::TurnOverRate, row, column).marketText; };
    EXPECT_EQ(cell(0, 0).text, QStringLiteral("00700"));
    EXPECT_EQ(cell(1, 0).text, QStringLiteral("600000"));
    EXPECT_EQ(cell(2, 0).text, QStringLiteral("AAPL"));
    EXPECT_EQ(cell(3, 0).text, QStringLiteral("--"));
    EXPECT_EQ(cell(3, 1).text, QStringLiteral("--"));
    EXPECT_EQ(cell(0, 3), (CellText{QStringLiteral("0.00%"), kStopColor}));
    EXPECT_EQ(cell(1, 3), (CellText{QStringLiteral("+1.25%"), kRiseColor}));
    EXPECT_EQ(cell(2, 3), (CellText{QStringLiteral("-0.80%"), kFallColor}));
    // With no change there is no direction to colour, so the placeholder takes the neutral colour.
    EXPECT_EQ(cell(3, 3), (CellText{QStringLiteral("--"), kTitleColor}));
    // The price takes its colour from the change beside it: +1.25 makes 9.1 a rising price. In the
    // next row the missing price stays neutral although the stock fell.
    EXPECT_EQ(cell(1, 2), (CellText{QStringLiteral("9.1"), kRiseColor}));
    EXPECT_EQ(cell(2, 2), (CellText{QStringLiteral("--"), kTitleColor}));
    EXPECT_EQ(cell(0, 4), (CellText{QStringLiteral("0.00%"), kTitleColor}));
    // The rate column stays neutral even on a rising row, unlike price and change.
    EXPECT_EQ(cell(1, 4), (CellText{QStringLiteral("2.10%"), kTitleColor}));
    EXPECT_EQ(cell(9, 4).text, QStringLiteral("--"));

    // Turnover amounts come as numbers and show as the terminal's amount text.
    panel->tabView()->selectTab(1);
    reply(*panel, listRows(1));
    // Checks that the raw number is not shown as it came, without fixing the exact wording of the
    // amount.
    EXPECT_NE(panel->cellFor(QVHKHotMarketTurnOver::TurnOver, 0, 4).marketText.text, QStringLiteral("123456789.00"));
}

TEST_F(HotListPanels, TheRememberedRowStaysOnItsPlace)
{
    struct Page : MarketSendDataDelegate {
        QStringList picks;
        void hotMarketTableViewDidSelectedItem(QObject*, const QVStockItem& item, qint64 row) override
        {
            picks << item.securityCode() + QStringLiteral("@") + QString::number(row);
        }
    } page;
    auto panel = make<QVHKHotMarketTurnOver>(0);
    panel->setDelegate(&page);
    // The same request is answered several times in this test; each accepted answer replaces the
    // rows, which stands in for successive refreshes.
    reply(*panel, listRows(10));
    panel->tableViewSelectionDidChange(QVHKHotMarketTurnOver::TurnOverRate, 9);
    EXPECT_EQ(page.picks, QStringList{QStringLiteral("0709.HK@9")});
    panel->tableViewSelectionDidChange(QVHKHotMarketTurnOver::TurnOverRate, 9);
    panel->tableViewSelectionDidChange(QVHKHotMarketTurnOver::TurnOverRate, 12); // past the list
    EXPECT_EQ(page.picks.size(), 1);

    QVTableView* table = panel->tableOf(QVHKHotMarketTurnOver::TurnOverRate)->tableView();
    // Row 9 no longer exists among five rows. The panel keeps the number all the same, so the mark
    // can return once ten rows are back.
    reply(*panel, listRows(5));
    EXPECT_EQ(panel->turnOverRateSelectedRow(), 9) << "kept while the list is shorter";
    reply(*panel, listRows(10));
    // Row views are looked up by position and may be null, so this is checked before the view is
    // used.
    ASSERT_NE(table->rowViewAtRow(9), nullptr);
    EXPECT_TRUE(table->rowViewAtRow(9)->isChoosed()) << "the same place, whoever is there now";
    EXPECT_EQ(page.picks.size(), 1) << "the page is not told again";

    // Setting -1 clears the memory and takes the mark off the row at once, with no new answer
    // needed.
    panel->setTurnOverRateSelectedRow(-1);
    EXPECT_FALSE(table->rowViewAtRow(9)->isChoosed());

    // Answers of other rankings' keys or other owners change nothing.
    const auto foreign = listRows(2);
    panel->requests().handleAnswer(10024, answer(QStringLiteral("someone__turnOverRatio"), &foreign));
    QString odd = sent.back().id;
    odd.replace(QStringLiteral("__turnOverRatio"), QStringLiteral("__swing"));
    panel->requests().handleAnswer(10024, answer(odd, &foreign));
    // The rejected answers hold two rows each, so ten rows left means that neither was taken.
    EXPECT_EQ(panel->currentDataArr().size(), 10);
}

TEST_F(HotListPanels, ADoubleClickOpensTheStockPageWithTheMarketsType)
{
    QList<QVStockItem> opened;
    CommonToolsUI::hooks().switchToModule = [&](int module, const QVariant& stock) {
        EXPECT_EQ(module, 1);
        opened.append(stock.value<QVStockItem>());
    };
    auto panel = make<QVHKHotMarketTurnOver>(1);
    HqDetailBySecurityCodesResponse rows;
    auto* vo = rows.add_data();
    vo->set_securitycode("600519.SH");
    // The row's own type differs from the market's on purpose: "30002" comes in and "30000" must
    // go out, which shows that the panel replaces it.
    vo->set_datatype("30002");
    reply(*panel, rows);
    panel->doubleClickRow(QVHKHotMarketTurnOver::TurnOverRate, 0);
    // Row 3 does not exist in a one-row list, so it must open nothing and the count below stays at
    // 1.
    panel->doubleClickRow(QVHKHotMarketTurnOver::TurnOverRate, 3);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].securityCode(), QStringLiteral("600519.SH"));
    EXPECT_EQ(opened[0].dataType(), QStringLiteral("30000"));
}
