#pragma once

#include <QString>

// Generic utilities. Never instantiated.
class QVZTools {
public:
    QVZTools() = delete;

    // ---- Data, text and files ----
    // (implemented in QVZTools.cpp)



    // ---- Windows, views, time and numbers ----
    // (implemented in QVZToolsViews.cpp)
    // The operations on widgets (focus order, pop-ups, file panels, controls) are in
    // qv::WidgetTools (ui/common).

    // Window placement on the main screen: only the window's position changes. The rules keep
    // the edges of the screen's visible area (without panels and docks); a missing window does
    // nothing.
    static void windowSetCentered(class QWindow* window);
    static void windowSetCenteredInVisableScreen(class QWindow* window);
    static void windowSetTopLeft(class QWindow* window);
    static void windowSetTopRight(class QWindow* window);
    static void windowSetTopCenter(class QWindow* window);
    static void windowSetBottomLeftInVisableScreen(class QWindow* window);
    static void windowSetBottomRightInVisableScreen(class QWindow* window);
    static void windowSetBottomCenterInVisableScreen(class QWindow* window);
    static void windowSetCenterLeftInVisableScreen(class QWindow* window);
    static void windowSetCenterRightInVisableScreen(class QWindow* window);
    // The window centred on the point at (ratioX, ratioY) of the screen, measured from its
    // bottom-left corner.
    static void windowSetInScreenRatioX(class QWindow* window, double ratioX, double ratioY);
    static void windowSetInVisableScreenRatioX(class QWindow* window, double ratioX, double ratioY);

    // Window chrome and sheets.
    static void windowSetResizeEnable(class QWindow* window, bool enable);
    static void windowSetMinimumEnable(class QWindow* window, bool enable);
    static void windowSetCloseEnable(class QWindow* window, bool enable);
    static void windowSetCanToggleFullScreen(class QWindow* window, bool enable);
    static void windowDragInToWindow(class QWindow* window, class QWindow* sheet);
    static void windowDragOut(class QWindow* sheet);

    // Drawing, colours, images and screen metrics.
    static void drawLineFromPoint(class QPainter* painter, const class QPointF& from, const class QPointF& to);
    static class QColor colorWithRed(int red, int green, int blue);
    static bool isPoint(const class QPointF& point, const class QRectF& inRect);
    static class QPixmap nsImageFromCGImageRef(const class QImage& image);
    static class QImage cgImageRefFromNSImage(const class QPixmap& pixmap);
    static double statusBarThickness();

    // Application and system.
    static void terminateApplication(class QObject* sender);
    static void restartApplication();
    // Other running instances of the program at `executablePath` (this program when empty),
    // started by the same user.
    static bool checkAppDuplicateAndBringToFrontWithBundle(const QString& executablePath = QString());
    static bool checkAppDuplicateAndKillOthersWithBundle(const QString& executablePath = QString());
    static bool authorize();
    static bool isInMainThread();
    static QString descriptionForOS();
    static QString versionForOS();
    static bool isOSXYosemiteOrLater();
    static bool isOSXYosemiteOrLater(const QString& versionText);  // the rule itself
    static QString descriptionForCallerOfCurrentMethod();
    static bool openWebSite(const QString& address);
    static QByteArray weblocContentWithWebLocation(const QString& address);
    static bool isSelector(const char* selector, const char* equalTo);

    // Time.
    static double time();
    static double timeDifferenceBetween(double time1, double andTime);
    // `format` is a Unicode date pattern ("yyyy-MM-dd HH:mm:ss.SSS", "EEE", "a" ...), written
    // with the fixed POSIX English locale.
    static QString timeStringForDate(const class QDateTime& date, const QString& withDateFormat);
    static QString timeStringForCurrentTimeWithDateFormat(const QString& format);
    // Calls `handler` on the main thread whenever the system clock is set. The registration ends
    // with removeSystemClockChangeObserver() or when `observer` is destroyed.
    static void addSystemClockChangeObserver(class QObject* observer, std::function<void()> handler);
    static void removeSystemClockChangeObserver(class QObject* observer);
    static inline const QString kSystemClockDidChangeNotification = QStringLiteral("NSSystemClockDidChangeNotification");
    static double systemUpTime();
    static void sleep(double seconds);
    static void sleepToNextSecond();
    static void sleepUntilSeconds(unsigned int seconds);

    // Numbers.
    static double fastInverseSquareRoot(double x);
    static double fastSquareRoot(double x);
    static double floatRound(double x);
    static double floatRoundUp(double x);
    static double floatRoundDown(double x);
    static double _floatRoundCut(double x);
    // Ring counters: c advances by d around a ring of n values (d is first reduced modulo n when
    // larger than n). A ring of size 0 leaves the counter unchanged.
    static void barrelIncreaseUInt8(quint8& counter, quint8 increment, quint8 barrelSize);
    static void barrelIncreaseUInt16(quint16& counter, quint16 increment, quint16 barrelSize);
    static void barrelIncreaseUInt32(quint32& counter, quint32 increment, quint32 barrelSize);
    static void barrelIncreaseUInt64(quint64& counter, quint64 increment, quint64 barrelSize);
    // `counter` points at an unsigned integer of `width` bytes (1, 2, 4 or 8; others do nothing).
    static void barrelIncreaseUInt(void* counter, int width, quint64 increment, quint64 barrelSize);
    static void barrelIncreaseUInteger(quint64& counter, quint64 increment, quint64 barrelSize);

    // Byte order.
    static bool isSystemBigEndian();
    static bool isSystemLittleEndian();
    static quint64 htonll(quint64 value);
    static quint64 ntohll(quint64 value);
    static quint16 htoles(quint16 value);
    static quint32 htolel(quint32 value);
    static quint64 htolell(quint64 value);
    static quint16 ntoles(quint16 value);
    static quint32 ntolel(quint32 value);
    static quint64 ntolell(quint64 value);
    static quint16 letohs(quint16 value);
    static quint32 letohl(quint32 value);
    static quint64 letohll(quint64 value);
    static quint16 letons(quint16 value);
    static quint32 letonl(quint32 value);
    static quint64 letonll(quint64 value);

};
