#include "ui/controls/QVLabel.h"

#include "ui/common/CommonToolsUI.h"
#include "ui/grid/QVNumberFit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

QVLabel::QVLabel(QWidget* parent) : QLabel(parent)
{
    initLabel();
}

QVLabel::QVLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    initLabel();
    setText(text);
}

void QVLabel::initLabel()
{
    setFrameShape(QFrame::NoFrame);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setText(QString());
    qv::followTheme(this);
}

void QVLabel::addTarget(QObject* target, Action action)
{
    setTarget(target);
    setAction(std::move(action));
}

void QVLabel::setTextColor(const qv::ThemeColor& color)
{
    // Set again at every quote by many views: the same colour draws nothing again.
    if (color == m_textColor)
        return;
    m_textColor = color;
    update();
}

QColor QVLabel::textColor() const
{
    return m_textColor.colorOr(palette().color(QPalette::WindowText));
}

void QVLabel::setBackgroundColor(const qv::ThemeColor& color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    update();
}

void QVLabel::setWrapAnywhere(bool on)
{
    if (m_wrapAnywhere == on)
        return;
    m_wrapAnywhere = on;
    update();
}

void QVLabel::setLineBreakMode(Qt::TextElideMode mode)
{
    m_elide = mode;
    update();
}

bool QVLabel::sendAction()
{
    if (!m_target || !m_action)
        return false;
    m_action(this);
    return true;
}

void QVLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        sendAction();
    QLabel::mousePressEvent(event);
}

void QVLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (isEnabled() && focusPolicy() != Qt::NoFocus
        && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && sendAction()) {
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void QVLabel::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    if (auto* delegate = m_delegate.get())
        delegate->qvLabelDidBecomeFirstResponder(this);
}

void QVLabel::paintEvent(QPaintEvent* event)
{
    if (textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()))
        || !pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (m_backgroundColor.isSet())
        painter.fillRect(rect(), m_backgroundColor.color());
    QColor color = textColor();
    if (!isEnabled())
        color = CommonToolsUI::unableColor(color);
    painter.setPen(color);
    painter.setFont(font());
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()));
    if (wordWrap()) {
        painter.drawText(area, flags | (m_wrapAnywhere ? Qt::TextWrapAnywhere : Qt::TextWordWrap), text());
        return;
    }
    if (m_elide == Qt::ElideNone) {
        qv::drawLineText(painter, area, flags | Qt::TextSingleLine, text());
        return;
    }
    // An eliding label shows a number whole (smaller or with fewer decimal zeros) if it can.
    const qv::ElidedNumberPaintScope counting(this);
    qv::drawFittedText(painter, area, flags, text(), m_elide);
}
