/*
 * Checks how the back end takes in report archives and usage events, partly by calling its parsing
 * helpers directly and partly by posting over HTTPS to a back end process that the test starts.
 * Archives are built by makeZip, signed and posted by postReport, and finish turns the
 * asynchronous reply into a plain status code. What the back end kept is then read back through
 * its control endpoint, and for reports also from the folder it unpacked into. Each server test
 * starts its own process, so the counts it expects come from its own requests.
 */
#include "tests/support/BackendProcess.h"
#include "core/base/QVSignalRelay.h"
#include "tests/support/BuildPaths.h"
#include "backend/report/ReportService.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <minizip/zip.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

// Read from the source tree rather than written out here, so the signature follows the configured
// key. The 200 for the good archive depends on the running back end checking against the same
// value.
QByteArray testKey()
{
    QSettings s(qvtest::sourceDir() + QStringLiteral("/backend/data/channel.ini"), QSettings::IniFormat);
    return s.value(QStringLiteral("report/signingKey")).toString().toUtf8();
}

// An archive with the given entries; a mode of S_IFLNK marks a link.
QByteArray makeZip(const QList<std::tuple<QByteArray, QByteArray, unsigned>>& entries)
{
    // The directory is removed on return, which is why the archive's bytes are handed back and not
    // its path.
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.path() + QStringLiteral("/a.zip"));
    zipFile zf = zipOpen64(path.constData(), APPEND_STATUS_CREATE);
    for (const auto& [name, data, mode] : entries) {
        zip_fileinfo zi = {};
        // The Unix mode sits in the upper 16 bits of the external attributes: S_IFREG | 0644 is
        // 0x81A4 and becomes 0x81A40000.
        zi.external_fa = static_cast<uLong>(mode) << 16;
        // The high byte 3 in (3 << 8) | 20 names Unix as the creating system, which tells a reader
        // to take the attributes above as a Unix mode. The negative window bits select raw
        // deflate, the form zip entries use.
        zipOpenNewFileInZip4_64(zf, name.constData(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0,
                                -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, (3 << 8) | 20, 0, 0);
        zipWriteInFileInZip(zf, data.constData(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(zf);
    }
    // Closing writes the central directory, so the file is a complete archive only from here on.
    zipClose(zf, nullptr);
    QFile f(dir.path() + QStringLiteral("/a.zip"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QNetworkRequest httpsRequest(const qvtest::BackendProcess& backend, const QString& path)
{
    QNetworkRequest req(QUrl(backend.httpsBaseUrl() + path));
    req.setSslConfiguration(qvtest::BackendProcess::sslTrustingTestCa());
    return req;
}

int finish(QNetworkReply* reply)
{
    QEventLoop loop;
    qv::SignalRelay::connect(reply, &QNetworkReply::finished, &loop, [&loop] { loop.quit(); });
    // If the deadline ends the loop first, there is no status attribute and finish returns 0, so
    // the caller's comparison fails instead of hanging.
    QTimer::singleShot(qvtest::deadlineMs(10000), &loop, &QEventLoop::quit);
    // A reply that has already finished does not signal again; entering the loop then would wait
    // out the whole deadline.
    if (!reply->isFinished())
        loop.exec();
    reply->deleteLater();
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

int postReport(const qvtest::BackendProcess& backend, const QByteArray& key, const QByteArray& archive)
{
    QNetworkAccessManager nam;
    const QString ts = QStringLiteral("1700000000000"), imei = QStringLiteral("D"), client = QStringLiteral("8");
    auto* multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const QList<QPair<QString, QString>> fields{{QStringLiteral("timestamp"), ts},
                                                {QStringLiteral("imei"), imei},
                                                {QStringLiteral("client"), client},
                                                {QStringLiteral("sign"), backend::ReportService::expectedSignature(
                                                                             key, client, imei, ts)}};
    for (const auto& [name, value] : fields) {
        QHttpPart p;
        p.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
        p.setBody(value.toUtf8());
        multi->append(p);
    }
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"uploadFile\"; filename=\"qv-analysis.zip\""));
    file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/html"));
    file.setBody(archive);
    multi->append(file);
    QNetworkReply* reply = nam.post(httpsRequest(backend, QStringLiteral("/client/report")), multi);
    // Posting does not take ownership of the multipart body, which must outlive the upload. As a
    // child of the reply it is deleted together with it.
    multi->setParent(reply);
    // The wait has to happen here, because nam is local and takes its replies with it when it is
    // destroyed.
    return finish(reply);
}

TEST(ReportService, EntryNamesThatLeaveTheFolderAreUnsafe)
{
    // Only a ".." that is a whole path component counts: "a..b.crash" passes, while
    // "sub/../../evil" goes down one level and up two, ending above the folder.
    const struct {
        const char* name;
        bool safe;
    } cases[] = {{"analysis.json", true}, {"sub/a.crash", true}, {"a..b.crash", true}, {"../evil", false},
                 {"sub/../../evil", false}, {"/etc/passwd", false}, {"C:/x", false}, {"a\\b", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(backend::ReportService::isSafeEntryName(QString::fromUtf8(c.name)), c.safe) << c.name;
}

TEST(ReportService, MultipartBodiesAreSplitIntoTheirParts)
{
    const QByteArray body = "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n"
                            "--XyZ\r\nContent-Disposition: form-data; name=\"f\"; filename=\"z.zip\"\r\n"
                            "Content-Type: text/html\r\n\r\n\x01\x02\r\n--XyZ--\r\n";
    QList<backend::ReportService::Part> parts;
    ASSERT_TRUE(backend::ReportService::parseMultipart("multipart/form-data; boundary=\"XyZ\"", body, &parts));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].name, "a");
    EXPECT_EQ(parts[0].body, "1");
    EXPECT_EQ(parts[1].fileName, "z.zip");
    // The line break before a delimiter belongs to the delimiter, so the body is exactly the two
    // bytes.
    EXPECT_EQ(parts[1].body, QByteArray("\x01\x02"));
    EXPECT_FALSE(backend::ReportService::parseMultipart("application/json", body, &parts));
    // The opening delimiter matches here, but the part has no end of headers and no closing
    // delimiter.
    EXPECT_FALSE(backend::ReportService::parseMultipart("multipart/form-data; boundary=XyZ", "--XyZ\r\nbroken", &parts));
}

TEST(ReportService, SignedArchiveIsUnpackedIntoTheGivenFolderAndBadOnesAreRefused)
{
    QTemporaryDir reports;
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--report-dir"), reports.path()})) << backend.reason().toStdString();
    const QByteArray good = makeZip({{"analysis.json", "[]", S_IFREG | 0644}, {"x/1.crash", "text", S_IFREG | 0644}});

    // The archive is the good one, so only the signature can be the reason for the 401.
    EXPECT_EQ(postReport(backend, "wrong-key", good), 401);
    EXPECT_EQ(postReport(backend, testKey(), makeZip({{"../evil.txt", "x", S_IFREG | 0644}})), 400);
    EXPECT_EQ(postReport(backend, testKey(), makeZip({{"/tmp/evil.txt", "x", S_IFREG | 0644}})), 400);
    // The entry name is harmless; a link stores its target as data, and the mode alone gives it
    // away.
    EXPECT_EQ(postReport(backend, testKey(), makeZip({{"link", "/etc/passwd", S_IFLNK | 0777}})), 400);
    EXPECT_EQ(postReport(backend, testKey(), "not a zip"), 400);
    EXPECT_FALSE(QFile::exists(reports.path() + QStringLiteral("/../evil.txt")));

    EXPECT_EQ(postReport(backend, testKey(), good), 200);
    const QJsonObject received = backend.controlGet(QStringLiteral("/report/received"));
    // One wrong key and four bad archives make five.
    EXPECT_EQ(received.value(u"rejected").toArray().size(), 5);
    const QJsonArray list = received.value(u"reports").toArray();
    ASSERT_EQ(list.size(), 1);
    const QString folder = list.first().toObject().value(u"folder").toString();
    // The temporary path may itself run through a link, so the comparison uses its canonical form.
    EXPECT_TRUE(folder.startsWith(QDir(reports.path()).canonicalPath()));
    QFile crash(folder + QStringLiteral("/x/1.crash"));
    ASSERT_TRUE(crash.open(QIODevice::ReadOnly));
    EXPECT_EQ(crash.readAll(), "text");
    // A single folder means the five refused uploads left none behind.
    EXPECT_EQ(QDir(reports.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}

TEST(ReportService, AnalyticsEventsAreRecordedAndUnsignedActionReportsRefused)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    QNetworkAccessManager nam;
    // Action reports are signed forms: an unsigned one is refused and not recorded.
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("buzz"), QStringLiteral("{\"eventName\":\"News_Clicks\"}"));
    QNetworkRequest req = httpsRequest(backend, QStringLiteral("/user/action/add"));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    EXPECT_EQ(finish(nam.post(req, form.toString(QUrl::FullyEncoded).toUtf8())), 403);
    QNetworkRequest sa = httpsRequest(backend, QStringLiteral("/sa?project=default"));
    sa.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    EXPECT_EQ(finish(nam.post(sa, "{\"type\":\"track\",\"event\":\"Panel_Selected\"}")), 200);
    EXPECT_EQ(finish(nam.post(sa, "nope")), 400);

    const QJsonObject events = backend.controlGet(QStringLiteral("/usage/events"));
    EXPECT_TRUE(events.value(u"actions").toArray().isEmpty());
    const QJsonArray analytics = events.value(u"analytics").toArray();
    // One entry from two posts: the malformed body was answered with 400 and not recorded.
    ASSERT_EQ(analytics.size(), 1);
    EXPECT_EQ(analytics.first().toObject().value(u"project").toString(), QStringLiteral("default"));
}

} // namespace
