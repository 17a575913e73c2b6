/*
 * Gives a new column its own default header and data cells, and rounds current widths before
 * storing them.
 */
#include "ui/grid/QVGridColumn.h"

#include "ui/grid/QVTableGridGeometry.h"

QVGridColumn::QVGridColumn(const QString& identifier)
    : m_identifier(identifier),
      m_headerCell(std::make_unique<QVTableGridHeaderCell>()),
      m_dataCell(std::make_unique<QVTableGridCell>())
{
}

void QVGridColumn::setCurrentWidth(double width)
{
    m_currentWidth = qv::gridStoredWidth(width);
}
