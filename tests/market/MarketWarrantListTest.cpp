// The warrant and CBBC tabs under the market's right panel and their related-warrant lists:
// paging by offset, page types and late answers, the real-time allowance of basic-price users,
// cells, the server sort, the refresh of the rows on screen.
#include "core/common/CommonTools.h"
#include "market/home/QVMarketWarrantViews.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/market/model/MarketListTestSupport.h"
#include "tests/support/WidgetProbe.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace marketlisttest;

namespace {

HqWarrantDataResponse warrantRows(int n, int from = 0, const QString& prefix = QStringLiteral("1"))
{
    HqWarrantDataResponse out;
    for (int i = from; i < from + n; ++i) {
        HqWarrantDataVO* vo = out.add_data();
        vo->set_securitycode(QStringLiteral("%1%2.HK").arg(prefix).arg(i, 4, 10, QLatin1Char('0')).toStdString());
        vo->set_datatype("10003");
        vo->set_name(QStringLiteral("W%1").arg(i).toStdString());
        vo->set_lastprice("0.250");
        vo->set_highandlow("0.010");
        vo->set_highandlowlimited("4.17");
    }
    return out;
}

template <class View>
void captureWarrants(View& view, std::vector<Sent>* sent)
{
    view.setRequestSender([sent](int connection, int type, const google::protobuf::Message& m, const QString& id) {
        std::shared_ptr<google::protobuf::Message> copy(m.New());
        copy->CopyFrom(m);
        sent->push_back({connection, type, copy, id});
    });
}

const HqRealTimeQueryWarrantsRequest& lastList(const std::vector<Sent>& sent)
{
    return as<HqRealTimeQueryWarrantsRequest>(ofType(sent, 70).back());
}

QVStockItem warrantItem(const char* code)
{
    return QVStockItem::itemWithCode(QString::fromLatin1(code), QStringLiteral("w"), QStringLiteral("10003"));
}

class MarketWarrantList : public ::testing::Test {
protected:
    void SetUp() override { QVMarketWarrantRelatedView::setRealTimeProbe([this] { return realTime; }); }
    void TearDown() override { QVMarketWarrantRelatedView::setRealTimeProbe({}); }
    bool realTime = true;
};

} // namespace

TEST_F(MarketWarrantList, PagesAppendAndTheAllowanceFollowsTheOffset)
{
    realTime = false;
    std::unique_ptr<QVMarketWarrantRelatedView> list(QVMarketWarrantRelatedView::marketWarrantRelatedView(3));
    list->resize(360, 300);
    list->show();
    std::vector<Sent> sent;
    captureWarrants(*list, &sent);

    list->requestCorrelationWarrant(warrantItem("13500.HK"));
    ASSERT_EQ(ofType(sent, 70).size(), 1u);
    const HqRealTimeQueryWarrantsRequest& first = lastList(sent);
    EXPECT_EQ(first.securitycode(), "13500.HK");
    EXPECT_EQ(first.dc() + first.dp() + first.bu() + first.be() + first.il(), "11000");
    EXPECT_EQ(first.orderby(), "highAndLowLimited");
    EXPECT_EQ(first.order(), "DESC");
    EXPECT_EQ(first.limit(), "60");
    EXPECT_EQ(first.offset(), "0");
    EXPECT_EQ(first.hkneedrealtimenum(), "20");
    EXPECT_TRUE(ofType(sent, 70).back().id.endsWith(QStringLiteral("__warrant")));

    // Page one: 60 records, one of them nameless; 59 rows, the offset counts all 60, and the rows
    // on screen are asked for at once.
    HqWarrantDataResponse page1 = warrantRows(60);
    page1.mutable_data(7)->set_name("");
    list->handleListAnswer(answer(ofType(sent, 70).back().id, &page1));
    EXPECT_EQ(list->dataArray().size(), 59);
    EXPECT_EQ(list->pbWarrantOffset(), QStringLiteral("60"));
    ASSERT_EQ(ofType(sent, 71).size(), 1u);
    const auto& refresh = as<HqRealTimeRefreshWarrantsRequest>(ofType(sent, 71).back());
    const QJsonArray shown = QJsonDocument::fromJson(QByteArray::fromStdString(refresh.securitycodes())).array();
    ASSERT_GT(shown.size(), 3);
    EXPECT_EQ(shown.first().toObject().value(u"securityCode").toString(), QStringLiteral("10000.HK"));
    EXPECT_EQ(QString::fromStdString(refresh.securitycodes()).left(2), QStringLiteral("[{"));
    EXPECT_FALSE(QString::fromStdString(refresh.securitycodes()).contains(u' '));
    EXPECT_EQ(refresh.hkneedrealtimenum(), std::to_string(std::min<qsizetype>(shown.size(), 20)));

    // The same security again: the next page, no real-time rows left for a basic-price user.
    list->requestCorrelationWarrant(warrantItem("13500.HK"));
    EXPECT_EQ(lastList(sent).offset(), "60");
    EXPECT_EQ(lastList(sent).hkneedrealtimenum(), "0");
    const HqWarrantDataResponse page2 = warrantRows(3, 60);
    list->handleListAnswer(answer(ofType(sent, 70).back().id, &page2));
    ASSERT_EQ(list->dataArray().size(), 62);
    EXPECT_EQ(list->dataArray().at(59).securitycode(), "10060.HK") << "the next row comes from page two";
    EXPECT_EQ(list->pbWarrantOffset(), QStringLiteral("63"));

    // Another security starts again from the first page.
    list->requestCorrelationWarrant(warrantItem("13507.HK"));
    EXPECT_EQ(lastList(sent).offset(), "0");
    // Real-time users send no allowance.
    realTime = true;
    list->requestCorrelationWarrant(std::nullopt);
    EXPECT_TRUE(lastList(sent).hkneedrealtimenum().empty());
}

TEST_F(MarketWarrantList, PageTypeSwitchDropsTheLateAnswerAndEmptyFirstPagesEmpty)
{
    std::unique_ptr<QVMarketWarrantRelatedView> list(QVMarketWarrantRelatedView::marketWarrantRelatedView(3));
    std::vector<Sent> sent;
    captureWarrants(*list, &sent);
    list->requestCorrelationWarrant(warrantItem("00700.HK"));
    const QString warrantId = ofType(sent, 70).back().id;
    const HqWarrantDataResponse rows = warrantRows(5);
    list->handleListAnswer(answer(warrantId, &rows));
    ASSERT_EQ(list->dataArray().size(), 5);

    // CBBCs: emptied at once, asked from the first page with their flags.
    list->setCurrentPageType(2);
    EXPECT_TRUE(list->dataArray().isEmpty());
    EXPECT_EQ(lastList(sent).bu() + lastList(sent).be() + lastList(sent).dc(), "110");
    EXPECT_EQ(lastList(sent).offset(), "0");
    EXPECT_TRUE(ofType(sent, 70).back().id.endsWith(QStringLiteral("__cbbc")));
    // The warrants' late answer is dropped; a foreign id and an error too.
    list->handleListAnswer(answer(warrantId, &rows));
    EXPECT_TRUE(list->dataArray().isEmpty());
    const HqWarrantDataResponse cbbc = warrantRows(2, 0, QStringLiteral("5"));
    list->handleListAnswer(answer(QStringLiteral("other__cbbc"), &cbbc));
    list->handleListAnswer(answer(ofType(sent, 70).back().id, &cbbc, 1));
    EXPECT_TRUE(list->dataArray().isEmpty());
    list->handleListAnswer(answer(ofType(sent, 70).back().id, &cbbc));
    EXPECT_EQ(list->dataArray().size(), 2);

    // A first page without records for another security empties the list.
    list->requestCorrelationWarrant(warrantItem("09988.HK"));
    const HqWarrantDataResponse none;
    list->handleListAnswer(answer(ofType(sent, 70).back().id, &none));
    EXPECT_TRUE(list->dataArray().isEmpty());
    // Any other page type is taken as warrants.
    list->setCurrentPageType(7);
    EXPECT_EQ(list->currentPageType(), 3);
}

TEST_F(MarketWarrantList, ColumnsCellsAndColours)
{
    std::unique_ptr<QVMarketWarrantRelatedView> warrants(QVMarketWarrantRelatedView::marketWarrantRelatedView(3));
    std::unique_ptr<QVMarketWarrantRelatedView> inline9(QVMarketWarrantRelatedView::marketWarrantRelatedView(9));
    EXPECT_EQ(warrants->columnIdentifiers().size() + 1, inline9->columnIdentifiers().size());
    EXPECT_EQ(inline9->columnIdentifiers().last(), QStringLiteral("nearUpperStrike"));
    EXPECT_FALSE(warrants->columnIdentifiers().contains(QStringLiteral("nearUpperStrike")));
    // Headers by page type; the list for warrants also serves CBBCs without the extra column.
    const auto header = [](QVMarketWarrantRelatedView& v, int column) {
        return v.rowsModel()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    };
    EXPECT_EQ(header(*warrants, 4), QStringLiteral("实际杠杆"));
    warrants->setCurrentPageType(2);
    EXPECT_EQ(header(*warrants, 4), QStringLiteral("收回价"));
    EXPECT_EQ(header(*warrants, 5), QStringLiteral("距收回价"));
    EXPECT_EQ(warrants->columnIdentifiers().size(), 6);
    EXPECT_EQ(header(*inline9, 3), QStringLiteral("下限价"));

    HqWarrantDataVO r;
    r.set_securitycode("13500.HK");
    r.set_lastprice("0.300");
    r.set_highandlow("-0.010");
    r.set_highandlowlimited("-3.23");
    r.set_strikeprice("400.000");
    r.set_lowerstrike("350.000");
    r.set_recoveryprice("340.000");
    r.set_recoverypricerate("7.65");
    r.set_nearupperstrike("");
    struct Case {
        const char* column;
        int page;
        const char* text;
        const char* colour;
    };
    const Case cases[] = {
        {"securityCode", 3, "13500", "kTheme_t_main"},
        {"lastPrice", 3, "0.300", "kTheme_main_fall"},
        {"highAndLowLimited", 3, "-3.23%", "kTheme_main_fall"},
        {"strikePrice", 3, "400.000", "kTheme_t_main"},
        {"strikePrice", 9, "350.000", "kTheme_t_main"},
        {"leverage", 2, "340.000", "kTheme_t_main"},
        {"leverage", 3, "--", "kTheme_t_main"},
        {"impliedVolatili", 2, "7.65%", "kTheme_t_main"},
        {"nearUpperStrike", 9, "--", "kTheme_t_main"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << " page " << c.page);
        EXPECT_EQ(QVWarrantRowsModel::cellText(r, QString::fromLatin1(c.column), c.page), QString::fromLatin1(c.text));
        EXPECT_EQ(QVWarrantRowsModel::cellColorName(r, QString::fromLatin1(c.column), c.page, false),
                  QString::fromLatin1(c.colour));
    }
    EXPECT_EQ(QVWarrantRowsModel::cellColorName(r, QStringLiteral("securityCode"), 3, true),
              QStringLiteral("kTheme_t_self_code"));
    // Listed today: "0.00%" in the main colour, the price unchanged.
    r.set_istodaylisting("1");
    EXPECT_EQ(QVWarrantRowsModel::cellText(r, QStringLiteral("highAndLowLimited"), 3), QStringLiteral("0.00%"));
    EXPECT_EQ(QVWarrantRowsModel::cellColorName(r, QStringLiteral("highAndLowLimited"), 3, false),
              QStringLiteral("kTheme_t_main"));
    EXPECT_EQ(QVWarrantRowsModel::cellColorName(r, QStringLiteral("lastPrice"), 3, false),
              QStringLiteral("kTheme_main_stop"));
}

TEST_F(MarketWarrantList, ServerSortAndRefreshedRows)
{
    std::unique_ptr<QVMarketWarrantRelatedView> list(QVMarketWarrantRelatedView::marketWarrantRelatedView(3));
    list->resize(360, 200);
    list->show();
    std::vector<Sent> sent;
    captureWarrants(*list, &sent);
    list->requestCorrelationWarrant(warrantItem("00700.HK"));
    const HqWarrantDataResponse rows = warrantRows(60);
    list->handleListAnswer(answer(ofType(sent, 70).back().id, &rows));
    // The first click sorts from the largest value down, the second up; the paging restarts.
    list->sortByColumn(QStringLiteral("lastPrice"));
    EXPECT_EQ(lastList(sent).orderby(), "lastPrice");
    EXPECT_EQ(lastList(sent).order(), "DESC");
    EXPECT_EQ(lastList(sent).offset(), "0");
    list->sortByColumn(QStringLiteral("lastPrice"));
    EXPECT_EQ(lastList(sent).order(), "ASC");
    EXPECT_EQ(list->rowsModel()->columns().at(1).identifier, QStringLiteral("lastPrice"));

    // The refresh answer replaces the rows of its codes; nothing while the user scrolls.
    sent.clear();
    list->warrantStockRefresh();
    ASSERT_EQ(ofType(sent, 71).size(), 1u);
    HqWarrantDataResponse fresh = warrantRows(1, 2);
    fresh.mutable_data(0)->set_lastprice("0.333");
    list->scrollViewBeginScroll();
    list->handleRefreshAnswer(answer(ofType(sent, 71).back().id, &fresh));
    EXPECT_EQ(list->dataArray().at(2).lastprice(), "0.250");
    sent.clear();
    list->warrantStockRefresh();
    EXPECT_TRUE(sent.empty());
    list->scrollViewScrollDidEnd();
    list->warrantStockRefresh();
    list->handleRefreshAnswer(answer(ofType(sent, 71).back().id, &fresh));
    EXPECT_EQ(list->dataArray().at(2).lastprice(), "0.333");
}

TEST_F(MarketWarrantList, TabsShareOneListAndKeepTheInlineOne)
{
    std::unique_ptr<QVMarketWarrantCBBCView> tabs(QVMarketWarrantCBBCView::marketWarrantCBBCView());
    tabs->resize(360, 300);
    tabs->show();
    std::vector<Sent> sent;
    captureWarrants(*tabs, &sent);
    EXPECT_EQ(tabs->currentTabType(), 3);
    tabs->requestWithStockItem(warrantItem("13500.HK"));
    ASSERT_EQ(ofType(sent, 70).size(), 1u);
    EXPECT_TRUE(ofType(sent, 70).back().id.endsWith(QStringLiteral("__warrant")));
    const HqWarrantDataResponse rows = warrantRows(4);
    tabs->warrantView()->handleListAnswer(answer(ofType(sent, 70).back().id, &rows));

    // The selected tab again sends nothing; CBBCs empty the shared list and load from page one.
    sent.clear();
    tabs->tabViewDidSelectIndex(tabs->tabView(), 0);
    EXPECT_TRUE(sent.empty());
    tabs->tabViewDidSelectIndex(tabs->tabView(), 1);
    EXPECT_TRUE(tabs->warrantView()->dataArray().isEmpty());
    EXPECT_EQ(lastList(sent).offset(), "0");
    EXPECT_TRUE(ofType(sent, 70).back().id.endsWith(QStringLiteral("__cbbc")));

    // The inline tab: its own list, with one column more.
    tabs->tabViewDidSelectIndex(tabs->tabView(), 2);
    EXPECT_EQ(tabs->shownList(), tabs->limitedView());
    EXPECT_TRUE(tabs->limitedView()->isVisibleTo(tabs.get()));
    EXPECT_FALSE(tabs->warrantView()->isVisibleTo(tabs.get()));
    EXPECT_EQ(lastList(sent).il(), "1");
    const HqWarrantDataResponse inlineRows = warrantRows(3, 0, QStringLiteral("6"));
    tabs->limitedView()->handleListAnswer(answer(ofType(sent, 70).back().id, &inlineRows));
    // Only the selected tab's list is refreshed.
    sent.clear();
    tabs->refreshDetailUnderlyingStock();
    ASSERT_EQ(ofType(sent, 71).size(), 1u);
    EXPECT_TRUE(CommonTools::judgeRequestIDHandleByObject(ofType(sent, 71).back().id, tabs->limitedView()));

    // A new warrant while on the inline tab, then back to warrants: the new warrant's list.
    tabs->requestWithStockItem(warrantItem("13507.HK"));
    tabs->tabViewDidSelectIndex(tabs->tabView(), 0);
    ASSERT_TRUE(tabs->warrantView()->item());
    EXPECT_EQ(tabs->warrantView()->item()->securityCode(), QStringLiteral("13507.HK"));
    EXPECT_EQ(lastList(sent).securitycode(), "13507.HK");
    EXPECT_EQ(lastList(sent).dc(), "1");
    // Back to the inline tab for the same warrant: it goes on from the offset it reached.
    tabs->requestWithStockItem(warrantItem("13507.HK"));
    tabs->tabViewDidSelectIndex(tabs->tabView(), 2);
    EXPECT_EQ(lastList(sent).offset(), "0") << "a new warrant for the inline list starts again";
    tabs->limitedView()->handleListAnswer(answer(ofType(sent, 70).back().id, &inlineRows));
    tabs->tabViewDidSelectIndex(tabs->tabView(), 0);
    tabs->tabViewDidSelectIndex(tabs->tabView(), 2);
    EXPECT_EQ(lastList(sent).offset(), "3");
}

TEST_F(MarketWarrantList, PicturesInBothSkins)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const int first = skin.skinID();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        SCOPED_TRACE(id);
        skin.switchThemeStyleByID(id);
        std::unique_ptr<QVMarketWarrantCBBCView> tabs(QVMarketWarrantCBBCView::marketWarrantCBBCView());
        tabs->resize(360, 300);
        std::vector<Sent> sent;
        captureWarrants(*tabs, &sent);
        tabs->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tabs.get()));
        tabs->titleTF()->setText(QStringLiteral("00700"));
        tabs->requestWithStockItem(warrantItem("13500.HK"));
        const HqWarrantDataResponse rows = warrantRows(8);
        tabs->warrantView()->handleListAnswer(answer(ofType(sent, 70).back().id, &rows));
        QCoreApplication::processEvents();
        const QImage shot = qvtest::saveShot(*tabs, QStringLiteral("market-warrant-tabs-skin%1.png").arg(id));
        // The title bar, the selected tab and the rising change column in their colours.
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(0, 2, 360, 24), skin.colorForName(QStringLiteral("kTheme_kline_subtitle_bg"))));
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(0, 28, 120, 24), skin.colorForName(QStringLiteral("kTheme_btnc_down2"))));
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(0, 53 + 24, 360, 8 * 24), skin.colorForName(QStringLiteral("kTheme_main_rise")), 40));
    }
    skin.switchThemeStyleByID(first);
}

TEST_F(MarketWarrantList, HeadersAndFiguresReadWholeInTheSkinsHeaderColours)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const int first = skin.skinID();
    for (int id : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        for (int page : {3, 2, 9}) {
            SCOPED_TRACE(testing::Message() << "skin " << id << " page " << page);
            skin.switchThemeStyleByID(id);
            std::unique_ptr<QVMarketWarrantRelatedView> list(
                QVMarketWarrantRelatedView::marketWarrantRelatedView(page == 9 ? 9 : 3));
            list->setCurrentPageType(page);
            list->resize(359, 300);
            std::vector<Sent> sent;
            captureWarrants(*list, &sent);
            list->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
            list->requestCorrelationWarrant(warrantItem("00700.HK"));
            // Rows as wide as the server writes them: Hong Kong prices in three decimals.
            HqWarrantDataResponse rows = warrantRows(12);
            for (HqWarrantDataVO& vo : *rows.mutable_data()) {
                vo.set_lastprice("10.250");
                vo.set_highandlowlimited("-12.45");
                vo.set_strikeprice("1425.400");
                vo.set_leverage("-14.09");
                vo.set_impliedvolatili("127.72");
                vo.set_recoveryprice("1362.700");
                vo.set_recoverypricerate("-10.79");
                vo.set_lowerstrike("1318.850");
                vo.set_upperstrike("1417.550");
                vo.set_nearlowerstrike("-13.92");
                vo.set_nearupperstrike("-12.73");
            }
            list->handleListAnswer(answer(ofType(sent, 70).back().id, &rows));
            QCoreApplication::processEvents();

            // Every title and every figure has the room to stand whole: no figure loses its
            // trailing zeros or shrinks, no title is cut.
            QHeaderView* header = list->tableView()->horizontalHeader();
            const QFontMetrics headFm(header->font());
            const QFontMetrics cellFm(list->tableView()->font());
            int total = 0;
            for (int c = 0; c < list->rowsModel()->columnCount(); ++c) {
                const QString title = list->rowsModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                SCOPED_TRACE(title.toStdString());
                // The title and its insets, the sorted one's also with its arrow.
                const bool sorted = list->rowsModel()->columns().at(c).identifier == list->sortKey();
                EXPECT_GE(header->sectionSize(c), headFm.horizontalAdvance(title) + (sorted ? 18 : 8));
                const QString cell = list->rowsModel()->data(list->rowsModel()->index(0, c), Qt::DisplayRole).toString();
                EXPECT_GE(header->sectionSize(c), cellFm.horizontalAdvance(cell) + 8) << cell.toStdString();
                total += header->sectionSize(c);
            }
            // The columns fill the list; a list too narrow for them scrolls sideways with the keys.
            EXPECT_GE(total, list->tableView()->viewport()->width());
            QScrollBar* bar = list->tableView()->horizontalScrollBar();
            // The keys reach the table, which has the focus once a row is clicked.
            if (bar->maximum() > 0) {
                QTest::keyClick(list->tableView(), Qt::Key_Right);
                EXPECT_EQ(bar->value(), std::min(100, bar->maximum()));
                QTest::keyClick(list->tableView(), Qt::Key_Left);
                EXPECT_EQ(bar->value(), 0);
            }

            // Another sorted column makes room for its arrow.
            list->sortByColumn(QStringLiteral("impliedVolatili"));
            const int iv = int(list->columnIdentifiers().indexOf(QStringLiteral("impliedVolatili")));
            EXPECT_GE(header->sectionSize(iv),
                      headFm.horizontalAdvance(list->rowsModel()->headerData(iv, Qt::Horizontal, Qt::DisplayRole).toString()) + 18);

            // The header is painted in the skin's header colours, the titles in its main text colour.
            const QImage shot = qvtest::saveShot(*list, QStringLiteral("market-warrant-header-skin%1-page%2.png").arg(id).arg(page));
            const QColor bg = skin.colorForName(QStringLiteral("kTheme_kmain_bg2"));
            const QColor text = skin.colorForName(QStringLiteral("kTheme_t_main"));
            EXPECT_EQ(shot.pixelColor(header->sectionPosition(1) + 2, 2).rgb(), bg.rgb());
            EXPECT_TRUE(qvtest::hasColor(shot, QRect(0, 0, list->width(), header->height()), text, 40));
        }
    }
    skin.switchThemeStyleByID(first);
}
