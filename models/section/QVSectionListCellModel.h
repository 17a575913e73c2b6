#pragma once

// The base of a sectioned list's row models: the row's height while its section is open and
// whether the row differs from its default.
class QVSectionListCellModel {
public:
    virtual ~QVSectionListCellModel() = default;
    double cellHeight() const { return m_cellHeight; }
    void setCellHeight(double height) { m_cellHeight = height; }
    bool hasChanged() const { return m_hasChanged; }
    void setHasChanged(bool on) { m_hasChanged = on; }

private:
    double m_cellHeight = 0.0;
    bool m_hasChanged = false;
};
