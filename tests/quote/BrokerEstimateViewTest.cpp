// The top-10 broker estimate's tables offscreen: broker-name tooltips, header alignment of the
// detail style, the risk line of a narrow embedded panel and its label colours in the analysis tab.
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "proto/ccass.pb.h"
#include "quote/QVFundInflowVC.h"
#include "quote/broker/QVBrokerTradeEstimation.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVTabView.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

BrokerDealing estimateRow(const char* code, const char* name, const char* net)
{
    BrokerDealing d;
    d.set_brokercode(code);
    d.set_brokername(name);
    d.set_netvolume(net);
    d.set_volume(net);
    d.set_turnover("1000");
    d.set_avgprice("369.2");
    d.set_volumerate("1.00%");
    d.set_turnoverrate("1.00%");
    return d;
}

QVStockItem tencentItem()
{
    return QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000"));
}

class BrokerEstimateView : public ::testing::Test {
protected:
    void SetUp() override
    {
        controltest::useSkin(0);
        UserModel::resetForTesting();
        QVClientConfig::resetForTesting();
        QVPreferenceManager::setHouseBrokerNumber(QStringLiteral("6998"));
    }
    void TearDown() override
    {
        QToolTip::hideText();
        controltest::useSkin(0);
        UserModel::resetForTesting();
        QVClientConfig::resetForTesting();
    }
    static BrokerDealingTop10Response answerOf()
    {
        BrokerDealingTop10Response answer;
        *answer.add_top10buy() = estimateRow("6998", "瑞曦证券", "8000");
        *answer.add_top10buy() = estimateRow("1021", "", "4000");
        *answer.add_top10sell() = estimateRow("0150", "乙证券", "6000");
        answer.set_lastupdatetime("2026-12-16 10:30:00");
        return answer;
    }
};

// Hovering a broker name shows the whole name (it may be cut at the end); a row without a name
// and the number columns show no tooltip, in both styles.
TEST_F(BrokerEstimateView, BrokerNamesCarryTheirTooltip)
{
    for (const int type : {0, 1}) {
        SCOPED_TRACE(type);
        QVBrokerTradeEstimation est(type);
        est.resize(type == 1 ? 700 : 360, 328);
        est.refreshWithStock(tencentItem());
        est.applyAnswer(CommonTools::generalRequestID(&est), answerOf());
        est.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&est));
        QVBrokerTradeTable* buy = est.buyTable();
        const int brokerX = type == 1 ? 40 + 30 : 20;
        const int rowY = [&] { return QVBrokerTradeTable::kTitleHeight + (type == 1 ? QVBrokerTradeTable::kHeaderHeight : 0); }();
        const QPoint firstName(brokerX, rowY + QVBrokerTradeTable::kRowHeight / 2);
        EXPECT_EQ(buy->toolTipAt(firstName), QStringLiteral("瑞曦证券"));
        EXPECT_EQ(buy->toolTipAt(firstName + QPoint(0, QVBrokerTradeTable::kRowHeight)), QString());
        EXPECT_EQ(buy->toolTipAt(QPoint(buy->width() - 10, firstName.y())), QString());

        // The table answers the tooltip event itself.
        QHelpEvent help(QEvent::ToolTip, firstName, buy->mapToGlobal(firstName));
        QApplication::sendEvent(buy, &help);
        EXPECT_EQ(QToolTip::text(), QStringLiteral("瑞曦证券"));
        QToolTip::hideText();
    }
}

// Detail headers: the broker and net-volume titles left, every other title right.
TEST_F(BrokerEstimateView, DetailHeadersAlignAsTheirColumns)
{
    QVBrokerTradeTable table(1, 0);
    for (int c = 0; c < 8; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(table.headerAlignment(c), c == 1 || c == 2 ? Qt::AlignLeft : Qt::AlignRight);
    }
    EXPECT_EQ(table.cellAlignment(0), Qt::AlignHCenter); // the rank itself stays centred
}

// In the narrow embedded panel the risk line wraps rather than losing its unit, and the tables
// start below it.
TEST_F(BrokerEstimateView, RiskLineStaysWholeInTheNarrowPanel)
{
    QVBrokerTradeEstimation est(0);
    est.resize(300, 328);
    est.refreshWithStock(tencentItem());
    est.applyAnswer(CommonTools::generalRequestID(&est), answerOf());
    est.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&est));
    QLabel* risk = est.lblRiskTips();
    ASSERT_TRUE(risk->text().endsWith(QStringLiteral("单位(股)")));
    const QRect needed = QFontMetrics(risk->font()).boundingRect(QRect(0, 0, risk->width(), 1000),
                                                                 int(Qt::TextWordWrap), risk->text());
    EXPECT_LE(needed.height(), risk->height());
    const QRect buy = est.buyTable()->geometry().translated(est.buyTable()->parentWidget()->pos());
    EXPECT_GE(buy.top(), risk->geometry().bottom());
}

// In the analysis tab the panel sits in a scroll view's document: its labels still draw in the
// skin's text colours (dark skin), the title and the net-volume figures alike.
TEST_F(BrokerEstimateView, PanelInTheAnalysisTabDrawsItsLabelsInTheSkinColours)
{
    controltest::useSkin(1);
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    QVFundInflowVC host;
    host.resize(404, 900);
    host.show();
    const QVStockItem t = tencentItem();
    host.refreshFundInflowDataWithStock(&t, true);
    host.tabMenu()->selectTab(int(host.tabTitles().indexOf(QVFundInflowVC::tabNameForType(QVFundInflowVC::Analysis))));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    auto* est = host.findChild<QVBrokerTradeEstimation*>();
    ASSERT_TRUE(est);
    est->applyAnswer(CommonTools::generalRequestID(est), answerOf());
    const QImage shot = est->grab().toImage();
    EXPECT_TRUE(qvtest::hasColor(shot, est->lblTitle()->geometry(), controltest::skin("kTheme_t_main"), 24));
    QLabel* num = est->buyTable()->barCell(0)->textField();
    const QRect numBox(num->mapTo(est, QPoint(0, 0)), num->size());
    EXPECT_TRUE(qvtest::hasColor(shot, numBox, controltest::skin("kTheme_t_data"), 24));
    const QRect risk = est->lblRiskTips()->geometry();
    EXPECT_TRUE(qvtest::hasColor(shot, risk, controltest::skin("kTheme_t_secondary"), 24));
}

} // namespace
