/*
 * Lays a section out as a running sum, header first and then row by row, and answers offset,
 * height and hit queries from those records. Until setupRowHeights has run, the records are all
 * zero. A header destroyed elsewhere clears its guarded pointer, so the next headerView call asks
 * the provider again.
 */
#include "ui/section/model/QVSectionTableViewSection.h"

#include "models/section/QVSectionGeometry.h"

#include <algorithm>

QVSectionTableViewSection::QVSectionTableViewSection(int numberOfRows, int sectionIndex, HeaderProvider headerProvider)
    : m_numberOfRows(std::max(numberOfRows, 0))
    , m_sectionIndex(sectionIndex)
    , m_headerProvider(std::move(headerProvider))
    , m_rowInfo(size_t(m_numberOfRows))
{
}

void QVSectionTableViewSection::setupRowHeights(double defaultRowHeight, const RowHeightProvider& rowHeight)
{
    m_sectionHeight = 0.0;
    if (QWidget* header = headerView())
        m_sectionHeight += qv::roundToPoint(header->height());
    // With a header of 30 and two rows of 20, the offsets are 30 and 50 and the section height
    // ends at 70.
    for (int row = 0; row < m_numberOfRows; ++row) {
        double height = defaultRowHeight;
        if (rowHeight)
            if (const std::optional<double> given = rowHeight(row))
                height = qv::roundToPoint(*given);
        m_rowInfo[size_t(row)] = {m_sectionHeight, height};
        m_sectionHeight += height;
    }
}

double QVSectionTableViewSection::rowHeight(int row) const
{
    return row < 0 || row >= m_numberOfRows ? 0.0 : m_rowInfo[size_t(row)].height;
}

double QVSectionTableViewSection::sectionRowOffset(int row) const
{
    return row < 0 || row >= m_numberOfRows ? 0.0 : m_rowInfo[size_t(row)].offset;
}

double QVSectionTableViewSection::headerHeight()
{
    QWidget* header = headerView();
    return header ? header->height() : 0.0;
}

QWidget* QVSectionTableViewSection::headerView()
{
    if (!m_headerView && m_headerProvider)
        m_headerView = m_headerProvider(m_sectionIndex);
    return m_headerView;
}

int QVSectionTableViewSection::rowAtOffset(double y) const
{
    // Rows are in offset order: the first whose bottom lies below y.
    auto it = std::upper_bound(m_rowInfo.begin(), m_rowInfo.end(), y,
                               [](double value, const RowInfo& info) { return value < info.offset + info.height; });
    // In that layout y = 50 gives row 1, as a bottom edge is excluded. A y in the header gives row
    // 0, a y past the end the last row, and an empty section 0.
    return int(std::min<ptrdiff_t>(it - m_rowInfo.begin(), std::max(m_numberOfRows - 1, 0)));
}
