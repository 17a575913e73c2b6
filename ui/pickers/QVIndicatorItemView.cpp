/*
 * Shows one legend entry and lets a click or Space switch the series it stands for. setModel
 * copies the model's texts, colours and tip into the child views, and bgBtnClick flips the model's
 * selected flag, refreshes the entry and tells the delegate last. The model is shared, so a switch
 * made here is seen by its other holders at once. Changes that can alter widths end in
 * layoutViews, which places marker, title, value and help icon from left to right.
 */
#include "ui/pickers/QVIndicatorItemView.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kMarkerWidth = 10;
constexpr int kValueWidth = 55;
constexpr int kTipWidth = 20;
constexpr int kGap = 4;
} // namespace

QVIndicatorItemView::QVIndicatorItemView(QWidget* parent)
    : QWidget(parent)
{
    // Reached with Tab (Space switches the line); a click switches it without taking the focus,
    // so no focus frame is left on the entry.
    setFocusPolicy(Qt::TabFocus);
    m_colorView = new QVBaseView(this);
    m_titleLabel = new QVLabel(this);
    m_valueLabel = new QVLabel(this);
    // The marker and both labels let mouse events through, so a press on them arrives at the
    // entry's own mousePressEvent.
    for (QWidget* w : {static_cast<QWidget*>(m_colorView), static_cast<QWidget*>(m_titleLabel),
                       static_cast<QWidget*>(m_valueLabel)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_valueLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleLabel->setLineBreakMode(Qt::ElideRight);
    m_valueLabel->hide();
    qv::followTheme(this, [this] { applyColors(); });
    m_tipBtn = new QVTipsButton(QRect(0, 0, kTipWidth, kTipWidth),
                                QVSkinThemeManager::shareSkinManager().imageStringForName(QStringLiteral("QVStock_help")),
                                QString(), QSizeF(100, 20), this);
    // The whole entry takes the clicks, the help icon included; the icon still shows its tip.
    m_tipBtn->setClickBlock([this](QVTipsButton*) { bgBtnClick(); });
    m_tipBtn->hide();
    applyFont();
}

QVIndicatorItemView::~QVIndicatorItemView() = default;

void QVIndicatorItemView::setNeedValueLabel(bool on)
{
    m_needValueLabel = on;
    // Without a model the label follows the flag alone; with one it also needs the line to be on.
    // The text itself is taken in setModel, so this switch has to be set before the model for the
    // value to appear.
    m_valueLabel->setVisible(on && (!m_model || m_model->selected()));
    layoutViews();
}

void QVIndicatorItemView::setNeedColorView(bool on)
{
    m_needColorView = on;
    m_colorView->setVisible(on);
    layoutViews();
}

void QVIndicatorItemView::setFontSize(double size)
{
    m_fontSize = size;
    applyFont();
    layoutViews();
}

void QVIndicatorItemView::applyFont()
{
    // Starts from the entry's own font each time, so a size of 0 brings the labels back to it.
    QFont f = font();
    if (m_fontSize > 0)
        qv::setFontPixels(f, m_fontSize);
    m_titleLabel->setFont(f);
    m_valueLabel->setFont(f);
}

QSize QVIndicatorItemView::markerSize() const
{
    if (!m_needColorView)
        return {0, 0};
    return {kMarkerWidth, m_model && m_model->isSquare() ? 10 : 2};
}

void QVIndicatorItemView::applyColors()
{
    // The theme can change before a model is set, and there is nothing to colour then.
    if (!m_model)
        return;
    // The marker keeps its line's colour; the title of a line that is on takes the shade of it
    // that reads on the pick view's page (a light orange or blue line would stand below 3:1 as
    // text). A line switched off stays in its faint grey.
    const QColor page = qv::skinColor(QStringLiteral("kTheme_kmain_bg"));
    if (m_model->canSelect() && !m_model->selected())
        m_titleLabel->setTextColor(m_model->currentTitleColor());
    else
        m_titleLabel->setTextColor(qv::readableShade(m_model->currentTitleColor().color(), page));
    m_colorView->setBackgroundColor(m_model->currentMarkerColor());
}

// A null model empties the labels and hides the icon; clicks then do nothing, because bgBtnClick
// needs a model. Layout comes last because it measures the texts and asks whether the icon is
// shown.
void QVIndicatorItemView::setModel(QVIndicatorModelPtr model)
{
    m_model = std::move(model);
    if (!m_model) {
        m_titleLabel->clear();
        m_valueLabel->clear();
        m_tipBtn->hide();
        return;
    }
    m_titleLabel->setText(m_model->title());
    applyColors();
    if (m_needValueLabel) {
        m_valueLabel->setText(m_model->valueStr());
        m_valueLabel->setTextColor(m_model->valueColor());
        m_valueLabel->setVisible(m_model->selected());
    }
    if (const auto& tips = m_model->tipsInfo()) {
        m_tipBtn->setImageName(tips->imageName());
        m_tipBtn->setText(tips->tipsText());
        m_tipBtn->setTipViewSize(tips->tipSize());
        m_tipBtn->show();
    } else {
        m_tipBtn->hide();
    }
    layoutViews();
}

void QVIndicatorItemView::updateViewItem()
{
    if (!m_model || !m_model->canSelect())
        return;
    applyColors();
    applyFont();
    // Only the visibility follows the switch here; the value's text and colour are taken in
    // setModel.
    if (m_needValueLabel)
        m_valueLabel->setVisible(m_model->selected());
    layoutViews();
}

void QVIndicatorItemView::bgBtnClick()
{
    if (!m_cancelSelect || !m_model)
        return;
    // The model is switched and the entry redrawn before the delegate hears of it, so the delegate
    // reads the new state. In a pick view that call reloads the items and sets this entry's model
    // again.
    m_model->setSelected(!m_model->selected());
    updateViewItem();
    if (auto* d = m_delegate.get())
        d->itemViewSelectChangedWithModel(m_model);
}

// For a marker, a title 40 wide, a value of the usual width and the icon this gives 14 + 42 + 59 +
// 20 = 135.
int QVIndicatorItemView::fittingWidth() const
{
    const QSize marker = markerSize();
    int w = marker.width() > 0 ? marker.width() + kGap : 0;
    w += m_titleLabel->fontMetrics().horizontalAdvance(m_titleLabel->text()) + 2;
    if (m_needValueLabel)
        w += kGap + valueWidth();
    // isVisibleTo asks whether the icon would show along with the entry, so the result is right
    // even before the entry is on screen.
    if (m_tipBtn->isVisibleTo(this))
        w += kTipWidth;
    return w;
}

// The width stays reserved while the line is off and its value hidden, so the title does not shift
// when the entry is switched.
int QVIndicatorItemView::valueWidth() const
{
    // The usual place, or the whole value where it is wider ("60.29%" at 13 points).
    if (!m_needValueLabel)
        return 0;
    return std::max(kValueWidth, m_valueLabel->fontMetrics().horizontalAdvance(m_valueLabel->text()) + 2);
}

void QVIndicatorItemView::layoutViews()
{
    const QSize marker = markerSize();
    const int h = height();
    int x = 0;
    m_colorView->setGeometry(x, (h - marker.height()) / 2, marker.width(), marker.height());
    if (marker.width() > 0)
        x += marker.width() + kGap;
    const int tipWidth = m_tipBtn->isVisibleTo(this) ? kTipWidth : 0;
    const int valueWidth = this->valueWidth();
    const int titleNeeded = m_titleLabel->fontMetrics().horizontalAdvance(m_titleLabel->text()) + 2;
    // The title gives way first when room is short, down to zero. With width 90, a marker, an icon
    // and no value, 90 - 14 - 20 = 56 is left; a title needing 42 gets 42 and the icon follows at
    // 56.
    const int titleWidth = std::max(0, std::min(titleNeeded, width() - x - valueWidth - tipWidth));
    m_titleLabel->setGeometry(x, 0, titleWidth, h);
    x += titleWidth;
    if (valueWidth > 0) {
        m_valueLabel->setGeometry(x + kGap, 0, valueWidth, h);
        x += kGap + valueWidth;
    }
    m_tipBtn->setGeometry(x, (h - kTipWidth) / 2, kTipWidth, kTipWidth);
}

void QVIndicatorItemView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QVIndicatorItemView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        bgBtnClick();
    // Presses of the other buttons are accepted too, so they do not travel on to the parent
    // widget.
    event->accept();
}

void QVIndicatorItemView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space) {
        bgBtnClick();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QVIndicatorItemView::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1.0, Qt::DotLine));
    // The half-pixel inset centres the 1-wide pen on the outermost pixels, keeping the whole frame
    // inside the widget.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
