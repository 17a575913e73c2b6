// The warrant screener page against the back end: 00700.HK's call warrants
// sorted by effective leverage on the server, the visible rows quoted by 71 and updated by
// pushes, a plan saved over 145 and read back and loaded, in both skins with screenshots.
#include "analysis/warrant/QVWarrantStrategy.h"
#include "analysis/warrant/QVWarrantStrategyTableVC.h"
#include "core/base/QVLocalized.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/member_settings.pb.h"
#include "models/strategy/QVStrategyReqHandler.h"
#include "models/strategy/QVStrategyReqHandlerDelegate.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using membertest::waitFor;

// Keeps the codes in the order they were handed over, repeats included, so the last entry is the
// latest selection the panel reported. The int argument is ignored.
struct SelectedStocks : QVStrategyDelegate {
    QStringList codes;
    void tableViewSelectStockWithStock(const QVStockItem& stock, int) override { codes << stock.securityCode(); }
};

// The reply and its content are kept apart: an answer can arrive without a plan list, and a wait
// on the list alone would then run to its timeout instead of failing at once on the missing list.
struct PlanReader : QVStrategyReqHandlerDelegate {
    std::optional<QList<QVStrataryMyPlanModel>> plans;
    bool answered = false;
    void strategyReqDidRecvMyStrategyData(QVStrategyReqHandler*, const std::optional<QList<QVStrataryMyPlanModel>>& got) override
    {
        plans = got;
        answered = true;
    }
};

// The int parameter is a skin ID, so a test in this suite runs in full once for each skin listed
// at the end.
class WarrantScreenLive : public membertest::BackendFixture, public ::testing::WithParamInterface<int> {
protected:
    std::unique_ptr<httptest::FakeSession> session;

    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the sockets would be connected on a fixture that failed to start.
        if (HasFatalFailure())
            return;
        connectSockets(QStringLiteral("sid-warrant"));
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        // After the user model, which is the session source of its own once made.
        session = std::make_unique<httptest::FakeSession>(QStringLiteral("sid-warrant"));
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000148"); });
    }
    void TearDown() override
    {
        // Both checks look at the back end's record of this test, so they come before the base
        // TearDown. The second fails if the socket side received anything it had no handler for.
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        EXPECT_TRUE(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toObject().isEmpty());
        membertest::BackendFixture::TearDown();
        session.reset();
    }
    static QStringList rowCodes(QVWarrantStrategyTableModel& m)
    {
        QStringList out;
        for (const auto& r : m.dataArrM())
            out << r->stockModel()->securityCode();
        return out;
    }
};

} // namespace

TEST_P(WarrantScreenLive, CallWarrantsByLeverageLiveRowsAndAPlanThatRoundTrips)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(GetParam());
    QVWarrantStrategy panel;
    SelectedStocks centre;
    // A reference, not a copy: it grows as the panel calls the delegate, so each later look at its
    // last entry sees the newest selection.
    const QStringList& shown = centre.codes;
    panel.setDelegate(&centre);
    panel.resize(1280, 640);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QVWarrantStrategyTableModel& table = panel.warrantTableVC()->model();
    // Call warrants of 00700.HK.
    panel.configWithTypesArr({1, 0, 0, 0, 0});
    panel.searchViewSelectItem(QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")));
    ASSERT_EQ(panel.menuTopView()->selectedTypes(), QStringList{"1"});
    ASSERT_EQ(panel.stockModel().securityCode(), u"00700.HK");

    // Sorted by effective leverage, highest first, on the server.
    table.sortDescriptorsDidChange(QStringLiteral("leverage"), true);
    // The underlying of the first row is checked because rows of an earlier screening may still be
    // in the table. Prices and leverage are asked of the first five rows at most, since only
    // visible rows are quoted; with three rows, mid() gives just those three.
    const auto quoted = [&] {
        const auto rows = table.dataArrM();
        if (rows.size() < 3 || rows.first()->stockModel()->textForKey(QStringLiteral("relatedSecurityCode")) != u"00700.HK")
            return false;
        for (const auto& r : rows.mid(0, 5))
            if (r->stockModel()->leverage().isEmpty() || r->stockModel()->lastPrice().isEmpty())
                return false;
        return true;
    };
    ASSERT_TRUE(waitFor(quoted, 15000));
    // Starts above any real leverage so that the first row passes. Equal neighbours are allowed:
    // 12.5, 12.5, 9.8 passes, while 9.8 followed by 12.5 fails.
    double previous = 1e9;
    for (const auto& r : table.dataArrM()) {
        SCOPED_TRACE(r->stockModel()->securityCode().toStdString());
        EXPECT_EQ(r->stockModel()->warrantType(), u"1");
        EXPECT_EQ(r->stockModel()->textForKey(QStringLiteral("relatedSecurityCode")), u"00700.HK");
        const double leverage = r->stockModel()->leverage().toDouble();
        EXPECT_LE(leverage, previous + 1e-9);
        previous = leverage;
    }
    // The number in the label must equal the rows held by the table, so a count left over from
    // another screening fails here.
    EXPECT_EQ(panel.warrantCountLabel()->property("plainText").toString(),
              QVLocalizedString("共有%ld只衍生品满足筛选条件").replace(QStringLiteral("%ld"), QString::number(table.dataArrM().size())));
    // The centre's panel is told the selected first row of the latest screening, and a click.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), table.dataArrM().first()->stockModel()->securityCode());
    table.selectionDidChange({1});
    EXPECT_EQ(shown.last(), table.dataArrM().at(1)->stockModel()->securityCode());

    // A trade of a visible warrant reaches its row by push.
    const QString first = table.dataArrM().first()->stockModel()->securityCode();
    const double price = table.dataArrM().first()->stockModel()->lastPrice().toDouble();
    // Rounded to three decimals, so 0.052 becomes 0.063. The step is several times the 0.0015
    // tolerance used below, so the old price cannot pass for the pushed one.
    const double moved = std::round((price + 0.011) * 1000) / 1000;
    // Once the back end holds the row's statistics subscription (the page screened the index's
    // warrants first, so the rows' subscriptions change on the way).
    ASSERT_TRUE(waitFor([&] {
        const QJsonObject subs = backend.controlGet(QStringLiteral("/push/subscriptions"));
        for (const auto& c : subs.value(u"clients").toArray())
            if (c.toObject().value(u"topics").toObject().value(u"11").toArray().contains(QJsonValue(first)))
                return true;
        return false;
    }, 15000)) << first.toStdString();
    backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), first}, {QStringLiteral("price"), moved}});
    ASSERT_TRUE(waitFor([&] {
        // Looked up by code instead of row index, so the check still finds the warrant if the rows
        // have changed places.
        const auto row = table.dataCache().value(first);
        return row && std::abs(row->stockModel()->lastPrice().toDouble() - moved) < 0.0015;
    }, 15000)) << first.toStdString() << " row " << table.dataCache().value(first)->stockModel()->lastPrice().toStdString()
               << " market " << backend.controlGet(QStringLiteral("/market/quote?code=") + first).value(u"last").toDouble()
               << " moved " << moved << " price " << price;

    // The screen as a user sees it.
    QTest::qWait(50);
    // The skin ID in the file name keeps the second run from overwriting the first run's picture.
    const QImage shot = qvtest::saveShot(panel, QStringLiteral("warrant-screen-skin%1.png").arg(GetParam()));
    EXPECT_TRUE(qvtest::hasColor(shot, QRect(0, 40, 280, 300), skin.colorForName(QStringLiteral("kTheme_kmain_bg")), 8));

    // A condition, then the plan saved over 145 and read back over the plans' list.
    panel.menuView()->setConditionTfViewWithKey(QStringLiteral("lastPrice"), QStringLiteral("0.01"), QString());
    // Saving takes two clicks: this one only opens the naming step, where the button stays
    // disabled until a name is typed, and the next one sends the plan.
    panel.saveBtn()->click();
    ASSERT_TRUE(panel.planState().isNaming());
    EXPECT_FALSE(panel.saveBtn()->isEnabled());
    // The name differs per skin, so the search by name below cannot pick up the plan saved by the
    // other run.
    const QString name = QStringLiteral("w148 %1").arg(GetParam());
    QTest::keyClicks(panel.nominateTextField(), name);
    EXPECT_TRUE(panel.saveBtn()->isEnabled());
    bool jumped = false;
    // Set before the second click so that the callback cannot be missed. It marks the end of the
    // save, after which exactly one 145 request must have been made for both clicks.
    panel.setJumpMyStrategyPlanBlock([&](bool) { jumped = true; });
    panel.saveBtn()->click();
    ASSERT_TRUE(waitFor([&] { return jumped; }, 15000));
    EXPECT_FALSE(panel.planState().isNaming());
    EXPECT_EQ(requests(145).size(), 1);

    PlanReader reader;
    QVStrategyReqHandler handler;
    handler.setDelegate(&reader);
    handler.requestMyStrategyData(0, 200);
    ASSERT_TRUE(waitFor([&] { return reader.answered; }, 15000));
    ASSERT_TRUE(reader.plans);
    const auto saved = std::find_if(reader.plans->begin(), reader.plans->end(),
                                    [&](const QVStrataryMyPlanModel& p) { return p.name() == name; });
    // Gathered only for the failure message, to show which plans did come back.
    QStringList names;
    for (const auto& p : *reader.plans)
        names << p.name() + u'/' + QString::number(p.pickType());
    // Must be fatal, as the iterator is dereferenced from here on. It points into the reader's
    // list, so a further answer to the reader would invalidate it.
    ASSERT_NE(saved, reader.plans->end()) << names.join(u',').toStdString();
    EXPECT_EQ(saved->pickType(), 1);
    ASSERT_TRUE(saved->conditionDict());
    const QJsonObject record = *saved->conditionDict();
    // Pins the number of keys, so a condition added to or dropped from the saved record shows up
    // here.
    EXPECT_EQ(record.size(), 24);
    EXPECT_EQ(record.value(u"ZG").toString(), u"00700.HK");
    EXPECT_EQ(record.value(u"WT").toArray(), QJsonArray({"1"}));
    EXPECT_EQ(record.value(u"ZXJ").toArray().first().toString(), u"0.01");

    // Loaded into a fresh screen: the same record, and saving again updates that plan.
    // The data centre knows the underlying (the security master does in the program).
    auto known = std::make_shared<QVStockModel>();
    known->setSecurityCode(QStringLiteral("00700.HK"));
    known->setDataType(QStringLiteral("10000"));
    // Has to be registered before the plan is loaded, because the record names the underlying by
    // its bare code.
    QVDataCenter::shareInstance().setStock(known, QStringLiteral("00700.HK"));
    QVWarrantStrategy again;
    again.resize(1280, 640);
    again.setupWarrantStrategyPlanWithModel(*saved, true);
    // Packs the loaded screen's conditions again and compares the whole record, so a key that is
    // saved but not restored fails even though it is not checked by name above.
    EXPECT_EQ(again.menuView()->packageCloudSynParamWithStock(QVStockItem::itemWithItem<QVStockItem>(again.stockModel()),
                                                              again.menuTopView()->selectedTypes()),
              record);
    EXPECT_TRUE(again.planState().isNaming());
    EXPECT_EQ(again.nominateTextField()->text(), name);
    // The request carries the ID of the loaded plan, which is what makes a second save an update
    // and not a new plan.
    EXPECT_EQ(again.planState().saveRequest(name, record).id(), saved->planID().toStdString());
}

INSTANTIATE_TEST_SUITE_P(Skins, WarrantScreenLive,
                         ::testing::Values(QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID));
