// The stock page's bottom bar hosts the related-warrants tab: the tab's content is the panel for
// the page's security, the bar's refreshes reach it, a new security reloads it, and its two
// hand-offs (a warrant opened, "更多筛选...") go to the stock page and the warrant screener.
#include "analysis/model/warrant/QVFastWarrantPanelModel.h"
#include "analysis/warrant/fast/QVFastWarrantListVC.h"
#include "analysis/warrant/fast/QVFastWarrantVC.h"
#include "data/security/QVStockModel.h"
#include "models/quote/StockDetailServices.h"
#include "quote/news/QVStockFast.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct Capture {
    QList<int> types;
    QStringList codes, offsets;
};

class FastWarrantHost : public ::testing::Test {
protected:
    void SetUp() override { qv::StockDetailServices::resetForTesting(); }
    void TearDown() override { qv::StockDetailServices::resetForTesting(); }
};

} // namespace

TEST_F(FastWarrantHost, TheWarrantsTabShowsThePanelForThePagesSecurity)
{
    QStringList openedPages;
    QList<std::pair<QString, QStringList>> screens;
    qv::StockDetailServices& services = qv::StockDetailServices::current();
    services.openStockDetailPage = [&](const QVStockItem& s) { openedPages << s.securityCode(); };
    services.openWarrantScreener = [&](const QVStockItem& u, const QStringList& t) { screens.append({u.securityCode(), t}); };

    QVStockFast strip;
    strip.resize(1200, 320);
    if (!strip.isExpanded())
        strip.btnExpandAction();
    const QVStockItem tencent = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    strip.refresh(&tencent, true);
    ASSERT_TRUE(strip.types().contains(3));
    strip.setSelectedType(3);
    ASSERT_EQ(strip.selectedType(), 3);
    QVFastWarrantVC* panel = strip.warrantVc();
    ASSERT_TRUE(panel);
    EXPECT_EQ(strip.contentOf(3), panel);
    EXPECT_EQ(panel->parentWidget(), strip.contentBgView());
    EXPECT_TRUE(panel->isVisibleTo(&strip));
    ASSERT_TRUE(panel->stockItem());
    EXPECT_EQ(panel->stockItem()->securityCode(), u"00700.HK");

    // From here on requests are captured: the bar's tick refreshes the same security, a new one
    // is listed from its first page.
    Capture sent;
    panel->model().setRequestSender([&sent](int, int type, const google::protobuf::Message& m, const QString& id) {
        sent.types << type;
        if (type == 70) {
            const auto& r = static_cast<const HqRealTimeQueryWarrantsRequest&>(m);
            sent.codes << QString::fromStdString(r.securitycode());
            sent.offsets << QString::fromStdString(r.offset());
        }
        (void)id;
    });
    strip.refresh(&tencent, true);
    EXPECT_EQ(strip.warrantVc(), panel) << "kept for the page's life";
    EXPECT_EQ(sent.types, QList<int>{70}) << "no rows yet: the first page is asked again";
    const QVStockItem hsbc = QVStockItem::itemWithCode(QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("10000"));
    strip.refresh(&hsbc, true);
    ASSERT_TRUE(panel->stockItem());
    EXPECT_EQ(panel->stockItem()->securityCode(), u"00005.HK");
    EXPECT_EQ(sent.codes.last(), u"00005.HK");
    EXPECT_EQ(sent.offsets.last(), u"0");

    // The hand-offs.
    panel->moreBtn()->click();
    ASSERT_EQ(screens.size(), 1);
    EXPECT_TRUE(screens.last().first.isEmpty()) << "no underlying before the first answer";
    EXPECT_EQ(screens.last().second, (QStringList{"1", "1", "1", "1", "1"}));
    auto warrant = std::make_shared<QVStockModel>();
    warrant->setSecurityCode(QStringLiteral("13579.HK"));
    panel->tableVc()->model().doubleClickWarrantListBlock(warrant);
    EXPECT_EQ(openedPages, QStringList{"13579.HK"});
}
