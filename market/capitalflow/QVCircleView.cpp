/*
 * Draws a ring of percentage slices with leader lines, names and a net inflow figure in the hole.
 * layoutPass fetches shares and names from the data source and checks them, and accepted shares
 * are copied to m_drawn. rebuild turns m_drawn into slices, paths and labels for the current size,
 * which paintEvent then only has to draw. The same paths serve mouseReleaseEvent for finding the
 * slice that was clicked. After a change of shares, reloadData must run for the ring to follow.
 */
#include "market/capitalflow/QVCircleView.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

QColor ringColor(const QString& name)
{
    return qv::skinColor(name);
}

// Used both for measuring in rebuild and for drawing in paintEvent, so the measured widths fit the
// painted text.
QFont ringFont()
{
    QFont f;
    qv::setFontPixels(f, 12);
    return f;
}

} // namespace

using namespace qv::CapitalFlowRules;

QVCircleView::QVCircleView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVCircleView"));
    m_mainCaption = new QVLabel(QVLocalizedString("主力净流入"), this);
    m_mainCaption->setObjectName(QStringLiteral("mainFlowInCaption"));
    m_mainCaption->setFont(ringFont());
    m_mainCaption->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
    m_mainCaption->adjustSize();
    m_mainCaption->move(8, 0);
    m_mainValue = new QVLabel(this);
    m_mainValue->setObjectName(QStringLiteral("mainFlowInValueLabel"));
    m_mainValue->setFont(ringFont());
    // QRect::right() is x + width - 1, so the 1 restores the true edge and the 4 is the gap. A
    // caption 60 wide at x 8 has right() 67, which puts the value at 72.
    m_mainValue->setGeometry(m_mainCaption->geometry().right() + 1 + 4, 0, 120, m_mainCaption->height());
    qv::followTheme(this);
}

// Only m_canDraw reports the outcome: the fetched shares replace m_percentArray even if they are
// invalid, so m_drawn is what the drawing must rely on. When the source gives no names, the
// earlier ones stay.
void QVCircleView::layoutPass()
{
    m_canDraw = true;
    if (m_dataSource) {
        m_percentArray = m_dataSource->percentOfTheCircle();
        if (const auto names = m_dataSource->textStringOfCircle())
            m_textArray = *names;
    }
    if (!ringSharesValid(m_percentArray, m_textArray))
        m_canDraw = false;
}

void QVCircleView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPass();
    // A layout pass shows whatever valid shares the owner holds; invalid ones keep the drawing.
    if (m_canDraw)
        m_drawn = m_percentArray;
    // Runs even when the shares were refused, because the shares drawn before still have to fit
    // the new size.
    rebuild();
}

void QVCircleView::reloadData()
{
    layoutPass();
    if (m_dataNil) {
        // Without data, four equal shares replace whatever layoutPass fetched, so a full ring is
        // still drawn.
        m_percentArray = {QStringLiteral("25.0"), QStringLiteral("25.0"), QStringLiteral("25.0"), QStringLiteral("25.0")};
        m_canDraw = true;
    } else if (!m_canDraw) {
        // Invalid shares leave the previous ring and its labels on screen.
        return;
    }
    m_drawn = m_percentArray;
    rebuild();
    update();
}

void QVCircleView::clearData()
{
    m_mainValue->setText(QString());
    setMainFlowIn(0);
    m_fundFlowTxt.clear();
    // Must be set before reloadData, which chooses the placeholder shares by it.
    m_dataNil = true;
    reloadData();
}

void QVCircleView::setMainFlowIn(double value)
{
    m_mainFlowIn = value;
    // The sign picks the colour; zero takes the neutral one.
    const char* color = value > 0 ? "kTheme_FivBarChart_ZBg" : value < 0 ? "kTheme_FivBarChart_DBg" : "kTheme_t_secondary";
    m_mainValue->setTextColor(qv::ThemeColor::named(QString::fromLatin1(color)));
    m_mainValue->setText(KLineCommon::fourSignificantFigures(value));
}

QString QVCircleView::centerText() const
{
    return KLineCommon::fourSignificantFigures(flowValue(m_fundFlowTxt));
}

// Reads the same number as centerText, so the colour and the figure in the hole agree.
QString QVCircleView::centerColorName() const
{
    const float n = flowValue(m_fundFlowTxt);
    return n > 0 ? QStringLiteral("kTheme_main_rise") : n < 0 ? QStringLiteral("kTheme_main_fall") : QStringLiteral("kTheme_main_stop");
}

void QVCircleView::rebuild()
{
    const double w = width(), h = height();
    m_labels.clear();
    m_paths.clear();
    m_slices = ringSlices(m_drawn, w, h);
    const QPointF c = ringCentre(w, h);
    // The ring geometry has y growing upwards while Qt's grows downwards, hence h - y here and for
    // every point taken from a slice. In a view 200 high, y 120 becomes 80.
    const QPointF centre(c.x(), h - c.y());
    const QFontMetricsF fm(ringFont(), this);
    for (const RingSlice& s : m_slices) {
        QPainterPath path(centre);
        const double startDeg = s.startAngle * 180 / std::numbers::pi;
        const double sweepDeg = (s.endAngle - s.startAngle) * 180 / std::numbers::pi;
        // arcTo wants degrees, counter-clockwise from three o'clock, so angles of 0 and pi/2 give
        // start 0 and sweep 90. As the path begins at the centre, the arc and the closing line
        // make a full wedge.
        path.arcTo(QRectF(centre.x() - kRingRadius, centre.y() - kRingRadius, 2 * kRingRadius, 2 * kRingRadius),
                   startDeg, sweepDeg);
        path.closeSubpath();
        path.setFillRule(Qt::WindingFill);
        // Added before the check for names, so that m_paths keeps the same order and length as
        // m_slices, which paintEvent relies on.
        m_paths << path;
        if (m_textArray.isEmpty())
            continue;
        const QString color = QString::fromLatin1(kSliceColors[s.position]);
        // The placeholder slices are drawn with 25.0 each but labelled 0.00%, so they do not pass
        // for real shares.
        const QString share = (m_dataNil ? QStringLiteral("0.00") : m_drawn[s.position]) + u'%';
        // The label point is the lower left corner of a box 24 high. With h 200 and y 50 the top
        // is 126 and the bottom 150.
        QRect shareRect(s.shareLabel.x(), int(h) - s.shareLabel.y() - 24, 55, 24);
        const QString name = m_textArray.value(s.position);
        const double nameW =
            CommonTools::getSizeWithStringSizeFontLineSpacing(name, QSizeF(1e6, 24), 12, 5).width() + 10;
        // 27.5 is half of the 55-wide share box, which centres the name on the share. With the
        // share at x 100 and a name 60 wide, the name starts at 97.
        const int nx = int(s.shareLabel.x() + 27.5 - nameW / 2);
        const int ny = int(s.elbow.y() - 25);
        QRect nameRect(nx, int(h) - ny - 24, int(nameW), 24);
        // A slice pointing down puts its name under the view's bottom edge: the share and the
        // name rise together until the name stands whole.
        if (const int below = nameRect.y() + nameRect.height() - int(h); below > 0) {
            // For example, a name box at y 190 in a view 200 high ends at 214, so both boxes move
            // up by 14.
            shareRect.translate(0, -below);
            nameRect.translate(0, -below);
        }
        m_labels << Label{shareRect, share, color};
        m_labels << Label{nameRect, name, QStringLiteral("kTheme_t_explain")};
    }
    const int cx = int(w / 2 - 35);
    // The two centre texts stand inside their 75-point boxes, and so inside the hole.
    auto centred = [&fm](QRect rect, const QString& text, const QString& color) {
        Label l{rect, text, color, Qt::AlignHCenter};
        const double advance = fm.horizontalAdvance(text);
        if (advance > rect.width())
            l.pointSize = 12 * rect.width() / advance;
        return l;
    };
    // In a view 200 high the caption box starts at 91 and the figure's box at 106.
    m_labels << centred(QRect(cx, int(h - (h / 2 - 15) - 24), 75, 24), QVLocalizedString("资金净流入"),
                        QStringLiteral("kTheme_t_explain"));
    m_labels << centred(QRect(cx, int(h - (h / 2 - 30) - 24), 75, 24), centerText(), centerColorName());
}

// The order matters: wedges and leader lines first, then the hole over their inner parts, then the
// texts, which the hole would otherwise cover.
void QVCircleView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), ringColor(QStringLiteral("kTheme_FundFlow_Bg")));
    const double h = height();
    const QPointF c = ringCentre(width(), h);
    const QPointF centre(c.x(), h - c.y());
    for (qsizetype i = 0; i < m_slices.size() && i < m_paths.size(); ++i) {
        const RingSlice& s = m_slices[i];
        const QColor color = ringColor(QString::fromLatin1(kSliceColors[s.position]));
        p.setPen(color);
        p.setBrush(color);
        p.drawPath(m_paths[i]);
        if (m_textArray.isEmpty())
            continue;
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(color, 1));
        const QPointF elbow(s.elbow.x(), h - s.elbow.y());
        const QPointF end(s.lineEnd.x(), h - s.lineEnd.y());
        p.drawPolyline(QList<QPointF>{centre, elbow, end});
    }
    // The hole turns the pie into a ring and hides the inner part of the leader lines.
    p.setPen(Qt::NoPen);
    // The same colour as the background fill, so the disc looks like an opening.
    p.setBrush(ringColor(QStringLiteral("kTheme_FundFlow_Bg")));
    p.drawEllipse(centre, kRingHole, kRingHole);
    for (const Label& l : m_labels) {
        QFont font = ringFont();
        qv::setFontPixels(font, l.pointSize);
        p.setFont(font);
        p.setPen(ringColor(l.colorName));
        // One line each, not cut at the box (the font is larger than the boxes were made for).
        p.drawText(l.rect, int(l.alignment | Qt::AlignTop) | Qt::TextDontClip, l.text);
    }
}

void QVCircleView::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    const QPointF at = event->position();
    for (qsizetype i = 0; i < m_paths.size(); ++i)
        if (m_paths[i].contains(at) && m_delegate)
            m_delegate->didSelectCircleViewAtIndex(int(i));
}
