/*
 * Runs the strategy centre: a tab strip on top, one of four strategy screens below it, and a
 * foldable quote panel on the right. The strip works in positions, the rest of the code in fixed
 * types 0 to 3, and m_menuTypes maps one to the other. Tab changes end in tabViewDidSelectIndex,
 * which swaps the screen in m_contentView and reports the new type. Screens are built on first use
 * and then kept hidden, so their state outlives a tab change. They call back through the delegate
 * or a block, to show a security in the panel, to open a saved plan for editing or to jump to the
 * saved plans after a save.
 */
#include "strategy/centre/QVStrategyVC.h"

#include "analysis/options/screener/QVUsOptionStrategy.h"
#include "analysis/warrant/QVWarrantStrategy.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/QVWhiteList.h"
#include "data/session/UserModel.h"
#include "market/MarketSatelliteServices.h"
#include "strategy/centre/QVMyStrategyVC.h"
#include "strategy/picker/QVStockPickerVC.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kTopHeight = 32;

// What one tab type needs besides its screen: the id of its title and the two usage events, one
// for opening the tab and one for a trade started from its rows.
struct StrategyTypeRow {
    const char* title;
    const char* selectEvent;
    const char* tradeEvent;
};

// The row index is the tab type, so the order must agree with screenOfType and currentScreen. The
// titles are only marked for translation here; setupUI looks them up. An empty selectEvent means
// that opening the tab records nothing, since collect skips empty keys.
const StrategyTypeRow kStrategyTypes[] = {
    {QT_TRID_NOOP("窝轮筛选"), "Strategy_Warrantscreener", "Strategy_Warrantscreener_trade"},
    {QT_TRID_NOOP("选股器"), "Strategy_Stockscreener", "Strategy_Stockscreener_trade"},
    {QT_TRID_NOOP("美股期权链"), "", "Strategy_Usoption_trade"},
    {QT_TRID_NOOP("我的筛选"), "", "Strategy_mystrategy_trade"},
};

// The quote panel of the chosen security (the panel's strategy-centre form).
QVMarketSatellite* makeRightInfoView(QWidget* parent)
{
    return qv::MarketSatelliteServices::make(1, parent);
}

// The one leg a US option row stands for in the panel's profit analysis: the row's contract.
QVOptsProfitStockModelPtr strategyOptionLeg(const QVStockItem& stock)
{
    // The data centre's own model is preferred. When it has none for this contract, a fresh one is
    // made from the item, so the leg is never built on a null model.
    QVDataCenter::StockPtr model = QVDataCenter::shareInstance().getStockWithStockCode(stock.securityCode(), stock.dataType());
    if (!model)
        model = std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(stock));
    return std::make_shared<QVOptsProfitStockModel>(QVOptionsModel::modelWithModel(model));
}

// Function statics rather than members, because the flag and the held security have to outlive the
// centre that is destroyed and reach the next one built.
bool& keepingPanel()
{
    static bool keep = false;
    return keep;
}

// The security the quote panel of the centre that went away showed.
std::optional<QVStockItem>& heldPanelStock()
{
    static std::optional<QVStockItem> stock;
    return stock;
}

} // namespace

QVStrategyVC::QVStrategyVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVStrategyVC"));
    setupUI();
    // The exchange empties the slot as it reads it, so one held security is restored once and a
    // centre built later starts with no leftover.
    if (const std::optional<QVStockItem> held = std::exchange(heldPanelStock(), std::nullopt))
        tableViewSelectStockWithStock(*held, m_currentTabType);
}

QVStrategyVC::~QVStrategyVC()
{
    // Hands the security over only during a rebuild. The old centre must be destroyed before the
    // new one is constructed, or the new one finds the slot empty.
    if (keepingPanel() && m_panelStock)
        heldPanelStock() = m_panelStock;
    // The observers registered in setupUI capture this, so they must be gone before the object is.
    QVNotificationCenter::defaultCenter().removeObserver(this);
}

void QVStrategyVC::keepPanelAcrossRebuild(bool keep)
{
    // Starting a rebuild drops what an earlier one left behind. Turning the flag off leaves the
    // slot alone, so a centre built afterwards can still pick the security up.
    if (keep)
        heldPanelStock().reset();
    keepingPanel() = keep;
}

void QVStrategyVC::collect(const QString& key)
{
    if (!key.isEmpty())
        QVZHelper::defaultHelper().dataCollectForKey(key);
}

// Order matters here. The background views must exist before shrinkBtnClick, which lays them out,
// and m_menuInfo must be filled before rebuildTabMenu, which takes its titles from it.
void QVStrategyVC::setupUI()
{
    m_topView = new QVBaseView(this);
    m_topView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2")));
    m_lineView = new QVBaseView(this);
    m_lineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    m_contentView = new QWidget(this);
    auto* contentLayout = new QVBoxLayout(m_contentView);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    m_rightBgView = new QVBaseView(this);
    m_rightBgView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_rightLineView = new QVBaseView(m_rightBgView);
    m_rightLineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));

    m_shrinkBtn = new QVTipsButton(QRect(0, 0, 20, 20), QStringLiteral("QVStock_rightShrink"),
                                   QVLocalizedString("收起右侧行情图"), QSizeF(84, 18), m_topView);
    m_shrinkBtn->setNeedHover(true);
    m_shrinkBtn->setClickBlock([this](QVTipsButton*) { shrinkBtnClick(); });
    // The remembered visibility: 1 shown, 0 folded; the toggle reads the opposite state.
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(kShrinkKey);
    // With no stored preference the panel starts shown.
    const bool shown = stored.isValid() ? stored.toBool() : true;
    m_shrinkBtn->setState(shown ? 1 : 0);
    // Runs the click handler once to apply the remembered state. The button's state says what the
    // next click will do, so 1 set just above makes this call unfold the panel and leaves the
    // button at 0.
    shrinkBtnClick();

    QVNotificationCenter& centre = QVNotificationCenter::defaultCenter();
    centre.addObserver(this, QVWhiteList::kStockPickerNotification, [this](const QVNotification&) { applyStockPickerRule(); });
    centre.addObserver(this, QVWhiteList::kInnerTestNotification, [this](const QVNotification&) { rebuildTabMenu(); });
    centre.addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification,
                       [this](const QVNotification& n) { permissionSwitch(n); });

    for (int t = 0; t < 4; ++t)
        m_menuInfo.insert(t, QVLocalizedString(kStrategyTypes[t].title));
    // No type is -1, so rebuildTabMenu finds no position for it, falls back to tab 0, and the
    // selection counts as a change that builds the first screen.
    m_currentTabType = -1;
    rebuildTabMenu();
    collect(QStringLiteral("Strategy_Warrantscreener"));
    applyStockPickerRule();
    layoutViews();
}

void QVStrategyVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

// Places everything by hand from the current size and m_rightWidth. For example, with a height of
// 600 the line sits at y 32 and the content starts at 33 with a height of 567. A folded panel has
// width 0, which gives the content the full width. The qMax calls keep sizes from going negative
// in a very small window.
void QVStrategyVC::layoutViews()
{
    const int w = width(), h = height();
    const int right = m_rightWidth;
    m_topView->setGeometry(0, 0, w, kTopHeight);
    // The first layout runs from shrinkBtnClick inside setupUI, before there is a strip.
    if (m_tabMenu) {
        const int tabW = QVClientConfig::shareClientConfig().localizedType() == 2 ? 550 : 450;
        m_tabMenu->setGeometry(0, 0, qMin(tabW, w), kTopHeight);
    }
    m_shrinkBtn->setGeometry(w - 28, (kTopHeight - 20) / 2, 20, 20);
    m_lineView->setGeometry(0, kTopHeight, w, 1);
    m_contentView->setGeometry(0, kTopHeight + 1, qMax(0, w - right), qMax(0, h - kTopHeight - 1));
    m_rightBgView->setGeometry(w - right, kTopHeight + 1, right, qMax(0, h - kTopHeight - 1));
    m_rightLineView->setGeometry(0, 0, right > 0 ? 1 : 0, m_rightBgView->height());
    if (m_rightInfoView)
        m_rightInfoView->setGeometry(1, 0, qMax(0, right - 1), m_rightBgView->height());
}

// ---------------------------------------------------------------- tabs

void QVStrategyVC::rebuildTabMenu()
{
    if (m_tabMenu) {
        // deleteLater keeps the old strip alive until the event loop runs, so it is hidden at once
        // to keep it from showing beside the new one.
        m_tabMenu->hide();
        m_tabMenu->deleteLater();
        m_tabMenu = nullptr;
    }
    m_menuTypes = UserModel::currentUser().whiteList().supportUSOption() ? QList<int>{0, 1, 2, 3} : QList<int>{0, 1, 3};
    QStringList titles;
    // Titles follow the order of m_menuTypes, and m_menuInfo holds all four types, so a tab's
    // index in the strip is also its index in m_menuTypes.
    for (int t : m_menuTypes)
        if (m_menuInfo.contains(t))
            titles << m_menuInfo.value(t);
    QVTabView::Style style;
    qv::setFontPixels(style.font, 12);
    style.font.setWeight(QFont::Medium);
    style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_focus1"));
    style.backgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2"));
    style.selectBgColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_down2"));
    m_tabMenu = new QVTabView(titles, style, this, m_topView);
    m_tabMenu->setObjectName(QStringLiteral("strategyTabs"));
    m_tabMenu->show();
    layoutViews();
    if (!m_menuTypes.isEmpty()) {
        const qsizetype pos = m_menuTypes.indexOf(m_currentTabType);
        m_tabMenu->selectTab(int(pos < 0 ? 0 : pos), true);
        // The force flag serves one selection. Left set, it would make a later click on the open
        // tab run the whole switch again.
        m_needForceSelect = false;
    }
    // A new strip shows every tab: the picker's right applies to it again.
    applyStockPickerRule();
}

void QVStrategyVC::applyStockPickerRule()
{
    if (!m_tabMenu)
        return;
    m_tabMenu->hiddenTabViewWithIndexArr({1, 2}, !UserModel::currentUser().whiteList().supportStockpicker());
}

bool QVStrategyVC::stockPickerTabHidden() const
{
    // isHidden is true for a tab that was explicitly hidden, not for one that is merely off screen
    // because the centre itself is not shown.
    return m_tabMenu && m_tabMenu->itemAt(1) && m_tabMenu->itemAt(1)->isHidden();
}

void QVStrategyVC::tabViewDidSelectIndex(QVTabView*, int index)
{
    // An index outside the menu becomes type -1, which has no screen and leaves the content area
    // empty.
    const int type = index >= 0 && index < m_menuTypes.size() ? m_menuTypes[index] : -1;
    if (type == m_currentTabType && !m_needForceSelect)
        return;
    // currentScreen depends on m_currentTabType, so the old screen has to be taken out before the
    // type is changed below. removeWidget leaves it a child of m_contentView, ready to be added
    // again.
    if (QWidget* old = currentScreen()) {
        m_contentView->layout()->removeWidget(old);
        old->hide();
    }
    m_currentTabType = type;
    QWidget* screen = screenOfType(type);
    if (screen) {
        m_contentView->layout()->addWidget(screen);
        screen->show();
    }
    // The saved plans are requested at each switch to this tab, so plans saved from another screen
    // appear in the list.
    if (type == 3)
        myStrategyVc()->requestMyStrategyListData();
    const QVariantMap extra = type == 0 ? warrantExtraInfo() : QVariantMap();
    m_shrinkBtn->show();
    saveDataWithStrategyType(type, extra);
    if (type >= 0 && type < 4)
        collect(QString::fromLatin1(kStrategyTypes[type].selectEvent));
}

// Builds the screen if need be, whereas currentScreen returns null for one not yet built. Use that
// one where merely asking must not create a page.
QWidget* QVStrategyVC::screenOfType(int type)
{
    switch (type) {
    case 0: return warrantStrategyVc();
    case 1: return stockPickerVc();
    case 2: return usOptionStrategyVc();
    case 3: return myStrategyVc();
    default: return nullptr;
    }
}

QWidget* QVStrategyVC::currentScreen() const
{
    switch (m_currentTabType) {
    case 0: return m_warrantStrategyVc;
    case 1: return m_stockPickerVc;
    case 2: return m_usOptionStrategyVc;
    case 3: return m_myStrategyVc;
    default: return nullptr;
    }
}

QVWarrantStrategy* QVStrategyVC::warrantStrategyVc()
{
    if (!m_warrantStrategyVc) {
        auto* page = new QVWarrantStrategy(m_contentView);
        page->hide();
        page->setJumpMyStrategyPlanBlock([this](bool isEdit) { jumpMyStrategyPlanVC(isEdit, 0); });
        page->setDelegate(this);
        m_warrantStrategyVc = page;
        // Applies an underlying chosen before the page existed. The member is already set by then,
        // so a callback during the search that asks for the page gets this one and not a second.
        if (m_warrantStock)
            page->searchViewSelectItem(*m_warrantStock);
    }
    return m_warrantStrategyVc;
}

QWidget* QVStrategyVC::usOptionStrategyVc()
{
    if (!m_usOptionStrategyVc) {
        m_usOptionStrategyVc = new QVUsOptionStrategy(m_contentView);
        m_usOptionStrategyVc->hide();
        m_usOptionStrategyVc->setDelegate(this);
        // A setup given before the page existed is applied now; setUsOptionStrategySetup applies
        // it directly when the page is already there.
        if (m_usOptionStrategySetup)
            m_usOptionStrategySetup(*m_usOptionStrategyVc);
    }
    return m_usOptionStrategyVc;
}

void QVStrategyVC::setUsOptionStrategySetup(std::function<void(QVUsOptionStrategy&)> setup)
{
    m_usOptionStrategySetup = std::move(setup);
    if (m_usOptionStrategyVc && m_usOptionStrategySetup)
        m_usOptionStrategySetup(*m_usOptionStrategyVc);
}

QVStockPickerVC* QVStrategyVC::stockPickerVc()
{
    if (!m_stockPickerVc) {
        m_stockPickerVc = new QVStockPickerVC(m_contentView);
        m_stockPickerVc->hide();
        m_stockPickerVc->setDelegate(this);
        m_stockPickerVc->setJumpMyStrategyPlanBlock([this](bool isEdit) { jumpMyStrategyPlanVC(isEdit, 1); });
    }
    return m_stockPickerVc;
}

QVMyStrategyVC* QVStrategyVC::myStrategyVc()
{
    if (!m_myStrategyVc) {
        m_myStrategyVc = new QVMyStrategyVC(m_contentView);
        m_myStrategyVc->hide();
        m_myStrategyVc->setClickCellBtnBlock([this](const QVStrataryMyPlanModel& plan) {
            // Plans of pickType 1 go to the warrant screener and the rest arriving here to the
            // stock picker. US option plans are edited through
            // myStrategyVcEditeBtnClickEventWithStrategyType instead.
            if (plan.pickType() == 1) {
                selectPosition(0);
                // Kept because the screener may no longer know its edited plan when the save is
                // reported; jumpMyStrategyPlanVC then falls back on this id.
                m_warrantEditPlanID = plan.planID();
                warrantStrategyVc()->setupWarrantStrategyPlanWithModel(plan, true);
            } else {
                selectPosition(1);
                stockPickerVc()->configStockPickerViewWithPlanModel(plan, true);
            }
        });
    }
    m_myStrategyVc->setDelegate(this);
    return m_myStrategyVc;
}

// Takes a position, not a type. The two agree for 0 and 1 in both menus, so callers pass those
// directly; types 2 and 3 must be looked up in m_menuTypes first. A position out of range is
// ignored.
void QVStrategyVC::selectPosition(int position)
{
    if (m_tabMenu && position >= 0 && position < m_menuTypes.size())
        m_tabMenu->selectTab(position, true);
}

// ---------------------------------------------------------------- panel

bool QVStrategyVC::panelShown() const
{
    return m_rightInfoView && m_rightInfoView->parentWidget() == m_rightBgView && m_rightWidth > 0;
}

// Applies the button's state, stores it, then flips it for the next click. Starting from 1: the
// panel is shown, 1 is stored and the button becomes 0; the next click folds the panel, stores 0
// and sets the button back to 1.
void QVStrategyVC::shrinkBtnClick()
{
    const qint64 s = m_shrinkBtn->state();
    QString tip;
    if (s == 1) {
        m_shrinkBtn->setImageName(QStringLiteral("QVStock_rightShrink"));
        tip = QVLocalizedString("收起右侧行情图");
        m_rightWidth = kPanelWidth;
        if (!m_rightInfoView)
            m_rightInfoView = makeRightInfoView(m_rightBgView);
        if (m_rightInfoView) {
            // Qt hides a widget when its parent changes, so show must come after setParent.
            m_rightInfoView->setParent(m_rightBgView);
            m_rightInfoView->show();
        }
    } else {
        m_shrinkBtn->setImageName(QStringLiteral("QVStock_leftShrink"));
        tip = QVLocalizedString("展开右侧行情图");
        if (m_rightInfoView && m_rightInfoView->parentWidget() == m_rightBgView) {
            m_rightInfoView->hide();
            // Folding detaches the panel but keeps the object, so it can still take a newly
            // selected security and show it once unfolded.
            m_rightInfoView->setParent(nullptr);
        }
        m_rightWidth = 0;
    }
    QVPreferenceManager::setPreferenceValue(int(s), kShrinkKey);
    m_shrinkBtn->setState(s == 1 ? 0 : 1);
    m_shrinkBtn->setText(tip);
    QFont f;
    qv::setFontPixels(f, 11.5);
    m_shrinkBtn->setTipViewSize(QSizeF(QFontMetrics(f).horizontalAdvance(tip) + 5, 20));
    layoutViews();
}

// ---------------------------------------------------------------- jumps

void QVStrategyVC::selectMenuWithType(int type, const QVariant& extraInfo)
{
    if (type > 3 || type < 0)
        return;
    const qsizetype pos = m_menuTypes.indexOf(type);
    // A type without a tab, such as 2 for a user without US options, selects nothing, though the
    // extra info below is still handled.
    if (pos >= 0)
        m_tabMenu->selectTab(int(pos), true);
    if (type == 0 && extraInfo.canConvert<QVStockItem>() && !extraInfo.value<QVStockItem>().securityCode().isEmpty()) {
        m_warrantStock = extraInfo.value<QVStockItem>();
        // A page not built yet needs no call here: it reads m_warrantStock when it is created.
        if (m_warrantStrategyVc)
            m_warrantStrategyVc->searchViewSelectItem(*m_warrantStock);
    } else if (type == 1) {
        const QVariantMap info = extraInfo.toMap();
        if (!info.isEmpty())
            stockPickerVc()->selectTypeWithMarketType(info.value(QStringLiteral("kStockPickerTypeKey")).toLongLong(),
                                                      info.value(QStringLiteral("kStrategyConditonInfoKey")).toMap());
    }
}

// Menu 0 opens the warrant screener, with the given sections if there are some and otherwise with
// a plain search for the stock. Another value opens the stock picker and ignores the remaining
// arguments.
void QVStrategyVC::jumpToFirstMenu(int firstMenu, const QVStockItem& stock, const QVariantList& sectionArray, bool isBear)
{
    if (firstMenu == 0) {
        selectPosition(0);
        m_warrantStock = stock;
        if (!sectionArray.isEmpty())
            warrantStrategyVc()->reloadDate(stock, sectionArray, isBear);
        else
            warrantStrategyVc()->searchViewSelectItem(stock);
    } else {
        selectPosition(1);
    }
}

void QVStrategyVC::jumpToWarrantWithStock(const QVStockItem& stock, const QStringList& typesArr)
{
    selectPosition(0);
    m_warrantStock = stock;
    m_lastWarrantFlags = typesArr;
    QVariantList flags;
    for (const QString& f : typesArr)
        flags << f;
    // The types first, then the underlying: both screen once the page has started.
    warrantStrategyVc()->configWithTypesArr(flags);
    warrantStrategyVc()->searchViewSelectItem(stock);
}

void QVStrategyVC::jumpToUsOptionWithStock(const QVStockItem& stock, const QString& selectExpireDate)
{
    // Users without US options have no such tab, and the jump then does nothing.
    const qsizetype pos = m_menuTypes.indexOf(2);
    if (pos < 0)
        return;
    selectPosition(int(pos));
    if (auto* page = qobject_cast<QVUsOptionStrategy*>(usOptionStrategyVc()))
        page->configWithStockSelectExpireDate(stock, selectExpireDate);
}

void QVStrategyVC::reloadTableData(qint64 listType, const QString& sortedBy, int orderDirection)
{
    if (listType < 6000 || listType > 6004)
        return;
    // One flag for each code from 6000 to 6003. For instance 6002 gives 0, 0, 1, 0, while 6004
    // passes the range check but matches none and gives four zeros.
    QStringList flags;
    for (qint64 code = 6000; code < 6004; ++code)
        flags << (listType == code ? QStringLiteral("1") : QStringLiteral("0"));
    m_lastWarrantFlags = flags;
    // The warrant ranking lists open by change, highest first, whatever order the caller had.
    (void)sortedBy, (void)orderDirection;
    // This builds the warrant page if needed but does not switch to its tab.
    warrantStrategyVc()->reloadDataSortedBy(QStringLiteral("highAndLowLimited"), flags[0], flags[1], flags[2], flags[3], 1);
}

void QVStrategyVC::strategyRefresh()
{
    switch (m_currentTabType) {
    case 0:
        if (m_warrantStrategyVc)
            m_warrantStrategyVc->refreshWarrantStrategy();
        break;
    case 1: if (m_stockPickerVc) m_stockPickerVc->refreshStockPicker(); break;
    case 2: if (m_usOptionStrategyVc) m_usOptionStrategyVc->refreshAction(); break;
    case 3: if (m_myStrategyVc) m_myStrategyVc->refreshMyStrategy(); break;
    default: break;
    }
    // A folded panel is left out of the refresh.
    if (panelShown())
        m_rightInfoView->threeSecondRefresh();
}

void QVStrategyVC::savePreferenceData()
{
    saveDataWithStrategyType(m_currentTabType, m_currentTabType == 0 ? warrantExtraInfo() : QVariantMap());
}

QVariantMap QVStrategyVC::warrantExtraInfo() const
{
    // The screener's own underlying: the user may have searched another one since the last jump.
    QString code, name, dataType;
    if (m_warrantStrategyVc && !m_warrantStrategyVc->stockModel().securityCode().isEmpty()) {
        const QVStockModel& stock = m_warrantStrategyVc->stockModel();
        code = stock.securityCode(), name = stock.name(), dataType = stock.dataType();
    } else if (m_warrantStock) {
        code = m_warrantStock->securityCode(), name = m_warrantStock->name(), dataType = m_warrantStock->dataType();
    }
    // The three keys are present even when no underlying is known, so the map is never empty and
    // saveDataWithStrategyType builds a stock item for the warrant tab in any case.
    return {{QStringLiteral("securityCode"), code}, {QStringLiteral("name"), name}, {QStringLiteral("dataType"), dataType}};
}

void QVStrategyVC::permissionSwitch(const QVNotification& note)
{
    const int mask = note.userInfo.value(QVMarketPermission::kObjectKey).toInt();
    // Switches that do not touch bit 64 leave the tabs alone. A note without the value reads as 0
    // and is ignored too.
    if (!(mask & 64))
        return;
    // The rebuild selects type 2 again, which tabViewDidSelectIndex would skip as unchanged; the
    // flag makes it run in full, including the report.
    if (m_currentTabType == 2)
        m_needForceSelect = true;
    rebuildTabMenu();
}

// ---------------------------------------------------------------- screens' calls

void QVStrategyVC::saveDataWithStrategyType(int type, const QVariantMap& extraInfo)
{
    QVariant model;
    // With no extra info the model stays an invalid QVariant, so the receiver can tell a bare tab
    // change from one with a stock.
    if (!extraInfo.isEmpty())
        model = QVariant::fromValue(QVStockItem::itemWithCode(extraInfo.value(QStringLiteral("securityCode")).toString(),
                                                              extraInfo.value(QStringLiteral("name")).toString(),
                                                              extraInfo.value(QStringLiteral("dataType")).toString()));
    if (m_report)
        m_report(2, QString::number(type), QString(), QString(), model);
}

void QVStrategyVC::strategyVcSaveSuccessWithStrategyType(int type, bool isEdit)
{
    jumpMyStrategyPlanVC(isEdit, type);
}

// Shows the saved plans after a save. For an edited plan its id is first passed to the list page,
// taken from the screen that reported the save; sourceVcType is that screen's tab type.
void QVStrategyVC::jumpMyStrategyPlanVC(bool isEdit, int sourceVcType)
{
    QVMyStrategyVC* page = myStrategyVc();
    // The warrant screener forgets its edited plan as it reports the save: the plan this centre
    // handed it stands in.
    if (isEdit && sourceVcType == 0 && m_warrantStrategyVc) {
        const auto& edited = m_warrantStrategyVc->planState().editPlan();
        // When the screener still holds its plan, that id wins. An empty id is not passed on, so
        // the page keeps the one it had.
        const QString id = edited ? edited->planID() : m_warrantEditPlanID;
        if (!id.isEmpty())
            page->setEditModelID(id);
    }
    if (isEdit && sourceVcType == 1 && m_stockPickerVc && m_stockPickerVc->editPlanModel())
        page->setEditModelID(m_stockPickerVc->editPlanModel()->planID());
    if (isEdit && sourceVcType == 2 && m_usOptionStrategyVc && m_usOptionStrategyVc->currentEditModel())
        page->setEditModelID(m_usOptionStrategyVc->currentEditModel()->planID());
    page->setSelectRow(-1);
    const qsizetype pos = m_menuTypes.indexOf(3);
    // Selecting the tab that is already open would be skipped as unchanged, so in that case the
    // list is requested directly.
    if (pos >= 0 && m_currentTabType != 3)
        m_tabMenu->selectTab(int(pos), true); // the selection reloads the list from the start
    else
        page->requestMyStrategyListData();
}

void QVStrategyVC::tableViewSelectStockWithStock(const QVStockItem& stock, int)
{
    // A panel first needed while folded is made without a parent. It takes the security now, and
    // shrinkBtnClick puts it in place when the user unfolds it.
    if (!m_rightInfoView)
        m_rightInfoView = makeRightInfoView(nullptr);
    if (!m_rightInfoView)
        return;
    // Remembered so that the destructor can hand it to the next centre during a rebuild.
    m_panelStock = stock;
    m_rightInfoView->requestWithSelectedStockItem(stock);
    if (QVMarketSatellite::isUSOption(stock))
        m_rightInfoView->configProfitAnalyzeDataWithRelatedStock(std::nullopt, {strategyOptionLeg(stock)});
}

void QVStrategyVC::listVcDidClickRightItem(const QVStockItem&, int strategyType)
{
    // The type indexes kStrategyTypes, so a value outside 0 to 3 must not get through.
    if (strategyType >= 0 && strategyType < 4)
        QVZHelper::defaultHelper().dataCollectForKeyAndValue(QString::fromLatin1(kStrategyTypes[strategyType].tradeEvent), QVariant());
}

void QVStrategyVC::myStrategyVcEditeBtnClickEventWithStrategyType(qint64 type, const QVStrataryMyPlanModel& plan)
{
    // Only kind 8, the US option plans, is handled here. The tab is opened first, then the plan is
    // loaded into its page; without that tab nothing happens.
    if (type != 8)
        return;
    const qsizetype pos = m_menuTypes.indexOf(2);
    if (pos < 0)
        return;
    selectPosition(int(pos));
    if (auto* page = qobject_cast<QVUsOptionStrategy*>(usOptionStrategyVc()))
        page->editOptionConditionWithModel(plan);
}
