/*
 * Places a small flat close button near the cell's right edge and hands its clicks, with the
 * current rowIdx(), to the installed block. The cell removes nothing itself.
 */
#include "analysis/options/combination/QVOptionsCombinDeleteCellView.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVThemeColor.h"

#include <QToolButton>

QVOptionsCombinDeleteCellView::QVOptionsCombinDeleteCellView(QWidget* parent) : QVOptionCombinBaseCellView(parent)
{
    m_closeBtn = new QToolButton(this);
    m_closeBtn->setAutoRaise(true);
    m_closeBtn->setFocusPolicy(Qt::NoFocus);
    m_closeBtn->setIconSize(QSize(12, 12));
    connect(m_closeBtn, &QToolButton::clicked, this, [this] { closeBtnClickEvent(); });
    // The icon is an image taken from the current skin, so it has to be fetched again after a
    // theme change.
    qv::followTheme(this, [this] {
        m_closeBtn->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVCommon_configClosed")));
    });
    m_closeBtn->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVCommon_configClosed")));
}

void QVOptionsCombinDeleteCellView::closeBtnClickEvent()
{
    if (m_deleteBtnClickBlock)
        m_deleteBtnClickBlock(rowIdx());
}

void QVOptionsCombinDeleteCellView::resizeEvent(QResizeEvent* event)
{
    QVOptionCombinBaseCellView::resizeEvent(event);
    // The 20 pixel button keeps 10 pixels free on its right: a 50 by 30 cell puts it at 20, 5.
    m_closeBtn->setGeometry(width() - 30, (height() - 20) / 2, 20, 20);
}
