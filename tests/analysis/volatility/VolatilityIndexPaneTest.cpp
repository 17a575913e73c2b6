// The volatility index pane on screen: it opens on the day tab (no tab report) with five legend
// items switched on and reading "--"; the intraday tab hides the zoom control and the close price
// item; answers reach the chart, whose lines are drawn in the series colours over the skin's
// background in both skins; the pointer snaps to a record, fills the legend and the date tag.
#include "analysis/volatility/QVOptionKLine.h"
#include "analysis/volatility/QVOptionVIXView.h"
#include "analysis/volatility/QVVolatiIndexVc.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVSegmentView.h"
#include "tests/support/SegmentTabsCheck.h"
#include <cmath>
#include <QLabel>
#include <QApplication>
#include "ui/pickers/QVIndicatorItemView.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/us_option.pb.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QDate>
#include <QTime>
#include <QMouseEvent>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace vixpanetest {

// Builds the notification a service callback takes: the message packed into a PBResponse under the
// socket's object key. Without a requestId the id is generated from the owner. Tests that answer
// one particular request, such as the one for older days, pass the id recorded when it was sent.
QVNotification vixAnswer(const QObject* owner, const google::protobuf::Message& payload,
                         const QString& requestId = QString())
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid((requestId.isEmpty() ? CommonTools::generalRequestID(owner) : requestId).toStdString());
    qv::QVAnyPacking::pack(payload, r->mutable_payload());
    return QVNotification(QString(), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

// 40 days, the index rising from 30 to 49.5 % (by a step of 0.5 a day), the close from 200 to 239.
HqUsOptionVixKlineResponse rising(double step = 0.5)
{
    // The index is given in percent, but the skew index as a fraction, so 0.0400 is shown as
    // 4.00%. Record i has the index 30 + i * step, so the last one, i = 39, is 49.50 with the
    // default step and 117.75 with 2.25. Tests rely on these values to tell which record the
    // legend shows.
    HqUsOptionVixKlineResponse a;
    for (int i = 0; i < 40; ++i) {
        UsOptionVixKlineDataVo* vo = a.add_data();
        vo->set_klinedate(QDate(2026, 10, 1).addDays(i).toString(Qt::ISODate).toStdString());
        vo->set_vix(QString::number(30 + i * step, 'f', 2).toStdString());
        vo->set_vix20("25.00");
        vo->set_vix30("26.00");
        vo->set_skewindex("0.0400");
        vo->set_closeprice(QString::number(200 + i).toStdString());
    }
    return a;
}

// The pane is driven without a socket. The sender records what the service asks for, and the tests
// hand the answers to its callbacks themselves. Trading time is held at false, so no result
// depends on the hour.
class VolatilityIndexPane : public ::testing::Test {
protected:
    void SetUp() override { controltest::useSkin(QVSkinThemeManager::kWhiteSkinID); }
    // The skin is shared by all tests of the process, so one that ends in the dark skin must not
    // leave it behind.
    void TearDown() override { controltest::useSkin(QVSkinThemeManager::kWhiteSkinID); }
    // Tests that loop over skins or sizes call this again: the new pane is built first, then the
    // old one is destroyed. The recorded requests are not emptied here, so a test that compares
    // them clears the list itself.
    void make()
    {
        pane = std::make_unique<QVVolatiIndexVc>();
        pane->service().setSender([this](QVSocketManager::Connection, quint32 type, const google::protobuf::Message&,
                                         const QString& id) {
            sent << type;
            // Kept so that a test can answer the latest request under its own id. It is
            // overwritten by requests of every type.
            lastId = id;
        });
        pane->service().setTradingTimeProvider([] { return false; });
        pane->resize(760, 460);
        pane->show();
    }
    std::unique_ptr<QVVolatiIndexVc> pane;
    QList<quint32> sent;
    QString lastId;
};

} // namespace vixpanetest

using namespace vixpanetest;

TEST_F(VolatilityIndexPane, OpensOnTheDayTabAndTheIntradayTabDropsZoomAndClose)
{
    make();
    EXPECT_EQ(pane->titleStr(), u"波动率指数");
    // Tab 0 is the intraday view and tab 1 the day view.
    EXPECT_EQ(pane->tabMenu()->currentIndex(), 1);
    EXPECT_EQ(pane->currentIndex(), 1);
    const auto& items = pane->pickView()->dataArr();
    ASSERT_EQ(items.size(), 5);
    for (const auto& item : items) {
        EXPECT_TRUE(item->selected());
        EXPECT_EQ(item->valueStr(), u"--");
    }
    EXPECT_EQ(items[1]->title(), u"历史波动率(20)");
    EXPECT_TRUE(items[3]->tipsInfo().has_value()) << "the skew item explains itself";
    EXPECT_TRUE(items[4]->isSquare());
    EXPECT_TRUE(pane->chartZoomVC()->isVisible());

    // Switched off before the tabs change, so that the last loop can show that coming back turns
    // the series on again and doesn't restore the old choice.
    items[1]->setSelected(false);
    pane->tabMenu()->selectSeg(0);
    EXPECT_EQ(pane->currentIndex(), 0);
    EXPECT_FALSE(pane->chartZoomVC()->isVisible());
    // The close price, fifth in the day list, has no entry here. The list is read again after each
    // tab change because its entries are replaced.
    EXPECT_EQ(pane->pickView()->dataArr().size(), 4);
    EXPECT_TRUE(pane->optionVIXView()->isFsView());
    pane->tabMenu()->selectSeg(1);
    ASSERT_EQ(pane->pickView()->dataArr().size(), 5);
    for (const auto& item : pane->pickView()->dataArr())
        EXPECT_TRUE(item->selected()) << "every series on again";
    EXPECT_TRUE(pane->chartZoomVC()->isVisible());
}

TEST_F(VolatilityIndexPane, EveryLegendTitleIsShownWhole)
{
    make();
    for (int width : {760, 1200}) {
        SCOPED_TRACE(width);
        pane->resize(width, 460);
        // Layout requests are posted events. Delivering them now makes the geometry final before
        // it is measured.
        QApplication::sendPostedEvents();
        const QList<QVIndicatorItemView*> items = pane->pickView()->itemViews();
        ASSERT_EQ(items.size(), 5);
        for (QVIndicatorItemView* item : items) {
            QLabel* title = item->titleLabel();
            // A label narrower than its text's advance would cut it, so the two are compared in
            // the label's own font.
            EXPECT_GE(title->width(), title->fontMetrics().horizontalAdvance(title->text()))
                << title->text().toStdString() << " is cut";
        }
        // Compares neighbours by x alone, which has a meaning only for entries on the same row.
        for (int i = 1; i < 3; ++i)
            EXPECT_LE(items[i - 1]->geometry().right(), items[i]->x()) << "two entries overlap";
    }
}

// The two tabs are whole inside their strip and the strip inside the pane in every language (the
// English "Intraday" and "Daily" are wider than the strip made for the Chinese wording).
TEST_F(VolatilityIndexPane, TheTabsAreWholeInEachLanguage)
{
    for (const int language : {int(QVLocalizer::English), int(QVLocalizer::SimplifiedChinese)}) {
        // Set before make(), so that the pane is built with the texts of this language.
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        make();
        QApplication::sendPostedEvents();
        QVSegmentView* tabs = pane->tabMenu();
        EXPECT_GE(tabs->x(), 0) << language;
        // QRect::right() is the last pixel inside, so the furthest it may reach is width - 1.
        EXPECT_LE(tabs->geometry().right(), pane->width() - 1) << language;
        qvtest::expectSegmentTabsWhole(*tabs, 2, language);
    }
    // Other tests compare Chinese titles, so the language must not stay changed.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST_F(VolatilityIndexPane, DayRecordsAreDrawnInTheSeriesColoursInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        // The fixture's list still holds the requests made under the previous skin, and the check
        // below compares all of it.
        sent.clear();
        make();
        pane->setStockItem(QVStockItem::itemWithCode(QStringLiteral("TSLA"), QString(), QStringLiteral("20000")));
        // Setting the underlying asks at once, without waiting for a tick. The day request, 10126,
        // goes last.
        EXPECT_EQ(sent, (QList<quint32>{10127, 10126}));
        pane->service().usOptionVixKlineCallback(vixAnswer(&pane->service(), rising()));
        QVOptionVIXView* chart = pane->optionVIXView();
        ASSERT_EQ(chart->dataArray().size(), 40);
        ASSERT_EQ(chart->kLine()->vLinePoints().size(), 40);
        const QImage shot = qvtest::saveShot(*pane, QStringLiteral("volatility-index-%1.png").arg(skin));
        // Leaves out 20 pixels at the top and bottom and the 50 on the right where the scale strip
        // lies, so that a colour found comes from the curves.
        const QRect plot = chart->geometry().adjusted(0, 20, -50, -20);
        EXPECT_TRUE(qvtest::hasColor(shot, plot, QColor(QStringLiteral("#F5A623")), 30)) << "the index line, skin " << skin;
        EXPECT_TRUE(qvtest::hasColor(shot, plot, QColor(QStringLiteral("#4781FF")), 30)) << "the 20-day line";
        // Three pixels from the right edge at half height, a point within the scale strip that the
        // curves don't reach.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(chart->geometry().right() - 3, chart->geometry().center().y()),
                                    controltest::skin("kTheme_kmain_bg"), 12))
            << "the scale strip on the skin's background, skin " << skin;

        // Switching the index off removes its line.
        pane->pickView()->dataArr()[0]->setSelected(false);
        // No click is simulated: the item's state is set first, then the pane's handler for a
        // changed selection is called so that the chart follows.
        pane->indicatorViewSelectChangeWithDataArr(pane->pickView(), pane->pickView()->dataArr());
        const QImage off = qvtest::renderWidget(*pane);
        // The same area and colour as in the positive check above, so the earlier match can only
        // have come from the line now switched off.
        EXPECT_FALSE(qvtest::hasColor(off, plot, QColor(QStringLiteral("#F5A623")), 6)) << "skin " << skin;
    }
}

// The scales' texts are whole, apart from each other and from the dates, inside the chart and
// The close price is a curve of its own: its line reads apart from the four volatility lines and
// its legend square and price area stand out from the chart's ground, in both skins.
TEST_F(VolatilityIndexPane, TheClosePriceReadsApartFromTheVolatilityLines)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(testing::Message() << "skin " << skin);
        controltest::useSkin(skin);
        make();
        const QColor ground = controltest::skin("kTheme_kmain_bg");
        const QColor line = controltest::skin("kTheme_l_Vix");
        // Series 0 to 3 are the four volatility lines; the close price takes its colour from the
        // skin instead.
        for (int k = 0; k < 4; ++k)
            EXPECT_GE(qvtest::colorDistance(line, QVOptionKLine::seriesColor(k)), 80) << "the close line looks like line " << k;
        EXPECT_GE(qvtest::contrastRatio(line, ground), 2.0) << "the close line on the chart";
        const auto& items = pane->pickView()->dataArr();
        // Stops the test before the fifth entry is read from a shorter list.
        ASSERT_EQ(items.size(), 5);
        const QColor square = items[4]->selColor().color();
        // The square and the price area are filled surfaces and need less contrast with the ground
        // than the thin line above.
        EXPECT_GE(qvtest::contrastRatio(square, ground), 1.3) << "the close price's legend square";
        EXPECT_GE(qvtest::contrastRatio(controltest::skin("kTheme_Vix_bg"), ground), 1.3) << "the price area";
    }
}

// drawn over the curves and the price area (the prices on the chart's ground), in both skins.
TEST_F(VolatilityIndexPane, TheScaleTextsAreWholeApartAndOverTheCurves)
{
    // The second answer's index climbs past 100 % (to 117.75 %): three-digit percentages.
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID})
        for (int width : {760, 560})
            for (double step : {0.5, 2.25}) {
                // Eight combinations run through the same checks, so a failure has to name its
                // own.
                SCOPED_TRACE(testing::Message() << "skin " << skin << " width " << width << " step " << step);
                controltest::useSkin(skin);
                make();
                pane->resize(width, 460);
                pane->setStockItem(QVStockItem::itemWithCode(QStringLiteral("TSLA"), QString(), QStringLiteral("20000")));
                pane->service().usOptionVixKlineCallback(vixAnswer(&pane->service(), rising(step)));
                QApplication::sendPostedEvents();
                QVOptionKLine* kline = pane->optionVIXView()->kLine();
                const auto texts = kline->scaleTexts();
                ASSERT_GE(texts.size(), 13) << "six percentages, six prices and the price title";
                // The text boxes are in the chart's own coordinates, so this rectangle starts at
                // 0,0.
                const QRectF whole(QPointF(), QSizeF(kline->size()));
                const QImage shot = qvtest::saveShot(*pane, QStringLiteral("volatility-index-scales-%1-%2-%3.png").arg(skin).arg(width).arg(step));
                // The picture is of the whole pane. This offset carries a box from the chart's
                // coordinates to the picture's.
                const QPoint origin = kline->mapTo(pane.get(), QPoint());
                for (qsizetype i = 0; i < texts.size(); ++i) {
                    const auto& t = texts[i];
                    QFont font = QGuiApplication::font();
                    // Each text is measured at the size it reports for itself, since the scales
                    // needn't share one. The half pixel below allows for fractional advances.
                    qv::setFontPixels(font, t.pointSize);
                    EXPECT_GE(t.box.width() + 0.5, QFontMetricsF(font).horizontalAdvance(t.text)) << t.text.toStdString() << " is cut";
                    EXPECT_TRUE(whole.contains(t.box)) << t.text.toStdString() << " runs out of the chart";
                    // Over the dates of the bottom strip.
                    EXPECT_LE(t.box.bottom(), kline->height() - kline->bottonMargin() + 0.5) << t.text.toStdString();
                    // Starting at i + 1 takes each pair once and doesn't compare a box with
                    // itself.
                    for (qsizetype j = i + 1; j < texts.size(); ++j)
                        EXPECT_FALSE(t.box.intersects(texts[j].box)) << t.text.toStdString() << " over " << texts[j].text.toStdString();
                    // Contrast is measured only where a text stands on the plain ground; elsewhere
                    // the curves or the price area would count as ink.
                    if (t.onGround) {
                        // toAlignedRect() rounds outwards, so no edge of a glyph is lost to the
                        // fractional box.
                        const QRect r = t.box.toAlignedRect().translated(origin);
                        EXPECT_GE(qvtest::inkContrast(shot, r), 4.5) << t.text.toStdString();
                    }
                }
            }
}

TEST_F(VolatilityIndexPane, ThePointerSnapsToARecordAndFillsTheLegend)
{
    make();
    pane->setStockItem(QVStockItem::itemWithCode(QStringLiteral("TSLA"), QString(), QStringLiteral("20000")));
    pane->service().usOptionVixKlineCallback(vixAnswer(&pane->service(), rising()));
    QVOptionVIXView* chart = pane->optionVIXView();
    // The third slot's middle is at 2.5 + 2 * 6 = 14.5; the pointer at 16 snaps to it.
    chart->pointerMoved(QPointF(16, chart->height() / 2.0));
    ASSERT_TRUE(chart->isMouseEnter());
    // The centres on either side of 16 are 14.5 and 20.5, and 14.5 is nearer. The crosshair takes
    // the record's position and not the pointer's.
    EXPECT_DOUBLE_EQ(chart->kLine()->mousePoint().x(), 14.5);
    EXPECT_EQ(chart->kLine()->currentBarIndex(), 2);
    // All 40 records fit in the view, so bar 2 is record 2: 1 October plus two days. Its index is
    // 30 + 2 * 0.5 = 31.00 and its close 200 + 2 = 202, as the legend checks below expect.
    EXPECT_EQ(chart->dateLab()->text(), u"2026/10/03");
    EXPECT_TRUE(chart->dateLab()->isVisible());
    const auto& items = pane->pickView()->dataArr();
    EXPECT_EQ(items[0]->valueStr(), u"31.00%");
    EXPECT_EQ(items[3]->valueStr(), u"4.00%") << "the skew index in percent";
    EXPECT_EQ(items[4]->valueStr(), u"202");
    // The crosshair is dashed in the skin's cross colour through the snapped record.
    const QImage shot = qvtest::renderWidget(*chart);
    int crossPixels = 0;
    // Column 14 is the pixel that holds x = 14.5. The rows near the top and bottom edges are left
    // out.
    for (int y = 25; y < chart->height() - 25; ++y)
        crossPixels += qvtest::colorDistance(shot.pixelColor(14, y), controltest::skin("kTheme_l_cross")) <= 16;
    EXPECT_GT(crossPixels, 20);
    // The loop visits height - 50 rows, so a solid line would count about that many and exceed the
    // limit of height - 60.
    EXPECT_LT(crossPixels, chart->height() - 60) << "dashed, not solid";
    // The date tag covers what lies under it with its own ground, so a tag moved by one slot
    // leaves no trace of its last date.
    const QRect tag = chart->dateLab()->geometry();
    const QImage tagShot = qvtest::renderWidget(*chart);
    // One pixel in from the tag's corner there is ground and no text.
    EXPECT_LE(qvtest::colorDistance(tagShot.pixelColor(tag.left() + 1, tag.top() + 1),
                                    controltest::skin("kTheme_kline_cross_bg")),
              16);
    EXPECT_EQ(chart->dateLab()->backgroundColor(), controltest::skin("kTheme_kline_cross_bg"));
    chart->pointerExited();
    EXPECT_FALSE(chart->dateLab()->isVisible());
    // Without a pointer the legend reads the newest record: 30 + 39 * 0.5 = 49.50.
    EXPECT_EQ(items[0]->valueStr(), u"49.50%") << "back to the last record";
}

// Uses 400 days, more than the view can hold, so that each zoom step changes which records are
// visible and could lose the newest one.
TEST_F(VolatilityIndexPane, ZoomKeepsTheNewestRecordAtTheRightEdge)
{
    make();
    HqUsOptionVixKlineResponse many;
    for (int i = 0; i < 400; ++i) {
        UsOptionVixKlineDataVo* vo = many.add_data();
        vo->set_klinedate(QDate(2025, 1, 1).addDays(i).toString(Qt::ISODate).toStdString());
        vo->set_vix("30");
        vo->set_closeprice("100");
    }
    pane->setStockItem(QVStockItem::itemWithCode(QStringLiteral("TSLA"), QString(), QStringLiteral("20000")));
    pane->service().usOptionVixKlineCallback(vixAnswer(&pane->service(), many));
    QVOptionVIXView* chart = pane->optionVIXView();
    // The chart opens at its right end; this is the position the zoom steps have to keep.
    ASSERT_EQ(chart->visibleDataArray().last(), chart->dataArray().last());
    for (int i = 0; i < 8; ++i)
        pane->clickZoomAction(true);
    // Level 10 is the upper limit as far as these eight clicks reach.
    EXPECT_EQ(chart->kLineLvl(), 10);
    EXPECT_EQ(chart->visibleDataArray().last(), chart->dataArray().last());
    // At most nine steps lead from level 10 down to 1, so the last clicks come at the limit and
    // must leave both level and position alone.
    for (int i = 0; i < 12; ++i)
        pane->clickZoomAction(false);
    EXPECT_EQ(chart->kLineLvl(), 1);
    EXPECT_EQ(chart->visibleDataArray().last(), chart->dataArray().last());
}

TEST_F(VolatilityIndexPane, DraggingToTheLeftEndAsksForOlderDaysAndTheRightEndEndsIt)
{
    make();
    HqUsOptionVixKlineResponse page;
    for (int i = 0; i < 500; ++i) {
        UsOptionVixKlineDataVo* vo = page.add_data();
        vo->set_klinedate(QDate(2024, 6, 1).addDays(i).toString(Qt::ISODate).toStdString());
        vo->set_vix("30");
    }
    pane->setStockItem(QVStockItem::itemWithCode(QStringLiteral("TSLA"), QString(), QStringLiteral("20000")));
    pane->service().usOptionVixKlineCallback(vixAnswer(&pane->service(), page));
    QVOptionVIXView* chart = pane->optionVIXView();
    QWidget* viewport = chart->viewport();
    const int rightEnd = chart->contentOffset().x();
    // Leaves enough room that neither the drag of 120 nor the wheel steps come near the left end,
    // where paging starts.
    ASSERT_GT(rightEnd, 1000);

    // A drag of 120 points to the right shows older days, by exactly that much.
    auto mouse = [viewport](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, viewport->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &e);
    };
    const QPointF start(300, viewport->height() / 2.0);
    mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
    mouse(QEvent::MouseMove, start + QPointF(120, 0), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, start + QPointF(120, 0), Qt::NoButton);
    // The content follows the pointer, so moving right lowers the offset.
    EXPECT_EQ(chart->contentOffset().x(), rightEnd - 120);
    EXPECT_FALSE(pane->service().needReqNewData());
    // The wheel moves the days too: one step back, one forward.
    auto wheel = [viewport](int degrees8) {
        QWheelEvent e(QPointF(300, 100), viewport->mapToGlobal(QPointF(300, 100)), QPoint(), QPoint(0, degrees8),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &e);
    };
    wheel(120);
    EXPECT_EQ(chart->contentOffset().x(), rightEnd - 120 - 45);
    wheel(-120);
    EXPECT_EQ(chart->contentOffset().x(), rightEnd - 120);

    // Near the left end with the pointer over the chart: one request for the page before the first day.
    sent.clear();
    chart->pointerMoved(QPointF(300, viewport->height() / 2.0));
    chart->setContentOffset(QPoint(150, 0));
    EXPECT_TRUE(pane->service().needReqNewData());
    EXPECT_EQ(sent, QList<quint32>{10126});
    // Kept apart because a later request would overwrite lastId, and the answer below must carry
    // the page request's id.
    const QString pageId = lastId;
    // Still nearer to the end while the first page is unanswered, so the scrolling itself must not
    // ask again.
    chart->setContentOffset(QPoint(100, 0));
    EXPECT_EQ(sent, QList<quint32>{10126}) << "asked once for the held count";

    // The older page goes before the held days; the same days stay on show.
    const auto shown = chart->visibleDataArray().first();
    HqUsOptionVixKlineResponse older;
    for (int i = 0; i < 200; ++i) {
        UsOptionVixKlineDataVo* vo = older.add_data();
        // Day 199 from 14 November 2023 is 31 May 2024, the day before the first held one, so the
        // two pages join without gap or overlap.
        vo->set_klinedate(QDate(2023, 11, 14).addDays(i).toString(Qt::ISODate).toStdString());
        vo->set_vix("25");
    }
    pane->service().usOptionVixKlineCallback(vixAnswer(&pane->service(), older, pageId));
    // 200 older days and the 500 held ones: the page is added and replaces nothing.
    EXPECT_EQ(chart->dataArray().size(), 700);
    EXPECT_EQ(chart->visibleDataArray().first(), shown);

    // Back at the right end: paging ends and the series is asked again.
    sent.clear();
    chart->scrollToRight();
    EXPECT_FALSE(pane->service().needReqNewData());
    // Only the presence of the day request is checked, so others may be sent along with it.
    EXPECT_TRUE(sent.contains(10126));
}

// Guards the switch of underlying in the middle of paging: the wish for older days has to end with
// the old list, or the next request would continue from its first day.
TEST_F(VolatilityIndexPane, AnotherUnderlyingChosenWhileOlderDaysAreWantedGetsItsOwnDays)
{
    make();
    QStringList dayCodes;
    // Replaces the fixture's sender because the security code matters here. The static_cast is
    // unchecked, so it may run only for type 10126, whose message is a day request.
    pane->service().setSender([&](QVSocketManager::Connection, quint32 type, const google::protobuf::Message& m,
                                  const QString& id) {
        if (type == 10126)
            dayCodes << QString::fromStdString(static_cast<const HqUsOptionVixKlineRequest&>(m).securitycode());
        lastId = id;
    });
    HqUsOptionVixKlineResponse page;
    for (int i = 0; i < 500; ++i) {
        UsOptionVixKlineDataVo* vo = page.add_data();
        vo->set_klinedate(QDate(2024, 6, 1).addDays(i).toString(Qt::ISODate).toStdString());
        vo->set_vix("30");
    }
    pane->setStockItem(QVStockItem::itemWithCode(QStringLiteral("TSLA"), QString(), QStringLiteral("20000")));
    pane->service().usOptionVixKlineCallback(vixAnswer(&pane->service(), page));
    QVOptionVIXView* chart = pane->optionVIXView();
    // Dragged all the way to the oldest day: the chart's origin no longer moves when it empties.
    chart->pointerMoved(QPointF(300, chart->viewport()->height() / 2.0));
    // Offset 0 stays 0 when the list is emptied, so no scroll movement can end the paging. Setting
    // the underlying has to do it.
    chart->setContentOffset(QPoint(0, 0));
    ASSERT_TRUE(pane->service().needReqNewData());

    // The new underlying's latest days are asked for, not pages of the old one's past.
    dayCodes.clear();
    pane->setStockItem(QVStockItem::itemWithCode(QStringLiteral("AAPL"), QString(), QStringLiteral("20000")));
    EXPECT_FALSE(pane->service().needReqNewData());
    ASSERT_FALSE(dayCodes.isEmpty());
    // More than one request may go out on the change; the latest decides which underlying's days
    // arrive.
    EXPECT_EQ(dayCodes.last(), u"AAPL");
    HqUsOptionVixKlineResponse aapl;
    for (int i = 0; i < 30; ++i)
        aapl.add_data()->set_klinedate(QDate(2026, 11, 1).addDays(i).toString(Qt::ISODate).toStdString());
    // The day request is the last one sent for a new underlying, so lastId is its id.
    pane->service().usOptionVixKlineCallback(vixAnswer(&pane->service(), aapl, lastId));
    // An answer taken for an older page would have given 530 records.
    EXPECT_EQ(chart->dataArray().size(), 30) << "the new underlying's days replace the list";
    // And the minute tick keeps asking while the list stays empty, for the day records too.
    pane->setStockItem(QVStockItem::itemWithCode(QStringLiteral("MSFT"), QString(), QStringLiteral("20000")));
    dayCodes.clear();
    // The argument is false and the trading time provider says no as well, so the empty list alone
    // is what makes the pane ask.
    pane->refreshEvent(false);
    EXPECT_EQ(dayCodes, QStringList{QStringLiteral("MSFT")});
}

TEST_F(VolatilityIndexPane, IntradayMinutesShowTheirTimeUnderTheCrosshair)
{
    make();
    pane->setStockItem(QVStockItem::itemWithCode(QStringLiteral("TSLA"), QString(), QStringLiteral("20000")));
    // The intraday tab is chosen before the answer, so that the minutes are what the chart shows.
    pane->tabMenu()->selectSeg(0);
    HqUsOptionVixMinutesResponse minutes;
    minutes.set_datatype("20000");
    for (int i = 0; i < 90; ++i) {
        UsOptionVixMinutesDataVo* vo = minutes.add_data();
        // One record a minute, from 09:30 for i = 0 to 10:59 for i = 89.
        const QTime t = QTime(9, 30).addSecs(60 * i);
        // The answer carries date and time, while the grid and the tag show the time only.
        vo->set_klinedatetime(("2026-12-18 " + t.toString(QStringLiteral("HH:mm"))).toStdString());
        vo->set_vix("41.5");
        vo->set_vix20("30");
    }
    pane->service().usOptionVixMinutesCallback(vixAnswer(&pane->service(), minutes));
    QVOptionVIXView* chart = pane->optionVIXView();
    ASSERT_EQ(chart->dataArray().size(), 90);
    EXPECT_TRUE(chart->kLine()->fsVLinePoints().size() > 10) << "the session's time grid";
    EXPECT_EQ(chart->kLine()->fsVLinePoints().first().label, u"09:30");
    // One pixel into slot 30, which is 09:30 plus 30 minutes, so the tag reads 10:00.
    chart->pointerMoved(QPointF(chart->step() * 30 + 1, chart->height() / 2.0));
    EXPECT_EQ(chart->dateLab()->text(), u"10:00");
    EXPECT_EQ(chart->dateLab()->width(), 40);
    // Every time under the grid is written whole, however narrow its 30-point box.
    chart->pointerExited();
    QVOptionKLine* kline = chart->kLine();
    const QImage shot = qvtest::renderWidget(*kline);
    QFont font = QGuiApplication::font();
    qv::setFontPixels(font, 10);
    // Stands for both labels checked below, which have the same number of digits.
    const double textWidth = QFontMetricsF(font).horizontalAdvance(QStringLiteral("10:30"));
    // A font without usable metrics would make the width check pass for nothing.
    ASSERT_GT(textWidth, 20);
    // A pixel near the lower right corner of the date strip, taken as the ground that ink is told
    // apart from.
    const QColor ground = shot.pixelColor(kline->width() - 5, kline->height() - 3);
    int checked = 0;
    for (const auto& entry : kline->fsVLinePoints()) {
        // The records end at 10:59, so finding 13:00 shows that the grid spans the session and not
        // only the minutes received.
        if (entry.label != u"10:30" && entry.label != u"13:00")
            continue;
        const int cx = int(std::lround(entry.start.x()));
        int first = -1, last = -1;
        // Scans 30 pixels to each side, more than the text needs, and keeps the first and last
        // column with ink. A text clipped to its box would give a narrower span.
        for (int x = std::max(0, cx - 30); x < std::min(shot.width(), cx + 30); ++x)
            for (int y = kline->height() - 19; y < kline->height(); ++y)
                if (qvtest::colorDistance(shot.pixelColor(x, y), ground) > 80) {
                    if (first < 0)
                        first = x;
                    last = x;
                    // One inked pixel is enough for a column, so the scan goes on to the next.
                    break;
                }
        ASSERT_GE(first, 0) << entry.label.toStdString();
        // The advance includes the blank margins beside the digits, and faint edge pixels don't
        // pass the colour limit; three pixels are allowed for both.
        EXPECT_GE(last - first + 1, int(textWidth) - 3) << entry.label.toStdString() << " cut to its box";
        ++checked;
    }
    // Without this the loop would pass with nothing checked if the grid lacked these labels.
    EXPECT_EQ(checked, 2);
}
