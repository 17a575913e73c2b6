#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/RestartableTimer.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QVMenu;
class QVMenuItemView;
class QVMenuSeparator;
class QVMenuView;
class QAbstractAnimation;

// Told when a drawn menu opens and when its fade-out has ended.
class QVMenuDelegate {
public:
    virtual ~QVMenuDelegate() = default;
    virtual void QVMenuWillOpen(QVMenu* menu) { (void)menu; }
    virtual void QVMenuWillClose(QVMenu* menu) { (void)menu; }
};

// A menu the program draws itself: a frameless floating window that drops down from a view's
// bottom-right corner and stacks item rows and separators on a dark rounded panel. Arrows,
// Return, Escape and type-ahead work while it is open; it closes on Escape, on losing the
// keyboard or when its owner hides it, fading out over 0.2 s. No submenus, no scrolling: its
// height follows its rows. The owner keeps the menu; the menu owns its rows.
class QVMenu : public QWidget {
    Q_OBJECT
public:
    explicit QVMenu(QWidget* parent = nullptr);
    ~QVMenu() override;
    static std::unique_ptr<QVMenu> menu();
    static QVMenuSeparator* separatorItem(qint64 tag = 0);

    static constexpr int kInitialWidth = 100;
    static constexpr int kInitialHeight = 208;
    static constexpr int kTypeAheadResetMs = 500;
    static constexpr int kFadeOutMs = 200;
    static constexpr int kRemoveAnimationMs = 250;

    void setMenuDelegate(QVMenuDelegate* delegate) { m_delegate.set(delegate); }
    QVMenuView* view() const { return m_view; }
    QWidget* positioningView() const { return m_positioningView; }

    // ---- Items (rows in display order, separators counted) ----
    void addItem(QWidget* item);
    void insertItem(QWidget* item, int index);
    QWidget* itemAtIndex(int index) const;
    QWidget* itemWithTag(qint64 tag) const;
    QList<QWidget*> itemsWithTag(qint64 tag) const;
    int indexOfItem(QWidget* item) const;
    int numberOfItems() const { return int(m_items.size()); }
    QList<QWidget*> itemArray() const { return m_items; }
    void removeItemAtIndex(int index);
    void removeItem(QWidget* item);
    bool removeItemsWithTag(qint64 tag);
    // Like removeItemsWithTag, but the removed rows shrink to nothing and the rows below slide
    // up over kRemoveAnimationMs before the panel takes its new height. The list changes at once.
    bool removeItemsWithTagAnimated(qint64 tag);
    void keepSubviews(const QList<QWidget*>& items);
    void empty();

    void sizeToFit();
    void sizeToFitWithSubviews(const QList<QWidget*>& items);
    void setPostionRelativeToView(QWidget* view);

    void show(QWidget* view);
    void hide();
    bool isOpen() const { return isVisible() && m_alpha > 0; }

    // ---- Keyboard selection ----
    qint64 selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(qint64 index);
    QWidget* selectedView() const { return m_selectedView; }
    void highlightItemWithString(const QString& search);
    QString currentSearchString() const { return m_search; }
    void resetSearchString() { m_search.clear(); }
    void removeHighlights();

    // ---- Popover ----
    // The menu view may carry a popover (a widget of the owner's); it closes when another row
    // takes the highlight, unless the owner is tracking it.
    void beginTrackingPopover() { m_trackPopover = true; }
    void stopTrackingPopover();
    bool isTrackingPopover() const { return m_trackPopover; }
    void hidePopoverIfNeeded(QObject* highlighted);

    // The window followed by one line per row: " ---- <row> Frame: <geometry>".
    QString description() const;

    // Tests inject the timers of the type-ahead reset, the fade-out and the rows' blink.
    using TimerFactory = std::function<std::unique_ptr<qv::RestartableTimer>()>;
    void setTimerFactory(TimerFactory factory);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static qint64 itemTag(QWidget* item);
    void adopt(QWidget* item);
    void relayout();
    void finishHide();
    void moveSelection(int step);

    qv::WeakDelegate<QVMenuDelegate> m_delegate;
    QVMenuView* m_view = nullptr;
    QList<QWidget*> m_items;
    QPointer<QWidget> m_positioningView;
    qint64 m_selectedIndex = -1;
    QPointer<QWidget> m_selectedView;
    QString m_search;
    QString m_lastSelectedLetter;
    bool m_hiding = false;
    bool m_trackingMouse = false;
    double m_alpha = 0;
    TimerFactory m_timerFactory;
    std::unique_ptr<qv::RestartableTimer> m_resetTimer;
    std::unique_ptr<qv::RestartableTimer> m_fadeTimer;
    bool m_trackPopover = false;
    std::unique_ptr<qv::RestartableTimer> m_trackPopoverTimer;
    QPointer<QAbstractAnimation> m_fadeAnimation;
    QPointer<QAbstractAnimation> m_removeAnimation;
};
