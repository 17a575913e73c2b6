/*
 * Lays out one row of the hover box from a model: an optional colour square, a label and a value.
 * setModel applies the square flag and the texts, then places the children; a resize only places
 * them again.
 */
#include "analysis/volatility/QVOptAnalyzeTipInfoCellView.h"

#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"

#include <QApplication>

QVOptAnalyzeTipInfoCellView::QVOptAnalyzeTipInfoCellView(QWidget* parent) : QWidget(parent)
{
    m_colorPieceBg = new QVBaseView(this);
    m_colorPieceBg->setObjectName(QStringLiteral("colorPieceBg"));
    m_colorPieceBg->hide();
    m_leftTitleLabel = new QVLabel(this);
    m_leftTitleLabel->setObjectName(QStringLiteral("leftTitleLabel"));
    m_rightTitleLabel = new QVLabel(this);
    m_rightTitleLabel->setObjectName(QStringLiteral("rightTitleLabel"));
    m_rightTitleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_leftTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QVLabel* label : {m_leftTitleLabel, m_rightTitleLabel})
        label->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
}

void QVOptAnalyzeTipInfoCellView::setCellFont(const std::optional<QFont>& font)
{
    m_cellFont = font;
    const QFont f = font ? *font : QApplication::font();
    m_leftTitleLabel->setFont(f);
    m_rightTitleLabel->setFont(f);
}

void QVOptAnalyzeTipInfoCellView::setModel(const QVOptAnalyzeInfoModelPtr& model)
{
    m_model = model;
    m_colorPieceBg->setVisible(m_needColorPiece);
    m_leftLabMargin = m_needColorPiece ? kMarginWithPiece : kMarginWithoutPiece;
    m_leftTitleLabel->setText(model ? model->leftTitle : QString());
    m_rightTitleLabel->setText(model ? model->rightTitle : QString());
    // A row without a colour keeps its square, unseen, and the wide margin, so its label lines up
    // with those of the other rows.
    m_colorPieceBg->setBackgroundColor(model && model->colorPiece.isValid() ? qv::ThemeColor(model->colorPiece)
                                                                             : qv::ThemeColor(Qt::transparent));
    // New texts change the widths without any resize event, so the row is laid out here too.
    layoutRow();
}

void QVOptAnalyzeTipInfoCellView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutRow();
}

// With the square, a label of 40 and a value of 30 need 16 + 40 + 6 + 30 + 6 = 98. The margin is
// the one from the last setModel, so ask only after that.
int QVOptAnalyzeTipInfoCellView::fittingWidth() const
{
    return m_leftLabMargin + m_leftTitleLabel->sizeHint().width() + kTextGap + m_rightTitleLabel->sizeHint().width()
        + kRightMargin;
}

void QVOptAnalyzeTipInfoCellView::layoutRow()
{
    const int h = height();
    m_colorPieceBg->setGeometry(kPieceLeft, (h - kPieceSize) / 2, kPieceSize, kPieceSize);
    // The value takes its width first and the label gets the rest. In a row 60 wide with the
    // square, a value of 30 starts at 24 and leaves the label only 6.
    const int rightWidth = std::min(m_rightTitleLabel->sizeHint().width(), std::max(0, width() - m_leftLabMargin));
    const int rightLeft = width() - kRightMargin - rightWidth;
    m_rightTitleLabel->setGeometry(rightLeft, 0, rightWidth, h);
    m_leftTitleLabel->setGeometry(m_leftLabMargin, 0, std::max(0, rightLeft - m_leftLabMargin - 2), h);
}
