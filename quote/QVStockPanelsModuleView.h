#pragma once

#include "data/security/QVStockItem.h"

#include <QWidget>

#include <functional>
#include <optional>

// The multi-stock panels page of the stock module until the panels page exists: it names the page,
// the security of its selected panel and what will appear. A double click reports the selected
// panel's security (or none) like the finished page will. The main window owns it.
class QVStockPanelsModuleView : public QWidget {
    Q_OBJECT
public:
    using DoubleClick = std::function<void(const std::optional<QVStockItem>& stock)>;

    explicit QVStockPanelsModuleView(QWidget* parent = nullptr);

    void setDoubleClickBlock(DoubleClick block) { m_doubleClick = std::move(block); }
    // Reloads every panel.
    void refreshStockPanels();
    // Puts the security into the selected panel.
    void jumpStockPanelsRefreshData(const QVStockItem& stock);
    // The selected panel's security; none while the panel is empty.
    const std::optional<QVStockItem>& stockItem() const { return m_stock; }
    int refreshCount() const { return m_refreshCount; }
    QString title() const;
    QString description() const;
    QString statusText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    DoubleClick m_doubleClick;
    std::optional<QVStockItem> m_stock;
    int m_refreshCount = 0;
};
