// The column catalogue, the default sets of the columns types and the user's arrangements in
// the account's preferences, with the announcement that makes other lists of the type follow.
#include "core/base/QVNotificationCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "models/market/QVBaseMarketListModel.h"
#include "models/market/QVTableViewColumnsManager.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using Manager = QVTableViewColumnsManager;

QStringList idsOf(const Manager::Columns& columns)
{
    QStringList out;
    for (const auto& c : columns)
        out << c.value(Manager::kIdentifier).toString();
    return out;
}

QVariantList arrangement(QStringList ids, int width = 90)
{
    QVariantList out;
    for (const QString& id : ids)
        out.append(QVariantMap{{Manager::kIdentifier, id}, {Manager::kCurrentWidth, width}});
    return out;
}

void login(const QString& account = QStringLiteral("80000001"))
{
    QVPreferenceManager::setCurrentAccountProvider([account] { return account; });
}

TEST(ColumnsManager, Catalogue)
{
    Manager m;
    EXPECT_EQ(m.columnInfoMap().size(), 154);
    EXPECT_EQ(m.catalogueOrder().size(), 154);
    int right = 0, centre = 0;
    for (const auto& c : m.columnInfoMap()) {
        const QString a = c.value(Manager::kAligmentKey).toString();
        right += a == Manager::kAlignRight;
        centre += a == Manager::kAlignCenter;
    }
    EXPECT_EQ(right, 37);
    EXPECT_EQ(centre, 1);
    EXPECT_EQ(m.columnInfoMap().value(QStringLiteral("strikePrice")).value(Manager::kAligmentKey), Manager::kAlignCenter);
    const auto title = [&](const char* id) {
        return m.columnInfoMap().value(QString::fromLatin1(id)).value(Manager::kTitleKey).toString();
    };
    EXPECT_EQ(title("epsTTM"), QStringLiteral("每股收益\u1D40\u1D40\u1D39"));
    EXPECT_EQ(title("peTtm"), QStringLiteral("市盈率\u1D40\u1D40\u1D39"));
    EXPECT_EQ(title("impliedVolatili"), QStringLiteral("引伸波幅"));
    EXPECT_EQ(title("impliedVolatility"), QStringLiteral("隐含波动"));
    EXPECT_EQ(m.columnInfoMap().value(QStringLiteral("impliedVolatili")).value(Manager::kCurrentWidth).toInt(), 110);
    EXPECT_NE(title("hkTurnOverRatio"), title("hkTurnoverRatio"));
    EXPECT_FALSE(m.columnInfoMap().contains(QStringLiteral("noSuchColumn")));
}

TEST(ColumnsManager, DefaultSets)
{
    Manager m;
    struct Case {
        quint64 type;
        int count;
        const char* at3;
        const char* key;
    };
    const Case cases[] = {
        {0, 49, "lastPrice", "QVMarketNormalTableColumnsKey"},     {1, 56, "remarkNote", "QVMarketOptionalTableColumnsKey"},
        {2, 17, "lastPrice", "QVMarketIndexTableColumnsKey"},      {3, 49, "lastPrice", "QVMarketNormalTableColumnsKey"},
        {4, 15, "premiumLimited", "QVMarketHKAHTableColumnsKey"},  {5, 16, "highAndLowLimitedToHk", "QVMarketHKADRTableColumnsKey"},
        {6, 50, "marginFinance", "QVMarketHKFinancingColumnsKey"}, {7, 52, "marginFinance", "QVMarketUSFinancingColumnsKey"},
        {8, 50, "marginFinance", "QVMarketUSOnlyFinancingColumnsKey"},
        {9, 51, "marginRatio", "QVMarketUSSecuritiesLoangColumnsKey"},
        {10, 58, "overnightLastPrice", "QVMarketUSOverNightTradingColumnsKey"},
        {11, 19, "lastPrice", "QVMarketUSFuturesColumnsKey"},      {12, 19, "lastPrice", "QVMarketUSFuturesRelatedColumnsKey"},
        {13, 23, "lastPrice", "QVMarketHKFuturesTableColumnsKey"}, {14, 23, "lastPrice", "QVMarketHKFuturesRelatedColumnsKey"},
        {15, 34, "lastPrice", "QVFastWarrantTableColumnsKey"},     {16, 57, "lastPrice", "QVStrategyStockPickerTableColumnsKey"},
        {20, 19, "preIpoHighLowLimited", "QVAnalyzerNewStockTableColumnsKey"},
        {5000, 49, "lastPrice", "QVStockRelatedETFTableColumnsKey"}, {5001, 17, "lastPrice", "QVStockRelatedETFTableColumnsKey"},
        {10000, 20, "highAndLowLimited", "QVStrategyUSOptionColumnsNewKey"},
        {10100, 20, "theta", "QVMarketNormalTableColumnsKey"},   {77, 49, "lastPrice", "QVMarketNormalTableColumnsKey"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const QStringList ids = idsOf(m.getDefaultColumnsWithColumnType(c.type));
        EXPECT_EQ(ids.size(), c.count);
        EXPECT_EQ(ids.value(3), QString::fromLatin1(c.at3));
        EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
        EXPECT_EQ(Manager::getPreferenceKeyWithColumnType(c.type), QString::fromLatin1(c.key));
    }
    EXPECT_EQ(idsOf(m.usOptionOptionTColumnInfoes()).first(), QStringLiteral("timeValue"));
    const QStringList picker = idsOf(m.defaultPickerColumnInfoes());
    EXPECT_EQ(picker.indexOf(QStringLiteral("PE")), picker.indexOf(QStringLiteral("totalMarketCap")) + 1);
    EXPECT_EQ(picker.indexOf(QStringLiteral("fundFlowIn")), picker.indexOf(QStringLiteral("beta")) + 2);
}

TEST(ColumnsManager, StoredArrangements)
{
    login();
    Manager m;
    m.setColumnsType(0);
    QStringList ids = idsOf(m.defaultColumns());
    std::swap(ids[3], ids[10]);
    QVariantList stored = arrangement(ids);
    stored[0] = QVariantMap{{Manager::kIdentifier, ids[0]}}; // no width
    m.saveTableColumnsPreferenceWithColumns(stored);
    const auto read = m.getColumns();
    EXPECT_EQ(idsOf(read), ids);
    EXPECT_FALSE(read[0].contains(Manager::kCurrentWidth));
    EXPECT_EQ(read[1].value(Manager::kCurrentWidth).toInt(), 90);
    EXPECT_EQ(read[3].value(Manager::kTitleKey).toString(), QStringLiteral("成交量")); // titles from the catalogue
    // Board constituents share the arrangement of the ordinary lists.
    EXPECT_EQ(idsOf(m.getColumnsWithColumnsType(3)), ids);

    struct Bad {
        const char* why;
        QVariant value;
    };
    QStringList fewer = idsOf(m.defaultColumns());
    fewer.removeLast();
    QStringList more = idsOf(m.defaultColumns()) << QStringLiteral("remarkNote");
    QStringList repeated = idsOf(m.defaultColumns());
    repeated[5] = repeated[4];
    const Bad bad[] = {
        {"one column fewer", QVariantMap{{Manager::kColumnsInfoKey, arrangement(fewer)}}},
        {"one column more", QVariantMap{{Manager::kColumnsInfoKey, arrangement(more)}}},
        {"a repeated column", QVariantMap{{Manager::kColumnsInfoKey, arrangement(repeated)}}},
        {"not a map", QStringLiteral("columns")},
        {"an empty map", QVariantMap{}},
        {"no array", QVariantMap{{Manager::kColumnsInfoKey, QStringLiteral("x")}}},
        {"an empty array", QVariantMap{{Manager::kColumnsInfoKey, QVariantList{}}}},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.why);
        QVPreferenceManager::setPreferenceValue(b.value, Manager::getPreferenceKeyWithColumnType(0));
        EXPECT_EQ(idsOf(m.getColumns()), idsOf(m.defaultColumns()));
    }
}

TEST(ColumnsManager, RefusedSavesStoreAndAnnounceNothing)
{
    login();
    int announced = 0;
    QObject observer;
    QVNotificationCenter::defaultCenter().addObserver(&observer, Manager::kUpdateColumnsNotify,
                                                      [&](const QVNotification&) { ++announced; });
    Manager m;
    m.setColumnsType(6);
    QStringList lacking = idsOf(m.defaultHKFinancingColumns());
    lacking.removeAll(QStringLiteral("marginFinance"));
    m.saveTableColumnsPreferenceWithColumns(arrangement(lacking));
    m.saveTableColumnsPreferenceWithColumns({});
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(Manager::getPreferInfoWithType(6).isValid());
    // Type 5000 never stores.
    Manager etf;
    etf.setColumnsType(5000);
    etf.saveTableColumnsPreferenceWithColumns(arrangement(idsOf(etf.defaultColumns())));
    EXPECT_EQ(announced, 0);
    // The A-share margin list and the financing-only category share a set, not an arrangement.
    QStringList ids = idsOf(m.defaultHKFinancingColumns());
    std::swap(ids[4], ids[5]);
    m.saveTableColumnsPreferenceWithColumns(arrangement(ids));
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(idsOf(m.getColumnsWithColumnsType(6)), ids);
    EXPECT_EQ(idsOf(m.getColumnsWithColumnsType(8)), idsOf(m.defaultUSOnlyFinancingColumns()));
    // Saving another type through this manager compares with that type's set.
    QStringList boards = idsOf(m.defaultAllIndexColumns());
    std::swap(boards[3], boards[4]);
    m.saveTableColumnsPreferenceWithColumns(arrangement(boards), 2);
    EXPECT_EQ(idsOf(m.getColumnsWithColumnsType(2)), boards);
}

TEST(ColumnsManager, OtherListsOfTheTypeFollowASave)
{
    login();
    QVBaseMarketListModel saving, same, other;
    saving.setStockListType(1001);
    same.setStockListType(1002);
    other.setStockListType(2010);
    ASSERT_EQ(same.columnsManager().columnsType(), 0u);
    ASSERT_EQ(other.columnsManager().columnsType(), 10u);
    QStringList ids = idsOf(saving.columnsManager().defaultColumns());
    std::swap(ids[5], ids[6]);
    saving.columnsManager().saveTableColumnsPreferenceWithColumns(arrangement(ids));
    EXPECT_EQ(idsOf(same.columnInfoes()), ids);
    EXPECT_EQ(idsOf(saving.columnInfoes()), idsOf(saving.columnsManager().defaultColumns())); // not by the notice
    EXPECT_EQ(idsOf(other.columnInfoes()).size(), 58);
}

} // namespace
