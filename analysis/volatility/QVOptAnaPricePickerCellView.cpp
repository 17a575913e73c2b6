/*
 * A row that wraps one check box and passes its clicks to a delegate together with the row number.
 * The picker pushes state in through the setters, and titleBtnClick carries the user's change back
 * out.
 */
#include "analysis/volatility/QVOptAnaPricePickerCellView.h"

#include "ui/controls/QVThemeColor.h"

#include <QCheckBox>

QVOptAnaPricePickerCellView::QVOptAnaPricePickerCellView(QWidget* parent) : QWidget(parent)
{
    m_titleBtn = new QCheckBox(this);
    m_titleBtn->setObjectName(QStringLiteral("titleBtn"));
    m_titleBtn->setFocusPolicy(Qt::NoFocus);
    // QCheckBox emits clicked for a user's click but not for setChecked, so setSelected never
    // reports back to the delegate.
    connect(m_titleBtn, &QCheckBox::clicked, this, [this] { titleBtnClick(); });
    qv::followTheme(this, [this] { applyTextColor(); });
    applyTextColor();
}

void QVOptAnaPricePickerCellView::setEnable(bool enable)
{
    // The check box itself stays enabled, so clicks on a grey row still arrive and titleBtnClick
    // has to undo them.
    m_enable = enable;
    applyTextColor();
}

void QVOptAnaPricePickerCellView::setSelected(bool selected)
{
    m_selected = selected;
    m_titleBtn->setChecked(selected);
}

void QVOptAnaPricePickerCellView::setTitle(const QString& title)
{
    m_title = title;
    m_titleBtn->setText(title);
    applyTextColor();
}

void QVOptAnaPricePickerCellView::titleBtnClick()
{
    if (!m_enable) {
        m_titleBtn->setChecked(m_selected); // a grey row keeps what its model says
        return;
    }
    // Qt has already toggled the box at this point. The new state is stored before the delegate is
    // called, because the picker reads it through selected().
    m_selected = m_titleBtn->isChecked();
    if (auto* d = m_delegate.get())
        d->optAnaPriPickCellViewClickWithRow(this, m_row);
}

void QVOptAnaPricePickerCellView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Leaves 10 points on the left and 2 on the right: a row 158 wide gives a box of 146.
    m_titleBtn->setGeometry(10, 0, std::max(0, width() - 12), height());
}

void QVOptAnaPricePickerCellView::applyTextColor()
{
    const QColor c = qv::skinColor(m_enable ? QStringLiteral("kTheme_t_main") : QStringLiteral("kTheme_t_gray"));
    QPalette p = m_titleBtn->palette();
    // The same colour goes into all three text roles, so the title does not depend on which of
    // them the style paints with.
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::Text, c);
    m_titleBtn->setPalette(p);
}
