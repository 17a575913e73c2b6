#pragma once

// A small window, kept above normal windows, that shows the US depth book of one security on its
// own with scrolling tables. One per dialog router, reused for every security.

#include "data/security/QVStockItem.h"

#include <QWidget>

class QVDepthOrderBookVC;
class QVLabel;

class QVDepthOrderBookWC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTitleBarHeight = 24;

    explicit QVDepthOrderBookWC(QWidget* parent = nullptr);
    ~QVDepthOrderBookWC() override;

    // Shows a security (none: reloads the one shown); the options and exchange choices stay.
    void refreshWithStock(const QVStockItem* stock);

    QVDepthOrderBookVC* depthOrderVc() const { return m_book; }
    QWidget* winTitleBar() const { return m_titleBar; }
    QVLabel* lblWinTitle() const { return m_title; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVDepthOrderBookVC* m_book = nullptr;
    QWidget* m_titleBar = nullptr;
    QVLabel* m_title = nullptr;
};
