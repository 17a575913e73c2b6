/*
 * Collects failure records in a log and, when an upload is requested, packs them into one zipped
 * JSON array. writeLog queues a record, which is merged with the extra data, redacted and passed
 * to the logger. uploadReport runs prepareUpload on the same serial queue: stored crashes become
 * records, attachments move from bak to tmp, the log is merged into the array in tmp, older
 * crashes are pruned and tmp is zipped. The upload operation is then called on the main thread and
 * answers through a completion that clears tmp and the archive on success. The steps share these
 * files, so their order on the queue matters.
 */
#include "core/diagnostics/QVAnalysis.h"

#include "core/diagnostics/ParamJson.h"
#include "core/diagnostics/QVAnalysisPath.h"
#include "core/diagnostics/QVCrashGuard.h"
#include "core/diagnostics/QVLogger.h"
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
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>

#include <atomic>

namespace {
QString uuidText()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// `exists` tells whether the file could be opened, not merely whether it is there. On failure the
// result is a null byte array; the JSON readers check the flag first, because JSONObjectWithData
// reports null data to the crash guard.
QByteArray readAll(const QString& path, bool* exists = nullptr)
{
    QFile f(path);
    const bool ok = f.open(QIODevice::ReadOnly);
    if (exists)
        *exists = ok;
    return ok ? f.readAll() : QByteArray();
}

// QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed write
// leaves the previous content in place. A write error also makes commit() return false.
bool writeAll(const QString& path, const QByteArray& data)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(data);
    return f.commit();
}
} // namespace

namespace {
// The instance being used; stays reachable from the collector queue while the instance drains
// its queue on destruction.
std::atomic<QVAnalysis*> g_current{nullptr};

// The registered instance is preferred because queued jobs call self() while the destructor is
// still draining them, when the singleton may no longer be able to hand out that instance.
QVAnalysis& self()
{
    if (QVAnalysis* current = g_current.load())
        return *current;
    return QVAnalysis::analysis();
}
} // namespace

QVAnalysis& QVAnalysis::analysis()
{
    return qv::Singleton<QVAnalysis>::instance();
}

void QVAnalysis::resetForTesting()
{
    qv::Singleton<QVAnalysis>::resetForTesting();
    QVLogger::close();
}

QVAnalysis::QVAnalysis()
{
    g_current.store(this);
}

QVAnalysis::~QVAnalysis()
{
    // Queued jobs hold references to this object, so they must finish before any member is
    // destroyed and while g_current still points here.
    m_queue.waitUntilIdle();
    QVAnalysis* expected = this;
    // Clears the pointer only if it still names this instance; a newer one that has registered
    // itself stays registered.
    g_current.compare_exchange_strong(expected, nullptr);
}

void QVAnalysis::waitUntilIdle()
{
    m_queue.waitUntilIdle();
}

QVAnalysis::ExtraDataCallback QVAnalysis::extraDataCallback() const
{
    QMutexLocker lock(&m_mutex);
    return m_extraDataCallback;
}

// ---------------------------------------------------------------- set-up

void QVAnalysis::enableAnalysis()
{
    QVAnalysis& me = self();
    {
        // The flag is tested and set under one lock, so of two simultaneous calls only one queues
        // the set-up.
        QMutexLocker lock(&me.m_mutex);
        if (me.m_enable)
            return;
        me.m_enable = true;
    }
    me.m_queue.async([] {
        QVCrashGuard::installCrashHandler();
        QVLogger::setLogFilepath(QVAnalysisPath::logPath());
    });
}

void QVAnalysis::setExtraDataCallback(ExtraDataCallback callback)
{
    QVAnalysis& me = self();
    // sync returns only after the lambda has run, which is what lets it capture the parameter by
    // reference.
    me.m_queue.sync([&] {
        QMutexLocker lock(&me.m_mutex);
        me.m_extraDataCallback = std::move(callback);
    });
    // Must come after the lock is released: refreshCrashTimeFields() takes m_mutex again through
    // extraDataCallback(), and a QMutex is not recursive.
    refreshCrashTimeFields();
}

void QVAnalysis::refreshCrashTimeFields()
{
    // Works on a copy of the callback, so user code runs without m_mutex held. Without a callback
    // the crash-time section is set to an empty map.
    const ExtraDataCallback callback = self().extraDataCallback();
    QVCrashGuard::setCrashUserSection(callback ? qv::redactReport(callback()) : QVariantMap());
}

// ---------------------------------------------------------------- records

void QVAnalysis::writeLog(const std::shared_ptr<QVAnalysisError>& record)
{
    if (!record)
        return;
    QVAnalysis& me = self();
    // The job shares ownership of the record and later overwrites its `file`, so the caller should
    // not go on using the record after handing it over.
    me.m_queue.async([&me, record] { me.writeLogOnQueue(record); });
}

void QVAnalysis::writeLogOnQueue(const std::shared_ptr<QVAnalysisError>& record)
{
    QVariantMap dictionary;
    // A crash record skips this branch: its text already lies in tmp and its extra fields were
    // captured at crash time, so present values must not be mixed in. For other records the
    // attachment is copied to bak, and a failed copy leaves `file` null, which drops the name from
    // the report.
    if (!record->isCrash()) {
        record->file = copyFileToBakDir(record->file);
        if (const ExtraDataCallback callback = extraDataCallback()) {
            const QVariantMap extra = callback();
            for (auto it = extra.begin(); it != extra.end(); ++it)
                dictionary.insert(it.key(), it.value());
            dictionary.insert(QStringLiteral("errorReportType"), QStringLiteral("crash"));
        }
    }
    // The record's own fields go in last and win over extra data with the same key.
    const QVariantMap report = record->convertToReport();
    for (auto it = report.begin(); it != report.end(); ++it)
        dictionary.insert(it.key(), it.value());
    QVLogger::writeLog(convertToJSONString(qv::redactReport(dictionary)));
    // Runs the callback once more, so that a later crash carries values as fresh as this record.
    if (extraDataCallback())
        refreshCrashTimeFields();
}

QString QVAnalysis::convertToJSONString(const QVariantMap& dictionary)
{
    return qv::indentedReportJson(QJsonObject::fromVariantMap(dictionary)).trimmed();
}

QString QVAnalysis::copyFileToBakDir(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return {};
    // The unique prefix keeps attachments of the same name apart; QFile::copy refuses to overwrite
    // an existing file.
    const QString copy = QVAnalysisPath::bakPath() + u'/' + uuidText() + u'-' + info.fileName();
    return QFile::copy(path, copy) ? copy : QString();
}

// ---------------------------------------------------------------- crash reports

QString QVAnalysis::saveAppleFmtReport(const QString& text)
{
    const QString path = QVAnalysisPath::tmpPath() + u'/' + uuidText() + QStringLiteral(".crash");
    writeAll(path, text.toUtf8());
    return path;
}

// Returns the exception line without its line break. The pattern needs a closing line break, so a
// last line without one does not match; no match gives a null text, and saveCrashReport() falls
// back to catchCrashType().
QString QVAnalysis::catchCrashDesc(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("/*/*/*Terminating app due to uncaught exception\\s.*\\n"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return {};
    return m.captured(0).trimmed();
}

// Prefers the signal's name to its number and writes "0" for a missing machine exception: with
// only signalName "SIGSEGV" the result is "Exception Type:  0 (SIGSEGV)".
QString QVAnalysis::catchCrashType(const QVariantMap& report)
{
    const QString machine = report.value(QStringLiteral("machineException")).toString();
    QString signal = report.value(QStringLiteral("signalName")).toString();
    if (signal.isEmpty())
        signal = report.value(QStringLiteral("signal")).toString();
    return QStringLiteral("Exception Type:  %1 (%2)").arg(machine.isEmpty() ? QStringLiteral("0") : machine, signal);
}

void QVAnalysis::saveCrashReport()
{
    QVAnalysis& me = self();
    me.m_queue.sync([&me] {
        const QStringList ids = QVCrashGuard::storedReportIds();
        if (ids.isEmpty())
            return;
        for (const QString& id : ids) {
            const QVariantMap report = QVCrashGuard::storedReport(id);
            if (report.isEmpty())
                continue;
            const QString text = QVCrashGuard::crashReportText(report);
            auto record = QVAnalysisCrashError::error();
            record->file = saveAppleFmtReport(text);
            record->extra = report.value(QStringLiteral("user")).toMap();
            const QString desc = catchCrashDesc(text);
            record->errDesc = desc.isEmpty() ? catchCrashType(report) : desc;
            // Called directly rather than through writeLog(), so the records are written before
            // the stored reports are purged below and before the next upload step reads the log.
            me.writeLogOnQueue(record);
        }
        QVCrashGuard::purgeStoredReports();
    });
}

// ---------------------------------------------------------------- upload preparation

void QVAnalysis::moveBakFilesToTmpDict()
{
    self().m_queue.sync([] {
        const QString bak = QVAnalysisPath::bakPath();
        const QString tmp = QVAnalysisPath::tmpPath();
        for (const QString& name : QDir(bak).entryList(QDir::Files | QDir::Hidden)) {
            // QFile::rename does not replace an existing file, so a leftover of the same name is
            // removed first.
            QFile::remove(tmp + u'/' + name);
            QFile::rename(bak + u'/' + name, tmp + u'/' + name);
        }
    });
}

// Splices the log into the stored array as text. With [{"a":1}] stored and {"b":2} logged, the
// separator goes before the closing bracket and then the log, giving [{"a":1},{"b":2}] with a line
// break after the comma. An array left by an earlier, unsuccessful upload is extended in this way;
// an absent or unreadable one starts again as [].
void QVAnalysis::logWriteToAnalysisJSONFile()
{
    self().m_queue.sync([] {
        QString log = QString::fromUtf8(readAll(QVAnalysisPath::logPath()));
        if (log.size() < 2)
            return;
        log.chop(2); // the final "," and line break
        bool exists = false;
        QString json = QString::fromUtf8(readAll(QVAnalysisPath::jsonPath(), &exists)).trimmed();
        const QJsonDocument doc = exists ? qv::JSONObjectWithData(json.toUtf8()) : QJsonDocument();
        if (!doc.isArray()) {
            if (exists)
                qCWarning(lcCore) << "record array unreadable; starting a new one";
            json = QStringLiteral("[]");
        } else if (!doc.array().isEmpty()) {
            json.insert(json.size() - 1, QStringLiteral(",\n"));
        }
        json.insert(json.size() - 1, log);
        writeAll(QVAnalysisPath::jsonPath(), json.toUtf8());
    });
}

void QVAnalysis::cleanLogFile()
{
    self().m_queue.sync([] {
        writeAll(QVAnalysisPath::logPath(), QByteArray());
        // writeAll() has put a new file at this path, so the logger is pointed at it again; a
        // handle opened earlier would still refer to the replaced file.
        if (self().isEnable())
            QVLogger::setLogFilepath(QVAnalysisPath::logPath());
    });
}

void QVAnalysis::removeBeyondMaxCountCrashFiles()
{
    self().m_queue.sync([] {
        bool exists = false;
        const QByteArray data = readAll(QVAnalysisPath::jsonPath(), &exists);
        if (!exists)
            return;
        const QJsonDocument doc = qv::JSONObjectWithData(data);
        if (!doc.isArray())
            qCWarning(lcCore) << "record array unreadable; rewritten empty";
        const QJsonArray all = doc.array();
        QList<bool> keep(all.size(), true);
        int crashes = 0;
        const QString tmp = QVAnalysisPath::tmpPath();
        // Records are appended in order, so walking from the end meets the newest crashes first.
        // With seven crashes the last five stay, and the two oldest lose their entry and their
        // text file. Entries whose errType is not "1" are neither counted nor dropped.
        for (qsizetype i = all.size() - 1; i >= 0; --i) {
            const QJsonObject entry = all.at(i).toObject();
            if (entry.value(u"errType").toString() != u"1")
                continue;
            if (++crashes <= kMaxCrashCount)
                continue;
            keep[i] = false;
            // Only a plain file name inside tmp is ever deleted.
            const QString name = QFileInfo(entry.value(u"fileName").toString()).fileName();
            if (!name.isEmpty() && name != u"analysis.json")
                QFile::remove(tmp + u'/' + name);
        }
        QJsonArray kept;
        // A second, forward pass keeps the remaining records in their original order.
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (keep[i])
                kept.append(all.at(i));
        }
        writeAll(QVAnalysisPath::jsonPath(), qv::indentedReportJson(kept).toUtf8());
    });
}

bool QVAnalysis::needArchiveAllFiles()
{
    bool need = false;
    self().m_queue.sync([&need] {
        const QFileInfo info(QVAnalysisPath::jsonPath());
        // More than one byte is enough, so a file holding just [] counts as well.
        need = info.exists() && readAll(info.filePath()).size() > 1;
    });
    return need;
}

QString QVAnalysis::archiveAllFiles()
{
    QString result;
    self().m_queue.sync([&result] {
        QString error;
        if (qv::zipFolderContents(QVAnalysisPath::tmpPath(), QVAnalysisPath::zipPath(), &error))
            result = QVAnalysisPath::zipPath();
        else
            qCWarning(lcCore) << "collector archive not made:" << error;
    });
    return result;
}

void QVAnalysis::cleanUploadData()
{
    self().m_queue.sync([] {
        // The path is spelled out because tmpPath() would create the folder just before it is
        // removed. The log and bak are left alone, so records that arrive during an upload survive
        // its clean-up.
        QDir(QVAnalysisPath::rootPath() + QStringLiteral("/tmp")).removeRecursively();
        QFile::remove(QVAnalysisPath::zipPath());
    });
}

QVAnalysis::Completion QVAnalysis::uploadCompletion()
{
    QMutexLocker lock(&m_mutex);
    if (!m_uploadCompletion) {
        // The completion may be called long after the hand-over. The weak pointer expires with the
        // instance, and the call then does nothing instead of using a dangling `this`.
        std::weak_ptr<int> alive = m_alive;
        m_uploadCompletion = [this, alive](bool success) {
            if (alive.expired())
                return;
            if (success)
                m_queue.async([] { cleanUploadData(); });
            else
                qCInfo(lcCore) << "collected reports kept for the next start";
        };
    }
    return m_uploadCompletion;
}

void QVAnalysis::setUploadCompletion(Completion completion)
{
    QMutexLocker lock(&m_mutex);
    m_uploadCompletion = std::move(completion);
}

// The order is essential: crashes must be logged before the log is merged, the log emptied only
// after the merge, and pruning done once the new crashes are in the array. It already runs on the
// queue, so it relies on sync() running a nested call in place; waiting would deadlock.
void QVAnalysis::prepareUpload(const UploadOperation& upload)
{
    saveCrashReport();
    moveBakFilesToTmpDict();
    logWriteToAnalysisJSONFile();
    cleanLogFile();
    removeBeyondMaxCountCrashFiles();
    const QString zip = needArchiveAllFiles() ? archiveAllFiles() : QString();
    if (!upload)
        return;
    const Completion completion = uploadCompletion();
    std::weak_ptr<int> alive = m_alive;
    qv::ThreadHop::postToMain([upload, zip, completion, alive] {
        if (!alive.expired())
            upload(zip, completion);
    });
}

void QVAnalysis::uploadReport(UploadOperation upload)
{
    QVAnalysis& me = self();
    me.m_queue.async([&me, upload = std::move(upload)] { me.prepareUpload(upload); });
}
