/*
 * Collects three socket answers for one security and end date and turns them into chart lines that
 * share one list of dates. A selection clears the state and sends the requests; each is recorded
 * under its id, and an answer passes only if currentAnswer finds a matching record. The three
 * callbacks store their unpacked answer and end in handleDataCallback, which does nothing until
 * all three are held, then rebuilds the lines and calls the reload handler. The timer repeats
 * requests while their results are absent.
 */
#include "analysis/model/ccass/QVStockQueryHistoricalTrendChartModel.h"

#include "analysis/model/ccass/QVCountingQueryParticipantHandle.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/prefs/QVPreferenceManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/ccass.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"

#include <QSet>

#include <algorithm>
#include <cfloat>

namespace {

QString trendText(const std::string& s) { return QString::fromStdString(s); }
// A text in another form gives an invalid date, which sorts before the valid ones in
// handleDataCallback.
QDate trendDate(const QString& s) { return QDate::fromString(s, QStringLiteral("yyyy-MM-dd")); }

// Points, extremes and date bounds of a line from its per-date values.
void fillTrendPoints(QVHistoryStockItemModel& line, const QStringList& dates)
{
    auto points = std::make_shared<QList<QVHistoryStockLineChartModel>>();
    const auto info = line.rankInfo();
    // The starting bounds suit percentages, and the winning text is kept, not its number. Values
    // of 12.5, 14 and 13 give "14" and "12.5"; with no dates the bounds stay "0" and "100".
    QString maxText = QStringLiteral("0");
    QString minText = QStringLiteral("100");
    for (const QString& date : dates) {
        QVHistoryStockLineChartModel p;
        p.setTradeDate(date);
        // Each date gets a point, with an empty text where the line has no value, so that a
        // position in the points is the same position in the dates for every line.
        const auto it = info->constFind(date);
        const QString value = it == info->constEnd() ? QString() : it.value();
        p.setHoldPercent(value);
        points->append(p);
        const double v = qv::textDoubleValue(value);
        if (v > qv::textDoubleValue(maxText))
            maxText = value;
        if (v < qv::textDoubleValue(minText))
            minText = value;
    }
    line.setMaxHoldingPercent(maxText);
    line.setMinHoldingPercent(minText);
    line.setDataArray(points);
    // The dates come in sorted, so the ends of the list are the bounds of the period.
    line.setStartTradeDate(dates.isEmpty() ? QString() : dates.first());
    line.setEndTradeDate(dates.isEmpty() ? QString() : dates.last());
}

QColor hexColor(const QString& text)
{
    // "#AARRGGBB" or "#RRGGBB", as QColor reads them.
    return QColor::fromString(text);
}

} // namespace

// The size of this table is also the broker count that handleDataCallback accepts, and
// kBrokerCount, which the request asks for, has to match it. Adding or removing a pair here alone
// would leave the chart without participant lines.
const QList<QVStockQueryHistoricalTrendChartModel::LineColors>& QVStockQueryHistoricalTrendChartModel::colorArray()
{
    static const QList<LineColors> colors = {
        {QStringLiteral("#CCFF454B"), QStringLiteral("#FFFF6E72")}, {QStringLiteral("#CCAB2FE0"), QStringLiteral("#FFB953E6")},
        {QStringLiteral("#CCF5D418"), QStringLiteral("#FFFFF126")}, {QStringLiteral("#CC22E081"), QStringLiteral("#FF2CE88D")},
        {QStringLiteral("#CC22A6E3"), QStringLiteral("#FF4EC1F2")}, {QStringLiteral("#CC3FBA13"), QStringLiteral("#FF5BC92C")},
        {QStringLiteral("#CC6B75E8"), QStringLiteral("#FF858CED")}, {QStringLiteral("#CCFF5C8D"), QStringLiteral("#FFFF8AAF")},
    };
    return colors;
}

QVStockQueryHistoricalTrendChartModel::QVStockQueryHistoricalTrendChartModel(QObject* parent) : QObject(parent)
{
    // Each handler listens under the prefix of the connection its request is sent on: Pt for the
    // two holding requests, Hq for the day closes.
    QVSocketNotifyCenter& c = QVSocketNotifyCenter::defaultCenter();
    c.addObserver(
        this, [this](const QVNotification& n) { pbRequestChartInfoCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, ShareBrokerTopListRequestMsgType));
    c.addObserver(
        this, [this](const QVNotification& n) { pbRequestTop5DataCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, ShareConcentrationListRequestMsgType));
    c.addObserver(
        this, [this](const QVNotification& n) { pbRequestStockItemPriceDataCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, HqHistoryQueryDayKlineListRequestMsgType));
}

QVStockQueryHistoricalTrendChartModel::~QVStockQueryHistoricalTrendChartModel()
{
    // The registered handlers capture this, so they must be gone before the object is.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

// An end of 2024-03-31 gives 2023-04-01. addMonths stops at the end of a shorter month, so
// 2024-02-29 goes to 2023-02-28 and then to 2023-03-01.
QDate QVStockQueryHistoricalTrendChartModel::startDateFor(const QDate& end) { return end.addMonths(-12).addDays(1); }

std::optional<bool> QVStockQueryHistoricalTrendChartModel::expandStatus()
{
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(kExpandStatusKey));
    // An invalid variant means nothing is stored, which the caller can thus tell apart from a
    // stored false.
    if (!v.isValid())
        return std::nullopt;
    return v.toBool();
}

void QVStockQueryHistoricalTrendChartModel::setExpandStatus(bool expanded)
{
    QVPreferenceManager::setPreferenceValue(expanded, QString::fromLatin1(kExpandStatusKey));
}

QString QVStockQueryHistoricalTrendChartModel::securityCode() const
{
    return m_stockItem ? m_stockItem->securityCode() : QString();
}

void QVStockQueryHistoricalTrendChartModel::selectStockItem(const QVStockItem& item, const QDate& date)
{
    // Security and date are set first because the requests and their pending records read them.
    // cleanAllData has to run before the requests, since it empties m_pending and would otherwise
    // discard the new ids.
    m_stockItem = item;
    m_currentDate = date;
    cleanAllData();
    requestChartInfo();
    requestTop5Data();
    requestStockItemPriceData();
}

void QVStockQueryHistoricalTrendChartModel::timerEvent()
{
    if (!m_stockItem)
        return;
    // The results are filled together in handleDataCallback, so after a selection each tick sends
    // all three requests until the last answer is in. From then on only a result that came out
    // empty is asked for again, such as the participant lines after an answer with the wrong
    // number of brokers.
    if (m_infoModels.isEmpty())
        requestChartInfo();
    if (m_topArray.isEmpty())
        requestTop5Data();
    if (!m_priceModel)
        requestStockItemPriceData();
}

void QVStockQueryHistoricalTrendChartModel::cleanAllData()
{
    // The stored answers have to go along with the lines: handleDataCallback would otherwise join
    // the first new answer with two of the former selection.
    m_infoModels.clear();
    m_topArray.clear();
    m_priceModel.reset();
    m_rankResp.reset();
    m_topResp.reset();
    m_priceResp.reset();
    // Answers to the earlier selection's requests are no longer wanted.
    m_pending.clear();
}

void QVStockQueryHistoricalTrendChartModel::send(QVSocketManager::Connection connection, quint32 type,
                                                 const google::protobuf::Message& request)
{
    // The code after the "__" lets currentAnswer reject another security's answer from the id
    // alone.
    const QString id = CommonTools::generalRequestID(this) + QStringLiteral("__") + securityCode();
    // Recorded before sending, so that an answer delivered from within the sender is already
    // recognised.
    m_pending.insert(id, {securityCode(), m_currentDate});
    if (m_sender)
        m_sender(connection, type, request, id);
    else
        QVSocketManager::shareSocketManager().sendRequest(connection, type, &request, id);
}

void QVStockQueryHistoricalTrendChartModel::requestChartInfo()
{
    if (!m_stockItem || !m_currentDate.isValid())
        return;
    ShareBrokerTopListRequest r;
    r.set_sharecode(securityCode().toStdString());
    r.set_datatype(m_stockItem->dataType().toStdString());
    r.set_enddate(m_currentDate.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    r.set_startdate(startDateFor(m_currentDate).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    r.set_top(kBrokerCount);
    send(QVSocketManager::Pt, ShareBrokerTopListRequestMsgType, r);
}

void QVStockQueryHistoricalTrendChartModel::requestTop5Data()
{
    if (!m_stockItem || !m_currentDate.isValid())
        return;
    ShareConcentrationListRequest r;
    r.set_sharecode(securityCode().toStdString());
    r.set_datatype(m_stockItem->dataType().toStdString());
    r.set_enddate(m_currentDate.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    r.set_startdate(startDateFor(m_currentDate).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    send(QVSocketManager::Pt, ShareConcentrationListRequestMsgType, r);
}

void QVStockQueryHistoricalTrendChartModel::requestStockItemPriceData()
{
    if (!m_stockItem || !m_currentDate.isValid())
        return;
    HqHistoryQueryDayKlineListRequest r;
    r.set_securitycode(m_stockItem->securityCode().toStdString());
    r.set_datatype(m_stockItem->dataType().toStdString());
    // The kline request writes its dates without dashes, unlike the two CCASS requests.
    r.set_enddate(m_currentDate.toString(QStringLiteral("yyyyMMdd")).toStdString());
    r.set_startdate(startDateFor(m_currentDate).toString(QStringLiteral("yyyyMMdd")).toStdString());
    r.set_fqtype("0");
    send(QVSocketManager::Hq, HqHistoryQueryDayKlineListRequestMsgType, r);
}

// Returns the response only if it passes every check below. On null the callbacks return at once,
// so a rejected answer leaves the stored ones untouched.
std::shared_ptr<const PBResponse> QVStockQueryHistoricalTrendChartModel::currentAnswer(const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    if (!r)
        return nullptr;
    const QString id = QString::fromStdString(r->requestid());
    const QStringList parts = id.split(QStringLiteral("__"));
    // An id that does not split into exactly two parts skips this test and is judged by the checks
    // after it.
    if (parts.size() == 2 && parts.at(1) != securityCode())
        return nullptr; // an earlier security's
    if (!CommonTools::judgeRequestIDHandleByObject(id, this) || r->responsecode() != 0)
        return nullptr;
    // Only answers to requests of the current security and end date: a late answer for an
    // earlier end date of the same security would mix two periods.
    const auto it = m_pending.constFind(id);
    if (it == m_pending.constEnd() || it->first != securityCode() || it->second != m_currentDate)
        return nullptr;
    return r;
}

void QVStockQueryHistoricalTrendChartModel::pbRequestChartInfoCallback(const QVNotification& n)
{
    const auto r = currentAnswer(n);
    if (!r)
        return;
    auto answer = qv::QVAnyPacking::unpackAs<ShareBrokerTopListResponse>(r->payload());
    // A payload that cannot be unpacked as this type stores null, which stops handleDataCallback
    // until a new answer arrives. The other two callbacks do the same.
    m_rankResp = answer ? std::make_shared<ShareBrokerTopListResponse>(std::move(*answer)) : nullptr;
    handleDataCallback();
}

void QVStockQueryHistoricalTrendChartModel::pbRequestTop5DataCallback(const QVNotification& n)
{
    const auto r = currentAnswer(n);
    if (!r)
        return;
    auto answer = qv::QVAnyPacking::unpackAs<ShareConcentrationListResponse>(r->payload());
    m_topResp = answer ? std::make_shared<ShareConcentrationListResponse>(std::move(*answer)) : nullptr;
    handleDataCallback();
}

void QVStockQueryHistoricalTrendChartModel::pbRequestStockItemPriceDataCallback(const QVNotification& n)
{
    const auto r = currentAnswer(n);
    if (!r)
        return;
    auto answer = qv::QVAnyPacking::unpackAs<HqHistoryQueryKlineResponse>(r->payload());
    m_priceResp = answer ? std::make_shared<HqHistoryQueryKlineResponse>(std::move(*answer)) : nullptr;
    handleDataCallback();
}

void QVStockQueryHistoricalTrendChartModel::handleDataCallback()
{
    // Every accepted answer leads here, so a repeated one rebuilds all lines from the three stored
    // answers.
    if (!m_rankResp || !m_topResp || !m_priceResp)
        return;
    QSet<QString> dateSet;
    QList<QVHistoryStockItemModel> rankArr;
    // Only an answer with one broker per colour pair gives participant lines. Any other count
    // leaves rankArr empty, which holds back the reload at the end.
    if (m_rankResp->broker_size() == colorArray().size()) {
        for (const TopBroker& broker : m_rankResp->broker()) {
            QVHistoryStockItemModel line;
            const QString code = trendText(broker.brokercode());
            line.setCode(code);
            line.setName(QVCountingQueryParticipantHandle::searchRankingInfoWithParticipantCode(code));
            line.setSquare(true);
            line.setSelect(true);
            // This is the line's own map, not a copy: what is inserted here is what
            // fillTrendPoints reads later.
            const auto info = line.rankInfo();
            for (const TopBrokerHoldDetail& d : broker.detail()) {
                const QString date = trendText(d.tradedate());
                if (date.isEmpty())
                    continue;
                // A date that occurs twice keeps its last value.
                info->insert(date, trendText(d.holdingpercent()));
                dateSet.insert(date);
            }
            // The last detail counts as the latest holding, which relies on the answer listing its
            // details oldest first.
            if (broker.detail_size() > 0) {
                const QString latest = trendText(broker.detail(broker.detail_size() - 1).holdingpercent());
                line.setHoldingPercent(latest);
                line.setHoldingPercentShow(latest + u'%');
            }
            rankArr.append(line);
        }
        // Largest latest holding first; the sort is stable, so equal holdings keep the order of
        // the answer. It has to come before handleRankDataWithRankArr, which gives out index and
        // colour by position.
        std::stable_sort(rankArr.begin(), rankArr.end(), [](const auto& a, const auto& b) {
            return qv::textDoubleValue(a.holdingPercent()) > qv::textDoubleValue(b.holdingPercent());
        });
    }
    // The set is a union: a date known from a single broker, or from the concentration alone, is
    // enough to enter it.
    for (const ShareConcentration& c : m_topResp->concentration())
        dateSet.insert(trendText(c.tradedate()));
    QHash<QString, QString> priceInfo;
    // Closes are keyed by the date text as received and looked up by the trade date text, so both
    // must be written alike to meet.
    for (const HqKlineDataVo& k : m_priceResp->data())
        priceInfo.insert(trendText(k.klinedate()), trendText(k.close()));

    // Only dates with a close remain. With trade dates on 2, 3 and 4 January and closes for the
    // 2nd and 4th, every line gets two points.
    QStringList dates;
    for (const QString& d : dateSet)
        if (!priceInfo.value(d).isEmpty())
            dates.append(d);
    // A hash set has no fixed order, so sorting is required for the first and last date to be the
    // bounds. The text decides between equal dates, which keeps the order definite even for texts
    // that do not parse.
    std::sort(dates.begin(), dates.end(), [](const QString& a, const QString& b) {
        const QDate da = trendDate(a), db = trendDate(b);
        return da != db ? da < db : a < b;
    });

    handleRankDataWithRankArr(rankArr, dates);
    m_infoModels = rankArr;
    m_topArray = handleTopDataWithDateArr(dates);
    // With no closes or no remaining dates the result is empty, and a price line built earlier for
    // this selection stays.
    if (auto price = handlePriceDataWithDateArr(dates, priceInfo))
        m_priceModel = *price;
    m_dateArray = dates;
    // The handler is called only with all parts present, so it can rely on at least one date and
    // non-empty lists.
    if (!dates.isEmpty() && !m_infoModels.isEmpty() && !m_topArray.isEmpty() && m_priceModel) {
        ++m_reloadCount;
        if (m_reload)
            m_reload(dates, m_infoModels, m_topArray, *m_priceModel);
    }
}

void QVStockQueryHistoricalTrendChartModel::handleRankDataWithRankArr(QList<QVHistoryStockItemModel>& rankArr,
                                                                      const QStringList& dateArr)
{
    for (int i = 0; i < rankArr.size(); ++i) {
        QVHistoryStockItemModel& line = rankArr[i];
        line.setRankIndex(i);
        // The index stays inside the table because rankArr is either empty or exactly as long as
        // colorArray.
        line.setShowColor(hexColor(colorArray().at(i).background));
        line.setBorderColor(hexColor(colorArray().at(i).border));
        fillTrendPoints(line, dateArr);
    }
}

QList<QVHistoryStockItemModel> QVStockQueryHistoricalTrendChartModel::handleTopDataWithDateArr(const QStringList& dateArr)
{
    QList<QVHistoryStockItemModel> lines;
    for (int n : {5, 10}) {
        QVHistoryStockItemModel line;
        line.setName(n == 5 ? QVLocalizedString("TOP5集中度") : QVLocalizedString("TOP10集中度"));
        line.setShowColor(hexColor(QString::fromLatin1(n == 5 ? kTop5Color : kTop10Color)));
        line.setRankIndex(n == 5 ? 0 : 1);
        line.setSelect(true);
        line.setSquare(false);
        line.setCode(QStringLiteral(""));
        // Only %1 is a place marker for arg; the percent sign before the asterisk stays in the
        // text.
        line.setHoverString(QVLocalizedString("100%*前%1名占比之和/(CCASS占比-不记名投资者占比)").arg(n));
        const auto info = line.rankInfo();
        for (const ShareConcentration& c : m_topResp->concentration())
            info->insert(trendText(c.tradedate()), trendText(n == 5 ? c.top5percent() : c.top10percent()));
        // The text shown comes from the last entry of the answer, even when its date has no close
        // and therefore no point on the line.
        if (m_topResp->concentration_size() > 0) {
            const ShareConcentration& last = m_topResp->concentration(m_topResp->concentration_size() - 1);
            const QString latest = trendText(n == 5 ? last.top5percent() : last.top10percent());
            line.setHoldingPercent(latest);
            line.setHoldingPercentShow(latest + u'%');
        }
        fillTrendPoints(line, dateArr);
        lines.append(line);
    }
    return lines;
}

std::optional<QVHistoryStockItemModel> QVStockQueryHistoricalTrendChartModel::handlePriceDataWithDateArr(
    const QStringList& dateArr, const QHash<QString, QString>& priceInfo)
{
    // At least one date is needed here, because the last point is read without a further check at
    // the end.
    if (m_priceResp->data_size() == 0 || dateArr.isEmpty())
        return std::nullopt;
    QVHistoryStockItemModel line;
    line.setCode(QStringLiteral(""));
    line.setName(QVLocalizedString("价格"));
    line.setSelect(true);
    line.setSquare(false);
    line.setHoldingPercent(QStringLiteral(""));
    line.setShowColor(hexColor(QString::fromLatin1(kPriceColor)));
    auto points = std::make_shared<QList<QVHistoryStockLineChartModel>>();
    float maxPrice = 0;
    // Starting at FLT_MAX lets the first price set the minimum. Closes of 10.2, 9.8 and 10.5 end
    // with 9.8 and 10.5 as the extremes.
    float minPrice = FLT_MAX;
    for (const QString& date : dateArr) {
        QVHistoryStockLineChartModel p;
        p.setTradeDate(date);
        p.setPrice(priceInfo.value(date));
        const float v = float(qv::textDoubleValue(p.price()));
        maxPrice = std::max(maxPrice, v);
        minPrice = std::min(minPrice, v);
        points->append(p);
    }
    line.setDataArray(points);
    line.setMaxPrice(double(maxPrice));
    line.setMinPrice(double(minPrice));
    // The price line has no percentage, so the text shown is the last close, without a percent
    // sign.
    line.setHoldingPercentShow(points->last().price());
    return line;
}
