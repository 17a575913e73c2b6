// The back end's request counter: a sliding ten-second window and a count since start, per
// connection kind, request type and security code; and the check of the terminal's budgets
// that reads it.
#include "backend/socket/RequestRates.h"
#include "proto/QVAnyPacking.h"
#include "proto/QVMessageTable.h"
#include "proto/QVRequestBudgets.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// Gives the first matching row, or an empty object if there is none. A missing row therefore reads
// as 0 in every count, so an expected 0 does not by itself prove that the row exists.
QJsonObject row(const QJsonObject& snapshot, const QString& connection, int type, const QString& code)
{
    for (const QJsonValue& v : snapshot.value(u"rates").toArray()) {
        const QJsonObject r = v.toObject();
        if (r.value(u"connection").toString() == connection && r.value(u"requestMsgType").toInt() == type
            && r.value(u"securityCode").toString() == code)
            return r;
    }
    return {};
}

} // namespace

TEST(RequestRates, CountsTheLastTenSecondsAndEverythingSinceStart)
{
    qint64 now = 1'000'000;
    // The counter reads the time through this lambda, which holds now by reference, so changing
    // the variable moves the clock without any waiting.
    backend::RequestRates rates([&now] { return now; });
    for (int i = 0; i < 30; ++i) {
        // Calls fall at 1,000,000, 1,000,100 and so on up to 1,002,900. Connection kind 1 appears
        // in the snapshot as "quote", and kind 0 further down as "platform".
        rates.count(1, 123, QStringLiteral("01211.HK"));
        now += 100; // 30 in three seconds
    }
    rates.count(1, 123, QStringLiteral("00700.HK"));
    // A request without a security is counted too, in a row whose code is empty.
    rates.count(0, 84, QString());
    QJsonObject s = rates.snapshot();
    EXPECT_EQ(s.value(u"windowSeconds").toInt(), 10);
    EXPECT_EQ(row(s, QStringLiteral("quote"), 123, QStringLiteral("01211.HK")).value(u"window").toInt(), 30);
    EXPECT_EQ(row(s, QStringLiteral("quote"), 123, QStringLiteral("00700.HK")).value(u"total").toInt(), 1);
    EXPECT_EQ(row(s, QStringLiteral("platform"), 84, QString()).value(u"window").toInt(), 1);

    // Ten seconds after the first one it leaves the window; the total keeps it.
    now = 1'000'000 + 10'000;
    s = rates.snapshot();
    // The first call is now exactly 10,000 ms old and no longer counts, while the second, at 9,900
    // ms, still does: 30 - 1 = 29.
    EXPECT_EQ(row(s, QStringLiteral("quote"), 123, QStringLiteral("01211.HK")).value(u"window").toInt(), 29);
    now += 60'000;
    s = rates.snapshot();
    const QJsonObject quiet = row(s, QStringLiteral("quote"), 123, QStringLiteral("01211.HK"));
    EXPECT_EQ(quiet.value(u"window").toInt(), 0);
    // The total of 30 also shows that the row outlives its window; a dropped row would read as 0
    // here.
    EXPECT_EQ(quiet.value(u"total").toInt(), 30);
}

TEST(RequestRates, TakesTheSecurityCodeFromThePayload)
{
    PBRequest request;
    request.set_requestmsgtype(HqRealTimeQueryMinuteTimeRequestMsgTypeV2);
    HqRealTimeQueryMinuteTimeRequestV2 minutes;
    minutes.set_securitycode("01211.HK");
    qv::QVAnyPacking::pack(minutes, request.mutable_payload());
    EXPECT_EQ(backend::RequestRates::securityCodeOf(request), u"01211.HK");

    PBRequest pref;
    pref.set_requestmsgtype(MemberPrefGetRequestMsgType);
    MemberPrefGetRequest p;
    p.set_preftype(3);
    qv::QVAnyPacking::pack(p, pref.mutable_payload());
    // This payload carries a preference type and no security, which has to give an empty code
    // rather than an error. The next line asks the same of a request with no payload at all.
    EXPECT_TRUE(backend::RequestRates::securityCodeOf(pref).isEmpty());
    EXPECT_TRUE(backend::RequestRates::securityCodeOf(PBRequest()).isEmpty());
}

TEST(RequestBudgets, EveryRowIsASentRequestTypeOnceWithAPositiveBudget)
{
    // Collects the types already met, so a second row for the same type fails.
    QSet<int> seen;
    for (const auto& b : qv::QVRequestBudgets::budgets()) {
        EXPECT_FALSE(seen.contains(b.requestType)) << b.requestType;
        seen.insert(b.requestType);
        const auto* entry = qv::QVMessageTable::requestEntry(b.requestType);
        // Must be an ASSERT, since the entry is dereferenced on the next line.
        ASSERT_TRUE(entry) << b.requestType;
        EXPECT_TRUE(entry->sentByClient) << b.requestType;
        EXPECT_GT(b.maxCount, 0) << b.requestType;
        EXPECT_EQ(b.windowSeconds, 10) << b.requestType; // the back end counts ten seconds
        // qstrlen gives 0 for a null pointer as well, so a row with no basis text fails here
        // without crashing.
        EXPECT_GT(qstrlen(b.basis), 0u) << b.requestType;
    }
    EXPECT_EQ(qv::QVRequestBudgets::budgetOf(123)->scope, qv::QVRequestBudgets::PerSecurity);
    EXPECT_EQ(qv::QVRequestBudgets::budgetOf(999999), nullptr);
}

TEST(RequestBudgets, TheCheckNamesTheTypeTheCodeAndTheRate)
{
    // Taken from the table, so the case at the limit follows a changed budget. The 170 used
    // further down is fixed and must stay above this number for the overrun case to hold.
    const int timeSharing = qv::QVRequestBudgets::budgetOf(123)->maxCount;
    auto rate = [](const char* connection, int type, const char* code, int window) {
        return QJsonObject{{QStringLiteral("connection"), QString::fromLatin1(connection)},
                           {QStringLiteral("requestMsgType"), type},
                           {QStringLiteral("securityCode"), QString::fromLatin1(code)},
                           {QStringLiteral("window"), window},
                           {QStringLiteral("total"), window}};
    };
    // The empty list has to be present: an object without it is reported as a fault, as the last
    // check of this test shows.
    const QJsonObject none{{QStringLiteral("unhandled"), QJsonArray()}};
    // Within budget: two securities each at the limit.
    QJsonObject rates{{QStringLiteral("rates"), QJsonArray{rate("quote", 123, "01211.HK", timeSharing),
                                                           rate("quote", 123, "00700.HK", timeSharing)}}};
    // Both rows are on the same connection and together reach twice the limit, yet pass, because
    // the budget for 123 is held per security. A count equal to the limit is still within it.
    EXPECT_EQ(qvtest::requestBudgetFaults(rates, none), QStringList());
    // One over: the line names the type, the connection, the code and the count.
    rates = {{QStringLiteral("rates"), QJsonArray{rate("quote", 123, "01211.HK", 170)}}};
    const QStringList over = qvtest::requestBudgetFaults(rates, none);
    ASSERT_EQ(over.size(), 1);
    // Only the start of the line is fixed; the wording after the rate may change freely.
    EXPECT_TRUE(over[0].startsWith(QStringLiteral("request 123 on the quote connection for 01211.HK: 170 in the last 10 s")))
        << over[0].toStdString();
    // A type without a row, an unanswered type and an unreadable back end are faults too.
    rates = {{QStringLiteral("rates"), QJsonArray{rate("platform", 999999, "", 1)}}};
    const QJsonObject unhandled{{QStringLiteral("unhandled"),
                                 QJsonArray{QJsonObject{{QStringLiteral("requestMsgType"), 110}, {QStringLiteral("count"), 2}}}}};
    const QStringList faults = qvtest::requestBudgetFaults(rates, unhandled);
    // Stops the test before the indexing below if a fault is missing. The order matters too:
    // faults from the rates come before those from the unhandled list.
    ASSERT_EQ(faults.size(), 2);
    EXPECT_TRUE(faults[0].contains(u"no budget row"));
    EXPECT_TRUE(faults[1].contains(u"request 110 has no handler"));
    // Two empty objects give two faults, so a back end that could not be read never passes for one
    // within budget.
    EXPECT_EQ(qvtest::requestBudgetFaults(QJsonObject(), QJsonObject()).size(), 2);
}
