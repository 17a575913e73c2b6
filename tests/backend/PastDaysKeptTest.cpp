// A day the market lived never changes while the market runs: its minutes, its day bar and the
// K-lines of 1, 15 and 60 minutes and of days over it read the same bytes on the day after, twelve
// days later (its minutes and figures long gone from memory to the store on disk) and forty-five
// days later; so do the days generated before the run (a warrant's or CBBC's from its listing on).
// The older days' minutes go to one store file in the folder given, made fresh over what an
// earlier run left there and removed with the market; the back end's is in its state folder, and
// its chart answers over a lived day (the day's minutes with its bar, the K-lines of 1, 15 and 60
// minutes and of days) stay the same.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PastMinutes.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/warrants/WarrantTerms.h"
#include "proto/chart_data.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace backend;

namespace {

QDateTime keptAt(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

void put(QByteArray& out, const HistoryBar& b)
{
    const qint64 day = b.date.isValid() ? b.date.toJulianDay() : 0;
    out.append(reinterpret_cast<const char*>(&day), sizeof day);
    out.append(reinterpret_cast<const char*>(&b.endMs), sizeof b.endMs);
    out.append(reinterpret_cast<const char*>(&b.session), sizeof b.session);
    for (const double v : {b.preClose, b.open, b.high, b.low, b.close, b.turnover})
        out.append(reinterpret_cast<const char*>(&v), sizeof v);
    out.append(reinterpret_cast<const char*>(&b.volume), sizeof b.volume);
}

QByteArray bytesOf(const QList<HistoryBar>& bars)
{
    QByteArray out;
    for (const HistoryBar& b : bars)
        put(out, b);
    return out;
}

// What a reader that comes fresh to the market is served of a day of a security: its minutes, the
// minute K-lines of that day and the one before it, and the day K-line up to it.
std::map<std::string, QByteArray> servedOf(const LiveMarket& live, const SimSecurity& s, const QDate& day)
{
    const PriceHistory history(live, nullptr);
    std::map<std::string, QByteArray> served;
    const QList<HistoryBar> minutes = history.dayMinutes(s, day);
    served["minutes"] = bytesOf(minutes);
    // The K-lines that end with the day's last minute.
    const qint64 end = minutes.isEmpty() ? 0 : minutes.last().endMs + 1;
    for (const int minutes : {1, 15, 60})
        served["K-line of " + std::to_string(minutes) + " minutes"]
            = bytesOf(history.minuteBars(s, minutes, 0, end, 0, 2, true));
    QList<HistoryBar> days = history.dayBars(s);
    while (!days.isEmpty() && days.last().date > day)
        days.removeLast();
    served["day K-line"] = bytesOf(days);
    return served;
}

// What is served of the days generated before the run's first day: their day K-line and the last
// one's minutes.
std::map<std::string, QByteArray> generatedOf(const LiveMarket& live, const SimSecurity& s, const QDate& firstDay)
{
    const PriceHistory history(live, nullptr);
    QList<HistoryBar> days = history.dayBars(s);
    days.removeIf([&](const HistoryBar& b) { return b.date >= firstDay; });
    std::map<std::string, QByteArray> served;
    served["generated day K-line"] = bytesOf(days);
    served["last generated day's minutes"] = days.isEmpty() ? QByteArray() : bytesOf(history.dayMinutes(s, days.last().date));
    return served;
}

// Both of the above for a lived day.
std::map<std::string, QByteArray> livedOf(const LiveMarket& live, const SimSecurity& s, const QDate& day)
{
    std::map<std::string, QByteArray> served = servedOf(live, s, day);
    served.merge(generatedOf(live, s, day));
    return served;
}

// To the next weekday's morning, the day before rolled (each day's morning is replayed).
void rollDays(LiveMarket& live, QDateTime& at, int count)
{
    for (int k = 0; k < count; ++k) {
        do
            at = at.addDays(1);
        while (at.date().dayOfWeek() > 5);
        live.setTime(at);
    }
}

} // namespace

TEST(PastDaysKept, ALivedDayServesTheSameBytesTwelveAndFortyFiveDaysLater)
{
    SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    const QString storePath = QDir(state.path()).filePath(PastDayStore::fileName());
    {
        // What an earlier run left: no database at all.
        QFile stale(storePath);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("left by an earlier run");
    }
    // A folder that cannot be made (a file stands in its way).
    const QString blocked = QDir(state.path()).filePath(QStringLiteral("blocked"));
    {
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    enum class Store { InFolder, Temporary, CannotBeMade };
    struct Case {
        const char* what;
        QString dir;
        Store store;
        std::vector<int> rolls; // more days rolled before each look
    };
    const std::vector<Case> cases = {
        {"the state folder, over an earlier run's file", state.path(), Store::InFolder, {12, 45 - 12}},
        {"no state folder: a temporary file", QString(), Store::Temporary, {12}},
        {"a folder that cannot be made: the minutes stay in memory", QDir(blocked).filePath(QStringLiteral("state")),
         Store::CannotBeMade, {12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto live = std::make_unique<LiveMarket>(market);
        live->setSpeed(1e-6); // the clock stands: the test walks the market
        live->setPastStoreDir(c.dir);
        QDateTime at = keptAt("2026-11-02T10:00:00+08:00"); // a Monday
        live->setTime(at);
        live->start(false);
        live->walkTo(at.addSecs(3600));
        rollDays(*live, at, 1);

        // Of every few securities the market walks (Hong Kong warrants and CBBCs among them), the
        // first day it finished (each market's own) and the days generated before it.
        struct Lived {
            const SimSecurity* security;
            QDate day;
            std::map<std::string, QByteArray> served;
        };
        std::vector<Lived> lived;
        std::map<int, int> ofMarket;
        int derivatives = 0;
        for (int place = 0; const LiveQuote* q = live->walkedQuote(place); ++place) {
            const QList<LiveDay> days = live->pastDays(q->code);
            const SimSecurity* s = market.find(q->code);
            if (place % 7 != 0 || days.isEmpty() || days.first().volume == 0 || !s)
                continue;
            ASSERT_FALSE(pastDayMinutes(days.first()).isEmpty()) << q->code.toStdString();
            lived.push_back({s, days.first().date, livedOf(*live, *s, days.first().date)});
            ++ofMarket[s->market];
            derivatives += warrants::isHkDerivative(*s) ? 1 : 0;
        }
        ASSERT_GE(ofMarket[0], 5);
        ASSERT_GE(ofMarket[2], 5);
        ASSERT_GE(derivatives, 3) << "warrants and CBBCs among them";
        ASSERT_FALSE(live->pastStore()) << "nothing has left memory yet";

        for (const int more : c.rolls) {
            rollDays(*live, at, more);
            SCOPED_TRACE(at.toString(Qt::ISODate).toStdString());
            for (const Lived& l : lived) {
                SCOPED_TRACE(l.security->code.toStdString());
                const QList<LiveDay> days = live->pastDays(l.security->code);
                ASSERT_FALSE(days.isEmpty());
                EXPECT_EQ(days.first().date, l.day) << "the first lived day is still the first";
                for (const auto& [what, bytes] : livedOf(*live, *l.security, l.day)) {
                    SCOPED_TRACE(what);
                    if (what.starts_with("generated") || what.starts_with("last generated"))
                        EXPECT_TRUE(bytes == l.served.at(what)) << bytes.size() << " bytes, were " << l.served.at(what).size();
                    else
                        EXPECT_TRUE(!l.served.at(what).isEmpty() && bytes == l.served.at(what))
                            << bytes.size() << " bytes, were " << l.served.at(what).size();
                }
            }
            // The last ten days are held in memory with their minutes, the older ones read back
            // from the store without them (unless the store cannot take them).
            const QString& code = lived.front().security->code;
            const QList<LiveDay> days = live->pastDays(code);
            ASSERT_GT(days.size(), 12);
            for (qsizetype i = 0; i < days.size(); ++i)
                EXPECT_EQ(pastDayMinutes(days[i]).isEmpty(), i + 10 < days.size() && c.store != Store::CannotBeMade)
                    << days[i].date.toString(Qt::ISODate).toStdString();
            const QList<LiveDay> held = live->heldPastDays(code);
            ASSERT_EQ(held.size(), c.store == Store::CannotBeMade ? days.size() : 10);
            EXPECT_EQ(held.first().date, days[days.size() - held.size()].date);
            EXPECT_EQ(live->hasPastDays(code), true);
            for (const LiveDay& d : {days.first(), days[days.size() - 11], days.last()}) {
                const std::optional<LiveDay> one = live->pastDay(code, d.date);
                ASSERT_TRUE(one.has_value()) << d.date.toString(Qt::ISODate).toStdString();
                EXPECT_EQ(one->close, d.close);
                EXPECT_EQ(one->volume, d.volume);
            }
            EXPECT_FALSE(live->pastDay(code, days.first().date.addDays(-1)).has_value());
            ASSERT_TRUE(live->pastStore());
            EXPECT_EQ(live->pastStore()->path(), c.store == Store::InFolder ? storePath : QString());
            EXPECT_EQ(live->pastStore()->bytesOnDisk() > 0, c.store != Store::CannotBeMade);
        }
        if (c.store == Store::InFolder) {
            // The clock set back to the day after the first lived day: the days since have not
            // happened, in the store neither; the lived day stays as it was.
            const Lived& l = lived.front();
            const QList<LiveDay> before = live->pastDays(l.security->code);
            ASSERT_GT(before.size(), 12);
            const QDate stored = before[1].date;
            ASSERT_FALSE(live->pastStore()->get(l.security->code, stored).isEmpty());
            live->setTime(keptAt("2026-11-02T10:00:00+08:00").addDays(1));
            ASSERT_EQ(live->pastDays(l.security->code).size(), 1);
            EXPECT_TRUE(live->pastStore()->get(l.security->code, stored).isEmpty());
            EXPECT_FALSE(live->pastStore()->figures(l.security->code, stored).has_value());
            EXPECT_FALSE(live->pastDay(l.security->code, stored).has_value());
            EXPECT_TRUE(livedOf(*live, *l.security, l.day) == l.served);
            // The days lived again go to the store again, after the one kept there.
            at = keptAt("2026-11-02T10:00:00+08:00").addDays(1);
            rollDays(*live, at, 12);
            const QList<LiveDay> again = live->pastDays(l.security->code);
            ASSERT_EQ(again.size(), 13);
            for (qsizetype i = 1; i < again.size(); ++i)
                EXPECT_LT(again[i - 1].date, again[i].date);
            EXPECT_EQ(live->heldPastDays(l.security->code).size(), 10);
            EXPECT_TRUE(livedOf(*live, *l.security, l.day) == l.served);
        }
        live.reset();
        if (c.store == Store::InFolder)
            EXPECT_FALSE(QFile::exists(storePath)) << "the store goes with the market";
    }
}

// A market's ended day keeps its securities' packed minutes in one block, freed whole when the day
// leaves memory: nothing of the days that live on is strewn among the next days' minute lists.
// Each day's bytes still read as its own: zero-ended, and a copy changed leaves the others as
// they were.
TEST(PastDaysKept, AMarketsEndedDayKeepsItsMinutesInOneBlock)
{
    SimulatedMarket market;
    QString error;
    ASSERT_TRUE(market.load(qvtest::backendDataDir() + QStringLiteral("/securities.json"), &error)) << error.toStdString();
    LiveMarket live(market);
    live.setSpeed(1e-6); // the clock stands: the test walks the market
    QDateTime at = keptAt("2026-11-02T10:00:00+08:00"); // a Monday
    live.setTime(at);
    live.start(false);
    live.walkTo(at.addSecs(3600));
    rollDays(live, at, 1);

    // The header of a byte array's block.
    const auto blockOf = [](QByteArray copy) { return static_cast<const void*>(copy.data_ptr().d_ptr()); };
    std::map<int, std::vector<QString>> codesOf; // by calendar, the securities with packed minutes
    for (int place = 0; const LiveQuote* q = live.walkedQuote(place); ++place) {
        const QList<LiveDay> days = live.heldPastDays(q->code);
        if (days.isEmpty() || days.last().packedMinutes.isEmpty())
            continue;
        codesOf[q->clock].push_back(q->code);
    }
    ASSERT_GE(codesOf[0].size(), 5u);
    ASSERT_GE(codesOf[2].size(), 5u);
    for (const auto& [m, codes] : codesOf) {
        SCOPED_TRACE(m);
        const QByteArray first = live.heldPastDays(codes.front()).last().packedMinutes;
        std::vector<QByteArray> before;
        for (const QString& code : codes) {
            SCOPED_TRACE(code.toStdString());
            const QByteArray packed = live.heldPastDays(code).last().packedMinutes;
            EXPECT_EQ(blockOf(packed), blockOf(first)) << "one block for the market's day";
            EXPECT_EQ(packed.constData()[packed.size()], '\0');
            EXPECT_FALSE(unpackPastMinutes(packed).isEmpty());
            before.emplace_back(packed.constData(), packed.size()); // bytes of its own
        }
        QByteArray changed = live.heldPastDays(codes.front()).last().packedMinutes;
        changed[0] = char(~changed[0]);
        changed.append("more");
        for (size_t i = 0; i < codes.size(); ++i)
            EXPECT_TRUE(live.heldPastDays(codes[i]).last().packedMinutes == before[i]) << codes[i].toStdString();
    }
    // Twelve more days, the oldest ones gone to the store: each held day of a calendar in one block.
    rollDays(live, at, 12);
    for (const auto& [m, codes] : codesOf) {
        SCOPED_TRACE(m);
        std::map<QDate, const void*> blocks; // of the days the calendar's securities hold
        for (const QString& code : codes) {
            SCOPED_TRACE(code.toStdString());
            const QList<LiveDay> days = live.heldPastDays(code);
            ASSERT_LE(days.size(), 10);
            for (const LiveDay& d : days)
                if (!d.packedMinutes.isEmpty())
                    EXPECT_EQ(blocks.try_emplace(d.date, blockOf(d.packedMinutes)).first->second, blockOf(d.packedMinutes))
                        << d.date.toString(Qt::ISODate).toStdString();
        }
        EXPECT_EQ(blocks.size(), 10u);
    }
}

TEST(PastDaysKept, TheStoreGivesBackEachDayAsWrittenAndForgetsOnlyWhatIsAsked)
{
    PastDayStore store{QString()};
    EXPECT_TRUE(store.writable());
    EXPECT_TRUE(store.days(QStringLiteral("00700.HK")).empty()) << "nothing before the first write";
    const QDate monday(2026, 11, 2);
    const auto day = [&](const char* code, int after, double close) {
        PastDayStore::Day d{QString::fromLatin1(code), monday.addDays(after), {}, {}};
        d.figures = {close - 1.1, close - 0.3, close + 0.7, close - 2.9, close, 123456789012LL, close * 1e9 / 3};
        if (after % 2 == 0)
            d.packedMinutes = QByteArray("minutes of ") + code + QByteArray::number(after);
        return d;
    };
    // Written out of order, one day twice (the second stands), a day with no minutes.
    std::vector<PastDayStore::Day> days = {day("00700.HK", 2, 368.2), day("AAPL", 0, 189.25), day("00700.HK", 0, 371.6),
                                           day("00700.HK", 1, 369.8), day("00700.HK", 3, 0.1 + 0.2)};
    ASSERT_TRUE(store.put(days));
    days.front().figures.close = 366.0;
    ASSERT_TRUE(store.put({days.front()}));

    const std::vector<PastDayStore::Stored> tencent = store.days(QStringLiteral("00700.HK"));
    ASSERT_EQ(tencent.size(), 4u);
    const std::vector<const PastDayStore::Day*> want = {&days[2], &days[3], &days[0], &days[4]};
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tencent[i].date, want[i]->date);
        EXPECT_EQ(std::memcmp(&tencent[i].figures, &want[i]->figures, sizeof(PastDayStore::Figures)), 0) << "bit for bit";
        const std::optional<PastDayStore::Figures> one = store.figures(want[i]->code, want[i]->date);
        ASSERT_TRUE(one.has_value());
        EXPECT_EQ(one->close, want[i]->figures.close);
        EXPECT_EQ(store.get(want[i]->code, want[i]->date), want[i]->packedMinutes);
    }
    EXPECT_EQ(tencent[2].figures.close, 366.0);
    EXPECT_EQ(store.lastDay(QStringLiteral("00700.HK")), monday.addDays(3));
    EXPECT_FALSE(store.figures(QStringLiteral("00700.HK"), monday.addDays(4)).has_value());
    EXPECT_FALSE(store.lastDay(QStringLiteral("0700.HK")).isValid());

    // From the third day on, of one security: the rest stays.
    store.forgetFrom({{QStringLiteral("00700.HK"), monday.addDays(2)}});
    EXPECT_EQ(store.days(QStringLiteral("00700.HK")).size(), 2u);
    EXPECT_EQ(store.lastDay(QStringLiteral("00700.HK")), monday.addDays(1));
    EXPECT_TRUE(store.get(QStringLiteral("00700.HK"), monday.addDays(2)).isEmpty());
    EXPECT_FALSE(store.get(QStringLiteral("00700.HK"), monday).isEmpty());
    ASSERT_EQ(store.days(QStringLiteral("AAPL")).size(), 1u);
    EXPECT_EQ(store.days(QStringLiteral("AAPL")).front().figures.close, 189.25);
    EXPECT_TRUE(store.path().isEmpty()) << "a temporary file";
}

namespace {

// The bars of an answer without what today's figures give every bar alike (its valuation).
template <typename Answer>
std::string barsOf(Answer answer)
{
    for (auto& bar : *answer.mutable_data()) {
        bar.clear_totshare();
        bar.clear_lastfourquarterprofit();
        bar.clear_netasset();
        bar.clear_lastfoursales();
        bar.clear_industrype();
        bar.clear_industrypb();
        bar.clear_industryps();
    }
    return answer.SerializeAsString();
}

} // namespace

class PastDaysServed : public qvtest::BackendServerFixture {};

TEST_F(PastDaysServed, ALivedDaysChartAnswersStayTheSameWithItsMinutesInTheStateFolder)
{
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    server = std::make_unique<BackendServer>();
    server->setUniverse(universe);
    server->setStateDir(state.path());
    QString error;
    ASSERT_TRUE(server->start({}, qvtest::backendDataDir(), qvtest::tlsDir(), &error)) << error.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return live() && live()->quote(QStringLiteral("00700.HK")); }, qvtest::deadlineMs(5000)));
    live()->setSpeed(1e-6);
    QDateTime at = keptAt("2026-11-02T10:00:00+08:00");
    live()->setTime(at);
    rollDays(*live(), at, 1);

    const auto answers = [&](const char* code, const char* dataType) {
        std::map<std::string, std::string> out;
        const QList<LiveDay> days = live()->pastDays(QString::fromLatin1(code));
        EXPECT_FALSE(days.isEmpty());
        if (days.isEmpty())
            return out;
        const QDate day = days.first().date;
        HqHistoryQueryMinuteHistoryRequest minutes;
        minutes.set_securitycode(code);
        minutes.set_datatype(dataType);
        minutes.set_klinedate(day.toString(QStringLiteral("yyyyMMdd")).toStdString());
        const auto ofDay = qvtest::askQuoteHandler<HqMinuteLineDataResponse>(*server, 10006, minutes);
        EXPECT_TRUE(ofDay && ofDay->data_size() > 0 && ofDay->hqkinedata_size() == 1);
        out["the day's minutes and bar"] = ofDay ? ofDay->SerializeAsString() : std::string();
        // The minute K-lines that end with the day's last minute.
        const PriceHistory history(*live(), nullptr);
        const QList<HistoryBar> bars = history.dayMinutes(*server->market().find(QString::fromLatin1(code)), day);
        const qint64 end = bars.isEmpty() ? 0 : bars.last().endMs + 1;
        for (const auto& [type, what] : {std::pair{"5", "1"}, std::pair{"7", "15"}, std::pair{"9", "60"}}) {
            HqHistoryQueryMinuteRequestV2 r;
            r.set_securitycode(code);
            r.set_datatype(dataType);
            r.set_type(type);
            r.set_fqtype("0");
            r.set_limit("2");
            r.set_starttimestr(std::to_string(end));
            const auto a = qvtest::askQuoteHandler<HqHistoryQueryMinuteResponse>(*server, 10040, r);
            EXPECT_TRUE(a && a->data_size() > 0) << what;
            out[std::string("K-line of ") + what + " minutes"] = a ? barsOf(*a) : std::string();
        }
        HqHistoryQueryKlineRequestV2 k;
        k.set_securitycode(code);
        k.set_datatype(dataType);
        k.set_type("2");
        k.set_fqtype("0");
        k.set_limit("500");
        k.set_starttimestr(day.addDays(1).toString(QStringLiteral("yyyyMMdd")).toStdString());
        const auto dayKline = qvtest::askQuoteHandler<HqHistoryQueryKlineResponse>(*server, 125, k);
        EXPECT_TRUE(dayKline && dayKline->data_size() > 0);
        out["day K-line"] = dayKline ? barsOf(*dayKline) : std::string();
        return out;
    };
    const std::vector<std::pair<const char*, const char*>> securities = {{"00700.HK", "10000"}, {"AAPL", "20000"}};
    std::vector<std::map<std::string, std::string>> dayAfter;
    for (const auto& [code, dataType] : securities)
        dayAfter.push_back(answers(code, dataType));

    rollDays(*live(), at, 12);
    for (size_t i = 0; i < securities.size(); ++i) {
        SCOPED_TRACE(securities[i].first);
        const std::map<std::string, std::string> now = answers(securities[i].first, securities[i].second);
        for (const auto& [what, bytes] : dayAfter[i]) {
            SCOPED_TRACE(what);
            EXPECT_FALSE(bytes.empty());
            EXPECT_TRUE(now.at(what) == bytes) << now.at(what).size() << " bytes, were " << bytes.size();
        }
    }
    const QString storePath = QDir(state.path()).filePath(PastDayStore::fileName());
    EXPECT_TRUE(QFile::exists(storePath));
    server.reset();
    EXPECT_FALSE(QFile::exists(storePath));
}
