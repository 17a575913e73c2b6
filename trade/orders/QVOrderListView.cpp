/*
 * Shows a bar of filter and sort buttons above a grid of orders and, except in fast trade mode, a
 * grid of deals. User choices go to one qv::OrderListData; its change signals, or the handler
 * itself, lead to a reload, which refits the columns and makes the grids ask this list for counts,
 * cells and texts. Clicks on a row's actions leave as signals or delegate calls. The bar and the
 * grids must be built before any refresh, because the refresh methods use them unchecked. The
 * width records of the two grids are shared state: they tell columns the list sized from those the
 * user resized.
 */
#include "trade/orders/QVOrderListView.h"
#include "trade/condorder/QVGridOrderInfoVC.h"

#include "core/base/QVLocalized.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVReadableTextColor.h"
#include "trade/model/accounts/QVPositionColumns.h"
#include "trade/model/orders/OrderRowRecords.h"
#include "trade/orders/OrderCellTexts.h"
#include "trade/orders/QVCombSortHeaderCell.h"
#include "trade/orders/QVOrderCombSortVC.h"
#include "trade/orders/QVTableGridDealActionCell.h"
#include "trade/orders/QVTableGridDealImgCell.h"
#include "ui/controls/TipsWindow.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Asks the skin manager on each call instead of keeping the colour, so code that calls it while
// painting follows a change of skin. The name is read as Latin-1, so it must be plain ASCII.
QColor themeColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// A borderless bar button: an optional image left or right of its title, the title in a skin
// colour; the checked state picks the selected image.
class OrderBarButton : public QAbstractButton {
public:
    OrderBarButton(const QString& title, const char* colorName, double fontSize, QWidget* parent)
        : QAbstractButton(parent), m_colorName(colorName)
    {
        setText(title);
        QFont f = QApplication::font();
        qv::setFontPixels(f, fontSize);
        setFont(f);
        setCursor(Qt::PointingHandCursor);
        fit();
    }
    // An empty selected icon is allowed: painting then stays with the normal one. The button is
    // fitted again because an image takes 18 points of width.
    void setImages(const QIcon& normal, const QIcon& selected, bool right)
    {
        m_normal = normal;
        m_selected = selected;
        m_imageRight = right;
        fit();
    }
    // Fixes the size to the current title: its width, 18 for an image with its gap, and 4 spare,
    // rounded up. A title 47.3 wide with an image gives 69.3, so 70. Nothing calls this when the
    // text changes, so whoever sets a new title must call it, or the title is cut off or leaves a
    // gap.
    void fit()
    {
        const double text = QFontMetricsF(font()).horizontalAdvance(text_());
        const double image = m_normal.isNull() ? 0 : 14 + 4;
        setFixedSize(int(std::ceil(text + image + 4)), 20);
        update();
    }
    QString text_() const { return text(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QIcon& image = (isChecked() && !m_selected.isNull()) ? m_selected : m_normal;
        QRectF textRect = rect();
        // Room for an image depends on the normal icon alone, as in fit(), so the two must keep
        // the same test.
        if (!m_normal.isNull()) {
            const QRect imageRect = m_imageRight ? QRect(width() - 14, (height() - 14) / 2, 14, 14)
                                                 : QRect(0, (height() - 14) / 2, 14, 14);
            image.paint(&p, imageRect);
            // At a width of 70, an image on the right starts at 56 and leaves the title 0 to 54;
            // an image on the left leaves it 18 to 70.
            textRect = m_imageRight ? QRectF(0, 0, width() - 16, height()) : QRectF(18, 0, width() - 18, height());
        }
        p.setPen(themeColor(m_colorName));
        p.setFont(font());
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    // Kept as a bare pointer, not a copy: the text must outlive the button. The callers pass
    // string literals.
    const char* m_colorName;
    QIcon m_normal, m_selected;
    bool m_imageRight = false;
};

class BarView : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), themeColor("kTheme_kmain_bg"));
    }
};

// Identifiers of the order columns whose cells react to a press. makeColumns gives these columns
// an action cell, and the mouse handlers choose their rules by the same constants, so a column
// renamed in one place only would lose its clicks.
const QString kCancelColumn = QStringLiteral("canBeCanceled");
const QString kAttachedColumn = QStringLiteral("hasAdditionalOrder");
const QString kCondColumn = QStringLiteral("condOrder");
const QString kPriceColumn = QStringLiteral("entrustPrice");
// The widest a code or name column grows to show its longest text whole.
constexpr double kLongTextMost = 240;

// Tests an 18 by 18 square whose top-left corner is (x, y), the target size of the amend and
// cancel actions.
bool hit(const QPointF& point, double x, double y)
{
    return QRectF(x, y, 18, 18).contains(point);
}

} // namespace

QVOrderListView::QVOrderListView(qint64 markType, qint64 tradeType, double screenBtnFontSize, bool isFastTrade,
                                 const QVariantList& colmnArray, const QVariant& behaviorDict, QWidget* parent)
    : QWidget(parent)
    , m_markType(markType)
    , m_tradeType(tradeType)
    , m_fastTrade(isFastTrade)
    , m_data(new qv::OrderListData(tradeType, isFastTrade, this))
{
    m_tipCloser = new QTimer(this);
    m_tipCloser->setSingleShot(true);
    // Each opening of a tip restarts this timer, so a tip hides five seconds after it was last
    // opened, however many came before it.
    m_tipCloser->setInterval(5000);
    connect(m_tipCloser, &QTimer::timeout, this, &QVOrderListView::closeTipWindow);

    // Built before the data's signals are connected and the stored sort is loaded: the reload and
    // title methods reach the grids and buttons without a null check.
    buildBar(screenBtnFontSize);
    buildGrids(colmnArray);
    connect(m_data, &qv::OrderListData::ordersChanged, this, &QVOrderListView::reloadOrders);
    connect(m_data, &qv::OrderListData::dealsChanged, this, &QVOrderListView::reloadDeals);

    m_data->loadStoredSort();
    getCombSortPopBtnTitle();
    updateHeaderSort();

    qint64 index = 0;
    if (behaviorDict.typeId() == QMetaType::QVariantMap) {
        const QVariantMap record = behaviorDict.toMap();
        if (record.contains(QStringLiteral("secIndex"))) {
            // Only 1 and 2 are taken over; a stored 0, 7 or text that is no number ends as 0, the
            // unfiltered list.
            const qint64 stored = record.value(QStringLiteral("secIndex")).toLongLong();
            index = (stored == 1 || stored == 2) ? stored : 0;
        }
    }
    // This emits screenChanged while the constructor still runs, when no outside receiver can be
    // connected yet. An owner that needs the starting filter has to read
    // orderListSecTabSelectIndex().
    selectScreen(index);
    resize(600, 400);
}

// The tip has no parent and the other two windows hang on the host window, so none of them goes
// with the list by itself. The sort window in particular must not outlive it, since its save block
// captures the list. The tests cover a window that its host has already deleted.
QVOrderListView::~QVOrderListView()
{
    if (m_tip)
        delete m_tip.data();
    if (m_gridOrderTip)
        delete m_gridOrderTip.data();
    if (m_combSortWindow)
        delete m_combSortWindow.data();
}

// The mark type enters only the texts of the deals, so the orders are not reloaded for it. Fresh
// data is requested only while account data is shown.
void QVOrderListView::setMarkType(qint64 markType)
{
    m_markType = markType;
    reloadDeals();
    if (m_data->accountDataShown())
        requestData();
}

void QVOrderListView::setAccount(const QString& account)
{
    // Set before the request, which carries no account of its own.
    m_data->setAccount(account);
    requestData();
}

void QVOrderListView::requestData()
{
    m_data->requestData();
}

// Opens the sort set-up under its button. The window is built on first use and kept; each opening
// fills it again from the list's current keys, since they may have changed through the headers or
// the clear button.
void QVOrderListView::combSortAction()
{
    if (!m_combSortWindow) {
        auto* setUp = QVOrderCombSortVC::createOrderCombSortVCWithTradeType(
            m_tradeType, qv::OrderSort::todayOffered(m_tradeType));
        // Runs at every change in the set-up, not just at its end, so the rows, the count in the
        // title and the header badges follow while the window is still open.
        setUp->saveCombSortDataBlock = [this](const QVariantList& entries) {
            m_data->combSortDataChangeReload(entries);
            getCombSortPopBtnTitle();
            reloadOrders();
        };
        m_combSortWindow = new QVOrderCombSortWC(setUp);
    }
    // A child window above the list's own window (the list may have moved to another window since
    // the last opening), so that it never falls behind it.
    if (QWidget* host = window(); m_combSortWindow->parentWidget() != host)
        m_combSortWindow->setParent(host, m_combSortWindow->windowFlags());
    // Filled before it is shown, so that it does not open with the keys of its last use.
    m_combSortWindow->content()->refreshScreenData(qv::OrderSort::withCurrentTitles(m_data->combSortArray()));
    m_combSortWindow->popUpAt(m_combSortBtn->mapToGlobal(QPoint(0, m_combSortBtn->height())));
}

void QVOrderListView::closeGroupSortWindow()
{
    if (m_combSortWindow && m_combSortWindow->isVisible())
        m_combSortWindow->close();
}

// Builds the buttons in the order of the filter values: position 0 is all, 1 filled, 2 waiting.
// selectScreen, selectScreenBtn and orderListSecTabSelectIndex use the position as the filter, so
// a button must not be moved or inserted without changing them.
void QVOrderListView::buildBar(double fontSize)
{
    m_bar = new BarView(this);
    auto& skin = QVSkinThemeManager::shareSkinManager();
    const QIcon radio = skin.commonImageForName(QStringLiteral("QVCommon_radiobutton"));
    const QIcon radioOn = skin.commonImageForName(QStringLiteral("QVCommon_radiobuttonSelected"));
    const char* titles[] = {"全部", "已成交", "待成交"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new OrderBarButton(QVLocalizedString(titles[i]), "kTheme_t_main", fontSize, m_bar);
        button->setImages(radio, radioOn, false);
        button->setCheckable(true);
        // Works among checkable buttons of one parent: checking one unchecks the other two. The
        // sort and clear buttons share the bar but are not checkable, so they stay out of it.
        button->setAutoExclusive(true);
        // clicked comes from the user, not from setChecked(). So selectScreen can check a button
        // without calling itself again, and a filter set by code neither reports an event nor
        // makes the delegate save.
        connect(button, &QAbstractButton::clicked, this, [this, i] {
            selectScreen(i);
            // The trade tab's own list reports which filter the user chose.
            static const char* const events[] = {"Trade_order_all", "Trade_order_deal", "Trade_order_waiting"};
            if (m_referenceType == 1)
                QVZHelper::defaultHelper().dataCollectForKey(QString::fromLatin1(events[i]));
            if (m_delegate)
                m_delegate->orderListUserBehaviorSave();
        });
        m_screenButtons.append(button);
    }
    auto* sort = new OrderBarButton(QVLocalizedString("组合排序"), "kTheme_t_main", fontSize, m_bar);
    sort->setImages(skin.imageForName(QStringLiteral("QVStock_fold_down")), QIcon(), true);
    // Qt calls slots in the order they were connected, so the window is already open when
    // combSortRequested goes out.
    connect(sort, &QAbstractButton::clicked, this, &QVOrderListView::combSortAction);
    connect(sort, &QAbstractButton::clicked, this, &QVOrderListView::combSortRequested);
    // Held as a plain QAbstractButton, yet getCombSortPopBtnTitle casts it back to OrderBarButton
    // without a check, so it has to be one.
    m_combSortBtn = sort;
    auto* clear = new OrderBarButton(QVLocalizedString("清空条件"), "kTheme_t_link", fontSize, m_bar);
    // After the keys are gone the title loses its count and this button hides itself, both through
    // getCombSortPopBtnTitle.
    connect(clear, &QAbstractButton::clicked, this, [this] {
        m_data->clearAllSort();
        getCombSortPopBtnTitle();
        updateHeaderSort();
        reloadOrders();
    });
    m_clearSortBtn = clear;
    // For other trade types the member gets no button, which is why layoutGrids tests it.
    if (m_tradeType == 0 || m_tradeType == 2) {
        auto* all = new OrderBarButton(QVLocalizedString("一键撤单"), "kTheme_t_link", 12, m_bar);
        const double w = QFontMetricsF(all->font()).horizontalAdvance(all->text()) + 10;
        // Replaces the width the constructor fitted; a later call of fit() would undo it.
        all->setFixedSize(int(w), 20);
        connect(all, &QAbstractButton::clicked, this, &QVOrderListView::cancelAllRequested);
        m_cancelAllBtn = all;
    }
}

// Turns a column layout into grid columns with their headers, cells, mouse blocks and starting
// widths. It also records in m_orderWidths or m_dealWidths which columns are the list's to size,
// so those records must be emptied before a rebuild.
std::shared_ptr<QVGridColumnArray> QVOrderListView::makeColumns(qv::OrderColumnModel::Grid which,
                                                                 const QVariantList& colmnArray)
{
    using qv::OrderColumnModel;
    // The fast trade window keeps its columns per trade market under its own key.
    const bool fastOrders = colmnArray.isEmpty() && m_fastTrade && which == OrderColumnModel::Grid::Orders;
    // A layout passed in wins. With none, the orders of the fast trade window come from their own
    // preference, and everything else starts from the defaults.
    const QList<OrderColumnModel::Column> columns = fastOrders
        ? OrderColumnModel::columnsFromFastTradeLayout(
              m_tradeType, QVPreferenceManager::getPreferenceValueByKey(OrderColumnModel::fastTradeLayoutKey(m_tradeType)))
        : colmnArray.isEmpty() ? OrderColumnModel::defaultColumns(which, m_tradeType, m_fastTrade)
                               : OrderColumnModel::columnsFromSavedLayout(which, m_tradeType, colmnArray);
    // The widths the columns start with when the user has not resized them.
    const QList<OrderColumnModel::Column> defaults = OrderColumnModel::defaultColumns(which, m_tradeType, m_fastTrade);
    const auto defaultWidth = [&defaults](const QString& identifier) {
        for (const auto& d : defaults)
            if (d.identifier == identifier)
                return double(d.width);
        // Stands for a column the defaults do not know. It matches no real width and loses in each
        // std::max below, so such a column is judged by its fitted width alone.
        return -1.0;
    };
    auto array = std::make_shared<QVGridColumnArray>();
    for (const auto& c : columns) {
        auto column = std::make_shared<QVGridColumn>(c.identifier);
        column->setTitle(c.title);
        column->setCurrentWidth(c.width);
        column->setMinWidth(c.minWidth);
        column->setMaxWidth(c.maxWidth);
        // Order headers must be of the combined-sort kind: updateHeaderSort casts each of them to
        // it without a check.
        std::unique_ptr<QVTableGridHeaderCell> header = which == OrderColumnModel::Grid::Orders
            ? std::make_unique<QVCombSortHeaderCell>()
            : std::make_unique<QVTableGridHeaderCell>();
        header->setStringValue(c.title);
        header->setAlignment(c.alignment);
        // A tip belongs to one spot in a cell, so moving onto a header, or onto a plain cell
        // further down, closes it.
        header->setGridHeaderCellMouseMovedBlock([this](qint64, QMouseEvent*, const QRectF&) { closeTipWindow(); });
        column->setHeaderCell(std::move(header));
        // Trade type 3 has no price stepping, so its price column gets an ordinary cell, while the
        // other three keep the action cell for every trade type.
        const bool action = which == OrderColumnModel::Grid::Orders
            && (c.identifier == kCancelColumn || c.identifier == kAttachedColumn || c.identifier == kCondColumn
                || (c.identifier == kPriceColumn && m_tradeType != 3));
        std::unique_ptr<QVTableGridCell> cell;
        if (action) {
            auto actionCell = std::make_unique<QVTableGridDealActionCell>();
            // A copy for the blocks to capture: they run long after this loop and its column
            // record are gone.
            const QString id = c.identifier;
            actionCell->setMouseDownBlock([this, id](qint64, qint64 row, QMouseEvent* e, const QRectF& f) {
                actionMouseDown(id, row, e, f);
            });
            actionCell->setMouseMovedBlock([this, id](qint64, qint64 row, QMouseEvent* e, const QRectF& f) {
                actionMouseMoved(id, row, e, f);
            });
            if (c.identifier == kPriceColumn) {
                auto& skin = QVSkinThemeManager::shareSkinManager();
                actionCell->setImage(QVTableGridDealActionCell::Icon::Minus, skin.commonImageForName(QStringLiteral("QVTrade_min")));
                actionCell->setImage(QVTableGridDealActionCell::Icon::Plus, skin.commonImageForName(QStringLiteral("QVTrade_add")));
            }
            cell = std::move(actionCell);
        } else if (which == OrderColumnModel::Grid::Orders && c.cell == OrderColumnModel::Cell::StatusIcon) {
            // The status column's alarm marker and the code column's grid-order marker.
            auto imgCell = std::make_unique<QVTableGridDealImgCell>();
            imgCell->setListType(QVTableGridDealImgCell::kOrderMarker);
            const QString id = c.identifier;
            imgCell->setMouseMovedBlock([this, id](qint64, qint64 row, QMouseEvent* e, const QRectF& f) {
                markerMouseMoved(id, row, e, f);
            });
            // Both marker columns use this cell type, but only the code column passes on its
            // marker's rectangle for the notice. The timer has the list as its context, so a list
            // deleted before the call gets none.
            if (id == u"stockCode")
                imgCell->setGridFirPopBlock([this](const QRectF& marker) {
                    // Drawn inside a paint: the tip window opens once the paint is over.
                    QTimer::singleShot(0, this, [this, marker] { popGridFirstPlaceOrder(marker); });
                });
            cell = std::move(imgCell);
        } else {
            cell = std::make_unique<QVTableGridCell>();
            cell->setGridCellMouseMovedBlock([this](qint64, qint64, QMouseEvent*, const QRectF&) { closeTipWindow(); });
        }
        // The font and the cell go in before the widths are worked out below, because the
        // measuring functions are handed only the column.
        QFont f = QApplication::font();
        qv::setFontPixels(f, 12);
        cell->setFont(f);
        cell->setAlignment(c.alignment);
        column->setDataCell(std::move(cell));
        // Prices, quantities, amounts and times whole at their widest (the price arrows of an
        // order take 22 points more than a plain cell's insets), and the title whole.
        // The order type column fits its longest type's name, the side column its longest side, the
        // validity column its longest validity, the status column its longest status, the US
        // session column its longest session.
        const double words = c.identifier == u"entrustType"
            ? qv::textColumnWidth(*column, qv::ordercells::orderTypeTexts(m_tradeType))
            : c.identifier == u"entrustBs"     ? qv::textColumnWidth(*column, qv::ordercells::sideTexts())
            : c.identifier == u"validTypeDesc" ? qv::textColumnWidth(*column, qv::ordercells::validityTexts())
            : c.identifier == u"statusDesc"    ? qv::textColumnWidth(*column, qv::ordercells::statusTexts())
            : c.identifier == u"beforeAndAfterSupport" ? qv::textColumnWidth(*column, qv::ordercells::sessionTexts())
                                               : 0;
        const double values = std::max(words, qv::numberColumnWidth(*column, qv::tradeColumnPatterns(c.identifier, m_tradeType),
                                                                    action && c.identifier == kPriceColumn ? 22 : 0));
        // The larger of what the title and the widest expected values need. It is measured from
        // patterns and word lists, not from rows, as no rows need be loaded yet.
        const double fit = std::max(qv::headerTitleWidth(*column), values);
        // A column at its default width, or at the width the list widened that to (which a layout
        // saved it at), is the list's to size and takes the fit; a saved width the user set stays.
        // The side column was widened to its title alone before it fitted its names: a layout
        // saved at a width up to that is the list's too.
        const double widened = std::max(defaultWidth(c.identifier), std::ceil(fit));
        const double titled = std::max(defaultWidth(c.identifier), std::ceil(qv::headerTitleWidth(*column)));
        // A layout saved in another language holds the widths the list widened its columns to for
        // that language's titles: a width from the default and the values' need up to short of
        // the title's need now is read as such, and takes the fit.
        const bool otherTitle = c.width + 0.5 >= std::max(defaultWidth(c.identifier), std::ceil(values)) && c.width + 0.5 < widened;
        // Example: default width 80, values need 70, title needs 95.2, so the fitted width is 96.
        // A saved 80 is the default and a saved 96 the widened width, both the list's. A saved 88
        // lies between them and counts as widened for another language's title. A saved 60 or 120
        // was set by the user and stays out of the records. Half a point of difference is allowed
        // throughout.
        const bool listSized = std::abs(c.width - defaultWidth(c.identifier)) <= 0.5 || std::abs(c.width - widened) <= 0.5
            || (c.identifier == u"entrustBs" && c.width >= defaultWidth(c.identifier) && c.width <= titled + 0.5) || otherTitle;
        qv::widenToWidestValue(*column, listSized ? c.width : defaultWidth(c.identifier), fit);
        // Both records start at the same width. Later fitColumns changes only the given one, so
        // the full one still tells how wide the column is when there is room. A column missing
        // here counts as sized by the user from then on.
        if (listSized) {
            ListSizedWidths& sized = which == OrderColumnModel::Grid::Orders ? m_orderWidths : m_dealWidths;
            sized.given.insert(c.identifier, column->currentWidth());
            sized.full.insert(c.identifier, column->currentWidth());
        }
        array->push_back(column);
    }
    return array;
}

// Creates the grids with this list as both data source and delegate, so the callbacks tell orders
// from deals by comparing the grid pointer with m_orderGrid.
void QVOrderListView::buildGrids(const QVariantList& colmnArray)
{
    auto setUp = [this](QVTableGrid* grid) {
        // Reached by a click, not by Tab: the grid takes Tab itself to step to the next cell, so
        // a grid on the keyboard's way through the window would hold it there.
        grid->setFocusPolicy(Qt::ClickFocus);
        grid->setDataSource(this);
        grid->setDelegate(this);
        grid->setRowHeight(qv::OrderColumnModel::kRowHeight);
        grid->setAllowHoverState(true);
        grid->setAllowsMultipleSelection(false);
        // Scroll bars that show where they are needed and take their room beside the rows; the
        // track the list's ground, the knob the skin's, held where it shows on it.
        grid->setScrollerStyle(QVScroller::Legacy);
        const auto paint = [grid] {
            const QColor ground = themeColor("kTheme_kmain_bg");
            // Either scroller may be null, hence the test inside the loop.
            for (QVScroller* bar : {grid->horizontalScroller(), grid->verticalScroller()})
                if (bar) {
                    bar->setSlotColor(ground);
                    bar->setBarColor(qv::readableShade(themeColor("kTheme_src_nor"), ground, 3.0));
                }
        };
        // Coloured once by hand, since themeChanged reports only later changes. The connection
        // below has the grid as its context and ends with it, so the captured pointer is not used
        // after the grid is gone.
        paint();
        connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, grid, paint);
    };
    // Emptied before makeColumns fills them; records left from other columns would make a user's
    // width look like the list's.
    m_orderWidths = {};
    m_dealWidths = {};
    m_orderGrid = new QVTableGrid(this);
    m_orderColumns = makeColumns(qv::OrderColumnModel::Grid::Orders, colmnArray);
    m_orderGrid->setGridColumns(m_orderColumns);
    setUp(m_orderGrid);
    // Only the order header reports to the list directly, which is how a right click reaches
    // gridHeaderDidRightClicked.
    m_orderGrid->columnHeaderView()->setDelegate(this);
    // In fast trade mode there is no deal grid, so the deal methods have to cope with its absence.
    if (!m_fastTrade) {
        m_dealGrid = new QVTableGrid(this);
        // The same saved array serves both grids; the first argument tells makeColumns which
        // grid's columns to take from it.
        m_dealColumns = makeColumns(qv::OrderColumnModel::Grid::Deals, colmnArray);
        m_dealGrid->setGridColumns(m_dealColumns);
        setUp(m_dealGrid);
    }
    m_orderGrid->reloadData();
    if (m_dealGrid)
        m_dealGrid->reloadData();
}

void QVOrderListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutGrids();
}

// Before the list is visible fitColumns hands out full widths, because there is no real room to
// share yet. The first true fit therefore happens here.
void QVOrderListView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    for (QVTableGrid* grid : {m_orderGrid, m_dealGrid})
        if (grid && fitColumns(grid))
            grid->reloadData();
}

void QVOrderListView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The list left the screen (another tab or module): its windows about its rows go with it.
    // The one-time grid notice stays unacknowledged and opens again when a grid's order is shown.
    closeTipWindow();
    if (m_gridOrderTip && m_gridOrderTip->isVisible())
        m_gridOrderTip->close();
}

// Returns true when a width changed, which tells callers that reload only on need that the grid
// must be reloaded. It reads the rows now in the data, so it has to run after they are updated.
bool QVOrderListView::fitColumns(QVTableGrid* grid)
{
    // The columns the user has not resized take their full width where the grid holds them all;
    // a narrower grid gives each what its title and its widest value of the rows shown need and
    // shares what is left alike, none beyond its full width, and scrolls sideways when even that
    // is too wide. Columns of a fixed width (the action columns) keep it; a column the user sized
    // keeps its width.
    const bool orders = grid == m_orderGrid;
    const auto& columns = orders ? m_orderColumns : m_dealColumns;
    if (!grid || !columns)
        return false;
    ListSizedWidths& sized = orders ? m_orderWidths : m_dealWidths;
    const auto& list = orders ? m_data->entrustList() : m_data->deliverList();
    const QWidget* bar = grid->verticalScrollBar();
    // The room for columns: the grid's width without a visible vertical scroll bar. Columns the
    // list may not size are taken off it in the loop.
    double room = grid->width() - (bar && bar->isVisible() ? bar->width() : 0);
    QList<QVGridColumn*> fitted;
    QList<double> natural, full;
    for (const auto& column : *columns) {
        const QString id = column->identifier();
        const auto given = sized.given.constFind(id);
        // How a user's resize is noticed: the column no longer has the width the list gave it
        // last. Given 96 and now 110, it is left alone and its 110 points come off the room.
        // Dragged back to within half a point of 96, it is the list's again.
        if (given == sized.given.cend() || std::abs(column->currentWidth() - given.value()) > 0.5) {
            room -= column->currentWidth();
            continue;
        }
        double whole = sized.full.value(id, column->currentWidth());
        double need = whole;
        // Equal limits mark a fixed column, which then needs its full width. The price column is
        // the exception and is measured by its content even when its limits meet.
        const bool fixed = column->minWidth() >= column->maxWidth() && column->identifier() != kPriceColumn;
        if (!fixed) {
            QStringList texts;
            for (const UserTradeModel& row : list)
                texts << (orders ? qv::ordercells::orderCell(row, id, m_tradeType)
                                 : qv::ordercells::dealCell(row, id, m_markType, m_tradeType)).text;
            // Room for what the cell draws beside its text: the price arrows of an order, the
            // status and grid-order markers.
            const bool arrows = orders && id == kPriceColumn && m_tradeType != 3;
            const bool marker = orders && dynamic_cast<const QVTableGridDealImgCell*>(column->dataCell());
            // 22 points for the two price arrows or 30 for a marker. Without them a column fitted
            // to its text would have the text run under the arrows or the marker.
            const double beside = arrows ? 22 : marker ? 30 : 0;
            const double wanted = std::max(qv::headerTitleWidth(*column), qv::textColumnWidth(*column, texts) + beside);
            // A code or name longer than its column's usual width (an option's code, a firm's
            // English name) may take more, up to a bound, where the list has the room.
            if (id == u"stockCode" || id == u"stockName")
                whole = std::max(whole, std::min(kLongTextMost, std::ceil(wanted)));
            // With a full width of 80, a name that wants 130.4 raises its full width to 131 and
            // needs 130.4; one that wants 300 stops at 240 for both. Any other column that wants
            // 95 stays at its full 80.
            need = std::min(whole, wanted);
        }
        fitted.append(column.get());
        // fitted, natural and full grow together and are read by one index below, so each column
        // must be added to all three.
        natural.append(std::ceil(need));
        full.append(whole);
    }
    // A hidden list or a grid without width has no meaningful room; sharing it would squeeze the
    // columns for nothing.
    const bool laidOut = isVisible() && !grid->isHidden() && grid->width() > 0;
    const QList<double> widths = laidOut ? qv::positions::shareRoom(room, natural, full) : full;
    bool changed = false;
    for (qsizetype i = 0; i < fitted.size(); ++i) {
        QVGridColumn* column = fitted[i];
        const double w = widths[i];
        if (std::abs(column->currentWidth() - w) <= 0.5)
            continue;
        // The limits give way first, so that the new width never lies outside them.
        if (column->minWidth() > w)
            column->setMinWidth(w);
        if (column->maxWidth() < w)
            column->setMaxWidth(w);
        column->setCurrentWidth(w);
        // Records the width the column really ended up with. Left out, the next call would take
        // this change for the user's and never size the column again.
        sized.given.insert(column->identifier(), column->currentWidth());
        changed = true;
    }
    return changed;
}

// The width to remember for a column. One the list sized answers its full width even while
// squeezed: built at 96 and now at 70 in a narrow grid, it answers 96. One the user dragged to 110
// answers 110. Extra width that a long code or name got in fitColumns is not included.
double QVOrderListView::recordedWidth(const QVTableGrid* grid, const QVGridColumn& column) const
{
    const ListSizedWidths& sized = grid == m_orderGrid ? m_orderWidths : m_dealWidths;
    const auto given = sized.given.constFind(column.identifier());
    const bool listSized = given != sized.given.cend() && std::abs(column.currentWidth() - given.value()) <= 0.5;
    return listSized ? sized.full.value(column.identifier(), column.currentWidth()) : column.currentWidth();
}

// Places the bar's buttons and the grids, then refits the columns. It runs at every resize and
// whenever the sort title or the clear button changes, so it reloads a grid only when a width has
// changed.
void QVOrderListView::layoutGrids()
{
    const int w = width(), h = height();
    m_bar->setGeometry(0, 0, w, kBarHeight);
    int x = 10;
    QList<QAbstractButton*> row = m_screenButtons;
    row << m_combSortBtn << m_clearSortBtn;
    for (QAbstractButton* b : row) {
        // isHidden() is true only after an explicit hide, so this also works before the list is
        // first shown, when isVisible() would be false for every button.
        if (b->isHidden() && b == m_clearSortBtn)
            continue;
        b->move(x, (kBarHeight - b->height()) / 2);
        x += b->width() + 10;
    }
    if (m_cancelAllBtn)
        m_cancelAllBtn->move(w - 5 - m_cancelAllBtn->width(), (kBarHeight - m_cancelAllBtn->height()) / 2);
    // The bar takes 25 points; the grids share the rest below a one-point gap the height rule
    // keeps (H - 24).
    const int rest = std::max(0, h - 24);
    if (m_fastTrade) {
        m_orderGrid->setGeometry(0, h - rest, w, rest);
        if (fitColumns(m_orderGrid))
            m_orderGrid->reloadData();
        return;
    }
    // Halving rounds down and both grids are placed from the bottom edge, so an odd point is left
    // above the orders. A height of 401 gives a rest of 377 and halves of 188, with tops at 25 and
    // 213.
    const int g = rest / 2;
    m_orderGrid->setGeometry(0, h - 2 * g, w, g);
    m_dealGrid->setGeometry(0, h - g, w, g);
    for (QVTableGrid* grid : {m_orderGrid, m_dealGrid})
        if (fitColumns(grid))
            grid->reloadData();
}

// The checked button is the record of the filter here; with neither the second nor the third
// checked the answer is 0.
qint64 QVOrderListView::orderListSecTabSelectIndex() const
{
    if (m_screenButtons[1]->isChecked())
        return 1;
    if (m_screenButtons[2]->isChecked())
        return 2;
    return 0;
}

// Applies a filter from code or from a click. An index outside 0 to 2 falls back to 0. The data
// gets the filter before the reload, so that the grid asks for the new rows, and screenChanged
// goes out last, even when the index is the same as before.
void QVOrderListView::selectScreen(qint64 index)
{
    if (index < 0 || index > 2)
        index = 0;
    m_screenButtons[int(index)]->setChecked(true);
    for (auto* b : m_screenButtons)
        b->update();
    m_data->setFilter(qv::OrderListData::Filter(index));
    reloadOrders();
    emit screenChanged(index);
}

// The reverse of selectScreen: the data picks the filter for the jump and the buttons follow it.
// The filter's value is used directly as a position, so it must stay within 0 to 2.
void QVOrderListView::selectScreenBtn(const QVariantMap& jump, const QString& securityCode)
{
    m_data->selectScreenBtn(jump, securityCode);
    const int index = int(m_data->filter());
    m_screenButtons[index]->setChecked(true);
    for (auto* b : m_screenButtons)
        b->update();
    emit screenChanged(index);
}

void QVOrderListView::removeScreenData()
{
    m_data->setTradeType(m_tradeType); // empties every list
    reloadOrders();
    reloadDeals();
}

// The count is put in by replacing the text %ld, not by formatting, so a translation has to keep
// exactly that placeholder or the number is lost. With three keys the Chinese title reads
// 组合排序(3项).
QString QVOrderListView::combSortTitle() const
{
    const qsizetype n = m_data->combSortArray().size();
    if (n == 0)
        return QVLocalizedString("组合排序");
    return QVLocalizedString("组合排序") + QVLocalizedString("(%ld项)").replace(QStringLiteral("%ld"), QString::number(n));
}

// Brings all that depends on the sort keys up to date, apart from the rows. The layout comes last
// because both the title's new width and the clear button's hiding or showing move the buttons.
void QVOrderListView::getCombSortPopBtnTitle()
{
    m_combSortBtn->setText(combSortTitle());
    static_cast<OrderBarButton*>(m_combSortBtn)->fit();
    m_clearSortBtn->setHidden(m_data->combSortArray().isEmpty());
    updateHeaderSort();
    layoutGrids();
}

// Badge numbers follow the position among the keys, so a key whose column is not in this grid
// leaves a gap in the numbers shown. If an identifier came twice, the first place would win.
void QVOrderListView::updateHeaderSort()
{
    // Every column first loses its place and arrow; the n-th key gets badge n and its direction.
    // A header's flag is the reverse of the rows' direction: set, it draws the falling arrow.
    const QVariantList entries = m_data->combSortArray();
    for (const auto& column : *m_orderColumns) {
        auto* cell = static_cast<QVCombSortHeaderCell*>(column->headerCell());
        cell->setSequenceNumber(0);
        cell->setSortAscending(true, 1);
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QVariantMap e = entries[i].toMap();
            if (e.value(QStringLiteral("identifier")).toString() == column->identifier()) {
                cell->setSequenceNumber(i + 1);
                // Example: the second key with isAsc true reads as 1, so its header gets badge 2
                // and the flag false. The last argument is 0 for a sorted column and 1 for one
                // without a key.
                cell->setSortAscending(e.value(QStringLiteral("isAsc")).toInt() != 1, 0);
                break;
            }
        }
    }
    m_orderGrid->columnHeaderView()->update();
}

// The deals sort by one key at a time, so one header shows its direction and all the others are
// reset.
void QVOrderListView::updateDealHeaders()
{
    if (!m_dealGrid)
        return;
    const auto& sort = m_data->dealSort();
    for (const auto& column : *m_dealColumns) {
        if (column->identifier() == sort.sortKey1())
            column->headerCell()->setSortAscending(sort.headerAscending(column->identifier()), 0);
        else
            column->headerCell()->setSortAscending(true, 1);
    }
    m_dealGrid->columnHeaderView()->update();
}

bool QVOrderListView::combSortWindowShown() const
{
    return m_combSortWindow && m_combSortWindow->isVisible();
}

// Fitted first, since the widths depend on the texts of the new rows. The result is not looked at
// because the rows may have changed even when no width did.
void QVOrderListView::reloadOrders()
{
    fitColumns(m_orderGrid);
    m_orderGrid->reloadData();
}

void QVOrderListView::reloadDeals()
{
    if (!m_dealGrid)
        return;
    fitColumns(m_dealGrid);
    m_dealGrid->reloadData();
}

// Points into the data's own list, so the pointer must not be kept beyond the current call: a
// reload may replace the row. A row out of range, such as -1 for no row, gives null, which callers
// must test.
const UserTradeModel* QVOrderListView::orderAt(qint64 row) const
{
    const auto& list = m_data->entrustList();
    return row >= 0 && row < list.size() ? &list[row] : nullptr;
}

qint64 QVOrderListView::numberOfRowsInTableGrid(QVTableGrid* grid)
{
    if (grid == m_orderGrid)
        return m_data->entrustList().size();
    // The null test matters in fast trade mode: without it a null grid would equal the missing
    // deal grid.
    if (grid && grid == m_dealGrid)
        return m_data->deliverList().size();
    return 0;
}

qint64 QVOrderListView::numberOfFreezedColumnsInTableGrid(QVTableGrid*)
{
    return qv::OrderColumnModel::kFrozenColumns;
}

// A column has a single cell object for all its rows, so the row's state has to be put into it
// here, each time it is asked for. State set anywhere else would show on other rows too.
QVTableGridCell* QVOrderListView::tableGridDataCellForColumn(QVTableGrid* grid, qint64 column, qint64 row)
{
    const auto& columns = grid == m_orderGrid ? m_orderColumns : m_dealColumns;
    if (!columns || column < 0 || column >= qint64(columns->size()))
        return nullptr;
    QVTableGridCell* cell = (*columns)[size_t(column)]->dataCell();
    if (auto* action = dynamic_cast<QVTableGridDealActionCell*>(cell)) {
        if (const UserTradeModel* order = grid == m_orderGrid ? orderAt(row) : nullptr)
            setUpActionCell(action, (*columns)[size_t(column)]->identifier(), *order);
    } else if (auto* img = dynamic_cast<QVTableGridDealImgCell*>(cell)) {
        const UserTradeModel* order = grid == m_orderGrid ? orderAt(row) : nullptr;
        const bool status = (*columns)[size_t(column)]->identifier() == u"statusDesc";
        // The same cell type shows two things: in the status column the order's own status, in the
        // code column the marker code of where the order came from. Without an order it is
        // emptied, so no marker of an earlier row remains.
        img->setStatus(!order ? QString() : status ? order->status() : qv::ordercells::sourceMarkerCode(*order));
        img->setRemarkType(order && status ? order->remarkType() : QString());
    }
    return cell;
}

void QVOrderListView::setUpActionCell(QVTableGridDealActionCell* cell, const QString& id, const UserTradeModel& row)
{
    cell->setTradeType(m_tradeType);
    cell->setDealType(QVTableGridDealActionCell::kOrderActions);
    cell->setTextColor(themeColor("kTheme_t_main"));
    if (id == kCancelColumn) {
        cell->setIsAdditionalOrder(false);
        cell->setCanBeCanceled(row.canBeCanceled());
        cell->setCanBeUpdated(row.canBeUpdated());
        cell->setStatus(m_tradeType == 3 ? 0 : row.entrustTypeNum().toInt());
        cell->setIsValid(row.isValid());
    } else if (id == kPriceColumn) {
        // At-auction and market orders have no price to step.
        const int type = row.entrustTypeNum().toInt();
        cell->setDealType(QVTableGridDealActionCell::kFastChange);
        // The same types, 1 and 5, are refused in actionMouseDown; the two tests must agree, or
        // arrows would be drawn that do nothing.
        cell->setCanBeUpdated(type == 1 || type == 5 ? 0 : row.canBeUpdated());
    } else if (id == kAttachedColumn) {
        cell->setIsAdditionalOrder(true);
        cell->setStatus(row.hasAdditionalOrder());
    } else {
        // The condition column borrows the attached-order mode with a status of 0 and sets itself
        // apart by the link colour.
        cell->setIsAdditionalOrder(true);
        cell->setStatus(0);
        cell->setTextColor(themeColor("kTheme_t_link"));
    }
}

// Gives a cell's text, colour and alignment, or an invalid QVariant outside the rows or columns.
// The text comes from the same orderCell and dealCell calls that fitColumns measures, so both must
// keep the same arguments for the widths to suit what is drawn.
QVariant QVOrderListView::tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row)
{
    const bool orders = grid == m_orderGrid;
    const auto& columns = orders ? m_orderColumns : m_dealColumns;
    if (!columns || column < 0 || column >= qint64(columns->size()))
        return {};
    const QVGridColumn& col = *(*columns)[size_t(column)];
    const auto& list = orders ? m_data->entrustList() : m_data->deliverList();
    if (row < 0 || row >= list.size())
        return {};
    const qv::ordercells::CellText cell = orders
        ? qv::ordercells::orderCell(list[row], col.identifier(), m_tradeType)
        : qv::ordercells::dealCell(list[row], col.identifier(), m_markType, m_tradeType);
    qv::GridText text;
    text.text = cell.text;
    // A cell without a colour of its own takes the main text colour, or the link colour in the
    // order grid's condition column.
    text.color = cell.colorName.isEmpty()
        ? (orders && col.identifier() == kCondColumn ? themeColor("kTheme_t_link") : themeColor("kTheme_t_main"))
        : QVSkinThemeManager::shareSkinManager().colorForName(cell.colorName);
    text.alignment = col.dataCell() ? col.dataCell()->alignment() : Qt::AlignRight;
    return QVariant::fromValue(text);
}

QColor QVOrderListView::tableGridBackgroundColorForColumn(QVTableGrid*, qint64, qint64 row)
{
    // Counted from 0: rows 0, 2 and 4 get the second colour, rows 1, 3 and 5 the first.
    return themeColor(row % 2 == 1 ? "kTheme_grid_item" : "kTheme_grid_item_ex");
}

std::optional<QString> QVOrderListView::tableGridKeyForRow(QVTableGrid* grid, qint64 row)
{
    const auto& list = grid == m_orderGrid ? m_data->entrustList() : m_data->deliverList();
    if (row < 0 || row >= list.size())
        return std::nullopt;
    const UserTradeModel& r = list[row];
    // Three parts, because the order id alone need not be unique: two deals of one order still get
    // different keys when their query parameter or time differs.
    return r.entrustId() + QLatin1Char('/') + r.queryParamStr() + QLatin1Char('/') + r.businessTime();
}

void QVOrderListView::tableGridDidMouseClick(QVTableGrid* grid, QMouseEvent*)
{
    const auto& rows = grid->selectedRowIndexes();
    // Multiple selection is off, so the first index is the selected row; -1 records that nothing
    // is selected.
    const qint64 row = rows.empty() ? -1 : *rows.begin();
    if (grid == m_orderGrid)
        m_data->setSelectRow(row);
    else
        m_data->setSelectRow1(row);
}

// Passes a header click to the data and refreshes only when the data answers true. The deal
// headers keep working while the sort window is open, since its keys concern the orders alone.
void QVOrderListView::tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* column)
{
    if (!column)
        return;
    if (grid == m_orderGrid) {
        // The keys are being set up in the window under the sort button: the headers wait.
        if (combSortWindowShown())
            return;
        if (m_data->clickOrderHeader(column->identifier())) {
            getCombSortPopBtnTitle();
            updateHeaderSort();
            reloadOrders();
        }
    } else if (m_data->clickDealHeader(column->identifier())) {
        updateDealHeaders();
        reloadDeals();
    }
}

void QVOrderListView::gridHeaderDidRightClicked(QVTableGridHeaderView* header, qint64 column)
{
    if (header != m_orderGrid->columnHeaderView() || combSortWindowShown() || column < 0
        || column >= qint64(m_orderColumns->size()))
        return;
    // The answer is not tested, so the refresh always follows; the badges are renewed within
    // getCombSortPopBtnTitle.
    m_data->rightClickOrderHeader((*m_orderColumns)[size_t(column)]->identifier());
    getCombSortPopBtnTitle();
    reloadOrders();
}

void QVOrderListView::tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event)
{
    if (!grid || !event)
        return;
    // The event's position is relative to the viewport, while the row is looked up in the grid's
    // coordinates. Without the mapping the row found would be off by the viewport's offset.
    const qint64 row = grid->rowAtPoint(grid->viewport()->mapTo(grid, event->position()));
    const bool orders = grid == m_orderGrid;
    if (row < 0 || row >= (orders ? m_data->entrustList().size() : m_data->deliverList().size()))
        return;
    qv::IndexSet rows;
    rows.insert(row);
    // The row is selected in the grid and in the data before the signal goes out, so a receiver
    // that reads either finds the row it was told about.
    grid->setSelectedRowIndexes(rows);
    if (orders)
        m_data->setSelectRow(row);
    else
        m_data->setSelectRow1(row);
    emit rowDoubleClicked(orders, row);
}

// Selects the row under the pointer as a left click would, so that whatever the receiver opens at
// the given screen position concerns this row and not an earlier selection. A click below the last
// row does nothing.
void QVOrderListView::tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event)
{
    if (!grid || !event)
        return;
    const qint64 row = grid->rowAtPoint(grid->viewport()->mapTo(grid, event->position()));
    const bool orders = grid == m_orderGrid;
    if (row < 0 || row >= (orders ? m_data->entrustList().size() : m_data->deliverList().size()))
        return;
    qv::IndexSet rows;
    rows.insert(row);
    grid->setSelectedRowIndexes(rows);
    if (orders)
        m_data->setSelectRow(row);
    else
        m_data->setSelectRow1(row);
    emit rowRightClicked(orders, row, event->globalPosition().toPoint());
}

// Works out which action a press on an order's cell means and sends it out; nothing is amended or
// cancelled here. Each column has its own target areas, and the conditions for them have to stay
// in step with setUpActionCell and actionMouseMoved.
void QVOrderListView::actionMouseDown(const QString& id, qint64 row, QMouseEvent* event, const QRectF& f)
{
    closeTipWindow();
    const UserTradeModel* order = orderAt(row);
    if (!order)
        return;
    const QPointF p = m_orderGrid->viewport()->mapTo(m_orderGrid, event->position());
    const double top = f.y() + 3;
    // For a cell at x 100, y 40 and 60 wide, the squares start at 104, 138 and 121, all at height
    // 43. The left and centre ones overlap, as do the centre and right ones, so a row uses either
    // the two sides or the centre, never all three.
    const bool left = hit(p, f.x() + 4, top), right = hit(p, f.x() + f.width() - 22, top),
               centre = hit(p, f.x() + f.width() / 2 - 9, top);
    if (id == kPriceColumn) {
        const int type = order->entrustTypeNum().toInt();
        if (m_tradeType == 3 || type == 1 || type == 5 || order->canBeUpdated() == 0)
            return;
        const double arrowTop = f.y() + f.height() / 2 - 9;
        // The arrows sit at the cell's outer edges, centred in height: the left one sends true,
        // the right one false. A press on the price between them does nothing.
        if (QRectF(f.x(), arrowTop, 18, 18).contains(p))
            emit fastChangeRequested(*order, true);
        else if (QRectF(f.x() + f.width() - 18, arrowTop, 18, 18).contains(p))
            emit fastChangeRequested(*order, false);
        return;
    }
    if (id == kAttachedColumn) {
        if (m_tradeType != 3 && order->hasAdditionalOrder() != 0 && QRectF(f.x() + f.width() / 2 - 7, f.y() + 3, 14, 14).contains(p))
            emit attachedOrdersRequested(*order);
        return;
    }
    if (id == kCondColumn) {
        // The whole cell is the target here, but only for an order that came from a condition
        // order, and only when a delegate is there to open it.
        if (m_tradeType != 3 && qv::orderrows::isFromConditionOrder(order->fromSourceType()) && f.contains(p) && m_delegate)
            m_delegate->currentOrderMappingCondOrder(QString::number(order->fromSourceId()));
        return;
    }
    const bool cancel = order->canBeCanceled() == 1, update = order->canBeUpdated() == 1;
    const bool grey = order->entrustTypeNum() == u"6";
    // An order of type 6 cannot be amended, though its cancel square still works. The second value
    // of the signal tells the receiver whether attached orders exist.
    auto amend = [&] {
        if (!grey)
            emit amendOrderRequested(*order, order->hasAdditionalOrder() != 0);
    };
    if (m_tradeType == 3) {
        // Trade type 3 offers its two actions together or not at all: one missing permission, or a
        // validity of 2, makes the cell dead.
        if (order->isValid() == 2 || !cancel || !update)
            return;
        if (left)
            emit amendOrderRequested(*order, false);
        else if (right)
            emit cancelOrderRequested(*order);
        return;
    }
    if (cancel && update) {
        if (left)
            amend();
        else if (right)
            emit cancelOrderRequested(*order);
    } else if (cancel || update) {
        if (centre) {
            if (cancel)
                emit cancelOrderRequested(*order);
            else
                amend();
        }
    }
}

// Shows the tip for the action under the pointer. Each move first closes the old tip, so leaving a
// square within the cell is enough to make it vanish.
void QVOrderListView::actionMouseMoved(const QString& id, qint64 row, QMouseEvent* event, const QRectF& f)
{
    closeTipWindow();
    const UserTradeModel* order = orderAt(row);
    if (!order)
        return;
    const QPointF p = m_orderGrid->viewport()->mapTo(m_orderGrid, event->position());
    if (id == kAttachedColumn) {
        // The attached orders' mark takes the pointing hand (futures rows have none).
        if (m_tradeType == 3)
            return;
        const bool onMark = order->hasAdditionalOrder() != 0 && QRectF(f.x() + f.width() / 2 - 7, f.y() + 3, 14, 14).contains(p);
        // Set in both cases, so the arrow comes back as soon as the pointer leaves the mark within
        // this column.
        m_orderGrid->viewport()->setCursor(onMark ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return;
    }
    if (id != kCancelColumn)
        return;
    const double top = f.y() + 3;
    const QRectF leftR(f.x() + 4, top, 18, 18), rightR(f.x() + f.width() - 22, top, 18, 18),
        centreR(f.x() + f.width() / 2 - 9, top, 18, 18);
    const QString amendTip = QVLocalizedString("改单"), cancelTip = QVLocalizedString("撤单");
    if (m_tradeType == 3) {
        if (order->isValid() != 2 && order->canBeUpdated() == 1 && order->canBeCanceled() == 1) {
            if (leftR.contains(p))
                popWindowWithRect(m_orderGrid, leftR, amendTip);
            else if (rightR.contains(p))
                popWindowWithRect(m_orderGrid, rightR, cancelTip);
        }
        return;
    }
    if (order->canBeCanceled() != 1)
        return;
    if (m_tradeType == 1) {
        if (centreR.contains(p))
            popWindowWithRect(m_orderGrid, centreR, cancelTip);
        return;
    }
    // The same exception for type 6 as in actionMouseDown: a square that does nothing gets no tip.
    if (leftR.contains(p) && order->entrustTypeNum() != u"6")
        popWindowWithRect(m_orderGrid, leftR, amendTip);
    else if (rightR.contains(p))
        popWindowWithRect(m_orderGrid, rightR, cancelTip);
}

// Only hides the tip; the window is kept and used again by the next popWindowWithRect.
void QVOrderListView::closeTipWindow()
{
    if (m_tip)
        m_tip->hide();
}

// Shows a message under a rectangle given in the grid's coordinates. One tip window serves all
// cells, and the text it is first built with is replaced before it is ever shown.
void QVOrderListView::popWindowWithRect(QVTableGrid* grid, const QRectF& rect, const QString& message)
{
    closeTipWindow();
    if (!m_tip)
        m_tip = new TipsWindow(QSizeF(20, 20), QVLocalizedString("启动或暂停"), true);
    m_tip->setTipText(message);
    QFont font = QApplication::font();
    qv::setFontPixels(font, 11);
    // A message that measures more than 240 on one line gets a box 255 wide, with its height
    // measured for lines of 250; shorter ones keep the size the tip has.
    if (TipsWindow::getHeightLineWithString(message, 2000, font, false) + 10 > 250)
        m_tip->setTipViewSize(QSizeF(255, TipsWindow::getHeightLineWithString(message, 250, font, true)));
    const QPoint global = grid->mapToGlobal(rect.topLeft().toPoint());
    // 15 points below the rectangle: one 18 high at screen height 300 puts the tip at 333, clear
    // of the pointer's square.
    m_tip->setFrameTopLeftPoint(QPoint(global.x(), global.y() + int(rect.height()) + 15));
    m_tipCloser->start();
    m_tip->showWindow();
}

bool QVOrderListView::popGridFirstPlaceOrder(const QRectF& markerRect)
{
    // The grid's one-time notice, placed from the marker's rectangle on the screen.
    if (!m_gridOrderTip)
        m_gridOrderTip = new QVGridPopWC(window());
    // The rectangle comes in the grid's coordinates and the notice is placed on the screen, so
    // only the corner is mapped; the size stays.
    const QRect marker(m_orderGrid->mapToGlobal(markerRect.topLeft().toPoint()), markerRect.size().toSize());
    const QScreen* screen = QApplication::primaryScreen();
    // Without a primary screen a square of 1048576 points stands in, large enough not to hold the
    // notice back.
    return m_gridOrderTip->showNoticeAt(marker, screen ? screen->geometry() : QRect(0, 0, 1 << 20, 1 << 20));
}

QWidget* QVOrderListView::gridOrderTip() const
{
    return m_gridOrderTip.data();
}

void QVOrderListView::markerMouseMoved(const QString& id, qint64 row, QMouseEvent* event, const QRectF& f)
{
    closeTipWindow();
    const UserTradeModel* order = orderAt(row);
    if (!order)
        return;
    const QPointF p = m_orderGrid->viewport()->mapTo(m_orderGrid, event->position());
    if (id == u"statusDesc") {
        // An alarm is remark type 2, or type 1 together with status 9. The tip also needs a
        // remark, so an empty box is never shown.
        const bool alarm = order->remarkType() == u"2" || (order->status() == u"9" && order->remarkType() == u"1");
        const QRectF marker(f.x() + f.width() - 16, f.y() + 5, 12, 12);
        if (alarm && !order->remark().isEmpty() && marker.contains(p))
            popWindowWithRect(m_orderGrid, marker, order->remark());
    } else if (qv::orderrows::isFromGridOrder(order->fromSourceType())) {
        // The right-hand 30 points of the cell, 4 in from its edge: in a cell 100 wide, from 66 to
        // 96. The status marker above is 12 wide, from 84 to 96.
        const QRectF marker(f.x() + f.width() - 34, f.y() + 5, 30, 12);
        if (marker.contains(p))
            popWindowWithRect(m_orderGrid, marker, QVLocalizedString("该委托单与网格条件关联，撤单后，对应的网格条件也会被撤单。"));
    }
}
