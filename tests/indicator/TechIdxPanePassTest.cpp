// A sub-chart pane's drawing pass and the record its value tips show: the crosshair's while the
// pointer is inside and the records still hold it, the newest bar's otherwise; always with the
// values the record has at that drawing.
#include "models/chart/KLineChartRecordEntity.h"
#include "data/prefs/QVPreferenceManager.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "indicator/panes/QVKlineTechIdxView.h"
#include "tests/chart/ChartSkin.h"
#include "ui/controls/QVLabel.h"

#include <gtest/gtest.h>

namespace {

// Day bars of one security, its volumes from `volume` on.
QList<std::shared_ptr<QVChartRecord>> bars(qint64 volume)
{
    QList<std::shared_ptr<QVChartRecord>> out;
    for (int i = 0; i < 20; ++i) {
        auto b = std::make_shared<KLineChartRecordEntity>();
        b->open = b->yClose = QStringLiteral("10.00");
        b->price = QStringLiteral("10.10");
        b->high = QStringLiteral("10.20");
        b->low = QStringLiteral("9.90");
        b->volume = QString::number(volume + i * 1000);
        b->date = QDate(2026, 1, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd"));
        out.append(b);
    }
    return out;
}

class TechIdxPanePass : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("pane-pass"); });
        QVTechPreferenceStore::shareStore().setDictTechInfo(std::nullopt);
        qvtest::useSkin(1);
    }
    void TearDown() override { QVTechPreferenceStore::shareStore().setDictTechInfo(std::nullopt); }
};

TEST_F(TechIdxPanePass, TipsKeepTheHoveredBarOnlyWhileTheRecordsHoldIt)
{
    QVKlineTechIdxView pane;
    pane.resize(600, 150);
    pane.show();
    pane.setVolChartType(0);
    const auto first = bars(1000000);
    pane.redrawChartWithData(first);
    const QString newestOfFirst = pane.tipLabel(1)->text();

    pane.hoverEntered();
    pane.hoverToRecord(first.at(3));
    const QString hovered = pane.tipLabel(1)->text();
    ASSERT_NE(hovered, newestOfFirst);
    // The same records drawn again (a scroll, a live tick): the hovered bar stands.
    pane.redrawChartWithData(first);
    EXPECT_EQ(pane.currentRecord(), first.at(3));
    EXPECT_EQ(pane.tipLabel(1)->text(), hovered);

    // Another security's bars come in under the pointer: its newest bar, not the old one's values.
    const auto second = bars(7000000);
    pane.redrawChartWithData(second);
    EXPECT_EQ(pane.currentRecord(), second.last());
    EXPECT_NE(pane.tipLabel(1)->text(), hovered);
    // The crosshair's next record is followed again, with the values it has at each drawing
    // (values computed after the bar came in, a live bar).
    pane.hoverToRecord(second.at(5));
    const QString before = pane.tipLabel(1)->text();
    second.at(5)->volume = QStringLiteral("9900000");
    pane.redrawChartWithData(second);
    EXPECT_EQ(pane.currentRecord(), second.at(5));
    EXPECT_NE(pane.tipLabel(1)->text(), before);
    EXPECT_TRUE(pane.tipLabel(1)->text().startsWith(QStringLiteral("VOL:990"))) << pane.tipLabel(1)->text().toStdString();
}

} // namespace
