// The stock page's constituent (type 0) and same-industry (type 1) lists: first pages of both
// kinds, pages at the end of a scroll, answers of older pages dropped, header sorts with as many
// rows as were loaded, the loaded rows' quotes in trading hours only, the codes list as JSON,
// cell texts and colours, the delay badge, the header rebuilt on resize and the wheel hand-off.
// Requests are captured and answered by hand.
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/sectors/IndexStockList.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "proto/sector.pb.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridHeaderCell.h"
#include "ui/grid/QVNumberFit.h"
#include "ui/grid/QVNumberColumns.h"
#include "core/base/QVLocalized.h"
#include "ui/grid/QVTableGridImageCell.h"
#include "core/theme/QVAppFont.h"

#include <cmath>

#include <QCoreApplication>
#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QJsonDocument>
#include <QFontMetricsF>
#include <QTest>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

struct IslSent {
    int type = 0;
    std::shared_ptr<google::protobuf::Message> message;
    QString id;
};

struct ShownIndexList {
    std::vector<IslSent> sent;
    bool trading = true;
    std::unique_ptr<IndexStockList> list;

    explicit ShownIndexList(int type, int skin = 0)
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000051"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        QVSkinThemeManager::shareSkinManager().updateRedGreenColor(false);
        list = IndexStockList::indexStockListWithType(type);
        list->model().setRequestSender([this](int t, const google::protobuf::Message& m, const QString& id) {
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            sent.push_back({t, copy, id});
        });
        list->model().setTradingNow([this](const QVStockItem&) { return trading; });
        list->resize(400, 300);
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    }
    QVIndexStockListModel& model() { return list->model(); }
    int count(int type) const
    {
        return int(std::count_if(sent.begin(), sent.end(), [type](const IslSent& s) { return s.type == type; }));
    }
    const IslSent& last() const { return sent.back(); }
    void answerPage(int n, int from = 0, const char* change = "1.25")
    {
        if (last().type == 57) {
            HqPublicQueryIndustryRankByCodeResponse out;
            for (int i = from; i < from + n; ++i) {
                auto* vo = out.add_data();
                vo->set_securitycode(QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')).toStdString());
                vo->set_datatype("20000");
                vo->set_name(QStringLiteral("N%1").arg(i).toStdString());
                vo->set_lastprice(QString::number(10 + i).toStdString());
                vo->set_highandlowlimited(change);
            }
            model().reqCallBack(answer(last().id, &out), 57);
            return;
        }
        HqPublicQueryBlockRelationResponse out;
        for (int i = from; i < from + n; ++i) {
            auto* vo = out.add_data();
            vo->set_securitycode(QStringLiteral("%1.HK").arg(20000 + i, 5, 10, QLatin1Char('0')).toStdString());
            vo->set_datatype("10000");
            vo->set_name(QStringLiteral("N%1").arg(i).toStdString());
            vo->set_lastprice(QString::number(10 + i).toStdString());
            vo->set_highandlowlimited(change);
            vo->set_totalmarketcap("123456789");
            vo->set_isrealtime("0");
        }
        model().reqCallBack(answer(last().id, &out), 10019);
    }
    QString text(const char* column, int row, QColor* colour = nullptr)
    {
        return list->cellText(list->columnOf(QString::fromLatin1(column)), row, colour);
    }
};

QVStockItem islIndex() { return QVStockItem::itemWithCode(QStringLiteral("HSI.HK"), QStringLiteral("HSI"), QStringLiteral("10001")); }
QVStockItem islStock() { return QVStockItem::itemWithCode(QStringLiteral("AAPL"), QStringLiteral("A"), QStringLiteral("20000")); }

QColor islColour(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// The columns together take the list's width `width` and the first row's price and change read
// whole, in the cells' own font, in their columns (less the 16 px of padding).
void expectColumnsFillAndFiguresWhole(ShownIndexList& l, double width)
{
    const auto& columns = *l.list->columns();
    double total = 0;
    for (const auto& c : columns)
        total += c->currentWidth();
    EXPECT_EQ(total, width);
    for (const char* id : {"price", "percent"}) {
        const auto& column = columns[size_t(l.list->columnOf(QString::fromLatin1(id)))];
        const QString text = l.text(id, 0);
        const qv::NumberFit fit = qv::fitNumber(text, column->dataCell()->font(), std::trunc(column->currentWidth() - 16));
        EXPECT_EQ(fit.text, text) << id;
        EXPECT_EQ(qv::fontPixels(fit.font), qv::fontPixels(column->dataCell()->font())) << id;
    }
}

} // namespace

TEST(IndexStockList, FirstPagesOfBothKinds)
{
    ShownIndexList constituents(0);
    EXPECT_EQ(constituents.list->title(), QStringLiteral("相关成分股"));
    constituents.list->refreshWithStock(islIndex());
    ASSERT_EQ(constituents.count(10019), 1);
    const auto& m = static_cast<const HqPublicQueryBlockRelationRequest&>(*constituents.last().message);
    EXPECT_EQ(m.securitycode(), "HSI.HK");
    EXPECT_EQ(m.datatype(), "10001");
    EXPECT_EQ(m.limit() + "/" + m.offset() + " " + m.key() + " " + m.order() + " v" + m.apiversion(),
              "60/0 highAndLowLimited DESC v2");
    EXPECT_EQ(constituents.list->columnOf(QStringLiteral("totalMarketCap")), 4);

    ShownIndexList industry(1);
    EXPECT_EQ(industry.list->title(), QStringLiteral("同行业股票涨幅排名"));
    EXPECT_EQ(industry.list->columnOf(QStringLiteral("totalMarketCap")), -1);
    industry.list->refreshWithStock(islStock());
    ASSERT_EQ(industry.count(57), 1);
    const auto& r = static_cast<const HqPublicQueryIndustryRankByCodeRequest&>(*industry.last().message);
    EXPECT_EQ(r.securitycode() + " " + r.limit() + "/" + r.offset() + " " + r.order(), "AAPL 60/0 DESC");
}

// A slow server: the host's refreshes while the first page is on its way ask nothing (a new ask
// dropped the answer awaited, so that a list whose answers took longer than a refresh never filled
// and asked on every one); that answer fills the list. A page that never comes is asked again a
// few refreshes on, and another security is asked at once.
TEST(IndexStockList, AFirstPageOnItsWayIsAwaitedThroughTheRefreshes)
{
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        ShownIndexList l(type);
        const int kind = type == 0 ? 10019 : 57;
        const QVStockItem stock = type == 0 ? islIndex() : islStock();
        l.list->refreshWithStock(stock);
        ASSERT_EQ(l.count(kind), 1);
        l.list->refreshStockListDetail();
        l.list->refreshWithStock(stock);
        l.list->refreshStockListDetail();
        EXPECT_EQ(l.count(kind), 1) << "asked again while the first page was on its way";
        l.answerPage(5);
        EXPECT_EQ(l.model().dataArray().size(), 5) << "the awaited page was dropped";

        // Another security: asked at once; its page lost, asked again on the fourth refresh.
        l.list->refreshWithStock(type == 0 ? QVStockItem::itemWithCode(QStringLiteral("HSCEI.HK"), QStringLiteral("HSCEI"), QStringLiteral("10001"))
                                           : QVStockItem::itemWithCode(QStringLiteral("MSFT"), QStringLiteral("M"), QStringLiteral("20000")));
        ASSERT_EQ(l.count(kind), 2);
        for (int i = 0; i < 3; ++i)
            l.list->refreshStockListDetail();
        EXPECT_EQ(l.count(kind), 2);
        l.list->refreshStockListDetail();
        ASSERT_EQ(l.count(kind), 3) << "a lost first page is asked again";
        // An empty answer: the next refresh asks again, as before.
        l.answerPage(0);
        l.list->refreshStockListDetail();
        EXPECT_EQ(l.count(kind), 4);
    }
}

TEST(IndexStockList, SameIndustryRowsReadInTheirMarketsDecimals)
{
    // The industry ranking sends some figures short ("212.8", "1"): every row reads alike.
    ShownIndexList industry(1);
    industry.list->refreshWithStock(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("晔棹控股"),
                                                              QStringLiteral("10000")));
    ASSERT_EQ(industry.count(57), 1);
    HqPublicQueryIndustryRankByCodeResponse out;
    const struct {
        const char* code;
        const char* price;
        const char* change;
        const char* shownPrice;
        const char* shownChange;
    } rows[] = {{"01211.HK", "212.8", "1", "212.800", "+1.00%"},
                {"00823.HK", "35.450", "0.59", "35.450", "+0.59%"},
                {"00016.HK", "79.55", "-0.750", "79.550", "-0.75%"}};
    for (const auto& r : rows) {
        auto* vo = out.add_data();
        vo->set_securitycode(r.code);
        vo->set_datatype("10000");
        vo->set_lastprice(r.price);
        vo->set_highandlowlimited(r.change);
    }
    industry.model().reqCallBack(answer(industry.last().id, &out), 57);
    ASSERT_EQ(industry.model().dataArray().size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString code = industry.model().dataArray().at(i).stockModel->securityCode();
        const auto* r = std::find_if(std::begin(rows), std::end(rows), [&](const auto& x) { return code == x.code; });
        ASSERT_NE(r, std::end(rows));
        EXPECT_EQ(industry.text("price", i), QString::fromLatin1(r->shownPrice)) << r->code;
        EXPECT_EQ(industry.text("percent", i), QString::fromLatin1(r->shownChange)) << r->code;
    }
}

TEST(IndexStockList, PagesRefreshesAndTheDecisionOnOlderPages)
{
    ShownIndexList l(0);
    l.list->refreshWithStock(islIndex());
    // An empty first page: the next host refresh asks the same list again from offset 0.
    l.answerPage(0);
    l.list->refreshStockListDetail();
    ASSERT_EQ(l.count(10019), 2);
    EXPECT_EQ(static_cast<const HqPublicQueryBlockRelationRequest&>(*l.last().message).offset(), "0");
    l.answerPage(60);
    ASSERT_EQ(l.model().dataArray().size(), 60);
    EXPECT_EQ(l.model().offset(), 60);

    // The same security with rows: only the quotes, and only while its market trades.
    l.list->refreshWithStock(islIndex());
    EXPECT_EQ(l.count(10019), 2);
    ASSERT_EQ(l.count(66), 1);
    const auto codes = QJsonDocument::fromJson(
        QByteArray::fromStdString(static_cast<const HqRealTimeQueryDetailRequest&>(*l.last().message).securitycodes()));
    ASSERT_TRUE(codes.isArray()) << "the codes list must be JSON the server can read";
    EXPECT_EQ(codes.array().size(), 60);
    EXPECT_EQ(static_cast<const HqRealTimeQueryDetailRequest&>(*l.last().message).apiversion(), "5");
    l.trading = false;
    l.list->refreshStockListDetail(); // the one refresh after the session (below)
    l.list->refreshStockListDetail();
    EXPECT_EQ(l.count(66), 2);
    l.trading = true;

    // Two scrolls at the end of a list without more rows: two asks at one offset, nothing added.
    l.model().scrollEnded(true);
    l.answerPage(0);
    l.model().scrollEnded(true);
    ASSERT_EQ(l.count(10019), 4);
    EXPECT_EQ(static_cast<const HqPublicQueryBlockRelationRequest&>(*l.sent[l.sent.size() - 1].message).offset(), "60");
    EXPECT_EQ(l.model().dataArray().size(), 60);
    l.model().scrollEnded(false);
    EXPECT_EQ(l.count(10019), 4) << "a scroll that ends above the bottom asks nothing";

    // A header click before that page came: the late page is dropped.
    const IslSent late = l.last();
    l.model().sortByColumn(QStringLiteral("price"), true);
    const auto& sorted = static_cast<const HqPublicQueryBlockRelationRequest&>(*l.last().message);
    EXPECT_EQ(sorted.key() + " " + sorted.order() + " " + sorted.limit() + "/" + sorted.offset(), "lastPrice DESC 60/0");
    HqPublicQueryBlockRelationResponse page;
    page.add_data()->set_securitycode("99999.HK");
    l.model().reqCallBack(answer(late.id, &page), 10019);
    EXPECT_TRUE(l.model().dataArray().isEmpty()) << "an older page filled the restarted list";
    l.answerPage(3);
    l.model().sortByColumn(QStringLiteral("price"), false);
    const auto& again = static_cast<const HqPublicQueryBlockRelationRequest&>(*l.last().message);
    EXPECT_EQ(again.key() + " " + again.order() + " " + again.limit(), "lastPrice ASC 3");
    l.model().reqCallBack(answer(l.last().id, nullptr, 7), 10019);
    l.model().sortByColumn(QStringLiteral("percent"), true);
    EXPECT_EQ(static_cast<const HqPublicQueryBlockRelationRequest&>(*l.last().message).limit(), "0")
        << "no rows loaded: limit 0";
}

// A row's price is the one every screen shows: the trades between the last refresh in a session
// and its end (the lunch break, the close) reach the rows by one refresh after it; then nothing is
// asked until the market trades again. A list first loaded outside trading hours asks nothing more.
TEST(IndexStockList, TheFirstRefreshAfterASessionTakesThePricesItEndedOn)
{
    ShownIndexList l(0);
    l.list->refreshWithStock(islIndex());
    l.answerPage(2);
    ASSERT_EQ(l.model().dataArray().size(), 2);
    const auto quoteAnswer = [&l](const char* price) {
        HqDetailBySecurityCodesResponse quotes;
        auto* q = quotes.add_data();
        q->set_securitycode("20000.HK");
        q->set_lastprice(price);
        q->set_isrealtime("1");
        l.model().queryDetailCallback(answer(l.last().id, &quotes));
    };
    const auto priceOf = [&l]() -> QString {
        for (int r = 0; r < l.model().dataArray().size(); ++r)
            if (l.model().dataArray().at(r).stockModel->securityCode() == QLatin1String("20000.HK"))
                return l.text("price", r);
        return {};
    };
    l.list->refreshStockListDetail();
    ASSERT_EQ(l.count(66), 1);
    quoteAnswer("369.2");
    EXPECT_EQ(priceOf(), QStringLiteral("369.200"));

    // The lunch break: the morning's last trades moved it to 367.8.
    l.trading = false;
    l.list->refreshStockListDetail();
    ASSERT_EQ(l.count(66), 2) << "the rows keep the price of the last refresh before the break";
    quoteAnswer("367.8");
    EXPECT_EQ(priceOf(), QStringLiteral("367.800"));
    for (int i = 0; i < 3; ++i)
        l.list->refreshWithStock(islIndex());
    EXPECT_EQ(l.count(66), 2) << "quotes asked again during the break";
    // A scroll in progress puts the refresh off, it does not lose it.
    l.trading = true;
    l.list->refreshStockListDetail();
    EXPECT_EQ(l.count(66), 3);
    l.trading = false;
    l.model().setIsScrollViewing(true);
    l.list->refreshStockListDetail();
    EXPECT_EQ(l.count(66), 3);
    l.model().setIsScrollViewing(false);
    l.list->refreshStockListDetail();
    EXPECT_EQ(l.count(66), 4);

    ShownIndexList closed(0);
    closed.trading = false;
    closed.list->refreshWithStock(islIndex());
    closed.answerPage(2);
    closed.list->refreshStockListDetail();
    closed.list->refreshStockListDetail();
    EXPECT_EQ(closed.count(66), 0) << "a page asked outside trading hours is already the session's end";
}

TEST(IndexStockList, CellsColoursBadgeAndQuotes)
{
    ShownIndexList l(0);
    l.list->refreshWithStock(islIndex());
    HqPublicQueryBlockRelationResponse page;
    const char* changes[] = {"1.25", "-0.80", "0.00"};
    for (int i = 0; i < 3; ++i) {
        auto* vo = page.add_data();
        vo->set_securitycode(QStringLiteral("%1.HK").arg(20000 + i).toStdString());
        vo->set_datatype("10000");
        vo->set_lastprice("10");
        vo->set_highandlowlimited(changes[i]);
    }
    l.model().reqCallBack(answer(l.last().id, &page), 10019);
    ASSERT_EQ(l.model().dataArray().size(), 3);
    struct Case {
        const char* code;
        const char* percent;
        const char* colour;
    };
    const Case cases[] = {{"20000.HK", "+1.25%", "kTheme_main_rise"},
                          {"20001.HK", "-0.80%", "kTheme_main_fall"},
                          {"20002.HK", "0.00%", "kTheme_main_stop"}};
    for (int r = 0; r < 3; ++r) {
        const QString code = l.model().dataArray().at(r).stockModel->securityCode();
        const Case* c = std::find_if(std::begin(cases), std::end(cases), [&](const Case& x) { return code == x.code; });
        ASSERT_NE(c, std::end(cases));
        QColor percent, price;
        EXPECT_EQ(l.text("percent", r, &percent), QString::fromLatin1(c->percent));
        l.text("price", r, &price);
        EXPECT_EQ(percent, islColour(c->colour));
        EXPECT_EQ(price, islColour(c->colour)) << "the price takes the colour of the change";
        EXPECT_FALSE(l.list->showsDelayBadge(r)) << "rows of a page count as real time";
        EXPECT_EQ(l.text("totalMarketCap", r), QStringLiteral("-- "));
    }
    // The default sort: the change, descending.
    EXPECT_EQ(l.model().dataArray().first().stockModel->securityCode(), QStringLiteral("20000.HK"));

    // A quote answer: its real-time flag and figures; other codes are ignored.
    l.list->refreshStockListDetail();
    ASSERT_EQ(l.last().type, 66);
    HqDetailBySecurityCodesResponse quotes;
    auto* q = quotes.add_data();
    q->set_securitycode("20001.HK");
    q->set_highandlowlimited("2.00");
    q->set_isrealtime("0");
    quotes.add_data()->set_securitycode("77777.HK");
    l.model().queryDetailCallback(answer(l.last().id, &quotes));
    EXPECT_EQ(l.model().dataArray().first().stockModel->securityCode(), QStringLiteral("20001.HK"));
    EXPECT_TRUE(l.list->showsDelayBadge(0));
    EXPECT_FALSE(l.list->showsDelayBadge(1));
    // While scrolling a quote answer is dropped.
    l.model().setIsScrollViewing(true);
    q->set_highandlowlimited("-9.00");
    l.model().queryDetailCallback(answer(l.last().id, &quotes));
    EXPECT_EQ(l.text("percent", 0), QStringLiteral("+2.00%"));
}

TEST(IndexStockList, HeaderRebuiltOnResizeAndTheWheelHandOff)
{
    ShownIndexList l(1);
    const auto& columns = *l.list->columns();
    for (const auto& c : columns)
        EXPECT_EQ(c->headerCell()->priority(), c->identifier() == u"percent" ? 0 : 1);
    // The name takes what the other columns leave.
    const auto othersWidth = [&columns] {
        double w = 0;
        for (const auto& c : columns)
            w += c->identifier() == u"name" ? 0 : c->currentWidth();
        return w;
    };
    EXPECT_EQ(columns[size_t(l.list->columnOf(QStringLiteral("name")))]->currentWidth(), 400 - othersWidth());
    l.list->tableGridDidClickGridColumn(l.list->tableView(), columns[size_t(l.list->columnOf(QStringLiteral("name")))].get());
    EXPECT_EQ(columns[size_t(l.list->columnOf(QStringLiteral("percent")))]->headerCell()->priority(), 1);
    l.list->resize(500, 300);
    QTest::qWait(0);
    EXPECT_EQ(columns[size_t(l.list->columnOf(QStringLiteral("percent")))]->headerCell()->priority(), 0);
    EXPECT_EQ(columns[size_t(l.list->columnOf(QStringLiteral("name")))]->currentWidth(), 500 - othersWidth());

    // Fast events (|dy| above 0.5 twice running) at an end go to the page; others scroll the list.
    struct Wheel {
        double dy;
        bool top, bottom, scrolls;
    };
    const Wheel steps[] = {{2, true, false, true},   // the first fast one after none
                           {2, true, false, false},  // fast again, at the top
                           {0.2, true, false, true}, // slow
                           {3, false, false, true},  // fast after a slow one
                           {3, false, false, true},  // fast, in the middle
                           {-3, false, true, false}}; // fast at the bottom
    QVIndexStockListModel& m = l.model();
    for (const Wheel& w : steps)
        EXPECT_EQ(m.shouldScroll(w.dy, w.top, w.bottom), w.scrolls) << w.dy;
}

// The stock page's related list widens every column but the name: the name gives way, so the
// change column stays inside the list.
TEST(IndexStockList, ExtraColumnWidthComesOutOfTheName)
{
    // The related list of a stock (type 1) and of an index (type 0 without the market value).
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        ShownIndexList l(type);
        if (type == 0)
            l.list->removeColumn(QStringLiteral("totalMarketCap"));
        l.list->setExtraWidth(16);
        l.list->resize(360, 300);
        QTest::qWait(0);
        double total = 0;
        for (const auto& c : *l.list->columns())
            total += c->currentWidth();
        EXPECT_EQ(total, 360);
    }
}

// Prices and changes read whole in the cells' own font, in the market panel's same-industry list
// of a Hong Kong stock and in the stock page's list of an index's constituents (its columns
// widened by 16, no market value): "+10.00%" neither loses its zeros ("+10%") nor shrinks beside
// "+9.76%", and a Hong Kong price keeps its three decimals ("117.700", not "117.7").
TEST(IndexStockList, PricesAndChangesStandWholeInTheCellsFont)
{
    struct Case {
        int type;
        QVStockItem stock;
        int width;
        double extra;
        QList<std::pair<const char*, const char*>> rows; // price, change
    } cases[] = {
        {1, QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("T"), QStringLiteral("10000")), 360, 0,
         {{"117.700", "10.00"}, {"0.066", "-10.00"}, {"3.300", "13.01"}, {"1.910", "-19.50"}}},
        {0, QVStockItem::itemWithCode(QStringLiteral("HSI.HK"), QStringLiteral("HSI"), QStringLiteral("10001")), 360, 16,
         {{"117.700", "10.00"}, {"386.400", "-8.70"}}},
        {1, islStock(), 360, 0, {{"192.50", "10.00"}, {"0.5120", "-12.50"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stock.securityCode().toStdString());
        ShownIndexList l(c.type);
        if (c.type == 0) {
            l.list->removeColumn(QStringLiteral("totalMarketCap"));
            l.list->setExtraWidth(c.extra);
        }
        l.list->resize(c.width, 300);
        l.list->refreshWithStock(c.stock);
        QTest::qWait(0);
        const bool hk = c.stock.marketType() == 0;
        int i = 0;
        if (c.type == 1) {
            HqPublicQueryIndustryRankByCodeResponse out;
            for (const auto& [price, change] : c.rows) {
                auto* vo = out.add_data();
                vo->set_securitycode(QStringLiteral("R%1%2").arg(i++).arg(hk ? QStringLiteral(".HK") : QString()).toStdString());
                vo->set_datatype(hk ? "10000" : "20000");
                vo->set_name("N");
                vo->set_lastprice(price);
                vo->set_highandlowlimited(change);
            }
            l.model().reqCallBack(answer(l.last().id, &out), 57);
        } else {
            HqPublicQueryBlockRelationResponse out;
            for (const auto& [price, change] : c.rows) {
                auto* vo = out.add_data();
                vo->set_securitycode(QStringLiteral("R%1.HK").arg(i++).toStdString());
                vo->set_datatype("10000");
                vo->set_name("N");
                vo->set_lastprice(price);
                vo->set_highandlowlimited(change);
            }
            l.model().reqCallBack(answer(l.last().id, &out), 10019);
        }
        ASSERT_EQ(l.model().dataArray().size(), c.rows.size());
        double total = 0;
        for (const auto& column : *l.list->columns())
            total += column->currentWidth();
        EXPECT_EQ(total, c.width);
        for (const char* id : {"price", "percent"}) {
            const auto& column = (*l.list->columns())[size_t(l.list->columnOf(QString::fromLatin1(id)))];
            const QFont font = column->dataCell()->font();
            for (int row = 0; row < int(c.rows.size()); ++row) {
                const QString text = l.text(id, row);
                const qv::NumberFit fit = qv::fitNumber(text, font, std::trunc(column->currentWidth() - 16));
                EXPECT_EQ(fit.text, text) << id << " " << row;
                EXPECT_EQ(qv::fontPixels(fit.font), qv::fontPixels(font)) << text.toStdString();
            }
        }
        QStringList prices;
        for (int row = 0; row < int(c.rows.size()); ++row)
            prices << l.text("price", row);
        EXPECT_TRUE(prices.contains(QString::fromLatin1(c.rows.first().first))) << prices.join(u' ').toStdString();
    }
}

// In the market panel's narrow list of a board's constituents (every column but the name widened
// by 16) the name keeps four characters: the figure columns give up the room their widest figures
// ask, and their cells take a smaller type (before, the name read as a bare "…").
TEST(IndexStockList, ANarrowListKeepsFourCharactersOfTheName)
{
    for (const int width : {300, 360}) {
        SCOPED_TRACE(width);
        ShownIndexList l(0);
        l.list->removeColumn(QStringLiteral("totalMarketCap"));
        l.list->setExtraWidth(16);
        l.list->resize(width, 300);
        l.list->refreshWithStock(QVStockItem::itemWithCode(QStringLiteral("BK1001.HK"), QStringLiteral("B"), QStringLiteral("10001")));
        QTest::qWait(0);
        const auto& columns = *l.list->columns();
        const auto& name = columns[size_t(l.list->columnOf(QStringLiteral("name")))];
        const double four = QFontMetricsF(name->dataCell()->font()).horizontalAdvance(QStringLiteral("资讯科技"));
        EXPECT_GE(name->currentWidth(), four) << name->currentWidth();
        // A four-character name is drawn whole within the cell's margins.
        QVTableGridCell* cell = name->dataCell();
        EXPECT_GE(cell->textRectForFrame(QRectF(0, 0, name->currentWidth(), 20)).width(), four);
        double total = 0;
        for (const auto& c : columns)
            total += c->currentWidth();
        EXPECT_EQ(total, width);
    }
}

// A row without real-time quotes shows the delayed-quote badge at the right of its code cell: the
// code ends left of the badge and stands whole in the cell's font (before, the code ran under
// the badge). Hong Kong (type 1 of a stock, five digits) and A-share codes (six digits).
// The stock page's list of an index's constituents (its figure columns widened by 16) gives a
// longer name the room of that widening: "绮枫智能-W" and "泠芮集团-SW" read whole beside figures that
// still stand whole; a list of short names keeps the figure columns' widening.
TEST(IndexStockList, LongerNamesTakeTheFigureColumnsWidening)
{
    double shortNamesPrice = 0;
    for (const bool longNames : {false, true}) {
        SCOPED_TRACE(longNames);
        ShownIndexList l(0);
        l.list->removeColumn(QStringLiteral("totalMarketCap"));
        l.list->setExtraWidth(16);
        l.list->resize(359, 300);
        l.list->refreshWithStock(islIndex());
        QTest::qWait(0);
        const QStringList names = longNames ? QStringList{QStringLiteral("绮枫智能科技-W"), QStringLiteral("泠芮集团控股-SW"), QStringLiteral("晔棹控股")}
                                            : QStringList{QStringLiteral("晔棹控股"), QStringLiteral("汇丰")};
        HqPublicQueryBlockRelationResponse out;
        for (int i = 0; i < names.size(); ++i) {
            auto* vo = out.add_data();
            vo->set_securitycode(QStringLiteral("NM%1%2.HK").arg(int(longNames)).arg(i).toStdString());
            vo->set_datatype("10000");
            vo->set_name(names.at(i).toStdString());
            vo->set_lastprice("214.200");
            vo->set_highandlowlimited("-10.75");
            vo->set_isrealtime("0");
        }
        l.model().reqCallBack(answer(l.last().id, &out), 10019);
        ASSERT_EQ(l.model().dataArray().size(), names.size());
        const auto& columns = *l.list->columns();
        const auto& name = columns[size_t(l.list->columnOf(QStringLiteral("name")))];
        QVTableGridCell* cell = name->dataCell();
        const QRectF room = cell->textRectForFrame(QRectF(0, 0, name->currentWidth(), IndexStockList::kRowHeight));
        for (int row = 0; row < names.size(); ++row) {
            const QString text = l.text("name", row);
            EXPECT_TRUE(names.contains(text)) << text.toStdString();
            EXPECT_GE(room.width() + 0.5, QFontMetricsF(cell->font()).horizontalAdvance(text)) << text.toStdString();
        }
        expectColumnsFillAndFiguresWhole(l, 359);
        const double price = columns[size_t(l.list->columnOf(QStringLiteral("price")))]->currentWidth();
        if (!longNames)
            shortNamesPrice = price;
        else
            EXPECT_LT(price, shortNamesPrice) << "the widening goes to the name only when a name needs it";
    }
}

// An English name reads in more letters than a Chinese one: one wider than eight Chinese
// characters (the most a Chinese name asks for) still takes the figure columns' widening and reads
// whole, where it was cut with that room left to the figures.
TEST(IndexStockList, AnEnglishNameTakesTheFigureColumnsWideningToo)
{
    ShownIndexList l(0);
    l.list->removeColumn(QStringLiteral("totalMarketCap"));
    l.list->setExtraWidth(16);
    l.list->resize(420, 300);
    l.list->refreshWithStock(islIndex());
    QTest::qWait(0);
    const QString english = QStringLiteral("YEZHAO HOLDINGS");
    HqPublicQueryBlockRelationResponse out;
    int i = 0;
    for (const QString& n : {english, QStringLiteral("晔棹控股")}) {
        auto* vo = out.add_data();
        vo->set_securitycode(QStringLiteral("EN%1.HK").arg(i++).toStdString());
        vo->set_datatype("10000");
        vo->set_name(n.toStdString());
        vo->set_lastprice("214.200");
        vo->set_highandlowlimited("-10.75");
        vo->set_isrealtime("0");
    }
    l.model().reqCallBack(answer(l.last().id, &out), 10019);
    ASSERT_EQ(l.model().dataArray().size(), 2);
    const auto& columns = *l.list->columns();
    const auto& name = columns[size_t(l.list->columnOf(QStringLiteral("name")))];
    QVTableGridCell* cell = name->dataCell();
    const QFontMetricsF metrics(cell->font());
    ASSERT_GT(metrics.horizontalAdvance(english), metrics.horizontalAdvance(QStringLiteral("资讯科技集团控股")));
    const QRectF room = cell->textRectForFrame(QRectF(0, 0, name->currentWidth(), IndexStockList::kRowHeight));
    EXPECT_GE(room.width() + 0.5, metrics.horizontalAdvance(english));
    expectColumnsFillAndFiguresWhole(l, 420);
}

// Every title beside the name stands whole with its sort mark in the three languages, in the
// stock page's ranking and in a board's constituents (English "Change %" was cut to "Chang…").
TEST(IndexStockList, FigureTitlesStandWholeInEveryLanguage)
{
    for (const auto language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        ASSERT_TRUE(QVLocalizer::setLanguage(language));
        for (const int type : {1, 0}) {
            SCOPED_TRACE(testing::Message() << int(language) << " type " << type);
            ShownIndexList l(type);
            l.list->resize(type == 1 ? 400 : 420, 300);
            l.list->refreshWithStock(type == 1 ? islStock() : islIndex());
            QTest::qWait(0);
            l.answerPage(5);
            for (const auto& column : *l.list->columns()) {
                if (column->identifier() == u"name")
                    continue;
                ASSERT_FALSE(column->title().isEmpty());
                EXPECT_GE(column->currentWidth() + 0.5, qv::headerTitleWidth(*column)) << column->title().toStdString();
            }
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}

TEST(IndexStockList, TheCodeEndsLeftOfTheDelayBadgeAndStandsWhole)
{
    struct Case {
        QVStockItem stock;
        const char* code;
        const char* dataType;
    } cases[] = {
        {QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("T"), QStringLiteral("10000")), "09618.HK", "10000"},
        {QVStockItem::itemWithCode(QStringLiteral("600000.SH"), QStringLiteral("P"), QStringLiteral("30000")), "688981.SH", "30000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ShownIndexList l(1);
        l.list->resize(360, 300);
        l.list->refreshWithStock(c.stock);
        QTest::qWait(0);
        HqPublicQueryIndustryRankByCodeResponse page;
        auto* vo = page.add_data();
        vo->set_securitycode(c.code);
        vo->set_datatype(c.dataType);
        vo->set_name("N");
        vo->set_lastprice("9.99");
        vo->set_highandlowlimited("1.00");
        l.model().reqCallBack(answer(l.last().id, &page), 57);
        HqDetailBySecurityCodesResponse quotes;
        auto* q = quotes.add_data();
        q->set_securitycode(c.code);
        q->set_isrealtime("0");
        l.list->refreshStockListDetail();
        l.model().queryDetailCallback(answer(l.last().id, &quotes));
        ASSERT_TRUE(l.list->showsDelayBadge(0));

        const int codeColumn = l.list->columnOf(QStringLiteral("code"));
        const auto& column = (*l.list->columns())[size_t(codeColumn)];
        const QString text = l.list->tableGridObjectValueForColumn(l.list->tableView(), codeColumn, 0).toString();
        auto* cell = dynamic_cast<QVTableGridImageCell*>(column->dataCell());
        ASSERT_TRUE(cell);
        ASSERT_TRUE(cell->showsDelayIcon());
        const QRectF frame(0, 0, column->currentWidth(), IndexStockList::kRowHeight);
        const QRectF textRect = cell->imageTextRectForFrame(frame, 14);
        EXPECT_LE(textRect.right(), cell->iconRectForFrame(frame).left());
        const qv::NumberFit fit = qv::fitNumber(text, cell->font(), textRect.width());
        EXPECT_EQ(fit.text, text);
        EXPECT_EQ(qv::fontPixels(fit.font), qv::fontPixels(cell->font()));
    }
}

TEST(IndexStockList, FastWheelEventsAtAnEndScrollTheEnclosingPage)
{
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
    // The list inside a taller page of a scroll area, as on the stock page.
    QScrollArea area;
    auto* page = new QWidget;
    page->setFixedSize(400, 1200);
    auto* list = new IndexStockList(0, page);
    list->setGeometry(0, 0, 400, 300);
    area.setWidget(page);
    area.resize(420, 500);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    QWidget* viewport = list->tableView()->viewport();
    const auto wheel = [&](int notches) {
        const QPointF at(20, 40);
        QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &e);
    };
    QScrollBar* pageBar = area.verticalScrollBar();
    ASSERT_GT(pageBar->maximum(), 0);
    // The empty list is at its top and bottom: one notch stays with the list, the next goes on.
    wheel(-1);
    EXPECT_EQ(pageBar->value(), 0);
    wheel(-1);
    EXPECT_GT(pageBar->value(), 0) << "the second fast event scrolls the page";
    const int scrolled = pageBar->value();
    // A slow event (a touch pad's half point) stays with the list and breaks the run.
    QWheelEvent slow(QPointF(20, 40), viewport->mapToGlobal(QPointF(20, 40)), QPoint(0, 0), QPoint(0, 40), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &slow);
    wheel(-1);
    EXPECT_EQ(pageBar->value(), scrolled) << "a fast event after a slow one scrolls the list";
}
