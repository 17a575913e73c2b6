#pragma once

#include "data/security/QVStockItem.h"
#include "proto/cond_order.pb.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The details of the take-profit/stop-loss order attached to a stock order: the security, the
// two triggers, and the buttons to remove the attached order (click type 1) or close (0). The
// buttons report through the action callback; the window decides nothing. One per order list,
// reused for every row; main thread only.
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
    void setStockItem(const QVStockItem& item);
    void setStockCondModel(const CondOrder& order);
    const CondOrder& stockCondModel() const { return m_order; }
    void setIdentifier(qint64 identifier) { m_identifier = identifier; }
    void setAddOrderBlock(AddOrderBlock block) { m_block = std::move(block); }

    // A button with its tag was pressed.
    void buttonPressed(int tag);

    QLabel* stockLabel() const { return m_stock; }
    QLabel* profitLabel() const { return m_profit; }
    QLabel* lossLabel() const { return m_loss; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshTexts();

    bool m_isOption = false;
    QVStockItem m_item;
    CondOrder m_order;
    qint64 m_identifier = 0;
    AddOrderBlock m_block;
    QLabel* m_stock = nullptr;
    QLabel* m_profit = nullptr;
    QLabel* m_loss = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_close = nullptr;
};
