// The CCASS ranking panels' rules: each kind's columns and cell texts and colours (a table of
// cases), the width and row-fit rules, the requests per kind and date, the rows of each answer
// (groups flattened, the new kinds' fields) and the jump of a double click.
#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "analysis/model/ccass/QVCountingRankingRules.h"
#include "models/chart/KLineCommon.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "proto/QVAnyPacking.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"

#include <gtest/gtest.h>

using namespace qv::ccass;

namespace {

// Each test calls the static functions of QVCountingRankingRules directly with a kind number from
// 1 to 8 and compares what comes back. The kind decides everything along the way: which columns a
// panel has, which request goes out, which message type its answer is read as and where a double
// click leads. Kinds outside that range must give an empty column list or no result. Rows travel
// as QVRankingModel objects, filled by hand or unpacked from a packed answer. The fixture clears
// the process-wide stores before each test, so a stock master entry written by one test cannot
// change the names seen in another.
class CountingRankingRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVCountingQueryParticipantHandle::resetForTesting();
        QVDataCenter::resetForTesting();
        QVClientConfig::shareClientConfig().setLocalizedType(0);
    }
};

// Reduces the columns of a kind to their identifiers in display order, so one comparison checks
// both the set and the order. A kind without columns gives an empty list.
QStringList ids(int type)
{
    QStringList out;
    for (const RankingColumn& c : QVCountingRankingRules::columnsForType(type))
        out << c.identifier;
    return out;
}

} // namespace

TEST_F(CountingRankingRules, ColumnSetsPerKind)
{
    const QStringList lead{"securityCode", "name"};
    EXPECT_EQ(ids(1), (lead + QStringList{"ColID_Participant", "ColID_ShareholdingChange"}));
    EXPECT_EQ(ids(2), ids(1));
    EXPECT_EQ(ids(3), (lead + QStringList{"ColID_Participant", "ColID_ShareholdingChangeValue"}));
    EXPECT_EQ(ids(4), ids(3));
    EXPECT_EQ(ids(5), (lead + QStringList{"ColID_TOP5", "ColID_ChangePercent"}));
    EXPECT_EQ(ids(6), (lead + QStringList{"ColID_HollowAverage", "ColID_HollowPrice", "ColID_HollowRatio"}));
    EXPECT_EQ(ids(7), (lead + QStringList{"ColID_OpenShortCount", "ColID_WeekOpenShortCount", "ColID_OpenShort"}));
    EXPECT_EQ(ids(8), (lead + QStringList{"ColID_RepoAverage", "ColID_RepoPrice", "ColID_RepoRatio"}));
    EXPECT_TRUE(ids(0).isEmpty());
    EXPECT_TRUE(ids(9).isEmpty());
    // Kinds 1 and 3 share their first three columns; the titles of the fourth tell the change in
    // holding from its market value. The title texts depend on the localized type 0 that SetUp
    // selects.
    const QList<RankingColumn> ratio = QVCountingRankingRules::columnsForType(1);
    EXPECT_EQ(ratio[3].title, u"持股变动");
    EXPECT_EQ(QVCountingRankingRules::columnsForType(3)[3].title, u"变动市值");
    EXPECT_EQ((QList<int>{ratio[0].width, ratio[1].width, ratio[2].width, ratio[3].width}), (QList<int>{54, 94, 120, 66}));
    EXPECT_FALSE(ratio[2].rightAligned);
    EXPECT_TRUE(ratio[3].rightAligned);
    // The pairs switch both ways; the other kinds stay.
    for (auto [a, b] : {std::pair{1, 3}, {2, 4}, {6, 7}}) {
        EXPECT_EQ(QVCountingRankingRules::switchedType(a), b);
        EXPECT_EQ(QVCountingRankingRules::switchedType(b), a);
    }
    // Kinds 5 and 8 have no partner, so switching must hand back the same number rather than 0 or
    // a neighbouring kind.
    EXPECT_EQ(QVCountingRankingRules::switchedType(5), 5);
    EXPECT_EQ(QVCountingRankingRules::switchedType(8), 8);
}

TEST_F(CountingRankingRules, CellTextsAndColoursPerKind)
{
    // The empty participant name and the negative figures are deliberate: they reach the "--"
    // placeholder and the falling colour.
    QVRankingModel change;
    change.setSecurityCode("00700");
    change.setStockName("腾讯控股");
    change.setParticipantName("");
    change.setChangePercent("-0.35");
    change.setChangeCount("-123456789");
    // The copy is taken after all fields are set, so flat differs from change just in the three
    // values overwritten below: a zero percentage, a missing stock name and a present participant.
    QVRankingModel flat = change;
    flat.setChangePercent("0");
    flat.setStockName("");
    flat.setParticipantName("砚池");
    QVRankingModel top5;
    top5.setTop5Percent("58.2");
    top5.setChangePercent("-1.5");
    // The issued-securities percentage stays unset here, which is why the ColID_OpenShort case in
    // the table expects "--".
    QVRankingModel shorts;
    shorts.setHollowAveragePrice("1234.5");
    shorts.setHollowPrice("98765432");
    shorts.setHollowPercent("12.5");
    shorts.setShortSellShares("1234567");
    shorts.setWeekShortSellAmount("7654321");
    QVRankingModel repo;
    repo.setRepoAveragePrice("2345.678");
    repo.setRepoPrice("1500000");
    repo.setRepoPercent("3.1");
    const QString fall = "kTheme_main_fall", stop = "kTheme_main_stop", rise = "kTheme_main_rise", main = "kTheme_t_main";

    struct Case {
        // A pointer, not a copy: cellFor sees the row as it is when the loop runs, so a row must
        // not be changed between the table and the loop.
        const QVRankingModel* row;
        const char* column;
        QString text;
        QString colour;
    };
    // Colour follows the sign only in the percentage-change columns: -0.35 falls and 0 is neutral.
    // The change value keeps the main colour although it is negative. Its expected text goes
    // through float as well, because float cannot hold -123456789 exactly and the helper works on
    // the rounded value.
    const Case cases[] = {
        {&change, "securityCode", "00700", main},
        {&change, "name", "腾讯控股", main},
        {&flat, "name", "--", main},
        {&change, "ColID_Participant", "--", main},
        {&flat, "ColID_Participant", "砚池", main},
        {&change, "ColID_ShareholdingChange", "-0.35%", fall},
        {&flat, "ColID_ShareholdingChange", "0%", stop},
        {&change, "ColID_ShareholdingChangeValue", KLineCommon::fourSignificantFigures(float(-123456789.0)), main},
        {&top5, "ColID_TOP5", "58.2%", main},
        {&top5, "ColID_ChangePercent", "-1.5%", fall},
        {&shorts, "ColID_HollowAverage", "1,234.5", main},
        {&shorts, "ColID_HollowPrice", QVRankingModel::ruleA("98765432"), main},
        {&shorts, "ColID_HollowRatio", "12.5%", main},
        {&shorts, "ColID_OpenShortCount", "1,234,567", main},
        {&shorts, "ColID_WeekOpenShortCount", "7,654,321", main},
        {&shorts, "ColID_OpenShort", "--", main},
        {&repo, "ColID_RepoAverage", "2,345.678", main},
        {&repo, "ColID_RepoPrice", QVRankingModel::ruleA("1500000"), main},
        {&repo, "ColID_RepoRatio", "3.1%", main},
    };
    for (const Case& c : cases) {
        const RankingCell cell = QVCountingRankingRules::cellFor(*c.row, QString::fromLatin1(c.column));
        EXPECT_EQ(cell.text, c.text) << c.column;
        EXPECT_EQ(cell.colorName, c.colour) << c.column;
    }
    // The table covers falling and unchanged percentages; this adds the rising colour.
    QVRankingModel up;
    up.setChangePercent("0.8");
    EXPECT_EQ(QVCountingRankingRules::cellFor(up, "ColID_ShareholdingChange").colorName, rise);
    QVRankingModel noCode;
    EXPECT_EQ(QVCountingRankingRules::cellFor(noCode, "securityCode").text, u"--");
    // Set only after the loop, since the table expects this field to be empty. The text keeps all
    // four decimals and just gains a percent sign.
    shorts.setIssuedSecuritiesPercent("2.4567");
    EXPECT_EQ(QVCountingRankingRules::cellFor(shorts, "ColID_OpenShort").text, u"2.4567%");
}

TEST_F(CountingRankingRules, WidthsClampAndWholeRowsFit)
{
    // Compares widths as whole tenths of a point, so fractions need no tolerance: 180 / 33 x 12 =
    // 65.45 becomes 655.
    const auto rounded = [](const QList<double>& w) {
        QList<int> out;
        for (double v : w)
            out << qRound(v * 10);
        return out;
    };
    // 350 wide, 4 columns: 330/33 x 6, 8, 12, 7.
    EXPECT_EQ(rounded(QVCountingRankingRules::columnWidths(4, 350)), (QList<int>{600, 800, 1200, 700}));
    // 200 wide: the third gets 180/33 x 12, the others hold the 60-point minimum.
    EXPECT_EQ(rounded(QVCountingRankingRules::columnWidths(4, 200)), (QList<int>{600, 600, 655, 600}));
    // Wide views stop at 180.
    EXPECT_EQ(QVCountingRankingRules::columnWidths(5, 2000).value(3), 180.0);
    // In points these are 60, 80, 70, 110 and 80, together 400 of the 410 available.
    EXPECT_EQ(rounded(QVCountingRankingRules::columnWidths(5, 410)), (QList<int>{600, 800, 700, 1100, 800}));
    // A column count without a layout gives an empty list, so a caller has to check before
    // indexing.
    EXPECT_TRUE(QVCountingRankingRules::columnWidths(3, 400).isEmpty());

    // Room for 8.5 rows below a 24-point header: 8 of 20.
    EXPECT_EQ(QVCountingRankingRules::visibleRowCount(20, 24 + 24 * 8 + 12, 24), 8);
    // There is room for 30 rows but only 20 exist, so the row count is the upper limit.
    EXPECT_EQ(QVCountingRankingRules::visibleRowCount(20, 24 + 24 * 30, 24), 20);
    EXPECT_EQ(QVCountingRankingRules::visibleRowCount(0, 500, 24), 0);
    // The box is lower than the header: 10 - 24 leaves -14, and the result must be 0, not a
    // negative count.
    EXPECT_EQ(QVCountingRankingRules::visibleRowCount(5, 10, 24), 0);
}

TEST_F(CountingRankingRules, NumberColumnsTakeTheRoomTheirTextNeeds)
{
    // The three lists run in parallel, one entry per column. Widening only moves room between
    // columns, so the total stays 452 in the cases that use these widths. In the second case the
    // third column lacks 69: the name column gives 32 down to its minimum of 60, the fourth gives
    // 27 down to its text width of 100, and the last gives the remaining 10.
    const QList<bool> numeric{false, false, true, true, true};
    const QList<double> widths{60, 92, 81, 127, 92};
    // The third lacks 15: the name column gives it (the code column is at its least width).
    EXPECT_EQ(QVCountingRankingRules::widthsFittingNumbers(widths, {40, 80, 96, 80, 60}, numeric),
              (QList<double>{60, 77, 96, 127, 92}));
    // Text columns give down to 60, then number columns with room beyond their own text.
    EXPECT_EQ(QVCountingRankingRules::widthsFittingNumbers(widths, {40, 80, 150, 100, 60}, numeric),
              (QList<double>{60, 60, 150, 100, 82}));
    // Nothing to give: unchanged; a number column grows to 180 at most.
    EXPECT_EQ(QVCountingRankingRules::widthsFittingNumbers({60, 60, 60}, {40, 40, 90}, {false, false, true}),
              (QList<double>{60, 60, 60}));
    // The text wants 300 but the limit is 180, so only 10 points move, taken from the first column
    // (160 to 150). The second is already at its minimum.
    EXPECT_EQ(QVCountingRankingRules::widthsFittingNumbers({160, 60, 170}, {40, 40, 300}, {false, false, true}),
              (QList<double>{150, 60, 180}));
    // What fits stays as the rule laid it out.
    EXPECT_EQ(QVCountingRankingRules::widthsFittingNumbers(widths, {10, 10, 10, 10, 10}, numeric), widths);
    // The list of text widths has one entry for five columns; lists that do not match leave the
    // widths as they were.
    EXPECT_EQ(QVCountingRankingRules::widthsFittingNumbers(widths, {10}, numeric), widths);
}

TEST_F(CountingRankingRules, RequestsPerKindAndDate)
{
    // Two separate date lists, newest first. The index passed to requestFor picks an entry, and
    // the slashes become dashes in the message.
    const QStringList dates{"2024/05/10", "2024/05/09"};
    const QStringList hollow{"2024/05/03"};
    {
        const auto r = QVCountingRankingRules::requestFor(3, dates, hollow, 1);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->type, quint32(ShareholdingChangeListRequestMsgType));
        // static_cast does no check at run time, so reading the fields relies on the kind building
        // exactly this message class.
        const auto& m = static_cast<const ShareholdingChangeListRequest&>(*r->message);
        EXPECT_EQ(m.tradedate(), "2024-05-09");
        EXPECT_EQ(m.types_size(), 1);
        EXPECT_EQ(m.types(0), 3);
        EXPECT_EQ(m.limit(), 20);
        EXPECT_EQ(m.datatype(), "10000");
    }
    {
        // Without a usable date the holding-change request still goes, without a trade date.
        const auto r = QVCountingRankingRules::requestFor(1, {}, {}, 0);
        ASSERT_TRUE(r);
        EXPECT_TRUE(static_cast<const ShareholdingChangeListRequest&>(*r->message).tradedate().empty());
        // Index 5 lies past the two dates. The holding-change kinds still return a request, unlike
        // kinds 6, 7 and 8, which need a date.
        EXPECT_TRUE(QVCountingRankingRules::requestFor(2, dates, {}, 5));
    }
    // For kind 5 the index chooses a number of days instead of a date, which is why both date
    // lists can be empty: 0 asks for 7 days and 1 for a single day.
    for (auto [index, days] : {std::pair{0, "7"}, {1, "1"}}) {
        const auto r = QVCountingRankingRules::requestFor(5, {}, {}, index);
        ASSERT_TRUE(r);
        const auto& m = static_cast<const ConcentrationListRequest&>(*r->message);
        EXPECT_EQ(m.days(), days);
        EXPECT_EQ(m.limit(), 20);
        EXPECT_TRUE(m.date().empty());
    }
    EXPECT_FALSE(QVCountingRankingRules::requestFor(5, {}, {}, 2));
    {
        // The short-sell list covers one day, so the start and end date are the same entry.
        const auto r = QVCountingRankingRules::requestFor(6, dates, hollow, 0);
        ASSERT_TRUE(r);
        const auto& m = static_cast<const ShortSellListRequest&>(*r->message);
        EXPECT_EQ(m.querytype(), 1);
        EXPECT_EQ(m.startdate(), "2024-05-10");
        EXPECT_EQ(m.enddate(), "2024-05-10");
        EXPECT_TRUE(m.sharecode().empty());
    }
    {
        // Kind 7 reads the short-position dates; an index outside them sends nothing.
        const auto r = QVCountingRankingRules::requestFor(7, dates, hollow, 0);
        ASSERT_TRUE(r);
        EXPECT_EQ(static_cast<const NotClosePositionShortSellListRequest&>(*r->message).enddate(), "2024-05-03");
        // Index 1 exists in dates but not in hollow, so this also shows that kind 7 does not fall
        // back to the other list.
        EXPECT_FALSE(QVCountingRankingRules::requestFor(7, dates, hollow, 1));
    }
    {
        const auto r = QVCountingRankingRules::requestFor(8, dates, {}, 0);
        ASSERT_TRUE(r);
        const auto& m = static_cast<const HkBuyBackListRequest&>(*r->message);
        EXPECT_EQ(m.pageno(), 1);
        EXPECT_EQ(m.pagesize(), 20);
        EXPECT_EQ(m.querytype(), 1);
        EXPECT_FALSE(QVCountingRankingRules::requestFor(8, {"10-05-2024"}, {}, 0)) << "a date that does not read";
        EXPECT_FALSE(QVCountingRankingRules::requestFor(6, {}, {}, 0));
    }
    EXPECT_FALSE(QVCountingRankingRules::requestFor(0, dates, hollow, 0));
    EXPECT_FALSE(QVCountingRankingRules::requestFor(9, dates, hollow, 0));
}

TEST_F(CountingRankingRules, AnswersBecomeRowsInServerOrder)
{
    // Stored under "00005.HK" while the answer below carries plain "00005": the lookup has to add
    // the market suffix. The name found there wins over the one the server sent.
    auto master = std::make_shared<QVStockModel>();
    master->setName(QStringLiteral("主档名"));
    QVDataCenter::shareInstance().setStock(master, QStringLiteral("00005.HK"));

    ShareholdingChangeListResponse changes;
    // Two groups of two changes, numbered across groups by g * 2 + i + 1, so the first entry of
    // the second group is 00003. Lost or reordered groups would show in the code list.
    for (int g = 0; g < 2; ++g) {
        GroupChange* group = changes.add_groupchange();
        for (int i = 0; i < 2; ++i) {
            Change* c = group->add_change();
            c->set_sharecode(QStringLiteral("0000%1").arg(g * 2 + i + 1).toStdString());
            c->set_sharename("server");
            c->set_brokername("券商");
        }
    }
    const auto rows = QVCountingRankingRules::rowsOfAnswer(1, qv::QVAnyPacking::pack(changes));
    ASSERT_TRUE(rows);
    QStringList codes;
    for (const QVRankingModel& m : *rows)
        codes << m.securityCode();
    EXPECT_EQ(codes, (QStringList{"00001", "00002", "00003", "00004"}));

    ShortSellListResponse shorts;
    ShortSell* s = shorts.add_shortsell();
    s->set_sharecode("00005");
    s->set_sharename("server");
    s->set_shortsellavgprice("65.432");
    s->set_shortsellamount("123456789");
    s->set_shortsellpercent("18.20");
    const auto shortRows = QVCountingRankingRules::rowsOfAnswer(6, qv::QVAnyPacking::pack(shorts));
    ASSERT_TRUE(shortRows);
    // ASSERT rather than EXPECT, because at(0) below must not run on an empty list.
    ASSERT_EQ(shortRows->size(), 1);
    EXPECT_EQ(shortRows->at(0).stockName(), u"主档名");
    // The percentage keeps the server's text, trailing zero included; the amount gets its display
    // form through ruleA.
    EXPECT_EQ(shortRows->at(0).hollowPercent(), u"18.20");
    EXPECT_EQ(shortRows->at(0).hollowPriceShow(), QVRankingModel::ruleA("123456789"));

    NotClosePositionShortSellListResponse open;
    NotClosePositionShortSell* o = open.add_shortsell();
    o->set_sharecode("00700");
    o->set_sharename("腾讯");
    o->set_shortsellshares("1234567");
    o->set_weekshortsellshares("2000");
    o->set_issuedsecuritiespercent("0.51");
    o->set_notclosepositiongainloss("-1000");
    const auto openRows = QVCountingRankingRules::rowsOfAnswer(7, qv::QVAnyPacking::pack(open));
    ASSERT_TRUE(openRows);
    EXPECT_EQ(openRows->at(0).stockName(), u"腾讯") << "a code the master lacks keeps the server's name";
    EXPECT_EQ(openRows->at(0).shortSellSharesShow(), u"1,234,567");
    // The message's weekly share count lands in the row's week amount field, shown with thousands
    // separators.
    EXPECT_EQ(openRows->at(0).weekShortSellAmountShow(), u"2,000");
    EXPECT_EQ(openRows->at(0).notClosePositionGainLoss(), u"-1000");

    HkBuyBackListResponse repo;
    repo.set_totalpages(3);
    HkBuyBack* b = repo.add_hkbuyback();
    b->set_sharecode("00700");
    b->set_buybackavgprice("1234.5");
    b->set_buybackamount("2500000");
    b->set_buybackpercent("1.2");
    const auto repoRows = QVCountingRankingRules::rowsOfAnswer(8, qv::QVAnyPacking::pack(repo));
    ASSERT_TRUE(repoRows);
    ASSERT_EQ(repoRows->size(), 1) << "only the rows of this page";
    EXPECT_EQ(repoRows->at(0).repoAveragePriceShow(), u"1,234.5");

    // A payload of another message does not read as the kind's rows.
    EXPECT_FALSE(QVCountingRankingRules::rowsOfAnswer(6, qv::QVAnyPacking::pack(repo)));
    EXPECT_FALSE(QVCountingRankingRules::rowsOfAnswer(0, qv::QVAnyPacking::pack(repo)));
    // An answer of the right type without entries is a valid, empty result. Callers can thus tell
    // "nothing ranked" from "could not be read".
    const auto empty = QVCountingRankingRules::rowsOfAnswer(5, qv::QVAnyPacking::pack(ConcentrationListResponse()));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
}

TEST_F(CountingRankingRules, DoubleClickJumps)
{
    // Only kind 5 takes its dates from the row: the end date first, then the start date. The other
    // kinds work from the chosen date.
    QVRankingModel row;
    row.setStartDate("2024-05-03");
    row.setEndDate("2024-05-10");
    struct Case {
        int type;
        QString chosen;
        // The number of trade dates on offer. Kinds 1 and 4 need at least two, while kind 5 jumps
        // even with 0.
        int dates;
        QString name;
        QDate date, second;
    };
    // The second date is counted in calendar days and months: kind 4 goes from 1 May to 30 April,
    // and kinds 6 and 7 go back one month.
    const Case cases[] = {
        {1, "2024/05/10", 5, kNotifyStockTransferSelectItem, {2024, 5, 10}, {2024, 5, 9}},
        {4, "2024/05/01", 2, kNotifyStockTransferSelectItem, {2024, 5, 1}, {2024, 4, 30}},
        {5, "", 0, kNotifyStockTransferSelectItem, {2024, 5, 10}, {2024, 5, 3}},
        {6, "2024/05/10", 5, kNotifyJumpToHollowSearch, {2024, 5, 10}, {2024, 4, 10}},
        {7, "2024/05/10", 5, kNotifyJumpToHollowSearch, {2024, 5, 10}, {2024, 4, 10}},
        // The day after the same calendar day 36 months before.
        {8, "2024/05/10", 5, kNotifyJumpToRepoSearch, {2024, 5, 10}, {2021, 5, 11}},
    };
    for (const Case& c : cases) {
        const auto jump = QVCountingRankingRules::jumpFor(c.type, row, c.chosen, c.dates);
        ASSERT_TRUE(jump) << c.type;
        EXPECT_EQ(jump->name, c.name) << c.type;
        EXPECT_EQ(jump->date, c.date) << c.type;
        EXPECT_EQ(jump->secondDate, c.second) << c.type;
    }
    EXPECT_FALSE(QVCountingRankingRules::jumpFor(1, row, "2024/05/10", 1)) << "one trade date only";
    EXPECT_FALSE(QVCountingRankingRules::jumpFor(8, row, "", 5)) << "no chosen date";
    // Changed after the loop because the kind 5 case above needs a readable end date.
    row.setEndDate("10/05/2024");
    EXPECT_FALSE(QVCountingRankingRules::jumpFor(5, row, "", 0)) << "an end date that does not read";
    EXPECT_FALSE(QVCountingRankingRules::jumpFor(0, row, "2024/05/10", 5));
}
