// The list window's content: set-up and layout, the information area, the search field, the
// group tabs and the grid's owner side (counts, selection feed, scrolling).
#include "watchlist/compact/QVListWinVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityDisplayName.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "chart/QVRealTimePriceView.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/TipsWindow.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridActionCell.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "watchlist/compact/QVAppMiniMouseHoverVC.h"
#include "models/watchlist/QVOptUIComponets.h"
#include "models/watchlist/QVOptionalStocksManager.h"
#include "watchlist/model/QVWatchlistQuotes.h"
#include "watchlist/ui/QVOptionalGroupOperateVC.h"
#include "watchlist/ui/QVOptionalGroupWc.h"
#include "core/theme/QVAppFont.h"

#include <algorithm>

#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>

namespace {

// Fixed heights of the window's bands. With the 1-point line they take 58 + 1 + 30 + 24 + 26 =
// 139, and the grid gets the rest.
constexpr int kInfoHeight = 58;
constexpr int kTabAreaHeight = 30;
constexpr int kMarqueeRowHeight = 24;
constexpr int kSearchRowHeight = 26;

QColor listWinSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

QVBaseView* listWinPlainView(QWidget* parent, const char* colour, const char* name)
{
    auto* v = new QVBaseView(parent);
    v->setObjectName(QString::fromLatin1(name));
    v->setBackgroundColor(qv::ThemeColor::named(QString::fromLatin1(colour)));
    return v;
}

QLabel* listWinLabel(QWidget* parent, const char* name, int size)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    qv::setFontPixels(f, size);
    l->setFont(f);
    return l;
}

void listWinSetTextColor(QLabel* label, const QColor& color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

} // namespace

QVListWinVC::QVListWinVC(QWidget* parent)
    : QWidget(parent), m_feed(std::make_unique<QVListWinModel>()), m_columns(std::make_shared<QVGridColumnArray>())
{
    setObjectName(QStringLiteral("QVListWinVC"));
    m_feed->setGrid(this);
    QVListWinModel::ViewHooks hooks;
    QPointer<QVListWinVC> self(this);
    // The feed can call these hooks while setupUI() is still running, so they, or the method they
    // call, test the widget they need or m_loaded, which turns true once the tabs and the bottom
    // bar exist. The QPointer covers calls after this widget is gone.
    hooks.refreshRealTimeView = [self](bool force) {
        if (self && self->m_realTimeView)
            self->m_realTimeView->refreshDataWithNeedForceRefresh(force);
    };
    hooks.threeSecondRefreshMarqueeData = [self] {
        if (self && self->m_loaded)
            self->threeSecondRefreshMarqueeData();
    };
    hooks.updateMarqueeWithModel = [self](const StockPtr& model) {
        if (self && self->m_loaded)
            self->updateMarqueeWithModel(model);
    };
    hooks.setBmpButtonHidden = [self](bool hidden) {
        if (self && self->m_bmpBtn)
            self->m_bmpBtn->setHidden(hidden);
    };
    hooks.rebuildGroupTabs = [self] {
        if (self && self->m_loaded)
            self->rebuildGroupTabs();
    };
    hooks.reloadStockList = [self] {
        if (self)
            self->reloadStockList();
    };
    m_feed->setViewHooks(std::move(hooks));
    setupUI();
    // The window stays on top while the skin is switched in the main window: a shown window takes
    // the new colours at once, a hidden one when it is shown again.
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this, [this] {
        if (isVisible())
            followSkin();
    });
}

QVListWinVC::~QVListWinVC()
{
    // The tip window is deleted by hand, and the observers are removed because their callbacks
    // hold a bare this.
    delete m_tipWindow.data();
    for (quint64 token : std::as_const(m_observers))
        QVNotificationCenter::defaultCenter().removeObserver(token);
    // The feed speaks to the grid while it goes.
    m_feed->setGrid(nullptr);
    m_feed.reset();
}

// ---------------------------------------------------------------- set-up

void QVListWinVC::setupUI()
{
    // The feed starts before the widgets below exist. From here on the order matters: labels and
    // buttons first, then colours, tabs, the chosen group, the search field and the grid. Later
    // steps use what the earlier ones made.
    m_feed->viewDidLoad();
    QVNotificationCenter& centre = QVNotificationCenter::defaultCenter();
    m_observers << centre.addObserver(this, QVMarqueeLists::kMarqueeTypeChangedNotification,
                                      [this](const QVNotification& n) { marqueeTypeDidChanged(n.object()); })
                << centre.addObserver(this, QVMarqueeLists::kSettingChangedNotification, [this](const QVNotification& n) {
                       settingWcDidChangedDatasource(
                           QVMarqueeLists::rowsFromObject(n.userInfo.value(QStringLiteral("object"))));
                   });

    // Information area.
    m_baseInfoView = listWinPlainView(this, "kTheme_kmain_bg", "baseInfoView");
    m_codeTxt = listWinLabel(m_baseInfoView, "codeTxt", 13);
    m_codeTxt->setText(QStringLiteral("---- ----"));
    m_realTimeView = new QVRealTimePriceView(1, m_baseInfoView);
    m_lineView = listWinPlainView(this, "kTheme_l_main", "lineView");
    m_tabTopView = listWinPlainView(this, "kTheme_kmain_bg", "tabTopView");
    m_customView = new QWidget(this);
    m_customView->setObjectName(QStringLiteral("customView"));

    // Bottom bar: marquee line, then the search field.
    m_bottomView = listWinPlainView(this, "kTheme_bottom_bar", "bottomView");
    m_nameDateTxt = listWinLabel(m_bottomView, "nameDateTxt", 11);
    m_dateTxt = listWinLabel(m_bottomView, "dateTxt", 11);
    m_GDShuiTxt = listWinLabel(m_bottomView, "GDShuiTxt", 11);
    m_GDShuiLabel = listWinLabel(m_bottomView, "GDShuiLabel", 11);
    m_switchBtn = new QPushButton(m_bottomView);
    m_switchBtn->setObjectName(QStringLiteral("switchBtn"));
    m_switchBtn->setFlat(true);
    m_switchBtn->setFocusPolicy(Qt::NoFocus);
    m_switchBtn->setText(QStringLiteral("\u25B4"));
    m_switchBtn->setToolTip(QVLocalizedString("轮播设置"));
    m_switchBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    connect(m_switchBtn, &QPushButton::clicked, this, [this] { switchAction(); });
    m_bmpBtn = new QPushButton(m_bottomView);
    m_bmpBtn->setObjectName(QStringLiteral("bmpBtn"));
    m_bmpBtn->setFlat(true);
    m_bmpBtn->setFocusPolicy(Qt::NoFocus);
    m_bmpBtn->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_ref")));
    m_bmpBtn->setIconSize(QSize(14, 14));
    m_bmpBtn->setToolTip(QVLocalizedString("刷新"));
    m_bmpBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    connect(m_bmpBtn, &QPushButton::clicked, this, [this] { BMPRefreshDate(); });
    m_bottomSearchView = new QWidget(m_bottomView);
    m_bottomSearchView->setObjectName(QStringLiteral("bottomSearchView"));

    setupMarqueeData();
    m_feed->setSelectRow(-1);
    m_GDShuiTxt->hide();
    m_GDShuiLabel->hide();
    // First of two calls during set-up: it fills the cached colours and skips the grid, which does
    // not exist yet. setupTableView() calls it again for the grid.
    applySkin();
    m_bmpBtn->setHidden(qv::watchlistquotes::userReadsRealTimeHK());

    // The tab strip must exist before chooseFirstGroup() and loadLocalGroupsData(), which use it
    // without a null test. The skin number is noted right after, so that followSkin() rebuilds the
    // strip only when the skin has really changed.
    UpdateTabMenu();
    m_skinID = QVSkinThemeManager::shareSkinManager().skinID();
    m_loaded = true;
    // The first group is chosen before the tabs get the groups, so that it is loaded once (at the
    // first appearance).
    chooseFirstGroup();
    loadLocalGroupsData();
    setupSearchView();
    setupTableView();
    layoutParts();
}

void QVListWinVC::applySkin()
{
    m_riseColor = listWinSkin("kTheme_main_rise");
    m_fallColor = listWinSkin("kTheme_main_fall");
    m_stopColor = listWinSkin("kTheme_main_stop");
    m_txtColor = listWinSkin("kTheme_t_main");
    m_yellowColor = listWinSkin("kTheme_t_self_code");
    m_hightColor = listWinSkin("kTheme_rise_highlight");
    m_fallHiColor = listWinSkin("kTheme_fall_highlight");
    for (QLabel* l : {m_dateTxt, m_nameDateTxt, m_GDShuiTxt, m_GDShuiLabel, m_codeTxt})
        listWinSetTextColor(l, m_txtColor);
    // The marquee menu's arrow in the text colour, in a shade that reads on the bottom bar.
    if (m_switchBtn)
        m_switchBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:%1;}")
                                       .arg(qv::readableShade(m_txtColor, listWinSkin("kTheme_bottom_bar")).name()));
    // The grid and its header cells are given plain colour values, so these must be set again
    // after a skin change; the plain views were given colour names instead.
    if (m_tableView) {
        m_tableView->setHoverColor(listWinSkin("kTheme_grid_bottomline"));
        m_tableView->setSelectedColor(listWinSkin("kTheme_grid_selected"));
        m_tableView->setBackgroundColor(listWinSkin("kTheme_kmain_bg"));
        m_tableView->setGridColor(listWinSkin("kTheme_l_grid"));
        for (const auto& column : *m_columns) {
            if (QVTableGridHeaderCell* header = column->headerCell()) {
                header->setBgColor(listWinSkin("kTheme_kmain_bg2"));
                header->setBorderColor(listWinSkin("kTheme_f_main"));
                header->setTextColor(listWinSkin("kTheme_t_main"));
            }
        }
    }
}

void QVListWinVC::chooseFirstGroup()
{
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    if (!manager)
        return;
    QString groupId = manager->allGroup() ? manager->allGroup()->groupId : QString();
    const QVOptUIComponets& ui = manager->uiComponets();
    if (ui.needSmartShowGroup) {
        const bool hk = QVOptUIComponets::isHKMarketTradeTime();
        const GroupPtr system = hk ? manager->hkGroup() : manager->usGroup();
        const QString systemId = system ? system->groupId : QString();
        // In Hong Kong trading hours the user's Hong Kong choice applies, otherwise the US one. An
        // empty choice falls back to the market's system group, and so does one that no longer
        // resolves: the stored id of a deleted group gives no model, so groupId becomes systemId.
        const QString chosen = hk ? ui.hkShowGroupId : ui.usShowGroupId;
        groupId = !chosen.isEmpty() ? chosen : systemId;
        if (!manager->getLocalGroupModelWithGroupId(groupId))
            groupId = systemId;
    }
    // If nothing resolves here, no group is chosen and loadLocalGroupsData() falls back to the
    // group of all stocks. Otherwise the feed gets the group first, then the tabs get their
    // groups, and the tab is marked last because it must already be in the list.
    if (const GroupPtr group = manager->getLocalGroupModelWithGroupId(groupId)) {
        selecteGroupWithGroup(group);
        m_tabMenuVC->updateMenuDataSourceWithGroups(manager->getGroupModels());
        m_tabMenuVC->selectItemWithGroup(group);
    }
}

void QVListWinVC::setupSearchView()
{
    m_stockSearchVc = QVStockSearchVc::searchVcWithShowTypeColumn(true, 4, m_bottomSearchView);
    m_stockSearchVc->setObjectName(QStringLiteral("stockSearchVc"));
    m_stockSearchVc->setResultViewOffset(QRectF(-145, kMarqueeRowHeight + kSearchRowHeight + 200, 145, 0));
    m_stockSearchVc->setSupportTechIdx(false);
    m_stockSearchVc->setDelegate(this);
    m_stockSearchVc->setPlaceHolder(QVLocalizedString("代码/拼音"));
    m_stockSearchVc->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_bottom_bar")));
    m_stockSearchVc->setTxtColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_stockSearchVc->setPlaceHolderColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_explain")));
    m_stockSearchVc->setIconImage(QVSkinThemeManager::shareSkinManager()
                                      .commonImageForName(QStringLiteral("QVCommon_icon_search"))
                                      .pixmap(14, 14));
}

void QVListWinVC::setupTableView()
{
    m_tableView = new QVTableGrid(m_customView);
    m_tableView->setObjectName(QStringLiteral("listWinGrid"));
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setScrollViewDelegate(this);
    m_tableView->setAllowsMultipleSelection(false);
    m_tableView->setAllowHoverState(true);
    m_tableView->setHoverStateType(1);
    m_tableView->setRowHeight(kRowHeight);
    struct ColumnSpec {
        const QString& id;
        const char* title;
        double width, min, max;
        Qt::Alignment align;
    };
    // The order here is the order in m_columns, and updateColumnWidth() takes the name by its
    // position, index 1. A minimum equal to the maximum fixes the width, which leaves the name as
    // the one column that can stretch.
    const ColumnSpec specs[] = {
        {kCodeColumn, "代码", kCodeWidth, kCodeWidth, kCodeWidth, Qt::AlignLeft},
        {kNameColumn, "名称", kNameMinWidth, kNameMinWidth, kNameMaxWidth, Qt::AlignLeft},
        {kPriceColumn, "最新价", kPriceWidth, kPriceWidth, kPriceWidth, Qt::AlignRight},
        {kChangeColumn, "涨跌幅", kChangeWidth, kChangeWidth, kChangeWidth, Qt::AlignRight},
    };
    m_columns->clear();
    for (const ColumnSpec& s : specs) {
        auto column = std::make_shared<QVGridColumn>(s.id);
        column->setTitle(QVLocalizedString(s.title));
        auto header = std::make_unique<QVTableGridHeaderCell>();
        header->setStringValue(column->title());
        header->setAlignment(s.align | Qt::AlignVCenter);
        header->setBgColor(listWinSkin("kTheme_kmain_bg2"));
        header->setBorderColor(listWinSkin("kTheme_f_main"));
        header->setTextColor(listWinSkin("kTheme_t_main"));
        column->setHeaderCell(std::move(header));
        std::unique_ptr<QVTableGridCell> cell;
        // A name the narrow window has no room for is cut in the rows' own type, as its
        // neighbours are drawn (the window widens to show more of it).
        if (s.id == kNameColumn)
            cell = std::make_unique<QVTableGridActionCell>();
        else
            cell = std::make_unique<QVTableGridCell>();
        cell->setAlignment(s.align | Qt::AlignVCenter);
        // The compact window's rows in 12 points; the narrow number columns keep room for a
        // whole price such as 369.000.
        QFont font = cell->font();
        qv::setFontPixels(font, 12);
        cell->setFont(font);
        if (s.align & Qt::AlignRight)
            cell->setRightMargin(4);
        column->setDataCell(std::move(cell));
        column->setMinWidth(s.min);
        column->setMaxWidth(s.max);
        column->setCurrentWidth(s.width);
        m_columns->push_back(std::move(column));
    }
    // The same column objects stay reachable through m_columns, which is how applySkin() and
    // updateColumnWidth() change them later.
    m_tableView->setGridColumns(m_columns);
    // Now that the grid exists, this call gives it its hover, selection, background and line
    // colours before the first load.
    applySkin();
    m_tableView->reloadData();
}

// ---------------------------------------------------------------- layout

void QVListWinVC::layoutParts()
{
    // UpdateTabMenu() calls this during set-up, before the search field and the grid are made,
    // hence the null tests. The layout is derived from the current size alone, so the call can be
    // repeated at will.
    const int w = width(), h = height();
    m_baseInfoView->setGeometry(0, 0, w, kInfoHeight);
    m_codeTxt->setGeometry(8, 4, w - 16, 20);
    // The live price sits under the first line and above the separator.
    m_realTimeView->setGeometry(0, 4 + 20 + 5, w, kInfoHeight - 30);
    m_lineView->setGeometry(0, kInfoHeight, w, 1);
    m_tabTopView->setGeometry(0, kInfoHeight + 1, w, kTabAreaHeight);
    // The strip is 1 point wider than its area on both sides and 10 taller; Qt clips a child to
    // its parent, so its outer edge stays out of sight.
    if (m_tabMenuVC)
        m_tabMenuVC->setGeometry(-1, 0, w + 2, kTabAreaHeight + 10);
    if (m_tabLine) {
        m_tabLine->setGeometry(0, kTabAreaHeight - 1, w, 1);
        // A strip made later lies above its older siblings, so the line is raised over it again
        // after each layout.
        m_tabLine->raise();
    }
    const int bottomHeight = kMarqueeRowHeight + kSearchRowHeight;
    // For a height of 500 the grid starts at 58 + 1 + 30 = 89 and gets 500 - 89 - 50 = 361. In a
    // window too low for the bands its height stops at 0.
    const int gridTop = kInfoHeight + 1 + kTabAreaHeight;
    m_customView->setGeometry(0, gridTop, w, qMax(0, h - gridTop - bottomHeight));
    if (m_tableView)
        m_tableView->setGeometry(0, 0, m_customView->width(), m_customView->height());
    m_bottomView->setGeometry(0, h - bottomHeight, w, bottomHeight);
    m_bmpBtn->setGeometry(w - 22, (kMarqueeRowHeight - 18) / 2, 18, 18);
    m_switchBtn->setGeometry(w - 42, (kMarqueeRowHeight - 18) / 2, 18, 18);
    // Comes after the menu button is placed, since the marquee line measures from its x.
    layoutMarqueeLine();
    m_bottomSearchView->setGeometry(0, kMarqueeRowHeight, w, kSearchRowHeight);
    if (m_stockSearchVc)
        m_stockSearchVc->setGeometry(0, 0, w, kSearchRowHeight);
}

void QVListWinVC::layoutMarqueeLine()
{
    // Name, value, then the premium label and value of a futures contract, all ending left of the
    // menu button. The figures take the room they need; the name takes what it needs of the rest.
    const auto need = [](const QLabel* l) {
        // isHidden() tells whether the label itself was hidden, so the widths also come out right
        // before the window is shown, when isVisible() would be false. A hidden label takes no
        // room.
        return l->isHidden() ? 0 : l->fontMetrics().horizontalAdvance(l->text()) + 2;
    };
    const int right = m_switchBtn->x() - 4;
    const int value = std::max(need(m_dateTxt), 40);
    const int premiumWord = need(m_GDShuiTxt);
    const int premiumValue = need(m_GDShuiLabel);
    const int premium = premiumWord + premiumValue > 0 ? premiumWord + 2 + premiumValue + 2 : 0;
    const int x = 8;
    // At a window width of 300 the button is at 258 and right at 254. With a value of 52 and no
    // premium, rest is 254 - 8 - 2 - 52 = 192: a name needing 122 puts the value at 132, and a
    // long one is cut to 192, which ends the value exactly at 254. A premium of 30 and 40 takes 74
    // and leaves 118.
    const int rest = std::max(right - x - 2 - value - premium, 0);
    const int name = std::min(m_nameDateTxt->fontMetrics().horizontalAdvance(m_nameDateTxt->text()) + 2, rest);
    m_nameDateTxt->setGeometry(x, 0, name, kMarqueeRowHeight);
    const int valueX = x + name + 2;
    m_dateTxt->setGeometry(valueX, 0, value, kMarqueeRowHeight);
    const int premiumX = valueX + value + 2;
    m_GDShuiTxt->setGeometry(premiumX, 0, premiumWord, kMarqueeRowHeight);
    m_GDShuiLabel->setGeometry(premiumX + premiumWord + 2, 0, premiumValue, kMarqueeRowHeight);
}

void QVListWinVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
    if (setListWinVCFrame)
        setListWinVCFrame();
    // The column width is worked out after layoutParts(), as it reads the grid's new width. The
    // size test spares the grid a reload when the size has not changed.
    if (size() != m_currentSize) {
        m_currentSize = size();
        updateColumnWidth();
    }
}

void QVListWinVC::updateColumnWidth()
{
    if (!m_tableView || m_columns->size() < 2)
        return;
    QVGridColumn& name = *(*m_columns)[1];
    // The grid's width less the other three columns, so that the four fit it without a sideways
    // scroll bar (at the least window width 84 points, below the 86 the column starts with).
    const double width = std::max(0.0, double(m_tableView->width()) - kFixedColumnsWidth);
    name.setMaxWidth(kNameMaxWidth);
    // Minimum and current width get the same value, so the column can go below its starting
    // minimum in a narrow window and stops at kNameMaxWidth in a wide one.
    name.setMinWidth(qMin(width, kNameMaxWidth));
    name.setCurrentWidth(qMin(width, kNameMaxWidth));
    m_tableView->reloadData();
    if (selectRow() >= 0)
        m_tableView->setSelectedRowIndexes(qv::IndexSet{selectRow()});
}

void QVListWinVC::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), listWinSkin("kTheme_kmain_bg"));
}

void QVListWinVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A hidden window ignores themeChanged, so the skin is caught up with here, before the feed is
    // told that the view appears. hideEvent() is the counterpart that tells it the view is going.
    followSkin();
    m_feed->viewWillAppear();
}

void QVListWinVC::followSkin()
{
    applySkin();
    // The tab strip takes its title colours when it is made: after a change of skin it is made
    // again on the shown group (the rows are not loaded again).
    const int skin = QVSkinThemeManager::shareSkinManager().skinID();
    // This method runs on each show too, so the strip is rebuilt only when the skin number
    // differs. The new strip starts without groups: it gets them first, and then the feed's group
    // can be marked in it.
    if (skin != m_skinID && m_tabMenuVC) {
        m_skinID = skin;
        delete m_tabMenuVC;
        m_tabMenuVC = nullptr;
        UpdateTabMenu();
        if (QVOptionalStocksManager* manager = QVOptionalStocksManager::current())
            m_tabMenuVC->updateMenuDataSourceWithGroups(manager->getGroupModels());
        m_tabMenuVC->selectItemWithGroup(selectedGroup());
    }
    m_bmpBtn->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_ref")));
    // The marquee's value keeps its change colour.
    if (const StockPtr shown = currentMarModel())
        updateMarqueeWithModel(shown);
    if (m_tableView)
        m_tableView->reloadData();
    update();
}

void QVListWinVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_feed->viewWillDisappear();
    _closeHoverWin();
}

// ---------------------------------------------------------------- helpers

QString QVListWinVC::_getUnemptyString(const QVariant& value)
{
    // Only a non-empty string passes: a number held in the variant also gives "--".
    if (value.typeId() == QMetaType::QString && !value.toString().isEmpty())
        return value.toString();
    return QStringLiteral("--");
}

QColor QVListWinVC::_getTxtColor(const QVariant& value, const QVariant& compare) const
{
    // Missing text and the "--" placeholder stay in the neutral text colour instead of being
    // compared as numbers. For the rest, 10.20 against 10.00 gives the rise colour, 10.00 the stop
    // colour and 9.80 the fall colour.
    if (value.typeId() != QMetaType::QString || value.toString().isEmpty() || value.toString() == u"--")
        return m_txtColor;
    const double a = qv::textDoubleValue(value.toString());
    const double b = qv::textDoubleValue(compare.toString());
    return a > b ? m_riseColor : a == b ? m_stopColor : m_fallColor;
}

QString QVListWinVC::topLineFor(const QVStockModel& stock)
{
    QString line;
    // A US option is shown by its name alone; other stocks get code and name. If both parts are
    // empty the line is a single blank, which trimmed() reduces to nothing, so "--" is returned.
    if (CommonTools::isUSOptionTypeStockType(int(stock.marketType()), int(stock.stockType())))
        line = stock.name();
    else
        line = CommonTools::rangeOfString(stock.securityCode()) + QLatin1Char(' ')
               + qv::securityDisplayName(stock.securityCode(), stock.name());
    return line.trimmed().isEmpty() ? QStringLiteral("--") : line;
}

void QVListWinVC::reloadTopViewDate(const Row& row)
{
    if (!row)
        return;
    // The row must hold a stock, as it is used without a test. m_headerCode notes which stock the
    // code line shows; removeDefDate() clears it again.
    const StockPtr stock = row->stockModel();
    m_headerCode = stock->securityCode();
    m_codeTxt->setText(topLineFor(*stock));
    listWinSetTextColor(m_codeTxt, m_txtColor);
    m_realTimeView->setItem(QVStockItem(stock->securityCode(), stock->name(), stock->dataType()));
}

void QVListWinVC::removeDefDate()
{
    m_headerCode.clear();
    m_codeTxt->setText(QStringLiteral("---- ----"));
    listWinSetTextColor(m_codeTxt, m_stopColor);
}

void QVListWinVC::reloadGEGu(const QVStockItem& stock)
{
    // The search field is emptied first; the stock page is chosen before the main window is asked
    // to come forward, so that it appears with the right page.
    if (m_stockSearchVc)
        m_stockSearchVc->setSearchTfString(QString());
    if (m_services.openStock)
        m_services.openStock(stock);
    if (m_services.showMainWindow)
        m_services.showMainWindow();
}

void QVListWinVC::searchResultReload(const StockPtr& stock)
{
    if (m_stockSearchVc)
        m_stockSearchVc->setCurrentItem(stock);
}

void QVListWinVC::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry)
        return;
    searchResultReload(entry);
    reloadGEGu(QVStockItem::itemWithItem(*entry));
}

void QVListWinVC::trangsformAnmation(QWidget* view)
{
    // One turn of the button's icon in 0.5 s, then every visible row and the header forced.
    if (auto* button = qobject_cast<QPushButton*>(view)) {
        // The upright icon is copied into the lambdas, so that each step turns it afresh: turning
        // the last result again would blur it further. The finished handler puts it back.
        const QIcon icon = button->icon();
        auto* spin = new QVariantAnimation(button);
        spin->setObjectName(QStringLiteral("Spin"));
        spin->setStartValue(0.0);
        spin->setEndValue(360.0);
        spin->setDuration(500);
        connect(spin, &QVariantAnimation::valueChanged, button, [button, icon](const QVariant& angle) {
            const QSize size = button->iconSize();
            QPixmap source = icon.pixmap(size);
            QPixmap turned(source.size());
            turned.fill(Qt::transparent);
            QPainter p(&turned);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // Moves the origin to the middle, turns, and moves back, since QPainter rotates about
            // the origin, which starts at the top-left corner.
            p.translate(turned.width() / 2.0, turned.height() / 2.0);
            p.rotate(angle.toDouble());
            p.translate(-turned.width() / 2.0, -turned.height() / 2.0);
            p.drawPixmap(0, 0, source);
            p.end();
            button->setIcon(QIcon(turned));
        });
        connect(spin, &QVariantAnimation::finished, button, [button, icon] { button->setIcon(icon); });
        spin->start(QAbstractAnimation::DeleteWhenStopped);
    }
    m_feed->BMPRefreshDate();
}

void QVListWinVC::BMPRefreshDate()
{
    trangsformAnmation(m_bmpBtn);
}

void QVListWinVC::hotKeyEventForMoveupOptional()
{
    moveActionWithItemID(QVOptUIComponets::kMenuItemIDMoveUp);
}

void QVListWinVC::hotKeyEventForMoveDownOptional()
{
    moveActionWithItemID(QVOptUIComponets::kMenuItemIDMoveDown);
}

QVListWinVC::StockPtr QVListWinVC::rowStock(qint64 row) const
{
    // Gives null for a row outside the list, such as the -1 of no selection.
    return validRow(row) ? dataArray().at(row)->stockModel() : StockPtr();
}

bool QVListWinVC::validRow(qint64 row) const
{
    return row >= 0 && row < dataArray().size();
}

// ---------------------------------------------------------------- the grid for the feed

qv::marketlist::RowRange QVListWinVC::rowsInVisibleRect() const
{
    if (!m_tableView)
        return {};
    // Turns the grid's run into the feed's range. A location of kGridNotFound becomes a default
    // range, so that it is not taken for a row number.
    const qv::GridRowRun run = m_tableView->rowsInRect(m_tableView->visibleRect());
    if (run.location == qv::kGridNotFound)
        return {};
    return {run.location, run.length};
}

void QVListWinVC::reloadData()
{
    // The feed can call this before setupTableView() has run; it then does nothing, and
    // setupTableView() loads the grid itself.
    if (m_tableView)
        m_tableView->reloadData();
}

void QVListWinVC::reloadVisibleLimited()
{
    if (m_tableView)
        m_tableView->reloadVisibleLimited();
}

QList<qint64> QVListWinVC::selectedRowIndexes() const
{
    if (!m_tableView)
        return {};
    // The grid speaks in IndexSet and the feed in QList; this method and setSelectedRowIndexes()
    // translate between them.
    const qv::IndexSet& rows = m_tableView->selectedRowIndexes();
    return QList<qint64>(rows.begin(), rows.end());
}

void QVListWinVC::setSelectedRowIndexes(const QList<qint64>& rows)
{
    if (m_tableView)
        m_tableView->setSelectedRowIndexes(qv::IndexSet(rows.begin(), rows.end()));
}

void QVListWinVC::gridTableScrollViewBeginScroll(QVTableGrid*, QWidget*)
{
    m_feed->gridTableScrollViewBeginScroll();
}

void QVListWinVC::gridTableScrollViewScrollDidEnd(QVTableGrid*, QWidget*)
{
    m_feed->gridTableScrollViewScrollDidEnd();
}

// ---------------------------------------------------------------- group tabs

void QVListWinVC::UpdateTabMenu()
{
    // Does not delete an earlier strip: followSkin() and rebuildGroupTabs() do so before they call
    // it.
    m_tabMenuVC = new QVOptionalTabViewVC(true, m_tabTopView);
    m_tabMenuVC->setObjectName(QStringLiteral("tabMenuVC"));
    m_tabMenuVC->setDelegate(this);
    if (!m_tabLine)
        m_tabLine = listWinPlainView(m_tabTopView, "kTheme_l_main", "tabLine");
    m_tabMenuVC->show();
    layoutParts();
}

void QVListWinVC::loadLocalGroupsData()
{
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    const QList<GroupPtr> groups = manager ? manager->getGroupModels() : QList<GroupPtr>();
    // The manager may have made its group objects anew (a group list answer): the shown group is
    // its object of the same id, the remembered row kept.
    if (const GroupPtr shown = selectedGroup()) {
        for (const GroupPtr& g : groups) {
            if (g && g != shown && g->groupId == shown->groupId) {
                // The row is read before the group is swapped and written back after, so that the
                // swap cannot lose it.
                const qint64 row = selectRow();
                m_feed->setSelectedGroup(g);
                m_feed->setSelectRow(row);
                break;
            }
        }
    }
    m_tabMenuVC->updateMenuDataSourceWithGroups(groups);
    // The tabs no longer hold the shown group, or none was chosen: the group of all stocks takes
    // over. For example, when the shown group was deleted, its id is not found and the search for
    // kAllIndex picks the replacement.
    if (m_tabMenuVC->searchGroupIndexWithGroup(selectedGroup()) == QVOptionalTabViewVC::kNotFound && !groups.isEmpty()) {
        for (qsizetype i = 0; i < groups.size(); ++i) {
            if (groups.at(i) && groups.at(i)->systemGroupIndex == QVOptionalGroupOperateModel::kAllIndex) {
                // Worked out before the call below, which changes the shown group. It mirrors that
                // method's own test: with a different id the rows are loaded there, and the return
                // avoids a second load; with the same id nothing is loaded there and the request
                // at the end does it.
                const bool loads = !selectedGroup() || selectedGroup()->groupId != groups.at(i)->groupId;
                selecteGroupWithGroup(groups.at(i));
                m_tabMenuVC->selectItemWithIndex(i, true);
                // The new group's rows were just loaded.
                if (loads)
                    return;
                break;
            }
        }
    }
    getOptionalStockList();
}

void QVListWinVC::selecteGroupWithGroup(const GroupPtr& group)
{
    // This happens before the early return, so a call with the shown group still updates the
    // button. It is only hidden here; showing it is left to the setBmpButtonHidden hook.
    if (m_bmpBtn && qv::watchlistquotes::userReadsRealTimeHK())
        m_bmpBtn->hide();
    const GroupPtr shown = selectedGroup();
    // Groups are compared by id, not by pointer, since the manager may hand out new objects for
    // the same group.
    if (!group || (shown && shown->groupId == group->groupId))
        return;
    m_feed->setSelectedGroup(group);
    // The old row number means nothing in the new list, and the old group's push is cancelled
    // before the new rows are asked for.
    m_feed->setSelectRow(-1);
    m_feed->cancelSubscribePush();
    getOptionalStockList();
}

void QVListWinVC::scrollTabViewToSelectedItem()
{
    // The index is looked up now and used 2 seconds later, on the strip that exists then; self and
    // the strip are tested again because either may have gone meanwhile.
    const qint64 index = m_tabMenuVC->searchGroupIndexWithGroup(m_tabMenuVC->selectGroup());
    if (index == QVOptionalTabViewVC::kNotFound)
        return;
    QPointer<QVListWinVC> self(this);
    QTimer::singleShot(2000, this, [self, index] {
        if (self && self->m_tabMenuVC)
            self->m_tabMenuVC->scrollCollectionViewToSelectedItem(index);
    });
}

void QVListWinVC::reloadStockList()
{
    if (!m_loaded)
        return;
    // Given the group already shown, this updates the button and returns; the rows are loaded
    // through loadLocalGroupsData().
    selecteGroupWithGroup(selectedGroup());
    loadLocalGroupsData();
}

void QVListWinVC::rebuildGroupTabs()
{
    delete m_tabMenuVC;
    m_tabMenuVC = nullptr;
    UpdateTabMenu();
    // The new strip needs its groups before a tab can be marked in it; the mark and the scroll
    // therefore come last.
    loadLocalGroupsData();
    selecteGroupWithGroup(selectedGroup());
    m_tabMenuVC->selectItemWithGroup(selectedGroup());
    scrollTabViewToSelectedItem();
}

void QVListWinVC::itemClickEventWithGroup(const GroupPtr& group)
{
    // A click on the tab already shown loads nothing, as its id is the same.
    selecteGroupWithGroup(group);
}

void QVListWinVC::reloadGoupDate()
{
    loadLocalGroupsData();
}
