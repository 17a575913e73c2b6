// Fuzz target: the security master file, its weight file and the change feed of the quote server.
//
// The first input byte picks what the rest is:
//   0  the master file (either layout), read with a small weight file beside it
//   1  the weight file, read beside a small master file
//   2  the rows of the change feed (a JSON array), as the quote connection and HTTPS send them
// The master is loaded into the code table the way the program does it, and every row is turned
// into the copies the search and the quote screens make of it.
#include "fuzz/FuzzSupport.h"
#include "data/config/QVClientConfigRequests.h"
#include "data/security/QVSearchStockData.h"
#include "data/security/QVStockList.h"
#include "data/security/SecurityMasterRows.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
const QByteArray kMaster = R"({"total":3,"data":[["00700","1","腾讯控股","TENCENT","騰訊控股","TXKG","TXKG","","","1","0","1"],)"
                           R"(["AAPL","4","苹果","APPLE INC","蘋果","PG","PG","","","2","0"],)"
                           R"(["600519","2","贵州茅台","KWEICHOW","貴州茅台","GZMT","GZMT","","1"]]})";
const QByteArray kWeights = R"({"00700":"90","AAPL":12.5,"600519":true})";

void use(const QList<QVStockList::Row>& rows)
{
    for (const QVStockList::Row& row : rows) {
        auto entry = QVSearchStockData::initSearchStockData(*row);
        (void)entry.localizedName();
        (void)entry.searchType();
    }
    (void)QVStockList::lastRowPerCode(rows);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const QByteArray input = qvfuzz::bytes(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
    case 1: {
        const bool weightsFuzzed = data[0] % 3 == 1;
        const QString master = qvfuzz::writeScratchFile(QStringLiteral("master.json"), weightsFuzzed ? kMaster : input);
        const QString weights = qvfuzz::writeScratchFile(QStringLiteral("weights.json"), weightsFuzzed ? input : kWeights);
        // The shipped copy is the small master too, so that a rejected download falls back to it.
        const QString shipped = qvfuzz::writeScratchFile(QStringLiteral("shipped.json"), kMaster);
        QVStockList::setFilePathsForTesting(master, weights, shipped);
        (void)QVStockList::stockSearchWeightCache();
        use(QVStockList::reloadAllStockesDataInJson());
        const auto table = QVStockList::getAllStockMap();
        if (!table || table->isEmpty())
            __builtin_trap(); // the shipped copy always gives a table
        (void)QVStockList::searchStock(QStringLiteral("00700"));
        break;
    }
    default: {
        const QJsonDocument doc = QJsonDocument::fromJson(input);
        if (!doc.isArray())
            return 0;
        for (const QJsonArray& rows : {doc.array(), QVClientConfigRequests::widenQuoteChangeRows(doc.array())}) {
            for (const QJsonValue& v : rows) {
                if (const auto change = qv::securityChangeFromFeedRow(v.toArray()))
                    (void)change->model->localizedName();
                if (const auto row = qv::masterRowFromFileRow(v.toArray(), QStringLiteral("1")))
                    (void)QVSearchStockData::initSearchStockData(*row);
            }
        }
        break;
    }
    }
    return 0;
}
