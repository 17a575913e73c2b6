#pragma once
// A generated security master of 30,000 rows and the search database built from it, shared by
// the search benchmarks. Built once per process, in a temporary folder. QV_BENCH_MASTER names a
// served master instead (the table layout, e.g. the local back end's full universe fetched from
// /hq/stockDefinition/v3/CDefaultNetworkingFile.json), with QV_BENCH_WEIGHTS its weight file.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "data/storage/DataBaseManager.h"
#include "data/security/QVStockList.h"
#include "data/search/SearchContext.h"
#include "data/storage/StorageContext.h"

namespace benchsearch {

inline constexpr int kSecurities = 30000;

// Builds the master file and the database once for all benchmarks.
class SearchUniverse {
public:
    static SearchUniverse& instance()
    {
        static SearchUniverse u;
        return u;
    }
    bool ready() const { return m_ready; }

private:
    SearchUniverse()
    {
        if (!m_dir.isValid())
            return;
        const QString master = m_dir.filePath(QStringLiteral("CDefaultNetworkingFile.json"));
        const QString weights = m_dir.filePath(QStringLiteral("keyboardGeniusWeight.json"));
        const QString given = qEnvironmentVariable("QV_BENCH_MASTER");
        if (given.isEmpty()) {
            writeMaster(master, weights);
        } else if (!QFile::copy(given, master) ||
                   !QFile::copy(qEnvironmentVariable("QV_BENCH_WEIGHTS", given + QStringLiteral(".weights")), weights)) {
            return;
        }
        QVStockList::setFilePathsForTesting(master, weights, m_dir.filePath(QStringLiteral("none.json")));
        const QString folder = m_dir.filePath(QStringLiteral("support"));
        qv::StorageContext context;
        context.applicationSupportPath = [folder] { return folder; };
        qv::StorageContext::install(context);
        qv::SearchContext search;
        search.currentTabType = [] { return qint64(1); };
        search.aSharePermission = [] { return true; };
        search.canReadLv2 = [] { return true; };
        qv::SearchContext::install(search);
        m_ready = DataBaseManager::shareManager().hasLoad();
    }

    static void writeMaster(const QString& masterPath, const QString& weightPath)
    {
        static const QString hanzi = QStringLiteral("腾讯控股阿里巴汇丰小米集团美中国移动平安银行贵州茅台宁德时代科技能源"
                                                    "地产医药电子金融证券保险汽车消费食品");
        static const char* syllables[] = {"TENG", "XUN", "KONG", "GU", "A", "LI", "BA", "HUI", "FENG", "XIAO",
                                          "MI",   "JI",  "TUAN", "ZHONG", "YI", "DONG", "PING", "AN", "YIN", "HANG"};
        QRandomGenerator rng(20261216);
        QJsonArray data;
        QJsonObject weightMap;
        for (int i = 0; i < kSecurities; ++i) {
            QString code;
            QString dataType;
            switch (i % 3) {
            case 0:
                code = QStringLiteral("%1.HK").arg(i / 3 % 100000, 5, 10, QLatin1Char('0'));
                dataType = (i % 29 == 0) ? QStringLiteral("10004") : QStringLiteral("10000");
                break;
            case 1:
                code = QStringLiteral("%1.%2").arg(i / 3 % 1000000, 6, 10, QLatin1Char('0'))
                           .arg(i % 2 ? QStringLiteral("SZ") : QStringLiteral("SH"));
                dataType = QStringLiteral("30000");
                break;
            default: {
                QString letters;
                int n = i / 3;
                do {
                    letters.prepend(QChar(u'A' + n % 26));
                    n /= 26;
                } while (n > 0);
                code = letters;
                dataType = QStringLiteral("20000");
            }
            }
            QString cn, spell, abbr;
            const int length = 2 + int(rng.bounded(3));
            for (int k = 0; k < length; ++k) {
                const int s = int(rng.bounded(20));
                cn += hanzi.at((s * 3 + k) % hanzi.size());
                spell += QString::fromLatin1(syllables[s]);
                abbr += QChar::fromLatin1(syllables[s][0]);
            }
            data.append(QJsonArray{code, dataType, cn, spell + QStringLiteral(" CORP"), cn, spell, abbr, QString(),
                                   QString()});
            weightMap.insert(code, QString::number(rng.bounded(1000)));
        }
        QFile m(masterPath);
        if (m.open(QIODevice::WriteOnly))
            m.write(QJsonDocument(QJsonObject{{QStringLiteral("total"), kSecurities}, {QStringLiteral("data"), data}})
                        .toJson(QJsonDocument::Compact));
        QFile w(weightPath);
        if (w.open(QIODevice::WriteOnly))
            w.write(QJsonDocument(weightMap).toJson(QJsonDocument::Compact));
    }

    QTemporaryDir m_dir;
    bool m_ready = false;
};

} // namespace benchsearch
