#include "ui/windows/QMSimpleHeaderView.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/common/QVBezierPath.h"
#include "core/theme/QVAppFont.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {
QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}
} // namespace

QMSimpleHeaderView::QMSimpleHeaderView(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(kHeight);
    m_zoomTimer.setSingleShot(true);
    connect(&m_zoomTimer, &QTimer::timeout, this, &QMSimpleHeaderView::applyPendingFrame);
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this,
            qOverload<>(&QWidget::update));
}

QMSimpleHeaderView::~QMSimpleHeaderView()
{
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
}

void QMSimpleHeaderView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

QColor QMSimpleHeaderView::effectiveBackgroundColor() const
{
    return m_backgroundColor.isValid() ? m_backgroundColor : skin("kTheme_pop_bg");
}

QColor QMSimpleHeaderView::effectiveTitleColor() const
{
    if (m_titleColor.isValid())
        return m_titleColor;
    return isActiveWindow() ? skin("kTheme_t_main") : skin("kTheme_t_secondary");
}

void QMSimpleHeaderView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QWidget* w = window();
    if (w != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = w;
        w->installEventFilter(this);
        m_isFullScreen = w->isFullScreen();
    }
}

bool QMSimpleHeaderView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::WindowStateChange)
        m_isFullScreen = m_watchedWindow->isFullScreen();
    return QWidget::eventFilter(watched, event);
}

void QMSimpleHeaderView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange)
        update();
    QWidget::changeEvent(event);
}

void QMSimpleHeaderView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(QVBezierPath::bezierPathWithRoundedRect(QRectF(rect()), float(kCornerRadius),
                                                             QVBezierPath::TopLeft | QVBezierPath::TopRight),
                     effectiveBackgroundColor());
    if (!m_drawTitle)
        return;
    QFont font = this->font();
    qv::setFontPixels(font, 13);
    painter.setFont(font);
    painter.setPen(effectiveTitleColor());
    painter.drawText(rect(), Qt::AlignCenter, window()->windowTitle());
}

void QMSimpleHeaderView::scheduleFrame(const QRect& frame)
{
    m_pendingFrame = frame;
    m_zoomTimer.start(kZoomDelayMs);
}

void QMSimpleHeaderView::applyPendingFrame()
{
    if (QWidget* w = window(); w && !m_pendingFrame.isNull())
        w->setGeometry(m_pendingFrame);
    m_pendingFrame = QRect();
}

void QMSimpleHeaderView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    const bool zoomArea = event->button() == Qt::LeftButton && p.x() >= kEdgeMargin
                          && width() - p.x() >= kEdgeMargin && p.y() >= kEdgeMargin;
    if (zoomArea) {
        if (m_isFullScreen) {
            event->accept();
            return;
        }
        QWidget* w = window();
        QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        const QRect target = screen ? zoomTarget(screen->availableGeometry()) : QRect();
        if (target.isEmpty() || target.width() > w->maximumWidth() || target.height() > w->maximumHeight()) {
            event->accept();
            return;
        }
        if (w->geometry().size() == target.size()) {
            // Zoomed already: back to the frame it had.
            if (!m_preWinFrame.isNull())
                scheduleFrame(m_preWinFrame);
        } else {
            m_preWinFrame = w->geometry();
            scheduleFrame(target);
        }
    }
    QWidget::mouseDoubleClickEvent(event);
}
