#pragma once

#include "net/ranking/QVCompreReqDataDelegate.h"
#include "core/base/QVNotificationCenter.h"
#include "net/socket/QVPendingRequests.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class HqPublicQueryAllListRequest;
class QVSocketManager;
namespace google::protobuf {
class Message;
}

// The request facade of the composite ranking card. For a list kind (0 to 53: market group
// kind / 3, ranking kind % 3) it sends the two ranking requests of that kind on the quote
// connection, turns each answer into quote snapshots and hands each list to its delegate on the
// channel "ASC" or "DESC" that its request id carries. Main thread only.
//
// Channel and order: for "highAndLowLimited" and "speed" the ascending flag picks the order and
// the channel of the same name; "swing" and "relativeRatio" are always asked for in descending
// order and the flag only picks the panel (true "DESC", false "ASC").
class QVCompreReqDataModel : public QObject {
    Q_OBJECT
public:
    static inline const QString kASC = QStringLiteral("ASC");
    static inline const QString kDESC = QStringLiteral("DESC");
    static inline const QString kKeyChange = QStringLiteral("highAndLowLimited");
    static inline const QString kKeySpeed = QStringLiteral("speed");
    static inline const QString kKeySwing = QStringLiteral("swing");
    static inline const QString kKeyRelativeRatio = QStringLiteral("relativeRatio");

    explicit QVCompreReqDataModel(QObject* parent = nullptr);
    ~QVCompreReqDataModel() override;

    // Held weakly: a QObject delegate that has gone away is never called.
    QVCompreReqDataDelegate* delegate() const;
    void setDelegate(QVCompreReqDataDelegate* delegate);

    // Sends the two requests of a kind; only show type 1 is served, and kinds outside 0..53 send nothing.
    void reqCompreDate(qint64 kind, qint64 showType);

    // The request operations.
    void requestStockFundationInfoList(bool isASC, qint64 hkListType);
    void reqForQueryDetailInfo(const QString& codes, const QString& order, const QString& hkNeedRealTimeNum);
    void requestAllListWithIsASC(bool isASC, const QString& key, const QString& listType, bool isUSMarket);
    void usCompreMarketRequest(bool isASC, const QString& key, const QString& marketType);
    void requsetWarrantDataWithRequestIsAsc(bool isASC, const QStringList& screenArray, const QString& orderBy);
    void requestCcsDataWithRequestIsAsc(bool isASC, const QString& key);

    // The answer observers (the notification's object is the response envelope).
    void pbRequestStockFundationInfoListCallback(const QVNotification& notification);
    void queryDetailCallback(const QVNotification& notification);
    void pbHSAllStocksCallback(const QVNotification& notification);
    void pbNyAmNaListCallback(const QVNotification& notification);
    void pbCcsListCallback(const QVNotification& notification);
    void pbWarrantListCallback(const QVNotification& notification);

    QString _langName() const;

    // The channel ("ASC"/"DESC") and the request order of a key and ascending flag.
    static QString channelFor(const QString& key, bool isASC);
    static QString orderFor(const QString& key, bool isASC);
    // Fills an all-list request (10024 Hong Kong and US, 10045 A-shares): key, list type, order,
    // offset "0", limit and the session's language; an empty listType or apiVersion stays unset.
    static void fillAllListRequest(HqPublicQueryAllListRequest* m, const QString& key, const QString& listType,
                                   const QString& order, const QString& limit, const QString& apiVersion);
    // The codes text of a Hong Kong detail request: [{"securityCode":..,"dataType":..},...].
    static QString codesText(const QList<std::pair<QString, QString>>& codeAndTypes);

    void setSocketManager(QVSocketManager* manager) { m_manager = manager; }

private:
    using Observer = void (QVCompreReqDataModel::*)(const QVNotification&);
    void send(int requestType, const google::protobuf::Message& message, const QString& channel, Observer observer,
              bool renewObserver);
    // The channel of an answer this facade should handle; null to drop it. An answer of its own,
    // whatever its code, ends its request's wait.
    QString acceptedChannel(const QVNotification& notification);
    void deliver(const QString& channel, const QVStockModelList& list);

    QVCompreReqDataDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    QVSocketManager* m_manager = nullptr;
    // The requests on their way: one asking what an unanswered one asked is not sent again (the
    // card's ticks and refreshes while a slow answer is still coming).
    qv::PendingRequests m_pending;
};
