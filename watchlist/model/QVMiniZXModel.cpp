/*
 * Feeds a table from the all group of QVOptionalStocksManager: loadGroupData takes over the list,
 * has the table redrawn, then asks for quotes and subscribes the rows on screen. Quote answers and
 * pushes both write into stock models looked up in that group's stockMap, and cellFor turns a
 * model into text and colour when a cell is asked for. An answer triggers a redraw, a push does
 * not. m_subscribeData remembers the rows of the last subscription, so a cancellation has to come
 * before the next subscription replaces it.
 */
#include "watchlist/model/QVMiniZXModel.h"

#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/member/QVStockRemarkCache.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityDisplayName.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcMiniZX, "qv.watchlist.minizx")

namespace {
namespace wmz = qv::watchlistquotes;

// Gives a borrowed pointer, null when there is no current manager. Callers test it and look it up
// again each time instead of keeping it.
QVOptionalGroupOperateModel* miniZXAllGroup()
{
    QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    return manager ? manager->allGroup().get() : nullptr;
}

// The cast gives null when the user's cache is absent or of another type, so each caller checks
// before reading remarks.
QVStockRemarkCache* miniZXRemarks()
{
    return dynamic_cast<QVStockRemarkCache*>(UserModel::currentUser().stockRemarkCache());
}

QVariant miniZXPair(const QVStockModel& m)
{
    return QVariantList{m.securityCode(), m.dataType()};
}
} // namespace

QVMiniZXModel::QVMiniZXModel(QObject* parent) : QObject(parent)
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification&) { loadGroupData(); }, QVOptionalStocksManager::kQuerySuccess);
}

QVMiniZXModel::~QVMiniZXModel()
{
    // The registered lambdas capture this, so a notification arriving after destruction would call
    // into a dead object.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

void QVMiniZXModel::loadGroupData()
{
    QVOptionalGroupOperateModel* all = miniZXAllGroup();
    // Without an all group the list becomes empty and the table still reloads, so old rows do not
    // stay on screen.
    m_datArray = all ? all->showStockMrr : Stocks();
    if (QVStockRemarkCache* remarks = miniZXRemarks())
        for (const StockPtr& m : std::as_const(m_datArray))
            if (m && m->remarkName().isEmpty()) {
                m->setRemarkName(remarks->stockRemarkName(m->securityCode()));
                m->setRemarkNote(remarks->stockRemarkNote(m->securityCode()));
            }
    // The reload comes before the subscription below because subscribeOptionalList asks the view
    // for its visible rows, which should come from the new list.
    if (reloadTable)
        reloadTable();
    refreshAllStockData();
    // Cancelling first uses the old m_subscribeData; subscribing first would overwrite it and the
    // old rows could no longer be cancelled.
    cancelSubscribeOptionalList();
    subscribeOptionalList();
}

void QVMiniZXModel::refreshAllStock()
{
    // An empty list is loaded again from the group, so a pane opened before the group was filled
    // catches up on a later refresh.
    if (!m_datArray.isEmpty())
        refreshVisibleListDetailData();
    else
        loadGroupData();
}

// Keeps rows that refresh by themselves, plus rows where both last price and change percent are
// empty. A row with a price that does not auto-refresh is left out, while a null row is dropped.
QVMiniZXModel::Stocks QVMiniZXModel::rowsToRequest(const Stocks& rows)
{
    Stocks chosen;
    for (const StockPtr& m : rows)
        if (m && (KLineCommon::supportAutoRefresh(*m) || (m->lastPrice().isEmpty() && m->highAndLowLimited().isEmpty())))
            chosen << m;
    return chosen;
}

void QVMiniZXModel::refreshAllStockData()
{
    requBaseData(rowsToRequest(m_datArray));
}

void QVMiniZXModel::refreshVisibleListDetailData()
{
    requBaseData(rowsToRequest(visibleRows ? visibleRows() : Stocks()));
}

void QVMiniZXModel::requBaseData(const Stocks& stocks)
{
    if (stocks.isEmpty())
        return;
    HqRealTimeQueryDetailRequest request = wmz::detailRequest(stocks);
    // The pane always tells the real-time count: all rows for real-time users.
    const qint64 count = wmz::userReadsRealTimeHK() ? stocks.size() : wmz::realTimeCount(stocks);
    request.set_hkneedrealtimenum(QString::number(count).toStdString());
    // The observer is registered before the request is sent, so the answer finds a listener.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                detailListCallBack(*r);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, wmz::kDetailRequest));
    ++m_requests;
    wmz::send(m_sender, QVSocketManager::Hq, wmz::kDetailRequest, request, CommonTools::generalRequestID(this));
}

void QVMiniZXModel::detailListCallBack(const PBResponse& response)
{
    // Observers are named by request type, not by sender, so answers to other objects' requests of
    // this type can arrive here; the request id tells them apart.
    if (!CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), this))
        return;
    if (response.responsecode() != 0) {
        qCInfo(lcMiniZX).noquote() << QStringLiteral("自选股%1,%2").arg(response.responsecode())
                                              .arg(QString::fromStdString(response.responsemsg()));
        return;
    }
    auto answer = std::make_shared<HqDetailBySecurityCodesResponse>();
    if (!qv::QVAnyPacking::unpack(response.payload(), answer.get()) || answer->data_size() == 0)
        return;
    // The lambda holds a shared pointer to the answer, keeping it alive until it runs. The group
    // is looked up inside, so the merge goes to the group that is current at that moment.
    wmz::onMainThread(this, [this, answer] {
        QVOptionalGroupOperateModel* all = miniZXAllGroup();
        if (!all)
            return;
        for (const auto& vo : answer->data()) {
            const StockPtr m = all->stockMap.value(QString::fromStdString(vo.securitycode()));
            if (m && !m->securityCode().isEmpty())
                wmz::mergeDetailRecord(vo, *m);
        }
        if (reloadTable)
            reloadTable();
    });
}

void QVMiniZXModel::listenPushes(int notifyType)
{
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n);
            StatisticsNotify push;
            if (any && any->UnpackTo(&push))
                pushListCallBack(push);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, notifyType));
}

void QVMiniZXModel::subscribe(bool on, const QVariantList& pairs)
{
    const QString id = CommonTools::generalRequestID(this);
    if (m_subscriber) {
        m_subscriber(on, QStringLiteral("11"), pairs, id);
        return;
    }
    if (on)
        QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(0, QStringLiteral("11"), pairs, id, this);
    else
        QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(0, QStringLiteral("11"), pairs, id, this);
}

// Expects the previous subscription to be cancelled already, as loadGroupData and
// scrollViewBeginScroll do, because it replaces m_subscribeData. Without a visibleRows callback
// nothing is subscribed.
void QVMiniZXModel::subscribeOptionalList()
{
    m_subscribeData = visibleRows ? visibleRows() : Stocks();
    QVariantList regular;
    bool grey = false;
    for (const StockPtr& m : std::as_const(m_subscribeData)) {
        if (!m)
            continue;
        if (KLineCommon::supportHQPush(*m))
            regular << miniZXPair(*m);
        if (KLineCommon::isGreyMarketStock(m->securityCode()))
            grey = true;
    }
    if (!regular.isEmpty()) {
        listenPushes(kPushRegular);
        subscribe(true, regular);
    }
    // Grey-market rows come under notify type 20 without a subscription of their own.
    if (grey)
        listenPushes(kPushGrey);
}

void QVMiniZXModel::cancelSubscribeOptionalList()
{
    QVariantList pairs;
    for (const StockPtr& m : std::as_const(m_subscribeData))
        if (m)
            pairs << miniZXPair(*m);
    QVSocketNotifyCenter& centre = QVSocketNotifyCenter::defaultCenter();
    centre.removeObserver(this, QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, kPushRegular));
    centre.removeObserver(this, QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, kPushGrey));
    // Only when something was subscribed: an empty watchlist is loaded again on every tick and
    // would otherwise send a cancellation each time.
    if (!m_subscribeData.isEmpty())
        subscribe(false, pairs);
    // Clearing the list makes a second cancel in a row send nothing.
    m_subscribeData.clear();
}

void QVMiniZXModel::scrollViewScrollDidEnd()
{
    subscribeOptionalList();
    refreshVisibleListDetailData();
}

void QVMiniZXModel::pushListCallBack(const StatisticsNotify& push)
{
    QVOptionalGroupOperateModel* all = miniZXAllGroup();
    // The lookup covers the whole all group, not just the subscribed rows; an unknown code gives
    // null and the push is dropped.
    const StockPtr m = all ? all->stockMap.value(QString::fromStdString(push.stockcode())) : nullptr;
    if (!m)
        return;
    const QString lastText = QString::fromStdString(push.lastprice());
    const double last = qv::textDoubleValue(lastText);
    const double preClose = qv::textDoubleValue(m->preClosePrice());
    // A zero previous close would divide by zero, and a zero last price would show as a fall of
    // 100%, so both leave the model untouched.
    if (last == 0.0 || preClose == 0.0)
        return;
    const double change = last - preClose;
    // Dividing by the absolute value keeps the sign of the change. A last price of 9.50 against a
    // close of 10.00 stores "-5.00" here and "-0.500" as the amount; the percent sign is added in
    // cellFor.
    m->setHighAndLowLimited(QString::asprintf("%.2f", change / std::fabs(preClose) * 100.0));
    m->setHighAndLow(QString::asprintf("%.3f", change));
    m->setLastPrice(lastText);
    // A push without a status keeps the previous status and its description.
    if (!push.status().empty()) {
        const QString status = QString::fromStdString(push.status());
        m->setStatus(status);
        m->setStatusDescr(KLineCommon::stockStatusDesc(status.toLongLong()));
    }
    // No redraw: the values show at the next reload.
}

// Starts from flat-coloured dashes, which remain for an unknown column or an empty value. Option
// names are taken apart only with four or more words: "AAA BBB C 100" shows "BBB 100" in the code
// column and "AAA CALL" in the name column.
QVMiniZXModel::Cell QVMiniZXModel::cellFor(const QVStockModel& m, const QString& column, const QString& remarkName)
{
    static const QString kFlat = QStringLiteral("kTheme_main_stop");
    static const QString kRise = QStringLiteral("kTheme_main_rise");
    static const QString kFall = QStringLiteral("kTheme_main_fall");
    const QString dashes = QStringLiteral("--");
    const bool option = CommonTools::isUSOptionTypeStockType(int(m.marketType()), int(m.stockType()));
    const QStringList words = option ? m.name().split(QLatin1Char(' ')) : QStringList();
    Cell c{dashes, kFlat, false};
    if (column == u"code") {
        if (!m.securityCode().isEmpty())
            c.text = option && words.size() >= 4 ? words.at(1) + QLatin1Char(' ') + words.last()
                                                 : CommonTools::rangeOfString(m.securityCode());
        // Any value other than "1", including an empty one, shows the mark, even when the code
        // itself is dashes.
        c.delayMark = m.isRealTime() != u"1";
    } else if (column == u"name") {
        // A remark replaces the name only when the stock has one; a nameless stock shows dashes
        // despite its remark.
        if (!m.name().isEmpty()) {
            c.colour = QStringLiteral("kTheme_t_self_code");
            if (!remarkName.isEmpty())
                c.text = remarkName;
            else if (option && words.size() >= 4)
                c.text = words.first() + QLatin1Char(' ') + (words.at(2) == u"C" ? QStringLiteral("CALL") : QStringLiteral("PUT"));
            else
                c.text = qv::securityDisplayName(m.securityCode(), m.name());
        }
    } else if (column == u"price") {
        if (!m.lastPrice().isEmpty()) {
            c.text = m.lastPrice();
            // The colour follows the change amount, not the price.
            const double change = qv::textDoubleValue(m.highAndLow());
            c.colour = change > 0 ? kRise : change < 0 ? kFall : kFlat;
        }
    } else if (column == u"zdf") {
        QString t = m.highAndLowLimited();
        if (!t.isEmpty()) {
            // Accepts the percentage with or without its sign: "1.5" becomes "1.5%", is read back
            // as 1.5 and shown as "+1.50%". Zero keeps its text and the flat colour.
            if (!t.endsWith(QLatin1Char('%')))
                t += QLatin1Char('%');
            const double v = qv::textDoubleValue(t.chopped(1));
            if (v > 0) {
                c.text = QString::asprintf("+%.2f%%", v);
                c.colour = kRise;
            } else if (v < 0) {
                c.text = QString::asprintf("%.2f%%", v);
                c.colour = kFall;
            } else {
                c.text = t;
            }
        }
    }
    return c;
}

QVMiniZXModel::Cell QVMiniZXModel::cellAt(qint64 row, const QString& column) const
{
    // The view may ask for a row that a reload has just removed, so a row out of range or null
    // gives dashes.
    if (row < 0 || row >= m_datArray.size() || !m_datArray.at(row))
        return Cell{QStringLiteral("--"), QStringLiteral("kTheme_main_stop"), false};
    const QVStockModel& m = *m_datArray.at(row);
    // The remark cache is the one source: the shared model may still carry a remark deleted since,
    // when no list showing the stock has refilled it.
    QString remark;
    if (QVStockRemarkCache* remarks = miniZXRemarks())
        remark = remarks->stockRemarkName(m.securityCode());
    return cellFor(m, column, remark);
}
