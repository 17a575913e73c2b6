#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <optional>

namespace backend {

// Follows the requests of one HTTP/1.1 connection through its bytes, header block by header
// block, skipping each body by its Content-Length, and says when one must be refused before its
// body is read: a Content-Length above the limit of the request's path (413), a body without a
// length (Transfer-Encoding, 411), a bad Content-Length or what is no HTTP/1 request line (400), a
// header block over 64 KB (431).
class HttpRequestScanner {
public:
    using LimitOfPath = std::function<qint64(const QByteArray& path)>; // 0: no limit
    static constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
    struct Refusal {
        int status = 0;
        QByteArray reason;  // the status line's text
        QByteArray message; // for the answer's body
        QByteArray path;
        qint64 length = 0;
    };

    explicit HttpRequestScanner(LimitOfPath limitOfPath) : m_limitOfPath(std::move(limitOfPath)) {}
    // The next bytes of the connection; a refusal ends the scan (later bytes are not looked at).
    std::optional<Refusal> feed(QByteArrayView bytes);
    bool stopped() const { return m_stopped; }

private:
    std::optional<Refusal> checkHead(const QByteArray& head);

    LimitOfPath m_limitOfPath;
    QByteArray m_head;     // the header block read so far
    qint64 m_bodyLeft = 0; // body bytes of the current request still to come
    bool m_stopped = false;
};

} // namespace backend
