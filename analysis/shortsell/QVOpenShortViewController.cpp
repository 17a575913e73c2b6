/*
 * Shows one security's open short positions in a sortable grid under a header with a report-date
 * button, and acts as the grid's data source and delegate. The query holds the dates, the chosen
 * index, the sort key and the rows; the pane passes choices to it and reads back what to show.
 * When the query answers, the empty view is switched and the grid reloaded, and the grid then
 * calls back for counts, texts and tints. The column array is shared with the grid, so cells are
 * looked up by column identifier and keep their data after a drag.
 */
#include "analysis/shortsell/QVOpenShortViewController.h"

#include "analysis/shortsell/QVShortSellGridQuery.h"
#include "analysis/shortsell/QVShortSellTableStyle.h"
#include "core/base/QVLocalized.h"
#include "ui/controls/QVRepoEmptyView.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr int kWeeklyHeaderHeight = 36;
constexpr int kWeeklyDateButtonWidth = 110;
} // namespace

QVOpenShortViewController::QVOpenShortViewController(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVOpenShortViewController"));
    setupUI();
    setupColor();
    qv::followTheme(this, [this] { setupColor(); });
    // Set only after setupUI, because answered() uses the grid and the empty view without a null
    // check.
    m_query.setAnswered([this] { answered(); });
}

QVOpenShortViewController::~QVOpenShortViewController()
{
    // The grid is a child widget, so the QWidget base destructor deletes it only after m_query and
    // m_columns are gone. Clearing both pointers here keeps the grid from calling back into a
    // half-destroyed pane.
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
}

void QVOpenShortViewController::setupUI()
{
    m_headerView = new QWidget(this);
    m_headerTittleLabel = new QLabel(QVLocalizedString("未平仓沽空详情"), m_headerView);
    m_datePickerBtn = new QPushButton(m_headerView);
    m_datePickerBtn->setFlat(true);
    // Right-to-left layout puts the fold icon to the right of the date text.
    m_datePickerBtn->setLayoutDirection(Qt::RightToLeft);
    m_datePickerBtn->setCursor(Qt::PointingHandCursor);
    connect(m_datePickerBtn, &QPushButton::clicked, this, [this] { datePickBtnClickEvent(); });
    m_datePickMenu = new QMenu(this);

    m_tableView = new QVTableGrid(this);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this);
    m_tableView->setAllowsMultipleSelection(false);
    m_tableView->setAllowHoverState(true);
    m_tableView->setHoverStateType(1);
    m_tableView->setRowHeight(24);
    m_tableView->registerForDraggedTypes({QStringLiteral("text/plain")});
    m_columns = std::make_shared<QVGridColumnArray>();
    // The query's definitions decide the columns, their order and their identifiers; the same
    // identifiers later fetch the cell texts and name the sort key.
    for (const QVShortSellColumn& def : QVOpenShortQuery::columns()) {
        auto column = std::make_shared<QVGridColumn>(def.identifier);
        column->setTitle(QVLocalizedString(def.titleKey));
        column->setColTag(def.tag);
        column->setCurrentWidth(def.width);
        column->setMaxWidth(186);
        column->setMinWidth(66);
        column->setHeaderCell(std::make_unique<QVTableGridHeaderCell>());
        column->setDataCell(std::make_unique<QVTableGridCell>());
        const Qt::Alignment a = qv::shortSellAlignment(def.alignment);
        column->headerCell()->setAlignment(a);
        column->dataCell()->setAlignment(a);
        // The order matters here: the widening step measures the title in the header cell's font,
        // so title, header cell and font must be set before it. A title 170 wide needs 170 + 16 +
        // 7 + 1 = 194, which lifts the maximum from 186 to 194 as well as the current width.
        qv::setShortSellColumnFonts(*column);
        qv::widenShortSellColumnToTitle(*column);
        column->setSortDescriptor(QVSortDescriptor(def.identifier, true));
        // The column matching the query's current sort key gets 0 and the others 1, so the header
        // agrees with the order the query starts in.
        column->headerCell()->setSortAscending(true, def.identifier == m_query.sortKey() ? 0 : 1);
        m_columns->push_back(std::move(column));
    }
    m_tableView->setGridColumns(m_columns);
    m_emptyView = new QVRepoEmptyView(this);
    // Covers the grid from the start, until answered() asks the query whether it should stay.
    m_emptyView->setVisible(true);
    updateDatePickerMenu();
    layoutPane();
}

// Style sheets, icons and cell colours hold fixed values taken from the current skin, so
// everything here has to be set again when the theme changes. It needs the widgets and m_columns
// from setupUI.
void QVOpenShortViewController::setupColor()
{
    m_headerTittleLabel->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                           .arg(qv::skinColor(QStringLiteral("kTheme_t_main")).name(QColor::HexArgb)));
    m_datePickerBtn->setIcon(QIcon(qv::skinImage(QStringLiteral("QVStock_fold_down"))));
    // The chosen report date shows in the secondary text colour.
    m_datePickerBtn->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; background: transparent; }")
            .arg(qv::skinColor(QStringLiteral("kTheme_t_secondary")).name(QColor::HexArgb)));
    qv::applyShortSellGridColors(*m_tableView, m_columns);
    update();
}

void QVOpenShortViewController::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    p.fillRect(m_headerView->geometry(), qv::skinColor(QStringLiteral("kTheme_kmain_bg2")));
    p.setPen(qv::skinColor(QStringLiteral("kTheme_f_main")));
    // The header's frame lies just inside its rectangle and the grid's just outside. The grid is a
    // child painted over this pane, so a line drawn within its geometry would be hidden; the
    // half-pixel shifts centre the one-pixel pen on whole pixels.
    p.drawRect(QRectF(m_headerView->geometry()).adjusted(0.5, 0.5, -0.5, -0.5));
    p.drawRect(QRectF(m_tableView->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5));
}

void QVOpenShortViewController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPane();
}

// Sizes are clamped at zero because a pane narrower than 24 or too short would otherwise give
// negative ones. QRect::bottom() is the last row inside the header, 12 + 36 - 1 = 47, so the grid
// overlaps the header by one pixel. In a pane 400 high it gets 400 - 47 - 12 = 341 and ends at
// 388.
void QVOpenShortViewController::layoutPane()
{
    const int w = width(), h = height();
    m_headerView->setGeometry(12, 12, std::max(0, w - 24), kWeeklyHeaderHeight);
    m_headerTittleLabel->adjustSize();
    m_headerTittleLabel->move(10, (kWeeklyHeaderHeight - m_headerTittleLabel->height()) / 2);
    m_datePickerBtn->setGeometry(m_headerView->width() - 10 - kWeeklyDateButtonWidth, (kWeeklyHeaderHeight - 24) / 2,
                                 kWeeklyDateButtonWidth, 24);
    // The table under the header, 12 points above the pane's bottom.
    const int top = m_headerView->geometry().bottom();
    m_tableView->setGeometry(12, top, std::max(0, w - 24), std::max(0, h - top - 12));
    m_emptyView->setGeometry(m_tableView->geometry());
    m_emptyView->raise();
}

void QVOpenShortViewController::setHollowDateArray(const QStringList& dates)
{
    // The query takes the dates first, since the menu rebuild reads the list, the chosen index and
    // the button text back from it.
    m_query.updateDatePickerMenuWithDateArray(dates);
    updateDatePickerMenu();
}

void QVOpenShortViewController::updateDatePickerMenu()
{
    // Clearing deletes the old actions together with their connections. Each new action captures
    // its position in the current list, so the menu has to be rebuilt whenever the dates change.
    m_datePickMenu->clear();
    const QStringList& dates = m_query.hollowDateArray();
    for (int i = 0; i < dates.size(); ++i) {
        QAction* a = m_datePickMenu->addAction(dates.at(i));
        a->setCheckable(true);
        a->setChecked(i == m_query.dateIndex());
        a->setData(i);
        connect(a, &QAction::triggered, this, [this, i] { datePickMenuItemClick(i); });
    }
    m_datePickerBtn->setText(m_query.buttonTitle());
}

void QVOpenShortViewController::datePickBtnClickEvent()
{
    if (m_datePickMenu->isEmpty())
        return;
    // The menu's right edge on the button's right edge, hanging below it.
    const QSize menuSize = m_datePickMenu->sizeHint();
    const QRect f = m_datePickerBtn->geometry();
    // With the button at 100 and 110 wide, a menu 150 wide starts at 100 - 40 = 60, and both end
    // at 210. The geometry is relative to the header view, which is why the header does the
    // mapping to the screen.
    const QPoint at(f.left() - (menuSize.width() - f.width()), f.bottom() + 1);
    m_datePickMenu->popup(m_headerView->mapToGlobal(at));
}

void QVOpenShortViewController::datePickMenuItemClick(int index)
{
    m_query.selectDateIndex(index);
    const QList<QAction*> actions = m_datePickMenu->actions();
    // Qt toggles a checkable action before it emits triggered, so clicking the date already chosen
    // would leave it unmarked. Marking every action again from the query's index keeps exactly the
    // chosen one checked.
    for (int i = 0; i < actions.size(); ++i)
        actions.at(i)->setChecked(i == m_query.dateIndex());
    m_datePickerBtn->setText(m_query.buttonTitle());
}

void QVOpenShortViewController::selectStockItem(const QVStockItem* item, const QDate& date)
{
    m_query.selectStockItem(item, date);
    m_datePickerBtn->setText(m_query.buttonTitle());
}

void QVOpenShortViewController::answered()
{
    m_emptyView->setVisible(m_query.showsEmptyView());
    m_tableView->reloadData();
}

// ---- grid

qint64 QVOpenShortViewController::numberOfRowsInTableGrid(QVTableGrid*) { return m_query.dataArr().size(); }

qint64 QVOpenShortViewController::numberOfColumnsInTableGrid(QVTableGrid*) { return qint64(m_columns->size()); }

qint64 QVOpenShortViewController::numberOfFreezedColumnsInTableGrid(QVTableGrid*) { return 0; }

QVariant QVOpenShortViewController::tableGridObjectValueForColumn(QVTableGrid*, qint64 column, qint64 row)
{
    // The helper returns an empty value for a column or row out of range.
    return qv::shortSellCellValue(m_query, *m_columns, column, row);
}

QColor QVOpenShortViewController::tableGridBackgroundColorForColumn(QVTableGrid*, qint64 column, qint64)
{
    // The tints belong to the column positions, not to the columns a drag moved there.
    const QString name = QVOpenShortQuery::backgroundColorNameForColumn(int(column));
    // A position without a tint yields an invalid QColor.
    return name.isEmpty() ? QColor() : qv::skinColor(name);
}

void QVOpenShortViewController::tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>&,
                                                                 qint64)
{
    // The helper passes the first descriptor's ascending flag as the query's descending argument,
    // so an ascending descriptor lists the rows in descending order. It also reloads the grid.
    qv::sortShortSellQuery(*grid, m_query);
}

void QVOpenShortViewController::tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* clicked)
{
    qv::markShortSellSortColumn(m_columns, clicked);
    grid->reloadData();
}

void QVOpenShortViewController::tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event)
{
    // A right click outside the rows leaves the selection as it was.
    qv::selectShortSellRowAt(*grid, event);
}

bool QVOpenShortViewController::tableGridShouldEditColumn(QVTableGrid*, qint64, qint64) { return false; }
