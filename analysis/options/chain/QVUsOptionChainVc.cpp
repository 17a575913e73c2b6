/*
 * Shows an option chain as three tables side by side, calls, strikes and puts, fed by one
 * QVUsOptionChainModel. The model drives the tables through the closures of its View; selections,
 * picks and menu choices go back into the model and out to the delegate. A change of mode runs
 * through modesChanged(). m_columns holds the one column arrangement, in the order of the call
 * table, and the put table shows it mirrored while both sides stand. Rows are matched across the
 * tables by index path alone, so all three must report the same sections and row counts and scroll
 * to the same height.
 */
#include "analysis/options/chain/QVUsOptionChainVc.h"

#include "analysis/options/chain/QVOptionsSectionView.h"
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/market/QVBaseMarketListModel.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVScroller.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/pickers/QVSelectModel.h"
#include "ui/section/QVSectionFlippedView.h"
#include "ui/section/QVSectionTableActionCell.h"
#include "ui/section/QVSectionTableColumn.h"
#include "ui/section/QVSectionTableRowView.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace T = QVOptionChainTable;

namespace {

QColor chainSkin(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}

QFont chainFont(int size)
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, size);
    return f;
}

Qt::Alignment chainAlignment(int a)
{
    return a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
}

// An action cell of the combination builder's price columns (its clicks reach the chain).
class QVOptsChainActionCell : public QVSectionTableActionCell {};

} // namespace

// The caller gets a plain pointer: a parent, if one is given, deletes the chain, else that is left
// to the caller.
QVUsOptionChainVc* QVUsOptionChainVc::chainVcWithSource(quint64 source, QWidget* parent)
{
    return new QVUsOptionChainVc(source, parent);
}

QVUsOptionChainVc::QVUsOptionChainVc(quint64 source, QWidget* parent)
    : QWidget(parent), m_model(std::make_unique<QVUsOptionChainModel>(source))
{
    setObjectName(QStringLiteral("QVUsOptionChainVc"));
    setupColor();
    setupUI();
    // The closures use the select view, the tables and the tip strip, so the view is installed
    // only after setupUI() has made them; the model itself is made before that, as the set-up
    // already reads it.
    QVUsOptionChainModel::View view;
    view.visibleIndexPaths = [this] { return visibleIndexPaths(); };
    view.reloadData = [this] { reloadTables(); };
    view.setTagTitles = [this](const QStringList& titles) {
        QList<QVSelectModelPtr> models;
        for (const QString& t : titles)
            models << QVSelectModel::modelWithTitle(t);
        m_dateSelectView->setModelArr(models);
        m_dateSelectView->reloadData();
    };
    view.selectTag = [this](qint64 index) { m_dateSelectView->selectItem(int(index)); };
    // The row goes to the puts only when they stand alone; with both sides shown the calls take
    // it. The section is fixed at 0, the one section of the tag layout.
    view.selectRow = [this](qint64 row, bool scroll) {
        selectSideRow(m_model->callOrPutType() == 2 ? m_putTable : m_callTable, {0, int(row)}, scroll);
    };
    view.selectContractRow = [this](qint64 section, qint64 row, bool put) {
        // The other side gives up its selection first, as at most one side may show a selected
        // row; this choice was not a click, so handleTableViewClickRow() is not run for it.
        if (QVSectionTableView* other = put ? m_callTable : m_putTable; other->selRowIndexPath().isValid())
            other->setSelRowIndexPath({});
        selectSideRow(put ? m_putTable : m_callTable, {int(section), int(row)}, true);
    };
    view.showDelayStrip = [this](bool delayed) {
        m_delayShown = delayed;
        m_delayTipsBgView->setVisible(delayed);
        layoutUI();
    };
    m_model->setView(std::move(view));
    qv::followTheme(this, [this] { applySkin(); });
}

void QVUsOptionChainVc::selectSideRow(QVSectionTableView* side, const QVSectionIndexPath& path, bool scroll)
{
    side->setSelRowIndexPath(path);
    if (!scroll)
        return;
    // A strike answer picks its row before the tables reload: the selection is marked again
    // and the scroll made once the rows are there, the strike column first, the sides a
    // moment later so all three stand at the same height.
    ++m_moneyScroll;
    // Each scroll takes a new number, and the timers go on only while theirs is the latest. Two
    // calls within 200 ms hold, say, 5 and 6; the first timer finds 6 and stops, so only the last
    // target is scrolled to.
    const quint64 ticket = m_moneyScroll;
    QPointer<QVSectionTableView> table(side);
    QTimer::singleShot(200, this, [this, path, table, ticket] {
        if (ticket != m_moneyScroll || !table)
            return;
        table->setSelRowIndexPath(path);
        const int y = table->offsetForIndexPath(path).y();
        m_strikeTable->scrollToPoint(QPoint(m_strikeTable->contentOffset().x(), y));
        QTimer::singleShot(100, this, [this, y, ticket] {
            if (ticket != m_moneyScroll)
                return;
            for (QVSectionTableView* t : {m_callTable, m_putTable})
                t->scrollToPoint(QPoint(t->contentOffset().x(), y));
        });
    });
}

QVUsOptionChainVc::~QVUsOptionChainVc()
{
    // The closures in the view capture this, so they are taken out before the members they use are
    // destroyed.
    m_model->setView({});
}

void QVUsOptionChainVc::setDelegate(QVUsOptionChainVcDelegate* delegate)
{
    m_delegate = delegate;
    m_model->setDelegate(delegate);
}

void QVUsOptionChainVc::setupColor()
{
    // Kept in members because the tables ask for colours cell by cell; applySkin() must run this
    // first on a theme change, as what it sets is read from them.
    m_mainBg = chainSkin("kTheme_kmain_bg");
    m_border = chainSkin("kTheme_l_main");
    m_tMain = chainSkin("kTheme_t_main");
    m_bg2 = chainSkin("kTheme_kmain_bg2");
    m_headerGrid = chainSkin("kTheme_f_main");
    m_grid = chainSkin("kTheme_l_grid");
    m_tSecond = chainSkin("kTheme_t_secondary");
    m_scroller = chainSkin("kTheme_src_nor");
    m_gridSel = chainSkin("kTheme_grid_selected");
    m_strikeBg = chainSkin("kTheme_grid_item_c4");
    // The top byte is the alpha: 0x19 is 25 of 255, about a tenth, so the tint of an in-the-money
    // row stays faint. These two are fixed and do not follow the theme.
    m_callBg = QColor::fromRgba(0x19F5A623);
    m_putBg = QColor::fromRgba(0x194F70FF);
    m_gridSection = chainSkin("kTheme_grid_item_ex");
    m_rise = chainSkin("kTheme_main_rise");
    m_fall = chainSkin("kTheme_main_fall");
    m_same = chainSkin("kTheme_main_stop");
    m_tLink = chainSkin("kTheme_t_link");
    m_buy = chainSkin("kTheme_Deal_buyBg");
    m_sell = chainSkin("kTheme_Deal_sellBg");
}

// The table comes without a parent, and the caller has to put it straight into its area: that
// gives it an owner, and layoutUI() finds a table by looking among the area's direct children.
QVSectionTableView* QVUsOptionChainVc::creatTableView(const QString& identifier)
{
    auto* table = new QVSectionTableView(1);
    table->setQvIdentifier(identifier);
    table->setObjectName(QStringLiteral("optionChain") + identifier);
    table->setDataSource(this);
    table->setDelegate(this);
    table->columnHeaderView()->setDelegate(this);
    table->setRowHeight(kRowHeight);
    return table;
}

void QVUsOptionChainVc::applySkin()
{
    setupColor();
    m_tagBgView->setStyleSheet(QStringLiteral("#optionChainTagBar { background: %1; border: 1px solid %2; }")
                                   .arg(m_mainBg.name(), m_border.name()));
    m_headerView->setStyleSheet(QStringLiteral("#optionChainHeader { background: %1; }").arg(m_mainBg.name()));
    m_delayTipsBgView->setStyleSheet(QStringLiteral("#optionChainDelay { background: rgba(250, 184, 67, 26); }"));
    for (QPushButton* b : {m_moreBtn, m_analyzeBtn})
        b->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; }").arg(m_tLink.name()));
    for (QVSectionTableView* t : {m_callTable, m_strikeTable, m_putTable}) {
        t->setSelectedColor(source() == 3 ? QColor(Qt::transparent) : m_gridSel);
        t->setBgColor(m_mainBg);
        t->setGridColor(m_grid);
        t->setHoverLineColor(m_tLink);
        t->setScrollBarColor(m_scroller);
        t->columnHeaderView()->setGridColor(m_headerGrid);
        t->columnHeaderView()->setBgColor(m_bg2);
        t->columnHeaderView()->setTextColor(m_tSecond);
    }
    m_dateSelectView->setBgColor(m_mainBg);
    if (m_strikeCell) {
        m_strikeCell->buyColor = m_buy;
        m_strikeCell->sellColor = m_sell;
    }
    reloadTables();
}

void QVUsOptionChainVc::setupUI()
{
    // Expiry tag bar with the button area at its right end.
    m_tagBgView = new QWidget(this);
    m_tagBgView->setObjectName(QStringLiteral("optionChainTagBar"));
    m_tagBgView->setAttribute(Qt::WA_StyledBackground);
    m_dateSelectView = new QVSelectView(m_tagBgView);
    m_dateSelectView->setDelegate(this);
    m_btnBgView = new QWidget(m_tagBgView);
    m_moreBtn = new QPushButton(QVLocalizedString("更多筛选..."), m_btnBgView);
    m_analyzeBtn = new QPushButton(QVLocalizedString("期权分析"), m_btnBgView);
    for (QPushButton* b : {m_moreBtn, m_analyzeBtn}) {
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(chainFont(12));
    }
    connect(m_moreBtn, &QPushButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->optionChainVcMoreBtnClick(this);
    });
    connect(m_analyzeBtn, &QPushButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->optionChainVcAnalyzeBtnClick(this);
    });
    // Delayed-quote tip.
    m_delayTipsBgView = new QWidget(this);
    m_delayTipsBgView->setObjectName(QStringLiteral("optionChainDelay"));
    m_delayTipsBgView->setAttribute(Qt::WA_StyledBackground);
    m_lblDelayTips = new QVLabel(QVLocalizedString("当前行情为延时行情，延时15分钟"), m_delayTipsBgView);
    m_lblDelayTips->setFont(chainFont(12));
    m_lblDelayTips->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_lblDelayTips->setAlignment(Qt::AlignCenter);
    m_delayTipsBgView->hide();
    // The column-caption row with the side captions and the strike-count selector.
    m_headerView = new QWidget(this);
    m_headerView->setObjectName(QStringLiteral("optionChainHeader"));
    m_headerView->setAttribute(Qt::WA_StyledBackground);
    // The side's word with its English name after it, once: an English screen's word is the name.
    const auto sideCaption = [](const char* key, const QString& name) {
        const QString word = QVLocalizedString(key);
        return word.compare(name, Qt::CaseInsensitive) == 0 ? word : word + u'(' + name + u')';
    };
    m_callLabel = new QVLabel(sideCaption("看涨期权", QStringLiteral("Call")), m_headerView);
    m_putLabel = new QVLabel(sideCaption("看跌期权", QStringLiteral("Put")), m_headerView);
    for (QVLabel* l : {m_callLabel, m_putLabel}) {
        l->setFont(chainFont(12));
        l->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
        l->setAlignment(Qt::AlignCenter);
    }
    m_strikeSelView = new QVOptionsStrikeSelectView(m_headerView);
    m_strikeSelView->setDelegate(this);
    // The list layout windows its strikes by the count the selector shows from the start ("4行"),
    // not by every strike until the user picks a count again.
    m_model->adoptInitialStrikeCount(m_strikeSelView->selectModel());
    m_strikeSelWide = QVClientConfig::shareClientConfig().localizedType() == 2;
    m_strikeSelView->hide();
    // The three table areas.
    m_leftBgView = new QVBaseView(this);
    m_middleBgView = new QVBaseView(this);
    m_rightBgView = new QVBaseView(this);
    m_strikeTable = creatTableView(QStringLiteral("行权价"));
    m_strikeTable->setParent(m_middleBgView);
    m_strikeTable->setHiddenHoriScroller(true);
    m_strikeTable->setHiddenVertiScroller(true);
    auto strike = std::make_shared<QVSectionTableColumn>(T::kStrikeIdentifier);
    strike->setTitle(QVLocalizedString("行权价"));
    strike->setCurrentWidth(T::kStrikeColumnWidth);
    m_strikeCell = std::make_shared<QVOptionsStrikeTableCell>();
    m_strikeCell->setAlignment(Qt::AlignHCenter);
    m_strikeCell->setFont(chainFont(12));
    strike->setDataCell(m_strikeCell);
    m_strikeTable->addTableColumn(strike);
    m_callTable = creatTableView(QStringLiteral("Call"));
    m_callTable->setParent(m_leftBgView);
    m_callTable->setAllowSelect(true);
    m_callTable->setHoverStyle(1);
    m_putTable = creatTableView(QStringLiteral("Put"));
    m_putTable->setParent(m_rightBgView);
    m_putTable->setAllowSelect(true);
    m_putTable->setHoverStyle(1);
    // The two sides hold far more columns than they show: each keeps its sideways scroll bar
    // drawn below its rows while it has more to show, so that the column at its outer edge reads
    // as scrolled out rather than as a shorter figure.
    for (QVSectionTableView* side : {m_callTable, m_putTable}) {
        side->setHiddenHoriScroller(false);
        if (QVScroller* sideways = side->contentScrollView()->horizontalScroller())
            sideways->setScrollerStyle(QVScroller::Legacy);
    }
    applySourceRules();
    reConfigColumnInfoAndTableView();
    configTableViewScroller();
    applySkin();
    layoutUI();
}

void QVUsOptionChainVc::applySourceRules()
{
    // Source 1 shows neither the expiry tags nor the strike-count selector. Otherwise the tag
    // layout (list type 0) has the tags and the list layout the selector. The buttons belong to
    // source 2, and as children of the tag bar they vanish with it.
    const bool tags = m_model->listType() == 0;
    m_btnBgView->setVisible(source() == 2);
    m_tagBgView->setVisible(tags && source() != 1);
    m_strikeSelView->setVisible(!tags && source() != 1);
}

// Stacks the bars from the top, a hidden one counting 0, and gives the rest of the height to the
// tables. It runs on every resize, on mode changes and when the delay strip comes or goes, so it
// must stand being called repeatedly.
void QVUsOptionChainVc::layoutUI()
{
    const int W = width(), H = height();
    int y = 0;
    // isVisible() would be false for as long as the chain itself is not on screen, as during
    // setupUI(); isVisibleTo() tells whether the bar would show with it.
    const int tagHeight = m_tagBgView->isVisibleTo(this) ? kTagBarHeight : 0;
    m_tagBgView->setGeometry(0, y, W, tagHeight);
    const int buttons = source() == 2 ? kButtonAreaWidth : 0;
    m_btnBgView->setGeometry(W - buttons, 0, buttons, tagHeight);
    m_moreBtn->setGeometry(0, 0, buttons / 2, tagHeight);
    m_analyzeBtn->setGeometry(buttons / 2, 0, buttons - buttons / 2, tagHeight);
    m_dateSelectView->setGeometry(1, 1, qMax(0, W - buttons - 2), qMax(0, tagHeight - 2));
    y += tagHeight;
    const int delay = m_delayShown ? kDelayTipHeight : 0;
    m_delayTipsBgView->setGeometry(0, y, W, delay);
    m_lblDelayTips->setGeometry(m_delayTipsBgView->rect());
    y += delay;
    m_headerView->setGeometry(0, y, W, kHeaderRowHeight);
    y += kHeaderRowHeight;
    const int tableHeight = qMax(0, H - y);
    const quint64 side = m_model->callOrPutType();
    const int sw = side == 0 ? strikeWidthFor(W) : int(T::kStrikeColumnWidth);
    if (m_strikeTable && !m_strikeTable->tableColumns().isEmpty() && m_strikeTable->tableColumns().first()->currentWidth() != sw) {
        m_strikeTable->tableColumns().first()->setCurrentWidth(sw);
        m_strikeTable->reloadData();
    }
    if (side == 0) {
        // Halving rounds down, so an odd pixel goes to the puts: W = 1000 and sw = 101 give the
        // calls 449 and the puts 450, starting at x = 550.
        const int sx = (W - sw) / 2;
        m_middleBgView->setGeometry(sx, y, sw, tableHeight);
        m_leftBgView->setGeometry(0, y, sx, tableHeight);
        m_rightBgView->setGeometry(sx + sw, y, qMax(0, W - sx - sw), tableHeight);
    } else {
        m_middleBgView->setGeometry(0, y, sw, tableHeight);
        QVBaseView* shown = side == 1 ? m_leftBgView : m_rightBgView;
        QVBaseView* other = side == 1 ? m_rightBgView : m_leftBgView;
        shown->setGeometry(sw, y, qMax(0, W - sw), tableHeight);
        // The side not in use is not hidden but moved past the right edge with no width, so its
        // table stays in place for the code that handles all three.
        other->setGeometry(W, y, 0, tableHeight);
    }
    // Read before the tables get their new geometry below, since resizing them may change the
    // offset.
    const int fromStrike = m_putTable ? m_putTable->contentOffset().x() : 0;
    for (QVBaseView* area : {m_leftBgView, m_middleBgView, m_rightBgView})
        if (QWidget* table = area->findChild<QVSectionTableView*>(QString(), Qt::FindDirectChildrenOnly))
            table->setGeometry(area->rect());
    // The strike column ends where the sides' rows end above their sideways scroll bars, so that
    // the three tables scroll down row for row to the last.
    const auto scrollsSideways = [](QVSectionTableView* table, const QVBaseView* area) {
        return table && area->width() > 0 && table->contentSize().width() > area->width();
    };
    if (m_strikeTable && (scrollsSideways(m_callTable, m_leftBgView) || scrollsSideways(m_putTable, m_rightBgView)))
        m_strikeTable->setGeometry(0, 0, m_middleBgView->width(), qMax(0, m_middleBgView->height() - QVScroller::kThickness));
    // The calls keep their distance from the strike column as the puts do, so that a narrower
    // chain still shows the prices next to the strikes on both sides (a side keeps its offset
    // from its left edge when it is resized), once the tables have finished their own layout. A
    // move of the user's before then is the distance kept (tableViewDidScroll).
    if (side == 0 && m_callTable && m_putTable && !m_anchorQueued) {
        // Several layouts before the event loop turns share one timer and the first distance
        // taken; later passes may already read an offset the resize has disturbed.
        m_anchorQueued = true;
        m_anchorFromStrike = fromStrike;
        QTimer::singleShot(0, this, [this] {
            m_anchorQueued = false;
            if (m_model->callOrPutType() != 0 || !m_callTable->contentScrollView())
                return;
            // The furthest the calls can scroll. With 900 of columns in a view of 400 it is 500;
            // if the puts stand 120 from the strike, the calls go to 380, which leaves the same
            // 120 hidden at the strike side. Columns narrower than the view give a negative end,
            // held at 0 below.
            const int end = int(m_callTable->contentSize().width()) - m_callTable->contentScrollView()->width();
            m_putTable->scrollToPoint(QPoint(m_anchorFromStrike, m_putTable->contentOffset().y()));
            m_callTable->scrollToPoint(QPoint(std::max(0, end - m_putTable->contentOffset().x()), m_callTable->contentOffset().y()));
        });
    }
    // Captions over their sides; the selector centred (T layout) or near the left edge.
    m_callLabel->setVisible(side != 2);
    m_putLabel->setVisible(side != 1);
    const auto centredOver = [&](QVLabel* label, const QRect& area) {
        const int w = int(QFontMetricsF(label->font()).horizontalAdvance(label->text())) + 8;
        label->setGeometry(area.x() + (area.width() - w) / 2, 0, w, kHeaderRowHeight);
    };
    centredOver(m_callLabel, m_leftBgView->geometry());
    centredOver(m_putLabel, m_rightBgView->geometry());
    const int selW = m_strikeSelWide ? 170 : 108;
    if (side == 0)
        m_strikeSelView->setGeometry((W - selW) / 2, (kHeaderRowHeight - 24) / 2, selW, 24);
    else
        m_strikeSelView->setGeometry(20, (kHeaderRowHeight - 24) / 2, selW, 24);
}

int QVUsOptionChainVc::strikeWidthFor(int chainWidth) const
{
    // The put table's columns run outwards from the strike, the call table's towards it; a side
    // is as wide as the wider of each pair.
    if (!m_putTable || !m_callTable)
        return int(T::kStrikeColumnWidth);
    QList<double> fromStrike;
    const auto& puts = m_putTable->tableColumns();
    const auto& calls = m_callTable->tableColumns();
    // Columns are paired by their distance from the strike, the call list read backwards. Puts of
    // 60 and 70 against calls of 80 and 50 give 60 and 80; where one list is shorter, its missing
    // column counts 0.
    for (qsizetype i = 0; i < std::max(puts.size(), calls.size()); ++i) {
        const double put = i < puts.size() ? puts.at(i)->currentWidth() : 0;
        const double call = i < calls.size() ? calls.at(calls.size() - 1 - i)->currentWidth() : 0;
        fromStrike << std::max(put, call);
    }
    // The strike texts whole between the two pick marks (16 points each side, and a gap).
    const QFontMetricsF metrics(chainFont(12));
    const double text = std::max(metrics.horizontalAdvance(QVLocalizedString("行权价")),
                                 metrics.horizontalAdvance(QStringLiteral("8888.88")));
    return int(T::strikeColumnWidth(chainWidth, fromStrike, std::ceil(text) + 2 * 18 + 4));
}

void QVUsOptionChainVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutUI();
}

// Qt also sends show and hide events when the window is restored or minimised, so the model can
// see this pair several times in the chain's life.
void QVUsOptionChainVc::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model->viewWillAppear();
}

void QVUsOptionChainVc::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_model->viewDidDisappear();
}

// ---------------------------------------------------------------------------------------------
// Columns

QString QVUsOptionChainVc::getTableColumnPreferenceKey() const
{
    return T::preferenceKey(source(), m_model->callOrPutType());
}

void QVUsOptionChainVc::reConfigColumnInfoAndTableView()
{
    // The key is made from the source and the side, so the arrangement has to be fetched again
    // whenever the side changes. An empty answer leaves the present columns standing.
    const T::Columns columns = T::columnsForKey(getTableColumnPreferenceKey(), m_model->callOrPutType());
    if (columns.isEmpty())
        return;
    m_columns = columns;
    configTableView();
}

// Rebuilds the columns of both sides from m_columns. With both sides shown, calls of A, B, C face
// puts of C, B, A, so the same column stands next to the strike on either side; a side shown alone
// keeps the plain order.
void QVUsOptionChainVc::configTableView()
{
    const bool tLayout = m_model->callOrPutType() == 0;
    const auto fill = [this](QVSectionTableView* table, const T::Columns& columns) {
        table->removeAllTableColumns();
        for (const T::ColumnInfo& info : columns) {
            auto column = std::make_shared<QVSectionTableColumn>(info.identifier);
            column->setTitle(info.title);
            column->setCurrentWidth(info.width);
            if (source() == 3 && (info.identifier == u"bidPrice" || info.identifier == u"askPrice"))
                column->setDataCell(std::make_shared<QVOptsChainActionCell>());
            if (column->dataCell()) {
                column->dataCell()->setAlignment(chainAlignment(info.alignment));
                column->dataCell()->setFont(chainFont(12));
            }
            table->addTableColumn(column);
        }
        table->reloadData();
        table->reloadHeaderView();
    };
    fill(m_callTable, m_columns);
    fill(m_putTable, tLayout ? T::mirrored(m_columns) : m_columns);
    scrollSidesToStart();
    // Once more after the tables have laid out.
    QTimer::singleShot(150, this, [this] { scrollSidesToStart(); });
}

void QVUsOptionChainVc::scrollSidesToStart()
{
    // Calls far right and puts far left bring the columns next to the strike into view; a single
    // side starts at its first column.
    switch (m_model->callOrPutType()) {
    case 0: m_callTable->scrollToRight(); m_putTable->scrollToLeft(); break;
    case 1: m_callTable->scrollToLeft(); break;
    default: m_putTable->scrollToLeft(); break;
    }
}

void QVUsOptionChainVc::configTableViewScroller()
{
    // One vertical scroll bar, at the chain's right edge.
    const bool callsOnly = m_model->callOrPutType() == 1;
    m_strikeTable->setHiddenVertiScroller(true);
    m_callTable->setHiddenVertiScroller(!callsOnly);
    m_putTable->setHiddenVertiScroller(callsOnly);
}

void QVUsOptionChainVc::saveColumns()
{
    // The call table is read in every mode because it holds the columns unmirrored, in the order
    // of m_columns. Widths are those the table has now, and a column whose identifier m_columns
    // lacks is left out.
    T::Columns current;
    for (const auto& column : m_callTable->tableColumns()) {
        const auto it = std::find_if(m_columns.begin(), m_columns.end(),
                                     [&](const T::ColumnInfo& c) { return c.identifier == column->identifier(); });
        if (it == m_columns.end())
            continue;
        T::ColumnInfo info = *it;
        info.width = column->currentWidth();
        current << info;
    }
    T::saveColumns(current, getTableColumnPreferenceKey(), m_model->callOrPutType());
}

// ---------------------------------------------------------------------------------------------
// Modes

void QVUsOptionChainVc::modesChanged()
{
    // Visibility comes first because layoutUI() depends on it, and the columns before layoutUI()
    // because the strike width is worked out from theirs. The reload at the end lets the rows
    // follow the new mode.
    applySourceRules();
    configTableViewScroller();
    reConfigColumnInfoAndTableView();
    layoutUI();
    reloadTables();
}

void QVUsOptionChainVc::setListType(quint64 type)
{
    if (type == m_model->listType())
        return;
    m_model->setListType(type);
    modesChanged();
}

void QVUsOptionChainVc::setCallOrPutType(quint64 type)
{
    if (type == m_model->callOrPutType())
        return;
    m_strikeSelWide = false; // the set-up width lasts until the first change
    m_model->setCallOrPutType(type);
    modesChanged();
}

void QVUsOptionChainVc::setPriceType(quint64 type)
{
    if (type == m_model->priceType())
        return;
    m_model->setPriceType(type);
    modesChanged();
}

void QVUsOptionChainVc::reloadTables()
{
    for (QVSectionTableView* t : {m_callTable, m_strikeTable, m_putTable})
        if (t)
            t->reloadData();
}

// ---------------------------------------------------------------------------------------------
// Data source

std::shared_ptr<QVOptionDateModel> QVUsOptionChainVc::dateModelOfSection(int section) const
{
    // The tag layout has the selected expiry as its only section; the list layout has one section
    // per expiry. Any other index gives null, as may a tag layout without a selection, so callers
    // test the result.
    if (m_model->listType() == 0)
        return section == 0 ? m_model->selDateModel() : nullptr;
    const auto& dates = m_model->expireDateArr();
    return section >= 0 && section < dates.size() ? dates.at(section) : nullptr;
}

std::optional<int> QVUsOptionChainVc::numberOfSectionsInTableView(QVSectionTableView*)
{
    return m_model->listType() == 0 ? 1 : int(m_model->expireDateArr().size());
}

int QVUsOptionChainVc::tableViewNumberOfRowsInSection(QVSectionTableView*, int section)
{
    const auto date = dateModelOfSection(section);
    // The expand flag counts in the list layout only; in the tag layout the rows show whatever it
    // says. All three tables get the same count here, which keeps their rows level.
    if (!date || (m_model->listType() == 1 && !date->expand))
        return 0;
    return int(date->showArray.size());
}

std::shared_ptr<QVOptionsModel> QVUsOptionChainVc::legAt(QVSectionTableView* table, const QVSectionIndexPath& path) const
{
    const auto date = dateModelOfSection(path.section);
    if (!date || path.row < 0 || path.row >= date->showArray.size())
        return nullptr;
    const auto& row = date->showArray.at(path.row);
    // Every table but the calls gets the put, the strike table included, so callers for which that
    // matters must deal with the strike table first.
    return table == m_callTable ? row->callModel() : row->putModel();
}

QColor QVUsOptionChainVc::cellTextColor(const QString& value, const QString& reference) const
{
    switch (T::toneOf(value, reference)) {
    case T::Tone::Rise: return m_rise;
    case T::Tone::Fall: return m_fall;
    case T::Tone::Same: return m_same;
    default: return m_tMain;
    }
}

// Besides returning the text this sets the colour, and for strikes the marks, on the column's
// shared cell. Each call therefore starts from the main colour; otherwise the rise or fall colour
// of the row before would stay.
QVariant QVUsOptionChainVc::tableViewObjectValueForColumn(QVSectionTableView* table, int column, const QVSectionIndexPath& path)
{
    const auto date = dateModelOfSection(path.section);
    if (!date || path.row < 0 || path.row >= date->showArray.size() || column < 0 || column >= table->numberOfColumns())
        return QString();
    const auto& columnInfo = table->tableColumns().at(column);
    QVSectionTableCell* cell = columnInfo->dataCell();
    if (cell)
        cell->setTextColor(m_tMain);
    const QVOptionChainRules::Conditions c = m_model->conditions();
    const auto& row = date->showArray.at(path.row);
    if (table == m_strikeTable) {
        const auto& call = row->callModel();
        const auto& put = row->putModel();
        const quint64 side = m_model->callOrPutType();
        // A mark needs a visible side, a contract and one the present conditions show; a leg
        // picked earlier and now filtered out keeps its priceType but loses its mark.
        const quint64 callMark = side != 2 && call && QVOptionChainRules::isCellNeedShowText(*call, c) ? call->priceType : 0;
        const quint64 putMark = side != 1 && put && QVOptionChainRules::isCellNeedShowText(*put, c) ? put->priceType : 0;
        m_strikeCell->buyColor = m_buy;
        m_strikeCell->sellColor = m_sell;
        // Calls only: the call's mark stands on the right, where its table is.
        m_strikeCell->callPriceType = side == 1 ? 0 : callMark;
        // With calls alone and a bought leg, callMark 2 is moved here: the left square stays empty
        // and the B is drawn at the right.
        m_strikeCell->putPriceType = side == 1 ? callMark : putMark;
        const QString strike = put && put->stockModel ? put->stockModel->textForKey(QStringLiteral("strikePrice")) : QString();
        return strike.isEmpty() ? QStringLiteral("--") : strike;
    }
    const auto leg = table == m_callTable ? row->callModel() : row->putModel();
    // A contract outside the conditions keeps its row and shows dashes, because taking the row out
    // of one table would set it off against the other two.
    if (!leg || !QVOptionChainRules::isCellNeedShowText(*leg, c))
        return QStringLiteral("--");
    const QString id = columnInfo->identifier();
    if (cell)
        cell->setTextColor([&] {
            switch (T::cellTone(leg->stockModel.get(), id)) {
            case T::Tone::Rise: return m_rise;
            case T::Tone::Fall: return m_fall;
            case T::Tone::Same: return m_same;
            default: return m_tMain;
            }
        }());
    return T::cellText(leg->stockModel.get(), id);
}

// Each table asks for its own header, but only the leftmost one in use carries the title and
// arrow: the calls with both sides shown, else the strikes. The others give a bare band of equal
// height, 24 in the list layout and 0 in the tag layout, so the rows stay level.
QWidget* QVUsOptionChainVc::tableViewHeaderViewForSection(QVSectionTableView* table, int section)
{
    auto* header = new QVOptionsSectionView();
    header->setSectionIdx(section);
    header->setBgColor(m_gridSection);
    header->resize(width(), m_model->listType() == 1 ? 24 : 0);
    header->setFixedHeight(m_model->listType() == 1 ? 24 : 0);
    const bool carries = m_model->callOrPutType() == 0 ? table == m_callTable : table == m_strikeTable;
    const auto& dates = m_model->expireDateArr();
    if (carries && section < dates.size()) {
        header->setModel(dates.at(section));
        header->expandImgView()->setPixmap(QVSkinThemeManager::shareSkinManager()
                                               .imageForName(dates.at(section)->expand ? QStringLiteral("QVPanel_arrow_up")
                                                                                       : QStringLiteral("QVPanel_arrow_down"))
                                               .pixmap(7, 7));
    }
    QPointer<QVUsOptionChainVc> self(this);
    // The header holds only a guarded pointer to the chain, and the date list is read again at the
    // click, as it may have changed since the header was made.
    header->setClickBlock([self](int s) {
        if (!self)
            return;
        const auto& dates = self->m_model->expireDateArr();
        if (s < 0 || s >= dates.size())
            return;
        const auto date = dates.at(s);
        date->expand = !date->expand;
        // With rows at hand the toggle only needs a redraw and fresh data for what has come into
        // view; without them the expiry's contracts are requested first.
        if (!date->showArray.isEmpty()) {
            self->reloadTables();
            self->m_model->refreshVisibleDetailData();
        } else {
            self->m_model->requestOptionDataWithDateModel(date);
        }
    });
    return header;
}

QVSectionTableRowView* QVUsOptionChainVc::tableViewRowViewForIndexPath(QVSectionTableView* table, const QVSectionIndexPath&)
{
    QVSectionTableRowView* row =
        table->dequeueReusableRowWithIdentifier(QString::fromLatin1(QVSectionTableView::kRowReuseIdentifier));
    if (!row) {
        if (source() == 3 && isSide(table))
            row = new QVOptsChainRowView();
        else
            row = new QVSectionTableRowView(QString::fromLatin1(QVSectionTableView::kRowReuseIdentifier));
    }
    row->setHoverLineColor(m_tLink);
    return row;
}

// The first rule that fits wins: the strike column's own colour, the main one without a contract,
// the fill of a picked price for source 3, then the in-the-money tint of the side. A picked cell
// whose contract the conditions hide turns back to the main colour at once and does not get the
// tint.
QColor QVUsOptionChainVc::tableViewBackgroundColorForColumn(QVSectionTableView* table, int column, const QVSectionIndexPath& path)
{
    if (table == m_strikeTable)
        return m_strikeBg;
    const auto leg = legAt(table, path);
    if (!leg || column < 0 || column >= table->numberOfColumns())
        return m_mainBg;
    const QVOptionChainRules::Conditions c = m_model->conditions();
    if (source() == 3) {
        const QString id = table->tableColumns().at(column)->identifier();
        // 1 is a sale, taken at the bid, and 2 a purchase, taken at the ask, the same pairing the
        // click handler writes.
        const bool picked = (id == u"bidPrice" && leg->priceType == 1) || (id == u"askPrice" && leg->priceType == 2);
        if (picked) {
            if (!QVOptionChainRules::isCellNeedShowText(*leg, c))
                return m_mainBg;
            QColor fill = leg->priceType == 1 ? m_sell : m_buy;
            fill.setAlphaF(0.4f);
            return fill;
        }
    }
    if (QVOptionChainRules::isPriceIn(*leg, c.lastPrice))
        return table == m_callTable ? m_callBg : m_putBg;
    return m_mainBg;
}

QColor QVUsOptionChainVc::tableViewBorderColorForIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path)
{
    if (source() != 3)
        return {};
    const auto leg = legAt(table, path);
    if (!leg || !QVStockItem::isEffective(leg->stockModel.get()) ||
        !QVOptionChainRules::isCellNeedShowText(*leg, m_model->conditions()))
        return {};
    return leg->priceType == 1 ? m_sell : leg->priceType == 2 ? m_buy : QColor();
}

bool QVUsOptionChainVc::tableViewCanMoveColumns(QVSectionTableView* table, const std::set<int>&, int)
{
    return isSide(table);
}

std::optional<bool> QVUsOptionChainVc::tableViewMoveColumns(QVSectionTableView* table, const std::set<int>& columns, int toIndex)
{
    if (!isSide(table))
        return false;
    // In the mirrored put table the dropped positions count from the other end, so the last
    // argument asks for them to be turned round to the order of m_columns.
    T::moveColumns(m_columns, columns, toIndex, m_model->callOrPutType() == 0 && table == m_putTable);
    // The tables are rebuilt from the arrangement after the drop has finished with them.
    QTimer::singleShot(0, this, [this] {
        configTableView();
        saveColumns();
    });
    return true;
}

// ---------------------------------------------------------------------------------------------
// Delegate

bool QVUsOptionChainVc::judgeNeedHandle(QVSectionTableView* table, const QVSectionIndexPath& path) const
{
    const auto date = dateModelOfSection(path.section);
    if (!date || path.row < 0 || path.row >= date->showArray.size())
        return false;
    if (table == m_strikeTable)
        return true;
    const auto leg = legAt(table, path);
    // Without a moneyness filter every existing row reacts, even one lacking this contract, so
    // callers still check the leg; with a filter a missing leg never does. Type 1 lets only
    // in-the-money contracts through, the other values only the rest.
    const quint64 moneyness = m_model->priceType();
    if (moneyness == 0 || !leg)
        return bool(leg) || moneyness == 0;
    const bool in = QVOptionChainRules::isPriceIn(*leg, m_model->lastPrice());
    return moneyness == 1 ? in : !in;
}

bool QVUsOptionChainVc::tableViewShouldSelectedRowAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path)
{
    return judgeNeedHandle(table, path);
}

bool QVUsOptionChainVc::tableViewShouldShowRowHoverAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path)
{
    return judgeNeedHandle(table, path);
}

void QVUsOptionChainVc::tableViewDidSelectedRowAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path)
{
    const auto leg = legAt(table, path);
    if (!leg || !QVStockItem::isEffective(leg->stockModel.get()))
        return;
    // The model is set first, so a delegate that asks it for the selected contract already finds
    // the new one.
    m_model->setSelectOption(leg);
    if (m_delegate)
        m_delegate->optionTableVcSelectChangeWithOptionStock(leg);
}

void QVUsOptionChainVc::handleTableViewClickRow(QVSectionTableView* table)
{
    // At most one side shows a selected row.
    if (table == m_callTable && m_putTable->selRowIndexPath().isValid())
        m_putTable->setSelRowIndexPath({});
    else if (table == m_putTable && m_callTable->selRowIndexPath().isValid())
        m_callTable->setSelRowIndexPath({});
}

void QVUsOptionChainVc::tableViewDidClickRowAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath&)
{
    handleTableViewClickRow(table);
}

void QVUsOptionChainVc::tableViewDidDoubleClickRowAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path)
{
    const auto leg = legAt(table, path);
    if (doubleClickRowBlock && leg)
        doubleClickRowBlock(leg->stockModel);
}

QStringList QVUsOptionChainVc::rowMenuTitles(bool inWatchlist) const
{
    // The titles also serve as the commands: rightMenuItemClick() compares the chosen text with
    // the same localized words, so a title added or changed here needs its match there.
    QStringList titles{inWatchlist ? QVLocalizedString("删除自选") : QVLocalizedString("添加自选"),
                       QVLocalizedString("股票预警"), QVLocalizedString("交易")};
    if (source() == 0 || source() == 3)
        titles << QVLocalizedString("期权计算器");
    return titles;
}

void QVUsOptionChainVc::tableViewDidRightMouseClickRowAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path,
                                                                 QMouseEvent* event)
{
    // A right click selects by code, so the other side's selection is cleared by hand here. The
    // contract is then stored in the model, because the menu acts on the model's selected contract
    // and not on this path.
    table->setSelRowIndexPath(path);
    handleTableViewClickRow(table);
    const auto leg = legAt(table, path);
    if (!leg || !QVStockItem::isEffective(leg->stockModel.get()))
        return;
    m_model->setSelectOption(leg);
    const QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current();
    popRightMenu(watchlist && watchlist->judgeCurrentStockIsExistInOptionalListWithCode(leg->stockModel->securityCode()), event);
}

void QVUsOptionChainVc::popRightMenu(bool inWatchlist, QMouseEvent* event)
{
    // One menu is kept and refilled, as the watchlist entry changes from contract to contract.
    // popup() returns at once, and without an event the menu is filled but not shown.
    if (!m_rightClickMenu)
        m_rightClickMenu = new QMenu(this);
    m_rightClickMenu->clear();
    for (const QString& title : rowMenuTitles(inWatchlist))
        m_rightClickMenu->addAction(title, this, [this, title] { rightMenuItemClick(title); });
    if (event)
        m_rightClickMenu->popup(event->globalPosition().toPoint());
}

void QVUsOptionChainVc::rightMenuItemClick(const QString& title)
{
    const auto leg = m_model->selectOption();
    const std::shared_ptr<QVStockModel> quote = leg ? leg->stockModel : nullptr;
    if (quote) {
        const qv::MarketListServices& services = qv::MarketListServices::current();
        if (title == QVLocalizedString("交易")) {
            CommonToolsUI::swithToModule(6, QVariant::fromValue(QVStockItem::itemWithItem(*quote)));
        } else if (title == QVLocalizedString("股票预警")) {
            if (services.showStockWarning)
                services.showStockWarning(quote);
        } else if (title == QVLocalizedString("添加自选") || title == QVLocalizedString("删除自选")) {
            // 0 asks the group window to add, 1 to delete.
            if (services.popOptionalGroupWindow)
                services.popOptionalGroupWindow({quote}, title == QVLocalizedString("添加自选") ? 0 : 1, nullptr);
        } else if (title == QVLocalizedString("期权计算器")) {
            if (m_delegate)
                m_delegate->showOptionCaculatorWithOptionStock(quote);
        }
    }
    // The delegate hears of the title in any case, even when no contract is selected and nothing
    // was done above.
    if (m_delegate)
        m_delegate->listVcDidClickRightItem(title);
}

void QVUsOptionChainVc::tableViewDidClickCellWithColumnIdx(QVSectionTableView* table, int column, const QVSectionIndexPath& path)
{
    if (!judgeNeedHandle(table, path) || column < 0 || column >= table->numberOfColumns())
        return;
    if (m_model->listType() == 1 && path.section >= m_model->expireDateArr().size())
        return;
    const auto leg = legAt(table, path);
    if (!leg || !QVStockItem::isEffective(leg->stockModel.get()))
        return;
    const quint64 wanted = table->tableColumns().at(column)->identifier() == u"bidPrice" ? 1 : 2;
    auto& map = m_model->cacuDataMap();
    auto& order = m_model->cacuDataMrr();
    const QString code = leg->stockModel->securityCode();
    // The map finds a pick by code and the list keeps the order of picking, so both change
    // together. For a leg sold at the bid, a press on the ask turns it into a buy in the same
    // place; a second press on the ask drops it from both and sets its type to 0.
    if (map.contains(code)) {
        if (leg->priceType == wanted) {
            map.remove(code);
            order.removeAll(leg);
            leg->priceType = 0;
        } else {
            leg->priceType = wanted;
        }
    } else {
        // Four legs are the limit. A fifth changes nothing and is reported with no list and true;
        // turning or dropping a picked leg does not come this way and still works with four.
        if (order.size() >= 4) {
            if (m_delegate)
                m_delegate->optionChainVcDidSelectOptionsToCaculate(this, std::nullopt, true);
            return;
        }
        map.insert(code, leg);
        order.append(leg);
        leg->priceType = wanted;
    }
    leg->isBuy = leg->priceType == 2;
    // The section's flag is worked out before the reload, so that what the tables ask for next
    // already matches the new set of picks.
    if (const auto date = dateModelOfSection(path.section))
        date->priceHadSelect = QVUsOptionChainModel::sectionHasSelectedPrice(*date);
    reloadTables();
    if (m_delegate)
        m_delegate->optionChainVcDidSelectOptionsToCaculate(this, order, false);
}

// ---------------------------------------------------------------------------------------------
// Scrolling the three tables together

bool QVUsOptionChainVc::tableViewShouldScroll(QVSectionTableView* table)
{
    return table->shouldScroll();
}

void QVUsOptionChainVc::tableViewBeginScroll(QVSectionTableView* table)
{
    // While one table is being scrolled the others refuse to scroll by themselves; they move only
    // through scrollToPoint(), until tableViewScrollDidEnd() lets them go.
    for (QVSectionTableView* t : {m_callTable, m_strikeTable, m_putTable})
        if (t != table)
            t->setShouldScroll(false);
    m_model->setIsScrolling(true);
}

void QVUsOptionChainVc::tableViewDidScroll(QVSectionTableView* table)
{
    const QPoint at = table->contentOffset();
    const auto mirrorX = [](QVSectionTableView* from) {
        // Turns an offset from the left into the distance from the right end: 900 of content, a
        // view of 400 and an offset of 380 give 120. The calls at their right end thus put the
        // puts at 0, both showing the columns next to the strike.
        return int(from->contentSize().width()) - from->contentOffset().x() - from->contentScrollView()->width();
    };
    for (QVSectionTableView* t : {m_callTable, m_strikeTable, m_putTable})
        if (t != table)
            t->setShouldScroll(false);
    // The other two follow without reporting their own moves back.
    const auto follow = [](QVSectionTableView* t, const QPoint& p) { t->scrollToPoint(p); };
    if (table == m_callTable) {
        follow(m_putTable, QPoint(mirrorX(m_callTable), at.y()));
        follow(m_strikeTable, QPoint(0, at.y()));
    } else if (table == m_putTable) {
        follow(m_callTable, QPoint(mirrorX(m_putTable), at.y()));
        follow(m_strikeTable, QPoint(0, at.y()));
    } else {
        follow(m_callTable, QPoint(m_callTable->contentOffset().x(), at.y()));
        follow(m_putTable, QPoint(m_putTable->contentOffset().x(), at.y()));
    }
    // A layout waiting in layoutUI() then restores the place scrolled to last, not the one it
    // noted when queued.
    m_anchorFromStrike = m_putTable->contentOffset().x();
    // Outside a begin and end pair no closing call will come, so the tables are released here at
    // once.
    if (!m_model->isScrolling())
        for (QVSectionTableView* t : {m_callTable, m_strikeTable, m_putTable})
            t->setShouldScroll(true);
}

void QVUsOptionChainVc::tableViewScrollDidEnd(QVSectionTableView*)
{
    for (QVSectionTableView* t : {m_callTable, m_strikeTable, m_putTable})
        t->setShouldScroll(true);
    m_model->setIsScrolling(false);
    // Details are fetched once the scroll has ended, and only for the rows then in view.
    m_model->refreshVisibleDetailData();
}

QList<QVUsOptionChainModel::IndexPath> QVUsOptionChainVc::visibleIndexPaths() const
{
    QList<QVUsOptionChainModel::IndexPath> out;
    // The strike table answers for all three, as their rows stand level, and it is shown in every
    // mode.
    for (const QVSectionIndexPath& p : m_strikeTable->indexPathsForVisibleRows())
        out << QVUsOptionChainModel::IndexPath{p.section, p.row};
    // Sorted by section, then row, so the result does not depend on the order in which the table
    // lists them: (1, 0) comes after (0, 7).
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.section != b.section ? a.section < b.section : a.row < b.row;
    });
    return out;
}

// ---------------------------------------------------------------------------------------------
// Header menu, expiry tags, strike count

bool QVUsOptionChainVc::tableHeaderShouldDisplayRightMenu(QVSetionTableHeaderView* header, QVSectionTableView* table, int column)
{
    if (!isSide(table))
        return false;
    // The largest int stands for a press beside the columns. It equals no index, so every entry
    // stays enabled, and headerRightMenuItemClick() then leaves the columns alone.
    m_rightClickColumnIdx = column < 0 ? std::numeric_limits<int>::max() : column;
    m_isSelCallTableColumn = table == m_callTable;
    if (!m_headerMenu)
        m_headerMenu = new QMenu(this);
    m_headerMenu->clear();
    const auto& columns = table->tableColumns();
    for (int i = 0; i < columns.size(); ++i) {
        QAction* a = m_headerMenu->addAction(columns.at(i)->title(), this, [this, i] { headerRightMenuItemClick(i); });
        a->setData(i);
        a->setEnabled(i != m_rightClickColumnIdx);
    }
    header->setRightClickMenu(m_headerMenu);
    return true;
}

void QVUsOptionChainVc::validateMenuForTableColumn(QMenu* menu, QVSectionTableColumn*)
{
    if (!menu)
        return;
    for (QAction* a : menu->actions())
        a->setEnabled(a->data().toInt() != m_rightClickColumnIdx);
}

void QVUsOptionChainVc::headerRightMenuItemClick(int k)
{
    const int from = m_rightClickColumnIdx;
    if (from == std::numeric_limits<int>::max() || from == k)
        return;
    // Both positions are counted in the table that was clicked, mirrored when it is the put table
    // beside the calls. The tables are rebuilt before saving because saveColumns() reads the order
    // back from the call table.
    T::exchangeColumns(m_columns, from, k, m_model->callOrPutType() == 0 && !m_isSelCallTableColumn);
    configTableView();
    saveColumns();
}

void QVUsOptionChainVc::selectViewSelectChanged(QVSelectView*, int index)
{
    const auto& dates = m_model->expireDateArr();
    if (index < 0 || index >= dates.size())
        return;
    m_model->selectExpireDateAtIndex(index);
}

void QVUsOptionChainVc::selectViewDidSelectModel(QVOptionsStrikeSelectView*, const QVOptionsStrikeCountModel& model)
{
    // Picks in the panel and counts set through selectWithCount() both arrive here; only the count
    // the selector starts with reaches the model another way, in setupUI().
    m_model->selectStrikeCount(model);
}
