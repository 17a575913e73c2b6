// The CCASS records and the participant directory: display rules as tables, the directory's names
// by language and its search (case-insensitive), the history line look-ups and copies.
#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "analysis/model/ccass/QVHistoryStockItemModel.h"
#include "analysis/model/ccass/QVParticipantHoldingStockModel.h"
#include "analysis/model/ccass/QVParticipantModel.h"
#include "analysis/model/ccass/QVRankingModel.h"
#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "core/common/CountString.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"

#include <gtest/gtest.h>

namespace {

// A null pointer becomes a null QString, not an empty one, so a table can write nullptr for an
// absent field. QString's == treats null and empty as equal, which is why some tests check
// isNull() as well.
QString ccassText(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// The directory, the data center and the client configuration are shared by the whole process, so
// what one test loads would be seen by the next without the resets here.
class CcassRecords : public ::testing::Test {
protected:
    // Empties the directory and the data center, then picks language 0, under which the directory
    // gives its simplified Chinese names. Tests that need other names switch the language
    // themselves.
    void SetUp() override
    {
        QVCountingQueryParticipantHandle::resetForTesting();
        QVDataCenter::resetForTesting();
        QVClientConfig::shareClientConfig().setLocalizedType(0);
    }
    // Some tests leave the language at 2 or 5. Putting it back to 0 keeps that from reaching tests
    // outside this fixture that run in the same process.
    void TearDown() override { QVClientConfig::shareClientConfig().setLocalizedType(0); }

    // Delivers a directory answer as the socket layer would.
    static void answerDirectory(const AllBrokerCodeNameListResponse& list, const QObject* owner = nullptr)
    {
        QVCountingQueryParticipantHandle& h = QVCountingQueryParticipantHandle::shareHandle();
        auto r = std::make_shared<PBResponse>();
        // The request id is made from an object, by default the directory itself, and that is how
        // the callback knows the answer as its own. Passing another owner builds an answer the
        // directory must ignore.
        r->set_requestid(CommonTools::generalRequestID(owner ? owner : &h).toStdString());
        qv::QVAnyPacking::pack(list, r->mutable_payload());
        // The callback is called directly, without a socket or an event loop, so a test can read
        // the directory on the next line. The response travels as a shared pointer inside a
        // QVariant, under the key the callback reads.
        h.participantListCallback(QVNotification(
            QString(), nullptr,
            {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}}));
    }
    // Give "" for a name that is missing, not nullptr: the protobuf string setters build a
    // std::string from the pointer and cannot take null.
    static void add(AllBrokerCodeNameListResponse& list, const char* code, const char* name, const char* hk,
                    const char* en, const char* shortName = "", const char* shortHk = "", const char* shortEn = "")
    {
        BrokerVo* b = list.add_brokerlist();
        b->set_code(code);
        b->set_name(name);
        b->set_hkname(hk);
        b->set_enname(en);
        b->set_shortname(shortName);
        b->set_shorthkname(shortHk);
        b->set_shortenname(shortEn);
    }
    // The four entries differ in which names they have: all three scripts, an upper-case English
    // name, simplified only, English only. Their order matters too, because the search returns
    // hits in list order and one test cuts the result after two.
    static AllBrokerCodeNameListResponse sample()
    {
        AllBrokerCodeNameListResponse list;
        add(list, "C00019", "澄湾银行(托管)", "澄灣銀行(託管)", "Chengwan Bank Custody", "澄湾银行", "澄灣銀行",
            "Chengwan Bank");
        add(list, "B01021", "砚池证券", "硯池證券", "YANCHI SECURITIES", "砚池", "硯池", "YANCHI SEC");
        add(list, "B01146", "岫云证券", "", "", "岫云", "", "");
        add(list, "A00001", "", "", "Qiongzhi Clearing", "", "", "Qiongzhi");
        return list;
    }
    // No result and an empty result both come out as an empty list here. A test that must tell
    // them apart has to look at the optional itself.
    static QStringList codes(const std::optional<QList<QVParticipantModel>>& hits)
    {
        QStringList out;
        if (hits)
            for (const QVParticipantModel& m : *hits)
                out << m.participantCode();
        return out;
    }
};

} // namespace

// Each raw text is put through the three static rules independently, so one row shows how the same
// input reads as a count, as a percentage and as a date.
TEST_F(CcassRecords, ParticipantDisplayRules)
{
    struct Row {
        const char* raw;
        const char* count;   // rule 1
        const char* percent; // rule 2 (null: absent)
        const char* date;    // rule 3 (null: absent)
    };
    // The count drops the fraction, so "-0.5" gives "0" without a sign, and reads only the leading
    // number, so "2024-03-28" gives "2,024". The percentage appends % to whatever text is there,
    // even "abc". The date needs the dashed form: "20240328" gives null.
    const Row rows[] = {
        {"1234567", "1,234,567", "1234567%", nullptr},
        {"1234567.89", "1,234,567", "1234567.89%", nullptr},
        {"-1200", "-1,200", "-1200%", nullptr},
        {"-0.5", "0", "-0.5%", nullptr},
        {"0.5", "0", "0.5%", nullptr},
        {"abc", "0", "abc%", nullptr},
        {nullptr, "0", nullptr, nullptr},
        {"2024-03-28", "2,024", "2024-03-28%", "2024/03/28"},
        {"20240328", "20,240,328", "20240328%", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.raw ? r.raw : "(absent)");
        EXPECT_EQ(QVParticipantModel::shareCountShow(ccassText(r.raw)), ccassText(r.count));
        EXPECT_EQ(QVParticipantModel::percentShow(ccassText(r.raw)), ccassText(r.percent));
        // The comparison above also passes for an empty string, so null is checked separately: an
        // absent value must stay absent and not turn into "" or a lone %.
        EXPECT_EQ(QVParticipantModel::percentShow(ccassText(r.raw)).isNull(), r.percent == nullptr);
        EXPECT_EQ(QVParticipantModel::dateShow(ccassText(r.raw)).isNull(), r.date == nullptr);
        if (r.date)
            EXPECT_EQ(QVParticipantModel::dateShow(ccassText(r.raw)), ccassText(r.date));
    }
    // This factory takes just a code, a name and a short name. The holding fields must be null
    // afterwards, not "0", so that a directory entry cannot be mistaken for a holder with no
    // shares.
    const QVParticipantModel identity = QVParticipantModel::participantWithCode("C00019", "n", "s");
    EXPECT_TRUE(identity.holdingCount().isNull() && identity.holdingPercentShow().isNull()
                && identity.tradeDate().isNull())
        << "holding fields stay absent";
}

// Three cases of one factory: a code the directory knows takes the directory's names, an unknown
// code takes none, and a row without a code keeps the name from the message.
TEST_F(CcassRecords, HolderRowTakesDirectoryNamesOrItsOwn)
{
    // The directory has to be filled before the row is built. Without it B01021 would be as
    // unknown as B09999 below.
    answerDirectory(sample());
    Broker known;
    known.set_brokercode("B01021");
    // Differs from the directory's name on purpose, so the checks show which source was used.
    known.set_brokername("server name");
    known.set_holdingcount("1234567.89");
    known.set_change("-1200");
    known.set_holdingpercent("12.34");
    known.set_stake("-0.05");
    known.set_holdingdate("2024-03-28");
    known.set_tradedate("2024-03-28");
    const QVParticipantModel m = QVParticipantModel::modelWithBroker(known);
    EXPECT_EQ(m.participantName(), u"砚池证券");
    EXPECT_EQ(m.participantShortName(), u"砚池");
    // The share count loses its fraction (1234567.89 gives 1,234,567), while the percentages keep
    // their text as sent, sign included.
    EXPECT_EQ(m.holdingCountShow(), u"1,234,567");
    EXPECT_EQ(m.holdingChangeCountShow(), u"-1,200");
    EXPECT_EQ(m.holdingPercentShow(), u"12.34%");
    EXPECT_EQ(m.changePercentShow(), u"-0.05%");
    EXPECT_EQ(m.holdingDateShow(), u"2024/03/28");

    // Copying the message keeps the other fields the same, so the code alone accounts for the
    // different names.
    Broker unknown = known;
    unknown.set_brokercode("B09999");
    const QVParticipantModel u = QVParticipantModel::modelWithBroker(unknown);
    // The message still carries "server name", but it is not used as a fallback here. Ranking rows
    // behave differently and do keep the server's name.
    EXPECT_TRUE(u.participantName().isNull()) << "a code the directory lacks gets no names";
    Broker noCode = known;
    noCode.clear_brokercode();
    const QVParticipantModel n = QVParticipantModel::modelWithBroker(noCode);
    EXPECT_EQ(n.participantName(), u"server name");
    EXPECT_TRUE(n.participantShortName().isNull());
}

TEST_F(CcassRecords, HoldingStockRowCodesPercentagesAndNames)
{
    auto master = std::make_shared<QVStockModel>();
    master->setName(QStringLiteral("主档名称"));
    // The stock is stored under its code with the market suffix. The second half of the test asks
    // with plain "00700" and must still find it.
    QVDataCenter::shareInstance().setStock(master, QStringLiteral("00700.HK"));

    // The stake is left unset, which is what the check on the empty change percentage relies on.
    ShareholdingData d;
    d.set_sharecode("00700.HK");
    d.set_sharename("server name");
    d.set_holdingcount("1234567");
    d.set_change("-35000");
    d.set_marketvalue("1234567.5");
    d.set_holdingpercent("3.5");
    d.set_priceavg("301.2");
    d.set_tradedate("2024-03-28");
    QVParticipantHoldingStockModel m = QVParticipantHoldingStockModel::modelWithData(d);
    EXPECT_EQ(m.codeShow(), u"00700");
    EXPECT_EQ(m.name(), u"server name") << "simplified Chinese keeps the server's name";
    EXPECT_EQ(m.holdingCountShow(), u"1,234,567");
    EXPECT_EQ(m.holdingChangeCountShow(), u"-35,000");
    // Unlike share counts, the market value keeps its decimals when it is grouped.
    EXPECT_EQ(m.holdingValueShow(), u"1,234,567.5");
    EXPECT_EQ(m.holdingPercentShow(), u"3.5%");
    EXPECT_EQ(m.changePercentShow(), u"") << "a missing stake gives no lone %";
    // The message does carry a trade date, yet the row gives no display text for it.
    EXPECT_TRUE(m.tradeDateShow().isNull()) << "left to the table";

    d.set_sharecode("00700");
    QVClientConfig::shareClientConfig().setLocalizedType(2);
    // The row is built again so that both changes apply: the code without its suffix and language
    // 2. The master's name set above is Chinese, so seeing it here proves where the name came
    // from, not which language it is in.
    m = QVParticipantHoldingStockModel::modelWithData(d);
    EXPECT_EQ(m.codeShow(), u"00700") << "a code without a dot shows whole";
    EXPECT_EQ(m.name(), u"主档名称") << "other languages take the master's name";
}

// Setting a raw field also fills its display twin. Rule T groups the digits and keeps the
// fraction; rule A shortens an amount to four significant figures with a unit and then groups it.
TEST_F(CcassRecords, RankingTwinsByRulesTAndA)
{
    struct Row {
        const char* raw;
        const char* t;
    };
    // Rule T keeps "0.5" and the decimals of 1,234,567.891, where the participants' share count
    // would drop them. An absent value shows as empty text, not as "0".
    const Row rules[] = {
        {"1234567.891", "1,234,567.891"}, {"-1234", "-1,234"}, {"999", "999"}, {"0.5", "0.5"}, {nullptr, ""},
    };
    for (const Row& r : rules) {
        QVRankingModel m;
        m.setHollowAveragePrice(ccassText(r.raw));
        m.setShortSellShares(ccassText(r.raw));
        m.setWeekShortSellAmount(ccassText(r.raw));
        m.setRepoAveragePrice(ccassText(r.raw));
        for (const QString& twin : {m.hollowAveragePriceShow(), m.shortSellSharesShow(), m.weekShortSellAmountShow(),
                                    m.repoAveragePriceShow()})
            EXPECT_EQ(twin, ccassText(r.t)) << (r.raw ? r.raw : "(absent)");
    }
    // Rule A reads single precision first: 123456789 becomes 123456792 before it is scaled.
    const char* amounts[] = {"123456789", "-98765.4", "abc", "0"};
    for (const char* a : amounts) {
        QVRankingModel m;
        m.setHollowPrice(ccassText(a));
        m.setRepoPrice(ccassText(a));
        // The expected text is made with the same helpers, so this loop checks the order of the
        // steps: text to float, float to four figures, then grouping. "abc" fails to parse and
        // counts as 0.
        const QString expected = qv::CountString::thousandNum(KLineCommon::fourSignificantFigures(float(ccassText(a).toFloat())));
        EXPECT_EQ(m.hollowPriceShow(), expected) << a;
        EXPECT_EQ(m.repoPriceShow(), expected) << a;
    }
    // Amounts of thousands of 万 keep their figures whole: 72,652,856.50 is 7265万, grouped "7,265万"
    // (never "72,65万", which reads as a tenth of it).
    {
        // These expectations are fixed texts, so they would also catch a mistake inside the
        // helpers. 72652856.50 divided by 10,000 is 7265.28565, which is cut to 7265 and grouped
        // as 7,265.
        QVRankingModel big;
        big.setHollowPrice(QStringLiteral("72652856.50"));
        EXPECT_EQ(big.hollowPriceShow(), u"7,265万");
        big.setRepoPrice(QStringLiteral("19223988.00"));
        EXPECT_EQ(big.repoPriceShow(), u"1,922万");
    }
    QVRankingModel m;
    m.setHollowPrice(QStringLiteral("123456789"));
    // Floats of this size are 8 apart, which is how 123456789 becomes 123456792. The expected text
    // skips the grouping step, so grouping must leave this one unchanged.
    EXPECT_EQ(m.hollowPriceShow(), KLineCommon::fourSignificantFigures(123456792.0L));
    // The raw setter overwrites the twin, so a caller with its own display text must set the raw
    // field first and the twin after it.
    m.setHollowPriceShow(QStringLiteral("set"));
    EXPECT_EQ(m.hollowPriceShow(), u"set") << "a twin set directly stays";
    m.setHollowPrice(QStringLiteral("1"));
    EXPECT_NE(m.hollowPriceShow(), u"set") << "until its raw field is set again";
}

TEST_F(CcassRecords, RankingRowsTakeMasterAndDirectoryNames)
{
    answerDirectory(sample());
    auto master = std::make_shared<QVStockModel>();
    master->setName(QStringLiteral("主档名称"));
    QVDataCenter::shareInstance().setStock(master, QStringLiteral("00700.HK"));
    Change c;
    // The change names the stock without its market suffix, while the master holds it as 00700.HK;
    // the look-up has to bridge the two.
    c.set_sharecode("00700");
    c.set_sharename("server");
    c.set_brokercode("B01021");
    c.set_brokername("server broker");
    c.set_stake("0.12");
    c.set_change("1000");
    QVRankingModel m = QVRankingModel::modelWithChange(c);
    EXPECT_EQ(m.stockName(), u"主档名称");
    // Ranking rows take the directory's short name, not the full 砚池证券 that holder rows show.
    EXPECT_EQ(m.participantName(), u"砚池");
    // The change percentage is filled from the stake field and kept raw, with no % added.
    EXPECT_EQ(m.changePercent(), u"0.12");
    // Both codes are now unknown, so both names fall back to the ones the message carries.
    c.set_sharecode("88888");
    c.set_brokercode("B09999");
    m = QVRankingModel::modelWithChange(c);
    EXPECT_EQ(m.stockName(), u"server") << "a code the master lacks keeps the server's name";
    EXPECT_EQ(m.participantName(), u"server broker") << "a participant the directory lacks";
}

TEST_F(CcassRecords, DirectoryNamesByLanguageWithFallbacks)
{
    answerDirectory(sample());
    struct Row {
        qint64 language;
        const char* code;
        const char* name;
        const char* shortName;
    };
    // An empty name falls back to another language: B01146 has simplified names only and shows
    // them under 1 and 2, while A00001 has English only and shows it under 0. An unknown language
    // such as 5 still finds the participant, but with empty names.
    const Row rows[] = {
        {0, "C00019", "澄湾银行(托管)", "澄湾银行"},
        {1, "C00019", "澄灣銀行(託管)", "澄灣銀行"},
        {2, "C00019", "Chengwan Bank Custody", "Chengwan Bank"},
        {2, "B01146", "岫云证券", "岫云"},   // English and traditional empty: simplified
        {1, "B01146", "岫云证券", "岫云"},
        {0, "A00001", "Qiongzhi Clearing", "Qiongzhi"},
        {5, "C00019", "", ""}, // no language: no names
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.language) + r.code);
        // The directory was answered once, before any switch, so names must be picked at look-up
        // time. A language change needs no new answer.
        QVClientConfig::shareClientConfig().setLocalizedType(r.language);
        const auto m = QVCountingQueryParticipantHandle::searchPaticipantWithParticipantCode(ccassText(r.code));
        // Stops the test before the result is dereferenced.
        ASSERT_TRUE(m);
        EXPECT_EQ(m->participantName(), ccassText(r.name));
        EXPECT_EQ(m->participantShortName(), ccassText(r.shortName));
    }
    EXPECT_FALSE(QVCountingQueryParticipantHandle::searchPaticipantWithParticipantCode(QStringLiteral("B00000")));
    EXPECT_TRUE(QVCountingQueryParticipantHandle::searchRankingInfoWithParticipantCode(QStringLiteral("B00000")).isNull());
}

TEST_F(CcassRecords, DirectorySearchIgnoresCaseAndBackslashes)
{
    answerDirectory(sample());
    struct Row {
        const char* text;
        QStringList codes;
    };
    // The text may match the code or a name in any script, whatever the current language: 硯池 is
    // found although language 0 is set. The C++ literal for the backslash row is the text
    // \y\anchi, which becomes "yanchi" once the backslashes are removed.
    const Row rows[] = {
        {"c000", {"C00019"}},
        {"b01", {"B01021", "B01146"}},
        {"chengwan", {"C00019"}}, // a mixed-case name found in lower case
        {"BANK", {"C00019"}},
        {"securities", {"B01021"}},
        {"硯池", {"B01021"}},
        {"\\y\\anchi", {"B01021"}},
        {"Qiongzhi", {"A00001"}},
        {"nobody", {}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(codes(QVCountingQueryParticipantHandle::searchWithParticipantString(ccassText(r.text), 100)), r.codes)
            << r.text;
    // The literal holds two backslashes. Nothing is left after removing them, and an empty text
    // gives no result at all instead of matching every participant.
    EXPECT_FALSE(QVCountingQueryParticipantHandle::searchWithParticipantString(QStringLiteral("\\\\"), 100))
        << "only backslashes: nothing";
    EXPECT_FALSE(QVCountingQueryParticipantHandle::searchWithParticipantString(QString(), 100));
    // All four codes contain a 0, so the limit of 2 decides the result: the first two entries as
    // the server listed them, not sorted by code.
    EXPECT_EQ(codes(QVCountingQueryParticipantHandle::searchWithParticipantString(QStringLiteral("0"), 2)),
              (QStringList{"C00019", "B01021"}))
        << "the first maxCount in list order";
    // The match looks at the named field alone. 岫 occurs in simplified names, so asking for it
    // under the English key finds nothing.
    EXPECT_TRUE(QVCountingQueryParticipantHandle::matchContainWithKey(QStringLiteral("enName"), QStringLiteral("岫"))
                    .isEmpty());

    // A hit whose code left the cache gets empty names.
    QVCountingQueryParticipantHandle::shareHandle().purgeCachedCode(QStringLiteral("B01021"));
    // The list still holds the participant, so it is found, but its names come from the cache by
    // code, where it is gone. A hit is therefore no promise that there is a name.
    const auto hits = QVCountingQueryParticipantHandle::searchWithParticipantString(QStringLiteral("yanchi"), 100);
    ASSERT_TRUE(hits && hits->size() == 1);
    EXPECT_TRUE(hits->first().participantName().isNull() && hits->first().participantShortName().isNull());
}

// The directory keeps two stores: the list, which an answer replaces, and the cache by code, which
// outlives the replacement. Search reads the list; look-up by code reads the cache.
TEST_F(CcassRecords, DirectoryAnswersReplaceTheListButTheCacheKeepsCodes)
{
    EXPECT_FALSE(QVCountingQueryParticipantHandle::searchPaticipantWithParticipantCode(QStringLiteral("C00019")))
        << "nothing before the first answer";
    answerDirectory(sample());
    AllBrokerCodeNameListResponse shorter;
    add(shorter, "B01021", "砚池证券", "硯池證券", "YANCHI SECURITIES");
    answerDirectory(shorter);
    // One entry, not four: the second answer replaces the first and is not merged into it.
    EXPECT_EQ(QVCountingQueryParticipantHandle::shareHandle().participants().size(), 1);
    EXPECT_TRUE(QVCountingQueryParticipantHandle::searchPaticipantWithParticipantCode(QStringLiteral("C00019")))
        << "past rankings keep their names";
    EXPECT_TRUE(codes(QVCountingQueryParticipantHandle::searchWithParticipantString(QStringLiteral("C0"), 100)).isEmpty())
        << "but the search covers the new list only";

    // Empty answers and someone else's leave the list.
    answerDirectory(AllBrokerCodeNameListResponse());
    // Serves just as the source of a foreign request id.
    QObject other;
    answerDirectory(sample(), &other);
    // One check covers both answers: taking the empty one would leave 0 entries, and taking the
    // foreign one would leave 4.
    EXPECT_EQ(QVCountingQueryParticipantHandle::shareHandle().participants().size(), 1);
}

TEST_F(CcassRecords, HistoryLineLookupsAndCopies)
{
    QVHistoryStockItemModel line;
    const auto info = line.rankInfo();
    EXPECT_TRUE(info && info->isEmpty());
    // The pointers are compared, not the contents. The dictionary must not be made anew on each
    // read, or entries inserted through the returned pointer would be lost.
    EXPECT_EQ(line.rankInfo(), info) << "the same dictionary on the second read";
    // Even after null is set the getter returns a dictionary, so callers may use it without a
    // check.
    line.setRankInfo(nullptr);
    EXPECT_NE(line.rankInfo(), nullptr);

    EXPECT_EQ(line.searchChartModelWithDateString(QStringLiteral("2024-03-28")), nullptr) << "no points";
    // The two look-ups report "nothing" differently: a null pointer for a date, the point (0, 0)
    // for an x position.
    EXPECT_EQ(line.searchPointWithX(15), QPointF(0, 0)) << "no screen points";
    auto points = std::make_shared<QList<QVHistoryStockLineChartModel>>();
    for (const char* p : {"2024-03-27", "2024-03-28", "2024-03-28"}) {
        QVHistoryStockLineChartModel m;
        m.setTradeDate(ccassText(p));
        // The value is the index before appending, so the three points hold "0", "1" and "2" and
        // the two equal dates can be told apart.
        m.setHoldPercent(QString::number(points->size()));
        points->append(m);
    }
    line.setDataArray(points);
    const QVHistoryStockLineChartModel* twice = line.searchChartModelWithDateString(QStringLiteral("2024-03-28"));
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->holdPercent(), u"1") << "the earlier of a date present twice";
    EXPECT_EQ(line.searchChartModelWithDateString(QStringLiteral("2024-3-28")), nullptr) << "exact text only";

    // Screen points are a separate list from the data points, and the counts need not agree: here
    // two against three.
    line.setPointArray(std::make_shared<QList<QPointF>>(QList<QPointF>{{10, 1}, {20, 2}}));
    struct X {
        double x;
        QPointF expected;
    };
    // The nearest point by x wins. 15 is 5 away from both and goes to the earlier point; 16 is 6
    // from one and 4 from the other, so it goes to the second. Positions beyond the ends take the
    // end point.
    for (const X& c : {X{15, {10, 1}}, X{16, {20, 2}}, X{-5, {10, 1}}, X{99, {20, 2}}})
        EXPECT_EQ(line.searchPointWithX(c.x), c.expected) << c.x;

    // The fields get values other than their defaults, so the checks after copy() show which ones
    // are carried over and which start afresh.
    line.setNeedShowCode(true);
    line.setHiddenPercent(true);
    line.setHoverString(QStringLiteral("tip"));
    line.setPercentColor(Qt::red);
    line.setName(QStringLiteral("line"));
    line.setRankIndex(3);
    line.setSelect(true);
    line.rankInfo()->insert(QStringLiteral("2024-03-28"), QStringLiteral("1"));
    // copy() is not a plain member copy: name, rank index and selection are kept, the display
    // settings and the rank dictionary start empty, and the list of points is the same object.
    const QVHistoryStockItemModel copy = line.copy();
    EXPECT_FALSE(copy.needShowCode());
    EXPECT_FALSE(copy.hiddenPercent());
    EXPECT_TRUE(copy.hoverString().isNull());
    EXPECT_FALSE(copy.percentColor().isValid());
    EXPECT_TRUE(copy.rankInfo()->isEmpty());
    EXPECT_EQ(copy.name(), u"line");
    EXPECT_EQ(copy.rankIndex(), 3);
    EXPECT_TRUE(copy.isSelect());
    (*points)[0].setHoldPercent(QStringLiteral("changed"));
    // The point was changed through the test's own pointer after the copy was made. Code that
    // wants to alter a copy's points must give it a list of its own first.
    EXPECT_EQ(copy.dataArray()->first().holdPercent(), u"changed") << "the points are shared";
}
