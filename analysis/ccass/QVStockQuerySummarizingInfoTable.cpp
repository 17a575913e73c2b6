#include "analysis/ccass/QVStockQuerySummarizingInfoTable.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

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
    return QRectF(0, titleHeight() + headerHeight() + row * kRowHeight, width(), kRowHeight);
}

QFont QVSummarizingInfoTableViewContrller::cellFont() const
{
    QFont f = font();
    qv::setFontPixels(f, 12);
    return f;
}

QList<QPair<double, double>> QVSummarizingInfoTableViewContrller::columnSpans() const
{
    const QFontMetricsF fm(cellFont());
    QList<double> widths;
    for (int c = 0; c < m_columns.size(); ++c) {
        double w = m_columns.at(c).width;
        if (m_columns.at(c).identifier != u"brokerCode") {
            double need = headerHeight() > 0 ? fm.horizontalAdvance(m_columns.at(c).title) : 0;
            for (int r = 0; r < m_dataArray.size(); ++r)
                need = std::max(need, fm.horizontalAdvance(cellText(c, r)));
            w = std::max(w, std::ceil(need) + 9);
        }
        widths.append(w);
    }
    const double available = std::max(0.0, width() - 24.0);
    double total = 0;
    for (double w : widths)
        total += w;
    for (int c = 0; c < m_columns.size() && total > available; ++c) {
        if (m_columns.at(c).identifier != u"brokerCode")
            continue;
        const double give = std::min(widths[c] - 24, total - available);
        if (give > 0) {
            widths[c] -= give;
            total -= give;
        }
    }
    QList<QPair<double, double>> spans;
    double x = 12;
    for (int c = 0; c < widths.size(); ++c) {
        const double w = c + 1 == widths.size() ? std::max(widths[c], width() - 12 - x) : widths[c];
        spans.append({x, w});
        x += w;
    }
    return spans;
}

void QVSummarizingInfoTableViewContrller::paintContent(QPainter& p)
{
    const QColor text = qv::skinColor(QStringLiteral("kTheme_t_main"));
    const QColor line = qv::skinColor(QStringLiteral("kTheme_l_grid"));
    QFont f = font();
    qv::setFontPixels(f, 13);
    p.setFont(f);
    p.setPen(text);
    const QRectF titleRect(12, 0, width() - 24, titleHeight());
    p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, m_title);
    qv::setFontPixels(f, 12);
    p.setFont(f);
    if (!subTitleHidden())
        p.drawText(titleRect, Qt::AlignRight | Qt::AlignVCenter, m_subTitle);

    const QList<QPair<double, double>> spans = columnSpans();
    const QFontMetricsF fm(f);
    auto shown = [&](int c, const QString& text) {
        return m_columns.at(c).identifier == u"brokerCode"
                   ? fm.elidedText(text, Qt::ElideRight, spans.at(c).second - 8)
                   : text;
    };
    auto align = [&](int c) {
        return (m_columns.at(c).identifier == u"brokerCode" ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    };
    if (headerHeight() > 0)
        for (int c = 0; c < m_columns.size(); ++c)
            p.drawText(QRectF(spans.at(c).first + 4, titleHeight(), spans.at(c).second - 8, headerHeight()), align(c),
                       shown(c, m_columns.at(c).title));
    for (int r = 0; r < m_dataArray.size(); ++r) {
        const QRectF rr = rowRect(r);
        if (QVStockQuerySummarizingModel::showsTopLine(int(m_vcType), r))
            p.fillRect(QRectF(12, rr.top(), width() - 24, 1), line);
        p.setPen(text);
        for (int c = 0; c < m_columns.size(); ++c)
            p.drawText(QRectF(spans.at(c).first + 4, rr.top(), spans.at(c).second - 8, rr.height()), align(c),
                       shown(c, cellText(c, r)));
    }
}
