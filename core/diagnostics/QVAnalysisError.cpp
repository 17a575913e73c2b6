/*
 * Turns each kind of failure record into the flat map that the collector writes as JSON. The
 * errType value tells the kinds apart, and the pruning of old crashes looks for "1" alone. Null
 * texts are left out, while empty but non-null ones are kept.
 */
#include "core/diagnostics/QVAnalysisError.h"

#include "core/diagnostics/QVReportRedaction.h"

#include <QFileInfo>

// Keeps null as null, so that insertPresent() drops the field; "/a/b/x.crash" becomes "x.crash".
QString QVAnalysisError::lastPathComponent(const QString& path)
{
    if (path.isNull())
        return {};
    return QFileInfo(path).fileName();
}

QVariantMap QVAnalysisCrashError::convertToReport() const
{
    QVariantMap map{{QStringLiteral("errType"), QStringLiteral("1")}};
    insertPresent(map, QStringLiteral("errDesc"), errDesc);
    insertPresent(map, QStringLiteral("fileName"), lastPathComponent(file));
    // Inserted last, so a crash-time field with the same key replaces the value set above,
    // including errType and fileName, which the pruning reads.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

std::shared_ptr<QVAnalysisApiError> QVAnalysisApiError::error()
{
    auto e = std::make_shared<QVAnalysisApiError>();
    e->errDesc = QStringLiteral("Api错误");
    return e;
}

QVariantMap QVAnalysisApiError::convertToReport() const
{
    QVariantMap map{{QStringLiteral("errType"), QStringLiteral("2")}};
    insertPresent(map, QStringLiteral("errDesc"), errDesc);
    insertPresent(map, QStringLiteral("api"), api);
    // An empty but non-null body still gets an entry; only a null one is omitted.
    if (!request.isNull())
        map.insert(QStringLiteral("request"), qv::redactedBody(request));
    if (!response.isNull())
        map.insert(QStringLiteral("response"), qv::redactedBody(response));
    return map;
}

std::shared_ptr<QVAnalysisSQLError> QVAnalysisSQLError::error()
{
    auto e = std::make_shared<QVAnalysisSQLError>();
    e->errDesc = QStringLiteral("搜索错误");
    return e;
}

QVariantMap QVAnalysisSQLError::convertToReport() const
{
    QVariantMap map{{QStringLiteral("errType"), QStringLiteral("3")}};
    insertPresent(map, QStringLiteral("errDesc"), errDesc);
    insertPresent(map, QStringLiteral("key"), key);
    insertPresent(map, QStringLiteral("sql"), sql);
    insertPresent(map, QStringLiteral("response"), lastPathComponent(file));
    return map;
}
