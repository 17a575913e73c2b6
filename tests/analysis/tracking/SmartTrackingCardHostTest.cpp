// The trade workspace's card host opens the smart tracking card for module kind 103: the card
// sits in its frame with the minimum size of its kind, its state changes are kept in the
// page's module entry, and its close button removes it.
#include "tests/quote/panels/PanelTestSupport.h"

#include "analysis/tracking/QVSmarMaketTrackingVc.h"
#include "analysis/tracking/QVSmartMarketTrackingAllMarketVc.h"
#include "panels/QVAddTradeCardVC.h"
#include "panels/QVPanelVC.h"
#include "ui/panels/QVTradeTabView.h"
#include "ui/controls/QVButton.h"

#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

using SmartTrackingCardHost = paneltest::PanelWidgetTest;

TEST_F(SmartTrackingCardHost, KindOneHundredThreeIsTheTrackingCard)
{
    QVPanelVC panel;
    panel.resize(1400, 800);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.tradeTabView()->addTabCardAction(false);
    QVAddTradeCardVC* page = panel.tradeVCArray().first();
    QVPanelModel blank;
    blank.setCustomPanelType(1000);
    blank.setPanelName(QStringLiteral("blank"));
    page->panelAgentDoubleClick(page->agentVC(), blank);
    page->createDesignationModuleView(102);
    page->createDesignationModuleView(103);
    auto* card = qobject_cast<QVSmarMaketTrackingVc*>(page->moduleAt(1));
    ASSERT_TRUE(card) << "the tracking card, not a stand-in";
    EXPECT_EQ(card->identifier(), u"1");
    EXPECT_EQ(card->currentType(), 0u);

    // A market switch in the card is stored in its module entry.
    card->allMarketVc()->hsDropView()->titleBtnClick();
    const QJsonObject entry = qv::PanelLayoutDocument::cards(*qv::PanelLayoutDocument::readRoot())
                                  .at(0).toObject().value(qv::PanelLayoutDocument::kModule).toArray().at(1).toObject();
    EXPECT_EQ(entry.value("secIndex").toVariant().toString(), u"2");
    EXPECT_EQ(entry.value("tabIndex").toVariant().toString(), u"0");
    EXPECT_TRUE(entry.value("settingInfo").toString().startsWith(u'['));

    QTest::mouseClick(card->cloeseBtn(), Qt::LeftButton);
    QTRY_VERIFY(!page->moduleAt(1));
    ASSERT_TRUE(page->moduleAt(0)) << "only the tracking card left";
}
