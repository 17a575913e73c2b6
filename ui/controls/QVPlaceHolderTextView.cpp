#include "ui/controls/QVPlaceHolderTextView.h"

#include <QPainter>

QVPlaceHolderTextView::QVPlaceHolderTextView(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    connect(this, &QTextEdit::textChanged, viewport(), qOverload<>(&QWidget::update));
}

QVPlaceHolderTextView::~QVPlaceHolderTextView() = default;

void QVPlaceHolderTextView::setPlaceholderString(const QString& text)
{
    m_placeholder = text;
    viewport()->update();
}

bool QVPlaceHolderTextView::isShowingPlaceholder() const
{
    return !m_placeholder.isEmpty() && document()->isEmpty();
}

QRect QVPlaceHolderTextView::placeholderRect() const
{
    return viewport()->rect().adjusted(5, 1, 0, 0);
}

void QVPlaceHolderTextView::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    if (!isShowingPlaceholder())
        return;
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(placeholderColor());
    painter.drawText(placeholderRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_placeholder);
}

void QVPlaceHolderTextView::focusInEvent(QFocusEvent* event)
{
    viewport()->update();
    QTextEdit::focusInEvent(event);
}

void QVPlaceHolderTextView::focusOutEvent(QFocusEvent* event)
{
    viewport()->update();
    QTextEdit::focusOutEvent(event);
}
