#pragma once

#include <QWidget>

class QVLabel;

// One period box under the multi-day net-inflow chart: the period's title ("近5日" ...) over the
// net inflow summed over it. The chart sets both texts and colours; the box only holds them.
class QVDayFlowInOutView : public QWidget {
    Q_OBJECT
public:
    static QVDayFlowInOutView* dayFlowInOutView(QWidget* parent = nullptr);
    explicit QVDayFlowInOutView(QWidget* parent = nullptr);

    QVLabel* titleLabel() const { return m_titleLabel; }
    QVLabel* valueLabel() const { return m_valueLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVLabel* m_titleLabel = nullptr;
    QVLabel* m_valueLabel = nullptr;
};
