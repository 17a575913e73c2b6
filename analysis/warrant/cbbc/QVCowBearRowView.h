#pragma once

#include <QWidget>

#include <functional>

// One row of the CBBC street distribution table around its cell: the default, hover and
// selected backgrounds (the table draws no system selection) and the click that selects it.
class QVCowBearRowView : public QWidget {
    Q_OBJECT
public:
    QVCowBearRowView(int row, QWidget* cell, QWidget* parent = nullptr);

    int row() const { return m_row; }
    QWidget* cell() const { return m_cell; }
    bool isChosen() const { return m_chosen; }
    void setChosen(bool chosen);
    std::function<void(int row)> clicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int m_row;
    QWidget* m_cell;
    bool m_chosen = false;
    bool m_hover = false;
};
