#include "trade/QVTradeModuleView.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QPainter>

QVTradeModuleView::QVTradeModuleView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVTradeModuleView"));
}

QString QVTradeModuleView::title() const
{
    return QVLocalizedString("交易");
}

QString QVTradeModuleView::description() const
{
    return QVLocalizedString("这里将显示交易账户的资产与持仓、下单、改单撤单和当日委托与成交。");
}

void QVTradeModuleView::refreshJumpTradeData(const QVStockItem& stock, bool timeRefresh)
{
    ++m_refreshCount;
    if (!timeRefresh && !stock.securityCode().isEmpty())
        m_stock = stock;
    update();
}

void QVTradeModuleView::clickLoginTrade()
{
    ++m_refreshCount;
}

void QVTradeModuleView::paintEvent(QPaintEvent*)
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
    QString text = description();
    if (!m_stock.securityCode().isEmpty())
        text.prepend(QVLocalizedString("当前证券：%1 %2").arg(m_stock.name(), m_stock.securityCode()) + u'\n');
    p.drawText(area.adjusted(0, 44, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               text + u'\n' + QVLocalizedString("此模块正在建设中。"));
}
