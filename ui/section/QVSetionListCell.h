#pragma once

#include "models/section/QVSectionIndexPath.h"

#include <QColor>
#include <QWidget>

// The base of a sectioned list's row views: the row's index path (set by the list) and a
// background colour.
class QVSetionListCell : public QWidget {
    Q_OBJECT
public:
    explicit QVSetionListCell(QWidget* parent = nullptr);

    void setIndexPath(const QVSectionIndexPath& path) { m_indexPath = path; }
    const QVSectionIndexPath& indexPath() const { return m_indexPath; }
    void setBackgroundColor(const QColor& color);
    const QColor& backgroundColor() const { return m_backgroundColor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVSectionIndexPath m_indexPath;
    QColor m_backgroundColor;
};
