#pragma once

#include "core/base/QVNotificationCenter.h"
#include "ui/common/WeakDelegate.h"
#include "watchlist/ui/QVOptionalAddGroupWc.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <limits>
#include <memory>

class QAction;
class QMenu;
class QMimeData;
class QScrollArea;
class QToolButton;
class QVOptionalGroupOperateModel;
class QVOptionalTabStripContent;

// The host of a group tab strip. Every call is optional; reloadGoupDate (and what follows it
// after a group was added) only reaches a host that answers it.
class QVOptionalTabViewVcDelegate {
public:
    using GroupPtr = std::shared_ptr<QVOptionalGroupOperateModel>;
    virtual ~QVOptionalTabViewVcDelegate() = default;
    // The user chose a tab or a drop-down entry.
    virtual void itemClickEventWithGroup(const GroupPtr& group) { (void)group; }
    // Whether the host reloads its groups after the strip added one.
    virtual bool answersReloadGoupDate() const { return false; }
    virtual void reloadGoupDate() {}
    // A group was deleted on the server; the index is its place in the strip when the deletion
    // was asked for.
    virtual void deleteGroupWithGroup(const GroupPtr& group, qint64 index) { (void)group, (void)index; }
};

// The horizontal strip of watchlist group tabs, "name(count)" each, over every watchlist list.
// Two variants fixed at creation: compact (drop-down of the groups at the right end, no drag)
// and full (the settings window at the right end, tabs reordered by dragging, each move sending
// the complete order once). Each tab has a menu: add a group, delete or rename a user group. The
// strip owns no data: the host hands it the groups and hears the user's choices. Main thread.
class QVOptionalTabViewVC : public QWidget, public QVOptionalAddGroupWcDelegate {
    Q_OBJECT
public:
    using GroupPtr = std::shared_ptr<QVOptionalGroupOperateModel>;
    using Groups = QList<GroupPtr>;
    static constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();
    static constexpr double kMaxTitleWidth = 300;
    static constexpr double kTitlePadding = 23;
    static constexpr double kMinTitlePadding = 10;
    static constexpr int kFullHeight = 30;
    static constexpr int kCompactHeight = 34;
    static constexpr int kRightButtonWidth = 30;
    // Tab menu tags.
    enum MenuTag { kAddGroupTag = 0, kDeleteGroupTag = 1, kRenameGroupTag = 2 };
    // The in-process drag format of a tab (a payload of the watchlist's own drag format).
    static inline const QString kDragSource = QStringLiteral("kOptionalTabView");

    explicit QVOptionalTabViewVC(bool isFastOptionalView, QWidget* parent = nullptr);
    ~QVOptionalTabViewVC() override;

    bool isFastOptionalView() const { return m_isFast; }
    void setDelegate(QVOptionalTabViewVcDelegate* delegate) { m_delegate.set(delegate); }
    QVOptionalTabViewVcDelegate* delegate() const { return m_delegate.get(); }

    // ---- Data
    void updateMenuDataSourceWithGroups(const Groups& groups);
    void reloadData();
    const Groups& groups() const { return m_groups; }
    GroupPtr selectGroup() const { return m_selectGroup; }
    void setSelectGroup(const GroupPtr& group) { m_selectGroup = group; }
    QToolButton* rightBtn() const { return m_rightBtn; }

    // ---- Selection and lookup (the delegate is not told)
    void selectItemWithIndex(qint64 index, bool needScrollToVisibel = false);
    void selectItemWithGroup(const GroupPtr& group);
    qint64 searchGroupIndexWithGroup(const GroupPtr& group) const;
    // The watchlist manager's group of that id (not a lookup in the tabs).
    static GroupPtr searchGroupByGroupId(const QString& groupId);
    void scrollCollectionViewToSelectedItem(qint64 index);

    // ---- Tabs
    static QString titleOfGroup(const QVOptionalGroupOperateModel& group);
    // Size of the tab at an index (width 0 outside the list).
    QSize sizeForItemAtIndex(qint64 index) const;
    // The title's own width and the padding every tab adds to it (less than kTitlePadding when
    // the tabs would not all fit the strip otherwise).
    double titleWidthAtIndex(qint64 index) const;
    double titlePadding() const;
    // Whether a tab's frame lies wholly inside the strip's visible part.
    bool itemWhollyVisible(const QRect& frame) const;
    // Frame of the tab at an index in the strip's own coordinates (empty outside the list).
    QRect frameOfItemAtIndex(qint64 index) const;
    // The user clicked the tab at an index (out-of-range indexes change nothing).
    void didSelectItemAtIndex(qint64 index);
    void collectionItemClickWithGroup(const GroupPtr& group);

    // ---- The right-end button and the drop-down list
    void rightBtnClick();
    void popDropDownMenu();
    QMenu* dropDownMenu() const { return m_dropDown; }
    void menuItemClick(QAction* entry);

    // ---- Tab menus
    // The menu of the tab at an index, its entries enabled by the tab's group; null outside.
    QMenu* menuForItemAtIndex(qint64 index);
    void itemMenuTriggered(qint64 index, int tag);
    void itemRightClickEventWithEventType(int eventType, const GroupPtr& group);
    // Result type 1 deletes the group, 2 renames it to the new name (through the watchlist
    // manager); a group no longer among the tabs is neither deleted nor renamed.
    void updateGroupInfoWithResultType(int resultType, const GroupPtr& group, const QString& newGroupName);
    QVOptionalAddGroupWc* renameWindowOfGroup(const QString& groupId) const { return m_renameWindows.value(groupId); }

    // ---- Group windows
    void addNewGroup();
    QVOptionalAddGroupWc* addGroupWindow() const { return m_addGroupWc; }
    void showOptionalSettingWcWithGroup(const GroupPtr& group);
    void closeStockToGroup();
    void optionalAddGroupWindow(QVOptionalAddGroupWc* window, const GroupPtr& group) override;

    // ---- Reordering (full variant)
    bool canDragItems() const { return !m_isFast; }
    // A drag of these tabs began (full variant only; false when it may not start).
    bool dragBegan(const QList<qint64>& indexes);
    void dragEnded() { m_draggedIndexes.clear(); }
    bool isDragging() const { return !m_draggedIndexes.isEmpty(); }
    QMimeData* mimeDataForDrag(const QList<qint64>& indexes) const;
    // The drop index for a point in the strip (a drop onto a tab lands before it).
    qint64 dropIndexAtPoint(const QPoint& point) const;
    // Move while a drag of this strip runs, copy otherwise (which the strip then refuses).
    Qt::DropAction validateDrop(const QMimeData* data) const;
    bool acceptDrop(const QMimeData* data, qint64 index);
    void moveDataArrMFromIndex(qint64 from, qint64 to);
    void requestGroupSort();

    // ---- Notifications
    void optionalUpdateStateNotification(const QVNotification& n);

    // Menus are shown here (tests replace the pop-up with a record).
    using MenuPopper = std::function<void(QMenu* menu, const QPoint& globalPos)>;
    void setMenuPopper(MenuPopper popper) { m_popper = std::move(popper); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class QVOptionalTabStripContent;
    void popMenu(QMenu* menu, const QPoint& globalPos);
    void layoutContent();

    bool m_isFast;
    qv::WeakDelegate<QVOptionalTabViewVcDelegate> m_delegate;
    Groups m_groups;
    GroupPtr m_selectGroup;
    QScrollArea* m_scroll = nullptr;
    QVOptionalTabStripContent* m_content = nullptr;
    QToolButton* m_rightBtn = nullptr;
    QMenu* m_dropDown = nullptr;
    QPointer<QMenu> m_itemMenu;
    QPointer<QVOptionalAddGroupWc> m_addGroupWc;
    QHash<QString, QPointer<QVOptionalAddGroupWc>> m_renameWindows;
    QList<qint64> m_draggedIndexes;
    quint64 m_updateObserver = 0;
    MenuPopper m_popper;
};
