/*
 * Draws a ten-row order book, asks in rows 0 to 4 and bids in rows 5 to 9, under a price header
 * for one security. Two streams feed it: level snapshots and level pushes fill m_sellDataArray and
 * m_buyDataArray, while a base quote and its statistics pushes fill m_stockEntity for the header.
 * Both meet in m_closePrice, the reference that colours the rows and picks the header's arrow.
 * setStockItem resets this state before it asks for anything, and requestStockInfo drops the
 * running subscriptions before it opens new ones. Redraws are rationed by delay models or, once
 * the book has joined a shared moment, by that moment. Showing and hiding the widget starts and
 * stops the whole traffic.
 */
#include "trade/ticket/QVFiveLevVC.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/config/QVClientConfig.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/market/QVBMPSwitchHandle.h"
#include "quote/QVAroundMarketVC.h"
#include "models/quote/FiveLevFeed.h"
#include "models/quote/StockDetailServices.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/rules/QVDealCommon.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The shell's notice that the quote-push connection finished its init.
const QString kPushReadyNotification = QStringLiteral("KQVNotificationHqPushInitSuccess");
// Rows of 22 points under the header; the futures ticket's book has rows of 21 and its change a
// little lower under a lower price.
constexpr int kHeaderHeight = 44;
constexpr int kRowHeight = 22;
// Ten futures rows take 210 points against 220 for the other tickets, which makes up for most of
// the taller futures header that resizeEvent leaves room for.
constexpr int kFuturesRowHeight = 21;
constexpr int kFuturesPriceTop = 8;
constexpr int kFuturesChangeDrop = 8;

// Observers are added and removed by this text, so both sides must build it here from the same
// type number.
QString pushName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type);
}

// The topic is a list of securities, each itself a list of code and data type, hence the nesting
// even for one security. Subscribing and cancelling both use it, so the two calls name the same
// topic.
QVariant topicParameters(const QVStockItem& s)
{
    return QVariantList{QVariant(QVariantList{s.securityCode(), s.dataType()})};
}

// Keeps the server's order and does not cap the count; which entry lands in which row is decided
// later by TradeBookRows::levelIndex.
QList<qv::TradeBookRows::Level> levelsOf(const google::protobuf::RepeatedPtrField<HqLevelDataVO>& list)
{
    QList<qv::TradeBookRows::Level> out;
    // Quantities are kept as whole numbers in units (K, M, B, T).
    for (const auto& l : list)
        out.append({QString::fromStdString(l.price()),
                    CommonTools::convertUnitNumberToString(
                        CommonTools::convertNumber(QString::fromStdString(l.aggregatequantity())))});
    return out;
}

} // namespace

// The caller gets a plain pointer, so the Qt parent is what deletes the widget; without a parent
// the caller must do it.
QVFiveLevVC* QVFiveLevVC::initWithMarketType(int tradeType, QWidget* parent)
{
    return new QVFiveLevVC(tradeType, parent);
}

// Builds all cells and labels once, and later updates only change their texts, colours and
// geometry. No request is sent here: traffic starts with setStockItem or the first show event.
QVFiveLevVC::QVFiveLevVC(int tradeType, QWidget* parent) : QWidget(parent), m_tradeType(tradeType)
{
    setObjectName(QStringLiteral("QVFiveLevVC"));
    // Trade type 3 is the futures ticket and has no market number of its own, so market 0 stands
    // in until setStockItem brings the security's real market. Layout choices therefore test
    // m_tradeType, not m_marketType.
    m_marketType = tradeType == 3 ? 0 : tradeType;
    m_feed = std::make_unique<FiveLevFeed>(FiveLevFeed::Style::TradePage);
    m_feed->onSnapshot = [this](const HqLevelListDataResponse& answer) { applySnapshot(answer); };
    m_feed->onPush = [this](bool isBuySide, const OrderBookFullNotify& push) { applyPush(isBuySide, push); };
    // A held security of type 200 or a held US option asks for its book and its quote with the
    // holder's pass.
    const auto holderPass = [this](const QVStockItem& stock) {
        // The types are read when the feed or the data request calls this, not when it is built,
        // so setStockItem has to update them before it sends a request.
        return (m_stockType == 200 || CommonTools::isUSOptionTypeStockType(m_marketType, m_stockType))
            && QVDealCommon::judgeCurrentStockIsPositionCode(&stock);
    };
    m_feed->sendsPermissionFlag = holderPass;
    m_feed->requestIdCarriesCode = true;
    m_dataReq = new QVTradeDataRequest(this);
    m_dataReq->setDealDataDelegate(this);
    m_dataReq->setDetailQuoteHolderPass(holderPass);
    for (int r = 0; r < qv::TradeBookRows::kRows; ++r) {
        auto* cell = new QVFiveLevelCell(this);
        cell->setDelegate(this);
        // The flag is true for ask rows, the levels a buyer would trade against.
        // fiveLevClickAction relies on this meaning and inverts it for its receiver.
        cell->setIsBuyLev(qv::TradeBookRows::isAskRow(r));
        // The object name carries the row number, and fiveLevClickAction turns it back into an
        // int; giving a cell another name would send its clicks to the wrong level.
        cell->setObjectName(QString::number(r));
        // The table hears every single click on a row before the row reports its level.
        cell->installEventFilter(this);
        m_cells[size_t(r)] = cell;
    }
    const QColor stop = qv::themeColor(QStringLiteral("kTheme_main_stop"));
    m_price = new QLabel(QStringLiteral("--"), this);
    m_zdTxt = new QLabel(QStringLiteral("--"), this);
    m_zdfTxt = new QLabel(QStringLiteral("--"), this);
    QFont big = font();
    qv::setFontPixels(big, 16);
    big.setBold(true);
    m_price->setFont(big);
    for (QLabel* l : {m_price, m_zdTxt, m_zdfTxt})
        l->setStyleSheet(QStringLiteral("color:%1;").arg(stop.name()));
    // The delayed-quote tip: its click offers the real-time quotes of the security's market.
    const QString tip = QVLocalizedString("延时15分钟");
    // The practically unlimited width keeps the measured tip on a single line, so the button's tip
    // area can be sized to the text plus 5 points.
    const double tipW = CommonTools::getSizeWithStringSizeFontLineSpacing(tip, QSizeF(1e300, 20), 11.5, 1).width();
    const QString image = QVSkinThemeManager::shareSkinManager().commonImagePathForName(QStringLiteral("QVTrade_Yan"));
    m_delayTipsBtn = new QVTipsButton(QRect(0, 0, 14, 14), image.isEmpty() ? QStringLiteral("QVTrade_Yan") : image, tip,
                                      QSizeF(tipW + 5, 20), this);
    m_delayTipsBtn->setObjectName(QStringLiteral("delayTipsBtn"));
    m_delayTipsBtn->hide();
    // The click block may be held by the button while this widget goes away, so it holds a guarded
    // pointer that turns null on deletion.
    QPointer<QVFiveLevVC> weakSelf(this);
    m_delayTipsBtn->setClickBlock([weakSelf](QVTipsButton*) {
        if (!weakSelf)
            return;
        // Market and type are taken at click time, since the button outlives many changes of
        // security.
        const qint64 type = QVBMPSwitchHandle::delaySwitchTypeForMarket(weakSelf->m_marketType, weakSelf->m_stockType);
        if (const auto& sw = qv::StockDetailServices::current().switchDelayMarke)
            sw(type);
    });
    setMinimumWidth(160);
    // With a date in the distant past the elapsed time exceeds the interval, so the first push or
    // snapshot is drawn at once instead of waiting out a delay.
    m_baseDelayObj.setDate(DelayTimeModel::distantPast());
    m_delayRefreshModel.setDate(DelayTimeModel::distantPast());
    reloadRows();
}

// Leaves the shared moment and cancels the quote topic while the members these need still exist.
// The last call then removes whatever observers of the socket centre remain under this object.
QVFiveLevVC::~QVFiveLevVC()
{
    followSharedMoment(false);
    reqUnorderStock();
    observe(false);
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

// Tests the explicit hidden flag, so the answer is right even while the book itself is not on
// screen, when isVisible would be false.
bool QVFiveLevVC::delayTipShown() const
{
    return !m_delayTipsBtn->isHidden();
}

// Adds or removes the notifications needed while the book is shown. The m_observing guard makes
// repeated calls harmless: without it a second call would register the handlers twice and reload
// again.
void QVFiveLevVC::observe(bool on)
{
    if (on == m_observing)
        return;
    m_observing = on;
    QVNotificationCenter& center = QVNotificationCenter::defaultCenter();
    QVSocketNotifyCenter& socketCenter = QVSocketNotifyCenter::defaultCenter();
    const QString openName = QString::fromLatin1(KSMarketOpenTypeNotification);
    // Removes these observers by name and leaves the statistics push observers alone; those belong
    // to reqUnorderStock, which must run to cancel their topic as well.
    if (!on) {
        socketCenter.removeObserver(this, openName);
        center.removeObserver(this, kPushReadyNotification);
        center.removeObserver(this, QVClientConfig::KStockBefAfterMarketNotification);
        center.removeObserver(this, QVMarketPermission::kHqPermissionSwitchNotification);
        return;
    }
    socketCenter.addObserver(
        this, [this](const QVNotification& n) { fetchPushTradeStockInfo(QVSocketNotifyCenter::objectOf(n).toInt()); },
        openName);
    center.addObserver(this, kPushReadyNotification, [this](const QVNotification&) { subscribeDroppedOffline(); });
    // Switching on also fetches fresh data, because the subscriptions were dropped when the book
    // was hidden and what it holds may be stale.
    reloadData();
    center.addObserver(this, QVClientConfig::KStockBefAfterMarketNotification, [this](const QVNotification&) {
        // Pre-market and after-hours phases change the header only for market 2, so other markets
        // skip the new round of requests.
        if (m_marketType != 2)
            return;
        setAfterBeforeUI();
        requestStockInfo();
    });
    center.addObserver(this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
        hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toLongLong());
    });
}

void QVFiveLevVC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored, and do not count as a new show. The m_observing test keeps a second show from
    // starting the traffic again.
    if (event->spontaneous() || m_observing)
        return;
    setAfterBeforeUI();
    observe(true);
    followSharedMoment(true);
}

void QVFiveLevVC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Mirrors showEvent: minimising the window leaves the subscriptions running, while a real hide
    // ends them.
    if (event->spontaneous() || !m_observing)
        return;
    unSubscribe();
    observe(false);
    followSharedMoment(false);
}

// Joins the redraw moment shared by the books of one security, or passes an empty code when the
// book is hidden or has no security. When follow reports true, the waiting flags are dropped, as
// they refer to pushes of the former membership.
void QVFiveLevVC::followSharedMoment(bool shown)
{
    const QString code = shown && m_stockItem ? m_stockItem->securityCode() : QString();
    if (m_moment.follow(code, this, [] { return FiveLevFeed::pushInterval(0.35); }, [this] { redrawAtMoment(); }))
        m_bidWaiting = m_askWaiting = false;
}

// Runs when the shared moment says to draw. The waiting flags are copied and cleared first, so a
// push that arrives afterwards is counted for the next moment. Both sides waiting give one full
// redraw; a single side goes through redrawTable, which can limit itself to five rows.
void QVFiveLevVC::redrawAtMoment()
{
    const bool bid = m_bidWaiting, ask = m_askWaiting;
    m_bidWaiting = m_askWaiting = false;
    if (bid && ask) {
        ++m_tableRedraws;
        m_hasPushedBuyData = m_hasPushedSellData = false;
        reloadRows();
    } else if (bid || ask) {
        redrawTable(bid ? BidPushed : AskPushed);
    }
}

// Ends both streams, the level pushes held by the feed and the statistics topic of the header.
// Data already shown stays on screen.
void QVFiveLevVC::unSubscribe()
{
    m_feed->unSubscribeTradeLvlData();
    reqUnorderStock();
}

void QVFiveLevVC::fetchPushTradeStockInfo(int openType)
{
    if (!m_stockItem)
        return;
    // A Hong Kong code that opens for trading may be a grey-market one.
    if (openType == 1 && m_stockItem->marketType() == 0)
        m_stockItem->setIsPreIpo(KLineCommon::isGreyMarketStock(m_stockItem->securityCode()));
    // A market opening concerns only some securities, so the book reloads only when the open type
    // matches its market and stock type.
    if (!CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(m_marketType, m_stockType, openType))
        return;
    requestStockInfo();
    setAfterBeforeUI();
}

// Switches the book to another security. The old state is cleared before the new requests go out,
// so nothing of the former security is drawn under the new one.
void QVFiveLevVC::setStockItem(const QVStockItem& stock)
{
    // The same code with both sides filled is left alone, which avoids a flash of empty rows. If
    // either side is empty, the call goes through and works as a retry.
    if (m_stockItem && m_stockItem->securityCode() == stock.securityCode() && !m_sellDataArray.isEmpty()
        && !m_buyDataArray.isEmpty())
        return;
    m_stockItem = QVStockItem::itemWithItem(stock);
    m_marketType = int(stock.marketType());
    m_stockType = int(stock.stockType());
    // A reference of 0 means none is known yet: reloadPrice then draws no arrow. Keeping the old
    // one would colour the new security's levels against another security's close.
    m_closePrice = 0;
    m_stockEntity.reset();
    m_reqBaseDataSuccess = m_reqLevDataSuccess = false;
    setIsTodayListing(false);
    initData();
    m_feed->setStockItem(*m_stockItem);
    setAfterBeforeUI();
    // The statistics topic of the former security is still cancelled correctly here, because
    // reqUnorderStock works from m_orderedItem, its own copy, and not from the m_stockItem
    // replaced above.
    requestStockInfo();
    // initData refreshed the strip only if it was already showing; setAfterBeforeUI may have
    // brought it up since then, so it is refreshed again.
    if (stripShown())
        m_aroundMarketVC->refreshAroundMarketData(m_stockItem);
    m_delayTipsBtn->setVisible(CommonTools::isDelayMarketStockType(m_marketType, m_stockType));
    layoutHeader();
    // While the book is hidden it must not join the moment; showEvent joins with the current code
    // later.
    if (m_observing)
        followSharedMoment(true);
}

// Empties the book and resets the header to placeholders, but touches neither the subscriptions
// nor m_closePrice; callers take care of those.
void QVFiveLevVC::initData()
{
    m_sellDataArray.clear();
    m_buyDataArray.clear();
    if (stripShown())
        m_aroundMarketVC->refreshAroundMarketData(m_stockItem);
    const QColor stop = qv::themeColor(QStringLiteral("kTheme_main_stop"));
    for (QLabel* l : {m_price, m_zdTxt, m_zdfTxt}) {
        l->setText(QStringLiteral("--"));
        l->setStyleSheet(QStringLiteral("color:%1;").arg(stop.name()));
    }
    reloadRows();
}

// Starts one complete round: old subscriptions off, base quote asked, level snapshot asked, level
// pushes on. The statistics topic is not opened here but in reqStockHqBaseInfoCallBack, because it
// needs the quote's answer.
void QVFiveLevVC::requestStockInfo()
{
    // Cancelling first makes the method repeatable, so openings, session changes and reloads can
    // call it without stacking subscriptions.
    unSubscribe();
    if (!m_stockItem)
        return;
    // The book's own base quote is always the regular-session detail quote (66), in every session.
    if (!m_stockItem->securityCode().isEmpty() && !m_stockItem->dataType().isEmpty())
        m_dataReq->requestStockMarketDealingInfo(&*m_stockItem);
    m_feed->setStockItem(*m_stockItem);
    if (m_feed->supportAutoRefresh()) {
        m_feed->reqForLevelData();
        // Subscribed at once: pushes fill the book even when the snapshot fails.
        if (m_feed->supportPush()) {
            m_feed->reqOrderTradeLvlData();
            // Remembers that the topic was asked before the push connection was ready, so that
            // subscribeDroppedOffline asks for it again once it is.
            m_pushAskedOffline = !QVSocketManager::shareSocketManager().hqPushInited();
        }
    }
}

// Repeats subscriptions made while the push connection was not ready. The flag is cleared first,
// so one late connection leads to one repetition, and each topic is cancelled before it is asked
// again.
void QVFiveLevVC::subscribeDroppedOffline()
{
    if (!m_pushAskedOffline || !QVSocketManager::shareSocketManager().hqPushInited())
        return;
    m_pushAskedOffline = false;
    if (m_feed->isSubscribed()) {
        m_feed->unSubscribeTradeLvlData();
        m_feed->reqOrderTradeLvlData();
    }
    if (m_orderedItem) {
        reqUnorderStock();
        reqOrderStockInfo();
    }
}

// The mask is read bit by bit and bit 1 wins: a mask of 3 runs the full reload only, while a mask
// of 2 runs the US handling.
void QVFiveLevVC::hqPermissionSwitch(qint64 mask)
{
    if (!m_stockItem || !CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, m_marketType, m_stockType))
        return;
    if (mask & 1)
        reloadData();
    else if (mask & 2)
        usStockLimitsSetAction();
}

// Without push support in the current session the book is emptied and nothing is asked, so no
// frozen levels stay on screen; the header keeps its last quote. Otherwise a full round starts.
void QVFiveLevVC::reloadData()
{
    if (m_stockItem && !KLineCommon::supportHQPush(*m_stockItem, FiveLevFeed::sessionState())) {
        m_feed->unSubscribeTradeLvlData();
        reqUnorderStock();
        m_sellDataArray.clear();
        m_buyDataArray.clear();
        reloadRows();
        return;
    }
    requestStockInfo();
}

void QVFiveLevVC::usStockLimitsSetAction()
{
    if (m_marketType != 2 || CommonTools::isUSFuturesType(m_stockType) || !m_stockItem)
        return;
    // Comes first because setAfterBeforeUI and the branch below both ask the feed what it
    // supports; with the old abilities they would choose the old layout.
    m_feed->refreshAbilities();
    setAfterBeforeUI();
    const bool hasCode = !m_stockItem->securityCode().isEmpty() && !m_stockItem->dataType().isEmpty();
    if (UserModel::currentUser().marketPermission().displayUSMarket || m_feed->supportUSOverNight()) {
        if (m_aroundMarketVC)
            m_aroundMarketVC->refreshAroundMarketData(m_stockItem);
        // Only the snapshot is asked here. If pushes are off, applySnapshot subscribes them again
        // when the answer arrives.
        m_feed->reqForLevelData();
        if (hasCode)
            m_dataReq->requestStockMarketDealingInfo(&*m_stockItem);
        return;
    }
    if (m_aroundMarketVC)
        m_aroundMarketVC->refreshAroundMarketData(std::nullopt);
    // Without the right to US quotes the levels and both push topics go.
    m_feed->unSubscribeTradeLvlData();
    reqUnorderStock();
    m_sellDataArray.clear();
    m_buyDataArray.clear();
    reloadRows();
    // The header keeps a base quote.
    if (hasCode)
        m_dataReq->requestStockMarketDealingInfo(&*m_stockItem);
}

// Puts the book back to having no security. The subscriptions are cancelled before the items are
// cleared, since cancelling still needs to know the security. reloadRows then reports an empty
// code to its listeners.
void QVFiveLevVC::emptyDataReload()
{
    m_feed->unSubscribeTradeLvlData();
    reqUnorderStock();
    m_feed->clearStockItem();
    m_stockItem.reset();
    m_stockEntity.reset();
    initData();
    setAfterBeforeUI();
}

// One round of the periodic refresh, which fills gaps rather than reloading everything: the level
// snapshot is asked only until one has arrived, as pushes carry on from there.
void QVFiveLevVC::refreshDataAction()
{
    if (!m_stockItem)
        return;
    if (stripShown())
        m_aroundMarketVC->refreshAroundMarketData(m_stockItem);
    if (!m_feed->supportAutoRefresh())
        return;
    const bool hasCode = !m_stockItem->securityCode().isEmpty() && !m_stockItem->dataType().isEmpty();
    // A base quote no push keeps fresh is asked again on every round.
    if (hasCode && (!m_reqBaseDataSuccess || !KLineCommon::supportHQPush(*m_stockItem)))
        m_dataReq->requestStockMarketDealingInfo(&*m_stockItem);
    // In market 2 a user without US quote rights would otherwise ask for the levels on every round
    // while the first snapshot is outstanding.
    if (!m_reqLevDataSuccess
        && !(m_marketType == 2 && !UserModel::currentUser().marketPermission().displayUSMarket))
        m_feed->reqForLevelData();
}

// Receives the base quote, takes the reference price from it, draws the header and opens the
// statistics topic. An answer for a security the user has already left is recognised by its code
// and dropped.
void QVFiveLevVC::reqStockHqBaseInfoCallBack(const QVStockModel* model)
{
    if (!model || !m_stockItem || model->securityCode() != m_stockItem->securityCode())
        return;
    // A private copy, because pushCallback writes later pushes into it. The new object also makes
    // the weak pointer of a postponed header draw expire, which does no harm as the header is
    // drawn below.
    m_stockEntity = std::make_shared<QVStockModel>(*model);
    changeValueBitConut(*m_stockEntity, m_marketType, m_stockType);
    m_reqBaseDataSuccess = true;
    // Futures of the US and Singapore take the previous settlement as their reference.
    const bool settles = CommonTools::isUSFuturesType(m_stockType) || CommonTools::isSingapFuturesType(m_stockType);
    const QString pre = settles ? model->preSettle() : model->preClosePrice();
    // A missing reference becomes 0, which the arrow logic in reloadPrice treats as unknown.
    m_closePrice = pre.isEmpty() ? 0 : double(float(qv::textDoubleValue(pre)));
    reloadPrice(*m_stockEntity);
    // A filled m_orderedItem means the topic is already open; refreshed quotes pass here again and
    // must not subscribe a second time.
    if (!m_orderedItem && KLineCommon::supportHQPush(*m_stockItem, FiveLevFeed::sessionState()))
        reqOrderStockInfo();
}

// Rewrites price and change with the same number of decimals. floatPriceToString reports the count
// it used through the last argument: if it gives 2, a change of "0.1" becomes "0.10" to match a
// price such as "12.30".
void QVFiveLevVC::changeValueBitConut(QVStockModel& model, int marketType, int stockType)
{
    // A missing price or change stays missing (the header shows "--").
    if (model.lastPrice().isEmpty())
        return;
    qint64 decimals = 3;
    model.setLastPrice(KLineCommon::floatPriceToString(qv::textDoubleValue(model.lastPrice()), marketType, stockType,
                                                       model.securityCode(), &decimals));
    if (!model.highAndLow().isEmpty())
        model.setHighAndLow(QString::asprintf("%.*f", int(decimals), qv::textDoubleValue(model.highAndLow())));
}

// Writes the header and then redraws the rows, whose colours depend on the reference that may have
// arrived with this quote. Sign and colour follow the change, while the arrow compares the last
// price with m_closePrice.
void QVFiveLevVC::reloadPrice(const QVStockModel& model)
{
    if (!m_stockItem || model.securityCode() != m_stockItem->securityCode())
        return;
    ++m_headerRedraws;
    const QString last = model.lastPrice();
    const QString change = model.highAndLow();
    const QString changePct = model.highAndLowLimited();
    // A Hong Kong warrant on its listing day counts as unchanged, so its header takes the neutral
    // colour and shows "0.00" and "0.00%".
    const double chg = m_isHKWarrantTodayListing ? 0.0 : qv::textDoubleValue(change);
    // The sign comes from the change for both texts: a change of "1.20" with a percentage of "2.5"
    // gives "+1.20" and "+2.5%". Negative texts are expected to bring their own minus, and a plus
    // already there is not doubled.
    auto signedText = [chg](const QString& text) {
        if (text.isEmpty())
            return QStringLiteral("--");
        if (chg == 0)
            return QStringLiteral("0.00");
        return chg > 0 && !text.startsWith(u'+') ? u'+' + text : text;
    };
    const QString changeText = signedText(change);
    QString pctText = signedText(changePct);
    if (pctText != u"--" && !pctText.endsWith(u'%'))
        pctText += u'%';
    QString arrow;
    const double lastValue = qv::textDoubleValue(last);
    if (m_closePrice > 0 && lastValue > m_closePrice)
        arrow = QStringLiteral("↑");
    else if (m_closePrice > 0 && lastValue < m_closePrice)
        arrow = QStringLiteral("↓");
    const QString priceText =
        last.isEmpty() ? QStringLiteral("--")
                       : qv::TradeBookRows::priceText(last, m_marketType, m_stockType, m_stockItem->securityCode()) + arrow;
    const QColor color = qv::themeColor(chg > 0   ? QStringLiteral("kTheme_main_rise")
                                        : chg < 0 ? QStringLiteral("kTheme_main_fall")
                                                  : QStringLiteral("kTheme_main_stop"));
    // With the strip showing, m_price is hidden and the labels change roles: m_zdTxt carries the
    // price and m_zdfTxt the change and percentage together. Code that reads these labels has to
    // check stripShown first.
    if (stripShown()) {
        m_zdTxt->setText(priceText);
        m_zdfTxt->setText(QStringLiteral("%1 %2").arg(changeText, pctText));
    } else {
        m_price->setText(priceText);
        m_zdTxt->setText(changeText);
        m_zdfTxt->setText(pctText);
    }
    for (QLabel* l : {m_price, m_zdTxt, m_zdfTxt})
        l->setStyleSheet(QStringLiteral("color:%1;").arg(color.name()));
    // Comes after the texts are set, because the layout measures them to choose fonts and widths.
    layoutHeader();
    reloadRows();
}

// Opens the statistics topic for the security of the base quote. The observer is added before the
// subscription goes out, so the first push already finds its receiver.
void QVFiveLevVC::reqOrderStockInfo()
{
    if (!m_stockEntity || m_stockEntity->securityCode().isEmpty() || m_stockEntity->dataType().isEmpty())
        return;
    if (!QVSocketManager::shareSocketManager().hqPushInited())
        m_pushAskedOffline = true;
    // Keeps what was subscribed apart from m_stockItem, so the same topic can be cancelled after
    // the book has moved on. Its presence also marks the topic as open.
    m_orderedItem = QVStockItem::itemWithCode(m_stockEntity->securityCode(), m_stockEntity->name(),
                                              m_stockEntity->dataType());
    // Grey-market securities get their pushes under type 20, others under type 0; the topic itself
    // is the same.
    const bool grey = KLineCommon::isGreyMarketStock(m_orderedItem->securityCode());
    QVSocketNotifyCenter::defaultCenter().addObserver(this, [this](const QVNotification& n) { pushCallback(n); },
                                                      pushName(grey ? 20 : 0));
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(
        0, QStringLiteral("11"), topicParameters(*m_orderedItem), CommonTools::generalRequestID(this), this);
}

// Cancels the statistics topic and any postponed header draw. It may be called at any time:
// without an open topic only the delay is cancelled.
void QVFiveLevVC::reqUnorderStock()
{
    m_baseDelayObj.cancelDelayAction();
    if (!m_orderedItem)
        return;
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    // Both names are removed, so the method need not know whether the security was a grey-market
    // one when it was subscribed.
    center.removeObserver(this, pushName(0));
    center.removeObserver(this, pushName(20));
    if (!m_orderedItem->securityCode().isEmpty() && !m_orderedItem->dataType().isEmpty())
        QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
            0, QStringLiteral("11"), topicParameters(*m_orderedItem), CommonTools::generalRequestID(this), this);
    m_orderedItem.reset();
}

// Merges a statistics push into m_stockEntity and draws the header no more often than the
// configured frequency. The merge happens before the time check, so a postponed draw shows the
// latest values and no push is lost.
void QVFiveLevVC::pushCallback(const QVNotification& note)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(note);
    StatisticsNotify push;
    if (!any || !any->UnpackTo(&push) || !m_stockEntity || !m_orderedItem || !m_stockItem)
        return;
    const QString code = QString::fromStdString(push.stockcode());
    if (code != m_stockItem->securityCode())
        return;
    KLineCommon::parsePushStockInfo(push, m_stockEntity.get());
    changeValueBitConut(*m_stockEntity, m_marketType, m_stockType);
    const double interval = QVClientConfig::shareClientConfig().pushFrequencyNum();
    const qint64 elapsedMs = m_baseDelayObj.date().msecsTo(m_baseDelayObj.now());
    // With an interval of 0.5 s, a push 200 ms after the stored date is postponed, while one 500
    // ms after it is drawn at once.
    if (elapsedMs < qint64(interval * 1000)) {
        // The postponed block must not keep an old quote alive: once m_stockEntity has been
        // replaced or reset, the lock fails and nothing is drawn. The code check guards the same
        // thing by content.
        std::weak_ptr<QVStockModel> entity = m_stockEntity;
        QPointer<QVFiveLevVC> self(this);
        m_baseDelayObj.setBackBlock([self, entity, code](const std::shared_ptr<void>&) {
            const auto e = entity.lock();
            if (self && e && e->securityCode() == code)
                self->reloadPrice(*e);
        });
        m_baseDelayObj.beginDelayAction(interval);
        return;
    }
    // A postponed draw would only repeat what is drawn now, so it is cancelled before the date
    // moves on.
    m_baseDelayObj.cancelDelayAction();
    m_baseDelayObj.setDate(m_baseDelayObj.now());
    reloadPrice(*m_stockEntity);
}

// State 1 shows no strip, and state -3 is left to disPlayUSOverNightView when the feed supports
// overnight trading. Without that support, state -3 still counts here as long as supportBfAft
// holds.
bool QVFiveLevVC::disPlayBfAftView() const
{
    const qint64 state = FiveLevFeed::sessionState();
    return m_feed->supportBfAft() && state != 1 && !(state == -3 && m_feed->supportUSOverNight());
}

bool QVFiveLevVC::disPlayUSOverNightView() const
{
    return m_feed->supportUSOverNight() && FiveLevFeed::sessionState() == -3;
}

// Asks for the explicit hidden flag, so layout and texts are already right while the ticket is
// still off screen.
bool QVFiveLevVC::stripShown() const
{
    return m_aroundMarketVC && !m_aroundMarketVC->isHidden();
}

// Chooses between the plain header and the one with the extended-session strip. It only switches
// and lays out; callers that change the security refresh the strip's data themselves.
void QVFiveLevVC::setAfterBeforeUI()
{
    const bool usStock = m_tradeType == 2 && m_stockItem && !CommonTools::isUSFuturesType(m_stockType);
    // The price label is shown again first, so both early returns leave the plain header complete;
    // only the strip path hides it.
    m_price->show();
    if (!usStock) {
        if (m_aroundMarketVC)
            m_aroundMarketVC->hide();
        layoutHeader();
        return;
    }
    m_isPrePostDeal = FiveLevFeed::sessionState();
    if (!disPlayBfAftView() && !disPlayUSOverNightView()) {
        if (m_aroundMarketVC)
            m_aroundMarketVC->hide();
        layoutHeader();
        return;
    }
    // The strip is created on first need and then only hidden and shown. The raw pointer is taken
    // over by the Qt parent set below, which deletes it.
    if (!m_aroundMarketVC) {
        m_aroundMarketVC = QVAroundMarketVC::creatAroundMarketWithStockItem(*m_stockItem).release();
        m_aroundMarketVC->setParent(this);
        m_aroundMarketVC->setPermissinoFlag(true);
    }
    // setParent leaves a widget hidden, so the explicit show is needed for a new strip as well as
    // for a reused one.
    m_aroundMarketVC->show();
    // A strip created later would lie above its older siblings; this keeps the tip button on top
    // and clickable.
    m_aroundMarketVC->stackUnder(m_delayTipsBtn);
    m_price->hide();
    layoutHeader();
}

// Places the header labels for the current width and texts, so it has to run after a change of
// either, and after the strip or the tip button is shown or hidden.
void QVFiveLevVC::layoutHeader()
{
    const int w = width();
    QFont small = font();
    qv::setFontPixels(small, 13);
    if (stripShown()) {
        m_aroundMarketVC->setGeometry(0, 0, w, 15);
        // The price, then the change and change % in one line beside it: a narrow book writes
        // them smaller rather than cut, the change first, down to 9 points, then the price.
        const int tipRoom = m_delayTipsBtn->isHidden() ? 0 : 19;
        QFont big = font();
        big.setWeight(QFont::DemiBold);
        QFont pct = font();
        int priceW = 0, pctX = 0, room = 0, pctTextW = 0;
        // For each price size the change is tried at 12, 11, 10 and 9 points before the price
        // shrinks. At width 160 with the tip shown and a price 70 wide, priceW is 72, pctX is 86
        // and 51 points remain: a change 60 wide at 12 points is tried smaller until it fits.
        for (const double pricePoints : {16.0, 15.0, 14.0, 13.0}) {
            qv::setFontPixels(big, pricePoints);
            m_zdTxt->setFont(big);
            // The price may take at most half the width, but that limit never falls below 60
            // points: at width 160 it is 80, at width 100 it is 60.
            priceW = std::min(m_zdTxt->fontMetrics().horizontalAdvance(m_zdTxt->text()) + 2, std::max(60, w / 2));
            pctX = 8 + priceW + 6;
            room = std::max(0, w - pctX - 4 - tipRoom);
            for (const double points : {12.0, 11.0, 10.0, 9.0}) {
                qv::setFontPixels(pct, points);
                m_zdfTxt->setFont(pct);
                pctTextW = m_zdfTxt->fontMetrics().horizontalAdvance(m_zdfTxt->text()) + 2;
                if (pctTextW <= room)
                    break;
            }
            // The inner break leaves only the loop over the change sizes; this one keeps the price
            // at the largest size that worked. If no pair fits, the smallest sizes stay and the
            // change is cut to the room left.
            if (pctTextW <= room)
                break;
        }
        m_zdTxt->setGeometry(8, 17, priceW, 24);
        const int pctW = std::min(pctTextW, room);
        m_zdfTxt->setGeometry(pctX, 21, pctW, 18);
        placeDelayTip();
        return;
    }
    m_zdTxt->setFont(small);
    m_zdfTxt->setFont(small);
    const bool futures = m_tradeType == 3;
    const int priceTop = futures ? kFuturesPriceTop : 2;
    // The change line starts at 24 in the plain header and at 38 on the futures ticket (8 + 22 +
    // 8). It is 18 high, so it ends at 42 or 56, just above the first row.
    const int zdTop = priceTop + 22 + (futures ? kFuturesChangeDrop : 0);
    m_price->setGeometry(8, priceTop, w - 16, 22);
    // Measured after setFont, since the size hint depends on the font. The minimum of 50 keeps the
    // percentage from jumping left when the text is only "--".
    const int zdW = std::max(50, m_zdTxt->sizeHint().width());
    m_zdTxt->setGeometry(8, zdTop, zdW, 18);
    const int pctW = std::max(50, m_zdfTxt->sizeHint().width());
    m_zdfTxt->setGeometry(8 + zdW + 8, zdTop, pctW, 18);
    placeDelayTip();
}

void QVFiveLevVC::placeDelayTip()
{
    // 5 points after the change %, centred on it.
    const QRect pct = m_zdfTxt->geometry();
    // QRect::right() is the last column inside the rectangle, hence the extra 1 before the gap of
    // 5. For a label at y 24 and 18 high the centre is 32, so the 14-point button starts at 26.
    m_delayTipsBtn->setGeometry(pct.right() + 1 + 5, pct.center().y() - 6, 14, 14);
}

// The warrant flag depends on market and type, so m_marketType and m_stockType must already be
// those of the current security.
void QVFiveLevVC::setIsTodayListing(bool isTodayListing)
{
    m_isTodayListing = isTodayListing;
    m_isHKWarrantTodayListing = isTodayListing && m_marketType == 0 && CommonTools::isWarrantType(m_stockType);
}

// Takes a level snapshot: listing flag, reference price, then both sides. Flag and reference are
// set before the redraw because the rows take their colours from them.
void QVFiveLevVC::applySnapshot(const HqLevelListDataResponse& answer)
{
    // A flag text reads true for a leading non-zero digit or a leading T or Y.
    const QString listing = QString::fromStdString(answer.istodaylisting()).trimmed();
    const QChar first = listing.isEmpty() ? QChar() : listing.at(0).toUpper();
    // So "1", "true" and "Y" count as listed today, while "0", "false" and an empty text do not.
    setIsTodayListing(listing.toInt() != 0 || first == u'T' || first == u'Y');
    // An answer without a previous close keeps the reference the base quote gave: a reference of
    // 0 would draw every level as a rise.
    const QString preClose = QString::fromStdString(answer.precloseprice());
    if (!preClose.isEmpty())
        m_closePrice = double(float(qv::textDoubleValue(preClose)));
    m_sellDataArray = levelsOf(answer.data().asklevellist());
    m_buyDataArray = levelsOf(answer.data().bidlevellist());
    // Goes through the same time limit as the pushes, so a snapshot right after a redraw may
    // appear a moment later.
    limitRefreshTableView(WholeBook);
    m_reqLevDataSuccess = true;
    // A snapshot asked again on its own (rights regained, the periodic refresh) brings the pushes
    // back too.
    if (!m_feed->isSubscribed() && m_feed->supportPush())
        m_feed->reqOrderTradeLvlData();
}

// Replaces one whole side with the push, up to five levels; a push without levels empties that
// side. The data is stored at once and only the drawing may wait, so a later redraw shows the
// newest state.
void QVFiveLevVC::applyPush(bool isBuySide, const OrderBookFullNotify& push)
{
    QList<qv::TradeBookRows::Level> levels;
    for (const auto& item : push.orderbookitemnotifylist()) {
        if (levels.size() >= 5)
            break;
        const double quantity = qv::textDoubleValue(QString::fromStdString(item.quantity()));
        // The cast drops any fraction before the unit text is made: "1500.7" is treated as 1500.
        levels.append({QString::fromStdString(item.price()), CommonTools::convertUnitNumberToString(qint64(quantity))});
    }
    (isBuySide ? m_buyDataArray : m_sellDataArray) = levels;
    if (m_moment.joined()) {
        // Drawn with the other books of the security, from the same moment.
        (isBuySide ? m_hasPushedBuyData : m_hasPushedSellData) = true;
        (isBuySide ? m_bidWaiting : m_askWaiting) = true;
        m_moment.tick()->sidePushed(m_moment.member(), isBuySide, QString::fromStdString(push.sourcetime()));
        return;
    }
    // The server sends a book's two sides one after the other: the side that follows the other's
    // push is of the same moment, drawn at once when that one was (else with it, at the redraw).
    const int kind = isBuySide ? BidPushed : AskPushed;
    const bool partner = m_openSide >= 0 && m_openSide != kind;
    // m_openSide is the side still waiting for its partner, or -1. An ask push sets it to
    // AskPushed; a bid push after it is the partner and sets it back to -1. Two ask pushes in a
    // row leave the ask waiting.
    m_openSide = partner ? -1 : kind;
    if (partner && !m_delayRefreshModel.isDelaying()) {
        (isBuySide ? m_hasPushedBuyData : m_hasPushedSellData) = true;
        redrawTable(kind);
        return;
    }
    limitRefreshTableView(kind);
}

// Draws at once when the interval since the last direct draw has passed, and otherwise arms the
// delay. The pushed flags are set before that choice, so a delayed redraw knows of both sides even
// though its block carries just one kind.
void QVFiveLevVC::limitRefreshTableView(int kind)
{
    if (kind == BidPushed)
        m_hasPushedBuyData = true;
    else if (kind == AskPushed)
        m_hasPushedSellData = true;
    const double interval = FiveLevFeed::pushInterval(0.35);
    const qint64 elapsedMs = m_delayRefreshModel.date().msecsTo(m_delayRefreshModel.now());
    // If the interval is 0.35 s, a push 400 ms after the last direct draw is drawn now, and one
    // after 100 ms waits.
    if (elapsedMs >= qint64(interval * 1000)) {
        // An armed timer stays armed: it still redraws when it fires.
        m_delayRefreshModel.setDate(m_delayRefreshModel.now());
        redrawTable(kind);
        return;
    }
    QPointer<QVFiveLevVC> self(this);
    m_delayRefreshModel.setBackBlock([self, kind](const std::shared_ptr<void>&) {
        if (self)
            self->redrawTable(kind);
    });
    m_delayRefreshModel.beginDelayAction(interval);
}

// Redraws five rows when only one side has changed and all ten otherwise. If an ask push arms the
// delay and a bid push arrives before it fires, the other side's flag is set, so both halves are
// drawn whichever kind was passed.
void QVFiveLevVC::redrawTable(int kind)
{
    ++m_tableRedraws;
    if (kind == AskPushed && !m_hasPushedBuyData) {
        m_hasPushedSellData = false;
        reloadRows(0, 4);
        return;
    }
    if (kind == BidPushed && !m_hasPushedSellData) {
        m_hasPushedBuyData = false;
        reloadRows(5, 9);
        return;
    }
    // A whole-book redraw leaves the flags set, so a delayed side redraw that follows can still
    // find both sides marked and draw all ten rows.
    if (kind != WholeBook)
        m_hasPushedBuyData = m_hasPushedSellData = false;
    reloadRows();
}

// Sets both sides directly and draws without any time limit. Shorter lists are fine: rows without
// a level show "--".
void QVFiveLevVC::setLevels(const QList<qv::TradeBookRows::Level>& asks, const QList<qv::TradeBookRows::Level>& bids)
{
    m_sellDataArray = asks.mid(0, 5);
    m_buyDataArray = bids.mid(0, 5);
    reloadRows();
}

bool QVFiveLevVC::showsSecurity(const QString& securityCode) const
{
    return m_stockItem && !securityCode.isEmpty() && securityCode == m_stockItem->securityCode();
}

// Adds up the quantities of the levels that have a row, not all that are stored, so the sums match
// what the user sees. On false the outputs stay untouched; on true their total is above 0, so a
// share can be computed from it.
bool QVFiveLevVC::shownQuantities(const QString& securityCode, double* bid, double* ask) const
{
    if (!showsSecurity(securityCode))
        return false;
    double bids = 0, asks = 0;
    for (int r = 0; r < int(m_cells.size()); ++r) {
        const bool askRow = qv::TradeBookRows::isAskRow(r);
        const int idx = qv::TradeBookRows::levelIndex(r, m_marketType, int(m_sellDataArray.size()),
                                                      int(m_buyDataArray.size()));
        if (idx >= 0)
            (askRow ? asks : bids) += qv::levelQuantity(askRow ? m_sellDataArray.at(idx).quantity
                                                                : m_buyDataArray.at(idx).quantity);
    }
    if (bids + asks <= 0)
        return false;
    *bid = bids;
    *ask = asks;
    return true;
}

void QVFiveLevVC::reloadRows(int first, int last)
{
    m_lastReloadedRows = {first, last};
    // Taken over both sides even when five rows are drawn, so ask and bid bars are measured on one
    // scale.
    m_maxQuantity = qv::TradeBookRows::maxQuantity(m_sellDataArray, m_buyDataArray);
    const QString sellWord = QVLocalizedString("卖");
    const QString buyWord = QVLocalizedString("买");
    const QString code = m_stockItem ? m_stockItem->securityCode() : QString();
    for (int r = first; r <= last; ++r) {
        QVFiveLevelCell* cell = m_cells[size_t(r)];
        const bool ask = qv::TradeBookRows::isAskRow(r);
        cell->setDefBgColor(qv::themeColor(r == 4   ? QStringLiteral("kTheme_level_sell1_bg")
                                           : r == 5 ? QStringLiteral("kTheme_level_buy1_bg")
                                           : ask    ? QStringLiteral("kTheme_level_sell_bg")
                                                    : QStringLiteral("kTheme_level_buy_bg")));
        cell->setBarColor(qv::themeColor(ask ? QStringLiteral("kTheme_levelNumBg_sell_special")
                                             : QStringLiteral("kTheme_levelNumBg_buy_special")));
        const QString label = qv::TradeBookRows::label(r, sellWord, buyWord);
        const int idx = qv::TradeBookRows::levelIndex(r, m_marketType, int(m_sellDataArray.size()),
                                                      int(m_buyDataArray.size()));
        // A row without a level is reset completely, bar included; otherwise the bar of an earlier
        // level would stay behind the "--".
        if (idx < 0) {
            cell->setTexts(label, QStringLiteral("--"), QStringLiteral("--"));
            cell->setPriceColor(qv::themeColor(QStringLiteral("kTheme_t_main")));
            cell->setBarWidth(0);
            continue;
        }
        const qv::TradeBookRows::Level& level = ask ? m_sellDataArray.at(idx) : m_buyDataArray.at(idx);
        const QString price = qv::TradeBookRows::priceText(level.price, m_marketType, m_stockType, code);
        cell->setTexts(label, price, level.quantity);
        cell->setPriceFontSize(qv::TradeBookRows::priceFontSize(price));
        // Each level is compared with the reference rather than with the last price. A Hong Kong
        // warrant on its listing day is drawn neutral, as in the header.
        const int trend = m_isHKWarrantTodayListing ? 0 : qv::TradeBookRows::priceTrend(level.price, m_closePrice);
        cell->setPriceColor(qv::themeColor(trend > 0   ? QStringLiteral("kTheme_main_rise")
                                           : trend < 0 ? QStringLiteral("kTheme_main_fall")
                                                       : QStringLiteral("kTheme_main_stop")));
        // The best ask of the one-level layout keeps two points more clear of its quantity.
        const bool oneLevel = m_marketType == 2 || m_marketType == 3;
        // In markets 2 and 3 row 4 loses two points of bar room: 100 available become 98, and the
        // widest bar ends there.
        const int available = cell->availableBarWidth() - (oneLevel && r == 4 ? 2 : 0);
        cell->setBarWidth(qv::TradeBookRows::barWidth(available, level.quantity, m_maxQuantity));
    }
    // Sent after the cells are updated, also for a redraw of one side or a resize, so listeners
    // can ask shownQuantities for values that match the screen. The code is empty when no security
    // is set.
    QVNotificationCenter::defaultCenter().postNotification(qv::kShownBookLevelsChangedNotification, this,
                                                           {{QStringLiteral("securityCode"), code}});
}

// Turns a click on a row into data for the order ticket. Clicks on rows showing "--" have no level
// and are ignored.
void QVFiveLevVC::fiveLevClickAction(QVFiveLevelCell* cell, bool isBuyLev, bool isClickprice)
{
    const int row = cell->objectName().toInt();
    const int idx = qv::TradeBookRows::levelIndex(row, m_marketType, int(m_sellDataArray.size()),
                                                  int(m_buyDataArray.size()));
    if (idx < 0 || !m_stockItem)
        return;
    const qv::TradeBookRows::Level& level = isBuyLev ? m_sellDataArray.at(idx) : m_buyDataArray.at(idx);
    qv::FiveLevFillData fill;
    fill.stockItem = *m_stockItem;
    // The price is passed as the server sent it, not as the formatted text in the cell.
    fill.price = level.price;
    fill.isBuyLev = !isBuyLev; // a bid level
    fill.isClickPrice = isClickprice;
    // A click on the price fills the price only, so the number stays empty; a click elsewhere also
    // hands over the level's quantity.
    fill.number = isClickprice ? QString() : qv::TradeBookRows::fillNumber(level.quantity);
    if (auto* d = m_delegate.get())
        d->fiveLevClickCell(this, *m_stockItem, fill);
}

bool QVFiveLevVC::eventFilter(QObject* watched, QEvent* event)
{
    // A single click on a row (the second press of a double click comes as a double-click event).
    if (event->type() == QEvent::MouseButtonPress && qobject_cast<QVFiveLevelCell*>(watched))
        if (auto* d = m_delegate.get())
            d->fiveLevMouseDownClick();
    // The event is not consumed, so the cell still handles the press and can report its level
    // afterwards.
    return QWidget::eventFilter(watched, event);
}

void QVFiveLevVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutHeader();
    const bool futures = m_tradeType == 3;
    const int rowH = futures ? kFuturesRowHeight : kRowHeight;
    // The futures rows start at 58 (44 + 8 - 2 + 8) and end at 268; those of the other tickets
    // start at 44 and end at 264.
    const int top = futures ? kHeaderHeight + kFuturesPriceTop - 2 + kFuturesChangeDrop : kHeaderHeight;
    for (int r = 0; r < qv::TradeBookRows::kRows; ++r)
        m_cells[size_t(r)]->setGeometry(0, top + r * rowH, width(), rowH);
    // Bar widths are computed from the cells' width, so the rows are drawn again once the new
    // geometry is set.
    reloadRows();
}

void QVFiveLevVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The colour is looked up on every paint, so the background follows a theme change with the
    // next repaint.
    p.fillRect(rect(), qv::themeColor(QStringLiteral("kTheme_kmain_bg")));
}
