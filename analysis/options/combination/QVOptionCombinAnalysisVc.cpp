/*
 * Connects a condition panel, an option chain and a combination table, and keeps the current
 * underlying that all three show. Construction builds nothing: setup() creates the children once,
 * on a direct call, the first show or the first selectStock(). A new underlying reaches the
 * children through configWithStock(), legs picked in the chain go on to the table, and the table's
 * profit results go out through the host's block. Questions from the table about chart parameters
 * are passed on to the host's data source.
 */
#include "analysis/options/combination/QVOptionCombinAnalysisVc.h"

#include "analysis/options/chain/QVUsOptionChainVc.h"
#include "analysis/options/combination/QVOptionCombinCaculateVc.h"
#include "models/chart/KLineCommon.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/clock/QVTimestamper.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"

#include <QMenu> // the chain holds its menus by QPointer
#include <QPainter>
#include <QPointer>

QVOptionCombinAnalysisVc::QVOptionCombinAnalysisVc(QWidget* parent) : QWidget(parent) {}

QVOptionCombinAnalysisVc::~QVOptionCombinAnalysisVc()
{
    // The children outlive this part of the page: they must not report to it any more.
    if (m_chainVc)
        m_chainVc->setDelegate(nullptr);
    if (m_conditionVc)
        m_conditionVc->setDelegate(nullptr);
}

void QVOptionCombinAnalysisVc::setup()
{
    if (m_isSetUp)
        return;
    // Set before the building starts, so a nested call during setup returns at once.
    m_isSetUp = true;
    m_conditions.readFromPreference();
    setupUI();
    // Reports made by the condition panel during setupUI() were dropped because the chain did not
    // exist, so the starting list type is given to the chain here.
    m_listType = 1;
    m_chainVc->setListType(m_listType);
    // The first history entry becomes the starting underlying, and the panel then gets the whole
    // list.
    if (!m_conditions.historyItems().isEmpty()) {
        configWithStock(QVStockItem::itemWithItem<QVStockModel>(m_conditions.historyItems().first()));
        configHistoryItems();
    }
    m_chainVc->model().configSaveDataWithExpireDate(m_conditions.dueDate(), m_conditions.strikeCount());
    // Still empty only when there was no history. The default underlying then comes from the data
    // center if it is known there, otherwise from its bare code and data type. It is not pushed to
    // the history.
    if (!m_stockItem) {
        const QVDataCenter::StockPtr known = QVDataCenter::shareInstance().getStockWithStockCode(kDefaultCode);
        if (known)
            configWithStock(QVStockItem::itemWithItem<QVStockModel>(*known));
        else
            configWithStock(QVStockItem::itemWithCode<QVStockModel>(kDefaultCode, QString(), kDefaultDataType));
    }
}

void QVOptionCombinAnalysisVc::setupUI()
{
    m_conditionVc = QVOptionConditionVc::conditionVcWithSource(true, this, this);
    m_lineView = new QVBaseView(this);
    m_lineView->setObjectName(QStringLiteral("lineView"));

    m_caculateVc = new QVOptionCombinCaculateVc(this);
    m_caculateVc->setDataSource(this);
    // The callbacks hold a guarded pointer that turns null once the page is destroyed, so a late
    // call does nothing.
    QPointer<QVOptionCombinAnalysisVc> self(this);
    m_caculateVc->setExpandBtnClickBlock([self](bool expanded) {
        if (!self)
            return;
        self->m_caculateHeight = expanded ? kExpandedTableHeight : kFoldedTableHeight;
        self->layoutViews();
    });
    m_caculateVc->setCaculateProfitBlock(
        [self](const QList<QVOptsProfitStockModelPtr>& options, const QVOptionsModelPtr& stock) {
            // The host's block is looked up at each call; with none set, the result is dropped.
            if (self && self->m_caculateProfitBlock)
                self->m_caculateProfitBlock(options, stock);
        });
    m_caculateVc->setOptionstateChangeBlock([self] {
        if (self && self->m_chainVc)
            self->m_chainVc->model().optionStateChangedEvent();
    });
    m_chainVc = QVUsOptionChainVc::chainVcWithSource(kChainSource, this);
    m_chainVc->setDelegate(this);
    // Runs after the callbacks are set and the chain exists, so whatever the table reports while
    // setting up can be passed on.
    m_caculateVc->setup();
    qv::followTheme(this, [this] { applyTheme(); });
    applyTheme();
    // layoutViews() returns early until all three children exist, so resizes before this point
    // placed nothing.
    layoutViews();
}

void QVOptionCombinAnalysisVc::applyTheme()
{
    update();
    m_lineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
}

// ---- The underlying

void QVOptionCombinAnalysisVc::configWithStock(const QVStockModel& stock)
{
    // The host is told only for the first underlying or a different code, and before m_stockItem
    // is replaced, so stockItem() still gives the old value inside the block. The children below
    // are updated even when the code is the same.
    if ((!m_stockItem || m_stockItem->securityCode() != stock.securityCode()) && m_selectStockChangeBlock)
        m_selectStockChangeBlock(stock);
    m_stockItem = stock;
    m_chainVc->setSelectItem(stock);
    m_caculateVc->setStockItem(QVStockItem::itemWithItem(stock));
    m_conditionVc->configStockItem(stock);
}

void QVOptionCombinAnalysisVc::selectStock(const QVStockItem& item)
{
    // configWithStock() uses the children without null checks, so they must exist first. Setup
    // picks a starting underlying of its own, so on a first call the host's block can run for that
    // one and then for this item.
    if (!m_isSetUp)
        setup();
    configWithStock(QVStockItem::itemWithItem<QVStockModel>(item));
}

void QVOptionCombinAnalysisVc::configHistoryItems()
{
    QVStockModel::ModelList items;
    for (const QVStockItem& item : m_conditions.historyItems())
        items << std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(item));
    m_conditionVc->configHistoryItems(items);
}

void QVOptionCombinAnalysisVc::conditionVcSearchStockChangedWithStock(QVOptionConditionVc*, const QVStockModel& stock)
{
    // Choosing the current underlying again refreshes the children but leaves the history alone.
    if (m_stockItem && m_stockItem->securityCode() == stock.securityCode()) {
        configWithStock(stock);
        return;
    }
    // The history is changed first because configHistoryItems() rebuilds the panel's list from it.
    m_conditions.pushItemToHistory(QVStockItem::itemWithItem(stock));
    configHistoryItems();
    configWithStock(stock);
}

void QVOptionCombinAnalysisVc::conditionVcDidPriceChanged(QVOptionConditionVc*, const QString& lastPrice)
{
    // An empty price is not passed on, so it cannot replace the last price given to the chain.
    if (!lastPrice.isEmpty() && m_chainVc)
        m_chainVc->model().setLastPrice(lastPrice);
}

void QVOptionCombinAnalysisVc::conditionVcConditionChangedWithConditionID(QVOptionConditionVc*, const QString& key,
                                                                          quint64 type)
{
    // The panel reports its pickers' first choices while it is being built, before the chain.
    if (!m_chainVc)
        return;
    // Only a changed value is forwarded to the chain. After setup the list type is 1, so a report
    // of 1 does nothing while 2 is stored and passed on. Unknown keys are ignored.
    if (key == u"kModeTypeKey") {
        if (type != m_listType) {
            m_listType = type;
            m_chainVc->setListType(type);
        }
    } else if (key == u"kTypeKey") {
        if (type != m_callOrPutType) {
            m_callOrPutType = type;
            m_chainVc->setCallOrPutType(type);
        }
    } else if (key == u"kPriceTypeKey") {
        if (type != m_priceType) {
            m_priceType = type;
            m_chainVc->setPriceType(type);
        }
    }
}

void QVOptionCombinAnalysisVc::conditionVcMoreBtnClickWithStock(QVOptionConditionVc*,
                                                                const std::optional<QVStockModel>& stock)
{
    // The empty string means that no expiry is chosen.
    if (stock && m_actions.jumpToUsOption)
        m_actions.jumpToUsOption(QVStockItem::itemWithItem(*stock), QString());
}

void QVOptionCombinAnalysisVc::optionChainVcDidSelectOptionsToCaculate(
    QObject*, const std::optional<QList<QVOptionsModelPtr>>& options, bool isMoreThanMaxCount)
{
    // When too many legs are picked, the table keeps the ones it has and is only told about the
    // excess. Otherwise the new list replaces them, and a missing list counts as an empty one.
    if (!isMoreThanMaxCount)
        m_caculateVc->configOptions(options.value_or(QList<QVOptionsModelPtr>{}));
    // Called in both cases, so the table also hears when the count is within the limit again.
    m_caculateVc->handleMoreThanTipsWithNeedShow(isMoreThanMaxCount);
}

void QVOptionCombinAnalysisVc::showOptionCaculatorWithOptionStock(const std::shared_ptr<QVStockModel>& option)
{
    if (!option || !m_actions.showOptionCaculator || !m_stockItem)
        return;
    // The start date comes from the replaceable clock if one is set, otherwise from the server's
    // US timestamp.
    const QDateTime start = m_usNow ? m_usNow()
                                    : KLineCommon::timestampToDate(QVTimestamper::shareTimestamper().currentUSSysTimestamp());
    m_actions.showOptionCaculator(*m_stockItem, *option, start);
}

// ---- The host's operations

void QVOptionCombinAnalysisVc::threeSecondEvent()
{
    // The host's timer may fire before the page is set up, when the children are still null.
    if (!m_isSetUp)
        return;
    m_conditionVc->refreshAction();
    m_chainVc->refreshAction();
    m_caculateVc->threeSecondEvent();
}

void QVOptionCombinAnalysisVc::profitChartConditionChangedEvent()
{
    if (m_caculateVc)
        m_caculateVc->profitChartConditionChangedEvent();
}

QVOptionsProfitParam* QVOptionCombinAnalysisVc::paramForOptionCombinCaculate()
{
    // Without a data source the table gets a null parameter object, and the expiry question below
    // is answered with true.
    return m_dataSource ? m_dataSource->paramForOptionCombinCaculate() : nullptr;
}

bool QVOptionCombinAnalysisVc::getChartIsSelectExpire()
{
    return m_dataSource ? m_dataSource->getChartIsSelectExpire() : true;
}

// ---- Visibility and layout

void QVOptionCombinAnalysisVc::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_isSetUp)
        setup();
    // Taken after setup, so the time spent building the page is not counted as use. UTC keeps the
    // measured span free of daylight saving shifts.
    m_userEnterDate = QDateTime::currentDateTimeUtc();
}

void QVOptionCombinAnalysisVc::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // An invalid date means that no show is being timed, so there is nothing to report.
    if (!m_userEnterDate.isValid())
        return;
    // A stay of 90500 milliseconds is reported as 90.5 seconds.
    const double seconds = double(m_userEnterDate.msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0;
    QVZHelper::defaultHelper().dataCollectTimeLengthForKey(seconds, kUsageKey);
    // Cleared so that another hide without a show in between does not report the same stay twice.
    m_userEnterDate = QDateTime();
}

void QVOptionCombinAnalysisVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QVOptionCombinAnalysisVc::layoutViews()
{
    if (!m_conditionVc || !m_chainVc || !m_caculateVc)
        return;
    // The condition panel at the left, the chain beside it, the combination table across the bottom.
    const int w = width();
    const int h = height();
    // The table takes its height first and the upper views get the rest. At a height of 600 with
    // the table expanded, that is 277 and 323; at 200 the table takes all of it and the upper
    // views get 0.
    const int tableH = std::min(m_caculateHeight, h);
    const int topH = std::max(0, h - tableH);
    // One point is kept back for the divider. With a page width of 1000 and a panel hint of 240,
    // the line sits at 240 and the chain starts at 241 with a width of 759.
    const int conditionW = std::min(m_conditionVc->sizeHint().width(), std::max(0, w - 1));
    m_conditionVc->setGeometry(0, 0, conditionW, topH);
    m_lineView->setGeometry(conditionW, 0, 1, topH);
    m_chainVc->setGeometry(conditionW + 1, 0, std::max(0, w - conditionW - 1), topH);
    m_caculateVc->setGeometry(0, topH, w, tableH);
}

void QVOptionCombinAnalysisVc::paintEvent(QPaintEvent*)
{
    // The page's own background (no style sheet: it would restyle the fields inside).
    QPainter painter(this);
    painter.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}
