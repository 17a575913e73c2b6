/*
 * Passes the hosts' security, show type and refresh calls on to one panel, chosen by orientation
 * at construction.
 */
#include "quote/modules/QVBrokerQueueArea.h"

#include "quote/broker/TradingBrokersVC.h"

QVBrokerQueueArea::QVBrokerQueueArea(bool isVertical, QWidget* parent) : QWidget(parent), m_isVertical(isVertical)
{
    setObjectName(QStringLiteral("QVBrokerQueueArea"));
    if (isVertical)
        m_panel = new QVTradeBrokerVC(true, this);
    else
        m_panel = new TradingBrokersVC(this);
}

void QVBrokerQueueArea::setStockItem(const QVStockItem& stock)
{
    m_stock = stock;
    m_panel->setStockItem(stock);
}

void QVBrokerQueueArea::setBrokerShowType(qint64 type)
{
    m_panel->setBrokerShowType(type);
}

qint64 QVBrokerQueueArea::brokerShowType() const
{
    return m_panel->brokerShowType();
}

void QVBrokerQueueArea::refreshBrokerData()
{
    // Counts the requests made through this area, whatever the panel does with them.
    ++m_refreshCount;
    m_panel->refreshBrokerData();
}

void QVBrokerQueueArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the panel, so without this it would keep its old size.
    m_panel->setGeometry(rect());
}
