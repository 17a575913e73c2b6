#pragma once

#include "data/security/QVStockItem.h"

#include <QString>
#include <QWidget>

#include <optional>

// A tool window of the main window whose own screen belongs to a later part of the program: it
// carries its title, its size and the security it was opened for, and counts the refreshes the
// dialog router asks of it, so the router's reuse, placement, following of the selection and
// clean-up behave as they will with the real screen. Owned by the dialog router.
class QVAuxWindow : public QWidget {
    Q_OBJECT
public:
    QVAuxWindow(const QString& title, const QSize& size, QWidget* parent = nullptr);
    ~QVAuxWindow() override;

    void setStockItem(const std::optional<QVStockItem>& stock);
    std::optional<QVStockItem> stockItem() const { return m_stock; }
    // A free line under the security (a tab, an order type, a page address).
    void setDetail(const QString& detail);
    QString detail() const { return m_detail; }
    void refreshData() { ++m_refreshes; update(); }
    int refreshes() const { return m_refreshes; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QVStockItem> m_stock;
    QString m_detail;
    int m_refreshes = 0;
};
