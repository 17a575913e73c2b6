// The warrant screener page against the local back end: the first screen of the default index,
// then 00700.HK's warrants counted, its call/put and bull/bear shares in the bars, its quote in
// the header and moved by a trade's push, the bubble chart counting the same screen, and a plan
// saved and loaded back, every request within its budget.
#include "analysis/warrant/QVWarrantStrategy.h"
#include "analysis/warrant/QVWarrantStrategyTableVC.h"
#include "analysis/warrant/QVWarrantUpDownView.h"
#include "core/base/QVLocalized.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "models/strategy/QVStrategyReqHandler.h"
#include "models/strategy/QVStrategyReqHandlerDelegate.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVLabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace warrantlivetest {



// Records each code the page reports as its current underlying, whatever the type argument, so the
// test can check that 00700.HK reached the delegate.
struct Centre : QVStrategyDelegate {
    QStringList selected;
    void tableViewSelectStockWithStock(const QVStockItem& stock, int) override { selected << stock.securityCode(); }
};

// Keeps the last answer to a plan request. An empty optional means that nothing has arrived yet,
// while an empty list is a real answer, so the waits below can test has_value().
struct PlanList : QVStrategyReqHandlerDelegate {
    std::optional<QList<QVStrataryMyPlanModel>> plans;
    void strategyReqDidRecvMyStrategyData(QVStrategyReqHandler*, const std::optional<QList<QVStrataryMyPlanModel>>& got) override
    {
        plans = got;
    }
};

class WarrantStrategyLive : public membertest::BackendFixture {
protected:
    // Held by pointer because it is created only after the base SetUp and released after the base
    // TearDown.
    std::unique_ptr<httptest::FakeSession> session;
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function only. Without this check
        // the lines below would run against a fixture that is half built.
        if (HasFatalFailure())
            return;
        // The sockets and the FakeSession created below use the same session id; change both
        // together.
        connectSockets(QStringLiteral("sid-warrant-page"));
        UserModel::currentUser().marketPermission().hkPermission = QStringLiteral("LV2");
        session = std::make_unique<httptest::FakeSession>(QStringLiteral("sid-warrant-page"));
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000149"); });
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
    }
    void TearDown() override
    {
        // Both checks run before the base TearDown, while the back end can still be asked, and
        // after the test body, so they cover every request the test made.
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        EXPECT_TRUE(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toObject().isEmpty());
        membertest::BackendFixture::TearDown();
        session.reset();
    }
    // Reads the count from the label's dynamic property, not from its localized text, so the
    // result doesn't depend on the language. A property not yet set converts to 0.
    static qint64 shownCount(const QVWarrantStrategy& page)
    {
        return page.warrantCountLabel()->property("count").toLongLong();
    }
};

} // namespace warrantlivetest

using warrantlivetest::WarrantStrategyLive;

// One long test on purpose: the underlying chosen first is the one that is counted, quoted,
// traded, charted and saved by the later steps, so their order matters.
TEST_F(WarrantStrategyLive, AnUnderlyingsWarrantsRatiosQuoteAndAPlan)
{
    // Declared before the page and therefore destroyed after it, so the page's delegate pointer
    // stays valid for the page's whole life.
    warrantlivetest::Centre centre;
    QVWarrantStrategy page;
    page.setDelegate(&centre);
    page.resize(1280, 700);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(page.stockModel().securityCode(), u"HSI.HK");
    // Type 10056 is the screen and 10067 the ratio request. Waiting for both lets the default
    // index's start-up requests go out before the underlying changes.
    ASSERT_TRUE(membertest::waitFor([&] { return requests(10056).size() >= 1 && requests(10067).size() >= 1; }, 15000));

    // 00700.HK: its warrants, counted above the table.
    auto known = std::make_shared<QVStockModel>();
    known->setSecurityCode(QStringLiteral("00700.HK"));
    known->setDataType(QStringLiteral("10000"));
    known->setName(QStringLiteral("腾讯控股"));
    // Registered by code as well as handed to the page, because the plan loaded further down names
    // its underlying by code under "ZG".
    QVDataCenter::shareInstance().setStock(known, QStringLiteral("00700.HK"));
    page.searchViewSelectItem(*known);
    QVWarrantStrategyTableModel& table = page.warrantTableVC()->model();
    // The three parts must hold in the same poll: enough rows, a label that agrees with the
    // model's code list, and a first row of 00700.HK. The last part keeps leftover index rows from
    // ending the wait early.
    ASSERT_TRUE(membertest::waitFor([&] {
        return table.dataArrM().size() >= 3 && shownCount(page) == table.onlyCodesNamesArr().size()
            && table.dataArrM().first()->stockModel()->textForKey(QStringLiteral("relatedSecurityCode")) == u"00700.HK";
    }, 15000))
        << shownCount(page);
    // mid() stops at the end of the list, so with only three rows it checks three.
    for (const auto& r : table.dataArrM().mid(0, 5))
        EXPECT_EQ(r->stockModel()->textForKey(QStringLiteral("relatedSecurityCode")), u"00700.HK");
    EXPECT_EQ(page.warrantCountLabel()->property("plainText").toString(),
              QVLocalizedString("共有%ld只衍生品满足筛选条件").replace(QStringLiteral("%ld"), QString::number(shownCount(page))));

    // The shares of its warrants in the two bars: the two sides of a bar add up to 100 %.
    ASSERT_TRUE(membertest::waitFor([&] { return page.feed().rateResp() && !page.gouguModel().upCount().isEmpty(); }, 15000));
    // The shares are fractions of 1 kept as text, not percentages, which is why their sum is
    // compared with 1 and not with 100.
    const double up = page.gouguModel().upCount().toDouble(), down = page.gouguModel().downCount().toDouble();
    EXPECT_GT(up + down, 0.99);
    EXPECT_LT(up + down, 1.01);
    EXPECT_TRUE(page.gouguView()->upLabel()->text().endsWith(u'%'));
    // Widths are whole pixels, so the two parts may miss the full width by one through rounding.
    EXPECT_NEAR(page.gouguView()->upCountView()->width() + page.gouguView()->downCountView()->width(),
                page.gouguView()->width(), 1);

    // Its quote in the header, then a trade's push moves it.
    ASSERT_TRUE(membertest::waitFor([&] { return page.feed().orderedItem() && page.feed().stockEntity()
                                  && !page.feed().stockEntity()->lastPrice().isEmpty(); }, 15000));
    // The header is one string of three parts separated by single spaces, with the last price
    // first; section(u' ', 0, 0) takes that part here and in shownPrice.
    const QString header = page.menuTopView()->lastPriceValueLabel()->text();
    EXPECT_EQ(header.split(u' ').size(), 3) << header.toStdString();
    EXPECT_NEAR(header.section(u' ', 0, 0).toDouble(), page.feed().stockEntity()->lastPrice().toDouble(), 0.001);
    EXPECT_TRUE(centre.selected.contains(u"00700.HK"));
    // The simulated market trades on its own too: the header follows the pushes to the market's
    // last price, rewritten after the trade.
    const auto subscribed = [&] {
        const QJsonObject subs = backend.controlGet(QStringLiteral("/push/subscriptions"));
        for (const auto& c : subs.value(u"clients").toArray())
            if (c.toObject().value(u"topics").toObject().value(u"11").toArray().contains(QJsonValue(QStringLiteral("00700.HK"))))
                return true;
        return false;
    };
    ASSERT_TRUE(membertest::waitFor(subscribed, 15000)) << "the quote push of the underlying";
    // Taken before the trade from the same model whose date() is polled below, so a later date
    // shows that the header was rewritten since.
    const QDateTime before = page.feed().delayModel().now();
    // Rounding to three decimals removes binary residue from the sum: 0.1 + 0.2 gives
    // 0.30000000000000004, which becomes 300 / 1000 = 0.3.
    const double moved = std::round((header.section(u' ', 0, 0).toDouble() + 0.2) * 1000) / 1000;
    backend.control(QStringLiteral("/market/trade"), {{QStringLiteral("code"), QStringLiteral("00700.HK")},
                                                       {QStringLiteral("price"), moved}});
    const auto shownPrice = [&] { return page.menuTopView()->lastPriceValueLabel()->text().section(u' ', 0, 0).toDouble(); };
    const auto marketLast = [&] {
        return backend.controlGet(QStringLiteral("/market/quote?code=00700.HK")).value(u"last").toDouble();
    };
    // Compares with a market price fetched anew in each poll, because other trades may already
    // have replaced the price sent above. The limit of 0.0015 accepts a difference of 0.001 but
    // not of 0.002.
    ASSERT_TRUE(membertest::waitFor([&] {
        return page.feed().delayModel().date() > before && !page.feed().delayModel().isDelaying()
            && std::abs(shownPrice() - marketLast()) < 0.0015;
    }, 15000)) << page.menuTopView()->lastPriceValueLabel()->text().toStdString() << " market " << marketLast();
    qvtest::saveShot(page, QStringLiteral("warrant-screener-page.png"));

    // The bubble chart counts the same screen.
    const qint64 listed = shownCount(page);
    page.btnBubble()->click();
    ASSERT_TRUE(membertest::waitFor([&] { return page.bubbleChartVc()->resultCount() > 0; }, 15000));
    EXPECT_EQ(page.bubbleChartVc()->resultCount(), listed);
    page.btnTableList()->click();

    // A plan saved over 145 and loaded back into a fresh page.
    page.saveBtn()->click();
    ASSERT_TRUE(page.planState().isNaming());
    const QString name = QStringLiteral("w149 page");
    QTest::keyClicks(page.nominateTextField(), name);
    bool jumped = false;
    page.setJumpMyStrategyPlanBlock([&](bool) { jumped = true; });
    page.saveBtn()->click();
    ASSERT_TRUE(membertest::waitFor([&] { return jumped; }, 15000));
    EXPECT_FALSE(page.planState().isNaming());
    warrantlivetest::PlanList list;
    QVStrategyReqHandler handler;
    handler.setDelegate(&list);
    handler.requestMyStrategyData(0, 200);
    ASSERT_TRUE(membertest::waitFor([&] { return list.plans.has_value(); }, 15000));
    // Searched by name because the plan's id is not known to the test until this answer.
    const auto saved = std::find_if(list.plans->begin(), list.plans->end(),
                                    [&](const QVStrataryMyPlanModel& p) { return p.name() == name; });
    ASSERT_NE(saved, list.plans->end());
    ASSERT_TRUE(saved->conditionDict());
    EXPECT_EQ(saved->conditionDict()->value(u"ZG").toString(), u"00700.HK");
    EXPECT_EQ(saved->conditionDict()->value(u"WT").toArray(), QJsonArray({"1", "2", "3", "4"}));

    QVWarrantStrategy again;
    again.resize(1280, 700);
    again.show();
    // Clears the default types first. The page starts with the same four types as the plan, so
    // otherwise the check of selectedTypes() would pass even if loading had applied none.
    again.menuTopView()->setTypes({});
    again.setupWarrantStrategyPlanWithModel(*saved, true);
    EXPECT_EQ(again.stockModel().securityCode(), u"00700.HK");
    EXPECT_EQ(again.menuTopView()->selectedTypes(), (QStringList{"1", "2", "3", "4"}));
    EXPECT_TRUE(again.planState().isNaming());
    EXPECT_EQ(again.nominateTextField()->text(), name);
    ASSERT_TRUE(again.planState().editPlan());
    EXPECT_EQ(again.planState().editPlan()->planID(), saved->planID());

    // Saving the loaded plan under a new name updates it: still one plan of that id, renamed.
    const qsizetype plansBefore = list.plans->size();
    // Copied because saved points into list.plans, which the reset() below destroys; the size is
    // taken beforehand for the same reason.
    const QString planID = saved->planID();
    const QString renamed = QStringLiteral("w149 page b");
    again.nominateTextField()->setText(renamed);
    bool edited = false, jumpedAgain = false;
    again.setJumpMyStrategyPlanBlock([&](bool e) {
        edited = e;
        jumpedAgain = true;
    });
    again.saveBtn()->click();
    ASSERT_TRUE(membertest::waitFor([&] { return jumpedAgain; }, 15000));
    EXPECT_TRUE(edited) << "the centre hears that a plan was edited";
    EXPECT_FALSE(again.planState().editPlan()) << "a successful save forgets the edited plan";
    // Forgets the first answer. Otherwise the next wait would end at once and the checks would
    // read the old list.
    list.plans.reset();
    handler.requestMyStrategyData(0, 200);
    ASSERT_TRUE(membertest::waitFor([&] { return list.plans.has_value(); }, 15000));
    EXPECT_EQ(list.plans->size(), plansBefore);
    // This time the search goes by id, since the name is what should have changed. Together with
    // the equal size it shows an update and not a second plan.
    const auto updated = std::find_if(list.plans->begin(), list.plans->end(),
                                      [&](const QVStrataryMyPlanModel& p) { return p.planID() == planID; });
    ASSERT_NE(updated, list.plans->end());
    EXPECT_EQ(updated->name(), renamed);
}
