// Panel templates on the back end: kept per account, so that a member's other sessions list
// them; the list answers the template record with its picture's path; the picture is served only
// to a query signed with the channel key whose session belongs to the template's account.
#include "backend/BackendServer.h"
#include "core/env/CipherSettings.h"
#include "core/env/CryptoPrimitives.h"
#include "core/socket/SocketFrameCodec.h"
#include "core/socket/SocketFrameReader.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslSocket>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace backend;

namespace {

// Given to the server in SetUp and used to sign the picture queries. The two must be the same
// bytes, or the good query of the picture test would be refused like the "another key" case.
const QByteArray kPanelKey = "panel-test-channel-key";

// Each test talks over two ways to the same server: the platform socket for saving, listing,
// renaming and deleting templates, and HTTPS for the picture. The path that list() reads from a
// record is what imageUrl() signs and get() fetches.
class PanelTemplatesBackend : public qvtest::BackendServerFixture {
protected:
    std::unique_ptr<QSslSocket> platform;
    qv::SocketFrameReader reader;
    int nextId = 1;

    void SetUp() override
    {
        // A fatal failure inside startServer only leaves that function; the macro makes SetUp stop
        // too, before it uses the server.
        ASSERT_NO_FATAL_FAILURE(startServer());
        server->https().setChannelKey(kPanelKey);
        platform = connectTo(server->ports().platform);
        ASSERT_TRUE(platform->isEncrypted());
        // Two sessions share one account and the third has its own, so a test can tell what is
        // kept per account from what is kept per session.
        server->sessions().bind(QStringLiteral("sid-a1"), QStringLiteral("80000001"));
        server->sessions().bind(QStringLiteral("sid-a2"), QStringLiteral("80000001"));
        server->sessions().bind(QStringLiteral("sid-b"), QStringLiteral("80000002"));
    }
    void TearDown() override
    {
        // The client socket goes before the server it is connected to. The cipher settings are
        // reached through a static call and do not go with the fixture, so they are reset for the
        // next test.
        platform.reset();
        server.reset();
        qv::CipherSettings::resetForTesting();
    }

    PBResponse ask(const std::string& sid, int type, const google::protobuf::Message& payload)
    {
        return exchange(*platform, reader, request(type, "p_" + std::to_string(nextId++), sid, &payload));
    }
    // True only when the envelope's code is 0 and the payload says success. A payload of another
    // type falls back to an empty response, whose success is false, so it counts as a refusal.
    bool verdict(const PBResponse& r)
    {
        return r.responsecode() == 0
               && qv::QVAnyPacking::unpackAs<CommonBoolResponse>(r.payload()).value_or(CommonBoolResponse()).success();
    }
    bool save(const std::string& sid, const QString& name, const QByteArray& jpeg, const QString& page)
    {
        MemberCustomizedPanelSetRequest req;
        req.set_panelid(name.toStdString());
        // Base64 in lines, as the terminal sends it.
        QByteArray b64 = jpeg.toBase64();
        // The step is 66 because each inserted break adds two characters to the 64 of a line. 100
        // bytes make 136 characters: breaks go in at 64 and 130, giving lines of 64, 64 and 8. No
        // break follows the last line, and the 28 characters of jpegBytes() stay on one line.
        for (qsizetype i = 64; i < b64.size(); i += 66)
            b64.insert(i, "\r\n");
        req.set_imagebase64(b64.toStdString());
        req.set_paneldata(page.toStdString());
        return verdict(ask(sid, 120, req));
    }
    QList<QJsonObject> list(const std::string& sid)
    {
        MemberCustomizedAttributeBatchGetRequest req;
        req.set_attributetype(1);
        req.set_offset("0");
        req.set_limit("100");
        const PBResponse r = ask(sid, 121, req);
        // A refused request is recorded as a failure but does not stop the helper.
        EXPECT_EQ(r.responsecode(), 0) << r.responsemsg();
        QList<QJsonObject> out;
        const MemberCustomizedAttributeListResponse answer =
            qv::QVAnyPacking::unpackAs<MemberCustomizedAttributeListResponse>(r.payload()).value_or(MemberCustomizedAttributeListResponse());
        // An entry that is not a JSON object still adds an empty object, so the size of the list
        // is the number of entries sent.
        for (const std::string& s : answer.data())
            out.append(QJsonDocument::fromJson(QByteArray::fromStdString(s)).object());
        return out;
    }
    // The picture's address signed for a session (with a key), as the terminal builds it.
    QUrl imageUrl(const QString& sid, const QString& path, const QByteArray& key)
    {
        const QString base = QStringLiteral("\"sid\":\"%1\",\"version\":\"1.0\",\"clientType\":\"8\",\"agentID\":\"a\","
                                            "\"imei\":\"i\",\"appType\":\"t\",\"timestamp\":\"1700000000000\"")
                                 .arg(sid);
        const QString buzz = QStringLiteral("\"path\":\"%1\"").arg(path);
        // The signature is taken over the plain text, before percent-encoding. The parts and their
        // order here must match the query built below, which carries the same values encoded.
        const QString text = QStringLiteral("base={%1}&buzz={%2}&format=json").arg(base, buzz);
        const QByteArray sign = qv::CryptoPrimitives::hmacSha1(key, text.toUtf8()).toBase64();
        auto enc = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
        QUrl url(QStringLiteral("https://127.0.0.1:%1/memberPrivateImg/queryImage").arg(server->ports().https));
        // The three values go in with a single arg call because they are full of percent signs:
        // with chained calls an encoded comma, %2C, would be taken for the place marker %2. The
        // base64 signature is encoded too, since it can hold plus, slash and equals signs.
        url.setQuery(QStringLiteral("base=%1&buzz=%2&format=json&sign=%3")
                         .arg(enc(u'{' + base + u'}'), enc(u'{' + buzz + u'}'), enc(QString::fromLatin1(sign))),
                     QUrl::StrictMode);
        return url;
    }
    std::pair<int, QByteArray> get(const QUrl& url)
    {
        QNetworkAccessManager nam;
        QNetworkRequest req(url);
        req.setSslConfiguration(qvtest::BackendProcess::sslTrustingTestCa());
        QNetworkReply* reply = nam.get(req);
        // Waiting this way keeps the event loop running, which the request needs to make progress.
        // After a timeout the status reads 0, so the caller's check fails as well.
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, qvtest::deadlineMs(10000)));
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return {status, body};
    }
};

QByteArray jpegBytes()
{
    // Any bytes stand for the picture here; the back end keeps them as they came.
    return QByteArray("\xFF\xD8\xFF\xE0 panel picture \xFF\xD9", 20);
}

} // namespace

TEST_F(PanelTemplatesBackend, TemplatesFollowTheAccountAcrossSessionsWithBlanksKept)
{
    const QString page = QStringLiteral(
        R"({"Pannel":"My  layout ","Module":[{"moduleId":"3","selectStyle":2,"x":5,"y":5,"width":220,"height":310}],)"
        R"("customPanelType":"1002","transferShow":"0","stockCode":"HSI.HK","selectIndex":"-1"})");
    ASSERT_TRUE(save("sid-a1", QStringLiteral("My  layout "), jpegBytes(), page));
    // The other session of the same account lists it; another account does not.
    const QList<QJsonObject> other = list("sid-a2");
    ASSERT_EQ(other.size(), 1);
    // Compared as parsed objects, so key order and spacing of the JSON text do not matter; blanks
    // inside the strings do.
    EXPECT_EQ(other[0].value(u"model").toObject(), QJsonDocument::fromJson(page.toUtf8()).object());
    EXPECT_EQ(other[0].value(u"model").toObject().value(u"Pannel").toString(), QStringLiteral("My  layout "));
    EXPECT_EQ(other[0].value(u"customPanelType").toString(), QStringLiteral("1002"));
    EXPECT_FALSE(other[0].value(u"imgPath").toString().isEmpty());
    EXPECT_TRUE(list("sid-b").isEmpty());

    // A rename from the other session keeps the picture; a taken name and a page that is not an
    // object are refused.
    const QString renamed = QString(page).replace(QStringLiteral("My  layout "), QStringLiteral("Desk 2"));
    MemberCustomizedPanelModifyRequest modify;
    modify.set_oldpanelid("My  layout ");
    modify.set_newpanelid("Desk 2");
    modify.set_paneldata(renamed.toStdString());
    EXPECT_TRUE(verdict(ask("sid-a2", 127, modify)));
    // The request object is reused and keeps its new name, "Desk 2", which is now the template's
    // own. The page is thus what is wrong with this request.
    modify.set_oldpanelid("Desk 2");
    modify.set_paneldata("not json");
    EXPECT_FALSE(verdict(ask("sid-a2", 127, modify)));
    ASSERT_TRUE(save("sid-a1", QStringLiteral("Other"), QByteArray(), page));
    modify.set_newpanelid("Other");
    // The valid page is put back so that the taken name is the reason left for refusing.
    modify.set_paneldata(renamed.toStdString());
    EXPECT_FALSE(verdict(ask("sid-a1", 127, modify)));
    // The two refused changes must leave no trace: the renamed template still comes first, under
    // its new name.
    const QList<QJsonObject> after = list("sid-a1");
    ASSERT_EQ(after.size(), 2);
    EXPECT_EQ(after[0].value(u"model").toObject().value(u"Pannel").toString(), QStringLiteral("Desk 2"));
    EXPECT_EQ(after[0].value(u"imgPath"), other[0].value(u"imgPath"));
    // A template saved without a picture has no path.
    EXPECT_EQ(after[1].value(u"imgPath").toString(), QString());

    MemberCustomizedAttributeDelRequest del;
    del.set_attributetype(1);
    del.set_attributekey("Desk 2");
    // The other account tries first, while the template still exists; after the real deletion a
    // refusal would prove nothing about accounts.
    EXPECT_FALSE(verdict(ask("sid-b", 122, del)));
    EXPECT_TRUE(verdict(ask("sid-a2", 122, del)));
    EXPECT_EQ(list("sid-a1").size(), 1);
}

TEST_F(PanelTemplatesBackend, ThePictureGoesOnlyToASignedQueryOfItsAccount)
{
    ASSERT_TRUE(save("sid-a1", QStringLiteral("P"), jpegBytes(), QStringLiteral(R"({"Pannel":"P","Module":[]})")));
    // value(0) gives an empty object for an empty list, so a missing template shows up as an empty
    // path in the next check.
    const QString path = list("sid-a1").value(0).value(u"imgPath").toString();
    ASSERT_FALSE(path.isEmpty());

    // Fetched by the session that did not save it, as the account decides and not the session.
    const auto [okStatus, body] = get(imageUrl(QStringLiteral("sid-a2"), path, kPanelKey));
    EXPECT_EQ(okStatus, 200);
    EXPECT_EQ(body, jpegBytes());

    struct Refusal {
        const char* what;
        QUrl url;
        int status;
    };
    // A signature made with the wrong key answers 403. A well signed query answers 404 when its
    // session or path leads to no picture of that account.
    const Refusal refusals[] = {
        {"another key", imageUrl(QStringLiteral("sid-a1"), path, "not-the-key"), 403},
        {"another account", imageUrl(QStringLiteral("sid-b"), path, kPanelKey), 404},
        {"no session", imageUrl(QString(), path, kPanelKey), 404},
        {"a path never stored", imageUrl(QStringLiteral("sid-a1"), QStringLiteral("panel/none.jpg"), kPanelKey), 404},
    };
    for (const Refusal& r : refusals) {
        const auto [status, refusedBody] = get(r.url);
        EXPECT_EQ(status, r.status) << r.what;
        // Whatever the status, the body must not carry the picture.
        EXPECT_NE(refusedBody, jpegBytes()) << r.what;
    }
    // A query whose signature does not cover what it carries: the path changed after signing.
    QUrl tampered = imageUrl(QStringLiteral("sid-a1"), path, kPanelKey);
    // The query is read in its encoded form, so the path is searched for encoded too, with %2F for
    // a slash. Were it not found, the query would stay as signed and be answered with 200.
    tampered.setQuery(tampered.query(QUrl::FullyEncoded).replace(QUrl::toPercentEncoding(path), "panel%2Fother.jpg"),
                      QUrl::StrictMode);
    // A correctly signed path that was never stored answers 404 above, so 403 here comes from the
    // signature and not from the unknown path.
    EXPECT_EQ(get(tampered).first, 403);
}
