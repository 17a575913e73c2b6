#include "ui/controls/TagView.h"

#include "ui/controls/QVBadgePainter.h"

#include <QPainter>

TagView::TagView(QWidget* parent) : QWidget(parent)
{
    qv::followTheme(this);
}

void TagView::setStringValue(const QString& text)
{
    m_stringValue = text;
    update();
}

void TagView::setTxtColor(const qv::ThemeColor& color)
{
    m_txtColor = color;
    update();
}

void TagView::setBgColor(const qv::ThemeColor& color)
{
    m_bgColor = color;
    update();
}

void TagView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    qv::drawBadge(painter, QRectF(rect()), m_stringValue, m_txtColor.color(), m_bgColor.color());
}
