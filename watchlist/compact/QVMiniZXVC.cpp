/*
 * Shows a group's stocks in a small four-column table and reports clicks and hovering to its owner
 * through callbacks. The data model holds the rows; a thin table model reads them live, and the
 * data model calls back into the pane to learn the visible rows or to have the table reloaded.
 * Scroll movements are gathered into one begin and one end call to the data model. The selection
 * is the pane's own row number, painted through the row views, because the table's built-in
 * selection is switched off.
 */
#include "watchlist/compact/QVMiniZXVC.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The position is the column number used throughout: the header titles, the alignment and
// fitColumns() all depend on this order.
const char* const kMiniZXColumns[4] = {"code", "name", "price", "zdf"};

QColor miniZXSkin(const QString& name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(name);
}

} // namespace

// The four columns of the pane over its data side.
class QVMiniZXTableModel : public QAbstractTableModel {
public:
    explicit QVMiniZXTableModel(QVMiniZXModel* data, QObject* parent) : QAbstractTableModel(parent), m_data(data) {}

    int rowCount(const QModelIndex& parent) const override
    {
        // The count comes straight from the data side, so after a change there reset() must run
        // before the view relies on it. A valid parent gives 0 because the rows have no children.
        return parent.isValid() ? 0 : int(m_data->datArray().size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 4; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const QString column = QString::fromLatin1(kMiniZXColumns[index.column()]);
        const QVMiniZXModel::Cell cell = m_data->cellAt(index.row(), column);
        switch (role) {
        case Qt::DisplayRole:
            return cell.text;
        case Qt::ForegroundRole:
            return miniZXSkin(cell.colour);
        case Qt::TextAlignmentRole:
            // Code and name are aligned left, price and change right.
            return int((index.column() < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        case Qt::DecorationRole:
            // The delayed-quote mark belongs to the code column only; the tip below explains it
            // under the same condition.
            if (index.column() == 0 && cell.delayMark)
                return QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVCommon_clockIcon"));
            return {};
        case Qt::ToolTipRole:
            if (index.column() == 0 && cell.delayMark)
                return QVLocalizedString("延时15分钟");
            // A name its column cuts shows whole as the tip.
            if (index.column() == 1 && view && textWidth(cell.text, false) > view->columnWidth(1))
                return cell.text;
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* const titles[4] = {"代码", "名称", "最新价", "涨跌幅"};
        return QVLocalizedString(titles[section]);
    }

    // The data has already changed when this runs, so nothing stands between the two calls; they
    // only make the view drop what it knew and read everything again.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

    // The width a cell's text takes in the view with the cell's margins (and the mark in front).
    int textWidth(const QString& text, bool marked) const
    {
        if (!view)
            return 0;
        // With a focus margin of 2 this adds 2 * (2 + 1) + 4 = 10 to the text's own width.
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 4;
        return view->fontMetrics().horizontalAdvance(text) + margins + (marked ? markWidth(view) : 0);
    }
    // The delayed-quote mark in front of a code and the room after it (the style's small icon
    // while the view sets no icon size of its own).
    static int markWidth(const QTableView* view)
    {
        const QSize icon = view->iconSize();
        // A 16-point icon takes 22 points with its gap.
        return (icon.isValid() ? icon.width() : view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view)) + 6;
    }
    // The widest cell of a column and its title.
    int widestOfColumn(int column) const
    {
        // Starts from the title's width plus 12 and then measures every row, not just the visible
        // ones, so scrolling never brings up a wider cell. The cost grows with the length of the
        // list.
        int widest = 0;
        if (view)
            widest = view->horizontalHeader()->fontMetrics().horizontalAdvance(
                         headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()) + 12;
        const QString id = QString::fromLatin1(kMiniZXColumns[column]);
        for (qint64 row = 0; row < m_data->datArray().size(); ++row) {
            const QVMiniZXModel::Cell cell = m_data->cellAt(row, id);
            widest = std::max(widest, textWidth(cell.text, column == 0 && cell.delayMark));
        }
        return widest;
    }

    // Set by the pane right after construction; while it is null, the width helpers return 0 and
    // no cut-name tip is given.
    QTableView* view = nullptr;

private:
    QVMiniZXModel* m_data;
};

QVMiniZXVC::QVMiniZXVC(QWidget* parent) : QWidget(parent), m_model(std::make_unique<QVMiniZXModel>())
{
    setObjectName(QStringLiteral("QVMiniZXVC"));
    setAutoFillBackground(true);
    m_tableView = new QVTableView(this);
    m_tableView->setObjectName(QStringLiteral("miniZXTable"));
    m_tableModel = new QVMiniZXTableModel(m_model.get(), this);
    m_tableModel->view = m_tableView;
    m_tableView->setModel(m_tableModel);
    m_tableView->setEventDelegate(this);
    // Both selection effects of the table are off, since the pane colours the chosen row itself
    // from m_selectRow.
    m_tableView->setDisableGlobalSelectionEffect(true);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setShowGrid(false);
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_tableView->verticalHeader()->setMinimumSectionSize(kRowHeight);
    m_tableView->horizontalHeader()->setFixedHeight(22);
    m_tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the table ask whether a scroll is under way; the flag is kept by scrolled() and the
    // timer below.
    m_tableView->setScrollingProbe([this] { return m_scrolling; });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tableView);

    // Supplies the view for a row. The chosen row gets its colour here as well as in
    // selectRowAt(), so a view made later still shows the selection.
    m_tableView->setRowViewFactory([this](int row) {
        auto view = std::make_unique<QVTableRowView>(double(kRowHeight), false);
        view->setDefBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_item")));
        view->setSelColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_selected")));
        view->setHoverColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_bottomline")));
        if (row == m_selectRow) {
            view->setDefBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_selected")));
            view->setIsChoosed(true);
        }
        // The row number is captured by value, and the flag tells entering (true) from leaving
        // (false). The callback is looked up at the time of the event, so it may be set after the
        // views exist.
        view->setMouseInBlock([this, row](QEvent*, QVTableRowView*) {
            if (mouseInEventBlock)
                mouseInEventBlock(row, true);
        });
        view->setMouseOutBlock([this, row](QEvent*, QVTableRowView*) {
            if (mouseInEventBlock)
                mouseInEventBlock(row, false);
        });
        return view;
    });

    // The data model reaches the table only through these two callbacks, one to ask which rows are
    // in view and one to redraw after a change.
    m_model->visibleRows = [this] { return getVisibleStockData(); };
    m_model->reloadTable = [this] { reloadTable(); };

    // Each scroll step restarts this single-shot timer, so the end is reported once, kScrollEndMs
    // after the last step.
    m_scrollEnd = new QTimer(this);
    m_scrollEnd->setSingleShot(true);
    m_scrollEnd->setInterval(kScrollEndMs);
    connect(m_scrollEnd, &QTimer::timeout, this, [this] {
        m_scrolling = false;
        m_model->scrollViewScrollDidEnd();
    });
    // The scroll bar's value changes with the wheel, with dragging and with scrolling from code,
    // so one connection covers them all.
    connect(m_tableView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrolled(); });
    applySkin();
    resize(kWidth, kHeight);
}

QVMiniZXVC::~QVMiniZXVC() = default;

// Copies the theme's current colours into the palettes of the pane and the table header. A palette
// holds fixed values, so this has to run again to follow a theme change.
void QVMiniZXVC::applySkin()
{
    const QColor bg = miniZXSkin(QStringLiteral("kTheme_kmain_bg"));
    QPalette p = palette();
    p.setColor(QPalette::Window, bg);
    p.setColor(QPalette::Base, bg);
    setPalette(p);
    m_tableView->setTableBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    QPalette hp = m_tableView->horizontalHeader()->palette();
    hp.setColor(QPalette::Window, bg);
    hp.setColor(QPalette::Button, bg);
    hp.setColor(QPalette::ButtonText, miniZXSkin(QStringLiteral("kTheme_t_explain")));
    m_tableView->horizontalHeader()->setPalette(hp);
}

void QVMiniZXVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Picks up a theme change made while the pane was hidden.
    applySkin();
    // Every appearance loads the group again.
    m_model->loadGroupData();
}

void QVMiniZXVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

void QVMiniZXVC::fitColumns()
{
    // Before the first layout the viewport may have no width yet; the pane's own width stands in
    // for it.
    const int w = m_tableView->viewport()->width() > 0 ? m_tableView->viewport()->width() : width();
    // The code, price and change columns take what their widest cells need (the code with the
    // delayed-quote mark in front); the name takes the rest, and a name still cut shows as the tip.
    const int code = std::max(kMinCodeWidth, m_tableModel->widestOfColumn(0));
    const int price = std::max(kMinFigureWidth, m_tableModel->widestOfColumn(2));
    const int change = std::max(kMinFigureWidth, m_tableModel->widestOfColumn(3));
    m_tableView->setColumnWidth(0, code);
    // With 300 points, a code column of 70 and two figure columns of 60, the name gets 110. If
    // less than kMinNameWidth is left, the name keeps that minimum and the columns together run
    // past the right edge, where no scroll bar appears.
    m_tableView->setColumnWidth(1, std::max(kMinNameWidth, w - code - price - change));
    m_tableView->setColumnWidth(2, price);
    m_tableView->setColumnWidth(3, change);
}

QVMiniZXModel::Stocks QVMiniZXVC::getVisibleStockData() const
{
    const QVMiniZXModel::Stocks& rows = m_model->datArray();
    if (rows.isEmpty())
        return {};
    const int first = m_tableView->rowAt(0);
    // Guards against a table with no row at the top, or one that still shows more rows than the
    // data now has.
    if (first < 0 || first >= rows.size())
        return {};
    // rowAt() gives -1 when the rows end above the bottom edge; the last stock is then the end of
    // the range.
    int last = m_tableView->rowAt(m_tableView->viewport()->height() - 1);
    if (last < 0)
        last = int(rows.size()) - 1;
    // Both ends count, hence the + 1: rows 3 to 12 are 10 stocks. mid() stops at the end of the
    // list by itself.
    return rows.mid(first, last - first + 1);
}

// New rows may hold wider texts, so the columns are measured again after every reload.
void QVMiniZXVC::reloadTable()
{
    m_tableModel->reset();
    fitColumns();
}

// Reports the beginning only at the first step of a movement: three quick steps give one begin
// call, three timer restarts and one end call.
void QVMiniZXVC::scrolled()
{
    if (!m_scrolling) {
        m_scrolling = true;
        m_model->scrollViewBeginScroll();
    }
    m_scrollEnd->start();
}

// Moves the highlight from the old row to the new one by recolouring their views. The old number
// is checked against the current count because the list may have become shorter since it was
// chosen.
void QVMiniZXVC::selectRowAt(qint64 row)
{
    const qint64 count = m_model->datArray().size();
    if (m_selectRow >= 0 && m_selectRow < count)
        if (QVTableRowView* old = m_tableView->rowViewAtRow(int(m_selectRow))) {
            old->setDefBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_item")));
            old->setIsChoosed(false);
        }
    if (row >= 0 && row < count)
        if (QVTableRowView* now = m_tableView->rowViewAtRow(int(row), true)) {
            now->setDefBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_selected")));
            now->setIsChoosed(true);
        }
    // Stored even when out of range, so passing -1 clears the highlight. It is a position and not
    // a stock, and the row view factory compares against it.
    m_selectRow = row;
    m_tableView->viewport()->update();
}

// Ignores clicks below the last row, where rowAt() gives -1, and rows the data no longer has. The
// highlight moves before the owner hears of the stock.
void QVMiniZXVC::clickAt(const QPoint& viewportPos)
{
    const int row = m_tableView->rowAt(viewportPos.y());
    const QVMiniZXModel::Stocks& rows = m_model->datArray();
    if (row < 0 || rows.isEmpty() || row >= rows.size())
        return;
    selectRowAt(row);
    if (mouseClickEventBlock)
        mouseClickEventBlock(rows.at(row));
}

void QVMiniZXVC::tableViewDidMouseClick(QVTableView*, QInputEvent* event)
{
    // Other input events, such as key presses, fail the cast and are ignored. The global position
    // is mapped to the viewport because rowAt() expects viewport coordinates, whichever widget
    // received the event.
    if (auto* mouse = dynamic_cast<QMouseEvent*>(event))
        clickAt(m_tableView->viewport()->mapFromGlobal(mouse->globalPosition().toPoint()));
}
