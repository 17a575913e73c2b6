/*
 * Draws a line chart in two layers: the plot goes into a pixmap kept until it is outdated, and the
 * cross-hair and dots are painted over it. The layout object holds lines, dates and scale in
 * coordinates with y pointing up, so positions pass through qtY before they reach the painter or a
 * tip label. The pointer runs through enter, move and leave: entering makes the tips and collects
 * the dot colours, moving places them and writes the hovered date's values into the shared lines,
 * and leaving clears the marks and has the delegate restore the values.
 */
#include "analysis/ccass/QVParticipantQueryHistoryLineChartView.h"

#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
QFont historyChartFont(double size)
{
    // The size is cut to whole pixels, not rounded.
    QFont f;
    qv::setFontPixels(f, int(size));
    return f;
}
} // namespace

QVParticipantQueryHistoryLineChartView::QVParticipantQueryHistoryLineChartView(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVParticipantQueryHistoryLineChartView"));
    // Without tracking, Qt sends move events only while a mouse button is held down.
    setMouseTracking(true);
    qv::followTheme(this, [this] {
        // The kept picture has the old skin's colours in it, so update() alone would show them
        // again.
        m_plotDirty = true;
        update();
    });
}

QVParticipantQueryHistoryLineChartView::~QVParticipantQueryHistoryLineChartView() = default;

void QVParticipantQueryHistoryLineChartView::reloadDataWithModelArr(const QList<QVHistoryStockItemModel*>& lines,
                                                                    const QStringList& dates)
{
    // The size goes in before the lines, so the scale is rebuilt for the present size even when no
    // resize event has come yet.
    m_layout.setSize(size());
    m_layout.reloadDataWithModelArr(lines, dates);
    m_plotDirty = true;
    update();
}

void QVParticipantQueryHistoryLineChartView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    m_layout.setSize(size());
    m_plotDirty = true;
}

void QVParticipantQueryHistoryLineChartView::paintContent(QPainter& painter)
{
    // The plot is drawn again only after a reload, a resize or a skin change; the pointer's
    // moves repaint the hover marks over the kept picture.
    const qreal dpr = devicePixelRatioF();
    // The pixmap is measured in device pixels: a 400 by 300 view at ratio 2 needs 800 by 600. Both
    // sides of the comparison round a fractional product the same way, so a ratio such as 1.5 does
    // not force a redraw at every paint.
    if (m_plotDirty || m_plotCache.size() != size() * dpr || m_plotCache.devicePixelRatio() != dpr) {
        m_plotCache = QPixmap(size() * dpr);
        // Set before the painter opens, so paintPlot can draw in widget coordinates at any ratio.
        m_plotCache.setDevicePixelRatio(dpr);
        // A new pixmap's contents are undefined; a transparent start lets the view's background
        // show through.
        m_plotCache.fill(Qt::transparent);
        QPainter plot(&m_plotCache);
        paintPlot(plot);
        m_plotDirty = false;
        ++m_plotPaintCount;
    }
    painter.drawPixmap(0, 0, m_plotCache);
    paintHoverMarks(painter);
}

void QVParticipantQueryHistoryLineChartView::paintPlot(QPainter& p)
{
    const double W = width();
    const double H = height();
    const QColor grid = qv::skinColor(QStringLiteral("kTheme_kmain_bg2"));
    const QColor text = qv::skinColor(QStringLiteral("kTheme_t_ksidebar_value"));
    p.setRenderHint(QPainter::Antialiasing);
    // Takes chart coordinates and flips y at the last moment, so the code below can use the
    // layout's numbers as they are.
    auto segment = [&](double x1, double y1, double x2, double y2) {
        p.drawLine(QPointF(x1, qtY(y1)), QPointF(x2, qtY(y2)));
    };
    // Frame.
    p.setPen(QPen(grid, 1));
    segment(L::kEdge, L::kPlotBottom, W - L::kEdge, L::kPlotBottom);
    // Chart y H is the widget's top edge, so the two sides run up to it, while the upper line lies
    // kPlotBottom below.
    segment(W - L::kEdge, L::kPlotBottom, W - L::kEdge, H);
    segment(W - L::kEdge, H - L::kPlotBottom, L::kEdge, H - L::kPlotBottom);
    segment(L::kEdge, H, L::kEdge, L::kPlotBottom);
    // Value labels, lower left corner on the label's point.
    p.setFont(historyChartFont(L::kLabelFontSize));
    const QFontMetricsF fm(p.font());
    p.setPen(text);
    // Labels without a finite y are left out. drawText expects the baseline, so the descent is
    // taken off: for qtY 200 and a descent of 3 the baseline is 197 and the text's lowest part
    // reaches 200.
    for (const L::Label& l : m_layout.valueLabels())
        if (std::isfinite(l.y))
            p.drawText(QPointF(l.x, qtY(l.y) - fm.descent()), l.text);
    // Grid and month marks.
    p.setPen(QPen(grid, 1));
    for (double y : m_layout.gridLineYs())
        segment(L::kEdge, y, W - L::kEdge, y);
    for (const L::MonthMark& m : m_layout.monthMarks()) {
        // The pen is set again in each pass because the month text below changes it.
        p.setPen(QPen(grid, 1));
        segment(m.x, H - L::kPlotBottom, m.x, L::kPlotBottom);
        p.setPen(text);
        const double w = fm.horizontalAdvance(m.text);
        p.drawText(QPointF(L::monthLabelLeft(m.x, w, W), qtY(L::kMonthLabelY) - fm.descent()), m.text);
    }
    // Lines switched on, each dropped whole when any point is undefined.
    for (const QVHistoryStockItemModel* line : m_layout.infoModels()) {
        // pointArray() is dereferenced below without a null check of its own, so this test must
        // stay ahead of it.
        if (!line || !L::isDrawable(*line))
            continue;
        // The line runs through the dates with a record: it starts at the first and ends at the
        // last, and joins the records either side of a date without one.
        QPainterPath path;
        const QList<QPointF>& pts = *line->pointArray();
        // The flag, not i == 0, decides where the path begins. With records at indexes 1, 2 and 4
        // the path moves to 1, then joins 2 and 4. A single record gives only a start point, and
        // no line is drawn.
        bool started = false;
        for (qsizetype i = 0; i < pts.size(); ++i) {
            if (!L::isRecorded(*line, i))
                continue;
            const QPointF at(pts.at(i).x(), qtY(pts.at(i).y()));
            if (started) {
                path.lineTo(at);
            } else {
                path.moveTo(at);
                started = true;
            }
        }
        p.setPen(QPen(line->showColor(), 1.5));
        // With a brush set, drawPath would also fill the area between the curve and its closing
        // chord.
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
}

void QVParticipantQueryHistoryLineChartView::paintHoverMarks(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    auto segment = [&](double x1, double y1, double x2, double y2) {
        p.drawLine(QPointF(x1, qtY(y1)), QPointF(x2, qtY(y2)));
    };
    const QColor cross = qv::skinColor(QStringLiteral("kTheme_l_cross"));
    QPen dashed(cross, 1);
    // Dash lengths count in pen widths; at width 1 this is 6 on and 6 off.
    dashed.setDashPattern({6, 6});
    p.setPen(dashed);
    // Either line may be absent: both are before the first move, and the vertical one stays so
    // while there are no dates.
    for (const std::optional<QLineF>* l : {&m_vLine, &m_hLine})
        if (*l)
            segment((*l)->x1(), (*l)->y1(), (*l)->x2(), (*l)->y2());
    p.setPen(Qt::NoPen);
    for (qsizetype i = 0; i < m_dots.size(); ++i) {
        // A line without a record on the hovered date has no dot there.
        if (!std::isfinite(m_dots.at(i).y()))
            continue;
        p.setBrush(i < m_dotColors.size() ? m_dotColors.at(i) : cross);
        p.drawEllipse(QPointF(m_dots.at(i).x(), qtY(m_dots.at(i).y())), 2.5, 2.5);
    }
}

// Returns a hidden child label; the first pointer move gives it text and a place and shows it.
QVLabel* QVParticipantQueryHistoryLineChartView::makeTipLabel()
{
    auto* label = new QVLabel(this);
    label->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kline_cross_bg")));
    // The skin's date grey where it reads on the tag (the dark skin), else white (the white skin's
    // grey on its slate tag reads about 1:1).
    const auto paint = [label] {
        const QColor tag = qv::skinColor(QStringLiteral("kTheme_kline_cross_bg"));
        label->setTextColor(qv::ThemeColor(
            qv::readableTextColor(tag, qv::skinColor(QStringLiteral("kTheme_t_kline_date")), QColor(Qt::white))));
    };
    paint();
    // The background is a named colour, but the text colour is computed from two skin colours and
    // then fixed, so it has to be worked out again at a skin change.
    qv::followTheme(label, paint);
    label->setFont(historyChartFont(10));
    label->setAlignment(Qt::AlignCenter);
    label->hide();
    label->raise();
    return label;
}

void QVParticipantQueryHistoryLineChartView::setupMouseMoveTipLayer()
{
    // Without lines no tips are made, so the move handler checks both labels for null. Lines that
    // arrive while the pointer is already inside get their tips at the next entry.
    if (m_layout.infoModels().isEmpty())
        return;
    if (!m_tipDateLabel)
        m_tipDateLabel = makeTipLabel();
    if (!m_tipPercentLabel)
        m_tipPercentLabel = makeTipLabel();
    // One dot per line, in the line's colour, made on entry.
    m_dotColors.clear();
    for (const QVHistoryStockItemModel* line : m_layout.infoModels())
        m_dotColors.append(line ? line->showColor() : QColor());
    m_hoverMarks = true;
}

void QVParticipantQueryHistoryLineChartView::removeMouseMoveTipLayer()
{
    m_vLine.reset();
    m_hLine.reset();
    m_dots.clear();
    m_dotColors.clear();
    m_hoverMarks = false;
    m_hoverIndex = -1;
    // Deleting the labels also nulls their QPointers, which is how the next entry knows to make
    // new ones. The plot is not marked as outdated, so the repaint only drops the marks.
    delete m_tipDateLabel.data();
    delete m_tipPercentLabel.data();
    update();
}

void QVParticipantQueryHistoryLineChartView::mouseEnteredChart()
{
    // The states are 0 for outside, 1 for entered and 2 once a move has been handled.
    m_mouseState = 1;
    setupMouseMoveTipLayer();
}

void QVParticipantQueryHistoryLineChartView::handleMouseMovedActionWithPoint(const QPointF& pt)
{
    const double W = width();
    const double H = height();
    const double x = m_layout.clampedX(pt.x());
    const qsizetype index = m_layout.dateIndexForX(x);
    const QStringList& dates = m_layout.dateArr();
    // Without dates the date tip, the dots and the lines' values stay as they are, and only the
    // horizontal line follows the pointer.
    if (!dates.isEmpty() && index < dates.size()) {
        // The line stands at the pointer's clamped x, while the dots sit on the date's own points,
        // so the two may lie slightly apart.
        m_vLine = QLineF(x, L::kPlotBottom, x, H - L::kPlotBottom);
        if (m_tipDateLabel) {
            const QString date = dates.at(index);
            const double w = L::textWidth(date, 10, 20);
            const QRectF f = m_layout.dateLabelFrame(w, x);
            m_tipDateLabel->setText(date);
            // The frame's y is its lower edge in chart coordinates, while a widget rectangle
            // starts at its top. A frame at y 0 and 15 high in a chart of 300 gets the top 300 -
            // 15 = 285.
            m_tipDateLabel->setGeometry(QRectF(f.x(), qtY(f.y()) - f.height(), f.width(), f.height()).toRect());
            m_tipDateLabel->show();
            m_tipDateLabel->raise();
        }
        updateCircleLayersWithIdx(index);
    }
    const double y = m_layout.clampedY(pt.y());
    m_hLine = QLineF(L::kEdge, y, W - L::kEdge, y);
    if (!m_layout.infoModels().isEmpty() && m_tipPercentLabel) {
        const QString value = m_layout.valueTipText(y);
        const double w = L::textWidth(value, 12, 18);
        m_tipPercentLabel->setText(value);
        // The tip ends at the plot's right edge and rests on the horizontal line: for qtY(y) = 120
        // it covers 105 to 120.
        m_tipPercentLabel->setGeometry(QRectF(W - L::kEdge - w, qtY(y) - 15, w, 15).toRect());
        m_tipPercentLabel->show();
        m_tipPercentLabel->raise();
    }
    m_mouseState = 2;
    update();
}

void QVParticipantQueryHistoryLineChartView::updateCircleLayersWithIdx(qsizetype index)
{
    m_hoverIndex = index;
    m_dots.clear();
    const QList<QVHistoryStockItemModel*>& lines = m_layout.infoModels();
    // The dots made on entry; lines added by a reload while hovering get theirs on the next entry.
    for (qsizetype i = 0; i < lines.size() && i < m_dotColors.size(); ++i) {
        const QVHistoryStockItemModel* line = lines.at(i);
        // A line without a record here gets an undefined point instead of being skipped, because
        // dots and colours are matched by position. If the second of three lines has none, the
        // third dot is still number 2 and keeps its own colour.
        if (line && line->pointArray() && index < line->pointArray()->size())
            m_dots.append(L::isRecorded(*line, index) ? line->pointArray()->at(index)
                                                      : QPointF(qQNaN(), qQNaN()));
    }
    // Must run before the delegate is called, since the legend shows what this writes into the
    // lines.
    m_layout.applyHoverValues(index);
    if (QVParticipantQueryHistoryLineChartViewDelegate* d = m_delegate.get())
        d->lineChartViewUpdateHoldingPercentWithInfoModels(lines);
}

void QVParticipantQueryHistoryLineChartView::mouseExitedChart()
{
    m_mouseState = 0;
    removeMouseMoveTipLayer();
    // Sent even when no move came after the entry, so the delegate must cope with values that were
    // not changed.
    if (QVParticipantQueryHistoryLineChartViewDelegate* d = m_delegate.get())
        d->lineChartViewRecoverHoldingPercent();
}

void QVParticipantQueryHistoryLineChartView::enterEvent(QEnterEvent* event)
{
    QVBaseView::enterEvent(event);
    mouseEnteredChart();
}

void QVParticipantQueryHistoryLineChartView::mouseMoveEvent(QMouseEvent* event)
{
    QVBaseView::mouseMoveEvent(event);
    const QPointF p = event->position();
    // qtY is its own inverse, so it also turns widget y into chart y: in a chart 300 high, 20 from
    // the top becomes 280.
    handleMouseMovedActionWithPoint(QPointF(p.x(), qtY(p.y())));
}

void QVParticipantQueryHistoryLineChartView::leaveEvent(QEvent* event)
{
    QVBaseView::leaveEvent(event);
    mouseExitedChart();
}
