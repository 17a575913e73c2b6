/*
 * Shows one account's holdings as a grid, with a title bar above it unless the list is in
 * fast-trade form. The model delivers rows through a sort hook, then its signals lead to a column
 * fit and a grid reload, and the grid asks back here for each cell's text, colour and width.
 * Clicks set a selected row index, and the menu, double-click and order actions all work on the
 * row at that index. The bar must be built before the grid, and the grid before the model is
 * started. Freshly checked rows also drive the expiry and flag reminders, which keep the codes
 * already named in the user's preferences.
 */
#include "trade/accounts/QVAccountsListView.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "core/config/QVHandoutsItem.h"
#include "core/common/TextNumber.h"
#include "data/center/QVDataCenter.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockList.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVReadableTextColor.h"
#include "trade/accounts/QVAccountsServices.h"
#include "trade/futures/QVSpChangeOrderVC.h"
#include "trade/gates/QVRiskDisclosureGate.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/orders/QVTableGridDealImgCell.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/controls/TipsWindow.h"
#include "ui/controls/QVShowUnfocused.h"
#include "ui/dialogs/QVCustomAlertWC.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVGridTextPainter.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "analysis/ipo/QVNewStockIPOHeaderCell.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "core/theme/QVAppFont.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace {

// The colour is looked up by name on each call, so code that calls this while drawing follows a
// skin switch with no further work. Widgets that store the returned value have to be given it
// again, as the themeChanged handler does.
QColor listColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// The size is in pixels. Column fitting measures with the default of 12 and the cells draw with
// it, so the two have to change together.
QFont listFont(double size = 12)
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, size);
    return f;
}

// The close button of a custom-page module: the skin's image, nothing else.
class ListImageButton : public QAbstractButton {
public:
    ListImageButton(const QString& image, QWidget* parent) : QAbstractButton(parent), m_image(image)
    {
        setCursor(Qt::PointingHandCursor);
        // layoutParts centres the button and sets its right margin on the assumption of this 20
        // pixel size.
        setFixedSize(20, 20);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QVSkinThemeManager::shareSkinManager().imageForName(m_image).paint(&p, rect());
    }

private:
    QString m_image;
};

// The top bar: its background in the title colour, the tag drawn on its image.
class ListTopBar : public DrawViewBgColor {
public:
    using DrawViewBgColor::DrawViewBgColor;
    // Has to be set before the bar is laid out, because layoutParts places the title label after
    // the width this text needs.
    QString tag;
    // The tag as wide as its word needs ("港股", "HK Stocks"), 32 at least.
    static int tagWidth(const QString& tag) { return std::max(32, QFontMetrics(listFont(11)).horizontalAdvance(tag) + 4); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The skins keep the title strips' colour under kmain_bg2 (kTheme_entrust_tit is a text colour).
        setBgColor(listColor("kTheme_kmain_bg2"));
        // The base paints first so that the marker and the tag land on top of the background it
        // fills.
        DrawViewBgColor::paintEvent(event);
        QPainter p(this);
        // The tag: the skin's 4 x 14 marker, the market's name after it.
        const QRect mark(10, (height() - 14) / 2, 4, 14);
        // Starts at 18, the same left edge that layoutParts adds when it places the title behind
        // the tag. Both the marker and the text are centred on the bar's height: in a bar 30 high
        // the marker starts at 8 and the text box at 6.
        const QRect tagRect(18, (height() - 18) / 2, tagWidth(tag), 18);
        QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVTrade_market_label")).paint(&p, mark);
        p.setPen(listColor("kTheme_t_main"));
        p.setFont(listFont(11));
        p.drawText(tagRect, Qt::AlignLeft | Qt::AlignVCenter, tag);
    }
};

// Trade type 0 has no case of its own: it and any value other than 1, 2 or 3 get the Hong Kong
// tag.
QString marketTag(int tradeType)
{
    switch (tradeType) {
    case 1: return QVLocalizedString("A股");
    case 2: return QVLocalizedString("美股");
    case 3: return QVLocalizedString("期货");
    default: return QVLocalizedString("港股");
    }
}

} // namespace

// Passes five arguments, so the close button and the copy menu take the defaults declared in the
// header. The parent, when there is one, owns the result.
QVAccountsListView* QVAccountsListView::createPositionVCWithMarketType(int markType, int tradeType, bool fastTrade,
                                                                       const QVariantMap& dictInfo, QWidget* parent)
{
    return new QVAccountsListView(markType, tradeType, fastTrade, dictInfo, parent);
}

// The order of the steps matters. The model gets its settings, sort hook and signal connections
// first, then the bar and the grid are built, and only then is the model told that the view has
// loaded. Rows signalled during that last call therefore find a grid to go into.
QVAccountsListView::QVAccountsListView(int markType, int tradeType, bool fastTrade, const QVariantMap& dictInfo,
                                       QWidget* parent, bool showDelBtn, bool needCopyMenu)
    : QWidget(parent)
    , m_markType(markType)
    , m_tradeType(tradeType)
    , m_fastTrade(fastTrade)
    , m_showDelBtn(showDelBtn)
    , m_needCopyMenu(needCopyMenu)
    , m_model(std::make_unique<QVAccountsListModel>(markType, tradeType, fastTrade))
{
    setObjectName(QStringLiteral("QVAccountsListView"));
    m_model->setInfoDict(dictInfo);
    m_model->setIsShowDelBtn(showDelBtn);
    m_model->setNeedCopyMenu(needCopyMenu);
    m_tipCloser = new QTimer(this);
    // One timer serves the tip for the life of the list. Each popWindowWithRect starts it again,
    // so a tip goes away kTipCloseMs after the latest showing, not after the first.
    m_tipCloser->setSingleShot(true);
    m_tipCloser->setInterval(kTipCloseMs);
    connect(m_tipCloser, &QTimer::timeout, this, [this] {
        if (m_tip && m_tip->isVisible())
            m_tip->hide();
    });
    // Every delivered row array goes through the user's sort before it is shown.
    m_model->environment().sortRows = [this](QList<QVPositionModel>& rows) {
        // The hook reads the key and direction when it runs, not when it is installed. Changing
        // those members and asking the model to display again is enough to re-sort.
        rows = qv::positions::sortRows(rows, m_sortKey, m_sortAsc, m_tradeType);
    };
    connect(m_model.get(), &QVAccountsListModel::rowsChanged, this, &QVAccountsListView::reloadRows);
    connect(m_model.get(), &QVAccountsListModel::stockRowsChecked, this, &QVAccountsListView::runReminders);
    // The delayed-quote prompt depends on the user's quote level, which can change while the list
    // is open.
    connect(m_model.get(), &QVAccountsListModel::hkQuoteLevelChanged, this, &QVAccountsListView::refreshPromptVisibility);
    initUI();
    // Must follow initUI: building the grid ends in layoutParts, which places the bar's children
    // whenever there is a bar.
    setIdent(m_model->colmnArray());
    m_model->viewDidLoad();
    // The grid, the scroll bars and the title label hold colours as values, so they are handed the
    // new skin's here. The rows look theirs up in tableGridObjectValueForColumn, and reloading the
    // visible cells is enough for them.
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this, [this] {
        if (m_grid) {
            m_grid->setHoverColor(listColor("kTheme_grid_bottomline"));
            m_grid->setSelectedColor(listColor("kTheme_grid_selected"));
            m_grid->setBackgroundColor(listColor("kTheme_kmain_bg"));
            m_grid->setGridColor(listColor("kTheme_l_grid"));
            paintScrollers();
            // The titles take the new skin's strip colours at their next draw.
            for (const auto& c : *m_columns) {
                c->headerCell()->setBgColor(QColor());
                c->headerCell()->setBorderColor(QColor());
            }
            m_grid->columnHeaderView()->update();
            m_grid->reloadVisibleGridData();
        }
        // Null in a fast-trade list, which has no bar.
        if (m_tipsTit) {
            QPalette pal = m_tipsTit->palette();
            pal.setColor(QPalette::WindowText, listColor("kTheme_t_main"));
            m_tipsTit->setPalette(pal);
        }
        update();
    });
    resize(600, 300);
}

// The tip is created without a parent and the close-out window belongs to the top-level window, so
// neither would go with this widget. The alert is closed rather than deleted, since the callback
// it was given in popEndDateWindow is what releases it.
QVAccountsListView::~QVAccountsListView()
{
    if (m_tip)
        delete m_tip.data();
    if (m_spChange)
        delete m_spChange.data();
    if (m_customAlert)
        m_customAlert->close();
    delete m_menu.data();
}

// An empty function is replaced by the check on the current deal state, so the environment is left
// with something that can be called. The gate receives the trade type and answers whether the data
// may be shown.
void QVAccountsListView::setGate(std::function<bool(int tradeType)> gate)
{
    if (!gate)
        gate = [](int type) { return QVDealCommon::currentDealStateAllowShowData(type); };
    m_model->environment().allowShowData = std::move(gate);
}

// ------------------------------------------------------------------------------------ top bar

void QVAccountsListView::initUI()
{
    // -1 stands for no selection; the actions test for it before they index the rows.
    m_selectRow = -1;
    if (m_tradeType == 1) {
        // Trade type 1 works on its stored code list from the start: the reminders go over it and
        // popEndDateWindow writes it back whole. Other lists fill m_codeArray when a reminder is
        // worked out.
        m_codeArray = storedCodes(QStringLiteral("QVhsgtFlagKey"));
    }
    // Nothing below exists in a fast-trade list. The bar and its children stay unset there, which
    // is why later code tests them before use.
    if (m_fastTrade)
        return;
    // m_top holds this object by its base type, and layoutParts casts it back to ListTopBar.
    // Whatever is assigned to m_top must stay a ListTopBar.
    auto* top = new ListTopBar(listColor("kTheme_kmain_bg2"), this);
    top->setObjectName(QStringLiteral("positionsTopView"));
    top->tag = marketTag(m_tradeType);
    m_top = top;
    if (m_needCopyMenu) {
        m_top->setNeedRightMouseMenu(true);
        // The card is built when it is asked for, so it carries the column widths of that moment
        // and not those at construction.
        m_top->setPanelCreateNeedDataBlock([this] { return panelCardData(); });
    }
    m_tipsTit = new QLabel(QVLocalizedString("当前持仓"), m_top);
    m_tipsTit->setFont(listFont(12));
    QPalette pal = m_tipsTit->palette();
    pal.setColor(QPalette::WindowText, listColor("kTheme_t_main"));
    m_tipsTit->setPalette(pal);
    m_delBtn = new ListImageButton(QStringLiteral("QVPanel_closed"), m_top);
    m_delBtn->setObjectName(QStringLiteral("positionsDelBtn"));
    // The button is made even when it is not wanted and merely hidden, so layoutParts can move it
    // without a test.
    m_delBtn->setHidden(!m_showDelBtn);
    connect(m_delBtn, &QAbstractButton::clicked, this, [this] {
        // The sender names the module (the card finds its frame from it); the identifier goes with it.
        QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("tradeRemoveSubViewNotification"), this,
                                                               {{QStringLiteral("object"), m_model->identifier()}});
    });
    // enableAmountMoved uses the result to decide whether its hint applies. An account counts as
    // margin when its status text is exactly "1"; trade types outside 0 to 2 are taken as margin.
    const UserModel& user = UserModel::currentUser();
    switch (m_tradeType) {
    case 0: m_isMargin = user.hkMarginStatus() == u"1"; break;
    case 1: m_isMargin = user.agtMarginStatus() == u"1"; break;
    case 2: m_isMargin = user.usMarginStatus() == u"1"; break;
    default: m_isMargin = true; break;
    }
    // The prompt speaks of Hong Kong quotes, so other lists leave m_promptBtn unset and the
    // functions that touch it test for that.
    if (m_tradeType == 0) {
        m_promptBtn = new QVTipsButton(QRect(0, 0, 20, 20),
                                       QVSkinThemeManager::shareSkinManager().imageStringForName(QStringLiteral("QVNewStockIpo_Prompt")),
                                       QVLocalizedString("持仓超过20只港股后，超过的股票采用延时15分钟行情"), QSizeF(200, 32), m_top);
        m_promptBtn->setObjectName(QStringLiteral("positionsPromptBtn"));
        refreshPromptVisibility();
    }
}

// Users who can read level 2 quotes have no delayed rows to be told about. This runs when the bar
// is built, on a change of quote level and each time the list is shown.
void QVAccountsListView::refreshPromptVisibility()
{
    if (m_promptBtn)
        m_promptBtn->setHidden(UserModel::currentUser().canReadLv2());
}

// The values under "control" are read by position: class name, stock, mark type, 0, trade type,
// column layout. Reordering them would change what a reader of the card gets. The stock is a fixed
// sample and does not follow the selected row.
QVariantMap QVAccountsListView::panelCardData() const
{
    const QVariantMap sample{{QStringLiteral("code"), QStringLiteral("00700.HK")},
                             {QStringLiteral("name"), QVLocalizedString("腾讯控股")},
                             {QStringLiteral("dataType"), QStringLiteral("10000")}};
    return {{QStringLiteral("control"), QVariantList{QStringLiteral("QVAccountsListView"), sample, m_markType, 0,
                                                     m_tradeType, getUserBehaviorInfo()}}};
}

void QVAccountsListView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVAccountsListView::layoutParts()
{
    // A fast-trade list has no bar, so its grid starts at the very top.
    const int top = m_fastTrade ? 0 : kTopHeight;
    if (m_top) {
        m_top->setGeometry(0, 0, width(), kTopHeight);
        // The label must have its final size before anything is placed, because its height centres
        // it and its right edge decides where the prompt goes.
        m_tipsTit->adjustSize();
        // The title follows the tag with a gap of 4. With the least tag width of 32 it starts at
        // 18 + 32 + 4 = 54.
        m_tipsTit->move(18 + ListTopBar::tagWidth(static_cast<ListTopBar*>(m_top)->tag) + 4, (kTopHeight - m_tipsTit->height()) / 2);
        if (m_promptBtn)
            m_promptBtn->move(m_tipsTit->geometry().right() + 5, (kTopHeight - 20) / 2);
        // 26 from the right edge is the button's 20 plus a margin of 6.
        m_delBtn->move(width() - 26, (kTopHeight - 20) / 2);
    }
    if (m_grid) {
        const int wasWidth = m_grid->width();
        // The height is held at 0 or more, as a list shorter than its bar would otherwise give the
        // grid a negative one.
        m_grid->setGeometry(0, top, width(), std::max(0, height() - top));
        // Column widths depend on the width alone, so a change of height skips the costly
        // measuring of all rows.
        if (m_grid->width() != wasWidth) {
            fitColumnsToValues();
            m_grid->reloadData();
        }
    }
}

// A hidden list is fitted at full column widths, since its room is not yet known. Once it is shown
// the columns are fitted again to the real width, and the model is told afterwards so that its
// work starts on a finished layout.
void QVAccountsListView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refreshPromptVisibility();
    if (m_grid) {
        fitColumnsToValues();
        m_grid->reloadData();
    }
    m_model->viewDidAppear();
}

// The close-out window and the tip are windows of their own and would stay on the screen after the
// list is gone from view. The model is told last.
void QVAccountsListView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_spChange && m_spChange->isVisible())
        m_spChange->close();
    closeTipWindow();
    m_model->viewDidDisappear();
}

// ------------------------------------------------------------------------------------ columns

void QVAccountsListView::setIdent(const QList<QStringList>& colmnArray)
{
    QStringList ids;
    QList<double> widths;
    if (m_fastTrade) {
        qv::positions::fastWindowLayout(
            QVPreferenceManager::getPreferenceValueByKey(qv::positions::fastWindowLayoutKey(m_tradeType, m_markType)),
            ids, widths);
    } else if (colmnArray.size() >= 2) {
        ids = colmnArray.at(0);
        for (const QString& w : colmnArray.at(1))
            widths.append(w.toDouble());
    }
    if (m_grid) {
        // The old grid is deleted later, so one that is still handling an event can finish. It is
        // hidden at once to keep it from showing beside the new one, and the pointer is cleared so
        // nothing here reaches it in between.
        m_grid->deleteLater();
        m_grid->hide();
        m_grid = nullptr;
    }
    initTableGrid(qv::positions::chooseLayout(m_tradeType, ids, widths));
}

// Builds the grid and its columns from a chosen layout. Sorting and remembered widths start
// afresh, because both refer to the columns of the grid being replaced. Columns are set up and
// handed over before they are fitted, and fitted before the grid loads.
void QVAccountsListView::initTableGrid(const QList<qv::positions::Column>& columns)
{
    m_grid = new QVTableGrid(this);
    m_grid->setObjectName(QStringLiteral("positionsGrid"));
    // Reached by a click, not by Tab (the grid takes Tab to step to the next cell).
    m_grid->setFocusPolicy(Qt::ClickFocus);
    m_grid->setDataSource(this);
    m_grid->setDelegate(this);
    m_grid->setScrollViewDelegate(this);
    m_grid->setAllowsMultipleSelection(false);
    m_grid->setAllowHoverState(true);
    m_grid->setHoverStateType(1);
    m_grid->setRowHeight(kRowHeight);
    // Scroll bars that show where they are needed and take their room beside the rows.
    m_grid->setScrollerStyle(QVScroller::Legacy);
    paintScrollers();
    m_grid->setHoverColor(listColor("kTheme_grid_bottomline"));
    m_grid->setSelectedColor(listColor("kTheme_grid_selected"));
    m_grid->setBackgroundColor(listColor("kTheme_kmain_bg"));
    m_grid->setGridColor(listColor("kTheme_l_grid"));
    // Plain text is the one type registered, in line with tableGridValidateDrop, which takes data
    // that has text.
    m_grid->registerForDraggedTypes({QStringLiteral("text/plain")});
    // Makes the parent lay out again by growing it 2 pixels each way and putting it back on the
    // next turn of the event loop: 600 x 300 becomes 602 x 302, then 600 x 300. The guarded
    // pointer is needed because the list can be destroyed between the two steps.
    m_grid->setAbnormalScrollBlock([self = QPointer<QVAccountsListView>(this)] {
        if (!self)
            return;
        QWidget* parent = self->parentWidget();
        if (!parent)
            return;
        const QRect was = parent->geometry();
        parent->setGeometry(was.adjusted(0, 0, 2, 2));
        QTimer::singleShot(0, self, [self, was] {
            if (self && self->parentWidget())
                self->parentWidget()->setGeometry(was);
        });
    });
    // The same string that tableGridSortDescriptorsDidChange records for an ascending descriptor.
    // The empty key means that no column has been chosen yet.
    m_sortAsc = QStringLiteral("DESC");
    m_sortKey.clear();
    m_columns = std::make_shared<QVGridColumnArray>();
    // These maps are keyed by identifier. Widths left from an earlier grid would make a new column
    // look as if the user had resized it.
    m_autoWidths.clear();
    m_layoutWidths.clear();
    const bool stock = !qv::positions::isFuturesList(m_tradeType);
    for (const qv::positions::Column& c : columns) {
        auto column = std::make_shared<QVGridColumn>(c.identifier);
        column->setTitle(c.title);
        column->setCurrentWidth(std::floor(c.width));
        setUpColumn(*column, c.identifier, c.width);
        // The width is read back from the column, not taken from the layout, because flooring and
        // the column's limits may have changed it. fitColumnsToValues compares against this value
        // to tell its own widths from the user's.
        m_autoWidths.insert(c.identifier, column->currentWidth());
        m_layoutWidths.insert(c.identifier, column->currentWidth());
        // Futures lists get no sort descriptors, in keeping with the sort handlers, which turn
        // them away.
        if (stock) {
            column->headerCell()->setSortAscending(true, 1);
            column->setSortDescriptor(QVSortDescriptor(c.identifier, true));
        }
        m_columns->push_back(column);
    }
    m_grid->setGridColumns(m_columns);
    fitColumnsToValues();
    m_grid->reloadData();
    m_grid->show();
    // A new grid has no geometry yet. Placing it changes its width, which makes layoutParts fit
    // and load it again for the real room.
    layoutParts();
}

// Gives a column its width limits, header and data cell, chosen by identifier. The title must
// already be set on the column, as the header copies it from there. The callbacks capture this
// list, so the columns must not be used after it is gone.
void QVAccountsListView::setUpColumn(QVGridColumn& column, const QString& id, double w)
{
    // These limits bind the user's dragging. fitColumnsToValues widens them where its own width
    // falls outside.
    column.setMaxWidth(qv::positions::maxWidthFor(w));
    column.setMinWidth(qv::positions::minWidthFor(w));
    // Title and values share one alignment. tableGridObjectValueForColumn later reads it back from
    // the data cell.
    const Qt::Alignment align = (qv::positions::isLeftAligned(id) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    std::unique_ptr<QVTableGridHeaderCell> header;
    if (id == u"costPrice") {
        // The prompt icon at the header's right end; a press on it opens the cost-price setting.
        auto prompt = std::make_unique<QVNewStockIPOHeaderCell>();
        prompt->setTipsHeader(0);
        header = std::move(prompt);
        header->setHeaderCellMouseDownBlock(
            [this](qint64, QMouseEvent* e, const QRectF& frame) { return costPriceMouseDown(e, frame); });
    } else {
        header = std::make_unique<QVTableGridHeaderCell>();
        if (id == u"enableAmount")
            header->setGridHeaderCellMouseMovedBlock(
                [this](qint64, QMouseEvent* e, const QRectF& frame) { enableAmountMoved(e, frame); });
        else
            header->setGridHeaderCellMouseMovedBlock([this](qint64, QMouseEvent*, const QRectF&) { closeTipWindow(); });
    }
    header->setStringValue(column.title());
    header->setAlignment(align);
    // Title, strip and arrow colours: the skin's (they follow a skin switch).
    column.setHeaderCell(std::move(header));
    std::unique_ptr<QVTableGridCell> cell;
    if (id == u"stockName") {
        auto img = std::make_unique<QVTableGridDealImgCell>();
        img->setListType(QVTableGridDealImgCell::kSecurityTags);
        img->setMouseMovedBlock([this](qint64, qint64 row, QMouseEvent* e, const QRectF& f) { nameCellMoved(row, e, f); });
        cell = std::move(img);
    } else if (id == u"stockCode") {
        cell = std::make_unique<QVTableGridCell>();
        // Inside this callback "column" is the index the grid reports and hides the parameter of
        // the same name.
        cell->setGridCellMouseMovedBlock(
            [this](qint64 column, qint64 row, QMouseEvent* e, const QRectF& f) { codeCellMoved(column, row, e, f); });
    } else {
        cell = std::make_unique<QVTableGridCell>();
        cell->setGridCellMouseMovedBlock([this](qint64, qint64, QMouseEvent*, const QRectF&) {
            if (m_tip && m_tip->isVisible())
                closeTipWindow();
        });
    }
    // Must be the font that fitColumnsToValues measures with, or fitted columns would cut their
    // text.
    cell->setFont(listFont());
    cell->setAlignment(align);
    column.setDataCell(std::move(cell));
}

// Records the layout with the widths the user would want back. Say a column's full width is 120
// and a narrow list gave it 90: left alone, it still matches its remembered 90 and is recorded as
// 120. Dragged to 100, it differs by more than 0.5 and is recorded as 100.
QVariantMap QVAccountsListView::getUserBehaviorInfo() const
{
    QList<std::pair<QString, double>> columns;
    if (m_columns)
        for (const auto& c : *m_columns) {
            // A column the list sized itself is recorded at its full width, not at the share a
            // narrow list gave it.
            const auto autoWidth = m_autoWidths.constFind(c->identifier());
            const bool listSized = autoWidth != m_autoWidths.cend() && std::abs(c->currentWidth() - autoWidth.value()) <= 0.5;
            columns.append({c->identifier(), listSized ? m_fullWidths.value(c->identifier(), c->currentWidth()) : c->currentWidth()});
        }
    // Both keys are present even without columns, so a reader finds empty text and not a missing
    // entry.
    if (columns.isEmpty())
        return {{QStringLiteral("extraInfo"), QString()}, {QStringLiteral("cloumWidth"), QString()}};
    return qv::positions::userBehaviorInfo(columns);
}

qv::positions::CellContext QVAccountsListView::cellContext() const
{
    qv::positions::CellContext ctx;
    ctx.tradeType = m_tradeType;
    ctx.isPosiPrice = m_model->isPosiPrice();
    ctx.showTodayProfit = m_model->showTodayProfit();
    const auto model = m_model->tradeModel();
    // Empty text when the trade model or its asset information has not arrived yet.
    ctx.unifiedAssets = model && model->assetInfoModel() ? model->assetInfoModel()->unifiedAssetsValue() : QString();
    return ctx;
}

// ------------------------------------------------------------------------------------ grid

void QVAccountsListView::fitColumnsToValues()
{
    // The columns the user has not resized take their layout width, or what their title and
    // widest value need if more, where the list holds them; a narrower list gives each what it
    // needs and shares what is left, and scrolls sideways when even that is too wide. A column
    // the user sized keeps its width.
    if (!m_columns)
        return;
    // Measures with the font the cells are given in setUpColumn.
    const QFontMetricsF metrics(listFont());
    const qv::positions::CellContext ctx = cellContext();
    QList<QVGridColumn*> sized;
    QList<double> natural, full, least;
    const QWidget* bar = m_grid ? m_grid->verticalScrollBar() : nullptr;
    // A visible vertical bar takes its width from the room the columns can share.
    double room = m_grid ? m_grid->width() - (bar && bar->isVisible() ? bar->width() : 0) : 0;
    for (const auto& column : *m_columns) {
        const QString id = column->identifier();
        const auto it = m_autoWidths.find(id);
        // A column counts as the user's when its width is more than half a pixel from the one last
        // set here, or when none is remembered. Its width comes off the room and it is not
        // measured: a list 600 wide with one such column of 150 leaves 450 for the others.
        if (it == m_autoWidths.end() || std::abs(column->currentWidth() - it.value()) > 0.5) {
            room -= column->currentWidth();
            continue;
        }
        // The title with its insets and sort arrow. The cost's prompt header keeps its title 8
        // from the left and 26 plus the arrow's 15 short of the right end, which is 24 more.
        double fit = qv::headerTitleWidth(*column) + (id == u"costPrice" ? 24 : 0);
        // What a narrow list leaves the code column at the least: its title, and of each code
        // what must read whole.
        double codeFloor = fit;
        // The widest row decides, so all rows are measured and not just those in view.
        for (const QVPositionModel& r : chiCangInfo()) {
            const qv::positions::Cell c = qv::positions::cell(r, id, ctx);
            // The 18 leaves a little more than the 16 that fitCode takes off for insets. A text 60
            // wide asks for a column of 78, which gives it 62 to be drawn in.
            double text = metrics.horizontalAdvance(c.text) + 18;
            if (id == u"stockCode") {
                // When the least form equals the whole text the code is one that is never cut, and
                // its full width is the floor. Otherwise the floor is the part that must stay
                // readable plus the ellipsis.
                const QString whole = qv::positions::codeLeast(r);
                codeFloor = std::max(codeFloor, whole == c.text ? text
                                                                : metrics.horizontalAdvance(whole + QStringLiteral("…")) + 18);
            }
            if (id == u"stockName") {
                // The row's own status icons at its right end, with a gap before them.
                if (auto* img = dynamic_cast<QVTableGridDealImgCell*>(column->dataCell())) {
                    // The cell is shared by the whole column, so it must take on this row's icons
                    // before it is asked where they go. It is left holding the last row measured;
                    // tableGridDataCellForColumn sets it again before use.
                    prepareNameCell(img, r);
                    const QRectF frame(0, 0, 1000, kRowHeight);
                    double left = frame.right();
                    for (const QVTableGridDealImgCell::Placed& placed : img->imagesForFrame(frame))
                        left = std::min(left, placed.rect.left());
                    // In the trial frame of 1000 a leftmost icon at 962 adds 38 plus the gap of 4,
                    // so 42. With no icons left stays at 1000 and nothing is added.
                    text += frame.right() - left + (left < frame.right() ? 4 : 0);
                } else {
                    // Without the icon cell to ask, room is kept for four slots of 19, the step
                    // and the largest number that nameCellIconTips can produce.
                    text += 19 * 4;
                }
            }
            fit = std::max(fit, text);
        }
        // Rounded up, since a fraction of a pixel too little would cut the widest text.
        fit = std::ceil(fit);
        sized.append(column.get());
        natural.append(fit);
        // The floor may come out above the fit, because the ellipsis can be wider than the
        // characters it replaces. With a fit of 90 and a floor of 92 the column needs 90.
        least.append(id == u"stockCode" ? std::min(fit, std::ceil(codeFloor)) : fit);
        // The layout width is a lower bound here: a layout of 80 with a value needing 96 gives 96,
        // and a layout of 120 stays 120.
        full.append(std::max(fit, m_layoutWidths.value(id, fit)));
    }
    // Before the list is laid out every column takes its full width.
    const bool laidOut = m_grid && isVisible() && !m_grid->isHidden() && m_grid->width() > 0;
    QList<double> widths = laidOut ? qv::positions::shareRoom(room, natural, full) : full;
    if (laidOut) {
        // In list order, every column: a narrow list narrows the code and name it sized so that
        // what a trader reads of a holding fits; the rest scrolls.
        QStringList ids;
        QList<double> all, needs, titles;
        QList<bool> resizable;
        // Unlike room, this still includes the columns the user sized, because fitMustShow is
        // given the widths of all columns.
        const double whole = m_grid->width() - (bar && bar->isVisible() ? bar->width() : 0);
        for (const auto& column : *m_columns) {
            // -1 marks a column the user sized. It goes in with its present width, no stated need
            // and the flag that it must not be changed.
            const qsizetype at = sized.indexOf(column.get());
            ids << column->identifier();
            all << (at >= 0 ? widths[at] : column->currentWidth());
            needs << (at >= 0 ? least[at] : 0);
            titles << qv::headerTitleWidth(*column);
            resizable << (at >= 0);
        }
        // The lists run in parallel, one entry per column in list order.
        all = qv::positions::fitMustShow(whole, ids, all, resizable, m_tradeType, needs, titles);
        // i walks all columns while k walks the ones sized here, which were collected in the same
        // order. If the second of three belongs to the user, all[0] goes to widths[0] and all[2]
        // to widths[1].
        for (qsizetype i = 0, k = 0; i < ids.size(); ++i)
            if (resizable[i])
                widths[k++] = all[i];
    }
    for (qsizetype i = 0; i < sized.size(); ++i) {
        QVGridColumn* column = sized[i];
        const double w = widths[i];
        // The limits are moved out of the way before the width is set, so that the column does not
        // hold it to the old ones.
        if (column->maxWidth() < w)
            column->setMaxWidth(w);
        if (column->minWidth() > w)
            column->setMinWidth(w);
        column->setCurrentWidth(w);
        // Remembering the width just set is what lets the next fit see the column as its own.
        // Without it the column would be taken for one the user had resized and never fitted
        // again.
        m_autoWidths.insert(column->identifier(), column->currentWidth());
        // Kept apart from the width in use, so getUserBehaviorInfo can record the wanted width and
        // not a narrow list's share.
        m_fullWidths.insert(column->identifier(), full[i]);
    }
}

// Needs an existing grid; the callers make sure of that. Either bar may be absent.
void QVAccountsListView::paintScrollers()
{
    // The bars' track is the list's ground; the knob the skin's, held where it shows on it.
    const QColor ground = listColor("kTheme_kmain_bg");
    for (QVScroller* bar : {m_grid->horizontalScroller(), m_grid->verticalScroller()})
        if (bar) {
            bar->setSlotColor(ground);
            bar->setBarColor(qv::readableShade(listColor("kTheme_src_nor"), ground, 3.0));
        }
}

// Columns are fitted before the reload because new values may need more room. The selection is
// then set again by index, provided the index still lies within the rows, so after a re-sort it
// can mark a different holding.
void QVAccountsListView::reloadRows()
{
    if (!m_grid)
        return;
    fitColumnsToValues();
    m_grid->reloadData();
    if (m_selectRow >= 0 && m_selectRow < chiCangInfo().size())
        m_grid->setSelectedRowIndexes({m_selectRow});
}

qint64 QVAccountsListView::numberOfRowsInTableGrid(QVTableGrid*)
{
    return chiCangInfo().size();
}

qint64 QVAccountsListView::numberOfColumnsInTableGrid(QVTableGrid*)
{
    return m_columns ? qint64(m_columns->size()) : 0;
}

qint64 QVAccountsListView::numberOfFreezedColumnsInTableGrid(QVTableGrid*)
{
    // The leading pair stays in place when the list scrolls sideways, whatever layout is in use.
    return 2;
}

// Answers the grid with text, colour, font and alignment in one value. An index out of range, or a
// cell the row cannot supply, gives an empty variant. The colour is resolved from its skin name on
// each call, which is how a reload picks up a new skin.
QVariant QVAccountsListView::tableGridObjectValueForColumn(QVTableGrid*, qint64 column, qint64 row)
{
    if (!m_columns || column < 0 || column >= qint64(m_columns->size()) || row < 0 || row >= chiCangInfo().size())
        return {};
    const QVGridColumn& col = *(*m_columns)[size_t(column)];
    const qv::positions::Cell cell = qv::positions::cell(chiCangInfo().at(row), col.identifier(), cellContext());
    if (!cell.valid)
        return {};
    qv::GridText text;
    text.text = cell.text;
    text.color = listColor(cell.colorName.toLatin1().constData());
    text.font = listFont();
    if (col.identifier() == u"stockCode") {
        // An option's long code in a narrow column steps down a pixel at a time to 10 pixels,
        // then is cut after a whole word (its root always whole: the column holds that).
        const qv::NameFit fit = fitCode(chiCangInfo().at(row), cell.text, col.currentWidth());
        text.text = fit.text;
        text.font = fit.font;
    }
    // The data cell holds the alignment chosen in setUpColumn; right alignment stands in when a
    // column has no cell.
    text.alignment = col.dataCell() ? col.dataCell()->alignment() : Qt::AlignRight;
    return QVariant::fromValue(text);
}

// Both the drawing and the hover tip go through here, so the tip with the whole code appears
// exactly when the drawn one is cut. For a column of 78 the text gets 62 pixels.
qv::NameFit QVAccountsListView::fitCode(const QVPositionModel& row, const QString& text, double columnWidth) const
{
    if (qv::positions::codeLeast(row) == text)
        return {listFont(), text, true}; // a code that is never cut: the column holds it whole
    return qv::fitName(text, listFont(), int(std::floor(columnWidth - 16)), 10);
}

// Any open tip is closed before the checks, so moving on to a code that is shown whole also takes
// away the previous tip.
void QVAccountsListView::codeCellMoved(qint64 column, qint64 row, QMouseEvent* event, const QRectF& cellFrame)
{
    if (m_tip && m_tip->isVisible())
        closeTipWindow();
    if (row < 0 || row >= chiCangInfo().size() || !event || !m_columns || column < 0 ||
        column >= qint64(m_columns->size()))
        return;
    const QVGridColumn& col = *(*m_columns)[size_t(column)];
    const QString text = qv::positions::cell(chiCangInfo().at(row), col.identifier(), cellContext()).text;
    // A cut code shows itself whole over the cell.
    if (!fitCode(chiCangInfo().at(row), text, col.currentWidth()).whole)
        popWindowWithRect(cellFrame, false, {}, text);
}

// One cell object draws the whole name column, so every property that depends on the row has to be
// set each time. Leaving one out would show the icons of the row handled before. The same
// preparation serves measuring and drawing.
void QVAccountsListView::prepareNameCell(QVTableGridDealImgCell* cell, const QVPositionModel& r)
{
    cell->setListType(QVTableGridDealImgCell::kSecurityTags);
    cell->setIsRealTime(r.isRealTime());
    cell->setStatus(r.status());
    cell->setSupportFlag(r.supportFlag());
    const QVStockItem item = QVStockItem::itemWithCode(r.stockCode(), r.stockName(), r.dataType());
    cell->setSupportOverNightDeal(QVDealCommon::supportShow24H(&item));
}

// Returns the column's shared cell, which stays owned by the column. A row out of range still gets
// the cell, with whatever row it was last prepared for.
QVTableGridCell* QVAccountsListView::tableGridDataCellForColumn(QVTableGrid*, qint64 column, qint64 row)
{
    if (!m_columns || column < 0 || column >= qint64(m_columns->size()))
        return nullptr;
    QVTableGridCell* cell = (*m_columns)[size_t(column)]->dataCell();
    if (auto* img = dynamic_cast<QVTableGridDealImgCell*>(cell); img && row >= 0 && row < chiCangInfo().size())
        prepareNameCell(img, chiCangInfo().at(row));
    return cell;
}

QColor QVAccountsListView::tableGridBackgroundColorForColumn(QVTableGrid*, qint64, qint64 row)
{
    // Counting starts at 0, so the first row takes the "_ex" shade and the second the other.
    return listColor(row % 2 == 1 ? "kTheme_grid_item" : "kTheme_grid_item_ex");
}

// Hands the grid the widths that fitColumnsToValues or the user has set. 86 is the answer for an
// index without a column.
double QVAccountsListView::tableGridSetWidthForColumn(QVTableGrid*, qint64 column)
{
    if (!m_columns || column < 0 || column >= qint64(m_columns->size()))
        return 86;
    return (*m_columns)[size_t(column)]->currentWidth();
}

std::optional<QString> QVAccountsListView::tableGridKeyForRow(QVTableGrid*, qint64)
{
    // The selected index stays where it was after a re-sort (it may then name another record).
    return std::nullopt;
}

bool QVAccountsListView::tableGridCanMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64)
{
    return true;
}

bool QVAccountsListView::tableGridMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64)
{
    return true;
}

bool QVAccountsListView::tableGridWriteColumnsWithIndexes(QVTableGrid*, const qv::IndexSet&, QMimeData*)
{
    return true;
}

// Text is offered as a copy, so the source of the drag keeps its data; anything else is refused.
int QVAccountsListView::tableGridValidateDrop(QVTableGrid*, const QMimeData* data, qint64, qint64)
{
    return data && data->hasText() ? int(Qt::CopyAction) : int(Qt::IgnoreAction);
}

bool QVAccountsListView::tableGridAcceptDrop(QVTableGrid*, const QMimeData*, qint64, qint64)
{
    return true;
}

bool QVAccountsListView::tableGridShouldEditColumn(QVTableGrid*, qint64, qint64)
{
    return false;
}

// Only records the wanted order. The rows are sorted again in tableGridDidClickGridColumn through
// the model's hook. An ascending descriptor is stored as "DESC" and a descending one as "ASC", and
// these are the strings sortRows is given.
void QVAccountsListView::tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>&, qint64)
{
    if (!grid || grid->sortDescriptors().isEmpty())
        return;
    const QVSortDescriptor head = grid->sortDescriptors().first();
    // Returning here keeps the earlier key and direction. That covers unsortable columns, futures
    // lists and lists with no rows.
    if (qv::positions::isUnsortable(head.key()) || qv::positions::isFuturesList(m_tradeType) || chiCangInfo().isEmpty())
        return;
    m_sortKey = head.key();
    m_sortAsc = head.ascending() ? QStringLiteral("DESC") : QStringLiteral("ASC");
}

// The clicked column shows its own direction with a second argument of 0. The others go back to
// ascending with 1, the state initTableGrid gives them. The header is a view of its own and needs
// its own repaint.
void QVAccountsListView::updateSortMarks(QVGridColumn* clicked)
{
    for (const auto& c : *m_columns) {
        if (c.get() == clicked)
            c->headerCell()->setSortAscending(clicked->sortDescriptor() ? clicked->sortDescriptor()->ascending() : true, 0);
        else
            c->headerCell()->setSortAscending(true, 1);
    }
    if (m_grid)
        m_grid->columnHeaderView()->update();
}

// The re-sort uses the key as it stands, so the change of descriptor must have been recorded
// before this runs. The header marks are updated even for an empty list, which then has nothing to
// sort.
void QVAccountsListView::tableGridDidClickGridColumn(QVTableGrid*, QVGridColumn* column)
{
    if (!column || qv::positions::isUnsortable(column->identifier()) || qv::positions::isFuturesList(m_tradeType))
        return;
    updateSortMarks(column);
    if (chiCangInfo().isEmpty())
        return;
    // The rows again through the sort (the model shows what its sort hook gives).
    m_model->setSelectRow(int(m_selectRow));
    m_model->reloadDisplay();
}

// The owner's callback is optional and gets the module's identifier as a number; text that is not
// a number arrives as 0.
void QVAccountsListView::tableGridResizeColumnWithIndex(QVTableGrid*, qint64)
{
    if (columnsAdjusted)
        columnsAdjusted(m_model->identifier().toLongLong());
}

void QVAccountsListView::tableGridDidMoveColumns(const QVNotification&)
{
    if (columnsAdjusted)
        columnsAdjusted(m_model->identifier().toLongLong());
}

// A tip is placed at a fixed screen position, so after a scroll it would hang over a different
// cell.
void QVAccountsListView::gridTableScrollViewBeginScroll(QVTableGrid*, QWidget*)
{
    closeTipWindow();
}

// ------------------------------------------------------------------------------------ mouse

QPointF QVAccountsListView::gridPointOf(QMouseEvent* event) const
{
    return m_grid->mapFromGlobal(event->globalPosition());
}

// Gives -1 for a point that is on no holding, such as the empty area below the last row.
qint64 QVAccountsListView::rowAtGridPoint(const QPointF& p) const
{
    const qint64 row = m_grid->rowAtPoint(p);
    return row >= 0 && row < chiCangInfo().size() ? row : -1;
}

// The index is held here and in the model. Setting both in one place keeps them the same.
void QVAccountsListView::setSelectRow(qint64 row)
{
    m_selectRow = row;
    m_model->setSelectRow(int(row));
}

void QVAccountsListView::tableGridDidMouseClick(QVTableGrid*, QMouseEvent*)
{
    if (accountBlock)
        accountBlock(this);
}

void QVAccountsListView::tableGridDidChangeSelection(const QVNotification&)
{
    // An emptied selection is ignored, so the last chosen row stays remembered and reloadRows can
    // mark it again.
    if (!m_grid || m_grid->selectedRowIndexes().empty())
        return;
    const qint64 row = *m_grid->selectedRowIndexes().begin();
    if (row <= chiCangInfo().size())
        setSelectRow(row);
}

void QVAccountsListView::tableGridDidMouseDoubleClick(QVTableGrid*, QMouseEvent* event)
{
    if (event)
        doubleClickRow(rowAtGridPoint(gridPointOf(event)));
}

// Fills the order form with the opposite side of the holding. An amount of 300 gives direction 2,
// sell; an amount of 0 or -100 is below 1 and gives direction 1, buy. A fast-trade list also opens
// the stock's quote first.
void QVAccountsListView::doubleClickRow(qint64 row)
{
    if (row < 0 || row >= chiCangInfo().size())
        return;
    // The order action at the end reads the selected index and takes no row, so the index must be
    // set before it.
    setSelectRow(row);
    const QVPositionModel& r = chiCangInfo().at(row);
    if (m_fastTrade) {
        QString type = r.dataType();
        // The type is sought in steps: the row's own, then the data centre under the plain code,
        // then under the code with ".HK" added, and at last the option type if the security type
        // says so. When none applies it stays empty.
        if (type.isEmpty()) {
            QVDataCenter& centre = QVDataCenter::shareInstance();
            QVDataCenter::StockPtr stock = centre.getStockWithStockCode(r.stockCode());
            if (!stock)
                stock = centre.getStockWithStockCode(r.stockCode() + QStringLiteral(".HK"));
            if (stock)
                type = stock->dataType();
        }
        if (type.isEmpty())
            type = QVDealCommon::checkIsOptionStockWithDataType(QString(), r.securityType()) ? QStringLiteral("20003")
                                                                                            : QString();
        const QVStockItem item = QVStockItem::itemWithCode(r.stockCode(), r.stockName(), type);
        if (const auto& open = QVAccountsServices::current().switchToModule)
            open(1, item);
    }
    mouseRightFillDataToPlaceOrderScreen(qv::textLongLongValue(r.currentAmount()) < 1 ? 1 : 2, false);
}

// Fast-trade lists have no context menu. The row is selected before the menu is built, because
// rightClickMenu looks at the selected row to enable its items and their actions work on it.
// Without a menu service none is built.
void QVAccountsListView::tableGridDidRightMouseDown(QVTableGrid* grid, QMouseEvent* event)
{
    if (m_fastTrade || !grid || !event)
        return;
    const qint64 row = rowAtGridPoint(gridPointOf(event));
    if (row < 0)
        return;
    setSelectRow(row);
    grid->setSelectedRowIndexes({row});
    if (const auto& pop = QVAccountsServices::current().popUpMenu)
        pop(rightClickMenu(), event->globalPosition().toPoint());
}

// ------------------------------------------------------------------------------------ tips

QRectF QVAccountsListView::handleClickCellFrame(const QRectF& f, double) const
{
    const double m = m_sortKey == u"costPrice" ? 12 : 0;
    return QRectF(f.x() + f.width() - 28 - m, f.y() + 10, 24, 12);
}

void QVAccountsListView::closeTipWindow()
{
    if (m_tip)
        m_tip->hide();
}

// One tip window is created at the first call and used again, so its text is set each time. The
// rectangle is in the grid's coordinates, and the tip opens 8 pixels below its top edge.
void QVAccountsListView::popWindowWithRect(const QRectF& rect, bool needCustomSize, const QSizeF& size, const QString& text)
{
    if (!m_tip)
        m_tip = new TipsWindow(QSizeF(20, 20), text, true);
    m_tip->setTipText(text);
    if (needCustomSize)
        m_tip->setTipViewSize(size);
    const QPoint global = m_grid ? m_grid->mapToGlobal(rect.topLeft().toPoint()) : mapToGlobal(rect.topLeft().toPoint());
    m_tip->setFrameTopLeftPoint(QPoint(global.x(), global.y() + 8));
    m_tip->showWindow();
    // Starting a running timer sets it back, which gives the new text its full time.
    m_tipCloser->start();
}

void QVAccountsListView::enableAmountMoved(QMouseEvent* event, const QRectF& cellFrame)
{
    closeTipWindow();
    const QRectF hot = handleClickCellFrame(cellFrame, 0);
    // The tip is already closed by now, so leaving the hot spot while still on the header also
    // removes it.
    if (!event || !hot.contains(gridPointOf(event)))
        return;
    // The hint explains long and short quantities, so it is kept to margin accounts in the Hong
    // Kong and US lists.
    if ((m_tradeType == 0 || m_tradeType == 2) && m_isMargin) {
        const bool english = QVClientConfig::shareClientConfig().localizedType() == 2;
        popWindowWithRect(hot, true, QSizeF(english ? 240 : 125, 32),
                          QVLocalizedString("做多时:为持仓可卖数量\n做空时:为可平仓数量"));
    }
}

// True reports the press as used, and is returned for a press on the icon even if no settings
// service is present. A press elsewhere on the header gives false.
bool QVAccountsListView::costPriceMouseDown(QMouseEvent* event, const QRectF& cellFrame)
{
    if (!event || !handleClickCellFrame(cellFrame, 0).contains(gridPointOf(event)))
        return false;
    if (const auto& settings = QVAccountsServices::current().showSettings)
        settings(1, 2);
    return true;
}

// Pairs each status icon's place in the name cell with its explanation, from the right end
// leftwards. In a cell at 0,0 that is 120 wide and 40 high the first slot is at x 101, the second
// at 82, both at y 12. The slots are computed here and not asked of the cell, so a change in the
// cell's icon order or spacing has to be repeated here.
QList<std::pair<QRectF, QString>> QVAccountsListView::nameCellIconTips(const QRectF& f, qint64 row) const
{
    QList<std::pair<QRectF, QString>> out;
    if (row < 0 || row >= chiCangInfo().size())
        return out;
    const QVPositionModel& r = chiCangInfo().at(row);
    const QVStockItem item = QVStockItem::itemWithCode(r.stockCode(), r.stockName(), r.dataType());
    QStringList tips;
    if (QVDealCommon::supportShow24H(&item))
        tips << QVLocalizedString("支持夜盘交易");
    if (r.supportFlag() == u"1")
        tips << QVLocalizedString("支持融资买入");
    if (r.isRealTime() == u"0")
        tips << QVLocalizedString("延时15分钟");
    // The two states exclude each other, so a row has at most one status tip, in the last slot. A
    // residual value of 0 is written as "0", others with five decimals: 0.25 becomes 0.25000.
    if (r.status() == u"5") {
        const double residual = qv::textDoubleValue(r.residualValue());
        tips << QVLocalizedString("已收回,剩余价值为%@").replace(QStringLiteral("%@"),
                                                             residual == 0 ? QStringLiteral("0") : QString::asprintf("%.5f", residual));
    } else if (r.status() == u"1") {
        tips << QVLocalizedString("停牌");
    }
    double x = f.x() + f.width() - 19;
    const double y = f.y() + (f.height() - 16) / 2;
    for (const QString& tip : std::as_const(tips)) {
        out.append({QRectF(x, y, 16, 16), tip});
        x -= 19;
    }
    return out;
}

void QVAccountsListView::nameCellMoved(qint64 row, QMouseEvent* event, const QRectF& cellFrame)
{
    if (row < 0 || row >= chiCangInfo().size() || !event)
        return;
    // Closed before the slots are tested, so a move from an icon to the name itself leaves no tip
    // behind.
    closeTipWindow();
    const QPointF p = gridPointOf(event);
    for (const auto& [slot, tip] : nameCellIconTips(cellFrame, row))
        if (slot.contains(p)) {
            popWindowWithRect(slot, false, {}, tip);
            return;
        }
}

// ------------------------------------------------------------------------------------ actions

QMenu* QVAccountsListView::rightClickMenu()
{
    delete m_menu.data();
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("positionsMenu"));
    QStringList titles;
    if (qv::positions::isFuturesList(m_tradeType))
        titles = {QVLocalizedString("平仓"), QVLocalizedString("止盈止损"), QVLocalizedString("查看报价")};
    else
        titles = {QVLocalizedString("买入"),     QVLocalizedString("满仓买入"), QVLocalizedString("卖出"),
                  QVLocalizedString("全部卖出"), QVLocalizedString("止盈止损"), QVLocalizedString("查看报价")};
    for (int tag = 0; tag < titles.size(); ++tag) {
        QAction* item = m_menu->addAction(titles.at(tag));
        item->setData(tag);
        connect(item, &QAction::triggered, this, [this, tag] { menuItemClickAction(tag); });
    }
    // A futures row of no contracts has nothing to close.
    if (qv::positions::isFuturesList(m_tradeType) && m_selectRow >= 0 && m_selectRow < chiCangInfo().size()
        && float(qv::textDoubleValue(chiCangInfo().at(m_selectRow).currentQty())) == 0)
        m_menu->actions().first()->setEnabled(false);
    return m_menu;
}

// The same tag means different things by list: 0 closes a position in futures but buys in stocks.
// For stocks direction 1 is buy and 2 is sell, and the flag asks for the whole amount, so tag 3
// sells everything.
void QVAccountsListView::menuItemClickAction(int tag)
{
    if (qv::positions::isFuturesList(m_tradeType)) {
        switch (tag) {
        case 0: spCloseOutPlaceOrder(); break;
        case 1: stopProfitLossAction(); break;
        case 2: searchPriceAction(); break;
        default: break;
        }
        return;
    }
    switch (tag) {
    case 0: mouseRightFillDataToPlaceOrderScreen(1, false); break;
    case 1: mouseRightFillDataToPlaceOrderScreen(1, true); break;
    case 2: mouseRightFillDataToPlaceOrderScreen(2, false); break;
    case 3: mouseRightFillDataToPlaceOrderScreen(2, true); break;
    case 4: stopProfitLossAction(); break;
    case 5: searchPriceAction(); break;
    default: break;
    }
}

// Empty when no row is selected or the index has run past the end of a shortened list. The actions
// rely on this as their check on m_selectRow.
std::optional<QVStockItem> QVAccountsListView::getCurrentSelectRowStockItem() const
{
    if (m_selectRow < 0 || m_selectRow >= chiCangInfo().size())
        return std::nullopt;
    const QVPositionModel& r = chiCangInfo().at(m_selectRow);
    return QVDealCommon::getDealStockDataType(r.stockCode(), r.stockName(), r.securityType(), r.dataType(), m_tradeType);
}

// Places no order itself: it sends the stock, side, whole-amount flag and trade type to whoever is
// connected. Without a selected row nothing is sent.
void QVAccountsListView::mouseRightFillDataToPlaceOrderScreen(int direction, bool isTradeAll)
{
    const std::optional<QVStockItem> item = getCurrentSelectRowStockItem();
    if (!item)
        return;
    emit fillPlaceOrderRequested({{QStringLiteral("kStockItemKey"), QVariant::fromValue(*item)},
                                  {QStringLiteral("kStockDireKey"), direction},
                                  {QStringLiteral("kStockDealAllKey"), isTradeAll},
                                  {QStringLiteral("kStockTradeTypeKey"), m_tradeType}});
}

void QVAccountsListView::searchPriceAction()
{
    const std::optional<QVStockItem> item = getCurrentSelectRowStockItem();
    if (!item)
        return;
    // An owner that sets this handler takes the jump over completely; neither the module switch
    // nor the usage record below then happens.
    if (jumpStockMarketInfo) {
        jumpStockMarketInfo(this, *item);
        return;
    }
    const QVAccountsServices& s = QVAccountsServices::current();
    if (s.switchToModule)
        s.switchToModule(1, *item);
    if (s.record)
        s.record(QStringLiteral("Trade_position_quato"));
}

// The trade action runs when the disclosure gate lets it through, not directly from here. The gate
// is made on first use and kept. The first test spares the user a disclosure when there is no row
// to act on.
void QVAccountsListView::stopProfitLossAction()
{
    if (!getCurrentSelectRowStockItem())
        return;
    if (!m_riskGate) {
        m_riskGate = new QVRiskDisclosureGate(this);
        m_riskGate->openCondOrder = [this] { stopProfitLossTradeAction(); };
        m_riskGate->language = [] { return QVClientConfig::shareClientConfig().localizedType(); };
    }
    m_riskGate->start(QVRiskDisclosureGate::Kind::CondOrder);
}

void QVAccountsListView::stopProfitLossTradeAction()
{
    // Looked up again and not carried over from stopProfitLossAction, because the rows or the
    // selection may have changed while the gate was open. A stock without a data type goes no
    // further.
    const std::optional<QVStockItem> item = getCurrentSelectRowStockItem();
    if (!item || item->dataType().isEmpty())
        return;
    const QVAccountsServices& s = QVAccountsServices::current();
    if (s.showCondOrder)
        s.showCondOrder(*item, {{QStringLiteral("tradeType"), m_tradeType},
                                {QStringLiteral("palceOrderType"), 0},
                                {QStringLiteral("orderType"), 2}});
    if (s.record)
        s.record(QStringLiteral("Trade_position_bracket"));
}

void QVAccountsListView::spCloseOutPlaceOrder()
{
    if (!qv::positions::isFuturesList(m_tradeType))
        return;
    const std::optional<QVStockItem> item = getCurrentSelectRowStockItem();
    if (!item)
        return;
    // Created once, as a child of the top-level window, then reused, so the title, stock and
    // quantity are filled in on each call.
    if (!m_spChange) {
        m_spChange = QVSpChangeOrderWC::createSpChangeOrderWithDealType(m_tradeType, window());
        m_spChange->setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    }
    m_spChange->setTitleName(QVLocalizedString("平仓"));
    m_spChange->setStockItem(*item);
    // The index is known to be within the rows here, because the stock item above was found with
    // it.
    m_spChange->fillDataToScreen(qv::SpPositionRow{chiCangInfo().at(m_selectRow).currentQty()});
    if (QWidget* top = window()) {
        const QRect area = top->frameGeometry();
        // Centres on the top-level window: a centre of 500,400 and a size of 300 x 200 put the
        // corner at 350,300.
        m_spChange->move(area.center() - QPoint(m_spChange->width() / 2, m_spChange->height() / 2));
    }
    m_spChange->show();
    // The window may already be open behind others, in which case showing it changes nothing.
    m_spChange->raise();
}

// ------------------------------------------------------------------------------------ reminders

QStringList QVAccountsListView::storedCodes(const QString& key) const
{
    return QVPreferenceManager::getPreferenceValueByKey(key).toStringList();
}

void QVAccountsListView::writeStoredCodes(const QString& key, const QStringList& codes)
{
    QVPreferenceManager::setPreferenceValue(codes, key);
}

// Runs whenever the model has checked the stock rows. The last-trading-day check is made for all
// lists. The expiry reminder needs the user's setting: warrants for trade type 0, warrants or
// options for type 2, and none for other types.
void QVAccountsListView::runReminders()
{
    if (m_tradeType == 1) {
        // Comes before the tip, since both work on m_codeArray and the tip should see it already
        // compared with the present holdings.
        judgeCurrentPositionRemove();
        hsgtFlagPopTipAction();
    }
    optionTradeDateEndTimeRemind();
    const bool warrants = m_model->derivativesDueRemind(), options = m_model->optionDueRemind();
    if ((m_tradeType == 0 && warrants) || (m_tradeType == 2 && (warrants || options)))
        currentStockHasArriveEndTime();
}

void QVAccountsListView::judgeCurrentPositionRemove()
{
    qv::reminders::judgeCurrentPositionRemove(m_codeArray, chiCangInfo());
}

void QVAccountsListView::hsgtFlagPopTipAction()
{
    // Tested before the text is worked out, because popEndDateWindow would drop it while an alert
    // is up.
    if (m_customAlert && m_customAlert->isVisible())
        return; // comes again with the next refresh
    const QString text = qv::reminders::hsgtFlagPopTip(m_codeArray, chiCangInfo());
    if (!text.isEmpty())
        popEndDateWindow(text);
}

// Gathers what the expiry rules need as plain values and two lookups: the trading days of both
// markets, the days of notice, and the codes already named.
qv::reminders::ExpiryContext QVAccountsListView::expiryContext() const
{
    qv::reminders::ExpiryContext ctx;
    ctx.tradeType = m_tradeType;
    ctx.reminderDays = qv::textIntValue(QVClientConfig::shareClientConfig().OptionExpiryReminderDays());
    // Picks the day text out of each calendar entry. A calendar without the key gives an empty
    // list, which also covers one that has not been loaded.
    auto days = [](const QVariantMap& calendar) {
        QStringList out;
        for (const QVariant& d : calendar.value(QVTimestamper::kAft60Key).toList())
            out.append(d.toMap().value(QVTimestamper::kTradeDayKey).toString());
        return out;
    };
    const QVTimestamper& clock = QVTimestamper::shareTimestamper();
    ctx.usDays = days(clock.usTradeDayList());
    ctx.hkDays = days(clock.hkTradeDayList());
    // Both lookups answer an unknown code with empty text, so no null reaches the rules.
    ctx.cacheDataType = [](const QString& code) {
        QVDataCenter::StockPtr stock = QVDataCenter::shareInstance().getStockWithStockCode(code);
        return stock ? stock->dataType() : QString();
    };
    ctx.masterSubType = [](const QString& code) {
        const QVStockList::Row row = QVStockList::searchStock(code);
        return row ? row->subType() : QString();
    };
    ctx.namedCodes = storedCodes(qv::reminders::endDateKey(m_tradeType));
    return ctx;
}

void QVAccountsListView::currentStockHasArriveEndTime()
{
    const qv::reminders::ExpiryReminder due = qv::reminders::currentStockHasArriveEndTime(
        chiCangInfo(), expiryContext(), m_model->derivativesDueRemind(), m_model->optionDueRemind());
    // Set before the window is raised, because popEndDateWindow stores these codes and chooses its
    // note by the warrant flag. While an earlier alert is visible it returns without storing, so
    // the same codes come up again at a later check.
    m_codeArray = due.codes;
    m_showUSWarrant = due.showUSWarrant;
    popEndDateWindow(due.text);
}

// The text is inserted as it is, so callers must escape it first. The colour is adjusted against
// the popup's background so that it stays readable there. Both values go in with one call to arg,
// so a "%1" inside the text is not taken for a placeholder.
QString QVAccountsListView::accentSpan(const QString& html)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const QColor accent = qv::readableShade(skin.colorForName(QStringLiteral("kTheme_t_sysMaintain")),
                                            skin.colorForName(QStringLiteral("kTheme_pop_bg")), 4.5);
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(accent.name(), html);
}

void QVAccountsListView::optionTradeDateEndTimeRemind()
{
    // The alert is modal but the refresh timers keep running under it: while one is open (in
    // any list of the account) no further one is raised; the codes it names are stored when
    // it is answered, so the next refresh finds them named.
    static bool alertOpen = false;
    if (alertOpen)
        return;
    const QStringList named = storedCodes(QStringLiteral("tradeDateEndTimeKey"));
    // Today is the server's day now on the exchange's own clock (New York's for US options),
    // whatever zone the machine is set to.
    const QString now = m_markType == 2 ? QVDealCommon::getCurrentUSTime() : QVDealCommon::getCurrentTime();
    const qv::reminders::LastTradingDay today = qv::reminders::optionTradeDateEndTime(chiCangInfo(), named, now);
    // Nothing to name means no alert and no write to the preferences.
    if (today.names.isEmpty())
        return;
    // Escaping comes before the line breaks are turned into tags; the other way round the tags
    // would be shown as text.
    QString names = today.names.toHtmlEscaped();
    names.replace(u'\n', QStringLiteral("<br>"));
    QString text = QVLocalizedString("您持有的以下衍生品已到最后交易日\n\n%@\n请注意，期权合约只能在最后交易日之前（含当天）进行交易。若您不希望行权或被行权，请及时平仓。如需更多信息，请点击“了解更多”。")
                       .toHtmlEscaped();
    text.replace(u'\n', QStringLiteral("<br>"));
    // Done last, since the names already carry markup that escaping the sentence would spoil.
    text.replace(QStringLiteral("%@"), accentSpan(names));
    const QVAccountsServices& s = QVAccountsServices::current();
    alertOpen = true;
    // The answer is the index of the button, so 0 is the one that leads to more information. With
    // no alert service it counts as 1, acknowledged, and the codes are still stored.
    const int pressed = s.modalAlert ? s.modalAlert(QVLocalizedString("最后交易日提醒"), text,
                                                    {QVLocalizedString("了解更多"), QVLocalizedString("知道了")})
                                     : 1;
    alertOpen = false;
    if (pressed == 0 && s.openUrl) {
        if (const std::optional<QVHandoutsItem> tip = QVClientConfig::shareClientConfig().urls().positionItem(QStringLiteral("196")))
            s.openUrl(tip->redirectUrl());
    }
    // What another list stored meanwhile stays; each code once.
    QStringList stored = today.codes;
    // The preference is read again because other lists could write to it while the alert was open.
    // If this list named A and B and the store now holds B and C, the result is A, B, C.
    for (const QString& code : storedCodes(QStringLiteral("tradeDateEndTimeKey")))
        if (!stored.contains(code))
            stored << code;
    writeStoredCodes(QStringLiteral("tradeDateEndTimeKey"), stored);
}

// Shows the reminder without blocking, unlike the last-trading-day alert. The codes are stored as
// the window is raised and not when it is answered, so a refresh in the meantime finds them named.
void QVAccountsListView::popEndDateWindow(const QString& text)
{
    if (text.isEmpty() || (m_customAlert && m_customAlert->isVisible()))
        return;
    // For trade type 1 m_codeArray began as the stored list, so it replaces what is there. For the
    // others it holds just the newly due codes, which are added: a store of A and a new B give A,
    // B.
    if (m_tradeType == 1) {
        writeStoredCodes(QStringLiteral("QVhsgtFlagKey"), m_codeArray);
    } else {
        const QString key = qv::reminders::endDateKey(m_tradeType);
        writeStoredCodes(key, storedCodes(key) + m_codeArray);
    }
    QString message = text.toHtmlEscaped();
    message.replace(u'\n', QStringLiteral("<br>"));
    message = accentSpan(message);
    QString note = qv::reminders::reminderNote(m_tradeType, m_showUSWarrant, m_model->derivativesDueRemind(),
                                               m_model->optionDueRemind())
                       .toHtmlEscaped();
    note.replace(u'\n', QStringLiteral("<br>"));
    // Escaped as the note is, so that the search below compares like with like.
    const QString service = QVLocalizedString("在线客服").toHtmlEscaped();
    // Turns the first mention of customer service into a link; a note that does not mention it
    // stays plain.
    if (const qsizetype at = note.indexOf(service); at >= 0)
        note.replace(at, service.size(),
                     QStringLiteral("<a href=\"%1\">%2</a>").arg(QVCustomAlertWC::customerServiceUrl().toHtmlEscaped(), service));
    if (!m_customAlert) {
        // The alert can be answered after this list has been destroyed, so the callback holds a
        // guarded pointer and tests it.
        QPointer<QVAccountsListView> self(this);
        m_customAlert = QVCustomAlertWC::alertWithTitle(qv::reminders::reminderHeading(m_tradeType), message, note, false,
                                                        200,
                                                        [self](bool) {
                                                            if (self && self->m_customAlert) {
                                                                // Deleted later because this runs from within the
                                                                // alert's own call. Clearing the member makes the
                                                                // next reminder build a new window with its own
                                                                // text.
                                                                self->m_customAlert->deleteLater();
                                                                self->m_customAlert = nullptr;
                                                            }
                                                        },
                                                        nullptr, false);
        m_customAlert->setWindowTitle(qv::reminders::reminderWindowTitle(m_tradeType));
    }
    // The reminder comes with the list's data, maybe while a quantity is being typed in the
    // ticket beside it: on top, the keyboard left where it is.
    qv::showUnfocused(m_customAlert);
    // Over the middle of the list's window, not at the screen's corner over the trade page's tabs.
    if (const QWidget* top = window(); top && top != this)
        m_customAlert->move(top->geometry().center() - m_customAlert->rect().center());
}
