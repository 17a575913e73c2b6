#pragma once

// A raw client's side of the back end's HTTPS API, for tests that speak HTTP/1.1 on a TLS
// connection of their own: signed forms made as the terminal makes them, and the answers of a
// connection told apart one by one as they come.
#include "core/env/CryptoPrimitives.h"
#include "core/env/QVChannelSettings.h"
#include "tests/support/BackendProcess.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <vector>

namespace qvtest {

// Signs forms with the channel key the back end announced, each with the moment and a nonce of
// its own.
class HttpsFormSigner {
public:
    explicit HttpsFormSigner(const BackendProcess& backend)
    {
        m_ready = m_channel.loadFile(QJsonDocument::fromJson(backend.announcement()).object().value(u"channel").toString());
    }
    bool ready() const { return m_ready; }

    // The form's body: base, buzz, format and sign.
    QByteArray body(const QJsonObject& form = {}, const QString& sid = {})
    {
        const QString base = QStringLiteral(R"({"sid":"%1","version":"1","clientType":"8","agentID":"a","imei":"i",)"
                                            R"("appType":"4","lang":"zh_CN","ts":"%2","nonce":"form%3"})")
                                 .arg(sid)
                                 .arg(QDateTime::currentMSecsSinceEpoch())
                                 .arg(++m_nonce);
        const QString buzz = QString::fromUtf8(QJsonDocument(form).toJson(QJsonDocument::Compact));
        const QByteArray text = QStringLiteral("base=%1&buzz=%2&format=json").arg(base, buzz).toUtf8();
        const QString sign = QString::fromLatin1(qv::CryptoPrimitives::hmacSha1(m_channel.directChannelKey.toUtf8(), text).toBase64());
        return "base=" + QUrl::toPercentEncoding(base) + "&buzz=" + QUrl::toPercentEncoding(buzz) + "&format=json&sign="
             + QUrl::toPercentEncoding(sign);
    }
    // A whole POST request of the form.
    QByteArray post(const QByteArray& path, const QJsonObject& form = {}, const QString& sid = {})
    {
        const QByteArray b = body(form, sid);
        return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
               "Content-Length: " + QByteArray::number(b.size()) + "\r\n\r\n" + b;
    }
    // A whole GET request of the form, in the query.
    QByteArray get(const QByteArray& path, const QJsonObject& form = {}, const QString& sid = {})
    {
        return "GET " + path + '?' + body(form, sid) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    }

private:
    QVChannelSettings m_channel;
    bool m_ready = false;
    int m_nonce = 0;
};

// One answer told apart from a connection's bytes.
struct HttpAnswer {
    int status = 0;
    QByteArray head;
    QByteArray body;
};

// Takes the whole answers at the front of the bytes out of them (those with a Content-Length;
// what is left is the start of the next).
inline std::vector<HttpAnswer> takeHttpAnswers(QByteArray& bytes)
{
    std::vector<HttpAnswer> out;
    while (true) {
        const qsizetype end = bytes.indexOf("\r\n\r\n");
        if (end < 0)
            break;
        const QByteArray head = bytes.left(end);
        const QByteArray lower = head.toLower();
        const qsizetype at = lower.indexOf("\r\ncontent-length:");
        if (at < 0)
            break;
        const qsizetype eol = lower.indexOf("\r\n", at + 2);
        const qint64 length = head.mid(at + 17, (eol < 0 ? head.size() : eol) - at - 17).trimmed().toLongLong();
        if (bytes.size() < end + 4 + length)
            break;
        HttpAnswer a;
        a.status = head.mid(9, 3).toInt();
        a.head = head;
        a.body = bytes.mid(end + 4, qsizetype(length));
        out.push_back(std::move(a));
        bytes.remove(0, end + 4 + qsizetype(length));
    }
    return out;
}

} // namespace qvtest
