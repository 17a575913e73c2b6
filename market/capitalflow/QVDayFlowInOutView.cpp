/*
 * Stacks two centred, elided labels in one small box, splitting its height between them on each
 * resize. Texts and colours are left to the owner, which reaches the labels through the accessors.
 */
#include "market/capitalflow/QVDayFlowInOutView.h"

#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

QVDayFlowInOutView* QVDayFlowInOutView::dayFlowInOutView(QWidget* parent)
{
    return new QVDayFlowInOutView(parent);
}

QVDayFlowInOutView::QVDayFlowInOutView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVDayFlowInOutView"));
    m_titleLabel = new QVLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_valueLabel = new QVLabel(this);
    m_valueLabel->setObjectName(QStringLiteral("valueLabel"));
    QFont title;
    qv::setFontPixels(title, 11);
    m_titleLabel->setFont(title);
    QFont value;
    qv::setFontPixels(value, 12);
    m_valueLabel->setFont(value);
    for (QVLabel* l : {m_titleLabel, m_valueLabel}) {
        l->setAlignment(Qt::AlignCenter);
        l->setLineBreakMode(Qt::ElideRight);
    }
    // Qt holds back the resize event of a hidden widget until it is shown, so the labels get their
    // geometry then.
    resize(80, 35);
}

void QVDayFlowInOutView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The title in the upper half, the value in the lower.
    m_titleLabel->setGeometry(0, 0, width(), height() / 2);
    // The lower half takes the remainder of an odd height: at 35 the title gets 17 and the value
    // 18.
    m_valueLabel->setGeometry(0, height() / 2, width(), height() - height() / 2);
}
