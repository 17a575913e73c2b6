#include "tests/e2e/RoadFixture.h"

#include "tests/support/BuildPaths.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <cstdio>

namespace e2e {

QStringList lastHongKongMorningArguments()
{
    const QDate today = QDateTime::currentDateTime().toTimeZone(QTimeZone("Asia/Hong_Kong")).date();
    QDate day;
    QFile calendars(qvtest::backendDataDir() + QStringLiteral("/calendars.json"));
    if (!calendars.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray days =
        QJsonDocument::fromJson(calendars.readAll()).object().value(u"calendars").toObject().value(u"10000").toArray();
    for (const QJsonValue& v : days)
        if (v.toArray().at(1).toString() == u"1") {
            const QDate d = QDate::fromString(v.toArray().at(0).toString(), QStringLiteral("yyyyMMdd"));
            if (d < today)
                day = d;
        }
    return day.isValid() ? RoadDriver::fastMorningOf(day) : QStringList();
}

void RoadTest::SetUp()
{
    if (const QString missing = RoadDriver::missingTools(); !missing.isEmpty())
        GTEST_SKIP() << "missing tools: " << missing.toStdString();
    const QStringList arguments = backendArguments();
    if (arguments.isEmpty())
        GTEST_SKIP() << "the back end's trading calendar has no day before today";
    QString error;
    ASSERT_TRUE(d.startDisplay(&error)) << error.toStdString();
    ASSERT_TRUE(d.startRoadBackend(arguments, &error)) << error.toStdString();
    ASSERT_TRUE(d.startTerminal(&error)) << error.toStdString();
}

void RoadTest::TearDown()
{
    if (HasFailure())
        std::fprintf(stderr, "terminal log:\n%s\n", d.terminalLog().right(6000).constData());
    d.stopAll();
}

Widget RoadTest::need(const WidgetTest& test, const char* what, int timeoutMs)
{
    const std::optional<Widget> w = d.waitFor(test, timeoutMs);
    if (!w)
        ADD_FAILURE() << "not on screen: " << what;
    return w.value_or(Widget{});
}

bool RoadTest::logIn()
{
    if (!d.fill(need(named(QStringLiteral("txtAccount")), "account field", 120000), QStringLiteral("13800000001"))
        || !d.fill(need(named(QStringLiteral("txtPwd")), "password field"), QStringLiteral("Demo1234"))
        || !d.key(QStringLiteral("Return")))
        return false;
    if (need(inWindowCls(QStringLiteral("QVMainWindowCtr")), "main window", 120000).cls.isEmpty())
        return false;
    const bool connected = d.waitUntil(
        [&] {
            const QJsonObject c = d.backend().controlGet(QStringLiteral("/socket/connections"));
            return c.value(u"platform").toInt() > 0 && c.value(u"quote").toInt() > 0 && c.value(u"push").toInt() > 0;
        },
        120000);
    if (!connected)
        ADD_FAILURE() << "the terminal did not open its three connections";
    return connected;
}

bool RoadTest::openFromSearch(const QString& code)
{
    if (!d.click(need(text(QStringLiteral("瑞曦汇行情交易软件")) && cls(QStringLiteral("QLabel")), "title")) || !d.typeText(code))
        return false;
    if (need(inWindowCls(QStringLiteral("QVPopWindow")), "search results").cls.isEmpty())
        return false;
    return d.key(QStringLiteral("Return"));
}

bool RoadTest::quitFromMainWindow(QString* error)
{
    // A closed window leaves the keyboard nowhere on a display without a window manager.
    if (!d.click(need(text(QStringLiteral("瑞曦汇行情交易软件")) && cls(QStringLiteral("QLabel")), "title"))) {
        *error = QStringLiteral("the main window's title is not on screen");
        return false;
    }
    return d.quitTerminal(error);
}

} // namespace e2e
