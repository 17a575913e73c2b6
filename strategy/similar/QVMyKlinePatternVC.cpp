/*
 * Shows the stored patterns as cells in a one-column table and lets the user select, open, delete
 * and reorder them. reloadData() is the centre: it reads the store, rebuilds every cell and
 * restores the selection, and both deleting and dropping end in it. Mouse and drag events are
 * caught by an event filter on the table's viewport, which turns a long enough move into a drag
 * carrying the row number and a drop into a move in the store. The row number ties together the
 * model, the cells and the two data lists, so these must change together.
 */
#include "strategy/similar/QVMyKlinePatternVC.h"

#include "core/base/QVLocalized.h"
#include "strategy/model/similar/QVKSimilarFormatHandler.h"
#include "strategy/similar/QVKlintPatternCell.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVMobileImgView.h"
#include "ui/controls/QVSkinImage.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>

namespace {

const qv::ThemeColor kPatternBg = qv::ThemeColor::named(QStringLiteral("kTheme_pop_bg"));
const qv::ThemeColor kPatternSel = qv::ThemeColor::named(QStringLiteral("kTheme_grid_selected"));
const qv::ThemeColor kPatternHover = qv::ThemeColor::named(QStringLiteral("kTheme_grid_over"));

} // namespace

QVMyKlinePatternVC::QVMyKlinePatternVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVMyKlinePatternVC"));
    m_topSepLine = new QVBaseView(this);
    m_topSepLine->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));

    m_tableView = new QVTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_model = new QStandardItemModel(0, 1, this);
    m_tableView->setModel(m_model);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tableView->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setShowGrid(false);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setTableBackgroundColor(kPatternBg);
    m_tableView->setDisableGlobalSelectionEffect(true);
    m_tableView->setEventDelegate(this);
    // Row views can be made after the selection was set, so a new one takes its colour and chosen
    // state from m_selectRow instead of waiting for selectionChanged().
    m_tableView->setRowViewFactory([this](int row) {
        auto view = std::make_unique<QVTableRowView>(20.0);
        view->setSelColor(kPatternSel);
        view->setHoverColor(kPatternHover);
        view->setDefBgColor(row == m_selectRow ? kPatternSel : kPatternBg);
        view->setIsChoosed(row == m_selectRow);
        return view;
    });
    // Drags are the view's own: the rows of the list move, nothing else is dropped.
    m_tableView->setDragDropMode(QAbstractItemView::NoDragDrop);
    // NoDragDrop leaves the table out of dropping, so the viewport itself has to accept drops for
    // the drag events to reach the filter installed next.
    m_tableView->viewport()->setAcceptDrops(true);
    m_tableView->viewport()->installEventFilter(this);
    // Connected after setModel(), which gives the table a new selection model. Reloads change the
    // rows of the same model, so this connection stays valid.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionChanged(); });

    m_imgViewNoData = new QVMobileImgView(this);
    m_lblNoData = new QVLabel(QVLocalizedString("您还没有保存形态哦~"), this);
    m_lblNoData->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_gray")));
    m_lblNoData->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto loadImage = [this] { m_imgViewNoData->setImage(qv::skinImage(QStringLiteral("QVStock_noLatestNews"))); };
    loadImage();
    qv::followTheme(this, loadImage);
    setAutoFillBackground(false);
    resize(520, 420);
    // Comes last because it uses the table, the model and both empty-list widgets.
    reloadData();
}

QVMyKlinePatternVC::~QVMyKlinePatternVC()
{
    // The table is a child and is destroyed only after this destructor has run, so the filter is
    // taken off while the members it uses still exist.
    m_tableView->viewport()->removeEventFilter(this);
}

QVKlintPatternCell* QVMyKlinePatternVC::cellAt(int row) const
{
    if (row < 0 || row >= m_model->rowCount())
        return nullptr;
    return qobject_cast<QVKlintPatternCell*>(m_tableView->indexWidget(m_model->index(row, 0)));
}

void QVMyKlinePatternVC::reloadData()
{
    // The raw records and the parsed items have the same order and length: entry r of both belongs
    // to row r. Moves work on the raw list, while display and callbacks use the parsed one.
    m_arrOrgDatas = QVKPatternStore::patterns();
    m_arrDatas.clear();
    for (const QVariant& record : m_arrOrgDatas)
        m_arrDatas.append(QVKPatternItem::patternItemWithData(record.toMap()));

    // Removing the rows clears the selection. Without the blocker selectionChanged() would run and
    // set m_selectRow to -1, and the selection could not be restored below.
    const QSignalBlocker quiet(m_tableView->selectionModel());
    m_model->removeRows(0, m_model->rowCount());
    m_model->setRowCount(int(m_arrDatas.size()));
    for (int r = 0; r < m_arrDatas.size(); ++r) {
        auto* cell = new QVKlintPatternCell;
        m_tableView->setIndexWidget(m_model->index(r, 0), cell);
        // Sized before fill(), which lays out the children and draws the chart for the cell's
        // current size.
        cell->resize(m_tableView->viewport()->width(), kRowHeight);
        cell->setRow(r);
        cell->setDeleteBlock([this](int row) { deleteRow(row); });
        cell->fill(m_arrDatas[r]);
    }
    // The selection is restored by row number, and only when that row still exists.
    if (m_selectRow >= 0 && m_selectRow < m_arrDatas.size())
        m_tableView->selectionModel()->select(m_model->index(m_selectRow, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const bool empty = m_arrDatas.isEmpty();
    m_lblNoData->setVisible(empty);
    m_imgViewNoData->setVisible(empty);
    m_tableView->viewport()->update();
}

void QVMyKlinePatternVC::selectRow(int row)
{
    if (row < 0 || row >= m_arrDatas.size())
        return;
    m_tableView->selectionModel()->select(m_model->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_tableView->scrollTo(m_model->index(row, 0));
}

void QVMyKlinePatternVC::paintRow(int row, bool chosen)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    if (QVTableRowView* view = m_tableView->rowViewAtRow(row, true)) {
        view->setDefBgColor(chosen ? kPatternSel : qv::ThemeColor(QColor(Qt::transparent)));
        view->setIsChoosed(chosen);
    }
}

void QVMyKlinePatternVC::selectionChanged()
{
    const QModelIndexList rows = m_tableView->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    // The old row is reset while m_selectRow still names it. With nothing selected row is -1,
    // which paintRow() ignores.
    if (m_selectRow != row)
        paintRow(m_selectRow, false);
    paintRow(row, true);
    m_selectRow = row;
    m_tableView->viewport()->update();
}

void QVMyKlinePatternVC::deleteRow(int row)
{
    if (row < 0 || row >= m_arrDatas.size())
        return;
    // The pattern is named by its sid, not by its position. The reload then gives the remaining
    // cells new row numbers, which their delete blocks depend on.
    QVKSimilarFormatHandler::deletePatternPreWithSid(m_arrDatas[row].sid);
    reloadData();
}

void QVMyKlinePatternVC::tableViewDidMouseDoubleClick(QVTableView* table, QInputEvent* event)
{
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (table != m_tableView || !mouse)
        return;
    // The area below the last row gives -1, so a double click there opens nothing.
    const int row = m_tableView->rowAt(mouse->position().toPoint().y());
    if (row < 0 || row >= m_arrDatas.size())
        return;
    if (m_selPatternBlock)
        m_selPatternBlock(m_arrDatas[row]);
}

// Rows 2 and 5 become the text "2,5". The caller owns the returned object; an empty list gives
// null.
QMimeData* QVMyKlinePatternVC::writeRowsWithIndexes(const QList<int>& rows) const
{
    if (rows.isEmpty())
        return nullptr;
    QStringList texts;
    for (int r : rows)
        texts << QString::number(r);
    auto* data = new QMimeData;
    data->setData(kDragType, texts.join(u',').toLatin1());
    return data;
}

bool QVMyKlinePatternVC::acceptDrop(const QMimeData* data, int row)
{
    if (!data || !data->hasFormat(kDragType))
        return false;
    // Only the first dragged row moves.
    const QByteArray first = data->data(kDragType).split(',').value(0);
    bool ok = false;
    const int from = first.trimmed().toInt(&ok);
    // The payload "3,5" moves row 3; an empty or non-numeric one fails in toInt(). The store is
    // written only after the move has succeeded.
    if (!ok || !QVKPatternStore::moveInList(m_arrOrgDatas, from, row))
        return false;
    QVKPatternStore::setPatterns(m_arrOrgDatas);
    reloadData();
    return true;
}

// Returns an insert position, not a row. With rows 132 high, a point 65 below the top of row 2
// gives 2 and one 66 below gives 3. Below the last row, or in an empty list, it is the row count.
int QVMyKlinePatternVC::dropRowAt(const QPoint& viewportPos) const
{
    const int row = m_tableView->rowAt(viewportPos.y());
    if (row < 0)
        return int(m_arrDatas.size());
    const int top = m_tableView->rowViewportPosition(row);
    return viewportPos.y() - top < m_tableView->rowHeight(row) / 2 ? row : row + 1;
}

void QVMyKlinePatternVC::handleDrop(QDropEvent* drop)
{
    if (acceptDrop(drop->mimeData(), dropRowAt(drop->position().toPoint()))) {
        drop->setDropAction(Qt::MoveAction);
        drop->accept();
    } else {
        drop->ignore();
    }
}

void QVMyKlinePatternVC::startDrag(int row)
{
    QMimeData* data = writeRowsWithIndexes({row});
    if (!data)
        return;
    // The drag takes over the mime data. exec() returns only when the drag has ended, and a drop
    // in this list has by then rebuilt the cells, so no cell pointer may be used after it.
    auto* drag = new QDrag(m_tableView->viewport());
    drag->setMimeData(data);
    if (QVKlintPatternCell* cell = cellAt(row))
        drag->setPixmap(cell->grab());
    drag->exec(Qt::MoveAction);
}

bool QVMyKlinePatternVC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_tableView->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left press on a row arms a drag. The event still goes on to the table, which does
        // the selecting.
        m_pressRow = mouse->button() == Qt::LeftButton ? m_tableView->rowAt(mouse->position().toPoint().y()) : -1;
        m_pressPos = mouse->position().toPoint();
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The distance is the sum of both axes: with a start distance of 10, a move of 6 across
        // and 4 down is enough. Shorter moves remain part of a click.
        if (m_pressRow >= 0 && (mouse->buttons() & Qt::LeftButton)
            && (mouse->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            // Disarmed before the drag starts, because the drag runs its own event loop and the
            // matching release may not arrive here.
            const int row = m_pressRow;
            m_pressRow = -1;
            startDrag(row);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_pressRow = -1;
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Accepting both enter and move keeps the drop possible while the pointer travels. Other
        // payloads are left to the default handling.
        if (drag->mimeData()->hasFormat(kDragType)) {
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
            return true;
        }
        break;
    }
    case QEvent::Drop:
        // Handled completely here, including refused drops, so the table never sees a drop event.
        handleDrop(static_cast<QDropEvent*>(event));
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void QVMyKlinePatternVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_topSepLine->setGeometry(0, 0, width(), 1);
    m_tableView->setGeometry(0, 1, width(), height() - 1);
    const int img = 80;
    // At 520 x 420 the image is at (220, 150), 20 points above the middle to leave room for the
    // text, which starts at y 237.
    m_imgViewNoData->setGeometry((width() - img) / 2, (height() - img) / 2 - 20, img, img);
    m_lblNoData->setGeometry(0, m_imgViewNoData->geometry().bottom() + 8, width(), m_lblNoData->fontMetrics().height() + 4);
}

void QVMyKlinePatternVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kPatternBg.color());
}
