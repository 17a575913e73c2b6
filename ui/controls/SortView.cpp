#include "ui/controls/SortView.h"

#include "ui/controls/QVBadgePainter.h"

#include <QPainter>

SortView::SortView(QWidget* parent) : QWidget(parent)
{
    qv::followTheme(this);
}

void SortView::setStringValue(const QString& text)
{
    m_stringValue = text;
    update();
}

void SortView::setTxtColor(const qv::ThemeColor& color)
{
    m_txtColor = color;
    update();
}

void SortView::setBgColor(const qv::ThemeColor& color)
{
    m_bgColor = color;
    update();
}

void SortView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    qv::drawBadge(painter, QRectF(rect()), m_stringValue, m_txtColor.color(), m_bgColor.color());
}
