/*
 * Lists search results in a table of two or three columns and tells its delegate which entry was
 * picked. The model turns the entries into texts with cellText, and the cell delegate asks
 * cellLook for the font, the side to cut and the room of each text. Highlighting and picking are
 * separate paths: a selection change goes through selectionDidChange to m_currentRow and the row
 * views, while clicks and Return go through pickAtEvent to pickRow. setFollowTheme chooses between
 * theme colours and fixed ones, and the backgrounds are put on when the view loads.
 */
#include "ui/search/QVStockSearchResultVc.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/search/SearchDataHandle.h"
#include "ui/common/NameFit.h"
#include "ui/controls/QVScroller.h"
#include "ui/table/QVChosenRow.h"
#include "ui/table/QVTableItemDelegate.h"
#include "ui/table/QVTextRowsTableModel.h"
#include "core/theme/QVAppFont.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr qint64 kIndustryBoard = 7;

// Two reserved codes mark rows that stand for a list of stocks and not for a security. cellText
// shows their name in the code column and leaves their name column empty.
bool isPseudoRow(const QVStockModel& entry)
{
    const QString code = entry.securityCode();
    return code == QVStockSearchResultVc::kAllStockCode || code == QVStockSearchResultVc::kOptionalStockCode;
}

QString nameText(const QVStockModel& entry)
{
    // Indicator and function rows carry their category in the English name, which the
    // display-name rule would show in English: they show their title.
    if (entry.searchType() == SearchDataHandle::Indicator || entry.searchType() == SearchDataHandle::Function) {
        if (!entry.cnName().isEmpty())
            return entry.cnName();
    }
    // The first name that is not empty wins, and "--" stands in when there is none, so the result
    // is never empty. An indicator or function row without a Chinese name also ends up here.
    if (const QString name = entry.name(); !name.isEmpty())
        return name;
    if (!entry.ftName().isEmpty())
        return entry.ftName();
    return QStringLiteral("--");
}

// The list's texts are 12 pixels high; a text too long for its cell takes a smaller step down to
// this size before it is cut.
constexpr int kFontPixels = 12;
constexpr int kLeastFontPixels = 10;

// A security's code is cut at its front: the end of an option's code (call or put and strike)
// tells it from the other contracts of its chain.
bool cutsAtFront(const QVStockModel& entry)
{
    const qint64 kind = entry.searchType();
    return !isPseudoRow(entry) && kind != SearchDataHandle::Indicator && kind != SearchDataHandle::Function
        && kind != SearchDataHandle::Board && kind != SearchDataHandle::OptionChain;
}
} // namespace

// Paints a result cell: its text whole in the list's font or a smaller step, else cut (a
// security's code at its front). The type column's short market name also takes the free room
// at the list's right edge, so "港股市场" reads whole in its 45 points.
class QVStockSearchResultVc::CellDelegate : public QVTableItemDelegate {
public:
    CellDelegate(QVTableView* table, QVStockSearchResultVc* owner) : QVTableItemDelegate(table), m_owner(owner) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        // The look is worked out from the cell's own width, before the rectangle is widened;
        // cellLook adds the growth itself, and passing the widened width would count it twice.
        const CellLook look = m_owner->cellLook(index.row(), index.column(), opt.rect.width(), opt.font);
        opt.font = look.font;
        opt.textElideMode = look.elide;
        opt.rect.adjust(-look.growLeft, 0, look.growRight, 0);
        QVTableItemDelegate::paint(painter, opt, index);
    }

private:
    QVStockSearchResultVc* m_owner;
};

// Decides how a cell's text is painted: first the extra room or the side to cut, then the font
// that fits the room left. The text measured comes from cellText, as does the one the model shows,
// so both must keep using the same column identifier.
QVStockSearchResultVc::CellLook QVStockSearchResultVc::cellLook(int row, int column, int cellWidth,
                                                                const QFont& font) const
{
    CellLook look{font, Qt::ElideRight, 0, 0};
    // A row outside the list or a null entry gets the plain look: the given font, cut at the
    // right, no growth.
    if (row < 0 || row >= m_entries.size() || !m_entries.at(row))
        return look;
    const QVStockModel& entry = *m_entries.at(row);
    const QString id = columnIdentifier(column);
    if (id == kTypeColumn) {
        // From 1 point right of the column's left edge to 4 points into the free room on its right.
        look.growLeft = QVTableItemDelegate::kTextMargin - 1;
        // Capped at kFreeWidth so that the text stays within the strip the columns leave free at
        // the right edge.
        look.growRight = std::min(kFreeWidth, 4 + QVTableItemDelegate::kTextMargin);
    } else if (id == kCodeColumn && cutsAtFront(entry)) {
        look.elide = Qt::ElideLeft;
    }
    // The margins are taken off both sides. For the type column, when the cap does not bite, the
    // growth is 3 more than the two margins, so a 45-point cell has 48 points for its text.
    const int room = cellWidth + look.growLeft + look.growRight - 2 * QVTableItemDelegate::kTextMargin;
    const qv::NameFit fit = qv::fitName(cellText(entry, id), font, room, kLeastFontPixels);
    if (fit.whole) {
        look.font = fit.font;
    } else if (look.elide == Qt::ElideLeft) {
        // A code cut at its front keeps as much of its end as the least step holds.
        qv::setFontPixels(look.font, kLeastFontPixels);
    }
    return look;
}

// The rows of the list, read from the owner's entries.
class QVStockSearchResultVc::Model : public QVTextRowsTableModel {
public:
    // Reads the owner's m_entries directly, so those may only be exchanged inside reset(), as
    // reloadTableViewWithData does.
    explicit Model(QVStockSearchResultVc* owner) : QVTextRowsTableModel(owner), m_owner(owner) {}
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        // Titles as they stand.
        static const char* titles[] = {"代码", "名称", "类型"};
        return section >= 0 && section < 3 ? QString::fromUtf8(titles[section]) : QVariant();
    }
    // Announces all cells as changed while keeping rows and selection, unlike a reset. An empty
    // list has no last index, so it is skipped.
    void refresh()
    {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

protected:
    int textRowCount() const override { return int(m_owner->m_entries.size()); }
    // Fixed by the owner's constructor argument; columnIdentifier follows the same flag, so the
    // two must be changed together.
    int textColumnCount() const override { return m_owner->m_needShowMarketType ? 3 : 2; }
    QString textAt(int row, int column) const override
    {
        const auto& entry = m_owner->m_entries.at(row);
        // A null entry still takes up a row, with empty cells.
        return entry ? cellText(*entry, m_owner->columnIdentifier(column)) : QString();
    }
    QColor textColorAt(int) const override { return m_owner->textColor(); }

private:
    QVStockSearchResultVc* m_owner;
};

QVStockSearchResultVc::QVStockSearchResultVc(bool needShowMarketType, QWidget* parent)
    : QWidget(parent)
    , m_needShowMarketType(needShowMarketType)
{
    m_table = new QVTableView(this);
    m_model = new Model(this);
    m_table->setModel(m_model);
    m_table->setItemDelegate(new CellDelegate(m_table, this));
    // The scroll bar floats over the free room at the right edge instead of narrowing the columns.
    auto* scroller = new QVScroller(Qt::Vertical);
    // The table takes ownership of the scroll bar in setVerticalScrollBar, so it is created
    // without a parent.
    scroller->setScrollerStyle(QVScroller::Overlay);
    m_table->setVerticalScrollBar(scroller);
    m_table->setEventDelegate(this);
    // The table does not take the keyboard focus when clicked, so the focus stays where the user
    // was typing.
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setShowGrid(false);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->horizontalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Lets layoutSubViews shrink the name column down to 0; the header's default minimum would
    // hold it wider and push the type column out.
    m_table->horizontalHeader()->setMinimumSectionSize(0);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
    QFont font = m_table->font();
    qv::setFontPixels(font, kFontPixels);
    m_table->setFont(font);
    m_table->setRowViewFactory([this](int row) { return makeRowView(row); });
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionDidChange(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    // A list that follows the skin takes the new skin's backgrounds too (its rows read theirs at
    // every paint); a kept box would otherwise show the old skin's around them.
    qv::followTheme(this, [this] {
        // Before loading there is nothing to renew, because loadViewIfNeeded applies the
        // backgrounds with the colours of that moment.
        if (m_viewLoaded && m_followTheme)
            applyBackgrounds();
    });

    // Columns at load: the name column takes the rest, at least 60 (80 without the type column).
    const int w = width();
    // First widths only: layoutSubViews sets them again for the real size, and there the name
    // column may go down to 0.
    m_table->setColumnWidth(0, kCodeWidth);
    if (m_needShowMarketType) {
        m_table->setColumnWidth(1, std::max(60, w - kCodeWidth - kTypeWidth - kFreeWidth));
        m_table->setColumnWidth(2, kTypeWidth);
    } else {
        m_table->setColumnWidth(1, std::max(80, w - kCodeWidth - kFreeWidth));
    }
}

QVStockSearchResultVc::~QVStockSearchResultVc() = default;

std::unique_ptr<QVStockSearchResultVc> QVStockSearchResultVc::stockSearchResultVcWithNeedShowMarketType(bool need)
{
    auto list = std::make_unique<QVStockSearchResultVc>(need);
    list->setFollowTheme(true);
    return list;
}

QAbstractScrollArea* QVStockSearchResultVc::scrollView() const
{
    return m_table;
}

// Maps a position to the identifier that cellText and cellLook work with. A column the list lacks
// gives an empty string, for which cellText returns no text.
QString QVStockSearchResultVc::columnIdentifier(int column) const
{
    switch (column) {
    case 0:
        return kCodeColumn;
    case 1:
        return kNameColumn;
    case 2:
        return m_needShowMarketType ? kTypeColumn : QString();
    default:
        return {};
    }
}

QString QVStockSearchResultVc::marketName(qint64 marketType, qint64 stockType)
{
    // Futures are tested first, so they read "期货" whatever their market type is.
    if (CommonTools::isFuturesType(int(stockType)))
        return QVLocalizedString("期货");
    switch (marketType) {
    case 0:
        return QVLocalizedString("港股市场");
    case 1:
        return QVLocalizedString("沪深市场");
    case 2:
        return QVLocalizedString("美股市场");
    case 3:
        return QVLocalizedString("新加坡");
    default:
        // An unlisted market type leaves the name empty, and with it the type column of an
        // ordinary row.
        return QString();
    }
}

// Works out code, name and type from the kind of entry first, then returns the one the column asks
// for. It is static and depends on the entry alone, so the model and cellLook get the same text
// for the same cell.
QString QVStockSearchResultVc::cellText(const QVStockModel& entry, const QString& column)
{
    const bool pseudo = isPseudoRow(entry);
    QString code = entry.codeShowed();
    const QString name = nameText(entry);
    const QString market = marketName(entry.marketType(), entry.stockType());
    QString type;
    switch (entry.searchType()) {
    case SearchDataHandle::Indicator:
    case SearchDataHandle::Function:
        type = entry.enName();
        break;
    case SearchDataHandle::Board:
        // A board shows a description in place of its code: the market name and then the kind,
        // such as "港股市场行业" for market text "港股市场" and stock type 7.
        code = market + (entry.stockType() == kIndustryBoard ? QVLocalizedString("行业") : QVLocalizedString("概念"));
        type = QVLocalizedString("板块");
        break;
    default:
        type = market;
        break;
    }
    if (column == kCodeColumn) {
        // The rows of an option chain carry this fixed label in the code column; their name column
        // is filled as usual.
        if (entry.searchType() == SearchDataHandle::OptionChain)
            return QVLocalizedString("期权链");
        return pseudo ? name : code;
    }
    if (column == kNameColumn)
        return pseudo ? QString() : name;
    if (column == kTypeColumn)
        return type;
    return {};
}

void QVStockSearchResultVc::loadViewIfNeeded()
{
    if (m_viewLoaded)
        return;
    // Also opens the way for the theme callback, which ignores skin changes until this flag is
    // set.
    m_viewLoaded = true;
    // The list's own backgrounds are set at load (and again on a skin switch while it follows the
    // skin).
    applyBackgrounds();
}

void QVStockSearchResultVc::applyBackgrounds()
{
    const QColor bg = backgroundColor();
    // The widget and its table each fill their own background, so both palettes are changed;
    // otherwise the old colour would show around or below the rows.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, bg);
    pal.setColor(QPalette::Base, bg);
    setPalette(pal);
    // A plain QWidget paints the Window colour of its palette only with this switched on.
    setAutoFillBackground(true);
    m_table->setTableBackgroundColor(bg);
    QPalette tablePal = m_table->palette();
    tablePal.setColor(QPalette::Base, bg);
    tablePal.setColor(QPalette::Window, bg);
    m_table->setPalette(tablePal);
}

void QVStockSearchResultVc::showEvent(QShowEvent* event)
{
    // Comes before the base call so that the first paint already has the right backgrounds.
    loadViewIfNeeded();
    QWidget::showEvent(event);
}

void QVStockSearchResultVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSubViews();
}

void QVStockSearchResultVc::layoutSubViews()
{
    if (m_model->columnCount() < 2)
        return;
    const QSizeF size = QSizeF(this->size());
    // Repeated calls at an unchanged size do nothing, unless m_forceLayout asks for one more pass;
    // the flag is used up by that pass.
    if (size == m_currentSize && !m_forceLayout)
        return;
    m_currentSize = size;
    m_forceLayout = false;
    // The name column gets what the fixed columns and the free strip leave over. Without a type
    // column, its width goes to the name.
    const int w = width() - kCodeWidth - (m_needShowMarketType ? kTypeWidth : 0) - kFreeWidth;
    m_table->setColumnWidth(0, kCodeWidth);
    m_table->setColumnWidth(1, std::max(0, w));
    if (m_needShowMarketType)
        m_table->setColumnWidth(2, kTypeWidth);
    // The font step and the cut of a text depend on the column width, so the cells are announced
    // as changed after it is set.
    m_model->refresh();
}

void QVStockSearchResultVc::setFollowTheme(bool follow)
{
    if (follow == m_followTheme)
        return;
    m_followTheme = follow;
    // Only the stored colours change here and nothing is repainted. Row views made later and the
    // next applyBackgrounds pick them up, so a choice made before the first show holds from the
    // start.
    if (follow) {
        m_bgColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg"));
        m_chosenColor = qv::ThemeColor::named(QStringLiteral("kTheme_grid_selected"));
        m_hoverColor = qv::ThemeColor::named(QStringLiteral("kTheme_grid_bottomline"));
        m_textColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    } else {
        m_bgColor = QColor(0xF2, 0xF5, 0xF8);
        m_chosenColor = QColor(0xD9, 0xE9, 0xFC);
        m_hoverColor = QColor(0x7D, 0xC4, 0xFF);
        m_textColor = QColor(0x29, 0x29, 0x29);
    }
}

std::unique_ptr<QVTableRowView> QVStockSearchResultVc::makeRowView(int row)
{
    auto view = std::make_unique<QVTableRowView>(double(kRowHeight), true);
    view->setHoverColor(m_hoverColor);
    view->setSelColor(m_chosenColor);
    // m_currentRow is -1 while nothing is selected, and then no row is chosen.
    const bool chosen = m_currentRow != -1 && row == m_currentRow;
    view->setDefBgColor(m_bgColor);
    view->setIsChoosed(chosen);
    if (chosen)
        view->cleanMousedInState();
    return view;
}

void QVStockSearchResultVc::paintRow(int row, bool chosen)
{
    // Rows without a row view are passed over; makeRowView gives them the current look later.
    QVTableRowView* view = m_table->rowViewAtRow(row, false);
    if (!view)
        return;
    view->setIsChoosed(chosen);
    view->setDefBgColor(m_bgColor);
    if (chosen)
        view->cleanMousedInState();
    m_table->viewport()->update();
}

void QVStockSearchResultVc::reloadTableViewWithData(const std::optional<ModelList>& entries)
{
    // No value and an empty list have the same effect: the table is emptied.
    m_model->reset([&] { m_entries = entries.value_or(ModelList()); });
}

void QVStockSearchResultVc::selectionDidChange()
{
    // The shared helper gets the previous row, the entry count and a way to paint a row; the row
    // it returns becomes m_currentRow, on which the move and enter functions build.
    m_currentRow = qv::chosenrow::followSelection(*m_table, m_currentRow, m_entries.size(),
                                                  [this](int row, bool chosen) { paintRow(row, chosen); });
}

// Moves the highlight without picking: the selection signal updates m_currentRow, and the delegate
// is not called. Rows outside the list are ignored.
void QVStockSearchResultVc::selectTableWithRow(qint64 row)
{
    if (row < 0 || row >= m_entries.size())
        return;
    m_table->selectionModel()->select(m_model->index(int(row), 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_table->scrollTo(m_model->index(int(row), 0));
}

void QVStockSearchResultVc::moveToNextStock()
{
    const qint64 r = m_currentRow;
    // Stops at the end without wrapping: with 5 entries, row 4 stays. With nothing selected (-1)
    // it does nothing, so the first row must be chosen through selectTableWithRow.
    if (r >= 0 && r + 1 < m_entries.size())
        selectTableWithRow(r + 1);
}

void QVStockSearchResultVc::moveToPreStock()
{
    const qint64 r = m_currentRow;
    // Row 0 stays where it is, and -1 is turned away by the same test.
    if (r >= 1 && r < m_entries.size())
        selectTableWithRow(r - 1);
}

// The one place that reports to the delegate. The range check also covers the -1 that rowAt gives
// for a click below the last row.
void QVStockSearchResultVc::pickRow(qint64 row)
{
    if (row < 0 || row >= m_entries.size())
        return;
    if (auto* d = m_delegate.get())
        d->stockItemChangedWithStockItem(m_entries.at(row));
}

// Converted to unsigned, -1 becomes the largest 64-bit number, so the single comparison turns away
// both an unset row and one past the end.
void QVStockSearchResultVc::enterClickEvent()
{
    // -1 picks nothing.
    if (quint64(m_currentRow) < quint64(m_entries.size()))
        pickRow(m_currentRow);
}

void QVStockSearchResultVc::pickAtEvent(QInputEvent* event)
{
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse) {
        enterClickEvent(); // Return in the table
        return;
    }
    // Takes the row under the pointer and not the selected one, so the pick does not depend on
    // whether the selection has already moved.
    pickRow(m_table->rowAt(mouse->position().toPoint().y()));
}

void QVStockSearchResultVc::tableViewDidMouseClick(QVTableView*, QInputEvent* event)
{
    pickAtEvent(event);
}

void QVStockSearchResultVc::tableViewDidMouseDoubleClick(QVTableView*, QInputEvent* event)
{
    pickAtEvent(event);
}

// A right press picks the row just as a left click does; no context menu is opened here.
void QVStockSearchResultVc::tableViewDidRightMouseDown(QVTableView*, QInputEvent* event)
{
    pickAtEvent(event);
}
