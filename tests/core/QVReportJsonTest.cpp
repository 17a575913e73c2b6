#include "core/diagnostics/QVReportJson.h"
#include "core/diagnostics/QVReportRedaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

TEST(QVReportJson, LaysOutBetweenTokensOnlyAndStaysValid)
{
    const QJsonObject o{{QStringLiteral("a"), QStringLiteral("x{y},\"z")},
                        {QStringLiteral("b"), QJsonObject{{QStringLiteral("c"), 1}}},
                        {QStringLiteral("d"), QJsonArray{QStringLiteral("p,\"q"), 2}}};
    const QString text = qv::reportJsonText(o);
    EXPECT_EQ(text, QStringLiteral("\n{\n\"a\":\"x{y},\\\"z\",\n\"b\":\n{\n\"c\":1\n}\n,\n\"d\":[\"p,\\\"q\",2]\n}\n"));
    // The reason text with braces and ", followed by a quotation mark reads back unchanged.
    const QJsonDocument back = QJsonDocument::fromJson(text.toUtf8());
    ASSERT_TRUE(back.isObject());
    EXPECT_EQ(back.object(), o);
}

TEST(QVReportJson, IndentedLayoutUsesTwoSpacesAndSpacedColons)
{
    const QJsonObject o{{QStringLiteral("k"), QStringLiteral("v")},
                        {QStringLiteral("n"), QJsonArray{1, QJsonObject{{QStringLiteral("x"), true}}}}};
    EXPECT_EQ(qv::indentedReportJson(o),
              QStringLiteral("{\n  \"k\" : \"v\",\n  \"n\" : [\n    1,\n    {\n      \"x\" : true\n    }\n  ]\n}"));
    EXPECT_EQ(QJsonDocument::fromJson(qv::indentedReportJson(o).toUtf8()).object(), o);
}

TEST(QVReportRedaction, DropsSecretKeysAndRedactsSecretsInsideTexts)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"GET /x?sid=abc123&code=7", "GET /x?sid=<redacted>&code=7"},
        {"{\"password\":\"hunter2\",\"n\":1}", "{\"password\":\"<redacted>\",\"n\":1}"},
        {"Cookie: QVWEB_SID=zzz; a=b", "Cookie: <redacted>; a=b"},
        {"token = t0k3n", "token = <redacted>"},
        {"nothing secret here", "nothing secret here"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::redactSecrets(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;

    const QVariantMap report{{QStringLiteral("sid"), QStringLiteral("S")},
                             {QStringLiteral("Password"), QStringLiteral("P")},
                             {QStringLiteral("memberId"), QStringLiteral("M")},
                             {QStringLiteral("nested"), QVariantMap{{QStringLiteral("token"), QStringLiteral("T")},
                                                                    {QStringLiteral("why"), QStringLiteral("sid=S")}}}};
    const QVariantMap clean = qv::redactReport(report);
    EXPECT_EQ(clean.keys(), (QStringList{QStringLiteral("memberId"), QStringLiteral("nested")}));
    EXPECT_EQ(clean.value(QStringLiteral("nested")).toMap(),
              (QVariantMap{{QStringLiteral("why"), QStringLiteral("sid=<redacted>")}}));
    EXPECT_EQ(qv::redactedBody(QStringLiteral("abcd")), QStringLiteral("<redacted, 4 characters>"));
}

TEST(QVReportRedaction, SecretNamesAreFoundByWhatTheyContain)
{
    // Names that hold a secret word anywhere, in any case, in records and in name=value texts.
    const char* secret[] = {"newPwd", "oldPwd", "tradePassword", "userSid", "QVWEB_SID", "passwd", "clientSecret",
                            "refreshToken", "sign", "signature", "Set-Cookie", "sessionId", "TRADE_PWD"};
    for (const char* name : secret) {
        const QString key = QString::fromLatin1(name);
        EXPECT_TRUE(qv::isSecretReportKey(key)) << name;
        const QVariantMap clean = qv::redactReport(QVariantMap{{key, QStringLiteral("v")}, {QStringLiteral("n"), 1}});
        EXPECT_EQ(clean.keys(), QStringList{QStringLiteral("n")}) << name;
        EXPECT_EQ(qv::redactSecrets(QStringLiteral("a=1&%1=hunter2&b=2").arg(key)),
                  QStringLiteral("a=1&%1=<redacted>&b=2").arg(key)) << name;
        EXPECT_EQ(qv::redactSecrets(QStringLiteral("{\"%1\":\"hunter2\",\"b\":2}").arg(key)),
                  QStringLiteral("{\"%1\":\"<redacted>\",\"b\":2}").arg(key)) << name;
    }
    // Names without a secret word stay, the crash report's signal among them.
    for (const char* name : {"memberId", "signal", "signalName", "code", "reason"}) {
        EXPECT_FALSE(qv::isSecretReportKey(QString::fromLatin1(name))) << name;
        const QString text = QStringLiteral("%1=11").arg(QString::fromLatin1(name));
        EXPECT_EQ(qv::redactSecrets(text), text) << name;
    }
}
