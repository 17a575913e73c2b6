/*
 * Lays out one label, inset 4 pixels left and right, and stores the given title apart from the
 * text shown.
 */
#include "analysis/ccass/QVCountingRankingBaseTableCellView.h"

#include "ui/controls/QVLabel.h"

#include <QHBoxLayout>

QVCountingRankingBaseTableCellView::QVCountingRankingBaseTableCellView(QWidget* parent) : QVBaseView(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    m_titleLabel = new QVLabel(this);
    layout->addWidget(m_titleLabel);
    // Runs after the label exists, since setupUI dereferences it unchecked.
    setupUI();
}

QVCountingRankingBaseTableCellView::~QVCountingRankingBaseTableCellView() = default;

void QVCountingRankingBaseTableCellView::setupUI()
{
    m_titleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
}

void QVCountingRankingBaseTableCellView::setTitle(const QString& title)
{
    // Stored unconverted, so title() returns null, not "--", after a null title.
    m_title = title;
    if (m_titleLabel)
        m_titleLabel->setText(title.isNull() ? QStringLiteral("--") : title);
}
