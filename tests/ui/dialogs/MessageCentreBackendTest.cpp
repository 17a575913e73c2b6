// The message centre against the local back end: each tab's pages by type, 100 at a time, the
// next page on a pull past the end, tabs never mixed, the unread dots falling as pages are read,
// and every request within its budget and answered.
#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"
#include "data/theme/QVSkinThemeManager.h"
#include "tests/support/RequestBudgetCheck.h"
#include "tests/support/TradeBackendFixture.h"
#include "tests/support/WidgetProbe.h"
#include "ui/dialogs/QVMessageWC.h"
#include "ui/dialogs/QVMsgInfoTabViewCell.h"
#include "ui/dialogs/QVMsgTabViewCell.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

namespace messagecentrebackendtest {

class MessageCentreBackend : public qvtest::TradeBackendFixture {
protected:
    QString sessionId() const override { return QStringLiteral("sid-messages"); }
    int pageQueries() const { return backend.controlGet(QStringLiteral("/shell/state")).value(u"pageQueries").toInt(); }
    static QStringList titles(const QVMessageWC& wc, int from, int to)
    {
        QStringList t;
        auto& s = const_cast<QVMessageWC&>(wc).state();
        for (int i = from; i < to && i < s.messages().size(); ++i)
            t << QString::fromStdString(s.messages().at(i).title());
        return t;
    }
    // A page and refreshes neither outstanding nor pending.
    static bool settled(QVMessageWC& wc) { return !wc.state().hasPendingPage() && !wc.state().delayModel().isDelaying(); }
    // Opened as the message button does, on its first page with the unread answer it asks for
    // after it and the reload that answer brings: the window at rest.
    void openAtRest(QVMessageWC& wc, QList<bool>& reports)
    {
        wc.setUnreadMsgCountBlock([&reports](bool any) { reports << any; });
        wc.resize(840, 560);
        wc.show();
        wc.refreshCurrentTabMessageInfo(true);
        ASSERT_TRUE(waitFor([&] { return wc.state().messages().size() == 100 && !reports.isEmpty() && settled(wc); }));
    }
    // Pulls the list past its end as a wheel turned down at the bottom does, and lets it spring back.
    static void pullPastEnd(QVMessageWC& wc)
    {
        QScrollBar* bar = wc.messageScrollView()->verticalScrollBar();
        bar->setValue(bar->maximum());
        wc.scrollViewDidScroll(bar->maximum() + 20);
        wc.scrollViewDidScroll(bar->maximum());
    }
};

TEST_F(MessageCentreBackend, PagesEachCategoryWithoutMixingTabs)
{
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
    QVMessageWC wc;
    QList<bool> reports;
    openAtRest(wc, reports);
    EXPECT_EQ(wc.messageCells().size(), 100);
    ASSERT_TRUE(waitFor([&] {
        return wc.messageCells().first()->height() >= 52
               && wc.messageCells().value(1)->y() == wc.messageCells().first()->height();
    })) << "rows follow each other at their heights";
    qvtest::saveShot(wc, QStringLiteral("message-centre-announcements.png"));
    const QJsonObject first = backend.controlGet(QStringLiteral("/shell/state")).value(u"lastPage").toObject();
    EXPECT_EQ(first, (QJsonObject{{"type", 13}, {"offset", 0}, {"limit", 100}}));

    // Pulled past the end: the next page, then the last 30, then an empty page keeps the offset.
    pullPastEnd(wc);
    ASSERT_TRUE(waitFor([&] { return wc.state().messages().size() == 200; }));
    pullPastEnd(wc);
    ASSERT_TRUE(waitFor([&] { return wc.state().messages().size() == 230; }));
    const int before = pageQueries();
    pullPastEnd(wc);
    ASSERT_TRUE(waitFor([&] { return pageQueries() == before + 1 && !wc.state().hasPendingPage(); }));
    EXPECT_EQ(wc.state().offset(), 230);

    // A pull, then at once another tab: the old page never lands in the new tab.
    pullPastEnd(wc);
    wc.tabSelectionChanged(2);
    ASSERT_TRUE(waitFor([&] { return !wc.state().messages().isEmpty() && !wc.state().hasPendingPage(); }));
    const int reminders = int(wc.state().messages().size());
    EXPECT_LT(reminders, 100);
    for (const QString& t : titles(wc, 0, reminders))
        EXPECT_EQ(t, u"股价提醒");
    // A reminder writes the price as its market quotes it: three decimals in Hong Kong, two for
    // a US share of a dollar or more.
    for (const auto& m : wc.state().messages()) {
        const QString code = QString::fromStdString(m.attribute().stockcode());
        const QString content = QString::fromStdString(m.content());
        const auto price = QRegularExpression(QStringLiteral("最新价 (\\d+)\\.(\\d+)，")).match(content);
        ASSERT_TRUE(price.hasMatch()) << content.toStdString();
        if (code.endsWith(u".HK")) {
            EXPECT_EQ(price.captured(2).size(), 3) << content.toStdString();
        } else if (price.captured(1).toInt() >= 1) {
            EXPECT_EQ(price.captured(2).size(), 2) << content.toStdString();
        }
    }
    // A reminder of a tradable stock offers buy and sell; both open the fast trade window.
    QList<std::pair<QString, int>> trades;
    wc.openFastTrade = [&](const QVStockItem& item, int side) { trades.append({item.securityCode(), side}); };
    QVMsgInfoTabViewCell* cell = wc.messageCells().value(0);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->layout().supportHover);
    cell->buyAction();
    ASSERT_EQ(trades.size(), 1);
    EXPECT_EQ(trades.first().first, QString::fromStdString(wc.state().messages().at(0).attribute().stockcode()));
    EXPECT_EQ(trades.first().second, 0);
    ASSERT_TRUE(waitFor([&] {
        return cell->height() >= 52 && cell->mapTo(wc.messageScrollView()->viewport(), QPoint()).y() == 0
               && wc.messageCells().value(1)->y() == cell->height();
    })) << "a new tab's list starts at its top";
    qvtest::saveShot(wc, QStringLiteral("message-centre-reminders.png"));

    // Order messages.
    wc.switchToMessagePage(1);
    ASSERT_TRUE(waitFor([&] { return !wc.state().hasPendingPage() && !wc.state().messages().isEmpty()
                                     && wc.state().messages().at(0).title().find("委托") != std::string::npos; }));
    EXPECT_EQ(backend.controlGet(QStringLiteral("/shell/state")).value(u"lastPage").toObject().value(u"type").toInt(), 6);

    // Every request answered and within its budget.
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

// The counts come late, after the user has pulled the next page (as the main window's minute
// tick may ask them at any moment): the dots change, the list being read and the page on its way
// are left alone, and so are they at an answer while nothing is outstanding.
TEST_F(MessageCentreBackend, ALateUnreadAnswerLeavesAListBeingPagedAlone)
{
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
    QVMessageWC wc;
    QList<bool> reports;
    openAtRest(wc, reports);
    pullPastEnd(wc);
    ASSERT_TRUE(waitFor([&] { return wc.state().messages().size() == 200 && settled(wc); }));
    EXPECT_FALSE(wc.tabCell(2)->isDotVisible());

    backend.control(QStringLiteral("/shell/unread"), {{QStringLiteral("memberId"), memberId()},
                                                      {QStringLiteral("sys"), 0},
                                                      {QStringLiteral("stockDeliverRemind"), 3}});
    ASSERT_TRUE(backend.control(QStringLiteral("/socket/hold"), {{QStringLiteral("channel"), 0},
                                                                {QStringLiteral("requestMsgTypes"), QJsonArray{11, 12}}})
                    .value(u"ok")
                    .toBool());
    // What the window's state is as each unread answer is taken: a reload pending or begun, and
    // the offset the next page is taken at.
    QList<std::pair<bool, int>> atAnswer;
    wc.setUnreadMsgCountBlock([&](bool any) {
        reports << any;
        atAnswer.append({wc.state().delayModel().isDelaying() || wc.state().offset() == 0, wc.state().offset()});
    });
    wc.queryUnreadMsgCount();
    pullPastEnd(wc);
    ASSERT_TRUE(wc.state().hasPendingPage());
    ASSERT_TRUE(waitFor([&] { return backend.controlGet(QStringLiteral("/socket/held")).value(u"held").toInt() == 2; }));
    // Released in the order asked: the counts' answer comes before the page's.
    ASSERT_TRUE(backend.control(QStringLiteral("/socket/release")).value(u"ok").toBool());
    ASSERT_TRUE(waitFor([&] { return atAnswer.size() == 1; }));
    EXPECT_EQ(atAnswer.first(), std::make_pair(false, 200)) << "no reload; the page pulled still awaited at 200";
    EXPECT_TRUE(reports.last());
    EXPECT_TRUE(wc.tabCell(2)->isDotVisible());
    ASSERT_TRUE(waitFor([&] { return wc.state().messages().size() == 230 && settled(wc); }));

    // Read to its end, nothing outstanding: an answer of the counts leaves the list as it is.
    wc.queryUnreadMsgCount();
    ASSERT_TRUE(waitFor([&] { return atAnswer.size() == 2; }));
    EXPECT_EQ(atAnswer.last(), std::make_pair(false, 230));
    EXPECT_TRUE(settled(wc));
    EXPECT_EQ(wc.state().messages().size(), 230);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

TEST_F(MessageCentreBackend, UnreadDotsFallAsPagesAreRead)
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    for (int id : {0, 1}) {
        skin.switchThemeStyleByID(id);
        backend.control(QStringLiteral("/shell/unread"), {{QStringLiteral("memberId"), memberId()},
                                                          {QStringLiteral("sys"), 0},
                                                          {QStringLiteral("stockDeliverRemind"), 3}});
        QVMessageWC wc;
        wc.resize(840, 560);
        QList<bool> reports;
        wc.setUnreadMsgCountBlock([&](bool any) { reports << any; });
        wc.queryUnreadMsgCount();
        ASSERT_TRUE(waitFor([&] { return !reports.isEmpty(); }));
        EXPECT_TRUE(reports.last());
        EXPECT_FALSE(wc.tabCell(0)->isDotVisible());
        EXPECT_TRUE(wc.tabCell(2)->isDotVisible());
        wc.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&wc));
        const QColor red = skin.colorForName(QStringLiteral("kTheme_Not_in_ccass_Red"));
        const QImage shot = qvtest::saveShot(wc, QStringLiteral("message-centre-%1.png").arg(id));
        QVMsgTabViewCell* tab2 = wc.tabCell(2);
        const QRect dot = tab2->dotRect().translated(tab2->mapTo(&wc, QPoint()));
        EXPECT_TRUE(qvtest::colorAt(shot, dot.center(), red, 30)) << "skin " << id;

        // Reading the stock reminders puts their dot out, and the main window is told.
        reports.clear();
        wc.tabSelectionChanged(2);
        ASSERT_TRUE(waitFor([&] { return !reports.isEmpty() && !reports.last(); }));
        EXPECT_FALSE(wc.tabCell(2)->isDotVisible());
        ASSERT_TRUE(waitFor([&] { return !wc.state().hasPendingPage() && !wc.state().delayModel().isDelaying(); }));
        wc.close();
    }
    skin.switchThemeStyleByID(0);
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

} // namespace messagecentrebackendtest
