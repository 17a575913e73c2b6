/*
 * Paints the put/call chart from screen data it is handed, and places a hover box over it.
 * setFrame stores a frame, rebuilds the hover rows, lets updateTip settle the hovered index and
 * the box, then asks for a repaint. paintEvent draws grid, data, axis labels and readouts in that
 * order, each layer covering the one before. Geometry is kept bottom-up, with y = 0 at the view's
 * lower edge, and goes through flip just before it meets Qt's top-down coordinates. The pointer
 * setters in the header only store their value, so the hover box follows them at the next
 * setFrame.
 */
#include "analysis/volatility/QVDealHoldChartView.h"

#include "analysis/volatility/QVOptAnalyzeTipInfoView.h"
#include "analysis/volatility/QVOptionKLine.h"
#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "data/prefs/QVPreferenceManager.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace {

QColor holdColor(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}

// Used both to measure and to paint the axis labels and expiry dates, so their boxes fit the text
// drawn. drawText sets the same 10 pixels by itself, and the two sizes have to change together.
QFont scaleFont()
{
    QFont font = QGuiApplication::font();
    qv::setFontPixels(font, 10);
    return font;
}

// Box height of an axis label. The date and readout boxes use the same 17 as a literal.
constexpr double kScaleTextHeight = 17;

// Values from 10000 up with four significant figures and a unit.
QString bigValueText(const QString& value)
{
    const double v = qv::textDoubleValue(value);
    // The fraction is dropped before the test: 9999.9 keeps its own text, while 10000.7 is passed
    // on as 10000.
    if (std::trunc(v) >= 10000)
        return KLineCommon::fourSignificantFigures(std::trunc(v));
    return value;
}

// Swatches for the first four hover rows of chart type 2, by row index.
const QColor kPieceColors[4] = {QColor(0xFF, 0x3A, 0x30), QColor(0x34, 0xC7, 0x59), QColor(0xFF, 0x9E, 0x99),
                                QColor(0xB2, 0xFF, 0xC5)};

} // namespace

QVDealHoldChartView::QVDealHoldChartView(QWidget* parent) : QVBaseView(parent)
{
    // Mouse events pass through to the widget below, so the pointer has to be supplied through
    // setMouseEnter and setMousePoint.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const bool redRise = qv::preferenceBool(
        QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(QVPreferenceManager::kColorSureKey)));
    const QColor green(0x1A, 0xA6, 0x65), red(0xE6, 0x16, 0x2D), lightGreen(0x57, 0xD9, 0x9C), lightRed(0xFF, 0x90, 0x9C);
    // Read once here: with redRise set, buy is green and sell is red, otherwise the reverse. A
    // later change of the preference does not reach a view that already exists.
    m_buyBgColor = redRise ? green : red;
    m_sellBgColor = redRise ? red : green;
    m_buyBgColor1 = redRise ? lightGreen : lightRed;
    m_sellBgColor1 = redRise ? lightRed : lightGreen;
    m_tipView = QVOptAnalyzeTipInfoView::optAnalyzeTipInfoView(this);
    m_tipView->hide();
    qv::followTheme(this);
}

// Stores the type and what depends on it without redrawing. The type decides whether groups (2) or
// lines (other types) of the frame are read, so a setFrame with matching data should follow.
void QVDealHoldChartView::setChartType(int type)
{
    m_chartType = type;
    m_needLeftScale = type != 2;
    m_leftMargin = qv::pcrchart::leftMarginOf(type);
}

// For the line charts only the first line counts, since its points also give the x positions for
// the crosshair, the hover box and the end date.
bool QVDealHoldChartView::hasPoints() const
{
    return m_chartType == 2 ? !m_frame.groups.isEmpty() : !m_frame.lines[0].isEmpty();
}

// The strip of dates below the plot does not count as hovering. The pointer's y is bottom-up, so
// the plot starts above m_bottomMargin.
bool QVDealHoldChartView::hovering() const
{
    return m_mouseEnter && m_mousePoint.y() > m_bottomMargin && hasPoints();
}

void QVDealHoldChartView::setFrame(const qv::pcrchart::Frame& frame, const qv::pcrchart::Params& params)
{
    m_frame = frame;
    m_kLineWidth = params.slotWidth;
    m_switches = params.switches;
    m_currentIndex = frame.mouseIndex;
    m_model.title = frame.title;
    m_model.array.clear();
    for (const auto& [label, value] : frame.rows)
        m_model.array << std::pair{QVLocalizedString(label), value};
    // Runs after the frame, index and rows are stored, because it reads them all, and before the
    // repaint, because it may reset the index to -1.
    updateTip();
    update();
}

void QVDealHoldChartView::updateTip()
{
    if (!hovering()) {
        // Clearing the index also takes away the point markers in drawSeries and lets drawKline
        // paint each expiry date again.
        m_currentIndex = -1;
        m_tipView->hide();
        return;
    }
    double x = 0;
    if (m_chartType == 2) {
        if (m_currentIndex < 0 || m_currentIndex >= m_frame.groups.size()) {
            m_tipView->hide();
            return;
        }
        // Half a slot to the right of the group's first bar edge, the same x that drawKline gives
        // the crosshair.
        x = m_frame.groups[m_currentIndex].rects[0].x() + m_kLineWidth / 2;
    } else {
        if (m_currentIndex < 0 || m_currentIndex >= m_frame.lines[0].size()) {
            m_tipView->hide();
            return;
        }
        x = m_frame.lines[0][m_currentIndex].x();
    }
    m_tipView->show();
    m_tipView->setTitle(m_model.title.isEmpty() ? QStringLiteral("--/--/--") : m_model.title);
    m_tipView->setNeedColorPiece(m_chartType == 2);
    QList<QVOptAnalyzeInfoModelPtr> rows;
    for (qsizetype i = 0; i < m_model.array.size(); ++i) {
        const auto& [label, value] = m_model.array[i];
        auto row = QVOptAnalyzeInfoModel::modelWithTitle(label.isEmpty() ? QStringLiteral("----") : label,
                                                         value.isEmpty() ? QStringLiteral("----") : bigValueText(value));
        if (m_chartType == 2 && i < 4)
            row->colorPiece = kPieceColors[i];
        rows << row;
    }
    m_tipView->reloadWithDataSource(rows);
    const double W = width(), H = height();
    const double tipH = qv::pcrchart::tipHeight(m_model.array.size());
    QRectF box;
    if (m_chartType == 2) {
        // The box stands 3 points right of the group's middle, or 3 points left of it when it
        // would leave the view. With x = 250 and W = 400, 253 + 160 is over 400, so left becomes
        // 87 and the box ends at 247.
        double left = x + 3;
        if (left + 160 > W)
            left = x - 163;
        box = QRectF(left, H - 105, 160, 105);
    } else {
        const double tipW = m_chartType == 0 ? 170 : 160;
        // The box keeps its side until the pointer reaches it, then jumps to the other side.
        const QRectF current = m_tipView->isVisible() ? flip(QRectF(m_tipView->geometry())) : QRectF();
        // With W = 600, both margins 50 and a box 170 wide, the box on the right starts at 380. A
        // pointer at 300 leaves it there, and at 400 it moves to the left side. Going back to 300
        // keeps it left, and it returns to the right once the pointer is below 220.
        const bool toRight = m_mousePoint.x() < current.width() + m_leftMargin || m_mousePoint.x() <= current.x();
        box = QRectF(toRight ? W - m_rightMargin - tipW : m_leftMargin, H - tipH, tipW, tipH);
    }
    // The box was worked out bottom-up, so H - tipH puts it at the top of the view once flipped.
    m_tipView->setGeometry(flip(box).toRect());
    m_tipView->raise();
}

QString QVDealHoldChartView::rightLabel(qint64 i) const
{
    double step = (m_frame.rightMax - m_frame.rightMin) / double(kHLayLineNum);
    // Written as a negation so that a NaN step is caught along with a zero or negative one. Every
    // line then shows the minimum.
    if (!(step > 0))
        step = 0;
    const double v = m_frame.rightMin + double(i) * step;
    if (m_chartType == 0)
        return QString::asprintf("%.2f", v);
    // The value is rounded to two decimals through its text before it is shortened.
    return KLineCommon::fourSignificantFigures(QString::asprintf("%.2f", v).toDouble());
}

QString QVDealHoldChartView::leftLabel(qint64 i) const
{
    double step = (m_frame.leftMax - m_frame.leftMin) / double(kHLayLineNum);
    if (!(step > 0))
        step = 0;
    return QString::asprintf("%.2f", m_frame.leftMin + double(i) * step);
}

void QVDealHoldChartView::paintEvent(QPaintEvent* event)
{
    QVBaseView::paintEvent(event);
    QPainter p(this);
    drawHLayLine(p);
    drawKline(p);
    // The axis labels over the curves and bars, which would otherwise run through them, and the
    // pointer's readouts over the labels.
    drawScaleTexts(p);
    drawReadouts(p);
}

QList<QVDealHoldChartView::ScaleText> QVDealHoldChartView::scaleTexts() const
{
    const double W = width(), H = height(), b = m_bottomMargin;
    const QFontMetricsF metrics(scaleFont());
    const double row = (H - b) / double(kHLayLineNum);
    // Each side's values from the bottom line up: the bottom one over its line, clear of the
    // dates, the top one under it, inside the view, the others beside their lines. On a chart
    // too short for every value a value that would run into the one below it is left out; the
    // top one is always shown, in place of the one under it if need be.
    QList<ScaleText> right, left;
    const auto keep = [](QList<ScaleText>& side, ScaleText t, bool top) {
        while (!side.isEmpty() && side.last().box.intersects(t.box)) {
            if (!top)
                return;
            if (side.size() == 1) // the bottom value stays; the top one is dropped instead
                return;
            side.removeLast();
        }
        side.append(std::move(t));
    };
    for (qint64 i = 0; i <= kHLayLineNum; ++i) {
        const bool top = i == kHLayLineNum;
        // The top line sits half a point inside the view, at the height where drawHLayLine paints
        // it.
        const double line = top ? H - 0.5 : b + double(i) * row;
        // y is the lower edge of the box, still bottom-up: on the line for the first label, a full
        // text height below it for the top one, half a height below for those between.
        const double y = i == 0 ? line : top ? line - kScaleTextHeight : line - kScaleTextHeight / 2;
        const QString r = rightLabel(i);
        const double rw = std::ceil(metrics.horizontalAdvance(r)) + 2;
        // Left-aligned right of the plot, or moved in as far as its text needs.
        const double rx = std::min(W - m_rightMargin, W - rw);
        keep(right, {r, flip(QRectF(rx, y, rw, kScaleTextHeight)), rx < W - m_rightMargin}, top);
        if (m_needLeftScale) {
            const QString l = leftLabel(i);
            const double lw = std::ceil(metrics.horizontalAdvance(l)) + 2;
            // Right-aligned on the plot's edge, or from the view's edge into the plot.
            const double lx = std::max(0.0, m_leftMargin - lw);
            keep(left, {l, flip(QRectF(lx, y, lw, kScaleTextHeight)), lx + lw > m_leftMargin}, top);
        }
    }
    return right + left;
}

// Walks the groups from left to right and keeps a date when it clears the last one kept, so the
// groups must come in ascending x.
QList<QVDealHoldChartView::ExpiryLabel> QVDealHoldChartView::expiryLabels() const
{
    QList<ExpiryLabel> out;
    if (m_chartType != 2)
        return out;
    const QFontMetricsF metrics(scaleFont());
    const double b = m_bottomMargin, W = width();
    // Far enough left that the first date is always kept.
    double lastRight = -1e9;
    for (qsizetype j = 0; j < m_frame.groups.size(); ++j) {
        const auto& g = m_frame.groups[j];
        const QString text = g.date.mid(2); // 2024/06/21 shows as 24/06/21
        // Centred under the group in a box of 75 points, or as wide as the text needs.
        const double w = std::max(75.0, std::ceil(metrics.horizontalAdvance(text)) + 2);
        const double textW = std::ceil(metrics.horizontalAdvance(text)) + 2;
        double x = g.rects[0].x() + m_kLineWidth / 2 - w / 2;
        // The ink, not the box, must keep clear of the last date and inside the view.
        double inkLeft = x + (w - textW) / 2;
        // The inner max keeps the upper bound from falling below 0 when the view is narrower than
        // the text, since std::clamp needs ordered bounds.
        inkLeft = std::clamp(inkLeft, 0.0, std::max(0.0, W - textW));
        // With text 45 wide and group middles at 30, 50, 70 and 90, the first date covers 7.5 to
        // 52.5. The next two start at 27.5 and 47.5, short of 56.5, and are skipped; the fourth
        // starts at 67.5 and is shown.
        if (inkLeft < lastRight + 4)
            continue;
        x = inkLeft - (w - textW) / 2;
        lastRight = inkLeft + textW;
        out.append({j, text, flip(QRectF(x, (b - 17) / 2, w, 17))});
    }
    return out;
}

void QVDealHoldChartView::drawScaleTexts(QPainter& p)
{
    const QColor ground = holdColor("kTheme_kmain_bg");
    p.setFont(scaleFont());
    p.setPen(holdColor("kTheme_t_ksidebar_value"));
    // These boxes are already top-down, so they are painted without another flip.
    for (const ScaleText& t : scaleTexts()) {
        if (t.onGround)
            p.fillRect(t.box, ground);
        p.drawText(t.box, int(Qt::AlignHCenter | Qt::AlignVCenter), t.text);
    }
}

// Takes a bottom-up rect. Alignment 0 is left, 1 is right and any other value is centred. For a
// boxed text the background fills the whole rect first, and the text is then set 2 points in from
// its aligned edge.
void QVDealHoldChartView::drawText(QPainter& p, const QString& text, const QRectF& rect, int alignment, bool boxed)
{
    QFont font = QGuiApplication::font();
    qv::setFontPixels(font, 10);
    p.setFont(font);
    QRectF r = flip(rect);
    if (boxed) {
        p.fillRect(r, holdColor("kTheme_kline_cross_bg"));
        if (alignment == 0)
            r.translate(2, 0);
        else if (alignment == 1)
            r.setWidth(r.width() - 2);
    }
    p.setPen(holdColor("kTheme_t_ksidebar_value"));
    const Qt::Alignment a = alignment == 0 ? Qt::AlignLeft : alignment == 1 ? Qt::AlignRight : Qt::AlignHCenter;
    p.drawText(r, int(a | Qt::AlignVCenter), text);
}

void QVDealHoldChartView::drawLine(QPainter& p, const QPointF& a, const QPointF& b, bool dash, const QColor& color)
{
    // drawSeries switches antialiasing on for the same painter, so it is set again here to keep
    // the straight lines crisp.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(color.isValid() ? color : QColor(Qt::transparent), dash ? 1 : 0.5);
    if (dash) {
        pen.setStyle(Qt::CustomDashLine);
        // Dash lengths count in pen widths. The dashed pen is 1 wide, so this gives 3 on and 5
        // off.
        pen.setDashPattern({3, 5});
    }
    p.setPen(pen);
    p.drawLine(flip(a), flip(b));
}

void QVDealHoldChartView::drawHLayLine(QPainter& p)
{
    const double W = width(), H = height(), b = m_bottomMargin;
    const QColor grid = holdColor("kTheme_l_kgrid_split");
    const double row = (H - b) / double(kHLayLineNum);
    // Draws the lines below the top one, which follows separately at H - 0.5. With H = 200 and b =
    // 20 they lie at 20, 65, 110 and 155.
    for (qint64 i = 0; i < kHLayLineNum; ++i) {
        const double y = b + double(i) * row;
        drawLine(p, {m_leftMargin, y}, {W - m_rightMargin, y}, false, grid);
    }
    drawLine(p, {W - m_rightMargin, b}, {W - m_rightMargin, H}, false, grid);
    drawLine(p, {m_leftMargin, b}, {m_leftMargin, H}, false, grid);
    drawLine(p, {m_leftMargin, H - 0.5}, {W - m_rightMargin, H - 0.5}, false, grid);
}

void QVDealHoldChartView::drawReadouts(QPainter& p)
{
    const double W = width(), H = height(), b = m_bottomMargin;
    if (!hovering() || m_chartType == 2)
        return;
    // The pointer's height as a share of the plot, 0 at the bottom line and 1 at the top. With b =
    // 20 and H = 220, a pointer at 120 gives 0.5, which reads 1.50 on a range of 0 to 3.
    const double f = (m_mousePoint.y() - b) / (H - b);
    double rightStep = (m_frame.rightMax - m_frame.rightMin) / double(kHLayLineNum);
    double leftStep = (m_frame.leftMax - m_frame.leftMin) / double(kHLayLineNum);
    rightStep = rightStep > 0 ? rightStep : 0;
    leftStep = leftStep > 0 ? leftStep : 0;
    const double right = m_frame.rightMin + rightStep * double(kHLayLineNum) * f;
    const QString rightText = std::trunc(right) >= 10000 ? KLineCommon::fourSignificantFigures(std::trunc(right))
                                                         : QString::asprintf("%.2f", right);
    const QFontMetricsF metrics(scaleFont());
    // Fills the margin, or grows into the plot when the text is wider. The 4 spare points cover
    // the 2 point inset that drawText applies.
    const double rw = std::max(m_rightMargin, std::ceil(metrics.horizontalAdvance(rightText)) + 4);
    drawText(p, rightText, QRectF(W - rw, m_mousePoint.y() - 8.5, rw, 17), 0, true);
    if (m_needLeftScale) {
        const double left = m_frame.leftMin + leftStep * double(kHLayLineNum) * f;
        const QString leftText = QString::asprintf("%.2f", left);
        const double lw = std::max(m_leftMargin, std::ceil(metrics.horizontalAdvance(leftText)) + 4);
        drawText(p, leftText, QRectF(0, m_mousePoint.y() - 8.5, lw, 17), 1, true);
    }
}

void QVDealHoldChartView::drawSeries(QPainter& p, const QList<QPointF>& points, const QColor& color)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath path;
    bool started = false;
    const double top = std::trunc(double(height()));
    for (const QPointF& pt : points) {
        // Points that are not finite or lie outside the view are skipped without breaking the
        // path, so their neighbours are joined by a straight line. The fraction is dropped at the
        // top: in a view 200 high, 200.7 is still drawn and 201 is not.
        if (!std::isfinite(pt.y()) || pt.y() < 0 || std::trunc(pt.y()) > top)
            continue;
        if (!started)
            path.moveTo(flip(pt));
        else
            path.lineTo(flip(pt));
        started = true;
    }
    p.setPen(QPen(color, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // The index was chosen for the first line, so it is checked against this line's own length,
    // and a point without a finite value gets no marker.
    if (m_mouseEnter && m_currentIndex >= 0 && m_currentIndex < points.size()
        && std::isfinite(points[m_currentIndex].y())) {
        const QPointF at = points[m_currentIndex];
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(flip(QRectF(at.x() - 4, at.y() - 4, 8, 8)));
        p.setBrush(Qt::NoBrush);
    }
}

void QVDealHoldChartView::drawKline(QPainter& p)
{
    const double b = m_bottomMargin;
    if (m_chartType == 2) {
        // In the order of a group's four rects.
        const QColor colors[4] = {m_buyBgColor, m_sellBgColor, m_buyBgColor1, m_sellBgColor1};
        for (qsizetype j = 0; j < m_frame.groups.size(); ++j) {
            const auto& g = m_frame.groups[j];
            for (int k = 0; k < 4; ++k)
                p.fillRect(flip(g.rects[size_t(k)]), colors[k]);
        }
        p.setFont(scaleFont());
        p.setPen(holdColor("kTheme_t_ksidebar_value"));
        // The hovered group's date is left out because drawCrossLine puts the boxed current date
        // in the same strip.
        for (const ExpiryLabel& label : expiryLabels())
            if (label.group != m_currentIndex)
                p.drawText(label.box, int(Qt::AlignCenter), label.text);
    } else {
        const bool on[3] = {m_switches[0], m_switches[1], m_switches[2]};
        for (int k = 0; k < 3; ++k)
            if (on[k])
                drawSeries(p, m_frame.lines[size_t(k)], QVOptionKLine::seriesColor(k));
        // The end date is centred under the last point and not at the plot's edge, so it moves
        // left when the data stops short. Both dates stay when the first line is switched off.
        if (!m_frame.lines[0].isEmpty()) {
            drawText(p, m_frame.startDate, QRectF(m_leftMargin - 37.5, (b - 17) / 2, 75, 17), 2);
            drawText(p, m_frame.endDate, QRectF(m_frame.lines[0].last().x() - 37.5, (b - 17) / 2, 75, 17), 2);
        }
    }
    if (!hovering())
        return;
    if (m_chartType == 2) {
        if (m_currentIndex >= 0 && m_currentIndex < m_frame.groups.size())
            drawCrossLine(p, {m_frame.groups[m_currentIndex].rects[0].x() + m_kLineWidth / 2, 1});
    } else if (m_currentIndex >= 0 && m_currentIndex < m_frame.lines[0].size()) {
        drawCrossLine(p, m_frame.lines[0][m_currentIndex]);
    }
}

// Only the x of `at` is used: the vertical line and the date box follow the record, while the
// horizontal line follows the pointer itself. That is why the bar chart can pass any y.
void QVDealHoldChartView::drawCrossLine(QPainter& p, const QPointF& at)
{
    const double b = m_bottomMargin, H = height();
    const QColor cross = holdColor("kTheme_l_cross");
    drawLine(p, {at.x(), b}, {at.x(), H}, true, cross);
    drawText(p, m_frame.currentDate.isEmpty() ? QStringLiteral("--") : m_frame.currentDate,
             QRectF(std::max(0.0, at.x() - 37.5), (b - 17) / 2, 75, 17), 2, true);
    if (m_chartType != 2)
        drawLine(p, {m_leftMargin, m_mousePoint.y()}, {width() - m_rightMargin, m_mousePoint.y()}, true, cross);
}
