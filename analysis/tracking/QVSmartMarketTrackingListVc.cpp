/*
 * Shows the model's tracking events in a four-column grid, fits the columns to their texts and
 * opens a quote card beside the grid on hover. The model drives the view through its hooks, which
 * refit the columns and reload; the grid then pulls texts and colours back through the data source
 * methods, all by way of cellFor. In the other direction, selection and scrolling go to the model
 * and clicks to the delegate. Two delay objects run the card, one filling it and one closing it,
 * and the model's scrolling flag keeps hover events from acting during a scroll.
 */
#include "analysis/tracking/QVSmartMarketTrackingListVc.h"

#include "core/base/QVLocalized.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridCell.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "watchlist/compact/MiniHoverCard.h"
#include "watchlist/compact/QVAppMiniMouseHoverVC.h"
#include "watchlist/compact/QVAppMiniWC.h"
#include "core/theme/QVAppFont.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <tuple>

namespace {

QColor trackingSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// Missing and empty text both become "--", so a cell with no value is not left blank.
QString orDash(const std::optional<QString>& text) { return text && !text->isEmpty() ? *text : QStringLiteral("--"); }

} // namespace

QVSmartMarketTrackingListVc::QVSmartMarketTrackingListVc(QWidget* parent)
    : QWidget(parent), m_columns(std::make_shared<QVGridColumnArray>())
{
    setObjectName(QStringLiteral("QVSmartMarketTrackingListVc"));
    // A replaceable function, like stockLookup below; callers test both before use. The width is
    // that of the primary screen, or 1920 when there is none.
    screenWidth = [] {
        const QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->geometry().width() : 1920;
    };
    stockLookup = [](const QString& code) { return QVDataCenter::shareInstance().getStockWithStockCode(code); };

    m_grid = new QVTableGrid(this);
    m_grid->setObjectName(QStringLiteral("smartTrackingGrid"));
    m_grid->setAllowsMultipleSelection(false);
    m_grid->setAllowHoverState(true);
    m_grid->setHoverStateType(1);
    m_grid->setRowHeight(kRowHeight);
    // Needs the grid and its header, so it comes after the grid is created.
    setupColor();
    // The grid's colours are read from the skin: a skin switch reads them again.
    qv::followTheme(this, [this] {
        setupColor();
        m_grid->update();
    });
    // Columns exist before the data source and delegate are attached, since their callbacks index
    // m_columns.
    setupTableColumns();
    m_grid->setDataSource(this);
    m_grid->setDelegate(this);
    m_grid->setScrollViewDelegate(this);

    auto& hooks = m_model.viewHooks();
    hooks.reloadData = [this] {
        // Fitted first, so the reload lays the rows out with the final widths.
        fitColumns();
        m_grid->reloadData();
    };
    hooks.reloadVisible = [this] {
        // A pushed event whose figures need more room (or a smaller type) refits the columns:
        // the grid is laid out again then, and otherwise only its visible part redrawn.
        if (fitColumns()) {
            m_grid->reloadData();
            return;
        }
        // Widths are unchanged here, but the number of rows may not be, so the grid is told before
        // the partial redraw.
        m_grid->noteNumberOfRowsChanged();
        m_grid->reloadVisibleLimited();
    };
    hooks.selectModel = [this](const QVSmartTrackingPtr& m) { selectTableViewWithModel(m); };

    m_delayHover.setBackBlock([this](const std::shared_ptr<void>& entity) {
        // The static cast checks nothing: an entity handed to m_delayHover must really be a
        // QVStockItem, as tableGridHoverEnterRow supplies.
        if (auto stock = std::static_pointer_cast<QVStockItem>(entity))
            resetHoverItem(*stock);
    });
    m_delayCloseWin.setBackBlock([this](const std::shared_ptr<void>&) {
        if (m_hoverWC && m_hoverWC->isVisible())
            m_hoverWC->close();
    });
}

QVSmartMarketTrackingListVc::~QVSmartMarketTrackingListVc()
{
    // Both delayed blocks capture this, so they are cancelled first. The grid is a child widget
    // and outlives this class's members until the QWidget base is destroyed; detaching it keeps it
    // from calling back into them.
    m_delayHover.cancelDelayAction();
    m_delayCloseWin.cancelDelayAction();
    m_grid->setDataSource(nullptr);
    m_grid->setDelegate(nullptr);
    m_grid->setScrollViewDelegate(nullptr);
    delete m_hoverWC;
    delete m_hoverVC.data();
}

// Colours are cached in members because cellFor and the background callback return them for cells
// as they are drawn. A theme switch therefore has to run this before the grid repaints.
void QVSmartMarketTrackingListVc::setupColor()
{
    m_raiseColor = trackingSkin("kTheme_main_rise");
    m_fallColor = trackingSkin("kTheme_main_fall");
    m_sameColor = trackingSkin("kTheme_main_stop");
    m_bgColor = trackingSkin("kTheme_kmain_bg");
    m_tMainColor = trackingSkin("kTheme_t_main");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, m_bgColor);
    setPalette(p);
    m_grid->setBackgroundColor(m_bgColor);
    m_grid->setGridColor(trackingSkin("kTheme_l_grid"));
    m_grid->setHoverColor(trackingSkin("kTheme_grid_bottomline"));
    m_grid->setSelectedColor(trackingSkin("kTheme_grid_selected"));
    QVTableGridHeaderView* header = m_grid->columnHeaderView();
    header->setBgColor(trackingSkin("kTheme_kmain_bg2"));
    header->setGridColor(trackingSkin("kTheme_f_main"));
    header->setTextColor(m_tMainColor);
    header->setArrowColor(trackingSkin("kTheme_btnc_sort"));
    // The selector matches by object name, so the border depends on the name given in the
    // constructor.
    m_grid->setStyleSheet(QStringLiteral("QVTableGrid#smartTrackingGrid{border:1px solid %1;}").arg(trackingSkin("kTheme_f_main").name()));
}

namespace {
constexpr double kDataColumnWidth = 136;
}

// The 216 is the date's 72, the figures' 136 and 8 points left over; name and type split the rest
// 6 to 5. At a width of 546 the rest is 330, giving 72 + 180 + 150 + 136 = 538, which is 546 less
// 8. Alignment 1 means right, 0 left.
QVariantList QVSmartMarketTrackingListVc::defaultTableInfoes() const
{
    const double w = width();
    const double rest = w - 216;
    auto info = [](const QString& id, const char* title, double width, int alignment) {
        return QVariantMap{{QStringLiteral("identifier"), id},
                           {QStringLiteral("titleKey"), QString::fromUtf8(title)},
                           {QStringLiteral("currentWidth"), width},
                           {QStringLiteral("aligmentKey"), alignment}};
    };
    return {info(kColDate, "时间", 72, 0), info(kColName, "股票名称", rest * 6 / 11, 0),
            info(kColType, "异动类型", rest * 5 / 11, 0), info(kColData, "异动数据", kDataColumnWidth, 1)};
}

// Rebuilds the columns from scratch at their default widths and full type size, then lets
// fitColumns adjust them to the rows already loaded.
void QVSmartMarketTrackingListVc::setupTableColumns()
{
    QVGridColumnArray columns;
    for (const QVariant& v : defaultTableInfoes()) {
        const QVariantMap d = v.toMap();
        const QString id = d.value(QStringLiteral("identifier")).toString();
        auto column = std::make_shared<QVGridColumn>(id);
        column->setHeaderCell(std::make_unique<QVTableGridHeaderCell>());
        column->setDataCell(std::make_unique<QVTableGridCell>());
        column->setTitle(QVLocalizedString(d.value(QStringLiteral("titleKey")).toString()));
        // A list narrower than 216 makes the shares of name and type negative, hence the floor of
        // 0.
        const double width = std::max(0.0, d.value(QStringLiteral("currentWidth")).toDouble());
        // Equal minimum and maximum pin the column at this width.
        column->setMinWidth(width);
        column->setMaxWidth(width);
        column->setCurrentWidth(width);
        column->setColTag(0);
        const Qt::Alignment a = d.value(QStringLiteral("aligmentKey")).toInt() == 1 ? Qt::AlignRight : Qt::AlignLeft;
        column->headerCell()->setAlignment(a | Qt::AlignVCenter);
        column->dataCell()->setAlignment(a | Qt::AlignVCenter);
        QFont font = column->dataCell()->font();
        qv::setFontPixels(font, 12);
        column->dataCell()->setFont(font);
        column->setSortDescriptor(QVSortDescriptor(id, true));
        columns.push_back(std::move(column));
    }
    *m_columns = std::move(columns);
    // Works on the array in m_columns, so it has to follow the assignment above.
    fitColumns();
    m_grid->setGridColumns(m_columns);
    m_grid->reloadData();
}

// Returns whether a width or type size changed, which the reloadVisible hook uses to choose
// between a full reload and a partial redraw. It measures every loaded row, not only the visible
// ones, so scrolling does not uncover a text that was left out.
bool QVSmartMarketTrackingListVc::fitColumns()
{
    // The event type (大笔买入, 快速上涨 ...) tells a buy from a sell in words, not only by colour,
    // so its column and the figures' are as wide as their titles and widest texts; the name takes
    // what is left and ends in an ellipsis when it must.
    if (m_columns->size() != 4)
        return false;
    QStringList types, figures;
    for (qint64 row = 0; row < qint64(m_model.dataArr().size()); ++row) {
        // Columns 2 and 3 are the event type and the figures. Reading them through cellFor
        // measures the same strings that are drawn, the "--" placeholder included.
        for (qint64 column : {2, 3})
            if (const auto cell = cellFor(column, row))
                (column == 2 ? types : figures) << cell->first;
    }
    // The title counts as one more text, so a column is never narrower than its heading, even with
    // no rows. Rounding up keeps a fraction of a point from cutting the last character.
    const auto need = [](const QVGridColumn& c, const QStringList& texts) {
        return std::ceil(std::max(qv::textColumnWidth(c, texts + QStringList{c.title()}), qv::headerTitleWidth(c)));
    };
    QVGridColumn& date = *(*m_columns)[0];
    QVGridColumn& name = *(*m_columns)[1];
    QVGridColumn& type = *(*m_columns)[2];
    QVGridColumn& data = *(*m_columns)[3];
    // The date column is not in the tuple because nothing below changes its width or type.
    const auto before = std::tuple{name.currentWidth(), type.currentWidth(), data.currentWidth(),
                                   qv::fontPixels(data.dataCell()->font()), qv::fontPixels(type.dataCell()->font())};
    const auto setWidth = [](QVGridColumn& column, double w) {
        column.setMinWidth(w);
        column.setMaxWidth(w);
        column.setCurrentWidth(w);
    };
    // The event type's share of the list (its default width), or what its words need.
    const double typeShare = std::round((width() - 216) * 5.0 / 11);
    // Which security moved is the row's point: the name keeps room for four characters. Where the
    // figures and then the event type would take that room (a desktop font wider than the
    // layout's), they step their type down, to 9 points at the least, before the name gives way.
    // Its title beside the sort arrow too.
    const double nameFloor =
        std::max(qv::textColumnWidth(name, {QStringLiteral("股票名称")}), std::ceil(qv::headerTitleWidth(name)));
    // The figures' column is 136 points where that leaves the name its room, and narrower (as
    // wide as its texts) where it does not.
    double dataWidth = 0, typeWidth = 0, room = 0;
    // Always called before need for the same column, so that the measurement is made at the size
    // being tried.
    const auto setPoints = [](QVGridColumn& column, double points) {
        QFont font = column.dataCell()->font();
        qv::setFontPixels(font, points);
        column.dataCell()->setFont(font);
    };
    const double steps[] = {12.0, 11.0, 10.0, 9.0};
    bool fits = false;
    // The figures run through all four sizes before the event type loses a point, and start again
    // at 12 for each smaller type size. The first pair that fits wins, so the type stays as large
    // as possible.
    for (const double typePoints : steps) {
        setPoints(type, typePoints);
        typeWidth = std::max(typeShare, need(type, types));
        room = width() - 8 - date.currentWidth() - typeWidth;
        for (const double points : steps) {
            setPoints(data, points);
            const double needed = need(data, figures);
            // Example: at a width of 330 with a type width of 64, room is 330 - 8 - 72 - 64 = 186.
            // With a name floor of 70, figures needing 100 get min(136, 116) = 116 and the name
            // keeps exactly 70. Figures needing 120 would leave it 66, so the next size is tried.
            dataWidth = std::max(needed, std::min(kDataColumnWidth, room - nameFloor));
            // The assignment inside the condition is intended: fits carries the result out of both
            // loops.
            if ((fits = room - dataWidth >= nameFloor))
                break;
        }
        if (fits)
            break;
    }
    // Still no room at 9 points (a rare long event type such as "区间放量(平)" beside the largest
    // figures): the event type keeps its four characters (a longer one ends in an ellipsis, its
    // colour still telling the direction), then the figures go down to 8 points, the least the
    // grid draws a figure in; the name keeps its four characters whatever comes.
    if (!fits) {
        // The type column is still at 9 points from the last step above. Its width is now measured
        // on one four-character text instead of all the rows' texts, and room must be recomputed
        // from it.
        typeWidth = std::max(typeShare, need(type, {QStringLiteral("大笔买入")}));
        room = width() - 8 - date.currentWidth() - typeWidth;
        for (const double points : {9.0, 8.0}) {
            setPoints(data, points);
            const double needed = need(data, figures);
            dataWidth = std::max(needed, std::min(kDataColumnWidth, room - nameFloor));
            if ((fits = room - dataWidth >= nameFloor))
                break;
        }
        // The figures are cut last. With room 120 and a name floor of 70 they get 50; with room 40
        // they get 0 and the name takes all 40.
        if (!fits)
            dataWidth = std::max(0.0, room - nameFloor);
    }
    // The four columns share the list's width less 8 points, as their default shares do.
    const double nameWidth = std::max(0.0, room - dataWidth);
    for (auto [column, w] : {std::pair{&name, nameWidth}, {&type, typeWidth}, {&data, dataWidth}})
        setWidth(*column, w);
    return before != std::tuple{name.currentWidth(), type.currentWidth(), data.currentWidth(),
                                qv::fontPixels(data.dataCell()->font()), qv::fontPixels(type.dataCell()->font())};
}

void QVSmartMarketTrackingListVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The grid reaches one point past each side.
    m_grid->setGeometry(-1, 0, width() + 2, height());
    // A resize event that repeats the current size keeps the columns as they are; rebuilding
    // reloads the whole grid.
    if (QSizeF(size()) != m_currentSize) {
        m_currentSize = size();
        setupTableColumns();
    }
}

// The one place that decides a cell's text and colour, shared by drawing and by width fitting. A
// row or column out of range, or a null row, gives nullopt.
std::optional<std::pair<QString, QColor>> QVSmartMarketTrackingListVc::cellFor(qint64 column, qint64 row) const
{
    const auto& rows = m_model.dataArr();
    if (row < 0 || row >= rows.size() || column < 0 || column >= qint64(m_columns->size()) || !rows.at(row))
        return std::nullopt;
    const QVSmartTrackingModel& m = *rows.at(row);
    const QString id = (*m_columns)[size_t(column)] ? (*m_columns)[size_t(column)]->identifier() : QString();
    // Side 1 takes the rise colour, 2 the fall colour and 3 the unchanged colour; another value
    // falls back to the main text colour.
    const QColor direction = m.sideType == 1 ? m_raiseColor : m.sideType == 2 ? m_fallColor
                           : m.sideType == 3                  ? m_sameColor
                                                              : m_tMainColor;
    if (id == kColDate)
        return std::pair{orDash(m.date), m_tMainColor};
    if (id == kColName)
        return std::pair{orDash(m.name), m_tMainColor};
    if (id == kColType)
        return std::pair{orDash(m.transactionName), direction};
    if (id == kColData) {
        const bool one = !m.transactionData1.isEmpty(), two = !m.transactionData2.isEmpty();
        // Values "100" and "2.5%" give "100 / 2.5%", and one alone is shown without the slash.
        // Passing both to a single arg() call fills the placeholders in one pass, so a percent
        // sign inside the first value is not taken for a placeholder.
        const QString text = one && two ? QStringLiteral("%1 / %2").arg(m.transactionData1, m.transactionData2)
                           : one        ? m.transactionData1
                           : two        ? m.transactionData2
                                        : QStringLiteral("--");
        return std::pair{text, direction};
    }
    return std::pair{QString(), m_tMainColor};
}

qint64 QVSmartMarketTrackingListVc::numberOfRowsInTableGrid(QVTableGrid*) { return m_model.dataArr().size(); }
qint64 QVSmartMarketTrackingListVc::numberOfColumnsInTableGrid(QVTableGrid*) { return qint64(m_columns->size()); }
qint64 QVSmartMarketTrackingListVc::numberOfFreezedColumnsInTableGrid(QVTableGrid*) { return 0; }

// One data cell object serves all rows of its column, so the text colour has to be set again with
// each value read, or a row would take the colour of the one before.
QVariant QVSmartMarketTrackingListVc::tableGridObjectValueForColumn(QVTableGrid*, qint64 column, qint64 row)
{
    const auto cell = cellFor(column, row);
    if (!cell)
        return {};
    if (QVTableGridCell* c = (*m_columns)[size_t(column)]->dataCell())
        c->setTextColor(cell->second);
    return cell->first;
}

QColor QVSmartMarketTrackingListVc::tableGridBackgroundColorForColumn(QVTableGrid*, qint64, qint64) { return m_bgColor; }

QString QVSmartMarketTrackingListVc::tableGridHeaderStringForColumn(QVTableGrid*, qint64 column)
{
    if (column < 0 || column >= qint64(m_columns->size()) || !(*m_columns)[size_t(column)])
        return {};
    return (*m_columns)[size_t(column)]->title();
}

void QVSmartMarketTrackingListVc::tableGridDidChangeSelection(const QVNotification&)
{
    const qv::IndexSet& rows = m_grid->selectedRowIndexes();
    // An emptied selection leaves the model's current event as it was.
    if (rows.empty())
        return;
    const qint64 row = *rows.begin();
    if (row >= 0 && row < m_model.dataArr().size())
        m_model.setCurrentSelectModel(m_model.dataArr().at(row));
}

// Matches by transactionId, not by pointer, so an event is found even when its row holds a
// different object. The first match wins; without one the grid's selection stays.
void QVSmartMarketTrackingListVc::selectTableViewWithModel(const QVSmartTrackingPtr& model)
{
    if (!model)
        return;
    const auto& rows = m_model.dataArr();
    for (qint64 i = 0; i < rows.size(); ++i)
        if (rows.at(i) && rows.at(i)->transactionId == model->transactionId) {
            m_grid->setSelectedRowIndexes({i});
            return;
        }
}

void QVSmartMarketTrackingListVc::tableGridDidMouseClick(QVTableGrid*, QMouseEvent*)
{
    if (m_delegate)
        m_delegate->listVcMouseClickEvent();
}

// Acts on the selected row, not on the mouse position. If the lookup finds no stock, the
// double-click goes no further.
void QVSmartMarketTrackingListVc::tableGridDidMouseDoubleClick(QVTableGrid*, QMouseEvent*)
{
    const qv::IndexSet& rows = m_grid->selectedRowIndexes();
    if (rows.empty() || !m_delegate)
        return;
    const qint64 row = *rows.begin();
    if (row < 0 || row >= m_model.dataArr().size())
        return;
    const auto stock = stockLookup ? stockLookup(m_model.dataArr().at(row)->securityCode) : nullptr;
    if (stock)
        m_delegate->listVcDoubleClickEventWithSelectItem(*stock);
}

void QVSmartMarketTrackingListVc::gridTableScrollViewBeginScroll(QVTableGrid*, QWidget*)
{
    m_model.setScrolling(true);
}

void QVSmartMarketTrackingListVc::gridTableScrollViewScrollDidEnd(QVTableGrid*, QWidget*)
{
    const qv::GridRowRun run = m_grid->rowsInRect(m_grid->visibleRect());
    scrollEndedWithVisibleRows(run.location, run.length);
}

// Asks for more when fewer than 10 rows remain below the visible ones. With 100 rows loaded, first
// 75 and count 15 make exactly 100 and nothing happens; first 76 makes 101 and loads more. A
// negative first never loads.
void QVSmartMarketTrackingListVc::scrollEndedWithVisibleRows(qint64 first, qint64 count)
{
    m_model.setScrolling(false);
    if (first >= 0 && first + count + 10 > m_model.dataArr().size())
        m_model.requestMoreData();
}

// ---- the quote card

QVAppMiniMouseHoverVC* QVSmartMarketTrackingListVc::mouseHoverVC()
{
    // Created at the first hover and kept. Its two callbacks let the card itself cancel a pending
    // close or ask to be dismissed.
    if (!m_hoverVC)
        m_hoverVC = qv::minihover::makeCardContent([this] { m_delayCloseWin.cancelDelayAction(); },
                                                   [this] { dismissKlineChart(); });
    return m_hoverVC;
}

QVAppMiniWC* QVSmartMarketTrackingListVc::mouseHoverWC()
{
    if (!m_hoverWC)
        m_hoverWC = qv::minihover::makeCardWindow(QSize(kHoverWidth, kHoverHeight), mouseHoverVC());
    return m_hoverWC;
}

bool QVSmartMarketTrackingListVc::hoverWindowVisible() const { return m_hoverWC && m_hoverWC->isVisible(); }

void QVSmartMarketTrackingListVc::setDelayClock(DelayTimeModel::Clock clock)
{
    // Copied for the first and moved into the second, so both delays read the same time source.
    m_delayHover.setClock(clock);
    m_delayCloseWin.setClock(std::move(clock));
}

// Puts the card to the right of the given rectangle, or to its left when it would pass the
// screen's edge. For a card 300 wide on a 1920 screen, a grid at x 1500 and 300 wide ends at 1800;
// 2100 is too far, so the card goes to 1200.
QPoint QVSmartMarketTrackingListVc::hoverOrigin(const QRect& g) const
{
    const int right = g.x() + g.width();
    const int screen = screenWidth ? screenWidth() : 1920;
    return QPoint(right + kHoverWidth > screen ? g.x() - kHoverWidth : right, g.y());
}

void QVSmartMarketTrackingListVc::tableGridHoverEnterRow(QVTableGrid*, qint64 row, qint64 column)
{
    const qint64 count = qint64(m_columns->size());
    if (m_model.isScrolling() || column < 0 || column >= count || row < 0 || row >= m_model.dataArr().size() || count < 4)
        return;
    const QString id = (*m_columns)[size_t(column)]->identifier();
    // Only the name and event type columns open the card; moving onto another column tries to
    // close it.
    if (id != kColName && id != kColType) {
        dismissKlineChart();
        return;
    }
    // The whole grid's rectangle on screen is the anchor, so the card keeps its place while the
    // mouse moves from row to row.
    const QRect onScreen(m_grid->mapToGlobal(QPoint(0, 0)), m_grid->size());
    QVAppMiniWC* wc = mouseHoverWC();
    // Cancelled before the card is placed, or a close still pending from an earlier row could shut
    // it.
    m_delayCloseWin.cancelDelayAction();
    wc->setFrameTopLeftPoint(hoverOrigin(onScreen));
    if (!wc->isVisible())
        wc->showAsChildOf(window());
    const auto stock = stockLookup ? stockLookup(m_model.dataArr().at(row)->securityCode) : nullptr;
    if (!stock)
        return;
    // The delayed call gets its own copy, so it does not depend on the row, which may change
    // before the delay ends.
    auto item = std::make_shared<QVStockItem>(QVStockItem::itemWithItem(*stock));
    qv::minihover::hoverAfterDelay(m_delayHover, item, kShowDelay,
                                   [this](const QVStockItem& shown) { resetHoverItem(shown); });
}

void QVSmartMarketTrackingListVc::tableGridHoverExitRow(QVTableGrid*, qint64, qint64)
{
    // Rows passing under a still mouse during a scroll do not close the card.
    if (!m_model.isScrolling())
        dismissKlineChart();
}

void QVSmartMarketTrackingListVc::resetHoverItem(const QVStockItem& stock)
{
    mouseHoverVC()->setItem(stock);
    mouseHoverWC()->relayoutContentLater(kRelayoutDelay);
}

void QVSmartMarketTrackingListVc::dismissKlineChart()
{
    // The wait check comes first and so runs on every call, even when no card has been created.
    if (m_delayCloseWin.waitedSinceRoundBegan(kCloseDelay) && m_hoverWC && m_hoverWC->isVisible())
        m_hoverWC->close();
}

void QVSmartMarketTrackingListVc::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model.viewWillAppear();
}

void QVSmartMarketTrackingListVc::hideEvent(QHideEvent* event)
{
    m_model.viewWillDisappear();
    dismissKlineChart();
    QWidget::hideEvent(event);
}
