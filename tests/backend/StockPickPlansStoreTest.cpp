#include "backend/BackendServer.h"
#include "backend/member/StockPickPlans.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using backend::BackendServer;
using backend::StockPickPlans;

namespace {

// A back end on a state folder, as ./run starts one; its plan store.
struct PlanBackEnd {
    explicit PlanBackEnd(const QString& stateDir)
    {
        server = std::make_unique<BackendServer>();
        server->setStateDir(stateDir);
        plans = server->findChild<StockPickPlans*>();
    }
    std::unique_ptr<BackendServer> server;
    StockPickPlans* plans = nullptr;
};

const QString kMember = QStringLiteral("80000001");
const QString kOther = QStringLiteral("80000002");

} // namespace

// With a state folder the members' plans outlive the back end: names, kinds, conditions, order,
// updates, deletions and copies come back, each member's own, and new plans take ids beyond the
// kept ones; a broken file leaves the store empty and is kept aside.
TEST(StockPickPlansStore, PlansOfTheStateFolderOutliveTheBackEnd)
{
    QTemporaryDir state;
    ASSERT_TRUE(state.isValid());
    qint64 option = 0, warrant = 0;
    {
        PlanBackEnd b(state.path());
        ASSERT_TRUE(b.plans);
        option = b.plans->add(kMember, QStringLiteral("BABA 期权"), 8, QStringLiteral(R"({"ZG":"BABA","callType":"1"})"));
        warrant = b.plans->add(kMember, QStringLiteral("窝轮"), 1, QStringLiteral(R"({"ZG":"00700.HK"})"));
        const qint64 gone = b.plans->add(kMember, QStringLiteral("删掉"), 2, QStringLiteral(R"({"stockSetting":{}})"));
        b.plans->add(kOther, QStringLiteral("别人的"), 3, QStringLiteral("{}"));
        ASSERT_TRUE(b.plans->update(kMember, option, QStringLiteral("BABA 认购"), 8, QStringLiteral(R"({"ZG":"BABA"})")));
        ASSERT_TRUE(b.plans->remove(kMember, gone));
        ASSERT_TRUE(b.plans->sort(kMember, {{warrant, 0}, {option, 1}}));
        ASSERT_TRUE(b.plans->copy(kMember, warrant, QStringLiteral("窝轮副本")));
    }
    PlanBackEnd again(state.path());
    const QList<StockPickPlans::Plan> back = again.plans->plans(kMember);
    ASSERT_EQ(back.size(), 3);
    EXPECT_EQ(back[0].id, warrant);
    EXPECT_EQ(back[1].id, option);
    EXPECT_EQ(back[1].name, u"BABA 认购");
    EXPECT_EQ(back[1].pickType, 8);
    EXPECT_EQ(back[1].pickIndexInfo, QStringLiteral(R"({"ZG":"BABA"})"));
    EXPECT_EQ(back[2].name, u"窝轮副本");
    ASSERT_EQ(again.plans->plans(kOther).size(), 1);
    EXPECT_EQ(again.plans->plans(kOther).first().pickType, 3);
    const qint64 fresh = again.plans->add(kMember, QStringLiteral("新"), 6, QStringLiteral("{}"));
    for (const StockPickPlans::Plan& p : back)
        EXPECT_GT(fresh, p.id) << "a new plan takes an id of its own";

    QFile file(StockPickPlans::plansPath(state.path()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{\"members\": [");
    file.close();
    PlanBackEnd broken(state.path());
    EXPECT_TRUE(broken.plans->plans(kMember).isEmpty()) << "a broken file reads as no plans";
    broken.plans->add(kMember, QStringLiteral("x"), 2, QStringLiteral("{}"));
    QFile aside(file.fileName() + QStringLiteral(".unreadable"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly)) << "the broken file is kept aside";
    EXPECT_EQ(aside.readAll(), QByteArray("{\"members\": ["));
}
