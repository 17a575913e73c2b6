#pragma once

#include "data/security/QVStockItem.h"
#include "proto/cond_order.pb.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// The take-profit/stop-loss legs attached to a stock order: the security, for US orders whether
// the legs may trigger before and after the session, each leg's trigger and order price, the
// quantity still covered, and the buttons "删除" (click type 1) and "确认" (0). The buttons report
// through the action callback; the opener closes the window and removes the legs. One per order
// list, reused for every row; main thread only.
class QVStopProLossAddOrderWC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 183;
    // order, click type (the button's tag), identifier.
    using AddOrderBlock = std::function<void(const CondOrder& order, int clickType, qint64 identifier)>;

    explicit QVStopProLossAddOrderWC(QWidget* parent = nullptr);

    void setIsOption(bool isOption) { m_isOption = isOption; }
    bool isOption() const { return m_isOption; }
    void setStockItem(const QVStockItem& item) { m_item = item; }
    // Fills the window from the legs (none: "无止盈止损条件").
    void setStockCondModel(const std::optional<CondOrder>& order);
    const CondOrder& stockCondModel() const { return m_order; }
    void setIdentifier(qint64 identifier) { m_identifier = identifier; }
    void setAddOrderBlock(AddOrderBlock block) { m_block = std::move(block); }

    // The order price text of a leg: 1 the price itself, 2 "最新价", 3 "买一价", 4 "卖一价".
    static QString condType(const QString& price, int type);
    void setStopLossIsHidden(bool hidden);
    void setStopProfitCondHiddenState(bool hidden);
    void setStopLossCondHiddenState(bool hidden);

    // A button with its tag was pressed.
    void buttonPressed(int tag);

    QLabel* stockLabel() const { return m_stock; }
    // The first and second leg's trigger prices.
    QLabel* profitLabel() const { return m_profitCond; }
    QLabel* lossLabel() const { return m_lossCond; }
    QLabel* profitInfo() const { return m_profitInfo; }
    QLabel* profitPriTit() const { return m_profitPriTit; }
    QLabel* profitPriTxt() const { return m_profitPri; }
    QLabel* lossInfo() const { return m_lossInfo; }
    QLabel* lossPriTit() const { return m_lossPriTit; }
    QLabel* lossPriTxt() const { return m_lossPri; }
    QLabel* afbfTit() const { return m_afbfTit; }
    QLabel* afbfTxt() const { return m_afbfTxt; }
    QLabel* dealNumInfo() const { return m_numInfo; }
    QLabel* numTxt() const { return m_num; }
    int condTitTopMargin() const { return m_topMargin; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColors();
    void fillLeg(bool firstBlock, const std::string& type, const std::string& value, const std::string& price,
                 int priceType);
    void layoutViews();

    bool m_isOption = false;
    QVStockItem m_item;
    CondOrder m_order;
    qint64 m_identifier = 0;
    int m_topMargin = 5;
    AddOrderBlock m_block;
    QLabel* m_stock = nullptr;
    QLabel* m_afbfTit = nullptr;
    QLabel* m_afbfTxt = nullptr;
    QLabel* m_profitInfo = nullptr;
    QLabel* m_profitCond = nullptr;
    QLabel* m_profitPriTit = nullptr;
    QLabel* m_profitPri = nullptr;
    QLabel* m_lossInfo = nullptr;
    QLabel* m_lossCond = nullptr;
    QLabel* m_lossPriTit = nullptr;
    QLabel* m_lossPri = nullptr;
    QLabel* m_numInfo = nullptr;
    QLabel* m_num = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_close = nullptr;
};
