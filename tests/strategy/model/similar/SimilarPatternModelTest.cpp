// Similar K-line result rows and the saved K-line patterns of an account.
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "strategy/model/similar/QVKPatternItem.h"
#include "strategy/model/similar/QVSimilarKLineModel.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Changes the language of the shared client config for one scope. That config outlives the test,
// so without the restore in the destructor a later test would run in whatever language was set
// last.
struct LanguageGuard {
    // The member initialiser runs before the constructor body, so this reads the language in force
    // before the body replaces it.
    qint64 saved = QVClientConfig::shareClientConfig().localizedType();
    explicit LanguageGuard(qint64 lang) { QVClientConfig::shareClientConfig().setLocalizedType(lang); }
    ~LanguageGuard() { QVClientConfig::shareClientConfig().setLocalizedType(saved); }
};

} // namespace

TEST(SimilarKLineModel, CodeShowAndNamesFollowTheRowAndTheInterfaceLanguage)
{
    // The shown code is the part before the first dot: "A.B.C" gives "A", and ".HK" gives an empty
    // text because nothing stands before its dot.
    const struct {
        const char* code;
        const char* shown;
    } codes[] = {{"00700.HK", "00700"}, {"AAPL", "AAPL"}, {"600519.SH", "600519"}, {".HK", ""}, {"A.B.C", "A"}};
    for (const auto& c : codes) {
        QVSimilarKLineModel m;
        m.setStockCode(QString::fromLatin1(c.code));
        EXPECT_EQ(m.codeShow(), QString::fromLatin1(c.shown)) << c.code;
        m.setStockCode(QString());
        EXPECT_EQ(m.codeShow(), QString::fromLatin1(c.shown)) << "an empty code keeps " << c.code;
    }

    // Keys become fields of the row, and a key without a field, such as unknownKey, must not
    // disturb the others. The degree arrives as a number and is rounded for display: 92.3061 shows
    // as 92.31%.
    const auto row = QVSimilarKLineModel::modelWithDict(QJsonObject{
        {"stockCode", "00700.HK"}, {"stockName", "简"}, {"stockNameTc", "繁"}, {"dataType", "10000"},
        {"startDate", "20250102"}, {"endDate", "20250401"}, {"forecastEndDate", "20250501"},
        {"matchingDegree", 92.3061}, {"forecastPercentageGain", "-3.5"}, {"unknownKey", "x"}});
    EXPECT_EQ(row->codeShow(), "00700");
    EXPECT_EQ(row->matchingDegreeText(), "92.31%");
    EXPECT_EQ(row->forecastPercentageGain, "-3.5");
    EXPECT_EQ(row->forecastEndDate, "20250501");
    EXPECT_FALSE(row->entity);
    // Language 0 reads stockName and 1 reads stockNameTc. The row has no name for 2 or 7, and the
    // result is then empty rather than a fall back to one of the other names.
    const struct {
        qint64 lang;
        QString name;
    } names[] = {{0, QStringLiteral("简")}, {1, QStringLiteral("繁")}, {2, QString()}, {7, QString()}};
    for (const auto& n : names) {
        LanguageGuard lang(n.lang);
        EXPECT_EQ(row->securityName(), n.name) << n.lang;
    }

    QVSimilarChartRecord bar;
    EXPECT_EQ(bar.increaseNumber(), 0); // empty reads as no change
    // Six decimals are kept: 0.0123454 loses its seventh digit, a 4, and becomes 0.012345.
    bar.increase = QVSimilarChartRecord::fractionText(0.0123454);
    EXPECT_EQ(bar.increase, "0.012345");
}

// A service that writes its numbers as JSON numbers: each becomes the text it stands for,
// dates of eight digits and codes of digits included, not a rounded or exponent form.
TEST(SimilarKLineModel, NumbersOfTheAnswerReadAsTheirWholeText)
{
    // Qt's default number text has six significant digits, which would turn 20250523 into
    // 2.02505e+07 and 97.254321 into 97.2543. These values are long enough to show such a loss.
    const auto row = QVSimilarKLineModel::modelWithDict(QJsonObject{
        {"stockCode", "00700.HK"}, {"dataType", 10000}, {"startDate", 20250523}, {"endDate", 20250704},
        {"forecastEndDate", 20250801}, {"matchingDegree", 97.254321}, {"forecastPercentageGain", -3.2}});
    EXPECT_EQ(row->dataType, "10000");
    EXPECT_EQ(row->startDate, "20250523");
    EXPECT_EQ(row->endDate, "20250704");
    EXPECT_EQ(row->forecastEndDate, "20250801");
    EXPECT_EQ(row->matchingDegree, "97.254321");
    EXPECT_EQ(row->forecastPercentageGain, "-3.2");
}

namespace {

// Gives each test an account with an empty pattern list, because the store works on the
// preferences of the current account.
class PatternStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The account has to be set before the list is cleared: without one the store has no list
        // to write to.
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000146"); });
        QVKPatternStore::setPatterns({});
    }
    void TearDown() override
    {
        // Removed before the provider is cleared, since the saved list belongs to the account.
        QVPreferenceManager::removePreferenceValueByKey(QLatin1String(QVKPatternStore::kPreferenceKey));
        QVPreferenceManager::setCurrentAccountProvider({});
        QVDataCenter::resetForTesting();
    }

    // Builds n bars whose prices rise by one per bar. Three bars close at 10, 11 and 12, and bar 1
    // has no low, so every list of two or more bars also covers a missing figure.
    static QList<std::shared_ptr<QVChartRecord>> bars(int n)
    {
        QList<std::shared_ptr<QVChartRecord>> out;
        for (int i = 0; i < n; ++i) {
            auto b = std::make_shared<KLineChartRecordEntity>();
            b->price = QString::number(10 + i);
            b->open = QString::number(9.5 + i);
            b->high = QString::number(11 + i);
            b->low = i == 1 ? QString() : QString::number(9 + i);
            out << b;
        }
        return out;
    }
    // Only the Chinese name is filled in. The English one stays empty, which the record test
    // relies on.
    static QVKPatternRequest request()
    {
        QVKPatternRequest r;
        r.count = 3;
        r.startDate = QStringLiteral("20250102");
        r.endDate = QStringLiteral("20250106");
        r.paramDate = QStringLiteral("0");
        r.paramMarket = QStringLiteral("STOCK");
        r.stockCode = QStringLiteral("00700.HK");
        r.stockType = QStringLiteral("10000");
        r.codeShowed = QStringLiteral("00700");
        r.cnName = QStringLiteral("简");
        return r;
    }
    // The stock code is the same in each record made here, so the second alone decides the
    // identity: two records with the same second share a sid whatever their names are.
    static QVariantMap named(const QString& name, int second)
    {
        return QVKPatternStore::recordOf(bars(3), name, request(), QDateTime(QDate(2026, 12, 20), QTime(5, 0, second)));
    }
    static QStringList names()
    {
        QStringList out;
        for (const QVariant& v : QVKPatternStore::patterns())
            out << v.toMap().value(QStringLiteral("patternName")).toString();
        return out;
    }
};

} // namespace

TEST_F(PatternStore, RecordKeepsBarsParametersAndAnIdentityOfCodeAndTime)
{
    // A pattern without a name gives an empty record, and save() refuses an empty record.
    EXPECT_TRUE(QVKPatternStore::recordOf(bars(3), QString(), request(), QDateTime::currentDateTime()).isEmpty());
    const QVariantMap r = named(QStringLiteral("头肩底"), 7);
    const QVariantMap kline = r.value("kline").toMap();
    EXPECT_EQ(kline.value("c").toStringList(), (QStringList{"10", "11", "12"}));
    EXPECT_EQ(kline.value("l").toStringList(), (QStringList{"9", "0", "11"})); // a missing low is "0"
    EXPECT_EQ(r.value("req").toMap().value("count").toString(), "3");
    EXPECT_EQ(r.value("sCNCodeName").toString(), "00700 简");
    // With no English name the separating space still remains after the code.
    EXPECT_EQ(r.value("sENCodeName").toString(), "00700 ");
    EXPECT_EQ(r.value("sid").toString(), "00700.HK " + r.value("date").toString());
    EXPECT_TRUE(r.value("date").toString().startsWith("2026-12-20 05:00:07"));

    // Loaded back: dates with slashes, a record per close.
    QVDataCenter::resetForTesting();
    // The data centre has just been reset, so the stock model checked below has to result from
    // loading this record.
    const QVKPatternItem item = QVKPatternItem::patternItemWithData(r);
    EXPECT_EQ(item.startDate, "2025/01/02");
    EXPECT_EQ(item.matchingCount, "3");
    EXPECT_EQ(item.paramMarket, "STOCK");
    ASSERT_EQ(item.kEntity->records.size(), 3);
    EXPECT_EQ(item.kEntity->records[2]->price, "12");
    EXPECT_EQ(item.kEntity->records[1]->asKLineBar()->open, "10.5");
    ASSERT_TRUE(item.kEntity->stockModel);
    EXPECT_EQ(item.kEntity->stockModel->securityCode(), "00700.HK");
}

TEST_F(PatternStore, ShortArraysAndOtherDateLengthsReadAsStored)
{
    // The number of closes decides the number of bars. Here three closes meet one open and no
    // highs or lows, so bar 0 keeps its open of 0.9 and each figure that is missing reads as "0".
    const QVariantMap r{{"kline", QVariantMap{{"c", QVariantList{"1", "2", "3"}}, {"o", QVariantList{"0.9"}}}},
                        {"req", QVariantMap{{"startDate", "2025-01-02"}, {"endDate", "20250106"}}}};
    const QVKPatternItem item = QVKPatternItem::patternItemWithData(r);
    ASSERT_EQ(item.kEntity->records.size(), 3);
    const auto* last = item.kEntity->records[2]->asKLineBar();
    EXPECT_EQ(last->open, "0");
    EXPECT_EQ(last->high, "0");
    EXPECT_EQ(last->low, "0");
    EXPECT_EQ(item.kEntity->records[0]->asKLineBar()->open, "0.9");
    // Only a date of eight characters gets slashes; this one has ten and stays as stored.
    EXPECT_EQ(item.startDate, "2025-01-02");
    EXPECT_EQ(item.endDate, "2025/01/06");
    // An empty record still gives an item with an entity, so callers can read its records without
    // a null check.
    EXPECT_TRUE(QVKPatternItem::patternItemWithData({}).kEntity->records.isEmpty());
}

TEST_F(PatternStore, SavesNewestFirstReplacesByIdentityAndStopsAtOneHundred)
{
    ASSERT_TRUE(QVKPatternStore::save(named("a", 1)));
    ASSERT_TRUE(QVKPatternStore::save(named("b", 2)));
    // New records go to the front, so after saving a and then b the last entry is a.
    const QString sidA = QVKPatternStore::patterns().last().toMap().value("sid").toString();
    // Saving again under a's identity removes a and puts the new one first with a new identity.
    ASSERT_TRUE(QVKPatternStore::save(named("a2", 3), sidA));
    EXPECT_EQ(names(), (QStringList{"a2", "b"}));
    EXPECT_NE(QVKPatternStore::patterns().first().toMap().value("sid").toString(), sidA);
    EXPECT_FALSE(QVKPatternStore::save({}));

    QVariantList full;
    // The remainder keeps the seconds valid for QTime. Records 0 and 60 therefore share a sid,
    // which does not matter here because setPatterns stores the list as given.
    for (int i = 0; i < 100; ++i)
        full << named(QString::number(i), i % 60);
    QVKPatternStore::setPatterns(full);
    EXPECT_FALSE(QVKPatternStore::canSave());
    // The limit is checked before the replacement: even a save that would remove one record and
    // add one is refused at 100.
    EXPECT_FALSE(QVKPatternStore::save(named("x", 5), full[0].toMap().value("sid").toString()));
    EXPECT_EQ(QVKPatternStore::patterns().size(), 100);

    // Another account sees its own list; no account sees none and stores nothing.
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000147"); });
    // The account is asked for at each access, so changing the provider is enough to switch lists.
    EXPECT_TRUE(QVKPatternStore::patterns().isEmpty());
    QVPreferenceManager::setCurrentAccountProvider({});
    EXPECT_FALSE(QVKPatternStore::save(named("y", 1)));
    EXPECT_TRUE(QVKPatternStore::patterns().isEmpty());
}

TEST_F(PatternStore, DeleteTakesTheFirstOfEqualIdentities)
{
    QVariantMap first = named("first", 1), second = named("second", 1);
    ASSERT_EQ(first.value("sid"), second.value("sid"));
    QVKPatternStore::setPatterns({first, named("other", 2), second});
    // An unknown or empty identity must leave the list alone.
    QVKPatternStore::deleteWithSid(QStringLiteral("no such"));
    QVKPatternStore::deleteWithSid(QString());
    EXPECT_EQ(names(), (QStringList{"first", "other", "second"}));
    // Both "first" and "second" match this sid. The first match is taken, and "second" survives
    // because its name makes it a different record.
    QVKPatternStore::deleteWithSid(first.value("sid").toString());
    EXPECT_EQ(names(), (QStringList{"other", "second"}));
    // A record equal in every key goes with it.
    QVKPatternStore::setPatterns({first, first, named("other", 2)});
    QVKPatternStore::deleteWithSid(first.value("sid").toString());
    EXPECT_EQ(names(), (QStringList{"other"}));
}

TEST_F(PatternStore, DragMovesTheRowToItsDropPosition)
{
    // The drop position counts in the list before the move, so it runs from 0 to the size. Moving
    // down, the removed row shifts the target by one: from 0 to 3, a is taken out and inserted at
    // 2, giving b, c, a.
    const struct {
        int from, drop;
        bool ok;
        QStringList after;
    } cases[] = {
        {0, 3, true, {"b", "c", "a"}},  // the first dropped at the end becomes the last
        {2, 0, true, {"c", "a", "b"}},  // the third dropped at the top becomes the first
        {1, 1, true, {"a", "b", "c"}},
        {0, 1, true, {"a", "b", "c"}},  // onto itself
        {0, 4, false, {"a", "b", "c"}}, // drop out of range
        {3, 0, false, {"a", "b", "c"}}, // no such row
        {-1, 0, false, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        // Filled again for each case because a successful move changes the stored list.
        QVKPatternStore::setPatterns({named("a", 1), named("b", 2), named("c", 3)});
        EXPECT_EQ(QVKPatternStore::move(c.from, c.drop), c.ok) << c.from << "->" << c.drop;
        EXPECT_EQ(names(), c.after) << c.from << "->" << c.drop;
    }
}
