// The index panel's title line of the hot dashboards: a long index name (the English one) yields
// to the figures beside it, shortened at its tail with the whole of it in its tip, so that the
// price, change and percentage stay whole inside the line.
#include "core/base/QVLocalized.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "market/hot/QVHotMarketTimeChartVC.h"
#include "chart/QVRealTimePriceView.h"
#include "ui/controls/QVLabel.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

TEST(HotIndexTitle, ALongNameLeavesTheFiguresWhole)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    auto dow = std::make_shared<QVStockModel>();
    dow->initWithCode(QStringLiteral("DJI"), QStringLiteral("DOW JONES INDUSTRIAL AVERAGE TOTAL RETURN INDEX"), QStringLiteral("20000"));
    QVDataCenter::shareInstance().setStock(dow, QStringLiteral("DJI"));
    {
        QVHotMarketTimeChartVC panel(2);
        panel.setRequestSender([](auto&&...) {});
        panel.resize(413, 186);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        auto quote = std::make_shared<QVStockModel>();
        quote->initWithCode(QStringLiteral("DJI"), QStringLiteral("DOW JONES INDUSTRIAL AVERAGE TOTAL RETURN INDEX"), QStringLiteral("20000"));
        quote->setPreClosePrice(QStringLiteral("36200.00"));
        quote->setLastPrice(QStringLiteral("36200.85"));
        panel.realTimeView()->refreshPriceData(*quote);
        QApplication::processEvents();
        const QWidget* line = panel.indexTitleView();
        EXPECT_EQ(panel.stockNameLabel()->text(), u"DOW JONES INDUSTRIAL AVERAGE TOTAL RETURN INDEX");
        for (const QVLabel* figure : {panel.realTimeView()->lastPriceLabel(), panel.realTimeView()->riseOrFallPriceLabel(),
                                      panel.realTimeView()->riseOrFallPercentLabel()}) {
            const int right = figure->mapTo(line, QPoint(figure->width(), 0)).x();
            EXPECT_LE(right, line->width()) << figure->text().toStdString();
            EXPECT_LE(figure->fontMetrics().horizontalAdvance(figure->text()), figure->width()) << figure->text().toStdString();
        }
        EXPECT_LE(panel.stockNameLabel()->geometry().right(), panel.realTimeView()->x());
        EXPECT_EQ(panel.stockNameLabel()->toolTip(), u"DOW JONES INDUSTRIAL AVERAGE TOTAL RETURN INDEX");
    }
    QVDataCenter::resetForTesting();
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}
