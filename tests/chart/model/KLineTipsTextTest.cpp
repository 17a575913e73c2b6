// The K-line tips box's texts for the bar under the crosshair.
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "chart/model/KLineTipsText.h"
#include "core/base/QVLocalized.h"

#include <gtest/gtest.h>

namespace klinetipstest {

std::shared_ptr<KLineChartRecordEntity> bar(const char* yClose, const char* close, const char* volume, const char* amount,
                           const char* floatShare)
{
    auto p = std::make_shared<KLineChartRecordEntity>();
    KLineChartRecordEntity& b = *p;
    b.date = QStringLiteral("2026-12-17");
    b.open = QStringLiteral("10.00");
    b.high = QStringLiteral("10.50");
    b.low = QStringLiteral("9.80");
    b.price = QString::fromLatin1(close);
    b.yClose = QString::fromLatin1(yClose);
    b.volume = QString::fromLatin1(volume);
    b.amount = QString::fromLatin1(amount);
    b.floatShare = QString::fromLatin1(floatShare);
    return p;
}

TEST(KLineTips, RowsOfTheBarUnderTheCrosshair)
{
    const qv::KLineTipsSecurity ashare{1, 3, QStringLiteral("600519"), {}};
    const qv::KLineTipsSecurity us{2, 0, QStringLiteral("AAPL"), {}};
    const qv::KLineTipsSecurity hk{0, 3, QStringLiteral("00700"), {}};

    // A previous close of 0: the change percentage reads 0.00%.
    auto zeroClose = bar("0", "10.20", "100", "1000", "");
    EXPECT_EQ(qv::kLineTipsTexts(*zeroClose, hk, false).values[5], QStringLiteral("0.00%"));
    // An A-share bar of 12345 lots over 1,000,000 float shares turns over 123.45 %.
    auto lots = bar("10", "10.20", "12345", "1000", "1000000");
    const auto a = qv::kLineTipsTexts(*lots, ashare, false);
    EXPECT_EQ(a.values[8], QStringLiteral("123.45%"));
    EXPECT_TRUE(a.values[6].endsWith(QVLocalizedString("手")));
    // Without float shares: "--".
    auto noShares = bar("10", "10.20", "12345", "1000", "");
    EXPECT_EQ(qv::kLineTipsTexts(*noShares, ashare, false).values[8], QStringLiteral("--"));
    // A US amount of 0 is "--"; a Hong Kong one is the formatter's 0.
    auto noAmount = bar("10", "10.20", "100", "0", "");
    EXPECT_EQ(qv::kLineTipsTexts(*noAmount, us, false).values[7], QStringLiteral("--"));
    EXPECT_EQ(qv::kLineTipsTexts(*noAmount, hk, false).values[7], QStringLiteral("0.00"));
    // An amount is money: two decimals at most below the first unit.
    EXPECT_EQ(qv::kLineTipsTexts(*bar("0.08", "0.08", "1", "8", ""), us, false).values[7], QStringLiteral("8.00"));
    // A volume is a whole count: a bar without trades reads 0, a thin one its shares.
    EXPECT_EQ(qv::kLineTipsTexts(*bar("10", "10", "0", "0", ""), hk, false).values[6], QStringLiteral("0"));
    EXPECT_EQ(qv::kLineTipsTexts(*bar("10", "10", "500", "5000", ""), hk, false).values[6], QStringLiteral("500"));
    EXPECT_EQ(qv::kLineTipsTexts(*bar("10", "10", "0", "0", ""), ashare, false).values[6],
              QStringLiteral("0") + QVLocalizedString("手"));
}

TEST(KLineTips, ChangeUsesTheCloseDecimalsAndPricesTakeTheirDirection)
{
    const qv::KLineTipsSecurity hk{0, 3, QStringLiteral("00700"), QStringLiteral("腾讯")};
    auto b = bar("10.000", "10.200", "100", "1000", "");
    const auto t = qv::kLineTipsTexts(*b, hk, true);
    qint64 decimals = 0;
    const QString close = KLineCommon::floatPriceToString(10.2f, 0, 3, QStringLiteral("00700"), &decimals);
    EXPECT_EQ(t.values[3], close);
    EXPECT_EQ(t.values[4].section(u'.', 1).size(), decimals);
    EXPECT_EQ(t.values[5], QStringLiteral("2.00%"));
    EXPECT_EQ(t.colorNames[3], KLineCommon::colorNameWithPrice(10.2, 10));
    EXPECT_EQ(t.colorNames[4], t.colorNames[3]);
    EXPECT_EQ(t.colorNames[2], KLineCommon::colorNameWithPrice(9.8, 10));
    EXPECT_EQ(t.colorNames[6], QStringLiteral("kTheme_t_main"));
    EXPECT_TRUE(t.name.endsWith(QStringLiteral("[腾讯]")));
    EXPECT_TRUE(qv::kLineTipsTexts(*b, hk, false).name.isEmpty());
    // A Hong Kong index reports turnover in the seventh row.
    const qv::KLineTipsSecurity hsi{0, 1, QStringLiteral("HSI"), {}};
    EXPECT_EQ(qv::kLineTipsTexts(*b, hsi, false).captions[6], QVLocalizedString("成交额"));
    EXPECT_EQ(qv::kLineTipsTexts(*b, hk, false).captions[6], QVLocalizedString("成交量"));
}

} // namespace klinetipstest
