#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/section/QVSectionTableCell.h"
#include "models/section/QVSectionIndexPath.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class QMouseEvent;
class QVSectionTableRowView;
class QVSectionTableView;

// What a row view reports to its table. All optional.
class QVSectionTableRowViewDelegate {
public:
    virtual ~QVSectionTableRowViewDelegate() = default;
    virtual void rowViewDidClick(QVSectionTableRowView* row, const QVSectionIndexPath& path) { Q_UNUSED(row); Q_UNUSED(path); }
    virtual void rowViewDidDoubleClick(QVSectionTableRowView* row, const QVSectionIndexPath& path)
    {
        Q_UNUSED(row); Q_UNUSED(path);
    }
    virtual void rowViewDidRightMouseClick(QVSectionTableRowView* row, const QVSectionIndexPath& path, QMouseEvent* event)
    {
        Q_UNUSED(row); Q_UNUSED(path); Q_UNUSED(event);
    }
    virtual void rowViewDidClickCellWithColumnIdx(int column, const QVSectionIndexPath& path)
    {
        Q_UNUSED(column); Q_UNUSED(path);
    }
};

// One visible row of a section table. It draws all its cells itself, one data cell object per
// column (no widget per cell), with the colours its table picks, shows a 1-point hover line
// along its bottom edge, and reports clicks, double clicks, right clicks and action-cell clicks.
// Row views are recycled: the table pools the ones that scroll out by their reuse identifier.
class QVSectionTableRowView : public QWidget {
    Q_OBJECT
public:
    explicit QVSectionTableRowView(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~QVSectionTableRowView() override;

    const QString& reuseIdentifier() const { return m_reuseIdentifier; }
    void setIndexPath(const QVSectionIndexPath& path) { m_indexPath = path; }
    const QVSectionIndexPath& indexPath() const { return m_indexPath; }
    void setDelegate(QVSectionTableRowViewDelegate* delegate) { m_delegate = delegate; }
    QVSectionTableRowViewDelegate* delegate() const { return m_delegate.get(); }
    // The table showing the row.
    void setTableView(QVSectionTableView* table) { m_tableView = table; }
    QVSectionTableView* tableView() const { return m_tableView; }
    void setSelected(bool on);
    bool isSelected() const { return m_selected; }
    // A valid colour replaces the hover line's (system blue until set).
    void setHoverLineColor(const QColor& color);
    QWidget* hoverLine() const { return m_hoverLine; }
    // Called when the table takes the view out of its pool for another row.
    virtual void prepareForReuse();

    void setUpMouseInState();
    void cleanMousedInState();
    // The frame of a column's cell in the row.
    QRectF frameOfCellAtColumn(int column) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString m_reuseIdentifier;
    QVSectionIndexPath m_indexPath;
    qv::WeakDelegate<QVSectionTableRowViewDelegate> m_delegate;
    QPointer<QVSectionTableView> m_tableView;
    QWidget* m_hoverLine = nullptr;
    QVSectionTableCell m_defaultCell;
    bool m_selected = false;
    QElapsedTimer m_doubleClickClock;
};
