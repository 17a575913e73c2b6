#pragma once

#include "data/security/QVStockItem.h"

#include <QWidget>

#include <optional>

class BrokerQueuePanel;

// The broker queue inside the quote modules and quote panels: the side-by-side panel, or the
// vertical one (asks above bids), filling the area. Keeps the security and the show type (0 list,
// 1 grid) its hosts hand to it, so the hosts' layout and saved records read them back.
class QVBrokerQueueArea : public QWidget {
    Q_OBJECT
public:
    explicit QVBrokerQueueArea(bool isVertical, QWidget* parent = nullptr);

    bool isVertical() const { return m_isVertical; }
    void setStockItem(const QVStockItem& stock);
    const std::optional<QVStockItem>& stockItem() const { return m_stock; }
    void setBrokerShowType(qint64 type);
    qint64 brokerShowType() const;
    // The hosts' periodic refresh.
    void refreshBrokerData();
    int refreshCount() const { return m_refreshCount; }
    BrokerQueuePanel* panel() const { return m_panel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_isVertical = false;
    std::optional<QVStockItem> m_stock;
    int m_refreshCount = 0;
    BrokerQueuePanel* m_panel = nullptr;
};
