// The all-alerts page's lists without widgets: securities grouped into the four market tabs, the
// tab counts, the row heights and folding, and the local deletes and switches.
#include "analysis/model/alerts/QVStockWarningList.h"

#include <gtest/gtest.h>

namespace {

// Alerts are switched on unless a status is given. The code decides the group and the data type
// the tab.
QVStockRemindPtr alert(const char* id, const char* code, const char* dataType, int status = 1)
{
    auto r = std::make_shared<StockRemindVo>();
    r->set_id(id);
    r->set_stockcode(code);
    r->set_stockname(std::string("name of ") + code);
    r->set_datatype(dataType);
    r->set_status(status);
    r->set_remindtype(1);
    return r;
}

QStringList ids(const QVStockRemindList& list)
{
    QStringList out;
    for (const QVStockRemindPtr& r : list)
        out << QString::fromStdString(r->id());
    return out;
}

TEST(StockWarningList, GroupsBySecurityIntoMarketTabs)
{
    QVStockMyWarningList page;
    page.reloadWarningListDatas({});
    for (int tab = 0; tab < QVStockMyWarningList::kTabCount; ++tab)
        EXPECT_TRUE(page.tabTitle(tab).endsWith(u"(0)")) << tab;
    EXPECT_EQ(page.tabTitle(0), u"港股市场(0)");

    // Alerts 1 and 3 belong to the same security with another one between them, so grouping must
    // not depend on neighbours. The data type 10009 sends alert 4 to the futures tab.
    const QVStockRemindList window{alert("1", "00700.HK", "10000"), alert("2", "AAPL", "20000"),
                                   alert("3", "00700.HK", "10000"), alert("4", "HSImain", "10009"),
                                   alert("5", "600519.SH", "30000"), alert("6", "09988.HK", "10000")};
    page.reloadWarningListDatas(window);
    EXPECT_EQ(window.size(), 6) << "the window's list stays as it is";
    const QList<QVMyWarningModel>& hk = page.datasArrAtIdx(QVStockMyWarningList::HK);
    ASSERT_EQ(hk.size(), 2);
    EXPECT_EQ(hk[0].stockItem->securityCode(), u"00700.HK");
    EXPECT_EQ(ids(hk[0].remindArray), (QStringList{"1", "3"})) << "one group, in list order";
    // The tab counts securities, not alerts: three alerts on two HK securities give 2.
    EXPECT_EQ(page.tabTitle(QVStockMyWarningList::HK), u"港股市场(2)");
    EXPECT_EQ(page.datasArrAtIdx(QVStockMyWarningList::US).size(), 1);
    EXPECT_EQ(page.datasArrAtIdx(QVStockMyWarningList::HS).size(), 1);
    ASSERT_EQ(page.datasArrAtIdx(QVStockMyWarningList::Futures).size(), 1) << "futures whatever the market";
    EXPECT_EQ(page.tabTitle(QVStockMyWarningList::Futures), u"期货(1)");
    // Because the records are shared, a status changed on the page is also changed in the window's
    // list.
    EXPECT_EQ(hk[0].remindArray[0].get(), window[0].get()) << "the page shares the window's records";
}

TEST(StockWarningList, RowHeightsAndFolding)
{
    QVStockMyWarningList page;
    QVStockRemindList window;
    // The repeated ids do no harm, since grouping goes by security code and the row height depends
    // on how many alerts a group holds.
    for (int i = 0; i < 3; ++i)
        window << alert("a", "00700.HK", "10000");
    for (int i = 0; i < 5; ++i)
        window << alert("b", "09988.HK", "10000");
    page.reloadWarningListDatas(window);
    EXPECT_EQ(page.rowHeight(0, 0), 119);
    EXPECT_FALSE(page.foldButtonVisible(0, 0));
    EXPECT_EQ(page.rowHeight(0, 1), 119) << "folded at first";
    EXPECT_TRUE(page.foldButtonVisible(0, 1));
    ASSERT_TRUE(page.toggleFold(0, 1));
    // Unfolding the group of five adds 52 to the folded height of 119. A row past the end has
    // height 0 and cannot be folded.
    EXPECT_EQ(page.rowHeight(0, 1), 171);
    EXPECT_EQ(page.rowHeight(0, 2), 0);
    EXPECT_FALSE(page.toggleFold(0, 7));
}

TEST(StockWarningList, LocalDeletesAndSwitches)
{
    QVStockMyWarningList page;
    // Row 0 starts with one alert and row 1 with three. Once the first row is gone, 09988.HK moves
    // up to row 0, which the later steps use.
    page.reloadWarningListDatas({alert("1", "00700.HK", "10000"), alert("2", "09988.HK", "10000"),
                                 alert("3", "09988.HK", "10000"), alert("4", "09988.HK", "10000", 0)});
    // The last alert of a security removes its row and lowers the count.
    ASSERT_TRUE(page.deleteWarning(0, 0, 0));
    EXPECT_EQ(page.tabTitle(0), u"港股市场(1)");
    // A position outside the group removes nothing but the row is still inside the list.
    EXPECT_TRUE(page.deleteWarning(0, 0, 9));
    EXPECT_EQ(page.datasArrAtIdx(0)[0].remindArray.size(), 3);
    EXPECT_FALSE(page.deleteWarning(0, 4, 0));

    // Switching off moves behind the switched-on ones; switching on stays in front of the
    // remaining switched-off ones.
    QVStockRemindList& alerts = page.datasArrAtIdx(0)[0].remindArray;
    // Setting the status alone leaves the order as it is, so the sort must follow. From 2, 3, 4
    // with 4 already off, switching 2 off gives 3, 2, 4: alert 2 stays ahead of 4.
    alerts[0]->set_status(0);
    page.sortWarningListWithRow(0, 0);
    EXPECT_EQ(ids(alerts), (QStringList{"3", "2", "4"}));
    alerts[2]->set_status(1);
    page.sortWarningListWithRow(0, 0);
    EXPECT_EQ(ids(alerts), (QStringList{"3", "4", "2"}));

    // Returns the removed alerts in their current order, so the caller can still use them. The row
    // goes with them, so the alerts reference must not be used after this.
    const std::optional<QVStockRemindList> all = page.deleteStockAll(0, 0);
    ASSERT_TRUE(all);
    EXPECT_EQ(ids(*all), (QStringList{"3", "4", "2"}));
    EXPECT_EQ(page.tabTitle(0), u"港股市场(0)");
    // The tab is empty now, so row 0 no longer exists and the result holds no list.
    EXPECT_FALSE(page.deleteStockAll(0, 0));
}

} // namespace
