/*
 * Draws a push button as bare icon and title and decorates it with two child views, an underline
 * and a dot. Both are created hidden, ignore the mouse and are placed by hand on each resize. The
 * enter and leave handlers read the style number at that moment to decide what the hover changes.
 */
#include "ui/controls/QVCustomButton.h"

#include "core/theme/QVHexColor.h"
#include "ui/controls/QVBaseView.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {
constexpr int kDotSide = 8;
constexpr int kDotRightInset = 14;
} // namespace

QVCustomButton::QVCustomButton(QWidget* parent) : QPushButton(parent)
{
    setupUI();
}

QVCustomButton* QVCustomButton::buttonWithStyle(quint64 style, QWidget* parent)
{
    auto* button = new QVCustomButton(parent);
    button->m_style = style;
    return button;
}

void QVCustomButton::setupUI()
{
    setFlat(true);
    setAutoDefault(false);
    setupBottomLine();
    m_dotView = new QVBaseView(this);
    m_dotView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dotView->setDrawBlock([](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(qv::colorWithHexString(QStringLiteral("E6162D")));
        painter.drawRoundedRect(QRectF(0, 0, kDotSide, kDotSide), 4.0, 4.0);
    });
    m_dotView->hide();
    // This has to come last, since it positions both child views and needs them created.
    placeDecorations();
}

void QVCustomButton::setupBottomLine()
{
    m_bottomLine = new QVBaseView(this);
    m_bottomLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The colour is read once, at construction, so a later palette change does not reach the line.
    m_bottomLine->setBackgroundColor(palette().color(QPalette::Highlight));
    m_bottomLine->hide();
}

void QVCustomButton::placeDecorations()
{
    m_bottomLine->setGeometry(0, height() - 1, width(), 1);
    // At a width of 100 the dot starts at x 78 and ends at 86, leaving 14 to the right edge.
    m_dotView->setGeometry(width() - kDotRightInset - kDotSide, 0, kDotSide, kDotSide);
}

void QVCustomButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    placeDecorations();
}

void QVCustomButton::paintEvent(QPaintEvent*)
{
    // Borderless: only the title and icon, with no pressed highlight.
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.features |= QStyleOptionButton::Flat;
    // Clearing these states keeps the style from drawing the label as pressed, checked or hovered.
    option.state &= ~(QStyle::State_Sunken | QStyle::State_On | QStyle::State_MouseOver);
    QWidget::style()->drawControl(QStyle::CE_PushButtonLabel, &option, &painter, this);
}

void QVCustomButton::setHiddenDot(bool hidden)
{
    m_hiddenDot = hidden;
    m_dotView->setVisible(!hidden);
}

void QVCustomButton::setHandCursor(bool on)
{
    m_handCursor = on;
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void QVCustomButton::resetState()
{
    setHandCursor(false);
    m_bottomLine->hide();
}

void QVCustomButton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    if (m_style == 0) {
        setHandCursor(true);
    } else if (m_style == 1) {
        m_bottomLine->show();
        // The dot view was created later and so sits higher; raising puts the line on top.
        m_bottomLine->raise();
        setHandCursor(true);
    }
}

void QVCustomButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    if (m_style == 0) {
        setHandCursor(false);
    } else if (m_style == 1) {
        m_bottomLine->hide();
        setHandCursor(false);
    }
}
