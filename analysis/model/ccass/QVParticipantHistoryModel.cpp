/*
 * Requests a participant's top holdings over a year and turns the answer into ranked, coloured
 * lines that share one list of dates. A change of participant, date or ranking, or a tick while
 * there are no lines, leads to requestChartInfo; the reply comes back through the notification
 * centre to pbRequestChartInfoCallback, which filters it and passes it to
 * handleChartDataWithArray. The object owns the lines by value and hands out pointers to them, so
 * the reload handler runs whenever they are dropped or replaced. The ranking index decides which
 * field is read, how values are shown and what order is requested.
 */
#include "analysis/model/ccass/QVParticipantHistoryModel.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"

#include <QSet>

#include <algorithm>

namespace {
QString historyText(const std::string& s) { return QString::fromStdString(s); }
QDate historyDate(const QString& s) { return QDate::fromString(s, QStringLiteral("yyyy-MM-dd")); }

// The value a detail carries for a ranking: holding ratio, change of ratio, market value.
QString historyValue(const TopShareholdingDetail& d, int type)
{
    // The cases follow the menu order of typeTitles and the index kept by setCurrentTypeIndex; the
    // three must change together.
    switch (type) {
    case 1:
        return historyText(d.stake());
    case 2:
        return historyText(d.marketvalue());
    default:
        return historyText(d.holdingpercent());
    }
}

// Tries the code as sent, then with each spelling of the suffix. The first match wins, and a code
// without a match gives a null name.
QString historyStockName(const QString& code)
{
    QVDataCenter& dc = QVDataCenter::shareInstance();
    for (const QString& c : {code, code + QStringLiteral(".HK"), code + QStringLiteral(".hk")})
        if (const auto stock = dc.getStockWithStockCode(c))
            return stock->name();
    return {};
}
} // namespace

QVParticipantHistoryModel::QVParticipantHistoryModel(QObject* parent) : QObject(parent)
{
    // The callback captures this, so the destructor has to remove the observer before the object
    // is gone.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pbRequestChartInfoCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, BrokerShareholdingTopListRequestMsgType));
}

QVParticipantHistoryModel::~QVParticipantHistoryModel() { QVSocketNotifyCenter::defaultCenter().removeObserver(this); }

QStringList QVParticipantHistoryModel::typeTitles()
{
    return {QVLocalizedString("持股比例前5"), QVLocalizedString("变动比例前5"), QVLocalizedString("持股市值前5")};
}

QColor QVParticipantHistoryModel::lineColor(qsizetype rank)
{
    static const char* const palette[] = {"#60B4F9", "#6B75E8", "#FF9626", "#FF454B", "#3FBA13"};
    // A rank outside the palette gives an invalid QColor instead of reading past the array.
    if (rank < 0 || rank >= qsizetype(std::size(palette)))
        return {};
    return QColor::fromString(QString::fromLatin1(palette[rank]));
}

// 2024-03-15 gives 2023-03-16. addMonths falls back to the month's last day where needed, so
// 2024-02-29 goes to 2023-02-28 and then 2023-03-01.
QDate QVParticipantHistoryModel::startDateFor(const QDate& queryDate) { return queryDate.addMonths(-12).addDays(1); }

std::optional<bool> QVParticipantHistoryModel::expandStatus()
{
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(QString::fromLatin1(kExpandStatusKey));
    // A value never stored stays distinct from a stored false, so the caller can choose its own
    // default.
    if (!v.isValid())
        return std::nullopt;
    return v.toBool();
}

void QVParticipantHistoryModel::setExpandStatus(bool expanded)
{
    QVPreferenceManager::setPreferenceValue(expanded, QString::fromLatin1(kExpandStatusKey));
}

void QVParticipantHistoryModel::setParticipantDate(const QVParticipantModel& participant, const QDate& queryDate)
{
    m_participant = participant;
    m_queryDate = queryDate;
    // Clearing destroys the objects that lineRefs points to, which is why the handler runs before
    // anything else happens.
    m_infoModels.clear();
    m_dateArr.clear();
    // Whoever shows the lines lets go of them now.
    if (m_reload)
        m_reload();
    requestChartInfo();
}

void QVParticipantHistoryModel::setCurrentTypeIndex(int index)
{
    if (index < 0 || index >= typeTitles().size())
        return;
    m_currentTypeIndex = index;
    requestChartInfo();
}

void QVParticipantHistoryModel::threeSecondEvent()
{
    // An empty or failed answer leaves the list empty, so the next tick asks again; once lines
    // exist, the ticks send nothing.
    if (m_infoModels.isEmpty())
        requestChartInfo();
}

void QVParticipantHistoryModel::requestChartInfo()
{
    if (!m_participant || !m_queryDate.isValid())
        return;
    BrokerShareholdingTopListRequest r;
    r.set_brokercode(m_participant->participantCode().toStdString());
    r.set_startdate(startDateFor(m_queryDate).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    r.set_enddate(m_queryDate.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    // The request counts rankings from 1 and the menu index from 0, so index 2 is sent as 3.
    r.set_orderby(m_currentTypeIndex + 1);
    r.set_top(kTopCount);
    r.set_datatype("10000");
    // The id is generated for this object, which lets the callback pick out its own replies.
    const QString id = CommonTools::generalRequestID(this);
    ++m_requestCount;
    if (m_sender)
        m_sender(QVSocketManager::Pt, BrokerShareholdingTopListRequestMsgType, r, id);
    else
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, BrokerShareholdingTopListRequestMsgType,
                                                          &r, id);
}

void QVParticipantHistoryModel::pbRequestChartInfoCallback(const QVNotification& n)
{
    // The notification is named by message type, not by requester, so the id check drops replies
    // meant for other objects. A missing response, a non-zero code or a payload that cannot be
    // unpacked also ends here, with the present lines untouched.
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    if (!r || r->responsecode() != 0)
        return;
    if (!CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), this))
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<BrokerShareholdingTopListResponse>(r->payload());
    if (!answer)
        return;
    handleChartDataWithArray(*answer);
}

QString QVParticipantHistoryModel::showText(const QString& value) const
{
    return value.isEmpty() || m_currentTypeIndex == 2 ? value : value + u'%';
}

void QVParticipantHistoryModel::handleChartDataWithArray(const BrokerShareholdingTopListResponse& answer)
{
    if (answer.shareholding_size() == 0)
        return;
    // Everything is built in local lists and stored at the end, so the present lines stay complete
    // until then.
    QList<QVHistoryStockItemModel> lines;
    QSet<QString> dateSet;
    for (const TopShareholding& entry : answer.shareholding()) {
        QVHistoryStockItemModel line;
        const QString code = historyText(entry.sharecode());
        line.setCode(code);
        line.setName(historyStockName(code));
        line.setSelect(true);
        line.setNeedShowCode(true);
        // Values are kept by date first, because the full set of dates is known only after every
        // entry has been read.
        const auto info = line.rankInfo();
        for (const TopShareholdingDetail& d : entry.detail()) {
            const QString date = historyText(d.tradedate());
            if (date.isEmpty())
                continue;
            dateSet.insert(date);
            info->insert(date, historyValue(d, m_currentTypeIndex));
        }
        if (entry.detail_size() > 0) {
            // The last detail in the answer's order supplies the value that the lines are ranked
            // by below.
            const QString latest = historyValue(entry.detail(entry.detail_size() - 1), m_currentTypeIndex);
            line.setHoldingPercent(latest);
            line.setHoldingPercentShow(showText(latest));
        }
        lines.append(line);
    }
    QStringList dates(dateSet.cbegin(), dateSet.cend());
    // QSet has no order. The chart layout takes the first and last entries as its range and groups
    // months in sequence, so the dates must ascend.
    std::sort(dates.begin(), dates.end(),
              [](const QString& a, const QString& b) { return historyDate(a) < historyDate(b); });
    // Compares numbers, not text, so "12" ranks above "9.5"; equal values keep the answer's order.
    // The position after this sort becomes the rank and picks the colour.
    std::stable_sort(lines.begin(), lines.end(), [](const QVHistoryStockItemModel& a, const QVHistoryStockItemModel& b) {
        return qv::textDoubleValue(a.holdingPercent()) > qv::textDoubleValue(b.holdingPercent());
    });
    // The request asks for five and the palette has five colours: a longer answer keeps its
    // five leading lines.
    if (lines.size() > kTopCount)
        lines.resize(kTopCount);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QVHistoryStockItemModel& line = lines[i];
        line.setRankIndex(i);
        line.setShowColor(lineColor(i));
        auto points = std::make_shared<QList<QVHistoryStockLineChartModel>>();
        const auto info = line.rankInfo();
        // The extremes start at "0" and "100": the maximum is never below 0, the minimum never
        // above 100. An empty point (no record that day: the security was not among the
        // participant's holdings then) is no value and counts for neither.
        QString maxText = QStringLiteral("0");
        QString minText = QStringLiteral("100");
        // Each line gets one point per shared date, so an index means the same day in all of them.
        // With three dates and records only on the first and third, the texts might be "5.1", ""
        // and "5.3".
        for (const QString& date : dates) {
            QVHistoryStockLineChartModel p;
            const auto it = info->constFind(date);
            if (it != info->constEnd()) {
                p.setTradeDate(date);
                p.setHoldPercent(it.value());
            }
            points->append(p);
            if (it == info->constEnd())
                continue;
            // The winning text is kept as sent: "3.2", "4.1" and "2.8" leave "4.1" as maximum and
            // "2.8" as minimum.
            const double v = qv::textDoubleValue(p.holdPercent());
            if (v > qv::textDoubleValue(maxText))
                maxText = p.holdPercent();
            if (v < qv::textDoubleValue(minText))
                minText = p.holdPercent();
        }
        line.setMaxHoldingPercent(maxText);
        line.setMinHoldingPercent(minText);
        line.setDataArray(points);
        // Empty when the line has no record on the first shared date; the end date follows the
        // last one in the same way.
        line.setStartTradeDate(points->isEmpty() ? QString() : points->first().tradeDate());
        line.setEndTradeDate(points->isEmpty() ? QString() : points->last().tradeDate());
    }
    // Dates and lines are both replaced before the handler runs, so it sees a matching pair.
    // Earlier pointers from lineRefs are invalid from here on.
    m_dateArr = dates;
    m_infoModels = std::move(lines);
    if (m_reload)
        m_reload();
}

void QVParticipantHistoryModel::recoverHoldingPercent()
{
    for (QVHistoryStockItemModel& line : m_infoModels) {
        const auto points = line.dataArray();
        // The last slot is the newest date of any line, so a line without a record that day gets
        // an empty value.
        const QString latest = points && !points->isEmpty() ? points->last().holdPercent() : QString();
        line.setHoldingPercent(latest);
        line.setHoldingPercentShow(showText(latest));
    }
}

QList<QVHistoryStockItemModel*> QVParticipantHistoryModel::lineRefs()
{
    QList<QVHistoryStockItemModel*> out;
    // Iterating by reference matters: the addresses must be those of the stored elements, not of
    // loop copies.
    for (QVHistoryStockItemModel& line : m_infoModels)
        out.append(&line);
    return out;
}

QList<QVHistoryStockItemModel*> QVParticipantHistoryModel::selectedLineRefs()
{
    QList<QVHistoryStockItemModel*> out;
    for (QVHistoryStockItemModel& line : m_infoModels)
        if (line.isSelect())
            out.append(&line);
    return out;
}
