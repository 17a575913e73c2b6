/*
 * Builds a clickable box out of child widgets: a button over the whole area, with a line strip,
 * three labels and a tip button stacked above it. Setters store a value and then repaint the strip
 * or run layoutViews, which works out the geometry from the stored widths and the labels' size
 * hints. A click goes from the button to bgBtnClick, which flips the selected flag and then calls
 * the delegate, if there is one. Text set directly on a label moves nothing until layoutViews runs
 * again.
 */
#include "analysis/options/profit/QVOptionProfitPickView.h"

#include <algorithm>

#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QPainter>

namespace {

QFont pickFont(double pointSize)
{
    QFont font = QApplication::font();
    qv::setFontPixels(font, pointSize);
    return font;
}

QVLabel* boxLabel(QWidget* parent, const char* name, double fontSize)
{
    auto* label = new QVLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(pickFont(fontSize));
    label->setAttribute(Qt::WA_TransparentForMouseEvents); // the click target lies below
    return label;
}

} // namespace

QVOptionProfitPickView::QVOptionProfitPickView(QWidget* parent) : QWidget(parent)
{
    m_bgBtn = new QVButton(this);
    m_bgBtn->setObjectName(QStringLiteral("bgBtn"));
    m_indiView = new QVBaseView(this);
    m_indiView->setObjectName(QStringLiteral("indiView"));
    m_indiView->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The indicator: a line 2 points wide along the strip, solid or in dashes of 2 with gaps of 2.
    m_indiView->setDrawBlock([this](QPainter& painter) {
        // The colour is invalid until setIndicatorColor is called, so the strip stays blank until
        // then.
        if (!m_indicatorColor.isValid())
            return;
        QPen pen(m_indicatorColor, kLineWidth);
        // The default square cap would lengthen a dash by half the pen width at both ends, 1 + 1,
        // and so fill the gaps of 2.
        pen.setCapStyle(Qt::FlatCap);
        if (m_isDashLine) {
            pen.setDashPattern({2 / kLineWidth, 2 / kLineWidth}); // in units of the pen width
            pen.setDashOffset(0);
        }
        painter.setPen(pen);
        painter.drawLine(QPointF(0, 1), QPointF(m_indiView->width(), 1));
    });
    m_titleLabel = boxLabel(this, "titleLabel", 9.5);
    m_tipBtn = new QVTipsButton(this);
    m_tipBtn->setObjectName(QStringLiteral("tipBtn"));
    m_descLabel = boxLabel(this, "descLabel", 11);
    m_valueLabel = boxLabel(this, "valueLabel", 11);
    m_valueLabel->setLineBreakMode(Qt::ElideRight);
    // The state after loading: selectable and selected, the button sending the click.
    m_bgBtn->addTarget(this, [this](QVButton*) { bgBtnClick(); });
    m_selected = true;
    m_canSelect = true;
    // Last, because layoutViews uses all six children.
    layoutViews();
}

QVOptionProfitPickView* QVOptionProfitPickView::profitPickView(QWidget* parent)
{
    return new QVOptionProfitPickView(parent);
}

// A box that can't be selected ignores the click altogether. The flip comes first so that the
// delegate reads the new state from selected(); setSelected changes the flag without telling the
// delegate.
void QVOptionProfitPickView::bgBtnClick()
{
    if (!m_canSelect)
        return;
    m_selected = !m_selected;
    if (QVOptionProfitPickViewDelegate* d = m_delegate.get())
        d->pickViewClickEvent(this);
}

void QVOptionProfitPickView::setIsDashLine(bool dash)
{
    m_isDashLine = dash;
    m_indiView->update();
}

void QVOptionProfitPickView::setIndicatorColor(const QColor& color)
{
    m_indicatorColor = color;
    m_indiView->update();
}

void QVOptionProfitPickView::setIndicatorWidth(int width)
{
    m_indicatorWidth = std::max(0, width);
    layoutViews();
}

void QVOptionProfitPickView::setTipButtonWidth(int width)
{
    m_tipWidth = std::max(0, width);
    layoutViews();
}

void QVOptionProfitPickView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QVOptionProfitPickView::setFigureFontSize(double points, double titlePoints)
{
    // The sizes in force are read back from the labels' fonts, so a call that changes nothing
    // skips the layout.
    if (qv::fontPixels(m_descLabel->font()) == points && qv::fontPixels(m_valueLabel->font()) == points &&
        qv::fontPixels(m_titleLabel->font()) == titlePoints)
        return;
    m_descLabel->setFont(pickFont(points));
    m_valueLabel->setFont(pickFont(points));
    m_titleLabel->setFont(pickFont(titlePoints));
    layoutViews();
}

// The wider of the two lines. With an indicator of 12, a title of 60 and a tip of 14 the first
// takes 15 + 60 + 16 = 91; a caption of 40 and a value of 55 take 97, so 97 is returned.
int QVOptionProfitPickView::neededWidth() const
{
    const int indicator = m_indicatorWidth > 0 ? m_indicatorWidth + 3 : 0;
    const int title = m_titleLabel->isHidden() ? 0 : m_titleLabel->sizeHint().width();
    const int tip = m_tipWidth > 0 ? 2 + m_tipWidth : 0;
    const int value = m_valueLabel->isHidden() ? 0 : m_valueLabel->sizeHint().width();
    return std::max(indicator + title + tip, m_descLabel->sizeHint().width() + 2 + value);
}

void QVOptionProfitPickView::layoutViews()
{
    m_bgBtn->setGeometry(rect());
    // The two lines take 16 + 2 + 18 = 36, centred in the height: a box 50 high starts them at 7,
    // and one lower than 36 starts them at 0.
    const int top = std::max(0, (height() - 36) / 2);
    // First line: indicator, date line, tip; second line: caption and value.
    int x = 0;
    m_indiView->setGeometry(x, top + 7, m_indicatorWidth, 2);
    m_indiView->setVisible(m_indicatorWidth > 0);
    if (m_indicatorWidth > 0)
        x += m_indicatorWidth + 3;
    // isHidden() and not !isVisible(), since a child is not visible before its parent is shown and
    // the title would get no width then.
    const int titleWidth = !m_titleLabel->isHidden()
        ? std::min(m_titleLabel->sizeHint().width(), std::max(0, width() - x - m_tipWidth - 2))
        : 0;
    m_titleLabel->setGeometry(x, top, titleWidth, 16);
    m_tipBtn->setGeometry(x + titleWidth + 2, top + 1, m_tipWidth, m_tipWidth);
    m_tipBtn->setVisible(m_tipWidth > 0);
    const int captionWidth = m_descLabel->sizeHint().width();
    m_descLabel->setGeometry(0, top + 18, captionWidth, 18);
    m_valueLabel->setGeometry(captionWidth + 2, top + 18, std::max(0, width() - captionWidth - 2), 18);
}
