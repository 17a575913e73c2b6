// The warrant market page offscreen in both skins: the ring chart's slices and hole, the share
// lines that the legend leaves on, the tooltips of a hovered day, the turnover panel's rows and
// centre texts, and the whole page filled by the local back end with its refresh rule.
#include "analysis/warrant/market/QVCowBearListVc.h"
#include "analysis/warrant/market/QVMarketCircleView.h"
#include "analysis/warrant/market/QVNewsStockTipsView.h"
#include "analysis/warrant/market/QVRecMonMarketDealView.h"
#include "analysis/warrant/market/QVRoundLotMarketPanels.h"
#include "analysis/warrant/market/QVRoundLotMarketVc.h"
#include "analysis/warrant/market/QVStcokCountView.h"
#include "analysis/warrant/QVWarrantUpDownView.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include <QPainter>
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "ui/panels/PanelServices.h"
#include "ui/controls/QVTipsButton.h"
#include "data/security/QVStockItem.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/SkinLeftovers.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <cmath>
#include <numbers>

namespace T = QVWarrantMarketTexts;

namespace {

const int kSkins[] = {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID};

// Turns a radius and an angle into a widget point, measured from the centre. Angles run
// counter-clockwise from three o'clock; the sine is subtracted because widget y grows downwards.
// In a 240 by 180 ring, radius 55 at 180 degrees gives (65, 90).
QPoint onRing(const QVMarketCircleView& v, double r, double deg)
{
    const double a = deg * std::numbers::pi / 180;
    return QPoint(int(std::lround(v.width() / 2.0 + r * std::cos(a))), int(std::lround(v.height() / 2.0 - r * std::sin(a))));
}

// Twenty-one days, 2024-03-01 to 2024-03-21, so the entry at index i is day i + 1 of the month.
// With a market total of 1000, an amount divided by 10 is its percentage, and warrants, CBBCs and
// the rest add up to it: 100 + 60 + 840.
QList<T::Day> month()
{
    QList<T::Day> days;
    for (int i = 0; i < 21; ++i) {
        T::Day d;
        d.tradeDate = QStringLiteral("2024-03-%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        d.marketTurnover = "1000";
        d.warrantTurnover = "100";
        d.cbbcTurnover = "60";
        d.otherTurnover = "840";
        // Well apart so that each line has its own band of the plot.
        d.lpTurnover = "300";
        d.spTurnover = "250";
        d.callTurnover = "200";
        d.putTurnover = "150";
        // The one amount that changes from day to day: it runs from 100 to 120, so a tooltip value
        // tells which day was hit, yet it stays between the bear line at 50 and the put line at
        // 150.
        d.bullTurnover = QString::number(100 + i);
        d.bearTurnover = "50";
        days << d;
    }
    return days;
}

} // namespace

TEST(WarrantMarketPage, RingSlicesAndHoleInBothSkins)
{
    for (int skin : kSkins) {
        controltest::useSkin(skin);
        QVMarketCircleView ring;
        QStringList data;
        // The ring fetches its percentages through this callback, which reads the local list by
        // reference, so the test changes the list and then calls reloadData() to have it taken.
        ring.percentOfTheCircle = [&data] { return data; };
        ring.resize(240, 180);
        ring.setDataNil(true);
        ring.reloadData();
        QImage shot = qvtest::renderWidget(ring);
        EXPECT_TRUE(qvtest::colorAt(shot, onRing(ring, 55, 60), QColor("#6B75E8"))) << "placeholder, skin " << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, onRing(ring, 55, 180), QColor("#60B4F9")));
        EXPECT_TRUE(qvtest::colorAt(shot, onRing(ring, 55, 300), QColor("#FAB843")));

        ring.setDataNil(false);
        data = {"0", "60", "40"};
        ring.reloadData();
        shot = qvtest::renderWidget(ring);
        // Slices run counter-clockwise from 0 degrees: 60 % covers 0 to 216 and 40 % covers 216 to
        // 360, so the points at 10 and 300 fall in the second and third colours.
        EXPECT_TRUE(qvtest::colorAt(shot, onRing(ring, 55, 10), QColor("#60B4F9"))) << "the 60 % slice starts at 0";
        EXPECT_TRUE(qvtest::colorAt(shot, onRing(ring, 55, 300), QColor("#FAB843")));
        EXPECT_EQ(qvtest::countColor(shot, shot.rect(), QColor("#6B75E8"), 8), 0) << "a zero slice is not drawn";
        EXPECT_TRUE(qvtest::colorAt(shot, onRing(ring, 20, 100), controltest::skin("kTheme_kmain_bg"))) << "the hole";

        // The two indexes start at values that no slice can have, so a callback that did not run
        // is told apart from one that reported slice 0.
        int moved = -2, exits = 0, clicked = -1;
        ring.didMouseMoveCircleViewAtIndex = [&moved](int i) { moved = i; };
        ring.didMouseExitedCircleView = [&exits] { ++exits; };
        ring.didSelectCircleViewAtIndex = [&clicked](int i) { clicked = i; };
        QMouseEvent move(QEvent::MouseMove, QPointF(onRing(ring, 50, 10)), ring.mapToGlobal(QPointF(onRing(ring, 50, 10))),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&ring, &move);
        // The index counts places in the data list, not drawn slices: the zero entry keeps index
        // 0, so the 60 % slice is 1.
        EXPECT_EQ(moved, 1);
        QMouseEvent hole(QEvent::MouseMove, QPointF(onRing(ring, 20, 10)), ring.mapToGlobal(QPointF(onRing(ring, 20, 10))),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&ring, &hole);
        // At least one, not exactly one, because leaving reports an exit for each drawn slice.
        EXPECT_GE(exits, 1);
        QTest::mouseClick(&ring, Qt::LeftButton, Qt::NoModifier, onRing(ring, 10, 300));
        EXPECT_EQ(clicked, 2) << "a click in the hole selects the wedge under it";
    }
}

TEST(WarrantMarketPage, RingReportsAnExitPerSliceAndDrawsWhatItTook)
{
    controltest::useSkin(QVSkinThemeManager::kDarkSkinID);
    QVMarketCircleView ring;
    QStringList data;
    ring.percentOfTheCircle = [&data] { return data; };
    ring.resize(240, 200);
    ring.setDataNil(true);
    ring.reloadData();
    ring.setDataNil(false);
    data = {"20", "30", "50"};
    ring.reloadData();
    qvtest::renderWidget(ring);

    QList<int> moves;
    int exits = 0;
    ring.didMouseMoveCircleViewAtIndex = [&moves](int i) { moves << i; };
    ring.didMouseExitedCircleView = [&exits] { ++exits; };
    // Sends the move straight to the widget, so neither a shown window nor the real pointer is
    // needed; the event still carries the matching global point.
    const auto moveTo = [&ring](double r, double deg) {
        const QPointF at(onRing(ring, r, deg));
        QMouseEvent e(QEvent::MouseMove, at, ring.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&ring, &e);
    };
    moveTo(20, 10);
    EXPECT_EQ(exits, 3) << "one exit for each of the three drawn slices, in the hole";
    moveTo(80, 10);
    EXPECT_EQ(exits, 6) << "and outside the ring";
    EXPECT_TRUE(moves.isEmpty());
    // The slices end at 72, 180 and 360 degrees, so 100 lies in the second one. The other two
    // report no exit for this move, which is why the count stays at 6.
    moveTo(35, 100);
    EXPECT_EQ(moves, QList<int>{1}) << "in the ring: one move for the slice under the pointer";
    EXPECT_EQ(exits, 6);

    // Percentages that miss 100 are taken but not redrawn at once; the next paint draws them.
    data = {"60", "30", "9.5"};
    ring.reloadData();
    const QImage shot = qvtest::renderWidget(ring);
    // The shares add up to 99.5. The first now reaches to 216 degrees, so the point at 100, in the
    // second slice before, must have changed colour; 340 lies in the last slice, from 324 to about
    // 358.
    EXPECT_TRUE(qvtest::colorAt(shot, onRing(ring, 55, 100), QColor("#6B75E8"))) << "the 60 % slice";
    EXPECT_TRUE(qvtest::colorAt(shot, onRing(ring, 55, 340), QColor("#FAB843")));

    // The centre value is written with four significant figures and one percent sign.
    for (const auto& [given, shown] : {std::pair{"40.1", "40.10%"}, {"5%", "5.000%"}, {"18.1812", "18.18%"}}) {
        ring.setFundFlowTxt(QString::fromLatin1(given));
        qvtest::renderWidget(ring);
        // A second draw meets a text that already has its final form and must leave it alone: "5%"
        // becomes "5.000%" and gains no further sign.
        qvtest::renderWidget(ring);
        EXPECT_EQ(ring.fundFlowTxt(), QString::fromLatin1(shown)) << given;
    }
}

TEST(WarrantMarketPage, TurnoverPanelRowsAndCentre)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    QVRoundLotVc panel;
    panel.resize(600, 260);
    // Before any answer the centre has nothing to show.
    panel.circleView()->didMouseMoveCircleViewAtIndex(1);
    EXPECT_EQ(panel.circleView()->fundFlowTxt(), "--");
    // The handlers set on the ring are called here as the ring would call them, so no pointer
    // event is needed.
    panel.circleView()->didMouseExitedCircleView();
    EXPECT_EQ(panel.circleView()->fundFlowTxt(), "--");
    EXPECT_EQ(panel.circleView()->fundFlowTit(), QVLocalizedString("轮证成交"));

    HqWarrantMarketTurnoverResponse r;
    // The three parts add up to the market turnover of 12222222211. The rows give them in units of
    // 亿, 100000000, so 1234567890 reads 12.35, with its share of the market in brackets, here
    // 10.10%.
    r.set_warrantturnover("1234567890");
    r.set_cbbcturnover("987654321");
    r.set_otherturnover("10000000000");
    r.set_marketturnover("12222222211");
    r.set_updatetime("2024-01-05 16:10:00");
    panel.turnoverAnswered(r);
    const QString Y = QStringLiteral("亿");
    EXPECT_EQ(panel.valueLabel(0)->text(), "12.35" + Y + "(10.10%)");
    EXPECT_EQ(panel.valueLabel(1)->text(), "9.88" + Y + "(8.08%)");
    EXPECT_EQ(panel.valueLabel(2)->text(), "100.00" + Y + "(81.82%)");
    EXPECT_TRUE(panel.rightTitleLabel()->text().endsWith(": 2024/01/05 16:10:00"));
    // With no slice hovered the centre shows warrants and CBBCs together: 2222222211 of
    // 12222222211 is 18.18%. Hovering a slice swaps in that slice's own share.
    EXPECT_EQ(panel.circleView()->fundFlowTxt(), "18.18%") << "the pointer left the ring before";
    panel.circleView()->didMouseMoveCircleViewAtIndex(0);
    EXPECT_EQ(panel.circleView()->fundFlowTxt(), "10.10%");

    // A zero amount: placeholders in the rows, the ring keeps its shares.
    r.set_warrantturnover("0");
    // Only the warrant amount differs from the answer before. A share worked out anew would be
    // zero for the first slice, so the 10.10% below shows that the old set was kept.
    panel.turnoverAnswered(r);
    EXPECT_EQ(panel.valueLabel(0)->text(), "---(------)");
    EXPECT_EQ(panel.percentArray(), QStringList({"10.10%", "8.08%", "81.82%"}));

    HqWarrantTurnoverStatisticResponse s;
    s.set_lowest("3.5");
    panel.statisticAnswered(s);
    EXPECT_EQ(panel.statisticLabel(0)->text(), "3.5%");
    // Fields the answer did not set show placeholders, while a set one is shown as it came with a
    // percent sign added: "3.5" gives "3.5%", with no padding.
    EXPECT_EQ(panel.statisticLabel(2)->text(), "----");
    panel.chooseMonthType(1);
    EXPECT_EQ(panel.monthType(), "1");
    EXPECT_EQ(panel.periodButton()->text(), QVLocalizedString("近3个月"));
}

// The period button holds each period's wording whole, in English too, beside its fold arrow.
TEST(WarrantMarketPage, ThePeriodButtonHoldsEachPeriodInEnglish)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    {
        // Built while English is in force, and gone before the language is put back below the
        // block.
        QVRoundLotVc panel;
        panel.resize(600, 260);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        for (int type : {3, 0, 1, 2}) {
            panel.chooseMonthType(type);
            // Lets the layout answer the new wording before the button is measured.
            QApplication::processEvents();
            const QPushButton* b = panel.periodButton();
            // What is left for the words once the fold arrow's width and 4 points are taken off.
            const int room = b->width() - b->iconSize().width() - 4;
            EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), room) << b->text().toStdString();
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST(WarrantMarketPage, ShareLinesFollowTheLegendAndTheTooltipShowsTheHoveredDay)
{
    for (int skin : kSkins) {
        controltest::useSkin(skin);
        // An invalid QVariant clears the stored list of hidden lines. Without this, lines switched
        // off by an earlier run would stay off and their colours would be missing from the first
        // picture.
        QVPreferenceManager::setPreferenceValue(QVariant(), QStringLiteral("LineChartKey"));
        QVRecentLineChartVc panel;
        panel.resize(700, 320);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        HqWarrantTurnoverHistoryListResponse r;
        const QList<T::Day> days = month();
        for (const T::Day& d : days) {
            HqWarrantTurnoverVO* vo = r.add_data();
            vo->set_tradedate(d.tradeDate.toStdString());
            vo->set_marketturnover(d.marketTurnover.toStdString());
            vo->set_lpturnover(d.lpTurnover.toStdString());
            vo->set_spturnover(d.spTurnover.toStdString());
            vo->set_callturnover(d.callTurnover.toStdString());
            vo->set_putturnover(d.putTurnover.toStdString());
            vo->set_bullturnover(d.bullTurnover.toStdString());
            vo->set_bearturnover(d.bearTurnover.toStdString());
        }
        panel.recentChartDataCallbackWithResponse(r);
        QVRecMonMarketDealView* chart = panel.chartView();
        QImage shot = qvtest::renderWidget(*chart);
        for (const QString& c : T::lineColours())
            EXPECT_TRUE(qvtest::hasColor(shot, shot.rect(), QColor(c), 40)) << c.toStdString() << " skin " << skin;

        // Switching off calls and bears stores 2 and 5 and drops their lines.
        const auto toggle = [&panel](int i) {
            // Each click turns the entry over, so a second click on the same entry would bring its
            // line back.
            QTest::mouseClick(panel.indicatorView()->itemViews()[i], Qt::LeftButton, {}, QPoint(30, 10));
        };
        ASSERT_EQ(panel.indicatorView()->itemViews().size(), 6);
        toggle(2);
        toggle(5);
        // The choice is held twice, in the stored preference and in the panel's own list; both
        // must agree, since a new panel starts from the stored one.
        EXPECT_EQ(QVRecMonMarketDealView::hiddenLines(), QList<int>({2, 5}));
        EXPECT_EQ(panel.selIndexArr(), QList<int>({2, 5}));
        {
            // The next start shows those two off.
            QVRecentLineChartVc again;
            const auto& items = again.indicatorView()->dataArr();
            ASSERT_EQ(items.size(), 6);
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(items[i]->selected(), i != 2 && i != 5) << i;
        }
        shot = qvtest::renderWidget(*chart);
        EXPECT_FALSE(qvtest::hasColor(shot, shot.rect(), QColor("#FF9626"), 20));
        EXPECT_FALSE(qvtest::hasColor(shot, shot.rect(), QColor("#AB2FE0"), 20));
        // A line that stayed on, to show that the picture was drawn and that the two missing
        // colours are not just an empty chart.
        EXPECT_TRUE(qvtest::hasColor(shot, shot.rect(), QColor("#60B4F9"), 40));

        // Hovering the sixth day: its date and the lines still on.
        const QPointF at(chart->crosshairX(5), chart->height() / 2.0);
        chart->mouseMovedShowTips(at);
        ASSERT_EQ(chart->currentIndex(), 5);
        QVNewsStockTipsView* tips = chart->tipsView();
        EXPECT_EQ(tips->dateText(), "2024/03/06");
        const auto& rows = tips->shareRows();
        // With nothing hidden there are nine rows: six lines and three ratios. A ratio needs both
        // of its lines, so hiding calls drops calls and call/put, and hiding bears drops bears and
        // bull/bear: 9 - 4 = 5.
        ASSERT_EQ(rows.size(), 5); // long, short, long/short, put, bull
        EXPECT_EQ(rows[0].value, "300.00(30.00%)");
        // 300 of 550 is 54.5 percent, rounded to 55, which leaves 45 for the short side.
        EXPECT_EQ(rows[2].value, "55:45");
        // Day index 5 has a bull turnover of 100 + 5, which is 10.50% of 1000.
        EXPECT_EQ(rows[4].value, "105.00(10.50%)");
        EXPECT_EQ(chart->popWindow()->height(), 30 + 17 * 5);
        EXPECT_TRUE(chart->popWindow()->isVisible());
        for (int i : {0, 1, 3, 4})
            toggle(i);
        EXPECT_EQ(QVRecMonMarketDealView::hiddenLines().size(), 6);
        // The window is still up from the hover before; unless it is hidden first, the check below
        // could not tell a new tooltip from the old one.
        chart->popWindow()->hide();
        chart->mouseMovedShowTips(at);
        EXPECT_FALSE(chart->popWindow()->isVisible()) << "no tooltip with every line off";
        QVPreferenceManager::setPreferenceValue(QVariant(), QStringLiteral("LineChartKey"));
    }
}

// The legend: each entry's marker in its line's colour, its title in the page's secondary text,
// readable on the page in either skin, following a change of skin.
TEST(WarrantMarketPage, LegendTitlesReadOnThePageInBothSkins)
{
    controltest::useSkin(kSkins[0]);
    QVPreferenceManager::setPreferenceValue(QVariant(), QStringLiteral("LineChartKey"));
    QVRecentLineChartVc panel;
    panel.resize(700, 320);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const QStringList colours = T::lineColours();
    // The panel is built once, before the loop, so the second pass checks widgets that lived
    // through the change of skin.
    for (int skin : kSkins) {
        controltest::useSkin(skin);
        QApplication::processEvents();
        const QColor page = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")).color();
        const QList<QVIndicatorItemView*> items = panel.indicatorView()->itemViews();
        ASSERT_EQ(items.size(), 6);
        const QImage shot = panel.grab().toImage();
        for (int i = 0; i < 6; ++i) {
            QVIndicatorItemView* item = items[i];
            ASSERT_TRUE(item->model()->selected());
            QWidget* marker = item->colorView();
            // The widget's place is mapped to the panel, as the grab covers the whole panel, and
            // cut to the picture so that no pixel outside it is read.
            const QRect markerArea = QRect(marker->mapTo(&panel, QPoint(0, 0)), marker->size()) & shot.rect();
            EXPECT_TRUE(qvtest::hasColor(shot, markerArea, QColor(colours[i]), 30)) << "marker " << i << " skin " << skin;
            EXPECT_EQ(item->model()->titleColor().color(), qv::skinColor(QStringLiteral("kTheme_t_secondary")));
            // The title's glyphs: their strongest pixel against the page.
            QWidget* title = item->titleLabel();
            const QRect area = QRect(title->mapTo(&panel, QPoint(0, 0)), title->size()) & shot.rect();
            ASSERT_FALSE(area.isEmpty());
            // Glyph edges blend into the page, so the pixel with the highest contrast is the best
            // sample of the text colour. The search starts from the page colour itself, so a title
            // that drew nothing stays at the lowest ratio and fails the 3.0 check.
            QColor text = page;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (const QColor c = shot.pixelColor(x, y); qv::contrastRatio(c, page) > qv::contrastRatio(text, page))
                        text = c;
            EXPECT_GE(qv::contrastRatio(text, page), 3.0)
                << item->model()->title().toStdString() << " " << text.name().toStdString() << " on "
                << page.name().toStdString() << " skin " << skin;
        }
    }
    QVPreferenceManager::setPreferenceValue(QVariant(), QStringLiteral("LineChartKey"));
}

TEST(WarrantMarketPage, MarketColumnsAndTheirTooltip)
{
    for (int skin : kSkins) {
        controltest::useSkin(skin);
        QVRecMonMarketDealView chart(true);
        chart.resize(600, 240);
        chart.refreshRecMouthStockDeal(month());
        const QImage shot = qvtest::renderWidget(chart);
        for (const char* c : {"#6B75E8", "#60B4F9", "#7E8694"})
            EXPECT_TRUE(qvtest::hasColor(shot, shot.rect(), QColor(c))) << c << " skin " << skin;
        EXPECT_EQ(chart.dayAt(10), -1) << "left of the plot";
        chart.mouseMovedShowTips(QPointF(chart.crosshairX(20), 100));
        ASSERT_EQ(chart.currentIndex(), 20);
        EXPECT_EQ(chart.tipsView()->dateText(), "2024/03/21");
        EXPECT_EQ(chart.tipsView()->barValues(), QStringList({"100.00(10.00%)", "60.00(6.00%)", "840.00(84.00%)"}));
        chart.popWindow()->hide();
    }
}

TEST(WarrantMarketPage, ALongTooltipValueKeepsItsFirstDigits)
{
    for (int skin : kSkins) {
        controltest::useSkin(skin);
        QVNewsStockTipsView tips;
        T::Day day;
        day.tradeDate = "2026-11-25";
        day.warrantTurnover = "10012000000";
        day.cbbcTurnover = "10076000000";
        day.otherTurnover = "109241000000";
        tips.setModel(day);
        tips.setRecMonthBarIndex(0);
        const QString stock = tips.barValues().value(2);
        ASSERT_TRUE(stock.startsWith("1092.41")) << stock.toStdString();
        QFont f = tips.font();
        qv::setFontPixels(f, 11);
        const int textW = QFontMetrics(f).horizontalAdvance(stock);
        // If the text fitted beside the title, the scan below would prove nothing, so the test
        // stops when the font makes it narrower.
        ASSERT_GT(textW, 101) << "wider than the room right of a 100-point title";
        const QImage shot = qvtest::renderWidget(tips);
        const QColor bg = qv::skinColor(QStringLiteral("kTheme_newsStockPFTips_bg"));
        // The stock row's band, from where the right-aligned text starts to the title's 100 points.
        bool inked = false;
        // The value ends 8 points before the right edge, so it begins at kWidth - 8 - textW; the
        // scan runs from 2 points inside it to x 120 and takes the 17 pixel rows from y 66. Ink
        // found there means the title does not cover or cut the leading digits.
        for (int x = QVNewsStockTipsView::kWidth - 8 - textW + 2; x < 121 && !inked; ++x)
            for (int y = 28 + 38; y < 28 + 38 + 17 && !inked; ++y) {
                const QColor c = shot.pixelColor(x, y);
                // The three channel differences are added up, and only a sum above 90 counts, so
                // faint blending near the ground colour is not taken for a digit.
                inked = std::abs(c.red() - bg.red()) + std::abs(c.green() - bg.green()) + std::abs(c.blue() - bg.blue()) > 90;
            }
        EXPECT_TRUE(inked) << "the first digits are drawn, skin " << skin;
    }
}

TEST(WarrantMarketPage, ShareTooltipSwatchesSitOnePointAboveTheirTitlesCentre)
{
    controltest::useSkin(QVSkinThemeManager::kDarkSkinID);
    QVPreferenceManager::setPreferenceValue(QVariant(), QStringLiteral("LineChartKey"));
    QVNewsStockTipsView tips;
    tips.setModel(month().first());
    tips.setRecMonthMarketIndex(0);
    // The full set of rows needs every line on, hence the cleared preference above; the height
    // below is worked out for these nine, 30 + 153 = 183.
    ASSERT_EQ(tips.shareRows().size(), 9);
    tips.resize(QVNewsStockTipsView::kWidth, 30 + 17 * 9);
    const QImage shot = qvtest::renderWidget(tips);
    // The first row's title spans y 25 to 41 (centre 33): the 3-high swatch covers 31 to 33.
    for (int y : {31, 32, 33})
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(15, y), QColor("#60B4F9"))) << y;
    // The rows next to the swatch must be free of its colour, which pins its height to exactly 3.
    for (int y : {30, 34})
        EXPECT_FALSE(qvtest::colorAt(shot, QPoint(15, y), QColor("#60B4F9"))) << y;
}

TEST(WarrantMarketPage, MarketChartScaleDatesAndHoverTagIgnoreTheHiddenShareLines)
{
    for (int skin : kSkins) {
        controltest::useSkin(skin);
        // Every share line switched off leaves the market chart as it is.
        QVPreferenceManager::setPreferenceValue(QVariantList{0, 1, 2, 3, 4, 5}, QStringLiteral("LineChartKey"));
        QVRecMonMarketDealView chart(true);
        chart.resize(600, 240);
        QList<T::Day> days = month();
        // One day above the others sets the scale: 1200 over five steps is 240 a step, hence the
        // labels from 0 to 1200.
        days[3].marketTurnover = "1200";
        days.last().tradeDate.clear();
        chart.refreshRecMouthStockDeal(days);
        EXPECT_EQ(chart.chart().scaleNum(), 240);
        EXPECT_EQ(chart.valueLabels(), QStringList({"0", "240", "480", "720", "960", "1200"}));
        EXPECT_EQ(QVRecMonMarketChart::dateLabel(days.first().tradeDate), "03/01");
        EXPECT_EQ(QVRecMonMarketChart::dateLabel(days.last().tradeDate), "--/--");
        // Unlike the share chart, which shows no tooltip with every line off, the market chart
        // must answer the hover here.
        chart.mouseMovedShowTips(QPointF(chart.crosshairX(4), 100));
        ASSERT_EQ(chart.currentIndex(), 4) << "skin " << skin;
        EXPECT_EQ(chart.bottomTipsText(), "2024/03/05");
        EXPECT_TRUE(chart.popWindow()->isVisible());
        // Columns 8 points wide centred on the day: the slot's sides stay background.
        const QImage shot = qvtest::renderWidget(chart);
        // The column runs about 4 points to either side of cx. The first probe, cx - 2 to cx + 1,
        // lies inside it and the second, cx + 8 to cx + 11, lies beside it.
        const int cx = int(chart.crosshairX(10));
        const int foot = chart.height() - 32;
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(cx - 2, foot, 4, 2), QColor("#6B75E8"), 30));
        EXPECT_FALSE(qvtest::hasColor(shot, QRect(cx + 8, foot, 4, 2), QColor("#6B75E8"), 30));
        chart.popWindow()->hide();
        QVPreferenceManager::setPreferenceValue(QVariant(), QStringLiteral("LineChartKey"));
    }
}

TEST(WarrantMarketPage, TurnoverColumnCardShowsItsAxisTitleAndLegendAndKeepsDaysOnAnEmptyAnswer)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    QVRecentChartVc card;
    card.resize(600, 300);
    ASSERT_TRUE(card.volumeTiLabel());
    EXPECT_EQ(card.volumeTiLabel()->text(), QVLocalizedString("成交额(亿)"));
    QStringList legend;
    for (QLabel* l : card.legendLabels())
        legend << l->text();
    EXPECT_EQ(legend, QStringList({QVLocalizedString("窝轮"), QVLocalizedString("牛熊证"), QVLocalizedString("股票")}));
    EXPECT_FALSE(card.hasAnswer());
    HqWarrantTurnoverHistoryListResponse r;
    for (const T::Day& d : month()) {
        HqWarrantTurnoverVO* vo = r.add_data();
        vo->set_tradedate(d.tradeDate.toStdString());
        vo->set_marketturnover(d.marketTurnover.toStdString());
    }
    r.set_updatetime("2024-05-17 16:10");
    card.recentChartDataCallbackWithResponse(r);
    EXPECT_EQ(card.dayCount(), 21);
    EXPECT_TRUE(card.rightTitleLabel()->text().endsWith(": 2024/05/17 16:10"));
    // An empty answer counts as received and keeps the picture and the time.
    card.recentChartDataCallbackWithResponse(HqWarrantTurnoverHistoryListResponse());
    EXPECT_TRUE(card.hasAnswer());
    EXPECT_EQ(card.dayCount(), 21);
    // Both the card's day count and the chart's own array must survive the empty answer.
    EXPECT_EQ(card.chartView()->barCharDataArray().size(), 21);
    EXPECT_TRUE(card.rightTitleLabel()->text().endsWith(": 2024/05/17 16:10"));
}

TEST(WarrantMarketPage, HelpTipIsAsHighAsItsTextAndThePageClearsTheCurrentStockWhenShown)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    int clears = 0;
    // The hook is replaced by a counter held by reference. The page lives in the inner block, so
    // it is gone before the services are reset and before the counter ends.
    qv::PanelServices::current().clearCurrentStockInfo = [&] { ++clears; };
    {
        QVRoundLotMarketVc page;
        page.resize(1400, 1000);
        auto* help = dynamic_cast<QVTipsButton*>(page.roundLotVc()->helpButton());
        ASSERT_TRUE(help);
        const QString text = QVLocalizedString(
            "统计过去某一时间段内收盘时的轮证占大市成交比例(不包括当日),轮证占大市成交=轮证总成交额/大市总成交额");
        // The expected height is measured at the tip's width of 290 with practically unlimited
        // height, so the check follows the font and the language instead of a fixed number.
        const double textHeight = CommonTools::getSizeWithStringSizeFontLineSpacing(text, QSizeF(290, 1e6), 11, 1.0).height();
        EXPECT_DOUBLE_EQ(help->tipViewSize().width(), 290);
        EXPECT_DOUBLE_EQ(help->tipViewSize().height(), textHeight + 5);
        // Building the page must not clear the stock; showing it does, and each showing counts, so
        // the hide and show below bring the count to 2.
        EXPECT_EQ(clears, 0);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        EXPECT_EQ(clears, 1);
        // It sits right of the history title, 18 by 18, its centre 1 below the title's; the period
        // button shows its fold-down arrow.
        QVRoundLotVc* panel = page.roundLotVc();
        QLabel* history = nullptr;
        for (QLabel* l : panel->findChildren<QLabel*>())
            if (l->text() == QVLocalizedString("历史"))
                history = l;
        ASSERT_TRUE(history);
        EXPECT_EQ(help->size(), QSize(18, 18));
        EXPECT_GE(help->x(), history->geometry().right());
        EXPECT_LE(help->x(), history->geometry().right() + 6);
        EXPECT_EQ(help->geometry().center().y(), history->geometry().center().y() + 1);
        EXPECT_FALSE(panel->periodButton()->icon().isNull());
        page.hide();
        page.show();
        EXPECT_EQ(clears, 2);
    }
    qv::PanelServices::resetForTesting();
}

TEST(WarrantMarketPage, TurnoverPanelRuleAboveTheStatisticsFollowsTheSkin)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    QVRoundLotVc panel;
    panel.resize(700, 280);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    for (int skin : kSkins) {
        controltest::useSkin(skin);
        QWidget* rule = panel.sepaLineView();
        ASSERT_TRUE(rule);
        EXPECT_EQ(rule->height(), 1);
        // bottom() and top() are rows that the widgets cover, so these strict comparisons mean no
        // shared row: the rule lies below the last amount row and above the first statistic.
        EXPECT_LT(rule->geometry().bottom(), panel.statisticLabel(0)->geometry().top());
        EXPECT_GT(rule->geometry().top(), panel.valueLabel(2)->geometry().bottom());
        const QImage shot = qvtest::renderWidget(panel);
        EXPECT_TRUE(qvtest::colorAt(shot, rule->geometry().center(), controltest::skin("kTheme_FundFlow_Line")))
            << "skin " << skin;
    }
}

TEST(WarrantMarketPage, CountBarsShowOnlyTheirColour)
{
    for (int skin : kSkins) {
        controltest::useSkin(skin);
        QVWarrantUpDownView bars;
        bars.resize(200, 16);
        auto* up = qobject_cast<QVStcokCountView*>(bars.upCountView());
        ASSERT_TRUE(up) << "the rise bar is a count bar";
        ASSERT_TRUE(qobject_cast<QVStcokCountView*>(bars.downCountView()));
        QVStcokCountView bar;
        bar.resize(40, 12);
        bar.setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_Deal_buyBg")));
        const QImage before = qvtest::renderWidget(bar);
        bar.setString(QStringLiteral("63%"));
        bar.setStringColor(Qt::black);
        bar.setArrowX(10);
        // The block would paint the whole 40 by 12 bar black if it were run, so the image
        // comparison below would catch a single call.
        bar.setDrawBlock([](QPainter& p) { p.fillRect(0, 0, 40, 12, Qt::black); });
        EXPECT_EQ(qvtest::renderWidget(bar), before) << "skin " << skin;
        // Two blank pictures would be equal as well, so the ground colour is checked too.
        EXPECT_EQ(before.pixelColor(20, 6), qv::skinColor(QStringLiteral("kTheme_Deal_buyBg")));
    }
}

// The underlyings list taller than its box scrolls on a bar of the skin, no light strip on the
// dark page.
TEST(WarrantMarketPage, TheUnderlyingsListScrollsOnTheSkinsBar)
{
    controltest::useSkin(QVSkinThemeManager::kDarkSkinID);
    QVCowBearListVc list;
    // Too low for ten rows, so the vertical bar has to appear; the test stops below if it does
    // not.
    list.resize(900, 260);
    HqWarrantTurnoverTopListResponse r;
    for (int u = 0; u < 10; ++u) {
        HqWarrantTurnoverDetailVO* vo = r.add_data();
        vo->set_securitycode(QStringLiteral("0070%1.HK").arg(u).toStdString());
        vo->set_securityname("name");
        vo->set_datatype("10000");
        vo->set_turnover("123456789");
    }
    list.stockWarrantOrCallableBullDataCallbackWithResponse(r);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QScrollBar* bar = list.tableView()->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const QImage shot = list.grab().toImage();
    const QColor track = qvtest::groundIn(bar, &list, shot);
    EXPECT_FALSE(qvtest::isLightGround(track, qvtest::whiteSkinGrounds())) << track.name().toStdString();
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST(WarrantMarketPage, UnderlyingsListRowsDayTitlesAndDoubleClicks)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    QVCowBearListVc list;
    list.resize(900, 800);
    QStringList opened;
    list.openStockBlock = [&opened](const QVStockItem& s) { opened << s.securityCode(); };
    HqWarrantTurnoverTopListResponse r;
    const char* codes[3] = {"00700.HK", "09988.HK", "HSI"};
    for (int u = 0; u < 3; ++u) {
        HqWarrantTurnoverDetailVO* vo = r.add_data();
        vo->set_securitycode(codes[u]);
        vo->set_securityname("name");
        vo->set_datatype("10000");
        vo->set_turnover("123456789");
        // The first underlying has four days and the others five. The fifth day title, "01-06",
        // therefore has to come from a later row, and the first row shows placeholders in that
        // column.
        for (int d = 0; d < (u == 0 ? 4 : 5); ++d) {
            HqWarrantTurnoverVO* day = vo->add_data();
            day->set_tradedate(QStringLiteral("2024-01-0%1").arg(d + 2).toStdString());
            day->set_callturnover("3000000");
            day->set_putturnover("1000000");
            day->set_marketwarrantturnover("100000000");
        }
    }
    r.set_updatetime("2024-01-06 16:10:00");
    list.stockWarrantOrCallableBullDataCallbackWithResponse(r);
    QTableWidget* t = list.tableView();
    // Three underlyings filled up to ten rows: rows 3 to 9 are filler, which the choosing and
    // opening checks below rely on.
    ASSERT_EQ(t->rowCount(), 10);
    EXPECT_EQ(t->horizontalHeaderItem(4)->text(), "01-02") << "month and day of the trade date";
    EXPECT_EQ(t->horizontalHeaderItem(8)->text(), "01-06");
    // Alignment is a set of flags that may also hold a vertical part, so the horizontal flag is
    // tested with & and not by equality.
    EXPECT_TRUE(t->horizontalHeaderItem(0)->textAlignment() & Qt::AlignLeft);
    EXPECT_TRUE(t->horizontalHeaderItem(1)->textAlignment() & Qt::AlignLeft);
    EXPECT_TRUE(t->horizontalHeaderItem(2)->textAlignment() & Qt::AlignRight);
    EXPECT_TRUE(t->horizontalHeaderItem(5)->textAlignment() & Qt::AlignHCenter);
    EXPECT_EQ(t->item(0, 0)->text(), "00700");
    EXPECT_EQ(t->item(0, 2)->text(), QStringLiteral("1.23亿"));
    EXPECT_EQ(t->item(0, 4)->text(), "3.00%\n1.00%\n75:25");
    EXPECT_EQ(t->item(0, 8)->text(), "----\n----\n--:--") << "the first underlying has four days";
    EXPECT_EQ(list.selectRow(), 0);
    EXPECT_TRUE(t->item(0, 0)->isSelected()) << "the first row shows chosen";
    EXPECT_TRUE(list.rightTitleLabel()->text().endsWith(": 2024/01/06 16:10:00"));

    // The chosen first row draws its type lines once, as the next row does (the item's own text
    // under the cell view stays unpainted in the chosen style too).
    list.show();
    QTest::qWait(0);
    const QImage shot = t->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto ink = [&](int row) {
        const QRect cell = t->visualRect(t->model()->index(row, 3));
        // The ground is taken from the cell's own corner, because the chosen row has another fill
        // than its neighbour; a pixel counts as ink when its grey differs from that by more than
        // 60.
        const QRgb bg = shot.pixel(cell.left() + 1, cell.top() + 1);
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (qAbs(qGray(shot.pixel(x, y)) - qGray(bg)) > 60)
                    ++n;
        return n;
    };
    // Makes sure that the comparison row has text at all. The limit for the chosen row is 1.3
    // times its ink: with 100 pixels in row 1, row 0 fails from 130 on.
    ASSERT_GT(ink(1), 20);
    EXPECT_LT(ink(0), ink(1) * 13 / 10) << "the chosen row's type lines drawn twice";

    // Choosing a filler row: the data row loses its chosen fill and the filler row gets none.
    t->setCurrentCell(6, 0);
    // The row number follows the current cell even onto a filler row; only the visible selection
    // is withheld.
    EXPECT_EQ(list.selectRow(), 6);
    EXPECT_TRUE(t->selectedItems().isEmpty()) << "a filler row never shows chosen";
    // A data row is chosen first, so the click on row 5 has a selection to take away.
    t->setCurrentCell(1, 0);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, t->visualRect(t->model()->index(5, 1)).center());
    EXPECT_EQ(list.selectRow(), 5);
    EXPECT_TRUE(t->selectedItems().isEmpty()) << "a click on a filler row leaves it unchosen";
    EXPECT_FALSE(t->currentIndex().isValid()) << "nor marks it as the current cell";
    t->setCurrentCell(2, 0);
    EXPECT_EQ(list.selectRow(), 2);
    EXPECT_TRUE(t->item(2, 0)->isSelected());

    // The title strip and the list are framed in the main line colour.
    const QImage whole = qvtest::renderWidget(list);
    EXPECT_TRUE(qvtest::colorAt(whole, QPoint(200, 0), controltest::skin("kTheme_l_main"))) << "title strip frame";
    EXPECT_TRUE(qvtest::colorAt(whole, QPoint(0, 300), controltest::skin("kTheme_l_main"))) << "list frame";

    list.openRow(4);
    EXPECT_TRUE(opened.isEmpty()) << "a filler row opens nothing";
    // Row 1 opens with its full code, while the list shows codes without the suffix, as "00700"
    // above.
    list.openRow(1);
    EXPECT_EQ(opened, QStringList{"09988.HK"});
    list.selectTab(0);
    EXPECT_EQ(list.selectIndex(), 0);
}

namespace {

class WarrantMarketPageLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        // A failed ASSERT in the base SetUp() leaves only that function, so the failure has to be
        // asked for here before the sockets are connected.
        if (HasFatalFailure())
            return;
        connectSockets(QStringLiteral("sid-warrant-market"));
    }
    void TearDown() override
    {
        // Counted before the base class tears down, while the back end is still there with its
        // requests.
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        membertest::BackendFixture::TearDown();
    }
};

} // namespace

TEST_F(WarrantMarketPageLive, ThePageFillsFromTheBackEndAndTicksAskOnlyForWhatIsMissing)
{
    controltest::useSkin(QVSkinThemeManager::kDarkSkinID);
    QVRoundLotMarketVc page;
    page.resize(1400, 1100);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const QString Y = QStringLiteral("亿");
    auto filled = [&] {
        // All four panels have to be filled, each with its own sign; the item is tested for null
        // before its text is read, as the table may not hold it yet.
        return page.roundLotVc()->valueLabel(0)->text().contains(Y) &&
               page.roundLotVc()->statisticLabel(0)->text().endsWith('%') && page.columnarChartVc()->dayCount() == 21 &&
               page.lineChartVc()->dayCount() == 21 && page.cowListVc()->tableView()->item(0, 0) &&
               !page.cowListVc()->tableView()->item(0, 0)->text().isEmpty();
    };
    ASSERT_TRUE(membertest::waitFor(filled, 15000));
    EXPECT_FALSE(page.roundLotVc()->percentArray().isEmpty());
    EXPECT_GE(page.cowListVc()->tableView()->rowCount(), QVCowBearListVc::kMinRows);
    EXPECT_NE(page.cowListVc()->tableView()->horizontalHeaderItem(8)->text(), "--/--");
    EXPECT_TRUE(page.lineChartVc()->rightTitleLabel()->text().contains('/'));

    // Ticks ask nothing more once every panel holds an answer; the forced refresh after them asks
    // each panel once, so any request of the ticks would show in the counts.
    clearRequests();
    for (int i = 0; i < 3; ++i)
        page.threeSecondEvent();
    // Ticks are counted, and the forced refresh sets the count back to 0.
    EXPECT_EQ(page.refreshCount(), 3);
    page.hqInitSuccessNotyEvent();
    EXPECT_EQ(page.refreshCount(), 0);
    // The wait asks for at least these counts, and the exact checks follow: a request made by a
    // tick would come on top, for instance 2 instead of 1 for 10089.
    ASSERT_TRUE(membertest::waitFor([&] {
        return requests(10089).size() >= 1 && requests(10090).size() >= 1 && requests(10092).size() >= 2 &&
               requests(10093).size() >= 1;
    }));
    EXPECT_EQ(requests(10089).size(), 1);
    EXPECT_EQ(requests(10090).size(), 1);
    EXPECT_EQ(requests(10092).size(), 2) << "the column chart and the line chart";
    EXPECT_EQ(requests(10093).size(), 1);

    // The CBBC tab asks with its type and shows bulls and bears.
    page.cowListVc()->selectTab(1);
    ASSERT_TRUE(membertest::waitFor([&] {
        auto* item = page.cowListVc()->tableView()->item(0, 3);
        return item && item->text().startsWith(QVLocalizedString("牛"));
    }));
    qvtest::saveShot(page, QStringLiteral("warrant-market-page.png"));
}

TEST_F(WarrantMarketPageLive, TheShareLinesAskAgainAfterAnEmptyAnswerAndTheColumnsDoNot)
{
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    QVRecentLineChartVc lines;
    QVRecentChartVc columns;
    ASSERT_TRUE(membertest::waitFor([&] { return lines.dayCount() == 21 && columns.dayCount() == 21; }, 15000));
    // An empty answer empties the share lines' days but not their picture.
    lines.recentChartDataCallbackWithResponse(HqWarrantTurnoverHistoryListResponse());
    columns.recentChartDataCallbackWithResponse(HqWarrantTurnoverHistoryListResponse());
    EXPECT_EQ(lines.dayCount(), 0);
    EXPECT_EQ(lines.chartView()->barCharDataArray().size(), 21);
    EXPECT_EQ(columns.dayCount(), 21);
    clearRequests();
    // With true as the first argument this is a plain tick, which asks only when no days are held:
    // the share lines have 0 and ask, the columns kept 21 and do not.
    lines.refreshData(true, false);
    columns.refreshData(true, false);
    // The wait also covers the answer. Without it the next tick could find the share lines still
    // empty and ask a second time.
    ASSERT_TRUE(membertest::waitFor([&] { return requests(10092).size() >= 1 && lines.dayCount() == 21; }));
    EXPECT_EQ(requests(10092).size(), 1) << "only the share lines ask";
    // With days held a plain tick asks nothing: the forced refresh after it is the only request.
    lines.refreshData(true, false);
    lines.refreshData(false, false);
    // The counts are not cleared in between, so 2 is one request from the empty state plus the
    // forced one.
    ASSERT_TRUE(membertest::waitFor([&] { return requests(10092).size() >= 2; }));
    EXPECT_EQ(requests(10092).size(), 2);
}
