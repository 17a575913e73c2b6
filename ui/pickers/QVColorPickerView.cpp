#include "ui/pickers/QVColorPickerView.h"

#include "ui/controls/QVThemeColor.h"
#include "ui/pickers/QVColorSwatchMatrix.h"

#include <QPainter>

QVColorPickerView::QVColorPickerView(const QList<QColor>& colors, int numberOfRows, int numberOfColumns,
                                     const QSize& swatchSize, QVColorWell* targetColorWell, QWidget* parent)
    : QWidget(parent)
{
    const int rows = std::max(numberOfRows, 0);
    const int columns = std::max(numberOfColumns, 0);
    const QRect grid(5, 5, std::max(columns * swatchSize.width() + (columns - 1), 0),
                     std::max(rows * swatchSize.height() + (rows - 1), 0));
    resize(grid.width() + 10, grid.height() + 10);
    setFixedSize(size());
    m_matrix = new QVColorSwatchMatrix(grid, rows, columns, colors, targetColorWell, this);
    m_matrix->setCellSize(swatchSize);
    // The palette lies on the skin's pop-up ground, so that it is no light box in the dark skin.
    qv::followTheme(this);
    qv::followTheme(m_matrix);
}

void QVColorPickerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_pop_bg")));
}
