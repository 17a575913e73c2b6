#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace google::protobuf {
class Message;
}

namespace qv::ccass {

// What the CCASS search lists (by participant, by stock) share: their date texts, the way they
// send, sort and store their column layout.

// A date button's text ("yyyy/MM/dd") as a day; invalid when it does not read.
QDate dateOfButtonText(const QString& text);
// A day as a date button's text; empty for an invalid day.
QString buttonTextOfDate(const QDate& date);

using SearchSender = std::function<void(quint32 requestType, const google::protobuf::Message& request,
                                        const QString& requestId)>;
// Sends the request on the trading connection: through `sender` when one is set, else the shared
// socket manager.
void sendSearchRequest(const SearchSender& sender, quint32 type, const google::protobuf::Message& request,
                       const QString& requestId);

// The number a numeric sort compares; rows without a value sort last either way.
float sortNumberOf(const QString& text, bool descending);

// The rows in the order of `less`, reversed when descending; rows that compare equal keep their
// order.
template <class Row, class Less>
QList<Row> stableSorted(const QList<Row>& rows, const Less& less, bool descending)
{
    QList<Row> out = rows;
    if (descending)
        std::stable_sort(out.begin(), out.end(), [&](const Row& a, const Row& b) { return less(b, a); });
    else
        std::stable_sort(out.begin(), out.end(), less);
    return out;
}

// The stored layout's columns, at most `existing` of them: each identifier with its width (100
// for one that does not read or is not positive). Nothing when nothing usable is stored.
std::optional<QList<std::pair<QString, double>>> storedColumnWidths(const QVariant& stored, int existing);
// The layout to store: the column entries, under no sort.
QVariantMap columnLayoutToStore(const QVariantList& entries);

} // namespace qv::ccass
