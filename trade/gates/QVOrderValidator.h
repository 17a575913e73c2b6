#pragma once

#include "data/security/QVStockItem.h"
#include "proto/stock_order.pb.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// The asynchronous first gate of an order: an order of the US overnight session goes on only
// when the member has signed the overnight trading agreement, which it may sign on the agreement
// page now. Everything that leaves the state unknown (a failed query, a refused answer, no
// agreement page) stops the order with a message. One validator per click; the ticket keeps it
// until the next click replaces it, and with it its agreement window.
class QVOrderValidator : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(bool goOn)>;
    // Starts the validation of an order; the completion runs once on the main thread, with true
    // when the order may go on.
    static QVOrderValidator* validatedModel(const StockEntrustRequest& order, const QVStockItem& item,
                                            Completion completion, QWidget* owner);
    ~QVOrderValidator() override;

    // Whether the agreement window is open.
    bool agreementShown() const { return bool(m_closeAgreement); }

private:
    QVOrderValidator(QWidget* owner, Completion completion);
    void queryOverNightDealSignState(const QVStockItem& item);
    void showAgreement();
    void finish(bool goOn, const QString& message = {});

    QPointer<QWidget> m_owner;
    Completion m_completion;
    std::function<void()> m_closeAgreement;
    QString m_link;
    bool m_done = false;
};
