/*
 * Stacks two panes with a one-point divider between them. The bottom height is the single value
 * that drives the layout: moving the divider or setting the height changes it, and resizeUI()
 * derives the three rectangles from it.
 */
#include "ui/controls/QVSplitView.h"

#include "data/theme/QVSkinThemeManager.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>

QVSplitView::QVSplitView(QWidget* parent) : QWidget(parent)
{
    m_topView = new QWidget(this);
    m_bottomView = new QWidget(this);
    m_separatorLine = new QWidget(this);
    // A plain widget paints its palette's Window colour only with this switched on.
    m_separatorLine->setAutoFillBackground(true);
    applySeparatorColor();
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this,
            &QVSplitView::applySeparatorColor);
}

QVSplitView::~QVSplitView() = default;

void QVSplitView::applySeparatorColor()
{
    QPalette palette = m_separatorLine->palette();
    palette.setColor(QPalette::Window,
                     QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_f_main")));
    m_separatorLine->setPalette(palette);
}

// In a view 600 high with a bottom height of 250 the divider is at y 349, and the bottom pane
// fills 350 to 599.
QRect QVSplitView::separatorFrame() const
{
    const int bottom = int(std::lround(m_bottomHeight));
    return QRect(0, height() - bottom - 1, width(), 1);
}

// The inverse of separatorFrame(); only y is used. At height 600, y 349 gives back 250.
void QVSplitView::setSeparatorFrame(const QRect& frame)
{
    setBottomHeight(std::max(0, height() - frame.y() - 1));
}

void QVSplitView::setBottomHeight(double height)
{
    m_bottomHeight = std::max(0.0, height);
    resizeUI();
}

void QVSplitView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    // A height of 0 counts as not set, while one set before the first layout is kept.
    if (m_bottomHeight == 0.0)
        m_bottomHeight = m_defaultBottomHeight;
    resizeUI();
}

void QVSplitView::resizeUI()
{
    const int w = width();
    const int h = height();
    const QRect divider = separatorFrame();
    m_topView->setGeometry(0, 0, w, std::max(0, divider.y()));
    m_separatorLine->setGeometry(divider);
    m_bottomView->setGeometry(0, divider.bottom() + 1, w, std::max(0, h - divider.bottom() - 1));
}
