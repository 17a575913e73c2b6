#pragma once

#include "data/security/QVStockItem.h"
#include "proto/cond_order.pb.h"
#include "proto/stock_order.pb.h"
#include "trade/amend/QVTakeProfitStopLossPanel.h"
#include "trade/gates/QVTakeProfitStopLossForm.h"
#include "trade/model/confirm/QVDealConfirmSheet.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class AttachedLegsSubmission;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QVDealDeteWindow;
class QVGridCondPopVC;
class QVTipsButton;
class QVTradeDataRequest;
class QVTradeMaskView;
class QVStockModel;

// The attached take-profit/stop-loss form the order ticket and the amendment embed: a rise
// (take-profit) and a fall (stop-loss) leg, each with a trigger typed as a price or as a spread
// from the order price, an order price type with an optional typed price, one validity date for
// both (request 10039), and where the market allows it whether the legs may trigger in the grey
// market or before and after the US session. Sending is AttachedLegsSubmission's (173 for a new
// order, 175 for an amendment). One per ticket or amendment; main thread only.
class QVTakeProfitStopLossVC : public QWidget {
    Q_OBJECT
public:
    static QVTakeProfitStopLossVC* createTakeProFitStopLossTrade(int tradeType, QWidget* parent = nullptr);
    ~QVTakeProfitStopLossVC() override;

    // ---- What the ticket or the amendment hands over ----
    int tradeType() const { return m_tradeType; }
    void setTradeType(int tradeType);
    int marketType() const { return m_marketType; }
    void setMarketType(int marketType) { m_marketType = marketType; }
    void setStockItem(const QVStockItem& item);
    void setIsBuy(bool isBuy) { m_isBuy = isBuy; }
    void setEntrustType(int entrustType);
    void setSupportAfBf(bool support);
    void setEnableBalance(const QString& amount) { m_enableBalance = amount; }
    void setSpreadCode(const QString& code) { m_spreadCode = code; }
    // A US option's tick ladder from the quote snapshot.
    void setTickSize(const QString& tickSize) { m_tickSize = tickSize; }
    void setCurrentPrice(const QString& price);
    void setEntrustSessionType(int sessionType) { m_sessionType = sessionType; }
    void changeStockJudgeGrayAllow(const QVStockItem& item);
    void initStopProfitLossType();
    void setFillDataModel(const StockCondProfitLossOrderSetRequest& model);
    void setEntrustModel(const StockEntrustRequest& order);
    void setStockOrderModifyModel(const StockCondProfitLossOrderModifyRequest& request);
    bool judgeScreenDate() const;

    std::function<void()> stopBlock;
    std::function<void()> initUIBlock;
    std::function<void()> proLossPlaceOrderBlock;
    std::function<void(bool accepted)> amendmentFinished;

    // ---- User actions ----
    void priceSelectItemClick(int tag, const QString& title);
    void stepClicked(bool riseLeg, bool priceRow, bool plus);
    void afbfAllowTouchOffAction(bool allow);
    void fieldEdited(QLineEdit* field, const QString& text);
    // The validity dates arrived (texts "yyyy/MM/dd" and a weekday; full-day flags).
    void tradeDatesArrived(const QStringList& dates, const QList<bool>& fullDays);

    // ---- State shown (tests) ----
    AttachedLegsSubmission* submission() const { return m_submit.get(); }
    QStringList menuItems(int tag) const;
    QString modeTitle(bool rise) const;
    QString priceTypeTitle(bool rise) const;
    QString validityTitle() const;
    bool validityEnabled() const;
    QLineEdit* triggerField(bool rise) const { return rise ? m_proTxt : m_lossTxt; }
    QLineEdit* priceField(bool rise) const { return rise ? m_proPriTxt : m_lossPriTxt; }
    QLabel* explainLabel(bool rise) const { return rise ? m_proExplain : m_lossExplain; }
    QWidget* priceMask(bool rise) const;
    bool afbfRowShown() const;
    QPushButton* priceTypeButton(bool rise) const { return rise ? m_proPriBtn : m_lossPriBtn; }
    // The pre/post-market support answer: the switch row follows it.
    void checkBeforeAndAfterSupportCallBack(bool support);
    // The hand-over's fresh quote: tick table, tick ladder, lot and contract size.
    void takeQuote(const QVStockModel& quote);
    const QString& spreadCode() const { return m_spreadCode; }
    const QString& tickSize() const { return m_tickSize; }
    int tempStep() const { return m_tempStep; }
    int contractValue() const { return m_contractValue; }
    QVTipsButton* tipsButton() const { return m_tipsBtn; }
    bool supportAfBf() const { return m_supportAfBf; }
    bool afbfAllow() const { return m_afbfAllow; }
    bool isGreyMarket() const { return m_isGreyMarket; }
    const QStringList& dateArray() const { return m_dateArray; }
    int dateRequests() const { return m_dateRequests; }
    QVDealDeteWindow* confirmationWindow() const { return m_orderWindow.data(); }
    // What the confirmation window is given besides the legs.
    QVDealConfirmInputs confirmationInputs() const;
    QString stepTip() const;
    QWidget* stepPopup() const;
    // What the grey-market test reads (tests set it).
    struct GreyConfig {
        QStringList preIpoList;
        qint64 preIpoDealStatus = 0;
        bool whiteList = false;
    };
    void setGreyConfig(const GreyConfig& config) { m_grey = config; m_greySet = true; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit QVTakeProfitStopLossVC(int tradeType, QWidget* parent);
    GreyConfig greyConfig() const;
    bool usOption() const;
    void applyColors();
    void layoutRows();
    void profitLossPriceDisplayIsLoss(bool fall);
    void refreshValidityEnabled();
    void setAfbfDealBtnHiddenState(const QString& code);
    void setAllowTouchOffBtnHiddenType(bool hidden, bool enabled);
    void requestDates();
    void readStoredDates();
    void putInPriceCheckoutSpread(QLineEdit* field);
    void syncSubmissionForm();
    void showConfirmation(const StockCondProfitLossOrderSetRequest& model, const QString& title);
    void popMenu(QPushButton* button, int tag);

    int m_tradeType = 0;
    int m_marketType = 0;
    QVStockItem m_item;
    bool m_isBuy = true;
    int m_entrustType = 0;
    bool m_supportAfBf = false;
    QString m_enableBalance;
    QString m_spreadCode;
    QString m_tickSize = QStringLiteral("0.01");
    QString m_currentPrice;
    int m_sessionType = 0;
    bool m_isFill = false;
    QString m_fillEndTime;
    bool m_dimPriceType[2] = {false, false}; // a pre-filled price type, until the user picks one
    int m_tempStep = 0;
    int m_contractValue = 0;
    bool m_isGreyMarket = false;
    bool m_afbfAllow = false;
    bool m_afbfRowWanted = false;
    bool m_afbfEnabled = true;
    QStringList m_dateArray;
    QList<bool> m_halfDayArray;
    QString m_requestId;
    int m_dateRequests = 0;
    GreyConfig m_grey;
    bool m_greySet = false;
    std::unique_ptr<QVTradeDataRequest> m_dataReq;
    std::unique_ptr<AttachedLegsSubmission> m_submit;
    QPointer<QVDealDeteWindow> m_orderWindow;
    QPointer<QMenu> m_menu;

    QLabel* m_proTit = nullptr;
    QPushButton* m_proBtn = nullptr;
    QLineEdit* m_proTxt = nullptr;
    QPushButton* m_proMin = nullptr;
    QPushButton* m_proAdd = nullptr;
    QLabel* m_proExplain = nullptr;
    QLabel* m_proPriTit = nullptr;
    QPushButton* m_proPriBtn = nullptr;
    QLineEdit* m_proPriTxt = nullptr;
    QPushButton* m_proPriMin = nullptr;
    QPushButton* m_proPriAdd = nullptr;
    QLabel* m_lossTit = nullptr;
    QPushButton* m_lossBtn = nullptr;
    QLineEdit* m_lossTxt = nullptr;
    QPushButton* m_lossMin = nullptr;
    QPushButton* m_lossAdd = nullptr;
    QLabel* m_lossExplain = nullptr;
    QLabel* m_lossPriTit = nullptr;
    QPushButton* m_lossPriBtn = nullptr;
    QLineEdit* m_lossPriTxt = nullptr;
    QPushButton* m_lossPriMin = nullptr;
    QPushButton* m_lossPriAdd = nullptr;
    QWidget* m_boxes[4] = {nullptr, nullptr, nullptr, nullptr};
    QLabel* m_expTit = nullptr;
    QPushButton* m_expBtn = nullptr;
    QLabel* m_afbfTit = nullptr;
    QPushButton* m_allowBtn = nullptr;
    QPushButton* m_notAllowBtn = nullptr;
    QLabel* m_tipTit = nullptr;
    QVTipsButton* m_tipsBtn = nullptr;
    QVTradeMaskView* m_proMask = nullptr;
    QVTradeMaskView* m_lossMask = nullptr;
    QVGridCondPopVC* m_stepPop = nullptr;
};

// The hooks the ticket and the amendment call, over one form each. The form's view may be
// deleted by its parent first; the hook then answers as an empty form.
class QVTakeProfitStopLossHook : public QVTakeProfitStopLossForm, public QVTakeProfitStopLossPanel {
public:
    QVTakeProfitStopLossHook(int tradeType, QWidget* parent);
    ~QVTakeProfitStopLossHook() override;
    QVTakeProfitStopLossVC* form() const { return m_vc.data(); }

    QWidget* view() override { return m_vc.data(); }
    void setIsBuy(bool isBuy) override;
    void setStockItem(const QVStockItem& item) override;
    void setSupportAfBf(bool support) override;
    void setEntrustType(int entrustType) override;
    void changeStockJudgeGrayAllow(const QVStockItem& item) override;
    void setCurrentPrice(const QString& price) override;
    void setEnableBalance(const QString& amount) override;
    bool judgeScreenDate() const override;
    void setEntrustModel(const StockEntrustRequest& order) override;
    void initStopProfitLossType() override;
    void setTradeType(int tradeType) override;
    void setMarketType(int marketType) override;
    void setSpreadCode(const QString& spreadCode) override;
    void setEntrustSessionType(int sessionType) override;
    void setFillDataModel(const StockCondProfitLossOrderSetRequest& model) override;
    void setStockOrderModifyModel(const StockCondProfitLossOrderModifyRequest& order) override;
    void setPriceProvider(PriceProvider provider) override;
    void setFinished(Finished finished) override;

    // The factories the application installs.
    static std::unique_ptr<QVTakeProfitStopLossForm> ticketForm(int tradeType);
    static std::unique_ptr<QVTakeProfitStopLossPanel> amendmentPanel(int tradeType, QWidget* parent);

private:
    QPointer<QVTakeProfitStopLossVC> m_vc;
    PriceProvider m_price;
    Finished m_finished;
};
