/*
 * Keeps the chosen security and date range, asks for its daily short selling, and turns the answer
 * into two lists: the chart's records and the filtered, sorted table rows. The date titles are the
 * only store of the range, so they are parsed again for every request. Choosing a day or a reload
 * tick leads to requestHollowDetailData, and the answer returns through
 * pbrHollowDetailDataCallback, which replaces both lists together and then informs the pane. Two
 * security codes, the one asked for and the one the rows belong to, decide what a refusal may
 * leave on screen.
 */
#include "analysis/model/buyback/QVHollowDetailQuery.h"

#include "models/analysis/buyback/QVShortSellDates.h"
#include "analysis/model/buyback/QVShortSellRequests.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/envelope.pb.h"

QVHollowDetailQuery::QVHollowDetailQuery(QObject* parent) : QObject(parent) {}

// The answer callback captures this, so the registration must not outlive the object.
QVHollowDetailQuery::~QVHollowDetailQuery() { QVSocketNotifyCenter::defaultCenter().removeObserver(this); }

const QList<QVShortSellColumn>& QVHollowDetailQuery::columns()
{
    // Each identifier here is matched as text in cellText and again when QVOpenShortModel sorts,
    // so a renamed or added column has to change in all three places. QT_TRID_NOOP only marks the
    // title for translation and returns it unchanged.
    static const QList<QVShortSellColumn> kColumns = {
        {QStringLiteral("ColID_HollowDate"), 9, QT_TRID_NOOP("沽空日期"), 100, 2, {}},
        {QStringLiteral("ColID_HollowCount"), 10, QT_TRID_NOOP("沽空数量"), 120, 1, {}},
        {QStringLiteral("ColID_HollowMoney"), 19, QT_TRID_NOOP("沽空金额"), 160, 1, {}},
        {QStringLiteral("ColID_HollowAvgPrice"), 20, QT_TRID_NOOP("沽空均价"), 120, 1, {}},
        {QStringLiteral("ColID_HollowRatio"), 21, QT_TRID_NOOP("沽空比例"), 120, 1, {}},
        {QStringLiteral("ColID_HollowRatioOfTheMarket"), 22, QT_TRID_NOOP("占大市沽空比例"), 120, 1, {}},
        {QStringLiteral("ColID_ClosingPrice"), 18, QT_TRID_NOOP("收盘价"), 120, 1, {}},
    };
    return kColumns;
}

// Maps a column to the record's display text, which may differ from the raw text used for sorting.
// The market ratio and the closing price show "--" when the server sent nothing, so no lone
// percent sign appears for the former.
QString QVHollowDetailQuery::cellText(const QString& id, int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const QVOpenShortModel& m = m_rows.at(row);
    if (id == QLatin1String("ColID_HollowDate"))
        return m.hollowDateShow();
    if (id == QLatin1String("ColID_HollowCount"))
        return m.shortSellNumShow();
    if (id == QLatin1String("ColID_HollowMoney"))
        return m.shortSellAmountShow();
    if (id == QLatin1String("ColID_HollowAvgPrice"))
        return m.shortSellAvgPrice();
    if (id == QLatin1String("ColID_HollowRatio"))
        return m.shortSellPercent() + u'%';
    if (id == QLatin1String("ColID_HollowRatioOfTheMarket"))
        return m.shortSellBigPercent().isEmpty() ? QStringLiteral("--") : m.shortSellBigPercent() + u'%';
    if (id == QLatin1String("ColID_ClosingPrice"))
        return m.closingPrice().isEmpty() ? QStringLiteral("--") : m.closingPrice();
    return {};
}

// The sign is the reverse of a usual comparison: "2024/03/01" against "2024/03/10" gives 1.
// Callers therefore test for -1 to find a reversed range, and an unreadable or empty title gives
// 0, which leaves the range as it is.
int QVHollowDetailQuery::compareDate(const QString& first, const QString& second)
{
    const QDate a = qv::shortsell::fromShown(first), b = qv::shortsell::fromShown(second);
    if (!a.isValid() || !b.isValid() || a == b)
        return 0;
    return a < b ? 1 : -1;
}

bool QVHollowDetailQuery::pickDate(int tag, const QDate& day, const QDate& today)
{
    if (!day.isValid() || day > today)
        return false;
    const QString text = qv::shortsell::shownText(day);
    // With a range of 2024/03/01 to 2024/03/10, picking 2024/03/15 as the start compares as -1, so
    // the end moves to 2024/03/15 too and the range becomes a single day. Any tag other than 1 is
    // handled as the end button.
    if (tag == 1) {
        m_startTitle = text;
        if (compareDate(m_startTitle, m_endTitle) == -1)
            m_endTitle = m_startTitle;
    } else {
        m_endTitle = text;
        if (compareDate(m_startTitle, m_endTitle) == -1)
            m_startTitle = m_endTitle;
    }
    // True is returned even if this sends nothing, for instance while the other title is still
    // empty.
    requestHollowDetailData();
    return true;
}

void QVHollowDetailQuery::requestHollowDetailData()
{
    // The titles hold the display form, so they are read back into dates and written in the form
    // the request uses.
    const QString start = qv::shortsell::isoText(qv::shortsell::fromShown(m_startTitle));
    const QString end = qv::shortsell::isoText(qv::shortsell::fromShown(m_endTitle));
    if (start.isEmpty() || end.isEmpty() || !m_stockItem)
        return;
    ShortSellListRequest r;
    r.set_querytype(2);
    // Days without short selling are requested as well because the chart draws them; the table
    // drops them when the answer is processed.
    r.set_includezero(true);
    r.set_startdate(start.toStdString());
    r.set_enddate(end.toStdString());
    r.set_sharecode(m_stockItem->securityCode().toStdString());
    r.set_datatype(m_stockItem->dataType().toStdString());
    ++m_requestCount;
    // Remembered apart from m_stockItem, which may be set to another security before the answer
    // arrives, and stored before the send so that the callback finds it in place.
    m_askedCode = m_stockItem->securityCode();
    qv::shortsell::sendLatestRequest(this, m_lastId, m_sender, ShortSellListRequestMsgType, r,
                                     [this](const QVNotification& n) { pbrHollowDetailDataCallback(n); });
}

void QVHollowDetailQuery::timerEvent()
{
    // The test is on the table's rows, not the chart's records, so a range in which every day has
    // a zero ratio keeps being asked for.
    if (m_stockItem && !m_startTitle.isEmpty() && !m_endTitle.isEmpty() && m_rows.isEmpty())
        requestHollowDetailData();
}

void QVHollowDetailQuery::pbrHollowDetailDataCallback(const QVNotification& n)
{
    if (qv::shortsell::refusedLatest(n, this, m_lastId)) {
        // A refusal keeps the rows of the security they belong to, never under another one's name.
        if (m_rowsCode != m_askedCode && (!m_rows.isEmpty() || !m_chartRecords.isEmpty())) {
            // If the rows belong to security A and the refused request was for B, both lists are
            // emptied and the pane is informed. If the refused request was for A again, for
            // example with new dates, the old rows stay and no callback runs.
            m_rows.clear();
            m_chartRecords.clear();
            m_showsEmpty = true;
            m_rowsCode = m_askedCode;
            if (m_answered)
                m_answered();
        }
        return;
    }
    const auto answer = qv::shortsell::latestAnswer<ShortSellListResponse>(
        n, this, m_lastId, "daily short selling: unreadable 10086 answer");
    if (!answer)
        return;
    // Set for an empty answer too, since the emptied lists then also stand for the security asked
    // for.
    m_rowsCode = m_askedCode;
    if (answer->shortsell_size() > 0) {
        m_chartRecords = QVOpenShortModel::dailyRecords(*answer);
        m_rows.clear();
        // A day without short selling is drawn but not listed.
        for (const QVOpenShortModel& m : m_chartRecords)
            if (qv::textDoubleValue(m.shortSellPercent()) != 0)
                m_rows.append(m);
        // The rows were just rebuilt in the records' order, so the user's chosen sort has to be
        // applied again.
        sortRows();
        m_showsEmpty = false;
    } else {
        m_rows.clear();
        m_chartRecords.clear();
        m_showsEmpty = true;
    }
    if (m_answered)
        m_answered();
}

void QVHollowDetailQuery::sortWith(const QString& key, bool descending)
{
    // An empty key, as when the grid has no sort column, falls back to the date column.
    m_sortKey = key.isEmpty() ? QStringLiteral("ColID_HollowDate") : key;
    m_isDescSort = descending;
    sortRows();
}

void QVHollowDetailQuery::sortRows()
{
    // The flag is inverted because the model takes "ascending". The sort starts from the current
    // order, so rows that tie under the new column keep the places the previous sort gave them.
    m_rows = QVOpenShortModel::sortArrayWithArray(m_rows, m_sortKey, !m_isDescSort, QVOpenShortModel::Table::Daily);
}
