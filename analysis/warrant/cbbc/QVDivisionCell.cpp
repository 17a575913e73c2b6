/*
 * Shows one centred text between two one-pixel rules. Places come from resizeEvent alone, while
 * initUI sets the colours, once at construction and again on each paint.
 */
#include "analysis/warrant/cbbc/QVDivisionCell.h"

#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

QVDivisionCell::QVDivisionCell(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("divisionCell"));
    m_topLine = new DrawViewBgColor(this);
    m_topLine->setObjectName(QStringLiteral("topLine"));
    m_bottomLine = new DrawViewBgColor(this);
    m_bottomLine->setObjectName(QStringLiteral("bottomLine"));
    m_priceTxt = new QVLabel(this);
    m_priceTxt->setObjectName(QStringLiteral("priceTxt"));
    QFont f = font();
    qv::setFontPixels(f, 12);
    m_priceTxt->setFont(f);
    m_priceTxt->setAlignment(Qt::AlignCenter);
    initUI();
}

void QVDivisionCell::initUI()
{
    const QColor line = qv::skinColor(QStringLiteral("kTheme_Notes_line"));
    // Colours are set only when they differ, because this runs during painting and a setter that
    // asks for a redraw would keep the row repainting. The top rule's colour is compared for both,
    // as the two are set together here.
    if (m_topLine->bgColor() != line) {
        m_topLine->setBgColor(line);
        m_bottomLine->setBgColor(line);
    }
    const QColor text = qv::skinColor(QStringLiteral("kTheme_t_main"));
    if (m_priceTxt->textColor() != text)
        m_priceTxt->setTextColor(text);
}

void QVDivisionCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_topLine->setGeometry(0, 0, width(), 1);
    m_bottomLine->setGeometry(0, height() - 1, width(), 1);
    // A 30-pixel row gives the text 28 pixels from y 1; the clamp stops a row under 2 pixels from
    // yielding a negative height.
    m_priceTxt->setGeometry(0, 1, width(), std::max(0, height() - 2));
}

void QVDivisionCell::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    initUI();
}
