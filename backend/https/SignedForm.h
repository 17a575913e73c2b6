#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

namespace backend {

// A signed form request as the terminal sends it: the four fields base, buzz, format and sign,
// form-encoded, the body possibly gzipped ("Content-Encoding: gzip").
class SignedForm {
public:
    // Parses a request body; false with a reason when it is not a usable signed form (a gzipped
    // body that inflates beyond maxInflated bytes included).
    bool parse(const QByteArray& body, const QByteArray& contentEncoding, QString* error,
               qsizetype maxInflated = 16 * 1024 * 1024);
    // Whether the signature is the HMAC-SHA1 of "base=…&buzz=…&format=json" under the key.
    bool verify(const QByteArray& key) const;

    const QString& baseText() const { return m_base; }
    const QString& buzzText() const { return m_buzz; }
    const QString& format() const { return m_format; }
    const QString& sign() const { return m_sign; }
    const QJsonObject& base() const { return m_baseObject; }
    const QJsonObject& buzz() const { return m_buzzObject; }

    // Form pairs of an application/x-www-form-urlencoded body (later pairs win).
    static QHash<QString, QString> decodeForm(const QByteArray& body);
    // Inflates a gzip stream; empty (false) when it is not one or exceeds maxSize.
    static bool gunzip(const QByteArray& data, QByteArray* out, qsizetype maxSize = 16 * 1024 * 1024);

private:
    QString m_base, m_buzz, m_format, m_sign;
    QJsonObject m_baseObject, m_buzzObject;
};

} // namespace backend
