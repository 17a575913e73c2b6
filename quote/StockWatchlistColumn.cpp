/*
 * Mirrors the all-stocks group as its own items and paints them as rows under a title bar. The
 * list is rebuilt whole in the constructor and at each notification from the watchlist manager.
 * The marked row is kept as a security code, not an index, so the mark stays on its security when
 * a rebuild changes the order.
 */
#include "quote/StockWatchlistColumn.h"

#include "core/base/QVLocalized.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "watchlist/model/QVOptionalStocksManager.h"

#include <QMouseEvent>
#include <QPainter>

namespace qv {

namespace {

QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

StockWatchlistColumn::StockWatchlistColumn(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StockWatchlistColumn"));
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification&) { refreshAllStock(); }, QVOptionalStocksManager::kQuerySuccess);
    // The groups may have loaded before this column began to listen, so the list is also filled
    // once here.
    refreshAllStock();
}

StockWatchlistColumn::~StockWatchlistColumn()
{
    // The registered lambda holds this object, so it must be taken out before the object goes.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

void StockWatchlistColumn::refreshAllStock()
{
    // Cleared first, so the column ends up empty when there is no manager or no group.
    m_stocks.clear();
    if (QVOptionalStocksManager* manager = QVOptionalStocksManager::current())
        if (const auto all = manager->allGroup())
            for (const auto& s : all->stockArr)
                if (s)
                    m_stocks << QVStockItem::itemWithItem(*s);
    update();
}

void StockWatchlistColumn::selectStockChanged(const QVStockItem& stock)
{
    // A code that is not in the list is kept too: no row is marked until a rebuild brings it in.
    m_selected = stock.securityCode();
    update();
}

void StockWatchlistColumn::mousePressEvent(QMouseEvent* event)
{
    // A click at y = 90 gives 60 / 28 = 2, the third row. Division rounds towards zero, so y = 20
    // in the title bar would give row 0; the test of y itself below rules that out.
    const int row = (int(event->position().y()) - kTitleHeight) / kRowHeight;
    if (event->position().y() < kTitleHeight || row < 0 || row >= m_stocks.size())
        return;
    m_selected = m_stocks[row].securityCode();
    update();
    if (m_click)
        m_click(m_stocks[row]);
}

void StockWatchlistColumn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), skin("kTheme_kmain_bg"));
    p.fillRect(QRect(0, 0, width(), kTitleHeight), skin("kTheme_kmain_bg2"));
    QFont f = font();
    f.setPointSizeF(13);
    f.setBold(true);
    p.setFont(f);
    p.fillRect(QRect(0, kTitleHeight - 1, width(), 1), skin("kTheme_f_main"));
    p.setPen(skin("kTheme_module_tit"));
    p.drawText(QRect(12, 0, width() - 24, kTitleHeight), Qt::AlignVCenter | Qt::AlignLeft, QVLocalizedString("自选股"));
    f.setBold(false);
    f.setPointSizeF(12);
    p.setFont(f);
    if (m_stocks.isEmpty()) {
        p.setPen(skin("kTheme_t_explain"));
        p.drawText(QRect(12, kTitleHeight + 8, width() - 24, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   QVLocalizedString("暂无自选股"));
        return;
    }
    for (int i = 0; i < m_stocks.size(); ++i) {
        const QRect r(0, kTitleHeight + i * kRowHeight, width(), kRowHeight);
        // Rows run downwards, so the first one below the widget ends the loop.
        if (r.top() > height())
            break;
        const bool selected = m_stocks[i].securityCode() == m_selected;
        if (selected)
            p.fillRect(r, skin("kTheme_btnc_down2"));
        p.setPen(selected ? skin("kTheme_t_white") : skin("kTheme_t_main"));
        p.drawText(r.adjusted(12, 0, -12, 0), Qt::AlignVCenter | Qt::AlignLeft, m_stocks[i].name());
        p.setPen(selected ? skin("kTheme_t_white") : skin("kTheme_t_secondary"));
        p.drawText(r.adjusted(12, 0, -12, 0), Qt::AlignVCenter | Qt::AlignRight, m_stocks[i].codeShowed());
    }
}

} // namespace qv
