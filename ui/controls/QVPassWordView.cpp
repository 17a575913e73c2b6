#include "ui/controls/QVPassWordView.h"

#include "data/theme/QVSkinThemeManager.h"

#include <QFontMetricsF>
#include <QPainter>

QVPassWordView::QVPassWordView(QWidget* parent) : QWidget(parent), m_font(font()) {}

QVPassWordView::~QVPassWordView() = default;

void QVPassWordView::setStringValue(const QString& value)
{
    m_stringValue = value;
    update();
}

QRectF QVPassWordView::textRect() const
{
    const QFontMetricsF metrics(m_font);
    const QSizeF size(metrics.horizontalAdvance(m_stringValue), metrics.height());
    return QRectF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0, size.width(), size.height());
}

void QVPassWordView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_backgroundColor.isValid())
        painter.fillRect(rect(), m_backgroundColor);
    if (m_stringValue.isEmpty())
        return;
    painter.setFont(m_font);
    painter.setPen(m_txtColor.isValid()
                       ? m_txtColor
                       : QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_main")));
    painter.drawText(textRect(), Qt::AlignCenter | Qt::TextWordWrap, m_stringValue);
}
