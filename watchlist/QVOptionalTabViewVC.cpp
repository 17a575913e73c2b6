/*
 * Shows watchlist groups as a row of tabs and turns clicks, menus and drags on them into calls to
 * a host and to the watchlist manager. The host hands in the groups. The inner row widget paints
 * them and hands mouse input to the outer strip, which holds the list, the selection and the drag
 * state. Tab frames are computed afresh from titles and strip width, so painting, hit testing,
 * scrolling and drops agree. Selection is matched by group id, not by pointer. Changes to the list
 * or selection end in layoutContent(), which resizes the row and refreshes its labels.
 */
#include "watchlist/QVOptionalTabViewVC.h"

#include "core/base/QVLocalized.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/watchlist/QVOptNetComponets.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalGroupOperateModel.h"
#include "models/watchlist/QVOptionalNotyBody.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "watchlist/ui/QVOptUIWindowHost.h"
#include "watchlist/ui/QVOptionalModalAlert.h"
#include "watchlist/ui/QVOptionalSettingDrag.h"
#include "watchlist/ui/QVOptionalSettingWc.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QDragEnterEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {

QColor tabSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// The labels draw with this font and titleWidthAtIndex() measures with it. If the two differed,
// titles would wrap or be cut inside frames computed for another font.
QFont tabFont()
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, 12);
    return f;
}

} // namespace

// The painted row of tabs inside the strip's scroll area: clicks, the tab menus and dragging.
class QVOptionalTabStripContent : public QWidget {
public:
    explicit QVOptionalTabStripContent(QVOptionalTabViewVC* strip) : QWidget(strip), m_strip(strip)
    {
        setAcceptDrops(true);
        setMouseTracking(false);
        // The titles carry the skin's colours in their style: set again on a skin switch.
        qv::followTheme(this, [this] { syncItems(); });
    }

    // One title label per tab (its text also names the tab to tools that read the widgets);
    // the labels leave the mouse to the row.
    void syncItems()
    {
        // Labels are matched to groups by position, so the loops below first bring both lists to
        // the same length. Surplus labels are deleted from the end, and the rest are given new
        // text, colour and geometry on each call.
        const auto& groups = m_strip->m_groups;
        while (m_items.size() > groups.size())
            delete m_items.takeLast();
        while (m_items.size() < groups.size()) {
            auto* item = new QLabel(this);
            item->setObjectName(QStringLiteral("QVOptionalCollectionViewItem"));
            item->setAttribute(Qt::WA_TransparentForMouseEvents);
            item->setAlignment(Qt::AlignCenter);
            // Wrapping matches titleWidthAtIndex(), which measures a long title as several lines
            // no wider than kMaxTitleWidth.
            item->setWordWrap(true);
            item->setFont(tabFont());
            m_items << item;
        }
        // A null id stands for no selection. It is tested separately below so that no tab is drawn
        // as selected in that state.
        const QString selected = m_strip->m_selectGroup ? m_strip->m_selectGroup->groupId : QString();
        const QString on = tabSkin("kTheme_btnc_h").name(), off = tabSkin("kTheme_t_main").name();
        for (qsizetype i = 0; i < groups.size(); ++i) {
            QLabel* item = m_items.at(i);
            const auto& group = groups.at(i);
            item->setText(group ? QVOptionalTabViewVC::titleOfGroup(*group) : QString());
            const bool isOn = group && !selected.isNull() && group->groupId == selected;
            item->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(isOn ? on : off));
            const QRect frame = m_strip->frameOfItemAtIndex(i);
            item->setGeometry(frame);
            // A title the strip's edge would cut is not shown until it is scrolled into view.
            item->setVisible(m_strip->itemWhollyVisible(frame));
        }
    }

    qint64 indexAt(const QPoint& p) const
    {
        for (qint64 i = 0; i < m_strip->m_groups.size(); ++i)
            if (m_strip->frameOfItemAtIndex(i).contains(p))
                return i;
        // Minus one means no tab was hit. menuForItemAtIndex() answers it with null, and a left
        // press with it can start neither a click nor a drag.
        return -1;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), tabSkin(m_strip->m_isFast ? "kTheme_kmain_bg2" : "kTheme_kmain_bg"));
        const QString selected = m_strip->m_selectGroup ? m_strip->m_selectGroup->groupId : QString();
        for (qint64 i = 0; i < m_strip->m_groups.size(); ++i) {
            const auto& group = m_strip->m_groups.at(i);
            if (!group)
                continue;
            const QRect frame = m_strip->frameOfItemAtIndex(i);
            const bool on = !selected.isNull() && group->groupId == selected;
            // The selected tab gets a two-pixel line on its lowest rows, inset by 8 on both sides.
            // For a tab 84 wide and 30 high, bottom() is 29, so the line covers rows 28 and 29 and
            // is 68 wide.
            if (on)
                p.fillRect(QRect(frame.left() + 8, frame.bottom() - 1, frame.width() - 16, 2), tabSkin("kTheme_btnc_h"));
        }
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        const qint64 index = indexAt(e->position().toPoint());
        if (e->button() == Qt::RightButton) {
            if (QMenu* menu = m_strip->menuForItemAtIndex(index))
                m_strip->popMenu(menu, e->globalPosition().toPoint());
            return;
        }
        // A left press is just remembered. Selection waits for the release, because the same press
        // may still become a drag.
        if (e->button() == Qt::LeftButton) {
            m_pressIndex = index;
            m_pressPoint = e->position().toPoint();
        }
    }

    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!(e->buttons() & Qt::LeftButton) || m_pressIndex < 0 ||
            (e->position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
            return;
        // The press is forgotten before the drag is tried, so the release that follows selects
        // nothing. This holds as well when dragBegan() refuses, as it does in the compact variant.
        const qint64 index = m_pressIndex;
        m_pressIndex = -1;
        if (!m_strip->dragBegan({index}))
            return;
        auto* drag = new QDrag(this);
        drag->setMimeData(m_strip->mimeDataForDrag({index}));
        const QRect frame = m_strip->frameOfItemAtIndex(index);
        // The pixmap is allocated in device pixels and then told its ratio, so the painting below
        // can use the tab's logical coordinates and stays sharp on scaled screens.
        QPixmap image(frame.size() * devicePixelRatioF());
        image.setDevicePixelRatio(devicePixelRatioF());
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("SlideCarrier")).paint(&p, QRect(QPoint(), frame.size()));
            render(&p, QPoint(), QRegion(frame));
        }
        drag->setPixmap(image);
        // The hot spot is the press point relative to the tab, which keeps the image under the
        // cursor where it was gripped.
        drag->setHotSpot(m_pressPoint - frame.topLeft());
        // exec() runs its own event loop until the drop, during which the strip may be destroyed,
        // hence the guarded pointer. A drop on this row is handled inside exec(), so dragEnded()
        // must come after it: acceptDrop() needs the drag state still set.
        QPointer<QVOptionalTabViewVC> strip(m_strip);
        drag->exec(Qt::MoveAction);
        if (strip)
            strip->dragEnded();
    }

    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // A click counts when press and release hit the same tab. Releasing over another tab or
        // beside the tabs changes nothing.
        if (e->button() == Qt::LeftButton && m_pressIndex >= 0 && indexAt(e->position().toPoint()) == m_pressIndex)
            m_strip->didSelectItemAtIndex(m_pressIndex);
        m_pressIndex = -1;
    }

    void dragEnterEvent(QDragEnterEvent* e) override { dragMoveEvent(e); }
    void dragMoveEvent(QDragMoveEvent* e) override
    {
        if (m_strip->validateDrop(e->mimeData()) == Qt::MoveAction)
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dropEvent(QDropEvent* e) override
    {
        if (m_strip->acceptDrop(e->mimeData(), m_strip->dropIndexAtPoint(e->position().toPoint())))
            e->acceptProposedAction();
        else
            e->ignore();
    }

private:
    // The row is reparented into the scroll area by setWidget(), so it reaches the strip through
    // this pointer rather than through its parent.
    QVOptionalTabViewVC* m_strip;
    QList<QLabel*> m_items;
    qint64 m_pressIndex = -1;
    QPoint m_pressPoint;
};

// ---------------------------------------------------------------- set-up

QVOptionalTabViewVC::QVOptionalTabViewVC(bool isFastOptionalView, QWidget* parent)
    : QWidget(parent), m_isFast(isFastOptionalView)
{
    setObjectName(QStringLiteral("QVOptionalTabViewVC"));
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row is sized by layoutContent() from the tab widths. A resizable widget would be fitted
    // to the area by Qt instead.
    m_scroll->setWidgetResizable(false);
    m_content = new QVOptionalTabStripContent(this);
    m_content->setObjectName(QStringLiteral("optionalTabs"));
    m_scroll->setWidget(m_content);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_rightBtn = new QToolButton(this);
    m_rightBtn->setObjectName(QStringLiteral("rightBtn"));
    m_rightBtn->setAutoRaise(true);
    m_rightBtn->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(
        m_isFast ? QStringLiteral("QVStock_fold_down") : QStringLiteral("QVStock_Panel_setter")));
    m_rightBtn->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    connect(m_rightBtn, &QToolButton::clicked, this, [this] { rightBtnClick(); });
    // Scrolling changes which tabs are wholly visible, so the labels are shown or hidden again at
    // each new position.
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, m_content, [this] { m_content->syncItems(); });
    m_dropDown = new QMenu(this);
    m_dropDown->setObjectName(QStringLiteral("groupDropDown"));
    setMinimumHeight(m_isFast ? kCompactHeight : kFullHeight);
    // Has to run after the scroll area, the row and the button exist, since it uses all three
    // without checking them.
    layoutContent();
    qv::followTheme(this, [this] {
        m_rightBtn->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(
            m_isFast ? QStringLiteral("QVStock_fold_down") : QStringLiteral("QVStock_Panel_setter")));
    });
}

// The add and rename windows are created with the strip's top-level window, not the strip, so they
// are deleted here. Guarded pointers are null for windows already destroyed, and deleting null
// does nothing.
QVOptionalTabViewVC::~QVOptionalTabViewVC()
{
    if (m_updateObserver)
        QVNotificationCenter::defaultCenter().removeObserver(m_updateObserver);
    for (const auto& window : std::as_const(m_renameWindows))
        delete window.data();
    delete m_addGroupWc.data();
}

void QVOptionalTabViewVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The strip listens while it is shown. Zero means not registered, and the test keeps a
    // repeated show event from adding a second observer, which would report each deletion twice.
    if (!m_updateObserver)
        m_updateObserver = QVNotificationCenter::defaultCenter().addObserver(
            this, QVOptionalNotyBody::kNotificationName,
            [this](const QVNotification& n) { optionalUpdateStateNotification(n); });
}

void QVOptionalTabViewVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_updateObserver)
        QVNotificationCenter::defaultCenter().removeObserver(m_updateObserver);
    m_updateObserver = 0;
}

void QVOptionalTabViewVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

// Fills the area around the row in the same skin colour the row uses, so a strip higher than its
// tabs shows no seam.
void QVOptionalTabViewVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), tabSkin(m_isFast ? "kTheme_kmain_bg2" : "kTheme_kmain_bg"));
}

void QVOptionalTabViewVC::layoutContent()
{
    const int h = m_isFast ? kCompactHeight : kFullHeight;
    // The row is centred vertically: a full strip 50 high gives (50 - 30) / 2 = 10 above it. A
    // strip lower than the row starts at 0 rather than at a negative offset.
    const int top = std::max(0, (height() - h) / 2);
    // The scroll area gets its width first, because titlePadding() reads that width when the tab
    // sizes are summed below.
    m_scroll->setGeometry(0, top, std::max(0, width() - kRightButtonWidth), h);
    int w = 0;
    for (qint64 i = 0; i < m_groups.size(); ++i)
        w += sizeForItemAtIndex(i).width();
    // The row is at least as wide as the scroll area, so its background and its drop target also
    // cover the space after the last tab.
    m_content->resize(std::max(w, m_scroll->width()), h);
    m_rightBtn->setGeometry(width() - kRightButtonWidth, top, kRightButtonWidth, h);
    m_content->syncItems();
    m_content->update();
}

// ---------------------------------------------------------------- data and selection

void QVOptionalTabViewVC::updateMenuDataSourceWithGroups(const Groups& groups)
{
    // Taken before the list is replaced. The first groups ever handed in select the first tab,
    // while later updates keep the current choice. If its id is missing from the new groups, no
    // tab is highlighted.
    const bool hadSelection = !m_groups.isEmpty() || m_selectGroup != nullptr;
    m_groups = groups;
    reloadData();
    if (!hadSelection)
        selectItemWithIndex(0);
    layoutContent();
}

void QVOptionalTabViewVC::reloadData()
{
    layoutContent();
}

void QVOptionalTabViewVC::selectItemWithIndex(qint64 index, bool needScrollToVisibel)
{
    // kNotFound is the largest qint64 and fails this test too, so a failed search can be passed in
    // directly and leaves the selection as it was.
    if (m_groups.isEmpty() || index < 0 || index >= m_groups.size())
        return;
    m_selectGroup = m_groups.at(index);
    // The layout is renewed before scrolling, so that the scroll range already fits the current
    // tabs.
    reloadData();
    if (needScrollToVisibel)
        scrollCollectionViewToSelectedItem(index);
}

void QVOptionalTabViewVC::selectItemWithGroup(const GroupPtr& group)
{
    if (!group)
        return;
    const qint64 index = searchGroupIndexWithGroup(group);
    if (index != kNotFound)
        selectItemWithIndex(index);
}

// Ids are compared, so the manager's object for a group finds the tab even when the tab holds a
// different object with the same id.
qint64 QVOptionalTabViewVC::searchGroupIndexWithGroup(const GroupPtr& group) const
{
    if (!group)
        return kNotFound;
    for (qint64 i = 0; i < m_groups.size(); ++i)
        if (m_groups.at(i) && m_groups.at(i)->groupId == group->groupId)
            return i;
    return kNotFound;
}

QVOptionalTabViewVC::GroupPtr QVOptionalTabViewVC::searchGroupByGroupId(const QString& groupId)
{
    const QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    return manager ? manager->getLocalGroupModelWithGroupId(groupId) : nullptr;
}

void QVOptionalTabViewVC::scrollCollectionViewToSelectedItem(qint64 index)
{
    if (m_groups.isEmpty() || index < 0 || index >= m_groups.size())
        return;
    const QRect frame = frameOfItemAtIndex(index);
    QScrollBar* bar = m_scroll->horizontalScrollBar();
    const int left = bar->value();
    const int right = left + m_scroll->viewport()->width();
    // A tab not wholly visible scrolls to the left edge.
    if (frame.left() >= left && frame.right() < right)
        return;
    // The offset is capped at the end of the range. With a frame starting at 250 and a maximum of
    // 120, the bar goes to 120 and the last tab ends at the right edge.
    bar->setValue(std::min(frame.left(), bar->maximum()));
}

QString QVOptionalTabViewVC::titleOfGroup(const QVOptionalGroupOperateModel& group)
{
    return QStringLiteral("%1(%2)").arg(group.name).arg(group.stockArr.size());
}

// Gives the width of the title when wrapped at words within kMaxTitleWidth. A single word too long
// to break can make the box wider than that, hence the cap at the end.
double QVOptionalTabViewVC::titleWidthAtIndex(qint64 index) const
{
    if (index < 0 || index >= m_groups.size() || !m_groups.at(index))
        return 0;
    const QFontMetricsF metrics(tabFont());
    const QRectF box = metrics.boundingRect(QRectF(0, 0, kMaxTitleWidth, 1000), Qt::TextWordWrap,
                                            titleOfGroup(*m_groups.at(index)));
    return std::min(box.width(), kMaxTitleWidth);
}

double QVOptionalTabViewVC::titlePadding() const
{
    // The tabs close up (down to kMinTitlePadding) so that they all fit the strip when they can.
    if (m_groups.isEmpty() || !m_scroll)
        return kTitlePadding;
    double titles = 0;
    // Titles are rounded up exactly as in sizeForItemAtIndex(), so this sum equals the width the
    // tabs will really take apart from their padding.
    for (qint64 i = 0; i < m_groups.size(); ++i)
        titles += std::ceil(titleWidthAtIndex(i) + kTitlePadding) - kTitlePadding;
    const double room = m_scroll->width();
    const double n = double(m_groups.size());
    if (titles + n * kTitlePadding <= room)
        return kTitlePadding;
    // Five titles of 60 in a room of 370 need 300 + 5 * 23 = 415, so the padding becomes (370 -
    // 300) / 5 = 14 and the tabs fill 370. In a room of 320 it would be 4, is raised to 10, and
    // the row scrolls at 350.
    return std::max(kMinTitlePadding, std::floor((room - titles) / n));
}

QSize QVOptionalTabViewVC::sizeForItemAtIndex(qint64 index) const
{
    const int h = m_isFast ? kCompactHeight : kFullHeight;
    if (index < 0 || index >= m_groups.size() || !m_groups.at(index))
        return QSize(0, h);
    // A title 60.4 wide gives ceil(83.4) = 84, less 23 is 61, plus the current padding. Whole
    // pixels let the tabs adjoin without gaps.
    return QSize(int(std::ceil(titleWidthAtIndex(index) + kTitlePadding)) - int(kTitlePadding) + int(titlePadding()), h);
}

bool QVOptionalTabViewVC::itemWhollyVisible(const QRect& frame) const
{
    // The scroll area has no frame nor scroll bars: its own width is what it shows (its viewport
    // takes that width only once the area is laid out on screen).
    const int left = m_scroll->horizontalScrollBar()->value();
    // right() is the last column inside the frame, so the comparison is strict: a tab from 0 to
    // 299 just fits an area 300 wide.
    return frame.left() >= left && frame.right() < left + m_scroll->width();
}

QRect QVOptionalTabViewVC::frameOfItemAtIndex(qint64 index) const
{
    if (index < 0 || index >= m_groups.size())
        return {};
    int x = 0;
    for (qint64 i = 0; i < index; ++i)
        x += sizeForItemAtIndex(i).width();
    return QRect(QPoint(x, 0), sizeForItemAtIndex(index));
}

void QVOptionalTabViewVC::didSelectItemAtIndex(qint64 index)
{
    if (index < 0 || index >= m_groups.size())
        return;
    collectionItemClickWithGroup(m_groups.at(index));
}

void QVOptionalTabViewVC::collectionItemClickWithGroup(const GroupPtr& group)
{
    // Clicking the selected tab again is ignored: the host is not told and the settings window
    // stays open.
    if (!group || (m_selectGroup && group->groupId == m_selectGroup->groupId))
        return;
    if (QVOptionalTabViewVcDelegate* d = m_delegate.get()) {
        d->itemClickEventWithGroup(group);
        closeStockToGroup();
    }
    // The drop-down's entries exist once it was opened (compact variant): the matching one is
    // chosen as well.
    for (QAction* entry : m_dropDown->actions())
        if (entry->data().toString() == group->groupId)
            menuItemClick(entry);
    // Set after the loop, because menuItemClick() replaces the selection with the manager's
    // object, or with null when the lookup gives none. The clicked tab's own group has the last
    // word.
    m_selectGroup = group;
    reloadData();
}

// ---------------------------------------------------------------- right button, drop-down

void QVOptionalTabViewVC::rightBtnClick()
{
    if (m_isFast)
        popDropDownMenu();
    else
        showOptionalSettingWcWithGroup(m_selectGroup);
}

void QVOptionalTabViewVC::popDropDownMenu()
{
    // The entries are rebuilt at each opening from the manager's groups, not from the tabs, so
    // counts and check marks are current. clear() deletes the old actions and their connections
    // with them.
    m_dropDown->clear();
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    Groups groups = manager ? manager->getGroupModels() : Groups();
    // Order numbers are text and are compared as numbers, so 10 follows 9 rather than preceding
    // it. Null groups and unreadable numbers count as 0, and equal numbers keep the manager's
    // order.
    std::stable_sort(groups.begin(), groups.end(), [](const GroupPtr& a, const GroupPtr& b) {
        return (a ? a->orderNum.toLongLong() : 0) < (b ? b->orderNum.toLongLong() : 0);
    });
    const bool aShare = UserModel::currentUser().marketPermission().ASharePermission;
    for (const auto& group : std::as_const(groups)) {
        if (!group)
            continue;
        // Without the A-share permission the system group numbered 4 is left out. A user group
        // with the same number stays listed.
        if (!aShare && group->orderNum == u"4" && group->isSystemGroup())
            continue;
        QAction* entry = m_dropDown->addAction(titleOfGroup(*group));
        entry->setData(group->groupId);
        entry->setCheckable(true);
        entry->setChecked(m_selectGroup && m_selectGroup->groupId == group->groupId);
        connect(entry, &QAction::triggered, this, [this, entry] { menuItemClick(entry); });
    }
    popMenu(m_dropDown, m_rightBtn->mapToGlobal(QPoint(0, m_rightBtn->height())));
}

void QVOptionalTabViewVC::menuItemClick(QAction* entry)
{
    if (!entry)
        return;
    // The entry carries just an id, resolved when it is chosen. The result may be null, for one
    // when there is no manager: the selection is then cleared and the host receives null, which
    // its handler has to accept.
    m_selectGroup = searchGroupByGroupId(entry->data().toString());
    if (QVOptionalTabViewVcDelegate* d = m_delegate.get())
        d->itemClickEventWithGroup(m_selectGroup);
    reloadData();
    const qint64 index = searchGroupIndexWithGroup(m_selectGroup);
    if (index != kNotFound && index < m_groups.size())
        scrollCollectionViewToSelectedItem(index);
}

// popup() returns at once, so callers get no choice back from here. The chosen entry arrives later
// through its triggered signal.
void QVOptionalTabViewVC::popMenu(QMenu* menu, const QPoint& globalPos)
{
    if (m_popper)
        m_popper(menu, globalPos);
    else
        menu->popup(globalPos);
}

// ---------------------------------------------------------------- tab menus

QMenu* QVOptionalTabViewVC::menuForItemAtIndex(qint64 index)
{
    if (index < 0 || index >= m_groups.size() || !m_groups.at(index))
        return nullptr;
    // One menu serves all tabs and is refilled for each request. Callers must not keep its
    // actions, as the next call deletes them.
    if (!m_itemMenu)
        m_itemMenu = new QMenu(this);
    m_itemMenu->clear();
    // Deleting and renaming are enabled for user groups alone; on a system group's tab just adding
    // is enabled.
    const bool user = !m_groups.at(index)->isSystemGroup();
    const struct {
        int tag;
        QString title;
        bool enabled;
    } entries[] = {{kAddGroupTag, QVLocalizedString("添加分组"), true},
                   {kDeleteGroupTag, QVLocalizedString("删除分组"), user},
                   {kRenameGroupTag, QVLocalizedString("重命名"), user}};
    for (const auto& e : entries) {
        QAction* item = m_itemMenu->addAction(e.title);
        item->setData(e.tag);
        item->setEnabled(e.enabled);
        const int tag = e.tag;
        connect(item, &QAction::triggered, this, [this, index, tag] { itemMenuTriggered(index, tag); });
    }
    return m_itemMenu;
}

void QVOptionalTabViewVC::itemMenuTriggered(qint64 index, int tag)
{
    // The index is tested again because the menu does not block, and the tabs may have been
    // replaced while it was open.
    if (index < 0 || index >= m_groups.size() || !m_groups.at(index))
        return;
    // An own copy of the pointer keeps the group alive while the confirmation is on screen, even
    // if the host replaces the list meanwhile.
    const GroupPtr group = m_groups.at(index);
    if (tag == kAddGroupTag) {
        itemRightClickEventWithEventType(0, group);
    } else if (tag == kDeleteGroupTag && !group->isSystemGroup()) {
        const int answer = qv::optionalalert::run(
            {QVLocalizedString("删除分组"), QVLocalizedString("确认要删除分组吗？"),
             {QVLocalizedString("确认"), QVLocalizedString("取消")}, QStringLiteral("QVTrade_answer")});
        if (answer == qv::optionalalert::kFirstButton)
            updateGroupInfoWithResultType(1, group, QString());
    } else if (tag == kRenameGroupTag && !group->isSystemGroup()) {
        // There is one rename window per group id, reused until it is destroyed. The first use
        // inserts an empty entry. The local name hides QWidget::window(), so the parent has to be
        // written with this->.
        QPointer<QVOptionalAddGroupWc>& window = m_renameWindows[group->groupId];
        if (!window)
            window = new QVOptionalAddGroupWc(QVOptionalAddGroupWc::kRenameGroup, this->window());
        window->setGroup(group);
        window->textField()->setPlaceholderText(titleOfGroup(*group));
        window->showCentered();
    }
}

void QVOptionalTabViewVC::itemRightClickEventWithEventType(int eventType, const GroupPtr& group)
{
    if (eventType == 0)
        addNewGroup();
    else if (eventType == 3)
        showOptionalSettingWcWithGroup(group);
}

void QVOptionalTabViewVC::updateGroupInfoWithResultType(int resultType, const GroupPtr& group, const QString& newGroupName)
{
    if (!group)
        return;
    // The group must be known to the manager and also have a tab. The tabs themselves are not
    // changed here: they follow when the host hands in new groups.
    const GroupPtr local = searchGroupByGroupId(group->groupId);
    const qint64 index = searchGroupIndexWithGroup(local);
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    if (!local || index == kNotFound || !manager)
        return;
    if (resultType == 1)
        manager->netComponets().deleteGroupWithGroupIdx(index, group);
    else if (resultType == 2)
        // The manager's rename keeps the group and the name beside the request, not inside its id.
        manager->renameGroup(local, newGroupName);
}

// ---------------------------------------------------------------- group windows

void QVOptionalTabViewVC::addNewGroup()
{
    // The window is created on first use and shown again later. Being its delegate, the strip
    // hears of a new group in optionalAddGroupWindow().
    if (!m_addGroupWc) {
        m_addGroupWc = new QVOptionalAddGroupWc(QVOptionalAddGroupWc::kNewGroup, window());
        m_addGroupWc->setDelegate(this);
    }
    m_addGroupWc->showCentered();
}

void QVOptionalTabViewVC::optionalAddGroupWindow(QVOptionalAddGroupWc*, const GroupPtr& group)
{
    if (!group || group->name.isEmpty())
        return;
    QVOptionalTabViewVcDelegate* d = m_delegate.get();
    if (!d || !d->answersReloadGoupDate())
        return;
    // The host reloads first, so that the new group has a tab by the time it is searched for
    // below. The delegate is fetched again afterwards because it may have gone away during the
    // reload.
    d->reloadGoupDate();
    if ((d = m_delegate.get()))
        d->itemClickEventWithGroup(group);
    selectItemWithIndex(searchGroupIndexWithGroup(searchGroupByGroupId(group->groupId)));
}

void QVOptionalTabViewVC::showOptionalSettingWcWithGroup(const GroupPtr& group)
{
    // The group can be null when the right button is clicked with nothing selected, and it is
    // passed on as it is. A window host of the known type also receives this strip; other
    // factories get the group alone.
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    if (!manager)
        return;
    // The settings window opens above the window of the list that asked for it.
    if (auto* host = dynamic_cast<QVOptUIWindowHost*>(&manager->uiComponets().windows())) {
        host->optionalSettingWc()->openWithGroup(group, this);
        return;
    }
    manager->uiComponets().showOptionalSettingWindow(group);
}

void QVOptionalTabViewVC::closeStockToGroup()
{
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    // windows() is asked for only once a factory is known to be installed. The window is then
    // hidden if the host reports having one, so a tab click does not bring one into being.
    if (!manager || !QVOptUIComponets::windowsFactoryInstalled())
        return;
    if (auto* host = dynamic_cast<QVOptUIWindowHost*>(&manager->uiComponets().windows()))
        if (host->hasOptionalSettingWc())
            host->optionalSettingWc()->hide();
}

// ---------------------------------------------------------------- reordering

bool QVOptionalTabViewVC::dragBegan(const QList<qint64>& indexes)
{
    if (m_isFast || indexes.isEmpty())
        return false;
    // One index outside the list refuses the whole drag and leaves the drag state untouched.
    for (qint64 i : indexes)
        if (i < 0 || i >= m_groups.size())
            return false;
    m_draggedIndexes = indexes;
    // acceptDrop() relies on ascending order: it walks the list forwards for moves to the left and
    // backwards for moves to the right.
    std::sort(m_draggedIndexes.begin(), m_draggedIndexes.end());
    return true;
}

QMimeData* QVOptionalTabViewVC::mimeDataForDrag(const QList<qint64>& indexes) const
{
    qv::optionaldrag::Payload payload;
    payload.type = kDragSource;
    for (qint64 i : indexes)
        payload.indexes << int(i);
    QMimeData* data = qv::optionaldrag::toMime(payload);
    // The first tab's name is added as plain text for targets that take text. acceptDrop() does
    // not read it, nor the indexes in the payload: it works from m_draggedIndexes.
    if (!indexes.isEmpty() && indexes.first() >= 0 && indexes.first() < m_groups.size() && m_groups.at(indexes.first()))
        data->setText(m_groups.at(indexes.first())->name);
    return data;
}

// The result is a gap between tabs, from 0 to the number of tabs. With tabs 80 and 90 wide, x =
// 100 gives 1, before the second tab, and x = 170 gives 2, after the last.
qint64 QVOptionalTabViewVC::dropIndexAtPoint(const QPoint& point) const
{
    for (qint64 i = 0; i < m_groups.size(); ++i)
        if (point.x() < frameOfItemAtIndex(i).right() + 1)
            return i;
    return m_groups.size();
}

Qt::DropAction QVOptionalTabViewVC::validateDrop(const QMimeData* data) const
{
    const auto payload = qv::optionaldrag::fromMime(data);
    // The payload type is the same for all strips, so the strip's own drag state is what tells its
    // tabs from those of another strip.
    return isDragging() && payload && payload->type == kDragSource ? Qt::MoveAction : Qt::CopyAction;
}

bool QVOptionalTabViewVC::acceptDrop(const QMimeData* data, qint64 index)
{
    // Only a tab of this strip, dragged now, is taken: text or another list's rows are refused.
    if (validateDrop(data) != Qt::MoveAction || index < 0 || index > m_groups.size())
        return false;
    const QList<qint64> dragged = m_draggedIndexes;
    // Tabs right of the gap move left to it. With A B C D E, dropping D at gap 1 moves 3 to 1 and
    // gives A D B C E.
    qint64 t = index;
    for (qint64 f : dragged)
        if (f > t)
            moveDataArrMFromIndex(f, t++);
    // Tabs left of the gap end one place before it, since taking them out shifts the rest.
    // Dropping B at gap 4 moves 1 to 3 and gives A C D B E. A tab dropped at either of its own
    // edges moves in neither loop, so nothing is sent, yet the drop counts as accepted.
    qint64 u = index - 1;
    for (auto it = dragged.crbegin(); it != dragged.crend(); ++it)
        if (*it < u)
            moveDataArrMFromIndex(*it, u--);
    return true;
}

// The target is the tab's place after it was taken out, so the last valid value is size - 1. The
// highlight travels with the tab because the selection is kept by id.
void QVOptionalTabViewVC::moveDataArrMFromIndex(qint64 from, qint64 to)
{
    if (from < 0 || from >= m_groups.size() || to < 0 || to >= m_groups.size())
        return;
    Groups copy = m_groups;
    const GroupPtr moved = copy.takeAt(from);
    copy.insert(to, moved);
    m_groups = copy;
    reloadData();
    requestGroupSort();
}

void QVOptionalTabViewVC::requestGroupSort()
{
    // Without a manager the new order stays in this strip alone.
    if (QVOptionalStocksManager* manager = QVOptionalStocksManager::current())
        manager->resortGroupsToServerWithSortedGroups(m_groups);
}

// ---------------------------------------------------------------- notifications

void QVOptionalTabViewVC::optionalUpdateStateNotification(const QVNotification& n)
{
    // Other operation types share this notification and are ignored. The strip leaves its own tabs
    // as they are and passes the deletion to the host.
    if (n.userInfo.value(QVOptionalNotyBody::kOpTypeKey).toInt() != QVOptionalNotyBody::kGroupDeleted)
        return;
    const QVariantMap obj = n.userInfo.value(QVOptionalNotyBody::kObjKey).toMap();
    const QString index = obj.value(QStringLiteral("groupIdx")).toString();
    const auto group = obj.value(QStringLiteral("group")).value<QVOptionalGroupPtr>();
    // An empty index must be caught as text, because converting it would give 0 and name the first
    // tab. A value that holds no group pointer converts to null and is dropped too.
    if (index.isEmpty() || !group)
        return;
    if (QVOptionalTabViewVcDelegate* d = m_delegate.get())
        d->deleteGroupWithGroup(group, index.toLongLong());
}
