// The fund in/out panel: its 10033 requests (fields, tags, the rows that fit), the delayed-quote
// rule, answers matched to their list and merged into the shared snapshots, cells, the remembered
// row and double clicks.
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "market/hot/QVHotMarketFundInOutVC.h"
#include "market/model/QVHotRankingModel.h"
#include "proto/capital_flow_finance.pb.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "ui/common/CommonToolsUI.h"

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

// Builds an answer with one entry per tuple of code, change and flow, in the order given. Every
// row gets type "10000" and price "12.00" whatever its market, so a US code such as AAPL also
// arrives typed "10000"; the double-click test relies on that.
HqPublicQueryFundFlowListResponse flows(const QList<std::tuple<const char*, const char*, const char*>>& rows)
{
    HqPublicQueryFundFlowListResponse out;
    for (const auto& [code, change, flow] : rows) {
        auto* vo = out.add_data();
        vo->set_securitycode(code);
        vo->set_datatype("10000");
        vo->set_name(std::string("F") + code);
        vo->set_lastprice("12.00");
        vo->set_highandlowlimited(change);
        vo->set_fundflow(flow);
    }
    return out;
}

} // namespace

// Each test builds its panel with make(), which records requests in sent, and feeds answers back
// through reply(), so no socket takes part.
class HotFundPanel : public ::testing::Test {
protected:
    std::vector<Sent> sent;
    std::unique_ptr<QVHotMarketFundInOutVC> panel;
    void SetUp() override { setHkLevel("LV2"); }
    void TearDown() override
    {
        setHkLevel("LV2");
        // The double-click test installs a hook that captures its own local list by reference, so
        // the hook has to go before another test can trigger it.
        CommonToolsUI::hooks().switchToModule = nullptr;
    }
    // The sender is installed before viewDidLoad() and show(), so the panel's very first request
    // already lands in sent. Calling make() again replaces the panel but keeps the requests
    // recorded so far.
    void make(qint64 market, int bodyHeight = 264)
    {
        panel = std::make_unique<QVHotMarketFundInOutVC>(market);
        panel->setRequestSender([this](int connection, int type, const google::protobuf::Message& m, const QString& id) {
            // The message is copied because the reference is only good for the duration of the
            // call. New() creates the same concrete type, which lets last() read it back as the
            // request it was.
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            sent.push_back({connection, type, copy, id});
        });
        panel->resize(420, 24 + bodyHeight);
        panel->viewDidLoad();
        panel->show();
    }
    const HqPublicQueryFundFlowListRequest& last() const { return as<HqPublicQueryFundFlowListRequest>(sent.back()); }
    // Answers the latest request unless an earlier one is passed. The id ties the rows to their
    // list, so with no argument sent must not be empty.
    void reply(const HqPublicQueryFundFlowListResponse& rows, const Sent* to = nullptr)
    {
        panel->requests().handleAnswer(answer((to ? *to : sent.back()).id, &rows));
    }
};

TEST_F(HotFundPanel, RequestsOfBothListsAndTheDelayedRule)
{
    make(1, 300);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back().type, 10033);
    EXPECT_EQ(last().limit(), "10") << "before any layout";
    EXPECT_EQ(last().datatype(), "30000");
    EXPECT_EQ(last().order(), "DESC");
    EXPECT_EQ(last().fundflowtype(), "0");
    EXPECT_EQ(last().offset(), "0");
    EXPECT_FALSE(last().lang().empty());
    EXPECT_TRUE(sent.back().id.endsWith(QStringLiteral("__fundIn")));
    EXPECT_EQ(panel->numberOfRowCount(), 11);
    panel->tabView()->selectTab(1);
    EXPECT_EQ(last().order(), "ASC");
    EXPECT_EQ(last().fundflowtype(), "1");
    EXPECT_EQ(last().limit(), "11");
    EXPECT_TRUE(sent.back().id.endsWith(QStringLiteral("__fundOut")));
    // US and A-share ask on every call.
    reply(flows({{"600000.SH", "1.25", "-80000"}}));
    sent.clear();
    panel->refreshFundInOutData(false);
    EXPECT_EQ(sent.size(), 1u);

    // A delayed Hong Kong user keeps a list with rows unless forced.
    setHkLevel("BMP");
    // Clearing first makes the counts below start at the new panel's own request: 1 after make(),
    // still 1 after the unforced calls, 2 after the forced one.
    sent.clear();
    make(0);
    panel->refreshFundInOutData(false);
    EXPECT_EQ(sent.size(), 1u) << "the list is still empty, and the panel's first request for it is on its way";
    reply(flows({{"00700.HK", "1.25", "523000000"}}));
    panel->refreshFundInOutData(false);
    EXPECT_EQ(sent.size(), 1u);
    panel->refreshFundInOutData(true);
    EXPECT_EQ(sent.size(), 2u);
    // Answered, an empty list is asked for again.
    make(0);
    // The answer has to go in before sent is cleared, since reply() takes its id from the last
    // entry.
    reply(flows({}));
    sent.clear();
    panel->refreshFundInOutData(false);
    EXPECT_EQ(sent.size(), 1u) << "the list is still empty";
}

TEST_F(HotFundPanel, AnswersCellsAndTheSharedSnapshot)
{
    make(0);
    // A copy, not a reference: selecting the other tab appends to the vector, which may move its
    // elements and makes back() the outflow request.
    const Sent fundIn = sent.back();
    panel->tabView()->selectTab(1);
    // The inflow answer arriving while the outflow list shows refills the inflow list only.
    reply(flows({{"00700.HK", "1.25", "523000000"}, {"00005.HK", "0.00", "0"}, {"00388.HK", "-0.80", "-1200"}}), &fundIn);
    EXPECT_EQ(panel->requests().list(0).size(), 3);
    // Emptiness is judged on the list being shown, so the panel is still empty here although the
    // inflow list holds three rows.
    EXPECT_TRUE(panel->isEmptyTable());
    panel->tabView()->selectTab(0);

    using namespace qv::hotmarket;
    const auto cell = [&](int row, int column) { return panel->cellFor(0, row, column).marketText; };
    EXPECT_EQ(cell(0, 0).text, QStringLiteral("00700"));
    EXPECT_EQ(cell(0, 3), (CellText{QStringLiteral("+1.25%"), kRiseColor}));
    EXPECT_EQ(cell(1, 3), (CellText{QStringLiteral("0.00%"), kStopColor}));
    EXPECT_EQ(cell(2, 3), (CellText{QStringLiteral("-0.80%"), kFallColor}));
    EXPECT_EQ(cell(0, 4).colorName, kRiseColor);
    EXPECT_NE(cell(0, 4).text, QStringLiteral("523000000")) << "an amount text";
    EXPECT_EQ(cell(1, 4).colorName, kStopColor);
    EXPECT_EQ(cell(2, 4).colorName, kFallColor);
    EXPECT_TRUE(cell(2, 4).text.startsWith(u'-'));
    // Row 5 lies beyond the three rows and reads as a placeholder instead of failing.
    EXPECT_EQ(cell(5, 0).text, QStringLiteral("--"));
    const auto shared = QVDataCenter::shareInstance().getStockWithStockCode(QStringLiteral("00700.HK"), QStringLiteral("10000"));
    ASSERT_TRUE(shared);
    // The shared snapshot keeps the flow as it was sent, while the cell above shows it formatted.
    EXPECT_EQ(shared->textForKey(QStringLiteral("fundFlowIn")), QStringLiteral("523000000"));

    // Other owners, other kinds and errors change nothing.
    const auto other = flows({{"00001.HK", "1", "1"}});
    panel->requests().handleAnswer(answer(QStringLiteral("someone__fundIn"), &other));
    QString odd = fundIn.id;
    odd.replace(QStringLiteral("__fundIn"), QStringLiteral("__turnOver"));
    panel->requests().handleAnswer(answer(odd, &other));
    // The id is one the panel sent itself, so it is the error value 4 that must keep this row out.
    panel->requests().handleAnswer(answer(sent.back().id, &other, 4));
    EXPECT_EQ(panel->requests().list(0).size(), 3);
}

TEST_F(HotFundPanel, SelectionFewerRowsAndDoubleClicks)
{
    // Notes each report as code@row, so a repeated or misplaced report shows up in the list.
    struct Page : MarketSendDataDelegate {
        QStringList picks;
        void hotMarketTableViewDidSelectedItem(QObject*, const QVStockItem& item, qint64 row) override
        {
            picks << item.securityCode() + QStringLiteral("@") + QString::number(row);
        }
    } page;
    QList<QVStockItem> opened;
    CommonToolsUI::hooks().switchToModule = [&](int, const QVariant& stock) { opened << stock.value<QVStockItem>(); };
    make(2);
    panel->setDelegate(&page);
    reply(flows({{"AAPL", "1", "9"}, {"MSFT", "2", "8"}, {"NVDA", "3", "7"}}));
    panel->doubleClickRow(0, -1); // no selection: nothing
    panel->tableViewSelectionDidChange(0, 2);
    // The same row again is no change, hence a single pick below.
    panel->tableViewSelectionDidChange(0, 2);
    EXPECT_EQ(page.picks, QStringList{QStringLiteral("NVDA@2")});
    reply(flows({{"AAPL", "1", "9"}}));
    EXPECT_EQ(panel->fundInSelectedRow(), 2) << "kept beyond a shorter list";
    panel->tableViewSelectionDidChange(0, 2); // not in the list
    EXPECT_EQ(page.picks.size(), 1);
    panel->doubleClickRow(0, 0);
    panel->doubleClickRow(0, 4);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].securityCode(), QStringLiteral("AAPL"));
    // The row came in as "10000" from flows(), yet the stock opens as "20000": the type follows
    // the panel's market, not the row.
    EXPECT_EQ(opened[0].dataType(), QStringLiteral("20000"));
}
