/*
 * Shows one chosen security as two stacked charts with a ranking under them. setStockItem is where
 * a security enters: it stores the item, hands it to both charts and then shows or hides the
 * ranking, and hqPermissionSwitch sends the stored item through it again. Nothing is stored before
 * the first call, so stockItem() can be empty while the charts already show their own default
 * security.
 */
#include "analysis/ccass/QVParticipantRightChartViewController.h"

#include "data/session/UserModel.h"
#include "market/sectors/IndexStockList.h"
#include "ui/controls/QVThemeColor.h"

#include <QPainter>

QVParticipantRightChartViewController::QVParticipantRightChartViewController(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVParticipantRightChartViewController"));
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    fsChartVc();
    dayChartVc();
    sameIndustryView()->hide();
    // The children must exist by now, as layoutViews uses their pointers without a check.
    layoutViews();
    m_permissionToken = QVNotificationCenter::defaultCenter().addObserver(
        this, kHqPermissionSwitch, [this](const QVNotification& n) { hqPermissionSwitch(n); });
}

QVParticipantRightChartViewController::~QVParticipantRightChartViewController()
{
    // The observer's lambda holds a bare this, so it must not outlive the panel.
    QVNotificationCenter::defaultCenter().removeObserver(m_permissionToken);
}

QVParticipantRightKlineViewController* QVParticipantRightChartViewController::fsChartVc()
{
    if (!m_fsChartVc)
        m_fsChartVc = new QVParticipantRightKlineViewController(0, this);
    return m_fsChartVc;
}

QVParticipantRightKlineViewController* QVParticipantRightChartViewController::dayChartVc()
{
    if (!m_dayChartVc)
        m_dayChartVc = new QVParticipantRightKlineViewController(2, this);
    return m_dayChartVc;
}

IndexStockList* QVParticipantRightChartViewController::sameIndustryView()
{
    if (!m_sameIndustryView) {
        m_sameIndustryView = new IndexStockList(1, this);
        m_sameIndustryView->setModuleViewType(0);
    }
    return m_sameIndustryView;
}

bool QVParticipantRightChartViewController::showsSameIndustry(const QVStockItem& item)
{
    return UserModel::currentUser().canReadLv2() && item.stockType() == 0;
}

void QVParticipantRightChartViewController::setStockItem(const QVStockItem& item)
{
    // No security (a host's list without rows): the charts keep the last one.
    if (item.securityCode().isEmpty())
        return;
    // hqPermissionSwitch passes the stored item itself, so item may be the same object as
    // m_stockItem here.
    m_stockItem = item;
    fsChartVc()->setStockItem(item);
    dayChartVc()->setStockItem(item);
    if (!showsSameIndustry(item)) {
        sameIndustryView()->hide();
        return;
    }
    sameIndustryView()->show();
    sameIndustryView()->refreshWithStock(item);
}

void QVParticipantRightChartViewController::hqPermissionSwitch(const QVNotification& n)
{
    QVariant object = n.userInfo.value(QStringLiteral("object"));
    // Without an "object" entry, a map of exactly one entry supplies its value whatever its key.
    if (!object.isValid() && n.userInfo.size() == 1)
        object = n.userInfo.cbegin().value();
    // Only the lowest bit counts: 3 passes, 2 does not, and a missing value converts to 0 and
    // stops here.
    if (!(object.toLongLong() & 1) || !m_stockItem)
        return;
    setStockItem(*m_stockItem);
}

void QVParticipantRightChartViewController::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutViews();
}

void QVParticipantRightChartViewController::layoutViews()
{
    const int w = width();
    m_fsChartVc->setGeometry(0, 0, w, kChartHeight);
    m_dayChartVc->setGeometry(0, kChartHeight, w, kChartHeight);
    // At a height of 600 the ranking starts at 468 and gets 132 points; at 468 or less it gets
    // none.
    m_sameIndustryView->setGeometry(0, 2 * kChartHeight, w, std::max(0, height() - 2 * kChartHeight));
}

void QVParticipantRightChartViewController::paintContent(QPainter& painter)
{
    painter.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_f_main")), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
