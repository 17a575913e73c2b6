// The rows of a futures contract's terms: name and code from the security alone before
// an answer, the answer's values with "--" for what is missing or blank, the trading hours on one
// line, the first-notice row only with a date, and the exchange page's address.
#include "data/security/QVStockItem.h"
#include "market/model/QVFuturesContractInfo.h"
#include "proto/warrant_futures_quote.pb.h"

#include <gtest/gtest.h>

namespace fi = qv::futuresinfo;

namespace {

QVStockItem contract()
{
    return QVStockItem::itemWithCode(QStringLiteral("HSI2601"), QStringLiteral("恒指期货2601"), QStringLiteral("10011"));
}

} // namespace

TEST(FuturesContractInfo, RowsBeforeAndAfterTheAnswer)
{
    const QStringList keys = fi::rowKeys();
    ASSERT_EQ(keys.size(), fi::kRowCount);
    const QStringList bare = fi::rowValues(contract(), nullptr);
    ASSERT_EQ(bare.size(), fi::kRowCount);
    EXPECT_EQ(bare.at(0), QStringLiteral("恒指期货2601"));
    EXPECT_FALSE(bare.at(1).isEmpty());
    for (int i = 2; i < fi::kSpecRow; ++i)
        EXPECT_EQ(bare.at(i), QStringLiteral("--")) << i;
    EXPECT_EQ(bare.at(fi::kSpecRow), QStringLiteral("规格链接"));
    EXPECT_FALSE(fi::showsFirstNotice(nullptr));
    EXPECT_EQ(fi::specificationUrl(nullptr), QString());

    HqFuturesContractInfoVO vo;
    vo.set_contractcode("HSI2601");
    vo.set_expiredate("2026-01-29");
    vo.set_underlying("恒生指数");
    vo.set_exchange("  "); // blank shows as missing
    vo.set_contractsize("每点50港元");
    vo.set_tradinghours("09:15-12:00\n13:00-16:30\r\n17:15-03:00");
    vo.set_exchangespecification(" https://127.0.0.1:1/pages/futuresSpec?code=HSI ");
    const QStringList v = fi::rowValues(contract(), &vo);
    EXPECT_EQ(v.at(2), QStringLiteral("2026-01-29"));
    EXPECT_EQ(v.at(fi::kFirstNoticeRow), QStringLiteral("--"));
    EXPECT_EQ(v.at(4), QStringLiteral("恒生指数"));
    EXPECT_EQ(v.at(5), QStringLiteral("--"));
    EXPECT_EQ(v.at(7), QStringLiteral("每点50港元"));
    EXPECT_EQ(v.at(8), QStringLiteral("--"));
    EXPECT_EQ(v.at(fi::kTradingHoursRow), QStringLiteral("09:15-12:00 | 13:00-16:30 | 17:15-03:00"));
    EXPECT_FALSE(fi::showsFirstNotice(&vo));
    EXPECT_EQ(fi::specificationUrl(&vo), QStringLiteral("https://127.0.0.1:1/pages/futuresSpec?code=HSI"));
    vo.set_firstnoticedate("2026-02-27");
    EXPECT_TRUE(fi::showsFirstNotice(&vo));
}

TEST(FuturesContractInfo, OneLineHours)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"09:00-16:00", "09:00-16:00"},
        {"a\nb", "a | b"},
        {"a\r\nb\rc", "a | b | c"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(fi::oneLineHours(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}
