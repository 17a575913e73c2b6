// Fuzz target: stored files read back.
//
// The first input byte picks what the rest is (and, in its high bits, the chart type or the
// column set it is read for):
//   0  a blob of the local databases' archive format, read on its own and as one drawing
//   1  a row of the member's database: the bytes stored as one drawing or overlay column of a
//      security's row, then read back the way the charts read them
//   2  the local watchlist copy (a custom record of the member's database)
//   3  the user defaults file (the per-account preferences): the list column arrangements and
//      the order lists' sort kept there, opened through the check of stored values that moves a
//      damaged file aside (what passes it is then read by the settings library)
//   4  a JSON value stored as a drawing and as a column arrangement through the normal writers:
//      what is read back is what was written
#include "fuzz/FuzzSupport.h"
#include "chart/model/QVChartDrawStore.h"
#include "chart/model/QVKDrawItem.h"
#include "core/base/QVUserDefaults.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockItem.h"
#include "data/session/UserModel.h"
#include "data/storage/QVUserDataDBManager.h"
#include "data/storage/SqliteDatabase.h"
#include "data/storage/SqliteStatement.h"
#include "data/storage/VersionedArchive.h"
#include "models/market/QVTableViewColumnsManager.h"
#include "trade/model/orders/OrderSort.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

const QString kCode = QStringLiteral("00700");
const QString kAccount = QStringLiteral("fuzz-account");
using qvfuzz::scratch;
void writeStoredFileSeeds(const QString& folder);

void setUpMember()
{
    static const bool done = [] {
        UserModel::currentUser().setMemberId(QStringLiteral("fuzz-member"));
        QVPreferenceManager::setCurrentAccountProvider([] { return kAccount; });
        if (const QByteArray seeds = qgetenv("QVFUZZ_WRITE_SEEDS"); !seeds.isEmpty())
            writeStoredFileSeeds(QString::fromLocal8Bit(seeds));
        return true;
    }();
    (void)done;
}

QVUserDataDBManager& database()
{
    QVUserDataDBManager& db = QVUserDataDBManager::userDBManager();
    if (!db.hasLoad())
        db.loadDatabase();
    return db;
}

// Writes raw bytes into a column of the security's row (the row made first through the manager).
void storeRaw(const QString& table, const QString& column, const QByteArray& bytes)
{
    qv::SqliteDatabase raw(QVUserDataDBManager::getDBPath());
    if (raw.open() != qv::SqliteDatabase::OpenResult::Ok)
        std::abort(); // the scratch database always opens
    raw.prepare(QStringLiteral("INSERT OR IGNORE INTO %1(StockCode) VALUES(?)").arg(table)).bind(1, kCode).exec();
    raw.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE StockCode = ?").arg(table, column))
        .bindBlob(1, bytes)
        .bind(2, kCode)
        .exec();
}

void readRow(int kChartType)
{
    QVUserDataDBManager& db = database();
    std::optional<QVariantMap> timeDraw;
    std::optional<QVariantList> fiveDraw, klineDraw;
    (void)db.selectKTimeDrawData(kCode, &timeDraw, &fiveDraw, &klineDraw, kChartType);
    std::optional<QVariantList> timeOverlay, fiveOverlay, klineOverlay;
    bool timeReverse = false, klineReverse = false;
    (void)db.selecSuperImpose(kCode, &timeOverlay, &fiveOverlay, &klineOverlay, &timeReverse, &klineReverse,
                              kChartType);
    for (const auto* list : {&timeOverlay, &fiveOverlay, &klineOverlay}) {
        if (*list) {
            for (const QVStockItem& item : QVUserDataDBManager::unarchiveStocks(**list))
                (void)item.securityCode();
        }
    }
    (void)db.selectTimeSuperimpose();
    (void)db.selectKlineSuperimpose();
}

void readLayouts(quint64 columnsType)
{
    QVTableViewColumnsManager columns;
    columns.setColumnsType(columnsType);
    const auto shown = columns.getColumns();
    if (shown.isEmpty() && !columns.getDefaultColumnsWithColumnType(columnsType).isEmpty())
        __builtin_trap(); // a stored arrangement never leaves a list without columns
    for (qint64 tradeType : {1, 2, 3})
        (void)qv::OrderCombSortStore(qv::OrderSort::Page::Today, tradeType).load();
}

// With QVFUZZ_WRITE_SEEDS=<folder>, the seed corpus is written there: archives of drawings and
// overlay lists as the program stores them, a watchlist copy, user defaults files and JSON values.
void writeStoredFileSeeds(const QString& folder)
{
    QDir().mkpath(folder);
    auto put = [&](const QString& name, int kind, const QByteArray& bytes) {
        QFile out(folder + u'/' + name);
        const QByteArray all = QByteArray(1, char(kind)) + bytes;
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(all) != all.size())
            std::abort();
    };
    const QVariantMap line{{QStringLiteral("type"), 1},
                           {QStringLiteral("points"), QVariantList{QVariantMap{{QStringLiteral("x"), 1767225600000.0},
                                                                               {QStringLiteral("y"), 321.4}},
                                                                   QVariantMap{{QStringLiteral("x"), 1767229200000.0},
                                                                               {QStringLiteral("y"), 318.2}}}},
                           {QStringLiteral("color"), QStringLiteral("#E6162D")}};
    const QVariantMap timeChart{{QStringLiteral("drawings"), QVariantList{line, line}}};
    const QVariantList overlays = QVUserDataDBManager::archiveStocks(
        {QVStockItem::itemWithCode(QStringLiteral("00005"), QStringLiteral("汇丰控股"), QStringLiteral("10000")),
         QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("苹果"), QStringLiteral("20000"))});
    const QVariantMap klineByType{{QStringLiteral("2"), QVariantList{line}}, {QStringLiteral("5"), overlays}};
    put(QStringLiteral("archive_map"), 0, qv::VersionedArchive::archive(timeChart));
    put(QStringLiteral("archive_list"), 0, qv::VersionedArchive::archive(overlays));
    put(QStringLiteral("archive_bytes"), 0, qv::VersionedArchive::archive(QByteArray::fromHex("0001")));
    put(QStringLiteral("archive_truncated"), 0, qv::VersionedArchive::archive(timeChart).left(20));
    {
        QVKDrawItem note = *QVKDrawItem::decode({});
        note.drawType = QVKDrawItem::kText;
        note.color = QStringLiteral("#E6162D");
        Spot spot;
        spot.set_x("20261216");
        spot.set_y("385.200");
        note.spotsArray << spot;
        Tag tag;
        tag.set_content("支撑位");
        tag.set_textsize("14");
        note.tagsArray << tag;
        note.spotsCoords << QVDrawCoord{120.5, 64, 3};
        put(QStringLiteral("archive_drawing"), 0, note.archive());
        // The columns as the chart module writes them: the day and the messages.
        const QVariantList messages = qv::ChartDrawStore::messagesForStore({note.kLineDrawObj()});
        put(QStringLiteral("archive_time_drawings"), 0,
            qv::VersionedArchive::archive(QVariantMap{{QStringLiteral("date"), QStringLiteral("202612160930")},
                                                      {QStringLiteral("data"), messages}}));
        put(QStringLiteral("archive_five_day_drawings"), 0, qv::VersionedArchive::archive(messages));
    }
    // Row columns: kind 1, the column in the high part (0-2 drawings, 3-5 overlays).
    put(QStringLiteral("row_time_drawing"), 1, qv::VersionedArchive::archive(timeChart));
    put(QStringLiteral("row_five_drawing"), 1 + 5 * 1, qv::VersionedArchive::archive(QVariantList{line}));
    put(QStringLiteral("row_kline_drawing"), 1 + 5 * 2, qv::VersionedArchive::archive(klineByType));
    put(QStringLiteral("row_kline_drawing_bare_list"), 1 + 5 * 2, qv::VersionedArchive::archive(QVariantList{line}));
    put(QStringLiteral("row_time_overlay"), 1 + 5 * 3, qv::VersionedArchive::archive(overlays));
    put(QStringLiteral("row_kline_overlay"), 1 + 5 * 5, qv::VersionedArchive::archive(klineByType));
    put(QStringLiteral("row_not_archive"), 1 + 5 * 4, QByteArray("[1,2,3]"));
    put(QStringLiteral("watchlist"), 2,
        R"([{"name":"自选","groupId":"1","orderNum":"0","isSystem":"1","systemGroupIndex":"0","stockArr":)"
        R"([{"securityCode":"00700","dataType":"10000","name":"腾讯"},{"securityCode":"AAPL","dataType":"20000"}]},)"
        R"({"name":"x","stockArr":[1,{"securityCode":""}]},7])");
    put(QStringLiteral("watchlist_damaged"), 2, R"([{"name":"a","stockArr":[)");
    // A user defaults file with a column arrangement and an order sort, written by the program.
    {
        const QString path = scratch() + QStringLiteral("/seed-defaults.ini");
        QFile::remove(path);
        QVUserDefaults::setStorageFileForTesting(path);
        QVTableViewColumnsManager columns;
        columns.setColumnsType(0);
        columns.saveTableColumnsPreferenceWithColumns(QVTableViewColumnsManager::toVariantList(columns.getColumns()));
        qv::OrderCombSortStore(qv::OrderSort::Page::Today, 1)
            .store({QVariantMap{{QStringLiteral("key"), QStringLiteral("entrustTime")}, {QStringLiteral("ascending"), false}}});
        QVUserDefaults::standardUserDefaults().synchronize();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            std::abort();
        put(QStringLiteral("defaults_columns"), 3, f.readAll());
        QVUserDefaults::setStorageFileForTesting(scratch() + QStringLiteral("/defaults.ini"));
    }
    put(QStringLiteral("defaults_damaged"), 3 + 5 * 2, "[General]\nQVPreferenceAccountDict=@Variant(\\0\\0\\0\\b\\0\\0)\n");
    put(QStringLiteral("json_drawing"), 4, R"([{"type":1,"points":[{"x":1,"y":2}]},"x",3.5,null,true])");
    put(QStringLiteral("json_columns"), 4 + 5 * 3,
        R"([{"identifier":"securityCode","currentWidth":120},{"identifier":"name"},{"identifier":"x"}])");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    setUpMember();
    if (size == 0)
        return 0;
    const int kind = data[0] % 5;
    const int variant = data[0] / 5;
    const QByteArray bytes = qvfuzz::bytes(data + 1, size - 1);

    switch (kind) {
    case 0: {
        const auto value = qv::VersionedArchive::unarchive(bytes);
        if (value && !qv::VersionedArchive::unarchive(qv::VersionedArchive::archive(*value)))
            __builtin_trap(); // a value read back archives again
        // The same blob as one stored drawing: what is read is written and read back alike.
        if (const auto drawing = QVKDrawItem::unarchive(bytes)) {
            const auto again = QVKDrawItem::unarchive(drawing->archive());
            if (!again || again->archive() != drawing->archive())
                __builtin_trap();
            (void)drawing->kLineDrawObj();
        }
        // The blob as a time-sharing or five-day drawing column: the messages read from it make
        // records that give the same messages back.
        if (value) {
            const QVariantList list = value->typeId() == QMetaType::QVariantMap
                                          ? value->toMap().value(QStringLiteral("data")).toList()
                                          : value->toList();
            for (const KlineDraw& m : qv::ChartDrawStore::messagesFromStore(list))
                if (const auto item = QVKDrawItem::kDrawItemFrom(m))
                    (void)qv::ChartDrawStore::messagesForStore({item->kLineDrawObj()});
        }
        break;
    }
    case 1: {
        static const std::pair<QString, QString> columns[] = {
            {QVUserDataDBManager::kDrawTable, QStringLiteral("TimeChartDrawData")},
            {QVUserDataDBManager::kDrawTable, QStringLiteral("FiveDayChartDrawData")},
            {QVUserDataDBManager::kDrawTable, QStringLiteral("KlineChartDrawData")},
            {QVUserDataDBManager::kSuperImposeTable, QStringLiteral("TimeChart")},
            {QVUserDataDBManager::kSuperImposeTable, QStringLiteral("FiveDayChart")},
            {QVUserDataDBManager::kSuperImposeTable, QStringLiteral("Kline")},
        };
        database();
        const auto& [table, column] = columns[variant % 6];
        storeRaw(table, column, bytes);
        readRow(2 + variant / 6 % 9);
        database().deleteKTimeDrawData(QString(), 0);
        database().deleteTimeSuperImpose(QString());
        break;
    }
    case 2: {
        QVUserDataDBManager& db = database();
        db.updateCustomDataForType(QVUserDataDBManager::kCustomTypeOptionalStock,
                                   QVUserDataDBManager::kCusAttributeKeyOptionalStock, bytes);
        QVOptionalStocksManager manager;
        for (const auto& group : manager.getOptionalDataFromDB()) {
            if (!group)
                __builtin_trap();
        }
        break;
    }
    case 3: {
        // A new name each time: the settings library keeps the files it has read.
        static int serial = 0;
        const QString path = qvfuzz::writeScratchFile(QStringLiteral("defaults-%1.ini").arg(++serial), bytes);
        QVUserDefaults::setStorageFileForTesting(path);
        (void)QVUserDefaults::standardUserDefaults().accountDictionary(kAccount);
        readLayouts(quint64(variant));
        QVUserDefaults::setStorageFileForTesting(qvfuzz::scratch() + QStringLiteral("/defaults.ini"));
        QFile::remove(path);
        // A damaged file was moved aside by the check before the settings library read it.
        const QDir folder(qvfuzz::scratch());
        for (const QString& aside : folder.entryList({QFileInfo(path).fileName() + QStringLiteral(".damaged-*")}))
            QFile::remove(folder.filePath(aside));
        break;
    }
    default: {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        if (doc.isNull())
            return 0;
        const QVariant value = doc.toVariant();
        // As a drawing of each chart.
        QVUserDataDBManager& db = database();
        const int kChartType = 2 + variant % 9;
        if (db.updateKTimeDrawData(kCode, value.toMap(), value.toList(), value.toList(), kChartType)) {
            std::optional<QVariantMap> timeDraw;
            std::optional<QVariantList> fiveDraw, klineDraw;
            if (!db.selectKTimeDrawData(kCode, &timeDraw, &fiveDraw, &klineDraw, kChartType))
                __builtin_trap(); // a row just written is there
            if (!value.toList().isEmpty() && (!fiveDraw || *fiveDraw != value.toList()))
                __builtin_trap(); // and reads back as written
        }
        db.deleteKTimeDrawData(QString(), 0);
        // As the column arrangement of a list.
        const quint64 columnsType = quint64(variant % 16);
        QVPreferenceManager::setPreferenceValue(
            QVariantMap{{QVTableViewColumnsManager::kColumnsInfoKey, value}},
            QVTableViewColumnsManager::getPreferenceKeyWithColumnType(columnsType));
        readLayouts(columnsType);
        break;
    }
    }
    return 0;
}
