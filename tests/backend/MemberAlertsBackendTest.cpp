// The member alert service's round trip as the alert window uses it, answered in process: a new
// alert (104) appears in the whole list (105 with no field set), a change (112) switches it off
// and changes its value, a delete (106) removes it; a volume alert may watch 0; bad values and
// other members' alerts are refused or left alone.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/socket/SocketService.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace backend;

namespace {

// Runs the alert requests of different members against a server started anew for each test.
// Requests go straight to the handler the socket service holds for their type, and the session id
// in the envelope decides whose alerts are meant. The set and list helpers both go through ask,
// which turns an answer into a typed message or nothing, so the tests read results back through
// the same handlers that stored them.
class MemberAlertsBackend : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        // A fatal failure inside a helper only leaves the helper; the macro ends SetUp too, before
        // server is used below.
        ASSERT_NO_FATAL_FAILURE(startServer());
        server->sessions().bind(QStringLiteral("sid-m1"), QStringLiteral("80000011"));
        server->sessions().bind(QStringLiteral("sid-m2"), QStringLiteral("80000012"));
    }

    // Empty both for a refusal and for an answer without payload; code, written before that
    // return, tells the two apart.
    template <class Out>
    std::optional<Out> ask(const char* sid, int type, const google::protobuf::Message& m, int* code = nullptr)
    {
        PBRequest envelope;
        envelope.set_sid(sid);
        qv::QVAnyPacking::pack(m, envelope.mutable_payload());
        const SocketService::Answer a = server->sockets().handler(type)({SocketService::Platform, &envelope, nullptr});
        if (code)
            *code = a.code;
        if (a.code != 0 || !a.payload)
            return std::nullopt;
        Out out;
        // Out must be the message type the handler answers with, as protobuf aborts when CopyFrom
        // meets another type.
        out.CopyFrom(*a.payload);
        return out;
    }

    // An empty list can also mean a failed request, which the EXPECT then reports; an ASSERT
    // cannot stand in a function that returns a value.
    QList<StockRemindVo> list(const char* sid)
    {
        const auto answer = ask<StockRemindListResponse>(sid, StockRemindListRequestMsgType, StockRemindGetRequest());
        EXPECT_TRUE(answer);
        return answer ? QList<StockRemindVo>(answer->data().begin(), answer->data().end()) : QList<StockRemindVo>{};
    }

    // True only when the code is 0, a payload came and it says success; a caller that needs the
    // refusal's code passes code.
    bool set(const char* sid, int remindType, const char* value, int* code = nullptr)
    {
        StockRemindSetRequest r;
        r.set_stockcode("00700.HK");
        r.set_exchangetype("10000");
        r.set_remindfreq(2);
        StockRemindParam* p = r.add_reminds();
        p->set_remindtype(remindType);
        p->set_remindvalue(value);
        p->set_status(1);
        const auto answer = ask<CommonBoolResponse>(sid, StockRemindSetRequestMsgType, r, code);
        return answer && answer->success();
    }
};

TEST_F(MemberAlertsBackend, TheDemoMembersPresetPriceAlertSitsOnThePriceSteps)
{
    server->sessions().bind(QStringLiteral("sid-demo"), QStringLiteral("80000001"));
    // Without this flag the test would pass on a list that holds no alert of kind 1 or 2.
    bool priced = false;
    for (const StockRemindVo& a : list("sid-demo")) {
        if (a.remindtype() != 1 && a.remindtype() != 2)
            continue;
        const SimSecurity* sec = server->market().find(QString::fromStdString(a.stockcode()));
        ASSERT_NE(sec, nullptr);
        const double v = QString::fromStdString(a.remindvalue()).toDouble();
        // Rounding leaves a value that already lies on a step unchanged, so equality shows it
        // needs no rounding.
        EXPECT_DOUBLE_EQ(LiveMarket::roundToTick(sec->market, v), v) << a.remindvalue();
        priced = true;
    }
    EXPECT_TRUE(priced);
}

TEST_F(MemberAlertsBackend, SetListChangeDeleteRoundTrip)
{
    ASSERT_TRUE(list("sid-m1").isEmpty());
    ASSERT_TRUE(set("sid-m1", 1, "420.5"));
    QList<StockRemindVo> alerts = list("sid-m1");
    ASSERT_EQ(alerts.size(), 1);
    // A copy, because alerts is assigned again after the change while the id is still needed.
    const StockRemindVo a = alerts[0];
    EXPECT_FALSE(a.id().empty());
    EXPECT_EQ(a.stockcode(), "00700.HK");
    EXPECT_FALSE(a.stockname().empty());
    EXPECT_EQ(a.datatype(), "10000");
    EXPECT_EQ(a.remindvalue(), "420.5");
    EXPECT_EQ(a.remindfreq(), 2);
    EXPECT_EQ(a.status(), 1);
    EXPECT_TRUE(list("sid-m2").isEmpty()) << "another member sees none of them";

    StockRemindModifyRequest change;
    StockRemindModifyParam* p = change.add_param();
    p->set_remindid(a.id());
    p->set_remindtype(1);
    p->set_remindvalue("430");
    // The change carries the status as text, the list gives it back as a number: "0" here is read
    // as 0 below.
    p->set_status("0");
    p->set_remindfreq(3);
    const auto changed = ask<CommonBoolResponse>("sid-m1", StockRemindModifyRequestMsgType, change);
    ASSERT_TRUE(changed && changed->success());
    alerts = list("sid-m1");
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].remindvalue(), "430");
    EXPECT_EQ(alerts[0].status(), 0);
    EXPECT_EQ(alerts[0].remindfreq(), 3);

    // Another member can neither change nor delete it.
    int code = 0;
    EXPECT_FALSE(ask<CommonBoolResponse>("sid-m2", StockRemindModifyRequestMsgType, change, &code));
    EXPECT_NE(code, 0);
    StockRemindDelRequest del;
    del.add_remindids(QString::fromStdString(a.id()).toLongLong());
    // The answer is not looked at; what counts is that the owner's list still holds the alert.
    ask<CommonBoolResponse>("sid-m2", StockRemindDeleteRequestMsgType, del);
    EXPECT_EQ(list("sid-m1").size(), 1);

    // The same message now sent by the owner succeeds, so the member made the difference before,
    // not the content.
    const auto deleted = ask<CommonBoolResponse>("sid-m1", StockRemindDeleteRequestMsgType, del);
    ASSERT_TRUE(deleted && deleted->success());
    EXPECT_TRUE(list("sid-m1").isEmpty());
}

TEST_F(MemberAlertsBackend, ValuesTheEditorAcceptsAreStoredOthersRefused)
{
    struct Case {
        int remindType;
        const char* value;
        bool stored;
    };
    const Case cases[] = {
        {14, "0", true},   // a volume of 0 (the editor accepts zero for volumes, amounts, bid and ask)
        {19, "0", true},   // ask size
        {5, "", true},     // announcement: no value
        {1, "0", false},   // a price must be above 0
        {3, "-1", false},  // a move must be above 0
        {15, "abc", false},
        {20, "5", false},  // no such kind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.remindType) + " " + c.value);
        // Reset for each case, so a code left by an earlier refusal cannot pass for this one's.
        int code = 0;
        EXPECT_EQ(set("sid-m1", c.remindType, c.value, &code), c.stored);
        EXPECT_EQ(code == 0, c.stored);
    }
    // The three stored cases, 14, 19 and 5, add up on one security, and the four refused ones left
    // nothing behind.
    EXPECT_EQ(list("sid-m1").size(), 3);
}

} // namespace
