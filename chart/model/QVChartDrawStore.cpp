/*
 * Loads, saves, deletes and synchronises the drawings a user puts on a chart. The chart type picks
 * the path: 0 (one day) and 1 (five days) live in the user database, 2 and above go through the
 * request handler and return as delegate callbacks. At most one K-line save runs at a time;
 * requests made meanwhile collapse into one follow-up. Charts showing the same security and chart
 * type keep in step through notifications, which carry the sender's address so that it ignores its
 * own. The security and the chart callbacks must be set before loading or saving does anything.
 */
#include "chart/model/QVChartDrawStore.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "data/storage/QVUserDataDBManager.h"

#include <QLoggingCategory>
#include <QSet>
#include <QTimer>

namespace qv {

namespace {

// Order counts: the same points in reverse compare as different. Two empty lists are equal.
bool sameSpots(const QList<Spot>& a, const QList<Spot>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].x() != b[i].x() || a[i].y() != b[i].y())
            return false;
    return true;
}

Q_LOGGING_CATEGORY(lcDrawStore, "qv.chart.drawstore")

const QString kOwnerKey = QStringLiteral("owner");
const QString kChartTypeKey = QStringLiteral("chartType");
const QString kStockCodeKey = QStringLiteral("stockCode");
const QString kDrawItemsKey = QStringLiteral("drawItems");
// The date and data keys also name the fields of the stored one-day record, so a changed key would
// no longer find what was saved under the old one.
const QString kDateKey = QStringLiteral("date");
const QString kDataKey = QStringLiteral("data");

} // namespace

ChartDrawStore::ChartDrawStore(QObject* parent) : QObject(parent), m_reqHandle(new ChartVIewDataRequestHandel(this))
{
    m_reqHandle->setDelegate(this);
    // With this object as the timer's context, a timeout still waiting when the store is destroyed
    // never fires.
    armTimeout = [this](int ms, std::function<void()> fire) { QTimer::singleShot(ms, this, std::move(fire)); };
}

ChartDrawStore::~ChartDrawStore()
{
    // The observer callbacks capture this object, so they have to be gone before it is.
    observe(false);
}

void ChartDrawStore::setSupportKDraw(bool on)
{
    m_supportKDraw = on;
    observe(on);
}

void ChartDrawStore::observe(bool on)
{
    // Repeated calls with the same value must not register the three observers again, or one post
    // could be handled twice.
    if (on == m_observing)
        return;
    m_observing = on;
    auto& center = QVNotificationCenter::defaultCenter();
    if (on) {
        center.addObserver(this, kDrawFinishedNotification, [this](const QVNotification& n) { drawFinishedNotify(n); });
        center.addObserver(this, kDrawSavedNotification, [this](const QVNotification& n) { synDrawSavedFinished(n); });
        center.addObserver(this, kPlatformReadyNotification, [this](const QVNotification&) { platformReady(); });
    } else {
        center.removeObserver(this, kDrawFinishedNotification);
        center.removeObserver(this, kDrawSavedNotification);
        center.removeObserver(this, kPlatformReadyNotification);
    }
}

void ChartDrawStore::setStock(const QString& code, const QString& dataType)
{
    m_code = code;
    m_dataType = dataType;
}

// A message that serializes to no bytes is left out, so the result can be shorter than the input.
QVariantList ChartDrawStore::messagesForStore(const QList<KlineDraw>& messages)
{
    QVariantList out;
    for (const KlineDraw& m : messages) {
        const std::string bytes = m.SerializeAsString();
        if (!bytes.empty())
            out << QByteArray::fromStdString(bytes);
    }
    return out;
}

QList<KlineDraw> ChartDrawStore::messagesFromStore(const QVariantList& stored)
{
    QList<KlineDraw> out;
    for (const QVariant& v : stored) {
        // Entries of another type, and bytes that do not parse, are dropped one by one; the rest
        // still load. Callers can compare the sizes to notice a loss.
        if (v.typeId() != QMetaType::QByteArray)
            continue;
        const QByteArray bytes = v.toByteArray();
        KlineDraw m;
        if (m.ParseFromArray(bytes.constData(), int(bytes.size())))
            out << m;
    }
    return out;
}

QList<KlineDraw> ChartDrawStore::currentMessages() const
{
    QList<KlineDraw> out;
    if (m_chart.items)
        for (const auto& item : m_chart.items())
            if (item)
                out << item->kLineDrawObj();
    return out;
}

// ---------------------------------------------------------------- loading

void ChartDrawStore::reqKTimeDrawData()
{
    if (!m_supportKDraw || m_code.isEmpty() || !m_chart.items)
        return;
    if (m_chart.chartType == 0)
        _reqTimeDrawData();
    else if (m_chart.chartType == 1)
        _reqFiveDayDrawData();
    else if (m_chart.chartType >= 2)
        _reqKDrawData();
}

void ChartDrawStore::_reqTimeDrawData()
{
    auto& db = QVUserDataDBManager::userDBManager();
    std::optional<QVariantMap> stored;
    db.selectKTimeDrawData(m_code, &stored, nullptr, nullptr, 0);
    if (!stored || stored->isEmpty())
        return;
    const QString today = m_chart.firstMinuteTimestamp ? m_chart.firstMinuteTimestamp() : QString();
    // Without a first-minute timestamp the day can't be compared, so the stored drawings are shown
    // and kept. Only a known, different day deletes them.
    if (!today.isEmpty() && today != stored->value(kDateKey).toString()) {
        // Another trading day's drawings.
        db.deleteKTimeDrawData(m_code, 0);
        return;
    }
    DrawItemList items;
    for (const KlineDraw& m : messagesFromStore(stored->value(kDataKey).toList()))
        if (auto item = QVKDrawItem::kDrawItemFrom(m))
            items << item;
    if (!items.isEmpty() && m_chart.setItems)
        m_chart.setItems(items);
}

void ChartDrawStore::_reqFiveDayDrawData()
{
    const QStringList days = m_chart.dayDates ? m_chart.dayDates() : QStringList();
    if (days.isEmpty())
        return;
    auto& db = QVUserDataDBManager::userDBManager();
    std::optional<QVariantList> stored;
    db.selectKTimeDrawData(m_code, nullptr, &stored, nullptr, 1);
    if (!stored || stored->isEmpty())
        return;
    // Cleared before filtering, because the final call is skipped when no drawing survives and the
    // old ones would otherwise stay on the chart.
    if (m_chart.setItems)
        m_chart.setItems({});
    const QList<KlineDraw> messages = messagesFromStore(*stored);
    QList<KlineDraw> kept;
    for (const KlineDraw& m : messages) {
        if (m.spots().empty())
            continue;
        bool inWindow = true;
        for (const Spot& spot : m.spots()) {
            const QString x = QString::fromStdString(spot.x());
            // The first eight characters of a spot's x are its day: "202403150930" gives
            // "20240315", which must be among the shown days. One spot outside them, or an x that
            // is too short, drops the whole drawing.
            if (x.size() < 8 || !days.contains(x.left(8))) {
                inWindow = false;
                break;
            }
        }
        if (inWindow)
            kept << m;
    }
    DrawItemList items;
    for (const KlineDraw& m : kept)
        if (auto item = QVKDrawItem::kDrawItemFrom(m))
            items << item;
    if (!items.isEmpty() && m_chart.setItems)
        m_chart.setItems(items);
    // Writes the reduced list back, so that dropped drawings are not filtered again on the next
    // load. Unreadable entries count too: of 5 stored, 1 unreadable and 1 out of the window leave
    // 3, and 3 < 5 rewrites the record. With none left the record is deleted, not stored empty.
    if (kept.size() < stored->size()) {
        if (!kept.isEmpty())
            db.updateKTimeDrawData(m_code, {}, messagesForStore(kept), {}, 1);
        else
            db.deleteKTimeDrawData(m_code, 1);
    }
}

void ChartDrawStore::_reqKDrawData()
{
    // Reset before the request, so that a failure reported during the call can set the flag again.
    m_kDrawQueryWaiting = false;
    m_reqHandle->reqQueryKlineDraw(m_code, m_dataType, m_chart.chartType, kMainPane, 0);
}

// Makes the chart's list match the reply while reusing the records it already holds. One drawing
// of another security or type rejects the whole reply; an empty reply passes that check and
// empties the chart.
void ChartDrawStore::chartDataHandlerDidRecvKDrawData(ChartVIewDataRequestHandel*, const MemberQueryKlineDrawResponse& r)
{
    if (m_chart.chartType < 2 || !m_chart.items || !m_chart.setItems)
        return;
    const DrawItemList current = m_chart.items();
    for (const KlineDraw& m : r.drawlist())
        // A reply for another security or chart type than the one shown now changes nothing.
        if (QString::fromStdString(m.stockcode()) != m_code ||
            QVKDrawItem::chartTypeForKlineType(m.klinetype()) != m_chart.chartType)
            return;
    QSet<qint64> knownIds;
    for (const auto& old : current)
        if (old && old->pId != 0)
            knownIds.insert(old->pId);
    // Each record is handed out once. If two unsaved drawings have the same tool and spots and the
    // reply brings ids 8 and 9, the first record gets 8 and the second 9. The raw pointers stay
    // valid because the current list holds the records throughout.
    QSet<const QVKDrawItem*> taken;
    // The chart's own record of a drawing of the reply: the one of its id, or for a new id the
    // first unsaved record of the same tool and spots (the drawing this chart's save gave it).
    const auto ownRecord = [&](const QVKDrawItem& item) -> std::shared_ptr<QVKDrawItem> {
        for (const auto& old : current)
            if (old && !taken.contains(old.get()) && item.pId != 0 && old->pId == item.pId)
                return old;
        // An id the chart already holds must not fall through to the spot comparison, or a
        // repeated id could claim an unrelated unsaved drawing.
        if (item.pId == 0 || knownIds.contains(item.pId))
            return nullptr;
        for (const auto& old : current)
            if (old && !taken.contains(old.get()) && old->pId == 0 && old->drawType == item.drawType
                && sameSpots(old->spotsArray, item.spotsArray))
                return old;
        return nullptr;
    };
    DrawItemList items;
    for (const KlineDraw& m : r.drawlist()) {
        auto item = QVKDrawItem::kDrawItemFrom(m);
        if (!item)
            continue;
        if (auto old = ownRecord(*item)) {
            // The record stays: its view, the edit bar and a note being typed keep holding the
            // drawing. The one the user works on keeps what it shows; the others take the reply.
            taken.insert(old.get());
            // The id is taken even for a selected or edited drawing, so the next reply finds it by
            // id although its spots may have moved by then.
            old->pId = item->pId;
            if (!old->selected && !old->editing) {
                old->stockCode = item->stockCode;
                old->dataType = item->dataType;
                old->chartType = item->chartType;
                old->techIdxType = item->techIdxType;
                old->drawType = item->drawType;
                old->spotsArray = item->spotsArray;
                old->color = item->color;
                old->lineWidth = item->lineWidth;
                old->lineType = item->lineType;
                old->locked = item->locked;
                old->tagsArray = item->tagsArray;
            }
            items << old;
            continue;
        }
        items << item;
    }
    m_chart.setItems(items);
}

// ---------------------------------------------------------------- saving

void ChartDrawStore::reqSaveKTimeDrawData()
{
    if (!m_supportKDraw || m_code.isEmpty() || !m_chart.items)
        return;
    // Runs before the branches below, which collect the drawings from the chart.
    if (m_chart.cleanDrawingViews)
        m_chart.cleanDrawingViews();
    if (m_chart.chartType == 0)
        reqSaveTimeDraw();
    else if (m_chart.chartType == 1)
        reqSaveFiveDayDraw();
    else if (m_chart.chartType >= 2)
        reqSaveKlineDraw();
}

void ChartDrawStore::reqSaveTimeDraw()
{
    const QList<KlineDraw> messages = currentMessages();
    if (messages.isEmpty())
        return;
    const QString timestamp = m_chart.firstMinuteTimestamp ? m_chart.firstMinuteTimestamp() : QString();
    // The delete path calls this directly, so the type is checked again here. The timestamp is
    // required because loading compares it with the shown day.
    if (m_chart.chartType != 0 || timestamp.isEmpty())
        return;
    QVUserDataDBManager::userDBManager().updateKTimeDrawData(
        m_code, {{kDateKey, timestamp}, {kDataKey, messagesForStore(messages)}}, {}, {}, 0);
}

void ChartDrawStore::reqSaveFiveDayDraw()
{
    const QList<KlineDraw> messages = currentMessages();
    if (messages.isEmpty())
        return;
    QVUserDataDBManager::userDBManager().updateKTimeDrawData(m_code, {}, messagesForStore(messages), {}, 1);
}

// Sends the complete current list, so one follow-up covers any number of requests: three calls
// during a running save lead to a single further save with the drawings as they are then.
void ChartDrawStore::reqSaveKlineDraw()
{
    if (m_saveReqing) {
        // Sent once the running save ends.
        m_savePending = true;
        return;
    }
    m_savePending = false;
    const QList<KlineDraw> messages = currentMessages();
    if (messages.isEmpty())
        return;
    m_saveReqing = m_reqHandle->reqSaveKlineDraw(m_code, m_dataType, m_chart.chartType, kMainPane, messages);
    if (!m_saveReqing) {
        qCInfo(lcDrawStore) << "drawing save of" << m_code << "not sent (data type" << m_dataType << ")";
        return;
    }
    // Ties the timeout to this save. If it starts as generation 5 and its end raises the counter
    // to 6, its late timer finds 5 and leaves a newer save alone.
    const quint64 generation = ++m_saveGeneration;
    if (armTimeout)
        armTimeout(kSaveTimeoutMs, [this, generation] {
            if (m_saveReqing && generation == m_saveGeneration) {
                qCInfo(lcDrawStore) << "drawing save of" << m_code << "not answered in time";
                endKlineSave();
            }
        });
}

void ChartDrawStore::endKlineSave()
{
    // Must be false before the follow-up starts, or that save would only queue itself again. A
    // failed save without a pending request is not repeated.
    m_saveReqing = false;
    ++m_saveGeneration;
    if (m_savePending)
        reqSaveKTimeDrawData();
}

void ChartDrawStore::chartDataHandlerDidSaveKDraw(ChartVIewDataRequestHandel*, const CommonBoolResponse&)
{
    if (m_code.isEmpty())
        return;
    const bool pending = m_savePending;
    m_savePending = false;
    m_saveReqing = false;
    ++m_saveGeneration;
    if (pending) {
        // The newer drawings go out now; their reply brings the ids.
        m_savePending = true;
        endKlineSave();
        return;
    }
    // Reloads to pick up the ids of the new drawings, then lets the other charts query as well.
    // Both wait until no newer save is pending.
    reqKTimeDrawData();
    post(kDrawSavedNotification, {});
}

void ChartDrawStore::platformReady()
{
    if (!m_kDrawQueryWaiting)
        return;
    m_kDrawQueryWaiting = false;
    // The chart may have changed since the query failed, so the conditions are tested again.
    if (m_supportKDraw && !m_code.isEmpty() && m_chart.items && m_chart.chartType >= 2)
        _reqKDrawData();
}

void ChartDrawStore::chartDataHandlerDidFail(ChartVIewDataRequestHandel*, const ChartDataRequestFailure& failure)
{
    // A chart shown before the platform connection was up (at start-up) gets its drawings then.
    if (failure.requestType == ChartVIewDataRequestHandel::kQueryDrawings && failure.notSent)
        m_kDrawQueryWaiting = true;
    if (failure.requestType == ChartVIewDataRequestHandel::kSaveDrawings && m_saveReqing) {
        qCInfo(lcDrawStore) << "drawing save refused:" << failure.code << failure.message;
        endKlineSave();
    }
}

// ---------------------------------------------------------------- deleting

void ChartDrawStore::timeChartDeleteDraws(const DrawItemList&)
{
    if (m_code.isEmpty())
        return;
    // The list is read as it stands after the removal. An empty one needs an explicit delete,
    // because saving returns early without drawings and would leave the old record in place.
    if (currentMessages().isEmpty()) {
        QVUserDataDBManager::userDBManager().deleteKTimeDrawData(m_code, 0);
        _syncDrawInfoToOtherKlineTimeCharts();
    } else {
        reqSaveTimeDraw();
    }
}

void ChartDrawStore::fiveDayDeleteDraws(const DrawItemList&)
{
    if (m_code.isEmpty())
        return;
    if (currentMessages().isEmpty()) {
        QVUserDataDBManager::userDBManager().deleteKTimeDrawData(m_code, 1);
        _syncDrawInfoToOtherKlineTimeCharts();
    } else {
        reqSaveFiveDayDraw();
    }
}

void ChartDrawStore::klineChartDeleteDraws(const DrawItemList& deleted)
{
    if (!m_supportKDraw)
        return;
    QList<KlineDraw> messages;
    for (const auto& item : deleted)
        if (item)
            messages << item->kLineDrawObj();
    // Other charts are told only when the reply arrives, not here.
    m_reqHandle->reqDeleteKlineDraw(m_code, m_dataType, m_chart.chartType, kMainPane, messages);
}

void ChartDrawStore::chartDataHandlerDidDeleteKDraw(ChartVIewDataRequestHandel*, const CommonBoolResponse&)
{
    _syncDrawInfoToOtherKlineTimeCharts();
}

// ---------------------------------------------------------------- other modules

void ChartDrawStore::drawViewDragFinished()
{
    if (deselectPalette)
        deselectPalette();
    reqSaveKTimeDrawData();
    // Types 0 and 1 are stored locally, so the copies go out at once. K-line types wait for the
    // save's reply, whose notification makes the others query.
    if (m_chart.chartType == 0 || m_chart.chartType == 1)
        _syncDrawInfoToOtherKlineTimeCharts();
}

void ChartDrawStore::_syncDrawInfoToOtherKlineTimeCharts()
{
    // Copies as messages: the receivers share nothing with this chart, selection included.
    post(kDrawFinishedNotification, {{kDrawItemsKey, messagesForStore(currentMessages())}});
}

void ChartDrawStore::post(const QString& name, const QVariantMap& extra)
{
    QVariantMap info = extra;
    info.insert(kOwnerKey, QVariant::fromValue(quintptr(this)));
    info.insert(kChartTypeKey, m_chart.chartType);
    info.insert(kStockCodeKey, m_code);
    QVNotificationCenter::defaultCenter().postNotification(name, this, info);
}

bool ChartDrawStore::acceptsPost(const QVNotification& n) const
{
    const QVariant owner = n.userInfo.value(kOwnerKey);
    // Rejects the sender's own post; the address serves only as an identity and is never
    // dereferenced.
    if (!owner.isValid() || owner.value<quintptr>() == quintptr(this))
        return false;
    const QVariant type = n.userInfo.value(kChartTypeKey);
    if (!type.isValid() || type.toLongLong() != m_chart.chartType)
        return false;
    const QString code = n.userInfo.value(kStockCodeKey).toString();
    return !code.isEmpty() && code == m_code;
}

void ChartDrawStore::drawFinishedNotify(const QVNotification& n)
{
    if (!acceptsPost(n) || !m_chart.setItems)
        return;
    DrawItemList items;
    for (const KlineDraw& m : messagesFromStore(n.userInfo.value(kDrawItemsKey).toList()))
        if (auto item = QVKDrawItem::kDrawItemFrom(m))
            items << item;
    // An empty list is applied too: that is how deleting the last drawing reaches the other
    // charts. Nothing is saved or posted from here, so posts don't echo.
    m_chart.setItems(items);
}

void ChartDrawStore::synDrawSavedFinished(const QVNotification& n)
{
    if (!acceptsPost(n))
        return;
    // The post carries no drawings; querying brings them with their ids.
    if (m_chart.chartType >= 2)
        _reqKDrawData();
}

} // namespace qv
