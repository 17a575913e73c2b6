#pragma once

#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "proto/stock_order.pb.h"
#include "trade/model/condorder/GridCondRules.h"
#include "trade/ticket/QVOrderTextFiledVC.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class GridCondSubmission;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QVDealDeteWindow;
class QVGridCondPopVC;
class QVTradeDataRequest;

// The grid condition-order form: it takes the condition-order form's trigger area while the grid
// type is chosen. Base price, rise (sell) and fall (buy) steps as spreads or percentages, the
// price range, the sell and buy price types, the quantity per trigger, the holding bounds and
// multiple entrust; the first-trigger tip with the grid count while a step is typed; the quote
// pre-fill of a new order, the filling from a stored order, and the submission
// (GridCondSubmission). The host keeps one for its life. Main thread only.
class QVGridCondOrderVC : public QWidget, public QVOrderTextFiledDelegate {
    Q_OBJECT
public:
    static QVGridCondOrderVC* createGridCondVCWithTradeType(int tradeType, QWidget* parent = nullptr);
    ~QVGridCondOrderVC() override;

    // ---- What the host sets ----
    void setTradeType(int tradeType);
    int tradeType() const { return m_form.tradeType; }
    void setStockItem(const QVStockItem& item);
    void setPalceOrderType(qint64 mode) { m_form.palceOrderType = mode; }
    qint64 palceOrderType() const { return m_form.palceOrderType; }
    void setSupportAfBfOrGrayDeal(bool on);
    bool supportAfBfOrGrayDeal() const { return m_form.supportAfBfOrGrayDeal; }
    void setMaxAvailableDataVo(const MaxAvailableAssetVo& vo);
    void requsetBaseInfo(const QVStockModel& model);
    void reSetScreenData();
    void pushRefreshPrice(const QString& lastPrice);
    void changeCondOrder(const QVStockItem& stock, const QVariantMap& orderData, int tradeType);
    // The stored grid being changed, read again by the list: the base price follows the level it
    // has stepped to meanwhile, unless the user typed a base of their own.
    void followStoredOrder(const CondOrder& fresh);
    std::function<QString()> validDaysBlock;
    std::function<QString()> validDateBlock;
    std::function<void(const QStringList& pair)> priceLockTypeBlock;
    // The confirmation window's parent and what it shows of the host.
    std::function<QWidget*()> confirmationParent;

    // ---- User actions ----
    void trigTypeClickAction(bool percent);
    void mulEntrustClickChangeType(bool multiple);
    void priceTypeChangeAction(bool buySide, int entry);
    void placeAnOrderClickAction();
    // A step field's text changed (typing); refreshes the tip.
    void stepTextChanged(bool rise, const QString& text);

    // ---- State shown (tests) ----
    GridCondForm gridForm() const;
    GridCondSubmission* submission() const { return m_submit.get(); }
    QVariantMap getCurrentScreenPlaceOrderData() const;
    struct MenuEntry {
        QString title;
        bool enabled = true;
        bool checked = false;
    };
    QList<MenuEntry> menuEntries(bool buySide) const;
    QStringList tipLines() const { return m_tipLines; }
    bool tipShown() const;
    QVGridCondPopVC* tipView() const { return m_tip; }
    QVOrderTextFiledVC* basePriceTxt() const { return m_baseField; }
    QVOrderTextFiledVC* priRangeUpTxt() const { return m_upperField; }
    QVOrderTextFiledVC* priRangelowTxt() const { return m_lowerField; }
    QVOrderTextFiledVC* sellPriceTxt() const { return m_sellPriceField; }
    QVOrderTextFiledVC* buyPriceTxt() const { return m_buyPriceField; }
    QVOrderTextFiledVC* unitPriceTxt() const { return m_qtyField; }
    QVOrderTextFiledVC* maxNumTxt() const { return m_maxField; }
    QVOrderTextFiledVC* minNumTxt() const { return m_minField; }
    QLineEdit* sellCondTxt() const { return m_riseEdit; }
    QLineEdit* buyCondTxt() const { return m_fallEdit; }
    QLabel* sellNumTxt() const { return m_sellNum; }
    QLabel* label(const QString& objectName) const;
    QPushButton* spreadBtn() const { return m_spreadBtn; }
    QPushButton* percentBtn() const { return m_percentBtn; }
    QPushButton* supportMulBtn() const { return m_mulYes; }
    QPushButton* notSupportMulBtn() const { return m_mulNo; }
    QVDealDeteWindow* confirmationWindow() const { return m_orderWindow.data(); }

    // ---- QVOrderTextFiledDelegate ----
    void controlTextFiledDidChange(QVOrderTextFiledVC* field) override;
    void stockDealTypeChange(QVOrderTextFiledVC* field) override;
    void dealTextFiledMinAddAction(QVOrderTextFiledVC* field, int code) override;
    void txtFieldDidBecomeFirstResponder(QVOrderTextFiledVC* field) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit QVGridCondOrderVC(int tradeType, QWidget* parent);
    QLabel* makeLabel(const QString& name, const QString& text, const char* color);
    QVOrderTextFiledVC* makeField(int kind, const QString& name, const QString& placeholder);
    QPushButton* makeRadio(const QString& name, const QString& text);
    void applyColors();
    void layoutRows();
    void syncForm();
    void refreshWinPriceTips(QLineEdit* edit);
    void showConfirmation(const QVariantMap& body);
    void configureFieldsForSecurity();

    GridCondForm m_form;
    std::unique_ptr<QVTradeDataRequest> m_tradeDataReq;
    std::unique_ptr<GridCondSubmission> m_submit;
    int m_oldRiseDecimals = 0;
    int m_oldFallDecimals = 0;
    QString m_oldRise, m_oldFall;
    QString m_spreadCode;
    QPointer<QLineEdit> m_editCondTxt;
    QPointer<QWidget> m_currentEditTxt;
    QStringList m_tipLines;
    bool m_writing = false;

    QVOrderTextFiledVC* m_baseField = nullptr;
    QVOrderTextFiledVC* m_upperField = nullptr;
    QVOrderTextFiledVC* m_lowerField = nullptr;
    QVOrderTextFiledVC* m_sellPriceField = nullptr;
    QVOrderTextFiledVC* m_buyPriceField = nullptr;
    QVOrderTextFiledVC* m_qtyField = nullptr;
    QVOrderTextFiledVC* m_maxField = nullptr;
    QVOrderTextFiledVC* m_minField = nullptr;
    QLineEdit* m_riseEdit = nullptr;
    QLineEdit* m_fallEdit = nullptr;
    QWidget* m_riseBox = nullptr;
    QWidget* m_fallBox = nullptr;
    QLabel* m_risePercent = nullptr;
    QLabel* m_fallPercent = nullptr;
    QLabel* m_sellNum = nullptr;
    QPushButton* m_spreadBtn = nullptr;
    QPushButton* m_percentBtn = nullptr;
    QPushButton* m_mulYes = nullptr;
    QPushButton* m_mulNo = nullptr;
    QVGridCondPopVC* m_tip = nullptr;
    QPointer<QMenu> m_menu;
    QPointer<QVDealDeteWindow> m_orderWindow;
};
