#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVThemeColor.h"

#include <QColor>
#include <QPointF>

#include <functional>

class QEvent;
class QVTableRowView;

// Told where the pointer entered or left a row, in the window's coordinates.
class TableMoveInOutDelegate {
public:
    virtual ~TableMoveInOutDelegate() = default;
    virtual void mouseMovedIntoLocation(const QPointF& location) { (void)location; }
    virtual void mouseMovedOutOfViewToLoc(const QPointF& location) { (void)location; }
};

// The look of one row of a QVTableView: hover, chosen and resting backgrounds and an optional
// 1-point line (the line style). The table owns one per row it has shown; its owner sets the
// colours when the row is made and marks the chosen row. The table's item delegate paints the
// row from background() and lineColor(); nothing here draws.
class QVTableRowView {
public:
    // Plain row without a line.
    QVTableRowView() = default;
    // Plain style with a line view across a row of that height.
    explicit QVTableRowView(double rowHeight);
    // Line style: the line shows the hover colour; isCellNoneSpace puts it inside the row.
    QVTableRowView(double rowHeight, bool isCellNoneSpace);
    // Screens keep their own row kinds in the table's list of rows.
    virtual ~QVTableRowView() = default;
    QVTableRowView(const QVTableRowView&) = default;
    QVTableRowView& operator=(const QVTableRowView&) = default;

    bool needLine() const { return m_needLine; }
    bool hasLineView() const { return m_hasLineView; }
    double rowHeight() const { return m_rowHeight; }
    bool isCellNoneSpace() const { return m_isCellNoneSpace; }

    void setHoverColor(const qv::ThemeColor& color) { m_hoverColor = color; }
    const qv::ThemeColor& hoverColor() const { return m_hoverColor; }
    void setSelColor(const qv::ThemeColor& color) { m_selColor = color; }
    const qv::ThemeColor& selColor() const { return m_selColor; }
    // An unset colour is ignored; otherwise it becomes the background at once.
    void setDefBgColor(const qv::ThemeColor& color);
    const qv::ThemeColor& defBgColor() const { return m_defBgColor; }

    bool isChoosed() const { return m_isChoosed; }
    void setIsChoosed(bool choosed);

    void setUpMouseInState();
    void cleanMousedInState();

    // The separator line at x 12, 1 point high, "kTheme_Notes_line"; hidden until the owner shows it.
    void setSeparateLineHidden(bool hidden) { m_separateLineHidden = hidden; }
    bool isSeparateLineHidden() const { return m_separateLineHidden; }
    static QColor separateLineColor();

    // The owner's table tells the row whether its list is scrolling (no hover while it does).
    void setScrollingProbe(std::function<bool()> probe) { m_isScrolling = std::move(probe); }
    bool isScrolling() const { return m_isScrolling && m_isScrolling(); }

    // Painted state: the row background (invalid = clear) and the line view.
    QColor background() const { return m_background.color(); }
    bool isLineVisible() const { return m_lineVisible; }
    QColor lineColor() const { return m_lineColor.color(); }

    // Pointer entering and leaving the row, as the table reports them.
    using MouseBlock = std::function<void(QEvent* event, QVTableRowView* row)>;
    void setMouseInBlock(MouseBlock block) { m_mouseInBlock = std::move(block); }
    void setMouseOutBlock(MouseBlock block) { m_mouseOutBlock = std::move(block); }
    void setTableMoveInOutDelegate(TableMoveInOutDelegate* delegate) { m_moveDelegate.set(delegate); }
    void mouseEntered(QEvent* event, const QPointF& windowLocation);
    void mouseExited(QEvent* event, const QPointF& windowLocation);

private:
    double m_rowHeight = 0;
    bool m_needLine = false;
    bool m_hasLineView = false;
    bool m_isCellNoneSpace = false;
    bool m_isChoosed = false;
    bool m_separateLineHidden = true;
    qv::ThemeColor m_hoverColor;
    qv::ThemeColor m_selColor;
    qv::ThemeColor m_defBgColor;
    qv::ThemeColor m_background;
    bool m_lineVisible = false;
    qv::ThemeColor m_lineColor;
    std::function<bool()> m_isScrolling;
    MouseBlock m_mouseInBlock;
    MouseBlock m_mouseOutBlock;
    qv::WeakDelegate<TableMoveInOutDelegate> m_moveDelegate;
};
