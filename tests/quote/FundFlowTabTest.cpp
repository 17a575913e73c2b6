// The capital-flow tab in the stock page's tab host, offscreen, with answers posted on the
// notification centre: shares and the main-force remainder, no-data quarters, what a refresh
// with the same, another or no security clears and asks, answer handlers registered once, and a
// late answer of the previous security dropped.
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/entitlement/EntitlementServices.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "market/capitalflow/QVCircleView.h"
#include "market/capitalflow/QVDayInflowView.h"
#include "market/capitalflow/QVFlowInOrOutDataItemView.h"
#include "market/capitalflow/QVFlowInOrOutDataView.h"
#include "market/capitalflow/QVFundFlowVC.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/envelope.pb.h"
#include "quote/QVFundInflowVC.h"
#include "models/quote/StockDetailServices.h"
#include "tests/quote/StockPageServicesGround.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTabView.h"
#include "ui/controls/QVTipsButton.h"

#include <gtest/gtest.h>

namespace {

QVStockItem fundItem(const char* code, const char* dataType)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QString::fromLatin1(dataType));
}

// Stands in for the socket: wraps the payload in a response and posts it under the name made from
// the request's message type, not the answer's. The tests read the views straight after this
// returns, without running the event loop, so they rely on the post reaching the tab before it
// returns. A code other than 0 plays a failed answer.
void postFundAnswer(int type, const QString& requestId, const google::protobuf::Message& payload, int code = 0)
{
    PBResponse answer;
    answer.set_requestid(requestId.toStdString());
    answer.set_responsecode(code);
    qv::QVAnyPacking::pack(payload, answer.mutable_payload());
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type),
        QVariant::fromValue(QVPBResponsePtr(std::make_shared<PBResponse>(answer))));
}

// Arguments run sell before buy, retail before large. The large pair is also written as the extra
// large order size and the retail pair as the small one, so the table and the ring show matching
// figures; the two sizes between stay unset. The net is stored as given, not worked out from the
// other four.
HqPublicFundDistributionResponse distribution(const char* retailSell, const char* retailBuy, const char* largeSell,
                                              const char* largeBuy, const char* net)
{
    HqPublicFundDistributionResponse r;
    HqFundDistributionDataVO* d = r.mutable_data();
    d->set_retailsell(retailSell);
    d->set_retailbuy(retailBuy);
    d->set_largesell(largeSell);
    d->set_largebuy(largeBuy);
    d->set_fundflow(net);
    d->set_buyextbig(largeBuy);
    d->set_sellextbig(largeSell);
    d->set_buysmall(retailBuy);
    d->set_sellsmall(retailSell);
    return r;
}

// Gives each day its own values, so entries can be told apart: days(12) ends with date 12/12, flow
// 12000 and close 311.
HqPublicQueryMultiFundFlowResponse days(int n)
{
    HqPublicQueryMultiFundFlowResponse r;
    for (int i = 0; i < n; ++i) {
        HqFundFlowDataVO* d = r.add_data();
        d->set_date(QStringLiteral("12/%1").arg(i + 1).toStdString());
        d->set_fundflow(std::to_string((i + 1) * 1000));
        d->set_close(std::to_string(300 + i));
    }
    return r;
}

// Each test starts with the capital-flow tab selected and its first requests for 00700.HK already
// sent, so request counts start at 1, not 0. The host owns the tab and the fixture only borrows
// the pointer. Tests then either refresh through the host or post answers by hand, with idFor
// supplying an id the tab accepts as its own.
class FundFlowTab : public controltest::ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        qvtest::resetStockPageServices();
        QVClientConfig::shareClientConfig().setLocalizedType(0);
        // Drops whatever an earlier test left under the tab key, so that the starting tab does not
        // depend on test order; TearDown does the same for the next test.
        QVPreferenceManager::setPreferenceValue(QVariant(), QVFundInflowVC::kTabKey);
        host.resize(404, 700);
        // The host must be shown: Qt's isVisible() is true for a child only when all its ancestors
        // are visible.
        host.show();
        host.refreshFundInflowDataWithStock(&tencent, true);
        const int fund = int(host.tabTitles().indexOf(QVFundInflowVC::tabNameForType(QVFundInflowVC::Fund)));
        // A missing tab gives -1 here. The fatal failure leaves SetUp before the selection, and
        // gtest then skips the test body, so no test runs with a null tab for that reason.
        ASSERT_GE(fund, 0);
        host.tabMenu()->selectTab(fund);
        // Read only after the selection, because the tab is made when it is first shown.
        tab = host.fundFlowVC();
    }
    void TearDown() override
    {
        QVPreferenceManager::setPreferenceValue(QVariant(), QVFundInflowVC::kTabKey);
        qv::StockDetailServices::resetForTesting();
    }

    // The part before the "__" names the owner and the part after it the security. Passing the
    // earlier code after a switch therefore gives a late answer that still belongs to this tab.
    QString idFor(const char* code) const { return CommonTools::generalRequestID(tab) + QStringLiteral("__") + QString::fromLatin1(code); }
    // The last request of a type was the tab's own, for the code.
    bool askedFor(int type, const char* code) const
    {
        // Both halves count: the owner check alone would accept a request for the wrong security,
        // and the suffix alone one sent by another object.
        const QString id = tab->lastRequestId(type);
        return CommonTools::judgeRequestIDHandleByObject(id, tab) && id.endsWith(QStringLiteral("__") + QString::fromLatin1(code));
    }

    // Both securities are declared before the host, so they are destroyed after it.
    const QVStockItem tencent = fundItem("00700.HK", "10000");
    const QVStockItem other = fundItem("00005.HK", "10000");
    QVFundInflowVC host;
    QVFundFlowVC* tab = nullptr;
};

} // namespace

TEST_F(FundFlowTab, TheTabFillsTheDocumentAndAsksOnEveryCall)
{
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(host.selTabType(), QVFundInflowVC::Fund);
    // Taller than the 700 of the host, so the height comes from the content and not from the
    // window. The parts measured below take at least 226 + 166 + 305 + 261 = 958 of it.
    EXPECT_EQ(host.documentHeight(), 995);
    EXPECT_TRUE(host.isShown(tab));
    EXPECT_EQ(tab->circle()->geometry(), QRect(0, QVFundFlowVC::kStripHeight, tab->width(), 226));
    EXPECT_EQ(tab->flowInDataView()->geometry().height(), 166);
    EXPECT_EQ(tab->capitalChartArea()->geometry().height(), 305);
    EXPECT_GE(tab->fivInflowView()->height(), 261);
    EXPECT_TRUE(tab->fivInflowView()->isVisible());
    EXPECT_EQ(tab->titleLabel()->text(), u"资金分布");
    EXPECT_EQ(tab->tipsButton()->delayCloseSecond(), 15);
    EXPECT_EQ(tab->tipsButton()->tipViewSize().width(), 265);
    // QRect::right() is left + width - 1, hence the + 1 to reach the title's edge; the 4 is the
    // gap.
    EXPECT_EQ(tab->tipsButton()->geometry().left(), tab->titleLabel()->geometry().right() + 1 + 4);
    // Made and asked once when first shown; every later call of the host asks both again.
    EXPECT_EQ(tab->sentCount(HqPublicFundDistributionRequestMsgType), 1);
    EXPECT_EQ(tab->sentCount(HqPublicQueryMultiFundFlowRequestMsgType), 1);
    EXPECT_TRUE(askedFor(HqPublicFundDistributionRequestMsgType, "00700.HK"));
    host.refreshFundInflowDataWithStock(&tencent, false);
    // A null security still asks, for the one already set, so these two calls take each count from
    // 1 to 3.
    host.refreshFundInflowDataWithStock(nullptr, false);
    EXPECT_EQ(tab->sentCount(HqPublicFundDistributionRequestMsgType), 3);
    EXPECT_EQ(tab->sentCount(HqPublicQueryMultiFundFlowRequestMsgType), 3);
    // Nil to the tab itself: both again for the current security.
    tab->refreshFundFlowData(nullptr);
    EXPECT_EQ(tab->sentCount(HqPublicQueryMultiFundFlowRequestMsgType), 4);
    EXPECT_TRUE(askedFor(HqPublicQueryMultiFundFlowRequestMsgType, "00700.HK"));
    // Another tab: the view leaves, nothing is asked; coming back puts it back and asks.
    host.tabMenu()->selectTab(0);
    EXPECT_FALSE(host.isShown(tab));
    host.refreshFundInflowDataWithStock(&tencent, false);
    // Still 4: one from the first showing, two through the host and one made on the tab directly.
    EXPECT_EQ(tab->sentCount(HqPublicFundDistributionRequestMsgType), 4);
    host.tabMenu()->selectTab(int(host.tabTitles().indexOf(QVFundInflowVC::tabNameForType(QVFundInflowVC::Fund))));
    EXPECT_TRUE(host.isShown(tab));
    // The same object comes back, so hiding the tab does not destroy it or its data.
    EXPECT_EQ(host.fundFlowVC(), tab);
    EXPECT_EQ(tab->sentCount(HqPublicFundDistributionRequestMsgType), 5);
}

TEST_F(FundFlowTab, SharesNoDataAndTheMainForceValue)
{
    struct Case {
        const char *retailSell, *retailBuy, *largeSell, *largeBuy, *net;
        QStringList drawn;
        const char* mainValue;
        const char* centre;
    };
    // Shares are drawn as retail sell, retail buy, large buy, large sell, and large buy takes what
    // the other rounded shares leave of 100. In the first case three amounts of 1 give 33.33 each,
    // so a large buy of 0 still gets 0.01. In the second, 300 of 600 million is 50.00, 100 is
    // 16.67, 50 is 8.33, and 25.00 remains. The corner is large buy less large sell, 150 - 50 =
    // 100 million, which stays in 万; the centre is the net field as sent.
    const Case cases[] = {
        {"1", "1", "1", "0", "-1", {"33.33", "33.33", "0.01", "33.33"}, "-1.000", "-1.000"},
        {"300000000", "100000000", "50000000", "150000000", "200000000", {"50.00", "16.67", "25.00", "8.33"}, "10000万", "2.000亿"},
        // All zero: four quarters labelled 0.00%, centre and corner 0; the shares are left as they were.
        {"0", "0", "0", "0", "0", {"25.0", "25.0", "25.0", "25.0"}, "0.000", "0.000"},
    };
    // The cases share one tab and their order matters: the all-zero case must follow one with real
    // shares, or there would be nothing for it to leave untouched.
    for (const Case& c : cases) {
        const QStringList before = tab->percentArray();
        postFundAnswer(HqPublicFundDistributionRequestMsgType, idFor("00700.HK"),
                       distribution(c.retailSell, c.retailBuy, c.largeSell, c.largeBuy, c.net));
        QVCircleView* ring = tab->circle();
        EXPECT_EQ(ring->drawnShares(), c.drawn) << c.retailSell;
        EXPECT_EQ(ring->mainFlowInValueLabel()->text(), QString::fromUtf8(c.mainValue));
        EXPECT_EQ(ring->centerText(), QString::fromUtf8(c.centre));
        // Only the all-zero case has both large amounts at 0; the first has a large sell of 1.
        // Converting to QString compares the text, where comparing the char pointers would not.
        if (QString::fromLatin1(c.largeBuy) == u"0" && QString::fromLatin1(c.largeSell) == u"0") {
            EXPECT_TRUE(ring->dataNil());
            EXPECT_EQ(tab->percentArray(), before);
            int zeroLabels = 0;
            // The label list also holds the centre text, which reads 0.000 here, so the quarters
            // are counted by their text and not by the list's size.
            for (const auto& l : ring->labelArray())
                zeroLabels += l.text == u"0.00%";
            EXPECT_EQ(zeroLabels, 4);
        }
    }
    // The table shows the same record: extra large 150 million in, 50 million out.
    QVFlowInOrOutDataItemView* main = tab->flowInDataView()->itemViews().first();
    // Posted again because the loop ended on the all-zero record.
    postFundAnswer(HqPublicFundDistributionRequestMsgType, idFor("00700.HK"),
                   distribution("300000000", "100000000", "50000000", "150000000", "200000000"));
    EXPECT_EQ(main->flowInLabel(0)->text(), u"1.500亿");
    EXPECT_EQ(main->netInLabel(0)->text(), u"10000万");
    // A failed answer and another owner's answer change nothing.
    postFundAnswer(HqPublicFundDistributionRequestMsgType, idFor("00700.HK"), distribution("1", "1", "1", "1", "9"), 5);
    postFundAnswer(HqPublicFundDistributionRequestMsgType, CommonTools::generalRequestID(&host) + QStringLiteral("__00700.HK"),
                   distribution("1", "1", "1", "1", "9"));
    // Each rejected answer differs from a good one in a single point, the response code or the
    // owner. Had either got through, four amounts of 1 would have drawn equal quarters.
    EXPECT_EQ(tab->circle()->drawnShares(), (QStringList{"50.00", "16.67", "25.00", "8.33"}));
}

TEST_F(FundFlowTab, AnotherSecurityEmptiesAtOnceAndItsPredecessorsLateAnswerIsDropped)
{
    postFundAnswer(HqPublicFundDistributionRequestMsgType, idFor("00700.HK"),
                   distribution("300000000", "100000000", "50000000", "150000000", "200000000"));
    postFundAnswer(HqPublicQueryMultiFundFlowRequestMsgType, idFor("00700.HK"), days(12));
    // Fatal, because the checks for an emptied list further down mean nothing unless it was filled
    // first.
    ASSERT_EQ(tab->fivInflowView()->dataArray().size(), 12);
    // The same code clears nothing.
    host.refreshFundInflowDataWithStock(&tencent, false);
    EXPECT_EQ(tab->fivInflowView()->dataArray().size(), 12);
    EXPECT_FALSE(tab->circle()->dataNil());

    // Another code: ring in its no-data state, table and days empty, before any answer.
    host.refreshFundInflowDataWithStock(&other, true);
    EXPECT_EQ(tab->stockItem().securityCode(), u"00005.HK");
    EXPECT_TRUE(tab->circle()->dataNil());
    // Unlike an all-zero answer, which keeps the earlier shares, a change of security clears them.
    EXPECT_TRUE(tab->percentArray().isEmpty());
    EXPECT_TRUE(tab->fivInflowView()->dataArray().isEmpty());
    // The table keeps its rows when emptied and shows zero amounts in them.
    EXPECT_EQ(tab->flowInDataView()->itemViews().first()->flowInLabel(0)->text(), u"0.000");
    EXPECT_TRUE(askedFor(HqPublicFundDistributionRequestMsgType, "00005.HK"));

    // The previous security's answers arrive late: dropped.
    postFundAnswer(HqPublicFundDistributionRequestMsgType, idFor("00700.HK"),
                   distribution("300000000", "100000000", "50000000", "150000000", "200000000"));
    // These ids carry the tab's own owner part, so only the code at the end can tell the tab to
    // drop them.
    postFundAnswer(HqPublicQueryMultiFundFlowRequestMsgType, idFor("00700.HK"), days(12));
    EXPECT_TRUE(tab->circle()->dataNil());
    EXPECT_TRUE(tab->fivInflowView()->dataArray().isEmpty());
    // The new security's own answers are shown.
    postFundAnswer(HqPublicQueryMultiFundFlowRequestMsgType, idFor("00005.HK"), days(3));
    EXPECT_EQ(tab->fivInflowView()->dataArray().size(), 3);
    postFundAnswer(HqPublicFundDistributionRequestMsgType, idFor("00005.HK"), distribution("1", "1", "1", "0", "-1"));
    EXPECT_EQ(tab->circle()->drawnShares(), (QStringList{"33.33", "33.33", "0.01", "33.33"}));
}

TEST_F(FundFlowTab, ManyRoundsRegisterTheAnswerHandlersOnce)
{
    auto& center = QVSocketNotifyCenter::defaultCenter();
    // Warm-up rounds, so that anything registered on first use is already in the count taken next.
    for (int i = 0; i < 10; ++i)
        host.refreshFundInflowDataWithStock(&tencent, false);
    const int registrations = center.registrationCount();
    for (int i = 0; i < 10; ++i)
        host.refreshFundInflowDataWithStock(&tencent, false);
    // Compared with the earlier count and not with a fixed number, so handlers held by other
    // objects do not matter.
    EXPECT_EQ(center.registrationCount(), registrations);
    EXPECT_TRUE(center.isRegistered(tab, QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix,
                                                                             HqPublicFundDistributionRequestMsgType)));
    // One answer is handled once: the day list is set once (not appended twice).
    postFundAnswer(HqPublicQueryMultiFundFlowRequestMsgType, idFor("00700.HK"), days(7));
    EXPECT_EQ(tab->fivInflowView()->dataArray().size(), 7);
}
