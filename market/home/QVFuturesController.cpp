#include "market/home/QVFuturesController.h"

#include "market/QVBaseMarketListVC.h"

#include <QResizeEvent>

QVFuturesController* QVFuturesController::futuresVcWithType(int type, QWidget* parent)
{
    return new QVFuturesController(type, parent);
}

QVFuturesController::QVFuturesController(int type, QWidget* parent) : QWidget(parent), m_type(type)
{
    setObjectName(QStringLiteral("QVFuturesController"));
    m_list = new QVBaseMarketListVC(this);
    m_list->setObjectName(QStringLiteral("futuresList"));
    m_list->setDelegate(this);
    m_list->setStockListType(listTypeOf(type));
}

QVFuturesController::~QVFuturesController() = default;

qint64 QVFuturesController::listTypeOf(int futuresType)
{
    switch (futuresType) {
    case 1: return 4000;
    case 2: return 4400;
    default: return 4200;
    }
}

void QVFuturesController::setRequestSender(QVBaseMarketListModel::RequestSender sender)
{
    m_list->listModel().setRequestSender(std::move(sender));
}

void QVFuturesController::threeSecondRereshEvent()
{
    if (isVisible())
        m_list->threeSecondEvent();
}

void QVFuturesController::sendData(const QVariantMap& data)
{
    if (m_delegate)
        m_delegate->futuresSendData(data);
}

void QVFuturesController::refreshLayoutRightView(bool)
{
}

void QVFuturesController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_requested) {
        m_requested = true;
        m_list->setIsFirstIn(true);
        m_list->requestStockFundationInfoList();
    }
    // The page wants the right panel each time it is shown.
    if (m_delegate)
        m_delegate->futuresRefreshLayoutRightView(true);
}

void QVFuturesController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_list->setGeometry(rect());
}
