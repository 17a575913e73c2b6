// The short-selling chart as drawn offscreen in both skins (bars, lines, frame), its hover in the
// full presentation (legend values follow the pointer and come back) and the compact one (the
// info box keeps clear of the record, the outstanding kind's shorter box), and the stock page's
// panels: their requests for a Hong Kong share, the no-data state, and no panels elsewhere.
#include "analysis/shortsell/QVDayHollowDetailChartView.h"
#include "analysis/shortsell/QVDayHollowDetailInfoView.h"
#include "analysis/shortsell/QVShortSellingChartVC.h"
#include "analysis/shortsell/QVStockIndicatorView.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/envelope.pb.h"
#include "quote/QVFundInflowVC.h"
#include "tests/support/WidgetProbe.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Builds one record from an ISO date, showing the same date with slashes: "2024-05-06" becomes
// "2024/05/06". The open of 10, previous close of 9 and change of 1.5 are the same in each record,
// so both prices used by these tests lie above the previous close and the info box is expected to
// show rising tones.
QVOpenShortModel shortDay(const QString& date, const char* close, const char* ratio, const char* num)
{
    QVOpenShortModel m;
    m.setHollowDate(date);
    m.setHollowDateShow(QString(date).replace(u'-', u'/'));
    m.setClosingPrice(QString::fromLatin1(close));
    m.setShortSellPercent(QString::fromLatin1(ratio));
    m.setShortSellNum(QString::fromLatin1(num));
    m.setOpenPrice(QStringLiteral("10"));
    m.setPreClosePrice(QStringLiteral("9"));
    m.setPriceChangPercent(QStringLiteral("1.5"));
    return m;
}

QList<QVOpenShortModel> tenDays()
{
    QList<QVOpenShortModel> out;
    for (int i = 0; i < 10; ++i)
        out.append(shortDay(QStringLiteral("2024-05-%1").arg(i + 6, 2, 10, QLatin1Char('0')),
                            i % 2 ? "301.2" : "298.4", i % 3 ? "12.5" : "20.25", i == 9 ? "123456789" : "60000000"));
    return out;
}

// The colour is looked up in the skin current at the moment of the call, so a test must switch the
// skin before asking for the colour it expects.
QColor skin(const char* name) { return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name)); }

class ShortSellChartView : public ::testing::Test {
protected:
    // Language and skin live in shared objects that outlast a test, so both are set again each
    // time. The Chinese texts expected below need this language setting.
    void SetUp() override
    {
        QVClientConfig::shareClientConfig().setLocalizedType(0);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
    void TearDown() override
    {
        // Several tests end with the dark skin on; the next test in the process must not inherit
        // it.
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    }
};

// A point in the middle of record i's bar, in widget coordinates (the bar band's lower part).
QPoint barPoint(const QVDayHollowDetailChartView& chart, int i)
{
    // The x positions exist only once the chart has its size and records. Heights given to qtY
    // count upwards from the bottom of the chart, so 30 lies low in the bar band, just above the
    // frame line at 25.
    return QPoint(int(chart.chartLayout().pointXNumbers().at(i)), int(chart.qtY(30)));
}

} // namespace

TEST_F(ShortSellChartView, DrawsBarsLinesAndFrameInBothSkins)
{
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skinId);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skinId);
        // A new chart is made for each skin here; restyling a chart that already exists is covered
        // by the hover tip test.
        QVDayHollowDetailChartView chart(0, false);
        // The background is named explicitly so that a pixel between two bars has a known colour
        // to compare with.
        chart.setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
        chart.resize(700, int(QVDayHollowDetailChartView::getChartViewHeight()));
        chart.setDataSourceArray(tenDays());
        const QImage shot = qvtest::saveShot(chart, QStringLiteral("shortsell_chart_%1.png").arg(skinId));
        const QColor bar = skin("kTheme_l_proportion");
        // The first and last records are sampled beside an inner one, because the ends are where a
        // wrong margin would cut a bar off or shift it.
        for (int i : {0, 4, 9})
            EXPECT_TRUE(qvtest::colorAt(shot, barPoint(chart, i), bar)) << "bar " << i;
        // Between two bars: the background.
        const int gap = int((chart.chartLayout().pointXNumbers().at(0) + chart.chartLayout().pointXNumbers().at(1)) / 2);
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(gap, int(chart.qtY(30))), skin("kTheme_kmain_bg")));
        // The exact path of the line is not worked out. It is enough that its colour turns up
        // somewhere in the band that starts just above height 205 and runs 136 pixels down.
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(60, int(chart.qtY(205)) - 1, 560, 136), skin("kTheme_l_nline_close")))
            << "the price line";
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(300, int(chart.qtY(25))), skin("kTheme_kmain_bg2"), 24))
            << "the bottom frame line";
        EXPECT_EQ(chart.indicatorView()->infoModels().size(), 3);
    }
}

TEST_F(ShortSellChartView, EmptyDataKeepsThePictureAndIgnoresThePointer)
{
    QVDayHollowDetailChartView chart(0, false);
    chart.resize(508, 229);
    // With no records there is nothing to snap to, so entering must leave the hover state at 0 and
    // the move after it must create no crosshair.
    chart.mouseEnteredChart();
    chart.handleMouseMovedActionWithPoint(QPointF(200, 100));
    EXPECT_EQ(chart.mouseState(), 0);
    EXPECT_FALSE(chart.horizontalCrosshair());
    chart.setDataSourceArray(tenDays());
    chart.setDataSourceArray({});
    EXPECT_EQ(chart.chartLayout().pointXNumbers().size(), 10) << "an empty set recomputes nothing";
    // A resize normally lays the points out again; after an empty set it must not drop the ten
    // positions either.
    chart.resize(600, 229);
    EXPECT_EQ(chart.chartLayout().pointXNumbers().size(), 10);
}

// The hover state goes from 0 to 1 on entering, to 2 once a move has picked a record, and back to
// 0 on leaving. The legend shows the last record whenever no other one is picked.
TEST_F(ShortSellChartView, FullHoverMovesTheLegendToTheRecordAndBack)
{
    QVDayHollowDetailChartView chart(0, false);
    chart.resize(700, 229);
    chart.setDataSourceArray(tenDays());
    // This pointer is kept through the whole hover and read again after the exit, so the test also
    // relies on the legend updating its models in place. Replacing them would leave the pointer
    // stale.
    const QVHistoryStockItemModel* count = chart.indicatorView()->infoModels().at(2);
    // One 亿 is 100,000,000, so 123456789 becomes 1.2345… and is shown as 1.23. The 60000000 of the
    // other records is below one 亿 and is expected in full with separators.
    EXPECT_EQ(count->holdingPercentShow(), u"1.23亿股") << "the last record";

    const double x0 = chart.chartLayout().pointXNumbers().at(0);
    chart.mouseEnteredChart();
    EXPECT_EQ(chart.mouseState(), 1);
    // One pixel beside the record rather than on it: the vertical line must snap to the record,
    // while the horizontal line keeps the pointer's own height of 60.
    chart.handleMouseMovedActionWithPoint(QPointF(x0 + 1, 60));
    EXPECT_EQ(chart.mouseState(), 2);
    EXPECT_EQ(count->holdingPercentShow(), u"60,000,000股");
    EXPECT_EQ(chart.indicatorView()->infoModels().at(1)->holdingPercentShow(), u"20.25%");
    ASSERT_TRUE(chart.verticalCrosshair());
    // The expected value is narrowed to float and widened again because the line's position has
    // gone through the same rounding. Comparing with the plain double would fail for any x that a
    // float cannot hold exactly.
    EXPECT_DOUBLE_EQ(chart.verticalCrosshair()->x1(), double(float(x0)));
    EXPECT_DOUBLE_EQ(chart.horizontalCrosshair()->y1(), 60);
    EXPECT_EQ(chart.markerCenters().size(), 2);
    ASSERT_TRUE(chart.tipDateLabel());
    EXPECT_EQ(chart.tipDateLabel()->text(), u"2024/05/06");
    EXPECT_FALSE(chart.tipPriceLabel()->isHidden());
    EXPECT_LE(chart.tipDateLabel()->geometry().left(), int(x0)) << "the date tip is centred on the record";
    // The right margin keeps the last record; the tips follow the pointer's height.
    chart.handleMouseMovedActionWithPoint(QPointF(690, 30));
    EXPECT_EQ(chart.tipDateLabel()->text(), u"2024/05/15");
    // QRect::bottom() is top + height - 1, so one is added to get the real lower edge. With the
    // pointer as high as 30, the tip is held at height 190 instead of following it further up.
    EXPECT_EQ(chart.tipPriceLabel()->geometry().bottom() + 1, int(chart.qtY(190)))
        << "the tip stops below the top line";
    chart.mouseExitedChart();
    EXPECT_EQ(chart.mouseState(), 0);
    EXPECT_FALSE(chart.verticalCrosshair());
    EXPECT_TRUE(chart.markerCenters().isEmpty());
    EXPECT_EQ(count->holdingPercentShow(), u"1.23亿股") << "back to the last record";
}

TEST_F(ShortSellChartView, HoverTipsReadOnTheirTagInBothSkins)
{
    QVDayHollowDetailChartView chart(0, false);
    chart.resize(700, 229);
    chart.setDataSourceArray(tenDays());
    chart.mouseEnteredChart();
    // The tips are made once, by this hover, and the pointer does not move again. Their text
    // colours must therefore follow each skin change by themselves.
    chart.handleMouseMovedActionWithPoint(QPointF(300, 100));
    ASSERT_TRUE(chart.tipDateLabel());
    // White comes a second time at the end to check the way back from dark as well as the way
    // there.
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID,
                       QVSkinThemeManager::kWhiteSkinID}) {
        SCOPED_TRACE(skinId);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skinId);
        for (QVLabel* tip : {chart.tipDateLabel(), chart.tipPriceLabel(), chart.tipPercentLabel()})
            EXPECT_GE(qv::contrastRatio(tip->textColor(), skin("kTheme_kline_cross_bg")), 3.0) << tip->text().toStdString();
    }
}

TEST_F(ShortSellChartView, PointerEventsOverTheLineBandOnly)
{
    QVDayHollowDetailChartView chart(0, true);
    chart.resize(700, 229);
    chart.setDataSourceArray(tenDays());
    // The event is sent straight to the chart and handled before sendEvent returns. No enter event
    // comes first, so a move into the line band must take the state from 0 to 2 on its own, and a
    // move out of the band must end the hover although the pointer is still over the widget.
    auto move = [&](QPointF at) {
        QMouseEvent e(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&chart, &e);
    };
    move(QPointF(300, chart.qtY(40))); // the bar band is outside the hover area
    EXPECT_EQ(chart.mouseState(), 0);
    move(QPointF(300, chart.qtY(150)));
    EXPECT_EQ(chart.mouseState(), 2);
    EXPECT_FALSE(chart.infoView()->isHidden());
    // The tips lie on top of the chart. If one took mouse events, the chart would stop getting
    // moves as soon as the pointer came over it.
    EXPECT_TRUE(chart.tipPercentLabel()->testAttribute(Qt::WA_TransparentForMouseEvents));
    move(QPointF(300, chart.qtY(40)));
    EXPECT_EQ(chart.mouseState(), 0);
    EXPECT_TRUE(chart.infoView()->isHidden());
}

TEST_F(ShortSellChartView, CompactInfoBoxKeepsClearOfTheRecord)
{
    QVDayHollowDetailChartView chart(0, true);
    chart.resize(700, 229);
    chart.setDataSourceArray(tenDays());
    // These positions are used again for the weekly chart at the end, which works because both
    // charts have the same width and the same ten records.
    const QList<double>& x = chart.chartLayout().pointXNumbers();
    const int top = int(chart.qtY(205));
    chart.mouseEnteredChart();
    // After entering, the box exists but stays hidden; the first move that picks a record shows
    // it.
    ASSERT_TRUE(chart.hasInfoView());
    QVDayHollowDetailInfoView* box = chart.infoView();
    EXPECT_TRUE(box->isHidden());
    chart.handleMouseMovedActionWithPoint(QPointF(x.at(5), 100)); // the middle: stays at the left
    EXPECT_FALSE(box->isHidden());
    // At the left the box covers x from 54 to 204. At the right it starts at 700 - 204 = 496 and
    // ends at 646, which leaves the same 54 free on that side.
    EXPECT_EQ(box->geometry(), QRect(54, top, 150, 118));
    chart.handleMouseMovedActionWithPoint(QPointF(x.at(0), 100)); // the first 150 pt: jumps right
    EXPECT_EQ(box->geometry().topLeft(), QPoint(700 - 204, top));
    EXPECT_EQ(box->dateLabel()->text(), u"2024/05/06");
    EXPECT_EQ(box->closeValueLabel()->text(), u"298.4");
    EXPECT_EQ(box->closeToneName(), u"kTheme_main_rise");
    EXPECT_EQ(box->openToneName(), u"kTheme_main_rise");
    chart.handleMouseMovedActionWithPoint(QPointF(x.at(9), 100)); // the last 150 pt: back left
    EXPECT_EQ(box->geometry().topLeft(), QPoint(54, top));
    EXPECT_EQ(box->countValueLabel()->text(), u"1.23亿") << "scaled, no unit in the box";
    EXPECT_TRUE(chart.indicatorView()->infoModels().at(2)->hiddenPercent());
    chart.mouseExitedChart();
    EXPECT_TRUE(box->isHidden());
    // Back over the record shown last: the box shows it again.
    chart.mouseEnteredChart();
    // The record is the same one as before the exit. A chart that skipped its update because the
    // record had not changed would leave the box hidden here.
    chart.handleMouseMovedActionWithPoint(QPointF(x.at(9), 100));
    EXPECT_FALSE(box->isHidden());

    // Type 1 is the outstanding kind. Its box leaves out the opening price and the change, which
    // makes it 86 high instead of 118.
    QVDayHollowDetailChartView weekly(1, true);
    weekly.resize(700, 229);
    weekly.setDataSourceArray(tenDays());
    weekly.mouseEnteredChart();
    weekly.handleMouseMovedActionWithPoint(QPointF(x.at(0), 100));
    QVDayHollowDetailInfoView* small = weekly.infoView();
    EXPECT_EQ(small->height(), 86);
    EXPECT_TRUE(small->startKeyLabel()->isHidden());
    EXPECT_TRUE(small->riseAndFallValueLabel()->isHidden());
    EXPECT_EQ(small->ratioKeyLabel()->text(), u"未平仓沽空比例");
    EXPECT_EQ(small->countKeyLabel()->text(), u"未平仓沽空量1");
    // The first chart's box is still alive beside the weekly one and must keep its own wording, so
    // the key texts cannot be shared between the two kinds.
    EXPECT_EQ(box->ratioKeyLabel()->text(), u"沽空比例1");
}

namespace {

// Wraps an answer the way the query callbacks expect it: packed into a response, which travels in
// the notification's user info. The id has to be that of a request captured earlier, since it ties
// the answer to its question.
QVNotification panelWrap(const google::protobuf::Message& answer, const QString& id)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(id.toStdString());
    qv::QVAnyPacking::pack(answer, r->mutable_payload());
    return QVNotification(QString(), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

} // namespace

TEST_F(ShortSellChartView, PanelShowsNoDataUntilRecordsCome)
{
    for (int skinId : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skinId);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skinId);
        QVShortSellingChartVC panel(0);
        QList<std::pair<quint32, QString>> sent;
        // The fake sender only notes type and id. The id is needed later to answer the first
        // request.
        panel.query().setSender([&](QVSocketManager::Connection, quint32 type, const google::protobuf::Message&,
                                    const QString& id) { sent.append({type, id}); });
        // A fixed time keeps the requests independent of the day on which the test runs.
        panel.query().setTimestampSource([] { return QStringLiteral("1715911200000"); });
        panel.resize(360, 285);
        const QVStockItem tencent(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
        panel.setStockItem(&tencent);
        // Setting the stock sends two requests at once. This is an ASSERT because the first entry
        // is read below; until its answer arrives the panel shows the no-data label instead of the
        // chart.
        ASSERT_EQ(sent.size(), 2);
        EXPECT_FALSE(panel.lblNoDatas()->isHidden());
        EXPECT_TRUE(panel.chartView()->isHidden());
        EXPECT_EQ(panel.lblTitle()->text(), u"沽空成交比例");
        EXPECT_FALSE(panel.btnDetail()->isHidden());

        // Every day without short selling: the chart shows with its lines and no bars.
        ShortSellListResponse answer;
        // The answer lists the newest day first, while the chart needs the oldest first; the check
        // on the first record's date below proves the reversal.
        for (const char* d : {"2024-05-17", "2024-05-16", "2024-05-15"}) {
            ShortSell* s = answer.add_shortsell();
            s->set_shortselldate(d);
            s->set_shortsellnum("0");
            // Index 9 is the last character of the date, so only 2024-05-17 gets 301.2 and the
            // other two days get 298.
            s->set_closeprice(d[9] == '7' ? "301.2" : "298");
            s->set_shortsellpercent("0");
        }
        panel.query().shortSellingListCallBack(panelWrap(answer, sent.at(0).second));
        EXPECT_TRUE(panel.lblNoDatas()->isHidden());
        EXPECT_FALSE(panel.chartView()->isHidden());
        EXPECT_EQ(panel.chartView()->dataSourceArray().first().hollowDateShow(), u"2024/05/15");
        const QImage shot = qvtest::saveShot(panel, QStringLiteral("shortsell_panel_%1.png").arg(skinId));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(180, 2), skin("kTheme_kmain_bg")));
        QVDayHollowDetailChartView* chart = panel.chartView();
        // The picture is of the whole panel, so the bar's point has to be moved from chart to
        // panel coordinates.
        const QPoint bar = chart->mapTo(&panel, barPoint(*chart, 1));
        EXPECT_FALSE(qvtest::colorAt(shot, bar, skin("kTheme_l_proportion"))) << "no bar for a zero quantity";

        // The same security with records asks nothing; the start day falls back to 30 days.
        panel.setStockItem(&tencent);
        EXPECT_EQ(sent.size(), 2);
        EXPECT_EQ(panel.detailStartDate(QDate(2024, 5, 17)), QDate(2024, 4, 17));
        int clicks = 0;
        panel.setDetailClickBlock([&] { ++clicks; });
        panel._detailBtnClick();
        EXPECT_EQ(clicks, 1);
    }
    QVShortSellingChartVC outstanding(1);
    EXPECT_TRUE(outstanding.btnDetail()->isHidden());
    EXPECT_EQ(outstanding.lblTitle()->text(), u"未平仓沽空比例");
}

TEST_F(ShortSellChartView, StockPageMakesBothPanelsForAHongKongShareOnly)
{
    QVFundInflowVC host;
    host.resize(360, 900);
    const QVStockItem tencent(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    host.refreshFundInflowDataWithStock(&tencent, true);
    // The panels belong to the analysis tab, so the tab is selected before they are looked for.
    host.tabMenu()->selectTab(1);
    ASSERT_EQ(host.selTabType(), QVFundInflowVC::Analysis);
    const QList<QVShortSellingChartVC*> panels = host.bgView()->findChildren<QVShortSellingChartVC*>();
    ASSERT_EQ(panels.size(), 2);
    QList<int> types;
    for (QVShortSellingChartVC* p : panels) {
        types.append(p->chartType());
        ASSERT_TRUE(p->stockItem());
        EXPECT_EQ(p->stockItem()->securityCode(), u"00700.HK");
        EXPECT_FALSE(p->isHidden());
    }
    // The test does not depend on the order in which the children are found, so the types are
    // sorted before the comparison.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (QList<int>{0, 1}));

    // The detail opens the short-selling query on the stock, 30 days back while the day 30
    // trading days back is unknown.
    QObject observer;
    QVariantMap jump;
    QVNotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("KQVNotifyCountingJumpToHollowSearch"),
                                                      [&](const QVNotification& n) { jump = n.userInfo; });
    QList<int> modules;
    // The hook is global and the replacement refers to locals of this test. Without putting the
    // old one back, a later test that switches modules would call into variables that are gone.
    const auto previousHook = CommonToolsUI::hooks().switchToModule;
    CommonToolsUI::hooks().switchToModule = [&](int module, const QVariant&) {
        modules.append(module);
        EXPECT_TRUE(jump.isEmpty()) << "the module is shown before the hub is asked";
    };
    // Only type 0, the turnover panel, offers the detail button, and its place in the list is not
    // assumed.
    QVShortSellingChartVC* turnover = panels.at(0)->chartType() == 0 ? panels.at(0) : panels.at(1);
    EXPECT_FALSE(turnover->btnDetail()->isHidden());
    turnover->_detailBtnClick();
    CommonToolsUI::hooks().switchToModule = previousHook;
    EXPECT_EQ(modules, QList<int>{3}) << "the analysis module";
    ASSERT_FALSE(jump.isEmpty());
    EXPECT_EQ(jump.value(QStringLiteral("stockItem")).value<QVStockItem>().securityCode(), u"00700.HK");
    const QDate end = jump.value(QStringLiteral("date")).toDate();
    EXPECT_TRUE(end.isValid());
    // The end date is not fixed here, so only the distance between the two dates is checked, not
    // the dates themselves.
    EXPECT_EQ(jump.value(QStringLiteral("secondDate")).toDate(), end.addDays(-30));

    QVFundInflowVC us;
    const QVStockItem apple(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000"));
    us.refreshFundInflowDataWithStock(&apple, true);
    // Tabs 0 to 3 are visited in turn, since a panel made only when its tab opens would otherwise
    // go unnoticed.
    for (int i = 0; i < 4; ++i)
        us.tabMenu()->selectTab(i);
    EXPECT_TRUE(us.bgView()->findChildren<QVShortSellingChartVC*>().isEmpty());
}
