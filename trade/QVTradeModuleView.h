#pragma once

#include "data/security/QVStockItem.h"

#include <QWidget>

// The trade module's workspace in the main window until the trade workspace exists: it names the
// module, the security it was asked to trade and what will appear. The main window owns it.
class QVTradeModuleView : public QWidget {
    Q_OBJECT
public:
    explicit QVTradeModuleView(QWidget* parent = nullptr);

    // Shows the security in the order ticket (timeRefresh: the 3-second refresh, no security).
    void refreshJumpTradeData(const QVStockItem& stock, bool timeRefresh);
    // The tab came on screen: refreshes the shown account tab.
    void clickLoginTrade();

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
