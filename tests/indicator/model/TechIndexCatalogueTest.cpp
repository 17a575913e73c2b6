// The indicator catalogue of KLineCommon and the calculation dispatcher's gate and cache rules.
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "data/prefs/QVPreferenceManager.h"
#include "models/indicator/QVTechIndexItems.h"
#include "models/indicator/QVTechIndexModels.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "models/indicator/TechIndexFormulas.h"

#include <gtest/gtest.h>

namespace {

// The tests here pin the fixed indicator lists and names, the split of the stored on/off list into
// main and volume codes, and which formula runs with which parameters. TechCatalogue gives each
// test a fixed account and a default list, and Dispatcher builds on it by installing formulas that
// only log their arguments. Dispatcher rows therefore compare the text in ran with the expected
// calls, and no indicator is really computed. The last test stands apart and checks how single
// values turn into text and how records hold them.
class TechCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One test below clears the provider, so each test installs the account anew instead of
        // relying on what ran before it.
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000001"); });
        // This supplies the list for a key that holds nothing, which the "nothing stored" row
        // depends on.
        QVPreferenceManager::setDefaultValueSource(QString::fromLatin1(QVPreferenceManager::kKLineTechIdxCurrentTypes),
                                                   [] { return QVariant(KLineCommon::defaultTechIdxesTabArr()); });
    }
    static void storeList(const QVariantList& pairs)
    {
        QVPreferenceManager::setPreferenceValue(pairs, QString::fromLatin1(QVPreferenceManager::kKLineTechIdxCurrentTypes));
    }
    // Builds the stored form, one [code, enabled] pair per type in the given order. For example,
    // pairsOf({0, 1}, {1}) yields [[0, true], [1, false]]. A disabled code that is not in types
    // has no effect.
    static QVariantList pairsOf(const QList<qint64>& types, const QList<qint64>& disabled = {})
    {
        QVariantList out;
        // The inner list is wrapped in a QVariant to stay nested; appending a bare QVariantList
        // would add its two elements one after the other.
        for (qint64 t : types)
            out.append(QVariant(QVariantList{qlonglong(t), !disabled.contains(t)}));
        return out;
    }
};

} // namespace

TEST_F(TechCatalogue, FixedListsAndNames)
{
    // The comparisons are ordered, so these lists fix the sequence of the codes as well as their
    // membership: 6 main codes and 22 volume codes.
    const QList<qint64> mains{1000, 1002, 1001, 1003, 1004, 1005};
    const QList<qint64> vols{0, 8, 1, 2, 3, 16, 17, 18, 15, 4, 5, 6, 20, 21, 9, 10, 11, 12, 13, 14, 19, 7};
    EXPECT_EQ(KLineCommon::defaultMainAndVolIdxTypes(), mains + vols);
    // The main list ends with the extra code -1, which the combined default list above leaves out.
    EXPECT_EQ(KLineCommon::allMainIndexTypes(), mains + QList<qint64>{-1});
    EXPECT_EQ(KLineCommon::allVolIndexTypes(), vols);
    EXPECT_EQ(KLineCommon::allFSTechIndexTypes(), (QList<qint64>{1, 2, 3}));
    const QVariantList defaults = KLineCommon::defaultTechIdxesTabArr();
    // An assertion that stops the test, because first() below needs a list that is not empty. The
    // 28 is 6 main plus 22 volume codes.
    ASSERT_EQ(defaults.size(), 28);
    EXPECT_EQ(defaults.first().toList(), (QVariantList{qlonglong(1000), true}));

    EXPECT_TRUE(KLineCommon::isMainIndexTypes(-1));
    // 9000 has a name in the table below but belongs to neither group.
    EXPECT_FALSE(KLineCommon::isMainIndexTypes(9000));
    EXPECT_FALSE(KLineCommon::isVolIndexTypes(9000));
    EXPECT_TRUE(KLineCommon::isVolIndexTypes(21));

    // Codes with no indicator of their own, such as 27, 500, 999 and 1006, share the text of -1,
    // while -2 gives an empty string. Two codes may also share a name: 26 and 1005 both read BBI.
    const struct {
        qint64 type;
        const char* name;
    } names[] = {
        {0, "VOL"}, {15, "换手率"}, {16, "市盈率ᵀᵀᴹ"}, {17, "市净率MRQ"}, {18, "市销率ᵀᵀᴹ"}, {21, "IV"},
        {22, "EMA"}, {23, "BOLL"}, {26, "BBI"}, {27, "关闭全部"}, {500, "关闭全部"}, {999, "关闭全部"},
        {1005, "BBI"}, {1006, "关闭全部"}, {-1, "关闭全部"}, {-2, ""}, {9000, "筹码"},
    };
    for (const auto& c : names)
        EXPECT_EQ(KLineCommon::techIdxTipsWithType(c.type), QString::fromUtf8(c.name)) << c.type;
    // The superscripts are the modifier letters T, T, M.
    EXPECT_EQ(KLineCommon::techIdxTipsWithType(16).right(3), QString::fromUtf16(u"\u1D40\u1D40\u1D39"));
}

TEST_F(TechCatalogue, EnabledTypesFollowTheStoredListOnlyWhenItIsWhole)
{
    const QList<qint64> order = KLineCommon::defaultMainAndVolIdxTypes();
    QList<qint64> reordered = order;
    // The six main codes come first, so index 7 is the second volume code, 8.
    reordered.move(7, 0); // VOLV first
    const struct {
        const char* what;
        // An invalid QVariant stands for a key with nothing stored. The three malformed rows
        // switch code 1 off, yet 1 stays in their expected lists, which shows that such a list is
        // ignored as a whole.
        QVariant stored;
        QList<qint64> mains;
        QList<qint64> vols;
        // Expected when the last argument is true. In the final row the two moves give 8, 3, the
        // six main codes, 0, 1, 2, 16 and so on. Restricted to 1, 2 and 3 this reads 3, 1, 2, even
        // though 1 and 3 are off.
        QList<qint64> fsVols;
    } cases[] = {
        {"nothing stored", QVariant(), {1000, 1002, 1001, 1003, 1004, 1005},
         {0, 8, 1, 2, 3, 16, 17, 18, 15, 4, 5, 6, 20, 21, 9, 10, 11, 12, 13, 14, 19, 7}, {1, 2, 3}},
        {"27 pairs", pairsOf(order.mid(1), {1}), {1000, 1002, 1001, 1003, 1004, 1005},
         {0, 8, 1, 2, 3, 16, 17, 18, 15, 4, 5, 6, 20, 21, 9, 10, 11, 12, 13, 14, 19, 7}, {1, 2, 3}},
        {"29 pairs", pairsOf(order + QList<qint64>{9000}, {1}), {1000, 1002, 1001, 1003, 1004, 1005},
         {0, 8, 1, 2, 3, 16, 17, 18, 15, 4, 5, 6, 20, 21, 9, 10, 11, 12, 13, 14, 19, 7}, {1, 2, 3}},
        {"first entry not a pair", [&] { QVariantList l = pairsOf(order, {1}); l[0] = qlonglong(1000); return QVariant(l); }(),
         {1000, 1002, 1001, 1003, 1004, 1005},
         {0, 8, 1, 2, 3, 16, 17, 18, 15, 4, 5, 6, 20, 21, 9, 10, 11, 12, 13, 14, 19, 7}, {1, 2, 3}},
        // Stored order kept; disabled ones dropped on K-lines, kept on the time-sharing chart.
        {"reordered, MACD, RSI and BOLL off", [&] { QList<qint64> l = reordered; l.move(10, 1); return QVariant(pairsOf(l, {1, 3, 1002})); }(),
         {1000, 1001, 1003, 1004, 1005},
         {8, 0, 2, 16, 17, 18, 15, 4, 5, 6, 20, 21, 9, 10, 11, 12, 13, 14, 19, 7}, {3, 1, 2}},
    };
    for (const auto& c : cases) {
        storeList(c.stored.toList());
        // toList() on an invalid QVariant has just stored an empty list, so the key is removed to
        // make the row mean "nothing stored".
        if (!c.stored.isValid())
            QVPreferenceManager::removePreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kKLineTechIdxCurrentTypes));
        // The -5 entries show that the call replaces what the lists held; a call that merely
        // appended would leave them in front.
        QList<qint64> mains{-5}, vols{-5};
        KLineCommon::allValidMainIndexTypes(&mains, &vols, false);
        EXPECT_EQ(mains, c.mains) << c.what;
        EXPECT_EQ(vols, c.vols) << c.what;
        // The lists still hold the K-line result here, so the main list must be emptied actively
        // and not just left alone.
        KLineCommon::allValidMainIndexTypes(&mains, &vols, true);
        EXPECT_TRUE(mains.isEmpty()) << c.what;
        EXPECT_EQ(vols, c.fsVols) << c.what;
    }
}

namespace {

// A dispatcher test bench: records which formulas ran and with what.
class Dispatcher : public TechCatalogue {
protected:
    // Each formula that a row expects to run gets a recorder writing its name and parameters to
    // ran. Doubles go through QString::arg in its general format, so 80.0 is logged as "80".
    void SetUp() override
    {
        TechCatalogue::SetUp();
        qv::TechIndexFormulas f;
        f.volMa = [this](const auto&, qint64 a, qint64 b, qint64 c) { ran << QStringLiteral("VOL %1 %2 %3").arg(a).arg(b).arg(c); };
        f.macd = [this](auto, qint64 a, qint64 b, qint64 c) { ran << QStringLiteral("MACD %1 %2 %3").arg(a).arg(b).arg(c); };
        f.rsi = [this](auto, qint64 a, qint64 b, qint64 c, double u, double l) {
            ran << QStringLiteral("RSI %1 %2 %3 %4 %5").arg(a).arg(b).arg(c).arg(u).arg(l);
        };
        f.arbr = [this](auto, qint64 n) { ran << QStringLiteral("ARBR %1").arg(n); };
        f.cci = [this](auto, qint64 n) { ran << QStringLiteral("CCI %1").arg(n); };
        f.sar = [this](auto, qint64 n, double s, double m) { ran << QStringLiteral("SAR %1 %2 %3").arg(n).arg(s).arg(m); };
        f.ma = [this](auto, qint64 period, qint64 line) { ran << QStringLiteral("MA%1 %2").arg(line).arg(period); };
        f.vwap = [this](auto, bool forced) { ran << QStringLiteral("VWAP %1").arg(forced); };
        f.iv = [this](auto) { ran << QStringLiteral("IV"); };
        qv::TechIndexFormulas::install(f);
    }
    // Every call builds new records with nothing cached, so one row's cached values cannot leak
    // into another.
    static std::shared_ptr<KLineChartEntity> bars(int n = 3)
    {
        auto e = std::make_shared<KLineChartEntity>();
        e->entityType = 2;
        for (int i = 0; i < n; ++i)
            e->records.append(std::make_shared<KLineChartRecordEntity>());
        return e;
    }
    // Differs from bars() in both the record class and entityType, which keeps its default here.
    static std::shared_ptr<KLineChartEntity> minutes()
    {
        auto e = std::make_shared<KLineChartEntity>();
        for (int i = 0; i < 3; ++i)
            e->records.append(std::make_shared<TimeChartRecordEntity>());
        return e;
    }
    QStringList ran;
};

// The cast is valid only for entities made by bars(), and records must not be empty.
KLineChartRecordEntity* firstBar(const std::shared_ptr<KLineChartEntity>& e)
{
    return static_cast<KLineChartRecordEntity*>(e->records.first().get());
}

} // namespace

TEST_F(Dispatcher, GateAndCacheRules)
{
    const auto cachedMacd = [] {
        auto e = bars();
        e->records.first()->setMacdObj(std::make_shared<MACDItem>());
        return e;
    };
    const auto cachedSar = [] {
        auto e = bars();
        firstBar(e)->setSarObj(std::make_shared<SARItem>());
        return e;
    };
    const auto emptyCci = [] {
        auto e = bars();
        firstBar(e)->CCI = QStringLiteral(""); // empty text: not computed yet
        return e;
    };
    const auto filledCci = [] {
        auto e = bars();
        firstBar(e)->CCI = QStringLiteral("12.5");
        return e;
    };
    const auto cachedOnSecondOnly = [] {
        auto e = bars();
        e->records[1]->setMacdObj(std::make_shared<MACDItem>());
        return e;
    };
    const struct {
        const char* what;
        qint64 type;
        std::shared_ptr<KLineChartEntity> entity;
        // Forcing skips the cache but not the gate: cached MACD runs again, while ARBR on minutes
        // still does nothing.
        bool forced;
        QStringList expected;
    } cases[] = {
        {"VOL on minutes", 0, minutes(), false, {"VOL 5 10 20"}},
        {"MACD on minutes", 1, minutes(), false, {"MACD 12 26 9"}},
        {"ARBR on minutes", 4, minutes(), true, {}},
        {"ARBR on bars", 4, bars(), false, {"ARBR 26"}},
        {"RSI passes its reference lines", 3, bars(), false, {"RSI 6 12 24 80 20"}},
        {"cached MACD", 1, cachedMacd(), false, {}},
        {"cached MACD forced", 1, cachedMacd(), true, {"MACD 12 26 9"}},
        {"only the first record counts", 1, cachedOnSecondOnly(), false, {"MACD 12 26 9"}},
        {"cached SAR", 1003, cachedSar(), false, {}},
        {"SAR", 1003, bars(), false, {"SAR 4 2 20"}},
        {"empty CCI text", 5, emptyCci(), false, {"CCI 14"}},
        {"CCI text present", 5, filledCci(), false, {}},
        {"MA runs every line", 1000, bars(), false,
         {"MA1 5", "MA2 10", "MA3 20", "MA4 60", "MA5 120", "MA6 250", "MA7 500"}},
        {"VWAP gets the flag", 1004, bars(), true, {"VWAP 1"}},
        {"IV fetches no model", 21, bars(), false, {"IV"}},
        {"VOLV is not computed here", 8, bars(), true, {}},
        {"chips", 9000, bars(), true, {}},
        {"code 22", 22, bars(), true, {}},
        {"code -2", -2, bars(), true, {}},
        {"none", -1, std::make_shared<KLineChartEntity>(), true, {}},
        {"no records", 1, std::make_shared<KLineChartEntity>(), true, {}},
    };
    for (const auto& c : cases) {
        ran.clear();
        bool refreshed = false;
        // The refresh callback must stay silent in every row, whether a formula ran or not.
        KLineCommon::_calculateTechIndex(c.type, c.entity.get(), c.forced, [&] { refreshed = true; });
        EXPECT_EQ(ran, c.expected) << c.what;
        EXPECT_FALSE(refreshed) << c.what;
    }
}

TEST_F(Dispatcher, ParametersComeFromTheAccountsModelAndReadZeroWithoutOne)
{
    QVTechPreferenceStore& store = QVTechPreferenceStore::shareStore();
    store.modelForKey<QVTechIndexMACDModel>(QStringLiteral("MACD"))->setShortPeriod(7);
    // The temporary entity lives until the end of the full expression, so the raw pointer holds
    // for the whole call. Its bars are new, so no cache stops the formula.
    KLineCommon::_calculateTechIndex(1, bars().get(), false);
    // No account: the store runs on the defaults, which a caller's change never reaches.
    QVPreferenceManager::setCurrentAccountProvider({});
    // The reset follows the provider change, so the store starts afresh with no account. The next
    // call then logs 12, not the 7 set above.
    QVTechPreferenceStore::resetForTesting();
    KLineCommon::_calculateTechIndex(1, bars().get(), false);
    EXPECT_EQ(ran, (QStringList{"MACD 7 26 9", "MACD 12 26 9"}));
}

TEST(TechIndexItems, ValuesAreNumbersWithAnEmptyStateAndTextOnDemand)
{
    // The default format fits 16 significant digits: 0.1 + 0.2 is 0.30000000000000004 at 17 digits
    // but 0.3 at 16.
    const struct {
        TechValue value;
        const char* text;
    } cases[] = {
        {TechValue(), ""},
        {TechValue(1.0 / 3), "0.3333333333333333"},
        {TechValue(0.1 + 0.2), "0.3"},
        {TechValue(12.0), "12"},
        {TechValue(-1.5e-7), "-1.5e-07"},
        {TechValue(10.123456789, TechValue::Format::SixDecimals), "10.123457"},
        {TechValue(12345.5, TechValue::Format::Whole), "12346"},
        {TechValue(0, TechValue::Format::Whole), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.text(), QString::fromLatin1(c.text));
    EXPECT_TRUE(TechValue().isEmpty());
    // Zero is a real value, so emptiness cannot be tested by comparing with 0.
    EXPECT_FALSE(TechValue(0.0).isEmpty());

    // A fresh record carries no value objects; MA lines are filled one by one into one object.
    KLineChartRecordEntity bar;
    EXPECT_FALSE(bar.macdObj());
    EXPECT_FALSE(bar.maObj());
    auto ma = std::make_shared<MAItem>();
    bar.setMaObj(ma);
    *bar.maObj()->line(1) = TechValue(5.0);
    *bar.maObj()->line(3) = TechValue(7.0);
    *bar.maObj()->line(1) = TechValue(6.0);
    EXPECT_EQ(bar.maObj()->ma1.text(), u"6");
    EXPECT_EQ(bar.maObj()->ma3.text(), u"7");
    EXPECT_TRUE(bar.maObj()->ma2.isEmpty());
    // Lines are numbered 1 to 7. Outside that range line() returns null, so a computed number
    // needs a check before it is dereferenced.
    EXPECT_EQ(ma->line(0), nullptr);
    EXPECT_EQ(ma->line(8), nullptr);
    VOLVItem volv;
    EXPECT_EQ(volv.vvolText(), u"--");
}
