#pragma once

#include "quote/model/StockNewsFeed.h"

#include <QLabel>
#include <QWidget>

// A row of the news reader's list: the title over its date on a light row with a separator
// along the bottom. Its colours are fixed: the reader list does not follow the skin.
class QVStockNewsCell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 59;
    explicit QVStockNewsCell(QWidget* parent = nullptr);
    void setModel(const QVNewsItem& item);
    const QVNewsItem& model() const { return m_model; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* timeLabel() const { return m_time; }
    void setIsChoosed(bool chosen);
    bool isChoosed() const { return m_chosen; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QVNewsItem m_model;
    QLabel* m_title;
    QLabel* m_time;
    bool m_chosen = false;
};
