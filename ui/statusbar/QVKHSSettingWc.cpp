/*
 * Lets the user tick and reorder the marquee entries, with m_dataMrr as the master copy and the
 * list widget as a picture of it. A tick arrives through itemChanged and setRowSelected, a drag
 * through KHSRowList::dropEvent and acceptDrop. Both change m_dataMrr first and end in
 * dataSourceDidChangeStatus, which stores the rows and calls the hook. m_reloading marks the
 * stretches where the code itself edits items, so that those edits are not taken for user input.
 */
#include "ui/statusbar/QVKHSSettingWc.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVSkinImage.h"

#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QStyledItemDelegate>

namespace {

// The row list: drags move rows through the window's drop rule instead of the list's own.
class KHSRowList : public QListWidget {
public:
    explicit KHSRowList(QVKHSSettingWc* owner) : QListWidget(owner), m_owner(owner)
    {
        setDragDropMode(QAbstractItemView::InternalMove);
        setDefaultDropAction(Qt::MoveAction);
        setSelectionMode(QAbstractItemView::SingleSelection);
    }

protected:
    void dropEvent(QDropEvent* event) override
    {
        const int from = currentRow();
        const QPoint at = event->position().toPoint();
        QListWidgetItem* target = itemAt(at);
        // A drop below the last row hits no item and keeps to = count(). Otherwise the result is
        // the row under the pointer, or the one after it when the indicator is below: the lower
        // edge of row 4 gives 5.
        int to = count();
        if (target) {
            to = row(target);
            if (dropIndicatorPosition() == QAbstractItemView::BelowItem)
                ++to;
        }
        // With a move action the source view would delete the dragged row itself once the drag
        // ends. IgnoreAction prevents that, since acceptDrop has already rebuilt the list.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (from >= 0)
            m_owner->acceptDrop(from, to);
    }

private:
    QVKHSSettingWc* m_owner;
};

// Rows keep their own striped colour: neither the chosen row nor the one under the pointer is
// highlighted.
class KHSRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    }
};

} // namespace

QVKHSSettingWc::QVKHSSettingWc(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("QVKHSSettingWc"));
    setWindowTitle(QVLocalizedString("港沪深指数设置"));
    // One level above the ordinary windows, so the main window never covers it while it is open.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setProperty("qvWindowLevel", 1);
    resize(320, 400);
    auto* grid = new QGridLayout(this);
    m_indexTit = new QLabel(QVLocalizedString("指标"), this);
    m_dragTit = new QLabel(QVLocalizedString("置换"), this);
    m_dragTit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_indexTit, 0, 0);
    grid->addWidget(m_dragTit, 0, 1);
    m_table = new KHSRowList(this);
    m_table->setObjectName(QStringLiteral("tableView"));
    m_table->setItemDelegate(new KHSRowDelegate(m_table));
    grid->addWidget(m_table, 1, 0, 1, 2);
    connect(m_table, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Filling the list changes items too. Without this test each new row would be stored and
        // announced as a tick.
        if (m_reloading)
            return;
        setRowSelected(m_table->row(item), item->checkState() == Qt::Checked);
    });
    readMarqueeData();
}

void QVKHSSettingWc::readMarqueeData()
{
    // Appends instead of replacing, so a second call would double the rows; the constructor calls
    // it once.
    m_dataMrr += QVMarqueeLists::getSelModels();
    reloadTable();
}

QColor QVKHSSettingWc::rowViewBgColorWithIndex(int row)
{
    return row % 2 ? QColor(Qt::white) : QColor(QStringLiteral("#F6F7FB"));
}

void QVKHSSettingWc::reloadTable()
{
    m_reloading = true;
    // Deletes all items, so no QListWidgetItem pointer may be kept across a reload.
    m_table->clear();
    const QIcon handle(qv::skinImage(QStringLiteral("QVStock_config")));
    for (int i = 0; i < m_dataMrr.size(); ++i) {
        const QVKHSSettingModel& m = m_dataMrr[i];
        auto* item = new QListWidgetItem(m.name.isEmpty() ? QStringLiteral("--") : m.name, m_table);
        // Qt::ItemIsDropEnabled is left out, so a row cannot be dropped onto and the indicator
        // falls above or below it.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled | Qt::ItemIsSelectable);
        item->setCheckState(m.select ? Qt::Checked : Qt::Unchecked);
        item->setBackground(rowViewBgColorWithIndex(i));
        item->setForeground(QColor(QStringLiteral("#252525")));
        item->setIcon(handle);
        item->setSizeHint(QSize(0, 26));
    }
    m_reloading = false;
}

void QVKHSSettingWc::setRowSelected(int row, bool select)
{
    if (row < 0 || row >= m_dataMrr.size())
        return;
    m_dataMrr[row].select = select;
    // After a click the box already has the new state and this is skipped. After a call from code
    // the box is brought into line, with the flag set so that itemChanged does not store and
    // announce the change twice.
    if (QListWidgetItem* item = m_table->item(row); item && (item->checkState() == Qt::Checked) != select) {
        m_reloading = true;
        item->setCheckState(select ? Qt::Checked : Qt::Unchecked);
        m_reloading = false;
    }
    dataSourceDidChangeStatus();
}

bool QVKHSSettingWc::acceptDrop(int from, int to)
{
    const int n = int(m_dataMrr.size());
    if (from < 0 || from >= n)
        return false;
    // The position after the last row becomes the last index: with 12 rows, dragging row 3 to 12
    // moves it to index 11. Dragging row 11 to 12 would change nothing and is refused below,
    // because that branch tests the unclamped value.
    const int t = to >= n ? n - 1 : to;
    if (from >= t) {
        if (to < 0 || to >= n)
            return false;
        m_dataMrr.move(from, to);
    } else {
        if (t < 0 || t >= n)
            return false;
        m_dataMrr.move(from, t);
    }
    // Rebuilding the rows also renews the stripes, which depend on the position and not on the
    // entry.
    reloadTable();
    dataSourceDidChangeStatus();
    return true;
}

void QVKHSSettingWc::dataSourceDidChangeStatus()
{
    // The store receives all rows, unticked ones included, so their order is kept; the hook then
    // receives the ticked ones, possibly an empty list.
    QVMarqueeLists::storeRows(m_dataMrr);
    if (didDataSourceStatusChanged) {
        QList<QVKHSSettingModel> ticked;
        for (const QVKHSSettingModel& m : std::as_const(m_dataMrr))
            if (m.select)
                ticked << m;
        didDataSourceStatusChanged(ticked);
    }
}
