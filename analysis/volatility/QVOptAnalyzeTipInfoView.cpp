/*
 * Shows a bordered hover box with a title above rows of label and value. reloadWithDataSource
 * matches the row views to the list it is given, fills them and lays them out. fittingWidth
 * measures the current title and rows, so it is to be asked after both are set; the caller does
 * the resizing.
 */
#include "analysis/volatility/QVOptAnalyzeTipInfoView.h"

#include "analysis/volatility/QVOptAnalyzeTipInfoCellView.h"
#include "ui/controls/QVLabel.h"

#include <QPainter>

#include <algorithm>

QVOptAnalyzeTipInfoView::QVOptAnalyzeTipInfoView(QWidget* parent) : QVBaseView(parent)
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kline_infoform_bg")));
    m_titleLabel = new QVLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The rows' area: a plain child that clips what does not fit.
    m_tableView = new QWidget(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
}

QVOptAnalyzeTipInfoView::~QVOptAnalyzeTipInfoView() = default;

QVOptAnalyzeTipInfoView* QVOptAnalyzeTipInfoView::optAnalyzeTipInfoView(QWidget* parent)
{
    return new QVOptAnalyzeTipInfoView(parent);
}

void QVOptAnalyzeTipInfoView::setTitle(const QString& title)
{
    // An empty title is ignored, so the previous one stays.
    if (title.isEmpty())
        return;
    m_title = title;
    m_titleLabel->setText(title);
}

void QVOptAnalyzeTipInfoView::reloadWithDataSource(const QList<QVOptAnalyzeInfoModelPtr>& rows)
{
    m_datasourceArr = rows;
    // Row views are reused; the order font, square flag, model matters (the model applies the flag).
    while (m_cells.size() < rows.size()) {
        auto* cell = new QVOptAnalyzeTipInfoCellView(m_tableView);
        cell->setObjectName(QStringLiteral("QVOptAnalyzeTipInfoCellView"));
        m_cells.append(cell);
    }
    // Surplus rows are deleted at once, from the end, so those that remain keep their index.
    while (m_cells.size() > rows.size())
        delete m_cells.takeLast();
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QVOptAnalyzeTipInfoCellView* cell = m_cells[r];
        cell->setCellFont(m_cellFont);
        cell->setNeedColorPiece(m_needColorPiece);
        cell->setModel(rows[r]);
        cell->show();
    }
    // Rows just created have no geometry yet, and a reload causes no resize event that would give
    // them one.
    layoutRows();
    update();
}

int QVOptAnalyzeTipInfoView::fittingWidth(int minimum) const
{
    // Title and rows sit inside the 1-point border; the title 6 points in on both sides.
    int w = std::max(minimum, m_titleLabel->sizeHint().width() + 12);
    // The rows' area is 2 narrower than the box, so that is added back. With a minimum of 80 and a
    // title of 50 the width starts at max(80, 62) = 80; a row needing 98 raises it to 100.
    for (const QVOptAnalyzeTipInfoCellView* cell : m_cells)
        w = std::max(w, cell->fittingWidth() + 2);
    return w;
}

void QVOptAnalyzeTipInfoView::setCellHeight(double height)
{
    m_cellHeight = height;
    layoutRows();
}

QList<QVOptAnalyzeTipInfoCellView*> QVOptAnalyzeTipInfoView::cellViews() const
{
    return m_cells;
}

void QVOptAnalyzeTipInfoView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutRows();
}

void QVOptAnalyzeTipInfoView::layoutRows()
{
    // Inside the 1-point border.
    m_titleLabel->setGeometry(6, 1, std::max(0, width() - 12), kTitleHeight - 1);
    // Starts where the title label ends and stops one point above the bottom, which keeps the
    // border visible. The maxima hold the size at zero in a box too small for it.
    m_tableView->setGeometry(1, kTitleHeight, std::max(0, width() - 2), std::max(0, height() - kTitleHeight - 1));
    // The fraction is cut off, so a height of 20.6 puts rows at 0, 20 and 40, without gaps.
    const int rowHeight = int(m_cellHeight);
    for (qsizetype r = 0; r < m_cells.size(); ++r)
        m_cells[r]->setGeometry(0, int(r) * rowHeight, m_tableView->width(), rowHeight);
}

void QVOptAnalyzeTipInfoView::paintContent(QPainter& painter)
{
    painter.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_kline_infoform_rect")), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-point inset centres the pen on the outermost pixels: in a box 100 wide the border
    // runs from 0.5 to 99.5 and fills columns 0 and 99.
    painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
}
