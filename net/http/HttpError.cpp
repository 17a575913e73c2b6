#include "net/http/HttpError.h"

#include <QRegularExpression>

namespace qv {

QString HttpError::withoutQueries(const QString& text)
{
    if (!text.contains(u"://"))
        return text;
    static const QRegularExpression url(
        QStringLiteral("(\\b[A-Za-z][A-Za-z0-9+.-]*://[^\\s?#\"'<>]*)[?#][^\\s\"'<>]*"));
    QString out = text;
    out.replace(url, QStringLiteral("\\1"));
    return out;
}

} // namespace qv
