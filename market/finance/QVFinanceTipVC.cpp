/*
 * Shows the figures of one report period as a small panel and forwards pointer moves to its
 * delegate. setIndex turns the selected period into a title and rows, and paintEvent draws only
 * those, so a new type or list shows nothing new until setIndex is called again.
 */
#include "market/finance/QVFinanceTipVC.h"

#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>

QVFinanceTipVC* QVFinanceTipVC::createFinanceTipWindowWithMarketType(qint64 marketType)
{
    auto* tip = new QVFinanceTipVC;
    tip->setMarketType(marketType);
    return tip;
}

QVFinanceTipVC::QVFinanceTipVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVFinanceTipVC"));
    setMouseTracking(true);
    qv::followTheme(this);
}

void QVFinanceTipVC::setIndex(int index)
{
    m_index = index;
    if (m_dataArray.isEmpty())
        return; // the tip keeps what it showed
    // The old panel is dropped before the range check, so an index or type out of range leaves
    // just background and border.
    m_shownPanel = -1;
    m_rows.clear();
    m_title.clear();
    if (index < 0 || index >= m_dataArray.size() || m_financeType < 0 || m_financeType > 2) {
        update();
        return;
    }
    const qv::FinanceChartModel::Period& p = m_dataArray[index];
    m_shownPanel = m_financeType;
    m_title = qv::FinanceChartModel::tipTitle(p);
    m_rows = qv::FinanceChartModel::tipRows(m_financeType, p);
    update();
}

void QVFinanceTipVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_newsStockPFTips_bg")));
    p.setPen(qv::skinColor(QStringLiteral("kTheme_f_main")));
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (m_shownPanel < 0)
        return;
    QFont f;
    qv::setFontPixels(f, 10);
    p.setFont(f);
    const QColor main = qv::skinColor(QStringLiteral("kTheme_t_main"));
    p.setPen(main);
    p.drawText(QRectF(8, 4, width() - 16, 18), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    // Rows start at 24 and step by 22, so the first three lie at 24, 46 and 68, below the title.
    double y = 24;
    for (const auto& row : m_rows) {
        p.fillRect(QRectF(8, y + 6, 6, 6), row.color);
        p.setPen(row.color);
        p.drawText(QRectF(18, y, 80, 18), Qt::AlignLeft | Qt::AlignVCenter, row.title);
        p.setPen(main);
        // The value box ends 8 short of the right edge, matching the left margin. Unclipped and
        // right-aligned, a long value runs out to the left instead of being cut.
        p.drawText(QRectF(90, y, width() - 98, 18), Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, row.value);
        y += 22;
    }
}

void QVFinanceTipVC::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (m_delegate)
        m_delegate->financeTipMouseMoved(event->globalPosition());
}
