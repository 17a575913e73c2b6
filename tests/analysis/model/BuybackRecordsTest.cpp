// The buyback list query and the short-selling records on captured answers: request fields by
// scope, page 1 replacing and later pages appending, a left company's answer dropped, names by
// language, the empty-state texts, the shown forms, the reversed daily answer and the table sort.
#include "analysis/model/buyback/QVOpenShortModel.h"
#include "analysis/model/buyback/QVRepoModel.h"
#include "analysis/model/buyback/QVRepoSearchListModel.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/envelope.pb.h"

#include <gtest/gtest.h>

namespace {

// These cases use no socket: a recording sender takes the list model's requests, and made-up
// answers go straight into its callback as notifications. The id recorded with a request is what
// ties an answer to it, so a case can answer late, twice, out of order or under another owner's
// id. The model's rows and handler counters then show whether the answer was taken or dropped. The
// short-selling cases need no fixture, as they call the record conversions and the sort directly
// on values built in place.
QVNotification buybackWrap(const google::protobuf::Message& answer, const QString& id, int code = 0)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(id.toStdString());
    r->set_responsecode(code);
    qv::QVAnyPacking::pack(answer, r->mutable_payload());
    // The callback is called directly, so the notification's name and sender stay blank; the
    // response is found under the socket object key, held by a shared pointer.
    return QVNotification(QString(), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

// Builds an answer with one row per day, all for the company in code. answerCode is set on the
// answer as a whole and is separate from the rows' code; the scope cases use it to make an answer
// that belongs to one company.
HkBuyBackListResponse buybackPage(const QStringList& days, const std::string& code = "00700",
                                  const std::string& answerCode = "")
{
    HkBuyBackListResponse a;
    a.set_sharecode(answerCode);
    for (const QString& d : days) {
        HkBuyBack* b = a.add_hkbuyback();
        b->set_sharecode(code);
        b->set_sharename("server name");
        b->set_buybackdate(d.toStdString());
        b->set_buybacknum("1234567.25");
        b->set_buybackamount("345678901.5");
    }
    return a;
}

// sent and ids grow together, one entry per request, so the last of each belongs to the latest
// request. shown collects the empty-view texts, while hidden and reloads count handler calls.
class BuybackList : public ::testing::Test {
protected:
    QVRepoSearchListModel model;
    QList<HkBuyBackListRequest> sent;
    QStringList ids;
    QStringList shown;
    int hidden = 0;
    int reloads = 0;

    void SetUp() override
    {
        // The data centre is shared by the whole process, so a security stored by one case would
        // otherwise change names in the next.
        QVDataCenter::resetForTesting();
        QVClientConfig::shareClientConfig().setLocalizedType(0);
        model.setSender([this](QVSocketManager::Connection c, quint32 type, const google::protobuf::Message& m,
                               const QString& id) {
            EXPECT_EQ(c, QVSocketManager::Pt);
            EXPECT_EQ(type, quint32(HkBuyBackListRequestMsgType));
            HkBuyBackListRequest r;
            // The message arrives as a base class reference, so a typed copy is kept for the
            // checks made after the call.
            r.CopyFrom(m);
            sent.append(r);
            ids.append(id);
        });
        model.setEmptyViewHandlers([this](const QString& t) { shown.append(t); }, [this] { ++hidden; });
        model.setReloadHandler([this] { ++reloads; });
        // The titles use slashes while the requests are expected to carry the same dates with
        // dashes.
        model.setDateTitles(QStringLiteral("2024/01/02"), QStringLiteral("2024/12/31"));
    }
    // The language setting is process-wide too, so it is put back for the tests that follow.
    void TearDown() override { QVClientConfig::shareClientConfig().setLocalizedType(0); }

    // Lists the row dates in model order. The cases give their answers different dates, so this
    // shows which answers made up the list.
    QStringList days() const
    {
        QStringList out;
        for (const QVRepoModel& m : model.dataArray())
            out.append(m.repoDate());
        return out;
    }
};

} // namespace

TEST_F(BuybackList, RequestsCarryTheScopeDatesSortAndPage)
{
    // The selected entry decides the query type: kAllStockCode gives 2, kOptionalStock gives 5,
    // and a company gives 3 along with its own code. The data type follows the entry, as 10002
    // does for 02800.
    struct Case {
        int selectType;
        QString code;
        QString dataType;
        int queryType;
        std::string shareCode;
        std::string dataTypeSent;
    } cases[] = {
        {0, QString::fromLatin1(QVRepoSearchListModel::kAllStockCode), QStringLiteral("10000"), 2, "", "10000"},
        {0, QString::fromLatin1(QVRepoSearchListModel::kOptionalStock), QStringLiteral("10000"), 5, "", "10000"},
        {1, QStringLiteral("00700"), QStringLiteral("10000"), 3, "00700", "10000"},
        {1, QStringLiteral("02800"), QStringLiteral("10002"), 3, "02800", "10002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        model.setCurrentSelectType(c.selectType);
        model.setSelectedEntry({c.code, c.dataType});
        model.setSort(QStringLiteral("buyBackNum"), false);
        model.setCurrentPage(3);
        model.requestDataList();
        ASSERT_FALSE(sent.isEmpty());
        const HkBuyBackListRequest& r = sent.last();
        EXPECT_EQ(r.querytype(), c.queryType);
        EXPECT_EQ(r.sharecode(), c.shareCode);
        EXPECT_EQ(r.datatype(), c.dataTypeSent);
        EXPECT_EQ(r.startdate(), "2024-01-02");
        EXPECT_EQ(r.enddate(), "2024-12-31");
        EXPECT_EQ(r.sortfield(), "buyBackNum");
        EXPECT_FALSE(r.isdesc());
        EXPECT_EQ(r.pageno(), 3);
        EXPECT_EQ(r.pagesize(), 50);
    }
    // sent still holds the requests of the loop, so the missing request shows only as an unchanged
    // count.
    const qsizetype before = sent.size();
    model.setDateTitles(QString(), QStringLiteral("2024/12/31"));
    model.requestDataList();
    EXPECT_EQ(sent.size(), before) << "no start date, no request";
}

TEST_F(BuybackList, PageOneReplacesLaterPagesAppendAndALeftCompanysAnswerIsDropped)
{
    // Stands for another requester: an id generated from it is not one the model handed out.
    QObject other;
    // Returns the id of the request just made. This works because the sender runs inside
    // requestDataList, so ids already has the new entry when the call returns.
    auto ask = [&](int page) {
        model.setCurrentPage(page);
        model.requestDataList();
        return ids.last();
    };
    model.pbRequstDataListCallback(buybackWrap(buybackPage({"2024-03-01", "2024-02-01"}), ask(1))); // the whole market
    model.pbRequstDataListCallback(buybackWrap(buybackPage({"2024-01-05"}), ask(2)));
    EXPECT_EQ(days(), (QStringList{"2024-03-01", "2024-02-01", "2024-01-05"}));
    // After the new sort, the answer to page 1 replaces the three joined rows with its single one.
    model.setSort(QStringLiteral("buyBackAmount"), true);
    model.pbRequstDataListCallback(buybackWrap(buybackPage({"2024-06-06"}), ask(1)));
    EXPECT_EQ(days(), QStringList{"2024-06-06"});
    EXPECT_EQ(reloads, 3);
    // Each of the three answers had rows, so each hid the empty view once.
    EXPECT_EQ(hidden, 3);

    // Dropped without a change: a company's answer in market scope, another owner, an error.
    QString id = ask(1);
    model.pbRequstDataListCallback(buybackWrap(buybackPage({"2023-01-01"}, "00005", "00005"), id));
    EXPECT_EQ(days(), QStringList{"2024-06-06"}) << "a company's answer in market scope";
    model.pbRequstDataListCallback(buybackWrap(buybackPage({"2023-01-02"}), CommonTools::generalRequestID(&other)));
    EXPECT_EQ(days(), QStringList{"2024-06-06"}) << "another owner's answer";
    model.setSort(QStringLiteral("buyBackDate"), true);
    // The id is current and the rows are valid; response code 5 alone makes the model drop the
    // answer.
    model.pbRequstDataListCallback(buybackWrap(buybackPage({"2023-01-03"}), ask(1), 5));
    EXPECT_EQ(days(), QStringList{"2024-06-06"}) << "an error";
    model.setSelectedEntry({QString::fromLatin1(QVRepoSearchListModel::kOptionalStock), QStringLiteral("10000")});
    model.pbRequstDataListCallback(buybackWrap(buybackPage({"2023-01-04"}, "00005", "00005"), ask(1)));
    EXPECT_EQ(days(), QStringList{"2024-06-06"}) << "a company's answer in watchlist scope";
    // One company: the answer of another company is dropped, its own taken.
    model.setCurrentSelectType(1);
    model.setSelectedEntry({QStringLiteral("00700"), QStringLiteral("10000")});
    // The answer belongs to 00005 while 00700 is selected, so the list must not change.
    model.pbRequstDataListCallback(buybackWrap(buybackPage({"2023-01-01"}, "00005", "00005"), ask(1)));
    EXPECT_EQ(days(), QStringList{"2024-06-06"});
    // Still three after five dropped answers: a dropped answer must not trigger a reload either.
    EXPECT_EQ(reloads, 3);
    model.setSelectedEntry({QStringLiteral("00700"), QStringLiteral("10000")});
    model.setSort(QStringLiteral("buyBackNum"), true);
    // The answer's company now matches the selected one, so its row replaces the market row that
    // outlived the dropped answers.
    model.pbRequstDataListCallback(buybackWrap(buybackPage({"2022-02-02"}, "00700", "00700"), ask(1)));
    EXPECT_EQ(days(), QStringList{"2022-02-02"});
}

TEST_F(BuybackList, AnswersOfAListSinceReplacedAreDropped)
{
    auto ask = [&](int page) {
        model.setCurrentPage(page);
        model.requestDataList();
        return ids.last();
    };
    model.pbRequstDataListCallback(buybackWrap(buybackPage({"2024-03-01"}), ask(1)));
    // This page of the old sort is left unanswered on purpose; its answer comes after the list has
    // been replaced.
    const QString olderPage2 = ask(2);
    // A new sort asks for page 1 and scrolling at once for page 2, before either answer.
    model.setSort(QStringLiteral("buyBackAmount"), true);
    const QString sortedPage1 = ask(1);
    const QString sortedPage2 = ask(2);
    // The model's current page is already 2 here. Whether an answer replaces or appends has to
    // follow the page its own request asked for; going by the current page would append this one
    // to the old rows.
    model.pbRequstDataListCallback(buybackWrap(buybackPage({"2024-05-05"}), sortedPage1));
    EXPECT_EQ(days(), QStringList{"2024-05-05"}) << "page 1 of the new sort replaces, whatever page is asked now";
    model.pbRequstDataListCallback(buybackWrap(buybackPage({"2023-01-01"}), olderPage2));
    EXPECT_EQ(days(), QStringList{"2024-05-05"}) << "the old sort's late page lengthens nothing";
    // Dropping the stale page must not use up the request that is still open: page 2 of the new
    // sort is appended as usual.
    model.pbRequstDataListCallback(buybackWrap(buybackPage({"2024-04-04"}), sortedPage2));
    EXPECT_EQ(days(), (QStringList{"2024-05-05", "2024-04-04"}));
    // The same id is delivered a second time. If it were taken as page 1 again, it would wipe both
    // rows and leave only 2022-02-02.
    model.pbRequstDataListCallback(buybackWrap(buybackPage({"2022-02-02"}), sortedPage1));
    EXPECT_EQ(days(), (QStringList{"2024-05-05", "2024-04-04"})) << "an answer comes once";
}

TEST_F(BuybackList, EmptyAnswersShowTheStatusTextAndKeepTheRows)
{
    model.requestDataList();
    const QString id = ids.last();
    // Puts one row in the list, which has to outlast the empty answers that follow.
    model.pbRequstDataListCallback(buybackWrap(buybackPage({"2024-03-01"}), id));
    // Each status code maps to one exact text for the user.
    const struct {
        const char* status;
        QString text;
    } cases[] = {
        {"empty", QStringLiteral("该查询时间段内未进行回购")},
        {"no_buy_back_since_2009", QStringLiteral("公司自2009-01-01至今，未进行过任何的回购")},
        {"no_buy_back_since_listing", QStringLiteral("公司自上市至今，未进行过任何的回购")},
        {"blank", QStringLiteral("暂无回购记录")},
    };
    for (const auto& c : cases) {
        HkBuyBackListResponse a;
        a.set_statuscode(c.status);
        // Cleared for each case, so the comparison with a one-element list also fails if the text
        // is shown twice.
        shown.clear();
        model.requestDataList();
        model.pbRequstDataListCallback(buybackWrap(a, ids.last()));
        EXPECT_EQ(shown, QStringList{c.text}) << c.status;
    }
    const int hiddenBefore = hidden;
    // A status outside the table, again without rows: no text may appear, and the hide handler has
    // to run exactly once more.
    HkBuyBackListResponse odd;
    odd.set_statuscode("something_else");
    shown.clear();
    model.requestDataList();
    model.pbRequstDataListCallback(buybackWrap(odd, ids.last()));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(hidden, hiddenBefore + 1) << "an unknown status hides the empty view";
    EXPECT_EQ(days(), QStringList{"2024-03-01"}) << "the rows stay";
}

TEST_F(BuybackList, RecordFormsAndNamesByLanguage)
{
    // The master name differs from the server's, so the result tells which source was used. It is
    // stored under 00700.HK while the row carries 00700, so the lookup has to bridge the two
    // forms.
    auto master = std::make_shared<QVStockModel>();
    master->setName(QStringLiteral("主档名称"));
    QVDataCenter::shareInstance().setStock(master, QStringLiteral("00700.HK"));
    HkBuyBack b;
    b.set_sharecode("00700");
    b.set_sharename("server name");
    b.set_buybackdate("2024-10-02");
    b.set_buybacknum("1234567.25");
    b.set_buybackamount("");
    b.set_buybackpercent("3.5");

    const struct {
        qint64 language;
        std::string code;
        QString name;
    } cases[] = {
        {0, "00700", QStringLiteral("server name")}, // simplified Chinese keeps the server's name
        {1, "00700", QStringLiteral("主档名称")},
        {2, "00700", QStringLiteral("主档名称")},
        {2, "09999", QStringLiteral("server name")}, // not in the security master
    };
    for (const auto& c : cases) {
        QVClientConfig::shareClientConfig().setLocalizedType(c.language);
        b.set_sharecode(c.code);
        // The record is built after the language is set, so each case gets its name under its own
        // language.
        const QVRepoModel m = QVRepoModel::modelWithBuyBack(b);
        EXPECT_EQ(m.stockName(), c.name) << c.language << " " << c.code;
    }
    // The loop leaves code 09999 and language 2 behind, which does not matter here: the forms
    // below come from the date, count, amount and percent.
    const QVRepoModel m = QVRepoModel::modelWithBuyBack(b);
    EXPECT_EQ(m.repoDateShow(), u"2024/10/02");
    EXPECT_EQ(m.repoCountShow(), u"1,234,567.25");
    EXPECT_EQ(m.repoPriceShow(), u"") << "an empty amount shows empty (the grid writes --)";
    EXPECT_EQ(m.repoPercent(), u"3.5");
    // Only the dashed form is read as a date. One that already has slashes gives an empty shown
    // date and is not passed through.
    b.set_buybackdate("2024/10/02");
    EXPECT_TRUE(QVRepoModel::modelWithBuyBack(b).repoDateShow().isEmpty());
}

TEST(ShortRecords, ShownFormsOfTheGroupedValues)
{
    // The short-sell count is shown as a whole number, cut and not rounded: 1234567.89 becomes
    // 1,234,567, and text that is no number becomes 0. The other three forms keep the decimals and
    // pass unreadable text through, so abc stays abc.
    const struct {
        QString raw;
        QString shortSellNumShow;
        QString groupedShow;
    } cases[] = {
        {QString(), QStringLiteral("0"), QString()},
        {QStringLiteral("1234567.89"), QStringLiteral("1,234,567"), QStringLiteral("1,234,567.89")},
        {QStringLiteral("-2500000"), QStringLiteral("-2,500,000"), QStringLiteral("-2,500,000")},
        {QStringLiteral("999"), QStringLiteral("999"), QStringLiteral("999")},
        {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("abc")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw.toStdString());
        QVOpenShortModel m;
        // The same raw text goes into four fields, so any difference between the shown forms comes
        // from the formatting.
        m.setShortSellNum(c.raw);
        m.setHollowCount(c.raw);
        m.setChangeFromLastWeek(c.raw);
        m.setShortSellAmount(c.raw);
        EXPECT_EQ(m.shortSellNumShow(), c.shortSellNumShow);
        EXPECT_EQ(m.hollowCountShow(), c.groupedShow);
        EXPECT_EQ(m.changeFromLastWeekShow(), c.groupedShow);
        EXPECT_EQ(m.shortSellAmountShow(), c.groupedShow);
        // Formatting must leave the raw value alone, since other code may still need to parse or
        // sort it.
        EXPECT_EQ(m.shortSellNum(), c.raw);
    }
}

TEST(ShortRecords, AnswersBecomeRecordsInTheirOrders)
{
    ShortSellListResponse daily;
    // Newest first, the order that dailyRecords is expected to reverse.
    for (const char* d : {"2024-10-03", "2024-10-02", "2024-10-01"}) {
        ShortSell* s = daily.add_shortsell();
        s->set_shortselldate(d);
        s->set_shortsellnum("1000");
        s->set_closeprice("301.2");
        s->set_shortsellpercent("12.5");
    }
    const QList<QVOpenShortModel> days = QVOpenShortModel::dailyRecords(daily);
    ASSERT_EQ(days.size(), 3);
    EXPECT_EQ(days.at(0).hollowDate(), u"2024-10-01");
    EXPECT_EQ(days.at(2).hollowDate(), u"2024-10-03");
    EXPECT_EQ(days.at(0).hollowDateShow(), u"2024/10/01");
    EXPECT_EQ(days.at(0).closingPrice(), u"301.2");
    EXPECT_EQ(days.at(0).shortSellNumShow(), u"1,000");

    NotClosePositionShortSellListResponse weekly;
    for (const char* d : {"2024-10-11", "2024-10-04"}) {
        NotClosePositionShortSell* w = weekly.add_shortsell();
        w->set_shortselldate(d);
        w->set_shortsellshares("2500000");
        w->set_issuedsecuritiespercent("0.25");
        w->set_shortsellamount("750000000");
        w->set_notclosepositionavgprice("300.5");
        w->set_close("301");
        w->set_preclose("299");
        w->set_weekcloseposition("120000");
    }
    const QList<QVOpenShortModel> table = QVOpenShortModel::weeklyRecords(weekly);
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(table.at(0).hollowDate(), u"2024-10-11") << "the weekly table keeps the answer's order";
    EXPECT_EQ(table.at(0).hollowCountShow(), u"2,500,000");
    // totalShareCapital takes the answer's issued securities percentage, here 0.25, and not a
    // share count.
    EXPECT_EQ(table.at(0).totalShareCapital(), u"0.25");
    EXPECT_EQ(table.at(0).totalClosePositionCountThisWeekShow(), u"120,000");
    EXPECT_EQ(table.at(0).openAvgPriceEstimateShow(), u"300.5");
    // Weekly table records carry the outstanding count in hollowCount and leave the daily count
    // null, so the two cannot be mixed up.
    EXPECT_TRUE(table.at(0).shortSellNum().isNull());
    // The chart records put the same weekly values into the fields of a daily record: the 2500000
    // shares become shortSellNum, and the percentage becomes shortSellPercent. A change to one
    // conversion therefore does not carry over to the other.
    const QList<QVOpenShortModel> chart = QVOpenShortModel::ratioChartRecords(weekly);
    ASSERT_EQ(chart.size(), 2);
    EXPECT_EQ(chart.at(0).hollowDate(), u"2024-10-04") << "the chart runs oldest first";
    EXPECT_EQ(chart.at(0).hollowDateShow(), u"2024/10/04");
    EXPECT_EQ(chart.at(0).shortSellNumShow(), u"2,500,000");
    EXPECT_EQ(chart.at(0).shortSellPercent(), u"0.25");
    EXPECT_EQ(chart.at(0).shortSellAvgPrice(), u"300.5");
    EXPECT_EQ(chart.at(0).preClosePrice(), u"299");
}

TEST(ShortRecords, TablesSortDatesAsDatesAndEmptyValuesLast)
{
    // percent fills both the ratio and the weekly count, while count fills only the daily count.
    // The count column thus gives a different order for each table.
    auto record = [](const char* date, const char* percent, const char* count) {
        QVOpenShortModel m;
        m.setHollowDate(QString::fromLatin1(date));
        m.setShortSellPercent(QString::fromLatin1(percent));
        m.setShortSellNum(QString::fromLatin1(count));
        m.setHollowCount(QString::fromLatin1(percent));
        return m;
    };
    // The values are chosen so that sorting as text would go wrong: 12.5 would come before 3, and
    // 200 before 30 and 5. Two rows have one empty value each, in different columns.
    const QList<QVOpenShortModel> rows = {record("2024-10-02", "", "5"), record("2024-09-30", "12.5", "30"),
                                          record("2024-9-1", "3", "200"), record("2024-10-10", "7.25", "")};
    // Each row has its own date, so the dates alone identify the rows after a sort.
    auto dates = [](const QList<QVOpenShortModel>& list) {
        QStringList out;
        for (const QVOpenShortModel& m : list)
            out.append(m.hollowDate());
        return out;
    };
    using T = QVOpenShortModel::Table;
    // Ascending by ratio gives 3, 7.25, 12.5 and then the empty one. Descending turns only the
    // three numbers round, and the empty row stays last.
    const struct {
        const char* key;
        bool ascending;
        T table;
        QStringList order;
    } cases[] = {
        {"ColID_HollowRatio", true, T::Daily, {"2024-9-1", "2024-10-10", "2024-09-30", "2024-10-02"}},
        {"ColID_HollowRatio", false, T::Daily, {"2024-09-30", "2024-10-10", "2024-9-1", "2024-10-02"}},
        // The same column reads the daily count or the weekly outstanding count.
        {"ColID_HollowCount", true, T::Daily, {"2024-10-02", "2024-09-30", "2024-9-1", "2024-10-10"}},
        {"ColID_HollowCount", true, T::Weekly, {"2024-9-1", "2024-10-10", "2024-09-30", "2024-10-02"}},
        // A column the table does not have keeps the order.
        {"ColID_HollowRatio", true, T::Weekly, {"2024-10-02", "2024-09-30", "2024-9-1", "2024-10-10"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dates(QVOpenShortModel::sortArrayWithArray(rows, QString::fromLatin1(c.key), c.ascending, c.table)),
                  c.order)
            << c.key << (c.ascending ? " ascending" : " descending");

    // The input is newest first, so ascending has to swap the rows and descending has to leave
    // them. The other fields are empty and cannot influence the order.
    const QList<QVOpenShortModel> two = {record("2024-10-02", "", ""), record("2024-09-30", "", "")};
    EXPECT_EQ(dates(QVOpenShortModel::sortArrayWithArray(two, QStringLiteral("ColID_HollowDate"), true, T::Daily)),
              (QStringList{"2024-09-30", "2024-10-02"}));
    EXPECT_EQ(dates(QVOpenShortModel::sortArrayWithArray(two, QStringLiteral("ColID_HollowDate"), false, T::Daily)),
              (QStringList{"2024-10-02", "2024-09-30"}));
    // An empty list has to come back empty, without reading a first row.
    EXPECT_TRUE(QVOpenShortModel::sortArrayWithArray({}, QStringLiteral("ColID_HollowDate"), true, T::Daily).isEmpty());
}
