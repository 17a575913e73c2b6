#include "ui/marketlist/QVBaseMarketListVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityServices.h"
#include "data/theme/QVSkinThemeManager.h"
#include "core/base/QVNotificationCenter.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "ui/marketlist/QVBMPSwithVC.h"
#include "ui/marketlist/QVTGHeaderActionCell.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "ui/controls/TipsWindow.h"
#include "ui/grid/QVButtonActionCell.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridActionCell.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGridHeaderView.h"

#include <QAction>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <utility>

namespace {

const QString kNum = QStringLiteral("num");
const QString kName = QStringLiteral("name");
const QString kWeight = QStringLiteral("weight");
// The width of the weight column that the funds holding a US stock show.
constexpr int kWeightColumnWidth = 110;
// The identifier of a row-menu item is kept in its object name.
QString itemIdOf(const QAction* item) { return item ? item->objectName() : QString(); }
constexpr char kHeaderMenuProperty[] = "qvHeaderMenu";

// A row's blinking cells are kept by their column's place in the grid: once the columns are
// rebuilt or moved those places name other columns, so a blink still running is dropped (the
// next change of a value lights its cell again).
void forgetCellBlinks(QVBaseMarketListModel& list)
{
    for (const auto& row : list.dataArrM()) {
        if (!row)
            continue;
        row->dictBlinkBgColor().clear();
        row->dictBlinkBgDate().clear();
    }
}

} // namespace

QVBaseMarketListVC::QVBaseMarketListVC(QWidget* parent, std::unique_ptr<QVBaseMarketListModel> model)
    : QWidget(parent), m_model(model ? std::move(model) : std::make_unique<QVBaseMarketListModel>()),
      m_arrColumns(std::make_shared<QVGridColumnArray>())
{
    setObjectName(QStringLiteral("QVBaseMarketListVC"));
    m_model->setGrid(this);
    // Load: columns manager for the list type, colours, then the interface.
    m_model->columnsManager();
    initColor();
    m_addImage = QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVMarket_quotes_add"));
    m_delayTipStr = QVLocalizedString("延时15分钟");
    setupTableView();
    m_model->setColumnInfoes(m_model->columnsManager().getColumns());
    m_model->configGridTableView();
}

QVBaseMarketListVC::~QVBaseMarketListVC()
{
    delete m_tipWindow;
    // The grid and the list data must not call back into a controller being destroyed.
    m_model->setGrid(nullptr);
    m_model->cancelSubscribePush();
    m_tableGrid->setDataSource(nullptr);
    m_tableGrid->setDelegate(nullptr);
    m_tableGrid->setScrollViewDelegate(nullptr);
    m_tableGrid->columnHeaderView()->setDelegate(nullptr);
    delete m_tableGrid;
}

void QVBaseMarketListVC::initColor()
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const auto c = [&skin](const char* name) { return skin.colorForName(QString::fromLatin1(name)); };
    m_txtColor = c("kTheme_t_main");
    m_yellowColor = c("kTheme_t_self_code");
    m_ascendColor = c("kTheme_main_rise");
    m_descendColor = c("kTheme_main_fall");
    m_sameColor = c("kTheme_main_stop");
    m_asBgColor = c("kTheme_rise_highlight");
    m_desBgColor = c("kTheme_fall_highlight");
    m_oddColor = c("kTheme_grid_item");
    m_eventColor = c("kTheme_grid_item_ex");
    m_selTableColor = c("kTheme_grid_selected");
    m_hoverTableColor = c("kTheme_grid_bottomline");
    m_tableBgColor = c("kTheme_kmain_bg");
    m_gridColor = c("kTheme_l_grid");
    m_arrowColor = c("kTheme_btnc_sort");
    m_headerBgColor = c("kTheme_kmain_bg2");
    m_headerTxtColor = c("kTheme_t_main");
    m_headerLineColor = c("kTheme_f_main");
    m_model->setHighlightColors(m_asBgColor, m_desBgColor);
}

void QVBaseMarketListVC::setupTableView()
{
    m_tableGrid = new QVTableGrid(this);
    m_tableGrid->setGeometry(0, 0, 100, 100);
    m_tableGrid->setGridColumns(m_arrColumns);
    m_tableGrid->setAllowsMultipleSelection(true);
    m_tableGrid->setAllowHoverState(true);
    m_tableGrid->setHoverStateType(1);
    m_tableGrid->setRowHeight(kRowHeight);
    m_tableGrid->registerForDraggedTypes({QStringLiteral("text/plain")});
    m_tableGrid->setDataSource(this);
    m_tableGrid->setDelegate(this);
    m_tableGrid->setScrollViewDelegate(this);
    m_tableGrid->setHoverColor(m_hoverTableColor);
    m_tableGrid->setSelectedColor(m_selTableColor);
    m_tableGrid->setBackgroundColor(m_tableBgColor);
    m_tableGrid->setGridColor(m_gridColor);
    QVTableGridHeaderView* header = m_tableGrid->columnHeaderView();
    header->setDelegate(this);
    header->setArrowColor(m_arrowColor);
    header->setBgColor(m_headerBgColor);
    header->setGridColor(m_headerLineColor);
    header->setTextColor(m_headerTxtColor);
}

// ---------------------------------------------------------------- life cycle and layout

void QVBaseMarketListVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_appeared)
        return;
    m_appeared = true;
    viewWillAppear();
    viewDidAppear();
}

void QVBaseMarketListVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A minimised window keeps its lists; only a real hide ends the appearance.
    if (!m_appeared || isVisible())
        return;
    m_appeared = false;
    viewDidDisappear();
}

void QVBaseMarketListVC::viewWillAppear()
{
    m_appearDate = m_model->now();
}

void QVBaseMarketListVC::viewDidAppear()
{
    m_tableGrid->setDataSource(this);
    m_tableGrid->setDelegate(this);
    m_tableGrid->setScrollViewDelegate(this);
    m_model->viewDidAppear();
    if (m_pageReactions && !m_permissionObserver)
        m_permissionObserver = QVNotificationCenter::defaultCenter().addObserver(
            this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
                hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toInt());
            });
}

void QVBaseMarketListVC::viewDidDisappear()
{
    m_model->viewDidDisappear();
    closeTipWindow();
    if (m_permissionObserver) {
        QVNotificationCenter::defaultCenter().removeObserver(m_permissionObserver);
        m_permissionObserver = 0;
    }
}

void QVBaseMarketListVC::setStockListType(qint64 type)
{
    m_model->setStockListType(type);
    // The US banner names the OTC list's own restriction.
    if (m_usDelayView && m_model->judgeCurrentViewIsUSView()) {
        const qint64 bannerType = type == 2008 ? 4 : 2;
        if (m_usDelayView->switchType() != bannerType)
            m_usDelayView->setSwitchType(bannerType);
    }
}

QVBMPSwithVC* QVBaseMarketListVC::bmpVC()
{
    if (!m_bmpView) {
        auto banner = QVBMPSwithVC::BMPSwitchViewWithType(1, 0, this);
        QPointer<QVBaseMarketListVC> self(this);
        banner->setBmpBlock([self](QVBMPSwithVC*) {
            if (!self)
                return;
            QVBaseMarketListModel& list = *self->m_model;
            const auto stocks = list._getSelectStocks();
            if (!stocks.isEmpty())
                list.refreshRightViewData(*stocks.first());
            list.setHadRefreshed(false);
            list._requestStockFundationInfoList(true);
        });
        banner->hide();
        m_bmpView = banner.release();
    }
    return m_bmpView;
}

QVBMPSwithVC* QVBaseMarketListVC::usDelayVC()
{
    if (!m_usDelayView) {
        auto banner = QVBMPSwithVC::BMPSwitchViewWithType(stockListType() == 2008 ? 4 : 2, 0, this);
        QPointer<QVBaseMarketListVC> self(this);
        banner->setBmpBlock([self](QVBMPSwithVC*) {
            if (!self)
                return;
            QVBaseMarketListModel& list = *self->m_model;
            const auto stocks = list._getSelectStocks();
            if (!stocks.isEmpty())
                list.refreshRightViewData(*stocks.first());
            list.manualRefreshVisibleListDetailData();
        });
        banner->hide();
        m_usDelayView = banner.release();
    }
    return m_usDelayView;
}

void QVBaseMarketListVC::updateBmpLv2View()
{
    if (UserModel::currentUser().canReadLv2()) {
        if (m_bmpView) {
            delete m_bmpView.data();
            m_needShowBmp = false;
            m_needShowUsDelay = false;
        }
    } else {
        bmpVC();
        m_needShowBmp = true;
        m_needShowUsDelay = false;
    }
    updateUI();
}

void QVBaseMarketListVC::updatePermissionUI()
{
    const QVMarketPermission& p = UserModel::currentUser().marketPermission();
    const bool permitted = stockListType() == 2008 ? p.usHqPermission == 101 : p.displayUSMarket;
    if (permitted) {
        if (!m_usDelayView || !m_usDelayView->isVisible())
            return;
        m_usDelayView->hide();
    } else {
        usDelayVC();
        m_model->subcribeManager().cancelCurrentSubscribe();
    }
    m_needShowBmp = false;
    m_needShowUsDelay = !permitted;
    updateUI();
}

void QVBaseMarketListVC::hideBanners()
{
    m_needShowBmp = false;
    m_needShowUsDelay = false;
    updateUI();
}

void QVBaseMarketListVC::pagePermissionChanged(int mask)
{
    QVBaseMarketListModel& list = *m_model;
    const bool hk = list.judgeCurrentViewIsHKView() && (mask & 1);
    // The overnight list also follows the US quote level and the overnight permission.
    const int usBits = stockListType() == 2010 ? (2 | 4 | 256) : 2;
    const bool us = list.judgeCurrentViewIsUSView() && (mask & usBits);
    if (!hk && !us)
        return;
    reactToPermissionChange(hk);
}

void QVBaseMarketListVC::reactToPermissionChange(bool hongKong)
{
    QVBaseMarketListModel& list = *m_model;
    list.cancelSubscribePush();
    if (hongKong)
        updateBmpLv2View();
    else
        updatePermissionUI();
    list.dataArrM().clear();
    list.dataCache().clear();
    reloadData();
    list.setHadRefreshed(false);
    list.requestStockFundationInfoList();
}

void QVBaseMarketListVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    updateUI();
}

void QVBaseMarketListVC::updateUI()
{
    ++m_layoutPasses;
    const int w = width();
    const int h = height();
    const auto hide = [](QVBMPSwithVC* view) {
        if (view) {
            view->setGeometry(0, 0, 0, 0);
            view->hide();
        }
    };
    QVBMPSwithVC* shown = nullptr;
    if (m_needShowBmp && m_bmpView) {
        shown = m_bmpView;
        hide(m_usDelayView);
    } else if (m_needShowUsDelay && m_usDelayView) {
        shown = m_usDelayView;
        hide(m_bmpView);
    } else {
        hide(m_bmpView);
        hide(m_usDelayView);
    }
    if (shown) {
        shown->setGeometry(0, 0, w, kBannerHeight);
        shown->show();
        shown->raise();
        m_tableGrid->setGeometry(0, kBannerHeight, w, std::max(0, h - kBannerHeight - 1));
    } else {
        m_tableGrid->setGeometry(0, 0, w, std::max(0, h - 1));
    }
    if (fitMustShowColumns()) {
        // Only the columns' widths changed: the rows and their selection stay (a grid without its
        // data source yet, before the list first appears, would otherwise drop the selection the
        // first rows made, and the page's panel would never learn the first stock).
        const qv::IndexSet selected = m_tableGrid->selectedRowIndexes();
        m_tableGrid->reloadData();
        m_tableGrid->setSelectedRowIndexes(selected);
    }
}

bool QVBaseMarketListVC::fitMustShowColumns()
{
    // What a trader reads of a row: the columns up to the ask volume (the code, name, price,
    // change and the first level of the book). A list too narrow for them at the widths it gave
    // them narrows those columns, the name first (never below a floor), then the figures
    // (never below their title): they fit and the columns after them scroll. A column the user
    // sized keeps its width.
    static const QString kLastMustShow = QStringLiteral("askVol");
    constexpr double kNameFloor = 110, kFigureFloor = 66;
    const auto& columns = *m_arrColumns;
    qsizetype last = -1;
    for (qsizetype i = 0; i < qsizetype(columns.size()); ++i)
        if (columns[size_t(i)]->identifier() == kLastMustShow)
            last = i;
    const double room = m_tableGrid->width() - 16; // the vertical scroll bar's room
    // A list out of sight has no width of its own yet; a futures contract's name carries its
    // month whole.
    if (last < 0 || room <= 0 || !isVisible())
        return false;
    const bool futures = m_model->judgeCurrentViewIsFuturesView();
    struct Fit {
        QVGridColumn* column;
        double natural, floor;
    };
    QList<Fit> fits;
    double need = 0;
    for (qsizetype i = 0; i <= last; ++i) {
        QVGridColumn* c = columns[size_t(i)].get();
        const QString& id = c->identifier();
        const auto natural = m_naturalWidths.constFind(id);
        const auto fitted = m_fittedWidths.constFind(id);
        // Only the name and the figures narrow: a code stays whole, and a futures list keeps its
        // contract names and its figures (prices of five digits and more, volumes in lots) whole.
        const bool narrows = !futures && (id == kName || numberKindOfColumn(id).has_value());
        const bool ours = narrows && natural != m_naturalWidths.cend()
                          && (std::abs(c->currentWidth() - *natural) <= 0.5
                              || (fitted != m_fittedWidths.cend() && std::abs(c->currentWidth() - *fitted) <= 0.5));
        if (!ours) {
            need += c->currentWidth();
            continue;
        }
        const double floor = std::min(*natural, std::max(id == kName ? kNameFloor : kFigureFloor,
                                                         std::ceil(qv::headerTitleWidth(*c))));
        fits.append({c, *natural, floor});
        need += *natural;
    }
    double excess = std::max(0.0, need - room);
    // First the figures give what they were widened past the catalogue's width (86 points, their
    // worst-case values need more), then the name down to its floor, then the figures down to
    // theirs; the figures share each step by what each can give.
    QHash<QVGridColumn*, double> widths;
    for (const Fit& f : fits)
        widths.insert(f.column, f.natural);
    static constexpr double kCatalogueWidth = 86;
    const auto figuresGive = [&](auto floorOf) {
        double canGive = 0;
        for (const Fit& f : fits)
            if (f.column->identifier() != kName)
                canGive += std::max(0.0, widths[f.column] - floorOf(f));
        if (excess <= 0 || canGive <= 0)
            return;
        const double share = std::min(1.0, excess / canGive);
        for (const Fit& f : fits) {
            if (f.column->identifier() == kName)
                continue;
            const double give = std::max(0.0, widths[f.column] - floorOf(f)) * share;
            // Rounded down, so no sliver stays out of sight; the floor holds.
            const double w = std::max(floorOf(f), std::floor(widths[f.column] - give));
            excess -= widths[f.column] - w;
            widths[f.column] = w;
        }
    };
    figuresGive([](const Fit& f) { return std::max(f.floor, std::min(f.natural, kCatalogueWidth)); });
    for (const Fit& f : fits)
        if (f.column->identifier() == kName && excess > 0) {
            const double give = std::min(excess, f.natural - f.floor);
            widths[f.column] -= give;
            excess -= give;
        }
    figuresGive([](const Fit& f) { return f.floor; });
    bool changed = false;
    for (const Fit& f : fits) {
        const double w = widths.value(f.column);
        m_fittedWidths.insert(f.column->identifier(), w);
        if (std::abs(f.column->currentWidth() - w) > 0.5) {
            f.column->setCurrentWidth(w);
            changed = true;
        }
    }
    return changed;
}

// ---------------------------------------------------------------- the grid side of the list data

qv::marketlist::RowRange QVBaseMarketListVC::rowsInVisibleRect() const
{
    const qv::GridRowRun run = m_tableGrid->rowsInRect(m_tableGrid->visibleRect());
    if (run.location == qv::kGridNotFound)
        return {};
    return {run.location, run.length};
}

void QVBaseMarketListVC::reloadData()
{
    m_tableGrid->reloadData();
    if (m_offsetToRestore && !m_model->dataArrM().isEmpty())
        m_tableGrid->setContentOffset(*std::exchange(m_offsetToRestore, std::nullopt));
}

QVBaseMarketListVC::ViewState QVBaseMarketListVC::viewState() const
{
    ViewState state;
    state.sortKey = m_model->sortKey();
    state.sortAsc = m_model->sortAsc();
    const QList<Row>& selected = m_model->selectStocksM();
    if (!selected.isEmpty() && selected.first() && selected.first()->stockModel())
        state.selectedCode = selected.first()->stockModel()->securityCode();
    state.offset = m_tableGrid->contentOffset();
    return state;
}

void QVBaseMarketListVC::restoreViewState(const ViewState& state)
{
    if (!state.selectedCode.isEmpty())
        m_model->selectCodeAtNextAnswer(state.selectedCode);
    if (!state.offset.isNull())
        m_offsetToRestore = state.offset;
    const bool ownOrder = m_model->judgeCurrentViewIsOptionalView();
    const bool sortChanges = !state.sortKey.isEmpty()
                             && (state.sortKey != m_model->sortKey() || state.sortAsc != m_model->sortAsc());
    if (ownOrder || !sortChanges)
        return;
    m_model->setSortKey(state.sortKey);
    m_model->setSortAsc(state.sortAsc);
    configGridColumns();
    m_model->setHadRefreshed(false);
    m_model->requestStockFundationInfoList();
}

void QVBaseMarketListVC::reloadVisibleLimited()
{
    m_tableGrid->reloadVisibleLimited();
}

void QVBaseMarketListVC::reloadRowLimited(qint64 row)
{
    m_tableGrid->reloadRowsLimited({row});
}

QList<qint64> QVBaseMarketListVC::selectedRowIndexes() const
{
    const qv::IndexSet& rows = m_tableGrid->selectedRowIndexes();
    return QList<qint64>(rows.begin(), rows.end());
}

void QVBaseMarketListVC::setSelectedRowIndexes(const QList<qint64>& rows)
{
    qv::IndexSet set;
    for (qint64 r : rows)
        if (r >= 0 && r < m_tableGrid->numberOfRows())
            set.insert(r);
    m_tableGrid->setSelectedRowIndexes(set);
}

bool QVBaseMarketListVC::qvIsDrawing() const
{
    return m_tableGrid->qvIsDrawing();
}

bool QVBaseMarketListVC::isInVisibleWindow() const
{
    return isVisible() && window() && window()->isVisible();
}

// ---------------------------------------------------------------- columns

void QVBaseMarketListVC::columnsDidChange()
{
    QVBaseMarketListModel& list = *m_model;
    // The ETFs holding a US stock show the stock's weight in each of them.
    const qint64 type = list.stockListType();
    const auto second = list.secondOf();
    if (type == 5001 && second.present && second.marketType == 2 && second.stockType == 0) {
        QList<QVariantMap> records = list.columnInfoes();
        const bool hasWeight = std::any_of(records.cbegin(), records.cend(), [](const QVariantMap& r) {
            return r.value(QVTableViewColumnsManager::kIdentifier).toString() == kWeight;
        });
        if (!hasWeight && records.size() >= 3) {
            records.insert(3, {{QVTableViewColumnsManager::kIdentifier, kWeight},
                               {QVTableViewColumnsManager::kTitleKey, QVLocalizedString("占基金股份比例")},
                               {QVTableViewColumnsManager::kCurrentWidth, kWeightColumnWidth}});
            list.setColumnInfoes(records);
        }
    }
    configGridColumns();
}

void QVBaseMarketListVC::configGridColumns()
{
    QVBaseMarketListModel& list = *m_model;
    const QString sortKey = list.sortKey();
    const bool descending = list.sortAsc() == QLatin1String("DESC");
    const bool futures = list.judgeCurrentViewIsFuturesView();
    const qv::MarketListServices& services = qv::MarketListServices::current();
    const bool showNote = !services.showNoteColumn || services.showNoteColumn();

    QVGridColumnArray columns;
    QHash<QString, double> naturalWidths;
    for (const QVariantMap& record : list.columnInfoes()) {
        const QString identifier = record.value(QVTableViewColumnsManager::kIdentifier).toString();
        if (identifier.isEmpty())
            continue;
        if (identifier == QLatin1String("remarkNote") && !showNote)
            continue;
        auto column = std::make_shared<QVGridColumn>(identifier);
        column->setHeaderCell(std::make_unique<QVTableGridHeaderCell>());
        column->setDataCell(std::make_unique<QVTableGridCell>());
        QString title = record.value(QVTableViewColumnsManager::kTitleKey).toString();
        if (identifier == QLatin1String("recoveryPriceRate"))
            title = QVLocalizedString("距收回价");
        else if (identifier == QLatin1String("expireDate") && futures)
            title = QVLocalizedString("最后交易日");
        else if (identifier == QLatin1String("issuer") && list.stockListType() == 5002)
            title = QVLocalizedString("发行商");
        column->setTitle(title);
        column->headerCell()->setStringValue(title);
        column->setColTag(qv::textLongLongValue(record.value(QVTableViewColumnsManager::kColumnTagKey).toString()));
        column->setMinWidth(kMinColumnWidth);
        column->setMaxWidth(identifier == kName ? kMaxNameWidth : kMaxColumnWidth);
        column->setCurrentWidth(qv::textLongLongValue(record.value(QVTableViewColumnsManager::kCurrentWidth).toString()));
        // A column untouched by the user takes the width of its widest value and of its title.
        // The weight column of the funds holding a stock is this list's own, with its own width.
        const double defaultWidth = identifier == kWeight ? double(kWeightColumnWidth)
                                                          : QVTableViewColumnsManager::defaultWidthOf(identifier);
        const bool listSized = std::abs(column->currentWidth() - defaultWidth) <= 0.5;
        qv::widenToWidestValue(*column, defaultWidth,
                               std::min(std::max(numberColumnWidth(*column), qv::headerTitleWidth(*column)), column->maxWidth()));
        // A column at the width the list gave it may narrow where the list is narrow (below).
        if (listSized)
            naturalWidths.insert(identifier, column->currentWidth());
        _setUpColumnWidth(*column, identifier);
        if (identifier != kNum) {
            if (!sortKey.isEmpty() && sortKey == identifier) {
                column->headerCell()->setSortAscending(descending, 0);
                column->setSortDescriptor(QVSortDescriptor(sortKey, !descending));
            } else {
                column->headerCell()->setSortAscending(true, 1);
                column->setSortDescriptor(QVSortDescriptor(identifier, true));
            }
        }
        columns.push_back(std::move(column));
    }
    *m_arrColumns = std::move(columns);
    m_naturalWidths = std::move(naturalWidths);
    m_fittedWidths.clear();
    forgetCellBlinks(*m_model);
    m_tableGrid->setGridColumns(m_arrColumns);
    fitMustShowColumns();
    m_headerMenu = setupMenu();
    m_tableGrid->columnHeaderView()->setRightClickMenu(m_headerMenu);
}

std::optional<qv::NumberKind> QVBaseMarketListVC::numberKindOfColumn(const QString& identifier)
{
    using K = qv::NumberKind;
    static const QHash<QString, K> kinds = [] {
        QHash<QString, K> h;
        const auto put = [&h](K kind, std::initializer_list<const char*> ids) {
            for (const char* id : ids)
                h.insert(QString::fromLatin1(id), kind);
        };
        put(K::Price, {"lastPrice", "midPrice", "bidPrice", "askPrice", "openPrice", "highPrice", "lowPrice",
                       "preClosePrice", "bfLastPrice", "afLastPrice", "preSettle", "hkLastPrice", "ashareLastPrice",
                       "usLastPrice", "upperStrike", "lowerStrike", "breakevenPoint", "recoveryPrice",
                       "exchangePrice", "strikePrice", "overnightLastPrice", "overnightBidPrice",
                       "overnightAskPrice", "ipoInitialPrice"});
        put(K::Change, {"highAndLow", "bfUpsAndDowns", "afUpsAndDowns", "overnightHighAndLow", "hkHighAndLow",
                        "ashareHighAndLow", "usHighAndLow", "highAndLowToHk"});
        put(K::Percent, {"highAndLowLimited", "swing", "speed", "entrustRatio", "turnOverRatio", "avgTurnoverRate",
                         "bfQuoteChange", "afPreClosePrice", "overnightHighAndLowLimited", "hkHighAndLowLimited",
                         "ashareHighAndLowLimited", "usHighAndLowLimited", "highAndLowLimitedToHk",
                         "premiumLimited", "highAndLowLimitedWeek", "highAndLowLimitedMonth",
                         "highAndLowLimited3Month", "highAndLowLimited6Month", "highAndLowLimitedYear",
                         "highAndLowLimitedThisYear", "preIpoHighLowLimited", "closeChg", "openChg"});
        put(K::Volume, {"bidVol", "askVol", "volume", "overnightBidVol", "overnightAskVol", "overnightVolume",
                        "openInterest", "dailyIncrement", "totShr"});
        put(K::Amount, {"turnOver", "floatMarketCap", "totalMarketCap", "overnightTurnOver", "hkTotalMarketCap",
                        "aum", "rasingMoney", "mainFundFlowIn", "fundFlowIn"});
        return h;
    }();
    const auto it = kinds.constFind(identifier);
    if (it == kinds.constEnd())
        return std::nullopt;
    return *it;
}

QList<qv::PriceKind> QVBaseMarketListVC::priceKindsOfList() const
{
    using P = qv::PriceKind;
    const QVBaseMarketListModel& list = *m_model;
    if (list.judgeCurrentViewIsOptionalView())
        return {P::HongKong, P::US, P::Index, P::AShare};
    QList<P> kinds;
    if (list.judgeCurrentViewIsHKView())
        kinds << P::HongKong;
    if (list.judgeCurrentViewIsUSView())
        kinds << P::US;
    if (list.judgeCurrentViewIsHSView())
        kinds << P::AShare;
    if (kinds.isEmpty())
        kinds = {P::HongKong, P::US, P::AShare};
    // Index lists, and the boards whose first row is the board's own index.
    if (list.judgeCurrentViewIsIndexView() || list.judgeCurrentViewIsIndustryOrConceptView())
        kinds << P::Index;
    return kinds;
}

double QVBaseMarketListVC::numberColumnWidth(const QVGridColumn& column) const
{
    // Futures codes run to seven characters (a main code, or a contract's month), the widest
    // letters those of the mini H-share index future.
    if (column.identifier() == QLatin1String("securityCode") && m_model->judgeCurrentViewIsFuturesView())
        return qv::textColumnWidth(column, {QStringLiteral("HHImain"), QStringLiteral("MCHmain"),
                                            QStringLiteral("MHI0000"), QStringLiteral("MCH0000")});
    // A main contract's name carries its month: the longest index future's name whole (of
    // Hong Kong's, and the Singapore ones whose Latin letters and figures are wide).
    if (column.identifier() == kName && m_model->judgeCurrentViewIsFuturesView())
        return qv::textColumnWidth(column, {QVLocalizedString("恒生科技指数期货主连") + QStringLiteral("(2701)"),
                                            QVLocalizedString("国企指数期货主连") + QStringLiteral("(2701)"),
                                            QVLocalizedString("印度Nifty指数期货主连") + QStringLiteral("(2701)"),
                                            QVLocalizedString("富时中国A50指数期货主连") + QStringLiteral("(2701)")});
    // A status: the longest the interface language has (a row without one reads "正常").
    if (column.identifier() == QLatin1String("status")) {
        QStringList statuses{QVLocalizedString("正常")};
        const auto services = qv::SecurityServices::current();
        for (int status = 0; status < 64; ++status) // the numbered statuses run to 22
            if (const QString text = services->stockStatusDesc(status); !text.isEmpty())
                statuses << text;
        return qv::textColumnWidth(column, statuses);
    }
    // A future's premium or discount to its index: the word and up to hundreds of points.
    if (column.identifier() == QLatin1String("premiumOrDiscount"))
        return qv::numberColumnWidth(column, {QVLocalizedString("低水") + QStringLiteral("000.00"),
                                              QVLocalizedString("高水") + QStringLiteral("000.00")});
    const std::optional<qv::NumberKind> kind = numberKindOfColumn(column.identifier());
    if (!kind)
        return 0;
    const QVBaseMarketListModel& list = *m_model;
    // A-share volumes carry the lot word.
    const bool lots = list.judgeCurrentViewIsHSView() || list.judgeCurrentViewIsOptionalView();
    return qv::numberColumnWidth(column, qv::widestNumberPatterns(*kind, priceKindsOfList(), lots));
}

void QVBaseMarketListVC::_setUpColumnWidth(QVGridColumn& column, const QString& identifier)
{
    static const QStringList left{QStringLiteral("industryName"), QStringLiteral("conceptname"),
                                  QStringLiteral("securityCode"), QStringLiteral("remarkNote"),
                                  QStringLiteral("industrycode"), QStringLiteral("conceptcode")};
    static const QStringList centre{QStringLiteral("listingDate"), QStringLiteral("status"),
                                    QStringLiteral("warrantType"), QStringLiteral("dueDate")};
    Qt::Alignment alignment = Qt::AlignRight;
    if (identifier == kName) {
        alignment = Qt::AlignLeft;
        column.setDataCell(std::make_unique<QVTableGridActionCell>());
    } else if (left.contains(identifier)) {
        alignment = Qt::AlignLeft;
    } else if (identifier == kNum) {
        alignment = Qt::AlignHCenter;
        if (m_model->judgeCurrentViewIsOptionalView()) {
            column.setHeaderCell(std::make_unique<QVTGHeaderActionCell>());
            column.setDataCell(std::make_unique<QVButtonActionCell>());
        }
    } else if (centre.contains(identifier)) {
        alignment = Qt::AlignHCenter;
    }
    column.headerCell()->setAlignment(alignment);
    column.dataCell()->setAlignment(alignment);
}

void QVBaseMarketListVC::updateHeaderCellSortLogoBySortedKey(const QString& key, const QString&)
{
    for (const auto& column : *m_arrColumns)
        if (column && column->headerCell())
            column->headerCell()->setSortAscending(column->headerCell()->ascending(), column->identifier() == key ? 0 : 1);
}

QVariantList QVBaseMarketListVC::getColumnInfoesForPreference() const
{
    QVariantList out;
    for (const auto& column : *m_arrColumns)
        if (column)
            out.append(QVariantMap{{QVTableViewColumnsManager::kIdentifier, column->identifier()},
                                   {QVTableViewColumnsManager::kCurrentWidth, double(column->currentWidth())}});
    return out;
}

void QVBaseMarketListVC::saveColumnPreference()
{
    m_model->columnsManager().saveTableColumnsPreferenceWithColumns(getColumnInfoesForPreference());
}

void QVBaseMarketListVC::exchangeColumnsLocationWithStartIndex(qint64 start, qint64 toIndex)
{
    // The indexes are the grid's. The grid may show a column the saved set lacks (the weight of
    // the funds holding a stock) and hold an order the saved set does not (a set that is never
    // saved), so the records are taken in the grid's order: each the saved one of its column,
    // else the one the grid was built from; saved columns the grid does not show follow.
    const qint64 shown = qint64(m_arrColumns->size());
    if (start < 0 || toIndex < 0 || start >= shown || toIndex >= shown)
        return;
    const QList<QVariantMap> saved = m_model->columnsManager().getColumns();
    const QList<QVariantMap> built = m_model->columnInfoes();
    const auto recordOf = [](const QList<QVariantMap>& from, const QString& identifier) -> const QVariantMap* {
        for (const QVariantMap& r : from)
            if (r.value(QVTableViewColumnsManager::kIdentifier).toString() == identifier)
                return &r;
        return nullptr;
    };
    QList<QVariantMap> records;
    QStringList onGrid;
    for (const auto& column : *m_arrColumns) {
        const QString identifier = column ? column->identifier() : QString();
        onGrid << identifier;
        if (const QVariantMap* r = recordOf(saved, identifier))
            records << *r;
        else if (const QVariantMap* b = recordOf(built, identifier))
            records << *b;
        else
            records << QVariantMap{{QVTableViewColumnsManager::kIdentifier, identifier},
                                   {QVTableViewColumnsManager::kTitleKey, column ? column->title() : QString()},
                                   {QVTableViewColumnsManager::kCurrentWidth, column ? column->currentWidth() : 0.0}};
    }
    for (const QVariantMap& r : saved)
        if (!onGrid.contains(r.value(QVTableViewColumnsManager::kIdentifier).toString()))
            records << r;
    records.swapItemsAt(start, toIndex);
    m_model->setColumnInfoes(records);
    m_model->configGridTableView();
    m_model->columnsManager().saveTableColumnsPreferenceWithColumns(QVTableViewColumnsManager::toVariantList(records));
}

qint64 QVBaseMarketListVC::numberOfRowsInTableGrid(QVTableGrid*)
{
    return m_model->numberOfRows();
}

qint64 QVBaseMarketListVC::numberOfColumnsInTableGrid(QVTableGrid*)
{
    return qint64(m_arrColumns->size());
}

qint64 QVBaseMarketListVC::numberOfFreezedColumnsInTableGrid(QVTableGrid*)
{
    return kFreezedColumns;
}

QColor QVBaseMarketListVC::tableGridBackgroundColorForColumn(QVTableGrid*, qint64, qint64 row)
{
    return row % 2 ? m_oddColor : m_eventColor;
}

QColor QVBaseMarketListVC::tableGridBlinkBgColorForColumn(QVTableGrid*, qint64 column, qint64 row)
{
    return m_model->blinkBgColorForColumn(column, row).value_or(QColor());
}

// ---------------------------------------------------------------- header: titles, sorting, moves

QString QVBaseMarketListVC::tableGridHeaderStringForColumn(QVTableGrid*, qint64 column)
{
    if (column < 0 || column >= qint64(m_arrColumns->size()) || !(*m_arrColumns)[size_t(column)])
        return QString();
    QVGridColumn& gridColumn = *(*m_arrColumns)[size_t(column)];
    if (m_model->judgeCurrentViewIsOptionalView() && gridColumn.identifier() == kNum) {
        if (auto* cell = dynamic_cast<QVTGHeaderActionCell*>(gridColumn.headerCell())) {
            if (!m_model->sortKey().isEmpty()) {
                const double w = gridColumn.currentWidth();
                const double x = w / 2 - 34 > 0 ? w / 2 + 20 : w - 19;
                cell->setImgIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("market_goback")));
                cell->setImgFrame(QRectF(x, 5.5, 14, 14));
                QPointer<QVBaseMarketListVC> self(this);
                cell->setClicImgBlock([self](qint64) {
                    if (self)
                        self->recoverSortByDefault();
                });
            } else {
                cell->setClicImgBlock(nullptr);
                cell->setImgIcon(QIcon());
            }
        }
    }
    return gridColumn.title();
}

void QVBaseMarketListVC::tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>&,
                                                           qint64 column)
{
    if (column < 0 || column >= qint64(m_arrColumns->size()) || !(*m_arrColumns)[size_t(column)])
        return;
    if ((*m_arrColumns)[size_t(column)]->identifier() == kNum)
        return;
    const QList<QVSortDescriptor>& descriptors = grid->sortDescriptors();
    if (descriptors.isEmpty())
        return;
    const QVSortDescriptor& first = descriptors.first();
    // The descriptor's flag set means descending.
    const bool boards = m_model->judgeCurrentViewIsSessionView();
    // Board lists name the listing date "ssrq" in their columns; the server sorts by "listingDate".
    m_model->setSortKey(boards && first.key() == QLatin1String("ssrq") ? QStringLiteral("listingDate") : first.key());
    m_model->setSortAsc(first.ascending() ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    if (boards)
        m_model->setIsFirstIn(true);
    else
        m_model->setHadRefreshed(false);
    m_model->requestStockFundationInfoList();
}

void QVBaseMarketListVC::tableGridDidClickGridColumn(QVTableGrid*, QVGridColumn* clicked)
{
    if (!clicked || clicked->identifier() == kNum)
        return;
    const bool flag = clicked->sortDescriptor() ? clicked->sortDescriptor()->ascending() : true;
    for (const auto& column : *m_arrColumns) {
        if (!column || column->identifier() == kNum || !column->headerCell())
            continue;
        if (column.get() == clicked)
            column->headerCell()->setSortAscending(flag, 0);
        else
            column->headerCell()->setSortAscending(true, 1);
    }
    m_tableGrid->reloadData();
}

bool QVBaseMarketListVC::tableGridWriteColumnsWithIndexes(QVTableGrid*, const qv::IndexSet&, QMimeData*)
{
    return true;
}

bool QVBaseMarketListVC::tableGridCanMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64)
{
    return true;
}

bool QVBaseMarketListVC::tableGridMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64)
{
    forgetCellBlinks(*m_model);
    saveColumnPreference();
    return true;
}

bool QVBaseMarketListVC::tableGridWriteRowsWithIndexes(QVTableGrid*, const qv::IndexSet&, QMimeData*)
{
    return true;
}

bool QVBaseMarketListVC::tableGridCanMoveRows(QVTableGrid*, const qv::IndexSet&, qint64)
{
    return true;
}

void QVBaseMarketListVC::tableGridResizeColumnWithIndex(QVTableGrid*, qint64)
{
    saveColumnPreference();
}

// ---------------------------------------------------------------- selection and scrolling

bool QVBaseMarketListVC::tableGridShouldSelectRowsAtIndexPath(QVTableGrid*, const qv::IndexSet& rows)
{
    return m_model->tableGridShouldSelectRowsAtIndexPath(QList<qint64>(rows.begin(), rows.end()));
}

void QVBaseMarketListVC::tableGridDidChangeSelection(const QVNotification&)
{
    m_model->tableGridDidChangeSelection();
}

void QVBaseMarketListVC::gridTableScrollViewBeginScroll(QVTableGrid*, QWidget*)
{
    m_model->gridTableScrollViewBeginScroll();
}

void QVBaseMarketListVC::gridTableScrollViewScrollDidEnd(QVTableGrid*, QWidget*)
{
    m_model->gridTableScrollViewScrollDidEnd();
}

// ---------------------------------------------------------------- keys and clicks

void QVBaseMarketListVC::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F10:
        // Taken also without a selection: F10 means company data here, nothing else.
        showF10ForSelection();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        jumpToDetailStock();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void QVBaseMarketListVC::showF10ForSelection()
{
    const QList<Row>& selection = m_model->selectStocksM();
    if (selection.isEmpty() || !selection.first())
        return;
    const qv::MarketListServices& services = qv::MarketListServices::current();
    if (services.showF10)
        services.showF10(selection.first()->stockModel());
}

qint64 QVBaseMarketListVC::rowOfEvent(QMouseEvent* event) const
{
    if (!event)
        return QVTableGrid::NotFound;
    const QPointF p = m_tableGrid->mapFromGlobal(event->globalPosition());
    return m_tableGrid->rowAtPoint(p);
}

void QVBaseMarketListVC::tableGridDidMouseDoubleClick(QVTableGrid*, QMouseEvent* event)
{
    const qint64 row = rowOfEvent(event);
    if (row < 0 || row >= m_model->dataArrM().size())
        return;
    if (m_appearDate.isValid() && m_appearDate.msecsTo(m_model->now()) < kDoubleClickGuardMs)
        return;
    jumpToDetailStock();
}

void QVBaseMarketListVC::tableGridDidRightMouseDown(QVTableGrid*, QMouseEvent* event)
{
    if (m_model->judgeCurrentViewIsOptionalView())
        dismissAddOptionStockWindow();
    const qint64 row = rowOfEvent(event);
    const QList<qint64> handled = m_model->selectedRowIndexes();
    if (row >= 0 && (handled.isEmpty() || !handled.contains(row))) {
        m_tableGrid->setSelectedColumnIndexes({0});
        m_tableGrid->setSelectedRowIndexes({row});
    }
    const QPoint globalPos = event ? event->globalPosition().toPoint() : QCursor::pos();
    QPointer<QVBaseMarketListVC> self(this);
    QTimer::singleShot(kRowMenuDelayMs, this, [self, globalPos] {
        if (!self)
            return;
        if (QMenu* menu = self->rightClickRowMenu()) {
            for (QAction* item : menu->actions())
                item->setEnabled(self->validateMenuItem(item));
            emit self->rowMenuWillPopUp(menu);
            self->popUpRowMenu(menu, globalPos);
        }
    });
}

void QVBaseMarketListVC::popUpRowMenu(QMenu* menu, const QPoint& globalPos)
{
    menu->popup(globalPos);
}

QAction* QVBaseMarketListVC::_creatMenuItemWithTitle(const QString& title, const QString& itemId, QObject* parent)
{
    auto* item = new QAction(title, parent);
    item->setObjectName(itemId);
    return item;
}

bool QVBaseMarketListVC::validateMenuItem(QAction* item) const
{
    if (!item)
        return false;
    if (item->property(kHeaderMenuProperty).toBool())
        return item->data().toLongLong() != m_rightClickColumnIdx;
    const bool index = m_model->judgeCurrentViewIsIndexView();
    const bool board = m_model->judgeCurrentViewIsIndustryOrConceptView();
    if (!index && !board)
        return true;
    const QList<qint64> rows = selectedRowIndexes();
    const qint64 first = rows.isEmpty() ? -1 : rows.first();
    const bool constituent = m_model->isSecondList() && first != 0;
    const QString id = itemIdOf(item);
    if (id == kMenuItemDealID)
        return constituent;
    if (id == kMenuItemWarmingID)
        return index || constituent;
    return true;
}

// ---------------------------------------------------------------- header menu

bool QVBaseMarketListVC::gridHeaderShouldDisplayRightMenu(QVTableGridHeaderView* header, qint64 column)
{
    m_rightClickColumnIdx = column;
    QMenu* fresh = setupMenu();
    if (m_headerMenu && m_headerMenu != fresh)
        m_headerMenu->deleteLater();
    m_headerMenu = fresh;
    header->setRightClickMenu(fresh);
    return true;
}

void QVBaseMarketListVC::validateMenuForGridColumn(QMenu* menu, QVGridColumn*)
{
    if (!menu)
        return;
    for (QAction* item : menu->actions())
        item->setEnabled(validateMenuItem(item));
}

QMenu* QVBaseMarketListVC::setupMenu()
{
    auto* menu = new QMenu(this);
    for (qint64 i = 0; i < qint64(m_arrColumns->size()); ++i) {
        const auto& column = (*m_arrColumns)[size_t(i)];
        if (!column || column->title().isEmpty())
            continue;
        QAction* item = menu->addAction(column->title());
        item->setData(i);
        item->setProperty(kHeaderMenuProperty, true);
        connect(item, &QAction::triggered, this, [this, i] { columnMenuItemClick(i); });
    }
    return menu;
}

void QVBaseMarketListVC::columnMenuItemClick(qint64 tag)
{
    exchangeColumnsLocationWithStartIndex(tag, m_rightClickColumnIdx);
}

// ---------------------------------------------------------------- tips

void QVBaseMarketListVC::popTipsWindowWithRect(const QRectF& gridRect, const QString& message)
{
    if (!m_tipWindow) {
        m_tipWindow = new TipsWindow(QSizeF(20, 20), QString(), true, nullptr);
        m_tipWindow->setObjectName(QStringLiteral("TipsWindow"));
    }
    m_tipWindow->setTipText(message);
    // Below the rectangle, 5 points down, from its left edge.
    const QPoint topLeft = m_tableGrid->mapToGlobal(QPointF(gridRect.left(), gridRect.bottom() + 5).toPoint());
    m_tipWindow->setFrameTopLeftPoint(topLeft);
    m_tipWindow->showWindow();
}

void QVBaseMarketListVC::closeTipWindow()
{
    if (m_tipWindow && m_tipWindow->isVisible())
        m_tipWindow->close();
}
