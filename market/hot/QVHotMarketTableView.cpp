/*
 * Builds the two dashboard table widgets and the item model that feeds cells to them. Each widget
 * turns its identifiers into column records first, then creates a table, gives it a themed header
 * made from those records and ties a width limiter to that header. The records, header and limiter
 * must be made in that order, since each step reads the one before. The generic table also turns
 * header clicks into a sort key and order, which it emits without sorting anything itself. The
 * model holds no rows: it asks its callbacks for each cell as the view requests it.
 */
#include "market/hot/QVHotMarketTableView.h"

#include "ui/controls/QVThemeColor.h"
#include "ui/grid/QVNumberFit.h"
#include "ui/table/QVCustomHeaderCell.h"
#include "ui/table/QVTableHeaderView.h"
#include "ui/table/QVTableItemDelegate.h"
#include "ui/table/QVTableRowView.h"
#include "core/theme/QVAppFont.h"

#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

qv::ThemeColor named(const char* name) { return qv::ThemeColor::named(QString::fromLatin1(name)); }

// The themed header of the dashboard tables: 24 points, system font 12, bordered cells, the last
// one marked.
QVTableHeaderView* makeHeader(const QList<QVHotMarketColumn>& columns, QWidget* parent)
{
    auto* header = new QVTableHeaderView(Qt::Horizontal, parent);
    QFont font = header->font();
    qv::setFontPixels(font, 12);
    header->setFont(font);
    header->setFixedHeight(24);
    // Qt emits sectionClicked only for clickable sections, and the generic table's sorting hangs
    // on that signal.
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    for (int i = 0; i < columns.size(); ++i) {
        auto cell = std::make_unique<QVCustomHeaderCell>(columns[i].title, columns[i].alignment | Qt::AlignVCenter, true);
        cell->setTextColor(named("kTheme_t_main"));
        cell->setBackgroundColor(named("kTheme_kmain_bg2"));
        cell->setArrowColor(named("kTheme_btnc_sort"));
        cell->setBorderColor(named("kTheme_f_main"));
        cell->setLastCell(i == columns.size() - 1);
        // The header takes ownership of the cell here, so every property of it is set before the
        // move.
        header->setHeaderCell(i, std::move(cell));
    }
    return header;
}

void styleTable(QVTableView* table)
{
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTableBackgroundColor(named("kTheme_kmain_bg"));
    table->verticalHeader()->setDefaultSectionSize(24);
    // The minimum equals the default, so a row cannot be made lower than 24 points.
    table->verticalHeader()->setMinimumSectionSize(24);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Keeps user and automatic resizes of a section within its column's bounds.
void boundSections(QVTableView* table, const QList<QVHotMarketColumn>& columns)
{
    // This takes the header the table has at this moment, so the call must come after
    // setHorizontalHeader; otherwise the limiter would watch a header that is then replaced.
    QHeaderView* header = table->horizontalHeader();
    // The lambda keeps its own copy of the columns, so later changes to the widget's list would
    // not reach these bounds.
    QObject::connect(header, &QHeaderView::sectionResized, table, [header, columns](int index, int, int size) {
        if (index < 0 || index >= columns.size())
            return;
        const QVHotMarketColumn& c = columns[index];
        int bounded = size;
        // Zero means no bound, so a "name" column can take any width. The maximum is applied last
        // and wins if the two ever conflict.
        if (c.minWidth > 0)
            bounded = std::max(bounded, c.minWidth);
        if (c.maxWidth > 0)
            bounded = std::min(bounded, c.maxWidth);
        // resizeSection emits sectionResized again, and this test ends the recursion. With bounds
        // of 65 to 80, a drag to 100 asks for 80; the nested call finds 80 within bounds and
        // stops.
        if (bounded != size)
            header->resizeSection(index, bounded);
    });
}

} // namespace

// Matches the identifier exactly; an unknown one falls to the last branch. The sortable flag keeps
// its default of false for these columns.
QVHotMarketColumn QVHotMarketTableView::columnFor(const QString& identifier, const QString& title)
{
    QVHotMarketColumn c;
    c.identifier = identifier;
    c.title = title;
    if (identifier == u"name") {
        c.width = 120;
        c.alignment = Qt::AlignLeft;
    } else if (identifier == u"securityCode") {
        c.width = 65, c.minWidth = 55, c.maxWidth = 80;
        c.alignment = Qt::AlignLeft;
    } else if (identifier == u"lastPrice") {
        c.width = 65, c.minWidth = 65, c.maxWidth = 80;
        c.alignment = Qt::AlignRight;
    } else {
        c.width = 65, c.minWidth = 65, c.maxWidth = 85;
        c.alignment = Qt::AlignRight;
    }
    return c;
}

QVHotMarketTableView::QVHotMarketTableView(const QStringList& identifiers, const QStringList& headerCellTitles,
                                           qint64 tag, QWidget* parent)
    : QWidget(parent), m_tag(tag)
{
    // A missing header title becomes an empty one, so a short title list still yields one column
    // per identifier.
    for (int i = 0; i < identifiers.size(); ++i)
        m_columns.append(columnFor(identifiers[i], i < headerCellTitles.size() ? headerCellTitles[i] : QString()));
    m_table = new QVTableView(this);
    styleTable(m_table);
    m_table->setHorizontalHeader(makeHeader(m_columns, m_table));
    boundSections(m_table, m_columns);
}

QVHotMarketTableView::~QVHotMarketTableView() = default;

void QVHotMarketTableView::resizeSubviewsWithOldSize()
{
    // The stored size starts out invalid, so the first call always places the table; after that,
    // repeated calls at the same size do nothing.
    if (size() == m_currentViewSize)
        return;
    m_currentViewSize = size();
    m_table->setGeometry(rect());
}

void QVHotMarketTableView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    resizeSubviewsWithOldSize();
}

// The identifiers decide the number of columns. The other lists may be shorter: a missing title is
// empty, a missing width is 65 and a missing alignment is left; surplus entries are ignored.
QVMarketTableView::QVMarketTableView(const QStringList& identifiers, const QStringList& headerCellTitles,
                                     const QList<int>& widths, const QList<Qt::Alignment>& alignments, QWidget* parent)
    : QWidget(parent)
{
    for (int i = 0; i < identifiers.size(); ++i) {
        QVHotMarketColumn c;
        c.identifier = identifiers[i];
        c.title = i < headerCellTitles.size() ? headerCellTitles[i] : QString();
        c.width = i < widths.size() ? widths[i] : 65;
        // The cast drops the fraction: a width of 66 gives a minimum of 52 (from 52.8) and a
        // maximum of 132. A width of 0 gives 0 for both, which the limiter reads as unbounded.
        c.minWidth = int(c.width * 0.8);
        c.maxWidth = c.width * 2;
        c.alignment = i < alignments.size() ? alignments[i] : Qt::AlignLeft;
        c.sortable = c.identifier != u"num";
        m_columns.append(c);
    }
    m_table = new QVTableView(this);
    styleTable(m_table);
    m_table->setShowGrid(true);
    m_table->setGridStyle(Qt::SolidLine);
    auto* header = makeHeader(m_columns, m_table);
    m_table->setHorizontalHeader(header);
    boundSections(m_table, m_columns);
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { headerClicked(column); });
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { scrollViewDidScroll(); });
    // The style sheet holds the colour as fixed text, so it has to be rebuilt on a theme change.
    // The same lambda runs once now for the first colour and is then handed to followTheme.
    const auto applyGridColour = [this] {
        m_table->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }")
                                   .arg(qv::skinColor(QStringLiteral("kTheme_l_grid")).name()));
    };
    applyGridColour();
    qv::followTheme(this, applyGridColour);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
}

QVMarketTableView::~QVMarketTableView() = default;

void QVMarketTableView::setIsHeadView(bool isHeadView)
{
    // The header is hidden, not destroyed, so its cells, connections and the current sort survive
    // and passing false brings it back.
    m_isHeadView = isHeadView;
    m_table->horizontalHeader()->setVisible(!isHeadView);
}

void QVMarketTableView::scrollViewDidScroll()
{
    // The delegate is held weakly and may be unset or gone, in which case the scroll goes
    // unreported.
    if (marketTableViewDelegate* d = m_delegate.get())
        d->marketTableViewScrollViewDidScroll(this, m_table->verticalScrollBar());
}

void QVMarketTableView::headerClicked(int column)
{
    if (column < 0 || column >= m_columns.size() || !m_columns[column].sortable)
        return;
    const QString key = m_columns[column].identifier;
    // The first click on a column sorts ascending; a click on the sorted column turns the order.
    m_sortAscending = key == m_sortKey ? !m_sortAscending : true;
    // The old key is needed for the comparison above, so it is replaced only afterwards; both
    // values are stored before the signal, so a slot reading sortKey() or sortAscending() sees the
    // new sort. Clicking A, A, B gives A ascending, A descending, B ascending.
    m_sortKey = key;
    emit sortDescriptorsChanged(m_sortKey, m_sortAscending);
}

QVariant QVHotCellRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_cell(index.row(), index.column()).text;
    case Qt::ForegroundRole:
        // The colour name is resolved at each request, not kept in the model, so a repaint after a
        // theme change picks up the new colour.
        return qv::skinColor(m_cell(index.row(), index.column()).colorName);
    case Qt::TextAlignmentRole:
        return int((index.column() < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    case Qt::ToolTipRole: {
        // A text its column cuts shows whole as the tip (numbers shrink instead of losing digits).
        const QString text = m_cell(index.row(), index.column()).text;
        // The model finds its view through its QObject parent, either the table itself or the
        // dashboard widget around it. With any other parent there is no column width to measure
        // against, and so no tip.
        const QTableView* view = qobject_cast<const QTableView*>(QObject::parent());
        if (!view)
            if (auto* hot = qobject_cast<const QVHotMarketTableView*>(QObject::parent()))
                view = hot->tableView();
        if (!view || text.isEmpty() || qv::isNumberText(text))
            return {};
        // The room is the column less the delegate's text margin on both sides. With 57 pixels
        // left, a text 60 wide gets a tip and one of exactly 57 does not.
        const int room = view->columnWidth(index.column()) - 2 * QVTableItemDelegate::kTextMargin;
        return QFontMetrics(view->font()).horizontalAdvance(text) > room ? QVariant(text) : QVariant();
    }
    default:
        return {};
    }
}

// A null row is ignored, so a caller need not check whether the row has a view at the moment.
void markHotRow(QVTableRowView* row, bool chosen)
{
    if (!row)
        return;
    // The chosen flag is set first in both cases; then a chosen row drops its hover state, while a
    // released one has its resting colour applied again.
    row->setIsChoosed(chosen);
    if (chosen)
        row->cleanMousedInState();
    else
        row->setDefBgColor(row->defBgColor());
}
