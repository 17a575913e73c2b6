#pragma once

#include "analysis/model/ipo/QVNewStockModel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <optional>

class NewIpoPickResultDetailResponse;
class StockRemindSignMapResponse;

// The rows of the analyzer result list: one record per code of the last screening answer, in
// the server's order, each filled by the detail and alert-mark answers. A record is kept per code
// for the list's whole life (a code that comes back shows its last figures until new ones
// arrive); a row without a code has a record of its own that no answer can fill. Owned by the
// result list; main thread only.
class QVNewStockAnalyzerListData {
public:
    using Record = std::shared_ptr<QVNewStockModel>;

    // Users without real-time Hong Kong quotes see the first rows only.
    static constexpr qint64 kDelayedRowLimit = 20;
    static qint64 shownRowCount(qint64 records, bool realTime)
    {
        return realTime ? records : std::min(records, kDelayedRowLimit);
    }

    // A row range: first row and count.
    struct Range {
        qint64 location = -1;
        qint64 length = 0;
        bool valid() const { return location >= 0 && length > 0; }
        bool operator==(const Range&) const = default;
    };

    // Rebuilds the rows from a screening answer's codes; every row gets the user's real-time
    // mark ("1" or "0").
    void takeScreening(const QStringList& codes, bool realTime);
    // Copies detail rows into their records (rows of codes without a record are ignored).
    void takeDetails(const NewIpoPickResultDetailResponse& answer);
    void takeMarks(const StockRemindSignMapResponse& answer);

    qint64 count() const { return m_rows.size(); }
    const QList<Record>& rows() const { return m_rows; }
    Record row(qint64 index) const;

    // The grid's visible rows clipped to the records: none when there are no records or the
    // range starts past them.
    Range clippedRange(qint64 location, qint64 length) const;
    // The non-empty codes of a range, in row order.
    QStringList codesIn(const Range& range) const;
    // Re-sorts the rows of a range by a sort key and order text ("ASC" ascending, anything else
    // descending); rows outside keep their places. Nothing without key or order or with an
    // invalid range.
    void sortRange(const Range& range, const QString& sortKey, const QString& sortAsc);

private:
    QList<Record> m_rows;
    QHash<QString, Record> m_byCode;
};
