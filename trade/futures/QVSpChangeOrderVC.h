#pragma once

#include "data/security/QVStockItem.h"
#include "net/trade/QVDealDataDelegate.h"
#include "net/trade/UserTradeModel.h"
#include "ui/panels/QVTradModOrdeWindow.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "trade/model/futures/QVSpChangeOrderModel.h"

#include <QPointer>
#include <QFont>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QVSpAffirmPopWC;
class QVTipsButton;
class QVTradeMaskView;
class QVPositionModel;

// The futures amendment and close-out form: a close-out of a position (opposite side, the
// position's size, limit, today; the user may change type, validity, lock, price, quantity and
// the night box) sends a new order; an amendment of a pending order (price and quantity only,
// the rest frozen under masks) sends the amendment with the order's id. Both check the inputs,
// confirm through the futures confirmation window while order confirmation is on, and close the
// window when the answer comes.
class QVSpChangeOrderVC : public QWidget, public QVDealDataDelegate {
    Q_OBJECT
public:
    static QVSpChangeOrderVC* createSpChangeOrderWithDealType(int tradeType, QWidget* parent = nullptr);

    void setStockItem(const QVStockItem& item);
    // The two fills.
    void fillDataToScreen(const qv::SpPositionRow& row);
    void changeOrderFillDataToScreen(const UserTradeModel& order);

    qv::SpChangeOrderModel& model() { return m_model; }
    QVTradeDataRequest& basiDataReq() { return m_req; }
    QVSpAffirmPopWC* spAffirmPopWC() const { return m_affirm; }

    // Menus and actions (the menus' items carry their codes as data).
    QMenu* typeMenu();
    QMenu* priLockMenu();
    QMenu* ageMenu();
    void dealTypeAction(int type);
    void priceLockAction(int code);
    void dealAgeingAction(int validity);
    void didSelectDate(const QDate& day);
    void supportNightMarketDealAction();
    void priceAndNumberAddMinAction(QToolButton* sender);
    void placeAnOrderClickAction();
    // The confirmation's confirm (also straight from the order button when confirmation is off).
    void buyOrSellCallBack(bool isBuy, const QString& price);
    void closeWindow();

    // Outlets for tests and the window.
    QLineEdit* stockCodeTxt() const { return m_codeTxt; }
    QLabel* stockNameTxt() const { return m_nameTxt; }
    QLabel* dealTypeTxt() const { return m_typeTxt; }
    QLabel* priTit() const { return m_priTit; }
    QLineEdit* priTxt() const { return m_priTxt; }
    QLineEdit* numTxt() const { return m_numTxt; }
    QLabel* timeTxt() const { return m_timeTxt; }
    QLabel* ageTxt() const { return m_ageTxt; }
    QLabel* canBuySellTit() const { return m_canTit; }
    QLabel* canBuySellTxt() const { return m_canTxt; }
    QLabel* marginTxt() const { return m_marginTxt; }
    QPushButton* placeOrderBtn() const { return m_orderBtn; }
    QToolButton* priMinBtn() const { return m_priMin; }
    QToolButton* priAddBtn() const { return m_priAdd; }
    QToolButton* numMinBtn() const { return m_numMin; }
    QToolButton* numAddBtn() const { return m_numAdd; }
    QToolButton* dealTypeBtn() const { return m_typeBtn; }
    QToolButton* timeBtn() const { return m_timeBtn; }
    QToolButton* ageBtn() const { return m_calendarBtn; }
    QToolButton* priLockBtn() const { return m_lockBtn; }
    QCheckBox* supNightDealBtn() const { return m_nightBox; }
    QWidget* priBgView() const { return m_priBg; }
    QVTradeMaskView* priOverlayView() const { return m_priMask; }
    QVTradeMaskView* numOverlayView() const { return m_numMask; }
    QVTradeMaskView* typeOverLayView() const { return m_typeMask; }
    QVTradeMaskView* timeOverLayView() const { return m_timeMask; }
    // The validity help: the futures-trading page in the browser.
    QVTipsButton* ageTipsBtn() const { return m_ageTipsBtn; }

    // QVDealDataDelegate
    bool entrustSuccessRefreshData() override;
    bool entrustFailureWithRespObj(const PBResponse& response) override;
    void spTradeQueryProductInfoCallback(const QList<const SpProductInfoVo*>& list) override;
    void spBuyOrSellAmountCallBack(const SpTradeQueryBuySellAmountResponse* answer) override;
    void reqStockHqBaseInfoCallBack(const QVStockModel* model) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    explicit QVSpChangeOrderVC(int tradeType, QWidget* parent);
    void initUI();
    void layoutRows();
    // The price in the largest font step that shows it whole in its field.
    void fitPriceFont();
    // Height of the contract name's line at the form's width (one line, or two for a name no
    // smaller font step fits), its font stepped down as far as the name needs.
    int fitNameLine(int width);
    void requestQuote();
    void initDataFillToScreen();
    void refresh();
    void overlayView();
    void sideDisplay();
    void alert(const QString& title, const QString& informative);
    void fillMenu(QMenu* menu, const QStringList& keys, const QList<int>& codes, int checked, bool byTag);

    int m_tradeType = 3;
    QVStockItem m_stockItem;
    QVTradeDataRequest m_req;
    qv::SpChangeOrderModel m_model;
    QVSpAffirmPopWC* m_affirm = nullptr;
    QMenu* m_typeMenu = nullptr;
    QMenu* m_lockMenu = nullptr;
    QMenu* m_ageMenu = nullptr;

    QLabel *m_codeTit = nullptr, *m_typeTit = nullptr, *m_priTit = nullptr, *m_numTit = nullptr, *m_timeTit = nullptr;
    QWidget *m_codeBg = nullptr, *m_typeBg = nullptr, *m_priBg = nullptr, *m_numBg = nullptr, *m_timeBg = nullptr;
    QLineEdit* m_codeTxt = nullptr;
    QLabel* m_nameTxt = nullptr;
    QLabel* m_typeTxt = nullptr;
    QToolButton* m_typeBtn = nullptr;
    QLineEdit* m_priTxt = nullptr;
    QToolButton *m_priMin = nullptr, *m_priAdd = nullptr, *m_lockBtn = nullptr;
    QLineEdit* m_numTxt = nullptr;
    QToolButton *m_numMin = nullptr, *m_numAdd = nullptr;
    QLabel *m_canTit = nullptr, *m_canTxt = nullptr;
    QLabel* m_timeTxt = nullptr;
    QToolButton* m_timeBtn = nullptr;
    QLabel* m_ageTxt = nullptr;
    QToolButton* m_calendarBtn = nullptr;
    QCheckBox* m_nightBox = nullptr;
    QLabel *m_marginTit = nullptr, *m_marginTxt = nullptr;
    QPushButton* m_orderBtn = nullptr;
    QLabel* m_jjTips = nullptr;
    QVTipsButton* m_ageTipsBtn = nullptr;
    QVTradeMaskView *m_priMask = nullptr, *m_numMask = nullptr, *m_typeMask = nullptr, *m_timeMask = nullptr;
    bool m_frozen = false;
    bool m_lockWidth = true;
    QFont m_priceFont; // the price field's own font, before any smaller step
    QFont m_nameFont;  // the contract name's own font
};

// The window of the form: a 24-point title bar ("平仓" for close-outs, "改单(期货)" for
// amendments), 180 x 300, only the close button. Its owner (the positions list, the dialog
// router) creates one and reuses it.
class QVSpChangeOrderWC : public QVTradModOrdeWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 300;
    static QVSpChangeOrderWC* createSpChangeOrderWithDealType(int tradeType, QWidget* parent = nullptr);

    void setStockItem(const QVStockItem& item);
    // The title bar's text, also the window's title.
    void setTitleName(const QString& title)
    {
        QVTradModOrdeWindow::setTitleName(title);
        setWindowTitle(title);
    }
    void fillDataToScreen(const qv::SpPositionRow& row) { m_form->fillDataToScreen(row); }
    void changeOrderFillDataToScreen(const UserTradeModel& order) { m_form->changeOrderFillDataToScreen(order); }
    QVSpChangeOrderVC* changeOrderVC() const { return m_form; }
    int tradeType() const { return m_tradeType; }

    explicit QVSpChangeOrderWC(int tradeType, QWidget* parent = nullptr);

private:
    int m_tradeType = 3;
    QVSpChangeOrderVC* m_form = nullptr;
};
