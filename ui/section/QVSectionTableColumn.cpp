/*
 * Gives a new column its own default header and data cell, so neither is null until an owner
 * replaces it.
 */
#include "ui/section/QVSectionTableColumn.h"

#include "models/section/QVSectionGeometry.h"

QVSectionTableColumn::QVSectionTableColumn(const QString& identifier)
    : m_identifier(identifier)
    , m_headerCell(std::make_shared<QVSetionTableHeaderCell>())
    , m_dataCell(std::make_shared<QVSectionTableCell>())
{
}

void QVSectionTableColumn::setCurrentWidth(double width)
{
    m_currentWidth = qv::roundToPoint(width);
}
