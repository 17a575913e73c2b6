#include "data/security/QVStockList.h"

#include "core/base/QVLogging.h"
#include "core/base/QVSingleton.h"
#include "data/security/SecurityKinds.h"
#include "data/security/SecurityMasterRows.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStandardPaths>

#include <atomic>
#include <mutex>

static void initSecurityMasterResource()
{
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(security_master); });
}

namespace {

struct TableState {
    std::mutex mutex;
    QVStockList::StockMapPtr table; // unset until the first load or update
    // Bumped under the mutex on every change of the table: a reader whose copy carries the current
    // value reads its own copy without taking the mutex or touching the shared count.
    std::atomic<quint64> generation{1};
    // Held by the one caller of getAllStockMap that loads an unset table; the others wait for that
    // load instead of parsing the same file beside it.
    std::mutex loadMutex;
    std::atomic<quint64> masterReads{0};
    QString masterFile;             // overrides for tests
    QString weightFile;
    QString shippedFile;
};

TableState& state()
{
    static TableState s;
    // Tests and the application's teardown start again from an unset table.
    static std::once_flag once;
    std::call_once(once, [] { qv::SingletonRegistry::add([] { QVStockList::resetForTesting(); }); });
    return s;
}

QString dataFolder()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dir);
    return dir;
}

QString shippedFile()
{
    std::lock_guard lock(state().mutex);
    return state().shippedFile.isEmpty() ? QVStockList::kShippedMasterFile : state().shippedFile;
}

// Maps one object of the object layout onto a master row (the code before the data type,
// whose derivation reads it).
QVSearchStockData rowFromObject(const QJsonObject& o, qv::MasterTexts& texts)
{
    QVSearchStockData r;
    auto text = [&](const char* key) { return texts(qv::masterText(o.value(QLatin1String(key)))); };
    auto has = [&](const char* key) { return o.contains(QLatin1String(key)); };
    r.setSecurityCode(text("securityCode"));
    r.setDataType(text("dataType"));
    if (has("name"))
        r.setName(text("name"));
    if (has("cnName"))
        r.setCnName(text("cnName"));
    if (has("enName"))
        r.setEnName(text("enName"));
    if (has("ftName"))
        r.setFtName(text("ftName"));
    if (has("cnSpell"))
        r.setCnSpell(text("cnSpell"));
    if (has("cnSpellAbbr"))
        r.setCnSpellAbbr(text("cnSpellAbbr"));
    if (has("secName"))
        r.setSecName(text("secName"));
    if (has("other0"))
        r.setOther0(text("other0"));
    if (has("exchangeType"))
        r.setExchangeType(text("exchangeType"));
    if (has("aBlockType"))
        r.setABlockType(qv::leadingInteger(text("aBlockType")));
    if (has("subType"))
        r.setSubType(text("subType"));
    if (has("isValid"))
        r.setIsValid(text("isValid"));
    if (has("searchType"))
        r.setSearchType(qv::leadingInteger(text("searchType")));
    if (has("type"))
        r.setType(qv::leadingInteger(text("type")));
    if (has("weight"))
        r.setSearchWeight(text("weight"));
    return r;
}

} // namespace

QString QVStockList::stockesJsonFilePath()
{
    {
        std::lock_guard lock(state().mutex);
        if (!state().masterFile.isEmpty())
            return state().masterFile;
    }
    return dataFolder() + QLatin1Char('/') + kMasterFileName;
}

QString QVStockList::stockesWeightJsonFilePath()
{
    {
        std::lock_guard lock(state().mutex);
        if (!state().weightFile.isEmpty())
            return state().weightFile;
    }
    return dataFolder() + QLatin1Char('/') + kWeightFileName;
}

void QVStockList::setFilePathsForTesting(const QString& masterFile, const QString& weightFile,
                                         const QString& shipped)
{
    std::lock_guard lock(state().mutex);
    state().masterFile = masterFile;
    state().weightFile = weightFile;
    state().shippedFile = shipped;
}

namespace {

// Replaces the table; the caller holds the mutex.
void publish(QVStockList::StockMapPtr table)
{
    state().table = std::move(table);
    state().generation.fetch_add(1, std::memory_order_release);
}

// This thread's copy of the current table. Lookups come from the interface and worker threads at
// once; copying the shared pointer under the mutex on every lookup made them queue on the mutex
// and on the shared count. A thread keeps its copy until the table changes (an older table
// therefore stays alive until each thread that read it looks again or ends).
//
// A thread's copy may be the last owner of an older table when the thread ends; it lets it go under
// the mutex, as every copy of a table is made under it, so that the end is ordered after them.
// (Worker threads end before the application object and so before this file's statics.)
struct ThreadTableCopy {
    quint64 seen = 0;
    QVStockList::StockMapPtr table;
    ~ThreadTableCopy()
    {
        if (!table)
            return;
        std::lock_guard lock(state().mutex);
        table.reset();
    }
};

ThreadTableCopy& threadCopy()
{
    thread_local ThreadTableCopy copy;
    return copy;
}

const QVStockList::StockMapPtr& threadTable()
{
    ThreadTableCopy& copy = threadCopy();
    if (state().generation.load(std::memory_order_acquire) != copy.seen) {
        std::lock_guard lock(state().mutex);
        copy.table = state().table;
        copy.seen = state().generation.load(std::memory_order_relaxed);
    }
    return copy.table;
}

} // namespace

void QVStockList::resetForTesting()
{
    std::lock_guard lock(state().mutex);
    publish({});
    state().masterFile.clear();
    state().weightFile.clear();
    state().shippedFile.clear();
}

void QVStockList::releaseThreadCopy()
{
    ThreadTableCopy& copy = threadCopy();
    std::lock_guard lock(state().mutex);
    copy.table.reset();
    copy.seen = 0;
}

quint64 QVStockList::masterReadsForTesting() { return state().masterReads.load(std::memory_order_relaxed); }

QVStockList::StockMapPtr QVStockList::allStockDict()
{
    return threadTable();
}

void QVStockList::setAllStockDict(StockMapPtr map)
{
    std::lock_guard lock(state().mutex);
    publish(std::move(map));
}

QVStockList::Row QVStockList::searchStock(const QString& code)
{
    if (code.isEmpty())
        return {};
    const StockMapPtr& table = threadTable();
    return table ? table->value(code) : Row();
}

QVStockList::StockMapPtr QVStockList::getAllStockMap()
{
    if (const StockMapPtr table = allStockDict(); table && !table->isEmpty())
        return table;
    std::lock_guard load(state().loadMutex);
    if (const StockMapPtr table = allStockDict(); table && !table->isEmpty())
        return table; // loaded by the caller this one waited for
    reloadAllStockesDataInJson();
    return allStockDict();
}

void QVStockList::updateStockObject(const Row& row, const QString& code)
{
    if (!row || code.isEmpty())
        return;
    std::lock_guard lock(state().mutex);
    auto next = state().table ? std::make_shared<StockMap>(*state().table) : std::make_shared<StockMap>();
    next->insert(code, row);
    publish(std::move(next));
}

void QVStockList::removeStockObject(const QString& code)
{
    std::lock_guard lock(state().mutex);
    if (code.isEmpty() || !state().table || !state().table->contains(code))
        return;
    auto next = std::make_shared<StockMap>(*state().table);
    next->remove(code);
    publish(std::move(next));
}

std::optional<QHash<QString, QString>> QVStockList::stockSearchWeightCache()
{
    QFile f(stockesWeightJsonFilePath());
    if (!f.exists())
        return std::nullopt;
    if (!f.open(QIODevice::ReadOnly)) {
        qCWarning(lcData) << "weight file unreadable:" << f.fileName() << f.errorString();
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (!doc.isObject()) {
        qCWarning(lcData) << "weight file is not a JSON object:" << f.fileName() << error.errorString();
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    if (o.isEmpty())
        return std::nullopt;
    QHash<QString, QString> weights;
    weights.reserve(o.size());
    for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
        // A text is taken unchanged, anything else as its text form.
        const QJsonValue v = it.value();
        weights.insert(it.key(), v.isString() || v.isDouble() ? qv::masterText(v)
                                 : v.isBool()                 ? (v.toBool() ? QStringLiteral("1")
                                                                            : QStringLiteral("0"))
                                                              : QString());
    }
    return weights;
}

QList<QVStockList::Row> QVStockList::stockListToQVStockSearchItem(const QString& path)
{
    QList<Row> rows;
    if (path.size() < 10)
        return rows;
    if (path.startsWith(QLatin1String(":/")))
        initSecurityMasterResource();
    QFile f(path);
    if (!f.exists())
        return rows;
    state().masterReads.fetch_add(1, std::memory_order_relaxed);
    if (!f.open(QIODevice::ReadOnly)) {
        qCWarning(lcData) << "master file unreadable:" << path << f.errorString();
        return rows;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (doc.isObject()) {
        const QJsonObject o = doc.object();
        const QJsonArray data = o.value(QLatin1String("data")).toArray();
        const qint64 total = qv::leadingInteger(qv::masterText(o.value(QLatin1String("total"))));
        if (total != data.size()) {
            qCWarning(lcData) << "master file rejected:" << path << "says total" << total << "but holds"
                              << data.size() << "rows";
            return rows;
        }
        const auto weights = stockSearchWeightCache();
        rows.reserve(data.size());
        int skipped = 0;
        qv::MasterTexts texts;
        for (const QJsonValue& v : data) {
            const QJsonArray fields = v.toArray();
            const QString code = fields.isEmpty() ? QString() : qv::masterText(fields[0]);
            const QString weight = weights ? weights->value(code) : QString();
            if (auto row = qv::masterRowFromFileRow(fields, weight, &texts))
                rows.append(std::make_shared<const QVSearchStockData>(std::move(*row)));
            else
                ++skipped;
        }
        if (skipped)
            qCWarning(lcData) << "master file" << path << ": skipped" << skipped << "rows with fewer than 9 fields";
    } else if (doc.isArray()) {
        const QJsonArray data = doc.array();
        rows.reserve(data.size());
        qv::MasterTexts texts;
        for (const QJsonValue& v : data) {
            if (!v.isObject()) {
                qCWarning(lcData) << "master file" << path << ": skipped an element that is not an object";
                continue;
            }
            rows.append(std::make_shared<const QVSearchStockData>(rowFromObject(v.toObject(), texts)));
        }
    } else {
        qCWarning(lcData) << "master file is not a master:" << path << error.errorString();
    }
    return rows;
}

QList<QVStockList::Row> QVStockList::reloadAllStockesDataInJson()
{
    // A file is usable when at least one of its rows has a code: rows without one never enter the
    // table, so a file of such rows would otherwise replace the table with an empty one.
    const auto usable = [](const QList<Row>& list) {
        return std::any_of(list.cbegin(), list.cend(), [](const Row& r) { return !r->securityCode().isEmpty(); });
    };
    QList<Row> rows = stockListToQVStockSearchItem(stockesJsonFilePath());
    if (!usable(rows)) {
        qCInfo(lcData) << "no usable downloaded master file, reading the shipped copy";
        rows = stockListToQVStockSearchItem(shippedFile());
    }
    if (!usable(rows)) {
        qCWarning(lcData) << "no security master could be read; the code table stays as it was";
        return {};
    }
    auto map = std::make_shared<StockMap>();
    map->reserve(rows.size());
    int duplicates = 0;
    for (const Row& row : rows) {
        const QString code = row->securityCode();
        if (code.isEmpty())
            continue;
        if (map->contains(code))
            ++duplicates;
        map->insert(code, row); // a later row of the same code replaces an earlier one
    }
    if (duplicates)
        qCWarning(lcData) << "security master lists" << duplicates << "codes more than once; the last row of each is kept";
    setAllStockDict(std::move(map));
    return rows;
}

QList<QVStockList::Row> QVStockList::lastRowPerCode(const QList<Row>& rows)
{
    QHash<QString, qsizetype> position;
    QList<Row> out;
    out.reserve(rows.size());
    for (const Row& row : rows) {
        if (!row)
            continue;
        const QString code = row->securityCode();
        if (code.isEmpty())
            continue;
        if (const auto it = position.constFind(code); it != position.constEnd()) {
            qCWarning(lcData) << "security" << code << "is listed more than once; keeping its last row";
            out[*it] = row;
            continue;
        }
        position.insert(code, out.size());
        out.append(row);
    }
    return out;
}
