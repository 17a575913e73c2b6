// The dashboards' chart panel header in every interface language: the chart-type button shows
// its whole title whichever type is chosen, between the price line and the search box.
#include "analysis/ccass/QVCountingTimeChartViewController.h"
#include "core/base/QVLocalized.h"
#include "market/hot/QVHotMarketChartVC.h"
#include "chart/QVRealTimePriceView.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Builds a fresh panel for each language, then chooses every chart type in turn and compares the
// header parts' edges in window coordinates. The language outlives the panel, so the guard's
// destructor sets Simplified Chinese, not the earlier language, even when a failed ASSERT returns
// early.
struct LanguageScope {
    ~LanguageScope() { QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese); }
};

int leftOf(const QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)).x(); }
// One past the last pixel: a widget at x 100 and 50 wide gives 150, so a neighbour starting at 150
// touches it without overlapping and passes the EXPECT_LE checks.
int rightOf(const QWidget* w) { return w->mapTo(w->window(), QPoint(w->width(), 0)).x(); }

} // namespace

TEST(HotChartPanel, TheChartTypeButtonShowsItsWholeTitleInEveryLanguage)
{
    LanguageScope restore;
    for (int language : {int(QVLocalizer::SimplifiedChinese), int(QVLocalizer::TraditionalChinese), int(QVLocalizer::English)}) {
        SCOPED_TRACE(language);
        // Must come before the panel is built and the titles are read, so that both use this
        // language.
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        QVHotMarketChartVC panel;
        QVCountingTimeChartViewController* vc = dynamic_cast<QVCountingTimeChartViewController*>(panel.chartVc());
        panel.resize(440, 300);
        panel.show();
        vc->selectStock(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("N1"), QStringLiteral("10000")));
        QToolButton* button = vc->typeButton();
        const QStringList titles = QVCountingTimeChartViewController::chartTypeTitles();
        for (int type = 0; type < titles.size(); ++type) {
            SCOPED_TRACE(titles[type].toStdString());
            vc->selectChartType(type);
            EXPECT_EQ(button->text(), titles[type]);
            // The size hint depends on the current text, so it is read again after each choice.
            EXPECT_GE(button->width(), button->sizeHint().width()) << "the title and its menu mark fit";
            EXPECT_LE(rightOf(vc->priceView()), leftOf(button));
            EXPECT_LE(rightOf(button), leftOf(vc->searchVc()));
            EXPECT_LE(rightOf(vc->searchVc()), rightOf(vc));
        }
    }
}
