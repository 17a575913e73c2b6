/*
 * Shows past orders and their deals in two stacked grids under a filter box, for one trade type at
 * a time, and hands row actions to a delegate. The rows, date range, sort and paging state live in
 * one qv::HistoryOrderData object; its change signals lead to reloadOrders and reloadDeals, which
 * refit columns and make the grids ask this class for their cells again. Nothing is built until
 * viewDidLoad runs, either directly or through the first refresh. Changing the trade type replaces
 * the data object, the columns and both grids, so pointers to them must not be kept across that
 * call.
 */
#include "trade/orderlist/QVHistoryOrderListVC.h"

#include "core/base/QVLocalized.h"
#include "data/clock/QVTimestamper.h"
#include "data/theme/QVSkinThemeManager.h"
#include "trade/model/orders/OrderSort.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/orderlist/HistoryCellTexts.h"
#include "trade/orders/QVCombSortHeaderCell.h"
#include "trade/orders/QVOrderCombSortVC.h"
#include "trade/rules/QVDealCommonUI.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

QColor color(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// Columns whose width may grow with the listed rows. makeColumns registers them in
// m_rowFittedWidths and fitColumnsToRows does the growing.
const QStringList kFittedToRows{QStringLiteral("stockCode"), QStringLiteral("stockName"), QStringLiteral("statusDesc")};

// These two strings tell which grid a row menu was opened on; rowMenuAction turns them back into a
// grid and a selected row.
const QString kEntrust = QStringLiteral("entrust");
const QString kDeliver = QStringLiteral("deliver");

} // namespace

// The order here must match defaultOrderWidths position by position, because makeColumns pairs the
// two lists by index. Type 3 has 10 columns, type 2 has 9 plus one at the end, and the others have
// 9.
QStringList QVHistoryOrderListVC::defaultOrderIdentifiers(qint64 tradeType)
{
    if (tradeType == 3)
        return {"stockCode", "stockName", "statusDesc", "entrustBs", "validTypeDesc", "entrustPrice",
                "entrustAmount", "businessAmount", "date", "entrustType"};
    QStringList ids{"stockCode", "stockName", "statusDesc", "entrustBs", "entrustPrice",
                    "entrustAmount", "businessAmount", "date", "entrustType"};
    if (tradeType == 2)
        ids << QStringLiteral("beforeAndAfterSupport");
    return ids;
}

// One width in pixels for each identifier of defaultOrderIdentifiers. The count also decides
// whether a saved layout is accepted, so adding or removing a default column makes makeColumns
// drop layouts saved with the old count.
QList<int> QVHistoryOrderListVC::defaultOrderWidths(qint64 tradeType)
{
    if (tradeType == 3)
        return {110, 110, 75, 75, 110, 100, 100, 100, 140, 80};
    QList<int> widths{100, 110, 75, 75, 100, 100, 100, 140, 80};
    if (tradeType == 2)
        widths << 90;
    return widths;
}

// Trade type 3 is tested first and ignores the market. Otherwise seven common columns come first
// and the market picks the fee columns: nine for market 2, seven for the rest.
QStringList QVHistoryOrderListVC::defaultDealIdentifiers(qint64 markType, qint64 tradeType)
{
    if (tradeType == 3)
        return {"stockCode", "stockName", "entrustBs", "businessAmount", "businessPrice", "businessTime"};
    const QStringList head{"stockCode", "stockName", "entrustBs", "businessAmount", "businessPrice",
                           "businessBalance", "businessTime"};
    if (markType == 2)
        return head + QStringList{"faret", "fare0", "fare6", "farex", "fare8", "fare1", "fare2", "fare4", "fare5"};
    return head + QStringList{"fare0", "fare1", "fare2", "fare3", "fare6", "farex", "faret"};
}

// Parallel to defaultDealIdentifiers and branching in the same way. For market 2 the 140 falls on
// the fifth fee, fare8, whose title is the longest.
QList<int> QVHistoryOrderListVC::defaultDealWidths(qint64 markType, qint64 tradeType)
{
    if (tradeType == 3)
        return {60, 110, 45, 70, 70, 140};
    const QList<int> head{100, 110, 45, 70, 70, 110, 140};
    if (markType == 2)
        return head + QList<int>{80, 80, 80, 80, 140, 80, 80, 80, 80};
    return head + QList<int>{80, 80, 80, 80, 80, 80, 80};
}

// Several fee identifiers mean different charges by trade type, so they are resolved in code and
// the rest come from a table. For example, fare1 is 证监会费 for type 2 and 印花税 otherwise. An unknown
// identifier gives an empty title.
QString QVHistoryOrderListVC::columnTitle(const QString& id, qint64 tradeType)
{
    // The table holds untranslated keys and is built once; the translation is looked up at each
    // call, so it is not frozen at first use.
    static const QHash<QString, const char*> kTitles{
        {"stockCode", "代码"},          {"stockName", "名称"},          {"statusDesc", "状态"},
        {"entrustBs", "方向1"},          {"validTypeDesc", "时效"},      {"entrustPrice", "委托价格"},
        {"entrustAmount", "委托数量"},   {"businessPrice", "成交均价"},  {"businessBalance", "成交金额"},
        {"businessAmount", "成交数量"},  {"businessTime", "成交时间"},   {"date", "下单时间"},
        {"entrustType", "订单类型"},     {"beforeAndAfterSupport", "交易时段"},
        {"fare0", "佣金"},               {"fare4", "期权监管费"},        {"fare5", "期权清算费"},
        {"fare6", "平台使用费"},         {"faret", "总成交费用"}};
    const bool us = tradeType == 2, ashare = tradeType == 1;
    const char* key = nullptr;
    if (id == u"fare1")
        key = us ? "证监会费" : "印花税";
    else if (id == u"fare2")
        key = us ? "交易活动费" : ashare ? "经手费" : "交易费";
    else if (id == u"fare3")
        key = ashare ? "过户费" : "交易征费";
    else if (id == u"fare8")
        key = us ? "综合审计追踪监管费" : "交易系统使用费";
    else if (id == u"farex")
        key = ashare ? "证管费" : "交收费";
    else
        key = kTitles.value(id, nullptr);
    return key ? QVLocalizedString(key) : QString();
}

// Used for both the header and the cells, which keeps them lined up. Identifiers in neither list,
// such as prices, quantities and fees, are set to the right so that their digits align.
Qt::Alignment QVHistoryOrderListVC::columnAlignment(const QString& id)
{
    static const QStringList kLeft{"stockCode", "stockName", "statusDesc"};
    static const QStringList kCentre{"entrustBs", "validTypeDesc", "date", "entrustType", "businessTime",
                                     "beforeAndAfterSupport"};
    if (kLeft.contains(id))
        return Qt::AlignLeft | Qt::AlignVCenter;
    if (kCentre.contains(id))
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignRight | Qt::AlignVCenter;
}

QVHistoryOrderListVC* QVHistoryOrderListVC::creatHistoryOrderWithMarketType(qint64 markType, qint64 tradeType,
                                                                           bool isFast, const QVariantList& colmnArray,
                                                                           QWidget* parent)
{
    return new QVHistoryOrderListVC(markType, tradeType, isFast, colmnArray, parent);
}

// Only stores its arguments. The widgets and the data object come later, so the setters called
// before viewDidLoad have to cope with m_data being null.
QVHistoryOrderListVC::QVHistoryOrderListVC(qint64 markType, qint64 tradeType, bool isFast,
                                           const QVariantList& colmnArray, QWidget* parent)
    : QWidget(parent), m_markType(markType), m_tradeType(tradeType), m_isFast(isFast), m_colmnArray(colmnArray)
{
    setObjectName(QStringLiteral("QVHistoryOrderListVC"));
}

// The sort window is created without a parent and its save callback captures this object, so it
// has to be deleted here or it could call into a destroyed view. Deleting a null pointer does
// nothing, so windows that were never opened need no test.
QVHistoryOrderListVC::~QVHistoryOrderListVC()
{
    for (QWidget* w : {static_cast<QWidget*>(m_combSortWindow.data()), static_cast<QWidget*>(m_calendarPrevWindow.data()),
                       static_cast<QWidget*>(m_calendarNextWindow.data()), static_cast<QWidget*>(m_popWindow.data())})
        delete w;
}

// The value is kept as well as passed on, because makeData creates new data objects that must
// start with the same setting.
void QVHistoryOrderListVC::setShieldDataPopWc(bool shield)
{
    m_shield = shield;
    if (m_data)
        m_data->setShieldDataPopWc(shield);
}

// The callback runs at once on an existing data object and again in makeData for each later one,
// so it must bear being run more than once.
void QVHistoryOrderListVC::setDataSetUp(std::function<void(qv::HistoryOrderData&)> setUp)
{
    m_dataSetUp = std::move(setUp);
    if (m_data && m_dataSetUp)
        m_dataSetUp(*m_data);
}

// An installed m_today function overrides the common date source, which lets a caller fix the day
// used for ranges and order cells.
QDate QVHistoryOrderListVC::today() const
{
    return m_today ? m_today() : QVDealCommon::getCurrentDateNumberOfDays(0);
}

// Replaces the data object and carries over the shield flag, the order state and the date texts.
// The stored sort and the code filter are not carried over here: callers run loadStoredSort and
// applyCodeFilter afterwards.
void QVHistoryOrderListVC::makeData()
{
    QVariantMap keptTexts;
    if (m_data) {
        keptTexts = {{"prev", m_data->range().prevText()}, {"next", m_data->range().nextText()}};
        // deleteLater leaves the old object alive until the event loop runs, so it is disconnected
        // first; otherwise a late signal from it would reload the grids on behalf of data no
        // longer shown.
        m_data->disconnect(this);
        m_data->deleteLater();
    }
    m_data = new qv::HistoryOrderData(m_tradeType, today(), this);
    m_data->setShieldDataPopWc(m_shield);
    m_data->setOrderTradeStatus(qv::HistoryOrderData::OrderState(m_orderTradeStatus));
    if (!keptTexts.isEmpty()) {
        m_data->range().setTexts(keptTexts.value("prev").toString(), keptTexts.value("next").toString());
        // Setting the texts is followed by dateSelection here, in viewDidLoad and in
        // serverDayChanged; keep the pair together when adding another place that changes the
        // range.
        m_data->range().dateSelection();
    }
    // Runs before the connections below, so signals raised by the callback do not reach this view.
    if (m_dataSetUp)
        m_dataSetUp(*m_data);
    connect(m_data, &qv::HistoryOrderData::entrustChanged, this, &QVHistoryOrderListVC::reloadOrders);
    connect(m_data, &qv::HistoryOrderData::deliverChanged, this, &QVHistoryOrderListVC::reloadDeals);
    connect(m_data, &qv::HistoryOrderData::tooManyRowsWarning, this, [this](bool deals) {
        emit tooManyRowsWarningShown(deals);
        // A presenter replaces the standard dialog but not the signal, which has already been
        // emitted either way.
        if (m_warningPresenter) {
            m_warningPresenter(deals);
            return;
        }
        QVDealCommonUI::waringPopWcWithTit(
            QVLocalizedString("查询提示"),
            QVLocalizedString("查询结果超过200条，若需查看完整数据请点击数据底部的“加载更多”按钮。"),
            QVLocalizedString("提示"),
            QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVTrade_locked")),
            {QVLocalizedString("确认")});
    });
}

// Builds the screen once, and the order matters. The data object comes first because later steps
// read it, and the grids must exist before updateCombSortTitle, which can lay out all the parts.
// The saved record is applied after that, so it overrides the defaults.
void QVHistoryOrderListVC::viewDidLoad()
{
    if (m_loaded)
        return;
    // Set before the building starts so that a nested call returns at once. From here on
    // layoutParts no longer stops early, and it uses the grids without null checks.
    m_loaded = true;
    connect(&QVTimestamper::shareTimestamper(), &QVTimestamper::serverDayChanged, this,
            [this](const QDate& previous) { serverDayChanged(previous); });
    makeData();
    buildFilterBox();
    m_data->loadStoredSort();
    buildGrids();
    updateCombSortTitle();
    updateOrderHeaders();
    // The saved behaviour: the filter text, the range and the order state.
    if (m_behaviorDict.typeId() == QMetaType::QVariantMap && !m_behaviorDict.toMap().isEmpty()) {
        const QVariantMap record = m_behaviorDict.toMap();
        const QString code = record.value(QStringLiteral("code")).toString();
        if (!code.isEmpty())
            m_searchField->setText(code);
        // Start and end are taken separately: a record with only startDate keeps the default end
        // date.
        QString prev = m_data->range().prevText(), next = m_data->range().nextText();
        if (const QString s = record.value(QStringLiteral("startDate")).toString(); !s.isEmpty())
            prev = s;
        if (const QString e = record.value(QStringLiteral("endDate")).toString(); !e.isEmpty())
            next = e;
        m_data->range().setTexts(prev, next);
        m_orderTradeStatus = record.value(QStringLiteral("secIndex2")).toLongLong();
        // Only 1 and 2 select a state; another number, or a missing entry, which reads as 0, is
        // passed to the data as 0 and titled 全部.
        m_data->setOrderTradeStatus(qv::HistoryOrderData::OrderState(
            m_orderTradeStatus == 1 || m_orderTradeStatus == 2 ? m_orderTradeStatus : 0));
        setStateTitle(QVLocalizedString(m_orderTradeStatus == 1   ? "已完成"
                                        : m_orderTradeStatus == 2 ? "已撤销"
                                                                  : "全部"));
    }
    m_data->range().dateSelection();
    showRange();
    applyCodeFilter();
    layoutParts();
    // Type 3 queries as soon as the view is built. The other types wait for a call to
    // refreshHistoryOrderListVC.
    if (m_tradeType == 3)
        refreshHistoryOrderListVC(true);
}

// Moves the range to the new day only if it still equals the default range of the previous day. A
// range the user picked differs in at least one text and is left alone.
void QVHistoryOrderListVC::serverDayChanged(const QDate& previous)
{
    if (!m_loaded || !m_data)
        return;
    qv::HistoryRange& range = m_data->range();
    const qv::HistoryRange old = qv::HistoryRange::defaultRange(previous);
    if (range.prevText() != old.prevText() || range.nextText() != old.nextText())
        return;
    const qv::HistoryRange fresh = qv::HistoryRange::defaultRange(today());
    range.setTexts(fresh.prevText(), fresh.nextText());
    range.dateSelection();
    showRange();
    // A hidden view gets the new dates but sends no query; its rows stay as they were until the
    // next refresh.
    if (isVisible())
        refreshHistoryOrderListVC(true);
}

// Switches a built view to another market by rebuilding the data, columns and grids. Before the
// view is built only the numbers are stored, and viewDidLoad uses them later.
void QVHistoryOrderListVC::setTradeType(qint64 tradeType)
{
    if (tradeType == m_tradeType)
        return;
    m_tradeType = tradeType;
    // Type 3 leaves the earlier market in place. That does no harm to the deal columns, because
    // their defaults test the trade type first.
    if (tradeType == 0 || tradeType == 1 || tradeType == 2)
        m_markType = tradeType;
    if (!m_loaded)
        return;
    closeGroupSortWindow();
    m_colmnArray.clear(); // the saved widths belong to the other market's columns
    makeData();
    m_data->loadStoredSort();
    buildGrids();
    updateCombSortTitle();
    updateOrderHeaders();
    applyCodeFilter();
    layoutParts();
}

// Builds the columns of one grid, from a saved layout if it fits and otherwise from the defaults.
// Entry 0 of m_colmnArray is for orders and entry 1 for deals, each being a list of identifiers
// followed by a list of widths.
std::shared_ptr<QVGridColumnArray> QVHistoryOrderListVC::makeColumns(bool orders)
{
    QStringList ids = orders ? defaultOrderIdentifiers(m_tradeType) : defaultDealIdentifiers(m_markType, m_tradeType);
    QList<int> widths = orders ? defaultOrderWidths(m_tradeType) : defaultDealWidths(m_markType, m_tradeType);
    // Copies are kept because ids and widths may be replaced by a saved layout in another order,
    // while the later steps still need each column's default width.
    const QStringList defaultIds = ids;
    const QList<int> defaultWidths = widths;
    // A saved layout stands only with as many widths as the defaults.
    const QVariantList saved = m_colmnArray.value(orders ? 0 : 1).toList();
    if (saved.size() >= 2) {
        const QStringList savedIds = saved[0].toStringList();
        const QStringList savedWidths = saved[1].toStringList();
        // The counts must agree with each other and with the defaults. For type 2 orders there are
        // 10 defaults, so a layout saved with 9 widths is ignored as a whole, identifiers
        // included.
        if (!savedWidths.isEmpty() && savedWidths.size() == widths.size() && savedIds.size() == savedWidths.size()) {
            ids = savedIds;
            widths.clear();
            // Widths are read as decimals and cut to whole pixels, so 86.7 becomes 86.
            for (const QString& w : savedWidths)
                widths.append(int(w.toDouble()));
        }
    }
    auto array = std::make_shared<QVGridColumnArray>();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const QString id = ids[i];
        const int width = widths.value(i, 86);
        auto column = std::make_shared<QVGridColumn>(id);
        const QString title = columnTitle(id, m_tradeType);
        column->setTitle(title);
        column->setCurrentWidth(width);
        // The user may drag from 20 pixels below the starting width to 100 above it, for example
        // 55 to 175 for a width of 75, unless the widening below changes these limits.
        column->setMaxWidth(width + 100);
        column->setMinWidth(std::max(0, width - 20));
        auto header = std::make_unique<QVCombSortHeaderCell>();
        header->setStringValue(title);
        header->setAlignment(columnAlignment(id));
        // Second argument 0 marks a column as sorted and 1 as unsorted, as in updateOrderHeaders
        // and updateDealHeaders. The time column starts marked; for orders updateOrderHeaders soon
        // replaces this with the stored sort.
        const bool newest = (orders && id == u"date") || (!orders && id == u"businessTime");
        header->setSortAscending(true, newest ? 0 : 1);
        column->setHeaderCell(std::move(header));
        auto cell = std::make_unique<QVTableGridCell>();
        // The font is set on the data cell before any measuring, because the width helpers below
        // receive only the column and must find its header and cell in place.
        QFont f = QApplication::font();
        qv::setFontPixels(f, 12);
        cell->setFont(f);
        cell->setAlignment(columnAlignment(id));
        column->setDataCell(std::move(cell));
        // Prices, quantities, amounts and times whole at their widest, the order type's names and
        // the title whole.
        const qsizetype d = defaultIds.indexOf(id);
        const qv::TradeGrid grid = orders ? qv::TradeGrid::HistoryOrders : qv::TradeGrid::HistoryDeals;
        const double words = id == u"entrustType" ? qv::textColumnWidth(*column, qv::ordercells::orderTypeTexts(m_tradeType)) : 0;
        qv::widenToWidestValue(*column, d >= 0 ? defaultWidths.value(d) : -1.0,
                               std::max({qv::headerTitleWidth(*column), words,
                                         qv::numberColumnWidth(*column, qv::tradeColumnPatterns(id, m_tradeType, grid))}));
        // Codes, names and states have no fixed form: a column the user left at its default
        // width follows the widest of the rows it lists.
        if (d >= 0 && std::abs(width - defaultWidths.value(d)) < 1 && kFittedToRows.contains(id))
            m_rowFittedWidths.insert(column.get(), column->currentWidth());
        array->push_back(column);
    }
    return array;
}

// Deletes the old grids and buttons, if there are any, and creates new ones from the current trade
// type. m_data must already exist, because updateLoadMore and the row callbacks read it.
void QVHistoryOrderListVC::buildGrids()
{
    delete m_orderGrid;
    delete m_dealGrid;
    delete m_loadMoreOrders;
    delete m_loadMoreDeals;
    auto setUp = [this](QVTableGrid* grid) {
        // Reached by a click, not by Tab: the grid takes Tab itself to step to the next cell, so
        // a grid on the keyboard's way through the window would hold it there.
        grid->setFocusPolicy(Qt::ClickFocus);
        grid->setDataSource(this);
        grid->setDelegate(this);
        grid->setRowHeight(24);
        grid->setAllowHoverState(true);
        grid->setHoverStateType(1);
        grid->setAllowsMultipleSelection(false);
        grid->setBackgroundColor(color("kTheme_kmain_bg"));
        grid->setHoverColor(color("kTheme_grid_bottomline"));
        grid->setSelectedColor(color("kTheme_grid_selected"));
        grid->setGridColor(color("kTheme_l_grid"));
        // Needed on a rebuild: a child widget added to a parent that is already visible stays
        // hidden until it is shown.
        grid->show();
    };
    // The member is assigned before setUp installs the data source, because the callbacks tell the
    // two lists apart by comparing the grid with m_orderGrid.
    m_orderGrid = new QVTableGrid(this);
    m_orderColumns = makeColumns(true);
    m_orderGrid->setGridColumns(m_orderColumns);
    setUp(m_orderGrid);
    // Only the order grid reports right clicks on its header, which is why
    // gridHeaderDidRightClicked reads the order columns without asking which grid it was.
    m_orderGrid->columnHeaderView()->setDelegate(this);
    m_dealGrid = new QVTableGrid(this);
    m_dealColumns = makeColumns(false);
    m_dealGrid->setGridColumns(m_dealColumns);
    setUp(m_dealGrid);
    // Tag 0 stands for orders and 1 for deals, and is passed through to the data object. The
    // buttons take no focus, so clicking one leaves the keyboard where it was.
    auto loadMore = [this](int tag) {
        auto* b = new QPushButton(QVLocalizedString("加载更多..."), this);
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, tag] { clickLoadMoreAction(tag); });
        // Futures lists page without a strip: only their first page is reached.
        b->setVisible(m_tradeType != 3);
        return b;
    };
    m_loadMoreOrders = loadMore(0);
    m_loadMoreDeals = loadMore(1);
    updateLoadMore();
    m_orderGrid->reloadData();
    m_dealGrid->reloadData();
}

void QVHistoryOrderListVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

// Stacks the filter box, order grid, order button, deal grid and deal button. If the height were
// 600, the box 40 and each strip 30, 500 would remain: the order grid takes 40 to 290, its button
// ends at 320, the deal grid ends at 570 and its button fills the rest.
void QVHistoryOrderListVC::layoutParts()
{
    // Resize events can arrive before viewDidLoad, when none of the parts exist.
    if (!m_loaded)
        return;
    const int w = width(), h = height();
    const bool oneLine = filterBoxHeight() == kFilterBoxHeight;
    m_filterRows->setDirection(oneLine ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_filterRows->setSpacing(oneLine ? 16 : 6);
    const int top = filterBoxHeight();
    m_filterBox->setGeometry(0, 0, w, top);
    const int strip = m_tradeType == 3 ? 0 : kLoadMoreHeight;
    // Clamped at zero so that a very low window does not give the grids a negative height. An odd
    // pixel goes to the deal grid: 501 is split into 250 and 251.
    const int rest = std::max(0, h - top - 2 * strip);
    const int orders = rest / 2;
    m_orderGrid->setGeometry(0, top, w, orders);
    m_loadMoreOrders->setGeometry(0, top + orders, w, strip);
    m_dealGrid->setGeometry(0, top + orders + strip, w, rest - orders);
    m_loadMoreDeals->setGeometry(0, h - strip, w, strip);
}

// Chooses one or two lines by comparing the width with what both rows need side by side. It uses
// minimum sizes, not the present direction, so switching to two lines cannot change the answer and
// make the layout flip back and forth.
int QVHistoryOrderListVC::filterBoxHeight() const
{
    if (!m_filterRows)
        return kFilterBoxHeight;
    const QMargins m = m_filterRows->contentsMargins();
    // The 16 is the one-line spacing set in layoutParts; the two must change together.
    const int oneLine = m.left() + m_rangeRow->minimumSize().width() + 16 + m_filtersRow->minimumSize().width() + m.right();
    return width() >= oneLine ? kFilterBoxHeight : 2 * kFilterBoxHeight - 4;
}

void QVHistoryOrderListVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), color("kTheme_kmain_bg"));
    // Draws a one-pixel line at the lower edge of the filter area, so it moves down when the
    // filters need two lines.
    p.fillRect(QRect(0, filterBoxHeight() - 1, width(), 1), color("kTheme_f_main"));
}

// The order rows as the grid shows them. Row numbers in this class index this list, not the
// unfiltered one in m_data, so a lookup by row has to go through here. The list is fetched anew at
// each call, and a row number is good only until the data or the filter text changes.
QList<UserTradeModel> QVHistoryOrderListVC::entrustRows() const
{
    if (!m_data)
        return {};
    // The search field may not exist yet. Text made only of spaces is trimmed to nothing and does
    // not filter.
    const QString text = m_searchField ? m_searchField->text().trimmed() : QString();
    if (m_tradeType != 3 || text.isEmpty())
        return m_data->entrustList();
    // Futures pages are filtered here, by code or name, ignoring case and accents.
    QList<UserTradeModel> out;
    for (const UserTradeModel& row : m_data->entrustList())
        if (row.stockCode().contains(text, Qt::CaseInsensitive) || row.stockName().contains(text, Qt::CaseInsensitive))
            out.append(row);
    return out;
}

// The deal counterpart of entrustRows, with the same filter rule; deal row numbers index this
// list.
QList<UserTradeModel> QVHistoryOrderListVC::deliverRows() const
{
    if (!m_data)
        return {};
    const QString text = m_searchField ? m_searchField->text().trimmed() : QString();
    if (m_tradeType != 3 || text.isEmpty())
        return m_data->deliverList();
    QList<UserTradeModel> out;
    for (const UserTradeModel& row : m_data->deliverList())
        if (row.stockCode().contains(text, Qt::CaseInsensitive) || row.stockName().contains(text, Qt::CaseInsensitive))
            out.append(row);
    return out;
}

// Widens the registered columns to the widest text now listed and never narrows them, so columns
// do not jump as pages come and go. Starting at 100, a widest text of 127.2 gives 128, and later
// shorter rows leave it there. If the user then drags it to 150, it no longer matches the stored
// 128 and is left alone from then on.
void QVHistoryOrderListVC::fitColumnsToRows(bool orders)
{
    const std::shared_ptr<QVGridColumnArray>& columns = orders ? m_orderColumns : m_dealColumns;
    if (!columns)
        return;
    const QList<UserTradeModel> rows = orders ? entrustRows() : deliverRows();
    for (const auto& column : *columns) {
        const auto fitted = m_rowFittedWidths.find(column.get());
        if (fitted == m_rowFittedWidths.end() || std::abs(column->currentWidth() - fitted.value()) > 0.5)
            continue; // resized by the user since
        const QString id = column->identifier();
        QStringList texts;
        for (const UserTradeModel& row : rows)
            texts << (orders ? qv::historycells::orderCell(row, id, m_tradeType, today())
                             : qv::historycells::dealCell(row, id, m_tradeType))
                         .text;
        const double fit = std::ceil(qv::textColumnWidth(*column, texts));
        if (fit > column->currentWidth()) {
            // The maximum is raised first so that the new width lies within it, with 100 pixels
            // left for dragging.
            column->setMaxWidth(std::max(column->maxWidth(), fit + 100));
            column->setCurrentWidth(fit);
            // Remembers the width set here; without this the next call would take it for a change
            // made by the user.
            fitted.value() = fit;
        }
    }
}

// Fits the columns before reloading, so the grid draws with the new widths. It may be called
// before the grids exist, in which case it does nothing.
void QVHistoryOrderListVC::reloadOrders()
{
    if (!m_orderGrid)
        return;
    fitColumnsToRows(true);
    m_orderGrid->reloadData();
    const qint64 n = entrustRows().size();
    // The selection is restored by row number, not by order, so after a new sort the highlight
    // stays at the same position. A number past the end selects nothing but is kept.
    if (m_entrustSelRow >= 0 && m_entrustSelRow < n)
        m_orderGrid->setSelectedRowIndexes({m_entrustSelRow});
    updateLoadMore();
}

// Works like reloadOrders, with the deal columns and the selected deal row.
void QVHistoryOrderListVC::reloadDeals()
{
    if (!m_dealGrid)
        return;
    fitColumnsToRows(false);
    m_dealGrid->reloadData();
    const qint64 n = deliverRows().size();
    if (m_deliverSelRow >= 0 && m_deliverSelRow < n)
        m_dealGrid->setSelectedRowIndexes({m_deliverSelRow});
    updateLoadMore();
}

// Sets each button's text and colour from its list's load state. The button stays enabled even
// when all rows are loaded.
void QVHistoryOrderListVC::updateLoadMore()
{
    auto style = [](QPushButton* b, bool done) {
        if (!b)
            return;
        b->setText(QVLocalizedString(done ? "已加载完毕" : "加载更多..."));
        // The colour is written into the style sheet as a fixed value, so it changes only when
        // this runs again.
        b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:%1;}")
                             .arg(color(done ? "kTheme_t_gray" : "kTheme_t_link").name()));
    };
    style(m_loadMoreOrders, m_data->entrustLoadState() == qv::HistoryOrderData::LoadState::Done);
    style(m_loadMoreDeals, m_data->deliverLoadState() == qv::HistoryOrderData::LoadState::Done);
}

// The entry point for loading rows. The first call builds the view if that has not happened, so
// callers need not call viewDidLoad themselves.
void QVHistoryOrderListVC::refreshHistoryOrderListVC(bool force)
{
    if (!m_loaded)
        viewDidLoad();
    m_data->refreshHistoryOrderListVC(force);
}

void QVHistoryOrderListVC::clickLoadMoreAction(int tag)
{
    m_data->clickLoadMoreAction(tag);
    updateLoadMore();
}

// ---- Grids

qint64 QVHistoryOrderListVC::numberOfRowsInTableGrid(QVTableGrid* grid)
{
    if (grid == m_orderGrid)
        return entrustRows().size();
    if (grid == m_dealGrid)
        return deliverRows().size();
    return 0;
}

// Freezes the first two positions, whichever columns stand there. By default they are the code and
// the name; a saved layout may put others first.
qint64 QVHistoryOrderListVC::numberOfFreezedColumnsInTableGrid(QVTableGrid*)
{
    return 2;
}

// One cell object serves a whole column, so the row is ignored here; what differs between rows
// comes from tableGridObjectValueForColumn.
QVTableGridCell* QVHistoryOrderListVC::tableGridDataCellForColumn(QVTableGrid* grid, qint64 column, qint64)
{
    const auto& columns = grid == m_orderGrid ? m_orderColumns : m_dealColumns;
    if (!columns || column < 0 || column >= qint64(columns->size()))
        return nullptr;
    return (*columns)[size_t(column)]->dataCell();
}

// Supplies text, colour and alignment for one cell. Both indexes are checked because the filter
// can shorten the list after the grid has counted its rows; an index out of range gives an empty
// value.
QVariant QVHistoryOrderListVC::tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row)
{
    const bool orders = grid == m_orderGrid;
    const auto& columns = orders ? m_orderColumns : m_dealColumns;
    if (!columns || column < 0 || column >= qint64(columns->size()))
        return {};
    const QList<UserTradeModel> rows = orders ? entrustRows() : deliverRows();
    if (row < 0 || row >= rows.size())
        return {};
    const QString id = (*columns)[size_t(column)]->identifier();
    const qv::ordercells::CellText cell = orders ? qv::historycells::orderCell(rows[row], id, m_tradeType, today())
                                                 : qv::historycells::dealCell(rows[row], id, m_tradeType);
    qv::GridText text;
    text.text = cell.text;
    // An empty colour name means the cell has no colour of its own and takes the main text colour.
    text.color = cell.colorName.isEmpty() ? color("kTheme_t_main")
                                          : QVSkinThemeManager::shareSkinManager().colorForName(cell.colorName);
    text.alignment = columnAlignment(id);
    return QVariant::fromValue(text);
}

QColor QVHistoryOrderListVC::tableGridBackgroundColorForColumn(QVTableGrid*, qint64, qint64 row)
{
    // Alternates by row: 0, 2 and 4 take kTheme_grid_item_ex, 1, 3 and 5 take kTheme_grid_item.
    return color(row % 2 == 1 ? "kTheme_grid_item" : "kTheme_grid_item_ex");
}

double QVHistoryOrderListVC::tableGridSetWidthForColumn(QVTableGrid* grid, qint64 column)
{
    const auto& columns = grid == m_orderGrid ? m_orderColumns : m_dealColumns;
    if (!columns || column < 0 || column >= qint64(columns->size()))
        return 86;
    return (*columns)[size_t(column)]->currentWidth();
}

// Builds a key from the row's contents instead of its position. The business time is included so
// that deals of one order with different times get different keys. A row that is no longer listed
// has no key.
std::optional<QString> QVHistoryOrderListVC::tableGridKeyForRow(QVTableGrid* grid, qint64 row)
{
    const QList<UserTradeModel> rows = grid == m_orderGrid ? entrustRows() : deliverRows();
    if (row < 0 || row >= rows.size())
        return std::nullopt;
    const UserTradeModel& r = rows[row];
    return r.entrustId() + QLatin1Char('/') + r.queryParamStr() + QLatin1Char('/') + r.businessTime();
}

bool QVHistoryOrderListVC::tableGridShouldEditColumn(QVTableGrid*, qint64, qint64)
{
    return false;
}

// Remembers the clicked row for later reloads and menu actions. If nothing is selected the earlier
// row is kept, and m_clickBlock runs in either case.
void QVHistoryOrderListVC::tableGridDidMouseClick(QVTableGrid* grid, QMouseEvent*)
{
    const auto& rows = grid->selectedRowIndexes();
    const qint64 row = rows.empty() ? -1 : *rows.begin();
    const qint64 count = numberOfRowsInTableGrid(grid);
    if (row >= 0 && row < count)
        (grid == m_orderGrid ? m_entrustSelRow : m_deliverSelRow) = row;
    if (m_clickBlock)
        m_clickBlock(this);
}

// Selects the row and fills the order ticket with direction 2, the same value the menu's 卖出 entry
// sends.
void QVHistoryOrderListVC::tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event)
{
    // The mouse position is relative to the viewport, while rowAtPoint is given a point in the
    // grid, so it is converted first. A point outside the rows is rejected below.
    const qint64 row = grid->rowAtPoint(grid->viewport()->mapTo(grid, event->position().toPoint()));
    if (row < 0 || row >= numberOfRowsInTableGrid(grid))
        return;
    (grid == m_orderGrid ? m_entrustSelRow : m_deliverSelRow) = row;
    fillOrderTicket(grid, row, 2);
}

// Opens the buy, sell and quote menu for the row under the pointer, except in fast mode. The row
// is stored and selected first, because rowMenuAction reads the stored row and not the pointer
// position.
void QVHistoryOrderListVC::tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event)
{
    if (m_isFast)
        return;
    const QPoint at = grid->viewport()->mapTo(grid, event->position().toPoint());
    const qint64 row = grid->rowAtPoint(at);
    if (row < 0 || row >= numberOfRowsInTableGrid(grid))
        return;
    (grid == m_orderGrid ? m_entrustSelRow : m_deliverSelRow) = row;
    m_identify = grid == m_orderGrid ? kEntrust : kDeliver;
    m_menuRow = row;
    grid->setSelectedRowIndexes({row});
    if (m_rowMenu)
        m_rowMenu->deleteLater();
    m_rowMenu = new QMenu(this);
    const char* titles[] = {"买入", "卖出", "查看报价"};
    for (int tag = 0; tag < 3; ++tag) {
        QAction* action = m_rowMenu->addAction(QVLocalizedString(titles[tag]));
        action->setData(m_identify);
        // Copied into the handler so that it keeps acting on the grid the menu was opened on, even
        // if m_identify changes later.
        const QString identify = m_identify;
        connect(action, &QAction::triggered, this, [this, tag, identify] { rowMenuAction(tag, identify); });
    }
    m_rowMenu->popup(event->globalPosition().toPoint());
}

// Tags 0 and 1 become directions 1 and 2 for the order ticket; tag 2 asks the delegate to look up
// the stock.
void QVHistoryOrderListVC::rowMenuAction(int tag, const QString& identify)
{
    QVTableGrid* grid = identify == kEntrust ? m_orderGrid : m_dealGrid;
    const qint64 row = identify == kEntrust ? m_entrustSelRow : m_deliverSelRow;
    // The row is checked again because the list may have been reloaded or filtered while the menu
    // was open.
    if (row < 0 || row >= numberOfRowsInTableGrid(grid))
        return;
    if (tag == 0 || tag == 1) {
        fillOrderTicket(grid, row, tag + 1);
        return;
    }
    const UserTradeModel model = (identify == kEntrust ? entrustRows() : deliverRows())[row];
    if (m_delegate)
        m_delegate->historyOrderSearchStockMarket(this, QVDealCommon::getDealStockDataType(model, int(m_tradeType)));
}

// Packs the row's stock, the direction and the trade type into a map for the delegate. Direction 1
// buys and 2 sells, as the menu entries use them. Without a delegate, or with a row that is gone,
// nothing happens.
void QVHistoryOrderListVC::fillOrderTicket(QVTableGrid* grid, qint64 row, int direction)
{
    const QList<UserTradeModel> rows = grid == m_orderGrid ? entrustRows() : deliverRows();
    if (row < 0 || row >= rows.size() || !m_delegate)
        return;
    const QVStockItem stock = QVDealCommon::getDealStockDataType(rows[row], int(m_tradeType));
    m_delegate->mouseRightFillPlaceOrderInfo({{QStringLiteral("kStockItemKey"), QVariant::fromValue(stock)},
                                              {QStringLiteral("kStockDireKey"), direction},
                                              {QStringLiteral("kStockDealAllKey"), false},
                                              {QStringLiteral("kStockTradeTypeKey"), m_tradeType}});
}

void QVHistoryOrderListVC::tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* column)
{
    if (!column)
        return;
    if (grid == m_orderGrid) {
        // The sort window is given the entries when it opens, so header clicks are ignored while
        // it is visible; otherwise the two could show different sorts.
        if (m_combSortWindow && m_combSortWindow->isVisible())
            return;
        // The result decides whether the titles and headers are redrawn; on false the click leaves
        // the view as it was.
        if (m_data->clickOrderHeader(column->identifier())) {
            updateCombSortTitle();
            updateOrderHeaders();
        }
    } else if (m_data->clickDealHeader(column->identifier())) {
        updateDealHeaders();
    }
}

// Changes the order sort through a right click, under the same rule as a left click: not while the
// sort window is open. The column index is checked against m_orderColumns before use.
void QVHistoryOrderListVC::gridHeaderDidRightClicked(QVTableGridHeaderView*, qint64 column)
{
    if ((m_combSortWindow && m_combSortWindow->isVisible()) || column < 0 || column >= qint64(m_orderColumns->size()))
        return;
    m_data->rightClickOrderHeader((*m_orderColumns)[size_t(column)]->identifier());
    updateCombSortTitle();
    updateOrderHeaders();
}

bool QVHistoryOrderListVC::gridHeaderShouldDisplayRightMenu(QVTableGridHeaderView*, qint64)
{
    // The header's own menu is turned off because a right click already acts on the sort.
    return false;
}

// Moving a column is reported exactly like resizing one, without saying which grid changed, so the
// delegate has to treat both layouts as possibly changed.
void QVHistoryOrderListVC::tableGridDidMoveColumns(const QVNotification&)
{
    if (m_delegate)
        m_delegate->historyOrderDidAdjustColumnWidthAndLocation();
}

void QVHistoryOrderListVC::tableGridResizeColumnWithIndex(QVTableGrid*, qint64)
{
    if (m_delegate)
        m_delegate->historyOrderDidAdjustColumnWidthAndLocation();
}

// Clears all the order headers, then marks the sorted ones with their rank. With date first and
// stockCode second, date shows 1, stockCode shows 2 and the rest show 0. Finally it reloads the
// rows so that they agree with the headers.
void QVHistoryOrderListVC::updateOrderHeaders()
{
    if (!m_orderColumns)
        return;
    const QVariantList entries = m_data->combSortArray();
    for (const auto& column : *m_orderColumns) {
        // The cast relies on makeColumns having given each column a QVCombSortHeaderCell; another
        // header type there would make this undefined behaviour.
        auto* cell = static_cast<QVCombSortHeaderCell*>(column->headerCell());
        cell->setSequenceNumber(0);
        cell->setSortAscending(true, 1);
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QVariantMap e = entries[i].toMap();
        for (const auto& column : *m_orderColumns) {
            if (column->identifier() == e.value(QStringLiteral("identifier")).toString()) {
                auto* cell = static_cast<QVCombSortHeaderCell*>(column->headerCell());
                cell->setSequenceNumber(i + 1);
                // The header takes the opposite of isAsc: an ascending entry is passed as false.
                cell->setSortAscending(!e.value(QStringLiteral("isAsc")).toBool(), 0);
            }
        }
    }
    m_orderGrid->columnHeaderView()->update();
    reloadOrders();
}

// Deals sort by a single key, so at most the columns with that identifier are marked and no rank
// is shown.
void QVHistoryOrderListVC::updateDealHeaders()
{
    const QString key = m_data->dealSort().sortKey1();
    for (const auto& column : *m_dealColumns) {
        if (column->identifier() == key)
            column->headerCell()->setSortAscending(m_data->dealSort().headerAscending(key), 0);
        else
            column->headerCell()->setSortAscending(true, 1);
    }
    m_dealGrid->columnHeaderView()->update();
    reloadDeals();
}

// Shows the number of sort entries on the button, so two entries read 组合排序(2项) and none leaves the
// plain title. The clear button is visible only while there is something to clear.
void QVHistoryOrderListVC::updateCombSortTitle()
{
    const qsizetype n = m_data->combSortArray().size();
    QString title = QVLocalizedString("组合排序");
    // The translated text carries a C-style %ld, which QString::arg does not recognise, so it is
    // replaced by hand.
    if (n > 0)
        title += QVLocalizedString("(%ld项)").replace(QStringLiteral("%ld"), QString::number(n));
    m_combSortBtn->setText(title);
    m_combSortBtn->adjustSize();
    m_clearSortBtn->setVisible(n > 0);
    // The new text can change the width the filter rows need, and so whether they fit on one line.
    if (m_filterBox)
        layoutParts();
}

// Creates the sort window on first use and keeps it for later openings. The entries are passed in
// again each time, since header clicks may have changed the sort in between.
void QVHistoryOrderListVC::combSortAction()
{
    if (!m_combSortWindow) {
        auto* setUp = QVOrderCombSortVC::createOrderCombSortVCWithTradeType(m_tradeType,
                                                                           qv::OrderSort::historyOffered(m_tradeType));
        // Saving in the window follows the same path as a header click: the data first, then the
        // button title, then the headers, which read the new entries.
        setUp->saveCombSortDataBlock = [this](const QVariantList& entries) {
            m_data->combSortDataChangeReload(entries);
            updateCombSortTitle();
            updateOrderHeaders();
        };
        m_combSortWindow = new QVOrderCombSortWC(setUp);
    }
    m_combSortWindow->content()->refreshScreenData(qv::OrderSort::withCurrentTitles(m_data->combSortArray()));
    // Opens just below the button, aligned with its left edge.
    m_combSortWindow->popUpAt(m_combSortBtn->mapToGlobal(QPoint(0, m_combSortBtn->height())));
}

// The data must be cleared first, because both updates read the remaining entries from it.
void QVHistoryOrderListVC::clearAllSortAction()
{
    m_data->clearAllSort();
    updateCombSortTitle();
    updateOrderHeaders();
}

// Does nothing if the window was never opened or is already hidden.
void QVHistoryOrderListVC::closeGroupSortWindow()
{
    if (m_combSortWindow && m_combSortWindow->isVisible())
        m_combSortWindow->close();
}
