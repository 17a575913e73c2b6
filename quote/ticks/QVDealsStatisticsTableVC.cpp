/*
 * Shows one security's deals grouped by price as a sortable table: buy, sell, neutral and total
 * volume, and each price's share drawn as a bar. A response is copied into one row list, sorted
 * and scanned for its largest share; then the model is reset and the columns are sized. The model
 * and the delegate keep no rows: they ask the widget for text and colours by row number, which is
 * a direct index into that list. Whatever changes or reorders the list must therefore reset the
 * model afterwards. A header click sorts the same list in place, and a row selection hands that
 * row's price to the host's callback.
 */
#include "quote/ticks/QVDealsStatisticsTableVC.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/model/PerTradeRules.h"
#include "quote/ticks/QVStatisticsRateCell.h"
#include "ui/table/QVTableRowView.h"
#include "ui/table/QVTableView.h"
#include "core/theme/QVAppFont.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLabel>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

QColor statsTableColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// The values index columnIdentifiers() and the header titles, so all three must keep one order.
// RateCol has to stay last: columnWidths() measures text for the columns before it and settles the
// rounding on the final column.
enum Column { PriceCol = 0, BuyCol, SellCol, MidCol, VolumeCol, RateCol, ColumnCount };

// Gives the raw text of a field for sortRows(). An unknown key yields the same empty text for
// every row, so the stable sort then leaves the order alone.
QString rowField(const HqTradeStaticsVO& row, const QString& key)
{
    if (key == u"price")
        return QString::fromStdString(row.price());
    if (key == u"buySum")
        return QString::fromStdString(row.buysum());
    if (key == u"sellSum")
        return QString::fromStdString(row.sellsum());
    if (key == u"midSum")
        return QString::fromStdString(row.midsum());
    if (key == u"volume")
        return QString::fromStdString(row.volume());
    if (key == u"rate")
        return QString::fromStdString(row.rate());
    return QString();
}

// Text cells in their colours; the share column drawn by the rate cell.
class DealsStatisticsDelegate : public QStyledItemDelegate {
public:
    // The owner is borrowed, not owned. It outlives the delegate, which is a child of the owner's
    // table view.
    DealsStatisticsDelegate(QVDealsStatisticsTableVC* owner, QObject* parent)
        : QStyledItemDelegate(parent), m_owner(owner)
    {
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        // The base class paint is not called, so selection and hover show only through this fill.
        // It comes before the range check so that a row past the end of the list still gets a
        // background.
        p->fillRect(option.rect, m_owner->rowBackground(row));
        if (row >= m_owner->dataArrM().size())
            return;
        if (index.column() == RateCol) {
            // A temporary cell is set up for each paint. It needs the table's largest share as
            // well as the row, so m_maxRate must be current before a repaint. The save and restore
            // around it keep its painter settings out of the cells drawn next.
            QVStatisticsRateCell cell;
            cell.setPalette(QVStatisticsRateCell::skinPalette());
            cell.configCellWithMaxRate(m_owner->maxRate(), m_owner->dataArrM()[row]);
            p->save();
            cell.paint(*p, option.rect);
            p->restore();
            return;
        }
        QFont f = option.font;
        qv::setFontPixels(f, 11);
        p->setFont(f);
        p->setPen(m_owner->cellColor(row, index.column()));
        const Qt::Alignment align = index.column() == PriceCol ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter;
        // The inset of 4 on each side matches the header's text and is the 8 that columnWidths()
        // counts as a column's need.
        p->drawText(option.rect.adjusted(4, 0, -4, 0), int(align), m_owner->cellText(row, index.column()));
    }

private:
    QVDealsStatisticsTableVC* m_owner;
};

} // namespace

// A thin adapter over the widget's row list. It stores nothing, so it cannot disagree with the
// list, but the view learns of a change only through reset().
class DealsStatisticsTableModel : public QAbstractTableModel {
public:
    explicit DealsStatisticsTableModel(QVDealsStatisticsTableVC* owner) : QAbstractTableModel(owner), m_owner(owner) {}
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent means a cell, and cells have no children in a flat table, so the count is
        // zero there.
        return parent.isValid() ? 0 : int(m_owner->m_dataArrM.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The share column's text is empty here because cellText() has none for it; the delegate
        // draws that column itself.
        if (role == Qt::DisplayRole)
            return m_owner->cellText(index.row(), index.column());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        static const char* titles[] = {"成交价", "主买", "主卖", "中性盘", "成交量", "占比"};
        if (o != Qt::Horizontal || section < 0 || section >= ColumnCount)
            return {};
        if (role == Qt::DisplayRole)
            return QVLocalizedString(titles[section]);
        if (role == Qt::TextAlignmentRole)
            return int(section == PriceCol ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::ForegroundRole)
            return statsTableColor("kTheme_t_secondary");
        return {};
    }
    // Opens the protected reset calls to the widget. It is called once the list already has its
    // new content, and makes the view read the row count and cells anew.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    QVDealsStatisticsTableVC* m_owner;
};

namespace {

// The column titles, in the skin's colours: a title ends 4 points inside its column, and the
// sorted column's title ends left of its arrow (the style would draw the arrow over a
// right-aligned title's last character).
class DealsStatisticsHeader : public QHeaderView {
public:
    static constexpr int kArrowRoom = 14; // the arrow (8 wide), 4 points right of it, 2 left

    explicit DealsStatisticsHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    // Paints the whole section without the base class, so the style's own arrow never appears
    // beside this one.
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override
    {
        if (!rect.isValid())
            return;
        painter->save();
        painter->fillRect(rect, statsTableColor("kTheme_kmain_bg"));
        const bool sorted = isSortIndicatorShown() && sortIndicatorSection() == logical;
        QRect text = rect.adjusted(4, 0, -4, 0);
        if (sorted) {
            text.setRight(rect.right() - kArrowRoom);
            // With a right edge of 99 the centre is 91.5, so the arrow spans 87.5 to 95.5 while
            // the title stops at 85. Ascending puts the tip 2 above the middle and the base 2
            // below; descending mirrors that.
            const double cx = rect.right() - 4 - 4 + 0.5, cy = rect.center().y() + 0.5;
            const bool up = sortIndicatorOrder() == Qt::AscendingOrder;
            const QPointF arrow[3] = {QPointF(cx - 4, up ? cy + 2 : cy - 2), QPointF(cx + 4, up ? cy + 2 : cy - 2),
                                      QPointF(cx, up ? cy - 2 : cy + 2)};
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(QStringLiteral("#9fa9b9")));
            painter->drawPolygon(arrow, 3);
        }
        const QAbstractItemModel* m = model();
        if (m) {
            QFont f = font();
            qv::setFontPixels(f, 12);
            painter->setFont(f);
            painter->setPen(statsTableColor("kTheme_t_secondary"));
            const Qt::Alignment alignment(m->headerData(logical, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
            painter->drawText(text, int(alignment ? alignment : Qt::AlignCenter) | Qt::TextSingleLine,
                              m->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString());
        }
        painter->restore();
    }
};

} // namespace

// Maps a column number to the key that rowField() understands. A click stores this key as the sort
// key, and columnWidths() compares against it to find the sorted column.
const QStringList& QVDealsStatisticsTableVC::columnIdentifiers()
{
    static const QStringList ids{QStringLiteral("price"),  QStringLiteral("buySum"), QStringLiteral("sellSum"),
                                 QStringLiteral("midSum"), QStringLiteral("volume"), QStringLiteral("rate")};
    return ids;
}

QVDealsStatisticsTableVC* QVDealsStatisticsTableVC::dealsStatistics(QWidget* parent)
{
    return new QVDealsStatisticsTableVC(parent);
}

QVDealsStatisticsTableVC::QVDealsStatisticsTableVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVDealsStatisticsTableVC"));
    m_model = new DealsStatisticsTableModel(this);
    m_tableView = new QVTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setModel(m_model);
    // A view does not take ownership of its delegate, so the table view is passed as the parent to
    // free it.
    m_tableView->setItemDelegate(new DealsStatisticsDelegate(this, m_tableView));
    m_tableView->setTableBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_item")));
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setShowGrid(false);
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setDefaultSectionSize(24);
    // Every row has its view, so that the row under the pointer is drawn in its own colour.
    m_tableView->setRowViewFactory([](int) {
        auto view = std::make_unique<QVTableRowView>();
        view->setSelColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_selected")));
        view->setHoverColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_over")));
        view->setDefBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_item")));
        return view;
    });
    // The replacement header must be in place before the settings and the click connection below,
    // which would otherwise go to the default header.
    m_tableView->setHorizontalHeader(new DealsStatisticsHeader(m_tableView));
    QHeaderView* header = m_tableView->horizontalHeader();
    header->setFixedHeight(20);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setStyleSheet(QStringLiteral("QHeaderView::section{background:%1;color:%2;border:none;font-size:12px;}")
                              .arg(statsTableColor("kTheme_kmain_bg").name(), statsTableColor("kTheme_t_secondary").name()));
    // This only places the arrow. The rows are ordered by sortRows() from m_sortKey and
    // m_sortAscend, so the two have to be kept in step by hand.
    header->setSortIndicator(RateCol, Qt::DescendingOrder);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { didClickTableColumn(column); });
    // The selection model is created by setModel(), so this connection has to come after that
    // call. An invalid current index is passed on as -1.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { selectionDidChange(current.isValid() ? current.row() : -1); });
    // Created after the table view, so it is stacked above it.
    m_lblNoData = new QLabel(QVLocalizedString("暂无数据"), this);
    m_lblNoData->setAlignment(Qt::AlignCenter);
    QPalette pal = m_lblNoData->palette();
    pal.setColor(QPalette::WindowText, statsTableColor("kTheme_t_gray"));
    m_lblNoData->setPalette(pal);
}

QVDealsStatisticsTableVC::~QVDealsStatisticsTableVC() = default;

QString QVDealsStatisticsTableVC::changeFormatWithString(const QString& text)
{
    return qv::ticks::dealsShortNumber(text);
}

void QVDealsStatisticsTableVC::setIsTodayListingHKWarrant(bool on)
{
    m_isTodayListingHKWarrant = on;
    // The flag changes only the price colour, not text or widths, so a repaint is enough.
    m_tableView->viewport()->update();
}

// Values are compared as numbers, so "9" sorts below "10". Rows with equal values keep their
// previous order: sorting by price and then by volume leaves equal volumes in price order. Both
// comparisons are strict, as the sort algorithm requires.
void QVDealsStatisticsTableVC::sortRows()
{
    const QString key = m_sortKey;
    const bool ascend = m_sortAscend;
    std::stable_sort(m_dataArrM.begin(), m_dataArrM.end(), [&](const HqTradeStaticsVO& a, const HqTradeStaticsVO& b) {
        const double x = qv::textDoubleValue(rowField(a, key));
        const double y = qv::textDoubleValue(rowField(b, key));
        return ascend ? x < y : x > y;
    });
}

void QVDealsStatisticsTableVC::reloadDataWithResponse(const HqTradeStaticsV2Response& response)
{
    // An answer without an average price changes nothing at all, including the previous close, the
    // largest share and the no-data label.
    if (response.avgprice().empty())
        return; // the rows of the previous answer stay
    m_dataArrM = QList<HqTradeStaticsVO>(response.data().begin(), response.data().end());
    sortRows();
    m_prePrice = QString::fromStdString(response.precloseprice());
    // Starting from 0 means an empty list gives a largest share of 0. Shares of 12.5, 30 and 7
    // give 30.
    float largest = 0;
    for (const HqTradeStaticsVO& row : std::as_const(m_dataArrM))
        largest = std::max(largest, float(qv::textDoubleValue(QString::fromStdString(row.rate()))));
    m_maxRate = double(largest);
    m_model->reset();
    // The widths depend on the new texts, so this follows the replacement of the rows.
    sizeColumns();
    m_lblNoData->setVisible(m_dataArrM.isEmpty());
}

// Empties the table until the next usable answer. The sort choice and the column widths stay as
// they were.
void QVDealsStatisticsTableVC::clearDataAction()
{
    m_dataArrM.clear();
    m_maxRate = 0;
    m_model->reset();
    m_lblNoData->show();
}

// The single source of cell text for the model, the delegate and columnWidths(), so what is
// measured is what is drawn. A row outside the list gives empty text. Without a stock item the
// price is shown as received, since its format depends on the market and security type.
QString QVDealsStatisticsTableVC::cellText(int row, int column) const
{
    if (row < 0 || row >= m_dataArrM.size())
        return QString();
    const HqTradeStaticsVO& r = m_dataArrM[row];
    switch (column) {
    case PriceCol: {
        const double price = double(float(qv::textDoubleValue(QString::fromStdString(r.price()))));
        return m_stockItem ? KLineCommon::floatPriceToString(price, m_stockItem->marketType(), m_stockItem->stockType(),
                                                             m_stockItem->securityCode())
                           : QString::fromStdString(r.price());
    }
    case BuyCol:
        return changeFormatWithString(QString::fromStdString(r.buysum()));
    case SellCol:
        return changeFormatWithString(QString::fromStdString(r.sellsum()));
    case MidCol:
        return changeFormatWithString(QString::fromStdString(r.midsum()));
    case VolumeCol:
        return changeFormatWithString(QString::fromStdString(r.volume()));
    default:
        return QString();
    }
}

QColor QVDealsStatisticsTableVC::rowBackground(int row) const
{
    // Selection is tested first, so a selected row keeps its colour under the pointer.
    if (row == m_selectedRow)
        return statsTableColor("kTheme_grid_selected");
    if (row >= 0 && row == m_tableView->hoveredRow())
        return statsTableColor("kTheme_grid_over");
    return statsTableColor("kTheme_grid_item");
}

QColor QVDealsStatisticsTableVC::cellColor(int row, int column) const
{
    const QColor plain = statsTableColor("kTheme_t_main");
    switch (column) {
    case PriceCol: {
        if (m_isTodayListingHKWarrant || row < 0 || row >= m_dataArrM.size())
            return plain;
        // Both prices are narrowed to float in the same way, so equal texts compare equal. Against
        // a previous close of 10, a price of 10.05 gets the rise colour, 9.95 the fall colour and
        // 10 the plain one.
        const float price = float(qv::textDoubleValue(QString::fromStdString(m_dataArrM[row].price())));
        const float pre = float(qv::textDoubleValue(m_prePrice));
        return price > pre ? statsTableColor("kTheme_main_rise") : price < pre ? statsTableColor("kTheme_main_fall") : plain;
    }
    case BuyCol:
        return statsTableColor("kTheme_main_rise");
    case SellCol:
        return statsTableColor("kTheme_main_fall");
    default:
        return plain;
    }
}

void QVDealsStatisticsTableVC::didClickTableColumn(int column)
{
    if (column < 0 || column >= ColumnCount)
        return;
    // The platform table: the clicked column's prototype goes first (ascending for all but the
    // share), or is reversed when it already is first; the order is the opposite of that flag.
    if (m_firstDescriptor && m_firstDescriptor->first == column)
        m_firstDescriptor->second = !m_firstDescriptor->second;
    else
        m_firstDescriptor = std::make_pair(column, column != RateCol);
    // A first click on the price stores the flag true, so m_sortAscend is false and the highest
    // price comes first; a second click flips it to lowest first. The share starts with false, so
    // its first click sorts ascending.
    m_sortKey = columnIdentifiers()[column];
    m_sortAscend = !m_firstDescriptor->second;
    sortRows();
    // Sets the arrow from the order really used, replacing whatever the header showed after the
    // click.
    m_tableView->horizontalHeader()->setSortIndicator(column, m_sortAscend ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_model->reset();
    // The room for the arrow moves with the sorted column, so the widths can change even though
    // the texts did not.
    sizeColumns();
}

void QVDealsStatisticsTableVC::selectionDidChange(int row)
{
    // Losing the current row keeps the last highlight, and choosing the highlighted row again does
    // not call the host.
    if (row == -1 || row == m_selectedRow || row >= m_dataArrM.size())
        return;
    // Stored before the repaint and the callback, because rowBackground() reads it. The host
    // receives the raw price text, not the formatted one.
    m_selectedRow = row;
    m_tableView->viewport()->update();
    if (m_didSelectRowBlock)
        m_didSelectRowBlock(QString::fromStdString(m_dataArrM[row].price()));
}

QList<int> QVDealsStatisticsTableVC::columnWidths(int tableWidth) const
{
    // Each column needs its widest text (11 points, 4 points inside each side) or its title
    // beside the sort arrow; the share column its full bar (6 points in, 72 long) with room
    // after it. What is left goes to every column alike.
    QFont cellFont = font();
    qv::setFontPixels(cellFont, 11);
    const QFontMetricsF cells(cellFont);
    QFont titleFont = font();
    qv::setFontPixels(titleFont, 12);
    const QFontMetricsF titles(titleFont);
    QList<int> widths(ColumnCount, 0);
    // What each column cannot do without: its figures (4 points inside each side) and its title.
    QList<int> needs(ColumnCount, 0);
    for (int row = 0; row < m_dataArrM.size(); ++row) {
        for (int c = 0; c < RateCol; ++c) {
            const int text = int(std::ceil(cells.horizontalAdvance(cellText(row, c))));
            // A text 40 wide asks for 50 and needs at least 48. Each width must stay at or above
            // its need, here and below, or the spare room computed later could turn negative.
            widths[c] = std::max(widths[c], text + 10);
            needs[c] = std::max(needs[c], text + 8);
        }
    }
    for (int c = 0; c < ColumnCount; ++c) {
        const QString title = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int text = int(std::ceil(titles.horizontalAdvance(title)));
        widths[c] = std::max(widths[c], text + 18);
        // The sorted column's title keeps room for its arrow.
        const bool sorted = columnIdentifiers().value(c) == m_sortKey;
        // A title 36 wide needs 44, or 54 when sorted: 4 on the left and the header's kArrowRoom
        // of 14 on the right.
        needs[c] = std::max(needs[c], text + (sorted ? 18 : 8));
    }
    const int fullBar = 6 + int(QVStatisticsRateCell::kFullLength);
    widths[RateCol] = std::max(widths[RateCol], fullBar + 6);
    // Squeezed, the percentage (ending 72 points in) stays whole; the longest bar may lose its end.
    needs[RateCol] = std::max(needs[RateCol], int(QVStatisticsRateCell::kFullLength) + 2);
    int left = tableWidth;
    for (int w : std::as_const(widths))
        left -= w;
    if (left < 0) {
        // Too narrow for the usual room: each column gives up part of what it has beyond its
        // need, in proportion, so that the figures stay whole and nothing scrolls sideways.
        int spare = 0;
        for (int c = 0; c < ColumnCount; ++c)
            spare += widths[c] - needs[c];
        // If the columns want 400 and the table has 370, the shortfall is 30. With 60 to spare the
        // cut is 30, and a column with 20 spare gives up 10. With only 20 to spare the cut stops
        // at 20 and the columns stay 10 too wide.
        const int cut = std::min(-left, spare);
        int taken = 0;
        for (int c = 0; c < ColumnCount && spare > 0; ++c) {
            // The last column takes the remainder, so the rounding of the earlier shares does not
            // add up. Its limit is still its own spare room, and the loop's test on spare avoids
            // dividing by zero.
            const int share = c == ColumnCount - 1 ? cut - taken
                                                   : int(std::lround(double(cut) * (widths[c] - needs[c]) / spare));
            const int give = std::min(share, widths[c] - needs[c]);
            widths[c] -= give;
            taken += give;
        }
        left += taken;
    }
    for (int c = 0; left > 0 && c < ColumnCount; ++c) {
        // Dividing by the columns still to come uses up every pixel: 20 left over six columns is
        // handed out as 3, 3, 3, 3, 4, 4.
        const int share = left / (ColumnCount - c);
        widths[c] += share;
        left -= share;
    }
    return widths;
}

void QVDealsStatisticsTableVC::sizeColumns()
{
    // The viewport's width is used rather than the widget's, since a vertical scroll bar takes its
    // room from the viewport.
    const QList<int> widths = columnWidths(m_tableView->viewport()->width());
    QHeaderView* header = m_tableView->horizontalHeader();
    for (int c = 0; c < ColumnCount; ++c)
        header->resizeSection(c, widths[c]);
}

void QVDealsStatisticsTableVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The table gets its new geometry first because sizeColumns() reads the viewport's width.
    m_tableView->setGeometry(rect());
    sizeColumns();
    // The label starts below the 20 high header, so the titles stay visible over an empty table.
    // The lower bound keeps its height from going negative in a very short widget.
    m_lblNoData->setGeometry(0, 20, width(), std::max(0, height() - 20));
}

void QVDealsStatisticsTableVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Forgets the highlight, so no listed row has the selected background when the table is shown
    // again, until a new selection.
    m_selectedRow = -1;
}
