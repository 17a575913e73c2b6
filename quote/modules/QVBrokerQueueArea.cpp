#include "quote/modules/QVBrokerQueueArea.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVThemeColor.h"

#include <QPainter>

QVBrokerQueueArea::QVBrokerQueueArea(bool isVertical, QWidget* parent) : QWidget(parent), m_isVertical(isVertical)
{
    setObjectName(QStringLiteral("QVBrokerQueueArea"));
    qv::followTheme(this);
}

void QVBrokerQueueArea::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    const QRect title(0, 0, width(), 24);
    p.fillRect(title, qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
    QFont f = p.font();
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(qv::skinColor(QStringLiteral("kTheme_t_main")));
    p.drawText(title.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, QVLocalizedString("经纪队列"));
    p.setPen(qv::skinColor(QStringLiteral("kTheme_t_secondary")));
    p.drawText(rect().adjusted(0, title.height(), 0, 0), Qt::AlignCenter, QVLocalizedString("暂无数据"));
}
