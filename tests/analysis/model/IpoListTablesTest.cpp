// The IPO subscription lists without widgets: their column tables and sort keys, the cell texts
// and colours of their records, the page and tab geometry, and when each list asks the server.
#include "analysis/model/ipo/QVIpoCellTexts.h"
#include "analysis/model/ipo/QVIpoListColumns.h"
#include "analysis/model/ipo/QVIpoListService.h"
#include "analysis/model/ipo/QVIpoPageLayout.h"

#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"

#include <gtest/gtest.h>

namespace {

using IpoTone = QVIpoTextTone;

// Reduces a column table to its identifiers in display order, so that one comparison catches a
// column added, removed or moved.
QStringList ipoIdentifiers(const QList<QVIpoColumnInfo>& columns)
{
    QStringList ids;
    for (const QVIpoColumnInfo& c : columns)
        ids << c.identifier;
    return ids;
}

// What a service sent: request type, connection and the request itself.
struct IpoSent {
    quint32 type = 0;
    QVSocketManager::Connection connection = QVSocketManager::Pt;
    // The request is kept serialized because the sender gets only a reference to a message of the
    // base type; last() parses the bytes back into the concrete type.
    std::string bytes;
    QString id;
};

// Stands in for the socket on both sides of a list service: it records what the service sends and
// hands answers to its callback. A test can so run a whole cycle of request, answer and next
// refresh in plain calls.
class IpoServiceProbe {
public:
    // The installed sender captures this probe, so the probe must stay alive and in place for as
    // long as the service may send. The tests declare it right after its service in the same
    // scope.
    explicit IpoServiceProbe(QVIpoListService& s) : service(s)
    {
        s.setSender([this](QVSocketManager::Connection c, quint32 type, const google::protobuf::Message& m,
                           const QString& id) { sent.push_back({type, c, m.SerializeAsString(), id}); });
    }
    // Delivers an answer as the socket layer would; owner null: the service's own id.
    void answer(const google::protobuf::Message& payload, int code = 0, const QObject* owner = nullptr)
    {
        auto r = std::make_shared<PBResponse>();
        r->set_requestid(CommonTools::generalRequestID(owner ? owner : &service).toStdString());
        r->set_responsecode(code);
        // Any message type can be packed, which lets a test deliver an answer that belongs to a
        // different list.
        qv::QVAnyPacking::pack(payload, r->mutable_payload());
        service.answerCallback(QVNotification(
            QString(), nullptr,
            {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}}));
    }
    // Parses the latest request. At least one must have been sent, and T must be the type that was
    // sent, since the bytes do not carry a type name.
    template <class T>
    T last() const
    {
        T m;
        m.ParseFromString(sent.back().bytes);
        return m;
    }
    QVIpoListService& service;
    std::vector<IpoSent> sent;
};

} // namespace

TEST(IpoListColumns, TablesInDisplayOrderWithWidthsAndAlignments)
{
    EXPECT_EQ(ipoIdentifiers(QVIpoListColumns::recentColumns()),
              (QStringList{"num", "securityCode", "name", "operation", "issuePrice", "EntranceFee", "perCount",
                           "subscribeDeadline", "ColID_DisSubscribeDeadline", "PublicDate", "listingDate", "Prospectus"}));
    EXPECT_EQ(ipoIdentifiers(QVIpoListColumns::filedColumns()),
              (QStringList{"num", "name", "industryName", "deliveryStep", "listingDate", "Prospectus"}));
    const QList<QVIpoColumnInfo> perf = QVIpoListColumns::performanceColumns();
    // Asserted rather than expected, because the index 12 used below needs all thirteen columns.
    ASSERT_EQ(perf.size(), 13);
    int total = 0;
    for (const QVIpoColumnInfo& c : perf)
        total += c.width;
    // The widths stand for 1 + 1 + 1 + 7 + 2 + 1 = 13 columns and add up to 1306.
    EXPECT_EQ(total, 41 + 90 + 155 + 100 * 7 + 115 * 2 + 90);
    // A column without an alignment is centred; 0 left, 1 right.
    EXPECT_EQ(QVIpoListColumns::alignmentOf(perf.at(0)), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(QVIpoListColumns::alignmentOf(perf.at(9)), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(QVIpoListColumns::alignmentOf(perf.at(1)), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(QVIpoListColumns::alignmentOf(perf.at(12)), Qt::AlignRight | Qt::AlignVCenter);
}

TEST(IpoListColumns, PerformanceSortKeysDirectionsAndTips)
{
    const struct {
        const char* id;
        const char* key;
        // This is the grid's flag, not the order sent to the server. A column with true is first
        // requested as "desc", since performanceOrder(true) gives "desc"; highAndLowLimited is the
        // one row with false and so asks "asc" first.
        bool startsAscending;
        bool hasTip;
    } rows[] = {
        {"securityCode", "securityCode", true, false},
        {"name", "securityName", true, false},
        {"highAndLowLimited", "highAndLowLimited", false, false},
        {"greyMktZdf", "preIpoHighAndLowLimited", true, true},
        {"greyMktHighestZdf", "preIpoHighAndLowLimitedHighest", true, true},
        {"firstDayZdf", "highAndLowLimitedFd", true, true},
        {"firstOpenZdf", "highAndLowLimitedOpenFd", true, true},
        {"totalZdf", "highAndLowLimitedTotal", true, false},
        {"totalMarketCap", "totalMarketCap", true, false},
        {"num", "totalMarketCap", true, false},  // no entry: falls through
    };
    for (const auto& r : rows) {
        const QString id = QString::fromLatin1(r.id);
        // Column identifiers and server keys are separate names: greyMktZdf, for example, must be
        // sent as preIpoHighAndLowLimited, while securityCode is the same on both sides.
        EXPECT_EQ(QVIpoListColumns::performanceSortKey(id), QString::fromLatin1(r.key)) << r.id;
        EXPECT_EQ(QVIpoListColumns::performanceStartsAscending(id), r.startsAscending) << r.id;
        EXPECT_EQ(!QVIpoListColumns::performanceHeaderTip(id).isEmpty(), r.hasTip) << r.id;
    }
    // The grid's flag is the reverse of the server's direction.
    EXPECT_EQ(QVIpoListColumns::performanceOrder(false), u"asc");
    EXPECT_EQ(QVIpoListColumns::performanceOrder(true), u"desc");
    EXPECT_EQ(QVIpoListColumns::performanceHelpIconInset(true), 33);
    EXPECT_EQ(QVIpoListColumns::performanceHelpIconInset(false), 16);
    EXPECT_FALSE(QVIpoListColumns::recentHeaderTip(QStringLiteral("PublicDate")).isEmpty());
    EXPECT_TRUE(QVIpoListColumns::recentHeaderTip(QStringLiteral("name")).isEmpty());
}

TEST(IpoCellTexts, RecentIposByStatePriceAndEmptyFields)
{
    StockIpoVo r;
    r.set_securitycode("02598.HK");
    r.set_name("Harbour Lumen");
    r.set_lowprice("10.00");
    r.set_highpirce("12.50");
    r.set_lotsize(0);
    // The record is captured by reference, so each later set or clear shows in the next call. The
    // checks therefore depend on their order.
    auto cell = [&](const char* id, bool watched = false) {
        return QVIpoCellTexts::recentCell(r, QString::fromLatin1(id), 4, watched);
    };
    // The row index counts from zero, so index 4 is shown as 5.
    EXPECT_EQ(cell("num").text, u"5");
    EXPECT_EQ(cell("securityCode"), (QVIpoCellText{QStringLiteral("02598"), IpoTone::Plain}));
    EXPECT_EQ(cell("name", true).tone, IpoTone::Watchlist);
    EXPECT_EQ(cell("issuePrice").text, u"10.00-12.50");
    // A lot size of zero is shown as a number, unlike the entrance fee below, which was never set
    // and gets the placeholder.
    EXPECT_EQ(cell("perCount").text, u"0");
    EXPECT_EQ(cell("EntranceFee").text, u"--");
    EXPECT_EQ(cell("Prospectus").text, u"-");
    r.set_prospectuspath("https://ipo.example/p.pdf");
    // Once a path is present the cell carries no text at all, and the "-" is kept for records
    // without one.
    EXPECT_EQ(cell("Prospectus").text, QString());
    r.clear_highpirce();
    // A missing bound is replaced by "--" and the joining dash stays: "10.00" + "-" + "--". With
    // both bounds missing that makes five dashes.
    EXPECT_EQ(cell("issuePrice").text, u"10.00---");
    r.clear_lowprice();
    EXPECT_EQ(cell("issuePrice").text, u"-----");
    // An identifier the list does not know gives a cell marked invalid, which differs from a known
    // column without a value.
    EXPECT_FALSE(cell("unknown").valid);

    const struct {
        const char* status;
        const char* text;
        IpoTone tone;
    } states[] = {{"1", "认购", IpoTone::Effect},  {"2", "撤销", IpoTone::Effect},    {"4", "待认购", IpoTone::Effect},
                  {"10", "暗盘交易", IpoTone::Effect}, {"3", "-", IpoTone::Plain}, {"", "-", IpoTone::Plain}};
    // The same record is reused and only its status changes. State 3 has no label of its own and
    // shows a plain "-", while the labelled states use the effect tone.
    for (const auto& s : states) {
        r.set_status(s.status);
        EXPECT_EQ(cell("operation"), (QVIpoCellText{QString::fromUtf8(s.text), s.tone})) << s.status;
    }
}

TEST(IpoCellTexts, FiledCompaniesBoardsAndStates)
{
    StockIpoDeliveryVo r;
    r.set_companyname("Northgate Bio");
    const struct {
        const char* board;
        int step;
        const char* boardText;
        const char* stepText;
    } rows[] = {{"1000", 1, "主板", "已递表"}, {"2000", 2, "创业板", "通过聆讯"}, {"", 3, "创业板", "--"}};
    // Board and step are independent columns checked together. Step 3 is outside the two named
    // steps and therefore shows "--".
    for (const auto& x : rows) {
        r.set_boardtype(x.board);
        r.set_deliverystep(x.step);
        EXPECT_EQ(QVIpoCellTexts::filedCell(r, QStringLiteral("industryName"), 0).text, QString::fromUtf8(x.boardText));
        EXPECT_EQ(QVIpoCellTexts::filedCell(r, QStringLiteral("deliveryStep"), 0).text, QString::fromUtf8(x.stepText));
    }
    // No row above sets the listing date, so it shows the placeholder whatever the board and step
    // are.
    EXPECT_EQ(QVIpoCellTexts::filedCell(r, QStringLiteral("listingDate"), 0).text, u"--");
}

TEST(IpoCellTexts, PerformanceChangesColouredBySign)
{
    HqStockIpoDetailVO r;
    r.set_securitycode("02598.HK");
    // The suffix is put on the name too, to check that it is cut there and not only from the code.
    r.set_securityname("Harbour Lumen.HK");
    r.set_lastprice("13.10");
    // This amount is never checked as a cell of its own; its sign decides the colour of the two
    // columns checked next.
    r.set_highandlow("-0.20");
    r.set_highandlowlimited("-1.50");
    r.set_preipohighandlowlimited("8.20");
    r.set_highandlowlimitedfd("0.00");
    r.set_highandlowlimitedtotal("abc");
    auto cell = [&](const char* id) { return QVIpoCellTexts::performanceCell(r, QString::fromLatin1(id), 0, false); };
    EXPECT_EQ(cell("name").text, u"Harbour Lumen");
    // Price and change take the colour of the change amount.
    EXPECT_EQ(cell("lastPrice"), (QVIpoCellText{QStringLiteral("13.10"), IpoTone::Fall}));
    EXPECT_EQ(cell("highAndLowLimited"), (QVIpoCellText{QStringLiteral("-1.50%"), IpoTone::Fall}));
    // A rise reads with its "+", as in every other list.
    EXPECT_EQ(cell("greyMktZdf"), (QVIpoCellText{QStringLiteral("+8.20%"), IpoTone::Rise}));
    // Zero gets neither a sign nor a rise or fall colour.
    EXPECT_EQ(cell("firstDayZdf"), (QVIpoCellText{QStringLiteral("0.00%"), IpoTone::Same}));
    // Text that is not a number is still shown with its "%" and coloured like an unchanged value.
    EXPECT_EQ(cell("totalZdf"), (QVIpoCellText{QStringLiteral("abc%"), IpoTone::Same}));
    // Turning the amount positive moves the change column from Fall to Rise, and the unsigned 2.35
    // gains its "+".
    r.set_highandlow("0.30");
    r.set_highandlowlimited("2.35");
    r.set_highandlowlimitedopenfd("+4.00");
    EXPECT_EQ(cell("highAndLowLimited"), (QVIpoCellText{QStringLiteral("+2.35%"), IpoTone::Rise}));
    EXPECT_EQ(cell("firstOpenZdf").text, u"+4.00%") << "a sign the server sent stays single";
    // Missing values show "--" in the column's own colour.
    EXPECT_EQ(cell("greyMktHighestZdf"), (QVIpoCellText{QStringLiteral("--"), IpoTone::Unchanged}));
    r.clear_lastprice();
    // The change amount is still 0.30 here, so a missing price takes precedence over the rise
    // colour.
    EXPECT_EQ(cell("lastPrice"), (QVIpoCellText{QStringLiteral("--"), IpoTone::Unchanged}));
    // The market value reads like every list's: four figures and a unit, not eleven digits.
    EXPECT_EQ(cell("totalMarketCap").text, u"--");
    r.set_totalmarketcap("56960000000");
    // One 亿 is 100,000,000, so 56,960,000,000 becomes 569.6亿.
    EXPECT_EQ(cell("totalMarketCap").text, u"569.6亿");
    r.set_totalmarketcap("569.6亿");
    // A value that already carries its unit passes through unchanged and is not scaled a second
    // time.
    EXPECT_EQ(cell("totalMarketCap").text, u"569.6亿");
}

TEST(IpoPageLayout, PageFramesWithPaneAndBanner)
{
    const auto open = QVIpoPageLayout::pageFrames(QSize(1400, 900), true, false);
    // The open pane takes 360 of the 1400 points, which leaves 1040 for the tab row and the
    // content.
    EXPECT_EQ(open.tabRow, QRect(0, 0, 1040, 26));
    // The pane starts one point above the page and is 901 high, so it still ends exactly at the
    // page's bottom edge.
    EXPECT_EQ(open.rightPane, QRect(1040, -1, 360, 901));
    EXPECT_EQ(open.content, QRect(0, 26, 1040, 874));
    // The tab bar reaches one point beyond its row at the top and on the right.
    EXPECT_EQ(open.tabBar, QRect(0, -1, 1041, 27));
    EXPECT_EQ(open.expandBtn, QRect(1020, 0, 20, 26));
    EXPECT_TRUE(open.banner.isNull());
    // Folded with a banner: 51 points at the bottom, content and pane end 50 points higher.
    const auto folded = QVIpoPageLayout::pageFrames(QSize(1400, 900), false, true);
    EXPECT_EQ(folded.tabRow.width(), 1400);
    EXPECT_EQ(folded.rightPane.width(), 0);
    // The banner starts at 900 - 51 = 849. The content covers 26 to 849 inclusive, so the two
    // share one line of points.
    EXPECT_EQ(folded.banner, QRect(0, 849, 1400, 51));
    EXPECT_EQ(folded.content, QRect(0, 26, 1400, 824));
    // QRect::bottom() is the last line inside the rectangle, so 849 means the pane ends level with
    // the content.
    EXPECT_EQ(folded.rightPane.bottom(), 849);
}

TEST(IpoPageLayout, SubscribeTabRowsAndBottomThird)
{
    const struct {
        int height;
        int rows;
        int T;
        int R;
    } cases[] = {{900, 10, 284, 284}, {900, 0, 284, 119}, {900, 5, 284, 167}, {300, 0, 84, 84}};
    // T is a third of the height left after four gaps of 12: (900 - 48) / 3 = 284 and (300 - 48) /
    // 3 = 84. R follows the number of rows, from 119 with none to 167 with five, but never exceeds
    // T: ten rows stop at 284, and on the low page even the 119 is cut to 84.
    for (const auto& c : cases) {
        const auto f = QVIpoPageLayout::subscribeFrames(QSize(1000, c.height), c.rows);
        EXPECT_EQ(f.bottomHeight, c.T) << c.height << "/" << c.rows;
        EXPECT_EQ(f.recentHeight, c.R) << c.height << "/" << c.rows;
        EXPECT_EQ(f.recent, QRect(12, 12, 976, c.R));
        // Three gaps of 12 leave 964 points of width. Integer division gives the filed list 964 *
        // 3 / 7 = 413, and the news takes the other 551.
        EXPECT_EQ(f.filed, QRect(12, c.height - 12 - c.T, (1000 - 36) * 3 / 7, c.T));
        // QRect::right() and bottom() name the last point inside, so 1 is added before the gap:
        // 424 + 1 + 12 = 437.
        EXPECT_EQ(f.news.left(), f.filed.right() + 1 + 12);
        EXPECT_EQ(f.news.right(), 1000 - 12 - 1);
        // The gaps between the rows are 12 points.
        EXPECT_EQ(f.performance.top(), f.recent.bottom() + 1 + 12);
        // The performance list takes whatever height remains. At 900 with ten rows it gets 284;
        // with none the shorter recent list lets it grow to 449.
        EXPECT_EQ(f.filed.top(), f.performance.bottom() + 1 + 12);
    }
}

TEST(IpoListService, NewsAsksAtOnceThenEveryTwentiethRefresh)
{
    QVIpoListService news(QVIpoListService::Kind::News);
    IpoServiceProbe probe(news);
    news.refreshListData();
    ASSERT_EQ(probe.sent.size(), 1u);
    EXPECT_EQ(probe.sent.back().type, quint32(IPOStockNewsListQueryRequeatMsgType));
    const auto req = probe.last<IPOStockNewsListQueryRequeat>();
    EXPECT_EQ(req.exchangetype(), "K");
    EXPECT_EQ(req.offset(), "0");
    EXPECT_EQ(req.pagesize(), "500");
    // An empty answer keeps the list asking at every refresh.
    probe.answer(IPOStockNewsListQueryResponse());
    news.refreshListData();
    EXPECT_EQ(probe.sent.size(), 2u);

    IPOStockNewsListQueryResponse answer;
    // One row is enough to make the answer count as filled, which is what starts the slower
    // rhythm.
    answer.add_data()->set_title("Listing timetable of Harbour Lumen");
    probe.answer(answer);
    ASSERT_EQ(news.newsRows().size(), 1);
    // These nineteen refreshes must stay silent and leave the count at 2. The next one, the
    // twentieth since the filled answer, raises it to 3.
    for (int call = 1; call <= 19; ++call)
        news.refreshListData();
    EXPECT_EQ(probe.sent.size(), 2u);
    news.refreshListData();
    EXPECT_EQ(probe.sent.size(), 3u);
    // A failed or foreign answer changes nothing, and every later refresh asks again.
    probe.answer(IPOStockNewsListQueryResponse(), 5);
    QObject other;
    probe.answer(IPOStockNewsListQueryResponse(), 0, &other);
    // The row of the earlier good answer must survive both deliveries.
    EXPECT_EQ(news.newsRows().size(), 1);
    // No good answer has followed the third request, so this refresh asks immediately and does not
    // wait for another twenty.
    news.refreshListData();
    EXPECT_EQ(probe.sent.size(), 4u);
}

TEST(IpoListService, PerformanceAsksByRightsAndSortsFromOffsetZero)
{
    for (const bool rights : {true, false}) {
        // Service and probe are made anew for each value of the rights, so the counts below start
        // from zero in both passes.
        QVIpoListService perf(QVIpoListService::Kind::Performance);
        perf.setRealTimeRights([rights] { return rights; });
        IpoServiceProbe probe(perf);
        perf.refreshListData();
        ASSERT_EQ(probe.sent.size(), 1u);
        EXPECT_EQ(probe.sent.back().connection, QVSocketManager::Hq);
        auto req = probe.last<HqQueryStockIpoPerfListRequest>();
        // Before any click on a header the list is requested by listing date, newest first, up to
        // 500 rows.
        EXPECT_EQ(req.order(), "desc");
        EXPECT_EQ(req.key(), "listingDate");
        EXPECT_EQ(req.limit(), "500");
        EXPECT_EQ(req.needpreipo(), "1");
        EXPECT_EQ(req.hkneedrealtimenum(), rights ? "" : "20");

        HqQueryStockIpoPrefListResponse answer;
        // The answer needs a row, because the check below is about whether rows already held are
        // asked for again.
        answer.add_data()->set_securitycode("02598.HK");
        probe.answer(answer);
        perf.refreshListData();
        perf.refreshListData();
        // Without rights the delayed rows are not asked for again by the periodic refresh.
        EXPECT_EQ(probe.sent.size(), rights ? 3u : 1u) << rights;
        // This refresh asks whatever the rights are, so both counts grow by exactly one: 3 to 4
        // with rights, 1 to 2 without.
        perf.bmpRefreshListData();
        EXPECT_EQ(probe.sent.size(), rights ? 4u : 2u) << rights;

        // A first click on "涨跌幅" (grid flag descending) asks ascending; others descending.
        perf.sortByColumn(QStringLiteral("highAndLowLimited"), false);
        req = probe.last<HqQueryStockIpoPerfListRequest>();
        EXPECT_EQ(req.order(), "asc");
        EXPECT_EQ(req.key(), "highAndLowLimited");
        // Changing the sort starts again from the first row.
        EXPECT_EQ(req.offset(), "0");
        // The grid's true becomes "desc", and the column identifier is translated to the server's
        // key for it.
        perf.sortByColumn(QStringLiteral("firstDayZdf"), true);
        req = probe.last<HqQueryStockIpoPerfListRequest>();
        EXPECT_EQ(req.order(), "desc");
        EXPECT_EQ(req.key(), "highAndLowLimitedFd");
    }
}

TEST(IpoListService, RecentAndFiledAskEveryRefreshAndKeepRowsOnErrors)
{
    QVIpoListService recent(QVIpoListService::Kind::Recent);
    IpoServiceProbe probe(recent);
    std::vector<int> previous;
    recent.setAnswerBlock([&](int p) { previous.push_back(p); });
    recent.refreshListData();
    // No answer came between the two calls, and the second still sends: this list does not wait
    // for an outstanding request.
    recent.refreshListData();
    EXPECT_EQ(probe.sent.size(), 2u);
    EXPECT_EQ(probe.last<IPOStockListQueryRequest>().exchangetype(), "K");
    IPOStockListQueryResponse answer;
    answer.add_data()->set_securitycode("02598.HK");
    answer.add_data()->set_securitycode("02611.HK");
    probe.answer(answer);
    probe.answer(IPOStockListQueryResponse(), 3);
    probe.answer(IPOStockDeliveryListQueryResponse());  // another message: not this list's answer
    // Two rows remain after a failed answer and after one holding another list's message type.
    EXPECT_EQ(recent.recentRows().size(), 2);
    probe.answer(IPOStockListQueryResponse());
    // The block gets the number of rows held before the answer, with -1 for the first one. Four
    // answers were delivered but only two calls are recorded, so the rejected ones do not reach
    // it; an empty answer with code 0 does.
    EXPECT_EQ(previous, (std::vector<int>{-1, 2}));

    QVIpoListService filed(QVIpoListService::Kind::Filed);
    IpoServiceProbe filedProbe(filed);
    filed.refreshListData();
    const auto req = filedProbe.last<IPOStockDeliveryListQueryRequest>();
    EXPECT_EQ(req.boardtype(), "");
    // Pages are counted from 1 here, while the news request starts from offset 0.
    EXPECT_EQ(req.pageno(), "1");
    EXPECT_EQ(req.pagesize(), "500");
    // The expected language is read from the client configuration, so the check holds under
    // whichever language is set.
    EXPECT_EQ(req.lang(), QVClientConfig::shareClientConfig().languageString().toStdString());
}
