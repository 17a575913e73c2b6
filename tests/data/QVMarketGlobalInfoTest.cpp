/*
 * Checks the index tables and block lists given for a market type. The index tables need no stored
 * data, while the block lists come from a dictionary in the user defaults that is looked up by
 * market and kind. A missing table or list is reported as absent, which callers have to test
 * before dereferencing.
 */
#include "data/security/QVMarketGlobalInfo.h"
#include "core/base/QVUserDefaults.h"
#include "tests/data/SecurityTestSupport.h"

using qvtest::SecurityTest;

class QVMarketGlobalInfoTest : public SecurityTest {};

TEST_F(QVMarketGlobalInfoTest, IndexTables)
{
    const auto hk = QVMarketGlobalInfo::globalInfoWithMarketType(0).getIndexArray();
    ASSERT_TRUE(hk);
    ASSERT_EQ(hk->size(), 4);
    // The first Hong Kong row stands for all indexes, so it has a name but a null code.
    EXPECT_TRUE(hk->at(0).securityCode().isNull());
    EXPECT_EQ(hk->at(0).name(), QStringLiteral("全部指数"));
    EXPECT_EQ(hk->at(1).securityCode(), QStringLiteral("HSI.HK"));
    EXPECT_EQ(hk->at(1).stockType(), 1);

    const auto a = QVMarketGlobalInfo::globalInfoWithMarketType(1).getIndexArray();
    ASSERT_TRUE(a);
    ASSERT_EQ(a->size(), 3);
    EXPECT_EQ(a->at(0).securityCode(), QStringLiteral("000016.SH"));
    EXPECT_EQ(a->at(0).marketType(), 1);

    const auto us = QVMarketGlobalInfo::globalInfoWithMarketType(2).getIndexArray();
    ASSERT_TRUE(us);
    ASSERT_EQ(us->size(), 3);
    EXPECT_EQ(us->at(2).securityCode(), QStringLiteral("SPX"));
    EXPECT_EQ(us->at(2).stockType(), 1);

    const auto sg = QVMarketGlobalInfo::globalInfoWithMarketType(3);
    // Absent, not an empty list.
    EXPECT_FALSE(sg.getIndexArray());
    EXPECT_FALSE(sg.getIndustryInfoArray());
    EXPECT_FALSE(sg.getConceptInfoArray());
}

TEST_F(QVMarketGlobalInfoTest, BlockListsFromTheStoredDictionary)
{
    const auto hk = QVMarketGlobalInfo::globalInfoWithMarketType(0);
    EXPECT_FALSE(hk.getIndustryInfoArray());
    EXPECT_FALSE(hk.getConceptInfoArray());

    const QVariantList industry{QVariantMap{{QStringLiteral("code"), QStringLiteral("BK1001")}},
                                QVariantMap{{QStringLiteral("code"), QStringLiteral("BK1002")}}};
    QVUserDefaults::standardUserDefaults().setObjectForKey(
        QVariantMap{{QStringLiteral("HKIndustryBlockList"), industry}}, QStringLiteral("QVMarketBlockInfoListKey"));
    // The same object answered absent before the dictionary was stored, so the lookup happens at
    // each call.
    const auto list = hk.getIndustryInfoArray();
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, industry);
    // Only the Hong Kong industry key was stored; the other kind and the other market stay absent.
    EXPECT_FALSE(hk.getConceptInfoArray());
    EXPECT_FALSE(QVMarketGlobalInfo::globalInfoWithMarketType(1).getIndustryInfoArray());
}
