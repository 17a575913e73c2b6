#pragma once

#include "net/panel/QVPanelReqHandlerDelegate.h"
#include "core/base/QVNotificationCenter.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QVSocketManager;
namespace google::protobuf {
class Message;
}

// The request facade of the member's customised-data store on the platform connection: lists
// the stored entries of an attribute type (1: custom panels), saves a new panel, modifies
// (renames) a panel and deletes an entry, reporting each answer to its delegate. Answers are
// matched to this handler by its own request ids; several requests may be outstanding at once.
// Main thread only.
class QVPanelRequestHandler : public QObject {
    Q_OBJECT
public:
    static constexpr int kBatchGetRequestType = 121; // MemberCustomizedAttributeBatchGetRequestMsgType
    static constexpr int kPanelSetRequestType = 120; // MemberCustomizedPanelSetRequestMsgType
    static constexpr int kPanelModifyRequestType = 127; // MemberCustomizedPanelModifyRequestMsgType
    static constexpr int kAttributeDelRequestType = 122; // MemberCustomizedAttributeDelRequestMsgType

    explicit QVPanelRequestHandler(QObject* parent = nullptr);
    ~QVPanelRequestHandler() override;

    // The delegate is held weakly: a delegate that has gone away is never called. A QObject
    // delegate is watched through its QObject; any other must outlive the handler or be reset.
    QVPanelReqHandlerDelegate* delegate() const;
    void setDelegate(QVPanelReqHandlerDelegate* delegate);

    void reqBatchCustomDataForType(qint32 attributeType, qint64 offset, qint64 limit);
    // A null image leaves the thumbnail unset.
    void reqReqSaveCustomDataForPanel(const QString& panelId, const QString& image, const QString& panelDetail);
    void reqReqModifyCustomDataForPanel(const QString& oldPanelId, const QString& newPanelId,
                                        const QString& panelDetail);
    void reqDeleteCustomDataForType(qint32 attributeType, const QString& attributeKey);

    // The answer observer (the notification's object is the response envelope).
    void handleCallback(const QVNotification& notification);

    // The socket manager requests go through (the shared one unless a test sets another).
    void setSocketManager(QVSocketManager* manager) { m_manager = manager; }

private:
    void send(int requestType, const google::protobuf::Message& message);

    QVPanelReqHandlerDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    bool m_delegateIsObject = false;
    QVSocketManager* m_manager = nullptr;
};
