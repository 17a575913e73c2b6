#pragma once

#include "data/security/QVStockItem.h"
#include "net/trade/QVDealDataDelegate.h"
#include "proto/cond_order.pb.h"
#include "proto/stock_order.pb.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class QVStockModel;
class QVTradeDataRequest;

// The inputs of the attached take-profit/stop-loss form as its sending reads them: per leg the
// trigger mode ("价格" or "价差"), the trigger field, the order price type (1 typed, 2 last, 3 bid
// 1, 4 ask 1) and the price field; the validity title and the dates offered; the session switch.
struct AttachedLegsForm {
    struct Leg {
        bool spread = false;    // "价差": the field holds the spread from the order price
        QString trigger;        // the trigger field as typed
        int priceType = 2;      // order price type of the leg
        QString price;          // the leg's price field ("指定价")
        QString shownTrigger;   // the trigger price the explain label shows for a spread
    };
    Leg rise, fall;
    int tradeType = 0;          // 0 Hong Kong, 1 A-share, 2 US
    QVStockItem stockItem;
    QString validityTitle;      // the validity button's title
    QStringList offeredDates;   // day texts "yyyy/MM/dd..." of the validity menu
    bool allow = false;         // "允许" of the session row
    bool whiteListGrey = false; // the white list allows grey-market condition orders
    bool greyMarket = false;    // the security trades in the grey market
    bool supportAfBf = false;
    bool usOption = false;
    int entrustType = 0;        // the ticket's order type
    QString enableBalance;      // cash available, handed over by the ticket
    bool prePostTrade = true;   // the account trades before and after the US session
    QString fillEndTime;        // the validity of the attached order being amended
};

// The sending half of the attached take-profit/stop-loss form: the legs built from its inputs, the
// checks, a fresh quote, the warnings about triggers that would fire at once, the confirmation,
// request 173 (a new order with its legs) or 175 (an amendment with its legs) and the answers. A
// submission in flight refuses a second hand-over until it is answered or times out. Tips and
// questions go through qv::TradeServices; main thread only.
class AttachedLegsSubmission : public QObject, public QVDealDataDelegate {
    Q_OBJECT
public:
    explicit AttachedLegsSubmission(QVTradeDataRequest* facade, QObject* parent = nullptr);
    ~AttachedLegsSubmission() override;

    struct Hooks {
        std::function<QString()> currentPrice; // the ticket's price (stopBlock)
        std::function<void()> initUI;          // the ticket may be used again
        std::function<void()> placed;          // the order went out (placeOrderBlock)
        std::function<bool()> orderConfirmation;
        // QVCondConfirmSheet::setTradeModel shows it; the window calls confirm().
        std::function<void(const StockCondProfitLossOrderSetRequest& model, const QString& title)> showConfirmation;
        std::function<void(const CondOrder& prefill)> openCondOrder; // reply 30005, "用条件单"
        std::function<void()> investorIdentification;              // reply 30007
        std::function<void(bool accepted)> amendmentFinished;       // reply to 175
        // The fresh quote of a hand-over, before the checks: the form takes its tick table, tick
        // ladder and lot size from it.
        std::function<void(const QVStockModel& quote)> quoteArrived;
        // The answer to whether the security trades before and after the session.
        std::function<void(bool support)> prePostSupport;
        // The information alert of the form (without it, the trade rule book's tip).
        std::function<void(const QString& message)> infoMessage;
    };
    Hooks hooks;
    AttachedLegsForm form;
    void setAnswerTimeoutMs(int ms) { m_timeout.setInterval(ms); }
    static constexpr int kAnswerTimeoutMs = 10000;

    // ---- What the ticket and the amendment ask ----
    bool judgeScreenDate() const;                 // the form is blank
    bool judgeStopProfitLossHasScreenDate() const; // a typed-price leg without a trigger
    // The first input error (shown), or nothing.
    std::optional<QString> correctnessError(const QString& orderPrice, const QString& side, bool amend) const;
    StockCondProfitLossOrderSetRequest getStopProfitLossCondition() const;
    QString endTime() const;
    QString entrustFlag() const;

    // A new order with its legs; an amendment of one.
    void setEntrustModel(const StockEntrustRequest& order);
    void setStockOrderModifyModel(const StockCondProfitLossOrderModifyRequest& request);
    void confirm();
    void confirmationClosed();
    bool inFlight() const { return m_stage != Stage::Idle; }
    // Whether the order in hand amends a placed one (its confirmation says so).
    bool isAmendment() const { return m_amend; }
    const std::optional<StockCondProfitLossOrderSetRequest>& lastSent() const { return m_lastSent; }
    const std::optional<StockCondProfitLossOrderModifyRequest>& lastAmendment() const { return m_lastAmend; }
    // The amendment as completed with the legs (sent once confirmed).
    const StockCondProfitLossOrderModifyRequest& amendment() const { return m_modify; }

    static QString quoteMissingMessage();
    static QString unknownStateMessage();

    // ---- QVDealDataDelegate ----
    void reqStockHqBaseInfoCallBack(const QVStockModel* model) override;
    bool entrustSuccessRefreshData() override;
    bool entrustFailureWithRespObj(const PBResponse& response) override;
    void attachedOrderPrompted(int responseCode) override;
    void checkBeforeAndAfterSupportCallBack(bool support) override;

signals:
    void finished(bool accepted);

private:
    enum class Stage { Idle, Quote, Confirming, Sending };
    struct LegValues {
        QString value, change;
    };
    LegValues legValues(const AttachedLegsForm::Leg& leg) const;
    void onQuote(const QString& lastPrice);
    void present();
    void send(bool forced);
    void sendAmendment();
    void fail(const QString& message);
    void end(bool accepted);
    bool goOn(const QString& question) const;
    void info(const QString& message) const;

    QVTradeDataRequest* m_facade = nullptr;
    QObject m_observer;
    Stage m_stage = Stage::Idle;
    bool m_amend = false;
    StockEntrustRequest m_order;
    StockCondProfitLossOrderModifyRequest m_modify;
    StockCondProfitLossOrderSetRequest m_tradeModel;
    QString m_amendRequestId;
    QTimer m_timeout;
    std::optional<StockCondProfitLossOrderSetRequest> m_lastSent;
    std::optional<StockCondProfitLossOrderModifyRequest> m_lastAmend;
};
