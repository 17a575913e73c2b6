#pragma once

#include "models/trade/facade/QVTradeDataRequest.h"

#include <functional>

class StockModifyEntrustRequest;

// The amendment form's trade request facade: everything the facade offers, plus request 77 with
// its answer handed back to the form (the facade's own amendment shows a refusal and forgets it;
// the form must keep its window open on a refusal and close it on success). Answers are this
// facade's only, matched by the owner token of their request id.
class QVTradeModRequest : public QVTradeDataRequest {
    Q_OBJECT
public:
    explicit QVTradeModRequest(QObject* parent = nullptr);
    ~QVTradeModRequest() override;

    // code 0 accepted; otherwise the server's code and message.
    using ModifyAnswer = std::function<void(int code, const QString& message)>;
    void setModifyAnswer(ModifyAnswer answer) { m_answer = std::move(answer); }
    // Sends request 77; the answer goes to the ModifyAnswer, and a success posts the trade
    // refresh notification 0.3 s later.
    void sendModifyEntrust(const StockModifyEntrustRequest& request);
    int modifiesSent() const { return m_sent; }

private:
    void modifyAnswered(const PBResponse& response);

    ModifyAnswer m_answer;
    int m_sent = 0;
};
