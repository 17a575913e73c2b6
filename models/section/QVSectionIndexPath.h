#pragma once

#include <QHashFunctions>
#include <QMetaType>

// The address of a row in a sectioned table or list: its section and its row within the section.
// A plain value; the default one (section and row -1) addresses nothing.
struct QVSectionIndexPath {
    int section = -1;
    int row = -1;

    static QVSectionIndexPath indexPathForRowInSection(int row, int section) { return {section, row}; }
    bool isValid() const { return section >= 0 && row >= 0; }

    bool operator==(const QVSectionIndexPath&) const = default;
    bool operator<(const QVSectionIndexPath& other) const
    {
        return section != other.section ? section < other.section : row < other.row;
    }
};

inline size_t qHash(const QVSectionIndexPath& path, size_t seed = 0)
{
    return qHashMulti(seed, path.section, path.row);
}

Q_DECLARE_METATYPE(QVSectionIndexPath)
