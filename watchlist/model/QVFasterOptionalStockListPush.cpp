// The compact watchlist list's pushes: the visible rows, their topic subscriptions, the per-row
// throttle and the writing of a push into the row's shared stock model.
#include "watchlist/model/QVFasterOptionalStockListModel.h"

#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityServices.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/push.pb.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {
namespace wqp = qv::watchlistquotes;

// The [code, data type] pair in which a topic names one security. Subscribing and cancelling both
// build it here, so a cancel names a stock just as its subscription did.
QVariant fasterPushPair(const QVStockModel& m)
{
    return QVariantList{m.securityCode(), m.dataType()};
}

// The pre/after-market change percentage; "0.00" without a previous close (never inf or nan).
QString fasterSessionPercent(float last, float preClose)
{
    if (preClose == 0.0f || !std::isfinite(last) || !std::isfinite(preClose))
        return QStringLiteral("0.00");
    // Works in percent of the previous close: last 10.5 against 10 gives 0.5 / 10 * 100, shown as
    // "5.00". The result is tested again because finite inputs can still leave the number range.
    const double v = double(last - preClose) / double(preClose) * 100.0;
    return std::isfinite(v) ? QString::asprintf("%.2f", v) : QStringLiteral("0.00");
}
} // namespace

// Without a grid the default range is returned, which callers have to read as "no rows". With one,
// the table's own answer is clipped to the rows held now, since the table may still be laid out
// for an earlier list.
qv::marketlist::RowRange QVFasterOptionalStockListModel::visibleStockRange() const
{
    if (!m_grid)
        return {};
    return qv::marketlist::clipVisibleRange(m_grid->rowsInVisibleRect(), m_dataArray.size());
}

QList<QVFasterOptionalStockListModel::Row> QVFasterOptionalStockListModel::getVisibleArray()
{
    // The slice is reused until setVisibleArrChanged(true), so whatever moves or renumbers rows
    // has to raise that flag, or pushes and charts keep serving the old rows. An empty slice is
    // not reused: it is computed again at the next call, for a table not yet laid out.
    if (!m_visibleArrChanged && !m_visibleArray.isEmpty())
        return m_visibleArray;
    const auto range = visibleStockRange();
    if (range.isNone() || range.length <= 0) {
        m_visibleArray.clear();
        return {};
    }
    // A range of location 5 and length 12 yields rows 5 to 16.
    m_visibleArray = m_dataArray.mid(range.location, range.length);
    m_visibleArrChanged = false;
    return m_visibleArray;
}

// Makes a fresh throttle entry for each visible row that supports pushes, then subscribes those
// rows. The charts come last because subscribeFSChartData walks m_subscribeDataArray, which
// subscribeOptionalListInfo fills.
void QVFasterOptionalStockListModel::_subscribeVisibleData()
{
    if (!m_onScreen)
        return;
    const QList<Row> visible = getVisibleArray();
    m_delayModelMap.clear();
    QList<Row> kept;
    for (const Row& row : visible) {
        if (!row)
            continue;
        const StockPtr m = row->stockModel();
        if (!KLineCommon::supportHQPush(*m))
            continue;
        kept << row;
        auto d = std::make_shared<DelayTimeModel>();
        if (m_clock)
            d->setClock(m_clock);
        // The entry keeps a detached copy of the price. The stock model itself is shared and gets
        // overwritten by the push, so it could not serve as the price before it.
        d->setEntityModel(_copyLastPriceModel(*m));
        // With a date this far back the elapsed time exceeds any push interval, so the row's first
        // push is applied at once.
        d->setDate(DelayTimeModel::distantPast());
        m_delayModelMap.insert(m->securityCode(), d);
    }
    subscribeOptionalListInfo(kept);
    subscribeFSChartData();
}

// Sorts the rows by topic in one pass; a stock may go into several. The member lists record what
// was subscribed, and _cancelAllSubscribe builds its cancel requests from them. They are replaced
// here, not extended, so earlier subscriptions have to be cancelled first or their pairs are
// forgotten.
void QVFasterOptionalStockListModel::subscribeOptionalListInfo(const QList<Row>& rows)
{
    if (rows.isEmpty())
        return;
    m_subscribeDataArray.clear();
    m_preOrAfSubsDataArray.clear();
    m_usOverNightSubsDataArray = Stocks();
    QVariantList regular, bfAf, grey, overnight;
    for (const Row& row : rows) {
        const StockPtr m = row->stockModel();
        const QVariant pair = fasterPushPair(*m);
        if (KLineCommon::supportHQPush(*m)) {
            regular << pair;
            m_subscribeDataArray << m;
            if (KLineCommon::supportBeforeAfter(m->marketType(), m->stockType())) {
                bfAf << pair;
                m_preOrAfSubsDataArray << m;
            }
        }
        // The grey pairs are not sent anywhere; they only decide whether to listen for grey-market
        // pushes.
        if (KLineCommon::isGreyMarketStock(m->securityCode()))
            grey << pair;
        if (KLineCommon::isUSOverNightStock(*m)) {
            overnight << pair;
            m_usOverNightSubsDataArray << m;
        }
    }
    if (!regular.isEmpty())
        reorderStockInfoWithTopicID(QStringLiteral("11"), kPushRegular, regular, 0);
    if (!bfAf.isEmpty())
        reorderStockInfoWithTopicID(QStringLiteral("23"), kPushBfAf, bfAf, 1);
    if (!overnight.isEmpty())
        reorderStockInfoWithTopicID(QStringLiteral("35"), kPushOvernight, overnight, 2);
    if (!grey.isEmpty())
        reqOrderGreyMarket();
}

// The push type is bound into the handler because the message does not tell which set of fields it
// is meant for. A payload that does not unpack is dropped. The observer is later removed by owner
// and name, so no token is kept.
void QVFasterOptionalStockListModel::listenPush(int notifyType, int pushType)
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this, pushType](const QVNotification& n) {
            const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
            StatisticsNotify push;
            if (any && any->UnpackTo(&push))
                pushCallBack(push, pushType);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, notifyType));
}

void QVFasterOptionalStockListModel::subscribe(bool on, const QString& topic, const QVariantList& pairs)
{
    const QString id = CommonTools::generalRequestID(this);
    // An installed subscriber replaces the socket manager entirely; nothing reaches the connection
    // then.
    if (m_pushSubscriber) {
        m_pushSubscriber(on, topic, pairs, id);
        return;
    }
    if (on)
        QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(0, topic, pairs, id, this);
    else
        QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(0, topic, pairs, id, this);
}

// Listens before subscribing, so that a push sent right after the request already finds its
// handler.
void QVFasterOptionalStockListModel::reorderStockInfoWithTopicID(const QString& topic, int notifyType,
                                                                 const QVariantList& pairs, int pushType)
{
    listenPush(notifyType, pushType);
    subscribe(true, topic, pairs);
}

void QVFasterOptionalStockListModel::reqOrderGreyMarket()
{
    // Grey-market pushes come without a subscription request.
    m_greyListening = true;
    // Push type 0 sends grey-market pushes down the same path as regular ones, into the main price
    // fields.
    listenPush(kPushGrey, 0);
}

// Stops listening before the cancel goes out, so pushes still on their way no longer reach this
// list through this name.
void QVFasterOptionalStockListModel::cancelSubsPushWithTopicID(const QString& topic, const Stocks& stocks, int notifyType)
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(
        this, QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, notifyType));
    QVariantList pairs;
    for (const StockPtr& m : stocks)
        if (m)
            pairs << fasterPushPair(*m);
    subscribe(false, topic, pairs);
}

void QVFasterOptionalStockListModel::_cancelAllSubscribe()
{
    // Has to come first: the chart cancel reads m_subscribeDataArray, which is emptied just below.
    // As the lists are emptied once cancelled, a second call sends no further cancel.
    cancelFSSubscribe();
    if (!m_subscribeDataArray.isEmpty()) {
        QVSocketNotifyCenter::defaultCenter().removeObserver(
            this, QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, kPushGrey));
        m_greyListening = false;
        cancelSubsPushWithTopicID(QStringLiteral("11"), m_subscribeDataArray, kPushRegular);
        m_subscribeDataArray.clear();
    }
    if (!m_preOrAfSubsDataArray.isEmpty()) {
        cancelSubsPushWithTopicID(QStringLiteral("23"), m_preOrAfSubsDataArray, kPushBfAf);
        m_preOrAfSubsDataArray.clear();
    }
    if (!m_usOverNightSubsDataArray.isEmpty()) {
        cancelSubsPushWithTopicID(QStringLiteral("35"), m_usOverNightSubsDataArray, kPushOvernight);
        m_usOverNightSubsDataArray.clear();
    }
}

// Pushes during a scroll are dropped, not queued; the row shows a newer price with the next push
// or quote refresh. A push with neither price nor status has nothing to write.
void QVFasterOptionalStockListModel::pushCallBack(const StatisticsNotify& push, int pushType)
{
    if (m_isScrolling)
        return;
    if (!push.lastprice().empty() || !push.status().empty())
        handlePushCallBackWithNoty(push, pushType);
}

void QVFasterOptionalStockListModel::handlePushCallBackWithNoty(const StatisticsNotify& push, int pushType)
{
    Q_ASSERT_X(wqp::isMainThread(), "handlePushCallBackWithNoty", "pushes are applied on the main thread");
    // No subscribed stocks means the subscriptions were cancelled, so a push arriving late is
    // ignored.
    if (m_subscribeDataArray.isEmpty())
        return;
    const QString code = QString::fromStdString(push.stockcode());
    const Row row = m_stockMap.value(code);
    if (!row)
        return;
    // The map finds the row by code but the grid redraws by position, so a row whose number lies
    // outside the list is left alone.
    const qint64 i = row->listIdx();
    if (i < 0 || i >= m_dataArray.size())
        return;
    // The configured interval in seconds, but not under the minimum: 0.1 becomes 0.3, while 1
    // stays 1.
    const double f = std::max(QVClientConfig::shareClientConfig().pushFrequencyNum(), kMinPushIntervalSeconds);
    const std::shared_ptr<DelayTimeModel> d = m_delayModelMap.value(code);
    const QDateTime arrival = now();
    if (d) {
        const double e = double(d->date().msecsTo(arrival)) / 1000.0;
        if (e < f) {
            // The newest push of the interval wins, applied f after the last redraw.
            QPointer<QVFasterOptionalStockListModel> self(this);
            // Held weakly because the row may be gone when the delay ends. The block also checks
            // the model and the row number again, as a reload may have happened in between.
            std::weak_ptr<QVMarketListBlinkModel> weakRow = row;
            d->setBackBlock([self, push, weakRow, pushType, arrival](const std::shared_ptr<void>&) {
                const Row r = weakRow.lock();
                if (!self || !r)
                    return;
                if (r->listIdx() < 0 || r->listIdx() >= self->m_dataArray.size())
                    return;
                self->_setPushObj(push, r, pushType);
                self->applyPush(push, r, arrival);
            });
            // With f = 0.3 and the last stamp 0.1 s before this push, the wait is 0.2 s.
            d->beginDelayAction(f - e);
            return;
        }
        // An older push still waiting would otherwise run after this one and put its outdated
        // price back.
        if (d->isDelaying())
            d->cancelDelayAction();
    }
    _setPushObj(push, row, pushType);
    applyPush(push, row, arrival);
}

void QVFasterOptionalStockListModel::applyPush(const StatisticsNotify&, const Row& row, const QDateTime& stamp)
{
    m_isPush = true;
    ++m_pushRedraws;
    if (m_grid)
        m_grid->reloadRowLimited(row->listIdx());
    // Only now: the redraw above still compares against the price shown before this push.
    const StockPtr m = row->stockModel();
    // The entry may be absent, as the map is rebuilt with the visible rows; the row is then drawn
    // without being throttled.
    if (const std::shared_ptr<DelayTimeModel> d = m_delayModelMap.value(m->securityCode())) {
        d->setEntityModel(_copyLastPriceModel(*m));
        d->setDate(stamp);
    }
}

void QVFasterOptionalStockListModel::_setPushObj(const StatisticsNotify& push, const Row& row, int pushType)
{
    QVStockModel& m = *row->stockModel();
    const QString last = QString::fromStdString(push.lastprice());
    if (pushType == 0) {
        const double x = qv::textDoubleValue(last);
        const double c = qv::textDoubleValue(m.preClosePrice());
        // The previous close is the divisor, and a price of 0 would show as a fall of 100 percent.
        if (x == 0.0 || c == 0.0)
            return;
        // Dividing by the absolute value keeps the sign of the move when the previous close is
        // negative: from -5 to -4 gives 1 / 5, "20.00".
        m.setHighAndLowLimited(QString::asprintf("%.2f", (x - c) / std::fabs(c) * 100.0));
        // The change in the price's own decimals: the row's model is the watchlist's shared one,
        // and its other lists show the text as it stands.
        int decimals = 2;
        // Called for the decimals it reports, not for its text; without a formatter the two
        // decimals stand. A move from 10 to 10.25 reads "0.25" with two decimals and "0.250" with
        // three.
        if (const auto& format = qv::SecurityServices::current()->formatPrice)
            format(x, m.marketType(), m.stockType(), m.securityCode(), &decimals);
        m.setHighAndLow(QString::number(x - c, 'f', std::clamp(decimals, 0, 6)));
        m.setLastPrice(last);
    } else if (pushType == 1) {
        // The client's current session setting, not the push, chooses between the pre-market
        // fields (-1) and the after-market ones (any other value).
        const bool pre = QVClientConfig::shareClientConfig().befAfterMarketType() == -1;
        const QString preClose = QString::fromStdString(push.preclose());
        if (!preClose.isEmpty())
            pre ? m.setBfPreClosePrice(preClose) : m.setAfPreClosePrice(preClose);
        if (!last.isEmpty())
            pre ? m.setBfLastPrice(last) : m.setAfLastPrice(last);
        // Read back from the model, because the push may carry only one of the two values and the
        // other is then the stored one. Last 10.5 over a close of 10 gives change "0.50" and
        // percent "5.00".
        const float l = float(qv::textDoubleValue(pre ? m.bfLastPrice() : m.afLastPrice()));
        const float c = float(qv::textDoubleValue(pre ? m.bfPreClosePrice() : m.afPreClosePrice()));
        const QString change = QString::asprintf("%.2f", double(l - c));
        const QString percent = fasterSessionPercent(l, c);
        if (pre) {
            m.setBfUpsAndDowns(change);
            m.setBfQuoteChange(percent);
        } else {
            m.setAfUpsAndDowns(change);
            m.setAfQuoteChange(percent);
        }
    }
    const QString status = QString::fromStdString(push.status());
    m.setStatus(status);
    m.setStatusDescr(KLineCommon::stockStatusDesc(qv::textLongLongValue(status)));
}

// A new model holding just identity and last price, independent of the shared one, so later writes
// to the shared model leave it as it was.
QVFasterOptionalStockListModel::StockPtr QVFasterOptionalStockListModel::_copyLastPriceModel(const QVStockModel& model)
{
    auto copy = std::make_shared<QVStockModel>();
    copy->initWithCode(model.securityCode(), model.name(), model.dataType());
    copy->setLastPrice(model.lastPrice());
    return copy;
}

void QVFasterOptionalStockListModel::subscribeFSChartData()
{
    if (!m_thumbs.enablePushLogic)
        return;
    for (const StockPtr& m : std::as_const(m_subscribeDataArray))
        if (m)
            m_thumbs.enablePushLogic(m->securityCode());
}

// Walks the list of subscribed stocks, so it has to run while that list is still filled.
void QVFasterOptionalStockListModel::cancelFSSubscribe()
{
    if (!m_thumbs.cancelPushLogic || m_subscribeDataArray.isEmpty())
        return;
    for (const StockPtr& m : std::as_const(m_subscribeDataArray))
        if (m)
            m_thumbs.cancelPushLogic(m->securityCode());
}

void QVFasterOptionalStockListModel::refreshVisibleKlineTimeThumbData()
{
    // Only style 0 reloads charts here; in other styles the call does nothing.
    if (m_currentStyle != 0 || !m_thumbs.reloadVisibleChart)
        return;
    // A security the market no longer lists (its quotes mark it invalid) has no minutes to show:
    // its chart asked once as it first showed and is not asked again at every refresh.
    for (const Row& row : getVisibleArray())
        if (row && row->stockModel() && row->stockModel()->isValid() != u"0")
            m_thumbs.reloadVisibleChart(row->stockModel()->securityCode());
}
