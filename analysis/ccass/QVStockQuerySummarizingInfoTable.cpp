#include "analysis/ccass/QVStockQuerySummarizingInfoTable.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVThemeColor.h"

#include <QPainter>

QVSummarizingInfoTableViewContrller::QVSummarizingInfoTableViewContrller(quint64 vcType, QWidget* parent)
    : QVBaseView(parent), m_vcType(vcType)
{
    if (vcType == 0) {
        m_title = QVLocalizedString("汇总概览");
        m_columns = {{QStringLiteral("brokerCode"), 150, QVLocalizedString("股东类型")},
                     {QStringLiteral("holdingCount"), 120, QVLocalizedString("持股数")},
                     {QStringLiteral("holdingPercent"), 75, QVLocalizedString("占比")}};
    } else {
        m_title = vcType == 1 ? QVLocalizedString("非中央结算系统转出") : QVLocalizedString("非市场操作转仓");
        m_columns = {{QStringLiteral("brokerCode"), 160, QVLocalizedString("股东类型")},
                     {QStringLiteral("holdingCount"), 168, QVLocalizedString("持股数")}};
    }
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    qv::followTheme(this);
}

void QVSummarizingInfoTableViewContrller::setDataArray(const QList<QVSummarizingInfoModel>& rows)
{
    m_dataArray = rows;
    update();
}

void QVSummarizingInfoTableViewContrller::setDateWithDateString(const QString& date)
{
    if (date.isEmpty())
        return;
    m_subTitle = date;
    update();
}

QString QVSummarizingInfoTableViewContrller::cellText(int column, int row) const
{
    if (row < 0 || row >= m_dataArray.size() || column < 0 || column >= m_columns.size())
        return {};
    const QVSummarizingInfoModel& r = m_dataArray.at(row);
    const QString& id = m_columns.at(column).identifier;
    if (id == u"brokerCode")
        return r.name();
    if (id == u"holdingCount")
        return r.holdingCountShow();
    return r.holdingPersentShow();
}

QRectF QVSummarizingInfoTableViewContrller::rowRect(int row) const
{
    return QRectF(0, kTitleHeight + headerHeight() + row * kRowHeight, width(), kRowHeight);
}

void QVSummarizingInfoTableViewContrller::paintContent(QPainter& p)
{
    const QColor text = qv::skinColor(QStringLiteral("kTheme_t_main"));
    const QColor line = qv::skinColor(QStringLiteral("kTheme_l_grid"));
    QFont f = font();
    f.setPointSizeF(13);
    p.setFont(f);
    p.setPen(text);
    const QRectF titleRect(12, 0, width() - 24, kTitleHeight);
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, m_title);
    f.setPointSizeF(12);
    p.setFont(f);
    if (!subTitleHidden())
        p.drawText(titleRect, Qt::AlignRight | Qt::AlignVCenter, m_subTitle);

    // Column edges: the listed widths, the last column stretched to the right edge.
    QList<QPair<double, double>> spans;
    double x = 12;
    for (int c = 0; c < m_columns.size(); ++c) {
        const double w = c + 1 == m_columns.size() ? std::max(0.0, width() - 12 - x) : m_columns.at(c).width;
        spans.append({x, w});
        x += w;
    }
    auto align = [&](int c) {
        return (m_columns.at(c).identifier == u"brokerCode" ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    };
    if (headerHeight() > 0)
        for (int c = 0; c < m_columns.size(); ++c)
            p.drawText(QRectF(spans.at(c).first + 4, kTitleHeight, spans.at(c).second - 8, headerHeight()), align(c),
                       m_columns.at(c).title);
    for (int r = 0; r < m_dataArray.size(); ++r) {
        const QRectF rr = rowRect(r);
        if (QVStockQuerySummarizingModel::showsTopLine(int(m_vcType), r))
            p.fillRect(QRectF(12, rr.top(), width() - 24, 1), line);
        p.setPen(text);
        for (int c = 0; c < m_columns.size(); ++c)
            p.drawText(QRectF(spans.at(c).first + 4, rr.top(), spans.at(c).second - 8, rr.height()), align(c),
                       cellText(c, r));
    }
}
