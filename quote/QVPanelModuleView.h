#pragma once

#include "data/security/QVStockItem.h"

#include <QWidget>

// The panel module's workspace in the main window until the custom panel workspace exists: it
// names the module, the security of its stock card and what will appear. The main window owns it.
class QVPanelModuleView : public QWidget {
    Q_OBJECT
public:
    explicit QVPanelModuleView(QWidget* parent = nullptr);

    // The 3-second refresh of the trade cards.
    void refreshJumpPanelModuleData();
    // Shows the security in the stock-detail card.
    void createOrRefreshStockMarketWithStockItem(const QVStockItem& stock);

    const QVStockItem& stockItem() const { return m_stock; }
    int refreshCount() const { return m_refreshCount; }
    QString title() const;
    QString description() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVStockItem m_stock;
    int m_refreshCount = 0;
};
