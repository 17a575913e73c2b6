#pragma once

#include "data/security/QVStockModel.h"
#include "net/trade/QVDealDataDelegate.h"
#include "net/trade/UserTradeModel.h"
#include "ui/common/WeakDelegate.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QVTradeDataRequest;

// Told by the fast price-change window when the user confirms the new price.
class QVFastChangeOrderDelegate {
public:
    virtual ~QVFastChangeOrderDelegate() = default;
    virtual void enturstChangeOrderCallBack(const QString& entrustPrice) { Q_UNUSED(entrustPrice); }
};

// The confirmation of a fast price change: the new price, a note when the changed order would
// draw on margin financing or a Hong Kong short sale is priced below the ask, and a box to stop
// asking (member preference 95). It sends no order: the list that opened it does, when told.
// Each list keeps one and reuses it; main thread only.
class QVFastChangeOrderWC : public QWidget, public QVDealDataDelegate {
    Q_OBJECT
public:
    static inline const QString kConfirmationKey = QStringLiteral("fastChangeOrderConfirmationKey");
    static constexpr int kWidth = 300;
    static constexpr int kBaseHeight = 145;
    static constexpr int kNoteHeight = 182;

    explicit QVFastChangeOrderWC(QWidget* parent = nullptr);
    ~QVFastChangeOrderWC() override;

    QVFastChangeOrderDelegate* fastChangeOrderDelegate() const { return m_delegate.get(); }
    void setFastChangeOrderDelegate(QVFastChangeOrderDelegate* delegate) { m_delegate.set(delegate); }

    void setModel(const UserTradeModel& model) { m_model = model; }
    const UserTradeModel& model() const { return m_model; }
    void setHqModel(const QVStockModel& quote) { m_hqModel = quote; }
    void setLotSize(qint64 lotSize) { m_lotSize = lotSize; }
    qint64 lotSize() const { return m_lotSize; }
    // Stores the price and starts the window afresh (and the buying-power query when it applies).
    void setEntrustPrice(const QString& price);
    QString entrustPrice() const { return m_entrustPrice; }

    bool getCurrentDealMarketIsMargin() const;
    void popWindowWithBalance(const QString& cashAvailable);
    void remindAction();
    // confirm: the "确定" button; otherwise "取消".
    void clickAction(bool confirm);

    // QVDealDataDelegate: the buying-power answer of request 183.
    void shortDealAmountCallBack(const MaxAvailableAssetVo* asset, bool reqIsSucess) override;

    // Parts, for the list and tests.
    QLabel* priceTit() const { return m_priceTit; }
    QLabel* priceTxt() const { return m_priceTxt; }
    QLabel* tipsTxt() const { return m_tipsTxt; }
    QCheckBox* remindBtn() const { return m_remindBtn; }
    QLabel* remindWarnTit() const { return m_remindWarnTit; }
    QPushButton* confirmBtn() const { return m_confirmBtn; }
    QPushButton* cancelBtn() const { return m_cancelBtn; }
    int remindBtnBottomMargin() const { return m_bottomMargin; }
    QVTradeDataRequest* dataRequest();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setUpTitleBar();
    void layoutParts();
    void centreOnScreen();

    qv::WeakDelegate<QVFastChangeOrderDelegate> m_delegate;
    UserTradeModel m_model;
    QVStockModel m_hqModel;
    qint64 m_lotSize = 0;
    QString m_entrustPrice;
    int m_bottomMargin = 45;
    QVTradeDataRequest* m_dataReq = nullptr; // child, made on first use
    QLabel* m_title = nullptr;
    QLabel* m_priceTit = nullptr;
    QLabel* m_priceTxt = nullptr;
    QLabel* m_tipsTxt = nullptr;
    QCheckBox* m_remindBtn = nullptr;
    QLabel* m_remindTit = nullptr;
    QLabel* m_remindWarnTit = nullptr;
    QPushButton* m_confirmBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
};
