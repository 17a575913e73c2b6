/*
 * Keeps the result rows and a lookup by code that share the same records. takeScreening() sets the
 * rows first; detail and mark answers then find records by code, and their changes appear in the
 * rows without touching the order. Sorting moves the pointers in the row list and leaves the
 * lookup alone.
 */
#include "analysis/model/ipo/QVNewStockAnalyzerListData.h"

#include "analysis/model/ipo/QVNewStockAnalyzerColumns.h"
#include "proto/ipo.pb.h"
#include "proto/watchlist_alert.pb.h"

#include <algorithm>

void QVNewStockAnalyzerListData::takeScreening(const QStringList& codes, bool realTime)
{
    // The lookup is deliberately not cleared with the rows, since known codes take their records
    // from it.
    m_rows.clear();
    for (const QString& code : codes) {
        // An empty code is neither looked up nor stored, so rows without a code never share a
        // record. A code repeated in the list does share one.
        Record r = code.isEmpty() ? nullptr : m_byCode.value(code);
        if (!r) {
            r = std::make_shared<QVNewStockModel>(QVNewStockModel::recordWithCode(code));
            if (!code.isEmpty())
                m_byCode.insert(code, r);
        }
        r->setIsRealTime(realTime ? QStringLiteral("1") : QStringLiteral("0"));
        m_rows << r;
    }
}

void QVNewStockAnalyzerListData::takeDetails(const NewIpoPickResultDetailResponse& answer)
{
    for (const HqNewIpoPickResultDetailVO& d : answer.data())
        if (const Record r = m_byCode.value(QString::fromStdString(d.securitycode())))
            r->setValuesWithDetail(d);
}

void QVNewStockAnalyzerListData::takeMarks(const StockRemindSignMapResponse& answer)
{
    for (const StockRemindSign& s : answer.stockremindsign())
        if (const Record r = m_byCode.value(QString::fromStdString(s.stockcode())))
            r->setWarningSign(QString::fromStdString(s.sign()));
}

QVNewStockAnalyzerListData::Record QVNewStockAnalyzerListData::row(qint64 index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows.at(index) : nullptr;
}

QVNewStockAnalyzerListData::Range QVNewStockAnalyzerListData::clippedRange(qint64 location, qint64 length) const
{
    if (m_rows.isEmpty() || location < 0 || location >= m_rows.size() || length <= 0)
        return {};
    // With 25 rows, a request for 10 from row 20 is cut to 5.
    return {location, std::min(length, qint64(m_rows.size()) - location)};
}

QStringList QVNewStockAnalyzerListData::codesIn(const Range& range) const
{
    QStringList codes;
    if (!range.valid())
        return codes;
    // The end is checked against the rows again, as the range may come from before they were
    // rebuilt.
    for (qint64 i = range.location; i < range.location + range.length && i < m_rows.size(); ++i)
        if (!m_rows.at(i)->securityCode().isEmpty())
            codes << m_rows.at(i)->securityCode();
    return codes;
}

void QVNewStockAnalyzerListData::sortRange(const Range& range, const QString& sortKey, const QString& sortAsc)
{
    // A range reaching past the rows is not clipped but leaves the order unchanged.
    if (sortKey.isEmpty() || sortAsc.isEmpty() || !range.valid() || range.location + range.length > m_rows.size())
        return;
    const bool ascending = sortAsc == u"ASC";
    const auto first = m_rows.begin() + range.location;
    // The stable sort keeps records with equal values in their present order, so columns that
    // compare equal throughout move nothing.
    std::stable_sort(first, first + range.length, [&](const Record& a, const Record& b) {
        return QVNewStockAnalyzerColumns::compare(sortKey, ascending, *a, *b) < 0;
    });
}
