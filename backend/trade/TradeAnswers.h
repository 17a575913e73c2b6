#pragma once

#include "proto/QVAnyPacking.h"
#include "backend/socket/SocketService.h"
#include "proto/envelope.pb.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace backend::tradeanswers {

using Answer = SocketService::Answer;
using Request = SocketService::Request;

// The request's payload as T, or nothing when it is absent or of another class.
template <typename T>
std::optional<T> payloadOf(const Request& r)
{
    if (!r.envelope || !r.envelope->has_payload())
        return std::nullopt;
    return qv::QVAnyPacking::unpackAs<T>(r.envelope->payload());
}

inline Answer fail(int code, const QString& message)
{
    Answer a;
    a.code = code;
    a.message = message;
    return a;
}

template <typename T>
Answer withPayload(std::shared_ptr<T> message)
{
    Answer a;
    a.payload = std::move(message);
    return a;
}

// Texts of the messages' std::string fields, and their "yyyy-MM-dd" days (an invalid date for a
// text that is not one).
inline QString fieldText(const std::string& s)
{
    return QString::fromStdString(s);
}

inline std::string fieldBytes(const QString& s)
{
    return s.toStdString();
}

inline QDate isoDate(const std::string& s)
{
    return QDate::fromString(fieldText(s), QStringLiteral("yyyy-MM-dd"));
}

inline std::string isoText(const QDate& d)
{
    return fieldBytes(d.toString(QStringLiteral("yyyy-MM-dd")));
}

} // namespace backend::tradeanswers
