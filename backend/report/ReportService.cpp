/*
 * Takes crash reports and usage events over HTTPS and hands what arrived back over the control
 * server. The constructor ties the paths to handlers, while setup() supplies the signing key and
 * the report folder, so setup() has to succeed before a report can be handled. A report passes
 * through form parsing, the signature check, the archive's reading and name checks, and only then
 * unpacking. Usage events are appended to JSON lists in memory, one for each kind. Those lists and
 * the accepted and refused reports are what the control routes return.
 */
#include "backend/report/ReportService.h"

#include "core/base/QVLogging.h"
#include "core/diagnostics/QVZipArchive.h"
#include "core/env/CryptoPrimitives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSettings>
#include <QUrlQuery>

namespace backend {

namespace {
// The "ro" object goes in last, so it replaces a member of that name in extra. respCode and the
// HTTP status are set independently of each other.
HttpReply answer(const QString& code, const QString& message, int status = 200, const QJsonObject& extra = {})
{
    QJsonObject o = extra;
    o.insert(QStringLiteral("ro"), QJsonObject{{QStringLiteral("respCode"), code}, {QStringLiteral("respMsg"), message}});
    return HttpReply::json(o, status);
}

// The name must be given in lower case, because only the header's side is lowered. Pieces without
// "=" are skipped: from form-data; name="uploadFile" the name parameter gives uploadFile. The
// value keeps its case, which a multipart boundary depends on.
QByteArray headerParameter(const QByteArray& header, const QByteArray& name)
{
    for (QByteArray piece : header.split(';')) {
        piece = piece.trimmed();
        const qsizetype eq = piece.indexOf('=');
        if (eq <= 0 || piece.left(eq).trimmed().toLower() != name)
            continue;
        QByteArray v = piece.mid(eq + 1).trimmed();
        // The size test keeps a single quote character from counting as both the opening and the
        // closing one.
        if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
            v = v.mid(1, v.size() - 2);
        return v;
    }
    return {};
}
} // namespace

ReportService::ReportService(HttpsService& https, HttpEndpointServer& control, QObject* parent)
    : QObject(parent)
{
    // A crash report (log files and a dump, zipped) may be larger than any form.
    https.setPathBodyLimit(QStringLiteral("/client/report"), kMaxBodyBytes);
    https.route("POST", QStringLiteral("/client/report"), [this](const QHttpServerRequest& r) { return handleReport(r); });
    https.addSignedEndpoint(QStringLiteral("/user/action/add"),
                            [this](const SignedRequest& r) { return recordSigned(r, m_actions); });
    https.addSignedEndpoint(QStringLiteral("/event/log/add"),
                            [this](const SignedRequest& r) { return recordSigned(r, m_eventLogs); });
    https.route("POST", QStringLiteral("/sa"), [this](const QHttpServerRequest& r) { return recordAnalytics(r); });

    control.route("GET", QStringLiteral("/report/received"), [this](const QHttpServerRequest&) {
        return HttpReply::json({{QStringLiteral("folder"), m_reportDir},
                                {QStringLiteral("reports"), m_reports},
                                {QStringLiteral("rejected"), m_rejected}});
    });
    control.route("GET", QStringLiteral("/usage/events"), [this](const QHttpServerRequest&) {
        return HttpReply::json({{QStringLiteral("actions"), m_actions},
                                {QStringLiteral("eventLogs"), m_eventLogs},
                                {QStringLiteral("analytics"), m_analytics}});
    });
}

ReportService::~ReportService() = default;

// On failure the reason is written through error, which must therefore not be null.
bool ReportService::setup(const QString& dataDir, const QString& reportDir, QString* error)
{
    const QString ini = dataDir + QStringLiteral("/channel.ini");
    if (!QFileInfo(ini).isReadable()) {
        *error = QStringLiteral("report settings missing: %1").arg(ini);
        return false;
    }
    QSettings s(ini, QSettings::IniFormat);
    m_key = s.value(QStringLiteral("report/signingKey")).toString().toUtf8();
    if (m_key.isEmpty()) {
        *error = QStringLiteral("report signing key missing in %1").arg(ini);
        return false;
    }
    if (reportDir.isEmpty()) {
        // Held in a member because QTemporaryDir deletes its folder when destroyed: reports
        // unpacked there last only as long as the service.
        m_tempDir = std::make_unique<QTemporaryDir>();
        if (!m_tempDir->isValid()) {
            *error = QStringLiteral("no temporary report folder");
            return false;
        }
        m_reportDir = m_tempDir->path();
    } else {
        if (!QDir().mkpath(reportDir)) {
            *error = QStringLiteral("report folder unusable: %1").arg(reportDir);
            return false;
        }
        // canonicalFilePath() is empty for a path that does not exist, so mkpath() has to come
        // first. The absolute, resolved result is what the prefix test in handleReport() compares
        // against.
        m_reportDir = QFileInfo(reportDir).canonicalFilePath();
    }
    return true;
}

// Field order and spelling are part of the signed text: client a, imei b and timestamp 1 sign
// "client=a&imei=b&timestamp=1". The arg() call with three values substitutes them in one pass, so
// a "%2" inside client stays as it is.
QString ReportService::expectedSignature(const QByteArray& key, const QString& client, const QString& imei,
                                         const QString& timestamp)
{
    const QString text = QStringLiteral("client=%1&imei=%2&timestamp=%3").arg(client, imei, timestamp);
    return QString::fromLatin1(qv::CryptoPrimitives::hmacSha1(key, text.toUtf8()).toBase64());
}

// Use parts only when this returns true; after a failure the list may still hold the parts read
// before it.
bool ReportService::parseMultipart(const QByteArray& contentType, const QByteArray& body, QList<Part>* parts)
{
    parts->clear();
    if (!contentType.trimmed().toLower().startsWith("multipart/form-data"))
        return false;
    const QByteArray boundary = headerParameter(contentType, "boundary");
    if (boundary.isEmpty())
        return false;
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0)
        return false;
    // Each pass starts with pos on the first dash of a delimiter. After the delimiter, "--" ends
    // the form, a line break starts another part, and anything else fails the parse.
    for (;;) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            return true; // closing delimiter
        if (body.mid(pos, 2) != "\r\n")
            return false;
        pos += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            return false;
        // The line break before a delimiter belongs to the delimiter, so it is searched for
        // together with it and stays out of the part's body.
        const qsizetype next = body.indexOf("\r\n" + delimiter, headerEnd + 4);
        if (next < 0)
            return false;
        Part part;
        // Splitting at the line feed leaves a carriage return on the lines, which trimmed()
        // removes from the value.
        for (const QByteArray& line : body.mid(pos, headerEnd - pos).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = headerParameter(value, "name");
                part.fileName = headerParameter(value, "filename");
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        // With headerEnd at 100 and next at 150, the body starts at 104 and has 46 bytes.
        part.body = body.mid(headerEnd + 4, next - headerEnd - 4);
        parts->append(part);
        // Skips the line break so that pos is on the delimiter again, as the loop expects.
        pos = next + 2;
    }
}

// Only a whole ".." piece is refused: "a..b/c" passes, while "a/../b" does not, even though it
// would stay inside the folder.
bool ReportService::isSafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
        return false;
    if (name.size() >= 2 && name.at(1) == u':')
        return false; // a drive letter
    for (const QString& piece : name.split(u'/')) {
        if (piece == u"..")
            return false;
    }
    return true;
}

// The order matters: nothing is written to disk before the signature matches, and no report folder
// is made before every entry name has passed.
HttpReply ReportService::handleReport(const QHttpServerRequest& request)
{
    auto reject = [this](const QString& why, int status) {
        qCWarning(lcBackend).noquote() << "crash report refused:" << why;
        m_rejected.append(why);
        return answer(QStringLiteral("1001"), why, status);
    };
    // A body of exactly 33,554,432 bytes is still accepted.
    if (request.body().size() > kMaxBodyBytes)
        return reject(QStringLiteral("report too large"), 413);
    QList<Part> parts;
    if (!parseMultipart(request.value("content-type"), request.body(), &parts))
        return reject(QStringLiteral("not a multipart form"), 400);
    QHash<QByteArray, QString> fields;
    QByteArray archive;
    bool hasArchive = false;
    // If a field or the archive comes twice, the last one counts.
    for (const Part& p : parts) {
        if (p.name == "uploadFile") {
            archive = p.body;
            hasArchive = true;
        } else {
            fields.insert(p.name, QString::fromUtf8(p.body));
        }
    }
    const QString client = fields.value("client"), imei = fields.value("imei"), timestamp = fields.value("timestamp");
    const QString sign = fields.value("sign");
    if (client.isEmpty() || imei.isEmpty() || timestamp.isEmpty() || sign.isEmpty())
        return reject(QStringLiteral("signed parameters missing"), 400);
    const QByteArray expected = expectedSignature(m_key, client, imei, timestamp).toLatin1();
    const QByteArray given = sign.toLatin1();
    // Compared in constant time.
    bool same = expected.size() == given.size();
    unsigned char diff = 0;
    // Testing same first keeps given.at(i) in range when the lengths differ. A differing byte sets
    // bits in diff that later equal bytes cannot clear: 'A' against 'C' leaves 2.
    for (qsizetype i = 0; same && i < expected.size(); ++i)
        diff |= static_cast<unsigned char>(expected.at(i) ^ given.at(i));
    if (!same || diff != 0)
        return reject(QStringLiteral("bad signature"), 401);
    if (!hasArchive || archive.isEmpty())
        return reject(QStringLiteral("archive missing"), 400);

    // readZipEntries() takes a path, so the upload goes through a file. The scratch folder
    // disappears on every return.
    QTemporaryDir scratch;
    const QString zipPath = scratch.path() + QStringLiteral("/upload.zip");
    QFile zf(zipPath);
    if (!scratch.isValid() || !zf.open(QIODevice::WriteOnly) || zf.write(archive) != archive.size())
        return reject(QStringLiteral("archive not storable"), 500);
    // Closing flushes QFile's buffer, so the reader finds the whole archive.
    zf.close();
    QList<qv::ZipEntry> entries;
    QString error;
    if (!qv::readZipEntries(zipPath, &entries, &error))
        return reject(QStringLiteral("archive unreadable: %1").arg(error), 400);
    // A separate pass before unpacking, so that one refused entry turns down the archive before
    // any file of it is written.
    for (const qv::ZipEntry& e : entries) {
        if (e.isLink || !isSafeEntryName(e.name))
            return reject(QStringLiteral("unsafe archive entry: %1").arg(e.name), 400);
    }

    const QString id = QStringLiteral("report-%1").arg(m_nextReport++);
    const QString folder = m_reportDir + u'/' + id;
    if (!QDir().mkpath(folder))
        return reject(QStringLiteral("report folder not writable"), 500);
    QJsonArray files;
    for (const qv::ZipEntry& e : entries) {
        const QString target = QDir::cleanPath(folder + u'/' + e.name);
        // The trailing slash matters: without it, "report-10" would pass as being inside
        // "report-1". An entry named "." cleans to the folder itself and is refused here.
        if (!target.startsWith(folder + u'/'))
            return reject(QStringLiteral("unsafe archive entry: %1").arg(e.name), 400);
        if (e.isFolder) {
            QDir().mkpath(target);
            continue;
        }
        // An archive may hold a file without an entry for its parent folder.
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile out(target);
        // NewOnly makes open() fail on an existing file, so a second entry with the same path ends
        // in a 500 and does not overwrite the first.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) || out.write(e.data) != e.data.size())
            return reject(QStringLiteral("entry not writable: %1").arg(e.name), 500);
        files.append(e.name);
    }
    // Reached only after every entry has been written, so the received list holds no partly
    // unpacked report.
    m_reports.append(QJsonObject{{QStringLiteral("id"), id},
                                 {QStringLiteral("folder"), folder},
                                 {QStringLiteral("files"), files},
                                 {QStringLiteral("client"), client},
                                 {QStringLiteral("imei"), imei},
                                 {QStringLiteral("timestamp"), timestamp}});
    qCInfo(lcBackend).noquote() << "crash report" << id << "with" << files.size() << "files";
    return answer(QStringLiteral("0000"), QStringLiteral("ok"), 200, {{QStringLiteral("id"), id}});
}

// The route chooses the list through into. The session is removed from a copy, leaving the request
// unchanged.
HttpsService::Answer ReportService::recordSigned(const SignedRequest& request, QJsonArray& into)
{
    QJsonObject base = request.base;
    base.remove(QStringLiteral("sid")); // usage records never keep the session
    into.append(QJsonObject{{QStringLiteral("path"), request.path},
                            {QStringLiteral("base"), base},
                            {QStringLiteral("buzz"), request.buzz}});
    return {};
}

HttpReply ReportService::recordAnalytics(const QHttpServerRequest& request)
{
    const QJsonDocument doc = QJsonDocument::fromJson(request.body());
    if (!doc.isObject())
        return answer(QStringLiteral("1002"), QStringLiteral("not a JSON object"), 400);
    QJsonObject event = doc.object();
    // The query's project replaces one in the body; without it in the query an empty string is
    // stored.
    event.insert(QStringLiteral("project"), QUrlQuery(request.url()).queryItemValue(QStringLiteral("project")));
    m_analytics.append(event);
    return answer(QStringLiteral("0000"), QStringLiteral("ok"));
}

} // namespace backend
