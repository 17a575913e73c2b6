// A sub-chart pane's value tips: texts per type, switched-off lines, colours, visibility and the
// switching of a line from its tip.
#include "models/chart/KLineChartRecordEntity.h"
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "models/indicator/QVTechIndexItems.h"
#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "models/indicator/TechPaneSeries.h"
#include "indicator/model/TechPaneTips.h"

#include <gtest/gtest.h>

namespace techpanetipstest {

class TechPaneTips : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("tips-account"); });
        QVTechPreferenceStore::shareStore().setDictTechInfo(std::nullopt);
        QVClientConfig::shareClientConfig().setLocalizedType(0);
        QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    }
    void TearDown() override { QVTechPreferenceStore::shareStore().setDictTechInfo(std::nullopt); }
    static std::shared_ptr<QVTechIndexBaseModel> model(qint64 type)
    {
        static const char* keys[] = {"VOL", "MACD", "KDJ", "RSI", "ARBR", "CCI", "DMA", "DMI", "VOLV", "EMV", "WR",
                                     "MTM", "OBV", "PSY", "VR", "换手率", "市盈率ᵀᵀᴹ", "市净率MRQ", "市销率ᵀᵀᴹ", "ATR",
                                     "HV", "IV"};
        return QVTechPreferenceStore::shareStore().getTechPerferenceInfoByModelKey(QString::fromUtf8(keys[type]));
    }
};

TEST_F(TechPaneTips, MacdLineOffThenSwitchedOnByItsTip)
{
    auto macd = model(qv::kPaneMACD);
    ASSERT_TRUE(macd);
    macd->setValueForKey(false, QStringLiteral("haveDEA"));
    auto bar = std::make_shared<KLineChartRecordEntity>();
    bar->setMacdObj(MACDItem::macdWithDif(TechValue(0.1234), TechValue(-0.5), TechValue(1.25), {}));

    auto texts = qv::techPaneTipTexts(qv::kPaneMACD, bar.get(), macd.get());
    EXPECT_EQ(texts[0], QStringLiteral("DIFF:0.123"));
    EXPECT_EQ(texts[1], QStringLiteral("DEA:"));
    EXPECT_EQ(texts[2], QStringLiteral("MACD:1.250"));
    EXPECT_EQ(texts[3], QString());
    auto states = qv::techPaneTipStates(qv::kPaneMACD, macd.get());
    EXPECT_FALSE(states[1].enabled);
    EXPECT_NEAR(states[1].colour.alphaF(), 0.3, 0.01);
    EXPECT_EQ(states[1].colour.rgb(), macd->valueForKey(QStringLiteral("deaColor")).value<QColor>().rgb());
    EXPECT_FALSE(states[3].visible) << "MACD has three lines";

    // Tip 2 switches the line in the stored model.
    ASSERT_TRUE(qv::techPaneToggleLine(qv::kPaneMACD, 2));
    EXPECT_TRUE(model(qv::kPaneMACD)->valueForKey(QStringLiteral("haveDEA")).toBool());
    texts = qv::techPaneTipTexts(qv::kPaneMACD, bar.get(), model(qv::kPaneMACD).get());
    EXPECT_EQ(texts[1], QStringLiteral("DEA:-0.500"));
    states = qv::techPaneTipStates(qv::kPaneMACD, model(qv::kPaneMACD).get());
    EXPECT_DOUBLE_EQ(states[1].colour.alphaF(), 1.0);

    // Tips without a line change nothing.
    EXPECT_FALSE(qv::techPaneToggleLine(qv::kPaneARBR, 3));
    EXPECT_FALSE(qv::techPaneToggleLine(qv::kPaneCCI, 2));
    EXPECT_FALSE(qv::techPaneToggleLine(30, 1));
}

// Volumes and their averages are counts: whole below the first unit, with the unit above it, in
// the interface language's units.
TEST_F(TechPaneTips, VolumesAreWholeNumbersWithTheirUnits)
{
    for (int n = 1; n <= 4; ++n)
        model(qv::kPaneVOL)->setValueForKey(true, QString(qv::techPaneLineFields(qv::kPaneVOL, n)->flag));
    struct Case {
        const char* volume;
        double ma;
        bool english;
        const char* tip;
        const char* maTip;
    };
    const Case cases[] = {
        {"9851", 9851.4, false, "VOL:9851", "9851"},
        {"0", 0.6, false, "VOL:0", "1"},
        {"123", 122.5, false, "VOL:123", "123"},
        {"35000", 34999.7, false, "VOL:3.500万", "3.500万"},
        {"256000000", 1.5e8, false, "VOL:2.560亿", "1.500亿"},
        {"9851", 999.2, true, "VOL:9.851K", "999"},
        {"12500000", 12.5e6, true, "VOL:12.50M", "12.50M"},
    };
    for (const Case& c : cases) {
        QVLocalizer::setLanguage(c.english ? QVLocalizer::English : QVLocalizer::SimplifiedChinese);
        QVClientConfig::shareClientConfig().setLocalizedType(c.english ? 2 : 0);
        auto bar = std::make_shared<KLineChartRecordEntity>();
        bar->volume = QString::fromLatin1(c.volume);
        bar->setVolMaObj(VolMAItem::volItemWithMa1(TechValue(c.ma), TechValue(c.ma), TechValue(c.ma)));
        const auto tips = qv::techPaneTipTexts(qv::kPaneVOL, bar.get(), model(qv::kPaneVOL).get());
        EXPECT_EQ(tips[0], QString::fromUtf8(c.tip)) << c.volume;
        EXPECT_TRUE(tips[1].endsWith(u':' + QString::fromUtf8(c.maTip))) << tips[1].toStdString();
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    QVClientConfig::shareClientConfig().setLocalizedType(0);
}

TEST_F(TechPaneTips, GuardedAndFormattedTexts)
{
    auto bar = std::make_shared<KLineChartRecordEntity>();
    bar->setDmiObj(DMIItem::dmiItemWith(TechValue(25.5), TechValue(12), TechValue(), TechValue(20)));
    auto volv = VOLVItem::volvItemWithMa1(TechValue(1000), TechValue(2000), TechValue(3000));
    volv->volume = TechValue(1200);
    bar->setVolvObj(volv);
    bar->SYL = QStringLiteral("-12.5");
    bar->SJL = QStringLiteral("-1.5");
    bar->industryPE = QStringLiteral("15");
    bar->setHVObj(HVItem::HVItemWith(TechValue(23.25)));

    for (qint64 type : {qv::kPaneDMI, qv::kPaneVOLV, qv::kPaneSYL, qv::kPaneSJL, qv::kPaneHV})
        for (int n = 1; n <= 2; ++n)
            model(type)->setValueForKey(true, QString(qv::techPaneLineFields(type, n)->flag));

    const auto dmi = qv::techPaneTipTexts(qv::kPaneDMI, bar.get(), model(qv::kPaneDMI).get());
    model(qv::kPaneDMI)->setValueForKey(true, QStringLiteral("haveADX"));
    EXPECT_EQ(dmi[0], QStringLiteral("PID:25.500"));
    EXPECT_EQ(qv::techPaneTipTexts(qv::kPaneDMI, bar.get(), model(qv::kPaneDMI).get())[2], QStringLiteral("ADX:--"));
    EXPECT_EQ(qv::techPaneTipTexts(qv::kPaneDMI, nullptr, model(qv::kPaneDMI).get())[0], QStringLiteral("PID:--"));

    // The forecast is "--": the VOLV object's own volume shows.
    EXPECT_EQ(qv::techPaneTipTexts(qv::kPaneVOLV, bar.get(), model(qv::kPaneVOLV).get())[0],
              QStringLiteral("VOLV:1200"));
    volv->vvol = TechValue(35000);
    EXPECT_EQ(qv::techPaneTipTexts(qv::kPaneVOLV, bar.get(), model(qv::kPaneVOLV).get())[0],
              QStringLiteral("VOLV:3.500万"));

    const auto syl = qv::techPaneTipTexts(qv::kPaneSYL, bar.get(), model(qv::kPaneSYL).get());
    EXPECT_TRUE(syl[0].endsWith(QStringLiteral(":0.00"))) << syl[0].toStdString();
    EXPECT_TRUE(syl[1].endsWith(QStringLiteral(":15.00"))) << syl[1].toStdString();
    const auto sjl = qv::techPaneTipTexts(qv::kPaneSJL, bar.get(), model(qv::kPaneSJL).get());
    EXPECT_TRUE(sjl[0].endsWith(QStringLiteral(":-1.50"))) << sjl[0].toStdString();
    EXPECT_EQ(qv::techPaneTipTexts(qv::kPaneHV, bar.get(), model(qv::kPaneHV).get())[0], QStringLiteral("HV:23.250%"));

    // Visibility: tip 4 for VOL, DMI and VOLV only; none of 2 to 4 for HV.
    const auto hv = qv::techPaneTipStates(qv::kPaneHV, model(qv::kPaneHV).get());
    EXPECT_TRUE(hv[0].visible);
    EXPECT_FALSE(hv[1].visible || hv[2].visible || hv[3].visible);
    EXPECT_TRUE(qv::techPaneTipStates(qv::kPaneDMI, model(qv::kPaneDMI).get())[3].visible);
    EXPECT_FALSE(qv::techPaneTipStates(qv::kPaneARBR, model(qv::kPaneARBR).get())[2].visible);
    // A type outside 0 to 21: tips 1 to 3 show empty, nothing is on.
    const auto unknown = qv::techPaneTipStates(40, nullptr);
    EXPECT_TRUE(unknown[2].visible);
    EXPECT_FALSE(unknown[3].visible);
    EXPECT_TRUE(qv::techPaneTipTexts(40, bar.get(), nullptr)[0].isEmpty());
}

// A pane without a bar (a share that has not traded yet, no data answered) names its lines with
// "--" for their values, never a made-up 0 or 0.000; a switched-off line keeps its bare label.
TEST_F(TechPaneTips, WithoutABarEveryValueReadsDashes)
{
    for (qint64 type = qv::kPaneVOL; type <= qv::kPaneIV; ++type) {
        const auto m = model(type);
        const auto texts = qv::techPaneTipTexts(type, nullptr, m.get());
        const auto states = qv::techPaneTipStates(type, m.get());
        for (size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].isEmpty() || !states[i].enabled)
                continue;
            SCOPED_TRACE(testing::Message() << "pane " << type << " tip " << i + 1 << ": " << texts[i].toStdString());
            EXPECT_TRUE(texts[i].endsWith(u":--")) << "a value without a bar";
        }
    }
    // With a bar the figures come back.
    auto bar = std::make_shared<KLineChartRecordEntity>();
    bar->setMacdObj(MACDItem::macdWithDif(TechValue(0.1234), TechValue(-0.5), TechValue(1.25), {}));
    EXPECT_EQ(qv::techPaneTipTexts(qv::kPaneMACD, bar.get(), model(qv::kPaneMACD).get())[0], QStringLiteral("DIFF:0.123"));
}

// A bar whose volume averages have too few bars behind them (a listing of one day): "--", not 0;
// the averages it has read as numbers.
TEST_F(TechPaneTips, AVolumeAverageWithTooFewBarsReadsDashes)
{
    for (qint64 type : {qv::kPaneVOL, qv::kPaneVOLV})
        for (int n = 1; n <= 4; ++n)
            model(type)->setValueForKey(true, QString(qv::techPaneLineFields(type, n)->flag));
    auto bar = std::make_shared<KLineChartRecordEntity>();
    bar->volume = QStringLiteral("1200");
    bar->setVolMaObj(VolMAItem::volItemWithMa1(TechValue(), TechValue(), TechValue()));
    auto volv = VOLVItem::volvItemWithMa1(TechValue(1000), TechValue(), TechValue());
    volv->volume = TechValue(1200);
    bar->setVolvObj(volv);
    const auto vol = qv::techPaneTipTexts(qv::kPaneVOL, bar.get(), model(qv::kPaneVOL).get());
    EXPECT_EQ(vol[0], QStringLiteral("VOL:1200"));
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(vol[size_t(n)].endsWith(QStringLiteral(":--"))) << vol[size_t(n)].toStdString();
    const auto volvTips = qv::techPaneTipTexts(qv::kPaneVOLV, bar.get(), model(qv::kPaneVOLV).get());
    EXPECT_TRUE(volvTips[1].endsWith(QStringLiteral(":1000"))) << volvTips[1].toStdString();
    EXPECT_TRUE(volvTips[2].endsWith(QStringLiteral(":--"))) << volvTips[2].toStdString();
}

// Where the tips stand in a header of a given width (texts of n characters, 0.6 of a pixel size
// each): slots of 115 while every tip fits in them, closed up with the room shared out after each,
// then a pixel smaller at a time down to 9, and only then a tip left out from the last on.
TEST(TechPaneTipsLayout, SlotsThenClosedUpThenSmallerThenLeftOut)
{
    struct Case {
        const char* what;
        std::array<int, 4> chars; // 0: the tip is not shown
        double room;
        int pixels;
        std::array<bool, 4> shown;
    };
    const Case cases[] = {
        {"slots", {10, 10, 10, 0}, 400, 11, {true, true, true, false}},
        {"a long text widens its slot", {20, 10, 0, 0}, 400, 11, {true, true, false, false}},
        {"closed up", {10, 10, 10, 0}, 250, 11, {true, true, true, false}},
        {"smaller", {12, 12, 12, 12}, 290, 9, {true, true, true, true}},
        {"the last left out", {12, 12, 12, 12}, 230, 9, {true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::array<bool, 4> on{};
        for (int i = 0; i < 4; ++i)
            on[size_t(i)] = c.chars[size_t(i)] > 0;
        const auto advance = [&](int tip, int pixels) { return c.chars[size_t(tip)] * pixels * 0.6; };
        const qv::TechPaneTipsLayout l = qv::techPaneTipsLayout(on, c.room, advance);
        EXPECT_EQ(l.pixels, c.pixels);
        double right = 0;
        for (int i = 0; i < 4; ++i) {
            const qv::TechPaneTipPlace& p = l.places[size_t(i)];
            EXPECT_EQ(p.shown, c.shown[size_t(i)]) << i;
            if (!p.shown)
                continue;
            const double text = std::ceil(advance(i, l.pixels));
            EXPECT_GE(p.x, right) << i << ": over the tip before it";
            EXPECT_GE(p.width, text) << i;
            EXPECT_LE(p.x + text, c.room) << i;
            if (i > 0 && c.pixels == 11 && c.room >= 400)
                EXPECT_EQ(p.x, int(std::max(115.0, std::ceil(advance(i - 1, 11)) + 6)) + l.places[size_t(i - 1)].x);
            right = p.x + text + 6; // a few points between two tips
        }
    }
}

} // namespace techpanetipstest

