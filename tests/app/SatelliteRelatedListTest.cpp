// The market column's list below its chart cards, as the shell installs it: the related column's
// list of the selected stock's same-industry stocks, shown under the cards.
#include "app/QVStartupServices.h"
#include "data/security/QVStockItem.h"
#include "quote/satellite/QVMarketSatelliteInfoView.h"
#include "quote/related/QVRelatedStockListVC.h"

#include <gtest/gtest.h>

TEST(SatelliteRelatedList, TheShellsListShowsUnderTheCardsOfAStock)
{
    QVMarketSatelliteInfoView::setRealTimeProbe([] { return true; });
    QVMarketSatelliteInfoView::setRelatedListFactory(&qv::satelliteRelatedList);
    std::unique_ptr<QVMarketSatelliteInfoView> panel(QVMarketSatelliteInfoView::marketSatelliteInfoView(0));
    panel->resize(360, 700);
    panel->setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
    panel->show();
    QVStockItem stock = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("00700"), QStringLiteral("10000"));
    panel->requestWithSelectedStockItem(stock);
    auto* list = qobject_cast<QVRelatedStockListVC*>(panel->bottomView());
    ASSERT_TRUE(list) << "no related list under the cards";
    EXPECT_TRUE(list->isVisibleTo(panel.get()));
    EXPECT_GE(list->geometry().top(), QVMarketSatelliteInfoView::kCardsHeight - 1) << "the list overlaps the cards";
    panel.reset();
    QVMarketSatelliteInfoView::setRelatedListFactory({});
    QVMarketSatelliteInfoView::setRealTimeProbe({});
}
