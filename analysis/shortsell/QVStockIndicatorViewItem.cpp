/*
 * Paints one legend entry and turns a left press into a delegate call. setModel() copies texts,
 * colours and marker sizes from the record into members, and paintEvent() draws from those, so a
 * record changed later shows only after another setModel(). applyThumbLook() overrides the name
 * colour and font size that setModel() writes, so it has to come after it. The painted name and
 * the tip label both take their place from nameRect().
 */
#include "analysis/shortsell/QVStockIndicatorViewItem.h"

#include "core/common/CountString.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipLabel.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
QFont indicatorItemFont(double size)
{
    // The size is in pixels and loses its fraction, so 11.5 would give 11.
    QFont f;
    qv::setFontPixels(f, int(size));
    return f;
}
} // namespace

QVStockIndicatorViewItem::QVStockIndicatorViewItem(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVStockIndicatorViewItem"));
    qv::followTheme(this);
    // Draws nothing itself (the entry paints the name); it only pops the tip. Presses go on to
    // the entry.
    m_codeAndNameLabel = new QVTipLabel(QString(), QString(), this);
    m_codeAndNameLabel->setObjectName(QStringLiteral("codeAndNameLabel"));
    placeNameLabel();
}

QVStockIndicatorViewItem* QVStockIndicatorViewItem::indicatorViewItem(QWidget* parent)
{
    return new QVStockIndicatorViewItem(parent);
}

void QVStockIndicatorViewItem::setModel(QVHistoryStockItemModel* model)
{
    // Only the pointer is kept; mousePressEvent() reads rankIndex through it later, so the record
    // must live until the next setModel().
    m_model = model;
    if (!model) {
        m_nameText = QStringLiteral("--");
        m_valueText.clear();
        // Zero width keeps valueShown() false, whatever m_valueVisible says.
        m_valueWidth = 0;
        update();
        return;
    }
    const bool on = model->isSelect();
    m_nameColorName = on ? QStringLiteral("kTheme_t_main") : QStringLiteral("kTheme_t_gray");
    m_valueColorName = m_nameColorName;
    m_fontSize = m_thumbStyle ? 11 : 12;
    const QString name = model->name().isEmpty() ? QStringLiteral("--") : model->name();
    // Code "123" and name "ABC" give "123 ABC"; with an empty name the text is "123 --".
    m_nameText = !model->code().isEmpty() && model->needShowCode() ? QStringLiteral("%1 %2").arg(model->code(), name) : name;
    // The tip is only ever replaced, never cleared by a record without one.
    if (!model->hoverString().isEmpty())
        m_codeAndNameLabel->setTipText(model->hoverString());
    m_valueText = model->holdingPercentShow().isEmpty() ? QStringLiteral("--") : model->holdingPercentShow();
    // An invalid colour here makes valueColor() fall back to the skin colour.
    m_valueColorOverride = model->percentColor();
    // A line switched off also loses its value, and nameRect() then gives that room to the name.
    const bool showValue = on && !model->hiddenPercent();
    // Measured in the font the value is drawn in.
    m_valueWidth = showValue ? qv::CountString::widthWithTextFontMaxHeight(m_valueText, indicatorItemFont(12), 15) : 0;
    if (model->isSquare()) {
        m_markerHeight = 10;
        m_markerBorderWidth = 1;
        m_markerBorder = on ? model->borderColor() : QColor::fromString(kOffMarkerColor);
        m_markerFill = on ? model->showColor() : QColor::fromString(kOffSquareFill);
    } else {
        m_markerHeight = 2;
        m_markerBorderWidth = 0;
        m_markerBorder = QColor();
        m_markerFill = on ? model->showColor() : QColor::fromString(kOffMarkerColor);
    }
    placeNameLabel();
    update();
}

void QVStockIndicatorViewItem::applyThumbLook()
{
    m_nameColorName = QStringLiteral("kTheme_t_secondary");
    m_valueColorName = m_nameColorName;
    m_valueColorOverride = QColor();
    m_fontSize = 11;
    // Stays in force across setModel() calls until applyNormalLook() sets it back.
    m_valueVisible = false;
    placeNameLabel();
    update();
}

// Brings back only the value; the colours and font size of the compact look remain until the next
// setModel().
void QVStockIndicatorViewItem::applyNormalLook()
{
    m_valueVisible = true;
    placeNameLabel();
    update();
}

QColor QVStockIndicatorViewItem::nameColor() const { return qv::skinColor(m_nameColorName); }

QColor QVStockIndicatorViewItem::valueColor() const
{
    return m_valueColorOverride.isValid() ? m_valueColorOverride : qv::skinColor(m_valueColorName);
}

double QVStockIndicatorViewItem::nameTextWidth() const
{
    // Does not depend on the entry's width, so the legend can ask for it before sizing the entry.
    return qv::CountString::widthWithTextFontMaxHeight(m_nameText, indicatorItemFont(m_fontSize), height());
}

QRectF QVStockIndicatorViewItem::nameRect() const
{
    const QFontMetricsF fm(indicatorItemFont(m_fontSize));
    // An entry 100 wide with a value of 30 leaves 100 - 16 - 30 - 6 = 48 for the name, or 84
    // without the value; too narrow an entry gives 0, not a negative width.
    const double room = std::max(0.0, width() - kNameX - (valueShown() ? m_valueWidth + kValueGap : 0));
    // A short name takes only its own width, which lets the value follow it directly; the extra 1
    // keeps rounding from eliding a name that fits.
    return QRectF(kNameX, 0, std::min(room, fm.horizontalAdvance(m_nameText) + 1), height());
}

void QVStockIndicatorViewItem::placeNameLabel()
{
    if (m_codeAndNameLabel)
        m_codeAndNameLabel->setGeometry(nameRect().toAlignedRect());
}

void QVStockIndicatorViewItem::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeNameLabel();
}

void QVStockIndicatorViewItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double h = height();
    const double cy = h / 2;
    // Marker at the left, then the name; the value keeps its measured width at the right.
    const QRectF marker(0, cy - m_markerHeight / 2, m_markerHeight > 2 ? m_markerHeight : kMarkerWidth, m_markerHeight);
    p.fillRect(marker, m_markerFill);
    if (m_markerBorderWidth > 0 && m_markerBorder.isValid()) {
        p.setPen(QPen(m_markerBorder, m_markerBorderWidth));
        p.setBrush(Qt::NoBrush);
        // The half-pixel inset keeps the one-pixel border inside the filled square.
        p.drawRect(marker.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    p.setFont(indicatorItemFont(m_fontSize));
    const QFontMetricsF fm(p.font());
    const bool value = valueShown();
    // The name as far as the value leaves room for it, the value right after it.
    const double nameWidth = nameRect().width();
    p.setPen(nameColor());
    p.drawText(QRectF(kNameX, 0, nameWidth, h), Qt::AlignLeft | Qt::AlignVCenter,
               fm.elidedText(m_nameText, Qt::ElideRight, nameWidth));
    if (value) {
        p.setFont(indicatorItemFont(12));
        p.setPen(valueColor());
        p.drawText(QRectF(kNameX + nameWidth + kValueGap, 0, m_valueWidth + 1, h), Qt::AlignLeft | Qt::AlignVCenter,
                   m_valueText);
    }
}

void QVStockIndicatorViewItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_delegate && m_model) {
        // Returning without the base call leaves the press accepted, so it does not travel on to
        // the parent widget.
        m_delegate->stockIndicatorViewItemDidSelectWithIndex(this, m_model->rankIndex());
        return;
    }
    QWidget::mousePressEvent(event);
}
