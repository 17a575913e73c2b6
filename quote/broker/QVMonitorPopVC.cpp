/*
 * Fills a one-column table with a cell per record and marks one row as selected. setDataArray
 * stores the records, rebuilds the model and its cells, then selects row 0; clicks come back
 * through the table's event delegate and go on to the MonitorDelegate as a row number. The digit
 * flag and the language are read only while the cells are built, so they must be set before
 * setDataArray.
 */
#include "quote/broker/QVMonitorPopVC.h"

#include "proto/basic_data.pb.h"
#include "quote/broker/QVMonitorCell.h"
#include "ui/table/QVAlertRowColorTbView.h"

#include <QHeaderView>

#include <algorithm>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStandardItemModel>

namespace {

const QColor kPopBackground(0xF0, 0xF0, 0xF0);
const QColor kPopSelection(0xE1, 0xEC, 0xF9);

} // namespace

QVMonitorPopVC::QVMonitorPopVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVMonitorPopVC"));
    m_table = new QVAlertRowColorTbView(this);
    m_table->setObjectName(QStringLiteral("tableView"));
    m_model = new QStandardItemModel(0, 1, this);
    m_table->setModel(m_model);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setShowGrid(false);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setTableBackgroundColor(kPopBackground);
    m_table->setDisableGlobalSelectionEffect(true);
    m_table->setEventDelegate(this);
    // The factory reads m_selectRow when it runs, so a row view built after a selection gets its
    // colour here; paintRow recolours rows on a later change.
    m_table->setRowViewFactory([this](int row) {
        auto view = std::make_unique<QVTableRowView>();
        view->setHoverColor(QColor(Qt::transparent));
        view->setSelColor(kPopSelection);
        view->setDefBgColor(row == m_selectRow ? kPopSelection : QColor(Qt::transparent));
        view->setIsChoosed(row == m_selectRow);
        return view;
    });
    resize(200, 4 * kRowHeight);
}

QVMonitorPopVC::~QVMonitorPopVC() = default;

void QVMonitorPopVC::setDataArray(const QList<BrokerSearch::Record>& records)
{
    m_dataArray = records;
    // The old rows stay in the model then, but setSelectRow and the click handler check against
    // the empty m_dataArray and turn every row down.
    if (records.isEmpty())
        return;
    // Cleared before the reload, so the factory does not colour a new row for the old selection.
    m_selectRow = -1;
    reloadData();
    setSelectRow(0);
}

QVMonitorCell* QVMonitorPopVC::cellAt(int row) const
{
    if (row < 0 || row >= m_model->rowCount())
        return nullptr;
    return qobject_cast<QVMonitorCell*>(m_table->indexWidget(m_model->index(row, 0)));
}

int QVMonitorPopVC::fittingWidth(int height) const
{
    // Five rows need 5 * 24 = 120 points. At height 120 only 114 are left, so the scroll bar's
    // width is added; at 126 exactly 120 are left and it is not.
    int widest = 0;
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (const QVMonitorCell* cell = cellAt(r))
            widest = std::max(widest, cell->sizeHint().width());
    // The list sits 3 points inside the pop-up at the top and the bottom.
    if (m_model->rowCount() * kRowHeight > height - 6)
        widest += m_table->verticalScrollBar()->sizeHint().width();
    return widest + 2 * m_table->frameWidth();
}

void QVMonitorPopVC::reloadData()
{
    m_model->removeRows(0, m_model->rowCount());
    m_model->setRowCount(int(m_dataArray.size()));
    for (int r = 0; r < m_dataArray.size(); ++r) {
        auto* cell = new QVMonitorCell;
        const BrokerSearch::Record& record = m_dataArray[r];
        // A null record still takes a row, with blank labels, so row numbers keep matching
        // positions in m_dataArray.
        if (!record)
            cell->setTexts(QString(), QString());
        else if (m_isNumStr)
            cell->setTexts(QString::fromStdString(record->code()), BrokerSearch::displayName(*record, m_localizedType));
        else
            cell->setTexts(BrokerSearch::displayName(*record, m_localizedType), QString());
        // The table takes ownership of the cell, which is why it is created without a parent.
        m_table->setIndexWidget(m_model->index(r, 0), cell);
    }
}

void QVMonitorPopVC::paintRow(int row, bool chosen)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    if (QVTableRowView* view = m_table->rowViewAtRow(row, true)) {
        view->setDefBgColor(chosen ? kPopSelection : QColor(Qt::transparent));
        view->setIsChoosed(chosen);
    }
}

void QVMonitorPopVC::setSelectRow(int row)
{
    if (row < 0 || row >= m_dataArray.size())
        return;
    // Right after a reload m_selectRow is -1, which paintRow ignores.
    if (m_selectRow != row)
        paintRow(m_selectRow, false);
    paintRow(row, true);
    m_selectRow = row;
    m_table->scrollTo(m_model->index(row, 0));
    m_table->viewport()->update();
}

void QVMonitorPopVC::tableViewDidMouseClick(QVTableView* table, QInputEvent* event)
{
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (table != m_table || !mouse)
        return;
    // The press arrives in the list's viewport coordinates.
    const int row = m_table->rowAt(mouse->position().toPoint().y());
    // Below the last row nothing is picked.
    if (row < 0 || row >= m_dataArray.size())
        return;
    // The click only reports the row; the selection stays where it is until setSelectRow is
    // called.
    if (MonitorDelegate* d = m_delegate.get())
        d->selectedRowCell(row);
}

void QVMonitorPopVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 5, 5);
    p.fillPath(path, kPopBackground);
}

void QVMonitorPopVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // These 3 points at each end are the 6 that fittingWidth takes off the height.
    m_table->setGeometry(rect().adjusted(0, 3, 0, -3));
}
