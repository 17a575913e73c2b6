// The order ticket's code field as a search box, over a small security master: what the drop-down
// lists for typed text and for the history arrow, what choosing a row remembers and records, and
// what a change of the code text clears.
#include "tests/data/LocalStoreTestSupport.h"

#include "core/base/QVThreadHop.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "proto/stock_order.pb.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "trade/ticket/QVOrderTextFiledVC.h"
#include "trade/ticket/QVTicketServices.h"
#include "ui/search/QVSearchVC.h"
#include "ui/table/QVAlertRowColorTbView.h"
#include "ui/table/QVTableRowView.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QSemaphore>
#include <QThreadPool>
#include <QTest>

#include <memory>

namespace {

class TicketCodeSearch : public qvtest::LocalStoreTest {
protected:
    void SetUp() override
    {
        LocalStoreTest::SetUp();
        // Thirty Hong Kong codes starting "08": 26 shares and 4 futures; two A-shares.
        QList<MasterRow> rows;
        // (Names differ: the search keeps one row per name.)
        static QList<QByteArray> codes, names;
        codes.clear();
        names.clear();
        for (int i = 1; i <= 30; ++i) {
            codes << QByteArray::number(8000 + i).rightJustified(5, '0') + ".HK";
            names << "名称" + QByteArray::number(i);
        }
        for (int i = 0; i < 30; ++i)
            rows << MasterRow{codes.at(i).constData(), i % 7 == 3 ? "10010" : "10000", names.at(i).constData(),
                              names.at(i).constData(), names.at(i).constData(), "MINGCHENG", "MC", 100 - i};
        rows << MasterRow{"600519.SH", "30000", "贵州茅台", "KWEICHOW MOUTAI", "貴州茅台", "GUIZHOUMAOTAI", "GZMT", 800};
        writeMaster(rows);
        QVStockList::getAllStockMap(); // the code table, loaded at start in the program
        QVDataCenter::resetForTesting();
        QVPreferenceManager::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000001"); });
        QVTicketServices::resetForTesting();
        QVTicketServices::current().hasLoginStockAccount = [] { return true; };
        QVZHelper::Services services;
        services.hasLogin = [] { return true; };
        services.postSignedForm = [this](const QString&, const QString&, const QVariantMap& body,
                                         std::function<void(const QJsonValue&)>, std::function<void()>) {
            events << body.value(QStringLiteral("eventName")).toString();
        };
        QVZHelper::defaultHelper().setServices(services);
        UserModel::currentUser().setHkMarginStatus(QStringLiteral("1"));
        ticket.reset(QVBuyAndSellTradeVC::initWithPanelType(1, 0, false, 0));
    }
    void TearDown() override
    {
        ticket.reset();
        // Work still running on the pool (the search's warm-up) reads the security master the
        // base class removes; the loop turns while it ends.
        (void)QTest::qWaitFor([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; },
                        qvtest::deadlineMs(10000));
        qv::ThreadHop::waitForPool(*QThreadPool::globalInstance());
        QCoreApplication::processEvents();
        QVZHelper::resetForTesting();
        QVTicketServices::resetForTesting();
        UserModel::resetForTesting();
        QVDataCenter::resetForTesting();
        QVPreferenceManager::resetForTesting();
        LocalStoreTest::TearDown();
    }
    QLineEdit* codeField() const { return ticket->codeTextBox()->field(); }
    // Types into the code field and waits for the search of the whole text to come back.
    QStringList typeAndWait(const char* text)
    {
        QTest::keyClicks(codeField(), QString::fromUtf8(text));
        (void)QTest::qWaitFor([&] { return !ticket->searchRowCodes().isEmpty(); }, qvtest::deadlineMs(5000));
        return ticket->searchRowCodes();
    }
    QStringList history(const char* key) const
    {
        return QVPreferenceManager::getPreferenceValueByKey(QString::fromUtf8(key)).toStringList();
    }
    QStringList events;
    std::unique_ptr<QVBuyAndSellTradeVC> ticket;
};

TEST_F(TicketCodeSearch, TypedTextListsAtMostTwentyRowsOfTheMarketWithoutFutures)
{
    const QStringList rows = typeAndWait("080");
    EXPECT_EQ(rows.size(), 20) << rows.join(u' ').toStdString();
    for (const QString& code : rows) {
        EXPECT_TRUE(code.endsWith(u".HK")) << code.toStdString();
        const auto m = QVDataCenter::shareInstance().getStockWithStockCode(code);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->dataType(), QStringLiteral("10000")) << code.toStdString() << " is a future";
    }
    EXPECT_EQ(ticket->searchIndex(), -1);
}

// The window's painting waits on the application's shared thread pool (the raster engine fills
// large areas in pieces there): typing in the code field never leaves that pool's threads
// waiting on the window's thread. On two processors the pool has two threads; two keystrokes'
// searches each held one while asking the window's thread for the search context, a paint then
// waited on the pool, and the terminal froze with no list under the field.
TEST_F(TicketCodeSearch, TypingLeavesThePoolToTheWindowsPainting)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QTest::keyClicks(codeField(), QStringLiteral("080"));
    // This thread waits on the pool as a paint does.
    auto painted = std::make_shared<QSemaphore>();
    pool->start([painted] { painted->release(); });
    const bool ran = painted->tryAcquire(1, qvtest::deadlineMs(10000));
    pool->setMaxThreadCount(threads);
    ASSERT_TRUE(ran) << "the pool's only thread waits on this thread";
    (void)QTest::qWaitFor([&] { return ticket->searchRowCodes().size() == 20; }, qvtest::deadlineMs(10000));
    EXPECT_EQ(ticket->searchRowCodes().size(), 20) << ticket->searchRowCodes().join(u' ').toStdString();
}

// Choosing a row loads it, puts its code first in the market's history (at most ten) and records
// the search; a stored history of another kind is replaced.
TEST_F(TicketCodeSearch, ChoosingARowLoadsRemembersAndRecordsIt)
{
    QVPreferenceManager::setPreferenceValue(QStringLiteral("not a list"), QStringLiteral("QVPref_HKDealSearchCodeKey"));
    const QStringList rows = typeAndWait("0800");
    ASSERT_FALSE(rows.isEmpty());
    ticket->searchViewPopViewSelectedRowCell(ticket->searchVC(), 0);
    ASSERT_TRUE(ticket->stockItem());
    EXPECT_EQ(ticket->stockItem()->securityCode(), rows.first());
    EXPECT_EQ(ticket->codeTextBox()->stringValue(), rows.first().left(5));
    EXPECT_EQ(history("QVPref_HKDealSearchCodeKey"), QStringList{rows.first()});
    EXPECT_EQ(events, QStringList{QStringLiteral("search_stat")});
    EXPECT_TRUE(ticket->searchRowCodes().isEmpty());
    EXPECT_EQ(ticket->searchIndex(), -1);

    // A row outside the list chooses nothing and records nothing.
    ticket->searchViewPopViewSelectedRowCell(ticket->searchVC(), 5);
    EXPECT_EQ(events.size(), 1);
    EXPECT_EQ(history("QVPref_HKDealSearchCodeKey").size(), 1);
}

// The history arrow lists the remembered codes the security data knows, in their stored order; a
// Hong Kong grey-market limit order lists the grey-market codes, none while that trading is off.
TEST_F(TicketCodeSearch, TheHistoryArrowListsRememberedOrGreyMarketCodes)
{
    QVPreferenceManager::setPreferenceValue(
        QStringList{QStringLiteral("08005.HK"), QStringLiteral("NOSUCH.HK"), QStringLiteral("08001.HK")},
        QStringLiteral("QVPref_HKDealSearchCodeKey"));
    ticket->seachResult(true);
    EXPECT_EQ(ticket->searchRowCodes(), (QStringList{QStringLiteral("08005.HK"), QStringLiteral("08001.HK")}));
    EXPECT_EQ(history("QVPref_HKDealSearchCodeKey").size(), 3) << "unknown codes stay stored";

    QVClientConfig& config = QVClientConfig::shareClientConfig();
    const QStringList greyBefore = config.preIpoList();
    const int stateBefore = config.preIpoDealStatus();
    config.setPreIpoList({QStringLiteral("08010.HK")});
    config.setPreIpoDealStatus(1);
    ticket->selectRowChangeType(4); // 暗盘限价单
    ASSERT_EQ(ticket->entrustType(), qv::TicketRules::kGreyLimit);
    ticket->seachResult(true);
    EXPECT_EQ(ticket->searchRowCodes(), QStringList{QStringLiteral("08010.HK")});
    config.setPreIpoDealStatus(9);
    ticket->seachResult(true);
    EXPECT_TRUE(ticket->searchRowCodes().isEmpty());
    config.setPreIpoList(greyBefore);
    config.setPreIpoDealStatus(stateBefore);
}

// Typing on after a load keeps the order and its buying power; deleting a character clears both;
// emptying the field forgets the security and sets the session back to the extended one.
TEST_F(TicketCodeSearch, DeletingFromTheCodeClearsTheOrderAndItsBuyingPower)
{
    typeAndWait("08001");
    ticket->searchViewPopViewSelectedRowCell(ticket->searchVC(), 0);
    ASSERT_TRUE(ticket->stockItem());
    MaxAvailableAssetVo asset;
    asset.set_cashavailableamount("5000");
    asset.set_position("0");
    ticket->shortDealAmountCallBack(&asset, true);
    ASSERT_TRUE(ticket->maxAvailableAssetVo().has_value());
    ticket->numberTextBox()->setStringValue(QStringLiteral("100"));

    codeField()->end(false);
    QTest::keyClick(codeField(), Qt::Key_1);
    EXPECT_TRUE(ticket->maxAvailableAssetVo().has_value()) << "appending keeps the record";
    EXPECT_EQ(ticket->numberTextBox()->stringValue(), QStringLiteral("100"));

    QTest::keyClick(codeField(), Qt::Key_Backspace);
    EXPECT_FALSE(ticket->maxAvailableAssetVo().has_value()) << "deleting forgets the record";
    EXPECT_TRUE(ticket->numberTextBox()->stringValue().isEmpty());

    ticket->chooseSession(qv::TicketRules::kSessionRegular);
    codeField()->selectAll();
    QTest::keyClick(codeField(), Qt::Key_Backspace);
    EXPECT_FALSE(ticket->stockItem());
    EXPECT_EQ(ticket->sessionChoice(), qv::TicketRules::kSessionExtended);
}

} // namespace

namespace {

// The drop-down's rows light under the pointer (blue, white text) and go back to the list's
// ground with black text when it leaves; the chosen row stays lit.
TEST_F(TicketCodeSearch, TheRowUnderThePointerLightsAndTheChosenRowStaysLit)
{
    QVSearchVC list;
    list.resize(220, 120);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QVStockModel::ModelList rows;
    for (const char* code : {"08001.HK", "08002.HK", "08003.HK"})
        rows << QVDataCenter::shareInstance().getStockWithStockCode(QString::fromLatin1(code));
    list.setTempDataArray(rows);
    list.selectRow(0);
    QVTableView* table = list.dealCodeMenu();
    auto centre = [&](int row) { return table->visualRect(table->model()->index(row, 0)).center(); };
    auto lit = [&](int row) {
        return table->rowViewAtRow(row, true)->background() == QVSearchVC::highlightColor()
               && list.rowTextColor(row) == QColor(Qt::white);
    };
    auto plain = [&](int row) {
        return table->rowViewAtRow(row, true)->background() == QVSearchVC::backgroundColor()
               && list.rowTextColor(row) == QColor(Qt::black);
    };
    // The pointer moving over the rows (events straight to the list, whatever the screen's pointer).
    auto moveTo = [&](int row) {
        const QPoint p = centre(row);
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(table->viewport()->mapToGlobal(p)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(table->viewport(), &move);
    };
    moveTo(2);
    EXPECT_TRUE(lit(2));
    EXPECT_TRUE(plain(1));
    moveTo(1);
    EXPECT_TRUE(lit(1));
    EXPECT_TRUE(plain(2)) << "leaving a row restores it";
    moveTo(0);
    moveTo(2);
    EXPECT_TRUE(lit(2));
    EXPECT_TRUE(lit(0)) << "the chosen row keeps its light";
}

} // namespace
