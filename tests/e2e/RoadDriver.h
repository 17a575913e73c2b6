#pragma once

#include "tests/support/BackendProcess.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSize>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <source_location>

namespace e2e {

// One visible widget as the terminal's widget map (--widget-map) lists it.
struct Widget {
    QString window; // title of its top-level window
    QString windowCls;
    QString cls;
    QString name;
    QString acc;
    QString text;
    QString placeholder;
    QRect rect; // screen coordinates
    bool enabled = true;
    bool focus = false;
    QJsonObject raw;
    QList<QStringList> rows; // a grid's first rows, as cell texts
    QPoint center() const { return rect.center(); }
    // A grid's cell on screen (empty when the map does not list it).
    QRect cell(int column, int row) const
    {
        const QJsonArray cols = raw.value(QLatin1String("cols")).toArray();
        const QJsonArray spans = raw.value(QLatin1String("rowSpans")).toArray();
        if (column < 0 || row < 0 || column >= cols.size() || row >= spans.size())
            return {};
        return QRect(cols.at(column).toArray().at(0).toInt(), spans.at(row).toArray().at(0).toInt(),
                     cols.at(column).toArray().at(1).toInt(), spans.at(row).toArray().at(1).toInt());
    }
    // Whether some row of a grid passes the test.
    bool hasRow(const std::function<bool(const QStringList&)>& test) const
    {
        for (const QStringList& row : rows)
            if (test(row))
                return true;
        return false;
    }
};

using WidgetTest = std::function<bool(const Widget&)>;

// Tests on widgets, combined with &&.
WidgetTest cls(const QString& className);
WidgetTest named(const QString& objectName);
WidgetTest text(const QString& shown);
WidgetTest textContains(const QString& part);
WidgetTest placeholder(const QString& shown);
WidgetTest inWindowCls(const QString& className);
WidgetTest inWindowTitled(const QString& title);
WidgetTest inside(const QRect& area);
WidgetTest operator&&(WidgetTest a, WidgetTest b);

// Drives the real terminal under a private virtual X display: starts Xvfb, the local back end and
// the terminal (which writes its widget map), clicks and types with xdotool, takes screenshots
// with ImageMagick's import. Every wait is on a condition with a generous deadline.
class RoadDriver {
public:
    RoadDriver();
    ~RoadDriver();

    // Empty when every tool is there, else what is missing.
    static QString missingTools();

    // A virtual screen of the given size (1600 x 1000 unless said).
    bool startDisplay(QString* error, QSize screen = QSize(1600, 1000));
    bool startBackend(const QStringList& arguments, QString* error);
    // The back end of a road: started with the arguments, the demo member's daily
    // holdings-transfer notice switched off (it would open over the pages the roads look at).
    bool startRoadBackend(const QStringList& arguments, QString* error);
    // The arguments of a market clock four times as fast from 10:00 Hong Kong time of the day,
    // with the market seed the roads use.
    static QStringList fastMorningOf(const QDate& day);
    bool startTerminal(QString* error);
    // A variable the terminals started after this call get in their environment.
    void setTerminalVariable(const QString& name, const QString& value) { m_terminalVariables.insert(name, value); }
    // The interface language of the terminals started after this call (0 simplified Chinese, 1
    // traditional Chinese, 2 English), stored as the user's choice in their fresh profile; the
    // road then reads the screens through the same translation tables (see tr).
    void setLanguage(int language);
    // A text as the terminal shows it in the language chosen: the simplified wording through the
    // terminal's own translation tables (the wording itself in simplified Chinese).
    static QString tr(const char* simplified);
    // A widget that shows the text in the language chosen, or (a screen that left it untranslated)
    // in its simplified wording.
    static WidgetTest shows(const char* simplified);
    // Quits the terminal as a user does (its Quit shortcut) and waits for it to end: true when it
    // exited with status 0 and wrote no sanitizer report, else false with the reason.
    bool quitTerminal(QString* error);
    void stopAll();

    qvtest::BackendProcess& backend() { return m_backend; }
    QString display() const { return m_display; }
    QString shotDir() const { return m_shotDir; }

    // The current widget map (empty before the terminal wrote one).
    QList<Widget> widgets() const;
    QList<Widget> find(const WidgetTest& test) const;
    // Waits until a widget passes the test; the first one found.
    // Every wait names where the road asked for it (the caller's line): a long one is logged.
    std::optional<Widget> waitFor(const WidgetTest& test, int timeoutMs = 60000,
                                  std::source_location where = std::source_location::current()) const;
    bool waitGone(const WidgetTest& test, int timeoutMs = 60000, std::source_location where = std::source_location::current()) const;
    // How many maps the terminal has written (0 before the first), and a wait for the terminal
    // to write the given number more: a screen's "still" is judged over the terminal's own
    // turns, not over time on the wall clock, which a loaded machine stretches.
    qint64 mapSeq() const;
    // How many readings the terminal's screen probe (QV_SCREEN_PROBE) has made, as its last map
    // says (0 without the probe): a map's faults are those of the last reading.
    qint64 probeReadings() const;
    bool waitForMaps(int count, int timeoutMs = 60000, std::source_location where = std::source_location::current()) const;
    // Waits for any condition, polling the event loop. A wait of more than a few seconds is
    // logged on stderr with its line, its time and whether it was met: where a road's time goes.
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 60000,
                          std::source_location where = std::source_location::current());
    // The newest one-time code the back end logged for the member (the text message stand-in);
    // empty when none came within the time.
    QString waitForAuthCode(const QString& member = QStringLiteral("80000001"), int timeoutMs = 60000);

    // In the open trade password window: types the demo account's trade password and, when the
    // window asks for it, the one-time code, until the window closes. True once it has; else
    // false with what the window and the back end said.
    bool unlockTrading(QString* error);

    // The positions list reminds of the account's derivatives near expiry in the turn its rows
    // arrive, over the page: once a positions list shows rows (or the reminder is up), a reminder
    // that is there is closed (pictured first when `shotName` is given). True when one was.
    bool closeExpiryReminder(const QString& shotName = {});

    // Asks the top-level windows of the terminal titled so to close, as the close box of a window
    // manager's title bar does (the virtual display runs none): true when one was asked.
    bool closeWindowTitled(const QString& title) const;

    bool xdo(const QStringList& arguments) const;
    // Presses the left button at a point and drags in eight small steps to another, as a hand
    // does; releases after a pause of the given seconds at the end.
    bool drag(QPoint from, QPoint to, double pauseBeforeReleaseS = 0.2) const;
    bool click(const QPoint& at, int button = 1) const;
    bool doubleClick(const QPoint& at) const;
    bool click(const Widget& w) const { return click(w.center()); }
    bool typeText(const QString& text) const;
    bool key(const QString& keys) const;
    // Clicks into a line edit, selects what it holds and types the text.
    bool fill(const Widget& edit, const QString& text) const;
    // After a code was typed to the main window's keyboard search: true once its search field
    // reads the whole code and the results are up. On a busy display the first keys may reach the
    // window before it holds the keyboard, and the search then lists another security (typed
    // "AAPL", "PL" arrived, and Return opened PLTR): the code is typed again into the field itself.
    bool searchHolds(const QString& code, std::source_location where = std::source_location::current()) const;

    // Screenshot of the whole screen, also saved as <shotDir>/<name>.png.
    QImage shot(const QString& name) const;
    // Screenshots until one shows more than `moreThan` pixels of ink (countInk) in `area`, or the
    // time runs out: the ink of the last one, kept in `*picture`. A map lists what a widget holds
    // as soon as it holds it, and the display shows it a paint later (on a loaded machine, some
    // pictures later): a check of what is drawn waits for the drawing.
    int inkShown(const QString& name, const QRect& area, int moreThan, QImage* picture = nullptr, int timeoutMs = 60000,
                 std::source_location where = std::source_location::current()) const;

    // The terminal's stderr so far (for failure messages).
    QByteArray terminalLog();

private:
    qvtest::BackendProcess m_backend;
    std::unique_ptr<QProcess> m_xvfb;
    std::unique_ptr<QProcess> m_terminal;
    QString m_display;
    QString m_mapFile;
    QString m_shotDir;
    QString m_workDir;
    // The terminal's own user folders for this driver's test: a test starts from a first start's
    // state (a restart inside the test keeps them), whatever the tests before it left.
    QString m_terminalHome;
    mutable QByteArray m_terminalLog; // what the terminals wrote to standard error
    QHash<QString, QString> m_terminalVariables;
    bool m_languageSet = false;
    bool m_reportTold = false; // a sanitizer report in the terminal's log has failed the road
    // A counter near the start of the current map (0 before the first map or without it).
    qint64 mapCounter(QByteArrayView key) const;
    // The map read last, as read and as parsed.
    QList<Widget> widgets(qint64* seq) const;
    mutable QByteArray m_readMap;
    mutable qint64 m_readSeq = 0;
    mutable QList<Widget> m_readWidgets;
};

// Pixel probes.
// How many pixels of the area are close (each channel within tolerance) to the colour.
int countNear(const QImage& image, const QRect& area, QColor colour, int tolerance = 24);
// How many pixels differ between two images within an area.
int countChanged(const QImage& a, const QImage& b, const QRect& area, int tolerance = 16);
// How many distinct colours (rounded to 4 bits a channel) an area holds.
int distinctColours(const QImage& image, const QRect& area);
// Pixels whose red channel clearly leads (rising, red skin) or green leads (falling).
int countReddish(const QImage& image, const QRect& area);
int countGreenish(const QImage& image, const QRect& area);
// Pixels far (more than 60 in some channel) from the area's most common colour: text and marks.
int countInk(const QImage& image, const QRect& area);

// Centres of the 12 x 12 squares of the area that hold at least `least` pixels of the test: an
// event icon's outline (about 40 pixels of its colour), not a line through the square. Squares
// closer than 12 pixels to one found before are left out.
QList<QPoint> iconSquares(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test, int least);

} // namespace e2e
