// The participant history pane's data side on captured requests and answers: the request carries
// the twelve-month window, the ranking and the participant; lines come in order of their latest
// value with the palette, one point per date of any line (empty where a line has no record),
// extremes that start from 0 and 100 over the records alone; answers of others, failures and empty lists change nothing;
// the tick asks only while there are no lines, and the last answer to arrive stays.
#include "analysis/model/ccass/QVParticipantHistoryModel.h"
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"

#include <gtest/gtest.h>

namespace {

// One request as the model handed it over. The message is copied, so a test can still read it
// after later requests have gone out.
struct HistorySent {
    QString id;
    BrokerShareholdingTopListRequest request;
};

// The model runs without a socket: its sender is replaced by one that records into sent, and a
// test plays the server by passing a wrapped answer to the model's callback. The reloads counter
// shows how often the model told its view to redraw, which is how the tests tell an accepted
// answer from an ignored one.
class ParticipantHistoryModelTest : public ::testing::Test {
protected:
    QVParticipantHistoryModel model;
    QList<HistorySent> sent;
    int reloads = 0;

    void SetUp() override
    {
        model.setSender([this](QVSocketManager::Connection connection, quint32 type, const google::protobuf::Message& m,
                               const QString& id) {
            EXPECT_EQ(connection, QVSocketManager::Pt);
            EXPECT_EQ(type, quint32(BrokerShareholdingTopListRequestMsgType));
            // The cast is unchecked and relies on the message type expected just above.
            sent.append({id, static_cast<const BrokerShareholdingTopListRequest&>(m)});
        });
        model.setReloadHandler([this] { ++reloads; });
        auto stock = std::make_shared<QVStockModel>();
        stock->setSecurityCode(QStringLiteral("00700.HK"));
        stock->setName(QStringLiteral("腾讯控股"));
        // Stored with the .HK suffix, while the answers carry the bare code 00700. The name
        // differs from the "server name" in the answers, so a test can see which source was used.
        QVDataCenter::shareInstance().setStock(stock, QStringLiteral("00700.HK"));
    }

    static QVParticipantModel broker()
    {
        return QVParticipantModel::participantWithCode(QStringLiteral("C00019"), QStringLiteral("香港上海汇丰银行有限公司"),
                                                       QStringLiteral("汇丰"));
    }

    // Packs an answer into the notification form that the callback reads. The id decides whether
    // the model takes the answer as its own, and a code other than 0 marks a failure.
    static QVNotification wrap(const google::protobuf::Message& answer, const QString& id, int code = 0)
    {
        auto r = std::make_shared<PBResponse>();
        r->set_requestid(id.toStdString());
        r->set_responsecode(code);
        qv::QVAnyPacking::pack(answer, r->mutable_payload());
        return QVNotification(QString(), nullptr,
                              {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
    }

    // One day's record, with the values as text. The ranking picks the field that is drawn:
    // percent for type 0, stake for type 1, value for type 2.
    struct Day {
        const char* date;
        const char* percent;
        const char* stake;
        const char* value;
    };
    static void addEntry(BrokerShareholdingTopListResponse& a, const char* code, const QList<Day>& days)
    {
        TopShareholding* t = a.add_shareholding();
        t->set_sharecode(code);
        t->set_sharename("server name");
        for (const Day& d : days) {
            TopShareholdingDetail* detail = t->add_detail();
            detail->set_tradedate(d.date);
            detail->set_holdingpercent(d.percent);
            detail->set_stake(d.stake);
            detail->set_marketvalue(d.value);
        }
    }
    // Three securities; 00005 has no record on 2024-05-09.
    static BrokerShareholdingTopListResponse threeLines()
    {
        // The smallest ratio comes first, so an unsorted result would show. The order also depends
        // on the ranking: by latest ratio it is 00700, 00388, 00005 (4.50, 2.20, 1.30), by latest
        // market value 00700, 00005, 00388.
        BrokerShareholdingTopListResponse a;
        addEntry(a, "00005", {{"2024-05-08", "1.10", "0.10", "5000000.00"}, {"2024-05-10", "1.30", "0.20", "5200000.00"}});
        addEntry(a, "00700", {{"2024-05-08", "4.00", "-0.05", "90000000.00"},
                              {"2024-05-09", "4.20", "0.20", "93000000.00"},
                              {"2024-05-10", "4.50", "0.30", "99000000.00"}});
        addEntry(a, "00388", {{"2024-05-08", "2.00", "0.01", "300.00"},
                              {"2024-05-09", "2.10", "0.10", "320.00"},
                              {"2024-05-10", "2.20", "0.10", "350.00"}});
        return a;
    }
    // Replies to the newest request, so at least one must have been sent before.
    void answer(const BrokerShareholdingTopListResponse& a, int code = 0)
    {
        model.pbRequestChartInfoCallback(wrap(a, sent.last().id, code));
    }
};

} // namespace

TEST_F(ParticipantHistoryModelTest, TheRequestCarriesTheYearTheRankingAndTheParticipant)
{
    // Neither a direct call nor the tick may send while the participant and date are unset.
    model.requestChartInfo();
    model.threeSecondEvent();
    EXPECT_TRUE(sent.isEmpty()) << "nothing without participant and date";

    model.setParticipantDate(broker(), QDate(2024, 5, 10));
    // Setting the participant and date sends at once; no separate request call is needed.
    ASSERT_EQ(sent.size(), 1);
    const BrokerShareholdingTopListRequest& r = sent.last().request;
    EXPECT_EQ(r.brokercode(), "C00019");
    EXPECT_EQ(r.startdate(), "2023-05-11") << "the day after the same day a year before";
    EXPECT_EQ(r.enddate(), "2024-05-10");
    EXPECT_EQ(r.orderby(), 1);
    EXPECT_EQ(r.top(), 5);
    EXPECT_EQ(r.datatype(), "10000");
    // The id must be traceable to this model, since the callback drops answers whose id belongs to
    // another object.
    EXPECT_TRUE(CommonTools::judgeRequestIDHandleByObject(sent.last().id, &model));

    // Each change of ranking sends its own request, and orderby is the type index plus one: 0, 1,
    // 2 become 1, 2, 3.
    for (int type : {1, 2})
        model.setCurrentTypeIndex(type);
    EXPECT_EQ(sent.at(1).request.orderby(), 2);
    EXPECT_EQ(sent.at(2).request.orderby(), 3);
    model.setCurrentTypeIndex(3);
    EXPECT_EQ(sent.size(), 3) << "no fourth ranking";
    // At a month's end the extra day runs into the next month: 2023-03-31 plus one day is
    // 2023-04-01.
    EXPECT_EQ(QVParticipantHistoryModel::startDateFor(QDate(2024, 3, 31)), QDate(2023, 4, 1));
}

TEST_F(ParticipantHistoryModelTest, LinesAreRankedColouredAndPointedOnEveryDate)
{
    model.setParticipantDate(broker(), QDate(2024, 5, 10));
    EXPECT_EQ(reloads, 1) << "the old lines are dropped at once";
    answer(threeLines());
    ASSERT_EQ(reloads, 2);
    // The dates are the sorted union over all lines: 00005 comes first in the answer without
    // 2024-05-09, yet that day stands in the middle.
    EXPECT_EQ(model.dateArr(), (QStringList{"2024-05-08", "2024-05-09", "2024-05-10"}));
    const QList<QVHistoryStockItemModel>& lines = model.infoModels();
    ASSERT_EQ(lines.size(), 3);
    const QStringList codes{"00700", "00388", "00005"};
    for (qsizetype i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines.at(i).code(), codes.at(i)) << "by latest value, largest first";
        EXPECT_EQ(lines.at(i).rankIndex(), i);
        EXPECT_EQ(lines.at(i).showColor(), QVParticipantHistoryModel::lineColor(i));
        EXPECT_TRUE(lines.at(i).isSelect());
        EXPECT_TRUE(lines.at(i).needShowCode());
        // Every line has as many points as there are dates, 00005 with its two records included,
        // so one index means the same day in all lines.
        EXPECT_EQ(lines.at(i).dataArray()->size(), 3);
    }
    EXPECT_EQ(QVParticipantHistoryModel::lineColor(0), QColor(0x60, 0xB4, 0xF9));
    EXPECT_EQ(QVParticipantHistoryModel::lineColor(4), QColor(0x3F, 0xBA, 0x13));
    EXPECT_EQ(lines.at(0).name(), u"腾讯控股") << "the data centre's name, found with .HK";
    EXPECT_EQ(lines.at(0).holdingPercentShow(), u"4.50%");
    EXPECT_EQ(lines.at(0).maxHoldingPercent(), u"4.50");
    // The minimum starts at 100 and drops to 4.00 on the first day; the later 4.20 and 4.50 leave
    // it there.
    EXPECT_EQ(lines.at(0).minHoldingPercent(), u"4.00");
    EXPECT_EQ(lines.at(0).startTradeDate(), u"2024-05-08");
    EXPECT_EQ(lines.at(0).endTradeDate(), u"2024-05-10");
    const QVHistoryStockItemModel& gap = lines.at(2);
    EXPECT_TRUE(gap.dataArray()->at(1).tradeDate().isEmpty()) << "no record that day: an empty point";
    EXPECT_TRUE(gap.dataArray()->at(1).holdPercent().isEmpty());
    EXPECT_EQ(gap.minHoldingPercent(), u"1.10") << "a day without a record is no 0 % holding";
    EXPECT_EQ(gap.maxHoldingPercent(), u"1.30");
    EXPECT_EQ(gap.rankInfo()->value(QStringLiteral("2024-05-10")), u"1.30");
}

TEST_F(ParticipantHistoryModelTest, MarketValuesCarryNoPercentAndFloorTheirMinimumAtOneHundred)
{
    model.setParticipantDate(broker(), QDate(2024, 5, 10));
    // The ranking is switched before the answer, because the lines are built with the ranking in
    // force when an answer arrives.
    model.setCurrentTypeIndex(2);
    answer(threeLines());
    const QList<QVHistoryStockItemModel>& lines = model.infoModels();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0).code(), u"00700");
    EXPECT_EQ(lines.at(0).holdingPercentShow(), u"99000000.00");
    // The smallest value of 00700 is 90000000.00, far above the start of 100, so no record ever
    // lowers it.
    EXPECT_EQ(lines.at(0).minHoldingPercent(), u"100") << "the running minimum starts at 100";
    // Last here, though second by ratio: its latest value of 350.00 is below the 5200000.00 of
    // 00005.
    EXPECT_EQ(lines.at(2).code(), u"00388");
    EXPECT_EQ(lines.at(2).minHoldingPercent(), u"100");

    // The change ranking shows the change of ratio with "%".
    model.setCurrentTypeIndex(1);
    answer(threeLines());
    EXPECT_EQ(model.infoModels().at(0).holdingPercentShow(), u"0.30%");
    // The minimum may be negative: the changes of 00700 are -0.05, 0.20 and 0.30.
    EXPECT_EQ(model.infoModels().at(0).minHoldingPercent(), u"-0.05");
}

TEST_F(ParticipantHistoryModelTest, ForeignFailedOrEmptyAnswersChangeNothingAndTheTickAsksWhileEmpty)
{
    model.setParticipantDate(broker(), QDate(2024, 5, 10));
    QObject stranger;
    // The payload is complete and would build three lines; only the id of another object keeps it
    // out.
    model.pbRequestChartInfoCallback(wrap(threeLines(), CommonTools::generalRequestID(&stranger)));
    // The id is the model's own this time, so it is the response code 7 alone that rejects the
    // answer.
    answer(threeLines(), 7);
    answer(BrokerShareholdingTopListResponse());
    EXPECT_EQ(reloads, 1) << "only the drop of the participant before";
    EXPECT_TRUE(model.infoModels().isEmpty());

    model.threeSecondEvent();
    model.threeSecondEvent();
    // One request from setting the participant and one from each of the two ticks.
    EXPECT_EQ(sent.size(), 3) << "asked again on each tick while empty";
    answer(threeLines());
    model.threeSecondEvent();
    EXPECT_EQ(sent.size(), 3) << "lines exist: the tick asks nothing";

    // A new participant drops the lines at once.
    model.setParticipantDate(broker(), QDate(2024, 5, 9));
    // Only the date differs from the first call, and that is enough to drop the lines and their
    // dates.
    EXPECT_TRUE(model.infoModels().isEmpty());
    EXPECT_TRUE(model.dateArr().isEmpty());
}

TEST_F(ParticipantHistoryModelTest, TheLastAnswerToArriveStaysDrawnWithTheCurrentRanking)
{
    model.setParticipantDate(broker(), QDate(2024, 5, 10));
    // Kept now, because the change of ranking sends another request and sent.last() then means
    // that one.
    const QString first = sent.last().id;
    model.setCurrentTypeIndex(2);
    // The answer of the earlier (ratio) request arrives last; it is built with the value ranking.
    answer(threeLines());
    // The older id still belongs to this model, so the late answer is accepted and replaces the
    // lines.
    model.pbRequestChartInfoCallback(wrap(threeLines(), first));
    // One reload for setting the participant and one for each answer; the change of ranking adds
    // none.
    EXPECT_EQ(reloads, 3);
    EXPECT_EQ(model.infoModels().at(0).holdingPercentShow(), u"99000000.00");
}

TEST_F(ParticipantHistoryModelTest, RecoverPutsEveryLineBackToItsLatestValue)
{
    model.setParticipantDate(broker(), QDate(2024, 5, 10));
    answer(threeLines());
    // Overwrites the values of each line the way hovering over a date would, so that the recovery
    // has something to undo.
    for (QVHistoryStockItemModel& line : model.infoModels()) {
        line.setHoldingPercent(QStringLiteral("0"));
        line.setHoldingPercentShow(QStringLiteral("hover"));
    }
    model.infoModels()[1].setSelect(false);
    model.recoverHoldingPercent();
    EXPECT_EQ(model.infoModels().at(0).holdingPercentShow(), u"4.50%");
    EXPECT_EQ(model.infoModels().at(1).holdingPercentShow(), u"2.20%") << "also a line switched off";
    EXPECT_FALSE(model.infoModels().at(1).isSelect()) << "the choice stays";
    // Three lines less the one switched off.
    EXPECT_EQ(model.selectedLineRefs().size(), 2);
}

TEST_F(ParticipantHistoryModelTest, ASixthEntryIsLeftOut)
{
    model.setParticipantDate(broker(), QDate(2024, 5, 10));
    BrokerShareholdingTopListResponse a;
    // Codes 00010 to 00015 get the ratios 1 to 6, so the best entry is added last.
    for (int i = 0; i < 6; ++i)
        addEntry(a, QString::number(10 + i).rightJustified(5, u'0').toLatin1().constData(),
                 {{"2024-05-10", QByteArray::number(i + 1).constData(), "0", "1"}});
    answer(a);
    ASSERT_EQ(model.infoModels().size(), 5) << "five colours, five lines";
    // The cut comes after the sorting: 00015 with 6 leads although it was the sixth entry, and
    // 00010 with 1 is the one dropped, which leaves 00011 with 2 at the end.
    EXPECT_EQ(model.infoModels().first().code(), u"00015");
    EXPECT_EQ(model.infoModels().last().code(), u"00011");
}
