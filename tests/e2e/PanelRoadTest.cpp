// The panel workspace in the real terminal: a card built from the Hong Kong trade template, saved
// as a custom template, and after a restart against the same back end the card and the
// template's picture come back.
#include "tests/e2e/RoadFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace e2e;

namespace {

class PanelRoad : public RoadTest {
protected:
    // The roads' day in the morning session, at the market's own pace.
    QStringList backendArguments() override { return roadMomentArguments(QTime(10, 30)); }
    // Logs in and opens the panel module from the side bar.
    void openPanels()
    {
        ASSERT_TRUE(d.fill(need(named(QStringLiteral("txtAccount")), "account field", 120000), QStringLiteral("13800000001")));
        ASSERT_TRUE(d.fill(need(named(QStringLiteral("txtPwd")), "password field"), QStringLiteral("Demo1234")));
        ASSERT_TRUE(d.key(QStringLiteral("Return")));
        need(inWindowCls(QStringLiteral("QVMainWindowCtr")), "main window", 120000);
        ASSERT_TRUE(d.click(need(text(QStringLiteral("面板")) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "side bar panel button")));
        need(named(QStringLiteral("QVTradeTabView")), "card strip");
    }
    int framesShown() const { return int(d.find(cls(QStringLiteral("QVDragView"))).size()); }
    int requestsOf(int type)
    {
        for (const QJsonValue& v : d.backend().controlGet(QStringLiteral("/socket/rates")).value(u"rates").toArray())
            if (v.toObject().value(u"requestMsgType").toInt() == type)
                return v.toObject().value(u"total").toInt();
        return 0;
    }
    // What the workspace sent: its template requests within budget and every request answered.
    // (The modules' own feeds are the other roads' checks.)
    void checkRequests(const char* step)
    {
        QStringList faults;
        for (const QString& f : qvtest::requestBudgetFaults(d.backend()))
            if (f.startsWith(u"request 120 ") || f.startsWith(u"request 121 ") || f.startsWith(u"request 122 ")
                || f.startsWith(u"request 127 ") || f.contains(u"no handler") || f.contains(u"could not be read"))
                faults << f;
        EXPECT_TRUE(faults.isEmpty()) << "after " << step << ":\n" << faults.join(u'\n').toStdString();
    }

};

} // namespace

TEST_F(PanelRoad, ACardSavedAsATemplateComesBackAfterARestart)
{
    openPanels();
    if (HasFatalFailure())
        return;
    // First use: the home tab shows the gallery with the system templates.
    const Widget hkTemplate = need(cls(QStringLiteral("QLabel")) && text(QStringLiteral("港股交易")), "the 港股交易 template");
    d.shot(QStringLiteral("p1-gallery"));
    ASSERT_TRUE(d.doubleClick(hkTemplate.center()));
    ASSERT_TRUE(d.waitUntil([&] { return framesShown() == 7; }, 60000)) << framesShown() << " module frames";
    if (HasFailure())
        return;
    d.shot(QStringLiteral("p2-hk-card"));
    checkRequests("the Hong Kong trade card");

    // Saved as a template under a name of our own.
    ASSERT_TRUE(d.click(need(named(QStringLiteral("savePageBtn")), "save page button")));
    const Widget name = need(named(QStringLiteral("textFiled")) && inWindowCls(QStringLiteral("QVPanelModuleWC")), "template name field");
    ASSERT_TRUE(d.fill(name, QStringLiteral("Desk one")));
    ASSERT_TRUE(d.click(need(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("保存")), "save button")));
    ASSERT_TRUE(d.waitUntil([&] { return requestsOf(120) > 0; }, 30000)) << "the template did not reach the back end";

    QString error;
    ASSERT_TRUE(d.quitTerminal(&error)) << error.toStdString();
    ASSERT_TRUE(d.startTerminal(&error)) << error.toStdString();
    openPanels();
    if (HasFatalFailure())
        return;
    // The card comes back selected with its seven modules.
    ASSERT_TRUE(d.waitUntil([&] { return framesShown() == 7; }, 60000)) << framesShown() << " module frames after the restart";
    d.shot(QStringLiteral("p3-card-again"));
    // The home tab lists the saved template with its picture from the member image service.
    const Widget strip = need(named(QStringLiteral("QVTradeTabView")), "card strip");
    ASSERT_TRUE(d.click(strip.rect.topLeft() + QPoint(20, 15)));
    const Widget saved = need(cls(QStringLiteral("QLabel")) && text(QStringLiteral("Desk one")), "the saved template");
    const QRect picture(saved.rect.left() + 8, saved.rect.top() - 170 + 34, saved.rect.width() - 16, 120);
    ASSERT_TRUE(d.waitUntil([&] { return distinctColours(d.shot(QStringLiteral("p4-template")), picture) > 6; }, 60000))
        << "no picture on the saved template";
    checkRequests("the gallery after the restart");
    EXPECT_TRUE(d.quitTerminal(&error)) << error.toStdString();
}
