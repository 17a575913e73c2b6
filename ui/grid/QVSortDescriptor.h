#pragma once

#include <QString>

// The sort order a list asks for: a row key and a direction. A grid column carries one, title
// clicks put it first in the grid's list (flipping it on a second click), and owners read the
// first one to sort. sortDirection is an extra value the compact watchlist keeps for its header;
// it means nothing to the descriptor itself and takes no part in equality.
class QVSortDescriptor {
public:
    QVSortDescriptor() = default;
    explicit QVSortDescriptor(QString key, bool ascending = true) : m_key(std::move(key)), m_ascending(ascending) {}

    QString key() const { return m_key; }
    bool ascending() const { return m_ascending; }
    qint64 sortDirection() const { return m_sortDirection; }
    void setSortDirection(qint64 direction) { m_sortDirection = direction; }

    // Equal key and direction make equal descriptors, whatever their sortDirection.
    bool operator==(const QVSortDescriptor& other) const { return m_key == other.m_key && m_ascending == other.m_ascending; }

private:
    QString m_key;
    bool m_ascending = true;
    qint64 m_sortDirection = 0;
};
