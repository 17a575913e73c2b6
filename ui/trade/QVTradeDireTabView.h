#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

// The pair of buy and sell tabs at the top of an order form. A click draws the chosen side and
// tells the owner through tradeDireChangeBlock; the owner follows a side chosen elsewhere with
// selectTabWithType, which draws without telling. The chosen tab lies on top so that its border
// shows where the two overlap. Starts on buy.
class QVTradeDireTabView : public QWidget {
    Q_OBJECT
public:
    explicit QVTradeDireTabView(QWidget* parent = nullptr);

    using DireChangeBlock = std::function<void(bool isBuy)>;
    void setTradeDireChangeBlock(DireChangeBlock block) { m_block = std::move(block); }
    void selectTabWithType(bool isBuy);
    bool isBuySelected() const { return m_isBuy; }
    QPushButton* buyBtn() const { return m_buyBtn; }
    QPushButton* sellBtn() const { return m_sellBtn; }
    // The click of a tab (the buttons are wired to it).
    void buySellDireChange(QPushButton* sender);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUpUI(bool isBuy);
    static void setBtnUIWithBtn(QPushButton* button, const QColor& bgColor, const QColor& borderColor,
                                const QColor& textColor);

    QPushButton* m_buyBtn = nullptr;
    QPushButton* m_sellBtn = nullptr;
    DireChangeBlock m_block;
    bool m_isBuy = true;
};
