/*
 * Builds url-encoded forms with an HMAC-SHA1 signature and feeds them to the parser, plain,
 * gzipped, altered or malformed, then checks the JSON envelope of the answers. Parsing and
 * verifying are separate steps on one SignedForm: parse decodes the body and reports malformed
 * input through its error text, and verify then compares the signature under a given key. A form
 * with altered content therefore parses well and fails only in verify.
 */
#include "backend/https/HttpsService.h"
#include "backend/https/SignedForm.h"
#include "core/env/CryptoPrimitives.h"

#include <QJsonDocument>
#include <QUrl>

#include <zlib.h>

#include <gtest/gtest.h>

using backend::SignedForm;

namespace {

const QByteArray kKey = "back-end-test-key-24char";

QByteArray gzip(const QByteArray& data)
{
    z_stream zs = {};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer instead of its
    // own format.
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // A single deflate call has to finish the stream, so the buffer allows for input that doesn't
    // shrink, plus the gzip framing.
    QByteArray out(data.size() + 128, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(static_cast<qsizetype>(zs.total_out));
    deflateEnd(&zs);
    return out;
}

// A form as the terminal writes it, signed with the given key.
QByteArray signedBody(const QString& base, const QString& buzz, const QByteArray& key, const QString& signOverride = {})
{
    // The signature covers the decoded text in exactly this field order, while the body carries
    // the percent-encoded values. Passing both values to one arg call keeps a percent sign inside
    // base from being taken for a placeholder.
    const QByteArray text = QStringLiteral("base=%1&buzz=%2&format=json").arg(base, buzz).toUtf8();
    const QString sign = signOverride.isEmpty() ? QString::fromLatin1(qv::CryptoPrimitives::hmacSha1(key, text).toBase64()) : signOverride;
    return "base=" + QUrl::toPercentEncoding(base) + "&buzz=" + QUrl::toPercentEncoding(buzz) + "&format=json&sign="
         + QUrl::toPercentEncoding(sign);
}

const QString kBase = QStringLiteral(R"({"sid":"s1","version":"1","clientType":"8","agentID":"a","imei":"i","appType":"4","lang":"zh_CN"})");

} // namespace

TEST(SignedForm, ParsesAndVerifiesPlainAndGzippedForms)
{
    const QByteArray body = signedBody(kBase, QStringLiteral("{\"code\":\"00700.HK\"}"), kKey);
    for (const auto& [raw, encoding] : {std::pair{body, QByteArray()}, {gzip(body), QByteArray("gzip")}}) {
        SignedForm form;
        QString error;
        ASSERT_TRUE(form.parse(raw, encoding, &error)) << error.toStdString();
        EXPECT_TRUE(form.verify(kKey));
        EXPECT_FALSE(form.verify("another-key"));
        EXPECT_EQ(form.base().value(u"sid").toString(), QStringLiteral("s1"));
        EXPECT_EQ(form.buzz().value(u"code").toString(), QStringLiteral("00700.HK"));
    }
}

TEST(SignedForm, RefusesTamperedAndMalformedForms)
{
    const QByteArray good = signedBody(kBase, QStringLiteral("{\"amount\":\"1\"}"), kKey);
    SignedForm form;
    QString error;

    // Same signature, other business parameters.
    QByteArray tampered = good;
    // The body holds encoded values, so both the search text and its replacement must be encoded
    // too, or nothing would be replaced.
    tampered.replace(QUrl::toPercentEncoding(QStringLiteral("{\"amount\":\"1\"}")),
                     QUrl::toPercentEncoding(QStringLiteral("{\"amount\":\"9\"}")));
    ASSERT_TRUE(form.parse(tampered, {}, &error));
    EXPECT_FALSE(form.verify(kKey));
    // A signature of the wrong length or empty.
    ASSERT_TRUE(form.parse(signedBody(kBase, QStringLiteral("{}"), kKey, QStringLiteral("short")), {}, &error));
    // A real signature is 28 characters, the Base64 of 20 bytes; this one has five.
    EXPECT_FALSE(form.verify(kKey));
    EXPECT_FALSE(form.verify(QByteArray()));

    // These must fail in parse, before any key is involved. Ten bytes of the gzipped form are just
    // the gzip header, with no compressed data after it.
    const QList<QPair<QByteArray, QByteArray>> bad = {
        {"base=%7B%7D&buzz=%7B%7D&format=json", {}},                            // no sign
        {signedBody(QStringLiteral("not json"), QStringLiteral("{}"), kKey), {}}, // base not an object
        {good, "gzip"},                                                           // says gzip, is not
        {gzip(good).left(10), "gzip"},                                            // truncated gzip
        {good, "br"},                                                             // unknown encoding
        {QByteArray(good).replace("format=json", "format=xml"), {}},
    };
    // The error is cleared for each case so that a message from the one before can't satisfy the
    // check.
    for (const auto& [body, encoding] : bad) {
        error.clear();
        EXPECT_FALSE(form.parse(body, encoding, &error)) << body.left(60).toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(HttpsServiceEnvelope, CarriesBothRespCodeAndOk)
{
    // No respCode is set here, so a default Answer has to come out as the success code 0000.
    backend::HttpsService::Answer ok;
    ok.data = QJsonObject{{QStringLiteral("n"), 1}};
    const QJsonObject good = backend::HttpsService::envelope(ok);
    EXPECT_EQ(good.value(u"ro").toObject().value(u"respCode").toString(), QStringLiteral("0000"));
    EXPECT_TRUE(good.value(u"ro").toObject().value(u"ok").toBool());
    EXPECT_EQ(good.value(u"data").toObject().value(u"n").toInt(), 1);

    backend::HttpsService::Answer refused;
    refused.respCode = QStringLiteral("10007");
    const QJsonObject bad = backend::HttpsService::envelope(refused);
    EXPECT_FALSE(bad.value(u"ro").toObject().value(u"ok").toBool());
    EXPECT_FALSE(bad.contains(u"data"));
}
