#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/table/QVTableCellView.h"
#include "ui/table/QVTableRowView.h"

#include <QHash>
#include <QTableView>

#include <functional>
#include <map>
#include <memory>

class QInputEvent;
class QVTableView;

// Clicks of a QVTableView. A Return key counts as a double click (its event is the key event).
class QVTableViewEventDelegate {
public:
    virtual ~QVTableViewEventDelegate() = default;
    virtual void tableViewDidMouseClick(QVTableView* table, QInputEvent* event) { (void)table, (void)event; }
    virtual void tableViewDidMouseDoubleClick(QVTableView* table, QInputEvent* event) { (void)table, (void)event; }
    virtual void tableViewDidRightMouseDown(QVTableView* table, QInputEvent* event) { (void)table, (void)event; }
};

// The table of the ordinary lists (search results, news, order-book levels, message centre ...):
// clicks reported to an event delegate, an optional scroll stop, hover rows drawn from
// QVTableRowView objects that the owner's factory makes, and cells that flash after a change.
// The owner keeps model and delegate; the table owns its row and cell views.
class QVTableView : public QTableView {
    Q_OBJECT
public:
    explicit QVTableView(QWidget* parent = nullptr);
    ~QVTableView() override;

    // How many numbers the last paint had to cut (see qv::fitNumber): 0 is the norm.
    int elidedNumbersInLastPaint() const;

    void setModel(QAbstractItemModel* model) override;

    void setEventDelegate(QVTableViewEventDelegate* delegate) { m_eventDelegate.set(delegate); }
    QVTableViewEventDelegate* eventDelegate() const { return m_eventDelegate.get(); }

    bool scrollingDisabled() const { return m_scrollingDisabled; }
    void setScrollingDisabled(bool disabled) { m_scrollingDisabled = disabled; }

    void setOddRowColor(const qv::ThemeColor& color) { m_oddRowColor = color; viewport()->update(); }
    const qv::ThemeColor& oddRowColor() const { return m_oddRowColor; }
    void setEvenRowColor(const qv::ThemeColor& color) { m_evenRowColor = color; viewport()->update(); }
    const qv::ThemeColor& evenRowColor() const { return m_evenRowColor; }
    // The table's own background behind rows and bands; the skin's "kTheme_kmain_bg" until set.
    void setTableBackgroundColor(const qv::ThemeColor& color) { m_bgColor = color; viewport()->update(); }
    QColor tableBackgroundColor() const;

    // The ring around a right-clicked row has no counterpart here: the switch is kept for owners
    // and has no effect. Every table sets it at creation.
    void setDisableGlobalSelectionEffect(bool disable) { m_disableGlobalSelectionEffect = disable; }
    bool disableGlobalSelectionEffect() const { return m_disableGlobalSelectionEffect; }

    // The bottom edge of the last row; 0 without rows.
    int yPositionPastLastRow() const;

    // Row views: the factory makes one for a row the first time it is shown (null: the row is
    // drawn plainly). They are dropped when the model resets or its rows move.
    using RowViewFactory = std::function<std::unique_ptr<QVTableRowView>(int row)>;
    void setRowViewFactory(RowViewFactory factory);
    // The row's view; made through the factory when `make` is set.
    QVTableRowView* rowViewAtRow(int row, bool make = false);
    int hoveredRow() const { return m_hoverRow; }

    // The flashing background of a cell, made on first use; its repaints cover only its cell.
    QVTableCellView* cellViewAt(int row, int column);
    QVTableCellView* existingCellViewAt(int row, int column) const;
    // Tests inject the one-second timers of new cell views.
    void setCellTimerFactory(std::function<std::unique_ptr<qv::RestartableTimer>()> factory)
    {
        m_cellTimerFactory = std::move(factory);
    }

    // Owners with a QVScrollView around the table report scrolling here; no hover meanwhile.
    void setScrollingProbe(std::function<bool()> probe) { m_scrollingProbe = std::move(probe); }
    bool isListScrolling() const;

    // Re-tests the hover of every visible row against a pointer at `pos` (viewport coordinates).
    void updateHoverAt(const QPoint& pos, QEvent* event = nullptr);

protected:
    // Fills what lies behind the rows (the background colour; bands in a subclass).
    virtual void paintBackground(QPainter& painter, const QRect& clip);
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void handlePress(QMouseEvent* event, bool fromDoubleClick);
    void dropRowViews();
    void setHoverRow(int row, QEvent* event, const QPointF& windowPos);

    qv::WeakDelegate<QVTableViewEventDelegate> m_eventDelegate;
    bool m_scrollingDisabled = false;
    bool m_disableGlobalSelectionEffect = false;
    qv::ThemeColor m_oddRowColor;
    qv::ThemeColor m_evenRowColor;
    qv::ThemeColor m_bgColor;
    RowViewFactory m_rowViewFactory;
    std::map<int, std::unique_ptr<QVTableRowView>> m_rowViews;
    QHash<quint64, std::shared_ptr<QVTableCellView>> m_cellViews;
    std::function<std::unique_ptr<qv::RestartableTimer>()> m_cellTimerFactory;
    std::function<bool()> m_scrollingProbe;
    int m_hoverRow = -1;
    // Click counting from the events' own timestamps and places.
    quint64 m_lastPressTime = 0;
    quint64 m_lastHandledTime = ~quint64(0);
    QPoint m_lastPressPos;
    int m_clickCount = 0;
};
