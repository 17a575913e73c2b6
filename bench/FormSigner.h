#pragma once

// Signs HTTPS forms as the terminal does: the channel's key over base, buzz and format, with the
// moment and a fresh nonce (after a prefix of the program's own) in the base.

#include "core/env/CryptoPrimitives.h"
#include "core/env/QVChannelSettings.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <atomic>

namespace qv::bench {

class FormSigner {
public:
    FormSigner(const QString& channelFile, QChar noncePrefix) : m_noncePrefix(noncePrefix)
    {
        QVChannelSettings channel;
        if (channel.loadFile(channelFile))
            m_key = channel.directChannelKey.toUtf8();
    }
    bool ready() const { return !m_key.isEmpty(); }
    QByteArray body(const QJsonObject& form, const QString& sid = {}) const
    {
        static std::atomic<quint64> nonce = 0;
        const QString base = QStringLiteral(R"({"sid":"%1","version":"1","clientType":"8","agentID":"a","imei":"i",)"
                                            R"("appType":"4","lang":"zh_CN","ts":"%2","nonce":"%3%4"})")
                                 .arg(sid)
                                 .arg(QDateTime::currentMSecsSinceEpoch())
                                 .arg(m_noncePrefix)
                                 .arg(++nonce);
        const QString buzz = QString::fromUtf8(QJsonDocument(form).toJson(QJsonDocument::Compact));
        const QByteArray text = QStringLiteral("base=%1&buzz=%2&format=json").arg(base, buzz).toUtf8();
        const QByteArray sign = qv::CryptoPrimitives::hmacSha1(m_key, text).toBase64();
        return "base=" + QUrl::toPercentEncoding(base) + "&buzz=" + QUrl::toPercentEncoding(buzz) + "&format=json&sign="
             + QUrl::toPercentEncoding(QString::fromLatin1(sign));
    }

private:
    QByteArray m_key;
    QChar m_noncePrefix;
};

} // namespace qv::bench
