#include "analysis/warrant/market/QVRecMonMarketDealView.h"

#include "analysis/warrant/market/QVNewsStockTipsView.h"
#include "data/prefs/QVPreferenceManager.h"
#include "ui/controls/QVThemeColor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using qv::skinColor;

namespace T = QVWarrantMarketTexts;

namespace {

const QString kLineChartKey = QStringLiteral("LineChartKey");
constexpr double kLeft = 45, kRight = 20, kTop = 12, kBottom = 30, kGap = 8;

const QColor kWarrant("#6B75E8"), kCbbc("#60B4F9"), kStock("#7E8694");

// A scale top of 1, 2 or 5 times a power of ten at or above v.
double niceTop(double v)
{
    if (v <= 0)
        return 1;
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= v)
            return m * p;
    return 10 * p;
}

} // namespace

QVRecMonMarketDealView::QVRecMonMarketDealView(bool isBigMarket, QWidget* parent)
    : QWidget(parent), m_bigMarket(isBigMarket)
{
    setMouseTracking(true);
}

QVRecMonMarketDealView::~QVRecMonMarketDealView() { delete m_pop; }

QList<int> QVRecMonMarketDealView::hiddenLines()
{
    QList<int> out;
    for (const QVariant& v : QVPreferenceManager::getPreferenceValueByKey(kLineChartKey).toList())
        if (bool ok = false; v.toInt(&ok), ok && !out.contains(v.toInt()))
            out << v.toInt();
    return out;
}

void QVRecMonMarketDealView::setHiddenLines(const QList<int>& hidden)
{
    QVariantList list;
    for (int i : hidden)
        list << i;
    QVPreferenceManager::setPreferenceValue(list, kLineChartKey);
}

void QVRecMonMarketDealView::refreshRecMouthStockDeal(const QList<T::Day>& days)
{
    if (!days.isEmpty())
        m_days = days;
    update();
}

QRectF QVRecMonMarketDealView::plot() const
{
    return QRectF(kLeft, kTop, width() - kLeft - kRight, height() - kTop - kBottom);
}

double QVRecMonMarketDealView::columnWidth() const
{
    const double n = double(m_days.size());
    return n > 0 ? (width() - 65 - kGap * n) / n : 0;
}

int QVRecMonMarketDealView::dayAt(double x) const
{
    if (m_days.isEmpty())
        return -1;
    const double w = columnWidth();
    if (w + kGap <= 0)
        return -1;
    const int i = int(std::floor((x - kLeft) / (w + kGap)));
    return i >= 0 && i < m_days.size() ? i : -1;
}

double QVRecMonMarketDealView::crosshairX(int day) const
{
    const double w = columnWidth();
    return kLeft + day * (w + kGap) + w / 2 + 4;
}

QVNewsStockTipsView* QVRecMonMarketDealView::tipsView()
{
    if (!m_tips) {
        m_pop = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        auto* box = new QVBoxLayout(m_pop);
        box->setContentsMargins(0, 0, 0, 0);
        m_tips = new QVNewsStockTipsView(m_pop);
        box->addWidget(m_tips);
        m_tips->newsStockTipsMouseMoved = [this](QMouseEvent* e) {
            mouseMovedShowTips(mapFromGlobal(e->globalPosition()));
        };
    }
    return m_tips;
}

int QVRecMonMarketDealView::judgePopWindowsRect() const { return T::shareTipHeight(hiddenLines()); }

void QVRecMonMarketDealView::mouseMovedShowTips(QPointF pos)
{
    const QRectF area = plot();
    if (!area.contains(pos) || m_days.isEmpty())
        return;
    const int i = dayAt(pos.x());
    if (i < 0 || hiddenLines().size() >= 6)
        return;
    m_current = i;
    update();

    QVNewsStockTipsView* tips = tipsView();
    const QSize size(QVNewsStockTipsView::kWidth, m_bigMarket ? QVNewsStockTipsView::kBarHeight : judgePopWindowsRect());
    QPoint corner;
    if (m_bigMarket) {
        corner = QPoint(int(crosshairX(i)) + 1, int(pos.y()) + 5);
    } else {
        // The share tooltip keeps to one side of the chart, away from the pointer.
        if (pos.x() < 295)
            m_lastPopX = width() - 250;
        else if (pos.x() > width() - 270)
            m_lastPopX = 45;
        corner = QPoint(m_lastPopX, 12);
    }
    tips->setModel(m_days[i]);
    if (m_bigMarket)
        tips->setRecMonthBarIndex(i);
    else
        tips->setRecMonthMarketIndex(i);
    tips->setFixedSize(size);
    m_pop->setFixedSize(size);
    m_pop->move(mapToGlobal(corner));
    m_pop->show();
}

void QVRecMonMarketDealView::hideTips()
{
    m_current = -1;
    if (m_pop)
        m_pop->hide();
    update();
}

void QVRecMonMarketDealView::mouseMoveEvent(QMouseEvent* e)
{
    QWidget::mouseMoveEvent(e);
    mouseMovedShowTips(e->position());
}

void QVRecMonMarketDealView::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    // The pointer may have moved onto the tooltip, which lies over the chart.
    if (m_pop && m_pop->isVisible() && m_pop->geometry().contains(QCursor::pos()))
        return;
    hideTips();
}

void QVRecMonMarketDealView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = plot();
    const QColor grid = skinColor(QStringLiteral("kTheme_l_grid"));
    const QColor text = skinColor(QStringLiteral("kTheme_t_secondary"));
    QFont f = font();
    f.setPixelSize(10);
    p.setFont(f);

    const QList<int> hidden = m_bigMarket ? QList<int>{} : hiddenLines();
    double top = 0;
    for (const T::Day& d : m_days) {
        if (m_bigMarket) {
            top = std::max(top, T::number(d.warrantTurnover) + T::number(d.cbbcTurnover) + T::number(d.otherTurnover));
        } else {
            for (int l = 0; l < 6; ++l)
                if (!hidden.contains(l))
                    top = std::max(top, T::lineShare(d, l));
        }
    }
    top = niceTop(top);
    // Grid and scale: five bands.
    for (int k = 0; k <= 4; ++k) {
        const double y = area.bottom() - area.height() * k / 4.0;
        p.setPen(grid);
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(text);
        const double v = top * k / 4.0;
        const QString label = m_bigMarket ? T::amountText(v, 0) : QString::number(v, 'f', 1) + QStringLiteral("%");
        p.drawText(QRectF(0, y - 8, kLeft - 4, 16), Qt::AlignRight | Qt::AlignVCenter, label);
    }
    if (m_days.isEmpty())
        return;
    const double w = columnWidth();
    auto yOf = [&](double v) { return area.bottom() - area.height() * std::clamp(v / top, 0.0, 1.0); };
    // Dates under the first, middle and last days.
    p.setPen(text);
    for (int i : {0, int(m_days.size()) / 2, int(m_days.size()) - 1}) {
        const QString md = m_days[i].tradeDate.mid(5).replace(QLatin1Char('-'), QLatin1Char('/'));
        p.drawText(QRectF(crosshairX(i) - 30, area.bottom() + 4, 60, 16), Qt::AlignCenter, md);
    }
    if (m_bigMarket) {
        for (int i = 0; i < m_days.size(); ++i) {
            const T::Day& d = m_days[i];
            const double x = kLeft + i * (w + kGap) + 4;
            double base = 0;
            for (const auto& [v, c] : {std::pair{T::number(d.warrantTurnover), kWarrant},
                                       {T::number(d.cbbcTurnover), kCbbc},
                                       {T::number(d.otherTurnover), kStock}}) {
                const double y0 = yOf(base), y1 = yOf(base + std::max(0.0, v));
                p.fillRect(QRectF(x, y1, w, y0 - y1), c);
                base += std::max(0.0, v);
            }
        }
    } else {
        if (hidden.size() >= 6)
            return;
        const QStringList colours = T::lineColours();
        for (int l = 0; l < 6; ++l) {
            if (hidden.contains(l))
                continue;
            QPainterPath path;
            for (int i = 0; i < m_days.size(); ++i) {
                const QPointF pt(crosshairX(i), yOf(T::lineShare(m_days[i], l)));
                if (i == 0)
                    path.moveTo(pt);
                else
                    path.lineTo(pt);
            }
            p.setPen(QPen(QColor(colours[l]), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
    }
    if (m_current >= 0 && m_current < m_days.size()) {
        p.setPen(QPen(text, 1, Qt::DashLine));
        const double x = crosshairX(m_current);
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
}
