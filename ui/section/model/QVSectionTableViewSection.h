#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

// The geometry record of one section of a section table: its row count, its header view and
// the offset and height of every row, worked out once when the table rebuilds its sections
// (header height and row heights rounded to whole points; rows start below the header).
class QVSectionTableViewSection {
public:
    // Asked for the header view while none is cached (an answer of null is asked again later).
    using HeaderProvider = std::function<QWidget*(int section)>;
    // The owner's height for a row, or nothing for the table's default height.
    using RowHeightProvider = std::function<std::optional<double>(int row)>;

    struct RowInfo {
        double offset = 0.0; // from the section's top
        double height = 0.0;
    };

    QVSectionTableViewSection(int numberOfRows, int sectionIndex, HeaderProvider headerProvider = {});

    // Fills the row records and the section height.
    void setupRowHeights(double defaultRowHeight, const RowHeightProvider& rowHeight = {});

    int sectionIndex() const { return m_sectionIndex; }
    int numberOfRows() const { return m_numberOfRows; }
    double sectionHeight() const { return m_sectionHeight; }
    double sectionOffset() const { return m_sectionOffset; }
    void setSectionOffset(double offset) { m_sectionOffset = offset; }
    // 0 for a row outside the section.
    double rowHeight(int row) const;
    double sectionRowOffset(int row) const;
    double tableRowOffset(int row) const { return m_sectionOffset + sectionRowOffset(row); }
    // The header view's height as it stands (not rounded); 0 without header.
    double headerHeight();
    // The header view, fetched from the provider while none is cached.
    QWidget* headerView();
    // The header view fetched so far, without asking.
    QWidget* cachedHeaderView() const { return m_headerView; }
    // The first row whose rectangle reaches below y (section coordinates), clamped to the rows.
    int rowAtOffset(double y) const;

private:
    int m_numberOfRows;
    int m_sectionIndex;
    HeaderProvider m_headerProvider;
    QPointer<QWidget> m_headerView;
    double m_sectionHeight = 0.0;
    double m_sectionOffset = 0.0;
    std::vector<RowInfo> m_rowInfo;
};
