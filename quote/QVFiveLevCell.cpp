/*
 * Turns mouse events and direction codes into the background colours of one book row, and left
 * clicks into delegate calls. A change colours a field through the direction setters, and
 * changeBgLater starts the timer that puts the default colour back. Hovering sets m_isMoving,
 * which makes the colour setters return early until mouseExited restores the row.
 */
#include "quote/QVFiveLevCell.h"

#include "quote/FiveLevCellShared.h"
#include "ui/controls/QVThemeColor.h"

#include <QMouseEvent>

namespace {

const QString kPlaceholder = QStringLiteral("--");

} // namespace

QVFiveLevCell::QVFiveLevCell(QWidget* parent) : FiveLevCellBase(parent)
{
    m_buyHoverBgColor = qv::skinColor(QStringLiteral("kTheme_levelHoverBg_buy"));
    m_sellHoverBgColor = qv::skinColor(QStringLiteral("kTheme_levelHoverBg_sell"));
}

QVFiveLevCell::~QVFiveLevCell() = default;

void QVFiveLevCell::setTimerFactory(std::function<std::unique_ptr<qv::RestartableTimer>()> factory)
{
    qv::fivelev::timerFactory<QVFiveLevCell>() = std::move(factory);
}

QColor QVFiveLevCell::colorOf(int direction) const
{
    if (direction == -1)
        return m_asBgColor;
    if (direction != 0)
        return m_desBgColor;
    return m_defBgColor;
}

void QVFiveLevCell::setQuantityUpDown(int direction)
{
    // While the pointer is on the row the hover colours own the background, so a change arriving
    // then leaves no highlight.
    if (m_isMoving || countField().text == kPlaceholder)
        return;
    countField().background = colorOf(direction);
    update();
}

void QVFiveLevCell::setNumberUpDown(int direction)
{
    if (m_isMoving || volumeField().text == kPlaceholder)
        return;
    volumeField().background = colorOf(direction);
    update();
}

void QVFiveLevCell::setQuantityBgColor(const QColor& color)
{
    if (m_isMoving)
        return;
    countField().background = color;
    update();
}

void QVFiveLevCell::setNumberBgColor(const QColor& color)
{
    if (m_isMoving || volumeField().text == kPlaceholder)
        return;
    volumeField().background = color;
    update();
}

void QVFiveLevCell::changeBgLater()
{
    // If the pointer is on the row when the timer fires, both setters return early and mouseExited
    // clears the fields instead.
    qv::fivelev::startFlash(
        m_timer, qv::fivelev::timerFactory<QVFiveLevCell>(),
        [this] {
            if (!m_defBgColor.isValid())
                return;
            setQuantityUpDown(0);
            setNumberUpDown(0);
        },
        1000);
}

void QVFiveLevCell::changeMouseMovedBgColor(const QPointF& pos)
{
    // Set before the placeholder check, so a placeholder row under the pointer also refuses
    // highlights, even if a level fills it meanwhile.
    m_isMoving = true;
    if (priceField().text == kPlaceholder)
        return;
    const QColor hover = m_isBuyLev ? m_buyHoverBgColor : m_sellHoverBgColor;
    qv::fivelev::hoverPriceOrRow(*this, qv::fivelev::inColumn(priceRect(), pos), hover, m_defBgColor);
    update();
}

void QVFiveLevCell::mouseExited()
{
    setCellBackground(QColor());
    priceField().background = QColor();
    volumeField().background = QColor();
    // Unlike the other fields, the count field goes back to the default colour, not to an invalid
    // one.
    countField().background = m_defBgColor;
    m_isMoving = false;
    update();
}

bool QVFiveLevCell::mouseDownAt(const QPointF& pos)
{
    if (priceField().text.isEmpty() || priceField().text == kPlaceholder)
        return false;
    if (!parentWidget() || !m_delegate)
        return false;
    m_delegate->fiveLevClickAction(this, m_isBuyLev, qv::fivelev::inColumn(priceRect(), pos));
    return true;
}

void QVFiveLevCell::enterEvent(QEnterEvent* event)
{
    changeMouseMovedBgColor(event->position());
}

void QVFiveLevCell::mouseMoveEvent(QMouseEvent* event)
{
    changeMouseMovedBgColor(event->position());
    // An ignored mouse event goes on to the parent widget.
    event->ignore();
}

void QVFiveLevCell::leaveEvent(QEvent*)
{
    mouseExited();
}

void QVFiveLevCell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        mouseDownAt(event->position());
    event->ignore();
}
