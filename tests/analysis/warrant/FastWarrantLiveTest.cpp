// The stock page's related-warrants tab against the back end: 00700.HK's derivatives listed by
// change % on the server with the underlying line, the visible rows refreshed on the bar's next
// refresh, and the call and put boxes unticked leaving only CBBCs and inline warrants, every
// request within its budget.
#include "analysis/model/warrant/QVFastWarrantPanelModel.h"
#include "analysis/warrant/fast/QVFastWarrantListVC.h"
#include "analysis/warrant/fast/QVFastWarrantVC.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVDataTimeOutView.h"
#include "ui/controls/QVLabel.h"

#include <QCheckBox>
#include <QTest>

namespace {

using membertest::waitFor;

class FastWarrantLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        connectSockets(QStringLiteral("sid-fastwarrant"));
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
    }
    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        EXPECT_TRUE(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toObject().isEmpty());
        membertest::BackendFixture::TearDown();
    }
};

} // namespace

TEST_F(FastWarrantLive, TencentsDerivativesByChangeRefreshedAndNarrowedByType)
{
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    QVFastWarrantVC panel;
    panel.resize(1300, 420);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QVFastWarrantPanelModel& model = panel.model();
    panel.setStockItem(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    ASSERT_TRUE(waitFor([&] { return !model.modelsMrr().isEmpty(); }, 15000));
    EXPECT_FALSE(panel.dataTimeOutView() && panel.dataTimeOutView()->isVisible());
    EXPECT_EQ(panel.underlyingStockValueTextField()->text(), u"腾讯控股(00700.HK)");
    ASSERT_TRUE(model.underlyingStock());
    EXPECT_EQ(model.underlyingStock()->securityCode(), u"00700.HK");

    // Change % descending (a warrant listed today shows none), every row one of the underlying's
    // derivatives.
    QSet<QString> kinds;
    double previous = 1e9;
    for (const auto& row : model.modelsMrr()) {
        const QVStockModel& w = *row->stockModel();
        SCOPED_TRACE(w.securityCode().toStdString());
        EXPECT_EQ(w.textForKey(QStringLiteral("relatedSecurityCode")), u"00700.HK");
        EXPECT_FALSE(w.name().isEmpty());
        kinds.insert(w.warrantType());
        if (w.textForKey(QStringLiteral("isTodayListing")) == u"1") {
            EXPECT_EQ(w.highAndLowLimited(), u"0");
            continue;
        }
        const double change = w.highAndLowLimited().toDouble();
        EXPECT_LE(change, previous + 1e-9);
        previous = change;
    }
    EXPECT_TRUE(kinds.contains(QStringLiteral("1")) && kinds.contains(QStringLiteral("3"))) << kinds.values().join(u',').toStdString();
    EXPECT_EQ(model.pbOffset(), QString::number(model.modelsMrr().size()));

    // The bar's next refresh asks for the rows on screen.
    clearRequests();
    panel.setStockItem(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000")));
    ASSERT_TRUE(waitFor([&] { return requests(71).size() == 1; }, 15000));
    EXPECT_EQ(requests(70).size(), 0);

    // Calls and puts unticked: only CBBCs and inline warrants are listed again.
    QTest::mouseClick(panel.typeButton(QVFastWarrantPanelModel::Call), Qt::LeftButton);
    QTest::mouseClick(panel.typeButton(QVFastWarrantPanelModel::Put), Qt::LeftButton);
    const auto onlyCbbcs = [&] {
        if (model.modelsMrr().isEmpty())
            return false;
        for (const auto& row : model.modelsMrr()) {
            const QString type = row->stockModel()->warrantType();
            if (type == u"1" || type == u"2")
                return false;
        }
        return true;
    };
    ASSERT_TRUE(waitFor(onlyCbbcs, 15000));
    EXPECT_EQ(panel.tableVc()->model().dataArrM(), model.modelsMrr());
    QTest::qWait(50);
    qvtest::saveShot(panel, QStringLiteral("fast-warrant-live.png"));
}

TEST_F(FastWarrantLive, ADelayedQuoteUserGetsOnePageWithTheFirstRowsInRealTime)
{
    UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("BMP");
    QVFastWarrantVC panel;
    panel.resize(1300, 420);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QVFastWarrantPanelModel& model = panel.model();
    panel.setStockItem(QVStockItem::itemWithCode(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10001")));
    // The page arrives, then every row is refreshed once with the real-time allowance.
    ASSERT_TRUE(waitFor([&] { return requests(71).size() == 1; }, 15000));
    ASSERT_FALSE(model.modelsMrr().isEmpty());
    const QJsonArray lists = requests(70);
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(model.pbOffset(), u"0") << "one page only";
    ASSERT_TRUE(waitFor([&] {
        return std::all_of(model.modelsMrr().cbegin(), model.modelsMrr().cend(),
                           [](const auto& row) { return row->stockModel()->isRealTime() == u"1"; });
    }, 15000)) << "fewer than 20 rows: all of them in real time";
    ASSERT_TRUE(model.underlyingStock());
    EXPECT_EQ(model.underlyingStock()->securityCode(), u"HSI.HK");
    EXPECT_EQ(model.underlyingStock()->dataType(), u"10001") << "the index, for the screener";

    // The bar's refresh and a scroll to the bottom ask for nothing more.
    panel.setStockItem(QVStockItem::itemWithCode(QStringLiteral("HSI.HK"), QStringLiteral("恒生指数"), QStringLiteral("10001")));
    panel.tableVc()->model().scrollDidEnd(0, 0, 0);
    membertest::settle(300);
    EXPECT_EQ(requests(70).size(), 1);
    EXPECT_EQ(requests(71).size(), 1);
}
