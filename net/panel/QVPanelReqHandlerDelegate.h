#pragma once

#include <QStringList>

class QVPanelRequestHandler;

// What a panel request handler reports to its owner. Every operation is optional: the defaults
// do nothing.
class QVPanelReqHandlerDelegate {
public:
    virtual ~QVPanelReqHandlerDelegate() = default;
    // The stored entries of a list request.
    virtual void reqHandlerDidRecvBatchCustomData(QVPanelRequestHandler* handler, const QStringList& data)
    {
        (void)handler;
        (void)data;
    }
    // The server's verdict on saving, modifying (renaming) and deleting a panel.
    virtual void reqHandlerSaveCustomDataForPanelResult(QVPanelRequestHandler* handler, bool success)
    {
        (void)handler;
        (void)success;
    }
    virtual void reqHandlerModifyCustomDataResult(QVPanelRequestHandler* handler, bool success)
    {
        (void)handler;
        (void)success;
    }
    virtual void reqHandlerDeleteCustomDataResult(QVPanelRequestHandler* handler, bool success)
    {
        (void)handler;
        (void)success;
    }
};
