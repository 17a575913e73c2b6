#pragma once

#include <QWidget>

class QVLabel;

// The separator row of the strike picker, where the underlying's price lies between the listed
// strikes: a dashed line from the left to the label "价格". Owned by the picker.
class QVOptAnaPriceSepaLineCellView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 10;
    static constexpr int kLineLeft = 9;

    explicit QVOptAnaPriceSepaLineCellView(QWidget* parent = nullptr);
    QVLabel* priceLabel() const { return m_priceLabel; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QVLabel* m_priceLabel = nullptr;
};
