#pragma once

#include "data/security/QVSearchStockData.h"
#include "data/security/QVStockList.h"
#include "data/security/SecurityServices.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace qvtest {

// Fresh code table and services for every case, with the downloaded files pointed at a
// temporary folder that starts empty.
class SecurityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVStockList::resetForTesting();
        qv::SecurityServices::resetForTesting();
        setLanguage(0);
        ASSERT_TRUE(m_dir.isValid());
        QVStockList::setFilePathsForTesting(masterPath(), weightPath());
    }
    void TearDown() override
    {
        QVStockList::resetForTesting();
        qv::SecurityServices::resetForTesting();
    }

    void setLanguage(int language)
    {
        qv::SecurityServices s;
        s.localizedType = [language] { return language; };
        qv::SecurityServices::install(s);
    }

    QString masterPath() const { return m_dir.filePath(QStringLiteral("CDefaultNetworkingFile.json")); }
    QString weightPath() const { return m_dir.filePath(QStringLiteral("keyboardGeniusWeight.json")); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static void writeJson(const QString& file, const QJsonDocument& doc) { write(file, doc.toJson()); }

    // A table-layout master with the given rows and "total".
    static QJsonDocument tableMaster(const QJsonArray& rows, int total)
    {
        return QJsonDocument(QJsonObject{{QStringLiteral("total"), total}, {QStringLiteral("data"), rows}});
    }

    // Puts one master row into the code table.
    static void putRow(const QString& code, const QString& dataType, const QString& subType, qint64 aBlockType = 0)
    {
        auto row = std::make_shared<QVSearchStockData>();
        row->setSecurityCode(code);
        row->setDataType(dataType);
        row->setSubType(subType);
        row->setABlockType(aBlockType);
        QVStockList::updateStockObject(row, code);
    }

    QTemporaryDir m_dir;
};

} // namespace qvtest
