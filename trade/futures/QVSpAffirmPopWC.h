#pragma once

#include "data/security/QVStockItem.h"
#include "ui/panels/QVTradModOrdeWindow.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

// The confirmation of a futures order before it is sent: side, type, contract, price, quantity
// and validity, with "取消", the side's confirm button and "不再提醒", which switches order
// confirmation off for the account here and on the server at once (whatever the answer to the
// order in hand). It sends nothing itself: confirming hands the side and the shown price back to
// its caller. 300 x 200, or 300 x 180 without the price row (auction and market orders). The
// caller creates one, keeps it and refills it for every order.
class QVSpAffirmPopWC : public QVTradModOrdeWindow {
    Q_OBJECT
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 200;
    static constexpr int kShortHeight = 180;

    explicit QVSpAffirmPopWC(QWidget* parent = nullptr);

    void setStockItem(const QVStockItem& item) { m_stockItem = item; }
    const QVStockItem& stockItem() const { return m_stockItem; }
    // The side word ("买入" / "卖出", localised): title, confirm button and the side colour.
    void setTitleName(const QString& title);
    const QString& titleName() const { return m_titleName; }
    // An amendment of an order of the side: titled "改单确认", confirmed by "确认改单" in the side's colour.
    void setAmendment(bool isBuy);
    // The rows of an order type (0 limit, 1 auction, 2 market) and the window's size.
    void setOrderType(qint64 type);
    qint64 orderType() const { return m_orderType; }
    void setInitUI();
    // The caller's texts.
    void setTexts(const QString& code, const QString& price, const QString& quantity, const QString& validity);

    // Confirm (isBuy, the shown price); cancel reports nothing.
    std::function<void(bool isBuy, const QString& price)> buyOrSellCallBack;

    // Tag 0 cancels, any other confirms; the window closes in both cases.
    void cancelOrAffirmAction(int tag);
    void promClick(bool on);

    QLabel* typeTxt() const { return m_typeTxt; }
    QLabel* codeTxt() const { return m_codeTxt; }
    QLabel* priceTxt() const { return m_priceTxt; }
    QLabel* priceTit() const { return m_priceTit; }
    QLabel* numTxt() const { return m_numTxt; }
    QLabel* ageTxt() const { return m_ageTxt; }
    QLabel* conditionTit() const { return m_conditionTit; }
    QPushButton* affirmBtn() const { return m_affirmBtn; }
    QPushButton* cancelBtn() const { return m_cancelBtn; }
    QCheckBox* promBtn() const { return m_promBtn; }
    int numTopMargin() const { return m_numTopMargin; }
    bool isSellSide() const { return !m_isBuy; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutRows();
    void applySideColours();

    QVStockItem m_stockItem;
    QString m_titleName;
    qint64 m_orderType = 0;
    bool m_isBuy = true;
    int m_numTopMargin = 28;
    QLabel* m_typeTit = nullptr;
    QLabel* m_codeTit = nullptr;
    QLabel* m_priceTit = nullptr;
    QLabel* m_numTit = nullptr;
    QLabel* m_ageTit = nullptr;
    QLabel* m_conditionTit = nullptr;
    QLabel* m_typeTxt = nullptr;
    QLabel* m_codeTxt = nullptr;
    QLabel* m_priceTxt = nullptr;
    QLabel* m_numTxt = nullptr;
    QLabel* m_ageTxt = nullptr;
    QLabel* m_conditionTxt = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    QPushButton* m_affirmBtn = nullptr;
    QCheckBox* m_promBtn = nullptr;
};
