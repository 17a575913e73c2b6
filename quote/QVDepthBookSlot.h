#pragma once

// The stock page's place for the US depth book: the offer banner while the user cannot see the
// book yet, the book otherwise, switched whenever the depth-book right or the offer changes. The
// page hands it the security and its order book's best prices and lays it out at the height it
// asks for.

#include "data/security/QVStockItem.h"

#include <QWidget>

#include <functional>

class QVDepthBookerSwithVC;
class QVDepthOrderBookVC;

class QVDepthBookSlot : public QWidget {
    Q_OBJECT
public:
    // The banner's band: 73 points inset 10 on every side.
    static constexpr double kBannerHeight = 93;
    static constexpr int kBannerInset = 10;

    explicit QVDepthBookSlot(QWidget* parent = nullptr);
    ~QVDepthBookSlot() override;

    void refreshWithStock(const QVStockItem& stock, bool forceReload = false);
    void dealBestPriceWithBuyPrice(double buy, double sell);
    // The height wanted now (the banner's, or the book's) and the page's callback on a change.
    double wantedHeight() const;
    std::function<void(double height)> heightChanged;

    bool showsBanner() const;
    QVDepthOrderBookVC* book() const { return m_book; }
    QVDepthBookerSwithVC* banner() const { return m_banner; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void choose();

    QVDepthOrderBookVC* m_book = nullptr;
    QVDepthBookerSwithVC* m_banner = nullptr;
    QVStockItem m_stock;
    bool m_bannerShown = true;
};
