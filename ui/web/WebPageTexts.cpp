/*
 * Reads the visible texts of a web page and reports those that are cut off or hard to read. A
 * script collects the texts inside the page and returns them as one JSON string, parseReading()
 * turns that into a PageReading, and faults() judges it. The reading can be taken by callback or
 * by waiting in a nested event loop, and shownWebViewFaults() uses the waiting form on each
 * visible view in turn. A reading that is not ok means no usable answer came, and is reported as
 * such instead of passing for a page without faults.
 */
#include "ui/web/WebPageTexts.h"

#include "ui/controls/QVReadableTextColor.h"

#include <QApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <memory>
#include <optional>

namespace qv::webpagetexts {

namespace {

// Takes red, green, blue and an optional alpha. Fewer than three entries, or the null the script
// sends for a colour it could not read, give an invalid QColor, which callers test for.
QColor pageColour(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    if (a.size() < 3)
        return {};
    // toInt() gives 0 for a number that is not whole, which is why the script rounds the channels.
    // Clamping keeps the colour valid: 300 becomes 255.
    QColor c(std::clamp(a.at(0).toInt(), 0, 255), std::clamp(a.at(1).toInt(), 0, 255), std::clamp(a.at(2).toInt(), 0, 255));
    c.setAlphaF(float(std::clamp(a.size() > 3 ? a.at(3).toDouble(1) : 1.0, 0.0, 1.0)));
    return c;
}

// A translucent text colour as it shows over its background.
QColor overGround(const QColor& text, const QColor& ground)
{
    // Contrast has to be measured on what the eye sees: black at alpha 0.5 over white comes out as
    // middle grey, 0.5 in each channel.
    const double a = text.alphaF();
    return QColor::fromRgbF(float(text.redF() * a + ground.redF() * (1 - a)), float(text.greenF() * a + ground.greenF() * (1 - a)),
                            float(text.blueF() * a + ground.blueF() * (1 - a)));
}

} // namespace

// The script walks the text nodes and skips empty, hidden and zero-sized ones. The background is
// that of the nearest ancestor not fully transparent, taken as opaque, or white if there is none.
// A text is cut when it passes the page's left or right edge, sits in an overflowing ellipsis
// element, or leaves the box of an ancestor that does not show its overflow. Half a pixel is
// forgiven: at width 400, a right edge of 400.4 passes and 401 is cut.
QString readingScript()
{
    return QStringLiteral(R"JS((function () {
  function rgba(s) {
    var m = /rgba?\(([^)]*)\)/.exec(s || '');
    if (!m) return null;
    var p = m[1].split(/[\s,\/]+/).filter(function (x) { return x.length; }).map(parseFloat);
    return [Math.round(p[0]), Math.round(p[1]), Math.round(p[2]), p.length > 3 ? p[3] : 1];
  }
  function ground(el) {
    for (var e = el; e; e = e.parentElement) {
      var c = rgba(getComputedStyle(e).backgroundColor);
      if (c && c[3] > 0) return [c[0], c[1], c[2], 1];
    }
    return [255, 255, 255, 1];
  }
  function shown(el) {
    for (var e = el; e; e = e.parentElement) {
      var st = getComputedStyle(e);
      if (st.display === 'none' || st.visibility === 'hidden' || parseFloat(st.opacity) === 0) return false;
    }
    return true;
  }
  var width = document.documentElement.clientWidth, out = [];
  var walker = document.createTreeWalker(document.body || document.documentElement, NodeFilter.SHOW_TEXT);
  for (var n = walker.nextNode(); n; n = walker.nextNode()) {
    var t = n.textContent.replace(/\s+/g, ' ').trim();
    var el = n.parentElement;
    if (!t || !el || el.closest('script,style,noscript,template') || !shown(el)) continue;
    var range = document.createRange();
    range.selectNodeContents(n);
    var r = range.getBoundingClientRect();
    if (r.width === 0 && r.height === 0) continue;
    var st = getComputedStyle(el);
    var cut = r.left < -0.5 || r.right > width + 0.5 ||
              (st.textOverflow === 'ellipsis' && el.scrollWidth > el.clientWidth);
    for (var e = el; e && e !== document.body && !cut; e = e.parentElement) {
      var es = getComputedStyle(e);
      if (es.overflowX === 'visible' && es.overflowY === 'visible') continue;
      var b = e.getBoundingClientRect();
      cut = r.left < b.left - 0.5 || r.right > b.right + 0.5 || r.top < b.top - 0.5 || r.bottom > b.bottom + 0.5;
    }
    out.push({ text: t, colour: rgba(st.color), background: ground(el), box: [r.left, r.top, r.width, r.height], cut: cut });
  }
  return JSON.stringify({ texts: out, sideways: document.documentElement.scrollWidth > width + 1 });
})())JS");
}

PageReading parseReading(const QVariant& answer)
{
    PageReading reading;
    const QJsonDocument doc = QJsonDocument::fromJson(answer.toString().toUtf8());
    // Anything but a JSON object, such as an empty answer from a failed script, leaves ok false.
    // An object without texts is still a good reading of an empty page.
    if (!doc.isObject())
        return reading;
    const QJsonObject o = doc.object();
    reading.ok = true;
    reading.scrollsSideways = o.value(u"sideways").toBool();
    for (const QJsonValue& v : o.value(u"texts").toArray()) {
        const QJsonObject t = v.toObject();
        PageText text;
        text.text = t.value(u"text").toString();
        text.background = pageColour(t.value(u"background"));
        const QColor colour = pageColour(t.value(u"colour"));
        // Blending needs both colours; otherwise the text colour stays as read, and faults() skips
        // the contrast check if either is invalid.
        text.colour = colour.isValid() && text.background.isValid() ? overGround(colour, text.background) : colour;
        const QJsonArray box = t.value(u"box").toArray();
        if (box.size() == 4)
            text.box = QRectF(box.at(0).toDouble(), box.at(1).toDouble(), box.at(2).toDouble(), box.at(3).toDouble());
        text.cut = t.value(u"cut").toBool();
        reading.texts.append(text);
    }
    return reading;
}

void readPage(QWebEnginePage* page, std::function<void(const PageReading&)> done)
{
    // Without a page the callback runs before this function returns; otherwise it runs when the
    // engine answers, so callers must cope with both.
    if (!page) {
        done(PageReading());
        return;
    }
    page->runJavaScript(readingScript(), [done = std::move(done)](const QVariant& answer) { done(parseReading(answer)); });
}

PageReading readPageWaiting(QWebEnginePage* page, int waitMs)
{
    if (!page)
        return {};
    // The answer may come after the wait has run out and this function has returned. The callback
    // therefore shares ownership of the result and holds the loop through a QPointer, which is
    // null by then.
    auto answer = std::make_shared<std::optional<PageReading>>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    readPage(page, [answer, waiting](const PageReading& r) {
        *answer = r;
        if (waiting)
            waiting->quit();
    });
    // If the callback has already run, its quit() came before exec() and had no effect; entering
    // the loop now would wait the full time for nothing.
    if (!*answer) {
        QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // After a timeout there is no value, and the default reading stands for a page that did not
    // answer.
    return answer->value_or(PageReading());
}

QHash<const QWidget*, QStringList> shownWebViewFaults(int waitMs, double minimumContrast)
{
    QHash<const QWidget*, QStringList> found;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (QWebEngineView* view : window->findChildren<QWebEngineView*>()) {
            // A view with no address has nothing to read and would only add a false complaint.
            if (!view->isVisible() || view->url().isEmpty())
                continue;
            // Views are read one after another, so the whole call can take up to waitMs for each.
            // Views without faults get no entry.
            const QStringList list = faults(readPageWaiting(view->page(), waitMs), minimumContrast);
            if (!list.isEmpty())
                found.insert(view, list);
        }
    }
    return found;
}

QStringList faults(const PageReading& reading, double minimumContrast)
{
    QStringList list;
    // Returns at once, since the other fields of such a reading say nothing about the page.
    if (!reading.ok)
        return {QStringLiteral("the page did not answer")};
    if (reading.scrollsSideways)
        list << QStringLiteral("the page scrolls sideways");
    for (const PageText& t : reading.texts) {
        // Cut and contrast are judged separately, so one text can add two lines.
        if (t.cut)
            list << QStringLiteral("cut: \"%1\"").arg(t.text);
        if (t.colour.isValid() && t.background.isValid()) {
            const double contrast = contrastRatio(t.colour, t.background);
            // A ratio equal to the minimum passes. The comparison uses the unrounded value: with a
            // minimum of 4.5, a ratio of 4.499 is reported although it prints as 4.50.
            if (contrast < minimumContrast)
                list << QStringLiteral("contrast: \"%1\" %2 on %3 is %4:1")
                            .arg(t.text, t.colour.name(), t.background.name(), QString::number(contrast, 'f', 2));
        }
    }
    return list;
}

} // namespace qv::webpagetexts
