#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

// A record of the crash and log collector. Subtypes add their own fields; convertToReport()
// gives the dictionary written into the collector's files (absent values are left out).
class QVAnalysisError {
public:
    virtual ~QVAnalysisError() = default;
    static std::shared_ptr<QVAnalysisError> error() { return std::make_shared<QVAnalysisError>(); }

    QString errDesc;
    QString file; // an attached file (a crash text, a request dump, a database file)

    virtual bool isCrash() const { return false; }
    virtual QVariantMap convertToReport() const { return {}; }

protected:
    static void insertPresent(QVariantMap& map, const QString& key, const QString& value)
    {
        if (!value.isNull())
            map.insert(key, value);
    }
    static QString lastPathComponent(const QString& path);
};

// A crash caught by the crash reporter: errType "1", the crash text's file name and the fields
// written into the report at crash time.
class QVAnalysisCrashError : public QVAnalysisError {
public:
    static std::shared_ptr<QVAnalysisCrashError> error() { return std::make_shared<QVAnalysisCrashError>(); }
    QVariantMap extra;
    bool isCrash() const override { return true; }
    QVariantMap convertToReport() const override;
};

// A failed API call: errType "2". The request and answer bodies never reach a report: only
// their sizes are written.
class QVAnalysisApiError : public QVAnalysisError {
public:
    static std::shared_ptr<QVAnalysisApiError> error();
    QString api;
    QString request;
    QString response;
    QVariantMap convertToReport() const override;
};

// A failed database statement: errType "3"; the attached file's name goes out as "response".
class QVAnalysisSQLError : public QVAnalysisError {
public:
    static std::shared_ptr<QVAnalysisSQLError> error();
    QString key;
    QString sql;
    QVariantMap convertToReport() const override;
};
