#pragma once

// Reads what a web page shows, for the checks of a screen that a picture of a browser view cannot
// give (the engine paints in its own process): every text of the page with its colour, the colour
// behind it and its box, whether an edge of the page or of a clipping box cuts it, and whether the
// page scrolls sideways. The screen check and the tests of the web pages share it.

#include <QColor>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWebEnginePage;
class QWidget;

namespace qv::webpagetexts {

struct PageText {
    QString text;
    QColor colour;     // as painted over the background
    QColor background; // the nearest painted background behind it
    QRectF box;        // in the page's viewport
    bool cut = false;  // partly outside the viewport, a clipping box, or elided
};

struct PageReading {
    bool ok = false; // the page answered
    QList<PageText> texts;
    bool scrollsSideways = false;
};

// The script run in the page; its answer is a JSON text that parseReading reads.
QString readingScript();
PageReading parseReading(const QVariant& answer);

// Runs the script in the page's main frame and calls `done` once with what it read (ok false when
// the page could not answer).
void readPage(QWebEnginePage* page, std::function<void(const PageReading&)> done);

// The same, waiting at most `waitMs` for the answer in a local event loop (for checks that read
// the screen in one go).
PageReading readPageWaiting(QWebEnginePage* page, int waitMs = 5000);

// The faults of every shown browser view of the program's windows, by view: what `faults` finds
// on each page, read through readPageWaiting.
QHash<const QWidget*, QStringList> shownWebViewFaults(int waitMs = 5000, double minimumContrast = 3.0);

// What a user would see as a fault, a short sentence each: a text cut, a text fainter than
// `minimumContrast` against its background, a page that scrolls sideways.
QStringList faults(const PageReading& reading, double minimumContrast = 3.0);

} // namespace qv::webpagetexts
