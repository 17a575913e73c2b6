// The market column's list below its chart cards, as the shell installs it: the related column's
// list of the selected stock's same-industry stocks, shown under the cards, its titles whole.
#include "app/QVStartupServices.h"
#include "data/security/QVStockItem.h"
#include "quote/satellite/QVMarketSatelliteInfoView.h"
#include "quote/related/QVRelatedStockListVC.h"
#include "core/base/QVLocalized.h"
#include "market/sectors/IndexStockList.h"
#include "proto/sector.pb.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "ui/grid/QVTableGridHeaderView.h"

#include <QTest>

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

namespace {

// The list's answer of `n` rows with long English names, but for a short one in row 1: the
// same-industry stocks of a stock (57), or the constituents of an index (10019).
void answerRows(IndexStockList& list, int requestType, const QString& requestId, int n)
{
    // The fields both answers share.
    const auto fill = [](auto* vo, int i) {
        vo->set_securitycode(QStringLiteral("%1.HK").arg(i + 1, 5, 10, QLatin1Char('0')).toStdString());
        vo->set_datatype("10000");
        vo->set_name((i == 1 ? QStringLiteral("HSBC") : QStringLiteral("PACIFIC INTERNATIONAL HOLDINGS %1").arg(i)).toStdString());
        vo->set_lastprice("123.400");
        vo->set_highandlowlimited("-12.34");
        return vo;
    };
    if (requestType == 57) {
        HqPublicQueryIndustryRankByCodeResponse out;
        for (int i = 0; i < n; ++i)
            fill(out.add_data(), i);
        list.model().reqCallBack(marketlisttest::answer(requestId, &out), requestType);
        return;
    }
    HqPublicQueryBlockRelationResponse out;
    for (int i = 0; i < n; ++i) {
        auto* vo = fill(out.add_data(), i);
        vo->set_totalmarketcap("123456789012");
        vo->set_isrealtime("1");
    }
    list.model().reqCallBack(marketlisttest::answer(requestId, &out), requestType);
}

} // namespace

// The market page's column at 1920 x 1080 and 1366 x 768 (the column is as wide at both, less
// high at the smaller): the titles beside the name of a stock's same-industry list and of an
// index's constituents stand whole with the sort mark, in English and traditional Chinese, as
// the header draws them; the name gives up the room and the columns fill the list; a name it
// cuts shows whole as the tip.
TEST(SatelliteRelatedList, FigureTitlesStandWholeInTheMarketColumn)
{
    QVMarketSatelliteInfoView::setRealTimeProbe([] { return true; });
    QVMarketSatelliteInfoView::setRelatedListFactory(&qv::satelliteRelatedList);
    struct Shown {
        const char* first; // the security shown first, then the other one of its kind
        const char* then;
        const char* dataType;
        int requestType;
    };
    const Shown shown[] = {{"00700.HK", "00005.HK", "10000", 57}, {"HSI.HK", "HSCEI.HK", "10001", 10019}};
    for (const auto language : {QVLocalizer::English, QVLocalizer::TraditionalChinese}) {
        for (const Shown& kind : shown) {
            ASSERT_TRUE(QVLocalizer::setLanguage(language));
            for (const int height : {940, 630}) {
                SCOPED_TRACE(testing::Message() << "language " << int(language) << " " << kind.first << " height " << height);
                std::unique_ptr<QVMarketSatelliteInfoView> panel(QVMarketSatelliteInfoView::marketSatelliteInfoView(0));
                panel->resize(359, height);
                panel->setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
                panel->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
                const auto item = [&kind](const char* code) {
                    const QString c = QString::fromLatin1(code);
                    return QVStockItem::itemWithCode(c, c.section(u'.', 0, 0), QString::fromLatin1(kind.dataType));
                };
                panel->requestWithSelectedStockItem(item(kind.first));
                auto* list = panel->findChild<IndexStockList*>(QStringLiteral("indexStockList"));
                ASSERT_TRUE(list);
                QString requestId;
                int requestType = 0;
                list->model().setRequestSender([&](int type, const google::protobuf::Message&, const QString& id) {
                    requestType = type;
                    requestId = id;
                });
                panel->requestWithSelectedStockItem(item(kind.then));
                ASSERT_EQ(requestType, kind.requestType);
                answerRows(*list, requestType, requestId, 8);
                // What the header shows: its cells take their titles as they draw.
                list->tableView()->columnHeaderView()->grab();
                double total = 0;
                for (const auto& column : *list->columns()) {
                    total += column->currentWidth();
                    ASSERT_EQ(column->headerCell()->stringValue(), column->title());
                    if (column->identifier() == u"name")
                        continue;
                    EXPECT_GE(column->currentWidth() + 0.5, qv::headerTitleWidth(*column)) << column->title().toStdString();
                }
                EXPECT_EQ(total, list->width());
                // The name gives up the room: a long one is cut and shows whole as the hover tip.
                const auto tipAt = [list](const char* column, int row) {
                    return list->tipAt(list->tableView()->frameOfCellAtColumn(list->columnOf(QString::fromLatin1(column)), row).center());
                };
                EXPECT_EQ(tipAt("name", 0), QStringLiteral("PACIFIC INTERNATIONAL HOLDINGS 0"));
                EXPECT_EQ(tipAt("name", 1), QString());
                EXPECT_EQ(tipAt("price", 0), QString());
            }
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    QVMarketSatelliteInfoView::setRelatedListFactory({});
    QVMarketSatelliteInfoView::setRealTimeProbe({});
}
