/*
 * Shows a compact list of securities: a title strip above a grid whose columns are code, name,
 * price and change, with market capitalisation added for list type 0. The model holds the rows,
 * the title and the selected row number; its signals make the widget share out the column widths
 * again or reload the grid. The grid then asks back for each cell's text and colour, and reports
 * selection, sorting and scrolling, which are passed on to the model. Width work runs in one
 * direction, from building columns through titles to widths, because titles and fonts have to be
 * in place before they are measured. One data cell serves all rows of a column, so its colour and
 * badge are set at each value request.
 */
#include "market/sectors/IndexStockList.h"

#include "models/chart/KLineCommon.h"
#include "models/chart/KLineCommonText.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/grid/QVGridTextPainter.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "ui/grid/QVTableGridImageCell.h"
#include "ui/grid/QVNumberColumns.h"
#include "core/theme/QVAppFont.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace {

// These strings are the column identifiers and also the sort keys that reach the model's
// sortByColumn, so a change here has to be matched there.
const QString kIslCode = QStringLiteral("code");
const QString kIslName = QStringLiteral("name");
const QString kIslPrice = QStringLiteral("price");
const QString kIslPercent = QStringLiteral("percent");
const QString kIslCap = QStringLiteral("totalMarketCap");

QColor islSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

// The returned pointer owns the widget even when a parent is passed, so it has to be reset or
// released before that parent is destroyed.
std::unique_ptr<IndexStockList> IndexStockList::indexStockListWithType(int listType, QWidget* parent)
{
    return std::make_unique<IndexStockList>(listType, parent);
}

IndexStockList::IndexStockList(int listType, QWidget* parent)
    : QWidget(parent), m_model(listType), m_columns(std::make_shared<QVGridColumnArray>())
{
    setObjectName(QStringLiteral("IndexStockList"));
    // The colours are read from the theme once, here; cells and painting later use these stored
    // values.
    m_titleColor = islSkin("kTheme_t_main");
    m_optionalColor = islSkin("kTheme_t_self_code");
    m_oddColor = islSkin("kTheme_grid_item");
    m_eventColor = islSkin("kTheme_grid_item_ex");
    m_selColor = islSkin("kTheme_grid_selected");
    m_hoverColor = islSkin("kTheme_grid_over");
    m_ascendColor = islSkin("kTheme_main_rise");
    m_descendColor = islSkin("kTheme_main_fall");
    m_sameColor = islSkin("kTheme_main_stop");
    m_stripColor = islSkin("kTheme_kline_subtitle_bg");
    m_bgColor = islSkin("kTheme_kmain_bg");

    m_lblTitle = new QLabel(this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setText(m_model.title());
    m_lblTitle->setStyleSheet(QStringLiteral("QLabel{color:%1;font-size:12px;padding-left:8px;}").arg(m_titleColor.name()));

    m_tableGrid = new QVTableGrid(this);
    m_tableGrid->setObjectName(QStringLiteral("indexStockListGrid"));
    m_tableGrid->setAllowsMultipleSelection(false);
    m_tableGrid->setAllowHoverState(true);
    m_tableGrid->setRowHeight(kRowHeight);
    m_tableGrid->setHoverColor(m_hoverColor);
    m_tableGrid->setSelectedColor(m_selColor);
    m_tableGrid->setBackgroundColor(m_bgColor);
    m_tableGrid->setGridColor(islSkin("kTheme_l_grid"));
    QVTableGridHeaderView* header = m_tableGrid->columnHeaderView();
    header->setArrowColor(islSkin("kTheme_btnc_sort"));
    header->setBgColor(islSkin("kTheme_kmain_bg2"));
    header->setGridColor(islSkin("kTheme_f_main"));
    header->setTextColor(m_titleColor);
    // The columns exist before the grid gets its data source and delegate, so the first callbacks
    // already find a complete column array.
    buildColumns();
    m_tableGrid->setDataSource(this);
    m_tableGrid->setDelegate(this);
    m_tableGrid->setScrollViewDelegate(this);
    // Wheel and tool tip events arrive at the viewport, not at this widget, so eventFilter has to
    // watch it there.
    m_tableGrid->viewport()->installEventFilter(this);

    connect(&m_model, &QVIndexStockListModel::rowsChanged, this, &IndexStockList::rowsChanged);
    connect(&m_model, &QVIndexStockListModel::titleChanged, m_lblTitle, &QLabel::setText);
    // A security of another market shows prices of other widths.
    connect(&m_model, &QVIndexStockListModel::titleChanged, this, &IndexStockList::applyColumnWidths);
    QVNotificationCenter& centre = QVNotificationCenter::defaultCenter();
    // Adding a stock to a watchlist group or deleting one changes only the marks that colour code
    // and name, so the rows are marked again and redrawn.
    const auto remark = [this](const QVNotification&) {
        m_model.markOptionalRows();
        m_tableGrid->reloadData();
    };
    m_addObserver = centre.addObserver(this, QStringLiteral("KQVNotificationAddStockToGroupSuccess"), remark);
    m_deleteObserver = centre.addObserver(this, QStringLiteral("KQVNotificationDeleteStockFromGroupSuccess"), remark);
}

IndexStockList::~IndexStockList()
{
    // Both observers hold a lambda that captures this, so they must be gone before the object is.
    QVNotificationCenter::defaultCenter().removeObserver(m_addObserver);
    QVNotificationCenter::defaultCenter().removeObserver(m_deleteObserver);
    // The grid is a child widget and is deleted by the QWidget base after this class's own members
    // are gone; clearing the three pointers keeps it from calling back into a half-destroyed list.
    m_tableGrid->setDataSource(nullptr);
    m_tableGrid->setDelegate(nullptr);
    m_tableGrid->setScrollViewDelegate(nullptr);
}

void IndexStockList::buildColumns()
{
    // The order of the identifiers is the order of the columns on screen.
    QStringList ids{kIslCode, kIslName, kIslPrice, kIslPercent};
    if (listType() == 0)
        ids << kIslCap;
    QVGridColumnArray columns;
    for (const QString& id : std::as_const(ids)) {
        auto column = std::make_shared<QVGridColumn>(id);
        column->setHeaderCell(std::make_unique<QVTableGridHeaderCell>());
        if (id == kIslCode) {
            auto cell = std::make_unique<QVTableGridImageCell>();
            // With the delayed-quote badge the code ends left of it, 20 points inside the cell.
            cell->setRightMargin(kBadgeWidth - 8);
            column->setDataCell(std::move(cell));
        } else
            column->setDataCell(std::make_unique<QVTableGridCell>());
        // The compact rows: the system font at 11 points.
        QFont font = column->dataCell()->font();
        // The font goes onto the cell before the widths are worked out, because applyColumnWidths
        // measures names and figures in the cell's own font.
        qv::setFontPixels(font, 11);
        column->dataCell()->setFont(font);
        column->setMinWidth(id == kIslCap ? 60 : 40);
        column->setMaxWidth(id == kIslCap ? 120 : 2000);
        columns.push_back(std::move(column));
    }
    *m_columns = std::move(columns);
    // The array is refilled behind the same shared pointer, then handed over again so that the
    // grid takes notice of the new columns.
    m_tableGrid->setGridColumns(m_columns);
    rebuildHeader();
}

// Drops a column for good from this list's array. An unknown identifier removes nothing, but
// titles, sort marks and widths are still set anew, and the remaining columns share the freed
// room.
void IndexStockList::removeColumn(const QString& identifier)
{
    auto& columns = *m_columns;
    columns.erase(std::remove_if(columns.begin(), columns.end(),
                                 [&](const auto& c) { return c && c->identifier() == identifier; }),
                  columns.end());
    m_tableGrid->setGridColumns(m_columns);
    rebuildHeader();
}

// Sets alignment, title, sort key and sort mark of each column, then the widths. It works from the
// identifiers, so it holds for any subset of columns left by removeColumn.
void IndexStockList::rebuildHeader()
{
    for (const auto& column : *m_columns) {
        if (!column)
            continue;
        const QString id = column->identifier();
        const Qt::Alignment alignment = id == kIslCode || id == kIslName ? Qt::AlignLeft : Qt::AlignRight;
        column->headerCell()->setAlignment(alignment);
        column->dataCell()->setAlignment(alignment);
        if (id == kIslCode)
            column->setTitle(QVLocalizedString("代码"));
        else if (id == kIslName)
            column->setTitle(QVLocalizedString("名称"));
        else if (id == kIslPrice)
            column->setTitle(QVLocalizedString("最新价"));
        else if (id == kIslPercent)
            column->setTitle(QVLocalizedString("涨跌幅"));
        else if (id == kIslCap)
            column->setTitle(QVLocalizedString("总市值"));
        // The descriptor's key is the column identifier, and its first direction is ascending.
        column->setSortDescriptor(QVSortDescriptor(id, true));
        // The sort mark goes back to the change column at every rebuild.
        column->headerCell()->setSortAscending(true, id == kIslPercent ? 0 : 1);
    }
    // This comes last because the widths depend on the titles just set: a longer translated title
    // can widen its column.
    applyColumnWidths();
}

// The column's own width plus the owner's extra width. The name column gives 0, which marks it as
// the one that takes the remaining room. For example, the price column of list type 0 with an
// extra width of 10 gives 65 + 10 = 75.
double IndexStockList::baseColumnWidth(const QVGridColumn& column) const
{
    const QString id = column.identifier();
    const bool constituents = listType() == 0;
    const double base = id == kIslCode      ? (constituents ? 60 : 65)
                        : id == kIslPrice   ? (constituents ? 65 : 70)
                        : id == kIslPercent ? (constituents ? 85 : 75)
                        : id == kIslCap     ? 70
                                            : 0;
    return base > 0 ? base + m_extraWidth : 0;
}

// The width of four Chinese characters in the name cell's font plus margins; 40 when the name
// column has been removed.
double IndexStockList::leastNameWidth() const
{
    for (const auto& column : *m_columns)
        if (column && column->identifier() == kIslName) {
            const QVTableGridCell* cell = column->dataCell();
            const QFont font = cell ? cell->font() : this->font();
            return std::ceil(QFontMetricsF(font).horizontalAdvance(QStringLiteral("资讯科技"))) + 20; // with the cell's margins
        }
    return 40;
}

// The width at which the longest current name would stand whole, up to a cap. Were each Chinese
// character 11 points wide, the cap would be 88 + 20 = 108, and for a Latin name 132 + 20 = 152.
// Without rows the result is 20, and leastNameWidth then decides in applyColumnWidths.
double IndexStockList::wantedNameWidth() const
{
    const QVGridColumn* name = nullptr;
    for (const auto& column : *m_columns)
        if (column && column->identifier() == kIslName)
            name = column.get();
    if (!name)
        return 0;
    const QVTableGridCell* cell = name->dataCell();
    const QFontMetricsF metrics(cell ? cell->font() : font());
    // At most eight Chinese characters' worth; a name in Latin letters (English), which reads
    // in more letters, half as much again.
    const double most = metrics.horizontalAdvance(QStringLiteral("资讯科技集团控股"));
    double widest = 0;
    for (const QVIndexStockListModel::Row& row : m_model.dataArray())
        if (row.stockModel) {
            const QString name = row.stockModel->name();
            // One character from U+2E80 upwards, where the CJK blocks begin, is enough to count
            // the whole name as Chinese.
            const bool chinese = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() >= 0x2e80; });
            widest = std::max(widest, std::min(metrics.horizontalAdvance(name), chinese ? most : most * 1.5));
        }
    return std::ceil(widest) + 20; // with the cell's margins
}

// The width a figure column would like: the largest of its own width, its widest expected figure
// and its title, with the extra width added at the end. It returns 0 for columns without a width
// of their own, and applyColumnWidths skips those.
double IndexStockList::fixedColumnWidth(const QVGridColumn& column) const
{
    const QString id = column.identifier();
    // The extra width is taken off first so that bare widths are compared; otherwise it would hide
    // how much room the figures need.
    const double base = baseColumnWidth(column) - m_extraWidth;
    if (base <= 0)
        return 0;
    // A price of the shown market's stocks and a signed percentage stand whole in the cells' font,
    // and so does a Hong Kong or A-share code beside the delayed-quote badge.
    double fit = 0;
    // Market 1 is measured with six-digit codes and A-share prices, and market 2 with US prices
    // and no code pattern. Any other value, including the 0 used when there is no stock item,
    // counts as Hong Kong with five digits.
    const qint64 market = stockItem() ? stockItem()->marketType() : 0;
    if (id == kIslCode && market != 2) {
        const QStringList codes{market == 1 ? QStringLiteral("000000") : QStringLiteral("00000")};
        if (const QVTableGridCell* cell = column.dataCell())
            fit = qv::numberColumnWidth(codes, cell->font(), 8, kBadgeWidth - 8);
    } else if (id == kIslPrice) {
        const qv::PriceKind kind = market == 1 ? qv::PriceKind::AShare : market == 2 ? qv::PriceKind::US
                                                                                      : qv::PriceKind::HongKong;
        QStringList patterns = qv::widestNumberPatterns(qv::NumberKind::Price, {kind});
        // The list writes its prices without group separators.
        patterns.removeIf([](const QString& p) { return p.contains(u','); });
        fit = qv::numberColumnWidth(column, patterns);
    } else if (id == kIslPercent) {
        fit = qv::numberColumnWidth(column, qv::widestNumberPatterns(qv::NumberKind::Percent, {}));
    }
    // The title stands whole beside its sort mark too ("Change %" in English).
    fit = std::max(fit, qv::headerTitleWidth(column));
    return std::max(base, std::ceil(fit)) + m_extraWidth;
}

// Runs after a change of titles, list width, market or wanted name width, and ends by handing the
// columns to the grid and reloading it.
void IndexStockList::applyColumnWidths()
{
    // The columns beside the name (with the extra width the owner asked for) keep their widths;
    // the name takes what they leave, so the last column ends inside the list.
    // A name of the rows longer than the name column first takes the extra width the owner gave
    // the figure columns, then the room their widest figures ask beyond their own widths or their
    // titles' (a figure wider than its column then takes a smaller type; the name is cut with a tip). In a narrow list the figure
    // columns go on down to three quarters of their own widths before the name goes below four
    // characters; the name never reads as a bare "…".
    struct Sized {
        QVGridColumn* column;
        double fixed, base;
    };
    std::vector<Sized> figures;
    QVGridColumn* name = nullptr;
    double others = 0, beyondBase = 0, belowBase = 0;
    for (const auto& column : *m_columns) {
        if (!column)
            continue;
        if (column->identifier() == kIslName) {
            name = column.get();
            continue;
        }
        const double fixed = fixedColumnWidth(*column);
        if (fixed <= 0)
            continue;
        // The name takes room from a figure column down to its own width, never into its title.
        const double base = std::max(baseColumnWidth(*column) - m_extraWidth, std::ceil(qv::headerTitleWidth(*column)))
                            + m_extraWidth;
        // fixed is never less than base, since fixedColumnWidth also takes the title into account;
        // beyondBase therefore cannot become negative.
        figures.push_back({column.get(), fixed, base});
        others += fixed;
        beyondBase += fixed - base;
        belowBase += (base - m_extraWidth) * 0.25;
    }
    const double wanted = wantedNameWidth();
    // Remembered so that rowsChanged can tell whether new rows need another sharing-out. The value
    // is a rounded-up whole number, so comparing it for equality is dependable.
    m_nameWidthApplied = wanted;
    const double extraRoom = m_extraWidth * double(figures.size());
    // The share, from 0 to 1, of the extra width that the figure columns give up. Say the list is
    // 300 wide, three columns want 75, 80 and 85 including an extra 10 each, and the name wants
    // 80. It has 60, lacks 20 of the 30 available, and the share is two thirds.
    const double fromExtra =
        extraRoom > 0 ? std::min(1.0, std::max(0.0, std::max(wanted, leastNameWidth()) - (width() - others)) / extraRoom) : 0;
    // What the name still lacks once the extra width is spent; a negative value means it has
    // enough, and is clamped to 0 in the next step.
    const double need = std::max(wanted, leastNameWidth()) - (width() - others) - fromExtra * extraRoom;
    const double fromBeyond = beyondBase > 0 ? std::min(1.0, std::max(0.0, need) / beyondBase) : 0;
    // The last step aims only at the four-character minimum, not at the wanted width, so a long
    // name alone never squeezes the figures below their own widths.
    double shortfall = std::max(0.0, leastNameWidth() - (width() - others) - fromExtra * extraRoom - beyondBase);
    const double fromBase = belowBase > 0 ? std::min(1.0, shortfall / belowBase) : 0;
    double taken = 0;
    // With no extra width, a list 260 wide, own widths of 65, 70 and 75 and a four-character
    // minimum of 70, the name has 50 and lacks 20. The columns can give 52.5, so each gives about
    // 38% of its quarter and they become 58, 63 and 67. That leaves 72 for the name.
    for (const Sized& f : figures) {
        const double w = std::floor(f.fixed - fromExtra * m_extraWidth - fromBeyond * (f.fixed - f.base)
                                    - fromBase * (f.base - m_extraWidth) * 0.25);
        f.column->setCurrentWidth(w);
        taken += w;
    }
    // Rounding the figure columns down leaves the spare points to the name, so the sum still fills
    // the list. The floor of 40 equals the column's minimum width; only when it applies can the
    // columns run past the right edge.
    if (name)
        name->setCurrentWidth(std::max(40.0, width() - taken));
    m_tableGrid->setGridColumns(m_columns);
    m_tableGrid->reloadData();
}

void IndexStockList::setShowHeader(bool show)
{
    m_showHeader = show;
    m_lblTitle->setVisible(show);
    layoutViews();
}

void IndexStockList::layoutViews()
{
    // A hidden title gives its height to the grid, and a widget lower than the title strip leaves
    // the grid at height 0, not a negative one.
    const int top = m_showHeader ? kTitleHeight : 0;
    m_lblTitle->setGeometry(0, 0, width(), kTitleHeight);
    m_tableGrid->setGeometry(0, top, width(), std::max(0, height() - top));
}

void IndexStockList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
    // The name column depends on the width of the list, so the widths have to be shared out again
    // at each resize.
    rebuildHeader();
}

void IndexStockList::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_bgColor);
    if (m_showHeader)
        p.fillRect(QRect(0, 0, width(), kTitleHeight), m_stripColor);
}

void IndexStockList::rowsChanged()
{
    // Other names may ask the name column for more room (the columns reload the grid).
    if (wantedNameWidth() != m_nameWidthApplied)
        applyColumnWidths();
    else
        m_tableGrid->reloadData();
    // The selection is put back after the reload by the row number the model holds; a number
    // outside the new rows selects nothing.
    const int remembered = m_model.selectRow();
    if (remembered >= 0 && remembered < m_model.dataArray().size())
        m_tableGrid->setSelectedRowIndexes({remembered});
}

// ---------------------------------------------------------------- cells

int IndexStockList::columnOf(const QString& identifier) const
{
    for (size_t i = 0; i < m_columns->size(); ++i)
        if ((*m_columns)[i] && (*m_columns)[i]->identifier() == identifier)
            return int(i);
    return -1;
}

// Any value other than "1", an empty one included, counts as delayed; a row outside the data has
// no badge.
bool IndexStockList::showsDelayBadge(qint64 row) const
{
    const auto& rows = m_model.dataArray();
    return row >= 0 && row < rows.size() && rows.at(row).isRealTime != QLatin1String("1");
}

// Gives the text of a cell and, if asked, its colour. A position outside the table or a row
// without a stock gives an empty text and leaves the colour as it was.
QString IndexStockList::cellText(qint64 column, qint64 row, QColor* colour) const
{
    const auto& rows = m_model.dataArray();
    if (row < 0 || row >= rows.size() || column < 0 || column >= qint64(m_columns->size()) || !rows.at(row).stockModel)
        return QString();
    const QVIndexStockListModel::Row& r = rows.at(row);
    const QVStockModel& stock = *r.stockModel;
    const QString id = (*m_columns)[size_t(column)]->identifier();
    // The sign of the change colours both price and percentage, while code and name take the
    // watchlist colour.
    const double change = qv::textDoubleValue(stock.highAndLowLimited());
    const QColor byChange = change > 0 ? m_ascendColor : change < 0 ? m_descendColor : m_sameColor;
    const QColor byWatchlist = r.isOptional ? m_optionalColor : m_titleColor;
    QColor c = byWatchlist;
    QString text;
    if (id == kIslCode) {
        text = stock.codeShowed();
    } else if (id == kIslName) {
        text = stock.name();
    } else if (id == kIslPrice) {
        c = byChange;
        // Every row's price in its own market's decimals, whatever form its answer sent it in
        // ("212.8" and "3.220" alike are Hong Kong prices of three decimals).
        text = stock.lastPrice();
        bool number = false;
        const double price = text.toDouble(&number);
        // A price that does not parse as a number is shown exactly as it was received.
        if (number)
            text = KLineCommon::floatPriceToString(price, stock.marketType(), stock.stockType(), stock.securityCode());
    } else if (id == kIslPercent) {
        c = byChange;
        // A percentage of two decimals ("+1.00%", not "+1%").
        const QString v = stock.highAndLowLimited().isEmpty() ? QStringLiteral("0") : stock.highAndLowLimited();
        bool number = false;
        const double percent = QString(v).remove(u'%').toDouble(&number);
        // Only the plus sign is added, as a negative number brings its own: "1" becomes "+1.00%",
        // "-0.5" becomes "-0.50%" and an empty value "0.00%". Text that is not a number keeps its
        // form and gets the percent sign.
        text = (change > 0 ? QStringLiteral("+") : QString()) + (number ? qv::fixedText(percent, 2) : v) + QLatin1Char('%');
    } else if (id == kIslCap) {
        c = m_titleColor;
        text = stock.totalMarketCap().isEmpty()
                   ? QStringLiteral("-- ")
                   : KLineCommon::fourSignificantFigures(static_cast<long double>(qv::textDoubleValue(stock.totalMarketCap())));
    } else {
        text = QStringLiteral("--");
    }
    if (colour)
        *colour = c;
    return text;
}

qint64 IndexStockList::numberOfRowsInTableGrid(QVTableGrid*)
{
    return m_model.dataArray().size();
}

qint64 IndexStockList::numberOfColumnsInTableGrid(QVTableGrid*)
{
    return qint64(m_columns->size());
}

QVariant IndexStockList::tableGridObjectValueForColumn(QVTableGrid*, qint64 column, qint64 row)
{
    QColor colour;
    const QString text = cellText(column, row, &colour);
    if (column >= 0 && column < qint64(m_columns->size()) && (*m_columns)[size_t(column)]) {
        QVTableGridCell* cell = (*m_columns)[size_t(column)]->dataCell();
        cell->setTextColor(colour);
        // Only the code column has an image cell, so the cast picks it out without comparing
        // identifiers.
        if (auto* code = dynamic_cast<QVTableGridImageCell*>(cell))
            code->setIsRealTime(showsDelayBadge(row) ? QStringLiteral("0") : QStringLiteral("1"));
    }
    return text;
}

QColor IndexStockList::tableGridBackgroundColorForColumn(QVTableGrid*, qint64, qint64 row)
{
    return row % 2 ? m_oddColor : m_eventColor;
}

QString IndexStockList::tableGridHeaderStringForColumn(QVTableGrid*, qint64 column)
{
    if (column < 0 || column >= qint64(m_columns->size()) || !(*m_columns)[size_t(column)])
        return QString();
    return (*m_columns)[size_t(column)]->title();
}

// ---------------------------------------------------------------- selection, sorting, scrolling

void IndexStockList::tableGridDidChangeSelection(const QVNotification&)
{
    const qv::IndexSet& rows = m_tableGrid->selectedRowIndexes();
    // An emptied selection is not passed on, so the model keeps its last row number and
    // rowsChanged can select it again.
    if (rows.empty())
        return;
    const qint64 row = *rows.begin();
    if (row >= 0 && row <= m_model.dataArray().size())
        m_model.setSelectRow(int(row));
}

void IndexStockList::tableGridDidMouseDoubleClick(QVTableGrid*, QMouseEvent*)
{
    // The row comes from the selection, not from the mouse position; without a selection or a
    // callback nothing happens.
    const qv::IndexSet& rows = m_tableGrid->selectedRowIndexes();
    if (rows.empty() || !m_didSelectStock)
        return;
    const qint64 row = *rows.begin();
    if (row >= 0 && row < m_model.dataArray().size())
        m_didSelectStock(m_model.dataArray().at(row).stockModel);
}

void IndexStockList::tableGridDidClickGridColumn(QVTableGrid*, QVGridColumn* clicked)
{
    // The clicked column takes the direction of the grid's first sort descriptor, or ascending if
    // there is none. It gets priority 0 and the others 1, so the mark moves to it.
    const bool ascending = m_tableGrid->sortDescriptors().isEmpty() || m_tableGrid->sortDescriptors().first().ascending();
    for (const auto& column : *m_columns)
        if (column && column->headerCell())
            column->headerCell()->setSortAscending(column.get() == clicked ? ascending : true,
                                                   column.get() == clicked ? 0 : 1);
    m_tableGrid->reloadData();
}

void IndexStockList::tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>&, qint64)
{
    const QList<QVSortDescriptor>& descriptors = grid->sortDescriptors();
    if (descriptors.isEmpty())
        return;
    // The model does the sorting; the new order comes back to the grid through rowsChanged.
    m_model.sortByColumn(descriptors.first().key(), descriptors.first().ascending());
}

void IndexStockList::gridTableScrollViewBeginScroll(QVTableGrid*, QWidget*)
{
    m_model.setIsScrollViewing(true);
}

// Compares the lower edge of the visible part, in content coordinates, with the height of all
// rows. Half a point of tolerance absorbs rounding: if 50 rows were 20 points high, 999.5 would
// already count as the bottom. An empty list counts as being at the bottom.
bool IndexStockList::scrolledToBottom() const
{
    const QRectF visible = m_tableGrid->visibleRect();
    const double bottom = m_tableGrid->gridToContent(QPointF(visible.left(), visible.top() + visible.height())).y();
    return bottom >= double(m_model.dataArray().size()) * kRowHeight - 0.5;
}

void IndexStockList::gridTableScrollViewScrollDidEnd(QVTableGrid*, QWidget*)
{
    // The model learns together that scrolling has stopped and whether the end of the list was in
    // view.
    m_model.scrollEnded(scrolledToBottom());
}

// Returns the full name only where the name column cuts it. In a column of 81 the text has 81 - 16
// = 65 points, so a name 66 points wide gets a tip and one of 65 does not.
QString IndexStockList::tipAt(const QPointF& gridPoint) const
{
    const qint64 column = m_tableGrid->columnAtPoint(gridPoint);
    const qint64 row = m_tableGrid->rowAtPoint(gridPoint);
    if (column != columnOf(kIslName) || row < 0 || row >= m_model.dataArray().size())
        return QString();
    const QVTableGridCell* cell = (*m_columns)[size_t(column)]->dataCell();
    const QString name = cellText(column, row);
    if (!cell || name.isEmpty())
        return QString();
    // The room the cell draws its text in: the column less its margins of 8 points.
    const double room = std::trunc((*m_columns)[size_t(column)]->currentWidth() - 2 * 8.0);
    return qv::GridTextPainter::shared().size(name, cell->font()).width() > room ? name : QString();
}

bool IndexStockList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tableGrid->viewport() && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The event's position is relative to the viewport while tipAt expects grid coordinates,
        // hence the added offset.
        const QString tip = tipAt(QPointF(help->pos()) + QPointF(m_tableGrid->viewport()->pos()));
        // Without a tip for this place, the one left from an earlier cell has to be taken down.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, m_tableGrid->viewport());
        return true;
    }
    if (watched != m_tableGrid->viewport() || event->type() != QEvent::Wheel)
        return QWidget::eventFilter(watched, event);
    auto* wheel = static_cast<QWheelEvent*>(event);
    // Points from a touch pad, lines (a notch is one) from a mouse wheel.
    const double dy = !wheel->pixelDelta().isNull() ? wheel->pixelDelta().y() : wheel->angleDelta().y() / 120.0;
    const QScrollBar* bar = m_tableGrid->verticalScrollBar();
    const bool atTop = bar->value() <= bar->minimum();
    const bool atBottom = bar->value() >= bar->maximum();
    // The model decides from direction and position whether the list scrolls itself; returning
    // false lets the event go on to the grid.
    if (m_model.shouldScroll(dy, atTop, atBottom))
        return false;
    // The next responder: the host, and up from it until a view takes the event (a sent wheel
    // event is not passed on by itself).
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        // The event is built anew for each ancestor because its local position has to be in that
        // widget's coordinates. The climb ends at the first one that accepts it, or at the window.
        QWheelEvent handOff(w->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(), wheel->pixelDelta(),
                            wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(),
                            wheel->inverted(), wheel->source());
        QCoreApplication::sendEvent(w, &handOff);
        if (handOff.isAccepted() || w->isWindow())
            break;
    }
    // The wheel movement has been offered to the host, so the grid must not scroll by it as well.
    return true;
}
