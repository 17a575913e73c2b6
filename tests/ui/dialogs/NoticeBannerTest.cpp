// The stock page's notice banner: the display period (units by length, malformed stamps and their
// log texts), answers that show or hide the strip, the 300-second pause after a notice, closed
// notices, the strip's detail button and margin, the detail text's link, and a live round trip to
// the back end's "/pdp/ad/images" with the strip drawn in both skins.
#include "core/env/QVDebuger.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/http/QVDefaultRequestContext.h"
#include "tests/net/HttpTestHelpers.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/WidgetProbe.h"
#include "ui/dialogs/QVNoticeBannerDetailWC.h"
#include "ui/dialogs/QVNoticeBannerHandler.h"
#include "ui/dialogs/QVNoticeBannerVC.h"

#include <QJsonArray>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

namespace noticebannertest {

// A fixed moment, so the stamps in the tests can be worked out from it and the period checks don't
// depend on the real time.
constexpr qint64 kNow = 1765000000; // seconds

// The id is a JSON value because it may arrive as a number or as a string, and both forms are
// tested. The stamps are passed as text, which lets a test hand in malformed ones.
QJsonObject notice(const QJsonValue& id, const QString& title, const QString& begin, const QString& end)
{
    return {{"id", id},           {"title", title},          {"content", QStringLiteral("正文")},
            {"beginTime", begin}, {"endTime", end},          {"highLightPopUp", true},
            {"positionId", "263"}};
}

// Wraps the notices in the reply's envelope. The handler acts on the list only when the code is
// 0000; the refusal test passes another code.
QJsonObject answer(const QJsonArray& data, const QString& code = QStringLiteral("0000"))
{
    return {{"ro", QJsonObject{{"respCode", code}}}, {"data", data}};
}

TEST(NoticeBannerPeriod, StampsAndTheirLogTexts)
{
    const QString now = QString::number(kNow);
    // Both ends of the period are inclusive. The unit follows from the number of digits:
    // 1764999999000 has 13 and is read as milliseconds, one second before now, while 1765000001001
    // lies 1.001 s after it. Only digits are accepted, so a sign, a point or a leading space makes
    // a stamp invalid. Being outside a well-formed period is normal and logs nothing; a log text
    // appears only for empty, malformed or reversed stamps.
    const struct {
        const char* what;
        QString begin, end;
        bool shown;
        const char* log;
    } cases[] = {
        {"begin equal to now", now, QString::number(kNow + 60), true, ""},
        {"end equal to now", QString::number(kNow - 60), now, true, ""},
        {"13 digits against 10", QString::number((kNow - 1) * 1000), QString::number(kNow + 1), true, ""},
        {"milliseconds past now", QString::number((kNow + 1) * 1000 + 1), QString::number(kNow + 100), false, ""},
        {"microseconds", QString::number(kNow - 5) + QStringLiteral("000000"), now, true, ""},
        {"over", QString::number(kNow - 100), QString::number(kNow - 1), false, ""},
        {"empty begin", QString(), now, false, "错误：时间戳参数不能为空"},
        {"minus sign", QStringLiteral("-1765000000"), now, false, "错误：开始时间戳格式无效"},
        {"decimal point", QStringLiteral("1765000000.5"), now, false, "错误：开始时间戳格式无效"},
        {"space", QStringLiteral(" 1765000000"), now, false, "错误：开始时间戳格式无效"},
        {"bad end", now, QStringLiteral("1765x"), false, "错误：结束时间戳格式无效"},
        {"begin after end", QString::number(kNow + 10), QString::number(kNow + 5), false, "警告：开始时间晚于结束时间"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so an expected empty log means that nothing was written.
        // Qt treats a null and an empty QString as equal, so it doesn't matter which of the two is
        // left.
        QString log;
        EXPECT_EQ(QVBannerInfo::isInPeriod(c.begin, c.end, double(kNow), &log), c.shown) << c.what;
        EXPECT_EQ(log, QString::fromUtf8(c.log)) << c.what;
    }
}

class NoticeBanner : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
        handler.setClock([this] { return now; });
        // Requests are not sent but kept as callbacks in pending. A test can thus see whether the
        // handler asked at all, and choose when and what it is answered.
        handler.setRequester([this](std::function<void(const QJsonValue&)> answered) { pending << answered; });
        handler.setBannerDisplayChanged([this](bool show) { reports << show; });
    }
    // Answers the oldest request and removes it from the list before calling it. The check comes
    // first because takeFirst needs a list that is not empty; when it fails, it leaves only this
    // helper, and the calling test goes on.
    void answerWith(const QJsonObject& a)
    {
        ASSERT_FALSE(pending.isEmpty());
        pending.takeFirst()(a);
    }
    // Follows the test's clock and not kNow, so a notice made after the clock was moved is still
    // in its period. The delta is in seconds.
    QString nowText(int delta = 0) const { return QString::number(now.toSecsSinceEpoch() + delta); }

    QDateTime now = QDateTime::fromSecsSinceEpoch(kNow);
    QVNoticeBannerHandler handler;
    QList<std::function<void(const QJsonValue&)>> pending;
    QList<bool> reports;
};

TEST_F(NoticeBanner, AnEmptyListAsksAgainAndANoticeStartsThePause)
{
    // requestBannerInfo asks unconditionally, while reqBannerInfoLimited respects the pause. An
    // empty list leaves lastReqDate invalid, and so the limited call 3 seconds later still goes
    // out.
    handler.requestBannerInfo();
    answerWith(answer({}));
    EXPECT_EQ(reports, QList<bool>{false});
    EXPECT_FALSE(handler.lastReqDate().isValid());
    now = now.addSecs(3);
    handler.reqBannerInfoLimited();
    ASSERT_EQ(pending.size(), 1) << "while there is no notice every refresh asks";
    answerWith(answer({notice(17, QStringLiteral("年末安排"), nowText(-10), nowText(100))}));
    EXPECT_EQ(reports.last(), true);
    now = now.addSecs(299);
    handler.reqBannerInfoLimited();
    EXPECT_TRUE(pending.isEmpty()) << "within 300 s of a notice nothing is asked";
    // The pause ends at exactly 300 s: at 299 the call is held back, one second later it goes
    // through.
    now = now.addSecs(1);
    handler.reqBannerInfoLimited();
    EXPECT_EQ(pending.size(), 1);
    // A refused answer or a failure changes nothing.
    const int before = int(reports.size());
    answerWith(answer({}, QStringLiteral("9999")));
    EXPECT_EQ(reports.size(), before);
    // The three are the first request, the one after 3 seconds and the one after the pause. The
    // call held back at 299 s is not counted.
    EXPECT_EQ(handler.requestCount(), 3);
}

TEST_F(NoticeBanner, ClosedNoticesStayHiddenAndOthersShow)
{
    handler.requestBannerInfo();
    answerWith(answer({notice(17, QStringLiteral("年末安排"), nowText(-10), nowText(100))}));
    EXPECT_EQ(handler.infoObj().bannerId, u"17") << "a number id becomes its digits";
    ASSERT_TRUE(handler.bannerVc());
    QWidget page;
    // The strip gets a parent here as it would on a page. Qt deletes children together with their
    // parent, so it is detached again below before page goes out of scope; otherwise the handler
    // would be left with a deleted view.
    handler.bannerView()->setParent(&page);
    handler.bannerVc()->btnClose()->click();
    EXPECT_EQ(reports, (QList<bool>{true, false}));
    EXPECT_TRUE(handler.isClosed(QStringLiteral("17")));
    handler.bannerView()->setParent(nullptr);
    // Closing is remembered by the id's text, so 17 as a number and as a string both stay hidden,
    // while 18 shows although title and period are the same. The clock stands still here, which is
    // no obstacle because requestBannerInfo ignores the pause.
    for (const auto& [id, shown] : std::initializer_list<std::pair<QJsonValue, bool>>{{17, false}, {"17", false}, {18, true}}) {
        handler.requestBannerInfo();
        answerWith(answer({notice(id, QStringLiteral("年末安排"), nowText(-10), nowText(100))}));
        EXPECT_EQ(reports.last(), shown) << id.toVariant().toString().toStdString();
    }
    // An empty title, a list of a non-object and an object without keys hide.
    for (const QJsonArray& data : {QJsonArray{notice(19, QString(), nowText(-10), nowText(100))}, QJsonArray{1},
                                   QJsonArray{QJsonObject{}}}) {
        // Clearing the list makes the comparison exact: each of these answers must report false
        // once, and must not be passed over silently as a refused answer is.
        reports.clear();
        handler.requestBannerInfo();
        answerWith(answer(data));
        EXPECT_EQ(reports, QList<bool>{false});
    }
}

TEST_F(NoticeBanner, DetailButtonMarginAndTheDetailText)
{
    QVNoticeBannerVC strip;
    strip.resize(404, QVNoticeBannerVC::kHeight);
    QVBannerInfo info = QVBannerInfo::fromJson(notice(17, QStringLiteral("年末安排"), nowText(), nowText()));
    // This text contains the phrase used in the link cases below but not the one that must go
    // unfound.
    info.content = QStringLiteral("请留意交易日历安排。");
    strip.updateBannerInfo(info);
    EXPECT_TRUE(strip.detailButtonVisible());
    // The title keeps 60 free on the right while the detail button shows and 30 once it is gone,
    // so the margin must be updated together with the button's visibility.
    EXPECT_EQ(strip.titleRightConstraint(), 60);
    EXPECT_EQ(strip.titleText(), u"年末安排");
    info.showDetailWin = false;
    strip.updateBannerInfo(info);
    EXPECT_FALSE(strip.detailButtonVisible());
    EXPECT_EQ(strip.titleRightConstraint(), 30);
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(100, 15));
    EXPECT_FALSE(strip.hasDetailWc()) << "without the pop-up flag a click only logs";

    // The phrase as a link: absent, not in the text, without an address, with one.
    const struct {
        const char* what;
        QString phrase, url;
        bool link;
    } cases[] = {{"no phrase", QString(), QStringLiteral("https://a.example/c"), false},
                 {"phrase not in the text", QStringLiteral("休市"), QStringLiteral("https://a.example/c"), false},
                 {"no address", QStringLiteral("交易日历"), QString(), false},
                 {"phrase and address", QStringLiteral("交易日历"), QStringLiteral("https://a.example/c"), true}};
    // One window serves all the cases, so each update must replace the text of the one before and
    // not add to it. The plain text is the same every time, because the link only marks a phrase
    // already present; it needs both a phrase found in the content and an address.
    QVNoticeBannerDetailWC detail;
    for (const auto& c : cases) {
        info.highLight = c.phrase;
        info.redictUrl = c.url;
        detail.updateBannerInfo(info);
        EXPECT_EQ(detail.txtView()->toPlainText(), QStringLiteral("年末安排\n\n请留意交易日历安排。")) << c.what;
        EXPECT_EQ(detail.isSelectable(), c.link) << c.what;
        EXPECT_EQ(detail.linkTarget(), c.link ? c.url : QString()) << c.what;
        EXPECT_EQ(detail.txtView()->toHtml().contains(QStringLiteral("href")), c.link) << c.what;
    }
    EXPECT_EQ(detail.windowTitle(), u"公告");
    // The title is left out together with the two line breaks after it. The phrase and address of
    // the last case still apply, so this also covers text with a link but no title.
    info.title.clear();
    detail.updateBannerInfo(info);
    EXPECT_EQ(detail.txtView()->toPlainText(), info.content) << "without a title the content alone";
}

class NoticeBannerLive : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, but TearDown still runs. It can then meet
        // an empty launch, for which reset does nothing.
        ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
        QVDebuger::resetForTesting();
    }
    void TearDown() override
    {
        // The launch refers to the back end, so it is ended first, while the back end still
        // exists. The debug settings are reset before and after each test so that none carry over
        // to the next.
        launch.reset();
        QVDebuger::resetForTesting();
    }
    qvtest::BackendProcess backend;
    std::unique_ptr<httptest::LaunchWithBackend> launch;
};

TEST_F(NoticeBannerLive, TheConfiguredNoticeShowsInBothSkins)
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    // The real time is needed here, since this handler is given no clock of its own and the period
    // has to contain the moment of the request.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The begin is given in milliseconds and the end in seconds, so the round trip also covers a
    // notice whose two stamps use different units.
    backend.control(QStringLiteral("/shell/notice"),
                    {{"id", 18}, {"title", QStringLiteral("关于港股通年末交易安排的公告")},
                     {"beginTime", QString::number((now - 60) * 1000)}, {"endTime", QString::number(now + 3600)}});
    for (int id : {0, 1}) {
        skin.switchThemeStyleByID(id);
        // A new handler for each skin has no pause running and no closed notices, so each round
        // really asks the back end. That is what makes the query count after the loop come to 2.
        QVNoticeBannerHandler handler;
        QList<bool> reports;
        handler.setBannerDisplayChanged([&](bool show) { reports << show; });
        handler.requestBannerInfo();
        // Waiting runs the event loop, without which the network answer could not be delivered.
        // The strip is used only after a report has arrived.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.isEmpty(); }, qvtest::deadlineMs(10000)));
        EXPECT_TRUE(reports.last());
        QVNoticeBannerVC* strip = handler.bannerVc();
        EXPECT_EQ(strip->titleText(), u"关于港股通年末交易安排的公告");
        strip->resize(404, QVNoticeBannerVC::kHeight);
        const QImage shot = qvtest::saveShot(*strip, QStringLiteral("notice-banner-%1.png").arg(id));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(200, 2), skin.colorForName(QStringLiteral("kTheme_kmain_bg"))));
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(200, QVNoticeBannerVC::kHeight - 1),
                                    skin.colorForName(QStringLiteral("kTheme_l_main"))));
        // Where the glyphs fall depends on the font, so the title's colour is searched for in an
        // area with a wide tolerance, while the background and the bottom line are checked at
        // single points.
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(32, 4, 200, 22), skin.colorForName(QStringLiteral("kTheme_t_main")), 60))
            << "the title is drawn";
    }
    skin.switchThemeStyleByID(0);
    // Read before the next request is made, which would raise the count to 3.
    EXPECT_EQ(backend.controlGet(QStringLiteral("/shell/state")).value(u"noticeQueries").toInt(), 2);

    // No notice configured: the strip is hidden.
    backend.control(QStringLiteral("/shell/notice"), {{"clear", true}});
    QVNoticeBannerHandler handler;
    QList<bool> reports;
    handler.setBannerDisplayChanged([&](bool show) { reports << show; });
    handler.requestBannerInfo();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.isEmpty(); }, qvtest::deadlineMs(10000)));
    EXPECT_FALSE(reports.last());
}

// The back end's own notice reads in the interface language the signed request names; a title the
// control endpoint set stays as it was set.
TEST_F(NoticeBannerLive, TheDefaultNoticeReadsInTheInterfaceLanguage)
{
    // The test keeps its own pointer to the installed context, so it can change the language
    // between cases without installing a new one.
    auto context = std::make_shared<QVDefaultRequestContext>();
    QVRequestContext::install(context);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Sets only the period and no title, which leaves the back end to choose its own title by
    // language. The last case adds a title, and that must come back in Chinese although the
    // language is en_US.
    const QJsonObject period{{"beginTime", QString::number((now - 60) * 1000)}, {"endTime", QString::number(now + 3600)}};
    const struct {
        const char* language;
        QJsonObject set;
        const char* title;
    } cases[] = {
        {"zh_CN", period, "关于年末港股通交易安排及结算时间调整的公告"},
        {"zh_HK", period, "關於年末港股通交易安排及結算時間調整的公告"},
        {"en_US", period, "Year-end Stock Connect trading arrangements and settlement time changes"},
        {"en_US", QJsonObject{{"title", QStringLiteral("港股通公告")}, {"beginTime", period.value(u"beginTime")},
                        {"endTime", period.value(u"endTime")}},
         "港股通公告"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Must come before requestBannerInfo, because the language travels with the request;
        // changing it later would have no effect on the answer.
        context->setLanguageString(QString::fromLatin1(c.language));
        backend.control(QStringLiteral("/shell/notice"), c.set);
        QVNoticeBannerHandler handler;
        QList<bool> reports;
        handler.setBannerDisplayChanged([&](bool show) { reports << show; });
        handler.requestBannerInfo();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.isEmpty(); }, qvtest::deadlineMs(10000)));
        // Fatal on purpose: the strip is dereferenced on the next line, so the test must not go on
        // unless a notice has been shown.
        ASSERT_TRUE(reports.last());
        EXPECT_EQ(handler.bannerVc()->titleText(), QString::fromUtf8(c.title));
    }
    // The context is installed globally, so it is removed here to keep its language from reaching
    // later tests.
    QVRequestContext::resetForTesting();
}

} // namespace noticebannertest
