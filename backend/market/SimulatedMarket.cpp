/*
 * Holds the universe of securities, read from a JSON file and checked against the master files
 * beside it, and serves it by code, by type and as master files over HTTP. Rows come from three
 * places: the loaded file, later additions, and a listing rebuilt when the trading day changes.
 * Look-ups see added rows at once, while the JSON bytes take them in finishServedFiles() when a
 * file is next asked for. The day's rows stay in a list and index of their own, and refreshDaily()
 * brings them up to date from within const methods. A change to the universe must therefore also
 * drop the caches and day marks that rest on it.
 */
#include "backend/market/SimulatedMarket.h"

#include "backend/http/HttpEndpointServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/options/OptionChains.h"

#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <span>

namespace backend {

namespace {

// On failure the error text is set and the output bytes are left as they were.
bool readFile(const QString& path, QByteArray* out, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    *out = f.readAll();
    return true;
}

// The codes of a master file in either layout; false when it is not a consistent master.
bool masterCodes(const QByteArray& bytes, QSet<QString>* codes)
{
    // Bytes that are not JSON give a null document, which is neither an object nor an array and so
    // ends in the false at the bottom.
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (doc.isObject()) {
        const QJsonArray data = doc.object().value(u"data").toArray();
        // A missing total reads as -1, which no row count equals, so a table without one is
        // refused like a table with a wrong one.
        if (doc.object().value(u"total").toInt(-1) != data.size())
            return false;
        for (const auto& row : data)
            codes->insert(row.toArray().at(0).toString());
        return true;
    }
    if (doc.isArray()) {
        for (const auto& row : doc.array())
            codes->insert(row.toObject().value(u"securityCode").toString());
        return true;
    }
    return false;
}

// The columns go by position, with the code first, where masterCodes() reads it. The weight has no
// column here.
QJsonArray masterRow(const SimSecurity& sec)
{
    return QJsonArray{sec.code,      sec.dataType, sec.nameCn, sec.nameEn,       sec.nameTw,
                      sec.cnSpell,   sec.cnSpellAbbr, sec.secName, sec.other0, sec.exchangeType,
                      QString::number(sec.aBlockType), sec.subType};
}

// The Chinese name goes out under two keys, and the block type is written as text although the row
// holds a number.
QJsonObject masterObject(const SimSecurity& sec)
{
    return QJsonObject{{QStringLiteral("securityCode"), sec.code},
                       {QStringLiteral("dataType"), sec.dataType},
                       {QStringLiteral("name"), sec.nameCn},
                       {QStringLiteral("cnName"), sec.nameCn},
                       {QStringLiteral("enName"), sec.nameEn},
                       {QStringLiteral("ftName"), sec.nameTw},
                       {QStringLiteral("cnSpell"), sec.cnSpell},
                       {QStringLiteral("cnSpellAbbr"), sec.cnSpellAbbr},
                       {QStringLiteral("secName"), sec.secName},
                       {QStringLiteral("other0"), sec.other0},
                       {QStringLiteral("exchangeType"), sec.exchangeType},
                       {QStringLiteral("aBlockType"), QString::number(sec.aBlockType)},
                       {QStringLiteral("subType"), sec.subType},
                       {QStringLiteral("weight"), sec.weight}};
}

// The three served master files with rows added after their own.
void appendToMaster(std::span<const SimSecurity> rows, QByteArray* tableBytes, QByteArray* objectBytes,
                    QByteArray* weightBytes)
{
    // The three files are parsed and written out whole, so the cost follows their full size and
    // not the number of new rows; rows are best added in one batch.
    QJsonObject table = QJsonDocument::fromJson(*tableBytes).object();
    QJsonArray tableRows = table.value(u"data").toArray();
    QJsonArray objects = QJsonDocument::fromJson(*objectBytes).array();
    QJsonObject weights = QJsonDocument::fromJson(*weightBytes).object();
    for (const SimSecurity& sec : rows) {
        tableRows.append(masterRow(sec));
        objects.append(masterObject(sec));
        weights.insert(sec.code, sec.weight);
    }
    // The total must be written again with the rows, since a table whose total differs from its
    // row count is not a consistent master.
    table.insert(QStringLiteral("total"), int(tableRows.size()));
    table.insert(QStringLiteral("data"), tableRows);
    *tableBytes = QJsonDocument(table).toJson(QJsonDocument::Compact);
    *objectBytes = QJsonDocument(objects).toJson(QJsonDocument::Compact);
    *weightBytes = QJsonDocument(weights).toJson(QJsonDocument::Compact);
}

} // namespace

SimulatedMarket::SimulatedMarket(QObject* parent) : QObject(parent) {}


namespace {

// A US option contract of the list is named as a broker shows it, after its underlying's names
// (the list's file writes them like their codes).
void nameOptionContracts(QList<SimSecurity>& list)
{
    // Positions by code, so that finding an underlying does not scan the list again for each
    // contract.
    QHash<QString, qsizetype> at;
    for (qsizetype i = 0; i < list.size(); ++i)
        at.insert(list[i].code, i);
    for (SimSecurity& s : list) {
        if (s.market != 2)
            continue;
        // A US code that does not parse as an option contract is an ordinary security and keeps
        // its names.
        const std::optional<options::ParsedContract> c = options::parseContractCode(s.code);
        if (!c)
            continue;
        // The row's own reference to its underlying comes before the root in the contract code.
        const QString underlying = s.other0.isEmpty() ? c->root : s.other0;
        // An underlying outside the list is no error: contractNames() then gets empty names along
        // with the code.
        const SimSecurity* u = at.contains(underlying) ? &list[at.value(underlying)] : nullptr;
        const options::ContractNames names =
            options::contractNames(underlying, u ? u->nameCn : QString(), u ? u->nameTw : QString(), c->expiry, c->call, c->strike);
        s.nameCn = names.cn;
        s.nameTw = names.tw;
        s.nameEn = names.en;
    }
}

} // namespace

// Everything is read into locals and checked first, and the members are replaced only at the end,
// so a failed load leaves the former universe in place.
bool SimulatedMarket::load(const QString& file, QString* error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(file);
        return false;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (!doc.isObject() || !doc.object().value(u"securities").isArray()) {
        *error = QStringLiteral("%1 is not a securities file: %2").arg(file, pe.errorString());
        return false;
    }
    QList<SimSecurity> list;
    for (const auto& v : doc.object().value(u"securities").toArray()) {
        const QJsonObject o = v.toObject();
        SimSecurity s;
        s.code = o.value(u"code").toString();
        s.dataType = o.value(u"dataType").toString();
        s.nameCn = o.value(u"nameCn").toString();
        s.nameTw = o.value(u"nameTw").toString();
        s.nameEn = o.value(u"nameEn").toString();
        s.market = o.value(u"market").toInt();
        s.lastClose = o.value(u"lastClose").toDouble();
        // A Hong Kong security closed at a price of its spread table (an index or a board has none).
        if (s.market == 0 && o.value(u"exchangeType").toString() != u"F" && s.dataType != u"10001" && boardKindOf(s.dataType) == 0
            && s.lastClose > 0)
            s.lastClose = LiveMarket::roundToTick(0, s.lastClose);
        // Set after the rounding above, so that last price and close start equal and the change is
        // zero until setLastPrice() is called.
        s.lastPrice = s.lastClose;
        s.cnSpell = o.value(u"cnSpell").toString();
        s.cnSpellAbbr = o.value(u"cnSpellAbbr").toString();
        s.secName = o.value(u"secName").toString();
        s.other0 = o.value(u"other0").toString();
        s.exchangeType = o.value(u"exchangeType").toString();
        s.aBlockType = o.value(u"aBlockType").toInt();
        s.subType = o.value(u"subType").toString();
        // The file may give the weight as text or as a number; the row keeps text in both cases,
        // so 5 and "5" end up the same.
        s.weight = o.value(u"weight").isString() ? o.value(u"weight").toString()
                                                 : QString::number(o.value(u"weight").toInt());
        s.usBoard = o.value(u"usBoard").toString();
        s.chinaConcept = o.value(u"chinaConcept").toBool();
        s.instrument = o.value(u"instrument").toString();
        s.contractSize = o.value(u"contractSize").toString();
        s.volatility = o.value(u"volatility").toDouble();
        s.avgVolume = o.value(u"avgVolume").toInteger();
        s.avgTurnover = o.value(u"avgTurnover").toDouble();
        s.sharesIssued = o.value(u"sharesIssued").toInteger();
        // A row without a gearing gets 1.0, where the plain default of 0 would wipe out anything
        // multiplied by it.
        s.gearing = o.value(u"gearing").toDouble(1.0);
        s.lotSize = o.value(u"lotSize").toInteger();
        // Each entry is a code with a positive factor; an entry of another shape is skipped
        // without failing the load.
        for (const auto& f : o.value(u"follows").toArray()) {
            const QJsonArray pair = f.toArray();
            if (pair.size() == 2 && !pair.at(0).toString().isEmpty() && pair.at(1).toDouble() > 0)
                s.follows.append({pair.at(0).toString(), pair.at(1).toDouble()});
        }
        // One bad figure fails the whole load and not just its row. Volatility may run from 0 to
        // 20, both included, so a row that leaves these figures out passes.
        if (s.volatility < 0 || s.volatility > 20 || s.avgVolume < 0 || !std::isfinite(s.gearing)) {
            *error = QStringLiteral("%1: bad market model figures of %2").arg(file, s.code);
            return false;
        }
        // The presence of an "ipo" object is what marks a security as still to be listed.
        if (o.value(u"ipo").isObject()) {
            const QJsonObject ipo = o.value(u"ipo").toObject();
            s.coming = true;
            s.ipo.offerLow = ipo.value(u"offerLow").toDouble();
            s.ipo.offerHigh = ipo.value(u"offerHigh").toDouble();
            s.ipo.shares = ipo.value(u"shares").toInteger();
            s.ipo.listingOffset = ipo.value(u"listingOffset").toInt();
            s.ipo.sponsor = ipo.value(u"sponsor").toInt(-1);
            // Missing numbers read as 0 and fail here: the offset must be at least 1 and the low
            // offer above 0. A high equal to the low passes, as for an offer at a single price.
            if (s.ipo.listingOffset < 1 || s.ipo.offerLow <= 0 || s.ipo.offerHigh < s.ipo.offerLow) {
                *error = QStringLiteral("%1: bad listing data of %2").arg(file, s.code);
                return false;
            }
        }
        // Other code reads a data type by position, so the length of five is settled here. The row
        // number in the message counts from 0.
        if (s.code.isEmpty() || s.dataType.size() != 5) {
            *error = QStringLiteral("%1: bad security row %2").arg(file).arg(list.size());
            return false;
        }
        list.append(s);
    }

    // The master files beside it must list exactly these securities.
    const QString dir = QFileInfo(file).absolutePath() + QStringLiteral("/master/");
    QByteArray table, objects, weights;
    if (!readFile(dir + QStringLiteral("CDefaultNetworkingFile.json"), &table, error) ||
        !readFile(dir + QStringLiteral("CDefaultNetworkingObjects.json"), &objects, error) ||
        !readFile(dir + QStringLiteral("keyboardGeniusWeight.json"), &weights, error))
        return false;
    QSet<QString> codes;
    for (const auto& s : list)
        codes.insert(s.code);
    // Compared as sets of codes, so the order of the rows in the files does not matter, but a code
    // on one side only fails the load.
    for (const auto* bytes : {&table, &objects}) {
        QSet<QString> listed;
        if (!masterCodes(*bytes, &listed) || listed != codes) {
            *error = QStringLiteral("the security master in %1 does not match %2").arg(dir, file);
            return false;
        }
    }
    if (!QJsonDocument::fromJson(weights).isObject()) {
        *error = QStringLiteral("the weight file in %1 is not a JSON object").arg(dir);
        return false;
    }

    nameOptionContracts(list);
    m_securities = list;
    // The number of rows that came from the checked file; addSecurities() appends behind them and
    // leaves this count alone.
    m_checkedIn = m_securities.size();
    // The type lists hold pointers into the list just replaced, so they must go with it.
    m_byType.clear();
    m_derived.clear();
    m_index.clear();
    for (int i = 0; i < m_securities.size(); ++i)
        m_index.insert(m_securities[i].code, i);
    m_masterVersion = doc.object().value(u"masterVersion").toString();
    m_masterTable = table;
    m_masterObjects = objects;
    m_weights = weights;
    // -1 means no row is waiting to be written into the served files: those just read already list
    // the whole universe.
    m_masterPendingFrom = -1;
    // An invalid date matches no trading day, so the next look-up that needs the day's listing
    // builds it again over the new universe.
    m_dailyFor = QDate();
    return true;
}

// All or nothing: the first loop checks the whole batch before the second changes anything, so a
// refused batch leaves the universe and its version as they were.
bool SimulatedMarket::addSecurities(QList<SimSecurity> rows, const QString& versionSuffix, QString* error)
{
    QSet<QString> codes;
    codes.reserve(rows.size()); // a market of real size adds thousands: no rehashing on the way
    for (const SimSecurity& s : rows) {
        // The index finds codes the universe already has, and the local set finds a code given
        // twice within the batch.
        if (s.code.isEmpty() || s.dataType.size() != 5 || m_index.contains(s.code) || codes.contains(s.code)) {
            *error = QStringLiteral("cannot add security \"%1\" to the universe").arg(s.code);
            return false;
        }
        codes.insert(s.code);
    }
    // The served master files take the rows when they are first asked for (a market of real
    // size's are megabytes of JSON a start need not wait for): they are the universe's rows from
    // m_masterPendingFrom on (what they serve of a row is never changed later).
    if (m_masterPendingFrom < 0)
        m_masterPendingFrom = m_securities.size();
    // Growing the list may move its rows, so pointers taken earlier from find() or ofType() must
    // not be used after this call.
    m_securities.reserve(m_securities.size() + rows.size());
    m_index.reserve(m_index.size() + rows.size());
    for (SimSecurity& s : rows) {
        // The size before the append is the position the row will take, and its code must be read
        // before the row is moved from.
        m_index.insert(s.code, int(m_securities.size()));
        m_securities.append(std::move(s));
    }
    m_byType.clear();
    m_derived.clear();
    // The suffix is what tells a terminal that its copy of the master is out of date, so batches
    // need one that is not empty.
    m_masterVersion += versionSuffix;
    // The day's listings are built over the universe's master again.
    m_dailyFor = QDate();
    m_dailyAlsoFor = QDate();
    return true;
}

// Copies the model's figures and leaves names, types and prices alone. None of the copied fields
// appear in masterRow() or masterObject(), so the served files need no rebuilding. A code outside
// the universe, one of the day's listings included, returns false.
bool SimulatedMarket::updateModel(const SimSecurity& row)
{
    const auto it = m_index.constFind(row.code);
    if (it == m_index.constEnd())
        return false;
    SimSecurity& s = m_securities[it.value()];
    s.volatility = row.volatility;
    s.avgVolume = row.avgVolume;
    s.avgTurnover = row.avgTurnover;
    s.sharesIssued = row.sharesIssued;
    s.follows = row.follows;
    s.gearing = row.gearing;
    m_byType.clear();
    m_derived.clear();
    return true;
}

// The universe is scanned once per type and the result kept, even an empty one. The pointers lead
// into the universe's list, so they hold only until it is next loaded or extended. The day's
// listings are not among them.
const QList<const SimSecurity*>& SimulatedMarket::ofType(const QString& dataType) const
{
    auto it = m_byType.find(dataType);
    if (it == m_byType.end()) {
        QList<const SimSecurity*> out;
        for (const SimSecurity& s : m_securities)
            if (s.dataType == dataType)
                out.append(&s);
        it = m_byType.insert(dataType, out);
    }
    return it.value();
}

// Reaches the universe's rows alone: for one of the day's listings it returns false and changes
// nothing.
bool SimulatedMarket::setLastPrice(const QString& code, double price)
{
    const auto it = m_index.constFind(code);
    if (it == m_index.constEnd())
        return false;
    m_securities[it.value()].lastPrice = price;
    return true;
}

// The limit is a fraction of the price, so 0.1 lets a share closed at 10.00 trade between 9.00 and
// 11.00. A result of 0 means this rule sets no limit for the security.
double aShareDailyLimit(const SimSecurity& security)
{
    if (security.market != 1 || (security.dataType != u"30000" && security.dataType != u"30002"))
        return 0;
    // Tested before the name, so a share of these blocks gets 0.2 even when its name starts with
    // ST.
    if (security.aBlockType == 301 || security.aBlockType == 303)
        return 0.2;
    return security.nameCn.startsWith(u"ST") || security.nameCn.startsWith(u"*ST") ? 0.05 : 0.1;
}

// The universe is tried first, so a code found there costs one hash look-up and no refresh. A
// pointer to one of the day's rows lasts only until that listing is rebuilt, which a later look-up
// may do.
const SimSecurity* SimulatedMarket::find(const QString& code) const
{
    const auto it = m_index.constFind(code);
    if (it != m_index.constEnd())
        return &m_securities[it.value()];
    // The S&P 500 goes by two codes: SPX in the lists and GSPC, the market index the charts lay
    // over a US security.
    if (code == u"GSPC")
        return find(QStringLiteral("SPX"));
    if (!m_dailyRows)
        return nullptr;
    refreshDaily();
    const auto d = m_dailyIndex.constFind(code);
    return d == m_dailyIndex.constEnd() ? nullptr : &m_daily[d.value()];
}

// Drops the former listing at once, but calls neither function yet; the next look-up that needs
// the listing does.
void SimulatedMarket::setDailyListing(std::function<QDate()> day,
                                      std::function<QList<SimSecurity>(const QDate&)> rows)
{
    m_dailyDay = std::move(day);
    m_dailyRows = std::move(rows);
    m_dailyFor = QDate();
    m_dailyAlsoFor = QDate();
    m_daily.clear();
    m_dailyIndex.clear();
    m_dailyTable.clear();
    m_dailyObjects.clear();
    m_dailyWeights.clear();
}

// The second day decides when the listing is rebuilt and adds to the version; the rows are still
// asked for with the first day alone.
void SimulatedMarket::setDailyListingAlsoOn(std::function<QDate()> day)
{
    m_dailyAlsoDay = std::move(day);
    m_dailyFor = QDate();
    m_dailyAlsoFor = QDate();
}

// The reference is to the living list, whose contents change when a later call meets a new day.
const QList<SimSecurity>& SimulatedMarket::dailySecurities() const
{
    refreshDaily();
    return m_daily;
}

QString SimulatedMarket::masterVersion() const
{
    // Must come first: the day marks read below are set by the refresh.
    refreshDaily();
    if (m_daily.isEmpty())
        return m_masterVersion;
    // The other day first: both only move on, so the text still grows with each new listing.
    QString version = m_masterVersion;
    // With both days set the version reads as the base text, a dot, the other day, a dot and the
    // listing's day; without another day the middle part is left out.
    if (m_dailyAlsoFor.isValid())
        version += u'.' + m_dailyAlsoFor.toString(QStringLiteral("yyyyMMdd"));
    return version + u'.' + m_dailyFor.toString(QStringLiteral("yyyyMMdd"));
}

// Rebuilds the day's rows when either day has changed since the last build, and otherwise returns
// after asking for the days. It does nothing while a build is under way.
void SimulatedMarket::refreshDaily() const
{
    if (!m_dailyRows || !m_dailyDay || m_dailyBuilding)
        return;
    const QDate day = m_dailyDay();
    const QDate also = m_dailyAlsoDay ? m_dailyAlsoDay() : QDate();
    // While the trading day is unknown the former listing stays; both days must match for it to
    // count as current.
    if (!day.isValid() || (day == m_dailyFor && also == m_dailyAlsoFor))
        return;
    // Without this mark, a find() from inside rows() for a code outside the universe would come
    // back here and recurse without end. Such a look-up sees the former listing instead.
    m_dailyBuilding = true; // rows() may look up the universe through find()
    const QList<SimSecurity> rows = m_dailyRows(day);
    m_dailyBuilding = false;
    m_daily.clear();
    m_dailyIndex.clear();
    for (const SimSecurity& row : rows) {
        // A code the universe has already wins over the day's row, and the first of two rows with
        // the same code is kept, so the served files gain no code twice.
        if (row.code.isEmpty() || m_index.contains(row.code) || m_dailyIndex.contains(row.code))
            continue;
        m_dailyIndex.insert(row.code, int(m_daily.size()));
        m_daily.append(row);
    }
    if (m_daily.isEmpty()) { // nothing to list yet (asked again at the next look-up)
        m_dailyFor = QDate();
        m_dailyAlsoFor = QDate();
        m_dailyTable.clear();
        m_dailyObjects.clear();
        m_dailyWeights.clear();
        return;
    }
    // Set only once there are rows; an empty day leaves the marks invalid, which is what makes the
    // next look-up ask again.
    m_dailyFor = day;
    m_dailyAlsoFor = also;
    // The served files with the day's rows are made when first asked for.
    m_dailyTable.clear();
    m_dailyObjects.clear();
    m_dailyWeights.clear();
}

// The order matters: first the day's rows, then the universe's waiting rows, and last the day's
// files, which start as copies of the universe's.
void SimulatedMarket::finishServedFiles() const
{
    refreshDaily();
    if (m_masterPendingFrom >= 0) {
        // With 5000 rows loaded and 300 added, the mark is 5000 and the rows from 5000 to 5299 are
        // written. Later additions before this point leave the mark where it was, so they are
        // covered too.
        appendToMaster(std::span<const SimSecurity>(m_securities.constData(), size_t(m_securities.size())).subspan(size_t(m_masterPendingFrom)),
                       &m_masterTable, &m_masterObjects, &m_weights);
        // Without this the same rows would be appended again at the next request.
        m_masterPendingFrom = -1;
        m_dailyTable.clear(); // made over the universe's rows as they were
    }
    // An empty table stands for files not made yet, which is why every place that outdates them
    // clears it.
    if (!m_daily.isEmpty() && m_dailyTable.isEmpty()) {
        // Both layouts of the served master: the universe's rows, then the day's.
        m_dailyTable = m_masterTable;
        // The copies share their bytes until appendToMaster() assigns new ones, so the universe's
        // own files stay free of the day's rows and can serve the next day.
        m_dailyObjects = m_masterObjects;
        m_dailyWeights = m_weights;
        appendToMaster(std::span<const SimSecurity>(m_daily.constData(), size_t(m_daily.size())), &m_dailyTable, &m_dailyObjects,
                       &m_dailyWeights);
    }
}

// With no listing for the day the universe's bytes go out directly and no second copy is built.
// The two accessors below choose in the same way.
QByteArray SimulatedMarket::servedTable() const
{
    finishServedFiles();
    return m_daily.isEmpty() ? m_masterTable : m_dailyTable;
}

QByteArray SimulatedMarket::servedObjects() const
{
    finishServedFiles();
    return m_daily.isEmpty() ? m_masterObjects : m_dailyObjects;
}

QByteArray SimulatedMarket::servedWeights() const
{
    finishServedFiles();
    return m_daily.isEmpty() ? m_weights : m_dailyWeights;
}

// The routes capture this object, so it must outlive the server's use of them.
void SimulatedMarket::registerMasterRoutes(HttpEndpointServer& server) const
{
    // Read at each request: the day's listings and the version follow the trading day.
    auto file = [this](QByteArray (SimulatedMarket::*bytes)() const) {
        // One handler shape serves the three files; the member pointer picks the bytes, and the
        // object is captured again because the inner function outlives this one.
        return [this, bytes](const QHttpServerRequest&) {
            HttpReply reply;
            reply.body = (this->*bytes)();
            // The version travels with the bytes, so a terminal can store both from a single
            // reply.
            reply.headers.append({QByteArrayLiteral("X-Stock-Definition-Version"), masterVersion().toUtf8()});
            return reply;
        };
    };
    server.route("GET", kMasterTablePath, file(&SimulatedMarket::servedTable));
    server.route("GET", kMasterObjectPath, file(&SimulatedMarket::servedObjects));
    server.route("GET", kWeightPath, file(&SimulatedMarket::servedWeights));
    // Lets a terminal compare versions and learn the paths without fetching the files themselves.
    server.route("GET", kVersionPath, [this](const QHttpServerRequest&) {
        const QJsonObject ro{{QStringLiteral("respCode"), QStringLiteral("0000")},
                             {QStringLiteral("respMsg"), QString()}};
        const QJsonObject data{{QStringLiteral("stockDefinitionVersion"), masterVersion()},
                               {QStringLiteral("stockDefinitionV3Url"), kMasterTablePath},
                               {QStringLiteral("keyboardGeniusWeight"), kWeightPath}};
        return HttpReply::json({{QStringLiteral("ro"), ro}, {QStringLiteral("data"), data}});
    });
}

// Splits the type into a market digit and a four-digit tail: "30006" gives 1, "20007" gives 2 and
// "10001" gives 3. A stock's "30000", a market digit outside 1 to 3 or a text of another length
// gives 0, so callers may pass a type they have not checked.
int boardKindOf(const QString& dataType)
{
    if (dataType.size() != 5 || dataType.at(0) < u'1' || dataType.at(0) > u'3')
        return 0;
    const QStringView tail = QStringView(dataType).mid(1);
    if (tail == u"0006")
        return 1;
    if (tail == u"0007")
        return 2;
    if (tail == u"0001")
        return 3;
    return 0;
}

} // namespace backend
