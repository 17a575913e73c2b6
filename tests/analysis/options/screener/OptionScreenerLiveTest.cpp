// The option screener against the back end: the first start's BABA chain with its underlying's
// price from the price line, the calls in the money at that price, an option plan saved over 145,
// found in the plan list and saved again from a fresh page as an update of the same plan, in
// both skins, within the request budget.
#include "analysis/options/chain/QVUsOptionChainVc.h"
#include "analysis/options/screener/QVUsOptionStrategy.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/member_settings.pb.h"
#include "models/strategy/QVStrategyReqHandler.h"
#include "models/strategy/QVStrategyReqHandlerDelegate.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/TextFiledCursorSet.h"

#include <QAbstractButton>
#include <QMenu>
#include <QTest>

namespace optionscreenerlivetest {

using membertest::waitFor;
using State = QVUsOptionScreenerState;

struct PlanReader : QVStrategyReqHandlerDelegate {
    std::optional<QList<QVStrataryMyPlanModel>> plans;
    bool answered = false;
    void strategyReqDidRecvMyStrategyData(QVStrategyReqHandler*, const std::optional<QList<QVStrataryMyPlanModel>>& got) override
    {
        plans = got;
        answered = true;
    }
};

struct Centre : QVStrategyDelegate {
    QList<bool> saved;
    void strategyVcSaveSuccessWithStrategyType(int, bool isEdit) override { saved << isEdit; }
};

class OptionScreenerLive : public membertest::BackendFixture, public ::testing::WithParamInterface<int> {
protected:
    std::unique_ptr<httptest::FakeSession> session;

    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        connectSockets(QStringLiteral("sid-option-screener"));
        session = std::make_unique<httptest::FakeSession>(QStringLiteral("sid-option-screener"));
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000209"); });
        QVPreferenceManager::removePreferenceValueByKey(State::kPreferenceKey);
    }
    void TearDown() override
    {
        EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        EXPECT_TRUE(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toObject().isEmpty());
        QVPreferenceManager::removePreferenceValueByKey(State::kPreferenceKey);
        membertest::BackendFixture::TearDown();
        session.reset();
    }
    static std::optional<QVStrataryMyPlanModel> planNamed(const QString& name, int* count = nullptr)
    {
        PlanReader reader;
        QVStrategyReqHandler handler;
        handler.setDelegate(&reader);
        handler.requestMyStrategyData(0, 200);
        if (!waitFor([&] { return reader.answered; }, 15000) || !reader.plans)
            return std::nullopt;
        std::optional<QVStrataryMyPlanModel> found;
        int n = 0;
        for (const QVStrataryMyPlanModel& p : *reader.plans)
            if (p.name() == name) {
                found = p;
                ++n;
            }
        if (count)
            *count = n;
        return found;
    }
};

} // namespace optionscreenerlivetest

using namespace optionscreenerlivetest;

TEST_P(OptionScreenerLive, BabaCallsInTheMoneyAndAnOptionPlanThatRoundTrips)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    skin.switchThemeStyleByID(GetParam());
    Centre centre;
    QVUsOptionStrategy page;
    page.setDelegate(&centre);
    page.resize(1280, 640);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QVUsOptionChainModel& chain = page.optionChainVc()->model();
    ASSERT_EQ(page.searchSelectItem()->securityCode(), u"BABA");

    // The expiries and the first one's strikes, and the underlying's price from the price line.
    ASSERT_TRUE(waitFor([&] { return chain.selDateModel() && !chain.selDateModel()->showArray.isEmpty(); }, 15000));
    ASSERT_TRUE(waitFor([&] { return !chain.lastPrice().isEmpty() && chain.lastPrice() != u"--"; }, 15000));
    const double last = chain.lastPrice().toDouble();
    EXPECT_GT(last, 0);
    ASSERT_TRUE(page.conditionVc()->realTimePriceView()->stockEntity());
    EXPECT_EQ(page.conditionVc()->realTimePriceView()->stockEntity()->lastPrice(), chain.lastPrice());

    // Calls in the money: strikes at or below the price, rising.
    page.conditionVc()->pickerView(State::kTypeKey)->buttonArr()[1]->click();
    page.conditionVc()->pickerView(State::kPriceTypeKey)->buttonArr()[1]->click();
    const auto rows = chain.selDateModel()->showArray;
    ASSERT_FALSE(rows.isEmpty());
    double previous = 0;
    for (const auto& row : rows) {
        const double strike = row->strikePrice.toDouble();
        EXPECT_LE(strike, last + 1e-9) << row->strikePrice.toStdString();
        EXPECT_GT(strike, previous);
        previous = strike;
    }
    // One tick of the strategy centre: the price line and the visible contracts asked again.
    page.refreshAction();
    QTest::qWait(50);
    qvtest::saveShot(page, QStringLiteral("option-screener-live-skin%1.png").arg(GetParam()));

    // The conditions as a plan over 145, then found in the plan list.
    const QString name = QStringLiteral("opt209 %1").arg(GetParam());
    page.saveView()->savaBtnClick();
    QTest::keyClicks(page.saveView()->saveTextField(), name);
    page.saveView()->savaBtnClick();
    ASSERT_TRUE(waitFor([&] { return !centre.saved.isEmpty(); }, 15000));
    EXPECT_EQ(centre.saved, QList<bool>{false});
    EXPECT_EQ(requests(145).size(), 1);
    const std::optional<QVStrataryMyPlanModel> saved = planNamed(name);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->pickType(), 8);
    ASSERT_TRUE(saved->conditionDict());
    const QJsonObject dict = *saved->conditionDict();
    EXPECT_EQ(dict.value(u"ZG").toString(), u"BABA");
    EXPECT_EQ(dict.value(u"callType").toString(), u"1");
    EXPECT_EQ(dict.value(u"priceType").toString(), u"1");
    EXPECT_EQ(dict.value(u"usListType").toString(), u"0");

    // Opened in a fresh page and saved again: the same plan, updated.
    Centre other;
    QVUsOptionStrategy again;
    again.setDelegate(&other);
    again.resize(1280, 640);
    again.editOptionConditionWithModel(*saved);
    EXPECT_EQ(again.callOrPutType(), 1u);
    EXPECT_EQ(again.priceType(), 1u);
    again.conditionVc()->pickerView(State::kPriceTypeKey)->buttonArr()[2]->click();
    again.saveView()->savaBtnClick();
    ASSERT_TRUE(waitFor([&] { return !other.saved.isEmpty(); }, 15000));
    EXPECT_EQ(other.saved, QList<bool>{true});
    int count = 0;
    const std::optional<QVStrataryMyPlanModel> updated = planNamed(name, &count);
    ASSERT_TRUE(updated);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(updated->planID(), saved->planID());
    EXPECT_EQ(updated->conditionDict()->value(u"priceType").toString(), u"2");
}

INSTANTIATE_TEST_SUITE_P(Skins, OptionScreenerLive,
                         ::testing::Values(QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID));
