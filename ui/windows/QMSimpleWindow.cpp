/*
 * Builds a frameless window from a drawn strip above a plain content widget. The header view
 * resolves the colours: the close button and the area below the strip ask it for its effective
 * colour, so the fallback to the skin is decided in one place. A theme change reaches applyColors,
 * which restyles the button and repaints the window.
 */
#include "ui/windows/QMSimpleWindow.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/windows/QMSimpleHeaderView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

QMSimpleWindow::QMSimpleWindow(QWidget* parent) : QVDragWindow(parent, Qt::Window | Qt::FramelessWindowHint)
{
    // Leaves the pixels outside the strip's rounded corners clear; in return paintEvent has to
    // fill the area below the strip itself.
    setAttribute(Qt::WA_TranslucentBackground);
    setMovableByWindowBackground(true);

    m_headerView = new QMSimpleHeaderView(this);
    m_headerView->setDrawTitle(true);
    m_closeButton = new QToolButton(m_headerView);
    m_closeButton->setText(QStringLiteral("\u2715"));
    m_closeButton->setToolTip(QVLocalizedString("关闭"));
    m_closeButton->setAutoRaise(true);
    // The drag test withholds only presses on focusable children of the strip, so a press here may
    // still turn into a window drag.
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setFixedSize(18, 18);
    connect(m_closeButton, &QToolButton::clicked, this, &QWidget::close);
    auto* headerLayout = new QHBoxLayout(m_headerView);
    headerLayout->setContentsMargins(4, 2, 4, 2);
    headerLayout->addWidget(m_closeButton);
    headerLayout->addStretch(1);

    m_contentArea = new QWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_headerView);
    layout->addWidget(m_contentArea, 1);

    // Dragging now follows the strip's own rectangle instead of the default top 28 points.
    setTitleBarView(m_headerView);
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this,
            &QMSimpleWindow::applyColors);
    // Reads both the header view and the close button, so it runs after they are made.
    applyColors();
}

void QMSimpleWindow::applyColors()
{
    // A flat glyph in the title's colour.
    m_closeButton->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; color: %1; }")
                                     .arg(m_headerView->effectiveTitleColor().name()));
    update();
}

QMSimpleWindow::~QMSimpleWindow() = default;

QColor QMSimpleWindow::backgroundColor() const
{
    return m_headerView->effectiveBackgroundColor();
}

void QMSimpleWindow::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    m_headerView->setBackgroundColor(color);
    update();
}

void QMSimpleWindow::setTitleColor(const QColor& color)
{
    m_titleColor = color;
    // Setting a colour, even an invalid one, also turns the title on.
    m_headerView->setDrawTitle(true);
    m_headerView->setTitleColor(color);
    applyColors();
    m_headerView->update();
}

void QMSimpleWindow::redrawHeaderView()
{
    m_headerView->update();
}

void QMSimpleWindow::paintEvent(QPaintEvent*)
{
    // The strip paints itself (rounded top corners); the window paints the area below it.
    QPainter painter(this);
    // With a 22-point strip in a 200-point window this fills 178 points from y = 22; filling the
    // whole window would square off the rounded corners.
    painter.fillRect(rect().adjusted(0, m_headerView->height(), 0, 0), backgroundColor());
}

void QMSimpleWindow::changeEvent(QEvent* event)
{
    // The title belongs to the window, so the strip that draws it is told to repaint from here.
    if (event->type() == QEvent::WindowTitleChange)
        m_headerView->update();
    QVDragWindow::changeEvent(event);
}
