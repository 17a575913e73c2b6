/*
 * Keeps a banner and a depth book as children of one widget and shows exactly one of them.
 * choose() decides from the current user's rights, at construction and again on each permission
 * notification. The security is remembered while the banner is up, so the book can be loaded the
 * moment it appears. A height change reaches the page through heightChanged, and the book's own
 * height counts only while the book is shown.
 */
#include "quote/QVDepthBookSlot.h"

#include "core/base/QVNotificationCenter.h"
#include "quote/QVDepthBookerSwithVC.h"
#include "quote/QVDepthOrderBookVC.h"

QVDepthBookSlot::QVDepthBookSlot(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("depthOrderBookSlot"));
    m_banner = new QVDepthBookerSwithVC(this);
    m_book = new QVDepthOrderBookVC(false, this);
    m_book->lvlChangedBlock = [this](double h) {
        if (!showsBanner() && heightChanged)
            heightChanged(h);
    };
    QVNotificationCenter::defaultCenter().addObserver(this, USDepthBookData::kPermissionChange,
                                                      [this](const QVNotification&) { choose(); });
    choose();
}

QVDepthBookSlot::~QVDepthBookSlot()
{
    // The book is a child widget and outlives this body, so its callback must let go of the slot
    // first.
    m_book->lvlChangedBlock = nullptr;
}

bool QVDepthBookSlot::showsBanner() const
{
    return m_bannerShown;
}

double QVDepthBookSlot::wantedHeight() const
{
    return showsBanner() ? kBannerHeight : m_book->wantedHeight();
}

void QVDepthBookSlot::refreshWithStock(const QVStockItem& stock, bool forceReload)
{
    m_stock = QVStockItem::itemWithItem(stock);
    if (!showsBanner())
        m_book->refreshWithStock(&m_stock, forceReload);
}

void QVDepthBookSlot::dealBestPriceWithBuyPrice(double buy, double sell)
{
    m_book->dealBestPriceWithBuyPrice(buy, sell);
}

void QVDepthBookSlot::choose()
{
    const bool banner = QVDepthBookerSwithVC::shouldShowDepthBookSwitchView();
    const bool was = m_bannerShown;
    m_bannerShown = banner;
    m_banner->setVisible(banner);
    m_book->setVisible(!banner);
    if (banner)
        m_banner->reloadTipsData();
    else if (!m_stock.securityCode().isEmpty())
        m_book->refreshWithStock(&m_stock, false);
    // m_bannerShown starts as true, so a first choice of the banner counts as no change.
    if (heightChanged && was != banner)
        heightChanged(wantedHeight());
}

void QVDepthBookSlot::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At the banner's height of 93, an inset of 10 above and below leaves 73 for it.
    m_banner->setGeometry(rect().adjusted(kBannerInset, kBannerInset, -kBannerInset, -kBannerInset));
    m_book->setGeometry(rect());
}
