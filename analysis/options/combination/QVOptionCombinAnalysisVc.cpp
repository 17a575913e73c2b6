#include "analysis/options/combination/QVOptionCombinAnalysisVc.h"

#include "analysis/options/combination/QVOptionCombinCaculateVc.h"
#include "chart/model/KLineCommon.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/clock/QVTimestamper.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"

#include <QPainter>
#include <QPointer>

QVOptionCombinAnalysisVc::QVOptionCombinAnalysisVc(QWidget* parent) : QWidget(parent) {}

QVOptionCombinAnalysisVc::~QVOptionCombinAnalysisVc()
{
    if (m_chainVc)
        m_chainVc->setDelegate(nullptr);
    if (m_conditionVc)
        m_conditionVc->setDelegate(nullptr);
}

void QVOptionCombinAnalysisVc::setup()
{
    if (m_isSetUp)
        return;
    m_isSetUp = true;
    m_conditions.readFromPreference();
    setupUI();
    // The page's view mode is the list layout; this chain lays out one expiry at a time, so the
    // mode is kept for the stored conditions only.
    m_listType = 1;
    if (!m_conditions.historyItems().isEmpty()) {
        configWithStock(QVStockItem::itemWithItem<QVStockModel>(m_conditions.historyItems().first()));
        m_conditionVc->configHistoryItems(m_conditions.historyItems());
    }
    m_chainVc->configSaveDataWithExpireDate(m_conditions.dueDate(), m_conditions.strikeCount());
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
    m_conditionVc = new QVOptionCombinConditionView(this);
    m_conditionVc->setDelegate(this);
    m_lineView = new QVBaseView(this);
    m_hLineView = new QVBaseView(this);

    m_caculateVc = new QVOptionCombinCaculateVc(this);
    m_caculateVc->setDataSource(this);
    QPointer<QVOptionCombinAnalysisVc> self(this);
    m_caculateVc->setExpandBtnClickBlock([self](bool expanded) {
        if (!self)
            return;
        self->m_caculateHeight = expanded ? kExpandedTableHeight : kFoldedTableHeight;
        self->layoutViews();
    });
    m_caculateVc->setCaculateProfitBlock(
        [self](const QList<QVOptsProfitStockModelPtr>& options, const QVOptionsModelPtr& stock) {
            if (self && self->m_caculateProfitBlock)
                self->m_caculateProfitBlock(options, stock);
        });
    m_caculateVc->setOptionstateChangeBlock([self] {
        if (self && self->m_chainVc)
            self->m_chainVc->optionStateChangedEvent();
    });
    m_chainVc = new QVOptionCombinChainView(this);
    m_chainVc->setDelegate(this);
    m_chainVc->setLastPriceChangedBlock([self](const QString& price) {
        if (self && self->m_conditionVc)
            self->m_conditionVc->setPrice(price);
    });
    m_caculateVc->setup();
    qv::followTheme(this, [this] { applyTheme(); });
    applyTheme();
    layoutViews();
}

void QVOptionCombinAnalysisVc::applyTheme()
{
    update();
    m_lineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
    m_hLineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
}

// ---- The underlying

void QVOptionCombinAnalysisVc::configWithStock(const QVStockModel& stock)
{
    if ((!m_stockItem || m_stockItem->securityCode() != stock.securityCode()) && m_selectStockChangeBlock)
        m_selectStockChangeBlock(stock);
    m_stockItem = stock;
    m_chainVc->setSelectItem(stock);
    m_caculateVc->setStockItem(QVStockItem::itemWithItem(stock));
    m_conditionVc->configStockItem(stock);
}

void QVOptionCombinAnalysisVc::selectStock(const QVStockItem& item)
{
    if (!m_isSetUp)
        setup();
    configWithStock(QVStockItem::itemWithItem<QVStockModel>(item));
}

void QVOptionCombinAnalysisVc::conditionVcSearchStockChangedWithStock(QVOptionCombinConditionView*,
                                                                      const QVStockModel& stock)
{
    if (m_stockItem && m_stockItem->securityCode() == stock.securityCode()) {
        configWithStock(stock);
        return;
    }
    m_conditions.pushItemToHistory(QVStockItem::itemWithItem(stock));
    m_conditionVc->configHistoryItems(m_conditions.historyItems());
    configWithStock(stock);
}

void QVOptionCombinAnalysisVc::conditionVcConditionChangedWithConditionID(QVOptionCombinConditionView*,
                                                                          const QString& key, quint64 type)
{
    if (key == u"kModeTypeKey") {
        m_listType = type;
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

void QVOptionCombinAnalysisVc::conditionVcMoreBtnClickWithStock(QVOptionCombinConditionView*, const QVStockModel& stock)
{
    if (m_actions.jumpToUsOption)
        m_actions.jumpToUsOption(QVStockItem::itemWithItem(stock), QString());
}

void QVOptionCombinAnalysisVc::optionChainVcDidSelectOptionsToCaculate(
    QVOptionCombinChainView*, const std::optional<QList<QVOptionsModelPtr>>& options, bool isMoreThanMaxCount)
{
    if (!isMoreThanMaxCount)
        m_caculateVc->configOptions(options.value_or(QList<QVOptionsModelPtr>{}));
    m_caculateVc->handleMoreThanTipsWithNeedShow(isMoreThanMaxCount);
}

void QVOptionCombinAnalysisVc::showOptionCaculatorWithOptionStock(const QVStockModel& option)
{
    if (!m_actions.showOptionCaculator || !m_stockItem)
        return;
    const QDateTime start = m_usNow ? m_usNow()
                                    : KLineCommon::timestampToDate(QVTimestamper::shareTimestamper().currentUSSysTimestamp());
    m_actions.showOptionCaculator(*m_stockItem, option, start);
}

// ---- The host's operations

void QVOptionCombinAnalysisVc::threeSecondEvent()
{
    if (!m_isSetUp)
        return;
    // The chain's refresh also asks the underlying's quote, whose price the panel shows.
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
    m_userEnterDate = QDateTime::currentDateTimeUtc();
}

void QVOptionCombinAnalysisVc::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!m_userEnterDate.isValid())
        return;
    const double seconds = double(m_userEnterDate.msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0;
    QVZHelper::defaultHelper().dataCollectTimeLengthForKey(seconds, kUsageKey);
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
    const int w = width();
    const int h = height();
    m_conditionVc->setGeometry(0, 0, w - 1, kConditionHeight);
    m_lineView->setGeometry(w - 1, 0, 1, kConditionHeight);
    m_hLineView->setGeometry(0, kConditionHeight, w, 1);
    const int tableH = std::min(m_caculateHeight, std::max(0, h - kConditionHeight - 1));
    m_caculateVc->setGeometry(0, h - tableH, w, tableH);
    m_chainVc->setGeometry(0, kConditionHeight + 1, w, std::max(0, h - tableH - kConditionHeight - 1));
}

void QVOptionCombinAnalysisVc::paintEvent(QPaintEvent*)
{
    // The page's own background (no style sheet: it would restyle the fields inside).
    QPainter painter(this);
    painter.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}
