// The US extended-hours chart and its host without a server: slots, value range, tags, time
// labels, the dot's place, pulse and colour, the bars, the crosshair's snapping and read-outs,
// and the header the host makes of an answer.
#include "tests/support/InterfaceLanguage.h"
#include "chart/extendedhours/QVBeforeAfterTimeChart.h"
#include "chart/extendedhours/QVBeforeAfterTimeChartVC.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "core/base/QVLocalized.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "proto/chart_data.pb.h"
#include "tests/chart/ChartSkin.h"
#include "ui/controls/QVLabel.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace extendedtest {

std::shared_ptr<KLineChartEntity> entityOf(const QList<double>& prices, const char* preClose = "10",
                                           const char* code = "AAPL", QList<qint64> volumes = {})
{
    auto e = std::make_shared<KLineChartEntity>();
    e->stockModel = std::make_shared<QVStockModel>();
    e->stockModel->initWithCode(QString::fromLatin1(code), QString(), QStringLiteral("20000"));
    e->stockModel->setMarketType(2);
    e->stockModel->setPreClosePrice(QString::fromLatin1(preClose));
    for (qsizetype i = 0; i < prices.size(); ++i) {
        auto r = std::make_shared<TimeChartRecordEntity>();
        r->price = QString::number(prices[i], 'f', 2);
        r->volume = QString::number(i < volumes.size() ? volumes[i] : 100 + i);
        r->date = QTime(4, 0).addSecs(60 * int(i)).toString(QStringLiteral("HH:mm"));
        e->records.append(r);
    }
    return e;
}

QList<double> rising(int n, double from = 10.1)
{
    QList<double> out;
    for (int i = 0; i < n; ++i)
        out << from + 0.001 * i;
    return out;
}

struct Recorder : QVBeforeAfterTimeChartProtocol {
    int begins = 0, ends = 0, changes = 0;
    QString lastDate;
    void timeChartBeginLongPressed(QVBeforeAfterTimeChart*) override { ++begins; }
    void timeChartEndLongPressed(QVBeforeAfterTimeChart*) override { ++ends; }
    void timeChartLongPressedChange(QVBeforeAfterTimeChart*, const std::shared_ptr<QVChartRecord>& r,
                                    const QString&) override
    {
        ++changes;
        lastDate = r ? r->date : QString();
    }
};

class ExtendedHoursChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        chart.resize(680, 300); // price pane 660 points from x 10
    }
    // What the host does for every answer.
    void draw(const std::shared_ptr<KLineChartEntity>& e, const QString& pType = QStringLiteral("-1"))
    {
        chart.setPType(pType);
        chart.setUp();
        chart.drawTimeChart(e, true, true);
    }
    QVBeforeAfterTimeChart chart;
};

TEST_F(ExtendedHoursChartTest, SlotsDotAndPulse)
{
    // (view width, pType, records, slot width, last point's view x, dot shown and pulsing)
    struct Case {
        int width;
        const char* pType;
        int records;
        double slot;
        double lastX;
        bool pulsing;
    };
    const Case cases[] = {
        {680, "-1", 100, 2.0, 209, true},   // running: the dot pulses on the last minute
        {680, "-1", 330, 2.0, 669, false},  // the session's last slot: stopped and hidden
        {614, "-1", 1, 1.8, 10.9, false},   // one record not past the pane's first point
        {680, "-2", 10, 2.75, 10 + 2.75 * 9.5, true},
        {680, "1", 10, 2.75, 10 + 2.75 * 9.5, true}, // unknown sessions take 240 slots
    };
    for (const Case& c : cases) {
        QVBeforeAfterTimeChart ch;
        ch.resize(c.width, 300);
        ch.setPType(QString::fromLatin1(c.pType));
        ch.setUp();
        ch.drawTimeChart(entityOf(rising(c.records)), true, true);
        EXPECT_DOUBLE_EQ(ch.volBarWidth(), c.slot) << c.records;
        ASSERT_EQ(ch.pointArray().size(), c.records);
        EXPECT_NEAR(ch.pointArray().last().pricePoint.x() + ch.priceFrame().x(), c.lastX, 1e-9) << c.records;
        EXPECT_EQ(ch.isPulsing(), c.pulsing) << c.records;
        EXPECT_EQ(ch.cycle()->isVisibleTo(&ch), c.pulsing) << c.records;
        if (c.pulsing)
            EXPECT_NEAR(ch.cycle()->geometry().x() + 3.0, c.lastX, 1.0);
        EXPECT_EQ(ch.timeChartEntity()->count, c.records);
    }
}

TEST_F(ExtendedHoursChartTest, RangeTagsAndTheCloseLine)
{
    const QRectF pf = [&] {
        draw(entityOf(rising(5)));
        return chart.priceFrame();
    }();
    // Every price above the close: the close is the bottom, the lower tag 0.00%.
    draw(entityOf({10.5, 10.8, 11.0}));
    EXPECT_DOUBLE_EQ(chart.minValue(), 10.0);
    EXPECT_NEAR(*chart.closeLineY(), 0.0, 1e-9);
    EXPECT_EQ(chart.rightTag(1)->text(), QStringLiteral("0.00%"));
    EXPECT_EQ(chart.rightTag(0)->text(), QStringLiteral("+10.00%"));
    // The close above every price: the line on top, the upper tag +0.00%.
    draw(entityOf({9.0, 9.5}, "10"));
    EXPECT_NEAR(*chart.closeLineY(), pf.height(), 1e-6);
    EXPECT_EQ(chart.rightTag(0)->text(), QStringLiteral("+0.00%"));
    // A price of 0 pulls the bottom to 0.
    draw(entityOf({10.2, 0.0}));
    EXPECT_DOUBLE_EQ(chart.minValue(), 0.0);
    // No records: 0 to the close, no entries, no dot.
    draw(entityOf({}, "10"));
    EXPECT_TRUE(chart.pointArray().isEmpty());
    EXPECT_EQ(chart.leftTag(0)->text(), KLineCommon::floatPriceToString(10, 2, 0, QStringLiteral("AAPL")));
    EXPECT_EQ(chart.rightTag(0)->text(), QStringLiteral("+0.00%"));
    EXPECT_EQ(chart.leftTag(1)->text(), KLineCommon::floatPriceToString(0, 2, 0, QStringLiteral("AAPL")));
    EXPECT_EQ(chart.rightTag(1)->text(), QStringLiteral("-100.00%"));
    EXPECT_FALSE(chart.cycle()->isVisibleTo(&chart));
    // Every tag stands whole, its right edge kept: this one, a four-figure price, a big move.
    chart.show();
    const auto tagsWhole = [&](const char* what) {
        for (int key : {0, 1})
            for (QVLabel* tag : {chart.leftTag(key), chart.rightTag(key)}) {
                SCOPED_TRACE(std::string(what) + " " + tag->text().toStdString());
                EXPECT_LE(QFontMetrics(tag->font()).horizontalAdvance(tag->text()), tag->width());
                if (tag == chart.rightTag(key))
                    EXPECT_EQ(tag->geometry().right() + 1, 680 - 6);
                else
                    EXPECT_EQ(tag->geometry().left(), 6);
            }
    };
    tagsWhole("no records");
    draw(entityOf({1234.56, 1240.12}, "1200.5"));
    tagsWhole("four figures");
    draw(entityOf({10.0, 250.0}, "2"));
    tagsWhole("big move");
    draw(entityOf({102345.5, 102400.25}, "102000"));
    tagsWhole("six figures");
    // Without a previous close both distances read 0.00% (no infinity, no nan).
    draw(entityOf({10.0, 10.5}, "0"));
    EXPECT_EQ(chart.rightTag(0)->text(), QStringLiteral("0.00%"));
    EXPECT_EQ(chart.rightTag(1)->text(), QStringLiteral("0.00%"));
    // The host's volume height lasts until the next reload.
    chart.volumeHeight = 76;
    chart.reloadData();
    EXPECT_DOUBLE_EQ(chart.volumeHeight, 0.2 * 300);
}

TEST_F(ExtendedHoursChartTest, BarsAndDotColours)
{
    // Equal prices rise; the first minute rises only when strictly above the close.
    draw(entityOf({10.0, 10.0, 9.9, 10.1}, "10", "AAPL", {50, 200, 100, 10}));
    EXPECT_FALSE(chart.isRisingEntry(0));
    EXPECT_TRUE(chart.isRisingEntry(1));
    EXPECT_FALSE(chart.isRisingEntry(2));
    EXPECT_TRUE(chart.isRisingEntry(3));
    // The tallest bar ends 5 points below the top of the volume pane.
    EXPECT_DOUBLE_EQ(chart.pointArray()[1].volumePoint.y(), chart.volumeFrame().height() - 5);

    // The dot follows the move between two draws; another security starts blue.
    const std::pair<double, const char*> steps[] = {{10.00, "QVStock_dotCycle_blue"},
                                                    {10.50, "QVStock_dotCycle_red"},
                                                    {10.50, "QVStock_dotCycle_blue"},
                                                    {10.20, "QVStock_dotCycle_green"}};
    QVBeforeAfterTimeChart ch;
    ch.resize(680, 300);
    for (const auto& [price, image] : steps) {
        ch.drawTimeChart(entityOf({10.1, price}), true, true);
        EXPECT_EQ(ch.cycleImageName(), QString::fromLatin1(image)) << price;
    }
    ch.drawTimeChart(entityOf({10.1, 11.0}, "10", "TSLA"), true, true);
    EXPECT_EQ(ch.cycleImageName(), QStringLiteral("QVStock_dotCycle_blue"));
}

TEST_F(ExtendedHoursChartTest, TimeLabelsFollowTheSession)
{
    draw(entityOf(rising(10)));
    ASSERT_EQ(chart.timeTips(), (QStringList{"04:00", "07:00", "09:30"}));
    const QRect preFrame = chart.timeTipsLbl()[1]->geometry();
    // 07:00 three hours into the 5.5-hour axis: label centred on L + 3u - 2.
    EXPECT_NEAR(chart.viewRect(QRectF(10 + 3 * (660 / 5.5) - 40, 2, 76, 12)).center().x(), preFrame.center().x(), 1);
    // The session alone changes: new texts and places (the size and market are the same).
    draw(entityOf(rising(10)), QStringLiteral("-2"));
    EXPECT_EQ(chart.timeTips(), (QStringList{"16:00", "18:00", "20:00"}));
    EXPECT_EQ(chart.timeTipsLbl()[1]->text(), QStringLiteral("18:00"));
    EXPECT_NE(chart.timeTipsLbl()[1]->geometry(), preFrame);
    // An unknown session: after-hours texts on empty frames.
    draw(entityOf(rising(10)), QStringLiteral("1"));
    EXPECT_EQ(chart.timeTips().first(), QStringLiteral("16:00"));
    EXPECT_TRUE(chart.timeTipsLbl()[0]->geometry().isEmpty());
}

TEST_F(ExtendedHoursChartTest, CrosshairSnapsAndReadsOut)
{
    Recorder rec;
    chart.setDelegate(&rec);
    draw(entityOf(rising(100)));
    const double midPrice = chart.priceFrame().center().y();
    // x 300 lies beyond the last minute: its slot's right edge, 210.
    chart.pointerMovedTo(QPointF(300, midPrice));
    EXPECT_EQ(rec.begins, 1);
    ASSERT_TRUE(chart.verticalLineX());
    EXPECT_DOUBLE_EQ(*chart.verticalLineX(), 210);
    // x 50.4 matches entry 19, whose edge is 50.
    chart.pointerMovedTo(QPointF(50.4, midPrice));
    EXPECT_DOUBLE_EQ(*chart.verticalLineX(), 50);
    EXPECT_EQ(chart.movelineDateLab()->text(), QStringLiteral("04:19"));
    EXPECT_EQ(rec.lastDate, QStringLiteral("04:19"));
    EXPECT_TRUE(chart.moveLineHorizonRLab()->isVisibleTo(&chart));
    // The time label stays inside the pane's extent.
    chart.pointerMovedTo(QPointF(11, midPrice));
    EXPECT_GE(chart.movelineDateLab()->geometry().left(), 10);

    // Over the volume pane (its top edge included): a volume, no percentage.
    const double volTop = chart.volumeFrame().y() + chart.volumeFrame().height();
    chart.pointerMovedTo(QPointF(100, volTop));
    EXPECT_FALSE(chart.moveLineHorizonRLab()->isVisibleTo(&chart));
    EXPECT_FALSE(chart.moveLineHorizonLLab()->text().isEmpty());

    // A double click off and on again: pieces go and come, no second begin.
    chart.updateTipsLine(false);
    EXPECT_FALSE(chart.crosshairMade());
    chart.updateTipsLine(true);
    EXPECT_TRUE(chart.crosshairMade());
    EXPECT_EQ(rec.begins, 1);
    // Keys step one slot while the crosshair follows.
    chart.pointerMovedTo(QPointF(50.4, midPrice));
    chart.rightKeyDown();
    EXPECT_DOUBLE_EQ(*chart.verticalLineX(), 52);

    // Leaving both panes: the pieces go and the end is told once.
    chart.pointerMovedTo(QPointF(100, 5));
    chart.pointerMovedTo(QPointF(100, 2));
    EXPECT_FALSE(chart.crosshairMade());
    EXPECT_EQ(rec.ends, 1);
    chart.setDelegate(nullptr);
}

TEST_F(ExtendedHoursChartTest, BothSkinsShowTheDotAndTheDashedLine)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        QVBeforeAfterTimeChart ch;
        ch.resize(680, 300);
        ch.show();
        QList<double> prices;
        for (int i = 0; i < 120; ++i)
            prices << 10.0 + 0.4 * std::sin(i / 9.0) + 0.002 * i;
        ch.setPType(QStringLiteral("-1"));
        ch.setUp();
        ch.drawTimeChart(entityOf(prices, "10.05"), true, true);
        const QImage shot = qvtest::saveShot(ch, QStringLiteral("extended-premarket-%1.png").arg(skin));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(600, 40), qvtest::skinColor("kTheme_kmain_bg"))) << skin;
        // The dashed previous-close line on its row, right of the price line's end.
        const int y = int(std::lround(ch.viewRect(QRectF(0, ch.priceFrame().y() + *ch.closeLineY(), 1, 0)).y()));
        EXPECT_TRUE(qvtest::lineColorIn(shot, QRect(400, y - 1, 200, 3), qvtest::skinColor("kTheme_l_kline_close")))
            << skin;
        // The dot at the last minute, and a rising bar in the volume pane.
        EXPECT_TRUE(ch.cycle()->isVisibleTo(&ch));
        const QRect vol = ch.viewRect(ch.volumeFrame()).toRect();
        EXPECT_TRUE(qvtest::lineColorIn(shot, vol.adjusted(0, 0, -420, 0), qvtest::skinColor("kTheme_main_rise"))
                    || qvtest::lineColorIn(shot, vol.adjusted(0, 0, -420, 0), qvtest::skinColor("kTheme_main_fall")))
            << skin;
    }
}

TEST_F(ExtendedHoursChartTest, CrosshairReadOutsReadInBothSkins)
{
    // Each read-out (price and percentage, volume, time) reads whole on its tag; after a skin switch
    // with the crosshair up too.
    const auto readOuts = [](QVBeforeAfterTimeChart& ch, const char* where) {
        const QImage shot = qvtest::renderWidget(ch);
        for (QVLabel* l : {ch.moveLineHorizonLLab(), ch.moveLineHorizonRLab(), ch.movelineDateLab()}) {
            if (!l->isVisibleTo(&ch))
                continue;
            SCOPED_TRACE(l->objectName().toStdString() + " " + where + " " + l->text().toStdString());
            EXPECT_FALSE(l->text().isEmpty());
            EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->width());
            EXPECT_GE(qvtest::inkContrast(shot, l->geometry().adjusted(1, 1, -1, -1)), 3.0);
        }
    };
    QList<double> prices;
    for (int i = 0; i < 150; ++i)
        prices << 190.0 + 0.8 * std::sin(i / 11.0);
    QList<qint64> volumes;
    for (int i = 0; i < 150; ++i)
        volumes << 12345678 + 1000 * i;
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        qvtest::useSkin(skin);
        QVBeforeAfterTimeChart ch;
        ch.resize(680, 300);
        ch.show();
        ch.setPType(QStringLiteral("-1"));
        ch.setUp();
        ch.drawTimeChart(entityOf(prices, "189.95", "AAPL", volumes), true, true);
        const QRectF pf = ch.priceFrame(), vf = ch.volumeFrame();
        ch.pointerMovedTo(QPointF(pf.left() + 100, pf.top() + pf.height() * 0.7));
        ASSERT_TRUE(ch.crosshairMade());
        readOuts(ch, "price");
        ch.pointerMovedTo(QPointF(pf.left() + 200, vf.top() + vf.height() * 0.8));
        readOuts(ch, "volume");
        // A big move: the percentage at the top of the pane.
        ch.drawTimeChart(entityOf({10.0, 250.0}, "2"), true, true);
        ch.pointerMovedTo(QPointF(pf.left() + 1, pf.top() + pf.height() - 2));
        ASSERT_TRUE(ch.moveLineHorizonRLab()->isVisibleTo(&ch));
        EXPECT_EQ(ch.moveLineHorizonRLab()->geometry().right() + 1, int(pf.right() - 48 + 50));
        readOuts(ch, "big move");
        qvtest::useSkin(skin == QVSkinThemeManager::kWhiteSkinID ? QVSkinThemeManager::kDarkSkinID
                                                                  : QVSkinThemeManager::kWhiteSkinID);
        readOuts(ch, "switched");
    }
}

// ---------------------------------------------------------------- the host

struct VcRecorder : QVBeforeAfterTimeChartVCDelegate {
    QList<bool> flags;
    void beforeAfterTimeChartVcNoDataFlag(QVBeforeAfterTimeChartVC*, bool noData) override { flags << noData; }
};

HqPDataResponse pAnswer(const char* pType, int minutes = 3)
{
    HqPDataResponse a;
    HqPDataVO* s = a.mutable_pdate();
    s->set_ptype(pType);
    s->set_lastprice("190.50");
    s->set_precloseprice("189.00");
    s->set_highandlow("1.50");
    s->set_highandlowlimited("0.79");
    s->set_volume("123456789");
    s->set_highprice("191.00");
    s->set_lowprice("188.80");
    for (int i = 0; i < minutes; ++i) {
        HqMinuteLineDataVO* m = a.add_data();
        m->set_klinedatetime(QStringLiteral("20261216%1").arg(400 + i, 4, 10, QChar(u'0')).toStdString());
        m->set_price("190.5");
        m->set_volume("100");
        m->set_turnover("19050");
    }
    return a;
}

TEST(ExtendedHoursHost, HeaderOfAnAnswer)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    QVDataCenter::resetForTesting();
    auto shared = std::make_shared<QVStockModel>();
    shared->initWithCode(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000"));
    shared->setPreClosePrice(QStringLiteral("189.95"));
    QVDataCenter::shareInstance().setStock(shared, QStringLiteral("AAPL"));

    // Volumes: above a hundred million, above ten thousand, else as they are.
    const std::pair<float, const char*> volumes[] = {{123456789.f, "1.23亿"}, {10000.f, "10000.00"}, {10001.f, "1.00万"}};
    for (const auto& [v, text] : volumes)
        EXPECT_EQ(QVBeforeAfterTimeChartVC::volumeText(v), QString::fromUtf8(text)) << v;
    {
        // In English the same volumes in K and M, not "1.23100M".
        qvtest::InterfaceLanguage english(QVLocalizer::English);
        const std::pair<float, const char*> inEnglish[] = {{123456789.f, "123M"}, {10000.f, "10000.00"}, {10001.f, "10.0K"}};
        for (const auto& [v, text] : inEnglish)
            EXPECT_EQ(QVBeforeAfterTimeChartVC::volumeText(v), QString::fromLatin1(text)) << v;
    }

    std::unique_ptr<QVBeforeAfterTimeChartVC> vc(QVBeforeAfterTimeChartVC::beforeAfterTimeChart());
    VcRecorder rec;
    vc->setDelegate(&rec);
    vc->reqBeforeAfterTimeChartData(QVStockItem(QStringLiteral("AAPL"), QStringLiteral("Apple"), QStringLiteral("20000")));
    EXPECT_EQ(vc->maxLabel()->text(), QString::fromUtf8("最高"));
    EXPECT_EQ(vc->volLabel()->text(), QString::fromUtf8("成交量"));

    HqPDataResponse a = pAnswer("-1");
    vc->chartDataHandlerDidReceiveBeforeAfterTimeChartData(nullptr, a);
    EXPECT_EQ(rec.flags, (QList<bool>{false}));
    EXPECT_EQ(vc->pTypeLabel()->text(), QString::fromUtf8("盘前"));
    EXPECT_EQ(vc->latestPriceLabel()->text(), QString::fromUtf8("190.50↑"));
    EXPECT_EQ(vc->volValueLabel()->text(), QString::fromUtf8("1.23亿"));
    EXPECT_EQ(vc->maxValueLabel()->text(), QStringLiteral("191.00"));
    EXPECT_EQ(vc->beforeAfterTimeChartView()->pType(), QStringLiteral("-1"));
    EXPECT_EQ(vc->timeChartEntity()->records.size(), 3);
    // The session's previous close stays in the chart's own snapshot.
    EXPECT_EQ(vc->timeChartEntity()->stockModel->preClosePrice(), QStringLiteral("189.00"));
    EXPECT_EQ(shared->preClosePrice(), QStringLiteral("189.95"));

    // Equal prices: the up arrow in the rise colour; -0.001 reads -0.00% in the fall colour, 0 the rise.
    a.mutable_pdate()->set_lastprice("189.00");
    a.mutable_pdate()->set_highandlowlimited("-0.001");
    vc->chartDataHandlerDidReceiveBeforeAfterTimeChartData(nullptr, a);
    EXPECT_EQ(vc->latestPriceLabel()->text(), QString::fromUtf8("189.00↑"));
    EXPECT_EQ(vc->latestPriceLabel()->textColor(), qvtest::skinColor("kTheme_main_rise"));
    EXPECT_EQ(vc->highAndLowLabel()->text(), QStringLiteral("-0.00%"));
    EXPECT_EQ(vc->highAndLowLabel()->textColor(), qvtest::skinColor("kTheme_main_fall"));
    a.mutable_pdate()->set_highandlowlimited("0");
    vc->chartDataHandlerDidReceiveBeforeAfterTimeChartData(nullptr, a);
    EXPECT_EQ(vc->highAndLowLabel()->text(), QStringLiteral("0.00%"));
    EXPECT_EQ(vc->highAndLowLabel()->textColor(), qvtest::skinColor("kTheme_main_rise"));

    // An empty highAndLow leaves the change alone.
    a.mutable_pdate()->set_highandlow("");
    a.mutable_pdate()->set_highandlowlimited("5");
    vc->chartDataHandlerDidReceiveBeforeAfterTimeChartData(nullptr, a);
    EXPECT_EQ(vc->highAndLowLabel()->text(), QStringLiteral("0.00%"));

    // pType 1: the header moves, the chart and the session keep theirs.
    HqPDataResponse other = pAnswer("1", 7);
    other.mutable_pdate()->set_volume("10001");
    vc->chartDataHandlerDidReceiveBeforeAfterTimeChartData(nullptr, other);
    EXPECT_EQ(rec.flags.last(), false);
    EXPECT_EQ(vc->volValueLabel()->text(), QString::fromUtf8("1.00万"));
    EXPECT_EQ(vc->pTypeLabel()->text(), QString::fromUtf8("盘前"));
    EXPECT_EQ(vc->timeChartEntity()->records.size(), 3);

    // No minutes: the delegate hears it, nothing else changes.
    HqPDataResponse empty = pAnswer("-2", 0);
    empty.mutable_pdate()->set_volume("5");
    vc->chartDataHandlerDidReceiveBeforeAfterTimeChartData(nullptr, empty);
    EXPECT_EQ(rec.flags.last(), true);
    EXPECT_EQ(vc->volValueLabel()->text(), QString::fromUtf8("1.00万"));
    EXPECT_EQ(vc->pTypeLabel()->text(), QString::fromUtf8("盘前"));

    // Another security's answer is drawn with that security's own snapshot.
    vc->reqBeforeAfterTimeChartData(QVStockItem(QStringLiteral("TSLA"), QStringLiteral("Tesla"), QStringLiteral("20000")));
    vc->chartDataHandlerDidReceiveBeforeAfterTimeChartData(nullptr, pAnswer("-2", 4));
    EXPECT_EQ(vc->timeChartEntity()->stockModel->securityCode(), QStringLiteral("TSLA"));
    EXPECT_EQ(vc->timeChartEntity()->records.size(), 4);
    EXPECT_EQ(vc->pTypeLabel()->text(), QString::fromUtf8("盘后"));
    QVDataCenter::resetForTesting();
}

TEST(ExtendedHoursHost, HeaderTextsStandWholeInEveryLanguage)
{
    // Each header text whole in its label, and no label over its neighbour in the row.
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    for (int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        for (const char* pType : {"-1", "-2"}) {
            SCOPED_TRACE(std::to_string(language) + " " + pType);
            std::unique_ptr<QVBeforeAfterTimeChartVC> vc(QVBeforeAfterTimeChartVC::beforeAfterTimeChart());
            vc->resize(760, 380);
            vc->reqBeforeAfterTimeChartData(QVStockItem(QStringLiteral("AAPL"), QString(), QStringLiteral("20000")));
            HqPDataResponse a = pAnswer(pType);
            a.mutable_pdate()->set_lastprice("1234.567");
            a.mutable_pdate()->set_highandlowlimited("-12.34");
            a.mutable_pdate()->set_volume("987654321");
            a.mutable_pdate()->set_highprice("1240.125");
            a.mutable_pdate()->set_lowprice("1201.505");
            vc->chartDataHandlerDidReceiveBeforeAfterTimeChartData(nullptr, a);
            const QList<QList<QVLabel*>> rows = {
                {vc->pTypeLabel(), vc->latestPriceLabel(), vc->highAndLowLabel()},
                {vc->maxLabel(), vc->maxValueLabel(), vc->minLabel(), vc->minValueLabel(), vc->volLabel(),
                 vc->volValueLabel()}};
            for (const auto& row : rows) {
                int right = -1;
                for (QVLabel* l : row) {
                    SCOPED_TRACE(l->objectName().toStdString() + " " + l->text().toStdString());
                    EXPECT_FALSE(l->text().isEmpty());
                    EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->width());
                    EXPECT_GT(l->geometry().left(), right);
                    EXPECT_LE(l->geometry().right(), vc->width());
                    right = l->geometry().right();
                }
            }
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

} // namespace extendedtest
