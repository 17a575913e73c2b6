/*
 * Keeps the query state of a table of weekly short positions and turns changes to it into
 * requests. The date and security setters end in requestOpenShortDetailData, which needs both a
 * readable button title and a stored security. The callback ignores anything but the latest
 * request's answer, then replaces and sorts m_rows before it calls m_answered, so the owner reads
 * finished rows through cellText. setButtonTitle and sortWith send nothing.
 */
#include "analysis/model/buyback/QVOpenShortQuery.h"

#include "models/analysis/buyback/QVShortSellDates.h"
#include "analysis/model/buyback/QVShortSellRequests.h"
#include "core/base/QVLogging.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/envelope.pb.h"

#include <QTimer>

QVOpenShortQuery::QVOpenShortQuery(QObject* parent) : QObject(parent) {}

// The answer callback captures this, so the observer must be gone before the object is.
QVOpenShortQuery::~QVOpenShortQuery() { QVSocketNotifyCenter::defaultCenter().removeObserver(this); }

// The list is built once, on first use. cellText compares these ids as plain strings and the
// default sort key is one of them, so an id has to be changed in all of these places together.
const QList<QVShortSellColumn>& QVOpenShortQuery::columns()
{
    static const QList<QVShortSellColumn> kColumns = {
        {QStringLiteral("ColID_HollowDate"), 9, QT_TRID_NOOP("日期"), 100, 2, {}},
        {QStringLiteral("ColID_HollowCount"), 10, QT_TRID_NOOP("未平仓沽空量"), 120, 1, QStringLiteral("kTheme_grid_item_c1")},
        {QStringLiteral("ColID_TotalShareCapital"), 17, QT_TRID_NOOP("占总股本"), 100, 1, QStringLiteral("kTheme_grid_item_c1")},
        {QStringLiteral("ColID_ChangeFromLastWeek"), 11, QT_TRID_NOOP("较上周变动"), 120, 1, QStringLiteral("kTheme_grid_item_c2")},
        {QStringLiteral("ColID_ChangeFromThisWeek"), 12, QT_TRID_NOOP("本周变动均价估量"), 120, 1, QStringLiteral("kTheme_grid_item_c2")},
        {QStringLiteral("ColID_TotalHollowCountThisWeek"), 13, QT_TRID_NOOP("本周合计沽空量"), 120, 1,
         QStringLiteral("kTheme_grid_item_c3")},
        {QStringLiteral("ColID_TotalClosePositionCountThisWeek"), 14, QT_TRID_NOOP("本周合计平仓量"), 120, 1,
         QStringLiteral("kTheme_grid_item_c3")},
        {QStringLiteral("ColID_ClosingPrice"), 18, QT_TRID_NOOP("收盘价"), 100, 1, {}},
    };
    return kColumns;
}

QString QVOpenShortQuery::backgroundColorNameForColumn(int column)
{
    const QList<QVShortSellColumn>& all = columns();
    // With the eight columns above, positions 1 to 6 get past this test; 0, 7 and anything outside
    // the list give an empty name.
    if (column <= 0 || column >= all.size() - 1)
        return {};
    return all.at(column).bgColorName;
}

QString QVOpenShortQuery::cellText(const QString& id, int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const QVOpenShortModel& m = m_rows.at(row);
    if (id == QLatin1String("ColID_HollowDate"))
        return m.hollowDateShow();
    if (id == QLatin1String("ColID_HollowCount"))
        return m.hollowCountShow();
    // An empty share shows as "--" without a percent sign; a value such as "1.25" becomes "1.25%".
    if (id == QLatin1String("ColID_TotalShareCapital"))
        return m.totalShareCapital().isEmpty() ? QStringLiteral("--") : m.totalShareCapital() + u'%';
    if (id == QLatin1String("ColID_ChangeFromLastWeek"))
        return m.changeFromLastWeekShow();
    if (id == QLatin1String("ColID_ChangeFromThisWeek"))
        return m.changeFromThisWeekShow();
    if (id == QLatin1String("ColID_TotalHollowCountThisWeek"))
        return m.totalHollowCountThisWeekShow();
    if (id == QLatin1String("ColID_TotalClosePositionCountThisWeek"))
        return m.totalClosePositionCountThisWeekShow();
    if (id == QLatin1String("ColID_ClosingPrice"))
        return m.closingPrice().isEmpty() ? QStringLiteral("0.000") : m.closingPrice();
    return {};
}

void QVOpenShortQuery::updateDatePickerMenuWithDateArray(const QStringList& dates)
{
    m_dates = dates;
    // A new list always starts on its first date, even when the chosen one is still in it.
    m_dateIndex = dates.isEmpty() ? -1 : 0;
    // An empty list leaves the title as it was, so the request below still works from the earlier
    // date.
    if (!dates.isEmpty())
        m_buttonTitle = dates.first();
    requestOpenShortDetailData();
}

void QVOpenShortQuery::selectDateIndex(int index)
{
    if (index < 0 || index >= m_dates.size())
        return;
    m_dateIndex = index;
    m_buttonTitle = m_dates.at(index);
    requestOpenShortDetailData();
}

void QVOpenShortQuery::setStockItem(const QVStockItem& item)
{
    m_stockItem = item;
    requestOpenShortDetailData();
}

void QVOpenShortQuery::selectStockItem(const QVStockItem* item, const QDate& date)
{
    // The title has to change before setStockItem, which sends at once with whatever date the
    // title holds. Without an item the new title stands but no request goes out.
    if (date.isValid()) {
        const QString text = qv::shortsell::shownText(date);
        if (m_dates.contains(text))
            m_buttonTitle = text;
    }
    if (item)
        setStockItem(*item);
}

void QVOpenShortQuery::requestOpenShortDetailData()
{
    const QDate end = qv::shortsell::fromShown(m_buttonTitle);
    if (!end.isValid() || !m_stockItem)
        return;
    NotClosePositionShortSellListRequest r;
    r.set_querytype(2);
    r.set_enddate(qv::shortsell::isoText(end).toStdString());
    // 728 days are 104 whole weeks, so both ends fall on the same weekday: an end of 2024/01/05
    // gives a start of 2022/01/07, both Fridays.
    r.set_startdate(qv::shortsell::isoText(end.addDays(-728)).toStdString());
    r.set_sharecode(m_stockItem->securityCode().toStdString());
    r.set_datatype(m_stockItem->dataType().toStdString());
    // Building or moving the page hands the pane its security and report date in several calls
    // of one pass; the same query asked again in that pass goes out once.
    const QString key = m_stockItem->securityCode() + u'|' + m_stockItem->dataType() + u'|'
                        + QString::fromStdString(r.startdate()) + u'|' + QString::fromStdString(r.enddate());
    // Just the last key is compared, so asking for A, B and A again in one pass sends three
    // requests, while A, A sends one.
    if (key == m_passKey)
        return;
    // A key already set means the clearing timer is already queued. With this as its context, the
    // timer does not fire after the object is destroyed.
    if (m_passKey.isEmpty())
        QTimer::singleShot(0, this, [this] { m_passKey.clear(); });
    m_passKey = key;
    ++m_requestCount;
    // Remembered here because the callback takes the rows' owner from it, not from m_stockItem,
    // which may have changed since.
    m_askedCode = m_stockItem->securityCode();
    qv::shortsell::sendLatestRequest(this, m_lastId, m_sender, NotClosePositionShortSellListRequestMsgType, r,
                                     [this](const QVNotification& n) { pbOpenShortDetailDataCallback(n); });
}

void QVOpenShortQuery::pbOpenShortDetailDataCallback(const QVNotification& n)
{
    if (qv::shortsell::refusedLatest(n, this, m_lastId)) {
        // A refusal keeps the rows of the security they belong to, never under another one's name.
        if (m_rowsCode != m_askedCode && !m_rows.isEmpty()) {
            m_rows.clear();
            m_showsEmpty = true;
            m_rowsCode = m_askedCode;
            if (m_answered)
                m_answered();
        }
        return;
    }
    const auto answer = qv::shortsell::latestAnswer<NotClosePositionShortSellListResponse>(
        n, this, m_lastId, "outstanding short positions: unreadable 10087 answer");
    // An answer that yields nothing leaves rows, owner code and empty flag untouched, and
    // m_answered is not called.
    if (!answer)
        return;
    m_rowsCode = m_askedCode;
    if (answer->shortsell_size() > 0) {
        m_rows = QVOpenShortModel::weeklyRecords(*answer);
        sortRows();
        m_showsEmpty = false;
    } else {
        m_rows.clear();
        m_showsEmpty = true;
    }
    if (m_answered)
        m_answered();
}

void QVOpenShortQuery::sortWith(const QString& key, bool descending)
{
    // An empty key falls back to the date column. Key and direction are stored so that later
    // answers are sorted the same way; m_answered is not called, so the caller redraws by itself.
    m_sortKey = key.isEmpty() ? QStringLiteral("ColID_HollowDate") : key;
    m_isDescSort = descending;
    sortRows();
}

void QVOpenShortQuery::sortRows()
{
    m_rows = QVOpenShortModel::sortArrayWithArray(m_rows, m_sortKey, !m_isDescSort, QVOpenShortModel::Table::Weekly);
}
