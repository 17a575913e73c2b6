#pragma once

#include "net/trade/QVDealDataDelegate.h"
#include "trade/confirm/QVDealStockDelegate.h"
#include "trade/model/confirm/QVCondConfirmSheet.h"
#include "trade/model/confirm/QVDealConfirmSheet.h"
#include "ui/common/WeakDelegate.h"
#include "ui/windows/QVDragWindow.h"

#include <QPointer>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QVTradeDataRequest;
struct QVNotification;

// The confirmation sheet every order form shows before an order leaves the client: 330 points
// wide under a 30-point title area without window buttons, the order read back row by row, the
// notices that apply, the do-not-remind check box, confirm and cancel. The form sets the inputs,
// calls one content operation and shows the window; the answer goes back through
// QVDealStockDelegate (or the finished signal), and the form sends the order itself.
//
// The window's own traffic is the price pre-check, the borrow rate, the member preference 93 and
// the warrant reminders (136 on the trade connection, 71 on the quote connection). It is owned by
// the form (deleted on close unless the form keeps it with setDeleteOnClose(false)).
//
// Typical use by a ticket:
//     auto* w = QVDealDeteWindow::confirmStockOrder(this, inputs, order,
//         [this](bool confirmed, const StockEntrustRequest& shown) { if (confirmed) send(); });
class QVDealDeteWindow : public QVDragWindow, public QVDealDataDelegate {
    Q_OBJECT
public:
    explicit QVDealDeteWindow(QWidget* parent = nullptr);
    ~QVDealDeteWindow() override;

    // Creates the window over the form's window, fills it with the order and shows it; done is
    // called once, with true on confirm and false on cancel (not when the condition-order link
    // closes it). The window deletes itself when it closes.
    using Done = std::function<void(bool confirmed, const StockEntrustRequest& order)>;
    static QVDealDeteWindow* confirmStockOrder(QWidget* form, const QVDealConfirmInputs& inputs,
                                               const StockEntrustRequest& order, Done done);

    // The condition-order window's entrance, installed by the application shell: the pre-check
    // link hands it the security and {"tradeType", "palceOrderType": 2, "orderType": 0,
    // "CondOrder": the price condition order as QVariant of CondOrder}.
    using CondOrderHook = std::function<void(const QVStockItem& item, const QVariantMap& baseData)>;
    static void setCondOrderHook(CondOrderHook hook);

    // ---- Inputs (set before the content operation) ----
    QVDealStockDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QVDealStockDelegate* delegate) { m_delegate = delegate; }
    // Also sets the inputs' titleName; set isChangeOrder first.
    void setTitleName(const QString& title);
    QString titleName() const { return m_sheet.inputs.titleName; }
    void setIsChangeOrder(bool change) { m_sheet.inputs.isChangeOrder = change; }
    void setInputs(const QVDealConfirmInputs& inputs);
    const QVDealConfirmInputs& inputs() const { return m_sheet.inputs; }
    // Replaces what the window reads of the session and configuration (tests).
    void setEnvironment(const QVDealConfirmEnvironment& env) { m_sheet.env = env; }
    // The do-not-remind check box (on: confirmations are switched off when the user confirms).
    void setPromChecked(bool on);
    bool isPromChecked() const;
    // Whether the window deletes itself once closed (default true).
    void setDeleteOnClose(bool on);

    // ---- Content operation ----
    void setEntrustModel(const StockEntrustRequest& order);
    // The order as it goes back to the form (its price as shown); null before setEntrustModel.
    const StockEntrustRequest* entrustModel() const;

    // ---- Content operations of the condition forms ----
    // An order with attached take-profit/stop-loss legs, or (setIsCondStopLoss first) a
    // stand-alone take-profit/stop-loss condition.
    void setIsCondStopLoss(bool on) { m_cond.isCondStopLoss = on; }
    void setTradeModel(const StockCondProfitLossOrderSetRequest& order);
    const StockCondProfitLossOrderSetRequest* tradeModel() const;
    // The order a condition order places. Before it the form sets the condition text and the
    // condition type's name, and the price source of the order.
    void setConditionText(const QString& text);
    void setTypeName(const QString& name);
    void setCondPriType(int identifier) { m_cond.condPriType = identifier; }
    void setCondOrderModel(const StockEntrustRequest& order);
    const StockEntrustRequest* condOrderModel() const;
    // A grid order: the form's buy and sell prices, then the order data.
    void setGridPrices(const QString& buyPrice, const QString& sellPrice);
    void setGridCondDict(const QVariantMap& grid);
    const QVariantMap& gridCondDict() const { return m_cond.gridCondDict; }
    // The time of the Hong Kong trading phase (tests).
    void setPhaseClock(std::function<QDateTime()> clock) { m_cond.clock = std::move(clock); }
    const QVCondConfirmSheet& condSheet() const { return m_cond; }
    QLabel* condRowTitleLabel(QVCondConfirmSheet::Row row) const { return m_condTitles[row]; }
    QLabel* condRowValueLabel(QVCondConfirmSheet::Row row) const { return m_condValues[row]; }

    // ---- Actions ----
    void confirm();
    void cancel();

    // ---- What tests and the screenshots look at ----
    const QVDealConfirmSheet& sheet() const { return m_sheet; }
    QPushButton* confirmButton() const { return m_deteBtn; }
    QPushButton* cancelButton() const { return m_cancelBtn; }
    QCheckBox* promButton() const { return m_promBtn; }
    QLabel* titleLabel() const { return m_titLabel; }
    QLabel* noticeLabel() const { return m_toopTip; }
    QLabel* rowTitleLabel(QVDealConfirmSheet::Row row) const { return m_rowTitles[row]; }
    QLabel* rowValueLabel(QVDealConfirmSheet::Row row) const { return m_rowValues[row]; }
    QColor confirmBackground() const { return m_confirmBg; }
    // The title strip's fill.
    QColor titleBarColor() const;
    // The trade request object (made on first use).
    QVTradeDataRequest* dataRequest();

    // ---- Answers (QVDealDataDelegate) ----
    void checkPriceEntrustCallBackDataInfo(const QJsonObject& ro) override;
    void getDerivativesRiskRemindCallBack(const QList<const RiskRemindOption*>& options,
                                          const QString& remindType) override;
    void getTradeShortSaleRateCallBack(const QJsonValue& data) override;
    // Opens the price condition order (the notice's link).
    void clickLabelAction();

signals:
    // After the delegate heard it; confirmed false on cancel.
    void finished(bool confirmed);
    void windowClosed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void applyTitleStyle();
    void applySheet();
    int wrappedNotesExcess() const;
    // What a security's name wrapped onto a second line at the value column's width needs more.
    int wrappedCodeExcess() const;
    // The least the rows, notices and buttons shown take at the window's width, each in its own
    // font (it sets the rows' least heights).
    int contentHeight();
    // The height the sheet gives the window, or what its content takes when that is more.
    void applyHeight(int height);
    void applyCondRows();
    // The window shows an order of a condition form (its compact rows).
    bool isCondFormSheet() const { return m_cond.hasTradeModel || m_cond.hasCondOrderModel || m_cond.gridStyle; }
    void applyGridStyle();
    // The cancel button and the title strip: the light scheme on a light body, the skin's
    // button, title, line and text colours on a dark one.
    void applySkinColours();
    void deteAction(int tag);
    void promToggled(bool on);
    void warrantStockRefresh();
    void warrantDetailAnswer(const QVNotification& notification);
    void savePreferenceOff();

    QVDealConfirmSheet m_sheet;
    QVCondConfirmSheet m_cond{m_sheet};
    qv::WeakDelegate<QVDealStockDelegate> m_delegate;
    QPointer<QVTradeDataRequest> m_dataRequest;
    QString m_warrantRequestId;
    bool m_answered = false;
    int m_sheetHeight = 0; // the sheet's height (with the check box's hint), before the content's

    QWidget* m_titleBar = nullptr;
    QLabel* m_titLabel = nullptr;
    QWidget* m_rowsArea = nullptr;
    std::array<QLabel*, QVDealConfirmSheet::RowCount> m_rowTitles{};
    std::array<QLabel*, QVDealConfirmSheet::RowCount> m_rowValues{};
    std::array<QLabel*, QVCondConfirmSheet::RowCount> m_condTitles{};
    std::array<QLabel*, QVCondConfirmSheet::RowCount> m_condValues{};
    QLabel* m_shortSaleTips = nullptr;
    QLabel* m_overNightTips = nullptr;
    QLabel* m_toopTip = nullptr;
    QCheckBox* m_promBtn = nullptr;
    QLabel* m_cancelTxtTips = nullptr;
    QPushButton* m_deteBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    QColor m_confirmBg;
    QColor m_confirmText;
};
