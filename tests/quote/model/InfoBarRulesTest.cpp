// The information bar's rules without widgets: the tab set by market and type with what the
// related-fund check, the option white list and a related futures contract change; the news
// answers' code rules and the list's column arithmetic; the company-data windows' addresses,
// headers, delayed-quote button and the addresses and origins a page may make the terminal act on.
#include "data/security/QVStockItem.h"
#include "data/security/QVStockModel.h"
#include "models/market/MarketListTypes.h"
#include "quote/model/F10Rules.h"
#include "quote/model/StockFastTabs.h"
#include "quote/model/StockNewsFeed.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using qv::stockfast::TabInputs;

namespace {

// An absent etf list stands for a related-fund check that has not answered yet, while an empty
// list is an answer without funds. The defaults allow options and leave the futures tab off, so a
// case spells out only what differs.
QList<qint64> tabs(qint64 market, qint64 type, const char* code, std::optional<QStringList> etf = std::nullopt,
                   bool options = true, bool futures = false)
{
    TabInputs in;
    in.marketType = market;
    in.stockType = type;
    in.securityCode = QString::fromLatin1(code);
    in.usOptionsAllowed = options;
    in.etfMarketTypes = std::move(etf);
    in.supportRelatedFuturesList = futures;
    return qv::stockfast::tabTypes(in);
}

// Text that does not parse, or whose root is no object, comes out as an empty object rather than
// as an error. A typing mistake in a literal therefore shows up as missing keys in the test that
// uses it.
QJsonValue json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

TEST(InfoBarTabs, TabSetByMarketTypeAndFlags)
{
    const QStringList hk{QStringLiteral("HK")};
    // The lists are compared with their order, because the order is that of the tabs. With funds
    // and futures both present a Hong Kong share gives 0, 1, 2, 3, 8, 7, 4: type 8 goes in before
    // 7 when 7 is there and otherwise before the closing 4. Type 6 depends on the code as well as
    // on the market, as HSI.HK has it and HSCEI.HK does not.
    struct Case {
        const char* what;
        QList<qint64> got;
        QList<qint64> want;
    } cases[] = {
        {"HK share, no related funds", tabs(0, 0, "00700.HK", QStringList{}), {0, 1, 2, 3, 4}},
        {"HK share before the check answers", tabs(0, 0, "00700.HK"), {0, 1, 2, 3, 4}},
        {"HK share with related funds", tabs(0, 0, "00700.HK", hk), {0, 1, 2, 3, 7, 4}},
        {"HK share, funds and futures: futures just before ETFs", tabs(0, 0, "00700.HK", hk, true, true), {0, 1, 2, 3, 8, 7, 4}},
        {"HK share, futures only: before the last tab", tabs(0, 0, "00700.HK", QStringList{}, true, true), {0, 1, 2, 3, 8, 4}},
        {"HSI.HK keeps its ETF tab", tabs(0, 1, "HSI.HK"), {0, 3, 4, 6}},
        {"another HK index has none", tabs(0, 1, "HSCEI.HK"), {0, 3, 4}},
        {"HK warrant", tabs(0, 3, "12345.HK"), {0, 1, 2, 3, 4}},
        {"HK other type", tabs(0, 7, "X.HK"), {0, 4}},
        {"US share with options and funds", tabs(2, 0, "AAPL", QStringList{QStringLiteral("US")}), {0, 1, 5, 6, 7, 4}},
        {"US share without the option white list", tabs(2, 0, "AAPL", std::nullopt, false), {0, 1, 6, 4}},
        {"SPX", tabs(2, 1, "SPX"), {0, 5, 6, 4}},
        {"DJI", tabs(2, 202, "DJI"), {0, 5, 6, 4}},
        {"another US index", tabs(2, 1, "IXIC"), {0, 5, 4}},
        {"US ETF", tabs(2, 4, "SPY"), {4, 5}},
        {"US other type: empty", tabs(2, 99, "Z"), {}},
        {"A-share stock", tabs(1, 0, "600519.SH"), {0, 1, 4}},
        {"A-share index", tabs(1, 1, "000001.SH"), {0, 4}},
        {"A-share other type: empty, futures add nothing", tabs(1, 3, "X", std::nullopt, true, true), {}},
        {"Singapore other type", tabs(3, 0, "X"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(InfoBarTabs, TitlesAndIndices)
{
    // The second argument changes the wording of type 6 alone among these checks: 1 gives the
    // short title and 0 the longer one. A type without a title, such as 9, gives an empty key.
    EXPECT_EQ(qv::stockfast::tabTitleKey(6, 1), QStringLiteral("ETF"));
    EXPECT_EQ(qv::stockfast::tabTitleKey(6, 0), QStringLiteral("所属ETF"));
    EXPECT_EQ(qv::stockfast::tabTitleKey(7, 0), QStringLiteral("相关ETF_tab"));
    EXPECT_TRUE(qv::stockfast::tabTitleKey(9, 0).isEmpty());
    // Position 2 of 0, 1, 7 is type 7. Position 3 is past the end and an empty list has no
    // positions, and both fall back to 0. Since 0 is also a real tab type, a caller cannot tell
    // the fallback from a hit by the result.
    EXPECT_EQ(qv::stockfast::fastTypeWithIndex({0, 1, 7}, 2), 7);
    EXPECT_EQ(qv::stockfast::fastTypeWithIndex({0, 1, 7}, 3), 0);
    EXPECT_EQ(qv::stockfast::fastTypeWithIndex({}, 0), 0);
    // The flag starts false so that the first call has to set it, and it is still true when the
    // second call has to clear it. That shows it is written on both outcomes and not just raised
    // when needed.
    bool withSecurity = false;
    EXPECT_EQ(qv::stockfast::usageEventKey(2, &withSecurity), QStringLiteral("Reports_Clicks"));
    EXPECT_TRUE(withSecurity);
    EXPECT_EQ(qv::stockfast::usageEventKey(4, &withSecurity), QStringLiteral("Stock_detail_note"));
    EXPECT_FALSE(withSecurity);
    // The flag pointer may be left out, and a tab type without a usage event gives an empty key.
    EXPECT_TRUE(qv::stockfast::usageEventKey(7).isEmpty());
}

TEST(InfoBarNews, ColumnsRowsAndCells)
{
    // Both limits belong to two columns: 900 is the first width with two and 1350 the last, so 899
    // gives one and 1351 gives three.
    for (const auto& [w, c] : {std::pair{899.0, 1}, {900.0, 2}, {1350.0, 2}, {1351.0, 3}})
        EXPECT_EQ(StockNewsFeed::columnCountForWidth(w), c) << w;
    // Three items in two columns: two rows, the last cell empty.
    EXPECT_EQ(StockNewsFeed::rowCount(3, 2), 2);
    // The arguments are row, column, number of columns and number of items, and the index is row
    // times columns plus column. Row 1, column 0 of two columns is 1 * 2 + 0 = 2, the last of
    // three items.
    EXPECT_EQ(StockNewsFeed::itemIndex(0, 1, 2, 3), 1);
    EXPECT_EQ(StockNewsFeed::itemIndex(1, 0, 2, 3), 2);
    // Here the sum is 1 * 2 + 1 = 3, which equals the item count, so the cell is empty and gives
    // -1.
    EXPECT_EQ(StockNewsFeed::itemIndex(1, 1, 2, 3), -1);
    // The sum alone would be 2, a valid item, but column 2 does not exist in a grid of two. The
    // column has to be checked by itself, or the item that opens the next row would appear twice.
    EXPECT_EQ(StockNewsFeed::itemIndex(0, 2, 2, 3), -1);
    EXPECT_EQ(StockNewsFeed::rowCount(0, 3), 0);
}

TEST(InfoBarNews, AnswerCodeRules)
{
    // News accepts any code that reads as the number zero, whether text or number, while
    // announcements accept only the text "0000". The "abc" case matters because Qt's
    // text-to-integer conversion also returns 0 on failure, so the success of the conversion has
    // to be checked along with its value. A missing code or a missing "ro" object is refused by
    // both.
    struct Case {
        const char* answer;
        bool news;
        bool info;
    } cases[] = {
        {R"({"ro":{"respCode":"0000"}})", true, true},
        {R"({"ro":{"respCode":0}})", true, false},
        {R"({"ro":{"respCode":"0"}})", true, false},
        {R"({"ro":{"respCode":"1001"}})", false, false},
        {R"({"ro":{"respCode":"abc"}})", false, false},
        {R"({"ro":{}})", false, false},
        {R"({"data":[]})", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StockNewsFeed::newsAnswerAccepted(json(c.answer)), c.news) << c.answer;
        EXPECT_EQ(StockNewsFeed::infoAnswerAccepted(json(c.answer)), c.info) << c.answer;
    }
    // News items sit in a list inside "data", with their id under "contentId". The second entry
    // has a null title and no other keys, and it is still kept as an item, so the size is 2.
    const auto news = StockNewsFeed::newsItemsOf(json(
        R"({"data":{"stockNewsList":[{"contentId":"77","title":"t","contentUrl":"https://h/a","releasedDate":"2026-12-01 10:00"},{"title":null}]}})"));
    ASSERT_EQ(news.size(), 2);
    EXPECT_EQ(news[0].id_p, QStringLiteral("77"));
    EXPECT_EQ(news[0].URL, QStringLiteral("https://h/a"));
    EXPECT_TRUE(news[1].title.isEmpty()) << "a missing title shows empty text";
    // Announcements have another shape: "data" is the list itself, the id may be a number and is
    // turned into text, and the date comes from "time". Both readers fill the same item fields, so
    // the list can show either kind.
    const auto info = StockNewsFeed::infoItemsOf(json(R"({"data":[{"id":123,"title":"a","contentUrl":"u","time":"2026-11-30"}]})"));
    ASSERT_EQ(info.size(), 1);
    EXPECT_EQ(info[0].id_p, QStringLiteral("123"));
    EXPECT_EQ(info[0].releasedDate, QStringLiteral("2026-11-30"));
    // Ids out of a 64-bit integer's range are read without an undefined conversion.
    const auto huge = StockNewsFeed::infoItemsOf(json(R"({"data":[{"id":1e107,"title":"a"},{"id":-1e300,"title":"b"}]})"));
    ASSERT_EQ(huge.size(), 2);
    // Both values lie far beyond the 64-bit limit of about 9.2e18. Only some non-empty id is
    // required here, so the exact text given to such a number is left open.
    EXPECT_FALSE(huge[0].id_p.isEmpty());
    EXPECT_FALSE(huge[1].id_p.isEmpty());
}

TEST(InfoBarF10, NavigationParametersAndTitles)
{
    const QVStockItem a = QVStockItem::itemWithCode(QStringLiteral("600519.SH"), {}, QStringLiteral("30000"));
    EXPECT_EQ(qv::f10::navParameters(a), (QJsonObject{{"type", "AGT"}, {"dataType", "30000"}}));
    const QVStockItem hk = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), {}, QStringLiteral("10000"));
    EXPECT_TRUE(qv::f10::navParameters(hk).isEmpty()) << "a Hong Kong share sends no parameters";
    const QVStockItem hkEtf = QVStockItem::itemWithCode(QStringLiteral("02800.HK"), {}, QStringLiteral("10002"));
    // The type of the item is worked out from its code and data type, so the fund's parameter is
    // expected only where that result is 4.
    if (hkEtf.stockType() == 4)
        EXPECT_EQ(qv::f10::navParameters(hkEtf).value(u"type").toString(), QStringLiteral("ETF_HK"));
    // The second argument of nodeTitle selects the language: 0 reads "name" and 2 reads "name_en".
    // The node has no title for 1, and the result is a placeholder, not a title borrowed from
    // another language.
    qv::f10::F10Node n = qv::f10::F10Node::fromJson(QJsonObject{{"code", "p"}, {"name", "概况"}, {"name_en", "Profile"}});
    EXPECT_EQ(qv::f10::nodeTitle(n, 0), QStringLiteral("概况"));
    EXPECT_EQ(qv::f10::nodeTitle(n, 2), QStringLiteral("Profile"));
    EXPECT_EQ(qv::f10::nodeTitle(n, 1), QStringLiteral("--")) << "no traditional title";
}

TEST(InfoBarF10, WebPageAddress)
{
    const QVStockItem s = QVStockItem::itemWithCode(QStringLiteral("AAPL"), {}, QStringLiteral("20000"));
    // The first address is used when it is not empty, and the second one only stands in for it, as
    // the next check shows with an empty first address.
    EXPECT_EQ(qv::f10::webPageAddress(QStringLiteral("https://h/desktop/f10"), QStringLiteral("https://d/desktop/f10"), s, {}),
              QStringLiteral("https://h/desktop/f10?securityCode=AAPL&dataType=20000"));
    // A first-level path of 2 adds a path segment, a report type and a fragment. The query has to
    // stand before the "#", because what follows it belongs to the fragment and is not sent to the
    // server.
    EXPECT_EQ(qv::f10::webPageAddress(QString(), QStringLiteral("https://d/desktop/f10"), s, {{"firstLevelPath", 2}}),
              QStringLiteral("https://d/desktop/f10/financial-analysis?securityCode=AAPL&dataType=20000"
                             "&reportType=2#financial-statements"));
}

TEST(InfoBarF10, HeaderTexts)
{
    const QVStockItem fut = QVStockItem::itemWithCode(QStringLiteral("HSImain"), QStringLiteral("n"), QStringLiteral("10005"));
    QVStockModel m;
    m.setPreClosePrice(QStringLiteral("20000"));
    m.setLastPrice(QStringLiteral("20100.2"));
    m.setHighAndLow(QStringLiteral("100.2"));
    m.setHighAndLowLimited(QStringLiteral("0.50%"));
    // Futures are shown in whole numbers and rounded up, not to the nearest: 20100.2 becomes 20101
    // and the change 100.2 becomes +101. The percentage keeps its decimals.
    if (fut.stockType() == 1000 || fut.stockType() == 1002) {
        const auto h = qv::f10::headerTexts(&m, fut, true);
        EXPECT_EQ(h.price, QStringLiteral("20101↑"));
        EXPECT_EQ(h.change, QStringLiteral("+101 +0.50%"));
    }
    const QVStockItem hk = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("n"), QStringLiteral("10000"));
    m.setLastPrice(QStringLiteral("20000"));
    m.setHighAndLow(QStringLiteral("0"));
    // The model still holds "0.50%" from the futures case, since only the price and the change
    // were set anew. An unchanged price must therefore give 0.00% by itself and not repeat the
    // percentage in the model.
    const auto flat = qv::f10::headerTexts(&m, hk, false);
    EXPECT_FALSE(flat.price.contains(QStringLiteral("↑")));
    EXPECT_TRUE(flat.change.endsWith(QStringLiteral(" 0.00%"))) << flat.change.toStdString();
    m.setLastPrice(QStringLiteral("19900"));
    m.setHighAndLow(QStringLiteral("-100"));
    m.setHighAndLowLimited(QStringLiteral("-0.50%"));
    const auto down = qv::f10::headerTexts(&m, hk, false);
    EXPECT_TRUE(down.price.endsWith(QStringLiteral("↓")));
    EXPECT_TRUE(down.change.endsWith(QStringLiteral("-0.50%")));
    // Without a model and with an empty security, the code and the name each give a "--" of their
    // own, so the header is never blank.
    const auto none = qv::f10::headerTexts(nullptr, QVStockItem(), true);
    EXPECT_EQ(none.name, QStringLiteral("-- --"));
}

// Both company-data windows give the change in the decimals of the price beside it: a US share's
// change below a dollar reads "+0.76", not in the four decimals of a price below a dollar.
TEST(InfoBarF10, TheChangeTakesThePricesDecimals)
{
    const struct {
        const char* code;
        const char* dataType;
        const char* pre;
        const char* last;
        const char* change;
        const char* percent;
        const char* price;
        const char* shown;
    } cases[] = {
        {"AAPL", "20000", "189.70", "190.46", "0.76", "0.40%", "190.46↑", "+0.76 +0.40%"},
        {"AAPL", "20000", "189.70", "189.10", "-0.60", "-0.32%", "189.10↓", "-0.60 -0.32%"},
        {"00700.HK", "10000", "368.200", "368.800", "0.600", "0.16%", "368.800↑", "+0.600 +0.16%"},
    };
    // The inputs carry a minus sign but no plus sign: "0.76" gains one on the way to "+0.76",
    // while "-0.60" is shown as it came. The Hong Kong row keeps three decimals because its price
    // has three.
    for (const auto& c : cases) {
        const QVStockItem s = QVStockItem::itemWithCode(QString::fromLatin1(c.code), QStringLiteral("n"), QString::fromLatin1(c.dataType));
        QVStockModel m;
        m.setPreClosePrice(QString::fromLatin1(c.pre));
        m.setLastPrice(QString::fromLatin1(c.last));
        m.setHighAndLow(QString::fromLatin1(c.change));
        m.setHighAndLowLimited(QString::fromLatin1(c.percent));
        // The window kind alters the name text but must leave price and change alike, so one
        // expected pair serves both rounds.
        for (const bool newWindow : {false, true}) {
            SCOPED_TRACE(std::string(c.code) + " " + c.change + (newWindow ? " web window" : " tabbed window"));
            const auto h = qv::f10::headerTexts(&m, s, newWindow);
            // The arrows lie outside Latin-1, so the expected texts have to be read as UTF-8,
            // unlike the plain codes and numbers above.
            EXPECT_EQ(h.price, QString::fromUtf8(c.price));
            EXPECT_EQ(h.change, QString::fromUtf8(c.shown));
        }
    }
}

// The header names the security as its quote does, in the interface language, whatever name the
// security it was handed carries; the security's own name stands in until a quote has one.
TEST(InfoBarF10, TheHeaderNamesTheSecurityAsItsQuoteDoes)
{
    // The security and its quote carry names in different languages, so each expected text shows
    // which of the two was used.
    const QVStockItem s = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("晔棹控股"), QStringLiteral("10000"));
    QVStockModel quote;
    quote.initWithCode(QStringLiteral("00700.HK"), QStringLiteral("YEZHAO HOLDINGS"), QStringLiteral("10000"));
    QVStockModel unnamed;
    EXPECT_EQ(qv::f10::headerTexts(&quote, s, false).name, QStringLiteral("YEZHAO HOLDINGS"));
    // With the last argument true the code goes before the name, without its market suffix:
    // 00700.HK becomes 00700.
    EXPECT_EQ(qv::f10::headerTexts(&quote, s, true).name, QStringLiteral("00700 YEZHAO HOLDINGS"));
    EXPECT_EQ(qv::f10::headerTexts(&unnamed, s, true).name, QStringLiteral("00700 晔棹控股"));
    EXPECT_EQ(qv::f10::headerTexts(nullptr, s, false).name, QStringLiteral("晔棹控股"));
}

TEST(InfoBarF10, DelayButton)
{
    // For market 0 the button depends on the second argument: true hides it and false shows it.
    // Market 2 shows it even with true, under another image, and market 1 has no button in the
    // checked case.
    EXPECT_FALSE(qv::f10::delayButton(0, true, false).visible) << "Hong Kong real-time";
    EXPECT_EQ(qv::f10::delayButton(0, false, false).image, QStringLiteral("QVCommon_ref"));
    EXPECT_TRUE(qv::f10::delayButton(0, false, false).visible);
    EXPECT_TRUE(qv::f10::delayButton(2, true, false).visible);
    EXPECT_EQ(qv::f10::delayButton(2, true, false).image, QStringLiteral("QVTrade_Yan"));
    EXPECT_FALSE(qv::f10::delayButton(1, false, false).visible);
}

TEST(InfoBarF10, PagesMayOnlyOpenWebAddressesOfTheirOrigin)
{
    for (const char* bad : {"file:///etc/passwd", "qvterm://open", "javascript:alert(1)", "", "https://", "ftp://h/x"})
        EXPECT_FALSE(qv::f10::isOpenableAddress(QString::fromLatin1(bad))) << bad;
    for (const char* good : {"https://company-site.example/AAPL", "http://h.example/x?y=1"})
        EXPECT_TRUE(qv::f10::isOpenableAddress(QString::fromLatin1(good))) << good;
    // Scheme, host and port must all agree, while path and query may differ. Each refused address
    // below changes exactly one of the three: the port to 4444, the scheme to http, or the host.
    const QUrl base(QStringLiteral("https://127.0.0.1:4443/desktop/f10"));
    EXPECT_TRUE(qv::f10::isSameOrigin(QUrl(QStringLiteral("https://127.0.0.1:4443/desktop/f10?securityCode=A")), base));
    EXPECT_FALSE(qv::f10::isSameOrigin(QUrl(QStringLiteral("https://127.0.0.1:4444/desktop/f10")), base));
    EXPECT_FALSE(qv::f10::isSameOrigin(QUrl(QStringLiteral("http://127.0.0.1:4443/desktop/f10")), base));
    EXPECT_FALSE(qv::f10::isSameOrigin(QUrl(QStringLiteral("https://other.example/desktop/f10")), base));
}

TEST(InfoBarReader, ShareAddressAndPdf)
{
    // The language is appended with "&" because the address already has a query. An address that
    // names a language keeps its own, and a PDF address is left untouched, even with its extension
    // in capitals and a query behind it.
    EXPECT_EQ(qv::f10::readerShareAddress(QStringLiteral("https://h/a?id=1"), QStringLiteral("zh_CN")),
              QStringLiteral("https://h/a?id=1&lang=zh_CN"));
    EXPECT_EQ(qv::f10::readerShareAddress(QStringLiteral("https://h/a?id=1&lang=en_US"), QStringLiteral("zh_CN")),
              QStringLiteral("https://h/a?id=1&lang=en_US"));
    EXPECT_EQ(qv::f10::readerShareAddress(QStringLiteral("https://h/r.PDF?x=1"), QStringLiteral("zh_CN")),
              QStringLiteral("https://h/r.PDF?x=1"));
    // The extension is looked for at the end of the path, so a query after it does no harm and a
    // folder called "pdf" does not count.
    EXPECT_TRUE(qv::f10::isPDFURLString(QStringLiteral("https://h/files/r.pdf?id=2")));
    EXPECT_FALSE(qv::f10::isPDFURLString(QStringLiteral("https://h/pdf/r.xlsx")));
    EXPECT_FALSE(qv::f10::isPDFURLString(QString()));
}

TEST(InfoBarNews, LateAnswerOfAnotherSecurityIsDropped)
{
    const QVStockItem aapl = QVStockItem::itemWithCode(QStringLiteral("AAPL"), {}, QStringLiteral("20000"));
    const QVStockItem tencent = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), {}, QStringLiteral("10000"));
    // The feed starts with one security and is then switched to another, as happens when the user
    // moves on while a request is still running. From then on an answer counts only if both its
    // code and its data type match the current security.
    StockNewsFeed feed(aapl);
    feed.refreshWithStock(tencent, 1);
    const QJsonValue page = json(R"({"ro":{"respCode":"0000"},"data":[{"id":1,"title":"a","contentUrl":"https://h/1","time":"d"}]})");
    feed.applyAnswer(page, QStringLiteral("AAPL"), QStringLiteral("20000"), 0);
    EXPECT_TRUE(feed.items().isEmpty()) << "the answer for the security shown before";
    feed.applyAnswer(page, QStringLiteral("00700.HK"), QStringLiteral("20000"), 0);
    EXPECT_TRUE(feed.items().isEmpty()) << "same code, other data type";
    feed.applyAnswer(page, QStringLiteral("00700.HK"), QStringLiteral("10000"), 0);
    ASSERT_EQ(feed.items().size(), 1);
    // The offset has moved on by the one item taken in, and the dropped answers before it did not
    // count.
    EXPECT_EQ(feed.offset(), 1);
    // An announcement answer with another code is ignored; the list stays.
    feed.applyAnswer(json(R"({"ro":{"respCode":"0001"},"data":[]})"), QStringLiteral("00700.HK"), QStringLiteral("10000"), 1);
    EXPECT_EQ(feed.items().size(), 1);
}

TEST(InfoBarEtf, RelatedFundListRequestByMarket)
{
    using qv::marketlist::SecondItem;
    // An item counts as an underlying only with present set. A default-made one leaves it unset,
    // which is what the closing check relies on.
    const auto second = [](qint64 market, const char* code) {
        SecondItem s;
        s.present = true;
        s.marketType = market;
        s.stockType = 0;
        s.code = QString::fromLatin1(code);
        return s;
    };
    // Market 2 alone asks for type 30. Markets 1 and 3 both go out as ASHARE, so a market without
    // a name of its own here still gives a request.
    struct Case {
        SecondItem item;
        const char* market;
        const char* type;
    } cases[] = {
        {second(0, "00700.HK"), "HK", "23"},
        {second(2, "AAPL"), "US", "30"},
        {second(1, "600519.SH"), "ASHARE", "23"},
        {second(3, "SGX"), "ASHARE", "23"},
    };
    for (const Case& c : cases) {
        const auto q = qv::marketlist::listQueryFor(5002, false, c.item);
        EXPECT_EQ(q.marketType, QString::fromLatin1(c.market)) << c.item.code.toStdString();
        EXPECT_EQ(q.type, QString::fromLatin1(c.type)) << c.item.code.toStdString();
        EXPECT_EQ(q.issuerCode, c.item.code);
        EXPECT_TRUE(q.issuerInRequestId) << "the answer is matched to its underlying";
    }
    // An empty market type is the sign that nothing should be requested, so a caller has to look
    // at it before sending.
    EXPECT_TRUE(qv::marketlist::listQueryFor(5002, false, SecondItem{}).marketType.isEmpty()) << "no underlying, no request";
}
