#pragma once

#include "data/security/QVStockList.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <QJsonArray>

#include <functional>
#include <memory>
#include <utility>

class PBResponse;
class QVStockModel;
namespace google::protobuf {
class Message;
}

// The client configuration's traffic with the servers: the configuration request itself, the
// reference lists over the quote connection and HTTPS, the tick-size file, the CMS tip positions
// and the security-master change check. Answers are written into QVClientConfig on the main
// thread; work done elsewhere (reading the downloaded tick file, converting change rows and
// writing the search table) hands its result back to the main thread.
class QVClientConfigRequests : public QObject {
    Q_OBJECT
public:
    // Where change rows go besides the in-memory master: the search table of the stock database.
    struct SearchTableWriter {
        std::function<void(const QList<QVStockList::Row>&)> insertSearchData;
        std::function<void(const QList<QVStockList::Row>&)> updateSearchData;
        std::function<void(const QList<QVStockList::Row>&)> deleteSearchData;
    };

    static QVClientConfigRequests& shared();
    static void resetForTesting();

    QVClientConfigRequests();
    ~QVClientConfigRequests() override;

    // ---- The configuration ----
    // POST "/app/config/info/main" {configType "6"} on the main host; on "respCode" "0000" applies
    // the answer (the first success also its "patch"), marks the store loaded, archives it and
    // asks for the tick-size table and the tip positions. done(true) after a successful answer.
    void requestConfigInfo(std::function<void(bool)> done = {});
    bool configRequestRunning() const { return m_configRunning; }
    // Applies a successful configuration answer (the part of the flow above after the network).
    void applyConfigAnswer(const QJsonObject& answer);

    // ---- Reference lists over the quote connection ----
    void queryBlockInfoList();
    void requestAllIndexStocks();
    void requestAnalyzerSponsorData();
    void pbQueryWarrantPublisher();
    void requestQueryHKPreIpoList();
    void requestGetDealBrokers();
    void reqBrokersNameInfo(bool preIpo);
    void reqUSOptionParentCodes();
    void requestIPOListInfo();
    void requestBeforeAfterMarket();
    void requestQueryUSNightStockList();
    // The requests of the first quote-connection init and of every hour, in order.
    void requestAllReferenceLists();

    // ---- Reference lists over HTTPS ----
    void queryDerivativeSupportTypes();
    void queryStockTypeInfo();
    void reqAllFuturesMainContractMonthAndYear();
    void queryWarrantPublisher();

    // ---- Tick-size table and tips ----
    void requestPriceStallList();
    void requestCmsPositionInfo();

    // ---- Security-master change check ----
    void checkHttpStockFileVersion();
    // The same check over the quote connection (request 10028; rows of 12 fields).
    void checkStockFileVersion();
    void setSearchTableWriter(SearchTableWriter writer) { m_writer = std::move(writer); }
    bool changeCheckRunning() const { return m_changeCheckRunning; }

    // The order in which entries are kept when sorted by the first letter of a key: by the first
    // UTF-16 unit, entries with equal first units in their original order, entries without a
    // usable key last. A strict weak ordering.
    static void sortByFirstLetter(QJsonArray& entries, const QString& key);

    // Handlers of the answers (public for their tests).
    void handleResponse(const PBResponse& response);
    void applySecurityChanges(const QJsonObject& answer);
    // Rows of the quote-connection feed (12 fields, field 11 both other0 and sub-type) in the
    // HTTPS feed's 13-field shape; shorter rows stay short (and are skipped).
    static QJsonArray widenQuoteChangeRows(const QJsonArray& rows);

signals:
    // A tick-size table from the downloaded file was put in place (or the download failed).
    void priceStallDownloadFinished(bool replaced);
    // A change check ended; applied is false when nothing was applied.
    void securityChangesFinished(bool applied);

private:
    void sendHq(int requestType, const google::protobuf::Message* message, bool ownerMatched = true);
    void observe(int requestType);
    void finishChanges(const QList<std::pair<int, std::shared_ptr<const QVStockModel>>>& rows, const QString& version,
                       bool applied);

    bool m_configRunning = false;
    bool m_firstConfigApplied = false;
    bool m_changeCheckRunning = false;
    SearchTableWriter m_writer;
};
