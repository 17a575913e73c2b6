#include "quote/QVFiveLevCell.h"

#include "ui/controls/QVThemeColor.h"

#include <QMouseEvent>

namespace {

const QString kPlaceholder = QStringLiteral("--");

std::function<std::unique_ptr<qv::RestartableTimer>()>& timerFactory()
{
    static std::function<std::unique_ptr<qv::RestartableTimer>()> factory;
    return factory;
}

bool inColumn(const QRect& column, const QPointF& pos)
{
    return pos.x() >= column.left() && pos.x() < column.left() + column.width();
}

} // namespace

QVFiveLevCell::QVFiveLevCell(QWidget* parent) : FiveLevCellBase(parent)
{
    m_buyHoverBgColor = qv::skinColor(QStringLiteral("kTheme_levelHoverBg_buy"));
    m_sellHoverBgColor = qv::skinColor(QStringLiteral("kTheme_levelHoverBg_sell"));
}

QVFiveLevCell::~QVFiveLevCell() = default;

void QVFiveLevCell::setTimerFactory(std::function<std::unique_ptr<qv::RestartableTimer>()> factory)
{
    timerFactory() = std::move(factory);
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
    if (!m_timer) {
        m_timer = timerFactory() ? timerFactory()() : qv::RestartableTimer::create();
        m_timer->setCallback([this] {
            if (!m_defBgColor.isValid())
                return;
            setQuantityUpDown(0);
            setNumberUpDown(0);
        });
    }
    m_timer->start(1000);
}

void QVFiveLevCell::changeMouseMovedBgColor(const QPointF& pos)
{
    m_isMoving = true;
    if (priceField().text == kPlaceholder)
        return;
    const QColor hover = m_isBuyLev ? m_buyHoverBgColor : m_sellHoverBgColor;
    if (inColumn(priceRect(), pos)) {
        priceField().background = hover;
        setCellBackground(m_defBgColor);
        countField().background = m_defBgColor;
        volumeField().background = m_defBgColor;
    } else {
        priceField().background = QColor();
        setCellBackground(hover);
        countField().background = hover;
        volumeField().background = hover;
    }
    update();
}

void QVFiveLevCell::mouseExited()
{
    setCellBackground(QColor());
    priceField().background = QColor();
    volumeField().background = QColor();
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
    m_delegate->fiveLevClickAction(this, m_isBuyLev, inColumn(priceRect(), pos));
    return true;
}

void QVFiveLevCell::enterEvent(QEnterEvent* event)
{
    changeMouseMovedBgColor(event->position());
}

void QVFiveLevCell::mouseMoveEvent(QMouseEvent* event)
{
    changeMouseMovedBgColor(event->position());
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
