// The capital-flow tab's views offscreen: the distribution ring (no-data quarters, centre and
// corner values, invalid shares keeping the drawing, clicks), the in/out table and its group
// blocks (amount colours, ratio bars, units, headers by language) and the multi-day chart (empty
// state, period boxes, hover, a reload while hovering).
#include "core/config/QVClientConfig.h"
#include "market/capitalflow/QVCircleView.h"
#include "market/capitalflow/QVDayFlowInOutView.h"
#include "market/capitalflow/QVDayInflowView.h"
#include "market/capitalflow/QVFlowInOrOutDataItemView.h"
#include "market/capitalflow/QVFlowInOrOutDataView.h"
#include "market/model/CapitalFlowRules.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class RingSource : public QVCircleViewDataSource, public QVCircleViewDelegate {
public:
    QStringList shares{"0.00", "0.00", "0.00", "0.00"};
    QStringList names{"a", "b", "c", "d"};
    QList<int> clicks;
    QStringList percentOfTheCircle() override { return shares; }
    std::optional<QStringList> textStringOfCircle() override { return names; }
    void didSelectCircleViewAtIndex(int index) override { clicks << index; }
};

class CapitalFlowViews : public controltest::ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        QVClientConfig::shareClientConfig().setLocalizedType(0);
    }
    void TearDown() override { QVClientConfig::shareClientConfig().setLocalizedType(0); }

    static QStringList labelTexts(const QVCircleView& ring)
    {
        QStringList out;
        for (const auto& l : ring.labelArray())
            out << l.text;
        return out;
    }
};

QVFlowInOrOutTypeModel group(const char* in1, const char* out1, const char* net1, const char* ratio1, const char* ratio2)
{
    QVFlowInOrOutTypeModel g = qv::CapitalFlowRules::defaultFlowGroups().first();
    g.order1.flowIn = QString::fromLatin1(in1);
    g.order1.flowOut = QString::fromLatin1(out1);
    g.order1.netInflow = QString::fromLatin1(net1);
    g.order1.ratio = QString::fromLatin1(ratio1);
    g.order2.ratio = QString::fromLatin1(ratio2);
    return g;
}

} // namespace

TEST_F(CapitalFlowViews, RingNoDataQuartersAndInvalidSharesKeepTheDrawing)
{
    RingSource src;
    QVCircleView ring;
    ring.setDataSource(&src);
    ring.setDelegate(&src);
    ring.resize(360, 226);
    // No data: four quarters labelled 0.00%, shares right of the 45 and 315 degree elbows.
    ring.clearData();
    ASSERT_EQ(ring.slices().size(), 4);
    EXPECT_EQ(ring.pathArray().size(), 4);
    EXPECT_EQ(labelTexts(ring).count(QStringLiteral("0.00%")), 4);
    EXPECT_EQ(ring.mainFlowInValueLabel()->text(), u"0.000");
    EXPECT_EQ(ring.mainFlowInValueLabel()->textColor(), controltest::skin("kTheme_t_secondary"));
    for (const auto& s : ring.slices())
        EXPECT_EQ(s.shareLabel.x() > 180, s.degrees == 45 || s.degrees == 315) << s.degrees;

    // Valid shares with a net outflow: the centre value in the fall colour, and again after a resize.
    src.shares = {"33.33", "33.33", "0.01", "33.33"};
    ring.setDataNil(false);
    ring.setFundFlowTxt(QStringLiteral("-12345678"));
    ring.reloadData();
    EXPECT_EQ(ring.drawnShares(), src.shares);
    EXPECT_EQ(labelTexts(ring).last(), u"-1235万");
    EXPECT_EQ(ring.centerColorName(), u"kTheme_main_fall");
    EXPECT_TRUE(labelTexts(ring).contains(QStringLiteral("0.01%")));
    ring.resize(380, 226);
    EXPECT_EQ(labelTexts(ring).last(), u"-1235万");

    // Shares adding up to 99.99: nothing is redrawn, also not by a later resize.
    src.shares = {"33.33", "33.33", "0.00", "33.33"};
    ring.reloadData();
    EXPECT_FALSE(ring.canDraw());
    EXPECT_EQ(ring.drawnShares(), (QStringList{"33.33", "33.33", "0.01", "33.33"}));
    ring.resize(360, 226);
    EXPECT_EQ(ring.pathArray().size(), 4);

    // The corner value's colours.
    for (const auto& [v, color] : {std::pair{5e6, "kTheme_FivBarChart_ZBg"}, {-5e6, "kTheme_FivBarChart_DBg"},
                                   {0.0, "kTheme_t_secondary"}}) {
        ring.setMainFlowIn(v);
        EXPECT_EQ(ring.mainFlowInValueLabel()->textColor(), controltest::skin(color)) << v;
    }
    // An empty names list: wedges without lines or share labels (the two centre texts remain).
    src.names.clear();
    src.shares = {"50", "50"};
    ring.setDataNil(false);
    ring.reloadData();
    EXPECT_EQ(ring.pathArray().size(), 2);
    EXPECT_EQ(ring.labelArray().size(), 2);
}

TEST_F(CapitalFlowViews, RingClickAfterManyRedrawsReportsOneWedge)
{
    RingSource src;
    src.shares = {"40", "0.00", "35", "25"};
    QVCircleView ring;
    ring.setDataSource(&src);
    ring.setDelegate(&src);
    ring.resize(360, 226);
    ring.show();
    for (int i = 0; i < 12; ++i)
        ring.reloadData();
    ASSERT_EQ(ring.pathArray().size(), 3);
    // The middle of the third share (the second wedge drawn), 55 points from the centre.
    const auto& s = ring.slices()[1];
    const double mid = (s.startAngle + s.endAngle) / 2;
    const QPointF c = qv::CapitalFlowRules::ringCentre(360, 226);
    const QPoint at(int(c.x() + 55 * std::cos(mid)), int(226 - (c.y() + 55 * std::sin(mid))));
    QTest::mouseClick(&ring, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(src.clicks, QList<int>{1});
    // Outside the ring: no wedge.
    src.clicks.clear();
    QTest::mouseClick(&ring, Qt::LeftButton, Qt::NoModifier, QPoint(350, 220));
    EXPECT_TRUE(src.clicks.isEmpty());
}

TEST_F(CapitalFlowViews, GroupBlockColoursAmountsAndDrawsRatioBars)
{
    QVFlowInOrOutDataItemView item(qv::CapitalFlowRules::defaultFlowGroups().first());
    item.resize(400, 60);
    // Before the first reload the amounts show "--".
    EXPECT_EQ(item.flowInLabel(0)->text(), u"--");
    EXPECT_EQ(item.titleLabel()->text(), u"主力");
    item.reloadViewWithModel(group("0", "5000", "123456789", "-1", "0.5"));
    EXPECT_EQ(item.flowInLabel(0)->text(), u"0.000");
    EXPECT_EQ(item.flowInLabel(0)->textColor(), controltest::skin("kTheme_t_secondary"));
    EXPECT_EQ(item.flowOutLabel(0)->textColor(), controltest::skin("kTheme_FivBarChart_DBg"));
    EXPECT_EQ(item.netInLabel(0)->text(), u"1.235亿");
    EXPECT_EQ(item.netInLabel(0)->textColor(), controltest::skin("kTheme_FivBarChart_ZBg"));
    // Missing amounts read 0.
    EXPECT_EQ(item.flowOutLabel(1)->text(), u"0.000");
    EXPECT_DOUBLE_EQ(item.ratioBar(0).width(), 72);
    EXPECT_TRUE(item.ratioBarIsOutflow(0));
    EXPECT_DOUBLE_EQ(item.ratioBar(1).width(), 36);
    EXPECT_FALSE(item.ratioBarIsOutflow(1));
    EXPECT_DOUBLE_EQ(item.ratioBar(0).left(), 400 - 82);
    item.reloadViewWithModel(group("-7", "-8", "1", "", "0"));
    EXPECT_EQ(item.flowInLabel(0)->textColor(), controltest::skin("kTheme_FivBarChart_DBg"));
    EXPECT_EQ(item.flowOutLabel(0)->textColor(), controltest::skin("kTheme_FivBarChart_ZBg"));
    EXPECT_DOUBLE_EQ(item.ratioBar(0).width(), 0);
    // Painted: the outflow bar in its colour.
    item.reloadViewWithModel(group("1", "2", "-1", "-1", "0"));
    QImage shot(item.size(), QImage::Format_ARGB32);
    shot.fill(Qt::transparent);
    item.render(&shot);
    EXPECT_EQ(QColor(shot.pixel(item.ratioBar(0).center().toPoint())), controltest::skin("kTheme_FivBarChart_DBg"));

    // Empty titles show "--".
    QVFlowInOrOutTypeModel blank;
    QVFlowInOrOutDataItemView empty(blank);
    EXPECT_EQ(empty.titleLabel()->text(), u"--");
    EXPECT_EQ(empty.orderLabel(1)->text(), u"--");
}

TEST_F(CapitalFlowViews, TableHeadersByLanguageAndAnEmptyGroupList)
{
    for (const auto& [lang, gap] : {std::pair{0, 45}, {2, 30}}) {
        QVClientConfig::shareClientConfig().setLocalizedType(lang);
        QVFlowInOrOutDataView table(qv::CapitalFlowRules::defaultFlowGroups());
        table.resize(400, 166);
        table.show();
        EXPECT_EQ(table.headerLabel(0)->x(), 120);
        EXPECT_EQ(table.headerLabel(0)->y(), 10);
        EXPECT_EQ(table.headerLabel(1)->x(), table.headerLabel(0)->geometry().right() + 1 + gap) << lang;
        EXPECT_EQ(table.headerLabel(2)->x(), table.headerLabel(1)->geometry().right() + 1 + gap) << lang;
        ASSERT_EQ(table.itemViews().size(), 2);
        EXPECT_EQ(table.itemViews()[1]->geometry(), QRect(0, 85, 400, 60));
        EXPECT_EQ(table.separator()->geometry(), QRect(10, 165, 380, 1));
    }
    QVClientConfig::shareClientConfig().setLocalizedType(0);
    QVFlowInOrOutDataView none({});
    none.resize(400, 166);
    EXPECT_TRUE(none.itemViews().isEmpty());
    none.reloadWithData(nullptr);
    EXPECT_TRUE(none.dataArray().isEmpty());
}

TEST_F(CapitalFlowViews, MultiDayChartEmptyStateAndHover)
{
    QVDayInflowView view;
    view.resize(360, 268);
    view.show();
    view.clearData();
    for (QVDayFlowInOutView* box : view.flowViews()) {
        EXPECT_EQ(box->valueLabel()->text(), u"--");
        EXPECT_EQ(box->valueLabel()->textColor(), controltest::skin("kTheme_t_explain"));
    }
    EXPECT_DOUBLE_EQ(view.plot().zeroY, 127);
    // Entering without days changes nothing.
    view.pointerMoved(QPointF(100, 100));
    EXPECT_EQ(view.mouseState(), 0);

    QList<QVDayInflowModel> days;
    for (int i = 0; i < 8; ++i)
        days << QVDayInflowModel{QStringLiteral("12/%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                 QString::number((i % 2 ? -1 : 1) * (i + 1) * 1000000), QString::number(300 + i), 0};
    view.setMarketType(0);
    view.setDataArray(days);
    view.reloadData();
    EXPECT_EQ(view.flowInValueLabel()->text(), u"-800.0万");
    EXPECT_EQ(view.flowInValueLabel()->textColor(), controltest::skin("kTheme_FivBarChart_DBg"));
    EXPECT_EQ(view.flowViews()[0]->valueLabel()->text(), u"-600.0万"); // -4 + 5 - 6 + 7 - 8, the last five
    EXPECT_EQ(view.flowViews()[3]->valueLabel()->textColor(), controltest::skin("kTheme_FivBarChart_DBg"));

    const auto& stored = view.dataArray();
    // On a bar: the header shows that day; between bars nothing changes.
    view.pointerMoved(QPointF(stored[2].centerX + 1, 120));
    EXPECT_EQ(view.mouseState(), 1);
    EXPECT_EQ(view.hoverIndex(), 2);
    EXPECT_EQ(view.flowInValueLabel()->text(), u"300.0万");
    ASSERT_NE(view.hoverDateLabel(), nullptr);
    EXPECT_EQ(view.hoverDateLabel()->text(), u"12/03");
    view.pointerMoved(QPointF((stored[3].centerX + stored[4].centerX) / 2, 120));
    EXPECT_EQ(view.hoverIndex(), 2);
    // A reload while hovering keeps the hovered day in the header.
    view.reloadData();
    EXPECT_EQ(view.flowInValueLabel()->text(), u"300.0万");
    // At both ends the date stays inside the bar area.
    for (int i : {0, 7}) {
        view.pointerMoved(QPointF(stored[i].centerX, 100));
        const QRect r = view.hoverDateLabel()->geometry();
        EXPECT_GE(r.left(), 10);
        EXPECT_LE(r.right() + 1, 350);
    }
    // Leaving the bar area shows the latest day again.
    view.pointerMoved(QPointF(180, 220));
    EXPECT_EQ(view.mouseState(), 0);
    EXPECT_EQ(view.hoverDateLabel(), nullptr);
    EXPECT_EQ(view.flowInValueLabel()->text(), u"-800.0万");
}

TEST_F(CapitalFlowViews, MultiDayChartTextsStayClearOfTheFrameAndInsideTheView)
{
    // The screen's fonts are taller than the chart's drawn geometry: the legend, the lower scale
    // labels and the last date must still read whole, not crossed by a frame line or cut at the edge.
    QVDayInflowView view;
    view.resize(360, 268);
    view.show();
    QList<QVDayInflowModel> days;
    for (int i = 0; i < 6; ++i)
        days << QVDayInflowModel{QStringLiteral("2026/12/%1").arg(i + 20), QString::number((i % 2 ? -3 : 2) * 10000000),
                                 QString::number(300 + 5 * i), 0};
    view.setDataArray(days);
    view.reloadData();
    // The legend row ends above the bar area's top line (y 59.5), the title below the top rule.
    for (QVLabel* l : {view.flowInValueLabel(), view.closeValueLabel()})
        EXPECT_LE(l->geometry().bottom() + 1, 59) << l->text().toStdString();
    for (QVLabel* l : view.findChildren<QVLabel*>())
        if (l->text() == u"近60日资金净流入")
            EXPECT_GE(l->geometry().top(), 6);

    QFont ten;
    qv::setFontPixels(ten, 10);
    const double lineHeight = QFontMetricsF(ten).height();
    const auto texts = view.paintedTexts();
    ASSERT_EQ(texts.size(), 6);
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text.toStdString());
        EXPECT_GE(t.rect.height(), lineHeight); // no glyph clipped by its own box
        EXPECT_GE(t.rect.left(), 0);
        EXPECT_LE(t.rect.right(), 360);
    }
    // The scale labels inside the bar area, the lower ones ending on its bottom at the latest.
    for (int i : {0, 1, 2, 3}) {
        EXPECT_GE(texts[i].rect.top(), 60);
        EXPECT_LE(texts[i].rect.bottom(), 194);
    }
    EXPECT_EQ(texts[1].text, u"-3000万");
    EXPECT_EQ(texts[5].text, u"2026/12/25");
    EXPECT_GE(texts[4].rect.top(), 195); // the dates under the frame
}

TEST_F(CapitalFlowViews, RingTextsStandWholeInsideTheViewAndTheHole)
{
    RingSource src;
    src.names = {QStringLiteral("散户流出"), QStringLiteral("散户流入"), QStringLiteral("主力流入"), QStringLiteral("主力流出")};
    QVCircleView ring;
    ring.setDataSource(&src);
    ring.resize(390, 226);
    // Slices pointing up, left, down (the third, at 270 degrees) and down-right.
    src.shares = {QStringLiteral("30.00"), QStringLiteral("40.00"), QStringLiteral("10.00"), QStringLiteral("20.00")};
    ring.setFundFlowTxt(QStringLiteral("-123456789"));
    ring.reloadData();
    ASSERT_EQ(ring.slices().size(), 4);
    ASSERT_EQ(ring.slices()[2].degrees, 270);
    const auto& labels = ring.labelArray();
    ASSERT_EQ(labels.size(), 10);
    for (qsizetype i = 0; i < 8; i += 2) {
        const auto& share = labels[i];
        const auto& name = labels[i + 1];
        EXPECT_TRUE(ring.rect().contains(share.rect)) << share.text.toStdString();
        EXPECT_TRUE(ring.rect().contains(name.rect)) << name.text.toStdString();
        // The name keeps its place under its share.
        EXPECT_EQ(name.rect.top() - share.rect.top(), 15) << name.text.toStdString();
    }
    // The caption and the value are no wider than their boxes, so the ring's colours never
    // run under them.
    for (const auto& l : {labels[8], labels[9]}) {
        QFont f;
        qv::setFontPixels(f, l.pointSize);
        EXPECT_LE(QFontMetricsF(f, &ring).horizontalAdvance(l.text), 75.0 + 0.5) << l.text.toStdString();
    }
    EXPECT_EQ(labels[8].text, u"资金净流入");
    EXPECT_EQ(labels[9].text, u"-1.235亿");
}

// The ring's slices take the colours of the table under it, in both skins and both rise colour
// conventions: money flowing in (retail or main force) in the table's inflow colour's family,
// money flowing out in its outflow colour's.
TEST_F(CapitalFlowViews, RingSlicesFlowInAndOutInTheTablesColours)
{
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    for (const int skinId : {0, 1}) {
        for (const bool greenRises : {false, true}) {
            SCOPED_TRACE(skinId * 10 + int(greenRises));
            controltest::useSkin(skinId);
            QVSkinThemeManager::shareSkinManager().updateRedGreenColor(greenRises);
            RingSource src;
            src.names = {QStringLiteral("散户流出"), QStringLiteral("散户流入"), QStringLiteral("主力流入"),
                         QStringLiteral("主力流出")};
            src.shares = {QStringLiteral("25.00"), QStringLiteral("25.00"), QStringLiteral("25.00"), QStringLiteral("25.00")};
            QVCircleView ring;
            ring.setDataSource(&src);
            ring.resize(390, 226);
            ring.reloadData();
            const QColor in = controltest::skin("kTheme_FivBarChart_ZBg");
            const QColor out = controltest::skin("kTheme_FivBarChart_DBg");
            const auto& labels = ring.labelArray();
            ASSERT_GE(labels.size(), 8);
            for (qsizetype i = 0; i < 8; i += 2) {
                const QString name = labels[i + 1].text;
                const QColor slice = qv::skinColor(labels[i].colorName);
                const bool inflow = name.contains(u"流入");
                EXPECT_LT(distance(slice, inflow ? in : out), distance(slice, inflow ? out : in))
                    << name.toStdString() << " in " << slice.name().toStdString();
            }
        }
    }
    QVSkinThemeManager::shareSkinManager().updateRedGreenColor(false);
    controltest::useSkin(0);
}
