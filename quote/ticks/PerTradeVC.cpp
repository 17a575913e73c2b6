/*
 * Shows a security's latest trades as a grid of reused cells under a title bar, with deal
 * statistics beside it where they apply. A page of ticks replaces m_dataArray, pushes append to
 * it, and each redraw maps the array onto the cells column by column. The trading period in force
 * is worked out on demand by currentBfAftType(); requests carry it, and pages or pushes for
 * another period are dropped. A change of period, security or permission empties the list and asks
 * for a new page, and the arrival of that page starts the push subscription. m_orderedItem records
 * what is subscribed, so that hiding, switching or destroying the view can end it.
 */
#include "quote/ticks/PerTradeVC.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/push/QVPerTradeSubscribePushSubManager.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "quote/model/PerTradeRules.h"
#include "quote/ticks/TicksPageShared.h"
#include "models/quote/StockDetailServices.h"
#include "quote/ticks/PerTradeLegend.h"
#include "quote/ticks/TickSessionMenu.h"
#include "quote/ticks/QVSimpleDealsStatisticsVC.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kTitleHeight = 24;
constexpr int kRowHeight = 20;
constexpr int kColumnWidth = 200;
// The list's grid: paints its background; the cells are its children.
class PerTradeTableArea : public QWidget {
public:
    explicit PerTradeTableArea(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("perTradeTableView")); }
    QColor background;

protected:
    // Fills just the exposed part; the cells are child widgets and paint themselves on top.
    void paintEvent(QPaintEvent* event) override { QPainter(this).fillRect(event->rect(), background); }
};

} // namespace

PerTradeVC* PerTradeVC::initWithMarketType(qint64 marketType, bool isShowOneCol, bool isHKEdition,
                                           const QVStockItem& stockItem, QWidget* parent)
{
    return new PerTradeVC(marketType, isShowOneCol, isHKEdition, stockItem, parent);
}

PerTradeVC::PerTradeVC(qint64 marketType, bool isShowOneCol, bool isHKEdition, const QVStockItem& stockItem,
                       QWidget* parent)
    : QWidget(parent), m_markType(marketType), m_isShowOneCol(isShowOneCol), m_isHKEdition(isHKEdition)
{
    setObjectName(QStringLiteral("PerTradeVC"));
    // Without a security code m_item stays empty, and the request methods then do nothing.
    if (!stockItem.securityCode().isEmpty())
        m_item = QVStockItem::itemWithItem(stockItem);
    // Made before resetState() and setUpUI(), which both use it.
    m_simpleDealsStaticVC = QVSimpleDealsStatisticsVC::simpleDealsStatics(this);
    QPointer<PerTradeVC> self(this);
    m_simpleDealsStaticVC->setDoubleClickCallback([self] {
        if (!self)
            return;
        self->showPerDealDetail();
        if (self->m_dataCollectBlock)
            self->m_dataCollectBlock(self);
    });
    // Sets the period support flags, which setUpUI() needs for the period button and the first
    // title.
    resetState();

    // The manager has to exist before setUpUI(), whose first period pass already sends a request
    // through it.
    m_manager = new QVPerTradeSubscribePushSubManager(this);
    qv::ticks::connectTradeFeed(m_manager, self);

    // What the view's set-up does.
    m_delayModel.setDate(DelayTimeModel::distantPast());
    // Read before setUpUI(), because the layout done there creates cells, and a cell gets its
    // arrow colours when it is created.
    m_inverseArrows = qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(
        QString::fromLatin1(QVPreferenceManager::kColorSureKey)));
    setUpUI();
    // With a security, setUpUI() has normally made this pass already and the unchanged period
    // makes it return at once. Without one, fetchPushTradeStockInfo() gave up early, so the first
    // title and grid for the period come from here.
    updateCurrentBfAftTypeState();
}

PerTradeVC::~PerTradeVC()
{
    // The manager is a child of this widget and is deleted only after this body has run, so it can
    // still take the unsubscribe.
    if (m_orderedItem && m_manager)
        m_manager->unsubscribePerTrade(*m_orderedItem);
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

// Only refills m_colors. Palettes, the arrow's style sheet and the cells hold copies, so a caller
// that changes colours later has to hand them out again, as applySkinColors() and fillCell() do.
void PerTradeVC::readColors()
{
    m_colors.main = qv::ticks::skinColorNamed("kTheme_t_main");
    m_colors.rise = qv::ticks::skinColorNamed("kTheme_main_rise");
    m_colors.stop = qv::ticks::skinColorNamed("kTheme_main_stop");
    m_colors.fall = qv::ticks::skinColorNamed("kTheme_main_fall");
    m_colors.bg = qv::ticks::skinColorNamed("kTheme_kmain_bg");
    // The letter style writes a whole row in its direction's colour: the skins' buy and sell word
    // colours, which read on the list's background (their buy and sell fills are pale badges).
    m_colors.buyText = qv::ticks::skinColorNamed("kTheme_t_buy_text");
    m_colors.sellText = qv::ticks::skinColorNamed("kTheme_t_sell_text");
    m_colors.outNo = qv::ticks::skinColorNamed("kTheme_t_outNo");
    m_colors.inNo = qv::ticks::skinColorNamed("kTheme_t_inNo");
    m_colors.riseFlash = qv::ticks::skinColorNamed("kTheme_rise_highlight");
    m_colors.fallFlash = qv::ticks::skinColorNamed("kTheme_fall_highlight");
    m_colors.title = qv::ticks::skinColorNamed("kTheme_tit");
    m_colors.line = qv::ticks::skinColorNamed("kTheme_f_main");
}

void PerTradeVC::setUpUI()
{
    m_settingInfo = QVPreferenceManager::getPreferenceValueByKey(qv::ticks::kPerDealSettingKey);
    m_selBfAftType = qv::ticks::kPeriodNone;
    m_preBfAftType = qv::ticks::kPeriodNone;
    readColors();

    m_titleView = new QWidget(this);
    m_titleView->setObjectName(QStringLiteral("titleView"));
    m_titleView->setAutoFillBackground(true);
    QPalette pal = m_titleView->palette();
    pal.setColor(QPalette::Window, m_colors.title);
    m_titleView->setPalette(pal);
    m_leftLabel = qv::ticks::titleLabel(m_titleView, QString(), m_colors.main);
    m_leftLabel->setObjectName(QStringLiteral("leftLabel"));
    m_tipsButton = new QVTipsButton(QRect(4, 2, 20, 20), QStringLiteral("QVStock_help"), QString(), QSizeF(238, 100),
                                    m_titleView);
    m_tipsButton->setObjectName(QStringLiteral("tipsButton"));
    // Opens the page for the current language; redirectUrl() serves every language other than the
    // two named. Without a link table, or with an empty address, the click does nothing.
    m_tipsButton->setClickBlock([](QVTipsButton*) {
        const auto& table = QVClientConfig::shareClientConfig().urls().cmsPositionDict();
        if (!table)
            return;
        const QVHandoutsItem position = table->value(QStringLiteral("194"));
        const int language = QVLocalizer::language();
        const QString url = language == QVLocalizer::TraditionalChinese ? position.redirectUrlTc()
                            : language == QVLocalizer::English          ? position.redirectUrlEn()
                                                                        : position.redirectUrl();
        if (!url.isEmpty())
            CommonToolsUI::openUrlOnSafari(url);
    });
    const QString zoomTip = QVLocalizedString("更多逐笔明细");
    // The tip is sized to its localised text plus 5 pixels, so a longer translation still fits on
    // one line.
    const int zoomTipWidth = QFontMetrics(font()).horizontalAdvance(zoomTip) + 5;
    m_zoomBtn = new QVTipsButton(QRect(0, 2, 20, 20), QStringLiteral("QVStock_amplifier"), zoomTip,
                                 QSizeF(zoomTipWidth, 20), m_titleView);
    m_zoomBtn->setObjectName(QStringLiteral("zoomBtn"));
    QPointer<PerTradeVC> self(this);
    m_zoomBtn->setClickBlock([self](QVTipsButton*) {
        if (self)
            self->zoomInOnAction();
    });
    m_dealsStaticsLabel = qv::ticks::titleLabel(m_titleView, QVLocalizedString("成交统计"), m_colors.main);
    m_dealsStaticsLabel->setObjectName(QStringLiteral("dealsStaticsLabel"));

    // The period button (the small arrow after the title) pops the period menu; so does a click
    // on the title.
    m_btnBfAftArrow = new QPushButton(m_titleView);
    m_btnBfAftArrow->setObjectName(QStringLiteral("btnBfAftArrow"));
    m_btnBfAftArrow->setFlat(true);
    m_btnBfAftArrow->setCursor(Qt::PointingHandCursor);
    m_btnBfAftArrow->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;text-align:right;"
                                                  "color:%1;font-size:10px;}")
                                       .arg(m_colors.main.name()));
    m_btnBfAftArrow->setText(QStringLiteral("▾"));
    connect(m_btnBfAftArrow, &QPushButton::clicked, this, [this] { showBfAftMenu(); });
    qv::ticks::clickThroughTitle(m_leftLabel, m_btnBfAftArrow);

    auto* table = new PerTradeTableArea(this);
    table->background = m_colors.bg;
    m_tableArea = table;
    m_lineView = new QWidget(this);
    m_lineView->setObjectName(QStringLiteral("lineView"));
    m_lineView->setAutoFillBackground(true);
    QPalette lp = m_lineView->palette();
    lp.setColor(QPalette::Window, m_colors.line);
    m_lineView->setPalette(lp);
    m_simpleDealsStaticVC->raise();

    // The first call that lays out the view. layoutUI() uses the title widgets, the table, the
    // line and the statistics without null checks for most of them, so all of them have to be
    // created above.
    updateLegend();
    // Passing the flag its own value applies it to the zoom button as well, which updateLegend()
    // leaves alone.
    setAlwaysHideTipsBtn(m_alwaysHideTipsBtn);
    m_btnBfAftArrow->setVisible(m_supportBfAft || m_supportUSOverNight);
    updatePerTradeTitle();
    // Started by resizeEvent(). Another height means another number of rows, so the page and the
    // statistics are asked for again, but after a delay and not within the resize itself.
    m_layoutDelayer.setBackBlock([self](const std::shared_ptr<void>&) {
        if (self && self->m_item) {
            self->reqPerTradeData();
            self->reqDealStatisticsData();
        }
    });

    // The auto-switch preference (absent: on), then the observers of the list's life.
    usFsBfAftAutoSwitchStateChanged();
    auto& center = QVNotificationCenter::defaultCenter();
    center.addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification,
                       [this](const QVNotification& n) { hqPermissionSwitch(n); });
    center.addObserver(this, qv::ticks::kAutoSwitchNoty, [this](const QVNotification&) { usFsBfAftAutoSwitchStateChanged(); });
    center.addObserver(this, QVClientConfig::KStockBefAfterMarketNotification,
                       [this](const QVNotification&) { usBefAftMarketStateChange(); });
    qv::ticks::observeTickSettings(this);
    // Settles the statistics even when there is no security, in which case the call to
    // fetchPushTradeStockInfo() above did nothing.
    updateSimpleDealsStaticHidden();
    // The colours come from the skin: a switch of skin dresses the titles and the list again.
    qv::followTheme(this, [this] { applySkinColors(); });
}

void PerTradeVC::applySkinColors()
{
    readColors();
    const auto paint = qv::ticks::setPaletteColor;
    paint(m_titleView, QPalette::Window, m_colors.title);
    paint(m_leftLabel, QPalette::WindowText, m_colors.main);
    paint(m_dealsStaticsLabel, QPalette::WindowText, m_colors.main);
    paint(m_lineView, QPalette::Window, m_colors.line);
    // The style sheet has the colour written into it, so it is built again; a palette change would
    // not recolour the arrow.
    if (m_btnBfAftArrow)
        m_btnBfAftArrow->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;text-align:right;"
                                                      "color:%1;font-size:10px;}")
                                           .arg(m_colors.main.name()));
    // PerTradeTableArea has no Q_OBJECT macro, so qobject_cast cannot be used to reach its
    // background.
    if (auto* table = dynamic_cast<PerTradeTableArea*>(m_tableArea))
        table->background = m_colors.bg;
}

// Derives the flags that depend on the security. The security's own market replaces the one given
// to the constructor; without a security that one is kept and no extended or overnight period is
// offered. The listing flag stays false until a page sets it.
void PerTradeVC::resetState()
{
    if (m_item) {
        m_markType = m_item->marketType();
        m_supportBfAft = KLineCommon::supportBeforeAfter(m_item->marketType(), m_item->stockType());
        m_supportUSOverNight = KLineCommon::isUSOverNightStock(*m_item);
    } else {
        m_supportBfAft = m_supportUSOverNight = false;
    }
    m_isTodayListing = false;
    if (m_simpleDealsStaticVC)
        m_simpleDealsStaticVC->setIsTodayListingHKWarrant(false);
}

// Worked out at each call from the user's choice, the auto-switch setting, the market's state and
// what the security supports. The result can therefore change between a request and its answer,
// which is why incoming data is compared with it again.
qint64 PerTradeVC::currentBfAftType() const
{
    return qv::ticks::currentPeriod(m_selBfAftType, m_autoSwitchUSBfAftFs,
                                    QVClientConfig::shareClientConfig().befAfterMarketType(), m_supportBfAft,
                                    m_supportUSOverNight);
}

QString PerTradeVC::titleText() const
{
    return m_leftLabel ? m_leftLabel->text() : QString();
}

bool PerTradeVC::periodButtonShown() const
{
    // isHidden() tells whether the button itself was hidden. isVisible() would also be false while
    // the whole view is not on screen.
    return m_btnBfAftArrow && !m_btnBfAftArrow->isHidden();
}

// Gathers the facts for the shared rule. Without a security the option, futures and push fields
// keep their defaults.
bool PerTradeVC::needShowDealsStatics() const
{
    qv::ticks::StatisticsShownInput in;
    in.oneColumn = m_isShowOneCol;
    in.marketType = m_markType;
    if (m_item) {
        in.usOption = CommonTools::isUSOptionTypeStockType(int(m_markType), int(m_item->stockType()));
        in.futures = CommonTools::isFuturesType(int(m_item->stockType()));
        in.supportHQPush = KLineCommon::supportHQPush(*m_item);
    }
    in.period = currentBfAftType();
    in.usHqPermission = int(UserModel::currentUser().marketPermission().usHqPermission);
    return qv::ticks::needShowDealsStatistics(in);
}

bool PerTradeVC::dealsStaticsShown() const
{
    // Asks for the view's own hidden state, so the column count comes out the same while the
    // parent is not yet shown.
    return m_simpleDealsStaticVC && !m_simpleDealsStaticVC->isHidden();
}

// Visibility is set before layoutUI(), which reads it to choose the table's width and, through
// recalculateRowAndColum(), the number of columns.
void PerTradeVC::updateSimpleDealsStaticHidden()
{
    const bool shown = needShowDealsStatics();
    m_dealsStaticsLabel->setVisible(shown);
    m_simpleDealsStaticVC->setVisible(shown);
    m_lineView->setVisible(shown);
    layoutUI();
}

void PerTradeVC::updatePerTradeTitle()
{
    m_leftLabel->setText(qv::ticks::perTradeTitle(m_markType, currentBfAftType()));
    // The label is as wide as its text and the period arrow sits right after it, so a new title
    // needs a new layout.
    layoutUI();
}

void PerTradeVC::updateLegend()
{
    const auto [text, pad] = qv::ticks::perTradeLegend(m_markType, m_item ? m_item->stockType() : 0);
    // The tip's height is the text wrapped at 238 pixels, plus 3 for each line break, plus the
    // legend's pad. Three lines with a pad of 10 give the measured height + 6 + 10. With an empty
    // legend the old text stays in the button, which is then hidden.
    if (!text.isEmpty()) {
        QFont f = font();
        qv::setFontPixels(f, 11);
        const QRect r = QFontMetrics(f).boundingRect(QRect(0, 0, 238, 10000), Qt::TextWordWrap, text);
        m_tipsButton->setText(text);
        m_tipsButton->setTipViewSize(QSizeF(238, r.height() + 3 * text.count(u'\n') + pad));
    }
    m_tipsButton->setVisible(!m_alwaysHideTipsBtn && !text.isEmpty());
    layoutUI();
}

// Hides the zoom button along with the help button. Clearing the flag brings the zoom button back,
// but the help button only if the security has a legend.
void PerTradeVC::setAlwaysHideTipsBtn(bool hide)
{
    m_alwaysHideTipsBtn = hide;
    if (!m_tipsButton)
        return;
    const bool hasLegend = !qv::ticks::perTradeLegend(m_markType, m_item ? m_item->stockType() : 0).first.isEmpty();
    m_tipsButton->setVisible(!hide && hasLegend);
    m_zoomBtn->setVisible(!hide);
    layoutUI();
}

// ---- Periods ----

void PerTradeVC::updateCurrentBfAftTypeState()
{
    // The gate for every change of period: nothing happens while the period in force equals the
    // one last applied. Callers that need the full pass regardless set m_preBfAftType to
    // kPeriodNone first.
    const qint64 c = currentBfAftType();
    if (c == m_preBfAftType)
        return;
    m_preBfAftType = c;
    m_btnBfAftArrow->setVisible(m_supportBfAft || m_supportUSOverNight);
    // Whether the statistics show can depend on the period, so this comes before the grid is
    // recalculated.
    updateSimpleDealsStaticHidden();
    // The old period's ticks go before the new page is requested, so the two never stand in one
    // list.
    m_dataArray.clear();
    reloadTable();
    recalculateRowAndColum();
    updatePerTradeTitle();
    reqPerTradeData();
    reqDealStatisticsData();
}

// Forces a full pass for the current security: forgetting the last applied period opens the gate
// in updateCurrentBfAftTypeState(), which clears the list and requests a page.
void PerTradeVC::fetchPushTradeStockInfo()
{
    if (!m_item)
        return;
    m_preBfAftType = qv::ticks::kPeriodNone;
    updateCurrentBfAftTypeState();
}

// Stores the user's choice. If it leads to the period already in force, the list is not reloaded.
void PerTradeVC::swithToBfAftType(qint64 type)
{
    m_selBfAftType = type;
    updateCurrentBfAftTypeState();
}

void PerTradeVC::usFsBfAftAutoSwitchStateChanged()
{
    // The setting is read before the pass, because currentBfAftType() depends on it.
    m_autoSwitchUSBfAftFs = qv::ticks::autoSwitchPreference();
    fetchPushTradeStockInfo();
}

void PerTradeVC::usBefAftMarketStateChange()
{
    // With auto-switch off, a change of market state leaves the list alone. With it on, the user's
    // own choice is dropped, so that the period follows the market again.
    if (!m_autoSwitchUSBfAftFs)
        return;
    m_selBfAftType = qv::ticks::kPeriodNone;
    fetchPushTradeStockInfo();
}

QMenu* PerTradeVC::bfAftSelMenu()
{
    // Built at first use and kept. The hooks read the members when they are called, so the same
    // menu offers the right periods after the security changes.
    if (!m_bfAftSelMenu) {
        qv::ticks::SessionMenuHooks hooks;
        hooks.current = [this] { return currentBfAftType(); };
        hooks.offersOvernight = [this] { return m_supportUSOverNight; };
        hooks.offersExtended = [this] { return m_supportBfAft; };
        hooks.chosen = [this](qint64 tag) { swithToBfAftType(tag); };
        m_bfAftSelMenu = qv::ticks::makeSessionMenu(this, qv::ticks::perTradeRegularTitle(m_markType), std::move(hooks));
    }
    return m_bfAftSelMenu;
}

void PerTradeVC::showBfAftMenu()
{
    QMenu* menu = bfAftSelMenu();
    // QMenu emits this signal itself when it opens, so whatever is connected to it has to bear
    // running more than once per opening.
    emit menu->aboutToShow();
    // Opens 5 pixels left of the arrow and 8 below it: with the 22 pixel height set in layoutUI()
    // that is the point (-5, 30) in the button's coordinates.
    menu->popup(m_btnBfAftArrow->mapToGlobal(QPoint(-5, m_btnBfAftArrow->height() + 8)));
}

// ---- Security, refresh and permissions ----

void PerTradeVC::setItem(const QVStockItem& s)
{
    // An empty code, or the code already shown, skips the switch and goes straight to the refresh
    // at the end.
    if (!s.securityCode().isEmpty() && (!m_item || s.securityCode() != m_item->securityCode())) {
        m_item = QVStockItem::itemWithItem(s);
        resetState();
        updateLegend();
        m_dataArray.clear();
        reloadTable();
        // The new security may be in the same period as the old one; without this reset the pass
        // below would return and leave the list unrequested.
        m_preBfAftType = qv::ticks::kPeriodNone;
        // m_item already names the new security here, so the old subscription is ended through the
        // copy in m_orderedItem.
        if (m_orderedItem) {
            m_manager->unsubscribePerTrade(*m_orderedItem);
            m_orderedItem.reset();
        }
        updateCurrentBfAftTypeState();
        recalculateRowAndColum();
    }
    // The refresh sees no change of security, since m_item was replaced above; it requests a page
    // if the list is still empty.
    refreshPerTradeData(m_item, false);
}

void PerTradeVC::refreshPerTradeData(const QVStockItem& item)
{
    refreshPerTradeData(std::optional<QVStockItem>(item), false);
}

// Loads a page when the security changed, the list is empty or force is set. A caller that passes
// m_item itself can never count as a change, so force is the way to reload a security that already
// has ticks. The statistics are asked for in each case.
void PerTradeVC::refreshPerTradeData(const std::optional<QVStockItem>& s, bool force)
{
    bool changed = false;
    if (s && !s->securityCode().isEmpty() && (!m_item || s->securityCode() != m_item->securityCode())) {
        m_item = QVStockItem::itemWithItem(*s);
        changed = true;
    }
    if (s && KLineCommon::supportAutoRefresh(*s) && (force || changed || m_dataArray.isEmpty())) {
        resetState();
        reqPerTradeData();
        // After a change or a forced call the old ticks are thrown away and the period is applied
        // afresh. When the list was merely empty, the request above is enough.
        if (changed || force) {
            recalculateRowAndColum();
            m_dataArray.clear();
            reloadTable();
            m_preBfAftType = qv::ticks::kPeriodNone;
            updateCurrentBfAftTypeState();
        }
    }
    reqDealStatisticsData();
}

void PerTradeVC::hqPermissionSwitch(const QVNotification& n)
{
    if (!m_item)
        return;
    const qint64 mask = n.userInfo.value(QVMarketPermission::kObjectKey).toLongLong();
    // Switches of permission that do not concern this market and stock type are ignored.
    if (!CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(m_item->marketType()),
                                                                int(m_item->stockType())))
        return;
    // When the mask is 1 and canReadLv2() is false, the subscription ends and the list is left
    // empty; no new page is requested.
    if (mask == 1 && !UserModel::currentUser().canReadLv2()) {
        if (m_orderedItem) {
            m_manager->unsubscribePerTrade(*m_orderedItem);
            m_orderedItem.reset();
        }
        m_dataArray.clear();
        reloadTable();
        return;
    }
    refreshPerTradeData(m_item, true);
}

// Reloads the list only for those open states that matter to this market and stock type.
void PerTradeVC::marketOpenStateChange(const QVNotification& n)
{
    if (!m_item)
        return;
    const int openType = QVSocketNotifyCenter::objectOf(n).toInt();
    if (CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int(m_markType), int(m_item->stockType()), openType))
        fetchPushTradeStockInfo();
}

void PerTradeVC::reqPerTradeData()
{
    // A request needs both a security code and a data type; otherwise it is silently skipped.
    if (!m_item || m_item->securityCode().isEmpty() || m_item->dataType().isEmpty())
        return;
    m_manager->reqRefreshDataWithStockItem(*m_item, currentBfAftType());
}

void PerTradeVC::reqDealStatisticsData()
{
    // The row count goes with the request, so the grid should be recalculated before this is
    // called.
    if (m_item && needShowDealsStatics())
        m_simpleDealsStaticVC->reqTradeStatics(*m_item, m_rowNum);
}

// ---- Pages, pushes and redraws ----

void PerTradeVC::refreshPerTradeDataBlockWithData(const HqTradeDataResponse& page, qint32, qint64 marketType,
                                                  qint64 bfAfType)
{
    // Drops an answer to a request made before the market or the period changed.
    if (marketType != m_markType || bfAfType != currentBfAftType())
        return;
    // The previous close, the critical value and the listing flag have to be stored before
    // dataProcessing(), whose redraw uses them for price colours and big trades.
    m_preClosePrice = qv::textDoubleValue(QString::fromStdString(page.precloseprice()));
    m_criticalValue = QString::fromStdString(page.criticalvalue());
    m_isTodayListing = qv::preferenceBool(QString::fromStdString(page.istodaylisting()));
    m_simpleDealsStaticVC->setIsTodayListingHKWarrant(m_isTodayListing && m_markType == 0 && m_item &&
                                                      CommonTools::isWarrantType(int(m_item->stockType())));
    dataProcessing(QList<HqTradeDataVO>(page.data().begin(), page.data().end()));
}

void PerTradeVC::dataProcessing(const QList<HqTradeDataVO>& ticks)
{
    // A page replaces the list, whereas a push is appended in reloadData().
    m_dataArray = ticks;
    adjustDataArray();
    reloadTable();
    if (m_item && KLineCommon::supportHQPush(*m_item, currentBfAftType())) {
        // Subscribing comes after the page is in place, so pushes extend a loaded list. The copy
        // in m_orderedItem keeps the security to unsubscribe even if m_item changes.
        m_manager->subscribePerTradeInfo(*m_item, currentBfAftType());
        m_orderedItem = m_item;
    }
}

void PerTradeVC::recvPushBlockWithData(const QList<HqTradeDataVO>& ticks, const QVStockItem& stock, qint64 bfAfType)
{
    // Pushes can still arrive for a security or period that was just left; they must not mix with
    // the current ticks.
    if (bfAfType != currentBfAftType() || !m_item || stock.securityCode() != m_item->securityCode())
        return;
    delayRefresh(ticks);
}

// Limits how often pushes redraw the grid, without losing ticks. With an interval of 0.5 s, a push
// 0.6 s after the stored time is drawn at once; one after 0.2 s is only stored, and a redraw is
// set for 0.3 s later. The stored time starts in the distant past, so the first push is drawn
// immediately.
void PerTradeVC::delayRefresh(const QList<HqTradeDataVO>& ticks)
{
    const double interval = qv::ticks::perTradeRedrawInterval(QVClientConfig::shareClientConfig().pushFrequencyNum());
    const QDateTime now = m_delayModel.now();
    const double elapsed = double(m_delayModel.date().msecsTo(now)) / 1000.0;
    if (elapsed >= interval) {
        // Only an immediate redraw moves the stored time; a delayed one leaves it as it was.
        m_delayModel.setDate(now);
        reloadData(ticks, true);
        return;
    }
    // No data travels with the delay: the ticks are already in m_dataArray, and the block just
    // redraws what is there by then.
    m_delayModel.setEntityModel(nullptr);
    reloadData(ticks, false);
    QPointer<PerTradeVC> self(this);
    m_delayModel.setBackBlock([self](const std::shared_ptr<void>&) {
        if (self)
            self->reloadTable();
    });
    m_delayModel.beginDelayAction(interval - elapsed);
}

void PerTradeVC::reloadData(const QList<HqTradeDataVO>& ticks, bool isRefresh)
{
    // An empty push causes no redraw, so the newest row does not flash again.
    if (ticks.isEmpty())
        return;
    m_dataArray.append(ticks);
    adjustDataArray();
    if (isRefresh)
        reloadTable();
}

void PerTradeVC::adjustDataArray()
{
    // The limit is the number of places in the grid: 2 columns of 15 rows hold 30 ticks. Ticks
    // beyond that would have no cell in reloadTable().
    qv::ticks::trimTicks(m_dataArray, m_columnNum * m_rowNum);
}

void PerTradeVC::settingPerferenceChangedNotyEvent()
{
    // fillCell() uses this value to judge big trades; the rows change when the page requested here
    // arrives and is drawn.
    m_settingInfo = QVPreferenceManager::getPreferenceValueByKey(qv::ticks::kPerDealSettingKey);
    reqPerTradeData();
}

// ---- Grid ----

void PerTradeVC::recalculateRowAndColum()
{
    m_rowNum = qv::ticks::perTradeRowCount(height());
    // The condition groups as (one column or statistics shown) ? 1 : 2, since the statistics take
    // the place of the second column.
    m_columnNum = m_isShowOneCol || dealsStaticsShown() ? 1 : 2;
    // One cell widget per place of the grid, reused at every redraw.
    while (m_cells.size() > m_columnNum) {
        // Removes a whole column together with its cell widgets.
        qDeleteAll(m_cells.takeLast());
    }
    while (m_cells.size() < m_columnNum)
        m_cells.append(QList<PerTradeCell*>());
    for (auto& column : m_cells) {
        while (column.size() > m_rowNum)
            delete column.takeLast();
        while (column.size() < m_rowNum) {
            // The table area is the parent and deletes any cells still left when it is destroyed.
            // A new cell is blank until the next reloadTable().
            auto* cell = new PerTradeCell(m_tableArea);
            cell->setBaseColor(m_colors.bg);
            // The inverse setting swaps the colours of the up and down arrows; the neutral mark
            // keeps its own.
            cell->setArrowColors(m_inverseArrows ? m_colors.fall : m_colors.rise,
                                 m_inverseArrows ? m_colors.rise : m_colors.fall, m_colors.stop);
            // A cell reports a click on the press, so the first press of a double click runs this
            // block too.
            connect(cell, &PerTradeCell::clicked, this, [this] {
                if (m_perVCBlock)
                    m_perVCBlock(this);
            });
            connect(cell, &PerTradeCell::doubleClicked, this, [this] {
                if (!m_item)
                    return;
                showPerDealDetail();
                if (m_dataCollectBlock)
                    m_dataCollectBlock(this);
            });
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            cell->show();
            column.append(cell);
        }
    }
    const int w = m_tableArea->width();
    // Whole pixels only: a width of 401 gives two columns of 200 and leaves the last pixel to the
    // table's background.
    const int colW = m_columnNum > 0 ? w / m_columnNum : w;
    for (int c = 0; c < m_cells.size(); ++c)
        for (int r = 0; r < m_cells[c].size(); ++r)
            m_cells[c][r]->setGeometry(c * colW, r * kRowHeight, colW, kRowHeight);
    // A smaller grid holds fewer ticks, so the list is trimmed to the new size.
    adjustDataArray();
}

// Column and row count from 0; a place outside the grid gives a null pointer.
PerTradeCell* PerTradeVC::cellAt(int column, int row) const
{
    if (column < 0 || column >= m_cells.size() || row < 0 || row >= m_cells[column].size())
        return nullptr;
    return m_cells[column][row];
}

void PerTradeVC::reloadTable()
{
    ++m_reloadCount;
    // The ticks run down the first column and go on at the top of the next: with 10 rows, column 1
    // and row 3 show tick 13.
    for (int c = 0; c < m_cells.size(); ++c)
        for (int r = 0; r < m_cells[c].size(); ++r)
            fillCell(m_cells[c][r], c * m_rowNum + r);
}

void PerTradeVC::fillCell(PerTradeCell* cell, int index)
{
    using qv::ticks::TickDirection;
    // Set at every redraw, so cells made under an earlier skin take the current background.
    cell->setBaseColor(m_colors.bg);
    PerTradeCell::Content content;
    content.timeColor = content.codeColor = content.quantityColor = content.letterColor = m_colors.main;
    content.priceColor = m_colors.main;
    content.arrowWidth = m_isHKEdition ? 0 : 10;
    // Places past the end of the list are written with empty texts; otherwise a reused cell would
    // keep its old tick.
    if (index >= m_dataArray.size()) {
        cell->setContent(content);
        return;
    }
    const HqTradeDataVO& k = m_dataArray[index];
    const QString code = QString::fromStdString(m_markType == 2 ? k.tradetypedisplaycode() : k.tp());
    content.code = code;
    content.time = qv::ticks::tickTimeText(QString::fromStdString(k.time()), m_markType);
    const qint64 stockType = m_item ? m_item->stockType() : 0;
    const QString stockCode = m_item ? m_item->securityCode() : QString();
    content.price = KLineCommon::floatPriceToString(qv::textDoubleValue(QString::fromStdString(k.price())), m_markType,
                                                    stockType, stockCode);
    content.priceFontSize = qv::ticks::tickPriceFontSize(content.price.size());
    content.quantity = QString::fromStdString(k.quantity());
    const QString type = QString::fromStdString(k.type());
    const TickDirection direction = qv::ticks::tickDirection(type);
    // A tick without a type gets no mark and is not tested for size.
    if (!type.isEmpty()) {
        const bool big = qv::ticks::isBigTrade(content.quantity, QString::fromStdString(k.price()), m_markType,
                                               m_settingInfo, m_criticalValue);
        // Used in the letter style only, where the direction colours the whole row. The arrow
        // style marks a big buy or sell by the quantity's colour alone.
        auto rowColor = [&](const QColor& c) {
            content.timeColor = content.codeColor = content.priceColor = content.quantityColor = content.letterColor = c;
        };
        switch (direction) {
        case TickDirection::Buy:
            if (m_isHKEdition) {
                content.letter = QStringLiteral("A");
                rowColor(m_colors.buyText);
            } else {
                content.arrow = PerTradeCell::Arrow::Up;
                if (big)
                    content.quantityColor = m_colors.outNo;
            }
            break;
        case TickDirection::Sell:
            if (m_isHKEdition) {
                content.letter = QStringLiteral("B");
                rowColor(m_colors.sellText);
            } else {
                content.arrow = PerTradeCell::Arrow::Down;
                if (big)
                    content.quantityColor = m_colors.inNo;
            }
            break;
        case TickDirection::Neutral:
            // A neutral tick has no letter; the row's colour alone tells it apart.
            if (m_isHKEdition)
                rowColor(m_colors.stop);
            else
                content.arrow = PerTradeCell::Arrow::Neutral;
            break;
        case TickDirection::None:
            break;
        }
    }
    if (!m_isHKEdition) {
        const bool hkWarrantToday =
            m_markType == 0 && CommonTools::isWarrantType(int(stockType)) && m_isTodayListing;
        // The comparison uses the price as displayed. If 10.004 is shown as 10.00 and the previous
        // close is 10, the price takes the flat colour and not the rising one.
        const double shown = qv::textDoubleValue(content.price);
        content.priceColor = hkWarrantToday          ? m_colors.stop
                             : shown > m_preClosePrice ? m_colors.rise
                             : shown == m_preClosePrice ? m_colors.stop
                                                        : m_colors.fall;
        content.timeColor = content.codeColor = m_colors.main;
    }
    cell->setContent(content);
    // The newest tick flashes once per redraw.
    if (index == m_dataArray.size() - 1) {
        // Any direction other than buy or sell flashes in the background colour. That is
        // invisible, but it replaces a coloured flash still running on this cell.
        const QColor flash = direction == TickDirection::Buy    ? m_colors.riseFlash
                             : direction == TickDirection::Sell ? m_colors.fallFlash
                                                                : m_colors.bg;
        cell->flash(flash);
    }
}

void PerTradeVC::layoutUI()
{
    if (!m_titleView)
        return;
    const int W = width(), H = height();
    m_titleView->setGeometry(0, 0, W, kTitleHeight);
    const bool legend = m_tipsButton && !m_tipsButton->isHidden();
    // The help button covers x from 4 to 24, so the title starts at 26 beside it and moves to 6
    // when the button is hidden.
    const int titleLeft = legend ? 26 : 6;
    const int titleW = m_leftLabel->sizeHint().width();
    m_leftLabel->setGeometry(titleLeft, 0, titleW, kTitleHeight);
    // The period button: the small arrow right after the title.
    m_btnBfAftArrow->setGeometry(titleLeft + titleW, 1, 14, 22);
    m_tipsButton->setGeometry(4, 2, 20, 20);
    m_zoomBtn->setGeometry(W - 24, 2, 20, 20);
    const bool stats = dealsStaticsShown();
    // With a width of 400, statistics shown and one column in the table, the table takes 0 to 200,
    // the line stands at 200 and the statistics start at 201 with a width of 199.
    const int tableW = stats && !m_isShowOneCol ? W / 2 : W;
    m_tableArea->setGeometry(0, kTitleHeight, tableW, std::max(0, H - kTitleHeight));
    const int columns = std::max(1, m_columnNum);
    const int w = tableW / columns;
    m_simpleDealsStaticVC->setGeometry(W - w + 1, kTitleHeight, std::max(0, w - 1), std::max(0, H - kTitleHeight));
    m_dealsStaticsLabel->setGeometry(W / 2 + 8, 2, std::max(0, w - 30), 20);
    m_lineView->setGeometry(tableW, kTitleHeight, 1, std::max(0, H - kTitleHeight));
    // Has to come last, since the cells are sized from the width just given to the table area.
    recalculateRowAndColum();
}

void PerTradeVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Skips a view without width and a size already laid out, which also avoids a needless
    // request.
    if (width() == 0 || size() == m_viewSize)
        return;
    m_viewSize = size();
    layoutUI();
    // The layout may have added blank cells, which get their ticks here at once; the delayed
    // request then fetches a page for the new size.
    reloadTable();
    m_layoutDelayer.beginDelayAction(0.2);
}

void PerTradeVC::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_colors.bg);
}

void PerTradeVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events can repeat, for instance when a window is restored, so the flag keeps the
    // observer from being added twice.
    if (!m_observingOpenType) {
        m_observingOpenType = true;
        QVSocketNotifyCenter::defaultCenter().addObserver(
            this, [this](const QVNotification& n) { marketOpenStateChange(n); },
            QString::fromLatin1(KSMarketOpenTypeNotification));
    }
    if (m_item && KLineCommon::supportAutoRefresh(*m_item)) {
        // The page requested here also brings back the subscription that hideEvent() ended,
        // because dataProcessing() subscribes when it arrives.
        reqPerTradeData();
        reqDealStatisticsData();
    }
}

void PerTradeVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hidden view takes no pushes. Clearing m_orderedItem keeps a second hide or the destructor
    // from unsubscribing again.
    if (m_orderedItem) {
        m_manager->unsubscribePerTrade(*m_orderedItem);
        m_orderedItem.reset();
    }
    if (m_observingOpenType) {
        m_observingOpenType = false;
        // Removes this one observer by name; the destructor removes whatever this view still has
        // in the centre.
        QVSocketNotifyCenter::defaultCenter().removeObserver(this, QString::fromLatin1(KSMarketOpenTypeNotification));
    }
}

// ---- The full tick page ----

void PerTradeVC::zoomInOnAction()
{
    // The block runs even without a security, since only showPerDealDetail() checks for one.
    if (m_dataCollectBlock)
        m_dataCollectBlock(this);
    showPerDealDetail();
}

void PerTradeVC::showPerDealDetail()
{
    if (!m_item)
        return;
    // The page is opened by a function that the application supplies. If none is set the call does
    // nothing; otherwise it gets the period in force along with the security.
    const auto& open = qv::StockDetailServices::current().showPerDealDetail;
    if (open)
        open(*m_item, currentBfAftType());
}
