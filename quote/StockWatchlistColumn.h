#pragma once

#include "data/security/QVStockItem.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace qv {

// The left column of the single-stock page until the compact watchlist exists: the user's
// watchlist (the all-stocks group) as a list of codes and names with the page's security marked;
// a click shows that security. It follows the watchlist manager's "groups loaded or changed"
// notification.
class StockWatchlistColumn : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 28;
    static constexpr int kTitleHeight = 30;

    explicit StockWatchlistColumn(QWidget* parent = nullptr);
    ~StockWatchlistColumn() override;

    void setClickBlock(std::function<void(const QVStockItem&)> block) { m_click = std::move(block); }
    void selectStockChanged(const QVStockItem& stock);
    void refreshAllStock();
    const QList<QVStockItem>& stocks() const { return m_stocks; }
    QString selectedCode() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QList<QVStockItem> m_stocks;
    QString m_selected;
    std::function<void(const QVStockItem&)> m_click;
};

} // namespace qv
