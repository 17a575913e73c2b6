// The direction cell of the underlying's row: buy and sell tabs; a click reports the side (YES
// buy) through tradeDireChangeBlock.
#pragma once

#include <QWidget>

#include <functional>

class QVTradeDireTabView;

class QVOptionCombinDirectionCellView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabWidth = 60;
    static constexpr int kTabHeight = 20;

    explicit QVOptionCombinDirectionCellView(QWidget* parent = nullptr);
    QVTradeDireTabView* tabVc() const { return m_tabVc; }
    // Shows the side without calling back.
    void selectTabWithType(bool isBuy);
    void setTradeDireChangeBlock(std::function<void(bool isBuy)> block) { m_tradeDireChangeBlock = std::move(block); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVTradeDireTabView* m_tabVc = nullptr;
    std::function<void(bool)> m_tradeDireChangeBlock;
};
