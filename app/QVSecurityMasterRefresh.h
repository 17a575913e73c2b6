#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

// The refresh of the security master file and the search-weight file after a configuration
// answer: each file is downloaded when its recorded version (master) or day (weights) is not the
// current one; whichever download ends last rebuilds the search table once, and only a
// successful rebuild records the new version and day. Without a new master, the in-memory code
// table is (re)loaded from the file in place and the server is asked for incremental changes.
// Owned by the application delegate; main thread only.
class QVSecurityMasterRefresh : public QObject {
    Q_OBJECT
public:
    static inline const QString kNetworkingVersionKey = QStringLiteral("CDefaultNetworkingVersionKey");
    static inline const QString kWeightVersionDateKey = QStringLiteral("QVStocksSearchWeightVersionDateKey");

    // What the refresh drives; defaults() uses the program's own network, tables and clock.
    struct Services {
        // Downloads url onto path; finish(success) is called exactly once, on the main thread.
        std::function<void(const QString& url, const QString& path, std::function<void(bool)> finish)> download;
        // Loads the in-memory code table from the master file (off the main thread).
        std::function<void()> loadJsonStockData;
        // Asks the server for the master's incremental changes since the recorded version.
        std::function<void()> checkHttpStockFileVersion;
        // Rebuilds the search table from the master file (weights included), off the main thread:
        // done(false) when the database refused, on the receiver's thread (not at all when the
        // receiver is gone). Reloads only the weight column (false when the database refused).
        std::function<void(QObject* receiver, std::function<void(bool)> done)> reloadStocksJsonDataToDB;
        std::function<bool()> reloadStocksSearchWeightFileToDB;
        std::function<QString()> masterFilePath;
        std::function<QString()> weightFilePath;
        std::function<QDateTime()> now;
        static Services defaults();
    };

    explicit QVSecurityMasterRefresh(QObject* parent = nullptr);
    ~QVSecurityMasterRefresh() override;

    Services& services() { return m_services; }

    // One refresh for the configured master version, master address and weight address.
    void run(const QString& stockDefinitionVersion, const QString& masterUrl, const QString& weightUrl);
    // Whether a download of the last run is still under way.
    bool isRunning() const { return !m_masterEnded || !m_weightEnded; }

    // The master's address with its version: "?_version=V" appended, or "_version=V" when the
    // address already holds a "?".
    static QString masterDownloadUrl(const QString& url, const QString& version);
    // Whether each file is due for download now.
    bool masterDue(const QString& stockDefinitionVersion) const;
    bool weightDue() const;

signals:
    // The search table was rebuilt (master and/or weights) and the records written.
    void searchTableReloaded(bool masterNew, bool weightNew);
    // The incremental change check was started.
    void changeCheckStarted();
    // Both downloads of a run have ended and the reload step has run.
    void finished();

private:
    void masterFinished(quint64 run, bool success);
    void weightFinished(quint64 run, bool success);
    // Once both downloads of the run ended, rebuilds the search table (or reloads its weights)
    // and writes the records; then(reloaded) runs when that is over (at once when there is
    // nothing to reload), unless a newer run started meanwhile.
    void reloadStep(quint64 run, std::function<void(bool reloaded)> then);
    bool recordReload();
    void checkChanges();
    void startDownload(const QString& url, const QString& path, bool master);

    Services m_services;
    quint64 m_run = 0;
    QString m_version;
    bool m_masterEnded = true;
    bool m_masterNew = false;
    bool m_weightEnded = true;
    bool m_weightNew = false;
    // A new master arrived while the weights were still downloading: the change check waits for
    // the rebuild, so it never runs against the old version record.
    bool m_checkAfterReload = false;
};
