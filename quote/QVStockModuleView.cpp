/*
 * Forwards the main window's calls to one owned detail page that fills the widget, and hands the
 * page's security changes back through a callback. Each refresh or jump raises a counter first. A
 * stock with an empty security code goes to the page as a null pointer, so the page gets no new
 * security instead of an empty item.
 */
#include "quote/QVStockModuleView.h"

#include <QResizeEvent>

QVStockModuleView::QVStockModuleView(const QVStockItem& stock, QWidget* parent)
    : QWidget(parent), m_page(std::make_unique<QVStockDetailVC>(stock, this))
{
    setObjectName(QStringLiteral("QVStockModuleView"));
    m_page->setDetailDelegate(this);
}

QVStockModuleView::~QVStockModuleView()
{
    // The page must stop calling this view before its members go; without a parent, m_page alone
    // owns the page.
    m_page->setDetailDelegate(nullptr);
    m_page->setParent(nullptr);
}

void QVStockModuleView::setPageCacheReport(PageCacheReport report)
{
    m_page->setPageCacheReport(std::move(report));
}

void QVStockModuleView::refreshDataWithStock(const QVStockItem& stock)
{
    ++m_refreshCount;
    m_page->refreshDataWithStock(stock.securityCode().isEmpty() ? nullptr : &stock);
}

void QVStockModuleView::jumpToFirstMenu(int secondMenu, int thirdMenu, const QVStockItem& stock)
{
    ++m_refreshCount;
    m_page->jumpToFirstMenu(secondMenu, thirdMenu, stock.securityCode().isEmpty() ? nullptr : &stock);
}

void QVStockModuleView::BMPRefresh()
{
    ++m_refreshCount;
    m_page->BMPRefresh();
}

void QVStockModuleView::saveData()
{
    m_page->saveData();
}

bool QVStockModuleView::keyAction(const QString& action)
{
    return m_page->keyAction(action);
}

void QVStockModuleView::stockItemChangeBlock(const QVStockItem& stock, bool needRefreshDealDetailVc)
{
    if (m_change)
        m_change(stock, needRefreshDealDetailVc);
}

void QVStockModuleView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_page->setGeometry(rect());
}
