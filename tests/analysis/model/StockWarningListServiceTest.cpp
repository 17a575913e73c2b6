// The alert window's requests on captured sends and hand-made answers: the list, change and
// delete requests and when they are not sent, the list order, answers of other requesters, the
// change notification both ways and the throttled list request; and the set-alert page's new
// alert request.
#include "analysis/model/alerts/QVStockWarningListService.h"
#include "analysis/model/alerts/QVStockWarningSetRequest.h"

#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace stockwarninglistservice {

// One captured request. The message is held by its base class because several request types pass
// through the same sender, and the type number tells which one it is.
struct Sent {
    quint32 type;
    std::shared_ptr<google::protobuf::Message> message;
    QString id;
};

// The cast is unchecked, so T must match the request that was captured. The reference points to
// the message on the heap, not into the list, so it stays valid when later requests are appended,
// as long as the entry is kept.
template <class T>
const T& as(const Sent& s)
{
    return static_cast<const T&>(*s.message);
}

// Plays the server: wraps the payload in a response envelope and posts it under the notification
// name built from the message type. The id must be one taken from a captured request for the
// service to take the answer as its own. The tests read the results right after this call, so they
// rely on the handling being finished when it returns.
void answer(const QString& id, int type, const google::protobuf::Message& payload, int code = 0)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(id.toStdString());
    r->set_responsecode(code);
    r->set_requestmsgtype(RequestMsgType(type));
    qv::QVAnyPacking::pack(payload, r->mutable_payload());
    QVSocketNotifyCenter::defaultCenter().postNotificationName(
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, type), QVariant::fromValue(QVPBResponsePtr(r)));
}

// Success sits inside the payload, apart from the envelope's response code, so an answer with code
// 0 can still be a refusal.
CommonBoolResponse ok(bool success = true)
{
    CommonBoolResponse b;
    b.set_success(success);
    return b;
}

StockRemindVo vo(const char* id, const char* code, int status)
{
    StockRemindVo v;
    v.set_id(id);
    v.set_stockcode(code);
    v.set_stockname("server name");
    v.set_datatype("10000");
    v.set_status(status);
    v.set_remindtype(1);
    v.set_remindvalue("10.5");
    v.set_remindfreq(2);
    return v;
}

class StockWarningListServiceTest : public ::testing::Test {
protected:
    QVStockWarningListService service;
    QList<Sent> sent;
    int lists = 0;
    QList<int> accepted;

    void SetUp() override
    {
        service.setSender([this](quint32 type, const google::protobuf::Message& m, const QString& id) {
            // The message arrives as a const reference, so it is copied to outlive the call. New()
            // creates the same concrete type, which the cast in as() depends on.
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            sent.append({type, copy, id});
        });
        service.listDidArrive = [this] { ++lists; };
        service.changeAccepted = [this](int type) { accepted << type; };
    }

    // Sends a real list request first, because the answer has to carry that request's id. It
    // therefore adds an entry to sent as well as filling the list.
    void answerList(const QList<StockRemindVo>& records)
    {
        service.requestMyWarningList();
        StockRemindListResponse list;
        for (const StockRemindVo& r : records)
            *list.add_data() = r;
        answer(sent.last().id, StockRemindListRequestMsgType, list);
    }

    QStringList listIds() const
    {
        QStringList out;
        for (const QVStockRemindPtr& r : service.allWarningArr())
            out << QString::fromStdString(r->id());
        return out;
    }
};

TEST_F(StockWarningListServiceTest, ListRequestAndAnswerOrder)
{
    service.requestMyWarningList();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].type, quint32(StockRemindListRequestMsgType));
    const auto& request = as<StockRemindGetRequest>(sent[0]);
    EXPECT_TRUE(request.stockcode().empty() && request.exchangetype().empty() && request.remindfreq() == 0)
        << "no field set: every alert of the member";
    // The id itself tells which object made the request, and that is how the service can tell its
    // answers from those of others.
    EXPECT_TRUE(CommonTools::judgeRequestIDHandleByObject(sent[0].id, &service));

    // Switched-on alerts come first and each part keeps the server's order: A and C have status 1
    // and B has 0, so A, B, C becomes A, C, B.
    answerList({vo("A", "00700.HK", 1), vo("B", "AAPL", 0), vo("C", "09988.HK", 1)});
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(listIds(), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(service.allWarningArr()[0]->stockname(), "server name") << "simplified Chinese keeps the server's names";
    EXPECT_EQ(service.warningsOfStock(QStringLiteral("09988.HK")).size(), 1);
    EXPECT_TRUE(service.warningsOfStock(QStringLiteral("09988")).isEmpty()) << "exact code comparison";

    // Answers of other requesters, failed answers and unreadable lists.
    StockRemindListResponse other;
    *other.add_data() = vo("X", "00700.HK", 1);
    QObject someone;
    // The type and payload are fine here. Only the id belongs to another object, so nothing may
    // change.
    answer(CommonTools::generalRequestID(&someone), StockRemindListRequestMsgType, other);
    service.requestMyWarningList();
    // This time the id is the service's own but the response code is not 0: the old list stays and
    // listDidArrive does not run.
    answer(sent.last().id, StockRemindListRequestMsgType, other, 7);
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(listIds(), (QStringList{"A", "C", "B"}));
    service.requestMyWarningList();
    // With code 0 the answer counts as arrived even though its payload is of another type, so the
    // callback runs and the old list is replaced by an empty one, unlike the failed answer above.
    answer(sent.last().id, StockRemindListRequestMsgType, ok());
    EXPECT_EQ(lists, 2);
    EXPECT_TRUE(service.allWarningArr().isEmpty()) << "a payload that is no list gives an empty list";
}

TEST_F(StockWarningListServiceTest, ChangeAndDeleteRequests)
{
    auto withId = std::make_shared<StockRemindVo>(vo("1001", "00700.HK", 0));
    withId->set_remindperiodflag(1);
    auto withoutId = std::make_shared<StockRemindVo>(vo("", "00700.HK", 1));

    service.reqModifyStockWarning({});
    service.reqDeleteMywarningList({});
    EXPECT_TRUE(sent.isEmpty()) << "an empty argument sends nothing";

    // The record without an id stands first, so finding 1001 at position 0 shows that it was
    // skipped and left no blank parameter.
    service.reqModifyStockWarning({withoutId, withId});
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].type, quint32(StockRemindModifyRequestMsgType));
    const auto& change = as<StockRemindModifyRequest>(sent[0]);
    ASSERT_EQ(change.param_size(), 1);
    EXPECT_EQ(change.param(0).remindid(), "1001");
    // The status travels as text in a change request, although the record holds it as a number.
    EXPECT_EQ(change.param(0).status(), "0");
    EXPECT_EQ(change.param(0).remindvalue(), "10.5");
    EXPECT_EQ(change.param(0).remindfreq(), 2);
    EXPECT_EQ(change.param(0).remindperiodflag(), 1);
    service.reqModifyStockWarning({withoutId});
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(as<StockRemindModifyRequest>(sent[1]).param_size(), 0) << "sent even with no parameter";

    // Unlike a change request, a delete whose ids are all filtered out is not sent.
    service.reqDeleteMywarningList({withoutId});
    EXPECT_EQ(sent.size(), 2) << "no record with an id: nothing sent";
    auto second = std::make_shared<StockRemindVo>(vo("1002", "AAPL", 1));
    auto garbled = std::make_shared<StockRemindVo>(vo("x9", "AAPL", 1));
    // Ids are texts in the record but numbers in the delete request. The unreadable one stands in
    // the middle to show that its neighbours keep their order.
    service.reqDeleteMywarningList({withId, garbled, second});
    ASSERT_EQ(sent.size(), 3);
    const auto& del = as<StockRemindDelRequest>(sent[2]);
    ASSERT_EQ(del.remindids_size(), 2) << "an id that is no number is left out";
    EXPECT_EQ(del.remindids(0), 1001);
    EXPECT_EQ(del.remindids(1), 1002);
}

TEST_F(StockWarningListServiceTest, AcceptedChangesPostTheNotificationAndOnlyOthersRefetch)
{
    QObject observer;
    QList<QObject*> posts;
    QVNotificationCenter::defaultCenter().addObserver(
        &observer, QVStockWarningListService::kStockWarningPushNotification,
        [&](const QVNotification& n) { posts << n.object(); });
    // Only from here on does the service react to the notification, its own included.
    service.observeWarningChanges();

    auto r = std::make_shared<StockRemindVo>(vo("1001", "00700.HK", 1));
    service.reqDeleteMywarningList({r});
    // The envelope is fine (code 0) and only the payload says no, so the success flag has to be
    // read as well as the code.
    answer(sent.last().id, StockRemindDeleteRequestMsgType, ok(false));
    EXPECT_TRUE(posts.isEmpty() && accepted.isEmpty()) << "a refused change does nothing";
    // The same request id is answered again: the refusal above did not use it up.
    answer(sent.last().id, StockRemindDeleteRequestMsgType, ok());
    // The service posts itself as the notification's object. That is what lets it recognise its
    // own post and not fetch the list, while other list services can still react.
    EXPECT_EQ(posts, (QList<QObject*>{&service}));
    EXPECT_EQ(accepted, (QList<int>{StockRemindDeleteRequestMsgType}));
    EXPECT_EQ(sent.size(), 1) << "its own notification fetches nothing";

    // An alert push of the main window or a new alert (no object) fetches the list.
    QVNotificationCenter::defaultCenter().postNotification(QVStockWarningListService::kStockWarningPushNotification);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.last().type, quint32(StockRemindListRequestMsgType));
    service.stopObservingWarningChanges();
    QVNotificationCenter::defaultCenter().postNotification(QVStockWarningListService::kStockWarningPushNotification);
    EXPECT_EQ(sent.size(), 2);
}

TEST_F(StockWarningListServiceTest, ThrottledListRequest)
{
    QDateTime now = QDateTime::currentDateTimeUtc();
    // The lambda reads now by reference, so moving the variable forward moves the service's clock
    // without any waiting.
    service.delayModel().setClock([&] { return now; });
    service.limitRequestMyWarningList();
    EXPECT_EQ(sent.size(), 1) << "the first goes at once";
    now = now.addMSecs(1000);
    service.limitRequestMyWarningList();
    now = now.addMSecs(500);
    service.limitRequestMyWarningList();
    EXPECT_EQ(sent.size(), 1);
    ASSERT_TRUE(service.delayModel().isDelaying());
    // The calls come at 0, 1000 and 1500 ms. The delayed one is due 1500 ms after the last, which
    // is 3000 ms after the first, so a further call does not push the end of the wait back.
    EXPECT_EQ(service.delayModel().fireDate(), now.addMSecs(1500)) << "answered at the end of the 3 s";
    // Called directly in place of the timer. The two held-back calls give a single request, which
    // makes two in all.
    service.delayModel().delaySelector();
    EXPECT_EQ(sent.size(), 2) << "one request for both calls";
}

TEST(StockWarningSetRequest, NewAlertRequestAndAnswer)
{
    QVStockWarningSetRequest page;
    QList<Sent> sent;
    page.setSender([&](quint32 type, const google::protobuf::Message& m, const QString& id) {
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent.append({type, copy, id});
    });
    int accepted = 0;
    page.accepted = [&] { ++accepted; };
    QObject observer;
    int posts = 0;
    QVNotificationCenter::defaultCenter().addObserver(&observer, QVStockWarningListService::kStockWarningPushNotification,
                                                      [&](const QVNotification& n) {
                                                          // With no object the post counts as coming from
                                                          // someone else, so a list service that observes it
                                                          // fetches the list with the new alert.
                                                          EXPECT_EQ(n.object(), nullptr);
                                                          ++posts;
                                                      });
    const QVStockModel stock =
        QVStockItem::itemWithCode<QVStockModel>(QStringLiteral("00700.HK"), QStringLiteral("name"), QStringLiteral("10000"));

    StockRemindVo r;
    r.set_remindtype(5);
    // A frequency other than 1 is needed to show the override: type 5 is sent with 1, while type 1
    // further down keeps the 3.
    r.set_remindfreq(3);
    r.set_remindperiodflag(1);
    ASSERT_TRUE(page.requestSetStockWarning(r, stock));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].type, quint32(StockRemindSetRequestMsgType));
    const auto& request = as<StockRemindSetRequest>(sent[0]);
    EXPECT_EQ(request.stockcode(), "00700.HK");
    EXPECT_EQ(request.exchangetype(), "10000") << "the data type";
    EXPECT_EQ(request.remindfreq(), 1) << "an announcement alert is sent with frequency 1";
    ASSERT_EQ(request.reminds_size(), 1);
    EXPECT_EQ(request.reminds(0).remindtype(), 5);
    // The record never had its status set, so the 1 comes from building the request: a new alert
    // starts switched on.
    EXPECT_EQ(request.reminds(0).status(), 1);
    EXPECT_EQ(request.reminds(0).remindperiodflag(), 1);
    EXPECT_TRUE(request.reminds(0).remindid().empty());

    r.set_remindtype(1);
    // requestFor only builds the request and sends nothing, so the count of captured requests is
    // still 1 below.
    EXPECT_EQ(QVStockWarningSetRequest::requestFor(r, stock)->remindfreq(), 3);
    // A listed alert of the security is never sent as new.
    r.set_stockcode("00700.HK");
    EXPECT_FALSE(page.requestSetStockWarning(r, stock));
    EXPECT_EQ(sent.size(), 1);

    // First a refusal in the payload, then a success flag under response code 3. Neither may call
    // accepted or post, and only the third answer passes both checks.
    answer(sent[0].id, StockRemindSetRequestMsgType, ok(false));
    answer(sent[0].id, StockRemindSetRequestMsgType, ok(), 3);
    EXPECT_EQ(accepted + posts, 0);
    answer(sent[0].id, StockRemindSetRequestMsgType, ok());
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(posts, 1);
}

} // namespace stockwarninglistservice

using namespace stockwarninglistservice;
