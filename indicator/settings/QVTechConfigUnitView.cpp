/*
 * Builds one parameter row and turns its controls' signals into calls on blocks set from outside.
 * The factory picks which of two name controls shows, the constructor creates and connects them
 * all, and the resize handler places them. A click or colour pick runs an action method, which
 * passes the control itself to its block, so the receiver can read state and tag from it.
 */
#include "indicator/settings/QVTechConfigUnitView.h"

#include "ui/pickers/QVColorWell.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

QVTechConfigUnitView* QVTechConfigUnitView::techConfigUnit(bool nameAsCheckBox, QWidget* parent)
{
    auto* unit = new QVTechConfigUnitView(parent);
    // Both name controls always exist and share one rectangle, so exactly one is left visible.
    unit->m_lblTechName->setVisible(!nameAsCheckBox);
    unit->m_btnCheckTechName->setVisible(nameAsCheckBox);
    return unit;
}

QVTechConfigUnitView::QVTechConfigUnitView(QWidget* parent) : QWidget(parent)
{
    m_lblTechName = new QLabel(this);
    m_lblTechName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_btnCheckTechName = new QCheckBox(this);
    m_periodHolder = new QWidget(this);
    m_txtPeriod = new QLineEdit(m_periodHolder);
    m_txtPeriod->setAlignment(Qt::AlignCenter);
    m_btnCheckTech = new QCheckBox(this);
    m_btnColor = new QVColorWell(this);

    // QCheckBox::clicked fires for user clicks but not for setChecked, so filling the boxes from a
    // model does not run the blocks.
    connect(m_btnCheckTechName, &QCheckBox::clicked, this, [this] { btnCheckTechNameAction(); });
    connect(m_btnCheckTech, &QCheckBox::clicked, this, [this] { checkTechLineAction(); });
    // A pick in the well is the row's colour action; the page reads the well's colour.
    connect(m_btnColor, &QVColorWell::colorChanged, this, [this] { selectColorAction(); });
    resize(460, 22);
}

void QVTechConfigUnitView::btnCheckTechNameAction()
{
    if (m_checkTechNameBlock)
        m_checkTechNameBlock(m_btnCheckTechName);
}

void QVTechConfigUnitView::checkTechLineAction()
{
    if (m_checkLineBlock)
        m_checkLineBlock(m_btnCheckTech);
}

void QVTechConfigUnitView::selectColorAction()
{
    if (m_selColorBlock)
        m_selColorBlock(m_btnColor);
}

void QVTechConfigUnitView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int h = height();
    m_lblTechName->setGeometry(kNameX, 0, kPeriodX - kNameX - 8, h);
    m_btnCheckTechName->setGeometry(kNameX, 0, kPeriodX - kNameX - 8, h);
    m_periodHolder->setGeometry(kPeriodX, 0, 70, h);
    // The field is a child of the holder, so its position is relative to the holder and starts at
    // 0.
    m_txtPeriod->setGeometry(0, 0, 70, h);
    m_btnCheckTech->setGeometry(kLineX, 0, 90, h);
    m_btnColor->setGeometry(kColorX, 1, 44, h - 2);
}
