/*
 * Gives each gtest case its own stock-info database setup, built from JSON files in a temporary
 * folder. The managers and contexts are global to the process, so they are reset on both sides of
 * a test, and setup then points them at the new folder. A test writes its master rows and weights
 * after the base setup has set the paths and before it asks the database manager to load. Rows
 * written after a load reach the tables only through a reload, as the tests that write a second
 * master do.
 */
#pragma once

#include "data/storage/DataBaseManager.h"
#include "data/security/QVStockList.h"
#include "data/storage/QVUserDataDBManager.h"
#include "data/search/SearchContext.h"
#include "data/security/SecurityServices.h"
#include "data/storage/SqliteDatabase.h"
#include "data/storage/StorageContext.h"
#include "tests/support/QStringPrinter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>


namespace qvtest {

// A fresh data folder for the local databases, fresh code table, search context and services
// (simplified Chinese) for every case.
class LocalStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion ends only the function it stands in. When this one fails, the rest of
        // this setup is skipped, and gtest does not run the test body.
        ASSERT_TRUE(m_dir.isValid());
        // Clears what an earlier test in the same process left behind. It has to come before the
        // installs below, since the same call also resets the storage context and the services.
        resetAll();
        const QString folder = m_dir.filePath(QStringLiteral("support"));
        qv::StorageContext context;
        // The folder is captured by value because the installed context outlives this function's
        // locals.
        context.applicationSupportPath = [folder] { return folder; };
        qv::StorageContext::install(context);
        qv::SecurityServices services;
        services.localizedType = [] { return 0; };
        qv::SecurityServices::install(services);
        // Only paths are set here, and none of the files exists yet. The first two appear with
        // writeMaster(); the third names a file that nothing in this class creates.
        QVStockList::setFilePathsForTesting(masterPath(), weightPath(), m_dir.filePath(QStringLiteral("none.json")));
    }
    // gtest calls this before it destroys the fixture, so the managers are reset while the
    // temporary folder and its database files still exist.
    void TearDown() override { resetAll(); }

    static void resetAll()
    {
        // The managers are reset first, while the contexts installed for the test are still in
        // place. Setup and teardown both call this function, so every reset here must also cope
        // with state that has been reset already.
        DataBaseManager::resetForTesting();
        QVUserDataDBManager::resetForTesting();
        QVStockList::resetForTesting();
        qv::SecurityServices::resetForTesting();
        qv::StorageContext::resetForTesting();
        qv::SearchContext::resetForTesting();
    }

    // The same path that setup hands to the storage context. The fixture does not create the
    // folder itself.
    QString supportFolder() const { return m_dir.filePath(QStringLiteral("support")); }
    QString masterPath() const { return m_dir.filePath(QStringLiteral("CDefaultNetworkingFile.json")); }
    QString weightPath() const { return m_dir.filePath(QStringLiteral("keyboardGeniusWeight.json")); }

    static void write(const QString& file, const QByteArray& bytes)
    {
        // Truncating lets a second write replace the file as a whole, so no tail of a longer
        // earlier text remains. The destructor of the file object flushes and closes it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray read(const QString& file)
    {
        // A file that cannot be opened and an empty file both give an empty array.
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
        // May be left out of a row's braces: it is then a null JSON value, and the code gets no
        // entry in the weight file.
        QJsonValue weight;
    };
    // Replaces both files in full and leaves the database alone. A row of 00700.HK with weight 990
    // becomes a nine-element array in "data", its last two elements empty, plus the entry
    // "00700.HK": 990 in the weight object.
    void writeMaster(const QList<MasterRow>& rows)
    {
        QJsonArray data;
        QJsonObject weights;
        for (const MasterRow& r : rows) {
            data.append(QJsonArray{QString::fromUtf8(r.code), QString::fromUtf8(r.dataType), QString::fromUtf8(r.cnName),
                                   QString::fromUtf8(r.enName), QString::fromUtf8(r.ftName), QString::fromUtf8(r.spell),
                                   QString::fromUtf8(r.abbr), QString(), QString()});
            // Weights are keyed by code, so a code listed twice yields two data rows but keeps
            // only the later weight.
            if (!r.weight.isUndefined() && !r.weight.isNull())
                weights.insert(QString::fromUtf8(r.code), r.weight);
        }
        write(masterPath(),
              QJsonDocument(QJsonObject{{QStringLiteral("total"), int(data.size())}, {QStringLiteral("data"), data}})
                  .toJson());
        write(weightPath(), QJsonDocument(weights).toJson());
    }

    // About thirty securities and boards of every market, with warrants, futures, ETFs and names
    // holding quotes, "%" and "_".
    void writeFixtureMaster()
    {
        // The tests' expected orders rest on these weights and names. FIVX ("5X") outweighs PCTX
        // ("5%"), and AXBX ("AXB") outweighs UNDX ("A_B"), so a "%" or "_" taken as a wildcard
        // would show at once. The warrant 12345.HK has the highest weight, 999, which proves that
        // its last place in a text search does not come from weight.
        writeMaster({
            {"00700.HK", "10000", "腾讯控股", "TENCENT", "騰訊控股", "TENGXUNKONGGU", "TXKG", 990},
            {"00007.HK", "10000", "智富资源投资", "WISDOM WEALTH", "智富資源投資", "ZHIFUZIYUANTOUZI", "ZFZYTZ", 10},
            {"00070.HK", "10000", "金粤控股", "RICH GOLDTIME", "金粵控股", "JINYUEKONGGU", "JYKG", 20},
            {"00701.HK", "10000", "北控清洁能源", "BE CLEAN ENERGY", "北控清潔能源", "BEIKONGQINGJIE", "BKQJNY", 30},
            {"01700.HK", "10000", "华地国际", "HUADI INTL", "華地國際", "HUADIGUOJI", "HDGJ", 40},
            {"000700.SZ", "30000", "模塑科技", "MOULD TECH", "模塑科技", "MOSUKEJI", "MSKJ", 50},
            {"00006.HK", "10000", "电能实业", "POWER ASSETS", "電能實業", "DIANNENGSHIYE", "DNSY", 60},
            {"000006.SZ", "30000", "深振业A", "SHENZHENYE A", "深振業A", "SHENZHENYEA", "SZYA", 5},
            {"01006.HK", "10000", "长飞光纤", "YOFC", "長飛光纖", "CHANGFEIGUANGXIAN", "CFGX", 15},
            {"600519.SH", "30000", "贵州茅台", "KWEICHOW MOUTAI", "貴州茅台", "GUIZHOUMAOTAI", "GZMT", 800},
            {"000001.SZ", "30000", "平安银行", "PING AN BANK", "平安銀行", "PINGANYINHANG", "PAYH", 700},
            {"AAPL", "20000", "苹果", "APPLE INC", "蘋果", "PINGGUO", "PG", 900},
            {"TSLA", "20000", "特斯拉", "TESLA", "特斯拉", "TESILA", "TSL", 850},
            {"MCD", "20000", "麦当劳", "MCDONALD'S", "麥當勞", "MAIDANGLAO", "MDL", 300},
            {"MACDX", "20000", "麦克德基金", "MACD GROWTH FUND", "麥克德基金", "MAIKEDEJIJIN", "MKDJJ", 100},
            {"PCTX", "20000", "百分五票据", "5% NOTE ETF", "百分五票據", "BAIFENWUPIAOJU", "BFWPJ", 80},
            {"FIVX", "20000", "五倍票据", "5X NOTE ETF", "五倍票據", "WUBEIPIAOJU", "WBPJ", 90},
            {"UNDX", "20000", "甲乙公司", "A_B CORP", "甲乙公司", "JIAYIGONGSI", "JYGS", 70},
            {"AXBX", "20000", "甲叉乙公司", "AXB CORP", "甲叉乙公司", "JIACHAYIGONGSI", "JCYGS", 75},
            {"BK1001", "10006", "互联网", "INTERNET", "互聯網", "HULIANWANG", "HLW", 500},
            {"BK1002", "10007", "芯片概念", "CHIP CONCEPT", "晶片概念", "XINPIANGAINIAN", "XPGN", 400},
            {"BK3001", "30006", "银行", "BANKS", "銀行", "YINHANG", "YH", 450},
            {"BK2001", "20006", "互联网服务", "INTERNET SERVICES", "互聯網服務", "HULIANWANGFUWU", "HLWFW", 420},
            {"12345.HK", "10004", "腾讯摩通购A", "TENCENT MS CALL A", "騰訊摩通購A", "TENGXUNMOTONGGOUA", "TXMTGA", 999},
            {"HSIZ4.HK", "10010", "恒指期货", "HSI FUTURES", "恆指期貨", "HENGZHIQIHUO", "HZQH", 600},
            {"00005.HK", "10000", "汇丰控股", "HSBC HOLDINGS", "滙豐控股", "HUIFENGKONGGU", "HFKG", 880},
            {"09988.HK", "10000", "阿里巴巴-W", "BABA-W", "阿里巴巴-W", "ALIBABAW", "ALBBW", 980},
            {"TME", "20000", "腾讯音乐", "TENCENT MUSIC", "騰訊音樂", "TENGXUNYINYUE", "TXYY", 400},
            {"SPY", "20002", "标普500ETF", "SPDR S&P 500 ETF", "標普500ETF", "BIAOPU500ETF", "BP500ETF", 650},
            {"QQQ", "20002", "纳指100ETF", "INVESCO QQQ ETF", "納指100ETF", "NAZHI100ETF", "NZ100ETF", 640},
        });
    }

    // Rows of a table of the stock-info database, read through a second connection.
    static QList<QStringList> tableRows(const QString& sql)
    {
        QList<QStringList> out;
        qv::SqliteDatabase db(DataBaseManager::getDBPath());
        // A failed open gives the same empty list as a query without rows.
        if (db.open() != qv::SqliteDatabase::OpenResult::Ok)
            return out;
        qv::SqliteStatement st = db.prepare(sql);
        while (st.next()) {
            QStringList row;
            // Values are read as text whatever their column type, so a number is compared as a
            // string.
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
        // Sleeps between turns of the event loop (a plain processEvents loop would spin a core).
        return QTest::qWaitFor(cond, qvtest::deadlineMs(5000));
    }

    // Each test has its own fixture object and so its own folder, which is removed with its
    // contents when the object is destroyed.
    QTemporaryDir m_dir;
};

} // namespace qvtest
