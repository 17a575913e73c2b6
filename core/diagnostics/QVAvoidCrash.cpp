/*
 * Collects notices of caught errors in a map and carries them through a log file into an uploaded
 * archive. Notices arrive from the crash guard through cacheErrorInfo(), and savedCacheErrorInfo()
 * writes them to the log. uploadReport() later queues one run that reads the log back, writes the
 * report files, zips them and posts the upload to the main thread; a successful upload queues the
 * cleanup. m_mutex guards the map, while m_queue keeps the file steps in order.
 */
#include "core/diagnostics/QVAvoidCrash.h"

#include "core/diagnostics/GuardReport.h"
#include "core/diagnostics/ParamJson.h"
#include "core/diagnostics/QVAnalysisExtraData.h"
#include "core/diagnostics/QVCrashGuard.h"
#include "core/diagnostics/QVDiagnosticsPaths.h"
#include "core/base/QVLogging.h"
#include "core/base/QVThreadHop.h"
#include "core/diagnostics/QVReportJson.h"
#include "core/diagnostics/QVReportRedaction.h"
#include "core/base/QVSingleton.h"
#include "core/diagnostics/QVZipArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMetaObject>
#include <QSaveFile>
#include <QSet>

namespace {
// QSaveFile writes to a temporary file and replaces the target in commit(), so a failed write
// leaves the previous file as it was. A failed write() also makes commit() return false, which is
// why its own result is not checked.
bool writeText(const QString& path, const QString& text)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(text.toUtf8());
    return f.commit();
}

QJsonObject toJson(const QVariantMap& map)
{
    return QJsonObject::fromVariantMap(map);
}
} // namespace

QVAvoidCrash& QVAvoidCrash::shareAvoidCrash()
{
    return qv::Singleton<QVAvoidCrash>::instance();
}

void QVAvoidCrash::resetForTesting()
{
    qv::Singleton<QVAvoidCrash>::resetForTesting();
}

QVAvoidCrash::QVAvoidCrash() = default;

QVAvoidCrash::~QVAvoidCrash()
{
    // Queued steps hold a plain pointer to this object, so they must finish while its members
    // still exist.
    m_queue.waitUntilIdle();
}

// ---------------------------------------------------------------- paths

QString QVAvoidCrash::qvAvoidCrashRootDir()
{
    return qv::diagnosticsRootFolder(QStringLiteral("QVAvoidCrash"));
}

QString QVAvoidCrash::tmpDirPath()
{
    // Asking for the path also creates the folder; jsonPath() does so too, as it builds on this.
    const QString path = qvAvoidCrashRootDir() + QStringLiteral("/tmp");
    qv::createDiagnosticsFolder(path);
    return path;
}

QString QVAvoidCrash::logPath()
{
    return qvAvoidCrashRootDir() + QStringLiteral("/QVAvoidCrash.log");
}

QString QVAvoidCrash::jsonPath()
{
    return tmpDirPath() + QStringLiteral("/avoidCrash.json");
}

QString QVAvoidCrash::zipPath()
{
    return qvAvoidCrashRootDir() + QStringLiteral("/qvAvoidCrash.zip");
}

// ---------------------------------------------------------------- records

void QVAvoidCrash::qv_enableAvoudCrash()
{
    m_enabled = true;
    // The exists() check keeps a notice that arrives after the instance is gone from bringing up a
    // new one through shareAvoidCrash().
    QVCrashGuard::setNoticeListener([](const QVariantMap& notice) {
        if (qv::Singleton<QVAvoidCrash>::exists())
            QVAvoidCrash::shareAvoidCrash().cacheErrorInfo(notice);
    });
    // Guard faults take the same way as caught exceptions: the crash guard makes a notice of them,
    // which comes back to the listener above.
    qv::setGuardReporter([](const QString& name, const QString& reason, const QString& note) {
        QVCrashGuard::reportCaughtError(name, reason, note);
    });
}

void QVAvoidCrash::cacheErrorInfo(const QVariantMap& notice)
{
    const QVariant nameValue = notice.value(QStringLiteral("errorName"));
    const QVariant placeValue = notice.value(QStringLiteral("errorPlace"));
    // The name and the place form the key of the record, so a notice lacking either as a non-empty
    // text cannot be filed.
    if (nameValue.typeId() != QMetaType::QString || placeValue.typeId() != QMetaType::QString)
        return;
    const QString name = nameValue.toString(), place = placeValue.toString();
    if (name.isEmpty() || place.isEmpty())
        return;
    const QString key = name + u'_' + place;
    // The general data goes in first, so that a notice field of the same name replaces it.
    QVariantMap record = QVAnalysisExtraData::qv_analysisExtraData();
    for (auto it = notice.begin(); it != notice.end(); ++it)
        record.insert(it.key(), it.value());
    QMutexLocker lock(&m_mutex);
    // The count is kept as text. An unknown key yields an empty text, which converts to 0, so the
    // first notice is stored with "1"; a stored "3" becomes "4". The other fields are those of the
    // latest notice, because the whole record is replaced.
    const int count = m_cache.value(key).value(QStringLiteral("errorCount")).toString().toInt() + 1;
    record.insert(QStringLiteral("errorCount"), QString::number(count));
    m_cache.insert(key, qv::redactReport(record));
}

QMap<QString, QVariantMap> QVAvoidCrash::cachedRecords() const
{
    QMutexLocker lock(&m_mutex);
    return m_cache;
}

void QVAvoidCrash::savedCacheErrorInfo()
{
    QJsonObject all;
    {
        // The lock covers only the copying into JSON; the slow file write happens after it is
        // released. With no records the method returns here, so a log from an earlier run is not
        // overwritten by an empty one.
        QMutexLocker lock(&m_mutex);
        if (m_cache.isEmpty())
            return;
        for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
            all.insert(it.key(), toJson(it.value()));
    }
    if (!writeText(logPath(), qv::reportJsonText(all)))
        qCWarning(lcCore) << "caught-exception log not written";
}

// ---------------------------------------------------------------- report

void QVAvoidCrash::readHistoryRrrorInfo()
{
    m_queue.sync([this] {
        const QFileInfo info(logPath());
        if (!info.exists() || !info.isFile())
            return;
        QFile f(info.filePath());
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QJsonDocument doc = qv::JSONObjectWithData(f.readAll());
        if (!doc.isObject()) {
            qCWarning(lcCore) << "caught-exception log unreadable; the report is written from memory alone";
            return;
        }
        const QJsonObject o = doc.object();
        QMutexLocker lock(&m_mutex);
        for (auto it = o.begin(); it != o.end(); ++it) {
            // A log record takes the place of one in memory under the same key, its count
            // included. Entries that are not objects are passed over.
            if (it.value().isObject())
                m_cache.insert(it.key(), qv::redactReport(it.value().toObject().toVariantMap()));
        }
    });
}

void QVAvoidCrash::exportToCrashInfoFile()
{
    m_queue.sync([this] {
        // Works on a copy, so that new notices can be recorded while the files are being written.
        const QMap<QString, QVariantMap> records = cachedRecords();
        if (records.isEmpty())
            return;
        QVariantMap base = QVAnalysisExtraData::qv_analysisExtraData();
        base.insert(QStringLiteral("errType"), QStringLiteral("1"));
        base.insert(QStringLiteral("errorReportType"), QStringLiteral("error"));
        const QString tmp = tmpDirPath();
        QJsonArray summary;
        // Starts empty with each export, so a file of the same name left in the folder by an
        // earlier, failed report is written over instead of getting a number.
        QSet<QString> used;
        for (const QVariantMap& stored : records) {
            QVariantMap record = qv::redactReport(stored);
            // "errTime_sysVersion.crash", made unique within this export: two records of the
            // same second get "_2", "_3", ... before the extension.
            const QString stem = record.value(QStringLiteral("errTime")).toString() + u'_'
                                 + record.value(QStringLiteral("sysVersion")).toString();
            QString fileName = stem + QStringLiteral(".crash");
            for (int n = 2; used.contains(fileName); ++n)
                fileName = stem + QStringLiteral("_%1.crash").arg(n);
            used.insert(fileName);

            QVariantMap entry = base;
            // The record's own values for these two replace those in base, which describes the
            // moment of the export and not that of the error.
            for (const char* key : {"qvNo", "memberId"}) {
                const QString k = QString::fromLatin1(key);
                if (record.contains(k))
                    entry.insert(k, record.value(k));
            }
            entry.insert(QStringLiteral("errorReason"), record.value(QStringLiteral("errorReason")));
            entry.insert(QStringLiteral("errDesc"), record.value(QStringLiteral("errorName")));
            entry.insert(QStringLiteral("fileName"), fileName);
            summary.append(toJson(qv::redactReport(entry)));

            // The file name goes into the record as well as the summary entry, which ties each
            // report file to its line in the summary.
            record.insert(QStringLiteral("fileName"), fileName);
            if (!writeText(tmp + u'/' + fileName, qv::reportJsonText(toJson(record))))
                qCWarning(lcCore) << "report file not written:" << fileName;
        }
        if (!writeText(jsonPath(), qv::reportJsonText(summary)))
            qCWarning(lcCore) << "report summary not written";
    });
}

QString QVAvoidCrash::archieveAllFiles()
{
    QString result;
    m_queue.sync([&result] {
        QFile f(jsonPath());
        // Even an empty JSON array takes the two bytes "[]", so a shorter file holds no summary. A
        // missing file means there was nothing to export, and the result stays empty.
        if (!f.open(QIODevice::ReadOnly) || f.size() < 2)
            return;
        QString error;
        // The archive lies beside the tmp folder and not in it, so it does not become part of its
        // own contents.
        if (qv::zipFolderContents(tmpDirPath(), zipPath(), &error))
            result = zipPath();
        else
            qCWarning(lcCore) << "report archive not made:" << error;
    });
    return result;
}

void QVAvoidCrash::cleanUploadData()
{
    m_queue.sync([this] {
        // The path is spelled out here because tmpDirPath() would create the folder just to have
        // it removed.
        QDir(qvAvoidCrashRootDir() + QStringLiteral("/tmp")).removeRecursively();
        QFile::remove(zipPath());
        // The log has to go as well, or the next start would read the same records back and send
        // them again.
        QFile::remove(logPath());
        QMutexLocker lock(&m_mutex);
        m_cache.clear();
    });
}

void QVAvoidCrash::runReport(const UploadOperation& upload)
{
    // The order matters: the log must be merged into memory before the export, and the export must
    // have written the summary before the archive step looks for it.
    readHistoryRrrorInfo();
    exportToCrashInfoFile();
    const QString zip = archieveAllFiles();
    if (zip.isEmpty() || !upload)
        return;
    // m_alive goes away with this object. An expired pointer tells the posted call and the
    // completion, both of which may run much later, not to use it.
    std::weak_ptr<int> alive = m_alive;
    auto completion = [this, alive](bool success) {
        if (alive.expired())
            return;
        if (success) {
            // Cleaning is put on the queue, so it waits its turn behind file steps already there
            // and does not hold up the thread that reports the result.
            m_queue.async([this] { cleanUploadData(); });
        } else {
            // Everything stays: the log, tmp and the records; the next start sends them again.
            qCInfo(lcCore) << "caught-exception report kept for the next start";
        }
    };
    qv::ThreadHop::postToMain([upload, zip, completion, alive] {
        if (!alive.expired())
            upload(zip, completion);
    });
}

void QVAvoidCrash::uploadReport(UploadOperation upload)
{
    m_queue.async([this, upload = std::move(upload)] { runReport(upload); });
}

void QVAvoidCrash::waitUntilIdle()
{
    m_queue.waitUntilIdle();
}
