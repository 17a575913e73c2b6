// The indicator panes under the K-line chart: how the chart creates, orders, sizes and reuses them,
// what their menus offer, and what their host hears when a pane switches, closes or asks for its
// settings; the pane's own header (tips, edit state, line switches).
#include "chart/QVTechIdxPaneStack.h"
#include "chart/kline/QVKLineTipsView.h"
#include "chart/kline/QVKlineChart.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "models/indicator/TechIndexFormulas.h"
#include "indicator/model/TechPaneTips.h"
#include "indicator/panes/QVKlineTechIdxView.h"
#include "indicator/settings/QVTechConfigView.h"
#include "indicator/painter/kLine.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include "tests/chart/ChartSkin.h"
#include "tests/support/PaintedTexts.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/WidgetProbe.h"
#include "data/theme/QVSkinThemeManager.h"
#include <QApplication>

#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace klinechartpanestest {

std::shared_ptr<KLineChartEntity> dayChart(int n)
{
    auto entity = std::make_shared<KLineChartEntity>();
    auto model = std::make_shared<QVStockModel>();
    model->setSecurityCode(QStringLiteral("00700.HK"));
    model->setMarketType(0);
    model->setStockType(3);
    entity->stockModel = model;
    entity->entityType = 2;
    double close = 300;
    for (int i = 0; i < n; ++i) {
        const double open = close;
        close = open * (1 + 0.02 * std::sin(i * 0.7) + 0.004 * std::cos(i * 1.3));
        auto b = std::make_shared<KLineChartRecordEntity>();
        b->yClose = QString::number(open, 'f', 2);
        b->open = QString::number(open, 'f', 2);
        b->price = QString::number(close, 'f', 2);
        b->high = QString::number(std::max(open, close) * 1.01, 'f', 2);
        b->low = QString::number(std::min(open, close) * 0.99, 'f', 2);
        b->volume = QString::number(1000000 + (i % 7) * 150000);
        b->date = QDate(2020, 1, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd"));
        entity->records.append(b);
    }
    // The formula table is a singleton that the test environment empties after every test.
    qv::TechIndexFormulas::install(qv::TechIndexFormulas::standard());
    for (qint64 type : {0, 1, 2})
        KLineCommon::_calculateTechIndex(type, entity.get(), true);
    return entity;
}

struct TechHost : QVFsKlineTechIdxDelegate {
    struct Call {
        QWidget* chart;
        QString what;
        qint64 a, b;
    };
    QList<Call> calls;
    void fsKChartSelectPreVolTypeToNewType(QWidget* chart, qint64 pre, qint64 now) override
    {
        calls.append({chart, QStringLiteral("switch"), pre, now});
    }
    void fsKChartWillCloseVol(QWidget* chart, qint64 type) override { calls.append({chart, QStringLiteral("close"), type, -1}); }
    void fsKChartDidClickConfigVol(QWidget* chart, qint64 type) override
    {
        calls.append({chart, QStringLiteral("config"), type, -1});
    }
};

class KLinePanes : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("panes-account"); });
        QVTechPreferenceStore::shareStore().setDictTechInfo(std::nullopt);
        qvtest::useSkin(1);
    }
    void TearDown() override { QVTechPreferenceStore::shareStore().setDictTechInfo(std::nullopt); }

    // A pane's frame as the chart's document has it: y up from the chart's bottom edge.
    static QRect upFrame(const QVKlineChart& chart, const QVKlineTechIdxView* pane)
    {
        const QRect g = pane->geometry();
        return QRect(g.x(), chart.viewport()->height() - g.y() - g.height(), g.width(), g.height());
    }
};

TEST_F(KLinePanes, PanesAreStackedSizedSwitchedAndClosed)
{
    TechHost host;
    QVKlineChart chart(true);
    chart.setTechIdxDelegate(&host);
    chart.resize(1000, 600);
    chart.show();
    auto entity = dayChart(300);
    entity->volCharts = {0, 1};
    chart.drawKLineChart(entity, true);
    chart.reloadLimitData();
    ASSERT_EQ(chart.viewport()->height(), 600);

    auto panes = chart.volChartViews();
    ASSERT_EQ(panes.size(), 2);
    EXPECT_EQ(panes[0]->volChartType(), 0);
    EXPECT_EQ(panes[1]->volChartType(), 1);
    EXPECT_EQ(upFrame(chart, panes[0]), QRect(0, 170, chart.viewport()->width(), 150)) << "VOL on top";
    EXPECT_EQ(upFrame(chart, panes[1]), QRect(0, 20, chart.viewport()->width(), 150)) << "MACD on the date band";
    // Bars of the panes line up with the candles: the chart's geometry and visible bars.
    EXPECT_DOUBLE_EQ(panes[0]->kLineWidth(), chart.barGeometry().width);
    EXPECT_DOUBLE_EQ(panes[0]->rightMargin(), chart.rightMargin());
    EXPECT_TRUE(panes[0]->isContainLastKIdx());
    EXPECT_EQ(panes[1]->mainChart()->points().size(), qsizetype(chart.visibleBarFramesRange().length));

    // Switching the top pane from VOL to KDJ.
    QVKlineTechIdxView* top = panes[0];
    top->menuItemClick(2);
    EXPECT_EQ(entity->volCharts, (QList<qint64>{2, 1}));
    ASSERT_EQ(host.calls.size(), 1);
    EXPECT_EQ(host.calls[0].chart, &chart);
    EXPECT_EQ(host.calls[0].what, QStringLiteral("switch"));
    EXPECT_EQ(host.calls[0].a, 0);
    EXPECT_EQ(host.calls[0].b, 2);
    EXPECT_EQ(top->volChartType(), 2);
    // A type another pane shows changes nothing.
    top->menuItemClick(1);
    EXPECT_EQ(host.calls.size(), 1);
    EXPECT_EQ(top->volChartType(), 2);

    // The settings button asks the host.
    top->actionConfig();
    ASSERT_EQ(host.calls.size(), 2);
    EXPECT_EQ(host.calls[1].what, QStringLiteral("config"));
    EXPECT_EQ(host.calls[1].a, 2);

    // Closing the KDJ pane: the next redraw reconfigures the first pane, the next reload sizes it.
    top->actionClose();
    EXPECT_EQ(entity->volCharts, (QList<qint64>{1}));
    EXPECT_EQ(host.calls.last().what, QStringLiteral("close"));
    EXPECT_EQ(host.calls.last().a, 2);
    chart.reloadLimitData();
    panes = chart.volChartViews();
    ASSERT_EQ(panes.size(), 1);
    EXPECT_EQ(panes[0], top) << "the pane at position 0 is reused";
    EXPECT_EQ(panes[0]->volChartType(), 1);
    EXPECT_EQ(upFrame(chart, panes[0]), QRect(0, 20, chart.viewport()->width(), 210));

    // No panes at all.
    entity->volCharts.clear();
    chart.reloadLimitData();
    EXPECT_TRUE(chart.volChartViews().isEmpty());
}

TEST_F(KLinePanes, MenusOfferTheTypesNoOtherPaneShowsAndSettingsButtonsHide)
{
    QVKlineChart chart(true);
    chart.resize(1000, 600);
    chart.show();
    auto entity = dayChart(120);
    entity->volCharts = {0, 1, 2};
    chart.drawKLineChart(entity, true);
    chart.reloadLimitData();
    const auto panes = chart.volChartViews();
    ASSERT_EQ(panes.size(), 3);

    QList<qint64> enabled;
    KLineCommon::allValidMainIndexTypes(nullptr, &enabled, false);
    QList<qint64> expected = enabled;
    expected.removeAll(0);
    expected.removeAll(2);
    EXPECT_EQ(chart.techIdxPanes().techIdxViewGetAllTypes(panes[1]), expected);
    EXPECT_TRUE(expected.contains(1)) << "the pane's own type stays offered";
    QMenu* menu = panes[1]->fillTechIdxMenu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), expected.size());
    for (QAction* a : menu->actions())
        EXPECT_EQ(a->isChecked(), a->data().toLongLong() == 1) << a->text().toStdString();

    // Hidden settings buttons, also for panes made later.
    chart.hideTechIdxConfigButton();
    entity->volCharts = {0, 1, 2, 3};
    chart.reloadLimitData();
    const auto four = chart.volChartViews();
    ASSERT_EQ(four.size(), 4);
    EXPECT_EQ(upFrame(chart, four[3]).height(), 100) << "four panes: 100 points each";
    for (QVKlineTechIdxView* pane : four) {
        EXPECT_TRUE(pane->hideConfigBtn());
        pane->setIsEditState(true);
        EXPECT_FALSE(pane->btnConfig()->isVisibleTo(pane));
        EXPECT_TRUE(pane->tipsBgView()->isVisibleTo(pane)) << "the tips stay";
    }
}

// Tips with long values (volume averages of a heavily traded stock, in 万 with decimals) take
// the room their text needs: none is cut and none overlaps the next; a narrow pane leaves out
// the tips it has no room for.
TEST_F(KLinePanes, LongTipValuesWidenTheirSlots)
{
    QVKlineTechIdxView pane;
    pane.resize(800, 150);
    pane.show();
    auto entity = dayChart(40);
    for (qsizetype i = 0; i < entity->records.size(); ++i)
        entity->records[i]->volume = QString::number(183456789LL + i * 1234567LL);
    for (qint64 type : {0, 1, 2})
        KLineCommon::_calculateTechIndex(type, entity.get(), true);
    pane.setVolChartType(0);
    pane.redrawChartWithData(entity->records);
    int right = 0;
    int shown = 0;
    for (int n = 1; n <= 4; ++n) {
        const QVLabel* l = pane.tipLabel(n);
        if (!l->isVisibleTo(&pane) || l->text().isEmpty())
            continue;
        ++shown;
        SCOPED_TRACE(l->text().toStdString());
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()));
        // The whole line stands in the label and in the bar (万 and 亿 come from a taller
        // fallback font than the digits).
        QTextLayout layout(l->text(), l->font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(1e6);
        layout.endLayout();
        EXPECT_GE(l->height() + 2, std::ceil(line.height())) << "the tip is clipped at the bottom of its glyphs";
        EXPECT_GE(l->y(), 0);
        EXPECT_LE(l->geometry().bottom(), l->parentWidget()->height() - 1);
        EXPECT_GE(l->x(), right);
        right = l->geometry().right() + 1;
    }
    EXPECT_GE(shown, 3);

    // A pane too narrow even for closed-up tips in the least font shows the tips it has room
    // for, each whole.
    pane.resize(200, 150);
    int narrowShown = 0;
    for (int n = 1; n <= 4; ++n) {
        const QVLabel* l = pane.tipLabel(n);
        if (!l->isVisibleTo(&pane))
            continue;
        ++narrowShown;
        EXPECT_LE(l->mapTo(&pane, QPoint(l->fontMetrics().horizontalAdvance(l->text()), 0)).x(), pane.width()) << l->text().toStdString();
    }
    EXPECT_GE(narrowShown, 1);
    EXPECT_LT(narrowShown, shown);
    pane.resize(800, 150);
    int wideAgain = 0;
    for (int n = 1; n <= 4; ++n)
        wideAgain += pane.tipLabel(n)->isVisibleTo(&pane) && !pane.tipLabel(n)->text().isEmpty() ? 1 : 0;
    EXPECT_EQ(wideAgain, shown) << "the tips come back with the room";
}

// Beside the chip distribution at 1366 x 768 (a chart of 375 points) and in a side panel's chart
// (359) every indicator's header paints each of its values whole, none over another, in the
// tips' font or a step down to 9 pixels, in Chinese and in English (longer names leave less room).
TEST_F(KLinePanes, EveryValueOfANarrowPanesHeaderIsPaintedWhole)
{
    auto entity = dayChart(120);
    for (qsizetype i = 0; i < entity->records.size(); ++i) {
        // A dear stock heavily traded: long figures everywhere.
        auto r = std::static_pointer_cast<KLineChartRecordEntity>(entity->records[i]);
        for (QString* price : {&r->yClose, &r->open, &r->price, &r->high, &r->low})
            *price = QString::number(price->toDouble() * 12.3456, 'f', 2);
        r->volume = QString::number(183456789LL + i * 1234567LL);
    }
    for (qint64 type = 0; type <= 21; ++type)
        KLineCommon::_calculateTechIndex(type, entity.get(), true);
    const auto last = entity->records.last();
    for (const int language : {int(QVLocalizer::SimplifiedChinese), int(QVLocalizer::English)}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        for (const int width : {375, 359}) {
            QVKlineTechIdxView pane;
            pane.resize(width, 120);
            pane.show();
            for (qint64 type = 0; type <= 21; ++type) {
                pane.setVolChartType(type);
                pane.redrawChartWithData(entity->records);
                pane.hoverToRecord(last);
                const auto model = QVTechPreferenceStore::shareStore().getTechPerferenceInfoByModelKey(
                    KLineCommon::techIdxTipsWithType(type));
                const auto states = qv::techPaneTipStates(type, model.get());
                const auto texts = qv::techPaneTipTexts(type, last.get(), model.get());
                const QList<qvtest::PaintedText> painted = qvtest::paintedTexts(pane);
                double right = pane.tipsBgView()->x();
                for (int n = 1; n <= 4; ++n) {
                    const QString& want = texts[size_t(n - 1)];
                    if (!states[size_t(n - 1)].visible || want.isEmpty())
                        continue;
                    const std::string what = std::to_string(language) + " " + std::to_string(width) + " " +
                                             pane.btnChartName()->text().toStdString() + " " + want.toStdString();
                    const QVLabel* l = pane.tipLabel(n);
                    ASSERT_TRUE(l->isVisibleTo(&pane)) << what << ": left out";
                    const QRectF area(l->mapTo(&pane, QPoint(0, 0)), l->size());
                    const qvtest::PaintedText t = qvtest::paintedTextIn(painted, area);
                    EXPECT_EQ(t.text, want) << what;
                    EXPECT_GE(t.rect.left(), right - 0.5) << what << ": over the text before it";
                    EXPECT_LE(t.rect.right(), width + 0.5) << what << ": past the pane's edge";
                    EXPECT_GE(qv::fontPixels(t.font), 9) << what;
                    right = t.rect.right();
                }
            }
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// The tips of the lines that are on are written in their lines' colours, in a shade that reads
// on the bar in both skins.
TEST_F(KLinePanes, TipsReadOnTheirBarInBothSkins)
{
    QVKlineTechIdxView pane;
    pane.resize(800, 150);
    pane.show();
    auto entity = dayChart(40);
    for (qint64 type : {0, 1, 2})
        KLineCommon::_calculateTechIndex(type, entity.get(), true);
    pane.setVolChartType(0);
    pane.redrawChartWithData(entity->records);
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(skin);
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        QApplication::processEvents();
        const QImage shot = qvtest::renderWidget(pane);
        int probed = 0;
        for (int n = 1; n <= 4; ++n) {
            const QVLabel* l = pane.tipLabel(n);
            // A line that is off shows its tip faint on purpose.
            if (!l->isVisibleTo(&pane) || l->text().isEmpty() || !l->property("lineEnabled").toBool())
                continue;
            ++probed;
            const QRect area(l->mapTo(&pane, QPoint(0, 0)), l->size());
            EXPECT_GE(qvtest::inkContrast(shot, area), 3.0) << l->text().toStdString();
        }
        EXPECT_GE(probed, 2);
    }
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(KLinePanes, TipsToggleLinesAndFollowTheRecord)
{
    auto macd = QVTechPreferenceStore::shareStore().modelForKey<QVTechIndexMACDModel>(QStringLiteral("MACD"));
    ASSERT_TRUE(macd);
    macd->setHaveDEA(false);
    QVKlineTechIdxView pane;
    pane.resize(600, 150);
    pane.show();
    auto entity = dayChart(40);
    pane.setVolChartType(1);
    pane.redrawChartWithData(entity->records);
    // Tips of the last record; DEA off: its colour at alpha 0.3, as far as it still reads.
    EXPECT_EQ(pane.tipLabel(2)->text(), QStringLiteral("DEA:"));
    QColor dimmed = macd->valueForKey(QStringLiteral("deaColor")).value<QColor>();
    dimmed.setAlphaF(0.3f);
    EXPECT_EQ(pane.tipLabel(2)->textColor(), qv::readableShade(dimmed, qv::skinColor(QStringLiteral("kTheme_kline_subtitle_bg"))));
    EXPECT_TRUE(pane.tipLabel(1)->text().startsWith(QStringLiteral("DIFF:")));
    EXPECT_FALSE(pane.tipLabel(4)->isVisibleTo(&pane));

    // A click on tip 2 switches DEA on in the settings and tells every pane of the type.
    QVKlineTechIdxView other;
    other.setVolChartType(1);
    int posted = 0;
    QObject watcher;
    QVNotificationCenter::defaultCenter().addObserver(&watcher, qv::kTechPreferChangedNotification,
                                                      [&](const QVNotification&) { ++posted; });
    pane.switchLabelEnable(2);
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(macd->haveDEA());
    EXPECT_TRUE(pane.tipLabel(2)->text().startsWith(QStringLiteral("DEA:")));
    EXPECT_GT(pane.tipLabel(2)->text().size(), 4);
    EXPECT_DOUBLE_EQ(other.tipLabel(2)->textColor().alphaF(), 1.0);
    pane.switchLabelEnable(4);
    EXPECT_EQ(posted, 1) << "MACD has no fourth line";

    // While the pointer is inside, a drawing keeps the crosshair's record.
    pane.hoverEntered();
    pane.hoverToRecord(entity->records.first());
    pane.redrawChartWithData(entity->records);
    EXPECT_EQ(pane.currentRecord(), entity->records.first());
    pane.hoverExited();
    pane.redrawChartWithData(entity->records);
    EXPECT_EQ(pane.currentRecord(), entity->records.last());

    // A switch clears the old series at once and drops the tags at the next pass.
    ASSERT_FALSE(pane.mainChart()->points().isEmpty());
    pane.setVolChartType(2);
    EXPECT_TRUE(pane.mainChart()->points().isEmpty());
    pane.drawChartView();
    EXPECT_EQ(pane.mainChart()->drawingType(), 102);
    EXPECT_FALSE(pane.tags().right().isEmpty());
    EXPECT_TRUE(pane.tags().left().isEmpty()) << "KDJ on a K-line host: right tags only";

    // The edit state: the buttons replace the tips while the pointer is over the name.
    pane.setIsEditState(true);
    EXPECT_TRUE(pane.btnConfig()->isVisibleTo(&pane));
    EXPECT_FALSE(pane.tipsBgView()->isVisibleTo(&pane));
    pane.setIsEditState(false);
    EXPECT_FALSE(pane.btnClose()->isVisibleTo(&pane));

    // A market-page pane has no top bar: the content fills it.
    pane.setIsMarketKline(true);
    EXPECT_FALSE(pane.topBar()->isVisibleTo(&pane));
    EXPECT_EQ(pane.contentRect(), QRectF(0, 0, 600, 150));
    // The value at mid height of the 145-point scale is the middle of the range.
    EXPECT_EQ(pane.priceTipsWithPoint(QPointF(0, 72.5)),
              KLineCommon::changeValuePattern((pane.maxValue() + pane.minValue()) / 2, 2));
}

// The settings window and the panes announce a changed indicator the same way: an edit in the
// settings window recolours and switches the tips of every pane of the type, and a tip click
// reaches the charts, which redraw on the type they read from the announcement.
// A pane of a share that has not traded yet (no record at all): neither its scale nor its tips
// show a made-up 0 or 0.000; the first records bring both.
TEST_F(KLinePanes, APaneWithoutRecordsShowsNoMadeUpFigures)
{
    for (const qint64 type : {qint64(0), qint64(1), qint64(2), qint64(3)}) { // VOL, MACD, KDJ, RSI
        SCOPED_TRACE(testing::Message() << "pane type " << type);
        QVKlineTechIdxView pane;
        pane.resize(600, 150);
        pane.show();
        pane.setVolChartType(type);
        pane.redrawChartWithData(QList<std::shared_ptr<QVChartRecord>>{});
        EXPECT_TRUE(pane.tags().shownTags().isEmpty()) << pane.tags().shownTags().value(0).text.toStdString();
        for (int i = 1; i <= 4; ++i) {
            const QString tip = pane.tipLabel(i)->text();
            if (pane.tipLabel(i)->isVisibleTo(&pane) && pane.tipLabel(i)->property("lineEnabled").toBool())
                EXPECT_TRUE(tip.endsWith(u":--")) << tip.toStdString();
        }
        pane.redrawChartWithData(dayChart(40)->records);
        EXPECT_FALSE(pane.tags().shownTags().isEmpty());
        EXPECT_FALSE(pane.tipLabel(1)->text().endsWith(u":--")) << pane.tipLabel(1)->text().toStdString();
    }
}

TEST_F(KLinePanes, SettingsEditsAndTipClicksReachEachOther)
{
    auto macd = QVTechPreferenceStore::shareStore().modelForKey<QVTechIndexMACDModel>(QStringLiteral("MACD"));
    ASSERT_TRUE(macd);
    macd->setHaveDEA(true);
    QVKlineTechIdxView pane;
    pane.resize(600, 150);
    pane.show();
    pane.setVolChartType(1);
    pane.redrawChartWithData(dayChart(40)->records);
    ASSERT_DOUBLE_EQ(pane.tipLabel(2)->textColor().alphaF(), 1.0);

    // The settings window switches DEA off and gives DIF another colour.
    macd->setHaveDEA(false);
    macd->setValueForKey(QColor(0x20, 0xA0, 0x40), QStringLiteral("difColor"));
    QVTechConfigView::postChangeTechPerfer(1);
    EXPECT_EQ(pane.tipLabel(2)->text(), QStringLiteral("DEA:"));
    QColor dimmed = macd->valueForKey(QStringLiteral("deaColor")).value<QColor>();
    dimmed.setAlphaF(0.3f);
    EXPECT_EQ(pane.tipLabel(2)->textColor(), qv::readableShade(dimmed, qv::skinColor(QStringLiteral("kTheme_kline_subtitle_bg"))))
        << "DEA off: its dimmed colour, as far as it still reads";
    EXPECT_EQ(pane.tipLabel(1)->textColor().rgb(),
              qv::readableShade(QColor(0x20, 0xA0, 0x40), qv::skinColor(QStringLiteral("kTheme_kline_subtitle_bg"))).rgb())
        << "DIF in its new colour";

    // A tip click: the charts read the type of the announcement.
    QList<qint64> read;
    QObject watcher;
    QVNotificationCenter::defaultCenter().addObserver(&watcher, QVTechConfigView::kChangeTechPerferNotification,
                                                      [&](const QVNotification& n) { read << QVTechConfigView::changedTechType(n); });
    pane.switchLabelEnable(2);
    EXPECT_EQ(read, QList<qint64>{1});
    EXPECT_TRUE(macd->haveDEA());
    EXPECT_NEAR(pane.tipLabel(2)->textColor().alphaF(), 1.0, 0.01);
}

// Every tip of a pane reads at 3:1 on its bar in both skins: a line's colour too pale (or too dark)
// for the bar, and a switched-off line's dimmed colour, are written in a shade that reads; the
// switched-off line stays fainter than the lines that are on.
TEST_F(KLinePanes, EveryTipReadsOnTheBarInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        qvtest::useSkin(skin);
        QVTechPreferenceStore::shareStore().setDictTechInfo(std::nullopt);
        auto vol = QVTechPreferenceStore::shareStore().modelForKey<QVTechIndexVOLModel>(QStringLiteral("VOL"));
        ASSERT_TRUE(vol);
        const bool white = skin == QVSkinThemeManager::kWhiteSkinID;
        // A pale line in the white skin, a dark one in the dark skin; the third average off.
        vol->setValueForKey(white ? QColor(0xFF, 0xD8, 0xE8) : QColor(0x30, 0x18, 0x40), QStringLiteral("mavol1Color"));
        vol->setValueForKey(white ? QColor(0xC0, 0x30, 0x7A) : QColor(0xE8, 0x5C, 0xA8), QStringLiteral("mavol3Color"));
        vol->setHaveMAVOL3(false);
        QVKlineTechIdxView pane;
        pane.resize(700, 150);
        pane.show();
        pane.setVolChartType(0);
        pane.redrawChartWithData(dayChart(40)->records);
        QVTechConfigView::postChangeTechPerfer(0);
        ASSERT_TRUE(pane.tipLabel(4)->isVisible());
        ASSERT_TRUE(pane.tipLabel(4)->text().startsWith(u"MA")) << pane.tipLabel(4)->text().toStdString();
        const QImage shot = qvtest::renderWidget(pane);
        double contrasts[5] = {};
        for (int n = 1; n <= 4; ++n) {
            QVLabel* tip = pane.tipLabel(n);
            if (!tip->isVisible() || tip->text().isEmpty())
                continue;
            const QRect area(tip->mapTo(&pane, QPoint(0, 0)), tip->size());
            contrasts[n] = qvtest::inkContrast(shot, area);
            EXPECT_GE(contrasts[n], 2.95) << "skin " << skin << " tip " << n << " " << tip->text().toStdString();
        }
        // The pink line, on, reads at some 4:1 or more in both skins; off, it is fainter.
        vol->setHaveMAVOL3(true);
        QVTechConfigView::postChangeTechPerfer(0);
        const QImage on = qvtest::renderWidget(pane);
        const QRect area(pane.tipLabel(4)->mapTo(&pane, QPoint(0, 0)), pane.tipLabel(4)->size());
        EXPECT_GT(qvtest::inkContrast(on, area), contrasts[4] + 0.3) << "skin " << skin << ": a line off stays fainter";
    }
    QVTechPreferenceStore::shareStore().setDictTechInfo(std::nullopt);
    qvtest::useSkin(1);
}

// A pane's name holds its wording and arrow whole in every language: a long name ("市净率MRQ")
// widens its button, and the buttons and tips beside it start after it.
TEST_F(KLinePanes, TheNameButtonHoldsEveryIndicatorsNameWhole)
{
    for (const int language : {int(QVLocalizer::SimplifiedChinese), int(QVLocalizer::English)}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        QVKlineTechIdxView pane;
        pane.resize(900, 150);
        pane.show();
        for (qint64 type = 0; type <= 21; ++type) {
            pane.setVolChartType(type);
            const HoverButton* name = pane.btnChartName();
            const int text = name->fontMetrics().horizontalAdvance(name->text());
            EXPECT_GE(name->width(), text + name->iconSize().width() + 4) << language << " " << name->text().toStdString();
            EXPECT_GE(name->width(), 68);
            EXPECT_EQ(name->x(), 12);
            EXPECT_EQ(pane.tipsBgView()->x(), name->geometry().right() + 1) << name->text().toStdString();
            EXPECT_EQ(pane.btnConfig()->x(), name->geometry().right() + 1 + 6);
            EXPECT_EQ(pane.btnClose()->x(), pane.btnConfig()->geometry().right() + 1 + 6);
        }
        pane.setVolChartType(0);
        EXPECT_EQ(pane.btnChartName()->width(), 68) << "a short name keeps the button's own width";
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

// The panes' value tips follow the K-line crosshair: the hovered bar's values while the pointer is
// over the chart (a redraw meanwhile leaves them), the newest bar's once it has left.
TEST_F(KLinePanes, PaneTipsFollowTheCrosshairAndFallBackToTheNewestBarOnLeaving)
{
    auto entity = dayChart(300);
    entity->volCharts = {0, 1};
    QVKlineChart chart(true);
    chart.resize(1000, 700);
    chart.show();
    chart.drawKLineChart(entity, true);
    chart.reloadLimitData();
    chart.updateTipsLine(true);
    const QList<QVKlineTechIdxView*> panes = chart.volChartViews();
    ASSERT_EQ(panes.size(), 2);
    QVKlineTechIdxView* vol = panes.first();
    const QString newest = vol->tipLabel(1)->text();
    const auto move = [&chart](double x) {
        const QPointF at(x, 200);
        QMouseEvent e(QEvent::MouseMove, at, chart.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(chart.viewport(), &e);
    };
    const qsizetype first = qsizetype(chart.visibleBarFramesRange().location);
    // Bars 10 and 11 of the view differ in volume from each other and from the newest bar.
    std::vector<QString> seen;
    for (qsizetype k : {10, 11}) {
        move(*chart.viewportXOfBar(first + k));
        ASSERT_EQ(chart.tipsRecord(), entity->records[first + k]);
        for (const QVKlineTechIdxView* pane : panes)
            EXPECT_TRUE(pane->isMouseInside());
        seen.push_back(vol->tipLabel(1)->text());
        EXPECT_NE(seen.back(), newest) << k;
        EXPECT_NE(panes.last()->tipLabel(1)->text(), QString());
    }
    EXPECT_NE(seen[0], seen[1]);
    // A redraw while inside keeps the hovered bar's values.
    chart.setContentOffset(chart.contentOffset());
    chart.reloadLimitData();
    EXPECT_EQ(vol->tipLabel(1)->text(), seen[1]);

    QCursor::setPos(chart.viewport()->mapToGlobal(QPoint(-200, -200)));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&chart, &leave);
    for (const QVKlineTechIdxView* pane : panes)
        EXPECT_FALSE(pane->isMouseInside());
    EXPECT_EQ(vol->tipLabel(1)->text(), newest);
}

// Over a pane the crosshair's value label reads the pane's value at the pointer's height; over a
// pane's title bar the crosshair hides.
TEST_F(KLinePanes, OverAPaneTheValueLabelReadsThePaneAndItsTitleBarHidesTheCrosshair)
{
    auto entity = dayChart(300);
    entity->volCharts = {0, 1};
    // An owner that shows the tips box whenever the record changes (it lifts it into its own view).
    struct LiftingHost : QVKlineChartProtocol {
        void kLineChartLongPressedChanged(QVKlineChart* chart, const std::shared_ptr<QVChartRecord>&) override
        {
            if (chart->tipsView())
                chart->tipsView()->show();
        }
    } host;
    QVKlineChart chart(true);
    chart.setChartDelegate(&host);
    chart.resize(1000, 700);
    chart.show();
    chart.drawKLineChart(entity, true);
    chart.reloadLimitData();
    chart.updateTipsLine(true);
    const QList<QVKlineTechIdxView*> panes = chart.volChartViews();
    ASSERT_EQ(panes.size(), 2);
    // Each move goes to the widget under the pointer, as the platform's would.
    const auto move = [&chart](const QPointF& at) {
        QWidget* target = chart.viewport()->childAt(at.toPoint());
        if (!target)
            target = chart.viewport();
        const QPointF local = target->mapFrom(chart.viewport(), at);
        QMouseEvent e(QEvent::MouseMove, local, chart.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(target, &e);
    };
    const double x = *chart.viewportXOfBar(qsizetype(chart.visibleBarFramesRange().location) + 20);
    move(QPointF(x, 100));
    ASSERT_TRUE(chart.crosshairShown());
    const QString price = chart.crosshairValueLabel()->lblText()->text();
    ASSERT_FALSE(price.isEmpty());
    for (QVKlineTechIdxView* pane : panes) {
        const QRect g = pane->geometry();
        for (const double share : {0.4, 0.8}) {
            const double y = g.y() + g.height() * share;
            move(QPointF(x + 6 * share, y));
            ASSERT_EQ(chart.viewport()->childAt(QPointF(x, y).toPoint()), pane);
            ASSERT_TRUE(chart.crosshairShown()) << pane->volChartType();
            EXPECT_NEAR(chart.crosshairViewportPoint().y(), y, 1);
            const QString expected = pane->priceTipsWithPoint(QPointF(x - g.x(), g.bottom() + 1 - y));
            ASSERT_NE(expected, QStringLiteral("--"));
            EXPECT_EQ(chart.crosshairValueLabel()->lblText()->text(), expected) << pane->volChartType() << " " << share;
            EXPECT_NEAR(chart.crosshairValueLabel()->geometry().center().y(), y, 2);
        }
        const QPoint bar = pane->topBar()->mapTo(chart.viewport(), pane->topBar()->rect().center());
        const QWidget* over = chart.viewport()->childAt(QPoint(int(x), bar.y()));
        ASSERT_TRUE(over == pane->topBar() || pane->topBar()->isAncestorOf(over));
        move(QPointF(x, bar.y()));
        EXPECT_FALSE(chart.crosshairShown()) << pane->volChartType();
        ASSERT_TRUE(chart.tipsView());
        EXPECT_FALSE(chart.tipsView()->isVisible()) << pane->volChartType();
        EXPECT_FALSE(chart.crosshairValueLabel()->isVisible()) << pane->volChartType();
        move(QPointF(x, g.y() + g.height() * 0.6));
        EXPECT_TRUE(chart.crosshairShown()) << pane->volChartType();
    }
    // Back in the price area the label reads prices again.
    move(QPointF(x, 100));
    EXPECT_EQ(chart.crosshairValueLabel()->lblText()->text(), price);
}

// The panes paint their drawing areas on their own threads during the chart's paint, straight
// into the chart's picture, and the price area paints its candles and averages in two bands at
// once: the picture is the one painting everything in turn gives, scrolled so that the panes
// reach past the viewport's edge too, and a pane painted on its own (a grab) afterwards still
// paints its drawing area.
TEST_F(KLinePanes, PanesPaintedAheadGiveThePicturePaneByPanePaintingGives)
{
    const auto entity = dayChart(400);
    entity->mainCharts = {1000};   // MA
    entity->volCharts = {0, 1, 2}; // VOL, MACD, KDJ
    KLineCommon::_calculateTechIndex(1000, entity.get(), true);
    QVKlineChart chart(true);
    chart.resize(900, 700);
    chart.setKLineLvl(1);
    chart.show();
    chart.drawKLineChart(entity, true);
    chart.reloadLimitData();
    const QList<QVKlineTechIdxView*> panes = chart.volChartViews();
    ASSERT_EQ(panes.size(), 3);

    const auto picture = [&chart](bool ahead) {
        chart.setPanesPaintAhead(ahead);
        chart.setSeriesInBands(ahead);
        QImage img(chart.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::magenta);
        chart.viewport()->render(&img);
        return img;
    };
    for (int shift : {0, 3, -2}) {
        SCOPED_TRACE(shift);
        chart.setContentOffset(chart.contentOffset() + QPoint(shift, 0));
        const QImage plain = picture(false);
        for (const QVKlineTechIdxView* pane : panes)
            EXPECT_FALSE(pane->lastPaintWasAhead());
        EXPECT_FALSE(chart.lastPaintInBands());
        const QImage ahead = picture(true);
        EXPECT_TRUE(chart.lastPaintInBands());
        for (const QVKlineTechIdxView* pane : panes)
            EXPECT_TRUE(pane->lastPaintWasAhead()) << pane->volChartType();
        EXPECT_TRUE(ahead == plain);
    }

    // A grab paints the pane into another picture: its drawing area is painted there, not left
    // out as in the chart's picture.
    QVKlineTechIdxView* vol = panes.first();
    const QRect content = vol->contentRect().toAlignedRect();
    const QImage inChart = picture(true).copy(QRect(vol->pos() + content.topLeft(), content.size()) &
                                             chart.viewport()->rect());
    const QImage grabbed = vol->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_FALSE(vol->lastPaintWasAhead());
    const QColor bg = qv::skinColor(QStringLiteral("kTheme_kmain_bg"));
    int drawn = 0;
    for (int y = content.top(); y <= content.bottom(); y += 3)
        for (int x = 0; x < std::min(grabbed.width(), inChart.width()); x += 3)
            drawn += grabbed.pixelColor(x, y) != QColor(Qt::transparent) && grabbed.pixelColor(x, y) != bg;
    EXPECT_GT(drawn, 100) << "the grabbed pane shows its series";
}

// The overlays' lines a redraw works out for the paint that follows are what that paint shows
// only while nothing they come from has changed: a paint after the overlay list changed without
// a redraw is the paint that works the lines out itself (the one after it), not the old lines.
TEST_F(KLinePanes, APaintAfterAChangeWithoutARedrawShowsTheOverlaysOfTheNewState)
{
    const auto entity = dayChart(1500);
    entity->mainCharts = {1000};
    entity->volCharts = {0};
    for (qint64 type : {1000, 1002})
        KLineCommon::_calculateTechIndex(type, entity.get(), true);
    QVKlineChart chart(true);
    chart.resize(1500, 600);
    chart.setKLineLvl(1);
    chart.show();
    chart.drawKLineChart(entity, true);
    chart.reloadLimitData();
    const auto picture = [&chart] {
        QImage img(chart.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::magenta);
        chart.viewport()->render(&img);
        return img;
    };
    const auto differing = [](const QImage& a, const QImage& b) {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    };
    // A redraw, its paint, and a second paint of the same state: one picture.
    chart.setContentOffset(chart.contentOffset() + QPoint(-11, 0));
    const QImage ma = picture();
    ASSERT_TRUE(chart.lastPaintInBands());
    EXPECT_EQ(differing(ma, picture()), 0);

    // A redraw, then another overlay before its paint.
    chart.setContentOffset(chart.contentOffset() + QPoint(-5, 0));
    entity->mainCharts = {1002};
    const QImage first = picture();
    const QImage second = picture();
    EXPECT_EQ(differing(first, second), 0);
    EXPECT_GT(differing(first, ma), 100);
}

// A chart whose style was never set (the compact charts of the quote pages) draws hollow rising
// bodies.
TEST_F(KLinePanes, AChartNeverStyledDrawsHollowRisingBodies)
{
    QVKlineChart chart(true);
    EXPECT_EQ(chart.kDrawType(), kLine::kHollowCandles);
}

// Painted in two parts side by side, the price area is the picture one pass gives, whatever the
// bar style, the zoom level (two bars to a pixel, one, or bars some pixels wide) and the overlay
// (lines, bands, SAR dots), with the bars' separator lines: each part leaves out the bars and
// line points clear of it and still paints every pixel of its own.
TEST_F(KLinePanes, PriceAreaPaintedInTwoPartsGivesThePictureOfOnePass)
{
    struct Case {
        double level;
        qint64 overlay;
        qint64 drawType;
    };
    const Case cases[] = {
        {1, 1000, kLine::kSolidCandles}, {0.5, 1002, kLine::kCloseLine}, {3, 1003, kLine::kHollowCandles},
        {2, 1000, kLine::kOHLCBars},     {0.7, 1003, kLine::kSolidCandles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", overlay " << c.overlay << ", style "
                                        << c.drawType);
        const auto entity = dayChart(1500);
        for (qsizetype i = 0; i < entity->records.size(); ++i)
            static_cast<KLineChartRecordEntity*>(entity->records[i].get())->sepType =
                i % 20 == 0 ? 9 : i % 5 == 0 ? 6 : 0;
        entity->mainCharts = {c.overlay};
        entity->volCharts = {0};
        KLineCommon::_calculateTechIndex(c.overlay, entity.get(), true);
        QVKlineChart chart(true);
        chart.resize(1500, 600);
        chart.setKLineLvl(c.level);
        chart.setKDrawType(c.drawType);
        chart.show();
        chart.drawKLineChart(entity, true);
        chart.reloadLimitData();
        const auto picture = [&chart](bool parts) {
            chart.setSeriesInBands(parts);
            QImage img(chart.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::magenta);
            chart.viewport()->render(&img);
            return img;
        };
        for (int shift : {0, -7, -13}) {
            SCOPED_TRACE(shift);
            chart.setContentOffset(chart.contentOffset() + QPoint(shift, 0));
            const QImage whole = picture(false);
            EXPECT_FALSE(chart.lastPaintInBands());
            const QImage parts = picture(true);
            ASSERT_TRUE(chart.lastPaintInBands());
            int differing = 0;
            for (int y = 0; y < whole.height(); ++y)
                for (int x = 0; x < whole.width(); ++x)
                    differing += whole.pixel(x, y) != parts.pixel(x, y);
            EXPECT_EQ(differing, 0);
        }
    }
}

} // namespace klinechartpanestest
