#include "quote/QVPanelModuleView.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QPainter>

QVPanelModuleView::QVPanelModuleView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVPanelModuleView"));
}

QString QVPanelModuleView::title() const
{
    return QVLocalizedString("面板");
}

QString QVPanelModuleView::description() const
{
    return QVLocalizedString("这里将显示可自由组合的行情、个股详情与交易卡片。");
}

void QVPanelModuleView::refreshJumpPanelModuleData()
{
    ++m_refreshCount;
}

void QVPanelModuleView::createOrRefreshStockMarketWithStockItem(const QVStockItem& stock)
{
    m_stock = stock;
    update();
}

void QVPanelModuleView::paintEvent(QPaintEvent*)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    QPainter p(this);
    p.fillRect(rect(), skin.colorForName(QStringLiteral("kTheme_kmain_bg2")));
    const QRect area = rect().adjusted(40, 40, -40, -40);
    QFont f = font();
    f.setPointSizeF(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(skin.colorForName(QStringLiteral("kTheme_t_main")));
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop, title());
    f.setPointSizeF(13);
    f.setBold(false);
    p.setFont(f);
    p.setPen(skin.colorForName(QStringLiteral("kTheme_t_left")));
    p.drawText(area.adjusted(0, 44, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               description() + u'\n' + QVLocalizedString("此模块正在建设中。"));
}
