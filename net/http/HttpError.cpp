#include "net/http/HttpError.h"

#include <QRegularExpression>

namespace qv {

QString HttpError::withoutQueries(const QString& text)
{
    if (!text.contains(u"://"))
        return text;
    // No word boundary before the scheme: "_https://..." or "1https://..." are addresses too.
    static const QRegularExpression url(
        QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://[^\\s?#\"'<>]*)[?#][^\\s\"'<>]*"));
    QString out = text;
    out.replace(url, QStringLiteral("\\1"));
    return out;
}

} // namespace qv
