// The rows of the pattern pick results: texts and colours in both display modes, ordering by a
// column, ticks, and the quote details in batches.
#include "core/common/CommonTools.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "strategy/model/similar/QVKSimilarResultsList.h"

#include <gtest/gtest.h>

namespace {

// The degree is a fraction written as text, so "0.5" stands for 50%.
std::shared_ptr<SimilarFormatModel> resultRow(const QString& code, const QString& degree, const QString& dataType = "10000")
{
    auto row = std::make_shared<SimilarFormatModel>();
    row->setSecurityCode(code);
    row->setName(code + "-name");
    row->setDataType(dataType);
    row->matchingDegree = degree;
    return row;
}

// The codes count up from 10000.HK, so each row can be told apart by its code.
SimilarFormatRows resultRows(int n, const QString& dataType = "10000")
{
    SimilarFormatRows rows;
    for (int i = 0; i < n; ++i)
        rows << resultRow(QStringLiteral("%1.HK").arg(10000 + i, 5, 10, QChar('0')), "0.5", dataType);
    return rows;
}

// results() leaves out the source row, so these lists hold the matches alone, in display order.
QStringList codesOf(const QVKSimilarResultsList& list)
{
    QStringList out;
    for (const auto& r : list.results())
        out << r->securityCode();
    return out;
}

} // namespace

TEST(SimilarResultsList, CellTextsAndColoursFollowTheDisplayMode)
{
    QVKSimilarResultsList list;
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.headerTitle(QVKSimilarResultsList::kName), "股票名称(0只)");
    list.setOrigin(QVStockItem::itemWithCode("00700.HK", "origin", "10000"));
    auto a = resultRow("00001.HK", "0.85");
    // Two units meet in one row: higlow and maxHighLow are fractions, while highAndLowLimited is
    // already in percent. So "-0.0312" shows as -3.12% and "1.5" as 1.50%.
    a->higlow = "-0.0312";
    a->maxHighLow = "0.1";
    a->setHighAndLowLimited("1.5");
    auto b = resultRow("00002.HK", "0.5");
    // A change of zero takes the plain text colour, neither rise nor fall.
    b->setHighAndLowLimited("0");
    b->setTotalMarketCap("12.3亿");
    list.setResults({a, b});
    // Row 0 is the source and the results start at row 1. The title counts the results alone,
    // hence three rows but "2只".
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.headerTitle(QVKSimilarResultsList::kName), "股票名称(2只)");

    using L = QVKSimilarResultsList;
    // With "0" and "1" the last two columns show the day's change and the market value; with "5"
    // and "20" they show higlow and maxHighLow instead. Row 2 has no higlow and reads as 0.00%,
    // while the source row shows "--" in these columns and keeps its own colour throughout.
    const struct {
        const char* selTime;
        int row, column;
        const char* text;
        const char* colour;
    } cases[] = {
        {"0", 1, L::kMatchingDegree, "85.00%", "kTheme_t_main"},
        {"0", 1, L::kHighAndLowLimited, "1.50%", "kTheme_main_rise"},
        {"0", 2, L::kHighAndLowLimited, "0.00%", "kTheme_t_main"},
        {"0", 1, L::kTotalMarketCap, "--", "kTheme_t_main"},
        {"0", 2, L::kTotalMarketCap, "12.3亿", "kTheme_t_main"},
        {"1", 1, L::kHighAndLowLimited, "1.50%", "kTheme_main_rise"},
        {"5", 1, L::kHighAndLowLimited, "-3.12%", "kTheme_main_fall"},
        {"5", 1, L::kTotalMarketCap, "10.00%", "kTheme_main_rise"},
        {"5", 2, L::kHighAndLowLimited, "0.00%", "kTheme_t_main"},
        {"0", 0, L::kMatchingDegree, "形态源", "kTheme_btnc_h"},
        {"0", 0, L::kName, "origin", "kTheme_btnc_h"},
        {"20", 0, L::kHighAndLowLimited, "--", "kTheme_btnc_h"},
        {"20", 0, L::kTotalMarketCap, "--", "kTheme_btnc_h"},
        {"0", 1, L::kSelState, "--", "kTheme_t_main"},
    };
    for (const auto& c : cases) {
        // The mode changes between cases on the same rows, so both sets of figures must be
        // available without another setResults.
        list.setSelTime(QString::fromLatin1(c.selTime));
        EXPECT_EQ(list.cellText(c.row, c.column), QString::fromUtf8(c.text)) << c.selTime << " " << c.row << "," << c.column;
        EXPECT_EQ(list.cellColorName(c.row, c.column), QString::fromLatin1(c.colour))
            << c.selTime << " " << c.row << "," << c.column;
    }
    list.setSelTime("1");
    EXPECT_EQ(list.headerTitle(L::kHighAndLowLimited), "今日涨幅");
    EXPECT_EQ(list.headerTitle(L::kTotalMarketCap), "总市值");
    // The titles change together with the figures, so a column never shows one period under the
    // name of another.
    list.setSelTime("60");
    EXPECT_EQ(list.headerTitle(L::kHighAndLowLimited), "入选至今涨幅");
    EXPECT_EQ(list.headerTitle(L::kTotalMarketCap), "入选后最高涨幅");
}

TEST(SimilarResultsList, HeaderClicksOrderTheResultsBelowTheSourceRow)
{
    using L = QVKSimilarResultsList;
    QVKSimilarResultsList list;
    list.setOrigin(QVStockItem::itemWithCode("00700.HK", "origin", "10000"));
    auto a = resultRow("A", "0.9"), b = resultRow("B", "0.7"), c = resultRow("C", "0.8");
    a->higlow = "0.01";
    b->higlow = "0.05";
    c->higlow = "-0.02";
    list.setResults({a, b, c});
    // Without a click the order is by matching degree, largest first: 0.9, 0.8, 0.7 gives A, C, B.
    list.sortResults();
    EXPECT_EQ(codesOf(list), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(list.arrowColumn(), L::kMatchingDegree);

    EXPECT_TRUE(list.clickHeader(L::kMatchingDegree)); // the first click keeps the order
    EXPECT_EQ(codesOf(list), (QStringList{"A", "C", "B"}));
    // The flag is true while the largest value stands first and false once the order is reversed.
    // Don't read it as the order of the values.
    EXPECT_TRUE(list.arrowAscending());
    list.clickHeader(L::kMatchingDegree);
    EXPECT_EQ(codesOf(list), (QStringList{"B", "C", "A"}));
    EXPECT_FALSE(list.arrowAscending());
    // The name column cannot be sorted: the click reports false and leaves the present order in
    // place.
    EXPECT_FALSE(list.clickHeader(L::kName));
    EXPECT_EQ(codesOf(list), (QStringList{"B", "C", "A"}));

    // Ticked first at the first click on the check-box column.
    c->selState = 1;
    list.clickHeader(L::kSelState);
    // Only the first row is checked, as the order among the unticked rows is not part of this
    // rule.
    EXPECT_EQ(codesOf(list).first(), "C");
    EXPECT_EQ(list.arrowColumn(), L::kSelState);

    // Since a selected day, the change column orders by the change since then.
    list.setSelTime("20");
    list.clickHeader(L::kHighAndLowLimited);
    // The key keeps its name although the values compared are now those of higlow: B 0.05, A 0.01,
    // C -0.02. The rows have no highAndLowLimited at all, so this order can only come from higlow.
    EXPECT_EQ(list.sortKey, "highAndLowLimited");
    EXPECT_EQ(codesOf(list), (QStringList{"B", "A", "C"}));
    EXPECT_EQ(list.rowAt(0), list.origin().get()) << "the source row stays on top";
}

TEST(SimilarResultsList, TicksSelectAllAndTheStocksToAdd)
{
    QVKSimilarResultsList list;
    QVKSimilarResultsList empty;
    // With no rows there is nothing to count, so the argument is handed back unchanged.
    EXPECT_TRUE(empty.isAllSelected(true)) << "nothing at all: the box's own state";
    EXPECT_FALSE(empty.isAllSelected(false));
    list.setOrigin(QVStockItem::itemWithCode("00700.HK", "origin", "10000"));
    list.setResults(resultRows(6));
    EXPECT_FALSE(list.anyTicked());
    EXPECT_TRUE(list.tickedStocks().isEmpty());
    // Starts at 1 to leave out the source row, which counts towards "all selected" like the
    // others.
    for (int r = 1; r < list.rowCount(); ++r)
        list.setTicked(r, true);
    EXPECT_FALSE(list.isAllSelected(true)) << "the source row is not ticked";
    list.setAllTicked(true);
    // The argument is false on purpose: once there are rows, their ticks decide and not the state
    // passed in.
    EXPECT_TRUE(list.isAllSelected(false));
    list.setAllTicked(false);
    EXPECT_FALSE(list.anyTicked());

    // Row r is result r - 1 because of the source row, so rows 2 and 5 are results 1 and 4. The
    // stocks come back in row order with the source first.
    list.setTicked(0, true);
    list.setTicked(2, true);
    list.setTicked(5, true);
    QStringList codes;
    for (const QVStockItem& s : list.tickedStocks())
        codes << s.securityCode();
    EXPECT_EQ(codes, (QStringList{"00700.HK", list.results()[1]->securityCode(), list.results()[4]->securityCode()}));
}

TEST(SimilarResultsList, QuoteDetailsGoInBatchesOfSixtyWithTheRealTimeAllowance)
{
    // The source row is sent too: 129 results make 130 rows, split into 60, 60 and 10. 119 results
    // make exactly 120 and must not leave an empty third batch, while 60 results spill one row
    // into a second.
    const struct {
        int results;
        QList<int> batches;
    } sizes[] = {{129, {60, 60, 10}}, {119, {60, 60}}, {59, {60}}, {60, {60, 1}}, {0, {1}}};
    for (const auto& s : sizes) {
        QVKSimilarResultsList list;
        list.setOrigin(QVStockItem::itemWithCode("00700.HK", "origin", "10000"));
        list.setResults(resultRows(s.results));
        QList<int> got;
        for (const auto& batch : list.detailBatches())
            got << int(batch.size());
        EXPECT_EQ(got, s.batches) << s.results;
    }
    // Without a source or results there is no batch at all, unlike the source alone, which gives
    // one batch of one.
    EXPECT_TRUE(QVKSimilarResultsList().detailBatches().isEmpty());

    // The counts are the real-time numbers of the successive requests. Without level 2 the first
    // batch takes the whole allowance of 19 and the next gets 0; with it, each batch asks for its
    // full size, 60 and 41 for 101 rows. The result rows have type 10000 in every case, so the 0
    // in the third case follows from the source's type.
    const struct {
        const char* originType;
        int results;
        bool lv2;
        QList<int> counts;
    } realTime[] = {
        {"10000", 25, false, {19}}, {"10000", 100, false, {19, 0}}, {"20000", 25, false, {0}}, {"10000", 100, true, {60, 41}},
    };
    for (const auto& c : realTime) {
        QVKSimilarResultsList list;
        list.setOrigin(QVStockItem::itemWithCode("00700.HK", "origin", QString::fromLatin1(c.originType)));
        list.setResults(resultRows(c.results));
        QList<int> sent;
        // Both callbacks must be in place before refreshDetails(). They capture locals by
        // reference, which holds because the list ends with the same iteration.
        list.setCanReadLv2([&] { return c.lv2; });
        list.setSender([&](int type, const google::protobuf::Message& message, const QString& id) {
            EXPECT_EQ(type, 66);
            // The request ID carries the list's identity, by which queryDetailCallback later tells
            // its own answers from those of others.
            EXPECT_TRUE(CommonTools::judgeRequestIDHandleByObject(id, &list));
            // The cast is unchecked and relies on message type 66 carrying this request.
            const auto& request = static_cast<const HqRealTimeQueryDetailRequest&>(message);
            EXPECT_EQ(request.apiversion(), "5");
            sent << QString::fromStdString(request.hkneedrealtimenum()).toInt();
        });
        list.refreshDetails();
        EXPECT_EQ(sent, c.counts) << c.originType << " " << c.results << " " << c.lv2;
    }

    SimilarFormatRows two{resultRow("00001.HK", "0.5"), resultRow("AAPL", "0.5", "20000")};
    // The text is compared character by character, including the run of spaces and the comma after
    // the last entry, so output from a JSON writer would not match it.
    EXPECT_EQ(QVKSimilarResultsList::securityCodesText(two),
              "[{\"securityCode\":                            \"00001.HK\",\"dataType\":\"10000\"},"
              "{\"securityCode\":                            \"AAPL\",\"dataType\":\"20000\"},]");
}

TEST(SimilarResultsList, DetailAnswersFillTheirRowsAndOthersAnswersAreIgnored)
{
    QVKSimilarResultsList list;
    list.setOrigin(QVStockItem::itemWithCode("00700.HK", "origin", "10000"));
    auto a = resultRow("00001.HK", "0.9"), b = resultRow("00002.HK", "0.8"), c = resultRow("00003.HK", "0.7");
    // The answer below has no entry for b, so this marker shows whether a row that is left out
    // stays untouched.
    b->setTotalMarketCap("kept");
    list.setResults({a, b, c});
    int changed = 0;
    QObject::connect(&list, &QVKSimilarResultsList::rowsChanged, [&] { ++changed; });

    // Builds an answer as it arrives: the detail entries packed into the envelope's payload, with
    // the request ID and response code outside. Each entry holds code, change, total value and
    // float value, in that order.
    auto answerOf = [](const QString& id, int code, const QList<std::array<const char*, 4>>& entries) {
        HqDetailBySecurityCodesResponse payload;
        for (const auto& e : entries) {
            HqDetailBySecurityCodesVO* vo = payload.add_data();
            vo->set_securitycode(e[0]);
            vo->set_highandlowlimited(e[1]);
            vo->set_totalmarketcap(e[2]);
            vo->set_floatmarketcap(e[3]);
        }
        PBResponse response;
        response.set_requestid(id.toStdString());
        response.set_responsecode(code);
        qv::QVAnyPacking::pack(payload, response.mutable_payload());
        return response;
    };
    // The entries are not in row order and include a code the list doesn't hold, so rows have to
    // be found by code and not by position.
    const QList<std::array<const char*, 4>> entries{
        {"00700.HK", "2.5", "3000000000000", "2900000000000"}, {"99999.HK", "9", "1", "1"}, {"00001.HK", "-1.2", "250000000", "1"},
        {"00003.HK", "0.5", "", ""}};
    QObject other;
    // Two answers that must be dropped: one with an ID made for another object, and one with the
    // right ID but a response code other than 0.
    list.queryDetailCallback(answerOf(CommonTools::generalRequestID(&other), 0, entries));
    list.queryDetailCallback(answerOf(CommonTools::generalRequestID(&list), 5, entries));
    EXPECT_EQ(changed, 0);
    EXPECT_TRUE(list.origin()->highAndLowLimited().isEmpty());

    list.queryDetailCallback(answerOf(CommonTools::generalRequestID(&list), 0, entries));
    // One signal per answer, although three rows were filled.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(list.origin()->highAndLowLimited(), "2.5");
    EXPECT_FALSE(list.origin()->totalMarketCap().isEmpty());
    EXPECT_EQ(a->highAndLowLimited(), "-1.2");
    EXPECT_NE(a->totalMarketCap(), "250000000") << "shown with a unit";
    EXPECT_EQ(b->totalMarketCap(), "kept") << "a row without an entry keeps its values";
    // Row 3 is c, since the rows keep the order given to setResults. Its empty figure shows as
    // "--" and not as zero.
    EXPECT_EQ(list.cellText(3, QVKSimilarResultsList::kTotalMarketCap), "--") << "an answer without the figure";
    EXPECT_EQ(list.cellText(3, QVKSimilarResultsList::kHighAndLowLimited), "0.50%");
}

TEST(SimilarResultsList, FiguresAreReadByTheTerminalsOneTextToNumberRule)
{
    QVKSimilarResultsList list;
    list.setOrigin(QVStockItem::itemWithCode("00700.HK", "origin", "10000"));
    const struct {
        const char* degree;
        const char* shown;
    } cases[] = {{"0.85", "85.00%"}, {" 0.5x", "50.00%"}, {"0x1", "0.00%"}, {"inf", "0.00%"}, {"", "0.00%"}};
    for (const auto& c : cases) {
        list.setResults({resultRow("00001.HK", QString::fromLatin1(c.degree))});
        EXPECT_EQ(list.cellText(1, QVKSimilarResultsList::kMatchingDegree), c.shown) << c.degree;
    }
}
