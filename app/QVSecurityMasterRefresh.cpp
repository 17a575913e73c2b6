/*
 * Compares the two files with their records, starts the downloads that are due and, once the last
 * of them has ended, brings the search table up to date. run() resets the flags and gives each
 * download a callback that carries the run's number. masterFinished() and weightFinished() mark
 * their own file as ended and both go through reloadStep(), which holds back while the other
 * download is open. recordReload() then writes the records and emits the signal. The callbacks and
 * run() share the member flags without a lock, so they must arrive on the object's own thread.
 */
#include "app/QVSecurityMasterRefresh.h"

#include "core/base/QVLogging.h"
#include "core/base/QVUserDefaults.h"
#include "core/common/CommonTools.h"
#include "data/config/QVClientConfigRequests.h"
#include "data/search/SearchDataHandle.h"
#include "data/security/QVStockList.h"
#include "data/storage/DataBaseManager.h"
#include "net/http/QVNetworking.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

QVSecurityMasterRefresh::Services QVSecurityMasterRefresh::Services::defaults()
{
    Services s;
    s.download = [](const QString& url, const QString& path, std::function<void(bool)> finish) {
        const QFileInfo info(path);
        // The temporary file lies in the target's own folder: for "a/stocks.json" it is
        // "a/TMPstocks.json".
        const QString tmp = info.dir().filePath(QStringLiteral("TMP") + info.fileName());
        // The success and the failure callback each hold a copy of call, so the finish function
        // sits behind a shared pointer. The first report takes it out before calling it; a second
        // report finds it empty and does nothing.
        auto once = std::make_shared<std::function<void(bool)>>(std::move(finish));
        auto call = [once](bool ok) {
            if (*once)
                std::exchange(*once, {})(ok);
        };
        const bool started = QVNetworking::downloadFileWithURL(
            url, path, tmp, [call](const QString&) { call(true); }, [call](const qv::HttpError&) { call(false); });
        if (!started) {
            // No usable address: the download ends at once as failed, so the other file and the
            // reload still finish.
            qCWarning(lcApp).noquote() << "download address missing or too short:" << url;
            // Queued, so that the failure is reported from the event loop after download() has
            // returned, and not from inside run() while it is still starting the other file.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [call] { call(false); }, Qt::QueuedConnection);
        }
    };
    s.loadJsonStockData = [] { SearchDataHandle::loadJsonStockData(); };
    s.checkHttpStockFileVersion = [] { QVClientConfigRequests::shared().checkHttpStockFileVersion(); };
    s.reloadStocksJsonDataToDB = [](QObject* receiver, std::function<void(bool)> done) {
        DataBaseManager::shareManager().reloadStocksJsonDataToDBAsync(receiver, std::move(done));
    };
    s.reloadStocksSearchWeightFileToDB = [] {
        return DataBaseManager::shareManager().reloadStocksSearchWeightFileToDB();
    };
    s.masterFilePath = [] { return QVStockList::stockesJsonFilePath(); };
    s.weightFilePath = [] { return QVStockList::stockesWeightJsonFilePath(); };
    s.now = [] { return QDateTime::currentDateTime(); };
    return s;
}

QVSecurityMasterRefresh::QVSecurityMasterRefresh(QObject* parent)
    : QObject(parent), m_services(Services::defaults())
{
}

QVSecurityMasterRefresh::~QVSecurityMasterRefresh() = default;

QString QVSecurityMasterRefresh::masterDownloadUrl(const QString& url, const QString& version)
{
    const QString parameter = QStringLiteral("_version=%1").arg(version);
    return url.contains(u'?') ? url + parameter : url + u'?' + parameter;
}

// A missing or unreadable file, or a missing record, makes the master due whatever the version.
// The versions are compared as text for equality only, so a configured version lower than the
// recorded one also starts a download.
bool QVSecurityMasterRefresh::masterDue(const QString& stockDefinitionVersion) const
{
    const QFileInfo file(m_services.masterFilePath());
    const QVariant recorded = QVUserDefaults::standardUserDefaults().objectForKey(kNetworkingVersionKey);
    const bool current = file.isFile() && file.isReadable() && recorded.isValid()
                      && recorded.toString() == stockDefinitionVersion;
    return !current;
}

bool QVSecurityMasterRefresh::weightDue() const
{
    const QFileInfo file(m_services.weightFilePath());
    const QVariant recorded = QVUserDefaults::standardUserDefaults().objectForKey(kWeightVersionDateKey);
    const QDateTime day = recorded.toDateTime();
    // The type is checked as well, because toDateTime() would also convert a text: a record stored
    // as anything but a QDateTime counts as due.
    const bool current = file.isFile() && file.isReadable() && recorded.typeId() == QMetaType::QDateTime
                      && CommonTools::isSameDayDate2(day, m_services.now());
    return !current;
}

void QVSecurityMasterRefresh::run(const QString& stockDefinitionVersion, const QString& masterUrl,
                                  const QString& weightUrl)
{
    // Each callback keeps this number. When run() is called again before the downloads end, the
    // late reports of the earlier run no longer match m_run and are dropped, and that earlier run
    // emits no finished().
    const quint64 run = ++m_run;
    m_version = stockDefinitionVersion;
    m_masterEnded = true;
    m_masterNew = false;
    m_weightEnded = true;
    m_weightNew = false;
    m_checkAfterReload = false;

    const bool master = masterDue(stockDefinitionVersion);
    const bool weight = weightDue();
    qCInfo(lcApp).noquote() << QStringLiteral("检测服务器股票文件版本： Local %1 —— New %2")
                                   .arg(QVUserDefaults::standardUserDefaults().stringForKey(kNetworkingVersionKey),
                                        stockDefinitionVersion);
    // Both flags are cleared before either download starts, so a download that ends at once
    // still sees the other one as running.
    m_masterEnded = !master;
    m_weightEnded = !weight;

    QPointer<QVSecurityMasterRefresh> self(this);
    if (master) {
        m_services.download(masterDownloadUrl(masterUrl, stockDefinitionVersion), m_services.masterFilePath(),
                            [self, run](bool ok) {
                                if (self)
                                    self->masterFinished(run, ok);
                            });
    } else {
        // The recorded version is already the configured one here, so the change check need not
        // wait for a weight download.
        m_services.loadJsonStockData();
        checkChanges();
    }
    if (weight) {
        m_services.download(weightUrl, m_services.weightFilePath(), [self, run](bool ok) {
            if (self)
                self->weightFinished(run, ok);
        });
    }
    // With nothing to download, finished() is emitted before run() returns: a receiver has to be
    // connected before the call.
    if (!master && !weight)
        emit finished();
}

void QVSecurityMasterRefresh::masterFinished(quint64 run, bool success)
{
    // Drops a report from an older run, and a second report for a download that has already ended.
    if (run != m_run || m_masterEnded)
        return;
    m_masterEnded = true;
    m_masterNew = success;
    qCInfo(lcApp) << "security master download ended:" << (success ? "new file" : "failed");
    if (success && !m_weightEnded) {
        // The rebuild comes when the weights end; the change check waits for its version record.
        m_checkAfterReload = true;
        return;
    }
    reloadStep(run, [this](bool reloaded) {
        if (!reloaded)
            checkChanges();
        // While the weights are still under way, finished() is left to weightFinished().
        if (m_weightEnded)
            emit finished();
    });
}

void QVSecurityMasterRefresh::weightFinished(quint64 run, bool success)
{
    if (run != m_run || m_weightEnded)
        return;
    m_weightEnded = true;
    m_weightNew = success;
    qCInfo(lcApp) << "search weight download ended:" << (success ? "new file" : "failed");
    reloadStep(run, [this](bool reloaded) {
        if (m_checkAfterReload && !reloaded)
            checkChanges();
        m_checkAfterReload = false;
        if (m_masterEnded)
            emit finished();
    });
}

void QVSecurityMasterRefresh::reloadStep(quint64 run, std::function<void(bool)> then)
{
    // The first of two downloads to end leaves here with false; the second finds both flags set
    // and does the work for both.
    if (!m_masterEnded || !m_weightEnded) {
        then(false);
        return;
    }
    // Both files failed or were not due, so the table is loaded from the master file already in
    // place.
    if (!m_masterNew && !m_weightNew) {
        m_services.loadJsonStockData();
        then(false);
        return;
    }
    if (!m_masterNew) {
        then(recordReload());
        return;
    }
    // The rebuild of the whole table runs on the database's own thread: the main thread goes on.
    QPointer<QVSecurityMasterRefresh> self(this);
    // The run is checked again when the rebuild ends: a newer run has replaced m_version and the
    // flags by then, and recording them would credit this rebuild with the wrong version. In that
    // case then is not called at all.
    m_services.reloadStocksJsonDataToDB(this, [self, run, then = std::move(then)](bool ok) {
        if (!self || run != self->m_run)
            return;
        if (!ok) {
            qCWarning(lcApp) << "search table reload failed; the version records stay as they were";
            // As the version record is untouched, a version that differed before still differs,
            // and masterDue() asks for the file again at the next run.
            then(false);
            return;
        }
        then(self->recordReload());
    });
}

// The weights alone are reloaded here; the master's rebuild has ended well when this is called.
bool QVSecurityMasterRefresh::recordReload()
{
    if (!m_masterNew && !m_services.reloadStocksSearchWeightFileToDB()) {
        qCWarning(lcApp) << "search table reload failed; the version records stay as they were";
        return false;
    }
    qCInfo(lcApp).noquote() << QStringLiteral("reload search db data success，保存json版本号: %1").arg(m_version);
    // The records go in now, before anything can ask for changes against them.
    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    // Each record follows its own file. With a new master and failed weights, the version is
    // written but the old day stays, so weightDue() is still true at the next run.
    if (m_masterNew)
        defaults.setObjectForKey(m_version, kNetworkingVersionKey);
    if (m_weightNew)
        defaults.setObjectForKey(m_services.now(), kWeightVersionDateKey);
    defaults.synchronize();
    emit searchTableReloaded(m_masterNew, m_weightNew);
    return true;
}

void QVSecurityMasterRefresh::checkChanges()
{
    m_services.checkHttpStockFileVersion();
    emit changeCheckStarted();
}
