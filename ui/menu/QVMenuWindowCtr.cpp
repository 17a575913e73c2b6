/*
 * Runs one pop-up menu window from the setting of its rows to the closing of its chain.
 * setMenuItems builds a cell per item and sizes the window, then a popUp call places it and takes
 * the keyboard. From there pointer reports and key presses move m_mouseOverRow, and reloadTable
 * carries that row into the cells. A pointer that rests lets the timer call upTime, which may open
 * a submenu. Menus are linked through m_parentMenu: a menu that loses activation closes its
 * visible parents too, unless m_movingBackToParent says the keyboard is going back up.
 */
#include "ui/menu/QVMenuWindowCtr.h"

#include "ui/controls/QVScrollView.h"
#include "ui/menu/QVMenuDefaultCell.h"
#include "ui/menu/QVMenuLineCells.h"
#include "ui/menu/QVMenuTableView.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {
// Function-local statics, so both probes exist from their first use and are shared by all menu
// windows. An empty function means that the real cursor or screen is asked.
std::function<QPoint()>& cursorProbe()
{
    static std::function<QPoint()> probe;
    return probe;
}
std::function<QRect()>& screenProbe()
{
    static std::function<QRect()> probe;
    return probe;
}
} // namespace

QVMenuWindowCtr::QVMenuWindowCtr(QWidget* parent)
    : QVBorderlessWindow(parent, Qt::Tool)
{
    setFocusPolicy(Qt::StrongFocus);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("qvMenuContent"));
    m_content->setMouseTracking(true);
    m_content->setAttribute(Qt::WA_StyledBackground, true);
    setContentView(m_content);
    m_frame = frameView();
    m_frame->setTableDelegate(this);
    m_frame->setAllCornersRounded(true);
    // The base window may resize the content on its own, so its resizes lead to layoutContent as
    // well as those of the window. The filter can already run before the list is made, which the
    // null check there allows for.
    m_content->installEventFilter(this);
    m_headerBgView = new QWidget(m_content);
    m_headerBgView->resize(0, 0);
    m_scroll = new QVScrollView(m_content);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_table = new QVMenuTableView();
    m_table->setFrameView(m_frame);
    m_scroll->setDocumentView(m_table);
    // An empty factory selects the real timer, so m_subMenuTimer is set before a menu can be
    // opened or closed.
    setTimerFactory({});
    resize(160, 100);
}

QVMenuWindowCtr::~QVMenuWindowCtr() = default;

// Replaces the rest timer, dropping the old one with any wait still running in it. A given factory
// must return a timer, since the callback is set on it at once. The callback may hold a bare this
// because the window owns the timer.
void QVMenuWindowCtr::setTimerFactory(std::function<std::unique_ptr<qv::RestartableTimer>()> factory)
{
    m_subMenuTimer = factory ? factory() : qv::RestartableTimer::create();
    m_subMenuTimer->setCallback([this] { upTime(); });
}

void QVMenuWindowCtr::setCursorProbe(std::function<QPoint()> probe)
{
    cursorProbe() = std::move(probe);
}

void QVMenuWindowCtr::setScreenAreaProbe(std::function<QRect()> probe)
{
    screenProbe() = std::move(probe);
}

QRect QVMenuWindowCtr::screenArea()
{
    if (screenProbe())
        return screenProbe()();
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a fixed area stands in, so placement still has a right edge to work with.
    return screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
}

QPoint QVMenuWindowCtr::cursorPos()
{
    return cursorProbe() ? cursorProbe()() : QCursor::pos();
}

// The frame gets the colour at once. Separator, line and plain cells read m_bgColor only in
// configureCell, so rows already built show it at the next reloadTable.
void QVMenuWindowCtr::setBgColor(const qv::ThemeColor& c)
{
    m_bgColor = c;
    m_frame->setBgColor(c.color());
}

void QVMenuWindowCtr::resizeEvent(QResizeEvent* event)
{
    QVBorderlessWindow::resizeEvent(event);
    layoutContent();
}

bool QVMenuWindowCtr::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Resize)
        layoutContent();
    return QVBorderlessWindow::eventFilter(watched, event);
}

// Stacks the header, a gap, the list and a second gap. A window 100 high with a 30 high header
// puts the list at y = 34 with a height of 100 - 30 - 8 = 62. The max keeps a window lower than
// its header and gaps from giving a negative height. The table itself has its full height and is
// seen through the scroll view.
void QVMenuWindowCtr::layoutContent()
{
    if (!m_headerBgView || !m_scroll || !m_table)
        return; // the base window lays out before the list exists
    const int header = m_headerView ? m_headerView->height() : 0;
    m_headerBgView->setGeometry(0, 0, width(), header);
    if (m_headerView)
        m_headerView->setGeometry(m_headerBgView->rect());
    const int gap = int(kVerticalGap);
    m_scroll->setGeometry(0, header + gap, width(), std::max(0, height() - header - 2 * gap));
    m_table->resize(m_scroll->width(), m_table->totalHeight());
}

void QVMenuWindowCtr::setFrame(const QRect& frame)
{
    setGeometry(frame);
    // A hidden window gets its resize event only when it is shown, so the list takes the new width
    // here without waiting for layoutContent.
    m_table->resize(frame.width(), m_table->totalHeight());
}

// Puts the header into m_headerBgView, which then owns it as its parent. A header that is replaced
// is detached and not deleted, so it goes back to the caller. Null removes the header. The window
// keeps its height here; contentHeight counts the header at the next setMenuItems or opening.
void QVMenuWindowCtr::setHeaderView(QWidget* header)
{
    if (m_headerView && m_headerView != header)
        m_headerView->setParent(nullptr);
    m_headerView = header;
    if (header) {
        header->setParent(m_headerBgView);
        // setParent hides a widget, so it has to be shown again.
        header->show();
    }
    m_headerBgView->resize(width(), header ? header->height() : 0);
    layoutContent();
}

// The delegate's answer comes first, for separators too; without one a separator takes 8 and other
// rows 24 or 28. The table keeps the heights it got in rebuildCells, while contentHeight asks
// again at each opening, so the delegate and m_isUSETF should be set before setMenuItems and their
// answers stay the same until the next one.
double QVMenuWindowCtr::heightOfRow(int row)
{
    if (row < 0 || row >= m_items.size())
        return 0;
    const auto& item = m_items.at(row);
    if (auto* d = m_delegate.get())
        if (auto h = d->popMenuHeightForItem(this, item))
            return *h;
    if (item->isSeparatorItem())
        return 8;
    return m_isUSETF ? 24 : 28;
}

// Sums header and rows, with the gaps left out for an empty list. A limit of 0 means none. Ten
// rows of 28 make 280: with a limit of 200 an opening gets 200 + 8 = 208, while setMenuItems gets
// 200, since there the gaps fall under the limit.
double QVMenuWindowCtr::contentHeight(bool forPopup)
{
    double h = m_headerBgView->height();
    for (int i = 0; i < m_items.size(); ++i)
        h += heightOfRow(i);
    const double gaps = m_items.isEmpty() ? 0 : 2 * kVerticalGap;
    if (forPopup) {
        // The cap comes before the gaps here.
        if (m_maxWinHeight > 0)
            h = std::min(h, m_maxWinHeight);
        return h + gaps;
    }
    h += gaps;
    if (m_maxWinHeight > 0)
        h = std::min(h, m_maxWinHeight);
    return h;
}

// The cells must be rebuilt before reloadTable, which only fills cells that exist. The highlighted
// row number is kept, so it then applies to the new list.
void QVMenuWindowCtr::setMenuItems(const QVMenuItemList& items)
{
    m_items = items;
    rebuildCells();
    QRect g = geometry();
    g.setHeight(int(contentHeight(false)));
    const QRect screen = screenArea();
    // QRect::right() is left + width - 1, hence the + 1. On a 1920 wide screen a menu 160 wide at
    // 1800 would end at 1960, so it moves one width left, to 1640.
    if (g.right() + 1 > screen.width())
        g.moveLeft(g.left() - g.width());
    setGeometry(g);
    reloadTable();
}

// Opens the menu again at the point of its last opening, showing it even if it was hidden. Before
// a first opening that point is (0, 0).
void QVMenuWindowCtr::reloadData(const QVMenuItemList& items)
{
    setMenuItems(items);
    popUpContextMenuAtPoint(m_popUpPoint);
}

// A row outside the list, usually -1, shows no highlight. From -1 the Down key starts at row 0.
void QVMenuWindowCtr::highlightMenuItemAtIndex(int row)
{
    m_mouseOverRow = row;
    reloadTable();
}

QWidget* QVMenuWindowCtr::cellAtRow(int row) const
{
    return m_table->cellAtRow(row);
}

// Makes one cell per item in list order, so that a row number means the same in m_items and in the
// table. Code that looks up an item by a row from the table relies on this.
void QVMenuWindowCtr::rebuildCells()
{
    QList<QWidget*> cells;
    QList<int> heights;
    for (int row = 0; row < m_items.size(); ++row) {
        const auto& item = m_items.at(row);
        QWidget* cell = nullptr;
        switch (item->itemType) {
        case QVMenuItem::Separator:
            cell = new QVMenuSeparatorCell;
            cell->setObjectName(QStringLiteral("QVMenuSeparatorCell"));
            break;
        case QVMenuItem::EditLine:
            cell = new QVMenuEditLineCell;
            cell->setObjectName(QStringLiteral("QVMenuEditLineCell"));
            break;
        case QVMenuItem::Default:
            cell = new QVMenuDefaultCell;
            cell->setObjectName(QStringLiteral("QVMenuDefaultCell"));
            break;
        case QVMenuItem::Search:
            cell = new QVMenuSearchCell;
            cell->setObjectName(QStringLiteral("QVMenuSearchCell"));
            break;
        default:
            // Uses the same class as a Default row, so the object name is what tells them apart:
            // configureCell looks for it before filling in the subtitle.
            cell = new QVMenuDefaultCell;
            cell->setObjectName(QStringLiteral("QVMenuDetailClickCell"));
            break;
        }
        cells << cell;
        heights << int(heightOfRow(row));
    }
    m_table->setCells(cells, heights);
    m_table->resize(m_scroll->width(), m_table->totalHeight());
}

void QVMenuWindowCtr::reloadTable()
{
    for (int row = 0; row < m_items.size(); ++row)
        configureCell(row);
}

// Brings one cell up to date with its item, the colours and the highlight. It runs for all rows
// after each highlight change, so it must stay cheap and repeatable. A disabled item is not
// highlighted even when it is the current row.
void QVMenuWindowCtr::configureCell(int row)
{
    const auto& item = m_items.at(row);
    QWidget* widget = m_table->cellAtRow(row);
    if (!widget)
        return;
    const bool highlighted = row == m_mouseOverRow && item->enabled;
    if (auto* sep = qobject_cast<QVMenuSeparatorCell*>(widget)) {
        sep->setBgColor(m_bgColor.color());
        return;
    }
    if (auto* line = qobject_cast<QVMenuEditLineCell*>(widget)) {
        line->setSamplePainter(m_lineSamplePainter);
        line->setLine(item->lineIdx, item->lineWidth);
        line->setBgColor(m_bgColor.color());
        line->setHighLightBgColor(m_hoverColor.color());
        line->setHighLight(highlighted);
        return;
    }
    auto* cell = qobject_cast<QVMenuDefaultCell*>(widget);
    if (!cell)
        return;
    auto* d = m_delegate.get();
    // A delegate that returns true has set up the cell alone: colours, data and subtitle are
    // skipped here and only the highlight below is still applied. Separator and line cells
    // returned earlier and are not offered to it.
    if (!(d && d->popMenuCellViewForItem(this, cell, item))) {
        cell->setIsUSETF(m_isUSETF);
        cell->setIsLoginAreaCode(m_isLoginAreaCode);
        cell->setTxtColor(m_txtColor.color());
        // Stripes by default: rows 0, 2, 4 take m_oddColor and rows 1, 3, 5 take m_eventColor.
        // With the stripes cancelled the rows share one ground.
        if (m_isCancelIntervalBgColor)
            cell->setBgColor(m_isLoginAreaCode ? QColor(Qt::white) : m_bgColor.color());
        else
            cell->setBgColor(row % 2 == 0 ? m_oddColor.color() : m_eventColor.color());
        cell->setHighLightTxtColor(m_highLightColor.color());
        cell->setHighLightBgColor(m_hoverColor.color());
        cell->setDataItem(item);
        if (widget->objectName() == QLatin1String("QVMenuDetailClickCell")) {
            const QString sub = item->shownSubTitle();
            cell->btnSubTitle()->setText(sub);
            cell->btnSubTitle()->setVisible(!sub.isEmpty());
        }
    }
    // Rows cannot be selected in a menu: the highlight alone shows the row.
    cell->setHighLight(highlighted);
}

// Sets the position and height for an opening, keeps the width, and returns whether the menu would
// have passed the right edge of the screen. With a width of 160 on a 1920 wide screen, a point at
// x = 1000 gives 998, while x = 1800 would end at 1960 and gives 1920 - 160 - 2 = 1758.
bool QVMenuWindowCtr::placeAt(const QPoint& p, bool submenu)
{
    m_popUpPoint = p;
    double h = contentHeight(true);
    if (!submenu && m_isUSETF)
        h = kETFMenuHeight;
    const int w = width();
    const QRect screen = screenArea();
    const int rightLimit = screen.left() + screen.width();
    const bool passed = p.x() + w > rightLimit;
    int x = p.x() - 2;
    int y = p.y();
    if (!submenu) {
        if (passed)
            x = rightLimit - w - 2;
    } else {
        y -= 5;
        // For a submenu p.x() is the parent's right edge, so taking off both widths puts it on the
        // parent's left. A parent at 1700 and 160 wide gives p.x() = 1860; a submenu 160 wide goes
        // to 1860 - 160 - 160 - 2 = 1538 and ends 2 short of the parent.
        if (passed && m_parentMenu)
            x = p.x() - m_parentMenu->width() - w - 2;
    }
    setGeometry(x, y, w, int(h));
    return passed;
}

// The window must be visible before it can be activated. Activation takes the keyboard from the
// window that had it, so another menu may run windowDidResignKey because of this call; state which
// that method reads has to be set beforehand.
void QVMenuWindowCtr::makeKeyAndFront()
{
    show();
    raise();
    activateWindow();
    setFocus(Qt::PopupFocusReason);
}

void QVMenuWindowCtr::popUpContextMenuAtPoint(const QPoint& screenPoint)
{
    m_closing = false;
    m_movingBackToParent = false;
    // A fresh opening starts without a submenu marked open (its window closed with the chain).
    m_openSubmenuItem.reset();
    if (m_isLoginAreaCode) {
        // Changing a window flag can hide a visible window, so this comes before makeKeyAndFront,
        // which shows it again.
        setWindowFlag(Qt::NoDropShadowWindowHint, true);
        m_content->setStyleSheet(QStringLiteral("QWidget#qvMenuContent{border:1px solid #B6B6B6;}"));
    }
    placeAt(screenPoint, false);
    m_frame->setAllCornersRounded(true);
    makeKeyAndFront();
}

// The parent must already be set, because placeAt needs its width to turn the submenu to the left.
// The frame is then told the side: 0 when the right edge was passed, 1 otherwise.
void QVMenuWindowCtr::popUpSubmenuAtPoint(const QPoint& screenPoint)
{
    m_closing = false;
    m_movingBackToParent = false;
    m_openSubmenuItem.reset();
    const bool passed = placeAt(screenPoint, true);
    m_frame->setAllCornersRounded(false);
    m_frame->setIsSubmenuOnSide(passed ? 0 : 1);
    makeKeyAndFront();
}

// Closes this menu and, going up, its visible parents. The delegate is told first, while the
// window is still on screen, and must not delete the menu there, as its members are used
// afterwards. m_closing stops the calls that come back in meanwhile, from the delegate or from the
// loss of activation that closing causes.
void QVMenuWindowCtr::closeWindow()
{
    if (m_closing)
        return;
    m_closing = true;
    m_subMenuTimer->stop();
    if (auto* d = m_delegate.get())
        d->popMenuWillClose(this);
    // When the keyboard goes back to the parent, only this menu closes.
    if (m_parentMenu && !m_movingBackToParent && m_parentMenu->isVisible())
        m_parentMenu->closeWindow();
    hide();
    m_closing = false;
}

void QVMenuWindowCtr::escapeKeyPressed()
{
    closeWindow();
}

int QVMenuWindowCtr::rowAtWindowLocation(const QPoint& location) const
{
    return m_table->rowAtPoint(m_table->mapFrom(this, location));
}

void QVMenuWindowCtr::restartRestTimer()
{
    m_subMenuTimer->start(kSubmenuDelayMs);
}

// Runs at each pointer move over the menu. Every move starts the wait again, so upTime comes only
// once the pointer has rested. Leaving the row of the open submenu clears its mark, which lets the
// next rest open another one. The delegate hears of the row at each move, not only when the row
// changes.
void QVMenuWindowCtr::mouseMovedIntoLocation(const QPoint& location)
{
    m_mouseOverRow = rowAtWindowLocation(location);
    if (m_openSubmenuItem) {
        const int openRow = int(m_items.indexOf(m_openSubmenuItem));
        if (openRow < 0 || openRow != m_mouseOverRow)
            m_openSubmenuItem.reset(); // its window stays until it loses the keyboard
    }
    reloadTable();
    restartRestTimer();
    if (m_mouseOverRow >= 0)
        if (auto* d = m_delegate.get())
            d->popETFMenuPopDownETFItem(this, m_items.at(m_mouseOverRow));
}

// Opens the submenu of the row the pointer rests on, then tells the delegate about that row
// whether or not anything opened.
void QVMenuWindowCtr::upTime()
{
    // A rest that ends after the menu went away (its owner hid it) opens nothing.
    if (!isVisible())
        return;
    const bool inList = m_mouseOverRow >= 0 && m_mouseOverRow < m_items.size();
    if (inList && m_items.at(m_mouseOverRow)->submenu && !m_openSubmenuItem)
        displaySubmenuForRow(m_mouseOverRow);
    else if (m_isUSETF && m_mouseOverRow == 2 && inList)
        displaySubmenuForRow(2);
    if (inList)
        if (auto* d = m_delegate.get())
            d->popMenuMoveInItem(this, m_items.at(m_mouseOverRow));
}

void QVMenuWindowCtr::displaySubmenuForRow(int row)
{
    if (row != m_mouseOverRow || m_openSubmenuItem || row < 0 || row >= m_items.size())
        return;
    // Marked before the submenu pops up: the submenu takes the keyboard, and windowDidResignKey
    // would close this menu if it found no mark.
    m_openSubmenuItem = m_items.at(row);
    if (const auto& sub = m_openSubmenuItem->submenu) {
        const QRect rowRect = m_table->rectOfRow(row);
        const QPoint rowTop = m_table->mapToGlobal(rowRect.topLeft());
        // Must come before the opening, which uses the parent for placing. The submenu also needs
        // it to close the chain or to go back.
        sub->setParentMenu(this);
        sub->popUpSubmenuAtPoint(QPoint(geometry().x() + width(), rowTop.y()));
    }
    reloadTable();
}

// Decides what a pointer beside the menu means. The highlight goes unless it marks the row of an
// open submenu. A submenu then looks only at its parent: over the parent's current row it stays
// open, over another place in the parent it hands the keyboard back and closes. A menu without a
// parent instead gives the keyboard to its open submenu once the pointer is over it.
void QVMenuWindowCtr::mouseMovedOutOfViewToLoc(const QPoint& location)
{
    if (m_mouseOverRow >= 0 && !m_openSubmenuItem) {
        m_mouseOverRow = -1;
        reloadTable();
    }
    const QPoint screenPoint = geometry().topLeft() + location;
    if (m_parentMenu) {
        if (!m_parentMenu->geometry().contains(screenPoint))
            return;
        const int parentRow = m_parentMenu->rowAtWindowLocation(screenPoint - m_parentMenu->geometry().topLeft());
        if (parentRow == m_parentMenu->mouseOverRow())
            return;
        // Set before the parent is activated, because that can make this menu lose the keyboard
        // and close at once, and closeWindow would then take the parent along.
        m_movingBackToParent = true;
        m_parentMenu->makeKeyAndFront();
        // This menu loses the keyboard and closes, leaving the parent open.
        closeWindow();
        return;
    }
    if (m_openSubmenuItem && m_openSubmenuItem->submenu && m_openSubmenuItem->submenu->isVisible()
        && m_openSubmenuItem->submenu->geometry().contains(screenPoint))
        m_openSubmenuItem->submenu->makeKeyAndFront();
}

void QVMenuWindowCtr::windowDidBecomeKey()
{
    m_movingBackToParent = false;
}

// Losing the keyboard normally closes the menu and its parents. It stays when it has a row marked
// open and the pointer is still over it, as happens when its own submenu has just taken the
// keyboard. Hiding also ends activation, hence the check for a window that is already gone.
void QVMenuWindowCtr::windowDidResignKey()
{
    if (!isVisible())
        return;
    if (m_openSubmenuItem) {
        if (m_content->rect().contains(m_content->mapFromGlobal(cursorPos())))
            return;
    }
    closeWindow();
}

void QVMenuWindowCtr::changeEvent(QEvent* event)
{
    QVBorderlessWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        windowDidBecomeKey();
    else
        windowDidResignKey();
}

// A press outside the rows only brings the menu to the front. On a default cell the point is also
// mapped into the detail icon, and a hidden icon does not count as hit.
void QVMenuWindowCtr::mouseDownAtLocation(const QPoint& location)
{
    makeKeyAndFront();
    const int row = rowAtWindowLocation(location);
    if (row < 0 || row >= m_items.size())
        return;
    bool atDetail = false;
    if (auto* cell = qobject_cast<QVMenuDefaultCell*>(m_table->cellAtRow(row))) {
        QLabel* detail = cell->subImgView();
        const QPoint inCell = detail->mapFrom(this, location);
        atDetail = !detail->isHidden() && detail->rect().contains(inCell);
    }
    clickRow(row, atDetail);
}

// Asks the delegate, reports the click, then closes or stays. A click on the detail icon leaves
// the menu open and skips the closing question.
void QVMenuWindowCtr::clickRow(int row, bool atDetail)
{
    // A copy of the shared pointer, not a reference: the delegate may replace the list during
    // these calls, and the item must outlive that.
    const auto item = m_items.at(row);
    auto* d = m_delegate.get();
    if (d && !d->popMenuShouldClickItem(this, item, atDetail))
        return;
    if (atDetail) {
        if (d)
            d->popMenuDidClickItem(this, item, true);
        reloadTable();
        return; // the menu stays open
    }
    if (d)
        d->popMenuDidClickItem(this, item, false);
    reloadTable();
    // No answer clears the highlight before closing, so popMenuWillClose finds mouseOverRow() at
    // -1. True closes first, so the delegate can still read the row there. False leaves menu and
    // highlight as they are.
    std::optional<bool> close = d ? d->popMenuShouldCloseAfterSelectingRow(this, m_mouseOverRow) : std::nullopt;
    if (!close) {
        m_mouseOverRow = -1;
        reloadTable();
        closeWindow();
    } else if (*close) {
        closeWindow();
        m_mouseOverRow = -1;
    }
}

// Steps past separators and disabled rows without wrapping round. With an enabled row 0, a
// separator at 1 and an enabled row 2, Down from 0 lands on 2, and Down again runs off the end and
// changes nothing. The rest timer is not started here, so a row reached by key opens its submenu
// through Right.
void QVMenuWindowCtr::moveKeyboardRow(int step)
{
    int row = m_mouseOverRow;
    for (int tries = 0; tries < m_items.size(); ++tries) {
        row += step;
        if (row < 0 || row >= m_items.size())
            return; // the highlight stays at the end
        const auto& item = m_items.at(row);
        if (item->enabled && !item->isSeparatorItem())
            break;
    }
    if (row < 0 || row >= m_items.size())
        return;
    m_mouseOverRow = row;
    if (m_openSubmenuItem && m_items.indexOf(m_openSubmenuItem) != row)
        m_openSubmenuItem.reset();
    reloadTable();
}

void QVMenuWindowCtr::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        moveKeyboardRow(-1);
        break;
    case Qt::Key_Down:
        moveKeyboardRow(+1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_mouseOverRow >= 0 && m_mouseOverRow < m_items.size())
            clickRow(m_mouseOverRow, false);
        break;
    case Qt::Key_Right:
        if (m_mouseOverRow >= 0 && m_mouseOverRow < m_items.size()) {
            const auto item = m_items.at(m_mouseOverRow);
            if (item->submenu && item->enabled) {
                displaySubmenuForRow(m_mouseOverRow);
                // From -1 one step down looks at row 0 first, so the submenu starts on its first
                // usable row. This also happens when the submenu was already open.
                item->submenu->m_mouseOverRow = -1;
                item->submenu->moveKeyboardRow(+1);
            }
        }
        break;
    case Qt::Key_Left:
        if (m_parentMenu) {
            // Same order as for the pointer: the flag first, then the parent's activation, so that
            // the parent survives the close.
            m_movingBackToParent = true;
            m_parentMenu->makeKeyAndFront();
            closeWindow();
        }
        break;
    default:
        QVBorderlessWindow::keyPressEvent(event);
        return;
    }
    event->accept();
}

void QVMenuWindowCtr::keyReleaseEvent(QKeyEvent* event)
{
    // Acts on release and skips auto-repeat, so holding the key down does not close the menu
    // before it is let go.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
        escapeKeyPressed();
        event->accept();
        return;
    }
    QVBorderlessWindow::keyReleaseEvent(event);
}
