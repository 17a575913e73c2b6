#pragma once

#include "quote/model/StockNewsFeed.h"

#include <QLabel>
#include <QWidget>

// One cell of a news list of the information bar: the title on the left, the date on the right,
// on the row's (or the selected cell's) background. Mouse events go to the list below it.
class StockNewsCell : public QWidget {
    Q_OBJECT
public:
    explicit StockNewsCell(QWidget* parent = nullptr);
    void setItem(const QVNewsItem* item, const QColor& text, const QColor& background);
    QLabel* txtTitle() const { return m_title; }
    QLabel* txtTime() const { return m_time; }
    bool isEmptyCell() const { return m_empty; }
    QColor background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_title;
    QLabel* m_time;
    QColor m_background;
    bool m_empty = true;
};
