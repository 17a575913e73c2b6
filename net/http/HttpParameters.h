#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

namespace qv {

// The business parameters of one request: none, an object (written by the JSON writer), or a
// text of JSON members without the outer braces ("\"configType\":\"6\""), which must read back
// as a JSON object once the braces are put around it.
class HttpParameters {
public:
    enum class Kind { None, Object, Members };

    HttpParameters() = default;
    HttpParameters(const QJsonObject& object) : m_kind(Kind::Object), m_object(object) {}
    HttpParameters(const QVariantMap& map) : m_kind(Kind::Object), m_object(QJsonObject::fromVariantMap(map)) {}
    static HttpParameters members(const QString& text)
    {
        HttpParameters p;
        p.m_kind = Kind::Members;
        p.m_members = text;
        return p;
    }

    Kind kind() const { return m_kind; }
    const QJsonObject& object() const { return m_object; }
    const QString& membersText() const { return m_members; }

    // As query or form pairs (unsigned GET): every value in its text form; objects and arrays as
    // compact JSON. Members text is read as an object first.
    QList<QPair<QString, QString>> toPairs() const;

private:
    Kind m_kind = Kind::None;
    QJsonObject m_object;
    QString m_members;
};

} // namespace qv
