#pragma once

#include "net/http/HttpParameters.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace qv {

// The signed common parameters of every request.
//
//   base = {"sid":…,"version":…,"clientType":"8","agentID":…,"imei":…,"appType":…,"lang":…,
//           "ts":…,"nonce":…}
//   buzz = {<business members>}
//   sign = Base64(HMAC-SHA1(channel key, "base=" base "&buzz=" buzz "&format=json"))
//
// The four fields base, buzz, format and sign are sent as the request's form. Every member is
// written by the JSON writer, so a value carrying quotes or backslashes stays one value.
class RequestSigning {
public:
    struct CommonValues {
        QString sid;
        QString version;
        QString clientType = QStringLiteral("8");
        QString agentID;
        QString imei;
        QString appType;
        QString lang;
        // When set, written after lang: the moment of signing (milliseconds since the epoch) and a
        // value made anew for every request, so that the server can tell a form sent again.
        QString ts;
        QString nonce;
    };

    struct Fields {
        QString base;
        QString buzz;
        QString format = QStringLiteral("json");
        QString sign;
        // The four pairs in ascending key order, as the form carries them.
        QList<QPair<QString, QString>> pairs() const;
    };

    // The common values from the request context and the session, read anew on every call.
    static CommonValues currentCommonValues();

    // Members text of the common values, in their fixed order, without braces.
    static QString baseMembers(const CommonValues& values);
    // Members text of the business parameters without braces; false with a reason when a
    // members text does not read as a JSON object.
    static bool buzzMembers(const HttpParameters& parameters, QString* members, QString* error = nullptr);
    // "base={…}&buzz={…}&format=json"
    static QString textToSign(const QString& baseMembers, const QString& buzzMembers);
    // Base64 (28 characters) of HMAC-SHA1 keyed with the key's UTF-8 bytes over the text's UTF-8 bytes.
    static QString signature(const QString& key, const QString& text);

    // All steps at once; false with a reason when the key is empty or the parameters are unusable.
    static bool sign(const HttpParameters& parameters, const CommonValues& values, const QString& key, Fields* out,
                     QString* error = nullptr);

    // application/x-www-form-urlencoded body of pairs (ascending key order, UTF-8 percent-encoding).
    static QByteArray formBody(QList<QPair<QString, QString>> pairs);
    // One JSON string literal, quotes included, written by the JSON writer.
    static QString jsonString(const QString& text);
    // gzip stream of the data (empty on failure).
    static QByteArray gzip(const QByteArray& data);
};

} // namespace qv
