// Numbers of the trade lists whole at their widest: today's orders and deals (the order panel and
// the fast trade window) and the history page take each
// price, quantity and amount column at the width of the widest value of the trade market's kind;
// a column the user resized keeps its width. (The fast trade window's positions: tests/app.)
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/InterfaceLanguage.h"
#include "tests/support/NamedSecurities.h"
#include "data/security/QVSearchStockData.h"
#include "data/security/QVStockList.h"
#include "data/security/SecurityServices.h"
#include "models/trade/accounts/QVPositionModel.h"
#include "trade/model/accounts/QVPositionColumns.h"
#include "trade/model/condlist/CondListTexts.h"
#include "trade/model/orders/OrderColumnModel.h"
#include "trade/orderlist/HistoryCellTexts.h"
#include "trade/orderlist/QVHistoryOrderListVC.h"
#include "trade/orders/OrderCellTexts.h"
#include "trade/orders/QVOrderListView.h"
#include "ui/grid/QVNumberColumns.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

QJsonObject numbersAnswer(const QJsonArray& data)
{
    return {{"ro", QJsonObject{{"respCode", "0000"}, {"respMsg", "ok"}}}, {"data", data}};
}

QFont numbersListFont()
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, 12);
    return f;
}

// The patterns of a column with every digit the font's widest: the widest texts it can show.
QStringList widestTextsOf(const QString& identifier, qint64 tradeType)
{
    const QChar digit = qv::widestDigit(numbersListFont());
    QStringList out;
    for (QString p : qv::tradeColumnPatterns(identifier, tradeType))
        out << p.replace(u'0', digit);
    return out;
}

// A quantity as the server sends it (the cell groups its digits).
QString withoutGroups(QString text)
{
    return text.remove(u',');
}

// Rows of today's lists (and the history page, which reads the same fields) carrying the widest
// prices, quantities and amounts of the market, one row per pattern.
QJsonArray widestOrderRows(qint64 tradeType)
{
    QJsonArray rows;
    const QStringList prices = widestTextsOf(QStringLiteral("entrustPrice"), tradeType);
    const QString quantity = withoutGroups(widestTextsOf(QStringLiteral("entrustAmount"), tradeType).first());
    for (qsizetype i = 0; i < prices.size(); ++i)
        rows.append(QJsonObject{{"entrustId", QString::number(i + 1)}, {"stockCode", "00700.HK"}, {"stockName", "腾讯控股"},
                                {"entrustBs", "1"}, {"status", "2"}, {"statusDesc", "已报"}, {"entrustPrice", prices[i]},
                                {"entrustAmount", quantity}, {"businessAmount", quantity}, {"businessPrice", prices[i]},
                                {"canBeCanceled", 1}, {"canBeUpdated", 1}, {"entrustTypeNum", "0"},
                                {"entrustTime", "10:01:02"}, {"date", "2026/12/08"}, {"queryParamStr", QString::number(i)},
                                // A stamp of another day: the date shows beside the time.
                                {"originalEntrustTime", qint64(1765218518)}});
    return rows;
}

QJsonArray widestDealRows(qint64 tradeType)
{
    QJsonArray rows;
    const QStringList prices = widestTextsOf(QStringLiteral("businessPrice"), tradeType);
    const QString quantity = withoutGroups(widestTextsOf(QStringLiteral("businessAmount"), tradeType).first());
    const QString balance = withoutGroups(widestTextsOf(QStringLiteral("businessBalance"), tradeType).first());
    for (qsizetype i = 0; i < prices.size(); ++i)
        rows.append(QJsonObject{{"entrustId", QString::number(i + 1)}, {"stockCode", "00700.HK"}, {"stockName", "腾讯控股"},
                                {"entrustBs", "1"}, {"businessPrice", prices[i]}, {"businessAmount", quantity},
                                {"businessBalance", balance}, {"businessTime", "09:31:00"}, {"date", "2026/12/08"},
                                {"queryParamStr", QString::number(i)},
                                // The history shows a deal with its fees only.
                                {"fareList", QJsonArray{QJsonObject{{"fareType", "0"}, {"fare", "88.88"}}}}});
    return rows;
}

// Each numeric column at least as wide as its widest value needs.
void expectTradeNumbersFit(const QVGridColumnArray& columns, qint64 tradeType, const char* what,
                           qv::TradeGrid grid = qv::TradeGrid::Today)
{
    int numeric = 0;
    for (const auto& c : columns) {
        const QStringList patterns = qv::tradeColumnPatterns(c->identifier(), tradeType, grid);
        if (patterns.isEmpty())
            continue;
        ++numeric;
        EXPECT_GE(c->currentWidth() + 0.5, qv::widestNumberWidth(patterns, numbersListFont()) + 16)
            << what << " market " << tradeType << ": " << c->identifier().toStdString();
        EXPECT_LE(c->currentWidth(), c->maxWidth()) << what << ": " << c->identifier().toStdString();
    }
    EXPECT_GE(numeric, 2) << what << " market " << tradeType;
}

class OrderListNumbersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000084"); });
        QVTimestamper::shareTimestamper().setClockFields(2026, 12, 17, 14, 0, 0);
    }
    void TearDown() override
    {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
        QVPreferenceManager::resetForTesting();
    }
};

} // namespace

TEST_F(OrderListNumbersTest, TodaysListsShowTheWidestValuesOfEachMarketWholeInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        for (qint64 tradeType : {0, 1, 2}) {
            for (bool fast : {false, true}) {
                const std::string what = "skin " + std::to_string(skin) + (fast ? " fast trade" : " order panel");
                QVOrderListView view(tradeType, tradeType, 12, fast, {}, {});
                view.listData().setGate([](qint64) { return true; });
                view.resize(2400, 400);
                view.listData().handleEnturstListData(numbersAnswer(widestOrderRows(tradeType)));
                if (!fast)
                    view.listData().handleDeliverListData(numbersAnswer(widestDealRows(tradeType)));
                ASSERT_GE(view.numberOfRowsInTableGrid(view.orderTableGrid()), 2) << what;
                expectTradeNumbersFit(*view.orderColumns(), tradeType, what.c_str());
                if (!fast)
                    expectTradeNumbersFit(*view.dealColumns(), tradeType, what.c_str());
                view.show();
                QCoreApplication::processEvents();
                view.grab();
                EXPECT_EQ(view.orderTableGrid()->elidedNumbersInLastPaint(), 0) << what << " market " << tradeType;
                if (!fast)
                    EXPECT_EQ(view.transactionTableGrid()->elidedNumbersInLastPaint(), 0) << what << " market " << tradeType;
            }
        }
    }
}

// At the width the trade page gives the lists on a 1920-wide screen, an option's code and a long
// English name read whole in today's orders and deals: the code and name columns take what their
// texts need from the room the others leave.
TEST_F(OrderListNumbersTest, LongCodesAndNamesStandWholeInTodaysLists)
{
    int language = 2;
    const qvtest::NamedSecurities names({{"AAPL270115C185000", "卡德拉 270115 185.00 购", "卡德拉 270115 185.00 購",
                                          "AAPL 270115 185.00 CALL"}},
                                        [&] { return language; });
    const QJsonObject row{{"entrustId", "1"}, {"stockCode", "AAPL270115C185000"}, {"stockName", "卡德拉 270115 185.00 购"},
                          {"dataType", "20003"}, {"exchangeType", "P"}, {"entrustBs", "2"}, {"status", "2"},
                          {"statusDesc", "已报"}, {"entrustPrice", "20.00"}, {"entrustAmount", "1"},
                          {"businessAmount", "1"}, {"businessPrice", "20.00"}, {"businessBalance", "2000.00"},
                          {"businessTime", "09:31:00"}, {"canBeCanceled", 1}, {"canBeUpdated", 1},
                          {"entrustTypeNum", "0"}, {"entrustTime", "10:01:02"}, {"date", "2026/12/08"},
                          {"queryParamStr", "0"}, {"originalEntrustTime", qint64(1765218518)}};
    for (const int lang : {2, 1}) {
        language = lang;
        QVOrderListView view(2, 2, 12, false, {}, {});
        view.listData().setGate([](qint64) { return true; });
        view.resize(1100, 400);
        view.listData().handleEnturstListData(numbersAnswer(QJsonArray{row}));
        view.listData().handleDeliverListData(numbersAnswer(QJsonArray{row}));
        view.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(view.numberOfRowsInTableGrid(view.orderTableGrid()), 1);
        UserTradeModel model;
        model.setStockCode(QStringLiteral("AAPL270115C185000"));
        model.setStockName(QStringLiteral("卡德拉 270115 185.00 购"));
        model.setDataType(QStringLiteral("20003"));
        model.setExchangeType(QStringLiteral("P"));
        for (const auto& columns : {view.orderColumns(), view.dealColumns()})
            for (const auto& c : *columns) {
                if (c->identifier() != u"stockCode" && c->identifier() != u"stockName")
                    continue;
                const QString text = qv::ordercells::orderCell(model, c->identifier(), 2).text;
                SCOPED_TRACE(text.toStdString());
                EXPECT_GE(c->currentWidth() + 0.5, qv::textColumnWidth(*c, {text})) << lang;
            }
    }
}

// Every status of today's orders reads whole in its column, in each language, at the widths the
// trade page gives the list on a 1920- and a 1366-wide screen ("Cancelled" was cut to "Cancel…").
TEST_F(OrderListNumbersTest, EveryStatusReadsWholeInEachLanguage)
{
    const QString codes = QStringLiteral("0123456789ABCDEFGHJWX");
    for (const int lang : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        qvtest::InterfaceLanguage shown(lang);
        for (const int width : {1100, 760}) {
            for (qint64 tradeType : {0, 2, 3}) {
                SCOPED_TRACE(testing::Message() << "language " << lang << ", width " << width << ", market " << tradeType);
                QJsonArray rows;
                for (qsizetype i = 0; i < codes.size(); ++i)
                    rows.append(QJsonObject{{"entrustId", QString::number(i + 1)}, {"stockCode", "00700.HK"},
                                            {"stockName", "腾讯控股"}, {"entrustBs", "1"}, {"status", QString(codes[i])},
                                            {"statusDesc", "已报"}, {"entrustPrice", "370.000"}, {"entrustAmount", "100"},
                                            {"businessAmount", "0"}, {"entrustTypeNum", "0"}, {"entrustTime", "10:01:02"},
                                            {"date", "2026/12/08"}, {"queryParamStr", QString::number(i)}});
                QVOrderListView view(tradeType, tradeType, 12, false, {}, {});
                view.listData().setGate([](qint64) { return true; });
                view.resize(width, 400);
                view.listData().handleEnturstListData(numbersAnswer(rows));
                view.show();
                QCoreApplication::processEvents();
                ASSERT_EQ(view.numberOfRowsInTableGrid(view.orderTableGrid()), codes.size());
                const QVGridColumn* status = nullptr;
                for (const auto& c : *view.orderColumns())
                    if (c->identifier() == u"statusDesc")
                        status = c.get();
                ASSERT_NE(status, nullptr);
                const QFontMetricsF metrics(status->dataCell()->font());
                for (const QString& text : qv::ordercells::statusTexts())
                    // The cell draws its text 8 points in from either side.
                    EXPECT_GE(status->currentWidth() - 16 + 0.5, metrics.horizontalAdvance(text)) << text.toStdString();
            }
        }
    }
}

// The US list's 交易时段 column reads each session whole ("盘中+盘前盘后" was cut at the catalogue's 90).
TEST_F(OrderListNumbersTest, EverySessionReadsWholeInEachLanguage)
{
    for (const int lang : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        qvtest::InterfaceLanguage shown(lang);
        SCOPED_TRACE(testing::Message() << "language " << lang);
        QVOrderListView view(2, 2, 12, false, {}, {});
        const QVGridColumn* session = nullptr;
        for (const auto& c : *view.orderColumns())
            if (c->identifier() == u"beforeAndAfterSupport")
                session = c.get();
        ASSERT_NE(session, nullptr);
        const QFontMetricsF metrics(session->dataCell()->font());
        ASSERT_EQ(qv::ordercells::sessionTexts().size(), 3);
        for (const QString& text : qv::ordercells::sessionTexts())
            EXPECT_GE(session->currentWidth() - 16 + 0.5, metrics.horizontalAdvance(text)) << text.toStdString();
    }
}

// The quantity columns read a count of contracts whole in each language, at the widths the trade
// page gives the lists on a 1920- and a 1366-wide screen: the US list's option rows and the
// futures list ("10 contracts" in English was measured as "10张").
TEST_F(OrderListNumbersTest, EveryQuantityReadsWholeInEachLanguage)
{
    const struct {
        qint64 tradeType;
        const char* code;
        const char* dataType;
        const char* exchangeType;
    } markets[] = {{2, "AAPL261218C200000", "20003", "P"}, {3, "GCmain", "21012", "F"}, {0, "00700.HK", "10000", "K"}};
    for (const int lang : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
        qvtest::InterfaceLanguage shown(lang);
        for (const int width : {1100, 760}) {
            for (const auto& m : markets) {
                SCOPED_TRACE(testing::Message() << "language " << lang << ", width " << width << ", market " << m.tradeType);
                const char* counts[] = {"1", "10", "9999", "1234567"};
                QJsonArray orders, deals;
                for (int i = 0; i < 4; ++i) {
                    const QJsonObject row{{"entrustId", QString::number(i + 1)}, {"stockCode", m.code},
                                          {"stockName", "x"}, {"dataType", m.dataType}, {"exchangeType", m.exchangeType},
                                          {"entrustBs", "1"}, {"status", "2"}, {"statusDesc", "已报"},
                                          {"entrustPrice", "20.00"}, {"entrustAmount", counts[i]},
                                          {"businessAmount", counts[i]}, {"businessPrice", "20.00"},
                                          {"businessBalance", "20.00"}, {"entrustTypeNum", "0"},
                                          {"entrustTime", "10:01:02"}, {"businessTime", "10:01:02"},
                                          {"date", "2026/12/08"}, {"queryParamStr", QString::number(i)}};
                    orders.append(row);
                    deals.append(row);
                }
                QVOrderListView view(m.tradeType, m.tradeType, 12, false, {}, {});
                view.listData().setGate([](qint64) { return true; });
                view.resize(width, 400);
                view.listData().handleEnturstListData(numbersAnswer(orders));
                view.listData().handleDeliverListData(numbersAnswer(deals));
                view.show();
                QCoreApplication::processEvents();
                ASSERT_EQ(view.numberOfRowsInTableGrid(view.orderTableGrid()), 4);
                for (const auto& columns : {view.orderColumns(), view.dealColumns()})
                    for (const auto& c : *columns) {
                        if (c->identifier() != u"entrustAmount" && c->identifier() != u"businessAmount")
                            continue;
                        const QFontMetricsF metrics(c->dataCell()->font());
                        for (const char* count : counts) {
                            UserTradeModel row;
                            row.setStockCode(QString::fromLatin1(m.code));
                            row.setDataType(QString::fromLatin1(m.dataType));
                            row.setExchangeType(QString::fromLatin1(m.exchangeType));
                            const QString text = qv::ordercells::quantityText(row, QString::fromLatin1(count));
                            // The cell draws its text 8 points in from either side.
                            EXPECT_GE(c->currentWidth() - 16 + 0.5, metrics.horizontalAdvance(text))
                                << c->identifier().toStdString() << " " << text.toStdString();
                        }
                    }
            }
        }
    }
}

TEST_F(OrderListNumbersTest, FuturesPricesTakeTheIndexWidthAndTheDefaultsStayOtherwise)
{
    // Futures are priced like an index (five digits); their price column is a plain one.
    QVOrderListView futures(3, 3, 12, false, {}, {});
    expectTradeNumbersFit(*futures.orderColumns(), 3, "futures");
    // Columns of no fixed form keep the catalogue's widths, or take their title's where that is
    // wider (the deal grid's 方向 and 对手经纪 were cut to "…").
    using qv::OrderColumnModel;
    QVOrderListView hk(0, 0, 12, false, {}, {});
    for (const auto grid : {OrderColumnModel::Grid::Orders, OrderColumnModel::Grid::Deals}) {
        const QList<OrderColumnModel::Column> defaults = OrderColumnModel::defaultColumns(grid, 0);
        const auto& columns = grid == OrderColumnModel::Grid::Orders ? *hk.orderColumns() : *hk.dealColumns();
        ASSERT_EQ(qsizetype(columns.size()), defaults.size());
        for (size_t i = 0; i < columns.size(); ++i) {
            const auto& c = columns.at(i);
            const double titled = std::max<double>(defaults.at(qsizetype(i)).width, qv::headerTitleWidth(*c));
            // (The order type and side columns fit their longest names.)
            if (qv::tradeColumnPatterns(c->identifier(), 0).isEmpty() && c->identifier() != u"entrustType"
                && c->identifier() != u"entrustBs")
                EXPECT_EQ(c->currentWidth(), titled) << c->identifier().toStdString();
            else
                EXPECT_GE(c->currentWidth(), titled) << c->identifier().toStdString();
        }
    }
    for (const auto& c : *hk.dealColumns())
        if (c->identifier() == u"entrustBs")
            EXPECT_GT(c->currentWidth(), 45) << "方向 whole";
    // The order type column fits the longest type name (增强限价单 was cut at 90 points).
    for (const auto& c : *hk.orderColumns())
        if (c->identifier() == u"entrustType")
            EXPECT_GE(c->currentWidth(), qv::textColumnWidth(*c, qv::ordercells::orderTypeTexts(0)));
}

TEST_F(OrderListNumbersTest, AColumnTheUserResizedKeepsItsWidth)
{
    using qv::OrderColumnModel;
    QList<OrderColumnModel::Column> orders = OrderColumnModel::defaultColumns(OrderColumnModel::Grid::Orders, 2);
    QList<OrderColumnModel::Column> deals = OrderColumnModel::defaultColumns(OrderColumnModel::Grid::Deals, 2);
    // The user narrowed the quantity (a little below its widest value's width) and widened the
    // deal price.
    const double quantityFit = qv::numberColumnWidth(qv::tradeColumnPatterns(QStringLiteral("entrustAmount"), 2), numbersListFont(), 8);
    const int narrowed = int(quantityFit) - 6;
    for (auto& c : orders)
        if (c.identifier == u"entrustAmount")
            c.width = narrowed;
    for (auto& c : deals)
        if (c.identifier == u"businessPrice")
            c.width = 180;
    QVOrderListView view(2, 2, 12, false, {OrderColumnModel::layoutOf(orders), OrderColumnModel::layoutOf(deals)}, {});
    for (const auto& c : *view.orderColumns())
        if (c->identifier() == u"entrustAmount")
            EXPECT_EQ(c->currentWidth(), narrowed);
    for (const auto& c : *view.dealColumns()) {
        if (c->identifier() == u"businessPrice")
            EXPECT_EQ(c->currentWidth(), 180);
        if (c->identifier() == u"businessBalance") // left at its default: widened
            EXPECT_GT(c->currentWidth(), 70);
    }
    // Narrowed, the widest quantity still shows whole: a smaller font step.
    view.listData().setGate([](qint64) { return true; });
    view.resize(2400, 400);
    view.listData().handleEnturstListData(numbersAnswer(widestOrderRows(2)));
    view.show();
    QCoreApplication::processEvents();
    view.grab();
    EXPECT_EQ(view.orderTableGrid()->elidedNumbersInLastPaint(), 0);
}

// A panel's layout keeps the widths the list widened its columns to for the titles of the language
// it was saved in: opened in another language, each title and value still reads whole, and a
// column the user widened keeps its width.
TEST_F(OrderListNumbersTest, ALayoutSavedInOneLanguageShowsTheTitlesOfAnotherWhole)
{
    const struct {
        int saved;
        int shown;
    } languages[] = {{QVLocalizer::SimplifiedChinese, QVLocalizer::English},
                     {QVLocalizer::TraditionalChinese, QVLocalizer::English},
                     {QVLocalizer::English, QVLocalizer::SimplifiedChinese}};
    for (const auto& l : languages) {
        for (qint64 tradeType : {0, 2}) {
            SCOPED_TRACE(testing::Message() << "saved in " << l.saved << ", shown in " << l.shown << ", market " << tradeType);
            QVariantList layout;
            {
                qvtest::InterfaceLanguage saved(l.saved);
                QVOrderListView view(tradeType, tradeType, 12, false, {}, {});
                for (QVTableGrid* grid : {view.orderTableGrid(), view.transactionTableGrid()}) {
                    QStringList ids, widths;
                    for (const auto& c : *grid->gridColumns()) {
                        ids << c->identifier();
                        // The user widened the order time.
                        const bool user = c->identifier() == u"entrustTime";
                        widths << QString::number(user ? 180 : view.recordedWidth(grid, *c));
                    }
                    layout << QVariant(QVariantList{ids, widths});
                }
            }
            qvtest::InterfaceLanguage shown(l.shown);
            QVOrderListView view(tradeType, tradeType, 12, false, layout, {});
            view.listData().setGate([](qint64) { return true; });
            view.resize(2400, 400);
            view.listData().handleEnturstListData(numbersAnswer(widestOrderRows(tradeType)));
            view.listData().handleDeliverListData(numbersAnswer(widestDealRows(tradeType)));
            view.show();
            QCoreApplication::processEvents();
            for (QVTableGrid* grid : {view.orderTableGrid(), view.transactionTableGrid()})
                for (const auto& c : *grid->gridColumns()) {
                    if (c->identifier() == u"entrustTime") {
                        EXPECT_EQ(c->currentWidth(), 180) << "the width the user gave";
                        continue;
                    }
                    EXPECT_GE(c->currentWidth() + 0.5, qv::headerTitleWidth(*c))
                        << c->identifier().toStdString() << " \"" << c->title().toStdString() << "\" is cut";
                }
            view.grab();
            EXPECT_EQ(view.orderTableGrid()->elidedNumbersInLastPaint(), 0);
            EXPECT_EQ(view.transactionTableGrid()->elidedNumbersInLastPaint(), 0);
        }
    }
}

TEST_F(OrderListNumbersTest, TheHistoryPageShowsTheWidestValuesWhole)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
        for (qint64 tradeType : {0, 1, 2}) {
            std::unique_ptr<QVHistoryOrderListVC> page(
                QVHistoryOrderListVC::creatHistoryOrderWithMarketType(tradeType, tradeType, false, {}));
            page->setTodayProvider([] { return QDate(2026, 12, 17); });
            page->setDataSetUp([](qv::HistoryOrderData& data) {
                data.setGate([](qint64) { return true; });
                data.setHttpSend([](const QString&, const QVariantMap&, auto) {});
                data.setFuturesSend([](int, int, int, const QString&, const QString&) {});
            });
            page->viewDidLoad();
            page->resize(2600, 500);
            page->data().handleEntrustAnswer(numbersAnswer(widestOrderRows(tradeType)), false);
            page->data().handleDeliverAnswer(numbersAnswer(widestDealRows(tradeType)));
            expectTradeNumbersFit(*page->orderTableGrid()->gridColumns(), tradeType, "history orders", qv::TradeGrid::HistoryOrders);
            expectTradeNumbersFit(*page->transactionTableGrid()->gridColumns(), tradeType, "history deals", qv::TradeGrid::HistoryDeals);
            page->show();
            QCoreApplication::processEvents();
            page->grab();
            ASSERT_GE(page->data().entrustList().size(), 2) << "market " << tradeType;
            ASSERT_GE(page->data().deliverList().size(), 2) << "market " << tradeType;
            EXPECT_EQ(page->orderTableGrid()->elidedNumbersInLastPaint(), 0) << "skin " << skin << " market " << tradeType;
            EXPECT_EQ(page->transactionTableGrid()->elidedNumbersInLastPaint(), 0) << "skin " << skin << " market " << tradeType;
        }
    }
}

TEST_F(OrderListNumbersTest, TheHistoryPageShowsCodesNamesAndStatesWhole)
{
    QJsonArray orders;
    orders.append(QJsonObject{{"entrustId", "1"}, {"stockCode", "02318.HK"}, {"stockName", "国企指数期货主连(2701)"},
                              {"entrustBs", "2"}, {"status", "5"}, {"statusDesc", "部分撤销"}, {"entrustPrice", "6105.000"},
                              {"entrustAmount", "5"}, {"businessAmount", "2"}, {"businessPrice", "6105.000"},
                              {"entrustTypeNum", "0"}, {"entrustTime", "10:01:02"}, {"date", "2026/12/08"},
                              {"queryParamStr", "1"}, {"originalEntrustTime", qint64(1765218518)}});
    QJsonArray deals;
    deals.append(QJsonObject{{"entrustId", "1"}, {"stockCode", "02318.HK"}, {"stockName", "小型恒指期货主连(2701)"},
                             {"entrustBs", "1"}, {"businessPrice", "6105.000"}, {"businessAmount", "2"},
                             {"businessBalance", "12210.00"}, {"businessTime", "09:31:00"}, {"date", "2026/12/08"},
                             {"queryParamStr", "1"}, {"fareList", QJsonArray{QJsonObject{{"fareType", "0"}, {"fare", "8.88"}}}}});
    std::unique_ptr<QVHistoryOrderListVC> page(QVHistoryOrderListVC::creatHistoryOrderWithMarketType(0, 0, false, {}));
    page->setTodayProvider([] { return QDate(2026, 12, 17); });
    page->setDataSetUp([](qv::HistoryOrderData& data) {
        data.setGate([](qint64) { return true; });
        data.setHttpSend([](const QString&, const QVariantMap&, auto) {});
        data.setFuturesSend([](int, int, int, const QString&, const QString&) {});
    });
    page->viewDidLoad();
    page->resize(1400, 500);
    page->data().handleEntrustAnswer(numbersAnswer(orders), false);
    page->data().handleDeliverAnswer(numbersAnswer(deals));
    const auto widthOf = [](const QString& id, const QVGridColumnArray& columns) {
        for (const auto& c : columns)
            if (c->identifier() == id)
                return c->currentWidth();
        return 0.0;
    };
    const QFontMetricsF metrics(numbersListFont());
    const auto needs = [&](const QString& text) { return metrics.horizontalAdvance(text) + 16; };
    const QVGridColumnArray& orderColumns = *page->orderTableGrid()->gridColumns();
    const QVGridColumnArray& dealColumns = *page->transactionTableGrid()->gridColumns();
    EXPECT_GE(widthOf(QStringLiteral("statusDesc"), orderColumns) + 0.5, needs(QStringLiteral("部分撤销")));
    EXPECT_GE(widthOf(QStringLiteral("stockName"), orderColumns) + 0.5, needs(QStringLiteral("国企指数期货主连(2701)")));
    EXPECT_GE(widthOf(QStringLiteral("stockName"), dealColumns) + 0.5, needs(QStringLiteral("小型恒指期货主连(2701)")));

    // A column the user narrowed keeps its width when more rows come.
    for (const auto& c : orderColumns)
        if (c->identifier() == u"stockName")
            c->setCurrentWidth(90);
    page->data().handleEntrustAnswer(numbersAnswer(orders), false);
    EXPECT_EQ(widthOf(QStringLiteral("stockName"), orderColumns), 90);
}

// The lists name a firm as the ticket does: in the interface language from the security master,
// whether the row's code carries its market's suffix or only its exchange letter; a name the
// master lacks, or an option's, stays as the server wrote it.
TEST(TradeListNames, OrdersDealsHistoryAndPositionsNameTheFirmInTheInterfaceLanguage)
{
    int language = 2;
    const qvtest::NamedSecurities names({{"00700.HK", "晔棹控股", "曄棹控股", "YEZHAO HOLDINGS"}, {"600519.SH", "卡德拉", "卡德拉", "CALDRA"}},
                                        [&] { return language; });

    const struct {
        const char* code;
        const char* exchange;
        const char* served;
        int language;
        const char* shown;
    } cases[] = {
        {"00700", "K", "晔棹控股", 2, "YEZHAO HOLDINGS"}, {"00700.HK", "K", "晔棹控股", 2, "YEZHAO HOLDINGS"},
        {"00700", "K", "晔棹控股", 1, "曄棹控股"},        {"00700", "K", "晔棹控股", 0, "晔棹控股"},
        {"600519", "t", "卡德拉", 2, "CALDRA"},           {"600519", "v", "卡德拉", 2, "卡德拉"},
        {"09988", "K", "某某集团", 2, "某某集团"},
    };
    for (const auto& c : cases) {
        language = c.language;
        UserTradeModel order;
        order.setStockCode(QString::fromUtf8(c.code));
        order.setExchangeType(QString::fromUtf8(c.exchange));
        order.setStockName(QString::fromUtf8(c.served));
        const QString shown = QString::fromUtf8(c.shown);
        EXPECT_EQ(qv::ordercells::orderCell(order, QStringLiteral("stockName"), 0).text, shown) << c.code << " " << c.language;
        EXPECT_EQ(qv::ordercells::dealCell(order, QStringLiteral("stockName"), 0, 0).text, shown) << c.code;
        QVPositionModel position;
        position.setStockCode(QString::fromUtf8(c.code));
        position.setExchangeType(QString::fromUtf8(c.exchange));
        position.setStockName(QString::fromUtf8(c.served));
        EXPECT_EQ(qv::positions::cell(position, QStringLiteral("stockName"), {}).text, shown) << c.code;
    }
}

// An option's order and deal rows write its code as the positions do, readable and the same in
// every language ("AAPL 270115 C 185.00", not its name again), and its name in the interface
// language; a code of no option form lets the name stand for it.
TEST(TradeListNames, AnOptionsRowsWriteItsCodeAsThePositionsDoAndItsNameInTheLanguage)
{
    int language = 2;
    const qvtest::NamedSecurities names(
        {{"AAPL270115C185000", "卡德拉 270115 185.00 购", "卡德拉 270115 185.00 購", "AAPL 270115 185.00 CALL"},
         {"OPTX", "某期权", "某期權", "SOME OPTION"}},
        [&] { return language; });
    const struct {
        const char* code;
        int language;
        const char* codeShown;
        const char* nameShown;
    } cases[] = {
        {"AAPL270115C185000", 2, "AAPL 270115 C 185.00", "AAPL 270115 185.00 CALL"},
        {"AAPL270115C185000", 1, "AAPL 270115 C 185.00", "卡德拉 270115 185.00 購"},
        {"AAPL270115C185000", 0, "AAPL 270115 C 185.00", "卡德拉 270115 185.00 购"},
        {"OPTX", 2, "SOME OPTION", "SOME OPTION"},
        {"OPTX", 1, "某期權", "某期權"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " / " + std::to_string(c.language));
        language = c.language;
        UserTradeModel option;
        option.setStockCode(QString::fromLatin1(c.code));
        option.setExchangeType(QStringLiteral("P"));
        option.setDataType(QStringLiteral("20003"));
        option.setStockName(QString::fromUtf8(c.code == std::string("OPTX") ? "某期权" : "卡德拉 270115 185.00 购"));
        const QString code = QString::fromUtf8(c.codeShown), name = QString::fromUtf8(c.nameShown);
        EXPECT_EQ(qv::ordercells::orderCell(option, QStringLiteral("stockCode"), 2).text, code);
        EXPECT_EQ(qv::ordercells::dealCell(option, QStringLiteral("stockCode"), 0, 2).text, code);
        EXPECT_EQ(qv::ordercells::orderCell(option, QStringLiteral("stockName"), 2).text, name);
        EXPECT_EQ(qv::ordercells::dealCell(option, QStringLiteral("stockName"), 0, 2).text, name);
    }
}

// A price reads in one form in the order, deal and history lists and in the positions beside them:
// the server's decimals grouped by thousands; a futures price as the server writes it, as its
// position does.
TEST(TradeListPrices, OrdersDealsAndHistoryGroupPricesAsThePositionsDo)
{
    const struct {
        const char* served;
        int tradeType;
        const char* shown;
    } cases[] = {
        {"1700.00", 1, "1,700.00"},   {"1695.45", 1, "1,695.45"}, {"12.35", 1, "12.35"},
        {"1234.500", 0, "1,234.500"}, {"369.400", 0, "369.400"},  {"189.40", 2, "189.40"},
        {"2450.10", 2, "2,450.10"},   {"6135", 3, "6135"},        {"1,700.00", 1, "1,700.00"},
    };
    for (const auto& c : cases) {
        const QString served = QString::fromUtf8(c.served), shown = QString::fromUtf8(c.shown);
        UserTradeModel row;
        row.setStockCode(QStringLiteral("600519.SH"));
        row.setEntrustTypeNum(QStringLiteral("0"));
        row.setEntrustPrice(served);
        row.setBusinessPrice(served);
        row.setBusinessAmount(QStringLiteral("100"));
        const qint64 t = c.tradeType;
        EXPECT_EQ(qv::ordercells::orderCell(row, QStringLiteral("entrustPrice"), t).text, shown) << c.served;
        EXPECT_EQ(qv::ordercells::orderCell(row, QStringLiteral("businessPrice"), t).text, shown) << c.served;
        EXPECT_EQ(qv::ordercells::dealCell(row, QStringLiteral("businessPrice"), 0, t).text, shown) << c.served;
        EXPECT_EQ(qv::historycells::orderCell(row, QStringLiteral("entrustPrice"), t, QDate(2026, 12, 8)).text, shown)
            << c.served;
        EXPECT_TRUE(qv::historycells::orderCell(row, QStringLiteral("businessAmount"), t, QDate(2026, 12, 8))
                        .text.endsWith(u'@' + shown))
            << c.served;
        EXPECT_EQ(qv::historycells::dealCell(row, QStringLiteral("businessPrice"), t).text, shown) << c.served;
    }
    // The A-share position beside them writes its price the same way.
    QVPositionModel position;
    position.setLastPrice(QStringLiteral("1695.11"));
    qv::positions::CellContext ashare;
    ashare.tradeType = 1;
    EXPECT_EQ(qv::positions::cell(position, QStringLiteral("lastPrice"), ashare).text, QStringLiteral("1,695.11"));
}

// A futures order's or fill's price reads in its contract's decimals wherever a row writes it (the
// order, deal and history lists, the orders a condition placed and the triggered condition's
// price), as the ticket and the condition's trigger texts do, whatever decimals the server wrote.
TEST(TradeListPrices, FuturesPricesReadInTheirContractsDecimals)
{
    const struct {
        const char* code;
        const char* dataType;
        const char* served;
        const char* shown;
    } cases[] = {
        // A whole-point Hong Kong index future.
        {"HHImain", "10009", "6135", "6135"},
        {"HHImain", "10009", "6135.000", "6135"},
        {"HHI2612", "10009", "6135.0", "6135"},
        // Gold: one decimal.
        {"GCmain", "21012", "2040", "2040.0"},
        {"GC2612", "21012", "2040.2", "2040.2"},
        {"GCmain", "21012", "2040.20", "2040.2"},
        // The Nikkei contract: whole points above ten thousand, no grouping.
        {"NKmain", "40003", "33420", "33420"},
        {"NKmain", "40003", "33420.00", "33420"},
        // An average of fills between two ticks keeps its digits.
        {"HHImain", "10009", "6135.5", "6135.5"},
        {"GCmain", "21012", "2040.15", "2040.15"},
        // A contract the program does not know stays as the server wrote it.
        {"XYZ2612", "", "2040", "2040"},
        {"XYZ2612", "", "2040.25", "2040.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.served);
        const QString served = QString::fromUtf8(c.served), shown = QString::fromUtf8(c.shown);
        UserTradeModel row;
        row.setStockCode(QString::fromUtf8(c.code));
        row.setDataType(QString::fromUtf8(c.dataType));
        row.setExchangeType(QStringLiteral("F"));
        row.setEntrustTypeNum(QStringLiteral("0"));
        row.setEntrustPrice(served);
        row.setBusinessPrice(served);
        row.setBusinessAmount(QStringLiteral("2"));
        EXPECT_EQ(qv::ordercells::orderCell(row, QStringLiteral("entrustPrice"), 3).text, shown);
        EXPECT_EQ(qv::ordercells::orderCell(row, QStringLiteral("businessPrice"), 3).text, shown);
        EXPECT_EQ(qv::ordercells::dealCell(row, QStringLiteral("businessPrice"), 0, 3).text, shown);
        EXPECT_EQ(qv::historycells::orderCell(row, QStringLiteral("entrustPrice"), 3, QDate(2026, 12, 8)).text, shown);
        EXPECT_TRUE(qv::historycells::orderCell(row, QStringLiteral("businessAmount"), 3, QDate(2026, 12, 8))
                        .text.endsWith(u'@' + shown))
            << qv::historycells::orderCell(row, QStringLiteral("businessAmount"), 3, QDate(2026, 12, 8)).text.toStdString();
        EXPECT_EQ(qv::historycells::dealCell(row, QStringLiteral("businessPrice"), 3).text, shown);
        // The order a condition placed, in the condition list's lower grid.
        qv::condlist::TextContext list;
        list.tradeType = 3;
        EXPECT_EQ(qv::condlist::lowerCell(row, QStringLiteral("entrustPrice"), list).text, shown);
        EXPECT_EQ(qv::condlist::lowerCell(row, QStringLiteral("businessPrice"), list).text, shown);
        // The triggered condition's own row: the price it placed at.
        CondOrder triggered;
        triggered.set_securitycode(c.code);
        triggered.set_datatype(c.dataType);
        triggered.set_exchangetype("F");
        triggered.set_condtype("1");
        triggered.set_status(2);
        triggered.set_condpricetype(1);
        triggered.set_realentrustprice(c.served);
        EXPECT_EQ(qv::condlist::entrustPriceText(triggered).text, shown);
    }
    // Words stay words.
    UserTradeModel market;
    market.setStockCode(QStringLiteral("GCmain"));
    market.setDataType(QStringLiteral("21012"));
    qv::condlist::TextContext list;
    list.tradeType = 3;
    EXPECT_EQ(qv::condlist::lowerCell(market, QStringLiteral("businessPrice"), list).text, QStringLiteral("--"));
    EXPECT_EQ(qv::ordercells::priceText(market, QStringLiteral("--"), 3), QStringLiteral("--"));
}
