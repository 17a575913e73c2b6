// Window placement rules, numbers, byte order and time texts of QVZTools.
#include "core/base/QVNotificationCenter.h"
#include "core/common/QVZTools.h"
#include "core/env/WindowPlacement.h"

#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointF>
#include <QProcess>
#include <QRectF>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QWindow>

#include <chrono>
#include <cmath>

#include <gtest/gtest.h>

using qv::WindowPlacement;

TEST(WindowPlacement, RulesKeepTheVisibleAreasEdges)
{
    // Screen 1440 x 900 with a 25-point bar at the top and a 50-point dock at the bottom.
    const QRectF S(0, 0, 1440, 900);
    const QRectF V(0, 25, 1440, 825);
    const QRectF W(100, 100, 400, 300);
    const struct { WindowPlacement::Rule rule; QPointF origin; } cases[] = {
        {WindowPlacement::TopLeft, {0, 25}},
        {WindowPlacement::TopRight, {1040, 25}},
        {WindowPlacement::TopCenter, {520, 25}},
        {WindowPlacement::BottomLeftInVisibleScreen, {0, 550}},
        {WindowPlacement::BottomRightInVisibleScreen, {1040, 550}},
        {WindowPlacement::BottomCenterInVisibleScreen, {520, 550}},
        {WindowPlacement::CenterLeftInVisibleScreen, {0, 287.5}},
        {WindowPlacement::CenterRightInVisibleScreen, {1040, 287.5}},
        {WindowPlacement::CenteredInVisibleScreen, {520, 287.5}},
        {WindowPlacement::Centered, {520, 300}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowPlacement::origin(c.rule, S, V, W), c.origin) << int(c.rule);
}

TEST(WindowPlacement, TopLeftOfAFullHeightVisibleArea)
{
    // Visible frame from y 0 (measured upwards) with height 875: a window 300 high sits at 575
    // from the bottom, that is flush with the top.
    const QRectF S(0, 0, 1200, 875);
    EXPECT_EQ(WindowPlacement::origin(WindowPlacement::TopLeft, S, S, QRectF(50, 50, 200, 300)), QPointF(0, 0));
    // Centring is capped: the window's lower edge never lies above the visible area's top edge.
    const QRectF V(0, 600, 1200, 200);
    EXPECT_EQ(WindowPlacement::origin(WindowPlacement::Centered, S, V, QRectF(0, 0, 100, 100)), QPointF(550, 500));
}

TEST(WindowPlacement, RatioPositionsAreMeasuredFromTheBottomLeft)
{
    const QRectF S(0, 0, 1000, 800);
    const QRectF V(0, 0, 1000, 700);  // the lowest 100 points are not visible
    const QRectF W(0, 0, 200, 100);
    EXPECT_EQ(WindowPlacement::originAtRatio(S, S, W, 0.5, 0.5), QPointF(400, 350));
    EXPECT_EQ(WindowPlacement::originAtRatio(S, S, W, 0.0, 0.0), QPointF(-100, 750));  // centred on the bottom-left corner
    EXPECT_EQ(WindowPlacement::originAtRatio(S, V, W, 0.5, 1.0), QPointF(400, -50));  // centred on the visible area's top edge
}

TEST(WindowPlacement, WindowsAreMovedOnTheMainScreen)
{
    QWindow window;
    window.resize(200, 100);
    window.setPosition(300, 300);
    QVZTools::windowSetTopLeft(&window);
    EXPECT_EQ(window.framePosition().x(), 0);
    QVZTools::windowSetTopLeft(nullptr);  // nothing happens
    QVZTools::windowSetResizeEnable(&window, false);
    EXPECT_EQ(window.minimumSize(), window.size());
    EXPECT_FALSE(window.flags() & Qt::WindowMaximizeButtonHint);
    QVZTools::windowSetResizeEnable(&window, true);
    EXPECT_EQ(window.minimumSize(), QSize(0, 0));
    EXPECT_TRUE(window.flags() & Qt::WindowMaximizeButtonHint);
    QVZTools::windowSetCloseEnable(&window, false);
    EXPECT_FALSE(window.flags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(window.flags() & Qt::WindowMinimizeButtonHint);
    QVZTools::windowSetCanToggleFullScreen(&window, true);
    EXPECT_TRUE(window.flags() & Qt::WindowFullscreenButtonHint);
}

TEST(QVZToolsNumbers, Rounding)
{
    const struct { double x, round, up, down, cut; } cases[] = {
        {2.5, 3, 3, 2, 2}, {-2.5, -3, -2, -3, -2}, {2.4, 2, 3, 2, 2}, {-2.4, -2, -2, -3, -2},
        {-2.0, -2, -2, -2, -2}, {-2.1, -2, -2, -3, -2}, {0.0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QVZTools::floatRound(c.x), c.round) << c.x;
        EXPECT_EQ(QVZTools::floatRoundUp(c.x), c.up) << c.x;
        EXPECT_EQ(QVZTools::floatRoundDown(c.x), c.down) << c.x;
        EXPECT_EQ(QVZTools::_floatRoundCut(c.x), c.cut) << c.x;
    }
}

TEST(QVZToolsNumbers, FastSquareRoots)
{
    EXPECT_EQ(QVZTools::fastInverseSquareRoot(0), std::numeric_limits<double>::max());
    EXPECT_EQ(QVZTools::fastSquareRoot(0), 0);
    for (double x : {0.01, 1.0, 2.0, 100.0, 12345.0}) {
        EXPECT_NEAR(QVZTools::fastInverseSquareRoot(x), 1 / std::sqrt(x), 2e-3 / std::sqrt(x)) << x;
        EXPECT_NEAR(QVZTools::fastSquareRoot(x), std::sqrt(x), 2e-3 * std::sqrt(x)) << x;
    }
}

TEST(QVZToolsNumbers, RingCounters)
{
    quint8 c8 = 7;
    QVZTools::barrelIncreaseUInt8(c8, 1, 8);
    EXPECT_EQ(c8, 0);
    c8 = 7;
    QVZTools::barrelIncreaseUInt8(c8, 17, 8);  // 17 reduced to 1
    EXPECT_EQ(c8, 0);
    c8 = 250;
    QVZTools::barrelIncreaseUInt8(c8, 10, 255);  // the sum wraps in 8 bits first: 4
    EXPECT_EQ(c8, 4);
    quint16 c16 = 3;
    QVZTools::barrelIncreaseUInt16(c16, 4, 10);
    EXPECT_EQ(c16, 7);
    quint64 c64 = 9;
    QVZTools::barrelIncreaseUInteger(c64, 10, 10);  // an increment equal to the size is not reduced
    EXPECT_EQ(c64, 9u);
    QVZTools::barrelIncreaseUInt64(c64, 5, 0);  // a ring of size 0 leaves the counter alone
    EXPECT_EQ(c64, 9u);

    quint16 w2 = 65535;
    QVZTools::barrelIncreaseUInt(&w2, 2, 0x10001, 0x10008);  // cut to 16 bits: +1 around a ring of 8
    EXPECT_EQ(w2, 0);
    quint32 w4 = 5;
    QVZTools::barrelIncreaseUInt(&w4, 4, 3, 8);
    EXPECT_EQ(w4, 0u);
    quint32 w3 = 5;
    QVZTools::barrelIncreaseUInt(&w3, 3, 1, 8);  // unknown width: nothing
    EXPECT_EQ(w3, 5u);
}

TEST(QVZToolsNumbers, ByteOrder)
{
    EXPECT_NE(QVZTools::isSystemBigEndian(), QVZTools::isSystemLittleEndian());
    const quint64 v = 0x0102030405060708ULL;
    const quint64 swapped = 0x0807060504030201ULL;
    EXPECT_EQ(QVZTools::ntolell(v), swapped);
    EXPECT_EQ(QVZTools::letonll(v), swapped);
    EXPECT_EQ(QVZTools::ntoles(0x0102), 0x0201);
    EXPECT_EQ(QVZTools::letonl(0x01020304u), 0x04030201u);
    EXPECT_EQ(QVZTools::ntohll(QVZTools::htonll(v)), v);
    if (QVZTools::isSystemLittleEndian()) {
        EXPECT_EQ(QVZTools::htonll(v), swapped);
        EXPECT_EQ(QVZTools::htolell(v), v);
        EXPECT_EQ(QVZTools::htoles(0x0102), 0x0102);
        EXPECT_EQ(QVZTools::letohl(0x01020304u), 0x01020304u);
    }
}

TEST(QVZToolsSystem, OperatingSystemVersionRule)
{
    EXPECT_TRUE(QVZTools::isOSXYosemiteOrLater(QStringLiteral("10.10")));
    EXPECT_TRUE(QVZTools::isOSXYosemiteOrLater(QStringLiteral("11.0")));
    EXPECT_TRUE(QVZTools::isOSXYosemiteOrLater(QStringLiteral("10.15.7")));
    EXPECT_FALSE(QVZTools::isOSXYosemiteOrLater(QStringLiteral("10.9")));
    EXPECT_FALSE(QVZTools::isOSXYosemiteOrLater(QStringLiteral("12")));  // fewer than two parts
    EXPECT_FALSE(QVZTools::isOSXYosemiteOrLater(QString()));

    // The answer without a text is about the running system: its version as the system itself
    // reports it (the os-release file's VERSION_ID, which Qt reads on its own).
    const QString osVersion = QSysInfo::productVersion() == u"unknown" ? QString() : QSysInfo::productVersion();
    EXPECT_EQ(QVZTools::versionForOS(), osVersion);
    const QStringList parts = osVersion.split(u'.');
    const bool tenTenOrLater = parts.size() >= 2 && (parts[0].toInt() >= 11 || parts[1].toInt() >= 10);
    EXPECT_EQ(QVZTools::isOSXYosemiteOrLater(), tenTenOrLater) << osVersion.toStdString();
}

TEST(QVZToolsSystem, WebLocationFiles)
{
    const QString plain = QString::fromUtf8(QVZTools::weblocContentWithWebLocation(QStringLiteral("example.com/a?b=1&c=2")));
    EXPECT_TRUE(plain.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    EXPECT_TRUE(plain.contains(QStringLiteral("<plist version=\"1.0\">")));
    EXPECT_TRUE(plain.contains(QStringLiteral("<key>URL</key>")));
    EXPECT_TRUE(plain.contains(QStringLiteral("<string>http://example.com/a?b=1&amp;c=2</string>")));
    const QString secure = QString::fromUtf8(QVZTools::weblocContentWithWebLocation(QStringLiteral("https://example.com")));
    EXPECT_TRUE(secure.contains(QStringLiteral("<string>https://example.com</string>")));
}

TEST(QVZToolsSystem, SmallChecks)
{
    EXPECT_TRUE(QVZTools::isSelector("reload:", "reload:"));
    EXPECT_FALSE(QVZTools::isSelector("reload:", "reload"));
    EXPECT_FALSE(QVZTools::isSelector(nullptr, nullptr));
    EXPECT_TRUE(QVZTools::isInMainThread());
    EXPECT_TRUE(QVZTools::isPoint(QPointF(0, 0), QRectF(0, 0, 10, 10)));
    EXPECT_FALSE(QVZTools::isPoint(QPointF(10, 5), QRectF(0, 0, 10, 10)));
    const QColor c = QVZTools::colorWithRed(255, 0, 51);
    EXPECT_DOUBLE_EQ(c.redF(), 1.0);
    EXPECT_NEAR(c.blueF(), 0.2, 1e-6);
    EXPECT_EQ(c.alphaF(), 1.0);
    EXPECT_FALSE(QVZTools::openWebSite(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(QVZTools::authorize());
    // "<name> <version>": the system's name as its own long name begins, then its version.
    const QString os = QVZTools::descriptionForOS();
    const QString osVersion = QSysInfo::productVersion() == u"unknown" ? QString() : QSysInfo::productVersion();
    EXPECT_TRUE(os.endsWith(u' ' + osVersion)) << os.toStdString();
    const QString osName = os.left(os.size() - osVersion.size() - 1);
    EXPECT_FALSE(osName.isEmpty());
    EXPECT_TRUE(QSysInfo::prettyProductName().startsWith(osName)) << os.toStdString();
    // Seconds on the monotonic clock, the one std::chrono::steady_clock reads.
    const double steady = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(QVZTools::systemUpTime(), steady, 1.0);
    if (QGuiApplication::platformName() == u"offscreen")
        EXPECT_EQ(QVZTools::statusBarThickness(), 0); // no bar on the offscreen screen
}

namespace {
// Two callers of one method: the description names the caller, not the method.
[[gnu::noinline]] QString methodThatAsks()
{
    return QVZTools::descriptionForCallerOfCurrentMethod() + QString(); // no tail call
}
[[gnu::noinline]] QString firstCaller()
{
    return methodThatAsks() + QString();
}
[[gnu::noinline]] QString secondCaller()
{
    return methodThatAsks() + QString();
}
} // namespace

TEST(QVZToolsSystem, CallerDescriptionNamesTheCaller)
{
    const QString first = firstCaller();
    const QString second = secondCaller();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(firstCaller(), first);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.contains(QStringLiteral("methodThatAsks"))) << first.toStdString();
    if (first.contains(QStringLiteral("Caller"))) // the name is known where the program exports its symbols
        EXPECT_TRUE(first.contains(QStringLiteral("firstCaller"))) << first.toStdString();
}

TEST(QVZToolsSystem, OtherInstancesOfAProgramAreFoundAndEnded)
{
    // A private copy of a system program, so that no other process on the machine matches it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("qv-instance-probe"));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
    EXPECT_FALSE(QVZTools::checkAppDuplicateAndBringToFrontWithBundle(program));
    QProcess other;
    other.start(program, {QStringLiteral("300")});
    ASSERT_TRUE(other.waitForStarted(qvtest::deadlineMs(30000)));
    EXPECT_TRUE(QVZTools::checkAppDuplicateAndBringToFrontWithBundle(program));
    EXPECT_TRUE(QVZTools::checkAppDuplicateAndKillOthersWithBundle(program));
    ASSERT_TRUE(other.waitForFinished(qvtest::deadlineMs(60000)));
    EXPECT_EQ(other.exitStatus(), QProcess::CrashExit); // ended by the signal
    EXPECT_FALSE(QVZTools::checkAppDuplicateAndKillOthersWithBundle(program));
    EXPECT_FALSE(QVZTools::checkAppDuplicateAndBringToFrontWithBundle(QStringLiteral("/nonexistent/program")));
}

TEST(QVZToolsSystem, ImagesAndLines)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QPixmap pixmap = QVZTools::nsImageFromCGImageRef(image);
    EXPECT_EQ(pixmap.size(), QSize(4, 3));
    const QImage back = QVZTools::cgImageRefFromNSImage(pixmap);
    EXPECT_EQ(back.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_TRUE(QVZTools::cgImageRefFromNSImage(QPixmap()).isNull());

    QImage canvas(10, 10, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    p.setPen(QPen(Qt::black, 5));
    QVZTools::drawLineFromPoint(&p, QPointF(0, 5.5), QPointF(10, 5.5));
    QVZTools::drawLineFromPoint(&p, QPointF(5.5, 0), QPointF(std::nan(""), 10));  // skipped
    p.end();
    EXPECT_EQ(canvas.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(canvas.pixelColor(5, 3), QColor(Qt::white));  // 1 point wide, whatever the pen said
    EXPECT_EQ(canvas.pixelColor(5, 1), QColor(Qt::white));
}

TEST(QVZToolsTime, DatePatterns)
{
    const QDateTime t(QDate(2024, 12, 30), QTime(9, 5, 7, 123), QTimeZone::utc());
    EXPECT_EQ(QVZTools::timeStringForDate(t, QStringLiteral("yyyy-MM-dd HH:mm:ss")), QStringLiteral("2024-12-30 09:05:07"));
    EXPECT_EQ(QVZTools::timeStringForDate(t, QStringLiteral("yyyy/M/d h:mm a")), QStringLiteral("2024/12/30 9:05 AM"));
    EXPECT_EQ(QVZTools::timeStringForDate(t, QStringLiteral("SSS|SSSSSS|S")), QStringLiteral("123|123000|1"));
    EXPECT_EQ(QVZTools::timeStringForDate(t, QStringLiteral("EEE, dd MMM yy")), QStringLiteral("Mon, 30 Dec 24"));
    EXPECT_EQ(QVZTools::timeStringForDate(t, QStringLiteral("YYYY")), QStringLiteral("2025"));  // week-based year
    EXPECT_EQ(QVZTools::timeStringForDate(t, QStringLiteral("'at' HH'h' ''")), QStringLiteral("at 09h '"));
    EXPECT_EQ(QVZTools::timeStringForDate(t, QStringLiteral("Z")), QStringLiteral("+0000"));
    EXPECT_DOUBLE_EQ(QVZTools::timeDifferenceBetween(10.5, 4.0), 6.5);
    EXPECT_NEAR(QVZTools::time(), QDateTime::currentMSecsSinceEpoch() / 1000.0, 1.0);
}

TEST(QVZToolsTime, SleepToNextSecondWakesJustAfterIt)
{
    QVZTools::sleep(0);
    QVZTools::sleep(-1);
    QVZTools::sleepUntilSeconds(0);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    QVZTools::sleepUntilSeconds(1);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    EXPECT_GT(after / 1000, before / 1000);  // crossed into the next second
    EXPECT_LT(after - before, 1200);
}

TEST(QVZToolsTime, ClockChangeObserversComeAndGo)
{
    QObject observer;
    int calls = 0;
    QVZTools::addSystemClockChangeObserver(&observer, [&] { ++calls; });
    QVNotificationCenter::defaultCenter().postNotification(QVZTools::kSystemClockDidChangeNotification);
    EXPECT_EQ(calls, 1);
    QVZTools::removeSystemClockChangeObserver(&observer);
    QVNotificationCenter::defaultCenter().postNotification(QVZTools::kSystemClockDidChangeNotification);
    EXPECT_EQ(calls, 1);
}
