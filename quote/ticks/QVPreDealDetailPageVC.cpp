#include "quote/ticks/QVPreDealDetailPageVC.h"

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
#include "quote/model/PreDealDetailLayout.h"
#include "quote/ticks/PerTradeLegend.h"
#include "quote/ticks/TickSessionMenu.h"
#include "quote/ticks/QVDealsStatisticsVC.h"
#include "quote/ticks/QVPerDealSettingWindowVc.h"
#include "quote/ticks/QVPreDealDetailCell.h"
#include "quote/ticks/QVPreDealDetailHeaderCell.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVScroller.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridHeaderView.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace {

constexpr int kDetailTopBarHeight = 30;
constexpr int kDetailPanelWidth = 400;
constexpr int kDetailExpandWidth = 20;
QWidget* detailBar(QWidget* parent, const QColor& color, const char* name)
{
    auto* bar = new QWidget(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, color);
    bar->setPalette(pal);
    return bar;
}

// Width of a text in the system font of size 12, as the tips and the period button measure it.
int detailTextWidth(const QWidget* w, const QString& text)
{
    QFont f = w->font();
    qv::setFontPixels(f, 12);
    return QFontMetrics(f).horizontalAdvance(text);
}

} // namespace

QVPreDealDetailPageVC::QVPreDealDetailPageVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVPreDealDetailPageVC"));
    m_columns = std::make_shared<QVGridColumnArray>();
    setUpUI();
}

QVPreDealDetailPageVC::~QVPreDealDetailPageVC()
{
    if (m_orderedItem && m_manager)
        m_manager->unsubscribePerTrade(*m_orderedItem);
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QDateTime QVPreDealDetailPageVC::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

void QVPreDealDetailPageVC::setUpUI()
{
    m_settingInfo = QVPreferenceManager::getPreferenceValueByKey(qv::ticks::kPerDealSettingKey);
    m_isExpand = true;
    m_lastReqDate = QDateTime();
    m_isReqPerTradeReturn = true;

    const QColor main = qv::ticks::skinColorNamed("kTheme_t_main");
    // The skins define "kTheme_entrust_tit" as a title text colour; the bars take the title-bar fill.
    const QColor barColor = qv::ticks::skinColorNamed("kTheme_tit");
    m_dealsTopView = detailBar(this, barColor, "dealsTopView");
    m_topTitleTextField = qv::ticks::titleLabel(m_dealsTopView, QString(), main);
    m_topTitleTextField->setObjectName(QStringLiteral("topTitleTextField"));
    m_dealsRightLabel = qv::ticks::titleLabel(m_dealsTopView, QString(), main);
    m_dealsRightLabel->setObjectName(QStringLiteral("dealsRightLabel"));
    m_dealsRightLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_dealsRightLabel->setTextFormat(Qt::RichText);
    m_settingBtnBgView = new QWidget(m_dealsTopView);
    m_settingBtnBgView->setObjectName(QStringLiteral("settingBtnBgView"));

    m_dealsView = new QWidget(this);
    m_dealsView->setObjectName(QStringLiteral("dealsView"));
    m_dealsStatisticsTopView = detailBar(m_dealsView, barColor, "dealsStatisticsTopView");
    m_topDealsTitleTextField = qv::ticks::titleLabel(m_dealsStatisticsTopView, QString(), main);
    m_topDealsTitleTextField->setText(QVLocalizedString("成交统计"));
    m_fengeLineView = detailBar(this, qv::ticks::skinColorNamed("kTheme_f_main"), "fengeLineView");
    m_tableArea = new QWidget(this);
    m_tableArea->setObjectName(QStringLiteral("specificDealTableBgView"));

    // The expand button shows or hides the statistics panel.
    const QString collapse = QVLocalizedString("收起右侧");
    m_expandBtn = new QVTipsButton(QRect(0, 0, kDetailExpandWidth, kDetailExpandWidth),
                                   QStringLiteral("QVStock_rightShrink"), collapse,
                                   QSizeF(detailTextWidth(this, collapse) + 5, 20), this);
    m_expandBtn->setObjectName(QStringLiteral("expandBtn"));
    QPointer<QVPreDealDetailPageVC> self(this);
    m_expandBtn->setClickBlock([self](QVTipsButton*) {
        if (self)
            self->expandBtnClick();
    });

    m_settingBtn = new QPushButton(m_settingBtnBgView);
    m_settingBtn->setObjectName(QStringLiteral("settingBtn"));
    m_settingBtn->setFlat(true);
    m_settingBtn->setCursor(Qt::PointingHandCursor);
    m_settingBtn->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_Panel_setter")));
    m_settingBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    connect(m_settingBtn, &QPushButton::clicked, this, [this] { settingBtnClick(); });

    m_dealsStatisticsVC = QVDealsStatisticsVC::dealsStatistics(m_dealsView);
    m_dealsStatisticsVC->setDidSelectRowBlock([self](const QString& price) {
        if (self)
            self->searchEqualPrice(price);
    });

    setUpGrid();

    m_selBfAftType = m_preBfAftType = qv::ticks::kPeriodNone;
    // The period button covers the title and opens the period menu (US securities only).
    m_btnBfAftArrow = new QPushButton(m_dealsTopView);
    m_btnBfAftArrow->setObjectName(QStringLiteral("btnBfAftArrow"));
    m_btnBfAftArrow->setFlat(true);
    m_btnBfAftArrow->setCursor(Qt::PointingHandCursor);
    m_btnBfAftArrow->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_fold_down")));
    m_btnBfAftArrow->setLayoutDirection(Qt::RightToLeft);
    m_btnBfAftArrow->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;text-align:right;}"));
    m_btnBfAftArrow->hide();
    qv::ticks::clickThroughTitle(m_topTitleTextField, m_btnBfAftArrow);
    connect(m_btnBfAftArrow, &QPushButton::clicked, this, [this] {
        QMenu* menu = bfAftSelMenu();
        emit menu->aboutToShow();
        menu->popup(m_btnBfAftArrow->mapToGlobal(QPoint(-5, m_btnBfAftArrow->height() + 8)));
    });

    m_manager = new QVPerTradeSubscribePushSubManager(this);
    qv::ticks::connectTradeFeed(m_manager, self);

    updatePerTradeTitle();
    updateLegend();
    usFsBfAftAutoSwitchStateChanged();
    auto& center = QVNotificationCenter::defaultCenter();
    qv::ticks::observeTickSettings(this);
    center.addObserver(this, qv::ticks::kAutoSwitchNoty, [this](const QVNotification&) { usFsBfAftAutoSwitchStateChanged(); });
    center.addObserver(this, QVClientConfig::KStockBefAfterMarketNotification,
                       [this](const QVNotification&) { usBefAftMarketStateChange(); });
    handlePermissionEvent();
    // The router keeps the page for every opening: a skin switch dresses it again.
    qv::followTheme(this, [this] { applySkinColors(); });
}

void QVPreDealDetailPageVC::readGridColors()
{
    m_cellColors.main = qv::ticks::skinColorNamed("kTheme_t_main");
    m_cellColors.rise = qv::ticks::skinColorNamed("kTheme_main_rise");
    m_cellColors.fall = qv::ticks::skinColorNamed("kTheme_main_fall");
    m_cellColors.stop = qv::ticks::skinColorNamed("kTheme_main_stop");
    m_cellColors.bg = qv::ticks::skinColorNamed("kTheme_kmain_bg");
    m_cellColors.selected = qv::ticks::skinColorNamed("kTheme_grid_selected");
    if (!m_grid)
        return;
    m_grid->setBackgroundColor(qv::ticks::skinColorNamed("kTheme_grid_item"));
    m_grid->setGridColor(qv::ticks::skinColorNamed("kTheme_l_grid"));
    if (auto* header = m_grid->columnHeaderView()) {
        header->setGridColor(qv::ticks::skinColorNamed("kTheme_f_main"));
        header->setBgColor(qv::ticks::skinColorNamed("kTheme_kmain_bg2"));
        header->update();
    }
}

void QVPreDealDetailPageVC::applySkinColors()
{
    const auto paint = qv::ticks::setPaletteColor;
    const QColor main = qv::ticks::skinColorNamed("kTheme_t_main");
    const QColor barColor = qv::ticks::skinColorNamed("kTheme_tit");
    paint(m_dealsTopView, QPalette::Window, barColor);
    paint(m_dealsStatisticsTopView, QPalette::Window, barColor);
    paint(m_fengeLineView, QPalette::Window, qv::ticks::skinColorNamed("kTheme_f_main"));
    paint(m_topTitleTextField, QPalette::WindowText, main);
    paint(m_dealsRightLabel, QPalette::WindowText, main);
    paint(m_topDealsTitleTextField, QPalette::WindowText, main);
    auto& skin = QVSkinThemeManager::shareSkinManager();
    m_settingBtn->setIcon(skin.imageForName(QStringLiteral("QVStock_Panel_setter")));
    m_btnBfAftArrow->setIcon(skin.imageForName(QStringLiteral("QVStock_fold_down")));
    readGridColors();
    updateLegend();
    m_grid->reloadData();
}

void QVPreDealDetailPageVC::setUpGrid()
{
    m_grid = new QVTableGrid(m_tableArea);
    m_grid->setObjectName(QStringLiteral("perTradeTableView"));
    m_grid->setTitleRowHeight(qv::ticks::kDetailHeaderHeight);
    m_grid->setSelectedColor(Qt::transparent);
    readGridColors();
    m_grid->setRowHeight(qv::ticks::kDetailRowHeight);
    m_grid->setAllowsMultipleSelection(false);
    // The view follows the newest column: a scroll copies the columns that stay in view.
    m_grid->setCopiesOnScroll(true);
    // Its ticks run down columns that fill the grid's whole height: a sideways scroll bar below
    // them would cut the last row, so it floats over them while it moves.
    m_grid->setScrollerStyle(QVScroller::Overlay);
    m_grid->setGridColumns(m_columns);
    m_grid->setDataSource(this);
    m_grid->setDelegate(this);
    m_grid->setScrollViewDelegate(this);
    // The throttled redraw lays out the new ticks first (columns, automatic scroll).
    QPointer<QVPreDealDetailPageVC> self(this);
    m_grid->setBeforeLimitedDrawBlock([self] {
        if (self)
            self->limitedReloadData();
    });
}

void QVPreDealDetailPageVC::resetState()
{
    if (!m_stockItem)
        return;
    m_supportBfAft = KLineCommon::supportBeforeAfter(m_stockItem->marketType(), m_stockItem->stockType());
    m_supportUSOverNight = KLineCommon::isUSOverNightStock(*m_stockItem);
    m_markType = m_stockItem->marketType();
    m_preBfAftType = qv::ticks::kPeriodNone;
}

bool QVPreDealDetailPageVC::pushAllowed(const QVStockItem& item, qint64 period) const
{
    return m_pushAllowed ? m_pushAllowed(item, period) : KLineCommon::supportHQPush(item, period);
}

void QVPreDealDetailPageVC::closeWindow()
{
    if (m_closeWindow)
        m_closeWindow();
    else if (window() != this || isVisible())
        window()->close();
}

// ---- Trading period ----

qint64 QVPreDealDetailPageVC::currentBfAftType() const
{
    return qv::ticks::currentPeriod(m_selBfAftType, m_autoSwitchUSBfAftFs,
                                    QVClientConfig::shareClientConfig().befAfterMarketType(), m_supportBfAft,
                                    m_supportUSOverNight);
}

void QVPreDealDetailPageVC::setSelBfAftType(qint64 type)
{
    m_selBfAftType = type;
    updateCurrentBfAftTypeState();
}

void QVPreDealDetailPageVC::updateCurrentBfAftTypeState()
{
    const qint64 c = currentBfAftType();
    if (c == m_preBfAftType)
        return;
    m_preBfAftType = c;
    unsubscribe();
    reloadData();
    handlePermissionEvent();
}

void QVPreDealDetailPageVC::usFsBfAftAutoSwitchStateChanged()
{
    m_autoSwitchUSBfAftFs = qv::ticks::autoSwitchPreference();
    fetchPushTradeStockInfo(0);
}

void QVPreDealDetailPageVC::usBefAftMarketStateChange()
{
    if (!m_autoSwitchUSBfAftFs)
        return;
    fetchPushTradeStockInfo(0);
    handlePermissionEvent();
}

QMenu* QVPreDealDetailPageVC::bfAftSelMenu()
{
    if (!m_bfAftSelMenu) {
        qv::ticks::SessionMenuHooks hooks;
        hooks.current = [this] { return currentBfAftType(); };
        hooks.offersOvernight = [this] { return m_supportUSOverNight; };
        hooks.offersExtended = [this] { return m_supportBfAft; };
        hooks.chosen = [this](qint64 tag) { bfAftMenuItemClick(tag); };
        m_bfAftSelMenu = qv::ticks::makeSessionMenu(this, QVLocalizedString("盘中逐笔"), std::move(hooks));
    }
    return m_bfAftSelMenu;
}

void QVPreDealDetailPageVC::bfAftMenuItemClick(qint64 tag)
{
    m_selBfAftType = tag;
    updateCurrentBfAftTypeState();
    handlePermissionEvent();
}

// ---- Security ----

void QVPreDealDetailPageVC::setStockItem(const std::optional<QVStockItem>& s)
{
    if (!s || (m_stockItem && s->securityCode() == m_stockItem->securityCode()))
        return;
    const std::optional<qint64> previousMarket =
        m_stockItem ? std::optional<qint64>(m_stockItem->marketType()) : std::nullopt;
    m_stockItem = QVStockItem::itemWithItem(*s);
    resetState();
    if (!pushAllowed(*m_stockItem, currentBfAftType())) {
        closeWindow();
        return;
    }
    m_dealsStatisticsVC->clearDataAction();
    unsubscribe();
    m_isLoadMore = false;
    switchOffHighlight();
    m_isTodayListing = false;
    m_lastReqDate = QDateTime();
    m_isReqPerTradeReturn = true;
    addTipsView();
    handlePermissionEvent();
    // Always reloads here (the period was reset): data cleared, first page and statistics asked.
    updateCurrentBfAftTypeState();
    if (!previousMarket || *previousMarket != m_stockItem->marketType())
        updateLegend();
}

void QVPreDealDetailPageVC::reloadData()
{
    m_btnBfAftArrow->setVisible(m_supportBfAft || m_supportUSOverNight);
    clearData();
    bool hideDeals = false;
    if (m_stockItem && m_stockItem->marketType() == 2) {
        const bool full = UserModel::currentUser().marketPermission().usHqPermission == 101;
        hideDeals = !full && !CommonTools::isUSOptionTypeStockType(2, int(m_stockItem->stockType())) &&
                    !CommonTools::isFuturesType(int(m_stockItem->stockType()));
    }
    m_dealsView->setHidden(hideDeals);
    updatePerTradeTitle();
    reqPerTradeData();
    reqDealStatisticsData();
}

void QVPreDealDetailPageVC::clearData()
{
    m_dataArray.clear();
    m_grid->reloadData();
    m_dealsStatisticsVC->clearDataAction();
}

void QVPreDealDetailPageVC::updatePerTradeTitle()
{
    m_topTitleTextField->setText(qv::ticks::perTradeTitle(m_markType, currentBfAftType()));
    layoutViews();
}

void QVPreDealDetailPageVC::updateLegend()
{
    const qv::ticks::DetailLegend legend =
        qv::ticks::detailLegend(m_settingInfo, m_stockItem ? m_stockItem->stockType() : 0);
    QString html = legend.text.toHtmlEscaped();
    // The first "cyan" and the first "purple" in their colours.
    auto colourWord = [&html](const QString& word, const QString& color) {
        const QString escaped = word.toHtmlEscaped();
        const qsizetype at = html.indexOf(escaped);
        if (at >= 0 && !escaped.isEmpty())
            html.replace(at, escaped.size(), QStringLiteral("<span style=\"color:%1\">%2</span>").arg(color, escaped));
    };
    colourWord(QVLocalizedString("青色"), QVPreDealDetailCell::kInColor);
    colourWord(QVLocalizedString("紫色"), QVPreDealDetailCell::kOutColor);
    m_dealsRightLabel->setText(html);
    m_dealsRightLabel->setProperty("plainLegend", legend.text);
    fitLegend();
}

void QVPreDealDetailPageVC::fitLegend()
{
    // The legend is one sentence beside the title: in a narrow window it takes a smaller size,
    // down to 8.5 points, rather than lose its end under the settings button; what still cannot
    // fit reads whole in its tip.
    // Measured as the label lays its rich text out, coloured words included.
    const int room = m_dealsRightLabel->width();
    QFont f = m_dealsRightLabel->font();
    double size = 12;
    qv::setFontPixels(f, size);
    m_dealsRightLabel->setFont(f);
    while (size > 8.5 && m_dealsRightLabel->sizeHint().width() > room) {
        size -= 0.5;
        qv::setFontPixels(f, size);
        m_dealsRightLabel->setFont(f);
    }
    m_dealsRightLabel->setToolTip(m_dealsRightLabel->sizeHint().width() > room ? legendText() : QString());
}

QString QVPreDealDetailPageVC::legendText() const
{
    return m_dealsRightLabel->property("plainLegend").toString();
}

QString QVPreDealDetailPageVC::titleText() const
{
    return m_topTitleTextField->text();
}

bool QVPreDealDetailPageVC::periodButtonShown() const
{
    return !m_btnBfAftArrow->isHidden();
}

void QVPreDealDetailPageVC::addTipsView()
{
    if (!m_tipsButton) {
        m_tipsButton = new QVTipsButton(QRect(65, 6, 20, 20), QStringLiteral("QVStock_help"), QString(),
                                        QSizeF(20, 20), m_dealsTopView);
        m_tipsButton->setObjectName(QStringLiteral("tipsButton"));
        m_tipsButton->setClickBlock([](QVTipsButton*) {
            const auto& table = QVClientConfig::shareClientConfig().urls().cmsPositionDict();
            if (!table)
                return;
            const QString url = table->value(QStringLiteral("194")).currentRedirectUrl();
            if (!url.isEmpty())
                CommonToolsUI::openUrlOnSafari(url);
        });
    }
    const auto [text, pad] = qv::ticks::perTradeLegend(m_markType, m_stockItem ? m_stockItem->stockType() : 0);
    if (!text.isEmpty()) {
        QFont f = font();
        qv::setFontPixels(f, 11);
        const QRect r = QFontMetrics(f).boundingRect(QRect(0, 0, 238, 100000), Qt::TextWordWrap, text);
        m_tipsButton->setText(text);
        m_tipsButton->setTipViewSize(QSizeF(238, r.height() + 3 * text.count(u'\n') + pad));
    }
    m_tipsButton->setVisible(!text.isEmpty());
    layoutViews();
}

// ---- Statistics panel ----

bool QVPreDealDetailPageVC::needShowDealsStatics() const
{
    if (!m_stockItem || m_stockItem->marketType() != 2)
        return true;
    const int stockType = int(m_stockItem->stockType());
    if (UserModel::currentUser().marketPermission().usHqPermission != 101 &&
        !CommonTools::isUSOptionTypeStockType(2, stockType) && !CommonTools::isFuturesType(stockType))
        return false;
    return currentBfAftType() == qv::ticks::kPeriodRegular;
}

bool QVPreDealDetailPageVC::statisticsPanelShown() const
{
    return m_statisticsWidth > 0 && !m_dealsView->isHidden();
}

void QVPreDealDetailPageVC::handlePermissionEvent()
{
    m_forceLayout = true;
    if (needShowDealsStatics()) {
        m_statisticsWidth = m_isExpand ? kDetailPanelWidth : 0;
        // The button comes back whenever the panel may show again, so a panel hidden before (no
        // full US level, a period other than regular hours) can still be expanded later.
        m_expandBtnWidth = kDetailExpandWidth;
    } else {
        m_statisticsWidth = 0;
        m_expandBtnWidth = 0;
    }
    layoutViews();
}

void QVPreDealDetailPageVC::reqDealStatisticsData()
{
    if (!m_stockItem || !needShowDealsStatics() || m_statisticsQueued)
        return;
    // Opening the page reloads it twice in one turn (the new security, then appearing): the
    // requests of one turn go out as one.
    m_statisticsQueued = true;
    QPointer<QVPreDealDetailPageVC> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->m_statisticsQueued = false;
        if (self->m_stockItem && self->needShowDealsStatics())
            self->m_dealsStatisticsVC->reqTradeStatics(self->m_stockItem);
    });
}

void QVPreDealDetailPageVC::expandBtnClick()
{
    m_isExpand = !m_isExpand;
    m_forceLayout = true;
    m_statisticsWidth = m_isExpand ? kDetailPanelWidth : 0;
    m_expandBtn->setImageName(m_isExpand ? QStringLiteral("QVStock_rightShrink") : QStringLiteral("QVStock_leftShrink"));
    const QString tip = m_isExpand ? QVLocalizedString("收起右侧") : QVLocalizedString("展开右侧");
    m_expandBtn->setText(tip);
    m_expandBtn->setTipViewSize(QSizeF(detailTextWidth(this, tip) + 5, 18));
    m_forceScrollToRight = true;
    layoutViews();
}

void QVPreDealDetailPageVC::searchEqualPrice(const QString& price)
{
    m_equalPrice = price;
    m_searchEqualPrice = true;
    m_grid->reloadData();
}

void QVPreDealDetailPageVC::switchOffHighlight()
{
    m_searchEqualPrice = false;
    m_equalPrice.clear();
}

// ---- Refresh, events, settings ----

void QVPreDealDetailPageVC::refreshAction()
{
    if (!m_stockItem || !KLineCommon::supportHQPush(*m_stockItem))
        return;
    if (m_dataArray.isEmpty())
        reqPerTradeData(); // an empty page retries its first page every 3 seconds
    reqDealStatisticsData();
}

void QVPreDealDetailPageVC::fetchPushTradeStockInfo(int openType)
{
    if (!m_stockItem)
        return;
    if (!CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int(m_markType), int(m_stockItem->stockType()),
                                                                      openType))
        return;
    m_preBfAftType = qv::ticks::kPeriodNone;
    updateCurrentBfAftTypeState();
}

void QVPreDealDetailPageVC::hqPermissionSwitch(qint64 mask)
{
    if (!m_stockItem || !CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(m_stockItem->marketType()),
                                                                                 int(m_stockItem->stockType())))
        return;
    if (pushAllowed(*m_stockItem, currentBfAftType())) {
        resetState();
        updateCurrentBfAftTypeState();
        return;
    }
    unsubscribe();
    clearData();
    if (window()->isVisible())
        closeWindow();
}

void QVPreDealDetailPageVC::settingBtnClick()
{
    if (!m_settingWindowVc)
        m_settingWindowVc = new QVPerDealSettingWindowVc(window());
    m_settingWindowVc->showOver(window());
    if (m_stockItem)
        m_settingWindowVc->setItem(*m_stockItem);
}

QVPerDealSettingWindowVc* QVPreDealDetailPageVC::settingWindowVc() const
{
    return m_settingWindowVc;
}

void QVPreDealDetailPageVC::closeSettingWindowVc()
{
    if (m_settingWindowVc)
        m_settingWindowVc->close();
}

void QVPreDealDetailPageVC::settingPerferenceChangedNotyEvent()
{
    // The next click makes a new settings window.
    if (m_settingWindowVc) {
        m_settingWindowVc->close();
        m_settingWindowVc->deleteLater();
        m_settingWindowVc = nullptr;
    }
    m_settingInfo = QVPreferenceManager::getPreferenceValueByKey(qv::ticks::kPerDealSettingKey);
    updateLegend();
    reqPerTradeData();
    m_grid->reloadVisibleGridData();
}

void QVPreDealDetailPageVC::subscribe()
{
    if (!m_stockItem)
        return;
    const qint64 period = currentBfAftType();
    // The manager resends a subscription it already holds; ask only for a new one.
    const auto& held = m_manager->orderedItem();
    if (!held || held->securityCode() != m_stockItem->securityCode() || m_manager->orderedBfAftType() != period)
        m_manager->subscribePerTradeInfo(*m_stockItem, period);
    m_orderedItem = m_stockItem;
}

void QVPreDealDetailPageVC::unsubscribe()
{
    if (!m_orderedItem)
        return;
    m_manager->unsubscribePerTrade(*m_orderedItem);
    m_orderedItem.reset();
}

// ---- Page requests and replies ----

bool QVPreDealDetailPageVC::isRequesting() const
{
    return qv::ticks::detailRequestInFlight(m_lastReqDate, now(), m_isReqPerTradeReturn);
}

void QVPreDealDetailPageVC::reqPerTradeData()
{
    if (isRequesting() || !m_stockItem || m_stockItem->securityCode().isEmpty() || m_stockItem->dataType().isEmpty())
        return;
    bool sent = false;
    if (m_markType == 0 || m_markType == 1) {
        sent = m_manager->reqRefreshPageWithStockItem(*m_stockItem, QStringLiteral("-1"), QStringLiteral("500"));
    } else if ((m_markType == 2 && KLineCommon::supportAutoRefresh(*m_stockItem)) || m_markType == 3) {
        sent = m_manager->reqRefreshUSPageWithStockItem(*m_stockItem, QStringLiteral("N"), QStringLiteral("500"),
                                                        QVPerTradeSubscribePushBaseManager::kFirstPageTime,
                                                        QStringLiteral("10000000"), currentBfAftType());
    }
    if (sent) {
        ++m_firstPagesSent;
        m_isLoadMore = false;
        m_isReqPerTradeReturn = false;
        m_lastReqDate = now();
    }
}

void QVPreDealDetailPageVC::reqIncremenPerTradeData()
{
    if (isRequesting() || !m_stockItem)
        return;
    m_isLoadMore = true;
    bool sent = false;
    if (m_markType >= 2)
        sent = m_manager->reqRefreshUSPageWithStockItem(*m_stockItem, QStringLiteral("N"), QStringLiteral("500"),
                                                        m_oldTime, m_oldTradeNumber, currentBfAftType());
    else
        sent = m_manager->reqRefreshPageWithStockItem(*m_stockItem, m_oldOffSet, QStringLiteral("500"));
    if (sent) {
        ++m_olderPagesSent;
        m_isReqPerTradeReturn = false;
        m_lastReqDate = now();
    }
}

void QVPreDealDetailPageVC::refreshPerTradeDataBlockWithData(const HqTradeDataResponse& page, qint32, qint64 marketType,
                                                             qint64 bfAfType)
{
    if (marketType != m_markType || (m_markType == 2 && bfAfType != currentBfAftType()))
        return;
    m_isReqPerTradeReturn = true;
    m_lastReqDate = QDateTime();
    m_isTodayListing = qv::preferenceBool(QString::fromStdString(page.istodaylisting()));
    m_dealsStatisticsVC->setIsTodayListingHKWarrant(m_isTodayListing && m_markType == 0 && m_stockItem &&
                                                    CommonTools::isWarrantType(int(m_stockItem->stockType())));
    const qsizetype n = page.data_size();
    if (m_markType >= 0 && m_markType <= 3) {
        m_criticalValue = QString::fromStdString(page.criticalvalue());
        m_oldOffSet = QString::number(page.offset());
        m_preClosePrice = QString::fromStdString(page.precloseprice());
        const bool olderPage = m_isLoadMore;
        if (!olderPage) {
            // The first page replaces everything, pushed ticks included.
            m_dataArray = QList<HqTradeDataVO>(page.data().begin(), page.data().end());
            subscribe();
        } else if (n > 0) {
            QList<HqTradeDataVO> older(page.data().begin(), page.data().end());
            older.append(m_dataArray);
            m_dataArray = std::move(older);
        }
        if (m_markType != 0 && !m_dataArray.isEmpty()) {
            m_oldTime = QString::fromStdString(m_dataArray.first().time());
            m_oldTradeNumber = QString::fromStdString(m_dataArray.first().tradenumber());
        }
        if (!resetTableColumnsWithColumnCount(caculateColumnsCount()))
            m_grid->reloadData();
        if (!olderPage) {
            if (needScroll())
                scrollColumnToVisible(m_columnCount - 1);
        } else {
            scrollColumnToVisible(qv::ticks::detailOlderPageColumn(n, m_maxShowRow));
        }
    }
    m_isLoadMore = true;
    updateAccessibleSummary();
}

void QVPreDealDetailPageVC::recvPushBlockWithData(const QList<HqTradeDataVO>& ticks, const QVStockItem& stock,
                                                  qint64 bfAfType)
{
    if (bfAfType != currentBfAftType() || !m_stockItem || stock.securityCode() != m_stockItem->securityCode())
        return;
    delayRefresh(ticks);
}

void QVPreDealDetailPageVC::delayRefresh(const QList<HqTradeDataVO>& ticks)
{
    if (ticks.isEmpty())
        return;
    const qsizetype first = m_dataArray.size();
    m_dataArray.append(ticks);
    const double interval = qv::ticks::detailRedrawInterval(QVClientConfig::shareClientConfig().pushFrequencyNum());
    if (m_maxShowRow <= 0) {
        m_grid->reloadVisibleLimited(interval);
        return;
    }
    // Only the cells the new ticks fall in are repainted: they run down the columns, oldest first.
    const qint64 from = qv::ticks::detailColumnOfTick(first, m_maxShowRow);
    const qint64 to = qv::ticks::detailColumnOfTick(m_dataArray.size() - 1, m_maxShowRow);
    std::map<qint64, qv::IndexSet> cells;
    for (qint64 c = from; c <= to; ++c) {
        const qint64 firstTick = std::max<qint64>(first, c * m_maxShowRow);
        const qint64 lastTick = std::min<qint64>(m_dataArray.size() - 1, (c + 1) * m_maxShowRow - 1);
        qv::IndexSet& rows = cells[c];
        for (qint64 t = firstTick; t <= lastTick; ++t)
            rows.insert(t - c * m_maxShowRow);
    }
    m_grid->reloadCellsLimited(cells, interval);
}

// ---- Grid ----

int QVPreDealDetailPageVC::caculateColumnsCount()
{
    m_maxShowRow = qv::ticks::detailRowCount(m_grid->height(), m_grid->titleRowHeight());
    return qv::ticks::detailColumnCount(m_dataArray.size(), m_maxShowRow, m_tableArea->width());
}

bool QVPreDealDetailPageVC::needScroll() const
{
    return qv::ticks::detailNeedScroll(m_dataArray.size(), m_maxShowRow, m_tableArea->width());
}

bool QVPreDealDetailPageVC::resetTableColumnsWithColumnCount(int count, bool ticksAppended)
{
    const double width = qv::ticks::detailColumnWidth(m_tableArea->width());
    if (count == m_columnCount && width == m_columnWidth)
        return false;
    const bool widthChanged = width != m_columnWidth;
    m_columnWidth = width;
    for (const auto& column : m_columnsCacheM) {
        column->setMinWidth(width);
        column->setMaxWidth(width);
        column->setCurrentWidth(width);
    }
    // Ticks fill the columns from the oldest on: when pushed ticks were only appended, with the
    // same rows a column, more columns add room on the right and the columns before keep what
    // they show.
    const bool appended = ticksAppended && !widthChanged && m_columnCount > 0 && count > m_columnCount &&
                          m_maxShowRow == m_columnsLaidOutRows;
    m_columnCount = count;
    m_columnsLaidOutRows = m_maxShowRow;
    while (int(m_columnsCacheM.size()) < count) {
        const QString id = kCellId + QString::number(m_columnsCacheM.size());
        auto column = std::make_shared<QVGridColumn>(id);
        column->setHeaderCell(std::make_unique<QVPreDealDetailHeaderCell>());
        column->setDataCell(std::make_unique<QVPreDealDetailCell>());
        column->setTitle(QString());
        column->setMinWidth(width);
        column->setMaxWidth(width);
        column->setCurrentWidth(width);
        column->setSortDescriptor(QVSortDescriptor(id, true));
        m_columnsCacheM.push_back(std::move(column));
    }
    m_columns->assign(m_columnsCacheM.begin(), m_columnsCacheM.begin() + count);
    m_grid->setGridColumns(m_columns);
    if (appended)
        m_grid->noteColumnsAppended();
    else
        m_grid->reloadData();
    return true;
}

void QVPreDealDetailPageVC::scrollColumnToVisible(qint64 column)
{
    m_isScrollToVisible = true;
    m_grid->scrollColumnToVisible(column);
    m_isScrollToVisible = false;
}

void QVPreDealDetailPageVC::updateAccessibleSummary()
{
    // What a screen reader says of the grid: how many trades it holds and the earliest one's time.
    const QString earliest =
        m_dataArray.isEmpty() ? QString() : qv::ticks::tickTimeText(QString::fromStdString(m_dataArray.first().time()), m_markType);
    m_grid->setAccessibleName(QVLocalizedString("%1笔成交，最早%2").arg(m_dataArray.size()).arg(earliest));
}

void QVPreDealDetailPageVC::limitedReloadData()
{
    ++m_limitedRedraws;
    updateAccessibleSummary();
    const double contentWidth = m_grid->contentSize().width();
    const bool wasAtEnd = qv::ticks::detailViewAtEnd(contentWidth, m_grid->contentOffset().x(),
                                                     m_grid->viewport()->width());
    resetTableColumnsWithColumnCount(caculateColumnsCount(), true);
    if (m_isScrolling) {
        // Scrolled to the newest column at the first redraw after the user lets go.
        m_preNeedAutoScroll = wasAtEnd;
        return;
    }
    if (wasAtEnd || m_preNeedAutoScroll)
        scrollColumnToVisible(m_columnCount - 1);
    m_preNeedAutoScroll = false;
}

void QVPreDealDetailPageVC::viewDidLayout()
{
    if (size() == m_lastLayoutSize && !m_forceLayout)
        return;
    m_grid->setGeometry(m_tableArea->rect());
    const int rowsBefore = m_maxShowRow;
    if (!resetTableColumnsWithColumnCount(caculateColumnsCount()) && rowsBefore != m_maxShowRow)
        m_grid->reloadData();
    if (m_forceScrollToRight)
        scrollColumnToVisible(m_columnCount - 1);
    m_lastLayoutSize = size();
    m_forceLayout = false;
    m_forceScrollToRight = false;
}

QVPreDealDetailCell* QVPreDealDetailPageVC::configuredCell(qint64 column, qint64 row)
{
    if (column < 0 || column >= qint64(m_columns->size()))
        return nullptr;
    tableGridObjectValueForColumn(m_grid, column, row);
    return static_cast<QVPreDealDetailCell*>((*m_columns)[size_t(column)]->dataCell());
}

void QVPreDealDetailPageVC::fillCell(QVPreDealDetailCell* cell, qsizetype index)
{
    cell->setIsEmptyState(index >= m_dataArray.size());
    if (cell->isEmptyState())
        return;
    const HqTradeDataVO& k = m_dataArray[index];
    const qint64 stockType = m_stockItem ? m_stockItem->stockType() : 0;
    const QString code = m_stockItem ? m_stockItem->securityCode() : QString();
    const QString price = QString::fromStdString(k.price());
    cell->setTxtMColor(m_cellColors.main);
    if (m_markType == 0 && CommonTools::isWarrantType(int(stockType)) && m_isTodayListing) {
        cell->setPriceColor(m_cellColors.stop);
    } else {
        // Against the previous close, not the tick before.
        const float d = float(qv::textDoubleValue(price)) - float(qv::textDoubleValue(m_preClosePrice));
        cell->setPriceColor(d > 0 ? m_cellColors.rise : d < 0 ? m_cellColors.fall : m_cellColors.stop);
    }
    cell->setSearchBgColor(qv::ticks::detailPriceHighlighted(m_searchEqualPrice, m_equalPrice, price)
                               ? m_cellColors.selected
                               : QColor());
    const QString quantity = QString::fromStdString(k.quantity());
    cell->setIsFitCondition(qv::ticks::isBigTrade(quantity, price, m_markType, m_settingInfo, m_criticalValue));
    cell->setBuyType(QString::fromStdString(k.type()));
    cell->setPreClosePriceString(m_preClosePrice);
    cell->setTimeString(qv::ticks::tickTimeText(QString::fromStdString(k.time()), m_markType));
    cell->setTypeString(QString::fromStdString(m_markType == 2 ? k.tradetypedisplaycode() : k.tp()));
    const QString shown = KLineCommon::floatPriceToString(qv::textDoubleValue(price), m_markType, stockType, code);
    cell->setPriceString(shown.isEmpty() ? QStringLiteral("--") : shown);
    cell->setCountString(quantity);
}

qint64 QVPreDealDetailPageVC::numberOfRowsInTableGrid(QVTableGrid*)
{
    return m_maxShowRow;
}

qint64 QVPreDealDetailPageVC::numberOfColumnsInTableGrid(QVTableGrid*)
{
    return m_columnCount;
}

qint64 QVPreDealDetailPageVC::numberOfFreezedColumnsInTableGrid(QVTableGrid*)
{
    return 0;
}

QVariant QVPreDealDetailPageVC::tableGridObjectValueForColumn(QVTableGrid*, qint64 column, qint64 row)
{
    if (column >= m_columnCount || column >= qint64(m_columns->size()))
        return QVariant();
    if (m_maxShowRow <= 0 || m_columnCount <= 0)
        return QString();
    // The column's one shared cell is set up for this tick; the grid draws it next.
    auto* cell = static_cast<QVPreDealDetailCell*>((*m_columns)[size_t(column)]->dataCell());
    fillCell(cell, qv::ticks::detailTickIndex(column, row, m_maxShowRow));
    return QString();
}

QColor QVPreDealDetailPageVC::tableGridBackgroundColorForColumn(QVTableGrid*, qint64, qint64)
{
    return m_cellColors.bg;
}

QString QVPreDealDetailPageVC::tableGridHeaderStringForColumn(QVTableGrid*, qint64)
{
    return QString();
}

void QVPreDealDetailPageVC::gridTableScrollViewBeginScroll(QVTableGrid*, QWidget*)
{
    // The scroll view reports the page's own scrolls too; only the user's count.
    if (!m_isScrollToVisible)
        m_isScrolling = true;
}

void QVPreDealDetailPageVC::gridTableScrollViewDidScroll(QVTableGrid*, QWidget*)
{
    if (qv::ticks::detailOlderPageDue(m_grid->contentOffset().x(), m_isLoadMore, m_isScrollToVisible))
        reqIncremenPerTradeData();
}

void QVPreDealDetailPageVC::gridTableScrollViewScrollDidEnd(QVTableGrid*, QWidget*)
{
    m_isScrolling = false;
}

// ---- Layout and life ----

void QVPreDealDetailPageVC::layoutViews()
{
    if (!m_grid)
        return;
    const int W = width(), H = height();
    const int panel = m_dealsView->isHidden() ? 0 : m_statisticsWidth;
    const int expand = m_expandBtnWidth;
    const int line = panel > 0 ? 1 : 0;
    const int tickW = std::max(0, W - panel - expand - line);
    m_dealsTopView->setGeometry(0, 0, tickW, kDetailTopBarHeight);
    const bool help = m_tipsButton && !m_tipsButton->isHidden();
    const int titleLeft = help ? 40 : 10;
    if (m_tipsButton)
        m_tipsButton->setGeometry(10, (kDetailTopBarHeight - 20) / 2, 20, 20);
    const int titleW = detailTextWidth(this, m_topTitleTextField->text()) + 4;
    m_topTitleTextField->setGeometry(titleLeft, 0, titleW, kDetailTopBarHeight);
    // The period arrow right after the title (a click on the title opens the menu too).
    m_btnBfAftArrow->setGeometry(titleLeft + titleW, (kDetailTopBarHeight - 22) / 2, 20, 22);
    m_settingBtnBgView->setGeometry(std::max(0, tickW - 30), (kDetailTopBarHeight - 20) / 2, 20, 20);
    m_settingBtn->setGeometry(m_settingBtnBgView->rect());
    // The legend follows the period arrow when there is one, else the title, and ends 6 before
    // the settings button.
    const int legendLeft = titleLeft + titleW + (m_btnBfAftArrow->isHidden() ? 12 : 30);
    m_dealsRightLabel->setGeometry(legendLeft, 0, std::max(0, tickW - 36 - legendLeft), kDetailTopBarHeight);
    fitLegend();
    m_tableArea->setGeometry(0, kDetailTopBarHeight, tickW, std::max(0, H - kDetailTopBarHeight));
    m_expandBtn->setVisible(expand > 0);
    m_expandBtn->setGeometry(tickW, (H - kDetailExpandWidth) / 2, expand, kDetailExpandWidth);
    m_fengeLineView->setVisible(line > 0);
    m_fengeLineView->setGeometry(tickW + expand, 0, line, H);
    m_dealsView->setGeometry(W - panel, 0, panel, H);
    m_dealsStatisticsTopView->setGeometry(0, 0, panel, kDetailTopBarHeight);
    m_topDealsTitleTextField->setGeometry(10, 0, std::max(0, panel - 20), kDetailTopBarHeight);
    m_dealsStatisticsVC->setGeometry(2, kDetailTopBarHeight, std::max(0, panel - 2), std::max(0, H - kDetailTopBarHeight));
    viewDidLayout();
}

void QVPreDealDetailPageVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QVPreDealDetailPageVC::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeWindow();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QVPreDealDetailPageVC::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_cellColors.bg);
}

void QVPreDealDetailPageVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_visibleObservers) {
        m_visibleObservers = true;
        const bool marketState = UserModel::currentUser().canReadLv2() || (m_stockItem && m_stockItem->marketType() == 2);
        if (marketState)
            QVSocketNotifyCenter::defaultCenter().addObserver(
                this, [this](const QVNotification& n) { fetchPushTradeStockInfo(QVSocketNotifyCenter::objectOf(n).toInt()); },
                QString::fromLatin1(KSMarketOpenTypeNotification));
        QVNotificationCenter::defaultCenter().addObserver(
            this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
                hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toLongLong());
            });
    }
    fetchPushTradeStockInfo(0);
    if (m_stockItem)
        subscribe();
}

void QVPreDealDetailPageVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_visibleObservers) {
        m_visibleObservers = false;
        QVSocketNotifyCenter::defaultCenter().removeObserver(this, QString::fromLatin1(KSMarketOpenTypeNotification));
        QVNotificationCenter::defaultCenter().removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
    }
    unsubscribe();
    switchOffHighlight();
}
