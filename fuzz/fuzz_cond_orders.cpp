// Fuzz target: the back end's condition orders, from what a client sends to what the trades do
// with it. Each input is one order followed by trades:
//   byte 0   bit 0: a grid order (else request 113); bits 1-7: the number of trades (0 to 127)
//   bytes 1-2 the length n of the order part (big-endian), then n bytes: request 113's wire bytes
//            (StockCondOrderSetRequest), or the grid's form fields as a JSON object
//   the rest: trades, 4 bytes each: a price in thousandths (big-endian, 3 bytes) and a session
//            byte (its low two bits: 1 regular, -1 pre-market, -2 after-hours, 0 closed)
// The order is created, modified with itself, traded against, listed and cancelled.
#include "fuzz/FuzzSupport.h"
#include "backend/BuildPaths.h"
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/trade/CondOrderEngine.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

// Every order is created, modified, listed, cancelled and woken under this one member number.
const QString kMember = QStringLiteral("80000001");

// Back end state shared by all inputs, since loading it for each one would be slow. The instant
// `at` is fixed, so the result of an input doesn't depend on the day it is run.
struct World {
    backend::SimulatedMarket market;
    backend::AccountStore accounts;
    std::unique_ptr<backend::OrderEngine> orders;
    QDateTime at = QDateTime(QDate(2026, 12, 16), QTime(10, 0), backend::LiveMarket::zoneOf(0));
};

// Builds the World on the first call and returns the same one afterwards. It is never deleted, so
// no destructor of it runs at exit. If either data file fails to load the process aborts; the ||
// stops at the first failure, so the printed text belongs to that file.
World& world()
{
    static World* w = [] {
        auto* made = new World;
        QString error;
        if (!made->market.load(backend::buildDataDir() + QStringLiteral("/securities.json"), &error)
            || !made->accounts.load(backend::buildDataDir() + QStringLiteral("/accounts.json"), &error)) {
            std::fprintf(stderr, "back end data do not load: %s\n", qPrintable(error));
            std::abort();
        }
        // Made only after both loads have succeeded. It is given the World's own accounts and
        // market, which stay at one address because the World lives on the heap.
        made->orders = std::make_unique<backend::OrderEngine>(made->accounts, made->market);
        return made;
    }();
    return *w;
}

void writeCondOrderSeeds(const QString& folder);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    // The static initialiser runs once per process, so seeds are written on the first input only,
    // and only when the variable names a folder. Fuzzing then goes on as usual.
    static const bool seeded = [] {
        if (const QByteArray seeds = qgetenv("QVFUZZ_WRITE_SEEDS"); !seeds.isEmpty())
            writeCondOrderSeeds(QString::fromLocal8Bit(seeds));
        return true;
    }();
    Q_UNUSED(seeded);
    // The three header bytes must be there, or the unsigned size - 3 below would wrap to a huge
    // length.
    if (size < 3)
        return 0;
    World& w = world();
    // A fresh engine per input: no order of an earlier input is watched.
    backend::CondOrderEngine engine(w.accounts, *w.orders, w.market);
    // Capturing w by reference is sound because the World outlives this engine. The clock stays at
    // `at` while the trades carry later times.
    engine.clock = [&w] { return w.at; };
    const bool grid = data[0] & 1;
    const int trades = data[0] >> 1;
    // The announced length is cut to what the input holds: bytes 0x01 0x2C announce 300, but with
    // a size of 103 the order part gets 100 bytes and no trades remain.
    const size_t n = std::min<size_t>((size_t(data[1]) << 8) | data[2], size - 3);
    const QByteArray part(reinterpret_cast<const char*>(data + 3), qsizetype(n));
    QString code;
    backend::CondOrderEngine::Result made;
    if (grid) {
        // Text that is not a JSON object yields an empty one, so createGrid is also tried with no
        // fields at all.
        const QJsonObject fields = QJsonDocument::fromJson(part).object();
        made = engine.createGrid(kMember, fields);
        if (made.ok()) {
            QJsonObject again = fields;
            again.insert(QStringLiteral("orderId"), made.id);
            engine.modifyGrid(kMember, again);
        }
    } else {
        StockCondOrderSetRequest r;
        if (!r.ParseFromArray(part.constData(), int(part.size())))
            return 0;
        made = engine.set(kMember, r);
        if (made.ok()) {
            // Sending the same request again, now with the id just given, is the modification. Its
            // result is ignored, as a refusal is acceptable here.
            r.set_id(made.id.toStdString());
            engine.set(kMember, r);
        }
    }
    if (!made.ok())
        return 0;
    // The trades are made in the goal stock's code when the record has one, otherwise in the
    // order's own.
    if (const CondOrder* c = engine.find(made.id))
        code = QString::fromStdString(c->goalstockinfo().securitycodewithsuffix().empty()
                                          ? c->securitycodewithsuffix()
                                          : c->goalstockinfo().securitycodewithsuffix());
    const uint8_t* t = data + 3 + n;
    // Cannot wrap, because n was limited to size - 3.
    const size_t left = size - 3 - n;
    static const int sessions[] = {0, 1, -1, -2};
    // Stops at the announced count or at the last complete group of four bytes: with 10 bytes
    // left, two trades are played and the last two bytes are ignored.
    for (int i = 0; i < trades && size_t(i + 1) * 4 <= left; ++i) {
        const uint8_t* p = t + size_t(i) * 4;
        // Bytes 04 93 E0 make 300000, a price of 300.0.
        const double price = double((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]) / 1000.0;
        if (!(price > 0))
            continue;
        // Set before the trade is reported, so that an order placed in response to it meets the
        // same price.
        w.orders->setPriceOverride(code, price);
        // Trades are one minute apart by index: the first at 10:00, the second at 10:01. A skipped
        // zero price still uses up its minute.
        engine.onTrade({code, price, price, price, sessions[p[3] & 3], w.at.addSecs(i * 60)});
    }
    // Two days on, an order ending on the World's day is overdue. The calls after it therefore
    // also meet orders that have already triggered or ended; they only have to return.
    engine.expireDue(w.at.addDays(2));
    engine.list(kMember, QString());
    engine.cancel(kMember, made.id);
    engine.wake(kMember, made.id);
    // The overrides sit in the shared order engine and would otherwise reach the next input.
    w.orders->clearPriceOverrides();
    return 0;
}

namespace {

// Writes one seed in the layout the entry point reads. The count has seven bits and the length
// sixteen, so a seed may hold at most 127 trades and 65535 bytes of order.
void writeOne(const QString& folder, const QString& name, bool grid, const QByteArray& part,
              const QList<QPair<double, int>>& trades)
{
    QByteArray out;
    out.append(char((trades.size() << 1) | (grid ? 1 : 0)));
    out.append(char((part.size() >> 8) & 0xff));
    out.append(char(part.size() & 0xff));
    out.append(part);
    for (const auto& [price, session] : trades) {
        // The cast drops any fraction of a thousandth; the seeds' whole and half prices convert
        // exactly, 178.5 to 178500.
        const uint32_t v = uint32_t(price * 1000);
        out.append(char((v >> 16) & 0xff));
        out.append(char((v >> 8) & 0xff));
        out.append(char(v & 0xff));
        // This is the index into the sessions table, not the session itself: 3 is read back as -2.
        out.append(char(session));
    }
    QFile f(folder + u'/' + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(out);
}

QByteArray wire(const StockCondOrderSetRequest& r)
{
    const std::string s = r.SerializeAsString();
    // The length is passed explicitly because wire bytes may contain zeros.
    return QByteArray(s.data(), qsizetype(s.size()));
}

void writeCondOrderSeeds(const QString& folder)
{
    QDir().mkpath(folder);
    // Fields common to the seeds; each one copies this and sets only what differs.
    StockCondOrderSetRequest base;
    base.set_securitycode("00700.HK");
    base.set_exchangetype("K");
    base.set_buyorsell(1);
    base.set_volume(100);
    base.set_condpricetype(2);
    base.set_endtime("2026-12-16");
    base.set_entrustflag("0");
    StockCondOrderSetRequest price = base;
    price.set_condtype("1");
    price.set_cond1type("2");
    price.set_cond1value("290");
    writeOne(folder, QStringLiteral("price_falls"), false, wire(price), {{300, 1}, {290, 1}});
    StockCondOrderSetRequest timed = base;
    timed.set_condtype("2");
    timed.set_cond1type("5");
    timed.set_cond1value("2026-12-16 10:01:00");
    timed.set_condandor("1");
    timed.set_cond2type("1");
    timed.set_cond2value("305");
    // The second trade, 306 at 10:01, is the first to reach both the time and the 305.
    writeOne(folder, QStringLiteral("time_and_price"), false, wire(timed), {{300, 1}, {306, 1}, {307, 1}});
    StockCondOrderSetRequest legs = base;
    legs.set_condtype("3");
    legs.set_buyorsell(2);
    legs.set_basicprice("300");
    legs.set_cond1type("1");
    legs.set_cond1value("10");
    legs.set_cond1tracktype("1");
    legs.set_cond2type("2");
    legs.set_cond2value("20");
    legs.set_cond2tracktype("2");
    legs.set_cond2pricetype(8);
    writeOne(folder, QStringLiteral("take_profit_stop_loss"), false, wire(legs), {{300, 1}, {280, 1}});
    StockCondOrderSetRequest trailing = base;
    trailing.set_condtype("5");
    trailing.set_buyorsell(2);
    trailing.set_cond1type("3");
    trailing.set_cond1value("5");
    trailing.set_activationvalue("310");
    // 312 passes the activation value of 310, then 295 falls 17 below that high.
    writeOne(folder, QStringLiteral("trailing"), false, wire(trailing), {{305, 1}, {312, 1}, {295, 1}});
    StockCondOrderSetRequest rebound = base;
    rebound.set_condtype("11");
    rebound.set_cond1type("4");
    rebound.set_cond1pricechange("3");
    rebound.set_entrustflag("4");
    rebound.set_securitycode("AAPL");
    rebound.set_exchangetype("P");
    rebound.set_volume(5);
    // The low of 175 comes in the after-hours session, followed by a regular trade 3.5 higher.
    writeOne(folder, QStringLiteral("rebound_us"), false, wire(rebound), {{180, 1}, {175, 3}, {178.5, 1}});
    StockCondOrderSetRequest associated = base;
    associated.set_condtype("4");
    associated.set_cond1type("1");
    associated.set_cond1value("185");
    associated.mutable_relationparam()->set_securitycode("AAPL");
    associated.mutable_relationparam()->set_exchangetype("P");
    writeOne(folder, QStringLiteral("associated"), false, wire(associated), {{180, 1}, {186, 1}});
    const QJsonObject gridFields{{QStringLiteral("stockCode"), QStringLiteral("00700.HK")},
                                 {QStringLiteral("exchangeType"), QStringLiteral("K")},
                                 {QStringLiteral("basePrice"), QStringLiteral("300")},
                                 {QStringLiteral("stepType"), QStringLiteral("1")},
                                 {QStringLiteral("upStep"), QStringLiteral("2")},
                                 {QStringLiteral("downStep"), QStringLiteral("2")},
                                 {QStringLiteral("gridMaxLimit"), QStringLiteral("330")},
                                 {QStringLiteral("gridMinLimit"), QStringLiteral("270")},
                                 {QStringLiteral("buyAmount"), QStringLiteral("100")},
                                 {QStringLiteral("amountMax"), QStringLiteral("1500")},
                                 {QStringLiteral("buyType"), QStringLiteral("1")},
                                 {QStringLiteral("sellType"), QStringLiteral("4")},
                                 {QStringLiteral("sellValue"), QStringLiteral("306")}};
    // The prices step down from the base of 300, return to it, and end at 340, above the upper
    // limit of 330.
    writeOne(folder, QStringLiteral("grid"), true, QJsonDocument(gridFields).toJson(QJsonDocument::Compact),
             {{300, 1}, {293, 1}, {287, 1}, {300, 1}, {340, 1}});
}

} // namespace
