// The ticket's maximum quantities and quantity presets: request 182 (debounced after edits), the
// maximum panel under the quantity field, the presets pop-up of the quantity lock and the fills
// from presets, locked presets and preset hot keys.
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "trade/gates/QVTicketGates.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/session/UserModel.h"
#include "net/trade/UserTradeModel.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "trade/model/quantity/QVDealNumLockModel.h"
#include "trade/model/quantity/QVMaxQuantityAnswer.h"
#include "trade/model/quantity/QVMaxQuantityDebounce.h"
#include "trade/model/quantity/QVQuantityFill.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/quantity/QVDealNumLockPopVC.h"
#include "trade/quantity/QVMaxCanBuySellView.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr int kPresetsWidth = 260;
constexpr int kPresetsTabsHeight = 202;
constexpr int kPresetsPlainHeight = 175;

// The preset hot keys: id, margin, buy side, row.
struct PresetKey {
    const char* id;
    bool margin;
    bool buy;
    int row;
};
constexpr PresetKey kCashBuyKeys[] = {{"KeyId_MaxBuyOnCash", false, true, 0},
                                      {"KeyId_MaxBuyOn1_2Cash", false, true, 1},
                                      {"KeyId_MaxBuyOn1_3Cash", false, true, 2},
                                      {"KeyId_MaxBuyOn1_4Cash", false, true, 3}};
constexpr PresetKey kMarginBuyKeys[] = {{"KeyId_MaxBuyable", true, true, 0},
                                        {"KeyId_MaxBuyable1_2", true, true, 1},
                                        {"KeyId_MaxBuyable1_3", true, true, 2},
                                        {"KeyId_MaxBuyable1_4", true, true, 3}};
constexpr PresetKey kSellKeys[] = {{"KeyId_MaxSellable", true, false, 0},
                                   {"KeyId_MaxSellable1_2", true, false, 1},
                                   {"KeyId_MaxSellable1_3", true, false, 2},
                                   {"KeyId_MaxSellable1_4", true, false, 3}};

} // namespace

// ---- The maximum panel ----

QVMaxCanBuySellView* QVBuyAndSellTradeVC::maxCanBuySellView()
{
    if (!m_maxCanBuySellView) {
        m_maxCanBuySellView = QVMaxCanBuySellView::createMaxBuySellView(m_tradeType, this);
        m_maxCanBuySellView->setObjectName(QStringLiteral("maxCanBuySellView"));
    }
    QVMaxCanBuySellView* panel = m_maxCanBuySellView;
    panel->setIsShortTrade(QVDealCommon::currentDealMarketSupShortWithTradeType(m_tradeType));
    panel->setIsBuy(m_showType == 0 ? m_isBuy : true);
    panel->setShowType(m_showType == 0 ? 0 : m_showType == 1 ? 1 : 2);
    panel->model().accountUnlocked = QVTicketServices::current().hasLoginStockAccount();
    QPointer<QVBuyAndSellTradeVC> self(this);
    panel->setBuySellNumBlock([self](const QString& quantity) {
        if (!self)
            return;
        self->m_autoRefNum = false;
        self->m_numberTextBox->setStringValue(
            QVDealCommon::thousandsFromString(QVDealCommon::stringFromThousands(quantity), false));
        self->refreshStockData();
    });
    return panel;
}

void QVBuyAndSellTradeVC::addMaxCanBuySellView()
{
    maxCanBuySellView()->initScreenData();
    layoutViews();
}

void QVBuyAndSellTradeVC::maxPanelFollowDirection()
{
    if (!m_maxCanBuySellView)
        return;
    QVMaxCanBuySellView* panel = maxCanBuySellView();
    if (QVTicketServices::current().hasLoginStockAccount())
        panel->changeBuySellDire();
    else
        panel->initScreenData();
}

void QVBuyAndSellTradeVC::clearMaxPanel()
{
    if (!m_maxCanBuySellView)
        return;
    QVMaxCanBuySellView* panel = maxCanBuySellView();
    if (QVDealCommon::currentDealMarketSupShortWithTradeType(m_tradeType))
        panel->setMaxAvailableAssetVo(nullptr);
    else
        panel->setFoundInfo(nullptr);
    panel->model().clearData();
    panel->initScreenData();
}

// ---- Request 182 ----

void QVBuyAndSellTradeVC::requestedBiggestSellOrBuy()
{
    if (!m_stockItem)
        return;
    if (!m_maxDebounce)
        m_maxDebounce = new QVMaxQuantityDebounce([this] { reqBiggestSellOrBuy(true); }, this);
    m_maxDebounce->edit();
}

void QVBuyAndSellTradeVC::reqBiggestSellOrBuy(bool keep)
{
    if (m_maxDebounce)
        m_maxDebounce->cancel();
    if (!keep)
        clearMaxPanel();
    maxPanelFollowDirection();
    m_buyNum = 0;
    m_maxBuyNum.clear();
    m_maxSellNum.clear();
    m_maxAnswerPrice.clear();
    m_maxAvailableAssetVo.reset();
    if (!m_stockItem || m_stockItem->securityCode().isEmpty())
        return;
    if (!QVDealCommon::currentDealStateAllowShowData(m_tradeType))
        return;
    if (m_codeTextBox->stringValue().isEmpty())
        return;
    UserTradeModel order;
    order.setStockCode(m_stockItem->securityCode());
    order.setEntrustPrice(QVMaxQuantityDebounce::requestPrice(QVDealCommon::stringFromThousands(m_priceTextBox->stringValue()),
                                                             m_lastPrice, m_entrustType));
    m_maxAskedPrice = order.entrustPrice();
    order.setDataType(m_stockItem->dataType());
    m_dataReq->reqForShortDealAmountStockCode(order, m_markType, m_entrustType);
}

void QVBuyAndSellTradeVC::shortDealAmountCallBack(const MaxAvailableAssetVo* asset, bool reqIsSucess)
{
    if (!reqIsSucess || !asset) {
        clearMaxPanel();
        maxPanelFollowDirection();
        return;
    }
    QVMaxQuantityAnswer::Ticket t;
    t.tradeType = m_tradeType;
    t.isBuy = m_isBuy;
    t.isMargin = m_isMargin;
    t.supportsShort = QVDealCommon::currentDealMarketSupShortWithTradeType(m_tradeType);
    t.showType = m_showType;
    t.isAllTrade = m_isAllTrade;
    t.isFillDireBuy = m_isFillDireBuy;
    const QVMaxQuantityAnswer::Outcome o = QVMaxQuantityAnswer::read(*asset, t);
    m_cashAvailableAmount = o.cashAvailableAmount;
    m_stockShortType = o.stockShortType;
    m_enableCashBuyAmount = o.enableCashBuyAmount;
    m_maxBuyNum = o.maxBuyNum;
    m_maxSellNum = o.maxSellNum;
    m_maxAnswerPrice = m_maxAskedPrice;
    m_buyNum = o.buyNum;
    m_maxAvailableAssetVo = o.maxAvailableAssetVo;
    QVMaxCanBuySellView* panel = maxCanBuySellView();
    panel->model().accountUnlocked = true;
    QVMaxQuantityAnswer::feedPanel(panel->model(), o, t);
    panel->refresh();
    // The order gates learn the position (the attached box and the short-selling checks).
    if (m_gates)
        m_gates->quantitiesArrived({asset->positionstatus(), m_maxSellNum,
                                    QString::fromStdString(asset->shortopenavailable())});
    if (o.sideBecomesBuy)
        m_isBuy = true;
    if (!o.fillQuantity.isEmpty())
        fillTradeNumberStyle(o.fillQuantity, lockedPresetRow());
    else
        refreshStockData();
}

int QVBuyAndSellTradeVC::lockedPresetRow() const
{
    if (m_showType != 0)
        return 0;
    return std::max(0, QVDealNumLockModel::selectRow(m_tradeType));
}

// ---- Fills ----

namespace {

QVQuantityFill::Ticket fillTicket(const QVBuyAndSellTradeVC& t, bool buySide)
{
    QVQuantityFill::Ticket f;
    f.tradeType = t.tradeType();
    f.isBuy = buySide;
    f.lot = t.tempStep();
    f.buyNum = t.buyNum();
    f.maxBuyNum = t.maxBuyNum();
    f.maxSellNum = t.maxSellNum();
    f.entrustType = t.entrustType();
    f.hasCode = !t.codeTextBox()->stringValue().isEmpty();
    return f;
}

} // namespace

void QVBuyAndSellTradeVC::fillTradeNumberStyle(const QString& base, int row)
{
    fillQuantity(base, row, m_isBuy);
}

void QVBuyAndSellTradeVC::fillQuantity(const QString& base, int row, bool buySide)
{
    QVQuantityFill::State state{m_autoRefNum, m_isLevClick, m_isAllTrade};
    const QVQuantityFill::Ticket ticket = fillTicket(*this, buySide);
    if (!ticket.hasCode && state.autoRefNum && !state.isLevClick)
        return;
    const QVQuantityFill::Action a =
        QVQuantityFill::fillTradeNumberStyle(state, ticket, QVDealNumLockModel::data(m_tradeType), base, row);
    m_autoRefNum = state.autoRefNum;
    m_isLevClick = state.isLevClick;
    m_isAllTrade = state.isAllTrade;
    if (a.setsField) {
        m_numberTextBox->setStringValue(a.text);
        if (!m_isTxtEdit) {
            judgeSelectedTextFiled();
            m_isTxtEdit = true;
        }
    }
    if (a.recomputeAmount)
        refreshStockData();
}

void QVBuyAndSellTradeVC::oddLitClickLockFill(int row, const QString& base)
{
    const QVQuantityFill::Ticket ticket = fillTicket(*this, m_isBuy);
    const std::optional<QString> text =
        QVQuantityFill::oddLotFill(ticket, QVDealNumLockModel::data(m_tradeType), base, row);
    if (text && ticket.hasCode)
        m_numberTextBox->setStringValue(*text);
}

void QVBuyAndSellTradeVC::dealNumLockFillWithMargin(bool margin, bool buy, int row)
{
    m_autoRefNum = true;
    const QString base = QVQuantityFill::base(fillTicket(*this, buy), margin, buy);
    if (!base.isEmpty()) {
        if (m_entrustType == 7)
            oddLitClickLockFill(row + 1, base);
        else
            fillQuantity(base, row + 1, buy);
    }
    m_autoRefNum = false;
}

bool QVBuyAndSellTradeVC::presetHotKey(const QString& keyId)
{
    const bool buySide = m_showType != 0 || m_isBuy;
    const bool sellSide = m_showType != 0 || !m_isBuy;
    auto run = [&](const auto& keys, bool allowed) {
        for (const PresetKey& k : keys)
            if (keyId == QLatin1String(k.id)) {
                if (allowed)
                    dealNumLockFillWithMargin(k.margin, k.buy, k.row);
                return true;
            }
        return false;
    };
    return run(kCashBuyKeys, buySide) || run(kMarginBuyKeys, buySide && m_isMargin) || run(kSellKeys, sellSide);
}

// ---- The presets pop-up ----

QVDealNumLockPopVC* QVBuyAndSellTradeVC::dealNumLockVC()
{
    if (!m_dealNumLockVC) {
        m_dealNumLockVC = new QVDealNumLockPopVC(this);
        m_dealNumLockVC->hide();
        QPointer<QVBuyAndSellTradeVC> self(this);
        m_dealNumLockVC->setNumLockBlock([self](bool margin, bool buy, int position) {
            if (!self)
                return;
            self->dealNumLockFillWithMargin(margin, buy, position);
            self->tradePositionsDataCollect(QStringLiteral("Trade_Position_locking"), position + 1);
            if (self->m_dealPopWindow)
                self->m_dealPopWindow->popDownWindow();
        });
        m_dealNumLockVC->setSettingsHook([](const QVariantMap& info) {
            if (const auto& open = QVTicketServices::current().showTradeNumLockSet)
                open(info);
        });
    }
    return m_dealNumLockVC;
}

void QVBuyAndSellTradeVC::openQuantityPresets()
{
    if (m_showType == 2)
        return;
    QVDealNumLockPopVC* pop = dealNumLockVC();
    const bool shortDeal = QVDealCommon::currentDealMarketSupShortWithTradeType(m_tradeType);
    const bool plain = (!shortDeal && !m_isBuy) || (m_isBuy && !m_isMargin);
    const QSize size(kPresetsWidth, plain ? kPresetsPlainHeight : kPresetsTabsHeight);
    pop->setIsShortDeal(shortDeal);
    pop->setOrderShortType(m_stockShortType);
    pop->setTradeType(m_tradeType);
    pop->setIsBuy(m_isBuy);
    pop->setShowType(m_showType);
    const bool loaded = m_stockItem && !m_codeTextBox->stringValue().isEmpty();
    if (loaded) {
        pop->setQueryCanBuy(QString::number(m_buyNum));
        pop->setMarginCanBuy(m_maxBuyNum);
        pop->setQueryCanSell(m_maxSellNum);
    }
    pop->setStepPrice(loaded ? m_tempStep : 0);
    pop->setShowDataDict(QVDealCommon::preferenceNumValue(m_tradeType, true));
    if (!m_dealPopWindow) {
        m_dealPopWindow = new QVPopWindow(QRect(QPoint(), size), window());
        m_dealPopWindow->setNeedCornerRadius(true);
        m_dealPopWindow->setContentView(pop);
    }
    m_dealPopWindow->resize(size);
    // Right-aligned with the quantity field, under it; above it when the screen ends too soon.
    QPoint at = m_numberTextBox->mapToGlobal(QPoint(m_numberTextBox->width() - size.width(), m_numberTextBox->height()));
    const QScreen* screen = m_numberTextBox->screen() ? m_numberTextBox->screen() : QGuiApplication::primaryScreen();
    if (screen && screen->availableGeometry().bottom() - at.y() < kPresetsTabsHeight)
        at.ry() -= kPresetsTabsHeight + m_numberTextBox->height();
    m_dealPopWindow->setFrameTopLeftPoint(at);
    m_dealPopWindow->popUpWindow();
    tradePositionsDataCollect(QStringLiteral("Trade_position_clicks"), -1);
}

void QVBuyAndSellTradeVC::tradePositionsDataCollect(const QString& event, int row)
{
    const QVariantMap list = QVDealCommon::preferenceNumValue(m_tradeType, true);
    const std::optional<QStringList> params = QVQuantityFill::positionsEventParams(
        event, row, m_tradeType, list.value(QStringLiteral("data")).toStringList(),
        list.value(QStringLiteral("selectRow")).toInt(), UserModel::currentUser().qvNo());
    if (params)
        QVZHelper::defaultHelper().dataCollectForTradePositionParams(event, *params);
}
