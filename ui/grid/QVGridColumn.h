#pragma once

#include "ui/grid/QVSortDescriptor.h"
#include "ui/grid/QVTableGridCell.h"
#include "ui/grid/QVTableGridHeaderCell.h"

#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// One column of a table grid: its data key, title, width limits, header cell and data cell. The
// owner builds the columns from its saved layout and hands the grid the array itself (shared, not
// copied): the grid reorders that array when a column is dragged, and owners save their layout by
// reading it. Header and data cells belong to the column; the grid borrows them while drawing.
class QVGridColumn {
public:
    explicit QVGridColumn(const QString& identifier);

    QString identifier() const { return m_identifier; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    qint64 colTag() const { return m_colTag; }
    void setColTag(qint64 tag) { m_colTag = tag; }

    QVTableGridHeaderCell* headerCell() const { return m_headerCell.get(); }
    void setHeaderCell(std::unique_ptr<QVTableGridHeaderCell> cell) { m_headerCell = std::move(cell); }
    QVTableGridCell* dataCell() const { return m_dataCell.get(); }
    void setDataCell(std::unique_ptr<QVTableGridCell> cell) { m_dataCell = std::move(cell); }

    std::optional<QVSortDescriptor> sortDescriptor() const { return m_sortDescriptor; }
    void setSortDescriptor(std::optional<QVSortDescriptor> descriptor) { m_sortDescriptor = std::move(descriptor); }

    // Stored narrowed to single precision and rounded to a whole number (halves away from zero).
    double currentWidth() const { return m_currentWidth; }
    void setCurrentWidth(double width);
    double minWidth() const { return m_minWidth; }
    void setMinWidth(double width) { m_minWidth = width; }
    double maxWidth() const { return m_maxWidth; }
    void setMaxWidth(double width) { m_maxWidth = width; }

    // The column's unscrolled rectangle in content coordinates, written by the content view.
    QRectF colFrame() const { return m_colFrame; }
    void setColFrame(const QRectF& frame) { m_colFrame = frame; }

private:
    QString m_identifier;
    QString m_title;
    qint64 m_colTag = 0;
    std::unique_ptr<QVTableGridHeaderCell> m_headerCell;
    std::unique_ptr<QVTableGridCell> m_dataCell;
    std::optional<QVSortDescriptor> m_sortDescriptor;
    double m_currentWidth = 0;
    double m_minWidth = 25.0;
    double m_maxWidth = 400.0;
    QRectF m_colFrame;
};

// The column array an owner and its grid share.
using QVGridColumnArray = std::vector<std::shared_ptr<QVGridColumn>>;
