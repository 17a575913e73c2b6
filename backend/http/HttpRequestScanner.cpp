/*
 * Walks the byte stream of one connection, switching between collecting a header block and
 * skipping the body that follows it. feed keeps its place between calls in the partial header
 * block and the count of body bytes left, so requests may be split or joined across reads in any
 * way. checkHead judges each complete block and sets that count; the first refusal stops the scan
 * for good.
 */
#include "backend/http/HttpRequestScanner.h"

#include <QList>

#include <algorithm>

namespace backend {

std::optional<HttpRequestScanner::Refusal> HttpRequestScanner::feed(QByteArrayView bytes)
{
    qsizetype pos = 0;
    while (pos < bytes.size() && !stopped()) {
        if (m_bodyLeft > 0) {
            // With 1000 body bytes left and 300 at hand, all 300 are skipped and 700 stay for the
            // next call.
            const qint64 n = std::min<qint64>(m_bodyLeft, bytes.size() - pos);
            m_bodyLeft -= n;
            pos += qsizetype(n);
            continue;
        }
        // Looking for the end of a header block; it may straddle reads.
        const qsizetype before = m_head.size();
        // An unfinished block kept from earlier is at most kMaxHeaderBytes long, so there is
        // always room for at least 4 more bytes.
        const qsizetype take = std::min<qsizetype>(bytes.size() - pos, kMaxHeaderBytes + 4 - before);
        m_head.append(bytes.data() + pos, take);
        // The end mark may have begun in the last three bytes kept. With 100 kept, ending in
        // "\r\n\r", and "\n" arriving, the search starts at 97 and finds it there; pos then moves
        // by 97 + 4 - 100 = 1.
        const qsizetype end = m_head.indexOf("\r\n\r\n", std::max<qsizetype>(0, before - 3));
        if (end < 0) {
            if (m_head.size() > kMaxHeaderBytes) {
                m_stopped = true;
                return Refusal{431, "Request Header Fields Too Large", "header block too large", {}, 0};
            }
            pos += take;
            continue; // the rest of the block comes later
        }
        const QByteArray head = m_head.left(end);
        pos += end + 4 - before;
        m_head.clear();
        if (auto refusal = checkHead(head)) {
            m_stopped = true;
            return refusal;
        }
    }
    return std::nullopt;
}

std::optional<HttpRequestScanner::Refusal> HttpRequestScanner::checkHead(const QByteArray& head)
{
    qsizetype start = 0; // empty lines before a request line are allowed
    while (start < head.size() && (head.at(start) == '\r' || head.at(start) == '\n'))
        ++start;
    const QList<QByteArray> lines = head.mid(start).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // Two spaces in a row give an extra empty part, so such a line is refused as well.
    if (requestLine.size() != 3 || requestLine.at(0).isEmpty() || !requestLine.at(2).startsWith("HTTP/1."))
        return Refusal{400, "Bad Request", "not an HTTP/1 request", {}, 0};
    QByteArray path = requestLine.at(1);
    // The limit is looked up without the query: "/a?x=1" counts as "/a".
    if (const qsizetype q = path.indexOf('?'); q >= 0)
        path.truncate(q);
    // Without a Content-Length the body is empty, and the next header block follows at once.
    qint64 length = 0;
    bool lengthSeen = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "transfer-encoding")
            return Refusal{411, "Length Required", "a request body needs a Content-Length", path, 0};
        if (name == "content-length") {
            bool ok = false;
            const qint64 v = value.toLongLong(&ok);
            // A repeated length must agree: 5 and 5 passes, 5 and 6 is refused. Empty or
            // overflowing numbers fail the conversion.
            if (!ok || v < 0 || (lengthSeen && v != length))
                return Refusal{400, "Bad Request", "bad Content-Length", path, 0};
            length = v;
            lengthSeen = true;
        }
    }
    const qint64 limit = m_limitOfPath ? m_limitOfPath(path) : 0;
    // A body exactly at the limit passes.
    if (limit > 0 && length > limit)
        return Refusal{413, "Payload Too Large", "request body larger than " + QByteArray::number(limit) + " bytes", path,
                       length};
    m_bodyLeft = length;
    return std::nullopt;
}

} // namespace backend
