/*
 * Shows the column titles of the security list and computes the column frames for both the header
 * and the painted rows. The code and market columns have fixed widths and the name takes what is
 * left, so a width changed here moves header and rows together.
 */
#include "watchlist/ui/QVOptionalSettingGroupView.h"

#include "core/base/QVLocalized.h"
#include "watchlist/ui/QVOptionalStyle.h"

#include <QCheckBox>
#include <QLabel>

QVOptionalSettingGroupView::QVOptionalSettingGroupView(QWidget* parent)
    : QWidget(parent)
{
    m_codeBtn = qv::optionalstyle::checkBox(this, QVLocalizedString("代码"));
    // With three states on, a user's click also steps through the mixed state, so the click block
    // can find the box in any of them.
    m_codeBtn->setTristate(true);
    m_nameLabel = qv::optionalstyle::label(this, QVLocalizedString("名称"), 12);
    m_marketLabel = qv::optionalstyle::label(this, QVLocalizedString("市场"), 12);
    setTextColor(qv::optionalstyle::kHeaderText);
    // clicked is not emitted when code sets the state, so updating the box from the rows does not
    // run the block.
    connect(m_codeBtn, &QCheckBox::clicked, this, [this] { codeBtnClick(); });
}

void QVOptionalSettingGroupView::setTextColor(const QColor& color)
{
    qv::optionalstyle::setTextColor(m_nameLabel, color);
    qv::optionalstyle::setTextColor(m_marketLabel, color);
    QPalette p = m_codeBtn->palette();
    p.setColor(QPalette::WindowText, color);
    m_codeBtn->setPalette(p);
    m_codeBtn->setStyleSheet(QStringLiteral("QCheckBox { color: %1; }").arg(color.name()));
}

void QVOptionalSettingGroupView::codeBtnClick()
{
    if (m_btnClickEvent)
        m_btnClickEvent(m_codeBtn);
}

QRect QVOptionalSettingGroupView::codeRect(const QRect& row)
{
    return {row.left() + 8, row.top(), kCodeWidth, row.height()};
}

QRect QVOptionalSettingGroupView::nameRect(const QRect& row)
{
    // In a row 300 wide starting at 0 the name begins at 138 and is 300 - 8 - 130 - 70 = 92 wide,
    // up to the market column at 230. In a row too narrow for the fixed columns the width stops at
    // 0.
    const int left = row.left() + 8 + kCodeWidth;
    return {left, row.top(), std::max(0, row.width() - 8 - kCodeWidth - kMarketWidth), row.height()};
}

QRect QVOptionalSettingGroupView::marketRect(const QRect& row)
{
    // QRect::right() is the last pixel inside the row, hence the + 1: 299 + 1 - 70 = 230 for a row
    // 300 wide.
    return {row.right() + 1 - kMarketWidth, row.top(), kMarketWidth, row.height()};
}

void QVOptionalSettingGroupView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_codeBtn->setGeometry(codeRect(rect()));
    m_nameLabel->setGeometry(nameRect(rect()));
    m_marketLabel->setGeometry(marketRect(rect()));
}
