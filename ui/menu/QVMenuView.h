#pragma once

#include <QPointer>
#include <QWidget>

// The content of the drawn menu: a dark rounded panel (radius 10, "#344257") that stacks the
// menu's rows from y 5 downwards in list order. Rows are its child widgets; QVMenu keeps the order.
class QVMenuView : public QWidget {
    Q_OBJECT
public:
    explicit QVMenuView(QWidget* parent = nullptr);

    static constexpr int kMargin = 5;
    static constexpr double kRadius = 10;

    // Places `items` one below the other from y 5, each as wide as the view.
    void stack(const QList<QWidget*>& items);

    // A popover of the owner's shown beside the menu (not owned; nothing in the menu sets it).
    QWidget* popover() const { return m_popover; }
    void setPopover(QWidget* popover) { m_popover = popover; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<QWidget> m_popover;
};
