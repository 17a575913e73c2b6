#pragma once

#include "data/security/QVStockItem.h"

#include <QWidget>

#include <optional>

// The place of the Hong Kong broker queue inside the quote modules and quote panels: a titled
// area that keeps the security and the show type (0 list, 1 grid) its hosts hand to it, so the
// hosts' layout and saved records work the same once the queue itself is built into it.
class QVBrokerQueueArea : public QWidget {
    Q_OBJECT
public:
    explicit QVBrokerQueueArea(bool isVertical, QWidget* parent = nullptr);

    bool isVertical() const { return m_isVertical; }
    void setStockItem(const QVStockItem& stock) { m_stock = stock; }
    const std::optional<QVStockItem>& stockItem() const { return m_stock; }
    void setBrokerShowType(qint64 type) { m_showType = type; }
    qint64 brokerShowType() const { return m_showType; }
    // The hosts' periodic refresh; counted, nothing to ask yet.
    void refreshBrokerData() { ++m_refreshCount; }
    int refreshCount() const { return m_refreshCount; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_isVertical = false;
    std::optional<QVStockItem> m_stock;
    qint64 m_showType = 0;
    int m_refreshCount = 0;
};
