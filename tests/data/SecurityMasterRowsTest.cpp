/*
 * Feeds one security through the master file reader and the change feed reader and expects equal
 * fields from both, then checks that rows with too few fields are refused. Both results are read
 * through their common base, QVSearchStockData, so one list of expectations serves the two.
 */
#include "data/security/SecurityMasterRows.h"
#include "tests/data/SecurityTestSupport.h"

using qvtest::SecurityTest;

class SecurityMasterRowsTest : public SecurityTest {};

// The change feed and the master file list the same fields in different orders; each reader
// must put every field where it belongs.
TEST_F(SecurityMasterRowsTest, FileRowAndChangeFeedRowFillTheSameFields)
{
    // The English name, spelling and initials are in lower case on purpose: both readers must turn
    // them to upper case.
    const QJsonArray fileRow{QStringLiteral("300750.SZ"), QStringLiteral("30000"), QStringLiteral("宁德时代"),
                             QStringLiteral("catl"),      QStringLiteral("寧德時代"), QStringLiteral("ningdeshidai"),
                             QStringLiteral("ndsd"),      QStringLiteral("宁王"),     QStringLiteral("other"),
                             QStringLiteral("v"),         QStringLiteral("303"),     QStringLiteral("A")};
    // The operation comes first and the data type is a number here, yet must read back as the text
    // "30000". The traditional name is at index 7 instead of 4, and a fourteenth value must do no
    // harm.
    const QJsonArray feedRow{2,                            30000,
                             QStringLiteral("300750.SZ"), QStringLiteral("宁德时代"),
                             QStringLiteral("catl"),      QStringLiteral("ningdeshidai"),
                             QStringLiteral("ndsd"),      QStringLiteral("寧德時代"),
                             QStringLiteral("v"),         QStringLiteral("303"),
                             QStringLiteral("宁王"),      QStringLiteral("other"),
                             QStringLiteral("A"),         QStringLiteral("ignored")};
    // The weight is not part of the row, so it is handed in separately and checked only for this
    // result.
    const auto a = qv::masterRowFromFileRow(fileRow, QStringLiteral("9"));
    const auto b = qv::securityChangeFromFeedRow(feedRow);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->operation, 2);
    const QVStockModel& m = *b->model;
    for (const QVSearchStockData* r : {static_cast<const QVSearchStockData*>(&*a), static_cast<const QVSearchStockData*>(&m)}) {
        EXPECT_EQ(r->securityCode(), QStringLiteral("300750.SZ"));
        EXPECT_EQ(r->dataType(), QStringLiteral("30000"));
        EXPECT_EQ(r->cnName(), QStringLiteral("宁德时代"));
        EXPECT_EQ(r->enName(), QStringLiteral("CATL"));
        EXPECT_EQ(r->ftName(), QStringLiteral("寧德時代"));
        EXPECT_EQ(r->cnSpell(), QStringLiteral("NINGDESHIDAI"));
        EXPECT_EQ(r->cnSpellAbbr(), QStringLiteral("NDSD"));
        EXPECT_EQ(r->secName(), QStringLiteral("宁王"));
        EXPECT_EQ(r->other0(), QStringLiteral("other"));
        EXPECT_EQ(r->exchangeType(), QStringLiteral("v"));
        EXPECT_EQ(r->aBlockType(), 303);
        EXPECT_EQ(r->subType(), QStringLiteral("A"));
        // Neither row carries a market: 1 is derived from data type 30000.
        EXPECT_EQ(r->marketType(), 1);
        EXPECT_EQ(r->name(), QStringLiteral("宁德时代"));
    }
    EXPECT_EQ(a->searchWeight(), QStringLiteral("9"));
}

TEST_F(SecurityMasterRowsTest, ShortRowsGiveNothing)
{
    // One field short of the thirteen that the index row below has.
    QJsonArray twelve;
    for (int i = 0; i < 12; ++i)
        twelve.append(QStringLiteral("1"));
    EXPECT_FALSE(qv::securityChangeFromFeedRow(twelve));
    QJsonArray eight;
    for (int i = 0; i < 8; ++i)
        eight.append(QStringLiteral("1"));
    EXPECT_FALSE(qv::masterRowFromFileRow(eight, QString()));
    // A US index code read from the feed derives with its code.
    const QJsonArray spx{1, QStringLiteral("20001"), QStringLiteral("SPX"), QStringLiteral("标普"),
                         QStringLiteral("S&P"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
                         QStringLiteral(""), QStringLiteral("0"), QStringLiteral(""), QStringLiteral(""),
                         QStringLiteral("")};
    // The code must be in place when the type is decoded: 20001 with "SPX" gives 1, but with an
    // empty code it would give 202.
    EXPECT_EQ(qv::securityChangeFromFeedRow(spx)->model->stockType(), 1);
}
