/*
 * Works in two round trips: a screening returns the matching codes, then a second request fetches
 * the fields chosen in the four menus for those codes. Requests leave through reqHandler() and
 * come back in the strategyReqDidRecv methods, which lead to updateChart() or emptyChart(). The
 * last conditions, underlying and codes stay in members, so a menu change or a refresh can repeat
 * a step. Stock values gather in shared models over several answers; a warrant answer builds new
 * models and is drawn at once. The hover card runs beside this on two timers, one for its content
 * and one for closing.
 */
#include "analysis/bubble/QVBubbleChartVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/marketlist/QVBMPSwithVC.h"
#include "models/market/QVBaseMarketListModel.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "analysis/bubble/QVBubbleColorTipsView.h"
#include "analysis/bubble/QVHoverPopWC.h"
#include "models/strategy/QVBubbleColors.h"
#include "models/strategy/QVStrategyShareInfo.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVPopButton.h"
#include "watchlist/compact/QVAppMiniMouseHoverVC.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

Q_LOGGING_CATEGORY(lcBubbleScreen, "qv.strategy.bubble")

using namespace qv::bubblescreen;

namespace {

// Keeps the order of the field list, so a selected menu index is also the index of the field in
// that list.
QStringList bubbleMenuTitles(const FieldEntries& list)
{
    QStringList out;
    for (const FieldEntry& e : list)
        out << QVLocalizedString(e.title);
    return out;
}

} // namespace

QVBubbleChartVC::QVBubbleChartVC(qint64 strategyType, QWidget* parent) : QWidget(parent)
{
    m_strategyType = strategyType;
    // The view comes first because the answer to the plan request fills m_strategyPop, which
    // buildView() creates.
    buildView();
    requestMyStrateData();
    // The observer block checks a QPointer, so a notification that arrives after this widget is
    // gone does nothing.
    QPointer<QVBubbleChartVC> self(this);
    QVNotificationCenter::defaultCenter().addObserver(
        this, QVMarketPermission::kHqPermissionSwitchNotification, [self](const QVNotification& n) {
            if (self)
                self->hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toInt());
        });
}

// The hover card sits in a window of its own with no parent widget, so it is closed here
// explicitly.
QVBubbleChartVC::~QVBubbleChartVC()
{
    if (m_popHoverWc)
        m_popHoverWc->closeWindow();
}

// Creates the handler on first use and makes this object its delegate, which is how the answers
// reach the strategyReqDidRecv methods.
QVStrategyReqHandler& QVBubbleChartVC::reqHandler()
{
    if (!m_reqHandler) {
        m_reqHandler = std::make_unique<QVStrategyReqHandler>();
        m_reqHandler->setDelegate(this);
    }
    return *m_reqHandler;
}

// Hands the clock to the timers that already exist. Those created later pick up m_clock in
// hoverDelayer(), delayCloseWin() and popHoverWc(), so the order of setClock() and the first hover
// does not matter.
void QVBubbleChartVC::setClock(DelayTimeModel::Clock clock)
{
    m_clock = std::move(clock);
    if (m_hoverDelayer)
        m_hoverDelayer->setClock(m_clock);
    if (m_delayCloseWin)
        m_delayCloseWin->setClock(m_clock);
    if (m_popHoverWc)
        m_popHoverWc->closeDelayer().setClock(m_clock);
}

QDateTime QVBubbleChartVC::now() const { return m_clock ? m_clock() : QDateTime::currentDateTimeUtc(); }

bool QVBubbleChartVC::canReadLv2() const
{
    return m_canReadLv2 ? m_canReadLv2() : UserModel::currentUser().canReadLv2();
}

// ---------------------------------------------------------------- view

void QVBubbleChartVC::buildView()
{
    const qv::ThemeColor bg = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg"));
    m_topBar = new QVBaseView(this);
    m_contentBg = new QVBaseView(this);
    m_bottomBg = new QVBaseView(this);
    for (QVBaseView* v : {m_topBar, m_contentBg, m_bottomBg})
        v->setBackgroundColor(bg);
    // layoutParts() addresses these captions by position, so their order here has to match its
    // place() calls.
    for (const char* caption : {QT_TRID_NOOP("组合"), QT_TRID_NOOP("横坐标"), QT_TRID_NOOP("纵坐标"), QT_TRID_NOOP("颜色"),
                                QT_TRID_NOOP("大小")}) {
        auto* label = new QVLabel(m_topBar);
        label->setText(QVLocalizedString(caption));
        label->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_explain")));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_captions << label;
    }
    QPointer<QVBubbleChartVC> self(this);
    // Builds a menu button whose selection calls onSelect with this widget and the chosen index,
    // and does nothing once the widget is destroyed.
    const auto pop = [&](auto onSelect) {
        auto* button = new QVPopButton(m_topBar);
        button->setSelectedBlock([self, onSelect](int index) {
            if (self)
                onSelect(self.data(), index);
        });
        return button;
    };
    m_strategyPop = pop([](QVBubbleChartVC* vc, int index) { vc->choosePlan(index); });
    // A new field on any of the four menus needs values that may not have been fetched, so the
    // details are requested again for the codes already found.
    const auto fieldChanged = [](QVBubbleChartVC* vc, int) { vc->refreshStragegyDetailDatas(); };
    m_horPop = pop(fieldChanged);
    m_verPop = pop(fieldChanged);
    m_colorPop = pop(fieldChanged);
    m_sizePop = pop(fieldChanged);
    m_btnSwitchCoords = new QToolButton(m_topBar);
    m_btnSwitchCoords->setAutoRaise(true);
    m_btnSwitchCoords->setIcon(
        QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStrategy_coords_exchange")));
    m_btnSwitchCoords->setText(QStringLiteral("⇄"));
    // Without a theme image the button falls back to the arrow text, so it does not appear blank.
    m_btnSwitchCoords->setToolButtonStyle(m_btnSwitchCoords->icon().isNull() ? Qt::ToolButtonTextOnly
                                                                             : Qt::ToolButtonIconOnly);
    connect(m_btnSwitchCoords, &QToolButton::clicked, this, [this] { switchCoordsAction(); });

    m_chart = new QVBubbleChart(m_contentBg);
    m_chart->setGeometry(0, 0, 10, 10);
    m_chart->setDelegate(this);
    // The tips are read from the menus when the chart asks for them, so they follow later
    // selections and axis swaps without being set again.
    m_chart->setCoordsHorTips([self] { return self ? self->m_horPop->currentMenuTxt() : QString(); });
    m_chart->setCoordsVerTips([self] { return self ? self->m_verPop->currentMenuTxt() : QString(); });
    m_colorView = new QVBubbleColorTipsView(m_bottomBg);

    // The menus are filled before an index is selected in them, and the entries this strategy type
    // does not offer are disabled last.
    applyFieldMenus();
    const Selections initial = initialSelections(m_strategyType);
    m_horPop->setSelectedIdx(initial.hor);
    m_verPop->setSelectedIdx(initial.ver);
    m_colorPop->setSelectedIdx(initial.color);
    m_sizePop->setSelectedIdx(initial.size);
    applyDisabledEntries();
    resize(900, 560);
}

void QVBubbleChartVC::applyFieldMenus()
{
    // Both axis menus take the same list, which is why switchCoordsAction() can exchange their
    // indexes directly.
    m_horPop->setArrMenus(bubbleMenuTitles(axisFields(m_strategyType)));
    m_verPop->setArrMenus(bubbleMenuTitles(axisFields(m_strategyType)));
    m_colorPop->setArrMenus(bubbleMenuTitles(colorFields(m_strategyType)));
    m_sizePop->setArrMenus(bubbleMenuTitles(sizeFields(m_strategyType)));
}

void QVBubbleChartVC::applyDisabledEntries()
{
    const Disabled d = disabledEntries(m_strategyType);
    m_horPop->setUnableTags(d.axis.values());
    m_verPop->setUnableTags(d.axis.values());
    m_colorPop->setUnableTags(d.color.values());
    m_sizePop->setUnableTags(d.size.values());
}

void QVBubbleChartVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVBubbleChartVC::layoutParts()
{
    const int w = width(), h = height();
    // The chart gets what the top bar and the bottom strip leave: at a height of 560 with a 54
    // pixel strip that is 560 - 40 - 54 = 466. std::max keeps the height from going negative in a
    // very small window.
    const int top = 40;
    m_topBar->setGeometry(0, 0, w, top);
    m_bottomBg->setGeometry(0, h - m_bottomHeight, w, m_bottomHeight);
    m_contentBg->setGeometry(0, top, w, std::max(0, h - top - m_bottomHeight));
    m_chart->setGeometry(m_contentBg->rect());
    m_colorView->setGeometry(0, 0, w, 54);
    // The banner takes the last 50 pixels of the strip. With a strip of 104 it starts at 54, right
    // under the colour legend.
    if (m_bmpVC && m_bannerShown)
        m_bmpVC->setGeometry(0, m_bottomHeight - 50, w, 50);
    // Captions and menus left to right: plan, horizontal, swap, vertical, colour, size.
    int x = 8;
    // Places a caption and its menu at x and moves x past both. The first pair starts at 8: the
    // caption ends at 40, the menu runs from 44 to 194, and the next caption starts at 206.
    const auto place = [&](QVLabel* caption, QWidget* menu, int captionWidth, int menuWidth) {
        caption->setGeometry(x, 8, captionWidth, 24);
        x += captionWidth + 4;
        menu->setGeometry(x, 8, menuWidth, 24);
        x += menuWidth + 12;
    };
    place(m_captions[0], m_strategyPop, 32, 150);
    place(m_captions[1], m_horPop, 44, 110);
    // place() has left a gap of 12 after the horizontal menu. Going back 8 puts the button 4
    // pixels after that menu, and adding 20 to x leaves 4 pixels after the button.
    m_btnSwitchCoords->setGeometry(x - 8, 8, 24, 24);
    x += 20;
    place(m_captions[2], m_verPop, 44, 110);
    place(m_captions[3], m_colorPop, 32, 100);
    place(m_captions[4], m_sizePop, 32, 120);
}

// ---------------------------------------------------------------- type and market

void QVBubbleChartVC::setStrategyType(qint64 type)
{
    if (type == m_strategyType)
        return;
    // Compared before m_strategyType is overwritten, since both the old and the new type are
    // needed.
    const bool listsChange = isWarrant(type) != isWarrant(m_strategyType);
    m_strategyType = type;
    if (listsChange) {
        // A screen moved between warrants and stocks takes the other lists and their defaults.
        applyFieldMenus();
        const Selections initial = initialSelections(type);
        m_horPop->setSelectedIdx(initial.hor);
        m_verPop->setSelectedIdx(initial.ver);
        m_colorPop->setSelectedIdx(initial.color);
        m_sizePop->setSelectedIdx(initial.size);
    }
    // A move between two stock types keeps the chosen fields, but the new type may disable one of
    // them. moveOffDisabled() then supplies the selection to use in its place.
    applyDisabledEntries();
    const Selections moved = moveOffDisabled(selections(), type);
    m_horPop->setSelectedIdx(moved.hor);
    m_verPop->setSelectedIdx(moved.ver);
    m_colorPop->setSelectedIdx(moved.color);
    m_sizePop->setSelectedIdx(moved.size);
    // The plan menu lists only plans of the current type's kind, so it is filled again after a
    // change of type.
    requestMyStrateData();
}

void QVBubbleChartVC::setMarketType(int market)
{
    m_marketType = market;
    // A warrant screen keeps its strategy type whatever the market; only the stock types follow
    // it.
    if (!isWarrant(m_strategyType))
        setStrategyType(strategyTypeOfMarket(market));
}

void QVBubbleChartVC::pickTypeHadChangedWithType(quint64 pickType, const QStringList& changedViewIds)
{
    (void)changedViewIds;
    m_pickType = pickType;
}

void QVBubbleChartVC::requestBubbleWithConditionArr(const QVStrategyConditionModels& conditions)
{
    // Turns the picker's condition models into request parameters and screens the market set last
    // by setMarketType().
    requestStockPickDataWithConditions(QVStrategyShareInfo::getStockRequestParamsWithConditions(conditions),
                                       m_marketType);
}

Selections QVBubbleChartVC::selections() const
{
    // The order is horizontal, vertical, colour, size, as the members of Selections are filled by
    // position.
    return {m_horPop->selectedIdx(), m_verPop->selectedIdx(), m_colorPop->selectedIdx(), m_sizePop->selectedIdx()};
}

// ---------------------------------------------------------------- plans

void QVBubbleChartVC::requestMyStrateData() { reqHandler().requestMyStrategyData(0, kPlanPageSize); }

void QVBubbleChartVC::strategyReqDidRecvMyStrategyData(QVStrategyReqHandler*,
                                                       const std::optional<QList<QVStrataryMyPlanModel>>& plans)
{
    // A missing or empty answer leaves the present plan menu as it is.
    if (!plans || plans->isEmpty())
        return;
    const qint64 kind = planKindOf(m_strategyType);
    m_strategyArr.clear();
    QStringList names;
    // m_strategyArr and names grow together, so an index in the plan menu is also the index of its
    // plan in choosePlan().
    for (const QVStrataryMyPlanModel& plan : *plans)
        if (plan.pickType() == kind) {
            m_strategyArr << plan;
            names << plan.name();
        }
    // The index is read before the menu entries are replaced and set again afterwards, so a
    // repeated plan request, such as the one on every show, keeps the selected position.
    const int selected = m_strategyPop->selectedIdx();
    m_strategyPop->setArrMenus(names);
    m_strategyPop->setSelectedIdx(selected);
}

void QVBubbleChartVC::choosePlan(int index)
{
    if (index < 0 || index >= m_strategyArr.size())
        return;
    // Held by value, because m_strategyArr is refilled whenever plans arrive while the plan is
    // still needed for the block at the end.
    const QVStrataryMyPlanModel plan = m_strategyArr[index];
    if (isWarrant(m_strategyType)) {
        QVStockItem underlying;
        const QList<HqPickerConditionVo> conditions =
            QVStrategyReqHandler::warrantFiltrateWithModel(plan.conditionDict().value_or(QJsonObject()), &underlying);
        // A plan that names no underlying passes null, which makes the request use the underlying
        // of the previous screening.
        requestWarrantDataWithStrategy(conditions, underlying.securityCode().isEmpty() ? nullptr : &underlying);
    } else {
        const QVStrategyConditionModels models = QVStrategyShareInfo::convertMyPlanModelToStockPickerConditions(plan);
        requestStockPickDataWithConditions(QVStrategyShareInfo::getStockRequestParamsWithConditions(models),
                                           m_marketType);
    }
    // Tells the host which saved plan was taken, after its screening has been requested.
    if (m_selStergyMixBlock)
        m_selStergyMixBlock(plan);
}

// Clears only the selection in the plan menu; the plans, the conditions and the chart stay.
void QVBubbleChartVC::cleanCommixState() { m_strategyPop->setSelectedIdx(QVPopButton::kNotFound); }

// ---------------------------------------------------------------- screening

void QVBubbleChartVC::requestWarrantDataWithStrategy(const QList<HqPickerConditionVo>& conditions,
                                                     const QVStockItem* stockItem)
{
    // An empty condition list means the conditions of the last call, and a null stockItem means
    // its underlying. So a call with {} and nullptr repeats the last screening, and does nothing
    // if either part was never given.
    if (conditions.isEmpty() && m_conditions.isEmpty())
        return;
    if (stockItem) {
        m_stockItem = *stockItem;
        // The market of the underlying is kept apart because it also enters the result limit and
        // the banner decision.
        m_relatedStockMarketType = stockItem->marketType();
    } else if (!m_stockItem) {
        return;
    }
    if (!conditions.isEmpty())
        m_conditions = conditions;
    reqHandler().filtrateWarrants(m_conditions, &*m_stockItem);
}

void QVBubbleChartVC::strategyReqDidRecvWarrantFilterData(QVStrategyReqHandler*, const QList<HqSecurityCodeVO>& codes)
{
    // keptResults() limits how many matches are charted, depending on the strategy type, the
    // user's Level 2 right and the underlying's market.
    const int kept = keptResults(int(codes.size()), m_strategyType, canReadLv2(), m_relatedStockMarketType);
    m_onlyCodesNamesArr.clear();
    for (int i = 0; i < kept; ++i) {
        auto stock = std::make_shared<QVStockModel>();
        stock->setSecurityCodeDataType(QString::fromStdString(codes[i].securitycode()),
                                       QString::fromStdString(codes[i].datatype()));
        m_onlyCodesNamesArr << stock;
    }
    // An empty result must not go through refreshStragegyDetailDatas(): with no codes that method
    // repeats the screening, and another empty answer would start it again without end.
    if (!m_onlyCodesNamesArr.isEmpty())
        refreshStragegyDetailDatas();
    else
        emptyChart();
    // Reports the full number of matches, not the number kept for the chart.
    if (m_filterCountBlock)
        m_filterCountBlock(codes.size());
}

void QVBubbleChartVC::requestStockPickDataWithConditions(const QList<PickerConditionParam>& conditions, int marketType)
{
    // The conditions are remembered so that a refresh can repeat the screening.
    m_pickConditions = conditions;
    // Separates a screening with no conditions, which may be repeated, from no screening at all;
    // the list is empty in both cases.
    m_hasPickConditions = true;
    StockPickerQueryListRequest request;
    // Market 0 maps to K, 2 to P and every other value to A.
    request.set_exchangetype(marketType == 0 ? "K" : marketType == 2 ? "P" : "A");
    request.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    for (const PickerConditionParam& p : m_pickConditions)
        *request.add_condition() = p;
    reqHandler().reqStockPickerDatas(&request);
}

void QVBubbleChartVC::strategyReqDidRecvStockPickerDatas(QVStrategyReqHandler*,
                                                         const QList<std::shared_ptr<QVStockModel>>& stocks,
                                                         const QString& totalCount)
{
    (void)totalCount;
    const int kept = keptResults(int(stocks.size()), m_strategyType, canReadLv2(), m_relatedStockMarketType);
    m_onlyCodesNamesArr = stocks.mid(0, kept);
    // The array is rebuilt in the order of the results, while m_dataMap keeps the models of
    // earlier screenings.
    m_dataArray.clear();
    for (const auto& entry : m_onlyCodesNamesArr) {
        if (!entry)
            continue;
        const QString code = entry->securityCode();
        // A security seen before gets its old model back with the values already merged into it.
        // The array and the map share that model, so a detail answer stored through the map shows
        // up in the array.
        QVBubbleModelPtr model = m_dataMap.value(code);
        if (!model) {
            model = std::make_shared<QVBubbleModel>();
            model->setSecurityCodeDataType(code, entry->dataType());
        }
        // An answer without a name does not wipe a name the model already has.
        if (!entry->identityName().isEmpty())
            model->setName(entry->identityName());
        m_dataArray << model;
        m_dataMap.insert(code, model);
    }
    // Tests m_dataArray rather than the codes, since null entries are skipped above and may leave
    // nothing to draw.
    if (!m_dataArray.isEmpty()) {
        refreshStragegyDetailDatas();
        const QString first = m_onlyCodesNamesArr.first() ? m_onlyCodesNamesArr.first()->securityCode() : QString();
        // The host is told about the first match only if the data centre knows that code. A null
        // first entry gives an empty code for the lookup.
        if (const auto known = QVDataCenter::shareInstance().getStockWithStockCode(first))
            if (QVBubbleChartVCDelegate* d = m_delegate.get())
                d->bubbleChartVcSelectStockItem(*known);
    } else {
        emptyChart();
    }
    if (m_filterCountBlock)
        m_filterCountBlock(stocks.size());
}

// ---------------------------------------------------------------- field values

void QVBubbleChartVC::refreshStragegyDetailDatas()
{
    // Without codes there is nothing to fetch details for, so the last screening is repeated. Its
    // answer comes back here if it finds something.
    if (m_onlyCodesNamesArr.isEmpty()) {
        if (isWarrant(m_strategyType))
            requestWarrantDataWithStrategy({}, nullptr);
        else if (m_hasPickConditions)
            requestStockPickDataWithConditions(m_pickConditions, m_marketType);
        return;
    }
    const QStringList keys = filterKeys(selections(), m_strategyType);
    if (isWarrant(m_strategyType)) {
        QStringList codes;
        for (const auto& s : m_onlyCodesNamesArr)
            if (s && !s->securityCode().isEmpty())
                codes << s->securityCode();
        // The optional count goes to an injected sender unchanged; the handler takes a plain
        // string and gets an empty one when there is no count.
        const std::optional<QString> count = warrantRealTimeCount(int(m_onlyCodesNamesArr.size()), canReadLv2());
        if (m_warrantDetailSender)
            m_warrantDetailSender(codes, keys, count);
        else
            reqHandler().reqWarrantDetailFilterDatas(codes, keys, count.value_or(QString()));
        return;
    }
    loadStockDetails();
}

void QVBubbleChartVC::loadStockDetails()
{
    const QList<Segment> segments = segmentsOf(int(m_dataArray.size()));
    // The counters are set before the first segment goes out, because the drawing condition
    // compares them on every answer.
    m_reqCount = int(segments.size());
    m_currentReqCount = 0;
    // refreshAction() measures from this moment to decide whether the load may be started again.
    m_refreshStartDate = now();
    // The new number makes segments of an earlier load that are still waiting drop out in
    // sendSegment().
    const quint64 load = ++m_load;
    // The field keys are taken once, so all segments of a load ask for the same fields even if a
    // menu changes while some wait.
    const QStringList keys = filterKeys(selections(), m_strategyType);
    for (const Segment& segment : segments) {
        if (segment.delaySeconds == 0) {
            sendSegment(segment, keys, load);
            continue;
        }
        // An injected scheduler knows nothing of this widget's lifetime, so the delayed call
        // checks it itself.
        QPointer<QVBubbleChartVC> self(this);
        auto run = [self, segment, keys, load] {
            if (self)
                self->sendSegment(segment, keys, load);
        };
        if (m_scheduler)
            m_scheduler(segment.delaySeconds, run);
        else
            QTimer::singleShot(int(segment.delaySeconds * 1000), this, run);
    }
}

void QVBubbleChartVC::sendSegment(const Segment& segment, const QStringList& keys, quint64 load)
{
    if (load != m_load)
        return; // a newer load has begun
    qCDebug(lcBubbleScreen, "发起分段请求 index:%d", segment.index);
    QStringList codes;
    // The second bound matters for a delayed segment: emptyChart() can clear m_dataArray while it
    // waits, without starting a new load.
    for (int i = segment.begin; i < segment.end && i < m_dataArray.size(); ++i)
        codes << m_dataArray[i]->securityCode();
    const std::optional<QString> count = segmentRealTimeCount(m_dataArray, segment, canReadLv2());
    if (m_stockDetailSender)
        m_stockDetailSender(codes, keys, m_marketType, count);
    else
        reqHandler().reqStockPickerDataDetailDatas(codes, keys, m_marketType, count.value_or(QString()));
}

void QVBubbleChartVC::strategyReqDidRecvStockPickerDetailFilterData(QVStrategyReqHandler*,
                                                                    const QList<HqDetailBySecurityCodesVO>& records)
{
    // Every answer counts, even one without records, because the chart waits for the number of
    // answers and not for the number of securities.
    ++m_currentReqCount;
    for (const HqDetailBySecurityCodesVO& record : records) {
        // Records are matched by code, so segments may answer in any order; a code without a model
        // is skipped.
        const QVBubbleModelPtr model = m_dataMap.value(QString::fromStdString(record.securitycode()));
        if (model)
            QVBaseMarketListModel::mergeRecordIntoStock(*model, record);
    }
    qCDebug(lcBubbleScreen, "------- response _currentReqCount:%d - _reqCount:%d-------", m_currentReqCount, m_reqCount);
    // Draws when the last segment has answered. With 2500 stocks in segments of 1000, m_reqCount
    // is 3 and the first two answers only fill models.
    if (m_currentReqCount == m_reqCount)
        updateChart(m_dataArray);
}

void QVBubbleChartVC::strategyReqDidRecvWarrantDetailFilterData(QVStrategyReqHandler*,
                                                                const QList<HqWarrantDataVO>& records)
{
    // Warrants come in a single answer, so the models are built from its records and drawn
    // directly. m_dataArray is not touched, which is why hover and click read their models from
    // the chart.
    QVBubbleModels models;
    for (const HqWarrantDataVO& record : records) {
        auto model = std::make_shared<QVBubbleModel>();
        model->setSecurityCodeDataType(QString::fromStdString(record.securitycode()),
                                       QString::fromStdString(record.datatype()));
        QVBaseMarketListModel::mergeRecordIntoStock(*model, record);
        models << model;
    }
    updateChart(models);
}

void QVBubbleChartVC::updateChart(const QVBubbleModels& models)
{
    ++m_chartUpdates;
    // The ids are worked out from the menus at the time of drawing and set before the stocks and
    // the reload, so the chart plots the new stocks by the right fields.
    const ChartIds ids = chartIds(selections(), m_strategyType);
    m_chart->setCoordsHorID(ids.hor);
    m_chart->setCoordsVerID(ids.ver);
    m_chart->setColorID(ids.color);
    m_chart->setSizeID(ids.size);
    m_chart->setArrStocks(models);
    m_chart->reloadData();
    // The legend takes its field and range from the chart, so it has to be updated after the
    // chart's reload.
    m_colorView->setColorID(m_chart->colorID());
    m_colorView->setMaxValue(m_chart->maxColor().toString());
    m_colorView->setMinValue(m_chart->minColor().toString());
    m_colorView->reloadData();
}

void QVBubbleChartVC::emptyChart()
{
    m_dataArray.clear();
    // Going through updateChart() refreshes the axis fields and the legend along with the empty
    // plot.
    updateChart({});
}

void QVBubbleChartVC::switchCoordsAction()
{
    // The first index is saved because the next line overwrites it: 2 and 5 become 5 and 2. The
    // chart's ids are exchanged the same way, and no request is needed since the values of both
    // axes belong to the same load.
    const int hor = m_horPop->selectedIdx();
    m_horPop->setSelectedIdx(m_verPop->selectedIdx());
    m_verPop->setSelectedIdx(hor);
    const QString horId = m_chart->coordsHorID();
    m_chart->setCoordsHorID(m_chart->coordsVerID());
    m_chart->setCoordsVerID(horId);
    m_chart->reloadData();
}

void QVBubbleChartVC::refreshAction()
{
    if (!m_onlyCodesNamesArr.isEmpty()) {
        // With results on screen only a stock chart is loaded again here; warrants keep what they
        // show.
        if (isWarrant(m_strategyType))
            return;
        // Milliseconds are turned into seconds, so 1500 gives 1.5. The rule also looks at how many
        // segments have been answered.
        const double elapsed = double(m_refreshStartDate.msecsTo(now())) / 1000.0;
        if (refreshReloadsSegments(elapsed, m_reqCount, m_currentReqCount))
            loadStockDetails();
        return;
    }
    // With no results the last screening itself is repeated.
    if (isWarrant(m_strategyType))
        requestWarrantDataWithStrategy({}, nullptr);
    else if (m_hasPickConditions)
        requestStockPickDataWithConditions(m_pickConditions, m_marketType);
}

// ---------------------------------------------------------------- banner

QVBMPSwithVC* QVBubbleChartVC::bmpVC()
{
    // The banner is created on first need, so a user who is never shown it does not pay for it.
    if (!m_bmpVC) {
        auto banner = QVBMPSwithVC::BMPSwitchViewWithType(1, 0, m_bottomBg);
        QPointer<QVBubbleChartVC> self(this);
        banner->setBmpBlock([self](QVBMPSwithVC*) {
            if (self)
                self->refreshAction();
        });
        banner->hide();
        // release() gives up ownership here; m_bmpVC is a QPointer that only watches the banner
        // and turns null when it is deleted.
        m_bmpVC = banner.release();
    }
    return m_bmpVC;
}

void QVBubbleChartVC::decideBanner()
{
    // Shown without Level 2 for strategy type 2, or for warrants whose underlying is in market 0.
    const bool show = !canReadLv2() && (m_strategyType == 2 || (m_strategyType == 1 && m_relatedStockMarketType == 0));
    m_bannerShown = show;
    // 104 is the 54 of the legend plus the 50 of the banner.
    m_bottomHeight = show ? 104 : 54;
    if (show) {
        bmpVC()->show();
    } else if (m_bmpVC) {
        m_bmpVC->hide();
    }
    // The widget's own size has not changed, so no resize event would move the parts. The flag and
    // the height must be set before this call.
    layoutParts();
}

void QVBubbleChartVC::hqPermissionSwitch(int mask)
{
    // Without an underlying, as on a stock screen, market 0 and stock type 0 are checked against
    // the mask.
    const qint64 market = m_stockItem ? m_stockItem->marketType() : 0;
    const qint64 stockType = m_stockItem ? m_stockItem->stockType() : 0;
    if (!CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(market), int(stockType)))
        return;
    // Both calls read the Level 2 right afresh, so the banner and any new request follow the
    // changed permission.
    decideBanner();
    refreshAction();
}

void QVBubbleChartVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs on every show, so plans and banner catch up with changes made while the widget was
    // hidden.
    requestMyStrateData();
    decideBanner();
}

void QVBubbleChartVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hiding this widget does not hide the card's separate window, so its delayed closing is
    // started here.
    dismissHover();
}

// ---------------------------------------------------------------- hover card

DelayTimeModel& QVBubbleChartVC::hoverDelayer()
{
    if (!m_hoverDelayer) {
        m_hoverDelayer = new DelayTimeModel(this);
        if (m_clock)
            m_hoverDelayer->setClock(m_clock);
        // A date far in the past makes the first hover count as long overdue, so its content
        // appears without the debounce delay.
        m_hoverDelayer->setDate(DelayTimeModel::distantPast());
    }
    return *m_hoverDelayer;
}

// Needs no starting date: dismissHover() stamps one before it measures.
DelayTimeModel& QVBubbleChartVC::delayCloseWin()
{
    if (!m_delayCloseWin) {
        m_delayCloseWin = new DelayTimeModel(this);
        if (m_clock)
            m_delayCloseWin->setClock(m_clock);
    }
    return *m_delayCloseWin;
}

QVAppMiniMouseHoverVC* QVBubbleChartVC::popHoverVc()
{
    // Called for its effect: it creates the window and the card, and sets m_popHoverVc.
    popHoverWc();
    return m_popHoverVc;
}

QVHoverPopWC* QVBubbleChartVC::popHoverWc()
{
    if (!m_popHoverWc) {
        m_popHoverWc = std::make_unique<QVHoverPopWC>(QRect(0, 0, kPopWidth, kPopHeight), nullptr);
        if (m_clock)
            m_popHoverWc->closeDelayer().setClock(m_clock);
        auto* card = new QVAppMiniMouseHoverVC(1);
        QPointer<QVBubbleChartVC> self(this);
        card->hoverInOutBlock = [self](bool inside) {
            if (!self)
                return;
            // Moving the pointer from the bubble onto the card stops the pending close; leaving
            // the card starts it again.
            if (inside) {
                self->delayCloseWin().cancelDelayAction();
                self->m_closePending = false;
            } else {
                self->dismissHover();
            }
        };
        m_popHoverWc->setContentView(card);
        m_popHoverVc = card;
    }
    return m_popHoverWc.get();
}

void QVBubbleChartVC::bubbleChartHoverAtIndex(QVBubbleChart* chart, qint64 index)
{
    const QVBubbleModels& stocks = chart ? chart->arrStocks() : m_chart->arrStocks();
    // An index outside the list means no bubble is under the pointer, which starts the closing
    // delay.
    if (index < 0 || index >= stocks.size()) {
        dismissHover();
        return;
    }
    QVHoverPopWC* pop = popHoverWc();
    const QPoint pointer = m_pointer ? m_pointer() : QCursor::pos();
    QRect screen = m_screenRect ? m_screenRect() : QRect();
    if (!m_screenRect && QGuiApplication::primaryScreen())
        screen = QGuiApplication::primaryScreen()->geometry();
    const QSize size = pop->hasWindow() ? pop->frame().size() : QSize(kPopWidth, kPopHeight);
    // Reaching another bubble within the closing delay keeps the card open. Clearing the flag lets
    // the next dismissal count its full time.
    delayCloseWin().cancelDelayAction();
    m_closePending = false;
    // The card moves with each hover at once; only its content is held back below.
    pop->setFrameTopLeftPoint(hoverPopTopLeft(pointer, size, screen));
    if (!pop->isVisible())
        pop->showAsChildOf(window());

    DelayTimeModel& d = hoverDelayer();
    const double elapsed = double(d.date().msecsTo(d.now())) / 1000.0;
    // New content is shown at once if the last change is at least 0.5 s old. A hover 0.2 s after
    // it goes to the timer instead, which spares the card a refill for every bubble the pointer
    // crosses.
    if (elapsed >= kHoverDebounceSeconds) {
        setHoverContent(index);
        d.setDate(d.now());
        return;
    }
    QPointer<QVBubbleChartVC> self(this);
    d.setBackBlock([self, index](const std::shared_ptr<void>&) {
        if (!self)
            return;
        self->setHoverContent(index);
        // Stamped when the block runs, so the next interval counts from the real change of content
        // and not from the hover that asked for it.
        self->hoverDelayer().setDate(self->hoverDelayer().now());
    });
    d.beginDelayAction(kHoverDebounceSeconds);
}

void QVBubbleChartVC::dismissHover()
{
    if (!m_popHoverWc || !m_popHoverWc->isVisible())
        return;
    DelayTimeModel& d = delayCloseWin();
    // Only the first call of a dismissal sets the start, so repeated calls do not push the closing
    // back.
    if (!m_closePending) {
        d.setDate(d.now());
        m_closePending = true;
    }
    const double elapsed = double(d.date().msecsTo(d.now())) / 1000.0;
    QPointer<QVBubbleChartVC> self(this);
    const auto close = [self] {
        if (!self || !self->m_popHoverWc)
            return;
        self->m_popHoverWc->closeWindow();
        self->m_closePending = false;
    };
    // Called at 0 s the timer is set to 0.5 s, called again at 0.3 s to the remaining 0.2 s, and
    // from 0.5 s on the window closes directly.
    if (elapsed >= kHoverCloseSeconds) {
        close();
        d.setDate(d.now());
        return;
    }
    d.setBackBlock([close](const std::shared_ptr<void>&) { close(); });
    d.beginDelayAction(kHoverCloseSeconds - elapsed);
}

void QVBubbleChartVC::setHoverContent(qint64 index)
{
    const QVBubbleModels& stocks = m_chart->arrStocks();
    // The index is checked again because a delayed call may arrive after the chart was given other
    // stocks. popHoverVc() also creates the card if needed.
    if (index < 0 || index >= stocks.size() || !stocks[index] || !popHoverVc())
        return;
    const QVBubbleModel& s = *stocks[index];
    QVAppMiniMouseHoverVC* card = popHoverVc();
    card->setItem(itemOf(s));
    const QString colorId = m_chart->colorID(), sizeId = m_chart->sizeID();
    const QString colorValue = qv::bubble::colorValue(s, colorId);
    // The warrant type is shown by its name; other colour fields are formatted as numbers with a
    // unit.
    const QString colorText = colorId == u"warrantType" ? qv::bubble::warrantTypeName(colorValue)
                                                        : qv::bubble::floatValueWithUnit(colorValue, colorId);
    QString sizeCaption = m_sizePop->currentMenuTxt();
    QString sizeText;
    // For this size id the card replaces the menu text with its own caption and reads the premium
    // directly, showing an empty one as 0.
    if (sizeId == qv::bubble::kPremiumSizeId) {
        sizeCaption = QVLocalizedString("溢价");
        sizeText = qv::bubble::floatValueWithUnit(s.premium().isEmpty() ? QStringLiteral("0") : s.premium(),
                                                  QStringLiteral("premium"));
    } else {
        sizeText = qv::bubble::floatValueWithUnit(qv::bubble::sizeValue(s, sizeId), sizeId);
    }
    // Captions come from the menus, values from the ids the chart is drawn with.
    card->updateTips(m_horPop->currentMenuTxt(), qv::bubble::coorFloatValueStr(s, m_chart->coordsHorID()),
                     m_verPop->currentMenuTxt(), qv::bubble::coorFloatValueStr(s, m_chart->coordsVerID()),
                     m_colorPop->currentMenuTxt(), colorText, sizeCaption, sizeText);
}

QVStockItem QVBubbleChartVC::itemOf(const QVStockModel& stock) const
{
    return QVStockItem(stock.securityCode(), stock.name(), stock.dataType());
}

void QVBubbleChartVC::bubbleChartClickAtIndex(QVBubbleChart* chart, qint64 index)
{
    // Falls back to the chart of this screen when the callback passes none.
    const QVBubbleModels& stocks = chart ? chart->arrStocks() : m_chart->arrStocks();
    if (index < 0 || index >= stocks.size() || !stocks[index])
        return;
    if (QVBubbleChartVCDelegate* d = m_delegate.get())
        d->bubbleChartVcSelectStockItem(itemOf(*stocks[index]));
}

void QVBubbleChartVC::bubbleChartDoubleAtIndex(QVBubbleChart* chart, qint64 index)
{
    const QVBubbleModels& stocks = chart ? chart->arrStocks() : m_chart->arrStocks();
    if (index < 0 || index >= stocks.size() || !stocks[index])
        return;
    const QVStockItem item = itemOf(*stocks[index]);
    // An injected opener takes the place of the module switch.
    if (m_openStock)
        m_openStock(item);
    else
        CommonToolsUI::swithToModule(1, QVariant::fromValue(item));
}
