// The holding history page's list: the paged request and its page numbers, the merge of first
// and later pages, answers of other requesters and failures, the table's load-more rule, the
// cells and the value panel's texts.
#include "analysis/model/ccass/QVHoldingHistoryPageModel.h"
#include "core/base/QVNotificationCenter.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "tests/support/InterfaceLanguage.h"
#include "tests/support/QStringPrinter.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

using PageModel = QVHoldingHistoryPageModel;

// n records of one page, newest first, starting `skip` days before 2025-12-31.
BrokerShareholdingListResponse hhPage(int pageNo, int n, int skip)
{
    BrokerShareholdingListResponse r;
    r.set_pageno(pageNo);
    for (int i = 0; i < n; ++i) {
        Shareholding* s = r.add_shareholding();
        // The day falls by one per record, so pages join without a gap when skip equals the
        // records already sent: hhPage(2, 250, 250) runs from 250 to 499 days before 2025-12-31,
        // that is from 2025-04-25 back to 2024-08-19.
        s->set_holdingdate(QDate(2025, 12, 31).addDays(-(skip + i)).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        s->set_closeprice("10");
    }
    return r;
}

// Goes through the shared default centre, so every living model that listens for this message type
// hears the answer, and the request id tells whose it is. The tests read the model straight after
// the call, so they rely on delivery being synchronous.
void hhPostAnswer(const google::protobuf::Message& payload, const QString& id, int code = 0)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(id.toStdString());
    r->set_responsecode(code);
    // The payload is packed with its own message type, which lets a test send a well-formed
    // envelope whose content is of the wrong kind.
    qv::QVAnyPacking::pack(payload, r->mutable_payload());
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, BrokerShareholdingListRequestMsgType),
        QVariant::fromValue(QVPBResponsePtr(r)));
}

// Replaces the network with a recorder: each request lands in sent and its id at the same index in
// ids, and a test then answers by passing that id to hhPostAnswer.
class HoldingHistoryPage : public ::testing::Test {
protected:
    PageModel model;
    QList<BrokerShareholdingListRequest> sent;
    QList<QString> ids;
    int reloads = 0;

    void SetUp() override
    {
        model.setSender([this](quint32 type, const google::protobuf::Message& m, const QString& id) {
            EXPECT_EQ(type, BrokerShareholdingListRequestMsgType);
            // The message is copied because the reference is only lent for the call. The cast to a
            // reference throws on another message type, so a wrong request cannot be recorded as
            // an empty one.
            sent.append(dynamic_cast<const BrokerShareholdingListRequest&>(m));
            ids.append(id);
        });
        // A fixed day keeps the request's end date independent of the clock, and it matches the
        // newest record of hhPage.
        model.setTodayProvider([] { return QStringLiteral("2025-12-31"); });
        model.setReloadHandler([this] { ++reloads; });
        model.setPair(QStringLiteral("00700.HK"), QStringLiteral("10000"), QStringLiteral("C00019"));
    }
};

} // namespace

TEST(HoldingHistoryPageNumbers, FromTheRecordsLoaded)
{
    struct Case {
        bool more;
        qsizetype loaded;
        int page;
    };
    // Without load-more the page is 1 whatever is loaded. With it, the page is the loaded count
    // divided by 250, rounded up, plus one: 250 gives 2, while 251 counts as two pages begun and
    // gives 3, the same as 500.
    for (const Case& c : {Case{false, 500, 1}, Case{true, 0, 1}, Case{true, 250, 2}, Case{true, 251, 3}, Case{true, 500, 3}}) {
        SCOPED_TRACE(c.loaded);
        EXPECT_EQ(PageModel::pageNumber(c.more, c.loaded), c.page);
    }
}

TEST_F(HoldingHistoryPage, FirstPageRequestCarriesThePairAndReplacesTheList)
{
    ASSERT_TRUE(model.requestHoldingList(false));
    ASSERT_EQ(sent.size(), 1);
    const BrokerShareholdingListRequest& r = sent.first();
    EXPECT_EQ(r.brokercode(), "C00019");
    EXPECT_EQ(r.sharecode(), "00700.HK");
    EXPECT_EQ(r.datatype(), "10000");
    EXPECT_EQ(r.pagesize(), 250);
    EXPECT_EQ(r.pageno(), 1);
    EXPECT_EQ(r.enddate(), "2025-12-31");
    EXPECT_TRUE(r.startdate().empty());
    // A load-more id ends in "__loadMore", so a first page's id must not contain the separator.
    EXPECT_FALSE(ids.first().contains(u"__"));
    EXPECT_TRUE(model.isRequesting());

    // Records out of order come back newest first.
    BrokerShareholdingListResponse answer = hhPage(1, 3, 0);
    // The answer now runs from 12-29 up to 12-31, so the order checked below can only come from
    // the model's own sorting.
    answer.mutable_shareholding()->SwapElements(0, 2);
    hhPostAnswer(answer, ids.first());
    EXPECT_FALSE(model.isRequesting());
    ASSERT_EQ(model.holdList().size(), 3);
    EXPECT_EQ(model.holdList().first().holdingdate(), "2025-12-31");
    EXPECT_EQ(model.holdList().last().holdingdate(), "2025-12-29");
    EXPECT_EQ(reloads, 1);
    // A second first page replaces the list rather than adding to it.
    model.requestHoldingList(false);
    // Both dates are already in the list of three. Merging by date would leave 3 records and plain
    // appending 5, so 2 shows a true replacement.
    hhPostAnswer(hhPage(1, 2, 0), ids.last());
    EXPECT_EQ(model.holdList().size(), 2);
}

TEST_F(HoldingHistoryPage, LoadMoreAppendsTheNextPageOnceAndDropsRepeatsAndStalePages)
{
    model.requestHoldingList(false);
    // A full page of 250 matters here, since the next page number is worked out from the records
    // loaded: 250 / 250 + 1 = 2.
    hhPostAnswer(hhPage(1, 250, 0), ids.last());
    ASSERT_TRUE(model.requestHoldingList(true));
    EXPECT_EQ(sent.last().pageno(), 2);
    EXPECT_TRUE(ids.last().endsWith(QStringLiteral("__loadMore")));
    const QString more = ids.last();
    hhPostAnswer(hhPage(2, 250, 250), more);
    ASSERT_EQ(model.holdList().size(), 500);
    EXPECT_EQ(model.holdList().last().holdingdate(),
              QDate(2025, 12, 31).addDays(-499).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    // The same page arriving again is dropped.
    hhPostAnswer(hhPage(2, 250, 250), more);
    EXPECT_EQ(model.holdList().size(), 500);
    // A late answer for a page the list has passed, or one beyond the next, changes nothing.
    hhPostAnswer(hhPage(1, 250, 0), more);
    // With 500 records loaded the next page is 3. Page 1 lies behind that, and taking page 4 would
    // leave a hole of 250 days in the list.
    hhPostAnswer(hhPage(4, 250, 750), more);
    EXPECT_EQ(model.holdList().size(), 500);
    // One reload for the first page and one for page 2; the three dropped answers must not redraw
    // the table.
    EXPECT_EQ(reloads, 2);
}

TEST_F(HoldingHistoryPage, AnswersOfOthersAndFailuresLeaveTheListButEndTheWait)
{
    model.requestHoldingList(false);
    hhPostAnswer(hhPage(1, 5, 0), ids.last());
    ASSERT_EQ(model.holdList().size(), 5);

    // Another page's model asks; its answer clears this model's wait too, nothing more.
    PageModel other;
    other.setSender([](quint32, const google::protobuf::Message&, const QString&) {});
    other.setPair(QStringLiteral("00005.HK"), QStringLiteral("10000"), QStringLiteral("C00019"));
    // Puts this model into a wait of its own, so that the end of the wait can be traced to the
    // other model's answer.
    model.requestHoldingList(true);
    ASSERT_TRUE(model.isRequesting());
    QString otherId;
    // The sender has to be replaced before the request is made, since this is where the id for the
    // answer is caught.
    other.setSender([&](quint32, const google::protobuf::Message&, const QString& id) { otherId = id; });
    other.requestHoldingList(false);
    hhPostAnswer(hhPage(1, 9, 0), otherId);
    EXPECT_FALSE(model.isRequesting());
    EXPECT_EQ(model.holdList().size(), 5);
    // The other model took all nine records, so the answer itself was valid and this model left it
    // alone only because of its id.
    EXPECT_EQ(other.holdList().size(), 9);

    // A failed answer and one without a payload of the right kind.
    model.requestHoldingList(false);
    // The page is valid apart from response code 1. Had the code been ignored, this first page
    // would have cut the list from 5 records to 1.
    hhPostAnswer(hhPage(1, 1, 0), ids.last(), 1);
    EXPECT_EQ(model.holdList().size(), 5);
    // Here the response code is 0 but the packed payload is another message type, so it must be
    // refused when it is unpacked.
    hhPostAnswer(PBResponse(), ids.last());
    EXPECT_EQ(model.holdList().size(), 5);
    // Only the very first answer changed this list, so neither the foreign answer nor the two bad
    // ones may count as a reload.
    EXPECT_EQ(reloads, 1);
}

TEST_F(HoldingHistoryPage, NoRequestWithoutBothCodes)
{
    // Each code is left empty in turn while the data type stays set, so either one missing is
    // enough to refuse.
    for (const auto& [code, participant] : {std::pair{"", "C00019"}, std::pair{"00700.HK", ""}}) {
        model.setPair(QString::fromLatin1(code), QStringLiteral("10000"), QString::fromLatin1(participant));
        EXPECT_FALSE(model.requestHoldingList(false));
    }
    EXPECT_TRUE(sent.isEmpty());
    // A refused request must not start the wait: nothing was sent, so no answer would come to end
    // it.
    EXPECT_FALSE(model.isRequesting());
}

TEST(HoldingHistoryPageTable, LoadMoreFromTheTableAndTheCells)
{
    // Rows 0..29 in view of 80: 30 + 50 >= 80 asks; of 81 it does not; never while waiting.
    EXPECT_TRUE(PageModel::shouldLoadMoreFromTable(0, 30, 80, false));
    EXPECT_FALSE(PageModel::shouldLoadMoreFromTable(0, 30, 81, false));
    // By position alone this would ask, as 60 + 30 + 50 is well past 80; the pending request is
    // what stops it.
    EXPECT_FALSE(PageModel::shouldLoadMoreFromTable(60, 30, 80, true));
    // An empty table needs its own rule, because 0 + 0 + 50 >= 0 would otherwise ask for more.
    EXPECT_FALSE(PageModel::shouldLoadMoreFromTable(0, 0, 0, false));

    Shareholding r;
    r.set_holdingdate("2025-12-30");
    r.set_tradedate("2025-12-29");
    r.set_holdingcount("123456789.00");
    r.set_change("-35000");
    r.set_holdingpercent("12.34");
    r.set_marketvalue("1234567.891");
    r.set_closeprice("0");
    struct Case {
        const char* column;
        const char* text;
    };
    // Counts lose their zero decimals but the market value keeps its .891, and a closing price of
    // 0 shows as "--". An unknown column name gives empty text rather than an error.
    for (const Case& c : {Case{"holdingDate", "2025-12-30"}, Case{"tradeDate", "2025-12-29"},
                          Case{"holdingCount", "123,456,789"}, Case{"change", "-35,000"}, Case{"holdingPercent", "12.34%"},
                          Case{"stake", ""}, Case{"marketValue", "1,234,567.891"}, Case{"closePrice", "--"}, Case{"other", ""}}) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(PageModel::cellText(r, QString::fromLatin1(c.column)), QString::fromUtf8(c.text));
    }
    r.set_closeprice("388.2");
    EXPECT_EQ(PageModel::cellText(r, QStringLiteral("closePrice")), QStringLiteral("388.2"));
    EXPECT_TRUE(PageModel::isCentredColumn(QStringLiteral("tradeDate")));
    EXPECT_FALSE(PageModel::isCentredColumn(QStringLiteral("change")));
    EXPECT_EQ(PageModel::columnTitle(QStringLiteral("stake")), QStringLiteral("变动比例%"));
}

TEST(HoldingHistoryPageValues, ChangeInTenThousandsAndColoursAgainstThePreviousClose)
{
    struct Case {
        const char* change;
        const char* text;
        QString colour;
    };
    // The unit changes at exactly 10000: 9999 stays whole, 10000 / 10000 becomes 1.00 and -25000
    // becomes -2.50. A rise gets a plus sign, and zero gets neither sign nor unit.
    for (const Case& c : {Case{"9999", "+9999", PageModel::kRiseColor}, Case{"10000", "+1.00万", PageModel::kRiseColor},
                          Case{"-25000", "-2.50万", PageModel::kFallColor}, Case{"-1", "-1", PageModel::kFallColor},
                          Case{"0", "0", PageModel::kSameColor}}) {
        SCOPED_TRACE(c.change);
        Shareholding r;
        r.set_change(c.change);
        const PageModel::ValueTexts t = PageModel::valueTexts(&r);
        EXPECT_EQ(t.change, QString::fromUtf8(c.text));
        EXPECT_EQ(t.changeColor, c.colour);
    }
    {
        // In English the same change in K or M, not "+1.0010K".
        qvtest::InterfaceLanguage english(QVLocalizer::English);
        // Amounts under 10000 stay whole here too. From there K divides by 1000 with one decimal,
        // so 123456 gives 123.5, and M divides by a million with two, so -2345678 gives -2.35.
        for (const auto& [change, text] : {std::pair{"9999", "+9999"}, {"10000", "+10.0K"}, {"-25000", "-25.0K"},
                                           {"123456", "+123.5K"}, {"-2345678", "-2.35M"}}) {
            Shareholding r;
            r.set_change(change);
            EXPECT_EQ(PageModel::valueTexts(&r).change, QString::fromLatin1(text)) << change;
        }
    }
    Shareholding r;
    r.set_holdingpercent("3.456");
    r.set_closeprice("10.5");
    // The closing price is coloured by comparison with this field, not by the change in holdings:
    // 10.5 is above 10.2 and reads as a rise, then below 11 as a fall.
    r.set_precloseprice("10.2");
    PageModel::ValueTexts t = PageModel::valueTexts(&r);
    EXPECT_EQ(t.ratio, QStringLiteral("3.46%"));
    EXPECT_EQ(t.close, QStringLiteral("10.500"));
    EXPECT_EQ(t.closeColor, PageModel::kRiseColor);
    r.set_precloseprice("11");
    EXPECT_EQ(PageModel::valueTexts(&r).closeColor, PageModel::kFallColor);
    // A closing price of 0 with a previous close of 0, and no record at all.
    r.set_closeprice("0");
    r.set_precloseprice("0");
    // Unlike the table cell, which shows "--" for a price of 0, the value panel writes the zero
    // with three decimals.
    EXPECT_EQ(PageModel::valueTexts(&r).close, QStringLiteral("0.000"));
    EXPECT_EQ(PageModel::valueTexts(&r).closeColor, PageModel::kSameColor);
    // A null record is valid input and gives the texts and neutral colours of an all-zero one, so
    // a caller with nothing selected needs no branch of its own.
    t = PageModel::valueTexts(nullptr);
    EXPECT_EQ(t.ratio, QStringLiteral("0.00%"));
    EXPECT_EQ(t.close, QStringLiteral("0.000"));
    EXPECT_EQ(t.change, QStringLiteral("0"));
    EXPECT_EQ(t.closeColor, PageModel::kSameColor);
    EXPECT_EQ(t.changeColor, PageModel::kSameColor);
}
