/*
 * Centres a fixed 220 by 120 panel in the overlay and places an icon and a wrapped message on it.
 * The children are created once in the constructor, and every resize works out their geometry
 * again from the overlay's size. The panel is painted in half-transparent black through a draw
 * block.
 */
#include "ui/controls/QVDataTimeOutView.h"

#include "core/base/QVLocalized.h"
#include "core/theme/QVHexColor.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVMobileImgView.h"
#include "ui/controls/QVSkinImage.h"

#include <QPainter>

namespace {
constexpr int kPanelWidth = 220;
constexpr int kPanelHeight = 120;
} // namespace

QVDataTimeOutView::QVDataTimeOutView(QWidget* parent) : QWidget(parent)
{
    m_bgView = new QVBaseView(this);
    m_bgView->setDrawBlock([view = m_bgView](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 128));
        painter.drawRoundedRect(QRectF(view->rect()), 20.0, 20.0);
    });
    m_timeoutImgView = new QVMobileImgView(this);
    m_timeoutImgView->setImage(qv::commonImage(QStringLiteral("QVCommon_dataTimeOut")));
    m_tipLabel = new QVLabel(QVLocalizedString("数据加载超时，请稍后再试"), this);
    m_tipLabel->setTextColor(qv::colorWithHexString(QStringLiteral("#bcc8db")));
    m_tipLabel->setAlignment(Qt::AlignCenter);
    m_tipLabel->setWordWrap(true);
}

QVDataTimeOutView* QVDataTimeOutView::dataTimeOutView(QWidget* parent)
{
    return new QVDataTimeOutView(parent);
}

void QVDataTimeOutView::resizeEvent(QResizeEvent*)
{
    // In a 400 by 300 overlay the panel starts at (90, 90), the icon at (180, 110) and the label
    // at (100, 158). An overlay narrower than the panel gives a negative x, and both sides are cut
    // off evenly.
    const QRect panel((width() - kPanelWidth) / 2, (height() - kPanelHeight) / 2, kPanelWidth, kPanelHeight);
    m_bgView->setGeometry(panel);
    m_timeoutImgView->setGeometry(panel.x() + (kPanelWidth - 40) / 2, panel.y() + 20, 40, 40);
    m_tipLabel->setGeometry(panel.x() + 10, panel.y() + 68, kPanelWidth - 20, 36);
}
