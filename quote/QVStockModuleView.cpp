#include "quote/QVStockModuleView.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QPainter>

QVStockModuleView::QVStockModuleView(const QVStockItem& stock, QWidget* parent) : QWidget(parent), m_stock(stock)
{
    setObjectName(QStringLiteral("QVStockModuleView"));
}

QString QVStockModuleView::title() const
{
    return QVLocalizedString("个股");
}

QString QVStockModuleView::description() const
{
    return QVLocalizedString("这里将显示个股详情：报价、分时图与K线图、买卖盘、逐笔成交与资讯。");
}

QString QVStockModuleView::statusText() const
{
    if (m_stock.securityCode().isEmpty())
        return QVLocalizedString("未选择证券");
    return QVLocalizedString("当前证券：%1 %2").arg(m_stock.name(), m_stock.securityCode());
}

void QVStockModuleView::show(const QVStockItem& stock)
{
    const bool other = stock.securityCode() != m_stock.securityCode();
    m_stock = stock;
    update();
    if (m_report)
        m_report(1, QStringLiteral("0"), QString::number(m_chartType), QString::number(m_bottomTabType),
                 QVariant::fromValue(m_stock));
    if (other && m_change)
        m_change(m_stock, true);
}

void QVStockModuleView::refreshDataWithStock(const QVStockItem& stock)
{
    ++m_refreshCount;
    if (stock.securityCode().isEmpty()) {
        update();
        return;
    }
    show(stock);
}

void QVStockModuleView::jumpToFirstMenu(int secondMenu, int thirdMenu, const QVStockItem& stock)
{
    m_chartType = secondMenu;
    m_bottomTabType = thirdMenu;
    ++m_refreshCount;
    show(stock.securityCode().isEmpty() ? m_stock : stock);
}

void QVStockModuleView::BMPRefresh()
{
    ++m_refreshCount;
    update();
}

void QVStockModuleView::saveData() {}

void QVStockModuleView::paintEvent(QPaintEvent*)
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
               statusText() + u'\n' + description() + u'\n' + QVLocalizedString("此模块正在建设中。"));
}
