// What the control endpoint serves of the terminal's requests: no password cipher and no
// second-factor value, at any depth; everything else as it was sent.
#include "backend/control/ServedSid.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

// Secrets are replaced by a marker with their length, so a reader can still see that a value was
// sent and how long it was.
TEST(ServedSecrets, CiphersAndSecondFactorsAreServedAsTheirSizeOnly)
{
    // Mixes secrets with ordinary fields, puts some of them in an object inside an array, and
    // makes one a number, so that both the nesting and the value's type are covered.
    const QJsonObject payload{{QStringLiteral("account"), QStringLiteral("60000001")},
                              {QStringLiteral("password"), QStringLiteral("Q0lQSEVS")},
                              {QStringLiteral("authType"), QStringLiteral("2")},
                              {QStringLiteral("authParam"), QStringLiteral("483920")},
                              {QStringLiteral("side"), QStringLiteral("1")},
                              {QStringLiteral("nested"), QJsonArray{QJsonObject{{QStringLiteral("newPwd"), QStringLiteral("TkVX")},
                                                                                {QStringLiteral("verifyCode"), 1234},
                                                                                {QStringLiteral("otp"), QStringLiteral("778899")},
                                                                                {QStringLiteral("accessToken"), QStringLiteral("tok")}}}}};
    // The payload itself sits in an object inside an array, so the replacement has to descend
    // through both kinds of container to reach it.
    const QJsonObject served =
        backend::withServedSecrets(QJsonArray{QJsonObject{{QStringLiteral("requestMsgType"), 13}, {QStringLiteral("payload"), payload}}})
            .toArray()
            .at(0)
            .toObject();
    EXPECT_EQ(served.value(u"requestMsgType").toInt(), 13);
    const QJsonObject p = served.value(u"payload").toObject();
    EXPECT_EQ(p.value(u"account").toString(), u"60000001");
    // Stays readable although its name is close to authParam, which is replaced.
    EXPECT_EQ(p.value(u"authType").toString(), u"2");
    EXPECT_EQ(p.value(u"side").toString(), u"1");
    // The count is that of the string as sent, here 8 characters.
    EXPECT_EQ(p.value(u"password").toString(), u"<redacted, 8 characters>");
    EXPECT_EQ(p.value(u"authParam").toString(), u"<redacted, 6 characters>");
    const QJsonObject inner = p.value(u"nested").toArray().at(0).toObject();
    EXPECT_EQ(inner.value(u"newPwd").toString(), u"<redacted, 4 characters>");
    // Sent as a number, 1234 has no string length, so the marker carries no count.
    EXPECT_EQ(inner.value(u"verifyCode").toString(), u"<redacted>");
    EXPECT_EQ(inner.value(u"otp").toString(), u"<redacted, 6 characters>");
    EXPECT_EQ(inner.value(u"accessToken").toString(), u"<redacted, 3 characters>");
}
