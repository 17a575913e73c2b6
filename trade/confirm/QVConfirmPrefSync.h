#pragma once

#include "net/trade/QVTradeDataRequestBase.h"

#include <QString>

// Keeps the member preferences that the confirmation window switches off in step with the
// server. A save that fails (transport or an answer other than "0000") is logged and remembered
// in the per-account store; resendPending() sends it again (at the next login), so the server
// and the local preference agree. One instance for the process, main thread only.
class QVConfirmPrefSync : public QVTradeDataRequestBase {
    Q_OBJECT
public:
    static inline const QString kPendingKey = QStringLiteral("QVConfirmPrefSyncPending");

    static QVConfirmPrefSync& instance();

    // Saves the member preference ("/memberpref/setPref").
    void save(const QString& prefType, const QString& prefValue);
    // Sends the remembered failed save of the current account again, if any.
    void resendPending();
    // The failed save waiting for the current account ({"prefType", "prefValue"}), empty when none.
    static QVariantMap pending();

private:
    QVConfirmPrefSync();
};
