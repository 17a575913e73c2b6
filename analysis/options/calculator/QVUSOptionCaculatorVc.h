// The controller of one option calculator: the form on the left, the contract list that opens
// to its right, the calculator's state, and its three requests on the quote connection (the
// contract's base data 10119, the underlying's quote 31, the pricing 10118). It builds the
// form's rows, turns the answers into form contents and reads the inputs back from the rows.
// Hosted by the calculator window or the workspace card, which own it and are its delegate.
#pragma once

#include "analysis/model/options/QVOptionCaculatorModel.h"
#include "analysis/options/calculator/QVOptionCaculatorListVc.h"
#include "analysis/options/calculator/QVOptionCaculatorView.h"
#include "models/chart/ChartViewDataRequestHandelDelegate.h"
#include "core/base/QVNotificationCenter.h"
#include "data/security/QVStockItem.h"
#include "ui/common/WeakDelegate.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ChartVIewDataRequestHandel;
class QVBaseView;
namespace google::protobuf {
class Message;
}

// What the calculator tells its host.
class QVUSOptionCaculatorVcDelegate {
public:
    virtual ~QVUSOptionCaculatorVcDelegate() = default;
    // The contract list has just opened (true) or closed: the host widens or narrows by 240.
    virtual void optionCacalatorOptionBtnClick(bool expand) = 0;
};

class QVUSOptionCaculatorVc : public QWidget,
                              public QVOptionCaculatorViewDelegate,
                              public QVOptionCaculatorListVcDelegate,
                              public ChartViewDataRequestHandelDelegate {
    Q_OBJECT
public:
    static constexpr int kBaseDataType = 10119;
    static constexpr int kPricingType = 10118;
    static constexpr int kListWidth = 240;
    static constexpr int kFormWidth = 470;

    explicit QVUSOptionCaculatorVc(QWidget* parent = nullptr);
    ~QVUSOptionCaculatorVc() override;

    void setDelegate(QVUSOptionCaculatorVcDelegate* delegate) { m_delegate.set(delegate); }
    QVUSOptionCaculatorVcDelegate* delegate() const { return m_delegate.get(); }

    // The entry point of every host: underlying, contract (or none) and the start moment as
    // currentEasternTime gives it (the server clock's Eastern stamp as a date).
    void configOptionCaculatorWithStock(const QVStockItem& stock, const std::optional<QVStockItem>& optionStock,
                                        const QDateTime& startDate);
    // Reconfigures with the current underlying and contract and the current Eastern time.
    void refreshData();
    void setOptionStock(const std::optional<QVStockItem>& optionStock);

    // State. The start and expiry are Eastern wall-clock readings (qv::optcal::wallClock).
    std::optional<QVStockItem> stock() const { return m_stock; }
    std::optional<QVStockItem> optionStock() const { return m_optionStock; }
    std::optional<QDateTime> startDate() const { return m_startDate; }
    std::optional<QDateTime> expireDate() const { return m_expireDate; }
    const QString& letfTimeStr() const { return m_letfTimeStr; }
    const QString& lastPrice() const { return m_lastPrice; }
    const QString& impliedVol() const { return m_impliedVol; }
    const QString& historyVol() const { return m_historyVol; }
    const QString& optionType() const { return m_optionType; }
    const QString& strikPrice() const { return m_strikPrice; }
    bool needExpandListView() const { return m_needExpandListView; }
    bool hasOption() const { return m_hasOption; }
    QVOptionCaculatorView* caculatorView() const { return m_caculatorView; }
    QVOptionCaculatorListVc* listVc() const { return m_listVc; }
    QVBaseView* lineView() const { return m_lineView; }

    // Seams: the quote connection, the underlying's quote request and the Eastern clock.
    using Sender = std::function<void(int requestType, const google::protobuf::Message& message, const QString& requestId)>;
    void setSender(Sender sender) { m_sender = std::move(sender); }
    using QuoteRequester = std::function<void(const QString& code, const QString& dataType)>;
    void setQuoteRequester(QuoteRequester requester) { m_quoteRequester = std::move(requester); }
    using Clock = std::function<QDateTime()>;
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Now, as the server clock's Eastern stamp turned into a date: the Eastern wall clock when
    // read in Beijing time.
    static QDateTime currentEasternTime();

    // Requests and their answers.
    void requestCaculateBaseData();
    void requestStockInfo();
    void requestCaculateOptionIndex();
    void caculatorBaseDataCallBack(const QVNotification& notification);
    void pbCaculateOptionIndexCallback(const QVNotification& notification);
    void chartDataHandlerDidRecvStockDetailReqId(ChartVIewDataRequestHandel*, const HqBasicDataVo& detail,
                                                 const QString& requestId) override;

    // QVOptionCaculatorViewDelegate
    void optionCacalatorOptionBtnClick(QVOptionCaculatorView*) override;
    void optionCacalatorStockChanged(QVOptionCaculatorView*, const QVStockItem& stock) override;
    void optionCacalatorShouldRefreshData(QVOptionCaculatorView*) override;
    void optionCacalatorShouldCaculateData(QVOptionCaculatorView*) override;
    // QVOptionCaculatorListVcDelegate
    void optionCaculatorListVcFoldBtnClick(QVOptionCaculatorListVc*) override;
    void optionCaculatorListVcSelectOptionStock(QVOptionCaculatorListVc*, const QVStockItem& optionStock,
                                                bool needFold) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();
    void fillForm();
    void clearResults();
    void requestOptionQuote();
    void takeChainTerms(const QString& rate, const QString& dividendRatio);
    void setListOpen(bool open);
    void send(int requestType, const google::protobuf::Message& message, const QString& requestId);

    qv::WeakDelegate<QVUSOptionCaculatorVcDelegate> m_delegate;
    QList<QVOptionCaculatorModelPtr> m_rows;
    QVOptionCaculatorView* m_caculatorView = nullptr;
    QVBaseView* m_lineView = nullptr;
    QVOptionCaculatorListVc* m_listVc = nullptr;
    std::optional<QVStockItem> m_stock;
    std::optional<QVStockItem> m_optionStock;
    std::optional<QDateTime> m_startDate;
    std::optional<QDateTime> m_expireDate;
    QString m_letfTimeStr;
    QString m_lastPrice;
    QString m_impliedVol;
    QString m_historyVol;
    QString m_optionType;
    QString m_strikPrice;
    // The rate the calculator last put in the rate row (the default, then the contract's chain
    // rate): a row holding anything else holds what the user typed.
    QString m_rateShown;
    std::unique_ptr<ChartVIewDataRequestHandel> m_reqHandle;
    bool m_needExpandListView = false;
    bool m_hasOption = true;
    // The latest request of each kind: an answer to an earlier one (another contract, other
    // inputs) is stale and dropped.
    QString m_baseRequestId;
    QString m_pricingRequestId;
    Sender m_sender;
    QuoteRequester m_quoteRequester;
    Clock m_clock;
};
