// The put/call pane on screen: it opens on the ratio tab (no tab report) with three switchable
// legend lines; the per-expiry tab has fixed square items, no zoom and no close label; answers
// reach the chart, which draws the lines in their series colours and the expiry bars in the
// colours of the red-for-rise preference over the skin's background in both skins; the hover box
// follows the pointer and opens to the left near the right edge; without records the axes read
// zero.
#include "analysis/volatility/QVDealHoldAnalyseView.h"
#include "analysis/volatility/QVDealHoldChartView.h"
#include "analysis/volatility/QVOptAnalyzeTipInfoView.h"
#include "analysis/volatility/QVTransactionHoldVc.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/us_option.pb.h"
#include "tests/support/WidgetProbe.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "core/theme/QVAppFont.h"

#include <QDate>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace pcrpanetest {

// Builds the notification that the service's callbacks take: the payload is packed into a
// PBResponse, which travels in the user info under the socket key. The request id is made from
// owner, so callers pass the very service that will get the answer.
QVNotification pcrPaneAnswer(const QObject* owner, const google::protobuf::Message& payload)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(CommonTools::generalRequestID(owner).toStdString());
    qv::QVAnyPacking::pack(payload, r->mutable_payload());
    return QVNotification(QString(), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

// Sixty days, 2026-09-01 to 2026-10-30. The close climbs from 200 to 259, the volume ratio runs
// from 0.40 to 0.69 twice, and the open-interest ratio stays at 1.10, so the three lines have
// different shapes.
HqUsOptionPcrKlineResponse ratios()
{
    HqUsOptionPcrKlineResponse a;
    for (int i = 0; i < 60; ++i) {
        UsOptionRatio* vo = a.add_data();
        vo->set_tradedate(QDate(2026, 9, 1).addDays(i).toString(Qt::ISODate).toStdString());
        vo->set_closeprice(QString::number(200 + i).toStdString());
        vo->set_volumeselltobuyratio(QString::number(0.4 + 0.01 * (i % 30), 'f', 2).toStdString());
        vo->set_openinterestselltobuyratio("1.10");
        vo->set_volume("1500000");
        vo->set_openinterestvolume("8200000");
    }
    return a;
}

// Eight weekly expiries, 2026-12-24 to 2027-02-11. The four figures of an expiry differ from each
// other, so its bars have different heights, but they repeat from one expiry to the next.
HqUsOptionStatisticsResponse statistics()
{
    HqUsOptionStatisticsResponse a;
    for (int i = 0; i < 8; ++i) {
        UsOptionStatisticsData* vo = a.add_data();
        vo->set_contractdate(QDate(2026, 12, 24).addDays(7 * i).toString(Qt::ISODate).toStdString());
        vo->set_buyvolume("90000");
        vo->set_sellvolume("60000");
        vo->set_buyopeninterest("120000");
        vo->set_sellopeninterest("80000");
    }
    return a;
}

class PutCallPane : public ::testing::Test {
protected:
    void SetUp() override { controltest::useSkin(QVSkinThemeManager::kWhiteSkinID); }
    void TearDown() override
    {
        // The preference is stored outside the pane and would reach later tests, so an empty value
        // is written over it.
        QVPreferenceManager::setPreferenceValue(QVariant(), QString::fromLatin1(QVPreferenceManager::kColorSureKey));
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
    }
    // Builds a new pane and puts a stock in it. The sender and the trading-time answer are
    // replaced before the stock is set, because setting it sends the first requests, and these
    // must land in sent and not on a socket. sent is not emptied here, so a test that compares it
    // after a second make() must clear it first.
    void make()
    {
        pane = std::make_unique<QVTransactionHoldVc>();
        pane->service().setSender([this](QVSocketManager::Connection, quint32 type, const google::protobuf::Message&,
                                         const QString&) { sent << type; });
        // A fixed answer keeps the tests independent of the time of day they run at.
        pane->service().setTradingTimeProvider([] { return false; });
        pane->resize(760, 300);
        pane->show();
        pane->setStockItem(QVStockItem::itemWithCode(QStringLiteral("TSLA"), QString(), QStringLiteral("20000")));
    }
    // The view's rectangle without 50 at each side for the value labels and 20 at the bottom for
    // the dates. For a view 760 wide that starts at x 0, the plot runs from x 50 to 709.
    QRect plot() const
    {
        return pane->dealHoldAnalyseView()->geometry().adjusted(50, 0, -50, -20);
    }
    std::unique_ptr<QVTransactionHoldVc> pane;
    QList<quint32> sent;
};

} // namespace pcrpanetest

using namespace pcrpanetest;

TEST_F(PutCallPane, TabsLegendAndLabels)
{
    make();
    // Setting the stock asks for both series at once: 10133 for the daily ratios and 10134 for the
    // expiry statistics.
    EXPECT_EQ(sent, (QList<quint32>{10133, 10134}));
    EXPECT_EQ(pane->titleStr(), u"成交持仓分析");
    EXPECT_EQ(pane->tabMenu()->currentIndex(), 0);
    ASSERT_EQ(pane->pickView()->dataArr().size(), 3);
    EXPECT_TRUE(pane->pickView()->dataArr()[1]->canSelect());
    EXPECT_TRUE(pane->closePriceLab()->isVisible());
    EXPECT_FALSE(pane->unitLab()->isVisible());
    // The zoom buttons stand 55 from the right edge on this tab, at x 705, and 105 from it on the
    // second tab, at x 655.
    EXPECT_EQ(pane->chartZoomVC()->x(), 760 - 55);

    pane->tabMenu()->selectSeg(2);
    EXPECT_EQ(pane->currentIndex(), 2);
    ASSERT_EQ(pane->pickView()->dataArr().size(), 4);
    for (const auto& item : pane->pickView()->dataArr()) {
        EXPECT_FALSE(item->canSelect()) << "the expiry legend cannot be switched";
        EXPECT_TRUE(item->isSquare());
    }
    EXPECT_FALSE(pane->chartZoomVC()->isVisible());
    EXPECT_FALSE(pane->closePriceLab()->isVisible());
    EXPECT_TRUE(pane->unitLab()->isVisible());
    EXPECT_EQ(pane->dealHoldAnalyseView()->chartType(), 2);

    pane->tabMenu()->selectSeg(1);
    EXPECT_TRUE(pane->chartZoomVC()->isVisible());
    EXPECT_EQ(pane->chartZoomVC()->x(), 760 - 105);
    EXPECT_EQ(pane->dealHoldAnalyseView()->kLineLvl(), 4);

    // Without records every axis reads zero: plain on the ratio axes, four figures on volumes.
    const QVDealHoldChartView* chart = pane->dealHoldAnalyseView()->chartView();
    // On the second tab the left axis shows ratios and the right one volumes, so zero is written
    // differently on the two sides; back on the first tab the right axis is plain again. The same
    // chart object serves both tabs, so the pointer is kept across the switch.
    EXPECT_EQ(chart->leftLabel(0), u"0.00");
    EXPECT_EQ(chart->rightLabel(4), KLineCommon::fourSignificantFigures(0));
    pane->tabMenu()->selectSeg(0);
    EXPECT_EQ(chart->rightLabel(4), u"0.00");
}

// However narrow the pane, the tabs lie clear of the zoom buttons, the unit and the close-price
// label, inside the pane and above the chart; a pane that holds them side by side keeps one row.
TEST_F(PutCallPane, TheTabsLieClearOfTheZoomButtonsAtEveryWidth)
{
    make();
    for (int width : {760, 660, 560, 520, 480}) {
        pane->resize(width, 300);
        // Tab 0 comes last so that the next width, which begins with tab 1, starts with a real
        // change of tab as well.
        for (int tab : {1, 2, 0}) {
            pane->tabMenu()->selectSeg(tab);
            QCoreApplication::processEvents();
            QRect tabs;
            // The loop ends at the first index for which there is no button, so it needs no count
            // of the tabs.
            for (int i = 0; QVButton* item = pane->tabMenu()->buttonWithIndex(i); ++i) {
                const QRect r(item->mapTo(pane.get(), QPoint()), item->size());
                EXPECT_GE(r.left(), 0) << width << " tab " << tab;
                // QRect::right() is left + width - 1, so the last column inside a pane 760 wide is
                // 759.
                EXPECT_LE(r.right(), width - 1) << "item " << i << " leaves the pane at " << width;
                // The tabs may stand in more than one row; their united rectangle is what the
                // other controls must keep clear of.
                tabs = tabs.united(r);
            }
            // An empty rectangle intersects nothing, so without this the checks below would pass
            // without testing anything.
            ASSERT_FALSE(tabs.isEmpty());
            for (QWidget* w : {static_cast<QWidget*>(pane->chartZoomVC()), static_cast<QWidget*>(pane->unitLab()),
                               static_cast<QWidget*>(pane->closePriceLab())}) {
                if (!w->isVisible())
                    continue;
                EXPECT_FALSE(QRect(w->mapTo(pane.get(), QPoint()), w->size()).intersects(tabs))
                    << w->metaObject()->className() << " under the tabs at " << width << ", tab " << tab;
            }
            EXPECT_GE(pane->dealHoldAnalyseView()->y(), tabs.bottom()) << width;
            if (width == 760)
                EXPECT_EQ(tabs.left(), 90) << "one row where the pane holds it";
        }
    }
}

TEST_F(PutCallPane, LinesAndBarsInTheirColoursInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        for (bool redRise : {false, true}) {
            controltest::useSkin(skin);
            QVPreferenceManager::setPreferenceValue(redRise, QString::fromLatin1(QVPreferenceManager::kColorSureKey));
            sent.clear();
            make();
            // The answers are handed straight to the callbacks, so both series are there before
            // either tab is drawn.
            pane->service().usOptionPcrCallback(pcrPaneAnswer(&pane->service(), ratios()));
            pane->service().usOptionStatisticsCallback(pcrPaneAnswer(&pane->service(), statistics()));
            ASSERT_EQ(pane->dealHoldAnalyseView()->dataArray().size(), 60);
            QImage shot = qvtest::saveShot(*pane, QStringLiteral("put-call-lines-%1.png").arg(skin));
            EXPECT_TRUE(qvtest::hasColor(shot, plot(), QColor(QStringLiteral("#F5A623")), 30)) << "close, skin " << skin;
            EXPECT_TRUE(qvtest::hasColor(shot, plot(), QColor(QStringLiteral("#4781FF")), 30)) << "volume ratio";
            EXPECT_TRUE(qvtest::hasColor(shot, plot(), QColor(QStringLiteral("#FD55C5")), 30)) << "open-interest ratio";
            const QRect strip = pane->dealHoldAnalyseView()->geometry();
            // Two pixels inside the right edge lies outside the plot, where no curve runs, so the
            // skin's background can be read there.
            EXPECT_TRUE(qvtest::colorAt(shot, QPoint(strip.right() - 2, strip.center().y()),
                                        controltest::skin("kTheme_kmain_bg"), 12))
                << "skin " << skin;

            pane->tabMenu()->selectSeg(2);
            ASSERT_EQ(pane->dealHoldAnalyseView()->lastFrame().groups.size(), 8);
            shot = qvtest::saveShot(*pane, QStringLiteral("put-call-bars-%1-%2.png").arg(skin).arg(redRise));
            // The preference swaps the colour families: with it on, call volume is #1AA665 and put
            // open interest #FF909C; with it off, they are #E6162D and #57D99C.
            const QColor callVolume = redRise ? QColor(0x1A, 0xA6, 0x65) : QColor(0xE6, 0x16, 0x2D);
            const QColor putOpenInterest = redRise ? QColor(0xFF, 0x90, 0x9C) : QColor(0x57, 0xD9, 0x9C);
            const QRect bars = pane->dealHoldAnalyseView()->geometry().adjusted(0, 0, -50, -20);
            // Bars are broad areas of one colour, so a narrow tolerance of 6 and more than a
            // hundred pixels are asked for, where the thin lines above are matched within 30.
            EXPECT_GT(qvtest::countColor(shot, bars, callVolume, 6), 100) << "skin " << skin << " red rise " << redRise;
            EXPECT_GT(qvtest::countColor(shot, bars, putOpenInterest, 6), 100);
            // The pane goes before skin and preference change, so no old pane takes part in the
            // next pass.
            pane.reset();
        }
    }
}

// A close price of six figures falling from its high: its line starts at the plot's top-left corner,
// where the widest close labels stand.
HqUsOptionPcrKlineResponse fallingIndex()
{
    // The close falls from 124800 to 101200, the volume ratio from 1.90 to 0.72 and the volume
    // from 98000000 to 92100000, so each of these series has its highest point on the first day.
    HqUsOptionPcrKlineResponse a;
    for (int i = 0; i < 60; ++i) {
        UsOptionRatio* vo = a.add_data();
        vo->set_tradedate(QDate(2026, 9, 1).addDays(i).toString(Qt::ISODate).toStdString());
        vo->set_closeprice(QString::number(124800 - 400 * i).toStdString());
        vo->set_volumeselltobuyratio(QString::number(1.9 - 0.02 * i, 'f', 2).toStdString());
        vo->set_openinterestselltobuyratio("1.10");
        vo->set_volume(QString::number(98000000 - 100000 * i).toStdString());
        vo->set_openinterestvolume("8200000");
    }
    return a;
}

// The axis labels are whole, inside the chart, apart from each other and from the dates, and
// painted over the curves that run under them, in both skins and on both line tabs.
TEST_F(PutCallPane, TheScaleTextsAreWholeApartAndOverTheCurves)
{
    // Label widths are measured in the application's font at 10 pixels. The checks hold only while
    // the chart writes its labels in this font and size.
    QFont font = QGuiApplication::font();
    qv::setFontPixels(font, 10);
    const QFontMetricsF metrics(font);
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID})
        for (int tab : {0, 1})
            for (QSize size : {QSize(760, 300), QSize(520, 300), QSize(700, 180)}) {
                const int width = size.width();
                SCOPED_TRACE(testing::Message() << "skin " << skin << " tab " << tab << " size " << width << "x" << size.height());
                controltest::useSkin(skin);
                make();
                pane->resize(size);
                pane->service().usOptionPcrCallback(pcrPaneAnswer(&pane->service(), fallingIndex()));
                pane->tabMenu()->selectSeg(tab);
                QApplication::sendPostedEvents();
                QVDealHoldChartView* chart = pane->dealHoldAnalyseView()->chartView();
                const auto texts = chart->scaleTexts();
                // At 300 high there is room for five values a side, ten in all. At 180 some may be
                // left out, but each side keeps at least three, hence six.
                if (size.height() >= 300)
                    ASSERT_EQ(texts.size(), 10) << "five values on each side";
                else
                    ASSERT_GE(texts.size(), 6) << "the bottom and top values and one between, on each side";
                const QImage shot =
                    qvtest::saveShot(*pane, QStringLiteral("put-call-scales-%1-%2-%3x%4.png").arg(skin).arg(tab).arg(width).arg(size.height()));
                const QPoint origin = chart->mapTo(pane.get(), QPoint());
                const QRectF whole(QPointF(), QSizeF(chart->size()));
                const QRect plotInPane = plot();
                bool overCurve = false;
                for (qsizetype i = 0; i < texts.size(); ++i) {
                    const auto& t = texts[i];
                    const std::string text = t.text.toStdString();
                    // Half a pixel of slack takes up rounding in the text measurement.
                    EXPECT_GE(t.box.width() + 0.5, metrics.horizontalAdvance(t.text)) << text << " is cut";
                    EXPECT_TRUE(whole.contains(t.box)) << text << " runs out of the chart";
                    EXPECT_LE(t.box.bottom(), chart->height() - qv::pcrchart::kBottomMargin + 0.5) << text << " over the dates";
                    for (qsizetype j = i + 1; j < texts.size(); ++j)
                        EXPECT_FALSE(t.box.intersects(texts[j].box)) << text << " over " << texts[j].text.toStdString();
                    // Where a label reaches into the plot, no curve is painted through it.
                    const QRect r = t.box.toAlignedRect().translated(origin).intersected(plotInPane);
                    // toAlignedRect() rounds outwards, so pixels the box touches only in part are
                    // included. Labels that stay outside the plot leave an empty rectangle and are
                    // passed over, since no curve can run there.
                    if (!t.onGround || r.isEmpty())
                        continue;
                    for (const char* line : {"#F5A623", "#4781FF", "#FD55C5"})
                        EXPECT_EQ(qvtest::countColor(shot, r, QColor(QString::fromLatin1(line)), 20), 0)
                            << line << " is drawn over " << text;
                    EXPECT_GE(qvtest::inkContrast(shot, r), 3.0) << text;
                    overCurve = true;
                }
                // Without a label that reaches into the plot the pixel checks above would never
                // run, so the test insists on at least one.
                EXPECT_TRUE(overCurve) << "the six-figure close labels reach into the plot";
                pane.reset();
            }
}

TEST_F(PutCallPane, HoverBoxFollowsThePointer)
{
    make();
    pane->service().usOptionPcrCallback(pcrPaneAnswer(&pane->service(), ratios()));
    QVDealHoldAnalyseView* view = pane->dealHoldAnalyseView();
    QVDealHoldChartView* chart = view->chartView();
    // Near the left edge: the box stands on the right side.
    view->pointerMoved(QPointF(60, view->height() / 2.0));
    ASSERT_TRUE(chart->tipView()->isVisible());
    EXPECT_GE(chart->currentIndex(), 0);
    // The plot ends 50 before the chart's right edge, and the box ends with it; right() + 1 is the
    // first column past the box.
    EXPECT_EQ(chart->tipView()->geometry().right() + 1, chart->width() - 50);
    EXPECT_EQ(chart->tipView()->datasourceArr().size(), 3);
    EXPECT_EQ(chart->tipView()->datasourceArr()[0]->leftTitle, QVLocalizedString("收盘价1"));
    // Switching a line off takes it out of the box.
    pane->pickView()->dataArr()[1]->setSelected(false);
    // The pane hears of the switched item through this call, made here by hand in the legend's
    // place.
    pane->indicatorViewSelectChangeWithDataArr(pane->pickView(), pane->pickView()->dataArr());
    // The pointer moves by one pixel so that the box is filled anew with the lines still on.
    view->pointerMoved(QPointF(61, view->height() / 2.0));
    EXPECT_EQ(chart->tipView()->datasourceArr().size(), 2);
    // In the date strip: no box.
    view->pointerMoved(QPointF(61, view->height() - 5.0));
    // A point 5 from the bottom lies in the 20 left for the dates. Moving there hides the box and
    // also sets the current index back to -1.
    EXPECT_FALSE(chart->tipView()->isVisible());
    EXPECT_EQ(chart->currentIndex(), -1);

    // Expiry bars: the box opens to the left of a crosshair near the right edge, with a volume
    // of 10000 or more in four figures.
    pane->service().usOptionStatisticsCallback(pcrPaneAnswer(&pane->service(), statistics()));
    pane->tabMenu()->selectSeg(2);
    const qv::pcrchart::BarGroup last = view->lastFrame().groups.last(); // a copy: each move makes a new frame
    view->pointerMoved(QPointF(last.rects[0].x() + 1, view->height() / 2.0));
    ASSERT_TRUE(chart->tipView()->isVisible());
    // The crosshair is expected half a line width to the right of the first bar's left edge. The
    // box is 160 wide and ends 3 short of it: x - 160 - 3 = x - 163.
    const double x = last.rects[0].x() + view->kLineWidth() / 2;
    EXPECT_NEAR(chart->tipView()->geometry().x(), x - 163, 1);
    EXPECT_EQ(chart->tipView()->geometry().size(), QSize(160, 105));
    EXPECT_EQ(chart->tipView()->datasourceArr()[0]->rightTitle, KLineCommon::fourSignificantFigures(90000));
    view->pointerExited();
    EXPECT_FALSE(chart->tipView()->isVisible());
}

TEST_F(PutCallPane, ScrollingToTheLeftEndAsksForTheThreeHundredDaysBefore)
{
    make();
    HqUsOptionPcrKlineResponse page;
    // Three hundred days, 2025-09-01 to 2026-06-27, give the view enough content to open more than
    // 1000 away from its left end.
    for (int i = 0; i < 300; ++i) {
        UsOptionRatio* vo = page.add_data();
        vo->set_tradedate(QDate(2025, 9, 1).addDays(i).toString(Qt::ISODate).toStdString());
        vo->set_closeprice("250");
        vo->set_volumeselltobuyratio("0.7");
    }
    pane->service().usOptionPcrCallback(pcrPaneAnswer(&pane->service(), page));
    QVDealHoldAnalyseView* view = pane->dealHoldAnalyseView();
    ASSERT_GT(view->contentOffset().x(), 1000) << "opens at the newest day";
    sent.clear();
    // Without the pointer over the chart nothing is asked.
    view->setContentOffset(QPoint(150, 0));
    EXPECT_TRUE(sent.isEmpty());
    view->pointerMoved(QPointF(300, view->height() / 2.0));
    view->setContentOffset(QPoint(100, 0));
    // A request needs two things: an offset near the left end and the pointer over the chart. At
    // 150 the pointer was missing; at 100 both hold, and one 10133 goes out.
    EXPECT_EQ(sent, QList<quint32>{10133});
    EXPECT_TRUE(pane->service().needReqNewData());
    view->setContentOffset(QPoint(60, 0));
    // The move to 60 meets both conditions again, but the same 300 days are still held and the
    // page before them has been asked for, so no second request goes out.
    EXPECT_EQ(sent, QList<quint32>{10133}) << "once for the held count";
}

TEST_F(PutCallPane, AnotherUnderlyingChosenWhileOlderDaysAreWantedGetsItsOwnDays)
{
    make();
    HqUsOptionPcrKlineResponse page;
    for (int i = 0; i < 300; ++i)
        page.add_data()->set_tradedate(QDate(2025, 9, 1).addDays(i).toString(Qt::ISODate).toStdString());
    pane->setStockItem(QVStockItem::itemWithCode(QStringLiteral("TSLA"), QString(), QStringLiteral("20000")));
    pane->service().usOptionPcrCallback(pcrPaneAnswer(&pane->service(), page));
    QVDealHoldAnalyseView* view = pane->dealHoldAnalyseView();
    // Dragged all the way to the oldest day: the chart's origin no longer moves when it empties.
    view->pointerMoved(QPointF(300, view->height() / 2.0));
    view->setContentOffset(QPoint(0, 0));
    // Makes sure that older days are really wanted at this point, or the check after the change of
    // stock would prove nothing.
    ASSERT_TRUE(pane->service().needReqNewData());
    sent.clear();
    pane->setStockItem(QVStockItem::itemWithCode(QStringLiteral("AAPL"), QString(), QStringLiteral("20000")));
    EXPECT_FALSE(pane->service().needReqNewData());
    // The list is searched and not compared as a whole, since other requests may go out with the
    // change of stock.
    EXPECT_TRUE(sent.contains(10133)) << "the new underlying's daily series";
    // While its list is empty every tick asks for it again, not only for the expiry statistics.
    sent.clear();
    pane->refreshEvent(false);
    EXPECT_EQ(sent, (QList<quint32>{10133, 10134}));
}

TEST_F(PutCallPane, ExpiryDatesUnderTheBarsAreWholeAndApart)
{
    make();
    // Fourteen expiries on a narrow pane stand closer than their dates are wide; on a wide one
    // every date has room.
    HqUsOptionStatisticsResponse many;
    // Fourteen weekly expiries, 2026-12-18 to 2027-03-19, with buy figures only.
    for (int i = 0; i < 14; ++i) {
        UsOptionStatisticsData* vo = many.add_data();
        vo->set_contractdate(QDate(2026, 12, 18).addDays(7 * i).toString(Qt::ISODate).toStdString());
        vo->set_buyvolume("900");
        vo->set_buyopeninterest("1200");
    }
    pane->service().usOptionStatisticsCallback(pcrPaneAnswer(&pane->service(), many));
    pane->tabMenu()->selectSeg(2);
    QVDealHoldChartView* chart = pane->dealHoldAnalyseView()->chartView();
    QFont font = QGuiApplication::font();
    qv::setFontPixels(font, 10);
    const QFontMetricsF metrics(font);
    for (const int width : {560, 1400}) {
        pane->resize(width, 300);
        QCoreApplication::processEvents();
        const auto labels = chart->expiryLabels();
        ASSERT_FALSE(labels.isEmpty()) << width;
        EXPECT_EQ(labels.first().text, u"26/12/18") << "the first expiry is always named";
        if (width == 1400)
            EXPECT_EQ(labels.size(), 14) << "room for every date";
        else
            EXPECT_LT(labels.size(), 14) << "dates left out where they would overlap";
        QList<QRectF> inks;
        for (const auto& l : labels) {
            // A label's box may be wider than its text, so overlap is judged by the measured text
            // width, centred in the box: a text 40 wide in a box centred at 100 covers 80 to 120.
            const double w = metrics.horizontalAdvance(l.text);
            const QRectF ink(l.box.center().x() - w / 2, l.box.y(), w, l.box.height());
            EXPECT_GE(ink.left(), -0.5) << l.text.toStdString();
            EXPECT_LE(ink.right(), chart->width() + 0.5) << l.text.toStdString();
            // Each date is compared with all the dates before it, not just with its neighbour.
            for (const QRectF& before : inks)
                EXPECT_FALSE(before.intersects(ink)) << l.text.toStdString() << " runs into the date before it";
            inks << ink;
        }
    }
}
