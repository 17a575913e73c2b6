/*
 * Runs a self-drawn popup menu in a tool window: rows live in m_items in display order and m_view
 * stacks them. addItem, removeItem and removeItemsWithTag end in sizeToFit, which sets the height,
 * restacks and puts the window back at its anchor. show() and hide() switch m_alpha between 1 and
 * 0, so the menu counts as closed while it still fades; finishHide(), run by m_fadeTimer, then
 * closes the window. The arrow keys move m_selectedIndex, as do highlight notifications after a
 * hover, while Return acts on m_selectedView.
 */
#include "ui/menu/QVMenu.h"

#include "core/base/QVNotificationCenter.h"
#include "ui/menu/QVMenuItemView.h"
#include "ui/menu/QVMenuSeparator.h"
#include "ui/menu/QVMenuView.h"

#include <QKeyEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QTextStream>

QVMenu::QVMenu(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    m_view = new QVMenuView(this);
    resize(kInitialWidth, kInitialHeight);
    // An empty factory selects the default one. This must come before rows are added, since
    // adopt() calls m_timerFactory and calling an empty std::function throws.
    setTimerFactory({});
    auto& centre = QVNotificationCenter::defaultCenter();
    // A row that is not in this menu gives index -1 and leaves m_selectedIndex alone. The
    // notification posted by show() names no row and serves only to close the popover.
    centre.addObserver(this, QString::fromLatin1(kSimulatedMenuItemHighlighted), [this](const QVNotification& n) {
        hidePopoverIfNeeded(n.object());
        // The pointer moved the highlight: the keyboard continues from there.
        if (m_trackingMouse && n.object())
            if (const int i = indexOfItem(qobject_cast<QWidget*>(n.object())); i >= 0)
                m_selectedIndex = i;
    });
    centre.addObserver(this, QString::fromLatin1(kSimulatedMenuMouseHoverNotification),
                       [this](const QVNotification&) { m_trackingMouse = true; });
}

QVMenu::~QVMenu() = default;

std::unique_ptr<QVMenu> QVMenu::menu()
{
    return std::make_unique<QVMenu>();
}

// The separator has no parent, so the caller owns it until it is added. Width 0 is enough, as
// adopt() gives it the panel's width.
QVMenuSeparator* QVMenu::separatorItem(qint64 tag)
{
    auto* s = new QVMenuSeparator(tag);
    s->resize(0, QVMenuSeparator::kHeight);
    return s;
}

// Rows already present get a blink timer from the new factory here; rows that come later get
// theirs in adopt().
void QVMenu::setTimerFactory(TimerFactory factory)
{
    m_timerFactory = factory ? std::move(factory) : TimerFactory([] { return qv::RestartableTimer::create(); });
    m_resetTimer = m_timerFactory();
    m_resetTimer->setCallback([this] { resetSearchString(); });
    m_fadeTimer = m_timerFactory();
    m_fadeTimer->setCallback([this] { finishHide(); });
    m_trackPopoverTimer = m_timerFactory();
    for (QWidget* item : m_items)
        if (auto* row = qobject_cast<QVMenuItemView*>(item))
            row->setBlinkTimer(m_timerFactory());
}

qint64 QVMenu::itemTag(QWidget* item)
{
    if (auto* row = qobject_cast<QVMenuItemView*>(item))
        return row->tag();
    if (auto* sep = qobject_cast<QVMenuSeparator*>(item))
        return sep->tag();
    // Other widgets count as tag 0, so a search for tag 0 finds them along with rows and
    // separators that have this tag.
    return 0;
}

void QVMenu::adopt(QWidget* item)
{
    item->setParent(m_view);
    item->resize(m_view->width(), item->height());
    if (auto* row = qobject_cast<QVMenuItemView*>(item))
        row->setBlinkTimer(m_timerFactory());
    // setParent() hides a widget, even one that was visible, so it has to be shown again.
    item->show();
}

void QVMenu::addItem(QWidget* item)
{
    if (!item || m_items.contains(item))
        return;
    adopt(item);
    m_items.append(item);
    sizeToFit();
}

void QVMenu::insertItem(QWidget* item, int index)
{
    if (!item || m_items.contains(item))
        return;
    // An index equal to the count is past the end too: with 3 rows, 0 to 2 insert, while 3 adds
    // nothing and leaves the widget with the caller. Appending, also to an empty menu, is done
    // with addItem.
    if (index >= 0 && index < m_items.size()) {
        adopt(item);
        m_items.insert(index, item);
    }
    sizeToFit(); // an index past the end only re-stacks
}

QWidget* QVMenu::itemAtIndex(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QWidget* QVMenu::itemWithTag(qint64 tag) const
{
    for (QWidget* item : m_items)
        if (itemTag(item) == tag)
            return item;
    return nullptr;
}

QList<QWidget*> QVMenu::itemsWithTag(qint64 tag) const
{
    QList<QWidget*> found;
    for (QWidget* item : m_items)
        if (itemTag(item) == tag)
            found.append(item);
    return found;
}

int QVMenu::indexOfItem(QWidget* item) const
{
    return int(m_items.indexOf(item));
}

// Neither restacks nor resizes, so that removeItemsWithTag can take out several rows and lay out
// once. A direct caller has to call sizeToFit() afterwards.
void QVMenu::removeItemAtIndex(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    QWidget* item = m_items.takeAt(index);
    if (m_selectedView == item)
        m_selectedView = nullptr;
    // Deferred deletion allows a row to be removed from within its own event handling; hiding it
    // takes it off the panel at once.
    item->deleteLater();
    item->hide();
}

void QVMenu::removeItem(QWidget* item)
{
    const int i = indexOfItem(item);
    if (i < 0)
        return;
    removeItemAtIndex(i);
    relayout();
    sizeToFit();
}

bool QVMenu::removeItemsWithTag(qint64 tag)
{
    const QList<QWidget*> gone = itemsWithTag(tag);
    if (gone.isEmpty())
        return false;
    // The index is looked up anew for each row because a removal shifts the rows below it.
    for (QWidget* item : gone)
        removeItemAtIndex(indexOfItem(item));
    relayout();
    sizeToFit();
    return true;
}

bool QVMenu::removeItemsWithTagAnimated(qint64 tag)
{
    QList<QWidget*> kept;
    QList<QWidget*> gone;
    for (QWidget* item : m_items)
        (itemTag(item) == tag ? gone : kept).append(item);
    if (gone.isEmpty())
        return false;
    if (m_removeAnimation)
        m_removeAnimation->stop(); // its finish handler lays out what it had left
    auto* group = new QParallelAnimationGroup(this);
    // offset gathers the height removed so far. With three rows of 20 and the middle one going,
    // the first is left alone, the second shrinks to 0 and the third moves up by 20.
    int offset = 0;
    for (QWidget* item : m_items) {
        const QRect from = item->geometry();
        QRect to = from;
        if (gone.contains(item)) {
            to.setHeight(0);
            offset -= from.height();
        } else if (offset != 0) {
            to.translate(0, offset);
        } else {
            continue;
        }
        auto* move = new QPropertyAnimation(item, "geometry", group);
        move->setDuration(kRemoveAnimationMs);
        move->setStartValue(from);
        move->setEndValue(to);
    }
    // From here on lookups and the keyboard see only the rows that stay, although the others are
    // still shrinking on screen. Those are no longer in m_items, so the finish handler has to
    // delete them.
    m_items = kept;
    if (gone.contains(m_selectedView.data()))
        m_selectedView = nullptr;
    // Held as QPointer because a row may be destroyed by other code before the animation ends.
    const QList<QPointer<QWidget>> doomed(gone.cbegin(), gone.cend());
    connect(group, &QAbstractAnimation::finished, this, [this, doomed] {
        for (const QPointer<QWidget>& item : doomed)
            if (item) {
                item->hide();
                item->deleteLater();
            }
        relayout();
        sizeToFit();
    });
    m_removeAnimation = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
    return true;
}

// Makes the list exactly these items in this order: rows not named are deleted, the others adopted
// whether new or already here. The entries must be non-null and distinct, as nothing is filtered.
// Only the stacking is redone; the height waits for sizeToFit().
void QVMenu::keepSubviews(const QList<QWidget*>& items)
{
    for (QWidget* old : m_items)
        if (!items.contains(old)) {
            old->hide();
            old->deleteLater();
        }
    m_items.clear();
    for (QWidget* item : items) {
        adopt(item);
        m_items.append(item);
    }
    relayout();
}

// The window keeps its height until a row is added or sizeToFit() is called.
void QVMenu::empty()
{
    for (QWidget* item : m_items) {
        item->hide();
        item->deleteLater();
    }
    m_items.clear();
    m_selectedView = nullptr;
}

void QVMenu::relayout()
{
    m_view->stack(m_items);
}

void QVMenu::sizeToFit()
{
    sizeToFitWithSubviews(m_items);
}

// The given items decide the height, but relayout() stacks m_items. Three rows of 20 give 60 plus
// 2 * kMargin; an empty list leaves just the two margins.
void QVMenu::sizeToFitWithSubviews(const QList<QWidget*>& items)
{
    int h = 0;
    for (QWidget* item : items) {
        h += item->height();
        item->update();
    }
    h = items.isEmpty() ? 2 * QVMenuView::kMargin : h + 2 * QVMenuView::kMargin;
    // The top edge stays where it is.
    resize(width(), h);
    relayout();
    if (m_positioningView)
        setPostionRelativeToView(m_positioningView);
}

void QVMenu::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_view->setGeometry(rect());
    for (QWidget* item : m_items)
        item->resize(width(), item->height());
}

// The anchor is remembered so that sizeToFit can place the window again; null keeps the earlier
// anchor and position. A view of 80 x 20 with its top-left at (100, 50) on the screen puts the
// menu at (180, 70).
void QVMenu::setPostionRelativeToView(QWidget* view)
{
    if (!view)
        return;
    // The menu's top-left corner sits at the view's bottom-right corner.
    const QPoint corner = view->mapToGlobal(QPoint(view->width(), view->height()));
    move(corner);
    m_positioningView = view;
}

void QVMenu::show(QWidget* view)
{
    auto& centre = QVNotificationCenter::defaultCenter();
    centre.postNotification(QString::fromLatin1(kSimulatedMenuWillOpenNotification));
    centre.postNotification(QString::fromLatin1(kSimulatedMenuItemHighlighted));
    for (QWidget* item : m_items)
        if (auto* row = qobject_cast<QVMenuItemView*>(item))
            row->setHighlighted(false);
    if (auto* d = m_delegate.get())
        d->QVMenuWillOpen(this);
    setPostionRelativeToView(view);
    // A fade from hide() may still be running. Its timer must stop, or finishHide() would close
    // the reopened window, and its animation must stop before the opacity is set to 1, or it would
    // go on lowering it.
    m_fadeTimer->stop();
    if (m_fadeAnimation)
        m_fadeAnimation->stop();
    m_alpha = 1;
    setWindowOpacity(1);
    QWidget::show();
    raise();
    // Keyboard input and the closing on lost activation in changeEvent() both depend on the window
    // being active.
    activateWindow();
    setFocus(Qt::PopupFocusReason);
}

void QVMenu::hide()
{
    // m_alpha is 0 from the first call on, so a second hide() during the fade does nothing and
    // does not start the timer again.
    if (!isVisible() || m_alpha <= 0)
        return;
    m_hiding = false;
    // With no keyboard position left, the first Down after reopening goes to the first enabled
    // row.
    m_selectedIndex = -1;
    m_alpha = 0;
    // The opacity runs down over the fade; the fade timer (injectable) ends it and closes the window.
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(kFadeOutMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    m_fadeAnimation = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    removeHighlights();
    m_fadeTimer->start(kFadeOutMs);
}

// Observers and the delegate are told before the window goes, so it is still visible to them while
// isOpen() is already false.
void QVMenu::finishHide()
{
    QVNotificationCenter::defaultCenter().postNotification(QString::fromLatin1(kSimulatedMenuWillCloseNotification));
    if (auto* d = m_delegate.get())
        d->QVMenuWillClose(this);
    if (m_fadeAnimation)
        m_fadeAnimation->stop();
    QWidget::hide();
}

void QVMenu::stopTrackingPopover()
{
    if (m_trackPopoverTimer)
        m_trackPopoverTimer->stop();
    m_trackPopover = false;
}

void QVMenu::hidePopoverIfNeeded(QObject* highlighted)
{
    (void)highlighted;
    QWidget* popover = m_view->popover();
    if (popover && popover->isVisible() && !m_trackPopover)
        popover->hide();
}

QString QVMenu::description() const
{
    QString text;
    QTextStream out(&text);
    const QRect g = geometry();
    out << metaObject()->className() << '(' << g.x() << ", " << g.y() << ", " << g.width() << ", " << g.height() << ')';
    for (QWidget* item : m_items) {
        const QRect f = item->geometry();
        out << "\n ---- " << item->metaObject()->className();
        if (auto* row = qobject_cast<QVMenuItemView*>(item))
            out << " \"" << row->title() << '"';
        out << " Frame: {{" << f.x() << ", " << f.y() << "}, {" << f.width() << ", " << f.height() << "}}";
    }
    return text;
}

// Once hide() has begun isOpen() is false, so the deactivation that comes with closing the window
// starts no second fade.
void QVMenu::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Losing the keyboard closes the menu.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isOpen())
        hide();
}

void QVMenu::removeHighlights()
{
    for (QWidget* item : m_items)
        if (auto* row = qobject_cast<QVMenuItemView*>(item)) {
            row->setHighlighted(false);
            row->update();
        }
}

// Sets the highlight and records the row, but does not write m_selectedIndex itself;
// moveSelection() does that beforehand. The range is checked before the cast to int, which could
// otherwise turn 2^32 into 0. An index outside the list clears the highlights and keeps
// m_selectedView.
void QVMenu::setSelectedIndex(qint64 index)
{
    QWidget* chosen = itemAtIndex(index >= 0 && index < m_items.size() ? int(index) : -1);
    for (QWidget* item : m_items) {
        if (auto* row = qobject_cast<QVMenuItemView*>(item))
            row->setHighlighted(item == chosen);
        item->update();
    }
    if (chosen)
        m_selectedView = chosen;
}

// With row A, a separator and row B, Down from A passes 1 and stops on B at 2; another Down parks
// at 3 and clears the highlight, and Up returns to 2. The index moves one way, a step per pass, so
// a run of separators or disabled rows ends at a parking place at the latest.
void QVMenu::moveSelection(int step)
{
    const qint64 count = m_items.size();
    for (;;) {
        if (step < 0) {
            if (m_selectedIndex < 0)
                return; // nothing selected: Up does nothing
            --m_selectedIndex;
        } else {
            if (m_selectedIndex >= count)
                return; // parked past the last row
            ++m_selectedIndex;
        }
        // Past either end the index parks at "no selection"; no row is read there.
        if (m_selectedIndex < 0 || m_selectedIndex >= count) {
            setSelectedIndex(m_selectedIndex);
            return;
        }
        auto* row = qobject_cast<QVMenuItemView*>(m_items.at(int(m_selectedIndex)));
        if (row && row->isEnabledItem()) {
            setSelectedIndex(m_selectedIndex);
            return;
        }
        // A separator or a disabled row: the same key again.
    }
}

void QVMenu::keyPressEvent(QKeyEvent* event)
{
    // Until the next hover notification, highlight notifications no longer write m_selectedIndex,
    // so the pointer's row does not disturb the arrow keys.
    m_trackingMouse = false;
    switch (event->key()) {
    case Qt::Key_Up:
        moveSelection(-1);
        break;
    case Qt::Key_Down:
        moveSelection(+1);
        break;
    case Qt::Key_Escape:
        if (auto* row = qobject_cast<QVMenuItemView*>(m_selectedView.data()); row && m_selectedIndex >= 0)
            row->setHighlighted(false);
        hide();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Only an item row can fire; with a separator or nothing in m_selectedView the key has no
        // effect.
        if (auto* row = qobject_cast<QVMenuItemView*>(m_selectedView.data()))
            row->fire();
        break;
    default:
        break;
    }
    event->accept();
}

// Type-ahead works on releases and drops the automatic ones of a held key, so one press adds its
// text once. Escape and Return are named because their text is a control character and not empty.
void QVMenu::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat() || event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->text().isEmpty()
        || event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    m_search += event->text();
    // Each letter starts the 500 ms anew: "s" and then "a" in time search for "sa", but after a
    // longer pause only for "a".
    m_resetTimer->start(kTypeAheadResetMs);
    highlightItemWithString(m_search);
    event->accept();
}

void QVMenu::highlightItemWithString(const QString& search)
{
    const QString needle = search.toLower();
    if (needle.isEmpty())
        return;
    // A search counts as repeated only if it equals the last one that led to a new row.
    const bool repeated = search == m_lastSelectedLetter;
    int chosen = -1;
    // The loop goes on after a match, so the last fitting row wins. With "Sell" at 0 and "Stop" at
    // 2, a first "s" picks 2; the same search again while m_selectedIndex is 2 picks 0.
    for (int i = 0; i < m_items.size(); ++i) {
        auto* row = qobject_cast<QVMenuItemView*>(m_items.at(i));
        if (!row || !row->title().toLower().startsWith(needle))
            continue;
        // A repeated search walks upwards from the selection (-1 lies above every row).
        if (repeated && quint64(i) >= quint64(m_selectedIndex))
            continue;
        chosen = i;
    }
    if (chosen < 0 || chosen == m_selectedIndex)
        return;
    m_lastSelectedLetter = search;
    setSelectedIndex(chosen);
}
