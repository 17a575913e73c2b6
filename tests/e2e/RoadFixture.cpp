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

} // namespace e2e
