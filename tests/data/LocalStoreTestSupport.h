#pragma once

#include "DataBaseManager.h"
#include "QVStockList.h"
#include "QVUserDataDBManager.h"
#include "SearchContext.h"
#include "SecurityServices.h"
#include "SqliteDatabase.h"
#include "StorageContext.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE
// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace qvtest {

// A fresh data folder for the local databases, fresh code table, search context and services
// (simplified Chinese) for every case.
class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        resetAll();
        const QString folder = m_dir.filePath(QStringLiteral("support"));
        qv::StorageContext context;
        context.applicationSupportPath = [folder] { return folder; };
        qv::StorageContext::install(context);
        qv::SecurityServices services;
        services.localizedType = [] { return 0; };
        qv::SecurityServices::install(services);
        QVStockList::setFilePathsForTesting(masterPath(), weightPath(), m_dir.filePath(QStringLiteral("none.json")));
    }
    void TearDown() override { resetAll(); }

    static void resetAll()
    {
        DataBaseManager::resetForTesting();
        QVUserDataDBManager::resetForTesting();
        QVStockList::resetForTesting();
        qv::SecurityServices::resetForTesting();
        qv::StorageContext::resetForTesting();
        qv::SearchContext::resetForTesting();
    }

    QString supportFolder() const { return m_dir.filePath(QStringLiteral("support")); }
    QString masterPath() const { return m_dir.filePath(QStringLiteral("CDefaultNetworkingFile.json")); }
    QString weightPath() const { return m_dir.filePath(QStringLiteral("keyboardGeniusWeight.json")); }

    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray read(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A table-layout master file: rows of code, dataType, cnName, enName, ftName, cnSpell,
    // cnSpellAbbr, secName, other0; weights in the weight file.
    struct MasterRow {
        const char* code;
        const char* dataType;
        const char* cnName;
        const char* enName;
        const char* ftName;
        const char* spell;
        const char* abbr;
        QJsonValue weight;
    };
    void writeMaster(const QList<MasterRow>& rows)
    {
        QJsonArray data;
        QJsonObject weights;
        for (const MasterRow& r : rows) {
            data.append(QJsonArray{QString::fromUtf8(r.code), QString::fromUtf8(r.dataType), QString::fromUtf8(r.cnName),
                                   QString::fromUtf8(r.enName), QString::fromUtf8(r.ftName), QString::fromUtf8(r.spell),
                                   QString::fromUtf8(r.abbr), QString(), QString()});
            if (!r.weight.isUndefined() && !r.weight.isNull())
                weights.insert(QString::fromUtf8(r.code), r.weight);
        }
        write(masterPath(),
              QJsonDocument(QJsonObject{{QStringLiteral("total"), int(data.size())}, {QStringLiteral("data"), data}})
                  .toJson());
        write(weightPath(), QJsonDocument(weights).toJson());
    }

    // Rows of a table of the stock-info database, read through a second connection.
    static QList<QStringList> tableRows(const QString& sql)
    {
        QList<QStringList> out;
        qv::SqliteDatabase db(DataBaseManager::getDBPath());
        if (db.open() != qv::SqliteDatabase::OpenResult::Ok)
            return out;
        qv::SqliteStatement st = db.prepare(sql);
        while (st.next()) {
            QStringList row;
            for (int i = 0; i < st.columnCount(); ++i)
                row << st.text(i);
            out << row;
        }
        return out;
    }

    // Runs the event loop until the condition holds or five seconds passed.
    template <class Cond>
    static bool waitFor(Cond cond)
    {
        QDeadlineTimer deadline(5000);
        while (!cond() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return cond();
    }

    QTemporaryDir m_dir;
};

} // namespace qvtest
