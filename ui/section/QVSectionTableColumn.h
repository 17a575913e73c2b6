#pragma once

#include "ui/section/QVSectionTableCell.h"
#include "ui/section/QVSetionTableHeaderCell.h"

#include <QRectF>
#include <QString>
#include <QVariant>

#include <memory>

// One column of a section table: the owner's identifier and title, its width (whole points,
// kept between 25 and 400 by interactive resizing) and the two objects that draw it, the header
// cell and the data cell (an owner puts a subclass there, such as an action cell). Shared
// between the owner and the table.
class QVSectionTableColumn {
public:
    static constexpr double kDefaultMinWidth = 25.0;
    static constexpr double kDefaultMaxWidth = 400.0;

    explicit QVSectionTableColumn(const QString& identifier);

    const QString& identifier() const { return m_identifier; }
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    qint64 colTag() const { return m_colTag; }
    void setColTag(qint64 tag) { m_colTag = tag; }
    QVSetionTableHeaderCell* headerCell() const { return m_headerCell.get(); }
    void setHeaderCell(std::shared_ptr<QVSetionTableHeaderCell> cell) { m_headerCell = std::move(cell); }
    QVSectionTableCell* dataCell() const { return m_dataCell.get(); }
    void setDataCell(std::shared_ptr<QVSectionTableCell> cell) { m_dataCell = std::move(cell); }
    // Kept for the owner; the table does not read it.
    const QVariant& sortDescriptor() const { return m_sortDescriptor; }
    void setSortDescriptor(const QVariant& v) { m_sortDescriptor = v; }
    // Stored rounded to the nearest whole point.
    void setCurrentWidth(double width);
    double currentWidth() const { return m_currentWidth; }
    double minWidth() const { return m_minWidth; }
    void setMinWidth(double w) { m_minWidth = w; }
    double maxWidth() const { return m_maxWidth; }
    void setMaxWidth(double w) { m_maxWidth = w; }
    // Kept for the owner; the table does not read it.
    const QRectF& colFrame() const { return m_colFrame; }
    void setColFrame(const QRectF& frame) { m_colFrame = frame; }

private:
    QString m_identifier;
    QString m_title;
    qint64 m_colTag = 0;
    std::shared_ptr<QVSetionTableHeaderCell> m_headerCell;
    std::shared_ptr<QVSectionTableCell> m_dataCell;
    QVariant m_sortDescriptor;
    double m_currentWidth = 0.0;
    double m_minWidth = kDefaultMinWidth;
    double m_maxWidth = kDefaultMaxWidth;
    QRectF m_colFrame;
};

using QVSectionTableColumnPtr = std::shared_ptr<QVSectionTableColumn>;
