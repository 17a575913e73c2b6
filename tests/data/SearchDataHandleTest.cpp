/*
 * Checks the security search against a fixture master database, then the searches over lists that
 * the caller passes in. A search reads its surroundings (open tab, permissions, option parents,
 * market days) from callbacks in an installed SearchContext, so tests install their context first
 * and then search. Results are flattened to short strings, which lets one comparison check content
 * and order together. The expiry tests call the filter step directly on hand-made rows and pin the
 * market days, so they do not depend on the real date.
 */
#include "tests/data/LocalStoreTestSupport.h"

#include "core/common/CommonTools.h"
#include "data/search/SearchDataHandle.h"

#include <QThread>

#include <thread>

namespace {

class SearchDataHandleTest : public qvtest::LocalStoreTest {
protected:
    // The order matters: the base fixture prepares the store, the master file is written into it,
    // and only then is the database manager asked whether it has loaded.
    void SetUp() override
    {
        LocalStoreTest::SetUp();
        writeFixtureMaster();
        ASSERT_TRUE(DataBaseManager::shareManager().hasLoad());
    }
    // The values are captured by copy, so the callbacks stay valid after this helper returns.
    static void context(qint64 tab, bool aShare, bool lv2, QStringList optionParents = {})
    {
        qv::SearchContext c;
        c.currentTabType = [tab] { return tab; };
        c.aSharePermission = [aShare] { return aShare; };
        c.canReadLv2 = [lv2] { return lv2; };
        c.usOptionParentCodes = [optionParents] { return optionParents; };
        qv::SearchContext::install(c);
    }
    static QStringList codes(const std::optional<SearchDataHandle::ModelList>& result)
    {
        QStringList out;
        if (!result)
            return {QStringLiteral("<none>")};
        for (const auto& e : *result)
            out << (e->searchType() == -1 ? e->securityCode()
                                          : e->securityCode() + u'#' + QString::number(e->searchType()));
        return out;
    }
    // By default there is no stock type filter, built-in entries are included, and market -1 lets
    // several markets through, as the mix of .HK and .SZ codes below shows.
    static QStringList search(const char* text, bool techIdx = true, QList<qint64> types = {}, qint64 market = -1)
    {
        return codes(SearchDataHandle::_searchStockWithString(QString::fromUtf8(text), market, types, techIdx,
                                                              std::nullopt));
    }
};

TEST_F(SearchDataHandleTest, CataloguesAreBuiltOnceInCatalogueOrder)
{
    const auto& indicators = SearchDataHandle::IndexsDataArray();
    ASSERT_EQ(indicators.size(), 29);
    const auto& macd = indicators.at(1);
    EXPECT_EQ(macd->securityCode(), QStringLiteral("MACD"));
    EXPECT_EQ(macd->cnName(), QStringLiteral("指数平滑移动均线"));
    EXPECT_EQ(macd->cnSpellAbbr(), QStringLiteral("ZXPHYDJX"));
    EXPECT_EQ(macd->enName(), QStringLiteral("指标"));
    EXPECT_EQ(macd->type(), 1);
    EXPECT_EQ(macd->searchType(), 0);
    EXPECT_EQ(indicators.last()->type(), 9000);
    const auto& functions = SearchDataHandle::fuctionDataArray();
    ASSERT_EQ(functions.size(), 16);
    EXPECT_EQ(functions.first()->securityCode(), QStringLiteral("60"));
    EXPECT_EQ(functions.first()->name(), QStringLiteral("港股涨幅排名"));
    EXPECT_EQ(functions.first()->searchType(), 2);
    EXPECT_EQ(functions.first()->type(), 1001);
    // Compares addresses, not contents: the second call must return the very same list, not a
    // rebuilt one.
    EXPECT_EQ(&SearchDataHandle::fuctionDataArray(), &functions);
}

TEST_F(SearchDataHandleTest, PermissionsHideMarketsAndFunctions)
{
    // Both permissions are switched together here, so this test does not tell which of them hides
    // which function.
    context(0, false, false);
    QStringList six = search("6");
    EXPECT_FALSE(six.contains(QStringLiteral("000006.SZ")));
    for (const char* hidden : {"63#2", "631#2", "632#2", "634#2", "651#2", "652#2"})
        EXPECT_FALSE(six.contains(QString::fromLatin1(hidden))) << hidden;
    // Of the 16 functions, the six listed above are hidden, which leaves 10.
    EXPECT_EQ(six.filter(QStringLiteral("#")).size(), 10);
    EXPECT_EQ(search("63"), QStringList());

    context(0, true, true);
    six = search("6");
    // Securities come before the built-in functions, so the first function follows the two stocks.
    EXPECT_EQ(six.mid(0, 3), (QStringList{"00006.HK", "000006.SZ", "60#2"}));
    EXPECT_EQ(six.filter(QStringLiteral("#")).size(), 16);
}

TEST_F(SearchDataHandleTest, SecuritiesOnlyAndStockTypeFilter)
{
    context(1, true, true);
    // The indicator comes before the security whose code merely begins with the text. Without
    // built-in entries only the security is left.
    EXPECT_EQ(search("MACD"), (QStringList{"MACD#0", "MACDX"}));
    EXPECT_EQ(search("MACD", false), (QStringList{"MACDX"}));
    // Boards are listed once, as boards; without built-in entries they stay as securities.
    EXPECT_EQ(search("互联网"), (QStringList{"BK1001#1", "BK2001#1"}));
    EXPECT_EQ(search("互联网", false), (QStringList{"BK1001", "BK2001"}));
    // The type filter leaves one of the three matches; the unfiltered search for the same text at
    // the end of the thread test also gives 00700.HK and TME.
    EXPECT_EQ(search("腾讯", false, {2}), (QStringList{"12345.HK"}));
    // The last argument decides whether boards may appear. This text matches boards only, so false
    // gives an empty list.
    EXPECT_EQ(codes(SearchDataHandle::searchStockDataWithString(QStringLiteral("互联网"), -1, false)), QStringList());
    EXPECT_EQ(codes(SearchDataHandle::searchStockDataWithString(QStringLiteral("互联网"), -1, true)),
              (QStringList{"BK1001", "BK2001"}));
}

TEST_F(SearchDataHandleTest, AtMostOneOptionChainEntryRightBehindItsStock)
{
    // Several of the stocks found are option parents, so the limit of one chain entry is really
    // put to the test.
    context(0, true, true, {QStringLiteral("SPY"), QStringLiteral("QQQ"), QStringLiteral("AAPL")});
    const QStringList etf = search("ETF");
    ASSERT_GE(etf.size(), 3);
    // QQQ is a parent as well but gets no entry of its own, because SPY, the first match, has
    // already taken the only one.
    EXPECT_EQ(etf.mid(0, 3), (QStringList{"SPY", "SPY#3", "QQQ"}));
    EXPECT_EQ(etf.filter(QStringLiteral("#3")).size(), 1);
    EXPECT_FALSE(search("ETF", false).join(u',').contains(QStringLiteral("#3")));
    const auto apple = SearchDataHandle::_searchStockWithString(QStringLiteral("AAPL"), -1, {}, true, std::nullopt);
    ASSERT_EQ(codes(apple), (QStringList{"AAPL", "AAPL#3"}));
    // The chain entry takes its name and data type from the stock in front of it; the search type
    // is what sets the two apart.
    EXPECT_EQ(apple->at(1)->name(), apple->at(0)->name());
    EXPECT_EQ(apple->at(1)->dataType(), QStringLiteral("20000"));
}

// An option contract that expired before today in New York is not offered; one expiring today or
// later is, and so are other securities whose codes look alike.
TEST_F(SearchDataHandleTest, ExpiredOptionContractsAreNotOffered)
{
    context(0, true, true);
    qv::SearchContext today;
    // A fixed day keeps the outcome independent of the date on which the test runs.
    today.usMarketToday = [] { return QDate(2026, 12, 16); };
    qv::SearchContext::install(today);
    const auto row = [](const char* code, const char* dataType) {
        auto m = std::make_shared<QVStockModel>();
        m->setSecurityCodeDataType(QString::fromLatin1(code), QString::fromLatin1(dataType));
        return m;
    };
    // The six digits after the root are the expiry as year, month and day. Against 16 December
    // 2026, 260116, 260320 and 261120 are past and go; 261216 is the day itself and stays, as does
    // 270115. The BRK.B row checks that a dot in the root does not hide the date.
    SearchDataHandle::ModelList result{row("AAPL", "20000"), row("AAPL260116C185000", "20003"),
                                       row("AAPL260320P190000", "20003"), row("AAPL261216C185000", "20003"),
                                       row("AAPL270115C185000", "20003"), row("BRK.B261120C500000", "20003")};
    // Makes sure that the data type really marks the row as a US option; otherwise the filter
    // would have nothing to act on.
    ASSERT_TRUE(CommonTools::isUSOptionTypeStockType(int(result[1]->marketType()), int(result[1]->stockType())));
    // Works on the list in place, so the same variable is compared afterwards.
    SearchDataHandle::_deleteUnSupportType(result, {}, true);
    EXPECT_EQ(codes(result), QStringList({"AAPL", "AAPL261216C185000", "AAPL270115C185000"}));
    qv::SearchContext::resetForTesting();
}

// A futures month past its last trading day in its market is not offered either: a Hong Kong or
// Singapore index month after the business day before its month's last (by Hong Kong's day), a US
// month after its month (by New York's); main and continuous codes always are.
TEST_F(SearchDataHandleTest, ExpiredFuturesMonthsAreNotOffered)
{
    context(0, true, true);
    const auto row = [](const char* code, const char* dataType) {
        auto m = std::make_shared<QVStockModel>();
        m->setSecurityCodeDataType(QString::fromLatin1(code), QString::fromLatin1(dataType));
        return m;
    };
    // Builds fresh rows on every call, because the filter removes entries from the list it is
    // given. The two days are passed separately since Hong Kong and New York can be on different
    // dates at the same moment.
    const auto offered = [&row](const QDate& hk, const QDate& us) {
        qv::SearchContext today;
        today.hkMarketToday = [hk] { return hk; };
        today.usMarketToday = [us] { return us; };
        qv::SearchContext::install(today);
        // Besides dated months of three markets, the list holds codes without a month (HSImain,
        // 999010.HK) and an ordinary stock, none of which may ever be dropped. HSI2601 and CL2611
        // are past in all the cases.
        SearchDataHandle::ModelList rows{row("HSI2601", "10009"),  row("HSI2612", "10009"),   row("HSI2701", "10009"),
                                         row("HSImain", "10009"),  row("MCH2612", "10010"),   row("999010.HK", "10009"),
                                         row("CN2612", "40001"),   row("ES2612", "21033"),    row("6E2703", "21028"),
                                         row("CL2611", "21001"),   row("00700.HK", "10000")};
        EXPECT_TRUE(CommonTools::isFuturesType(int(rows[0]->stockType())));
        SearchDataHandle::_deleteUnSupportType(rows, {}, true);
        return codes(rows);
    };
    struct Case {
        QDate hk, us;
        QStringList offered;
    };
    // December 2026 ends on a Thursday, so the business day before its last is Wednesday the 30th.
    // HSI2612, MCH2612 and CN2612 are therefore offered on the 30th and gone on the 31st. ES2612
    // follows the New York day and lasts through the month, so it goes only in the case dated 1
    // January.
    const Case cases[] = {
        // Mid-December: the December months still trade.
        {QDate(2026, 12, 16), QDate(2026, 12, 15),
         {"HSI2612", "HSI2701", "HSImain", "MCH2612", "999010.HK", "CN2612", "ES2612", "6E2703", "00700.HK"}},
        // The Hong Kong December months' last trading day.
        {QDate(2026, 12, 30), QDate(2026, 12, 29),
         {"HSI2612", "HSI2701", "HSImain", "MCH2612", "999010.HK", "CN2612", "ES2612", "6E2703", "00700.HK"}},
        // The day after, in Hong Kong; still the 30th in New York.
        {QDate(2026, 12, 31), QDate(2026, 12, 30),
         {"HSI2701", "HSImain", "999010.HK", "ES2612", "6E2703", "00700.HK"}},
        // The new year.
        {QDate(2027, 1, 1), QDate(2027, 1, 1), {"HSI2701", "HSImain", "999010.HK", "6E2703", "00700.HK"}},
    };
    for (const Case& c : cases) {
        // Adds the Hong Kong date to a failure message, since all cases share one EXPECT line.
        SCOPED_TRACE(c.hk.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(offered(c.hk, c.us), c.offered);
    }
    qv::SearchContext::resetForTesting();
}

// A Hong Kong month's business days are the trading days of the Hong Kong futures' calendar the
// server gave: January 2025's last business day is the 28th (the Lunar New Year closes the 29th to
// the 31st), so HSI2501 trades to the 27th. Beyond the calendar, and for Singapore months,
// weekdays count.
TEST_F(SearchDataHandleTest, ExpiredFuturesMonthsKeepTheHongKongHolidays)
{
    context(0, true, true);
    const auto row = [](const char* code, const char* dataType) {
        auto m = std::make_shared<QVStockModel>();
        m->setSecurityCodeDataType(QString::fromLatin1(code), QString::fromLatin1(dataType));
        return m;
    };
    QList<QDate> calendar;
    // Weekdays from December to February, without 25 and 26 December, 1 January and 29 to 31
    // January.
    for (QDate d(2024, 12, 2); d <= QDate(2025, 2, 28); d = d.addDays(1))
        if (d.dayOfWeek() <= 5 && d != QDate(2024, 12, 25) && d != QDate(2024, 12, 26) && d != QDate(2025, 1, 1)
            && (d < QDate(2025, 1, 29) || d > QDate(2025, 1, 31)))
            calendar << d;
    const auto offered = [&row](const QDate& hk, const QList<QDate>& days) {
        qv::SearchContext today;
        today.hkMarketToday = [hk] { return hk; };
        // The rows hold no US contract, so one date can serve both markets.
        today.usMarketToday = [hk] { return hk; };
        today.hkFuturesTradingDays = [days] { return days; };
        qv::SearchContext::install(today);
        // HSI2501 falls inside the calendar and CN2501 is the Singapore month for comparison.
        // HSI2601 lies beyond the calendar's last day, so a calendar that ends early must not make
        // it look expired.
        SearchDataHandle::ModelList rows{row("HSI2501", "10009"), row("HSI2502", "10009"), row("CN2501", "40001"),
                                         row("HSI2601", "10009")};
        SearchDataHandle::_deleteUnSupportType(rows, {}, true);
        return codes(rows);
    };
    EXPECT_EQ(offered(QDate(2025, 1, 27), calendar), QStringList({"HSI2501", "HSI2502", "CN2501", "HSI2601"}));
    // One day later HSI2501 is gone, while CN2501 stays: by weekdays January 2025 ends on Friday
    // the 31st, which puts its last trading day on the 30th.
    EXPECT_EQ(offered(QDate(2025, 1, 28), calendar), QStringList({"HSI2502", "CN2501", "HSI2601"}));
    // Singapore's month to the weekday rule's day (the 30th).
    EXPECT_EQ(offered(QDate(2025, 1, 31), calendar), QStringList({"HSI2502", "HSI2601"}));
    // Without the calendar: the weekdays' business day before the month's last.
    EXPECT_EQ(offered(QDate(2025, 1, 28), {}), QStringList({"HSI2501", "HSI2502", "CN2501", "HSI2601"}));
    qv::SearchContext::resetForTesting();
}

TEST_F(SearchDataHandleTest, BackgroundAndAsyncSearchesReadTheTabOnTheMainThread)
{
    context(1, true, true);
    QThread* tabReadOn = nullptr;
    QThread* dayReadOn = nullptr;
    qv::SearchContext c;
    // Records the calling thread, so the test can check where the search read the tab and not just
    // what it read.
    c.currentTabType = [&tabReadOn] {
        tabReadOn = QThread::currentThread();
        return qint64(1);
    };
    // The market's day comes from the server clock, which lives on the main thread too.
    c.usMarketToday = [&dayReadOn] {
        dayReadOn = QThread::currentThread();
        return QDate(2026, 12, 16);
    };
    qv::SearchContext::install(c);

    // Written by the worker and read only after join(), so it needs no lock. The atomic flag is
    // what the main thread polls in the meantime.
    std::optional<SearchDataHandle::ModelList> fromThread;
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        fromThread = SearchDataHandle::_searchStockWithString(QStringLiteral("MACD"), -1, {}, true, std::nullopt);
        finished = true;
    });
    // The wait must come before join(). The worker's search needs callbacks to run on the main
    // thread, so that thread has to keep serving events; blocked in join(), it could not answer
    // and neither side would go on.
    ASSERT_TRUE(waitFor([&] { return finished.load(); }));
    worker.join();
    EXPECT_EQ(codes(fromThread), (QStringList{"MACD#0", "MACDX"}));
    EXPECT_EQ(tabReadOn, QThread::currentThread());
    EXPECT_EQ(dayReadOn, QThread::currentThread());

    QObject receiver;
    std::optional<SearchDataHandle::ModelList> delivered;
    QThread* deliveredOn = nullptr;
    SearchDataHandle::searchStockAsync(QStringLiteral("腾讯"), -1, {}, true, std::nullopt, &receiver,
                                       [&](std::optional<SearchDataHandle::ModelList> r) {
                                           delivered = std::move(r);
                                           // Set after the result, because the wait below takes a
                                           // non-null thread as the sign that delivery is
                                           // complete.
                                           deliveredOn = QThread::currentThread();
                                       });
    ASSERT_TRUE(waitFor([&] { return deliveredOn != nullptr; }));
    EXPECT_EQ(deliveredOn, QThread::currentThread());
    EXPECT_EQ(codes(delivered), (QStringList{"00700.HK", "TME", "12345.HK"}));
}

// ---- Search of lists the screens hold ----

QVariantMap broker(const char* code, const char* name, const char* nameTd = "", const char* spellAbbr = "",
                   const char* nameEn = "")
{
    // Parameters that are left out become empty fields, so such a broker can match only by seat
    // number or name.
    return {{QStringLiteral("code"), QString::fromUtf8(code)},        {QStringLiteral("name"), QString::fromUtf8(name)},
            {QStringLiteral("nameTd"), QString::fromUtf8(nameTd)},    {QStringLiteral("nameEn"), QString::fromUtf8(nameEn)},
            {QStringLiteral("cnSpell"), QString()},                   {QStringLiteral("cnSpellAbbr"), QString::fromUtf8(spellAbbr)}};
}

QStringList field(const std::optional<QList<QVariantMap>>& list, const char* key)
{
    QStringList out;
    if (!list)
        return {QStringLiteral("<none>")};
    for (const auto& m : *list)
        out << m.value(QString::fromLatin1(key)).toString();
    return out;
}

TEST(SearchListTest, SeatNumbersAndNames)
{
    // For seat "12", 3120 leads because its name begins with 12; its number contains 12 too but is
    // not listed again. Then come the equal seat 12, then 1299 and 1200 in list order, then 5120
    // with 12 in the middle, and 4412 with it at the end. 1299 and 1200 share a name, which the
    // seat search allows and the name search does not.
    const QList<QVariantMap> brokers = {
        broker("3120", "12号证券"),      broker("1299", "甲证券"),     broker("12", "乙证券"),
        broker("5120", "丙证券"),        broker("4412", "丁证券"),     broker("1200", "甲证券"),
        broker("8000", "高盛", "高盛", "GS", "GOLDMAN SACHS"),        broker("8001", "瑞银", "瑞銀", "RY", "UBS AG"),
    };
    // Seat "12": name begins, then equal seat, begins, contains, ends; no seat twice.
    EXPECT_EQ(field(SearchDataHandle::searchUseBrokersWithStock(QStringLiteral("12"), brokers, 150), "code"),
              (QStringList{"3120", "12", "1299", "1200", "5120", "4412"}));
    // Names: repeated names keep the first broker only.
    EXPECT_EQ(field(SearchDataHandle::searchUseBrokersWithStock(QStringLiteral("甲证券"), brokers, 150), "code"),
              (QStringList{"1299"}));
    // Traditional characters match nameTd after every match on name.
    EXPECT_EQ(field(SearchDataHandle::searchUseBrokersWithStock(QStringLiteral("瑞銀"), brokers, 150), "code"),
              (QStringList{"8001"}));
    // Letters with punctuation: the mark goes, case is ignored.
    EXPECT_EQ(field(SearchDataHandle::searchNameUseBrokersWithStock(QStringLiteral("gs!"), brokers, 150), "code"),
              (QStringList{"8000"}));
    EXPECT_EQ(field(SearchDataHandle::searchNameUseBrokersWithStock(QStringLiteral("ubs"), brokers, 150), "code"),
              (QStringList{"8001"}));
    // Once the punctuation is removed nothing is left to search for, which gives no result at all
    // instead of an empty list.
    EXPECT_EQ(field(SearchDataHandle::searchNameUseBrokersWithStock(QStringLiteral("!?"), brokers, 150), "code"),
              QStringList{"<none>"});
    // The limit cuts the ranked order, so the two best matches remain, not the first two brokers
    // of the list.
    EXPECT_EQ(field(SearchDataHandle::searchUseBrokersWithStock(QStringLiteral("12"), brokers, 2), "code"),
              (QStringList{"3120", "12"}));
}

TEST(SearchListTest, NotesByTitle)
{
    QList<QVariantMap> notes;
    int guid = 0;
    // Three titles begin with the letter a in either case, and three only contain it. With a cap
    // of 5, two of the latter still fit (3 + 2) and "grape a" is left out; with a cap of 2 none
    // do, though the three beginnings remain.
    for (const char* title : {"banana apple", "Apple pie", "apricot", "pineapple", "grape a", "Alpha"})
        notes << QVariantMap{{QStringLiteral("Title"), QString::fromUtf8(title)}, {QStringLiteral("Guid"), ++guid}};
    // Every title beginning with the letter, even beyond the cap, then containing it up to the cap.
    EXPECT_EQ(field(SearchDataHandle::searchUseNotesWithStock(QStringLiteral("a"), notes, 2), "Title"),
              (QStringList{"Apple pie", "apricot", "Alpha"}));
    EXPECT_EQ(field(SearchDataHandle::searchUseNotesWithStock(QStringLiteral("a"), notes, 5), "Title"),
              (QStringList{"Apple pie", "apricot", "Alpha", "banana apple", "pineapple"}));
    // The accent is ignored along with case, so "Ápple" finds "Apple pie" first and then the two
    // titles that contain the word.
    EXPECT_EQ(field(SearchDataHandle::searchUseNotesWithStock(QStringLiteral("Ápple"), notes, 5), "Title"),
              (QStringList{"Apple pie", "banana apple", "pineapple"}));
}

} // namespace
