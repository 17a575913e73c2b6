/*
 * Shows one line of grey title text, taken from a model or set directly, in a label that follows
 * the widget's size.
 */
#include "analysis/ipo/analyzer/QVNewStockAnalyHeaderView.h"

#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

QVNewStockAnalyHeaderView::QVNewStockAnalyHeaderView(QWidget* parent) : QWidget(parent)
{
    m_titleLabel = new QVLabel(QStringLiteral("--"), this);
    QFont f = m_titleLabel->font();
    qv::setFontPixels(f, 12);
    m_titleLabel->setFont(f);
    m_titleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_gray")));
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void QVNewStockAnalyHeaderView::setModel(const std::shared_ptr<QVNewStockAnalyHeaderModel>& model)
{
    m_model = model;
    m_titleLabel->setText(model ? model->title() : QString());
}

// Leaves the stored model as it is, so model() may then differ from the text shown.
void QVNewStockAnalyHeaderView::setTitle(const QString& title) { m_titleLabel->setText(title); }

void QVNewStockAnalyHeaderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A width of 100 gives the label 88; below 12 it gets 0, not a negative width.
    m_titleLabel->setGeometry(12, 0, std::max(0, width() - 12), height());
}
