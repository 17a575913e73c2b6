// The share-transfer notice panel: its count, a double click posting the by-stock jump for the
// notice's day and the day before, a scope chosen in the search box, and the rows' sentence runs.
#include "analysis/ccass/QVStockTransferPromptViewController.h"
#include "analysis/model/ccass/QVCountingRankingRules.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/ccass.pb.h"
#include "tests/analysis/ccass/CcassTestSupport.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Feeds the notice list canned responses in place of a server and checks the count, the rows, the
// posted jump and the next request. Requests leave through the log's sender and are kept in
// log.sent; answer() replies under the id of the latest one, so a request must have gone out
// first, which showing the list in SetUp ensures. Preferences, the stock data and the skin are
// shared state, so they are put in order before the list is built.
class ShareTransferListView : public ::testing::Test {
protected:
    ccasstest::SentLog log;
    // Declared after the log so that it is destroyed first, as its model holds a sender obtained
    // from that log.
    std::unique_ptr<QVStockTransferPromptViewController> list;

    void SetUp() override
    {
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        // Installed first, so the removals below and the list built later all run under the same
        // account.
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000153"); });
        QVPreferenceManager::removePreferenceValueByKey(QVStockTransferPromptModel::kSearchPreferenceKey);
        QVPreferenceManager::removePreferenceValueByKey(QVStockTransferPromptModel::kMenuPreferenceKey);
        QVDataCenter::resetForTesting();
        // Added after the reset of the data centre; the scope test later looks this stock up by
        // its code.
        ccasstest::addStock(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"));
        list = std::make_unique<QVStockTransferPromptViewController>();
        // In place before show(), so the requests made on appearance land in the log.
        list->model()->setSender(log.sender());
        list->resize(430, 500);
        list->show();
    }
    void TearDown() override
    {
        // The list goes before the preference is removed, so nothing it stores while alive is left
        // for the next test.
        list.reset();
        QVPreferenceManager::removePreferenceValueByKey(QVStockTransferPromptModel::kSearchPreferenceKey);
    }
    // The rows and the total are independent: answer(3, 57) delivers one page of 3 identical
    // notices out of 57.
    void answer(int count, qint64 total)
    {
        MarketPositionChangeResponse a;
        for (int i = 0; i < count; ++i) {
            PositionChange* c = a.add_positionchange();
            // The response carries the bare code, while the double-click test expects 00700.HK in
            // the posted item, so the suffix has to be added on the way.
            c->set_stockcode("00700");
            c->set_stockname("腾讯控股");
            c->set_change("1234567");
            c->set_changeratio("1.5");
            c->set_holdingdate("2024-05-10");
            c->set_level("L2");
            c->set_type("D1");
        }
        a.set_totalcount(total);
        a.set_pageno(1);
        list->model()->pbRequestDataListCallback(ccasstest::answer(a, log.sent.last().id));
    }
};

} // namespace

TEST_F(ShareTransferListView, FirstShowingAsksTwiceAndCountsTheNotices)
{
    EXPECT_EQ(log.count(MarketPositionChangeRequestMsgType), 2) << "set-up and appearance";
    answer(3, 57);
    EXPECT_EQ(list->tableView()->model()->rowCount(), 3);
    // The label holds rich text. The angle brackets require the number to fill an element of its
    // own, so 157 or 570 would not match, and it must be the total, not the 3 rows.
    EXPECT_TRUE(list->countLabel()->text().contains(QStringLiteral(">57<")));
    EXPECT_TRUE(list->countLabel()->text().contains(QStringLiteral("共有 ")));
    // The row's sentence: the stock in the link colour, the share in the focus colour.
    const QVStockTransferPromptTableCellView cell = list->cellAt(0);
    EXPECT_EQ(cell.dotColorName(), u"kTheme_Not_in_ccass_Yellow");
    QStringList picked;
    // Keeps the runs that are not in the main colour and cuts their text out of the sentence by
    // start and length, so a wrong offset fails as surely as a wrong colour.
    for (const auto& run : cell.runs())
        if (run.colorName != u"kTheme_t_main")
            picked << run.colorName + u':' + cell.sentence().mid(run.start, run.length);
    EXPECT_EQ(picked, (QStringList{"kTheme_t_link:腾讯控股（00700）", "kTheme_t_focus:1.5%"}));
    // The tick asks only while the list is empty.
    list->timerEvent();
    // Still the two requests from SetUp, because three rows are loaded.
    EXPECT_EQ(log.sent.size(), 2);
}

TEST_F(ShareTransferListView, DoubleClickPostsTheDayAndTheDayBefore)
{
    answer(2, 2);
    QList<QVariantMap> posted;
    QVNotificationCenter::defaultCenter().addObserver(list.get(), qv::ccass::kNotifyStockTransferSelectItem,
                                                      [&](const QVNotification& n) { posted << n.userInfo; });
    // Rows count from zero: with two notices, 1 is the last row and the 2 used further down is
    // just past the end.
    list->doubleClickRow(1);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.first().value("date").toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(posted.first().value("secondDate").toDate(), QDate(2024, 5, 9));
    EXPECT_EQ(posted.first().value("stockItem").value<QVStockItem>().securityCode(), u"00700.HK");
    list->doubleClickRow(2);
    EXPECT_EQ(posted.size(), 1) << "no notice there";
}

TEST_F(ShareTransferListView, AScopeChosenClearsTheHighlightAndAsksForThatStock)
{
    answer(3, 3);
    // A row has to be highlighted first, or the check for kNoRow would prove nothing.
    list->tableView()->selectRow(1);
    EXPECT_EQ(list->currentSelecRow(), 1);
    auto stock = QVDataCenter::shareInstance().getStockWithStockCode(QStringLiteral("00700.HK"));
    ASSERT_TRUE(stock);
    list->stockItemChangedWithSearchItem(stock);
    EXPECT_EQ(list->currentSelecRow(), QVStockTransferPromptViewController::kNoRow);
    // Read after the scope was chosen, so the last request logged should be the one that choice
    // caused.
    const auto& r = log.sent.last().as<MarketPositionChangeRequest>();
    EXPECT_EQ(r.querytype(), 3);
    // The request carries the code with its market suffix, unlike the bare code in the responses.
    EXPECT_EQ(r.stockcode(), "00700.HK");
    // A style-2 box in the skin's colours, its list too.
    EXPECT_EQ(list->stockSearchVc()->searchViewStyle(), 2u);
    EXPECT_TRUE(list->stockSearchVc()->followTheme());
    EXPECT_TRUE(list->stockSearchVc()->borderColor().isValid());
    EXPECT_TRUE(list->stockSearchVc()->resultVc()->followTheme());
    const QVStockModel::ModelList drop = list->stockSearchVc()->dropShowStocks();
    // An assertion that ends the test, since the next line reads the entry at index 2.
    ASSERT_EQ(drop.size(), 3) << "two pseudo entries, then the history";
    EXPECT_EQ(drop.at(2)->securityCode(), u"00700.HK");
}

TEST_F(ShareTransferListView, TheCountTakesTheNewSkinsColoursOnASwitch)
{
    answer(3, 57);
    // Dark comes first because SetUp already chose white, so both rounds are real changes of skin.
    for (int skin : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        controltest::useSkin(skin);
        // The colours are written into the text as hex names, and no new response arrives after
        // the switch, so the label has to rebuild its text from what it already knows.
        const QString text = list->countLabel()->text();
        EXPECT_TRUE(text.contains(qv::skinColor(QStringLiteral("kTheme_t_main")).name())) << skin;
        EXPECT_TRUE(text.contains(qv::skinColor(QStringLiteral("kTheme_t_focus")).name())) << skin;
    }
}
