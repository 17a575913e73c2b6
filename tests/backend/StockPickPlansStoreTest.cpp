// The members' saved screening plans outlive a restart of the back end in its state folder; a
// file that does not read is put aside and the store starts empty.
#include "backend/BackendServer.h"
#include "backend/member/StockPickPlans.h"
#include "tests/support/BackendServerFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace backend;

class StockPickPlansStore : public qvtest::BackendServerFixture {
protected:
    QTemporaryDir state;

    StockPickPlans* restart()
    {
        server.reset();
        startServer();
        if (!server)
            return nullptr;
        server->setStateDir(state.path());
        return server->findChild<StockPickPlans*>();
    }
    static QStringList namesOf(const QList<StockPickPlans::Plan>& plans)
    {
        QStringList out;
        for (const auto& p : plans)
            out << p.name;
        return out;
    }
};

TEST_F(StockPickPlansStore, PlansOutliveARestartInTheStateFolder)
{
    ASSERT_TRUE(state.isValid());
    StockPickPlans* plans = restart();
    ASSERT_TRUE(plans);
    const QString a = QStringLiteral("80000001"), b = QStringLiteral("80000002");
    const qint64 hk = plans->add(a, QStringLiteral("港股"), 2, QStringLiteral("{\"marketType\":\"HK\"}"));
    const qint64 w = plans->add(a, QStringLiteral("窝轮"), 1, QStringLiteral("{\"ZG\":\"HSI.HK\"}"));
    const qint64 gone = plans->add(a, QStringLiteral("gone"), 3, QStringLiteral("{}"));
    plans->add(b, QStringLiteral("other"), 6, QStringLiteral("{}"));
    ASSERT_TRUE(plans->update(a, hk, QStringLiteral("港股2"), 2, QStringLiteral("{\"marketType\":\"HK\",\"stockSetting\":{}}")));
    ASSERT_TRUE(plans->remove(a, gone));
    ASSERT_TRUE(plans->sort(a, {{w, 0}, {hk, 1}}));

    plans = restart();
    ASSERT_TRUE(plans);
    const QList<StockPickPlans::Plan> kept = plans->plans(a);
    EXPECT_EQ(namesOf(kept), (QStringList{"窝轮", "港股2"}));
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].id, w);
    EXPECT_EQ(kept[1].pickIndexInfo, u"{\"marketType\":\"HK\",\"stockSetting\":{}}");
    EXPECT_EQ(kept[1].pickType, 2);
    EXPECT_EQ(namesOf(plans->plans(b)), QStringList{"other"});
    // New plans take ids past every id handed out before, also the removed one's.
    EXPECT_GT(plans->add(a, QStringLiteral("new"), 2, QStringLiteral("{}")), gone);

    // A file that does not read: put aside, and the store starts empty.
    const QString file = state.filePath(QStringLiteral("stock-pick-plans.json"));
    server.reset();
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{not json");
    }
    plans = restart();
    ASSERT_TRUE(plans);
    EXPECT_TRUE(plans->plans(a).isEmpty());
    EXPECT_TRUE(QFile::exists(file + QStringLiteral(".unreadable")));
}
