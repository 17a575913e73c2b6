/*
 * Shows the alerts of the selected market tab as one cell per security and carries out what the
 * member does in them. Row views report to their cell, the cell adds its own row and reports to
 * the page, and the page changes m_lists, fills the table again and calls the window's block. New
 * data takes the other way: reloadWarningListDatas rebuilds m_lists from getWarningList and then
 * refreshes titles and cells. Cells and row views are reused by position, so each of them is
 * filled completely on every reload.
 */
#include "analysis/alerts/QVStockMyWarningNew.h"

#include "analysis/alerts/QVStockWarningImages.h"
#include "core/base/QVLocalized.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int kAllHeaderHeight = 36;

// Sets the text role of labels and that of buttons, so one helper serves both kinds of widget.
void allSetTextColor(QWidget* w, const QColor& color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    w->setPalette(p);
}

bool allAskDeleteAll()
{
    const std::unique_ptr<QMessageBox> box = QVStockMyWarningNew::deleteAllQuestion();
    // exec blocks until the question is answered. Only a button with the accept role counts as a
    // yes; closing the box with Escape gives the cancel button and so a no.
    box->exec();
    return box->clickedButton() && box->buttonRole(box->clickedButton()) == QMessageBox::AcceptRole;
}

} // namespace

std::unique_ptr<QMessageBox> QVStockMyWarningNew::deleteAllQuestion()
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Information, QVLocalizedString("删除提示"),
                                             QVLocalizedString("删除提示"));
    box->setInformativeText(QVLocalizedString("确定删除该股票下所有预警?"));
    QPushButton* cancel = box->addButton(QVLocalizedString("取消"), QMessageBox::RejectRole);
    box->addButton(QVLocalizedString("确定"), QMessageBox::AcceptRole);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    // The box is made without a parent window, so this hint is what keeps it above the others.
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    return box;
}

// ---------------------------------------------------------------------------------------------
// Cell

QVStockMyWarningTableCell::QVStockMyWarningTableCell(QWidget* parent) : QWidget(parent)
{
    m_lblCodeName = new QLabel(this);
    m_btnDelete = new QPushButton(QVLocalizedString("删除"), this);
    m_btnDelete->setFlat(true);
    m_btnDelete->setCursor(Qt::PointingHandCursor);
    m_contentBgView = new QWidget(this);
    m_btmLine = new QWidget(this);
    m_btmLine->setAutoFillBackground(true);
    QPalette line = m_btmLine->palette();
    line.setColor(QPalette::Window, qv::alertHexColor(QVStockMyWarningNew::kBorderColor));
    m_btmLine->setPalette(line);
    // In the security line, beside the delete button: the rows' switches sit at the right edge.
    m_btnFolder = new QToolButton(this);
    m_btnFolder->setAutoRaise(true);
    m_btnFolder->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_btnFolder->hide();
    connect(m_btnDelete, &QPushButton::clicked, this, &QVStockMyWarningTableCell::deleteClick);
    connect(m_btnFolder, &QToolButton::clicked, this, &QVStockMyWarningTableCell::foldAction);
}

void QVStockMyWarningTableCell::setHighlightColor(const QColor& color)
{
    allSetTextColor(m_lblCodeName, color);
    // The button's colour goes through a style sheet, because the sheet also removes its border
    // and background; the label takes its colour from the palette.
    m_btnDelete->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; color: %1; }").arg(color.name()));
}

void QVStockMyWarningTableCell::setWarningModel(const QVMyWarningModel* group)
{
    // A missing group or one without a security leaves the cell as it was. The group is read only
    // during this call and its pointer is not kept, since the page's lists can change afterwards.
    if (!group || !group->stockItem)
        return;
    // The security must be stored before updateArrRemindVo, which reads its market and type for
    // each row view, and the alert count must be known before updateFolderState.
    m_stock = group->stockItem;
    m_expanded = group->isExpand != 0;
    m_lblCodeName->setText(m_stock->securityCode() + QStringLiteral(" ") + m_stock->name());
    updateArrRemindVo(group->remindArray);
    updateFolderState();
}

void QVStockMyWarningTableCell::setExpanded(bool expanded)
{
    m_expanded = expanded;
    updateFolderState();
}

void QVStockMyWarningTableCell::updateArrRemindVo(const QVStockRemindList& alerts)
{
    // The count comes from the group's list and decides both the height of the row area and
    // whether the fold button shows.
    m_alertCount = int(alerts.size());
    // Row views are reused slot by slot; only missing ones are made and surplus ones go.
    while (m_items.size() < alerts.size()) {
        auto* item = QVStockWarningIitemView::stockWarningItemView(m_contentBgView);
        item->setDelegate(m_delegate.get());
        item->setIsWarningListItem(true);
        // Set once: a block may run while the cell is filled again.
        QPointer<QVStockMyWarningTableCell> self(this);
        // The blocks read m_row when they run instead of capturing it, because a reused cell may
        // stand for another row by then.
        item->setEditBlock([self](int r, const QVStockRemindPtr& record) {
            if (self && self->editBlock)
                self->editBlock(r, self->m_row, record);
        });
        item->setDeleteBlock([self](int r, const QVStockRemindPtr& record) {
            if (self && self->deleteBlock)
                self->deleteBlock(r, self->m_row, record);
        });
        item->setSwitchBlock([self](int r, const QVStockRemindPtr& record) {
            if (self && self->switchBlock)
                self->switchBlock(r, self->m_row, record);
        });
        m_items << item;
    }
    // With 5 views and 2 alerts, the last 3 go. deleteLater is needed because a row view's own
    // delete block can lead here through the page's reload, while that view is still handling its
    // click.
    while (m_items.size() > alerts.size())
        m_items.takeLast()->deleteLater();
    for (int i = 0; i < alerts.size(); ++i) {
        QVStockWarningIitemView* item = m_items[i];
        item->setDelegate(m_delegate.get());
        item->setMarketType(int(m_stock->marketType()));
        item->setStockType(int(m_stock->stockType()));
        item->setRow(i);
        item->setDataModel(alerts[i]);
        item->show();
    }
    // The number of rows may have changed without a change of the cell's size, in which case no
    // resize event would lay them out.
    layoutParts();
}

void QVStockMyWarningTableCell::updateFolderState()
{
    // The button stays visible while the group is folded, as the test looks at the alert count and
    // not at the fold state. The icon points up when expanded and down when folded.
    m_btnFolder->setVisible(m_alertCount >= QVStockMyWarningList::kFoldFrom);
    m_btnFolder->setIcon(qv::alertImage(m_expanded ? QStringLiteral("QVCommon_up") : QStringLiteral("QVCommon_down")));
}

void QVStockMyWarningTableCell::deleteClick()
{
    // A cell that was never filled has no security and reports nothing.
    if (deleteAll && m_stock)
        deleteAll(m_row, *m_stock);
}

void QVStockMyWarningTableCell::foldAction()
{
    // The flip shows at once, but the page's list decides: refreshBlock leads to cellRefresh, and
    // if the fold is accepted there, the reload sets m_expanded again from the group.
    m_expanded = !m_expanded;
    updateFolderState();
    if (refreshBlock)
        refreshBlock(m_row);
}

void QVStockMyWarningTableCell::layoutParts()
{
    const int w = width();
    constexpr int line = QVStockMyWarningList::kSecurityLineHeight;
    constexpr int rowH = QVStockMyWarningList::kAlertRowHeight;
    m_lblCodeName->setGeometry(16, 8, std::max(0, w - 100), line - 12);
    m_btnDelete->setGeometry(w - 16 - 48, 8, 48, line - 12);
    // The area takes the height of all its rows even if the cell is lower. Qt clips children to
    // their parent, so the rows below the cell's edge are simply not seen.
    m_contentBgView->setGeometry(0, line, w, rowH * m_alertCount);
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->setGeometry(0, i * rowH, w, rowH);
    // Measured from the right: at a width of 520 the delete button starts at 456 and the fold
    // button at 432, leaving 4 pixels between them.
    m_btnFolder->setGeometry(m_btnDelete->x() - 4 - 20, 8 + (line - 12 - 20) / 2, 20, 20);
    m_btmLine->setGeometry(0, height() - 1, w, 1);
    // Row views can reach past the cell's bottom and would cover the line, so it is raised above
    // them.
    m_btmLine->raise();
}

void QVStockMyWarningTableCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

// ---------------------------------------------------------------------------------------------
// Page

QVStockMyWarningNew::QVStockMyWarningNew(QWidget* parent) : QWidget(parent)
{
    m_headerBgView = new QWidget(this);
    QVSegmentView::Style style;
    // 13 logical pixels: the four titles with their counts fit their 90 points.
    QFont font;
    qv::setFontPixels(font, 13);
    style.font = font;
    style.fontColor = QColor(Qt::black);
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_h"));
    style.backgroundColor = QColor(Qt::transparent);
    style.selectBackgroundColor = QColor(Qt::transparent);
    style.borderWidth = 1;
    style.borderColor = QColor(Qt::transparent);
    style.isAdaptiveSize = false;
    // Four tabs of 90 make the 360 used here and in layoutParts.
    style.superViewSize = QSizeF(360, 22);
    style.marginWidth = 16;
    QStringList titles;
    for (int i = 0; i < QVStockMyWarningList::kTabCount; ++i)
        titles << QVStockMyWarningList::tabBaseTitle(i);
    m_tabMenu = new QVSegmentView(titles, style, this, m_headerBgView);
    m_tabMenu->resize(360, 22);
    m_tabMenu->selectSegment(0, false);
    m_line1 = new QWidget(this);
    m_line1->setAutoFillBackground(true);
    QPalette line = m_line1->palette();
    line.setColor(QPalette::Window, qv::alertHexColor(kBorderColor));
    m_line1->setPalette(line);
    m_scrollView = new QVScrollView(this);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    m_scrollView->setDelegate(this);
    m_tableView = new QWidget;
    m_scrollView->setDocumentView(m_tableView);
    // The question is a replaceable function, so a caller can put in its own answer without a
    // modal box. An empty one counts as a yes in cellDeleteAll.
    confirmDeleteAll = allAskDeleteAll;
    resize(520, 444);
    updateTabTitlesTips();
}

void QVStockMyWarningNew::selectTab(int index)
{
    m_tabMenu->selectSeg(index);
}

void QVStockMyWarningNew::reloadWarningListDatas()
{
    static const QVStockRemindList none;
    // Without a block the lists are rebuilt from an empty list. m_lists has to be rebuilt first,
    // since the tab titles and the table are both read from it.
    m_lists.reloadWarningListDatas(getWarningList ? getWarningList() : none);
    updateTabTitlesTips();
    reloadTable();
}

void QVStockMyWarningNew::updateTabTitlesTips()
{
    for (int i = 0; i < QVStockMyWarningList::kTabCount; ++i)
        m_tabMenu->updateTitle(m_lists.tabTitle(i), i);
}

QVStockMyWarningTableCell* QVStockMyWarningNew::cellAtRow(int row) const
{
    // Cells lie in the same order as the groups of the current tab; a row out of range gives null.
    return row >= 0 && row < m_cells.size() ? m_cells[row] : nullptr;
}

void QVStockMyWarningNew::reloadTable()
{
    const QList<QVMyWarningModel>& list = currentDataArr();
    // Blocks are set only when a cell is made, while everything that depends on the row is set
    // again in the loop below.
    while (m_cells.size() < list.size()) {
        auto* cell = new QVStockMyWarningTableCell(m_tableView);
        QPointer<QVStockMyWarningNew> self(this);
        cell->deleteAll = [self](int row, const QVStockItem&) {
            if (self)
                self->cellDeleteAll(row);
        };
        cell->editBlock = [self](int, int, const QVStockRemindPtr& record) {
            if (self && self->editBlock)
                self->editBlock(record);
        };
        cell->deleteBlock = [self](int item, int section, const QVStockRemindPtr& record) {
            if (self)
                self->cellDelete(item, section, record);
        };
        cell->switchBlock = [self](int, int section, const QVStockRemindPtr& record) {
            if (self)
                self->cellSwitch(section, record);
        };
        cell->refreshBlock = [self](int row) {
            if (self)
                self->cellRefresh(row);
        };
        m_cells << cell;
    }
    // A click inside a cell can end here, for instance after its security was deleted, so the
    // surplus cell must outlive the current event.
    while (m_cells.size() > list.size())
        m_cells.takeLast()->deleteLater();
    const int width = m_scrollView->viewport()->width();
    int y = 0;
    for (int row = 0; row < list.size(); ++row) {
        QVStockMyWarningTableCell* cell = m_cells[row];
        const int h = heightOfRow(row);
        // The delegate has to be in place before setWarningModel, which hands it on to the row
        // views.
        cell->setDelegate(this);
        cell->setRow(row);
        cell->setHighlightColor(qv::alertHexColor(kHighlightColor));
        // Each cell starts where the previous one ended: heights of 70 and 100 would give tops of
        // 0 and 70 and a table height of 170. The size is set before the filling so that the
        // filling lays out its rows with the new width.
        cell->setGeometry(0, y, width, h);
        cell->setWarningModel(&list[row]);
        cell->show();
        y += h;
    }
    m_tableView->resize(width, y);
}

void QVStockMyWarningNew::cellDeleteAll(int row)
{
    // The tab is read before the question opens, so the deletion applies to the tab that was
    // current at the click.
    const int tab = m_tabMenu->currentIndex();
    if (row < 0 || row >= currentDataArr().size())
        return;
    if (confirmDeleteAll && !confirmDeleteAll())
        return;
    // The list hands back the alerts it removed, as they can no longer be looked up there when the
    // window's block needs them. The table changes before the request goes out and does not wait
    // for its answer.
    const std::optional<QVStockRemindList> removed = m_lists.deleteStockAll(tab, row);
    reloadTable();
    updateTabTitlesTips();
    if (removed && deleteStockAll)
        deleteStockAll(*removed);
}

void QVStockMyWarningNew::cellDelete(int item, int section, const QVStockRemindPtr& record)
{
    // The cell reports alert and then group, while the list takes group and then alert. If the
    // list refuses, nothing is redrawn and no delete is sent.
    if (!m_lists.deleteWarning(m_tabMenu->currentIndex(), section, item))
        return;
    reloadTable();
    updateTabTitlesTips();
    if (deleteBlock && record)
        deleteBlock(record);
}

void QVStockMyWarningNew::cellSwitch(int section, const QVStockRemindPtr& record)
{
    if (modifyBlock && record)
        modifyBlock(record);
    // Sorting comes after the block and can move the alert within its group, so the rows are
    // filled again to match the new positions.
    m_lists.sortWarningListWithRow(m_tabMenu->currentIndex(), section);
    reloadTable();
}

void QVStockMyWarningNew::cellRefresh(int row)
{
    // The table is built again only if the list really changed the fold, because the heights of
    // that cell and the position of those below depend on it.
    if (m_lists.toggleFold(m_tabMenu->currentIndex(), row))
        reloadTable();
}

void QVStockMyWarningNew::segmentViewDidSelectIndex(QVSegmentView*, int)
{
    reloadTable();
}

void QVStockMyWarningNew::scrollViewBeginScroll(QVScrollView*)
{
    // The flag must be up before the loop: warningItemViewSupportHover answers from it, so a row
    // view that asks during its update is told not to show hover.
    m_isScrolling = true;
    for (QVStockMyWarningTableCell* cell : std::as_const(m_cells))
        for (QVStockWarningIitemView* item : cell->itemViews())
            item->updateHoverState();
}

void QVStockMyWarningNew::scrollViewScrollDidEnd(QVScrollView*)
{
    m_isScrolling = false;
    // Fills the cells again now that hover is allowed.
    reloadTable();
}

bool QVStockMyWarningNew::warningItemViewSupportHover(QVStockWarningIitemView*, int)
{
    return !m_isScrolling;
}

void QVStockMyWarningNew::layoutParts()
{
    const int w = width();
    m_headerBgView->setGeometry(0, 0, w, kAllHeaderHeight);
    // 36 / 2 - 4 - 11 = 3, so the 22 pixel high tabs lie from 3 to 25, a little above the header's
    // middle.
    m_tabMenu->setGeometry(10, kAllHeaderHeight / 2 - 4 - 11, 360, 22);
    m_line1->setGeometry(0, kAllHeaderHeight, w, 1);
    m_scrollView->setGeometry(0, kAllHeaderHeight + 1, w, std::max(0, height() - kAllHeaderHeight - 1));
    // The cells take their width from the scroll view's viewport, so they have to be placed again
    // after it changed.
    reloadTable();
}

void QVStockMyWarningNew::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Laying out fills the whole table again, so an event with an unchanged size is skipped.
    // m_lastLayoutSize starts as an invalid size, which lets the first event through.
    if (size() != m_lastLayoutSize) {
        m_lastLayoutSize = size();
        layoutParts();
    }
}

void QVStockMyWarningNew::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(249, 249, 249));
}
