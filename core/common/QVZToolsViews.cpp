// Windows, drawing, application, time, number and byte-order operations of QVZTools.
#include "core/common/QVZTools.h"

#include "core/base/QVInstanceGuard.h"
#include "core/env/QVDeviceInfo.h"
#include "core/base/QVLogging.h"
#include "core/base/QVNotificationCenter.h"
#include "core/base/QVSingleton.h"
#include "core/env/WindowPlacement.h"

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSocketNotifier>
#include <QThread>
#include <QTimeZone>
#include <QUrl>
#include <QWindow>
#include <QtEndian>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include <csignal>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

namespace {

// ---- window placement ----

struct ScreenFrames {
    QRectF screen;
    QRectF visible;
};

ScreenFrames mainScreenFrames()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return {};
    return {QRectF(s->geometry()), QRectF(s->availableGeometry())};
}

void place(QWindow* window, qv::WindowPlacement::Rule rule)
{
    if (!window)
        return;
    const ScreenFrames f = mainScreenFrames();
    const QPointF origin = qv::WindowPlacement::origin(rule, f.screen, f.visible, QRectF(window->frameGeometry()));
    window->setFramePosition(origin.toPoint());
    window->requestUpdate();
}

void placeAtRatio(QWindow* window, bool visibleArea, double rx, double ry)
{
    if (!window)
        return;
    const ScreenFrames f = mainScreenFrames();
    const QPointF origin = qv::WindowPlacement::originAtRatio(f.screen, visibleArea ? f.visible : f.screen,
                                                              QRectF(window->frameGeometry()), rx, ry);
    window->setFramePosition(origin.toPoint());
    window->requestUpdate();
}

void setWindowHint(QWindow* window, Qt::WindowType hint, bool on)
{
    if (!window)
        return;
    Qt::WindowFlags flags = window->flags();
    if (!(flags & Qt::CustomizeWindowHint)) {
        // Switching one button off needs the customised form, which lists every button kept.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
               | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
    }
    flags.setFlag(hint, on);
    window->setFlags(flags);
}

// ---- other instances of the program ----

QList<pid_t> otherInstances(const QString& executablePath)
{
    const QString target = QFileInfo(executablePath.isEmpty() ? QCoreApplication::applicationFilePath()
                                                              : executablePath).canonicalFilePath();
    QList<pid_t> pids;
    if (target.isEmpty())
        return pids;
    const pid_t self = getpid();
    const uid_t me = getuid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool ok = false;
        const pid_t pid = pid_t(entry.toInt(&ok));
        if (!ok || pid == self)
            continue;
        struct stat st {};
        if (::stat(QStringLiteral("/proc/%1").arg(pid).toLocal8Bit().constData(), &st) != 0 || st.st_uid != me)
            continue;
        const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
        if (!exe.isEmpty() && exe == target)
            pids.append(pid);
    }
    return pids;
}

// ---- the system clock watcher ----

// Waits on a timer that the kernel cancels whenever the real-time clock is set, and posts the
// clock-change notification each time.
class ClockChangeWatcher : public QObject {
public:
    ClockChangeWatcher()
    {
        m_fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        if (m_fd < 0) {
            qCWarning(lcCore) << "system clock changes cannot be watched";
            return;
        }
        arm();
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] {
            quint64 expirations = 0;
            const ssize_t n = ::read(m_fd, &expirations, sizeof expirations);
            const bool clockSet = n < 0 && errno == ECANCELED;
            arm();
            if (clockSet)
                QVNotificationCenter::defaultCenter().postNotification(QVZTools::kSystemClockDidChangeNotification);
        });
    }
    ~ClockChangeWatcher() override
    {
        m_notifier.reset();
        if (m_fd >= 0)
            ::close(m_fd);
    }

private:
    void arm()
    {
        itimerspec timer {};
        timer.it_value.tv_sec = std::numeric_limits<time_t>::max() / 2;  // never fires by itself
        if (timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &timer, nullptr) != 0)
            qCWarning(lcCore) << "system clock changes cannot be watched:" << strerror(errno);
    }

    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

// ---- Unicode date patterns ----

QString pad(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString formatPattern(const QDateTime& dt, const QString& pattern)
{
    const QLocale posix = QLocale::c();
    const QDate date = dt.date();
    const QTime time = dt.time();
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            // Quoted literal text; two quotes stand for one.
            qsizetype j = i + 1;
            if (j < pattern.size() && pattern.at(j) == u'\'') {
                out += u'\'';
                i = j + 1;
                continue;
            }
            while (j < pattern.size()) {
                if (pattern.at(j) == u'\'') {
                    if (j + 1 < pattern.size() && pattern.at(j + 1) == u'\'') {
                        out += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                out += pattern.at(j++);
            }
            i = j + 1;
            continue;
        }
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) {
            out += c;
            ++i;
            continue;
        }
        qsizetype n = 1;
        while (i + n < pattern.size() && pattern.at(i + n) == c)
            ++n;
        i += n;
        const int count = int(n);
        switch (c.unicode()) {
        case 'y':
            out += count == 2 ? pad(date.year() % 100, 2) : pad(date.year(), count);
            break;
        case 'Y': {
            int weekYear = 0;
            date.weekNumber(&weekYear);
            out += count == 2 ? pad(weekYear % 100, 2) : pad(weekYear, count);
            break;
        }
        case 'M':
        case 'L':
            if (count >= 4)
                out += posix.standaloneMonthName(date.month(), QLocale::LongFormat);
            else if (count == 3)
                out += posix.standaloneMonthName(date.month(), QLocale::ShortFormat);
            else
                out += pad(date.month(), count);
            break;
        case 'd':
            out += pad(date.day(), count);
            break;
        case 'D':
            out += pad(date.dayOfYear(), count);
            break;
        case 'E':
            out += posix.dayName(date.dayOfWeek(), count >= 4 ? QLocale::LongFormat : QLocale::ShortFormat);
            break;
        case 'a':
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            break;
        case 'H':
            out += pad(time.hour(), count);
            break;
        case 'k':
            out += pad(time.hour() == 0 ? 24 : time.hour(), count);
            break;
        case 'h':
            out += pad(time.hour() % 12 == 0 ? 12 : time.hour() % 12, count);
            break;
        case 'K':
            out += pad(time.hour() % 12, count);
            break;
        case 'm':
            out += pad(time.minute(), count);
            break;
        case 's':
            out += pad(time.second(), count);
            break;
        case 'S': {
            // Fractional seconds, cut (not rounded) to the number of letters.
            QString digits = pad(time.msec(), 3) + QString(qMax(0, count - 3), u'0');
            out += digits.left(count);
            break;
        }
        case 'Z': {
            const int offset = dt.offsetFromUtc();
            const QChar sign = offset < 0 ? u'-' : u'+';
            const int minutes = std::abs(offset) / 60;
            if (count >= 5)
                out += sign + pad(minutes / 60, 2) + u':' + pad(minutes % 60, 2);
            else
                out += sign + pad(minutes / 60, 2) + pad(minutes % 60, 2);
            break;
        }
        default:
            out += QString(count, c);
            break;
        }
    }
    return out;
}

template <typename T>
void barrel(T& counter, T increment, T size)
{
    if (size == 0)
        return;
    if (increment > size)
        increment = T(increment % size);
    const T sum = T(counter + increment);
    counter = sum >= size ? T(sum - size) : sum;
}

} // namespace

// ================= window placement =================

void QVZTools::windowSetCentered(QWindow* w) { place(w, qv::WindowPlacement::Centered); }
void QVZTools::windowSetCenteredInVisableScreen(QWindow* w) { place(w, qv::WindowPlacement::CenteredInVisibleScreen); }
void QVZTools::windowSetTopLeft(QWindow* w) { place(w, qv::WindowPlacement::TopLeft); }
void QVZTools::windowSetTopRight(QWindow* w) { place(w, qv::WindowPlacement::TopRight); }
void QVZTools::windowSetTopCenter(QWindow* w) { place(w, qv::WindowPlacement::TopCenter); }
void QVZTools::windowSetBottomLeftInVisableScreen(QWindow* w) { place(w, qv::WindowPlacement::BottomLeftInVisibleScreen); }
void QVZTools::windowSetBottomRightInVisableScreen(QWindow* w) { place(w, qv::WindowPlacement::BottomRightInVisibleScreen); }
void QVZTools::windowSetBottomCenterInVisableScreen(QWindow* w) { place(w, qv::WindowPlacement::BottomCenterInVisibleScreen); }
void QVZTools::windowSetCenterLeftInVisableScreen(QWindow* w) { place(w, qv::WindowPlacement::CenterLeftInVisibleScreen); }
void QVZTools::windowSetCenterRightInVisableScreen(QWindow* w) { place(w, qv::WindowPlacement::CenterRightInVisibleScreen); }

void QVZTools::windowSetInScreenRatioX(QWindow* window, double ratioX, double ratioY)
{
    placeAtRatio(window, false, ratioX, ratioY);
}

void QVZTools::windowSetInVisableScreenRatioX(QWindow* window, double ratioX, double ratioY)
{
    placeAtRatio(window, true, ratioX, ratioY);
}

// ================= window chrome and sheets =================

void QVZTools::windowSetResizeEnable(QWindow* window, bool enable)
{
    if (!window)
        return;
    setWindowHint(window, Qt::WindowMaximizeButtonHint, enable);
    if (enable) {
        const QVariant min = window->property("qvSavedMinimumSize");
        const QVariant max = window->property("qvSavedMaximumSize");
        window->setMinimumSize(min.isValid() ? min.toSize() : QSize(0, 0));
        window->setMaximumSize(max.isValid() ? max.toSize() : QSize((1 << 24) - 1, (1 << 24) - 1));
        window->setProperty("qvSavedMinimumSize", QVariant());
        window->setProperty("qvSavedMaximumSize", QVariant());
    } else {
        if (!window->property("qvSavedMinimumSize").isValid()) {
            window->setProperty("qvSavedMinimumSize", window->minimumSize());
            window->setProperty("qvSavedMaximumSize", window->maximumSize());
        }
        window->setMinimumSize(window->size());
        window->setMaximumSize(window->size());
    }
}

void QVZTools::windowSetMinimumEnable(QWindow* window, bool enable)
{
    setWindowHint(window, Qt::WindowMinimizeButtonHint, enable);
}

void QVZTools::windowSetCloseEnable(QWindow* window, bool enable)
{
    setWindowHint(window, Qt::WindowCloseButtonHint, enable);
}

void QVZTools::windowSetCanToggleFullScreen(QWindow* window, bool enable)
{
    if (window)
        window->setFlag(Qt::WindowFullscreenButtonHint, enable);
}

void QVZTools::windowDragInToWindow(QWindow* window, QWindow* sheet)
{
    if (!window || !sheet)
        return;
    sheet->setTransientParent(window);
    sheet->setModality(Qt::WindowModal);
    sheet->setFlag(Qt::Sheet, true);
    sheet->show();
}

void QVZTools::windowDragOut(QWindow* sheet)
{
    if (sheet)
        sheet->hide();
}

// ================= drawing, colours, images =================

void QVZTools::drawLineFromPoint(QPainter* painter, const QPointF& from, const QPointF& to)
{
    if (!painter || std::isnan(from.x()) || std::isnan(from.y()) || std::isnan(to.x()) || std::isnan(to.y()))
        return;
    QPen pen = painter->pen();
    pen.setWidthF(1.0);
    painter->save();
    painter->setPen(pen);
    painter->drawLine(from, to);
    painter->restore();
}

QColor QVZTools::colorWithRed(int red, int green, int blue)
{
    return QColor::fromRgbF(float(red / 255.0), float(green / 255.0), float(blue / 255.0), 1.0f);
}

bool QVZTools::isPoint(const QPointF& point, const QRectF& inRect)
{
    return point.x() >= inRect.left() && point.x() < inRect.left() + inRect.width() && point.y() >= inRect.top()
        && point.y() < inRect.top() + inRect.height();
}

QPixmap QVZTools::nsImageFromCGImageRef(const QImage& image)
{
    if (image.isNull())
        return {};
    QPixmap pixmap(image.size());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.drawImage(0, 0, image);
    return pixmap;
}

QImage QVZTools::cgImageRefFromNSImage(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return {};
    return pixmap.toImage();
}

double QVZTools::statusBarThickness()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return 0;
    return double(s->availableGeometry().top() - s->geometry().top());
}

// ================= application and system =================

void QVZTools::terminateApplication(QObject*)
{
    QCoreApplication::quit();
}

void QVZTools::restartApplication()
{
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments))
        qCWarning(lcCore) << "a new instance of the program could not be started";
    QCoreApplication::quit();
}

bool QVZTools::checkAppDuplicateAndBringToFrontWithBundle(const QString& executablePath)
{
    const QList<pid_t> others = otherInstances(executablePath);
    // The terminal that holds this program's data folder comes to the front (those on other
    // homes are left alone); this program's own holder is asked even when it runs from
    // another executable.
    const bool brought = (!others.isEmpty() || executablePath.isEmpty()) && QVInstanceGuard().askRunningToFront();
    if (!others.isEmpty() || brought)
        qCInfo(lcCore) << "another instance of the program is running:" << (others.isEmpty() ? 0 : others.first())
                       << (brought ? "(brought to the front)" : "(not reached)");
    return !others.isEmpty() || brought;
}

bool QVZTools::checkAppDuplicateAndKillOthersWithBundle(const QString& executablePath)
{
    const QList<pid_t> others = otherInstances(executablePath);
    for (const pid_t pid : others) {
        if (::kill(pid, SIGTERM) != 0)
            qCWarning(lcCore) << "instance" << pid << "could not be ended";
    }
    return !others.isEmpty();
}

bool QVZTools::authorize()
{
    // No system authorization service is asked on this platform: the request is refused.
    const QString status = QStringLiteral("no authorization service");
    qCInfo(lcCore).noquote() << QString::asprintf("%s, Line %03d\nAuth Status: ", Q_FUNC_INFO, __LINE__) + status;
    return false;
}

bool QVZTools::isInMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

QString QVZTools::descriptionForOS()
{
    return QStringLiteral("%1 %2").arg(QVDeviceInfo::macOSSystemName(), QVDeviceInfo::macOSSystemVersion());
}

QString QVZTools::versionForOS()
{
    return QVDeviceInfo::macOSSystemVersion();
}

bool QVZTools::isOSXYosemiteOrLater(const QString& versionText)
{
    if (versionText.isEmpty())
        return false;
    const QStringList parts = versionText.split(u'.');
    if (parts.size() < 2)
        return false;
    if (parts[0].toInt() >= 11)
        return true;
    return parts[1].toInt() >= 10;
}

bool QVZTools::isOSXYosemiteOrLater()
{
    static const bool answer = isOSXYosemiteOrLater(versionForOS());
    return answer;
}

QString QVZTools::descriptionForCallerOfCurrentMethod()
{
    void* frames[8] = {};
    const int count = backtrace(frames, 8);
    // Count from this function's own frame: a sanitizer's interceptor of backtrace() may stand
    // before it, in another module.
    int own = 0;
    Dl_info self {};
    if (dladdr(reinterpret_cast<void*>(&QVZTools::descriptionForCallerOfCurrentMethod), &self)) {
        while (own < count) {
            Dl_info frame {};
            if (dladdr(frames[own], &frame) && frame.dli_fbase == self.dli_fbase)
                break;
            ++own;
        }
        if (own == count)
            own = 0;
    }
    const int target = own + 2;
    if (count <= target)
        return {};
    Dl_info info {};
    if (dladdr(frames[target], &info) && info.dli_sname) {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), std::free);
        return QString::fromLocal8Bit(status == 0 && name ? name.get() : info.dli_sname);
    }
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames + target, 1), std::free);
    return symbols ? QString::fromLocal8Bit(symbols.get()[0]) : QString();
}

bool QVZTools::openWebSite(const QString& address)
{
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCWarning(lcCore) << "only web addresses are opened; refused:" << url.scheme();
        return false;
    }
    return QDesktopServices::openUrl(url);
}

QByteArray QVZTools::weblocContentWithWebLocation(const QString& address)
{
    QString location = address;
    if (!location.contains(QLatin1String("https://")) && !location.contains(QLatin1String("http://")))
        location.prepend(QLatin1String("http://"));
    const QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n"
        "<dict>\n"
        "\t<key>URL</key>\n"
        "\t<string>%1</string>\n"
        "</dict>\n"
        "</plist>\n").arg(location.toHtmlEscaped());
    return xml.toUtf8();
}

bool QVZTools::isSelector(const char* selector, const char* equalTo)
{
    return selector && equalTo && std::strcmp(selector, equalTo) == 0;
}

// ================= time =================

double QVZTools::time()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double QVZTools::timeDifferenceBetween(double time1, double andTime)
{
    return time1 - andTime;
}

QString QVZTools::timeStringForDate(const QDateTime& date, const QString& withDateFormat)
{
    return formatPattern(date, withDateFormat);
}

QString QVZTools::timeStringForCurrentTimeWithDateFormat(const QString& format)
{
    return formatPattern(QDateTime::currentDateTime(), format);
}

void QVZTools::addSystemClockChangeObserver(QObject* observer, std::function<void()> handler)
{
    qv::Singleton<ClockChangeWatcher>::instance();
    QVNotificationCenter::defaultCenter().addObserver(
        observer, kSystemClockDidChangeNotification,
        [handler = std::move(handler)](const QVNotification&) {
            if (handler)
                handler();
        });
}

void QVZTools::removeSystemClockChangeObserver(QObject* observer)
{
    if (observer)
        QVNotificationCenter::defaultCenter().removeObserver(observer, kSystemClockDidChangeNotification);
}

double QVZTools::systemUpTime()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

void QVZTools::sleep(double seconds)
{
    if (!(seconds > 0))
        return;
    const double whole = std::floor(seconds);
    const auto micro = static_cast<unsigned long>((seconds - whole) * 1e6);
    if (micro > 0)
        QThread::usleep(micro);
    if (whole > 0)
        QThread::sleep(static_cast<unsigned long>(whole));
}

void QVZTools::sleepToNextSecond()
{
    using namespace std::chrono;
    const auto now = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    const long long intoSecond = now % 1000000;
    QThread::usleep(static_cast<unsigned long>(1001000 - intoSecond));
}

void QVZTools::sleepUntilSeconds(unsigned int seconds)
{
    if (seconds == 0)
        return;
    if (seconds > 1)
        QThread::sleep(seconds - 1);
    sleepToNextSecond();
}

// ================= numbers =================

double QVZTools::fastInverseSquareRoot(double x)
{
    if (x == 0)
        return std::numeric_limits<double>::max();
    const float xf = float(x);
    const auto i = std::bit_cast<std::int32_t>(xf);
    const float y = std::bit_cast<float>(std::int32_t(1597463174 - (i >> 1)));
    const float r = y * (1.5f - 0.5f * xf * y * y);
    return double(r);
}

double QVZTools::fastSquareRoot(double x)
{
    if (x == 0)
        return 0;
    return 1.0 / fastInverseSquareRoot(x);
}

double QVZTools::floatRound(double x)
{
    return x == 0 ? 0.0 : std::round(x);
}

double QVZTools::floatRoundUp(double x)
{
    return std::ceil(x);
}

double QVZTools::floatRoundDown(double x)
{
    return std::floor(x);
}

double QVZTools::_floatRoundCut(double x)
{
    return std::trunc(x);
}

void QVZTools::barrelIncreaseUInt8(quint8& c, quint8 d, quint8 n) { barrel<quint8>(c, d, n); }
void QVZTools::barrelIncreaseUInt16(quint16& c, quint16 d, quint16 n) { barrel<quint16>(c, d, n); }
void QVZTools::barrelIncreaseUInt32(quint32& c, quint32 d, quint32 n) { barrel<quint32>(c, d, n); }
void QVZTools::barrelIncreaseUInt64(quint64& c, quint64 d, quint64 n) { barrel<quint64>(c, d, n); }
void QVZTools::barrelIncreaseUInteger(quint64& c, quint64 d, quint64 n) { barrel<quint64>(c, d, n); }

void QVZTools::barrelIncreaseUInt(void* counter, int width, quint64 increment, quint64 barrelSize)
{
    if (!counter)
        return;
    switch (width) {
    case 1:
        barrelIncreaseUInt8(*static_cast<quint8*>(counter), quint8(increment), quint8(barrelSize));
        break;
    case 2:
        barrelIncreaseUInt16(*static_cast<quint16*>(counter), quint16(increment), quint16(barrelSize));
        break;
    case 4:
        barrelIncreaseUInt32(*static_cast<quint32*>(counter), quint32(increment), quint32(barrelSize));
        break;
    case 8:
        barrelIncreaseUInt64(*static_cast<quint64*>(counter), increment, barrelSize);
        break;
    default:
        break;
    }
}

// ================= byte order =================

bool QVZTools::isSystemBigEndian() { return QSysInfo::ByteOrder == QSysInfo::BigEndian; }
bool QVZTools::isSystemLittleEndian() { return !isSystemBigEndian(); }
quint64 QVZTools::htonll(quint64 v) { return qToBigEndian(v); }
quint64 QVZTools::ntohll(quint64 v) { return qFromBigEndian(v); }
quint16 QVZTools::htoles(quint16 v) { return qToLittleEndian(v); }
quint32 QVZTools::htolel(quint32 v) { return qToLittleEndian(v); }
quint64 QVZTools::htolell(quint64 v) { return qToLittleEndian(v); }
quint16 QVZTools::ntoles(quint16 v) { return qbswap(v); }
quint32 QVZTools::ntolel(quint32 v) { return qbswap(v); }
quint64 QVZTools::ntolell(quint64 v) { return qbswap(v); }
quint16 QVZTools::letohs(quint16 v) { return isSystemLittleEndian() ? v : letons(v); }
quint32 QVZTools::letohl(quint32 v) { return isSystemLittleEndian() ? v : letonl(v); }
quint64 QVZTools::letohll(quint64 v) { return isSystemLittleEndian() ? v : letonll(v); }
quint16 QVZTools::letons(quint16 v) { return qbswap(v); }
quint32 QVZTools::letonl(quint32 v) { return qbswap(v); }
quint64 QVZTools::letonll(quint64 v) { return qbswap(v); }
