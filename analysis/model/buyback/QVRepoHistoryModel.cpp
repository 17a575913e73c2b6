/*
 * Loads the data behind two buyback charts and hands finished lines and records to the handlers
 * set by the owner. Mode, security and dates must be set before requestChartDate, which empties
 * m_pending and sends the requests for the mode. send files each request id in m_pending, and the
 * three answer callbacks pass through currentAnswer, which takes the id out again and rejects what
 * is not pending. The id's suffix tells a callback which of two request kinds it is answering.
 * Long company ranges and day prices are gathered over several answers before a handler is called.
 */
#include "analysis/model/buyback/QVRepoHistoryModel.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "data/clock/QVTimestamper.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"

#include <QColor>

#include <algorithm>
#include <cfloat>

namespace {

// Marks an id as belonging to a piece of a long range or to a company price page. currentAnswer
// finds it by splitting at the double underscore: "X__separate" gives two parts, "X" gives one.
const QString kSeparate = QStringLiteral("__separate");

QString historyText(const std::string& s) { return QString::fromStdString(s); }
std::string historyIso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }
// Text that does not match the format gives an invalid date, which callers test with isValid. A
// format without a day, such as "yyyy-MM", gives the first of the month.
QDate historyDate(const QString& s, const char* format) { return QDate::fromString(s, QString::fromLatin1(format)); }

// Months and remaining days from a to b (a not after b).
void monthsAndDays(const QDate& a, const QDate& b, int* months, int* days)
{
    // Counts calendar months, then takes one back if the last is not complete. From 2021-01-31 to
    // 2021-03-01 the difference is 2, but day 1 is before day 31, so it becomes 1; addMonths(1)
    // stops at 2021-02-28 and one day remains.
    int m = (b.year() - a.year()) * 12 + b.month() - a.month();
    if (b.day() < a.day())
        --m;
    *months = m;
    *days = int(a.addMonths(m).daysTo(b));
}

// A chart line of this page: no code or percentage, selected, round marks.
QVHistoryStockItemModel historyLine(const QString& name, const char* color)
{
    QVHistoryStockItemModel line;
    line.setCode(QStringLiteral(""));
    line.setHoldingPercent(QStringLiteral(""));
    line.setSelect(true);
    line.setSquare(false);
    line.setName(name);
    line.setShowColor(QColor::fromString(QString::fromLatin1(color)));
    return line;
}

// Extremes of the points' prices as single-precision values, from 0 and the largest float.
void historyExtremes(QVHistoryStockItemModel& line, const QList<QVHistoryStockLineChartModel>& points)
{
    // A price that is not a number converts to 0 and so pulls the minimum down to 0. An empty list
    // would leave the minimum at FLT_MAX; the three callers return early when they have no points.
    float maxPrice = 0, minPrice = FLT_MAX;
    for (const QVHistoryStockLineChartModel& p : points) {
        const float v = p.price().toFloat();
        maxPrice = std::max(maxPrice, v);
        minPrice = std::min(minPrice, v);
    }
    line.setMaxPrice(maxPrice);
    line.setMinPrice(minPrice);
}

} // namespace

QVRepoHistoryModel::QVRepoHistoryModel(QObject* parent) : QObject(parent) {}

QVRepoHistoryModel::~QVRepoHistoryModel() { QVSocketNotifyCenter::defaultCenter().removeObserver(this); }

int QVRepoHistoryModel::wholeYears(const QDate& a, const QDate& b, bool* remainder)
{
    // monthsAndDays needs its dates in order, so the sign is dropped here. From 2020-01-15 to
    // 2023-01-14 it finds 35 months and 30 days, which gives 2 whole years with a remainder.
    const QDate from = std::min(a, b), to = std::max(a, b);
    int months = 0, days = 0;
    monthsAndDays(from, to, &months, &days);
    if (remainder)
        *remainder = months % 12 != 0 || days != 0;
    return months / 12;
}

// Splits a range of three years or more into consecutive pieces, each starting the day after the
// one before ends. 2015-01-01 to 2021-06-30 is 6 years and a remainder, counted as 7, so (7 + 2) /
// 3 gives 3 pieces: up to 2018-01-01, from 2018-01-02 to 2021-01-02, and from 2021-01-03 to the
// end.
QList<QPair<QDate, QDate>> QVRepoHistoryModel::piecesOf(const QDate& start, const QDate& end)
{
    bool remainder = false;
    int years = wholeYears(start, end, &remainder);
    if (years < 3)
        return {{start, end}};
    if (remainder)
        ++years;
    // Division rounded up: 3 years make one piece, 4 to 6 make two.
    const int count = (years + 2) / 3;
    QList<QPair<QDate, QDate>> out;
    QDate from = start;
    for (int k = 0; k < count; ++k) {
        QDate to;
        if (k == count - 1) {
            to = end;
        } else {
            // 36 months and one day on (days past the month's end roll over), then a day back.
            const QDate first = QDate(from.year(), from.month(), 1).addMonths(36);
            // A start of 2020-02-29 gives 2023-02-01, plus 29 days 2023-03-02, less one
            // 2023-03-01. addMonths on the start itself would stop at 2023-02-28 instead.
            to = first.addDays(from.day()).addDays(-1);
        }
        // The one-day shift per piece can carry the last start past the end. For 2015-01-01 to
        // 2021-01-02 the third piece would begin on 2021-01-03, so it shrinks to the single day
        // 2021-01-02.
        if (from > to)
            from = to;
        out.append({from, to});
        from = to.addDays(1);
    }
    return out;
}

// Reorders whole pieces and leaves the records inside each as they came. Any type other than 1
// joins the pieces in the order given.
QList<QVRepoModel> QVRepoHistoryModel::sortAndMergeDataArrayWithArray(QList<QList<QVRepoModel>> pieces, int type)
{
    if (type == 1) {
        auto firstDay = [](const QList<QVRepoModel>& p) { return historyDate(p.first().repoDate(), "yyyy-MM-dd"); };
        auto lastDay = [](const QList<QVRepoModel>& p) { return historyDate(p.last().repoDate(), "yyyy-MM-dd"); };
        // An insertion sort that moves a piece forward while the one before it is later. Comparing
        // the first day of one with the last day of the other works for separate spans whether the
        // records inside run up or down. The isEmpty tests come first because first() and last()
        // need a record.
        for (qsizetype i = 1; i < pieces.size(); ++i)
            for (qsizetype j = i; j > 0 && !pieces.at(j).isEmpty() && !pieces.at(j - 1).isEmpty()
                                  && firstDay(pieces.at(j - 1)) > lastDay(pieces.at(j));
                 --j)
                pieces.swapItemsAt(j, j - 1);
    }
    QList<QVRepoModel> out;
    for (const QList<QVRepoModel>& p : pieces)
        out.append(p);
    return out;
}

// Subscribes to the answer, records the id and sends, in that order. The id must be pending before
// the request leaves, or a sender that answers straight away would have its answer rejected by
// currentAnswer.
void QVRepoHistoryModel::send(QVSocketManager::Connection c, quint32 type, const google::protobuf::Message& m,
                              bool suffixed)
{
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    const QString name = QVSocketNotifyCenter::nameWithType(
        c == QVSocketManager::Pt ? KSocketPtPbNotifyNamPrefix : KSocketHqPbNotifyNamPrefix, int(type));
    if (type == HkBuyBackStatRequestMsgType)
        center.addObserver(this, [this](const QVNotification& n) { pbAllRepoChartDataCallback(n); }, name);
    else if (type == HkBuyBackListRequestMsgType)
        center.addObserver(this, [this](const QVNotification& n) { pbStockChartDataCallback(n); }, name);
    else
        center.addObserver(this, [this](const QVNotification& n) { pbPriceDataWithStock(n); }, name);
    const QString id = CommonTools::generalRequestID(this) + (suffixed ? kSeparate : QString());
    m_pending.insert(id);
    if (m_sender)
        m_sender(c, type, m, id);
    else
        QVSocketManager::shareSocketManager().sendRequest(c, type, &m, id);
}

std::shared_ptr<const PBResponse> QVRepoHistoryModel::currentAnswer(const QVNotification& n, bool* suffixed)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    if (!r)
        return nullptr;
    const QString id = historyText(r->requestid());
    // Notifications are named by connection and message type, not by asker, so an answer meant for
    // another object can arrive here too; the id tells them apart.
    if (!CommonTools::judgeRequestIDHandleByObject(id, this))
        return nullptr;
    // Only answers to the current selection: a late answer of an earlier one (another company's
    // records, a price page that would ask for more) stays out of the charts. A failed answer is
    // answered all the same, though its content is not taken.
    if (!m_pending.remove(id) || r->responsecode() != 0)
        return nullptr;
    *suffixed = id.split(QStringLiteral("__")).size() == 2;
    return r;
}

// The injected clock wins when there is one; otherwise the day comes from the server date, not the
// local clock.
QDate QVRepoHistoryModel::today() const
{
    return m_today ? m_today() : QVTimestamper::shareTimestamper().serverDate();
}

void QVRepoHistoryModel::requestChartDate()
{
    // Has to come before the new requests, since send adds their ids to the same set.
    m_pending.clear();
    if (m_selecType == 0) {
        m_priceArray.clear(); // the company's points belong to the company left
        requestPriceDataWithStock(
            QVStockItem(QStringLiteral("HSI.HK"), QVLocalizedString("恒生指数"), QStringLiteral("10001")));
        requestAllRepoChartData();
        return;
    }
    // The price paging takes its offset from the size of m_priceArray and its limit from
    // m_requestCount, so both start from zero before the first page is asked.
    m_priceArray.clear();
    m_requestCount = 0;
    requestStockChartData();
    if (m_stockItem)
        requestPriceLineWithStockItem(*m_stockItem);
}

void QVRepoHistoryModel::requestPriceDataWithStock(const QVStockItem& item)
{
    int months = 0, days = 0;
    const QDate from(2009, 1, 1), now = today();
    monthsAndDays(std::min(from, now), std::max(from, now), &months, &days);
    HqHistoryQueryKlineRequest r;
    r.set_securitycode(item.securityCode().toStdString());
    r.set_datatype(item.dataType().toStdString());
    r.set_type("4");
    r.set_fqtype("1");
    r.set_offset("0");
    // One bar per month since January 2009, the current one included, and one more when days are
    // left over. On 2024-03-15 that is 182 months and 14 days, so 182 + 1 + 1 = 184.
    r.set_limit(std::to_string(months + 1 + (days != 0 ? 1 : 0)));
    send(QVSocketManager::Hq, HqHistoryQueryKlineRequestMsgType, r, false);
}

void QVRepoHistoryModel::requestAllRepoChartData()
{
    HkBuyBackStatRequest r;
    r.set_datatype("10000");
    r.set_startdate("2009-01-01");
    r.set_enddate(historyIso(today()));
    send(QVSocketManager::Pt, HkBuyBackStatRequestMsgType, r, false);
}

void QVRepoHistoryModel::requestStockChartData()
{
    if (!m_startDate.isValid() || !m_endDate.isValid() || !m_stockItem)
        return;
    // Below three years a single request without suffix is enough, and its answer replaces the
    // records directly. Longer ranges go out as suffixed pieces that pbStockChartDataCallback
    // collects.
    if (wholeYears(m_startDate, m_endDate) < 3) {
        HkBuyBackListRequest r;
        r.set_querytype(4);
        r.set_datatype("10000");
        r.set_sharecode(m_stockItem->codeShowed().toStdString());
        r.set_startdate(historyIso(m_startDate));
        r.set_enddate(historyIso(m_endDate));
        send(QVSocketManager::Pt, HkBuyBackListRequestMsgType, r, false);
        return;
    }
    const QList<QPair<QDate, QDate>> pieces = piecesOf(m_startDate, m_endDate);
    // Total, counter and store are set before the first piece is sent, because the callback
    // compares and fills them as soon as a piece is answered.
    m_requestRepoDataTotalCount = int(pieces.size());
    m_requestRepoCount = 0;
    m_requestRepoDataArray.clear();
    for (const auto& p : pieces)
        requestStockChartDataWithStartDate(p.first, p.second);
}

// Dereferences m_stockItem without a test; requestStockChartData has already returned if there is
// none.
void QVRepoHistoryModel::requestStockChartDataWithStartDate(const QDate& start, const QDate& end)
{
    HkBuyBackListRequest r;
    r.set_querytype(3);
    r.set_sharecode(m_stockItem->securityCode().toStdString());
    r.set_datatype(m_stockItem->dataType().toStdString());
    r.set_startdate(historyIso(start));
    r.set_enddate(historyIso(end));
    r.set_pageno(1);
    r.set_pagesize(500);
    r.set_sortfield("buyBackDate");
    r.set_isdesc(true);
    send(QVSocketManager::Pt, HkBuyBackListRequestMsgType, r, true);
}

void QVRepoHistoryModel::requestPriceLineWithStockItem(const QVStockItem& item)
{
    HqHistoryQueryKlineRequest r;
    r.set_securitycode(item.securityCode().toStdString());
    r.set_datatype(item.dataType().toStdString());
    r.set_type("2");
    r.set_fqtype("1");
    const int yearsBack = m_endDate.isValid() ? wholeYears(today(), m_endDate) : 0;
    // The offset skips 200 bars for each whole year between today and the end date, then the bars
    // already collected. With an end two years back the first page starts at 400 and, after 250
    // bars, the next at 650. Bars later than the end date are filtered out in
    // caculatePriceModelDataWithArray.
    r.set_offset(std::to_string(200 * yearsBack + int(m_priceArray.size())));
    r.set_limit(std::to_string(kLimitCount));
    send(QVSocketManager::Hq, HqHistoryQueryKlineRequestMsgType, r, true);
}

void QVRepoHistoryModel::pbStockChartDataCallback(const QVNotification& n)
{
    bool suffixed = false;
    const auto r = currentAnswer(n, &suffixed);
    if (!r)
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<HkBuyBackListResponse>(r->payload());
    QList<QVRepoModel> records;
    if (answer)
        for (const HkBuyBack& b : answer->hkbuyback())
            records.append(QVRepoModel::modelWithBuyBack(b));
    // An empty or unreadable answer to the single request keeps the previous records and calls no
    // handler.
    if (!suffixed) {
        if (records.isEmpty())
            return;
        m_repoModelArray = records;
        if (m_records)
            m_records(m_repoModelArray);
        return;
    }
    if (!records.isEmpty())
        m_requestRepoDataArray.append(records);
    // A piece without records still counts, otherwise a quiet period would hold back the merge.
    // With three pieces the handler runs once, on the third answer, whatever order they come in.
    if (++m_requestRepoCount == m_requestRepoDataTotalCount) {
        m_repoModelArray = sortAndMergeDataArrayWithArray(m_requestRepoDataArray, 1);
        if (m_records)
            m_records(m_repoModelArray);
    }
}

void QVRepoHistoryModel::pbPriceDataWithStock(const QVNotification& n)
{
    bool suffixed = false;
    const auto r = currentAnswer(n, &suffixed);
    if (!r)
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<HqHistoryQueryKlineResponse>(r->payload());
    if (!suffixed) {
        // setSelecType does not clear m_pending, so an index answer can still be accepted after
        // the mode has changed; the last test keeps it off the chart.
        if (!answer || answer->data_size() == 0 || m_selecType != 0)
            return; // the index line of market mode only
        QVHistoryStockItemModel line = historyLine(QVLocalizedString("恒指月K收盘价"), kLineColor);
        auto points = std::make_shared<QList<QVHistoryStockLineChartModel>>();
        for (const HqKlineDataVo& bar : answer->data()) {
            QVHistoryStockLineChartModel p;
            const QDate d = historyDate(historyText(bar.klinedate()), "yyyy-MM-dd");
            p.setTradeDate(d.isValid() ? d.toString(QStringLiteral("yyyy/MM")) : QString());
            p.setPrice(historyText(bar.close()));
            points->append(p);
        }
        historyExtremes(line, *points);
        line.setHoldingPercentShow(points->last().price());
        line.setDataArray(points);
        if (m_indexLine)
            m_indexLine(line);
        return;
    }
    // An unreadable page counts as zero bars, so paging stops below and the line is built from the
    // pages already collected.
    const int bars = answer ? answer->data_size() : 0;
    // Walks the page from its end so that m_priceArray runs newest first across pages; the paging
    // test below relies on last() being the oldest point.
    for (int i = bars - 1; i >= 0; --i) {
        const HqKlineDataVo& bar = answer->data(i);
        QVHistoryStockLineChartModel p;
        const QDate d = historyDate(historyText(bar.klinedate()), "yyyy-MM-dd");
        p.setTradeDate(d.isValid() ? d.toString(QStringLiteral("yyyy/MM/dd")) : QString());
        p.setPrice(historyText(bar.close()));
        m_priceArray.append(p);
    }
    if (m_priceArray.isEmpty()) {
        qCInfo(lcAnalysis) << "数据为空";
        return;
    }
    // Further back only while the points have not yet reached the start: a start without a bar
    // (a weekend, a holiday) must not page on through the company's whole history.
    const QDate oldest = historyDate(m_priceArray.last().tradeDate(), "yyyy/MM/dd");
    // A page with fewer than 250 bars means there is nothing older. With 20 further pages after
    // the first, at most 21 * 250 = 5250 bars are collected. The next request must follow the
    // append above, as its offset counts those points.
    if (oldest.isValid() && oldest > m_startDate && bars >= kLimitCount && m_requestCount < kMaxRequestCount
        && m_stockItem) {
        requestPriceLineWithStockItem(*m_stockItem);
        ++m_requestCount;
        return;
    }
    caculatePriceModelDataWithArray(m_priceArray);
}

// Turns the newest-first collection into an oldest-first line limited to the chosen dates, both
// ends included. Points whose date could not be read are left out.
void QVRepoHistoryModel::caculatePriceModelDataWithArray(const QList<QVHistoryStockLineChartModel>& collected)
{
    if (collected.isEmpty())
        return;
    QVHistoryStockItemModel line = historyLine(m_stockItem ? m_stockItem->name() : QString(), kLineColor);
    auto points = std::make_shared<QList<QVHistoryStockLineChartModel>>();
    for (qsizetype i = collected.size() - 1; i >= 0; --i) {
        const QVHistoryStockLineChartModel& p = collected.at(i);
        const QDate d = historyDate(p.tradeDate(), "yyyy/MM/dd");
        if (d.isValid() && d >= m_startDate && d <= m_endDate)
            points->append(p);
    }
    // The range over every collected point, those before the start included (the paging ends
    // with the page that reaches the start, so these are at most one page's days).
    historyExtremes(line, collected);
    // The latest close within the range, or empty when no collected point falls inside it; the
    // handler is called in both cases.
    line.setHoldingPercentShow(points->isEmpty() ? QString() : points->last().price());
    line.setDataArray(points);
    if (m_priceLine)
        m_priceLine(line);
}

void QVRepoHistoryModel::pbAllRepoChartDataCallback(const QVNotification& n)
{
    bool suffixed = false;
    const auto r = currentAnswer(n, &suffixed);
    if (!r)
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<HkBuyBackStatResponse>(r->payload());
    // Without any month no handler is called, and last() below can count on at least one point.
    if (!answer || answer->hkbuybackstat_size() == 0)
        return;
    QVHistoryStockItemModel line = historyLine(QVLocalizedString("本月回购公司数"), kRepoLineColor);
    auto points = std::make_shared<QList<QVHistoryStockLineChartModel>>();
    for (const HkBuyBackStat& s : answer->hkbuybackstat()) {
        QVHistoryStockLineChartModel p;
        const QDate d = historyDate(historyText(s.buybackmonth()), "yyyy-MM");
        p.setTradeDate(d.isValid() ? d.toString(QStringLiteral("yyyy/MM")) : QString());
        // The number of companies travels in the price field, so this line shares the point type
        // and the extremes with the price lines.
        p.setPrice(historyText(s.buybackcompanynum()));
        points->append(p);
    }
    historyExtremes(line, *points);
    line.setHoldingPercentShow(points->last().price());
    line.setDataArray(points);
    if (m_repoLine)
        m_repoLine(line);
}
