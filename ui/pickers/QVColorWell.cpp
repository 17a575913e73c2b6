#include "ui/pickers/QVColorWell.h"

#include "core/theme/QVHexColor.h"
#include "ui/pickers/QVColorPickerView.h"
#include "ui/pickers/QVColorSwatchMatrix.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

QVColorWell::QVColorWell(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

QVColorWell::~QVColorWell() = default;

QStringList QVColorWell::colorsForSave()
{
    return {
        QStringLiteral("#55C1FF"), QStringLiteral("#73FEEA"), QStringLiteral("#88FA4E"),
        QStringLiteral("#FFFC66"), QStringLiteral("#FF958D"), QStringLiteral("#FF8DC5"),
        QStringLiteral("#00A2FF"), QStringLiteral("#15E7CF"), QStringLiteral("#61D836"),
        QStringLiteral("#FAE231"), QStringLiteral("#FF644D"), QStringLiteral("#EF5FA7"),
        QStringLiteral("#0076BA"), QStringLiteral("#00A79E"), QStringLiteral("#1CB100"),
        QStringLiteral("#F9BA00"), QStringLiteral("#EE210A"), QStringLiteral("#CB297B"),
        QStringLiteral("#004D80"), QStringLiteral("#007B75"), QStringLiteral("#007100"),
        QStringLiteral("#FF9200"), QStringLiteral("#B51600"), QStringLiteral("#99185E"),
        QStringLiteral("#FFFFFF"), QStringLiteral("#D5D5D5"), QStringLiteral("#929292"),
        QStringLiteral("#5E5E5E"), QStringLiteral("#000001"), QString::fromLatin1(kNoColorText),
    };
}

QList<QColor> QVColorWell::colorsForPopover()
{
    QList<QColor> colors;
    const QStringList texts = colorsForSave();
    for (int i = 0; i < texts.size(); ++i)
        colors.append(i == texts.size() - 1 ? QColor(Qt::transparent) : qv::colorWithHexString(texts[i]));
    return colors;
}

void QVColorWell::setColor(const QColor& color)
{
    m_color = color;
    update();
}

QVPopWindow* QVColorWell::popover()
{
    if (!m_popover) {
        auto* view = new QVColorPickerView(colorsForPopover(), kRows, colorsForPopover().size() / kRows,
                                           QSize(37, 20), this);
        m_popover = new QVPopWindow(QRect(QPoint(0, 0), view->size()), this);
        m_popover->setPopDelegate(this);
        m_popover->setContentView(view);
        m_popoverView = view;
    }
    return m_popover;
}

QVColorPickerView* QVColorWell::popoverView()
{
    popover();
    return m_popoverView;
}

bool QVColorWell::isPopoverShown() const
{
    return m_popover && m_popover->isOpen();
}

void QVColorWell::showPopover()
{
    QVPopWindow* window = popover();
    m_pressClosedPopover = false;
    m_popoverView->matrix()->setCursorIndex(-1);
    // Below the well, centred on it.
    const QPoint below = mapToGlobal(QPoint(width() / 2, height()));
    window->setFrameTopLeftPoint(QPoint(below.x() - window->width() / 2, below.y() + 2));
    window->popUpWindow();
}

void QVColorWell::closePopover()
{
    if (isPopoverShown())
        m_popover->popDownWindow();
}

void QVColorWell::setColorAndClose(const QColor& color)
{
    setColor(color);
    emit colorChanged(color);
    closePopover();
}

void QVColorWell::setColorAndClose(const QColor& color, int row, int column)
{
    QPointer<QVColorWell> self(this);
    setColorAndClose(color);
    if (!self)
        return;
    const QStringList texts = colorsForSave();
    const int index = row * kColumns + column;
    if (index < 0 || index >= texts.size())
        return;
    if (auto* d = m_delegate.get())
        d->colorWellSelectColorCallBack(this, color, texts[index]);
}

void QVColorWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1).translated(0, -1);
    const QRectF swatch = frame.adjusted(2, 2, -2, -2);
    const bool enabled = isEnabled();
    if (!enabled) {
        painter.fillRect(swatch, QColor::fromRgbF(0.9, 0.9, 0.9));
    } else if (QVColorSwatchCell::isClear(m_color)) {
        painter.fillRect(swatch, Qt::white);
        painter.save();
        painter.setClipRect(frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(Qt::red), 1.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(frame.bottomLeft(), frame.topRight());
        painter.restore();
    } else {
        painter.fillRect(swatch, m_color);
    }
    painter.setPen(QPen(enabled ? qv::colorWithHexString(QStringLiteral("#dadada")) : QColor::fromRgbF(0.75, 0.75, 0.75),
                        1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setPen(QPen(enabled ? QColor(Qt::white) : QColor::fromRgbF(1.0, 1.0, 1.0, 0.25), 1.0));
    painter.drawLine(QPointF(frame.left(), frame.bottom() + 0.5), QPointF(frame.right(), frame.bottom() + 0.5));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.0));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void QVColorWell::qvPopWindowMouseDown(QVPopWindow*, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || !isEnabled())
        return;
    const QPoint at = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    m_pressClosedPopover = rect().contains(at);
}

void QVColorWell::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const bool closedByThisPress = m_pressClosedPopover;
    m_pressClosedPopover = false;
    if (!isEnabled() || event->button() != Qt::LeftButton)
        return;
    if (closedByThisPress || isPopoverShown())
        closePopover();
    else
        showPopover();
}

void QVColorWell::keyPressEvent(QKeyEvent* event)
{
    const bool open = isPopoverShown();
    QVColorSwatchMatrix* matrix = open ? m_popoverView->matrix() : nullptr;
    switch (event->key()) {
    case Qt::Key_Space:
        open ? closePopover() : showPopover();
        break;
    case Qt::Key_Escape:
        if (!open) {
            QWidget::keyPressEvent(event);
            return;
        }
        closePopover();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!matrix) {
            QWidget::keyPressEvent(event);
            return;
        }
        matrix->moveCursor(event->key() == Qt::Key_Up ? -1 : event->key() == Qt::Key_Down ? 1 : 0,
                           event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!matrix) {
            QWidget::keyPressEvent(event);
            return;
        }
        matrix->pickCursor();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void QVColorWell::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        closePopover();
}
