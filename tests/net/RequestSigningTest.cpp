#include "net/http/RequestSigning.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <zlib.h>

#include <gtest/gtest.h>

using qv::HttpParameters;
using qv::RequestSigning;

namespace {

// The HMAC-SHA1 of the openssl command line tool, as Base64.
QString opensslHmac(const QString& key, const QString& text)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), {QStringLiteral("dgst"), QStringLiteral("-sha1"), QStringLiteral("-binary"),
                                       QStringLiteral("-hmac"), key});
    if (!p.waitForStarted(qvtest::deadlineMs(5000)))
        return {};
    p.write(text.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(qvtest::deadlineMs(10000));
    return QString::fromLatin1(p.readAllStandardOutput().toBase64());
}

QByteArray gunzip(const QByteArray& data)
{
    z_stream zs = {};
    inflateInit2(&zs, 15 + 16);
    QByteArray out(1 << 16, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&zs, Z_FINISH);
    out.resize(static_cast<qsizetype>(zs.total_out));
    inflateEnd(&zs);
    return rc == Z_STREAM_END ? out : QByteArray();
}

RequestSigning::CommonValues sampleValues(const QString& sid = {})
{
    RequestSigning::CommonValues v;
    v.sid = sid;
    v.version = QStringLiteral("3.2.1");
    v.agentID = QStringLiteral("1110126");
    v.imei = QStringLiteral("device-1");
    v.appType = QStringLiteral("4");
    v.lang = QStringLiteral("zh_CN");
    return v;
}

} // namespace

TEST(RequestSigning, SignatureIsBase64OfTheRfc2202HmacSha1)
{
    // RFC 2202 test case 2: the signature is the Base64 of the shared HMAC-SHA1 digest.
    EXPECT_EQ(RequestSigning::signature(QStringLiteral("Jefe"), QStringLiteral("what do ya want for nothing?")),
              QString::fromLatin1(QByteArray::fromHex("effcdf6ae5eb2fa2d27416d5f184df9c259a7c79").toBase64()));
}

TEST(RequestSigning, SignatureAgreesWithTheOpensslTool)
{
    if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
        GTEST_SKIP() << "openssl tool not installed";
    // Keys of both channel forms: a 24-character Base64-looking text (used as text, not decoded)
    // and a 34-character one; texts with non-ASCII characters.
    const QList<QPair<QString, QString>> cases = {
        {QStringLiteral("Gl3AHljhJJz/2yaFw+ZHAw=="), RequestSigning::textToSign(RequestSigning::baseMembers(sampleValues()), {})},
        {QStringLiteral("a1B2c3D4e5F6g7H8i9J0k1L2m3N4o5P6q7"),
         RequestSigning::textToSign(RequestSigning::baseMembers(sampleValues(QStringLiteral("sid-9"))),
                                    QStringLiteral("\"name\":\"腾讯控股\",\"pageNo\":1"))},
    };
    for (const auto& [key, text] : cases) {
        const QString mine = RequestSigning::signature(key, text);
        EXPECT_EQ(mine.size(), 28);
        EXPECT_TRUE(mine.endsWith(u'='));
        EXPECT_EQ(mine, opensslHmac(key, text)) << text.toStdString();
    }
}

TEST(RequestSigning, FieldsAndTextToSign)
{
    RequestSigning::Fields f;
    const QString key = QStringLiteral("Gl3AHljhJJz/2yaFw+ZHAw==");

    // Nobody logged in, no parameters: empty sid and "buzz={}".
    ASSERT_TRUE(RequestSigning::sign({}, sampleValues(), key, &f));
    EXPECT_EQ(f.base, QStringLiteral(R"({"sid":"","version":"3.2.1","clientType":"8","agentID":"1110126",)"
                                     R"("imei":"device-1","appType":"4","lang":"zh_CN"})"));
    EXPECT_EQ(f.buzz, QStringLiteral("{}"));
    EXPECT_EQ(f.format, QStringLiteral("json"));
    EXPECT_EQ(f.sign, RequestSigning::signature(key, QStringLiteral("base=") + f.base + QStringLiteral("&buzz={}&format=json")));

    // A members text is taken unchanged.
    ASSERT_TRUE(RequestSigning::sign(HttpParameters::members(QStringLiteral("\"configType\":\"6\"")), sampleValues(), key, &f));
    EXPECT_EQ(f.buzz, QStringLiteral("{\"configType\":\"6\"}"));
    EXPECT_EQ(f.sign, RequestSigning::signature(key, QStringLiteral("base=") + f.base + QStringLiteral("&buzz=") + f.buzz
                                                         + QStringLiteral("&format=json")));

    // An object is written by the JSON writer; the sent text is the signed text.
    ASSERT_TRUE(RequestSigning::sign(QJsonObject{{QStringLiteral("count"), 20}, {QStringLiteral("market"), QStringLiteral("HK")}},
                                     sampleValues(), key, &f));
    EXPECT_EQ(QJsonDocument::fromJson(f.buzz.toUtf8()).object().value(u"market").toString(), QStringLiteral("HK"));

    // Values with quotes and backslashes stay one value: base still reads back as the same members.
    ASSERT_TRUE(RequestSigning::sign({}, sampleValues(QStringLiteral("a\",\"admin\":\"1\\")), key, &f));
    const QJsonObject base = QJsonDocument::fromJson(f.base.toUtf8()).object();
    EXPECT_EQ(base.size(), 7);
    EXPECT_EQ(base.value(u"sid").toString(), QStringLiteral("a\",\"admin\":\"1\\"));

    // A members text that is not JSON is refused, and so is signing without a key.
    QString error;
    EXPECT_FALSE(RequestSigning::sign(HttpParameters::members(QStringLiteral("\"a\":\"1\"},{\"b\":2")), sampleValues(),
                                      key, &f, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(RequestSigning::sign({}, sampleValues(), QString(), &f, &error));
}

TEST(RequestSigning, FormBodyIsSortedAndPercentEncodedAndGzipRoundTrips)
{
    const QByteArray body = RequestSigning::formBody({{QStringLiteral("sign"), QStringLiteral("a+b/c=")},
                                                      {QStringLiteral("base"), QStringLiteral("{\"sid\":\"\"}")},
                                                      {QStringLiteral("format"), QStringLiteral("json")},
                                                      {QStringLiteral("buzz"), QStringLiteral("{\"n\":\"腾讯\"}")}});
    const QList<QByteArray> parts = body.split('&');
    ASSERT_EQ(parts.size(), 4);
    EXPECT_TRUE(parts[0].startsWith("base="));
    EXPECT_TRUE(parts[1].startsWith("buzz="));
    EXPECT_TRUE(parts[2].startsWith("format="));
    EXPECT_EQ(parts[3], QByteArray("sign=a%2Bb%2Fc%3D"));
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromPercentEncoding(parts[1].mid(5))), QStringLiteral("{\"n\":\"腾讯\"}"));

    const QByteArray packed = RequestSigning::gzip(body);
    ASSERT_FALSE(packed.isEmpty());
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x8b);
    EXPECT_EQ(gunzip(packed), body);
}

// Every request the terminal signs carries the moment it was signed and a nonce of its own after
// the fixed members, under the signature, so that the back end can refuse a form sent again.
TEST(RequestSigning, EachRequestCarriesItsMomentAndAFreshNonce)
{
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const RequestSigning::CommonValues a = RequestSigning::currentCommonValues();
    const RequestSigning::CommonValues b = RequestSigning::currentCommonValues();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    EXPECT_GE(a.ts.toLongLong(), before);
    EXPECT_LE(a.ts.toLongLong(), after);
    EXPECT_EQ(a.nonce.size(), 32);
    EXPECT_NE(a.nonce, b.nonce);
    RequestSigning::Fields f;
    ASSERT_TRUE(RequestSigning::sign({}, a, QStringLiteral("Gl3AHljhJJz/2yaFw+ZHAw=="), &f));
    const QJsonObject base = QJsonDocument::fromJson(f.base.toUtf8()).object();
    EXPECT_EQ(base.value(u"ts").toString(), a.ts);
    EXPECT_EQ(base.value(u"nonce").toString(), a.nonce);
    EXPECT_TRUE(f.base.endsWith(QStringLiteral(R"("ts":"%1","nonce":"%2"})").arg(a.ts, a.nonce))) << f.base.toStdString();
}
