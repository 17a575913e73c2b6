/*
 * Pins the layout of JSON report texts and the removal of secrets from report maps, free texts,
 * error texts and log lines. The layout tests compare exact strings and parse them back, so a
 * layout may change whitespace but no data. Redaction works in two ways: a map entry with a secret
 * key is dropped whole, while inside a text the name stays and a mark replaces its value. The log
 * test replaces the process-wide Qt message handler and has to put it back.
 */
#include "core/diagnostics/QVReportJson.h"
#include "core/diagnostics/QVReportRedaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <QLoggingCategory>

TEST(QVReportJson, LaysOutBetweenTokensOnlyAndStaysValid)
{
    // The strings hold braces and a comma followed by a quotation mark, the same characters that
    // cause line breaks between tokens, so a layout made by plain text replacement would break
    // them. QJsonObject sorts its keys, which fixes the order a, b, d.
    const QJsonObject o{{QStringLiteral("a"), QStringLiteral("x{y},\"z")},
                        {QStringLiteral("b"), QJsonObject{{QStringLiteral("c"), 1}}},
                        {QStringLiteral("d"), QJsonArray{QStringLiteral("p,\"q"), 2}}};
    const QString text = qv::reportJsonText(o);
    // Each object brace stands on its own line, and so does the comma after a nested object, while
    // the array stays on one line. The text also starts and ends with a line break.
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
    // Unlike the layout above, array elements get lines of their own, and there is no line break
    // at the start or the end.
    EXPECT_EQ(qv::indentedReportJson(o),
              QStringLiteral("{\n  \"k\" : \"v\",\n  \"n\" : [\n    1,\n    {\n      \"x\" : true\n    }\n  ]\n}"));
    EXPECT_EQ(QJsonDocument::fromJson(qv::indentedReportJson(o).toUtf8()).object(), o);
}

TEST(QVReportRedaction, DropsSecretKeysAndRedactsSecretsInsideTexts)
{
    // The name and its separator stay as written and only the value goes. A query value ends at
    // the ampersand, so code=7 survives, but a Cookie header loses everything after the colon, a=b
    // included.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"GET /x?sid=abc123&code=7", "GET /x?sid=<redacted>&code=7"},
        {"{\"password\":\"hunter2\",\"n\":1}", "{\"password\":\"<redacted>\",\"n\":1}"},
        {"Cookie: QVWEB_SID=zzz; a=b", "Cookie: <redacted>"},
        {"token = t0k3n", "token = <redacted>"},
        {"nothing secret here", "nothing secret here"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::redactSecrets(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;

    // The map covers a key in another case (Password), a secret key one level down, and a secret
    // inside the text of a harmless key. The first two entries vanish; "why" stays with its text
    // redacted.
    const QVariantMap report{{QStringLiteral("sid"), QStringLiteral("S")},
                             {QStringLiteral("Password"), QStringLiteral("P")},
                             {QStringLiteral("memberId"), QStringLiteral("M")},
                             {QStringLiteral("nested"), QVariantMap{{QStringLiteral("token"), QStringLiteral("T")},
                                                                    {QStringLiteral("why"), QStringLiteral("sid=S")}}}};
    const QVariantMap clean = qv::redactReport(report);
    EXPECT_EQ(clean.keys(), (QStringList{QStringLiteral("memberId"), QStringLiteral("nested")}));
    EXPECT_EQ(clean.value(QStringLiteral("nested")).toMap(),
              (QVariantMap{{QStringLiteral("why"), QStringLiteral("sid=<redacted>")}}));
    // Only the length of the body is kept: "abcd" gives 4.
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
        // The harmless entry n shows that only the secret entry is removed, not the record around
        // it.
        const QVariantMap clean = qv::redactReport(QVariantMap{{key, QStringLiteral("v")}, {QStringLiteral("n"), 1}});
        EXPECT_EQ(clean.keys(), QStringList{QStringLiteral("n")}) << name;
        // The neighbours a=1 and b=2 show that the replacement starts and ends exactly at the
        // value.
        EXPECT_EQ(qv::redactSecrets(QStringLiteral("a=1&%1=hunter2&b=2").arg(key)),
                  QStringLiteral("a=1&%1=<redacted>&b=2").arg(key)) << name;
        EXPECT_EQ(qv::redactSecrets(QStringLiteral("{\"%1\":\"hunter2\",\"b\":2}").arg(key)),
                  QStringLiteral("{\"%1\":\"<redacted>\",\"b\":2}").arg(key)) << name;
    }
    // Names without a secret word stay, the crash report's signal among them.
    for (const char* name : {"memberId", "signal", "signalName", "code", "reason"}) {
        // "sign" is a secret name in the list above, and "signal" begins with it, so a bare
        // substring search for that word would wrongly drop the crash signal.
        EXPECT_FALSE(qv::isSecretReportKey(QString::fromLatin1(name))) << name;
        const QString text = QStringLiteral("%1=11").arg(QString::fromLatin1(name));
        EXPECT_EQ(qv::redactSecrets(text), text) << name;
    }
}

// Every form a secret was seen leaking in: values with spaces, authentication schemes, single
// quotes, further names, percent-encoded inner queries; and what must stay as it is.
TEST(QVReportRedaction, EveryLeakingFormIsRedactedWhole)
{
    // Where a value ends depends on its form. A quoted value runs to its closing quote, passing
    // over escaped quotes inside it; an unquoted one runs to an ampersand or the line's end, and a
    // bare JSON number to the comma. So "password=hunter 2&next=1" loses "hunter 2" and keeps
    // next=1.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        // The whole value, up to the closing quote or the line's end, not to the first space.
        {"password=hunter2 and more", "password=<redacted>"},
        {"password=hunter 2&next=1", "password=<redacted>&next=1"},
        {"{\"password\":\"hunter 2\",\"n\":1}", "{\"password\":\"<redacted>\",\"n\":1}"},
        {"{\\\"password\\\":\\\"a b\\\",\\\"n\\\":1}", "{\\\"password\\\":\\\"<redacted>\\\",\\\"n\\\":1}"},
        {"tradePwd: \"x y z\" (3 words)", "tradePwd: \"<redacted>\" (3 words)"},
        {"{\"token\":\"a\\\"b c\",\"n\":1}", "{\"token\":\"<redacted>\",\"n\":1}"},
        {"{\"otp\":123456,\"n\":1}", "{\"otp\":<redacted>,\"n\":1}"},
        {"token = t0k3n\nnext line", "token = <redacted>\nnext line"},
        // Authentication schemes, with or without the header's name.
        {"Authorization: Bearer abc.def", "Authorization: <redacted>"},
        {"sent with Bearer abc.def-ghi", "sent with Bearer <redacted>"},
        {"proxy Basic dXNlcjpwYXNz", "proxy Basic <redacted>"},
        {"basic information", "basic information"},
        // Single quotes.
        {"{'password': 'hunter 2', 'n': 1}", "{'password': '<redacted>', 'n': 1}"},
        {"login(pwd='s3cret x')", "login(pwd='<redacted>')"},
        // Names of second factors and keys.
        {"authParam=998877&x=1", "authParam=<redacted>&x=1"},
        {"verifyCode=4321", "verifyCode=<redacted>"},
        {"otp=111222", "otp=<redacted>"},
        {"smsOtp: 111222", "smsOtp: <redacted>"},
        {"channelKey=k3y", "channelKey=<redacted>"},
        {"\"privateKey\":\"-----BEGIN KEY-----\"", "\"privateKey\":\"<redacted>\""},
        // Percent-encoded: an inner query, and an encoded name.
        {"GET /jump?next=https%3A%2F%2Fh%2Fp%3Fsid%3Dabc%26a%3D1", "GET /jump?next=https://h/p?sid=<redacted>&a=1"},
        {"q=a%26password%3Dhunter2", "q=a&password=<redacted>"},
        {"next=https%253A%252F%252Fh%253Fotp%253D55", "next=https://h?otp=<redacted>"},
        // What is not secret stays, escapes included.
        {"side=1 qty=100", "side=1 qty=100"},
        {"footprint=3", "footprint=3"},
        {"author: Ann", "author: Ann"},
        {"path=%2Fa%2Fb", "path=%2Fa%2Fb"},
        {"signal: 11", "signal: 11"},
    };
    // A text whose secret shows only after percent-decoding comes back decoded. In the
    // twice-encoded row %253D becomes %3D and then an equals sign, and only then does otp=55
    // appear. A text without a secret keeps its escapes, as path=%2Fa%2Fb does.
    for (const auto& c : cases)
        EXPECT_EQ(qv::redactSecrets(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    for (const char* name : {"authParam", "verifyCode", "otp", "smsOtp", "OTP_CODE", "channelKey", "privateKey",
                             "Authorization", "PHPSESSID"})
        EXPECT_TRUE(qv::isSecretReportKey(QString::fromLatin1(name))) << name;
    // These ordinary words contain the letters of secret ones: "sid" is in side and inside, "otp"
    // in footprint, and author starts like authParam.
    for (const char* name : {"side", "sideType", "inside", "footprint", "author"})
        EXPECT_FALSE(qv::isSecretReportKey(QString::fromLatin1(name))) << name;
}

// A transport error names the whole address: its query and fragment are cut off.
TEST(QVReportRedaction, ErrorTextsLoseTheirAddressesQueries)
{
    // The cut runs from the question mark through the fragment to the next space; scheme, host,
    // port, path and the words after the address stay.
    EXPECT_EQ(qv::withoutUrlQueries(QStringLiteral("Error transferring https://h:1/p/q?sid=abc#x - server replied: Not Found")),
              QStringLiteral("Error transferring https://h:1/p/q - server replied: Not Found"));
    EXPECT_EQ(qv::withoutUrlQueries(QStringLiteral("no address here")), QStringLiteral("no address here"));
}

namespace {
Q_LOGGING_CATEGORY(lcRedactTest, "qv.test.redact")
QStringList g_logged;
// Qt takes a plain function pointer as its handler, so this one cannot capture anything and stores
// its lines in a file-level list, which the test clears first.
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_logged << message;
}
} // namespace

// The program's message handler redacts every line before the handler that was in force sees it.
TEST(QVReportRedaction, LogLinesPassTheRedactingHandler)
{
    g_logged.clear();
    // The capture has to be installed first, because the redacting handler passes its lines on to
    // the handler it finds in force.
    const QtMessageHandler before = qInstallMessageHandler(captureLog);
    qv::installRedactingMessageHandler();
    qv::installRedactingMessageHandler(); // twice: still one redaction, still one line each
    // QDebug puts quotes around a QString and escapes the quotes inside it, so the handler meets
    // the password in escaped form. That is why this line is checked by what it contains, while
    // the noquote line below is compared exactly.
    qWarning() << "login answer" << QStringLiteral("{\"password\":\"hunter 2\"}");
    qCWarning(lcRedactTest).noquote() << "Authorization: Bearer abc.def";
    qWarning("plain line");
    // Restored before the checks, because a failing ASSERT leaves the test at once and would
    // otherwise leave the capture installed for later tests.
    qInstallMessageHandler(before);
    ASSERT_EQ(g_logged.size(), 3);
    EXPECT_FALSE(g_logged[0].contains(u"hunter")) << qPrintable(g_logged[0]);
    EXPECT_TRUE(g_logged[0].contains(u"<redacted>")) << qPrintable(g_logged[0]);
    EXPECT_EQ(g_logged[1], u"Authorization: <redacted>");
    EXPECT_EQ(g_logged[2], u"plain line");
}
