// The terminal's own windows from its menus, against the local back end, as a user reaches them:
// the help menu's disclaimer shows its bundled text and closes on Escape.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <gtest/gtest.h>

using namespace e2e;

namespace {

class DialogsRoad : public RoadTest {};

} // namespace

TEST_F(DialogsRoad, TheHelpMenusDisclaimer)
{
    ASSERT_TRUE(logIn());

    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QAction")) && textContains(QStringLiteral("帮助")) && inWindowCls(QStringLiteral("QVMainWindowCtr")),
                             "help menu")));
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QAction")) && text(QStringLiteral("免责声明")) && inWindowCls(QStringLiteral("QMenu")),
                             "disclaimer entry")));
    const Widget body = need(named(QStringLiteral("txtView")) && inWindowCls(QStringLiteral("QVDisclaimertWinCtrl")), "the disclaimer");
    EXPECT_GT(d.inkShown(QStringLiteral("dl-01-disclaimer"), body.rect, 2000), 2000) << "the disclaimer's text is not drawn";
    ASSERT_TRUE(d.key(QStringLiteral("Escape")));
    EXPECT_TRUE(d.waitGone(inWindowCls(QStringLiteral("QVDisclaimertWinCtrl")), 30000)) << "Escape leaves the disclaimer open";
    const QStringList faults = qvtest::requestBudgetFaults(d.backend());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    QString error;
    EXPECT_TRUE(quitFromMainWindow(&error)) << error.toStdString();
}
