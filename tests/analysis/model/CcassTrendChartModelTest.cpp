// The history trend panel's data side on captured answers: it builds once all three answers are in,
// whatever their order, orders and colours the participant lines, drops dates without a close,
// asks again what is missing and takes only answers to its current security and end date.
#include "analysis/model/ccass/QVStockQueryHistoricalTrendChartModel.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/ccass.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// What a test needs from one outgoing request: the id to answer it with, and the end date and code
// to check.
struct TrendSent {
    quint32 type = 0;
    QString id;
    std::string endDate;
    std::string code;
};

// No socket is involved. The model's requests land in a list through the sender, the tests hand
// answers to the three callbacks with the ids from that list, and finished builds arrive at the
// reload handler.
class CcassTrendModel : public ::testing::Test {
protected:
    QVStockQueryHistoricalTrendChartModel model;
    QList<TrendSent> sent;
    // Counts finished builds since the start of the test, unless the test sets it back to 0.
    int reloads = 0;
    QStringList reloadedDates;
    QList<QVHistoryStockItemModel> reloadedRanks;

    void SetUp() override
    {
        // Must be in place before a security is selected, because selecting sends the requests at
        // once.
        model.setSender([this](QVSocketManager::Connection, quint32 type, const google::protobuf::Message& m,
                               const QString& id) {
            // The three requests share no base that has these fields, and the K-line one calls its
            // code securitycode, so each type is tried in turn. An unexpected type would be
            // recorded with empty texts.
            std::string end, code;
            if (auto* r = dynamic_cast<const ShareBrokerTopListRequest*>(&m))
                end = r->enddate(), code = r->sharecode();
            else if (auto* c = dynamic_cast<const ShareConcentrationListRequest*>(&m))
                end = c->enddate(), code = c->sharecode();
            else if (auto* k = dynamic_cast<const HqHistoryQueryDayKlineListRequest*>(&m))
                end = k->enddate(), code = k->securitycode();
            sent.append({type, id, end, code});
        });
        // Keeps the dates and the participant lines as they were handed over. The concentration
        // and price lines are read from the model instead.
        model.setReloadHandler([this](const QStringList& dates, const QList<QVHistoryStockItemModel>& ranks,
                                      const QList<QVHistoryStockItemModel>&, const QVHistoryStockItemModel&) {
            ++reloads;
            reloadedDates = dates;
            reloadedRanks = ranks;
        });
    }

    static QVStockItem tencent() { return QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")); }
    static QVStockItem other() { return QVStockItem(QStringLiteral("00005.HK"), QString(), QStringLiteral("10000")); }

    // Searches from the newest request back, so the id belongs to the latest selection or repeat.
    // An id from an earlier selection must be saved before the next one is made.
    QString lastId(quint32 type) const
    {
        for (qsizetype i = sent.size() - 1; i >= 0; --i)
            if (sent.at(i).type == type)
                return sent.at(i).id;
        return {};
    }
    int count(quint32 type) const
    {
        return int(std::count_if(sent.begin(), sent.end(), [&](const TrendSent& s) { return s.type == type; }));
    }

    // The id is echoed as the server would do it, since the callbacks judge by it whether an
    // answer is current. A response code other than 0 marks a refused request.
    static QVNotification wrap(const google::protobuf::Message& answer, const QString& id, int code = 0)
    {
        auto r = std::make_shared<PBResponse>();
        r->set_requestid(id.toStdString());
        r->set_responsecode(code);
        qv::QVAnyPacking::pack(answer, r->mutable_payload());
        return QVNotification(QString(), nullptr,
                              {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
    }

    // Eight brokers whose latest shares are `latest`, with a value on each date.
    static ShareBrokerTopListResponse brokers(const QList<double>& latest, const QStringList& dates)
    {
        ShareBrokerTopListResponse a;
        for (int i = 0; i < latest.size(); ++i) {
            TopBroker* b = a.add_broker();
            // Codes follow the position in the input: B01000, B01001 and so on. They still
            // identify a broker after the model has sorted the lines.
            b->set_brokercode(QStringLiteral("B0%1").arg(1000 + i).toStdString());
            for (const QString& d : dates) {
                TopBrokerHoldDetail* detail = b->add_detail();
                detail->set_tradedate(d.toStdString());
                // Two fixed decimals, so 12.5 is sent as "12.50", the text the tests expect back.
                // The value is the same on every date, which makes it the latest one too.
                detail->set_holdingpercent(QString::number(latest.at(i), 'f', 2).toStdString());
            }
        }
        return a;
    }
    static ShareConcentrationListResponse concentration(const QStringList& dates)
    {
        ShareConcentrationListResponse a;
        for (const QString& d : dates) {
            ShareConcentration* c = a.add_concentration();
            c->set_tradedate(d.toStdString());
            c->set_top5percent("61.20");
            c->set_top10percent("75.40");
        }
        return a;
    }
    // Closes rise by 1 from 300 in list order, so three dates give 300, 301 and 302, and the last
    // date has both the latest and the highest price.
    static HqHistoryQueryKlineResponse closes(const QStringList& dates)
    {
        HqHistoryQueryKlineResponse a;
        for (int i = 0; i < dates.size(); ++i) {
            HqKlineDataVo* k = a.add_data();
            k->set_klinedate(dates.at(i).toStdString());
            k->set_close(QString::number(300 + i).toStdString());
        }
        return a;
    }

    // In the order list 0 is the brokers, 1 the concentration and 2 the closes. A shorter list
    // delivers just those answers. Ids are looked up at delivery, so they fit the most recent
    // requests.
    void answerAll(const QList<double>& latest, const QStringList& dates, const QStringList& closeDates,
                   const QList<int>& order = {0, 1, 2})
    {
        for (int which : order) {
            if (which == 0)
                model.pbRequestChartInfoCallback(wrap(brokers(latest, dates), lastId(ShareBrokerTopListRequestMsgType)));
            else if (which == 1)
                model.pbRequestTop5DataCallback(wrap(concentration(dates), lastId(ShareConcentrationListRequestMsgType)));
            else
                model.pbRequestStockItemPriceDataCallback(
                    wrap(closes(closeDates), lastId(HqHistoryQueryDayKlineListRequestMsgType)));
        }
    }

    // Oldest first, with the weekend of the 13th and 14th missing, as in real trading days.
    const QStringList days{"2025-12-12", "2025-12-15", "2025-12-16"};
    // Unsorted on purpose, so that the model's ordering shows. Eight brokers are enough for lines
    // to be built; a later test shows that seven are not.
    const QList<double> eight{3.2, 12.5, 7.0, 1.1, 2.2, 0.5, 0.9, 4.4};
};

} // namespace

TEST_F(CcassTrendModel, RequestsCarryTheYearAndTheSecurity)
{
    model.selectStockItem(tencent(), QDate(2025, 12, 16));
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent.at(0).type, ShareBrokerTopListRequestMsgType);
    EXPECT_EQ(sent.at(1).type, ShareConcentrationListRequestMsgType);
    EXPECT_EQ(sent.at(2).type, HqHistoryQueryDayKlineListRequestMsgType);
    // Every request names the security with its market, and so does the end of its id.
    for (const TrendSent& s : sent) {
        EXPECT_EQ(s.code, "00700.HK") << s.type;
        // The suffix ties an answer to its security. The part before it still matters, because two
        // requests for one security end alike.
        EXPECT_TRUE(s.id.endsWith(u"__00700.HK")) << s.type;
    }
    EXPECT_EQ(sent.at(0).endDate, "2025-12-16");
    // The K-line request writes the date without dashes, unlike the broker request above.
    EXPECT_EQ(sent.at(2).endDate, "20251216");
    // One year back and one day on: the range ending 2025-12-16 starts on 2024-12-17, so the same
    // calendar day is not included twice.
    EXPECT_EQ(QVStockQueryHistoricalTrendChartModel::startDateFor(QDate(2025, 12, 16)), QDate(2024, 12, 17));
}

TEST_F(CcassTrendModel, AnswersInAnyOrderBuildOnceWhenTheLastArrives)
{
    // Not all six orders, but each of the three answers comes last at least once, so each callback
    // is shown to be able to start the build.
    const QList<QList<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 2, 0}, {2, 0, 1}};
    for (const QList<int>& order : orders) {
        reloads = 0;
        // Selecting the same security and date again starts a new collection. If the previous
        // round's answers still counted, the first answer here would already reload.
        model.selectStockItem(tencent(), QDate(2025, 12, 16));
        for (int i = 0; i < 3; ++i) {
            answerAll(eight, days, days, {order.at(i)});
            EXPECT_EQ(reloads, i == 2 ? 1 : 0) << "after answer " << i;
        }
        ASSERT_EQ(model.infoModels().size(), 8);
        ASSERT_EQ(model.topArray().size(), 2);
        ASSERT_TRUE(model.priceModel());
        EXPECT_EQ(reloadedDates, days);
    }
    // A repeated answer rebuilds and reloads again.
    model.pbRequestTop5DataCallback(wrap(concentration(days), lastId(ShareConcentrationListRequestMsgType)));
    // The counter was set to 0 at the start of the last round and reached 1 there, so the repeated
    // answer makes it 2.
    EXPECT_EQ(reloads, 2);
}

TEST_F(CcassTrendModel, LinesAreOrderedColouredAndFilled)
{
    model.selectStockItem(tencent(), QDate(2025, 12, 16));
    answerAll(eight, days, days);
    ASSERT_EQ(reloads, 1);
    const QList<QVHistoryStockItemModel>& lines = model.infoModels();
    QStringList order;
    for (const QVHistoryStockItemModel& l : lines)
        order << l.holdingPercent();
    // The lines run from the largest latest holding down, by number and not by text: as text,
    // "12.50" would come after "7.00".
    EXPECT_EQ(order.mid(0, 3), (QStringList{"12.50", "7.00", "4.40"}));
    EXPECT_EQ(order.indexOf(u"7.00") < order.indexOf(u"3.20"), true);
    const auto& colors = QVStockQueryHistoricalTrendChartModel::colorArray();
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines.at(i).rankIndex(), i);
        // Colours go by position after sorting, so a colour stands for a rank and a broker's
        // colour can change with new data.
        EXPECT_EQ(lines.at(i).showColor(), QColor::fromString(colors.at(i).background));
        EXPECT_EQ(lines.at(i).borderColor(), QColor::fromString(colors.at(i).border));
        EXPECT_TRUE(lines.at(i).isSquare() && lines.at(i).isSelect());
        EXPECT_EQ(lines.at(i).dataArray()->size(), 3);
    }
    EXPECT_EQ(lines.first().holdingPercentShow(), u"12.50%");
    EXPECT_EQ(lines.first().startTradeDate(), u"2025-12-12");
    EXPECT_EQ(lines.first().endTradeDate(), u"2025-12-16");

    const QList<QVHistoryStockItemModel>& tops = model.topArray();
    // Qt reads eight hex digits as #AARRGGBB, so the leading FF is the opacity, not red. The
    // six-digit colour below is opaque as well.
    EXPECT_EQ(tops.at(0).showColor(), QColor::fromString("#FF60B4F9"));
    EXPECT_EQ(tops.at(1).showColor(), QColor::fromString("#6B75E8"));
    EXPECT_TRUE(tops.at(0).hoverString().contains(u"前5名"));
    EXPECT_TRUE(tops.at(1).hoverString().contains(u"前10名"));
    EXPECT_EQ(tops.at(1).holdingPercentShow(), u"75.40%");
    // The price line uses the same display field as the holding lines but holds a close, so no %
    // is added: 300 + 2 for the third date.
    EXPECT_EQ(model.priceModel()->holdingPercentShow(), u"302") << "the latest close";
    EXPECT_DOUBLE_EQ(model.priceModel()->maxPrice(), 302);
    EXPECT_DOUBLE_EQ(model.priceModel()->minPrice(), 300);
}

TEST_F(CcassTrendModel, DatesWithoutCloseAreDroppedAndMissingValuesReadZero)
{
    model.selectStockItem(tencent(), QDate(2025, 12, 16));
    // The first broker has no value on the 15th; the K-lines lack the 12th.
    ShareBrokerTopListResponse rank = brokers(eight, days);
    // Detail 1 is the 15th. Broker 0 is B01000, with 3.20 on the two dates it has left.
    rank.mutable_broker(0)->mutable_detail()->DeleteSubrange(1, 1);
    model.pbRequestChartInfoCallback(wrap(rank, lastId(ShareBrokerTopListRequestMsgType)));
    model.pbRequestTop5DataCallback(wrap(concentration(days), lastId(ShareConcentrationListRequestMsgType)));
    // The closes decide which dates remain: the 12th is in both other answers and is still
    // dropped.
    model.pbRequestStockItemPriceDataCallback(
        wrap(closes({"2025-12-15", "2025-12-16"}), lastId(HqHistoryQueryDayKlineListRequestMsgType)));
    ASSERT_EQ(reloads, 1);
    EXPECT_EQ(reloadedDates, (QStringList{"2025-12-15", "2025-12-16"}));
    // Sorting moves the brokers, so the line is found by its code and not by its place in the
    // input.
    const auto it = std::find_if(model.infoModels().begin(), model.infoModels().end(),
                                 [](const auto& l) { return l.code() == u"B01000"; });
    ASSERT_NE(it, model.infoModels().end());
    // With the 12th gone, index 0 is the 15th. The date keeps a point without a value, so the line
    // stays in step with the date axis.
    EXPECT_TRUE(it->dataArray()->at(0).holdPercent().isNull()) << "no value that day";
    // The missing day compares as 0, which is below the 3.20 of the 16th, so it becomes the
    // minimum. What is returned is that day's own text, which is null and not "0".
    EXPECT_TRUE(it->minHoldingPercent().isNull()) << "the missing day is the minimum and reads 0";
    EXPECT_EQ(it->maxHoldingPercent(), u"3.20");
}

TEST_F(CcassTrendModel, SevenBrokersGiveNoLinesAndTheTimerAsksAgain)
{
    model.selectStockItem(tencent(), QDate(2025, 12, 16));
    // All three answers arrive, but a broker list this short counts as missing, so nothing is
    // reloaded.
    answerAll(eight.mid(0, 7), days, days);
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(model.infoModels().isEmpty());
    // The other answers are kept, which is why the timer needs to ask for the brokers alone.
    EXPECT_EQ(model.topArray().size(), 2);
    sent.clear();
    // Called directly, so the test does not have to wait for a real timer.
    model.timerEvent();
    ASSERT_EQ(sent.size(), 1) << "only what is missing";
    EXPECT_EQ(sent.at(0).type, ShareBrokerTopListRequestMsgType);
    // The repeated request has just been recorded, so this answer carries its id, and the two
    // answers kept from before complete the build.
    answerAll(eight, days, days, {0});
    EXPECT_EQ(reloads, 1);
    sent.clear();
    model.timerEvent();
    EXPECT_TRUE(sent.isEmpty()) << "nothing missing once built";
}

TEST_F(CcassTrendModel, OnlyAnswersOfTheCurrentSecurityAndDateAreTaken)
{
    // Refused answers and someone else's ids.
    model.selectStockItem(tencent(), QDate(2025, 12, 16));
    // Right id and valid data, but response code 1: the answer is refused and its slot stays
    // empty.
    model.pbRequestChartInfoCallback(wrap(brokers(eight, days), lastId(ShareBrokerTopListRequestMsgType), 1));
    QObject stranger;
    // The suffix names the right security, but the first part comes from another object. Both
    // parts have to fit.
    model.pbRequestTop5DataCallback(wrap(concentration(days), CommonTools::generalRequestID(&stranger) + "__00700.HK"));
    answerAll(eight, days, days, {2});
    // Just the closes were taken. Had either answer above been accepted too, one slot would still
    // be open, so the later steps are needed to show each refusal.
    EXPECT_EQ(reloads, 0);

    // An earlier end date of the same security: its late answers are not taken.
    const QString earlierRank = lastId(ShareBrokerTopListRequestMsgType);
    const QString earlierTop = lastId(ShareConcentrationListRequestMsgType);
    // Same security, later end date. The old and new ids share their suffix, so the suffix alone
    // cannot separate them.
    model.selectStockItem(tencent(), QDate(2025, 12, 17));
    model.pbRequestChartInfoCallback(wrap(brokers(eight, days), earlierRank));
    model.pbRequestTop5DataCallback(wrap(concentration(days), earlierTop));
    answerAll(eight, days, days, {2});
    EXPECT_EQ(reloads, 0) << "two answers of the earlier date do not complete the new collection";
    // The closes for the new date are already in, so these two complete the collection.
    answerAll(eight, days, days, {0, 1});
    EXPECT_EQ(reloads, 1);

    // Another security: the old chart stays until the new answers are in; the old ones are ignored.
    const QString oldPrice = lastId(HqHistoryQueryDayKlineListRequestMsgType);
    model.selectStockItem(other(), QDate(2025, 12, 17));
    // A change of security empties the participant lines at once, though no reload is reported
    // until the new answers are in.
    EXPECT_TRUE(model.infoModels().isEmpty());
    model.pbRequestStockItemPriceDataCallback(wrap(closes(days), oldPrice));
    // Had the old closes been taken for the new security, these two answers would complete the set
    // and raise the count to 2.
    answerAll(eight, days, days, {0, 1});
    EXPECT_EQ(reloads, 1);
    answerAll(eight, days, days, {2});
    EXPECT_EQ(reloads, 2);
}

TEST_F(CcassTrendModel, AnswersThatDoNotUnpackLeaveTheSlotEmpty)
{
    model.selectStockItem(tencent(), QDate(2025, 12, 16));
    // A payload of another type.
    model.pbRequestChartInfoCallback(wrap(concentration(days), lastId(ShareBrokerTopListRequestMsgType)));
    model.pbRequestTop5DataCallback(wrap(concentration(days), lastId(ShareConcentrationListRequestMsgType)));
    model.pbRequestStockItemPriceDataCallback(wrap(closes(days), lastId(HqHistoryQueryDayKlineListRequestMsgType)));
    // Three answers have come in with matching ids and no error code, but one did not hold the
    // expected type. The build waits for three filled slots, not for three callbacks.
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(model.infoModels().isEmpty());
}
