/*
 * Shows either the group list or the security list of the settings window, holding no rows itself:
 * counts, titles, securities, drag data and drops all go through the source. The delegate paints
 * each row by hand, hover buttons included, and mousePressEvent tests clicks against the same
 * rectangles. Drags are taken only from the tables named in setDragSources and end in the source's
 * acceptDrop. When the source's rows change, reloadData must be called for the view to notice.
 */
#include "watchlist/ui/QVOptionalSettingTable.h"

#include "data/theme/QVSkinThemeManager.h"
#include "watchlist/ui/QVOptionalSettingDrag.h"
#include "watchlist/ui/QVOptionalSettingGroupView.h"
#include "watchlist/ui/QVOptionalSettingStockCell.h"
#include "watchlist/ui/QVOptionalStyle.h"
#include "watchlist/ui/QVOptionalTableRowView.h"
#include "core/theme/QVAppFont.h"

#include <QAbstractListModel>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>

namespace style = qv::optionalstyle;

// A thin adapter from the source to Qt's view classes. It keeps no copy of the rows and counts
// none when there is no source.
class QVOptionalSettingTable::Model : public QAbstractListModel {
public:
    explicit Model(QVOptionalSettingTable* table)
        : QAbstractListModel(table)
        , m_table(table)
    {
    }
    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() || !m_table->m_source ? 0 : m_table->m_source->numberOfRows(m_table);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Painting does not depend on this text, as the delegate asks the source directly.
        if (role == Qt::DisplayRole && m_table->m_isGroupTable && m_table->m_source)
            return m_table->m_source->groupTitle(m_table, index.row());
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // The invalid index stands for the space below the rows; allowing drops there lets an item
        // land after the last one.
        if (!index.isValid())
            return Qt::ItemIsDropEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    }
    QStringList mimeTypes() const override { return {qv::optionaldrag::kMimeType}; }
    QMimeData* mimeData(const QModelIndexList& indexes) const override
    {
        // The source gets each row once and in ascending order, whatever the order of the indexes:
        // 3, 1, 3 becomes 1, 3.
        QList<int> rows;
        for (const QModelIndex& i : indexes)
            if (!rows.contains(i.row()))
                rows << i.row();
        std::sort(rows.begin(), rows.end());
        return m_table->m_source ? m_table->m_source->writeRows(m_table, rows) : nullptr;
    }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    QVOptionalSettingTable* m_table;
};

class QVOptionalSettingTable::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(QVOptionalSettingTable* table)
        : QStyledItemDelegate(table)
        , m_table(table)
    {
    }
    // Paints from back to front: the chosen row's ground, the texts and check box, then the hover
    // line and buttons, which have to cover the text beneath them.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        const QRect r = option.rect;
        QVOptionalSettingTableSource* source = m_table->m_source;
        if (!source)
            return;
        painter->save();
        const style::SettingsLook look = style::settingsLook();
        // The highlight follows the source's idea of the chosen row, not the view's selection
        // state in option.
        if (source->isChosenRow(m_table, row))
            painter->fillRect(r, look.selectedRow);
        QFont f = option.font;
        qv::setFontPixels(f, 12);
        painter->setFont(f);
        painter->setPen(look.rowText);
        if (m_table->m_isGroupTable) {
            const QRect text = r.adjusted(16, 4, -20, 0);
            painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                              painter->fontMetrics().elidedText(source->groupTitle(m_table, row), Qt::ElideRight,
                                                                text.width()));
        } else {
            // A temporary cell supplies the texts, so a missing row is painted as "--" without
            // tests here.
            QVOptionalSettingStockCell cell;
            cell.setModel(source->stockRow(m_table, row));
            const QRect box = m_table->checkBoxRect(row);
            painter->setPen(cell.isChecked() ? style::kAccent : look.boxBorder);
            painter->setBrush(cell.isChecked() ? style::kAccent : look.field);
            // The half pixel inset puts the one pixel outline on pixel centres, where it stays
            // sharp.
            painter->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
            if (cell.isChecked()) {
                painter->setPen(QPen(Qt::white, 1.6));
                // For a 12 x 12 box at 0, 0 the tick runs from (2.5, 5.5) down to (5, 8.5) and up
                // to (9, 3), as QRect's right and bottom are 11.
                const QPointF a(box.left() + 2.5, box.center().y() + 0.5), b(box.left() + 5, box.bottom() - 2.5),
                    c(box.right() - 2, box.top() + 3);
                painter->drawPolyline(QList<QPointF>{a, b, c});
            }
            painter->setPen(look.rowText);
            // The columns of the header, which leaves the hover buttons' room on the right.
            const QRect cols = r.adjusted(1, 0, -64, 0);
            // The text starts 20 into the column to clear the box. In a row 400 wide at 0, cols
            // begins at 1 and is 335 wide: the box starts at 11, the code text at 29, the name at
            // 139 and the market at 266.
            const QRect code = QVOptionalSettingGroupView::codeRect(cols).adjusted(20, 0, 0, 0);
            painter->drawText(code, Qt::AlignLeft | Qt::AlignVCenter, cell.codeText());
            const QRect name = QVOptionalSettingGroupView::nameRect(cols);
            painter->drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                              painter->fontMetrics().elidedText(cell.nameText(), Qt::ElideRight, name.width()));
            painter->drawText(QVOptionalSettingGroupView::marketRect(cols), Qt::AlignLeft | Qt::AlignVCenter,
                              cell.marketText());
        }
        // Hover state lives in the row view, but its line and buttons are drawn here, inside the
        // delegate's pass.
        if (QVOptionalTableRowView* view = m_table->optionalRowView(row)) {
            if (view->isHoverLineVisible())
                painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), style::kHoverLine);
            if (view->areButtonsVisible()) {
                const QStringList images = view->buttonImageNames();
                for (int tag = 0; tag < images.size(); ++tag) {
                    const QRect b = view->buttonRect(tag, r);
                    const QIcon icon = QVSkinThemeManager::shareSkinManager().commonImageForName(images[tag]);
                    // The button's ground is filled in the row's own colour first, so that text
                    // does not show through the icon.
                    if (!b.isNull() && r.isValid())
                        painter->fillRect(b, m_table->m_source->isChosenRow(m_table, row) ? look.selectedRow
                                                                                           : look.background);
                    icon.paint(painter, b);
                }
            }
        }
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {100, kRowHeight}; }

private:
    QVOptionalSettingTable* m_table;
};

// The kind of list is given once here. The source must be set before any row can be shown, and it
// is not deleted by this class.
QVOptionalSettingTable::QVOptionalSettingTable(bool isGroupTable, QVOptionalSettingTableSource* source, QWidget* parent)
    : QVTableView(parent)
    , m_isGroupTable(isGroupTable)
    , m_source(source)
{
    m_model = new Model(this);
    setModel(m_model);
    setItemDelegate(new Delegate(this));
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One selected row at most, so a drag started here carries a single row.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTableBackgroundColor(QColor(Qt::transparent));
    viewport()->setAutoFillBackground(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    setFocusPolicy(Qt::StrongFocus);
    // Row views come from the source; optionalRowView relies on the type it returns.
    setRowViewFactory([this](int row) -> std::unique_ptr<QVTableRowView> {
        if (!m_source)
            return nullptr;
        return m_source->rowViewForRow(this, row);
    });
    setScrollingProbe([this] { return m_scrolling; });
    m_scrollEnd.setSingleShot(true);
    m_scrollEnd.setInterval(250);
    connect(&m_scrollEnd, &QTimer::timeout, this, [this] { m_scrolling = false; });
    // setModel creates the selection model, so this connection has to follow it, and another
    // setModel call would leave it on the old one. An emptied selection is reported as row -1.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList rows = selectionModel()->selectedRows();
        if (m_source)
            m_source->tableSelectionChanged(this, rows.isEmpty() ? -1 : rows.first().row());
    });
}

QVOptionalSettingTable::~QVOptionalSettingTable()
{
    // The model and delegate are child objects deleted later, in the base destructors. With the
    // source cleared, the model counts no rows and the delegate paints nothing if they are asked
    // in between.
    m_source = nullptr;
}

// The reset also clears the selection, and Qt does that without selectionChanged, so the source is
// not told. A caller that wants a row selected afterwards has to call selectRow again.
void QVOptionalSettingTable::reloadData()
{
    m_model->reset();
    viewport()->update();
}

void QVOptionalSettingTable::setDragSources(const QList<QVOptionalSettingTable*>& sources)
{
    m_dragSources.clear();
    for (QVOptionalSettingTable* t : sources)
        m_dragSources << t;
}

bool QVOptionalSettingTable::acceptsDragFrom(const QObject* source) const
{
    // A drag from another program has a null source; the test of t keeps a null entry in the list
    // from matching it.
    for (const auto& t : m_dragSources)
        if (t && t == source)
            return true;
    return false;
}

void QVOptionalSettingTable::selectRow(int row)
{
    // A row outside the list clears the selection, which reaches the source as -1 if something was
    // selected. A valid row that changes the selection is reported back in the same way.
    if (row < 0 || row >= m_model->rowCount({})) {
        clearSelection();
        return;
    }
    selectionModel()->select(m_model->index(row, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QVOptionalTableRowView* QVOptionalSettingTable::optionalRowView(int row)
{
    // The cast is unchecked: it holds only while the source's rowViewForRow makes
    // QVOptionalTableRowView objects. Callers test the result for null.
    return static_cast<QVOptionalTableRowView*>(rowViewAtRow(row, true));
}

// Gives the box in viewport coordinates, for painting and for hit tests alike. The insets 1 and
// -64 must stay equal to those of cols in the delegate, or the box leaves its column. The box is
// centred in height: in a row 30 high it starts 9 below the top.
QRect QVOptionalSettingTable::checkBoxRect(int row) const
{
    const QRect r = visualRect(m_model->index(row, 0)).adjusted(1, 0, -64, 0);
    const QRect code = QVOptionalSettingGroupView::codeRect(r);
    return {code.left() + 2, r.top() + (r.height() - 12) / 2, 12, 12};
}

// Gives the insert position for a drop, from 0 to the row count; a point below the last row gives
// the count. For row 2 with its top at 40 and a height of 20 the border is at 55: y = 54 gives 2
// and y = 55 gives 3.
int QVOptionalSettingTable::dropRowAt(const QPoint& viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid())
        return m_model->rowCount({});
    const QRect r = visualRect(index);
    // The lowest quarter of a row is the gap below it; the rest counts for the row itself.
    return viewportPos.y() >= r.top() + r.height() * 3 / 4 ? index.row() + 1 : index.row();
}

// Tests the hover buttons first, as they are painted over the row, then the check box, and leaves
// the rest to the base class. A press used by one of the first two returns early, so it neither
// selects the row nor starts a drag.
void QVOptionalSettingTable::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton) {
        const int row = index.row();
        if (QVOptionalTableRowView* view = optionalRowView(row)) {
            const int tag = view->buttonAt(event->position().toPoint(), visualRect(index));
            if (tag >= 0) {
                view->btnClickEvent(tag);
                event->accept();
                return;
            }
        }
        // The 12 pixel box takes clicks in an area of 18 x 18, three pixels more on every side.
        if (!m_isGroupTable && checkBoxRect(row).adjusted(-3, -3, 3, 3).contains(event->position().toPoint())) {
            if (m_source)
                m_source->stockCheckClicked(this, row);
            // The tick changes outside the model, which sends no dataChanged, so the repaint is
            // asked for here.
            viewport()->update();
            event->accept();
            return;
        }
    }
    QVTableView::mousePressEvent(event);
}

void QVOptionalSettingTable::keyPressEvent(QKeyEvent* event)
{
    // In the group list the arrow keys do not move the selection by themselves; the source decides
    // what they do. Other keys, and the security list, keep Qt's handling.
    if (m_isGroupTable && m_source && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        m_source->groupTableKey(this, event->key());
        event->accept();
        return;
    }
    QVTableView::keyPressEvent(event);
}

void QVOptionalSettingTable::dragEnterEvent(QDragEnterEvent* event)
{
    // Both tests are needed: the drag must start in a known table and must carry this program's
    // own format.
    if (!acceptsDragFrom(event->source()) || !event->mimeData()->hasFormat(qv::optionaldrag::kMimeType)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void QVOptionalSettingTable::dragMoveEvent(QDragMoveEvent* event)
{
    if (!acceptsDragFrom(event->source()) || !event->mimeData()->hasFormat(qv::optionaldrag::kMimeType)) {
        event->ignore();
        return;
    }
    // The base class handles auto-scrolling and the drop indicator but may ignore the event or
    // choose another action, so the answer is set after it.
    QVTableView::dragMoveEvent(event);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void QVOptionalSettingTable::dropEvent(QDropEvent* event)
{
    if (!acceptsDragFrom(event->source()) || !m_source) {
        event->ignore();
        return;
    }
    // The source gets the drop position as computed by dropRowAt and answers whether it took the
    // data.
    const bool accepted = m_source->acceptDrop(this, event->mimeData(), dropRowAt(event->position().toPoint()));
    // The rows stay where they are in the source list: the window rebuilds both lists itself.
    event->setDropAction(Qt::CopyAction);
    if (accepted)
        event->accept();
    else
        event->ignore();
    // QAbstractItemView::dropEvent is not called, so its clean-up is done here, for refused drops
    // too: the auto-scroll ends, the dragging state is left and the drop indicator is painted
    // away.
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}

// Replaces Qt's version, which removes the dragged rows after a move. Only a copy is offered, so
// the source list stays untouched by the view. No selection, or no data from the source, means no
// drag.
void QVOptionalSettingTable::startDrag(Qt::DropActions supportedActions)
{
    (void)supportedActions;
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    QMimeData* data = m_model->mimeData(rows);
    if (!data)
        return;
    auto* drag = new QDrag(this);
    // The drag takes ownership of the data. exec returns only when the drag has ended, so a drop
    // may already have rebuilt this list by then; nothing is read from the rows after it.
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
}

void QVOptionalSettingTable::scrollContentsBy(int dx, int dy)
{
    QVTableView::scrollContentsBy(dx, dy);
    // Each scroll step restarts the 250 ms timer, so the scrolling probe stays true until the list
    // has rested that long: steps at 0, 100 and 200 ms end it at 450 ms. Scrolling done by code
    // counts as well.
    m_scrolling = true;
    m_scrollEnd.start();
}
