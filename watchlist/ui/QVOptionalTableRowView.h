#pragma once

#include "ui/table/QVTableRowView.h"

#include <QList>
#include <QRect>
#include <QString>

#include <functional>

// One row of the settings window's lists (groups and securities): while the pointer is over it
// (and its list is not scrolling) it shows a 1-point hover line along its bottom and its hover
// buttons: edit and delete on a group row (none on a system group), to top, to bottom and delete
// on a security row. A press stores the button's operation code and runs the click block; what
// the code does is the window's.
class QVOptionalTableRowView : public QVTableRowView {
public:
    // Operation codes.
    enum Operation : quint64 { kDeleteStock = 2, kMoveTop = 3, kMoveBottom = 4, kDeleteGroup = 6, kEditGroup = 7 };
    static constexpr int kButtonSize = 16;
    static constexpr int kButtonSpacing = 4;
    static constexpr int kRightInset = 10;
    static constexpr int kStockRowRightMargin = 15;

    QVOptionalTableRowView(double rowHeight, bool isGroupTable);

    bool isGroupTableView() const { return m_isGroupTableView; }
    bool isSystemGroup() const { return m_isSystemGroup; }
    void setIsSystemGroup(bool on) { m_isSystemGroup = on; }
    qint64 row() const { return m_row; }
    void setRow(qint64 row) { m_row = row; }
    qint64 groupTableRow() const { return m_groupTableRow; }
    void setGroupTableRow(qint64 row) { m_groupTableRow = row; }
    using ClickBlock = std::function<void(QVOptionalTableRowView*)>;
    void setClickEventBlock(ClickBlock block) { m_clickEventBlock = std::move(block); }
    quint64 currentOpeType() const { return m_currentOpeType; }

    // Hover parts.
    bool isHoverLineVisible() const { return m_hovered; }
    bool areButtonsVisible() const { return m_hovered && !(m_isGroupTableView && m_isSystemGroup); }
    // Images of the buttons shown in this row, in tag order.
    QStringList buttonImageNames() const;
    // A button's frame inside the row's rectangle.
    QRect buttonRect(int tag, const QRect& rowRect) const;
    // The tag of the button under a point of the row, or -1.
    int buttonAt(const QPoint& point, const QRect& rowRect) const;

    // The action of every hover button.
    void btnClickEvent(int tag);
    static quint64 operationFor(bool groupTable, int tag);

private:
    void enter();
    void leave();

    bool m_isGroupTableView;
    bool m_isSystemGroup = false;
    qint64 m_row = -1;
    qint64 m_groupTableRow = -1;
    ClickBlock m_clickEventBlock;
    quint64 m_currentOpeType = 0;
    bool m_hovered = false;
};
