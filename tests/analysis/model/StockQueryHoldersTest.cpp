// The holders list of a security: the query and its answer, the local sort, the date picks and
// their limits, the retry while empty, the cells, the click notifications and the stored layout.
#include "analysis/model/ccass/QVStockQuerySearchModel.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"

#include <gtest/gtest.h>

namespace {

using Pick = QVStockQuerySearchModel::PickResult;

// Holds one call of the data-changed handler, reduced to the two values the tests compare: the
// security code and the end of the range.
struct Change {
    QString code;
    QDate end;
};

// Drives the model without a network. Requests land in `sent`, with the id of each at the same
// index in `ids`, and a test plays the server by passing wrap(answer(...), id) to
// pbRequestParticipantListData. A test must select a security before it uses ids.last(), because
// until then no query has gone out and the list is empty.
class StockQueryHolders : public ::testing::Test {
protected:
    QVStockQuerySearchModel model;
    QList<ShareBrokerListRequest> sent;
    QList<QString> ids;
    QList<Change> changes;

    void SetUp() override
    {
        // The cast to a reference throws std::bad_cast for a message of another type, so a wrong
        // request fails the test here and is never recorded.
        model.setSender([this](quint32 type, const google::protobuf::Message& m, const QString& id) {
            EXPECT_EQ(type, ShareBrokerListRequestMsgType);
            sent.append(dynamic_cast<const ShareBrokerListRequest&>(m));
            ids.append(id);
        });
        // The handler is set before any selection, since selecting a security already reports a
        // change and a later handler would miss it.
        model.setDataChangedHandler(
            [this](const QVStockItem& item, const QDate& end) { changes.append({item.securityCode(), end}); });
    }

    static QVStockItem tencent() { return QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")); }

    void select(const QDate& start, const QDate& end) { model.selectStockItem(tencent(), start, end); }

    // Puts the answer into the envelope the model unpacks: the request id ties it to a query, the
    // response code tells success (0) from failure, and the payload is the packed answer. The
    // envelope travels as a shared pointer in the notification's user info.
    static QVNotification wrap(const ShareBrokerListResponse& answer, const QString& id, int code = 0)
    {
        auto r = std::make_shared<PBResponse>();
        r->set_requestid(id.toStdString());
        r->set_responsecode(code);
        qv::QVAnyPacking::pack(answer, r->mutable_payload());
        return QVNotification(QString(), nullptr,
                              {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
    }
    // Rows: code, holding count, change percentage ("" for none).
    static ShareBrokerListResponse answer(const QList<std::tuple<const char*, const char*, const char*>>& rows,
                                          const char* start = "", const char* end = "")
    {
        // The name and holding date are filled in for each row, while `change` stays unset and a
        // test that needs it sets it on the result. The default empty dates leave the model's end
        // date as it was, which the click test relies on.
        ShareBrokerListResponse a;
        for (const auto& [code, count, stake] : rows) {
            Broker* b = a.add_broker();
            b->set_brokercode(code);
            b->set_brokername(std::string("Name ") + code);
            b->set_holdingcount(count);
            b->set_stake(stake);
            b->set_holdingdate("2025-12-12");
        }
        a.set_startdate(start);
        a.set_enddate(end);
        return a;
    }
    // Reads the codes in the order the model shows its rows, so one list comparison checks a whole
    // sort.
    QStringList codes() const
    {
        QStringList out;
        for (const QVParticipantModel& r : model.dataArr())
            out << r.participantCode();
        return out;
    }
};

} // namespace

TEST_F(StockQueryHolders, AQueryCarriesTheRangeAndTheServerMayMoveIt)
{
    select(QDate(2025, 11, 14), QDate(2025, 12, 15));
    // Asserted, not just expected, because at(0) below needs an entry to read.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).sharecode(), "00700.HK");
    EXPECT_EQ(sent.at(0).startdate(), "2025-11-14");
    EXPECT_EQ(sent.at(0).enddate(), "2025-12-15");
    // The data type is the third constructor argument of the stock item in tencent(), passed
    // through unchanged.
    EXPECT_EQ(sent.at(0).datatype(), "10000");
    // The change is reported on selection, before an answer arrives, so it carries the end date
    // asked for and not the one the server may pick later.
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).end, QDate(2025, 12, 15));

    // The server moves 2025-11-14 to 2025-11-13 and 2025-12-15 to 2025-12-12. Dates travel with
    // hyphens and are shown with slashes.
    model.pbRequestParticipantListData(wrap(answer({{"C00019", "100", "1.2"}}, "2025-11-13", "2025-12-12"), ids.last()));
    EXPECT_EQ(model.startDateText(), QStringLiteral("2025/11/13"));
    EXPECT_EQ(model.endDateText(), QStringLiteral("2025/12/12")) << "the end the server used";
    EXPECT_EQ(model.shownCount(), std::optional<int>(1));

    // The same id is answered a second time. An id stays valid after its answer until a newer
    // query goes out, so this one is taken too and its dates are tried.
    model.pbRequestParticipantListData(wrap(answer({{"C00019", "100", "1.2"}}, "bad", ""), ids.last()));
    EXPECT_EQ(model.startDateText(), QStringLiteral("2025/11/13")) << "a date that does not read changes nothing";
}

TEST_F(StockQueryHolders, ForeignFailedOrEmptyAnswersLeaveNoRowsAndTheTimerAsksAgain)
{
    select(QDate(2025, 11, 14), QDate(2025, 12, 15));
    QObject stranger;
    // The id is generated for another object, so although the answer is well formed and successful
    // it does not belong to this model.
    model.pbRequestParticipantListData(wrap(answer({{"C00019", "100", "1"}}), CommonTools::generalRequestID(&stranger)));
    // Here the id is right and the response code 7 alone makes the model refuse the rows.
    model.pbRequestParticipantListData(wrap(answer({{"C00019", "100", "1"}}), ids.last(), 7));
    EXPECT_FALSE(model.hasRows());
    // An empty optional means no answer has been taken yet. It differs from the 0 below, which
    // means the server answered with no holders.
    EXPECT_FALSE(model.shownCount());
    model.pbRequestParticipantListData(wrap(answer({}), ids.last()));
    EXPECT_EQ(model.shownCount(), std::optional<int>(0));

    // The timer is called by hand, so the retry runs at once and no clock is involved.
    model.timerEvent();
    EXPECT_EQ(sent.size(), 2) << "an empty list asks again";
    EXPECT_EQ(changes.size(), 2) << "and tells the tab again";
    // The retry sent its own query, so ids.last() is now the id of the retry and the answer
    // belongs to that one.
    model.pbRequestParticipantListData(wrap(answer({{"C00019", "100", "1"}}), ids.last()));
    model.timerEvent();
    EXPECT_EQ(sent.size(), 2) << "rows shown: the retry does nothing";
}

TEST_F(StockQueryHolders, LocalSortKeepsTiesAndPutsMissingValuesLast)
{
    select(QDate(2025, 11, 14), QDate(2025, 12, 15));
    // A and C tie on the count 300 and B has no change percentage, so these four rows exercise
    // both the tie rule and the missing-value rule.
    model.pbRequestParticipantListData(wrap(answer({{"A", "300", "0.5"}, {"B", "100", ""}, {"C", "300", "-1.5"},
                                                    {"D", "200", "2.25"}}),
                                            ids.last()));
    EXPECT_EQ(codes(), (QStringList{"A", "B", "C", "D"})) << "no sort column: the answer's order";
    struct Case {
        const char* key;
        bool ascending;
        QStringList order;
    };
    // By stake, descending gives 2.25, 0.5, -1.5 and then B; ascending gives -1.5, 0.5, 2.25 and
    // again B at the end. Ascending is therefore not the descending list reversed, and the same
    // holds for the tied A and C.
    const Case cases[] = {
        {"holdingCount", false, {"A", "C", "D", "B"}}, // ties keep their order
        {"holdingCount", true, {"B", "D", "A", "C"}},
        {"stake", false, {"D", "A", "C", "B"}}, // no change percentage: last
        {"stake", true, {"C", "A", "D", "B"}},  // ... in both directions
        {"brokerCode", false, {"D", "C", "B", "A"}},
    };
    // The sorts run one after another on the same rows, so each case starts from the order the
    // previous one left.
    for (const Case& c : cases) {
        model.setSort(QString::fromLatin1(c.key), c.ascending);
        EXPECT_EQ(codes(), c.order) << c.key << (c.ascending ? " ascending" : " descending");
    }
    // A new answer comes sorted by the current column.
    model.pbRequestParticipantListData(wrap(answer({{"X", "1", "1"}, {"Y", "2", "9"}}), ids.last()));
    // The loop ended on brokerCode descending, so X, Y from the server shows as Y, X without
    // another call of setSort.
    EXPECT_EQ(codes(), (QStringList{"Y", "X"})) << "still by code, descending";
}

TEST_F(StockQueryHolders, DatePicksAreCheckedAgainstTodayAndTheRangeLength)
{
    // `startButton` tells which end of the range is being picked. `today` is passed in so the
    // limits do not depend on the day the test runs.
    struct Case {
        QDate today, start, end;
        bool startButton;
        QDate picked;
        Pick result;
        const char* startAfter;
        const char* endAfter;
    };
    // From 2024-01-02 to 2025-01-01 is 365 days, because 2024 is a leap year, and one day more
    // gives TooLong. With today at 2025-07-15 the earliest day is 2024-07-01, so 2024-06-30 gives
    // TooEarly.
    const Case cases[] = {
        // A start after the end moves the end to it, an end before the start moves the start.
        {{2024, 7, 15}, {2024, 3, 1}, {2024, 6, 28}, true, {2024, 7, 5}, Pick::Accepted, "2024/07/05", "2024/07/05"},
        {{2024, 7, 15}, {2024, 3, 1}, {2024, 6, 28}, false, {2024, 2, 1}, Pick::Accepted, "2024/02/01", "2024/02/01"},
        // 365 days pass, 366 do not.
        {{2025, 1, 10}, {2024, 1, 2}, {2024, 6, 28}, false, {2025, 1, 1}, Pick::Accepted, "2024/01/02", "2025/01/01"},
        {{2025, 1, 10}, {2024, 1, 2}, {2024, 6, 28}, false, {2025, 1, 2}, Pick::TooLong, "2024/01/02", "2024/06/28"},
        // The earliest day is the first of the same month a year back.
        {{2025, 7, 15}, {2024, 8, 1}, {2024, 9, 1}, true, {2024, 6, 30}, Pick::TooEarly, "2024/08/01", "2024/09/01"},
        {{2025, 7, 15}, {2024, 8, 1}, {2024, 9, 1}, true, {2024, 7, 1}, Pick::Accepted, "2024/07/01", "2024/09/01"},
    };
    for (const Case& c : cases) {
        // Selecting puts the range back for the case, but also sends a query and reports a change.
        // The count is therefore taken and `changes` cleared after it, so that what follows
        // measures the pick alone.
        select(c.start, c.end);
        const int before = int(sent.size());
        changes.clear();
        EXPECT_EQ(model.pickDate(c.startButton, c.picked, c.today), c.result) << c.picked.toString().toStdString();
        EXPECT_EQ(model.startDateText(), QString::fromLatin1(c.startAfter));
        EXPECT_EQ(model.endDateText(), QString::fromLatin1(c.endAfter));
        const bool accepted = c.result == Pick::Accepted;
        // A refused pick has no effect at all: both texts stay, no query goes out and no change is
        // reported.
        EXPECT_EQ(int(sent.size()) - before, accepted ? 1 : 0);
        ASSERT_EQ(changes.size(), accepted ? 1 : 0);
        if (accepted)
            EXPECT_EQ(changes.at(0).end, QVStockQuerySearchModel::dateOfText(QString::fromLatin1(c.endAfter)));
    }
}

TEST_F(StockQueryHolders, ANewSecurityFromTheSearchBoxKeepsTheRange)
{
    select(QDate(2025, 11, 14), QDate(2025, 12, 15));
    // The call brings a security but no dates, so the range in the new query and in the change can
    // come only from what the model already holds.
    model.stockItemChangedWithSearchItem(QVStockItem(QStringLiteral("00005.HK"), QString(), QStringLiteral("10000")));
    EXPECT_EQ(sent.last().sharecode(), "00005.HK");
    EXPECT_EQ(sent.last().startdate(), "2025-11-14");
    EXPECT_EQ(changes.last().code, QStringLiteral("00005.HK"));
    EXPECT_EQ(changes.last().end, QDate(2025, 12, 15));
}

TEST_F(StockQueryHolders, CellsShowDashesAndLinksOnlyForRowsWithACode)
{
    select(QDate(2025, 11, 14), QDate(2025, 12, 15));
    // One row with no code, name or change percentage. The signed `change` is set afterwards, as
    // answer() does not fill it.
    ShareBrokerListResponse a = answer({{"", "1234567", ""}});
    a.mutable_broker(0)->set_brokername("");
    a.mutable_broker(0)->set_change("-35000");
    model.pbRequestParticipantListData(wrap(a, ids.last()));
    EXPECT_EQ(model.cellText("brokerCode", 0).text, QStringLiteral("--"));
    EXPECT_EQ(model.cellText("brokerName", 0).text, QStringLiteral("")) << "no name at all: empty, not dashes";
    EXPECT_FALSE(model.cellText("brokerName", 0).link);
    EXPECT_EQ(model.cellText("holdingCount", 0).text, QStringLiteral("1,234,567"));
    EXPECT_EQ(model.cellText("change", 0).text, QStringLiteral("-35,000"));
    EXPECT_EQ(model.cellText("stake", 0).text, QStringLiteral("--"));
    EXPECT_EQ(model.cellText("holdingDate", 0).text, QStringLiteral("2025/12/12"));
    // An unknown column gives empty text, not the dashes of a known column without a value.
    EXPECT_EQ(model.cellText("unknown", 0).text, QStringLiteral(""));
    EXPECT_FALSE(model.jumpParticipant(0)) << "a row without a code posts nothing";

    // answer() also names this row "Name C99999", yet the cell shows the code, so the name
    // received is not what the name column prints here.
    model.pbRequestParticipantListData(wrap(answer({{"C99999", "1", "0.1"}}), ids.last()));
    EXPECT_EQ(model.cellText("brokerName", 0).text, QStringLiteral("C99999")) << "unknown code: the code, as a link";
    EXPECT_TRUE(model.cellText("brokerName", 0).link);
    EXPECT_TRUE(model.cellText("stake", 0).link);
    EXPECT_EQ(model.cellText("stake", 0).text, QStringLiteral("0.1%"));
}

TEST_F(StockQueryHolders, ClicksPostTheParticipantAndTheEndDateShown)
{
    // One handler takes both notifications, so `posted` holds them in the order of the clicks.
    QObject observer;
    QList<QVNotification> posted;
    for (const char* name : {"KQVNotifyJumpParticipantQuery", "KQVNotifyShowHistoryWindow"})
        QVNotificationCenter::defaultCenter().addObserver(&observer, QString::fromLatin1(name),
                                                          [&](const QVNotification& n) { posted.append(n); });
    select(QDate(2025, 11, 14), QDate(2025, 12, 15));
    model.pbRequestParticipantListData(wrap(answer({{"C00019", "1", "0.1"}}), ids.last()));
    // An accepted pick sends a new query, so the answer that follows needs the new id. Its empty
    // dates leave the picked end in place, which makes 2025-12-01 the date to expect in both
    // notifications.
    ASSERT_TRUE(model.pickDate(false, QDate(2025, 12, 1), QDate(2025, 12, 20)) == Pick::Accepted);
    model.pbRequestParticipantListData(wrap(answer({{"C00019", "1", "0.1"}}), ids.last()));

    ASSERT_TRUE(model.jumpParticipant(0));
    ASSERT_TRUE(model.showHistoryWindow(0));
    ASSERT_EQ(posted.size(), 2);
    EXPECT_EQ(posted.at(0).name, QStringLiteral("KQVNotifyJumpParticipantQuery"));
    EXPECT_EQ(posted.at(0).userInfo.value("participantKey").value<QVParticipantModel>().participantCode(),
              QStringLiteral("C00019"));
    EXPECT_EQ(posted.at(0).userInfo.value("dateKey").toDate(), QDate(2025, 12, 1)) << "the new end date";
    // The two notifications carry the same day in different forms: a QDate under dateKey for the
    // jump and ISO text under currentDate for the history window.
    EXPECT_EQ(posted.at(1).userInfo.value("currentDate").toString(), QStringLiteral("2025-12-01"));
    EXPECT_EQ(posted.at(1).userInfo.value("item").value<QVStockItem>().securityCode(), QStringLiteral("00700.HK"));
    // The participant sits under `partcipant` here but under `participantKey` in the jump, so a
    // receiver has to use the key of the notification it handles.
    EXPECT_EQ(posted.at(1).userInfo.value("partcipant").value<QVParticipantModel>().participantCode(),
              QStringLiteral("C00019"));
}

TEST(StockQueryHoldersLayout, StoredLayoutsApplyByPositionAndWrongShapesKeepTheDefaults)
{
    QList<QVStockQuerySearchModel::ColumnInfo> five = QVStockQuerySearchModel::defaultColumns().mid(0, 5);
    // Rotating by four turns the order 0 1 2 3 4 into 4 0 1 2 3, so the fifth default column leads
    // and the others keep their order.
    std::rotate(five.begin(), five.begin() + 4, five.end()); // holdingPercent first
    five[0].width = 140;
    const QVariantMap stored = QVStockQuerySearchModel::layoutToStore(five);
    EXPECT_EQ(stored.value("QVMarketTableColumnsSortKey").toString(), QString());
    // The second argument caps the number of columns: 7 lets all five stored ones through, while 3
    // below cuts them to three.
    const auto applied = QVStockQuerySearchModel::columnsFromStored(stored, 7);
    ASSERT_TRUE(applied);
    ASSERT_EQ(applied->size(), 5) << "only the stored columns stay";
    EXPECT_EQ(applied->at(0).identifier, QStringLiteral("holdingPercent"));
    EXPECT_EQ(applied->at(0).width, 140);
    EXPECT_EQ(applied->at(0).title, QStringLiteral("持股比例%"));
    EXPECT_EQ(QVStockQuerySearchModel::columnsFromStored(stored, 3)->size(), 3) << "no more than exist";

    // No value, a plain string, a map without the column key and a map with an empty column list
    // all give an empty result, which tells the caller to keep its defaults.
    for (const QVariant& bad : {QVariant(), QVariant(QStringLiteral("x")), QVariant(QVariantMap{}),
                                QVariant(QVariantMap{{"QVMarketTableColumnsInfoKey", QVariantList{}}})})
        EXPECT_FALSE(QVStockQuerySearchModel::columnsFromStored(bad, 7));
}

TEST_F(StockQueryHolders, ALateAnswerToAnEarlierQueryIsDropped)
{
    select(QDate(2025, 11, 14), QDate(2025, 12, 15));
    // The first id is saved before the second query goes out, since after that ids.last() names
    // the newer one.
    const QString first = ids.last();
    model.stockItemChangedWithSearchItem(QVStockItem(QStringLiteral("00005.HK"), QString(), QStringLiteral("10000")));
    // The late answer has rows and dates of its own. Both must be ignored: taking over just the
    // dates would put 2025/10/31 over a range that was never asked for.
    model.pbRequestParticipantListData(wrap(answer({{"C00019", "100", "1"}}, "2025-10-01", "2025-10-31"), first));
    EXPECT_FALSE(model.hasRows()) << "the rows answer the last query sent";
    EXPECT_EQ(model.endDateText(), QStringLiteral("2025/12/15"));
    model.pbRequestParticipantListData(wrap(answer({{"C00019", "100", "1"}}), ids.last()));
    EXPECT_TRUE(model.hasRows());
}
