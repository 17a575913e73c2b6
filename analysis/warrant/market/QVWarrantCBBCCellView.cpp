/*
 * Stacks three centred texts with a thin rule between neighbours and follows the skin without
 * being told of a change. The constructor makes the children and colours them, resizeEvent()
 * places them, and paintEvent() runs initUI() again so a new skin takes hold at the next draw.
 */
#include "analysis/warrant/market/QVWarrantCBBCCellView.h"

#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

QVWarrantCBBCCellView::QVWarrantCBBCCellView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dataInfoCellView"));
    // Mouse events pass through the cell and its children to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = font();
    qv::setFontPixels(f, 12);
    const auto line = [this](const char* name) {
        auto* l = new QVLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    m_topTxt = line("topTxt");
    m_midTxt = line("midTxt");
    m_bottomTxt = line("bottomTxt");
    for (QVLabel* l : {m_topTxt, m_midTxt, m_bottomTxt})
        l->setFont(f);
    // The rules are made after the texts and so lie above them where they share a pixel row.
    m_topLine = new DrawViewBgColor(this);
    m_topLine->setObjectName(QStringLiteral("topLine"));
    m_bottomLine = new DrawViewBgColor(this);
    m_bottomLine->setObjectName(QStringLiteral("bottomLine"));
    initUI();
}

void QVWarrantCBBCCellView::setTexts(const QString& top, const QString& mid, const QString& bottom)
{
    m_topTxt->setText(top);
    m_midTxt->setText(mid);
    m_bottomTxt->setText(bottom);
}

QStringList QVWarrantCBBCCellView::texts() const
{
    return {m_topTxt->text(), m_midTxt->text(), m_bottomTxt->text()};
}

void QVWarrantCBBCCellView::initUI()
{
    const QColor grid = qv::skinColor(QStringLiteral("kTheme_l_grid"));
    // This runs at every paint, so a colour is assigned only when it differs; an unchanged skin
    // leaves the children untouched.
    for (DrawViewBgColor* v : {m_topLine, m_bottomLine})
        if (v->bgColor() != grid)
            v->setBgColor(grid);
    const QColor text = qv::skinColor(QStringLiteral("kTheme_t_secondary"));
    for (QVLabel* l : {m_topTxt, m_midTxt, m_bottomTxt})
        if (l->textColor() != text)
            l->setTextColor(text);
}

void QVWarrantCBBCCellView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Three equal lines; the rules separate the first from the second and the second from the
    // third, inset from the cell's sides.
    const int w = width();
    const int third = height() / 3;
    m_topTxt->setGeometry(0, 0, w, third);
    m_midTxt->setGeometry(0, third, w, third);
    // The last line takes the rounding remainder: a height of 74 gives 24, 24 and 26.
    m_bottomTxt->setGeometry(0, 2 * third, w, height() - 2 * third);
    // Narrow cells shrink the inset: a width of 60 gives 7 and a rule of 46, while from 80 upwards
    // it stays 10.
    const int inset = std::min(10, w / 8);
    m_topLine->setGeometry(inset, third, std::max(0, w - 2 * inset), 1);
    m_bottomLine->setGeometry(inset, 2 * third, std::max(0, w - 2 * inset), 1);
}

void QVWarrantCBBCCellView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    initUI();
}
