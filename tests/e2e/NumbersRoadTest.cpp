// Nothing a user must read is cut, hidden or unreadable: the real terminal at two screen sizes
// and in both skins (a test each) shows every screen the main window reaches: each market tab
// (自选, the three markets, the three futures markets) with every list of its second row; four
// detail pages (an index, a Hong Kong stock priced in hundreds, the universe's highest-priced US
// share, priced in thousands, and an A share) with every tab of their information rows (the
// chart's periods on the Hong Kong page) and their company-data window; the side bar's strategy,
// analysis and panel modules with every tab and sub-tab; the trading page of Hong Kong and the US
// (trading unlocked, with today's orders and deals) with its order, condition and history tabs,
// the Hong Kong ticket's condition-order disclosure, condition-order window and grid form (each
// also left by a control of its own), and the A-share and futures trading pages with theirs; the fast trade window; the windows of
// the menu bar; and the settings window with each of its pages and their tabs. The grids, tables
// and charts report how many numbers their last paint had to cut (the widget map's "elided"); the
// terminal's screen probe reads every label, button and field for a figure elided or cut, texts
// over texts, rows of widgets squeezed over each other and texts below 3:1 against their
// background, every grid's visible cells for a figure cut by the grid's own view while no sideways
// scroll bar is in sight, and every window for reaching out of its screen (the map's "faults");
// every window has a title of its own. A walk may run in another language, stored as the user's
// choice before the first start: the road finds its controls by their names or by their texts as
// the terminal's own translation tables give them.
#include "tests/e2e/RoadFixture.h"

#include "core/base/QVLocalized.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <utility>

using namespace e2e;

namespace {

// Faults the screens show today, each named by its window's class, its widget's class and object
// name, the kind of fault and the text it shows (a regular expression, or a simplified wording the
// walk reads in its own language): the road passes over them (and lists them on its log) until
// they are mended; an entry goes when its fault does.
struct KnownFault {
    const char* window;
    const char* widget;
    const char* name;
    const char* kind; // "cut", "elided", "overlaps", "contrast", "outside its screen", "no way out"
    const char* text;
};
constexpr KnownFault kKnownFaults[] = {
    {"", "", "", "", ""}, // none today
};

// Colours of the themes that stand below 3:1 against the background they are used on wherever
// they are used (text colour, background): the road passes over their contrast faults until the
// themes change them.
constexpr std::pair<const char*, const char*> kKnownContrasts[] = {
    {"", ""}, // none today
};

// Whether the fault (as the terminal words it: the kind, then the text in quotes or, for a
// window, where it is) is on the list above.
bool knownFault(const Widget& w, const QString& fault)
{
    if (fault.startsWith(u"contrast: "))
        for (const auto& [text, background] : kKnownContrasts)
            if (*text && fault.contains(QStringLiteral("\" %1 on %2 is ").arg(QLatin1String(text), QLatin1String(background))))
                return true;
    for (const KnownFault& k : kKnownFaults) {
        if (!*k.kind || w.windowCls != QLatin1String(k.window) || w.cls != QLatin1String(k.widget) || w.name != QString::fromUtf8(k.name))
            continue;
        const QString kind = QRegularExpression::escape(QString::fromUtf8(k.kind));
        const QString shown = RoadDriver::tr(k.text);
        const QString text = shown == QString::fromUtf8(k.text) ? shown : QStringLiteral("%1|%2").arg(QString::fromUtf8(k.text), QRegularExpression::escape(shown));
        const QRegularExpression known(u'^' + kind + (fault.mid(qsizetype(std::strlen(k.kind)) + 2, 1) == u"\"" ? QStringLiteral(": \"(?:%1)\"(?: |$)").arg(text)
                                                                                                  : QStringLiteral(": (?:%1)").arg(text)));
        if (known.match(fault).hasMatch())
            return true;
    }
    return false;
}

// One walk: a screen size, a skin (the white skin the terminal starts in, or the dark one it
// switches to once logged in) and the interface language the user chose before the first start.
struct Screen {
    QSize size;
    bool dark;
    int language = QVLocalizer::SimplifiedChinese;
};
// The language's part of a walk's name ("" for simplified Chinese).
std::string languageSuffix(int language)
{
    return language == QVLocalizer::English ? "_en" : language == QVLocalizer::TraditionalChinese ? "_zh_HK" : "";
}
void PrintTo(const Screen& s, std::ostream* out)
{
    *out << s.size.width() << 'x' << s.size.height() << (s.dark ? " dark" : " white") << languageSuffix(s.language);
}

class NumbersRoad : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override
    {
        if (const QString missing = RoadDriver::missingTools(); !missing.isEmpty())
            GTEST_SKIP() << "missing tools: " << missing.toStdString();
        // A Hong Kong trading morning: the roads' day at 10:00.
        QString error;
        ASSERT_TRUE(d.startDisplay(&error, GetParam().size)) << error.toStdString();
        ASSERT_TRUE(d.startBackend(roadMomentArguments(QTime(10, 0)), &error)) << error.toStdString();
        // The terminal reads its own screens: cut or elided figures of labels and buttons, texts
        // over texts, faint texts, windows out of their screen (the map's "faults").
        d.setTerminalVariable(QStringLiteral("QV_SCREEN_PROBE"), QStringLiteral("1"));
        if (GetParam().language != QVLocalizer::SimplifiedChinese)
            d.setLanguage(GetParam().language);
        ASSERT_TRUE(d.startTerminal(&error)) << error.toStdString();
    }
    void TearDown() override
    {
        if (HasFailure())
            std::fprintf(stderr, "terminal log:\n%s\n", d.terminalLog().right(4000).constData());
        d.stopAll();
    }

    Widget need(const WidgetTest& test, const char* what, int timeoutMs = 60000)
    {
        const std::optional<Widget> w = d.waitFor(test, timeoutMs);
        if (!w)
            ADD_FAILURE() << "not on screen: " << what << " (" << m_place.toStdString() << ")";
        return w.value_or(Widget{});
    }

    // Every view on screen that cut a number in its last paint, every window without a title of
    // its own and every fault the terminal's screen probe found and this road does not yet know
    // of; empty when all is whole. The known ones are told once per screen on the log.
    QStringList faults() const
    {
        QStringList out;
        for (const Widget& w : d.widgets()) {
            if (w.raw.value(u"elided").toInt() > 0)
                out << QStringLiteral("%1 cut %2 numbers (%3 %4,%5 %6x%7)")
                           .arg(w.cls).arg(w.raw.value(u"elided").toInt()).arg(w.name).arg(w.rect.x()).arg(w.rect.y())
                           .arg(w.rect.width()).arg(w.rect.height());
            // (The disclaimer window is left untitled on purpose: its document carries the heading.)
            if (w.raw.value(u"d").toInt() == 0 && w.cls == w.windowCls && w.cls != u"QMenu" && w.cls != u"QVPopWindow"
                && w.cls != u"QVDisclaimertWinCtrl"
                && (w.window.trimmed().isEmpty() || w.window == u"terminal"))
                out << QStringLiteral("window %1 has no title of its own").arg(w.cls);
            for (const QJsonValue& f : w.raw.value(u"faults").toArray()) {
                const QString line = QStringLiteral("%1 > %2 %3: %4").arg(w.windowCls, w.cls, w.name, f.toString());
                if (!knownFault(w, f.toString()))
                    out << line;
                else
                    m_known.insert(line);
            }
        }
        return out;
    }

    // The screen once it has drawn what it waits for (no more than settled when nothing is
    // given): no number cut, every window titled.
    void expectWhole(const QString& name, const std::function<bool()>& loaded = {})
    {
        m_place = name;
        if (loaded) {
            EXPECT_TRUE(d.waitUntil(loaded, 60000)) << name.toStdString() << " did not load";
        }
        // The views repaint with live data: the screen counts once its widgets and their faults
        // stood still over two map writes, one of them with a reading of the screen probe made
        // since they last changed (a map's faults are those of the probe's last reading: without
        // a fresh one the faults of the screen before a click could stand for this one's).
        QStringList found;
        qsizetype widgets = -1;
        qint64 stillFrom = 0, probedBefore = 0;
        d.waitUntil([&] {
            const qint64 seq = d.mapSeq();
            const qint64 probed = d.probeReadings();
            const qsizetype nowWidgets = d.widgets().size();
            const QStringList now = faults();
            if (d.mapSeq() != seq)
                return false; // a map written while it was read: read again
            if (nowWidgets != widgets || now != found) {
                widgets = nowWidgets;
                found = now;
                stillFrom = seq;
                probedBefore = probed;
                return false;
            }
            return seq >= stillFrom + 2 && probed > probedBefore;
        }, 20000);
        // A view still settling (a panel that a busy machine lays out over several turns) may
        // cut a number in two readings in a row: what counts is what stays cut once it settled.
        if (!found.isEmpty()) {
            d.waitForMaps(6, 30000);
            const QStringList later = faults();
            QStringList kept;
            for (const QString& f : std::as_const(found))
                if (later.contains(f))
                    kept << f;
            found = kept;
        }
        d.shot(QStringLiteral("numbers-%1x%2%3-%4").arg(GetParam().size.width()).arg(GetParam().size.height()).arg(QString::fromStdString(languageSuffix(GetParam().language))).arg(QString(name).replace(u'/', u'-')));
        for (const QString& known : std::as_const(m_known))
            std::fprintf(stderr, "known fault, %s: %s\n", qPrintable(name), qPrintable(known));
        m_known.clear();
        // Texts drawn in a smaller step of their view's font to fit are told, not failed: the
        // log's "shrunk" lines count them per screen.
        int shrunk = 0;
        QStringList where;
        for (const Widget& w : d.widgets())
            if (const int n = w.raw.value(u"shrunk").toInt(); n > 0) {
                shrunk += n;
                where << QStringLiteral("%1 %2 %3").arg(w.cls, w.name).arg(n);
            }
        std::fprintf(stderr, "shrunk, %s: %d%s%s; cut: %d\n", qPrintable(name), shrunk, where.isEmpty() ? "" : " in ",
                     qPrintable(where.join(u", ")), int(found.size()));
        EXPECT_TRUE(found.isEmpty()) << name.toStdString() << ": " << found.join(u"; ").toStdString();
    }

    bool gridFilled(const QString& pageCls)
    {
        for (const Widget& page : d.find(cls(pageCls)))
            for (const Widget& g : d.find(cls(QStringLiteral("QVTableGrid")) && inside(page.rect)))
                if (g.rows.size() >= 10 && g.rows.first().value(3).toDouble() > 0)
                    return true;
        return false;
    }

    // Whether the screen has settled: as many widgets in the main window and its windows over a
    // few of the terminal's map writes.
    bool settled()
    {
        const qsizetype first = d.widgets().size();
        d.waitForMaps(2, 20000);
        return first == d.widgets().size();
    }

    // A row of tabs on screen: its widget (a tab view, segment view or tab bar, or a line of the
    // kit's title buttons) by class, name and place, with its titles; and the widgets showing them.
    struct TabRow {
        QString key;
        QList<Widget> tabs;
        QString place; // an unnamed view's place ("@x,y"), which its key takes only beside a twin
    };

    // The tab rows on screen of the window walked (the main window, else the settings window), but
    // the side bar, the market tabs and the hover cards' chart switches.
    QList<TabRow> tabRows() const
    {
        const QList<Widget> all = d.find(inWindowCls(m_tabWindow));
        QList<TabRow> out;
        QMap<int, TabRow> buttons; // the title buttons, by their line
        const auto add = [](TabRow& row, const Widget& t) {
            if (!t.text.trimmed().isEmpty() && std::none_of(row.tabs.cbegin(), row.tabs.cend(), [&](const Widget& o) { return o.text == t.text; }))
                row.tabs << t;
        };
        for (const Widget& r : all) {
            const bool view = (r.cls == u"QVTabView" || r.cls == u"QVSegmentView" || r.cls == u"QTabBar") && r.rect.left() >= 72
                              && r.name != u"hoverTabView" && r.name != u"marketTabMenu" && r.rect.width() > 20;
            if (!view && r.name != u"marketTabTitleBtn")
                continue;
            TabRow row;
            for (const Widget& t : all)
                if (r.rect.contains(t.center()) && (r.cls == u"QTabBar" ? t.cls == u"QTabBar::tab" : t.cls == u"QVLabel"))
                    add(row, t);
            if (view) {
                // (A row keeps its key when the page around it moves it: a named one by its name,
                // an unnamed one by its class and titles, and by its place only beside a twin.)
                row.key = r.name.isEmpty() ? r.cls : r.cls + u'/' + r.name;
                if (r.name.isEmpty())
                    row.place = QStringLiteral("@%1,%2").arg(r.rect.x()).arg(r.rect.y());
                out << row;
            } else {
                TabRow& line = buttons[r.rect.y()];
                line.key = QStringLiteral("titles@%1").arg(r.rect.y());
                for (const Widget& t : std::as_const(row.tabs))
                    add(line, t);
            }
        }
        out << buttons.values();
        for (TabRow& row : out)
            for (const Widget& t : std::as_const(row.tabs))
                row.key += u':' + t.text;
        QMap<QString, int> twins;
        for (const TabRow& row : std::as_const(out))
            ++twins[row.key];
        for (TabRow& row : out)
            if (!row.place.isEmpty() && twins.value(row.key) > 1)
                row.key += row.place;
        return out;
    }
    QStringList tabRowKeys() const
    {
        QStringList out;
        for (const TabRow& r : tabRows())
            out << r.key;
        return out;
    }

    // Clicks the tab of the row with the title; false when the row no longer shows it. (A map
    // written while the page lays its row out anew may miss it: the next maps are read too.)
    bool clickTab(const QString& row, const QString& title) const
    {
        QStringList keys;
        for (int reading = 0; reading < 3; ++reading) {
            if (reading > 0)
                d.waitForMaps(2, 20000);
            const QList<TabRow> rows = tabRows();
            keys.clear();
            for (const TabRow& r : rows) {
                keys << r.key;
                if (r.key == row)
                    for (const Widget& t : r.tabs)
                        if (t.text == title)
                            return d.click(t);
            }
            // A row that took or dropped a tab since it was read (an answer that came after the
            // walk began: a US share's related ETFs) is still the row of that view and place.
            const TabRow* same = nullptr;
            int alike = 0;
            for (const TabRow& r : rows)
                if (r.key.section(u':', 0, 0) == row.section(u':', 0, 0) && (r.place.isEmpty() || row.endsWith(r.place))) {
                    same = &r;
                    ++alike;
                }
            if (alike == 1)
                for (const Widget& t : same->tabs)
                    if (t.text == title)
                        return d.click(t);
        }
        std::fprintf(stderr, "tab %s of %s not on screen; rows: %s\n", qPrintable(title), qPrintable(row), qPrintable(keys.join(u" | ")));
        return false;
    }

    // Every tab of a row, each once it settled, then (to the depth given) the rows that only some
    // of its tabs bring up; the first tab is chosen again at the end.
    void walkTabs(const QString& place, const QString& row, int depth)
    {
        if (m_walked.contains(row))
            return;
        m_walked.insert(row);
        QStringList titles;
        for (const TabRow& r : tabRows())
            if (r.key == row)
                for (const Widget& t : r.tabs)
                    titles << t.text;
        QList<QStringList> after;
        for (const QString& title : std::as_const(titles)) {
            if (!clickTab(row, title)) {
                ADD_FAILURE() << "tab " << title.toStdString() << " gone (" << place.toStdString() << ")";
                after << QStringList{};
                continue;
            }
            const QString here = place + u'-' + title.simplified();
            expectWhole(here);
            closeWindows(here, m_keepWindows);
            after << tabRowKeys();
        }
        // The rows every tab shows belong to the page around the row.
        QStringList common = after.value(0);
        for (const QStringList& a : std::as_const(after))
            common.erase(std::remove_if(common.begin(), common.end(), [&](const QString& k) { return !a.contains(k); }), common.end());
        for (qsizetype i = 0; depth > 0 && titles.size() > 1 && i < titles.size(); ++i) {
            QStringList subs;
            for (const QString& k : std::as_const(after[i]))
                if (k != row && !common.contains(k))
                    subs << k;
            if (subs.isEmpty() || !clickTab(row, titles[i]))
                continue;
            d.waitForMaps(2, 20000);
            for (const QString& sub : std::as_const(subs))
                if (tabRowKeys().contains(sub))
                    walkTabs(place + u'-' + titles[i].simplified(), sub, depth - 1);
        }
        if (titles.size() > 1)
            clickTab(row, titles.first());
    }

    // The top-level windows on screen but the main window (their classes).
    QStringList windows() const
    {
        QStringList out;
        for (const Widget& w : d.widgets())
            if (w.raw.value(u"d").toInt() == 0 && w.cls == w.windowCls && w.cls != u"QVMainWindowCtr" && !out.contains(w.cls))
                out << w.cls;
        return out;
    }

    // After a window was asked to close: until it is gone, or the terminal is past the turns that
    // handle the request. A window that does not take it (the about window leaves Escape alone) is
    // then asked the next way at once, not after a bound of the wall clock, which a loaded machine
    // stretches to a minute.
    void waitAsked(const QString& windowCls) const
    {
        const qint64 asked = d.mapSeq();
        d.waitUntil([&] { return d.find(inWindowCls(windowCls)).isEmpty() || d.mapSeq() >= asked + 8; }, 60000);
    }

    // Closes the windows a step opened (Escape, else their close or cancel button).
    void closeWindows(const QString& place, const QStringList& keep = {})
    {
        for (int round = 0; round < 4; ++round) {
            QStringList open;
            for (const QString& w : windows())
                if (!keep.contains(w) && w != u"QVDataWarehouseWC")
                    open << w;
            if (open.isEmpty())
                return;
            const QString top = open.last();
            if (round == 0) {
                d.key(QStringLiteral("Escape"));
            } else if (round == 1) {
                // As the close box of its title bar does.
                const QList<Widget> window = d.find(inWindowCls(top));
                if (window.isEmpty() || !d.closeWindowTitled(window.first().window))
                    d.key(QStringLiteral("Escape"));
            } else {
                for (const Widget& b : d.find(inWindowCls(top)))
                    if (b.name.contains(u"close", Qt::CaseInsensitive) || b.name.contains(u"cancel", Qt::CaseInsensitive)
                        || RoadDriver::shows("关闭")(b) || RoadDriver::shows("取消")(b) || b.text == u"×" || b.text == u"✕"
                        || RoadDriver::shows("知道了")(b)) {
                        d.click(b);
                        break;
                    }
            }
            waitAsked(top);
        }
        if (const QStringList left = windows(); !left.isEmpty() && left != keep)
            std::fprintf(stderr, "windows left open after %s: %s\n", qPrintable(place), qPrintable(left.join(u", ")));
    }

    // A window a menu of the menu bar opens, once it settled, then closed again.
    void menuWindow(const QString& place, const char* menu, const char* entry)
    {
        const QStringList before = windows();
        // (A menu's texts hold their access keys and escaped ampersands: "帮助(&H)", "&Help",
        // "Quo&tes && Trading".)
        const auto plain = [](QString t) { return t.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&'); };
        const auto titled = [=, shown = RoadDriver::tr(menu)](const Widget& w) { return plain(w.text).contains(shown); };
        const auto entered = [=, shown = RoadDriver::tr(entry), simplified = QString::fromUtf8(entry)](const Widget& w) {
            return plain(w.text) == shown || plain(w.text) == simplified;
        };
        if (!d.click(need(cls(QStringLiteral("QAction")) && titled && inWindowCls(QStringLiteral("QVMainWindowCtr")), "menu")))
            return;
        const std::optional<Widget> item = d.waitFor(cls(QStringLiteral("QAction")) && entered && inWindowCls(QStringLiteral("QMenu")), 20000);
        if (!item) {
            ADD_FAILURE() << "no menu entry " << RoadDriver::tr(entry).toStdString();
            d.key(QStringLiteral("Escape"));
            return;
        }
        d.click(*item);
        const bool opened = d.waitUntil([&] {
            for (const QString& w : windows())
                if (!before.contains(w) && w != u"QMenu")
                    return true;
            return false;
        }, 30000);
        if (!opened) {
            std::fprintf(stderr, "%s opened no window of its own\n", qPrintable(place));
            return;
        }
        expectWhole(place);
        closeWindows(place, before);
    }

    // Opens a security's page with the keyboard search of the main window.
    void openStock(const QString& code, const QString& name)
    {
        const Widget title = need(RoadDriver::shows("瑞曦汇行情交易软件") && cls(QStringLiteral("QLabel")), "title");
        ASSERT_TRUE(d.click(title));
        ASSERT_TRUE(d.typeText(code));
        // The virtual display has no window manager: when a window that held the keyboard (the
        // company-data window's web view) closes, the keys may go nowhere until a field is clicked;
        // searchHolds then types the code into the search field as a user does.
        ASSERT_TRUE(d.searchHolds(code)) << "not on screen: search results (" << name.toStdString() << ")";
        ASSERT_TRUE(d.key(QStringLiteral("Return")));
        expectWhole(name, [&] {
            const QList<Widget> header = d.find(cls(QStringLiteral("QVStockInfoHeader")));
            // The page's own time-sharing chart, painted once: the watchlist column's thumbnails
            // are time charts too and may not have painted yet.
            const QList<Widget> page = d.find(cls(QStringLiteral("QVTimeChart")) && named(QStringLiteral("timeChartView")));
            return !header.isEmpty() && !d.find(textContains(code.section(u'.', 0, 0)) && inside(header.first().rect)).isEmpty()
                   && !page.isEmpty() && page.first().raw.contains(u"elided");
        });
    }

    // Every screen of the road in the current skin.
    void walk(const QString& skin)
    {
        const auto market = [&](const char* tab, const char* list, const QString& page) {
            ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVLabel")) && RoadDriver::shows(tab) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "market tab")));
            ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVLabel")) && RoadDriver::shows(list) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "list tab")));
            expectWhole(skin + QStringLiteral("-list-") + page, [&] { return gridFilled(page); });
        };
        // Every list of a market's second row (its plain tabs; the drop-down ones open menus).
        const auto lists = [&](const char* tab) {
            ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVLabel")) && RoadDriver::shows(tab) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "market tab")));
            expectWhole(skin + QStringLiteral("-market-") + RoadDriver::tr(tab));
            QStringList titles;
            for (const Widget& b : d.find(named(QStringLiteral("marketTabTitleBtn")) && inWindowCls(QStringLiteral("QVMainWindowCtr"))))
                for (const Widget& l : d.find(cls(QStringLiteral("QVLabel")) && inside(b.rect) && inWindowCls(QStringLiteral("QVMainWindowCtr"))))
                    if (!l.text.isEmpty() && !titles.contains(l.text))
                        titles << l.text;
            for (const QString& title : std::as_const(titles)) {
                for (const Widget& b : d.find(named(QStringLiteral("marketTabTitleBtn")) && inWindowCls(QStringLiteral("QVMainWindowCtr"))))
                    if (!d.find(cls(QStringLiteral("QVLabel")) && text(title) && inside(b.rect)).isEmpty()) {
                        d.click(b);
                        break;
                    }
                expectWhole(skin + QStringLiteral("-market-") + RoadDriver::tr(tab) + u'-' + title);
                closeWindows(title);
            }
        };
        // The notice of the grid orders the trading page may have raised takes the next click: it
        // is closed first.
        if (const QList<Widget> notice = d.find(named(QStringLiteral("ensureBtn")) && inWindowCls(QStringLiteral("QVGridPopWC")));
            !notice.isEmpty()) {
            d.click(notice.first());
            d.waitGone(inWindowCls(QStringLiteral("QVGridPopWC")), 10000);
        }
        ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVButton")) && inWindowCls(QStringLiteral("QVMainWindowCtr")) && inside(QRect(0, 120, 72, 70)), "market button")));
        market("港股市场", "全部港股", QStringLiteral("QVSubHKStockVC"));
        market("美股市场", "全部美股", QStringLiteral("QVSubUSStockVC"));
        market("沪深市场", "全部A股", QStringLiteral("QVSubHSStockVC"));
        market("港股市场", "全部港股", QStringLiteral("QVSubHKStockVC"));
        for (const char* tab : {"自选", "港股市场", "美股市场", "沪深市场", "港期", "美期", "新加坡期货"})
            lists(tab);
        market("港股市场", "全部港股", QStringLiteral("QVSubHKStockVC"));

        // Each detail page with every tab of its information rows (the chart's periods on the
        // Hong Kong share's page) and its company-data window.
        const auto pageTabs = [&](const QString& place, bool periods) {
            m_walked.clear();
            for (const QString& row : tabRowKeys())
                if (periods || !row.startsWith(u"QVSegmentView/chartTypeTabs"))
                    walkTabs(place, row, 1);
            if (const QList<Widget> f10 = d.find(named(QStringLiteral("f10Button")) && inWindowCls(QStringLiteral("QVMainWindowCtr"))); !f10.isEmpty()) {
                const QStringList before = windows();
                d.click(f10.first());
                expectWhole(place + QStringLiteral("-F10"));
                closeWindows(place + QStringLiteral("-F10"), before);
            }
        };
        openStock(QStringLiteral("HSI.HK"), skin + QStringLiteral("-index"));
        pageTabs(skin + QStringLiteral("-index"), false);
        openStock(QStringLiteral("00700"), skin + QStringLiteral("-hk"));
        pageTabs(skin + QStringLiteral("-hk"), true);
        openStock(QStringLiteral("CLHA"), skin + QStringLiteral("-us"));
        pageTabs(skin + QStringLiteral("-us"), false);
        openStock(QStringLiteral("600519"), skin + QStringLiteral("-a"));
        pageTabs(skin + QStringLiteral("-a"), false);

        // The side bar's other modules: the strategy centre, the analysis centre and the panel
        // workspace, each once its page stops growing.
        for (const char* name : {"策略", "分析", "面板"}) {
            const QString module = RoadDriver::tr(name);
            ASSERT_TRUE(d.click(need(RoadDriver::shows(name) && inWindowCls(QStringLiteral("QVMainWindowCtr")) && inside(QRect(0, 0, 80, 1000)),
                                     "side bar module")));
            expectWhole(skin + QStringLiteral("-module-") + module, [&] {
                const auto count = [&] { return d.find(inWindowCls(QStringLiteral("QVMainWindowCtr"))).size(); };
                const qsizetype first = count();
                d.waitForMaps(4, 20000);
                return first == count();
            });
            // Its tabs and their sub-tabs.
            m_walked.clear();
            for (const QString& row : tabRowKeys())
                walkTabs(skin + QStringLiteral("-module-") + module, row, 1);
        }

        // The trading page of each market, trading unlocked: today's Hong Kong orders and deal,
        // then the US orders (the share priced in thousands), and the fast trade window.
        ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVButton")) && inWindowCls(QStringLiteral("QVMainWindowCtr")) && inside(QRect(0, 380, 72, 70)), "trade button")));
        unlockTrading();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(d.click(need(named(QStringLiteral("txtFiled")) && RoadDriver::shows("港股交易"), "Hong Kong trade tab")));
        closeExpiryReminder();
        expectWhole(skin + QStringLiteral("-trade"), [&] {
            return tradeRows(QStringLiteral("00700"), RoadDriver::tr("已报")) && tradeRows(QStringLiteral("00700"), RoadDriver::tr("已成交"))
                   && tradeRows(QStringLiteral("00700"), {});
        });
        ASSERT_TRUE(d.click(need(named(QStringLiteral("txtFiled")) && RoadDriver::shows("美股交易"), "US trade tab")));
        closeExpiryReminder();
        expectWhole(skin + QStringLiteral("-trade-us"), [&] { return tradeRows(QStringLiteral("CLHA"), RoadDriver::tr("已报")); });
        ASSERT_TRUE(d.click(need(named(QStringLiteral("txtFiled")) && RoadDriver::shows("港股交易"), "Hong Kong trade tab")));
        // (Its reminder, if any, came on the first visit.)
        closeExpiryReminder(false);
        // The trading page's other tabs (orders, condition orders, history ...).
        m_walked.clear();
        for (const QString& row : tabRowKeys())
            walkTabs(skin + QStringLiteral("-trade"), row, 1);
        // The ticket's condition-order windows.
        condWindows(skin);
        if (HasFatalFailure())
            return;
        // The A-share and futures trading pages with their tabs, then back to Hong Kong's.
        for (const auto& [tab, place] : {std::pair{"A股交易", QStringLiteral("-trade-a")}, std::pair{"期货交易", QStringLiteral("-trade-futures")}}) {
            ASSERT_TRUE(d.click(need(named(QStringLiteral("txtFiled")) && RoadDriver::shows(tab), "trade tab")));
            closeExpiryReminder();
            expectWhole(skin + place);
            closeWindows(skin + place);
            m_walked.clear();
            for (const QString& row : tabRowKeys())
                walkTabs(skin + place, row, 1);
        }
        ASSERT_TRUE(d.click(need(named(QStringLiteral("txtFiled")) && RoadDriver::shows("港股交易"), "Hong Kong trade tab")));
        closeExpiryReminder(false);
        ASSERT_TRUE(d.key(QStringLiteral("F12")));
        expectWhole(skin + QStringLiteral("-fast-trade"), [&] { return !d.find(inWindowCls(QStringLiteral("QVFastDealAccountInfoWC"))).isEmpty(); });
        // Closed again, with the trade password prompt it may have opened.
        for (int i = 0; i < 3 && !d.find(inWindowCls(QStringLiteral("QVTradePwdWC"))).isEmpty(); ++i) {
            d.key(QStringLiteral("Escape"));
            waitAsked(QStringLiteral("QVTradePwdWC"));
        }
        // F12 opens the window (it does not close it): its close box closes it.
        if (!d.closeWindowTitled(RoadDriver::tr("快捷交易")))
            d.closeWindowTitled(QStringLiteral("快捷交易"));
        waitAsked(QStringLiteral("QVFastDealAccountInfoWC"));
        // What stays open (the fast window, a notice of the trading page) closes before the menus.
        closeWindows(skin + QStringLiteral("-fast-trade"));
        d.click(need(RoadDriver::shows("瑞曦汇行情交易软件") && cls(QStringLiteral("QLabel")), "title"));

        // The windows of the menu bar and the side bar's settings with each of its pages; but the
        // entries that leave the terminal or only change a state, those that open pages in the
        // system's browser (交易数据下载, the password changes, 使用帮助, 意见反馈, 在线客服, 关于我们),
        // and the fund pages (存入资金, 提取资金, 证期互转): web pages the browser engine draws, which
        // the probe does not read, in a window whose only close box is the window manager's and
        // which then ignores the virtual display's close request.
        const std::pair<const char*, const char*> entries[] = {
            {"瑞曦汇行情交易软件", "关于瑞曦汇行情交易软件"}, {"瑞曦汇行情交易软件", "检查更新"}, {"服务", "统一购买力"},
            {"服务", "佣金方案"}, {"窗口", "列表小窗"}, {"窗口", "消息中心"}, {"帮助", "快捷键"}, {"帮助", "免责声明"}};
        for (const auto& [menu, entry] : entries)
            menuWindow(skin + QStringLiteral("-menu-") + QString::fromUtf8(entry), menu, entry);
        const QStringList before = windows();
        ASSERT_TRUE(d.click(need(RoadDriver::shows("设置") && inWindowCls(QStringLiteral("QVMainWindowCtr")) && inside(QRect(0, 400, 80, 2000)),
                                 "settings button")));
        need(inWindowCls(QStringLiteral("QVSetterWindowCtr")), "settings window");
        for (int page = 0; page < 6; ++page) {
            const QList<Widget> item = d.find(named(QStringLiteral("settingsItem%1").arg(page)) && inWindowCls(QStringLiteral("QVSetterWindowCtr")));
            if (item.isEmpty())
                break;
            d.click(item.first());
            const QString place = skin + QStringLiteral("-settings-") + item.first().text;
            expectWhole(place);
            // The page's own tabs, the settings window staying open.
            m_tabWindow = QStringLiteral("QVSetterWindowCtr");
            m_keepWindows = before + QStringList{m_tabWindow};
            m_walked.clear();
            for (const QString& row : tabRowKeys())
                walkTabs(place, row, 1);
            m_tabWindow = QStringLiteral("QVMainWindowCtr");
            m_keepWindows.clear();
        }
        closeWindows(skin + QStringLiteral("-settings"), before);
    }

    // The Hong Kong ticket's condition-order windows, each read as the screens are and each left
    // by a control of its own: the condition-order risk disclosure on a first use (left by its
    // cancel button), the condition-order window on the ticket's security, and its grid form (the
    // window left by its close button).
    void condWindows(const QString& skin)
    {
        const QStringList before = windows();
        const WidgetTest entrance = named(QStringLiteral("firCondBtn")) && inWindowCls(QStringLiteral("QVMainWindowCtr"));
        const WidgetTest sheet = inWindowCls(QStringLiteral("QVRiskDisclosureWC"));
        const WidgetTest condWindow = inWindowCls(QStringLiteral("QVStockCondOrderWC"));
        const WidgetTest codeField = [shown = RoadDriver::tr("代码/名称")](const Widget& w) {
            return (w.placeholder == shown || w.placeholder == u"代码/名称") && w.windowCls == u"QVMainWindowCtr";
        };
        ASSERT_TRUE(d.fill(need(codeField, "code field"), QStringLiteral("00700")));
        need(inWindowCls(QStringLiteral("QVPopWindow")), "code suggestions");
        ASSERT_TRUE(d.key(QStringLiteral("Return")));
        d.waitGone(inWindowCls(QStringLiteral("QVPopWindow")), 10000);
        ASSERT_TRUE(d.click(need(entrance, "condition-order entrance")));
        ASSERT_TRUE(d.waitUntil([&] { return !d.find(sheet).isEmpty() || !d.find(condWindow).isEmpty(); }, 60000))
            << "neither the disclosure nor the condition-order window";
        if (!d.find(sheet).isEmpty()) {
            // Read once its page has loaded (its box then takes a tick).
            const WidgetTest box = cls(QStringLiteral("QCheckBox")) && sheet;
            expectWhole(skin + QStringLiteral("-cond-disclosure"), [&] {
                const QList<Widget> found = d.find(box);
                return !found.isEmpty() && found.first().enabled;
            });
            ASSERT_TRUE(d.click(need(cls(QStringLiteral("QPushButton")) && RoadDriver::shows("取消") && sheet, "the disclosure's cancel button")));
            EXPECT_TRUE(d.waitGone(sheet, 10000)) << "the disclosure stays after its cancel button";
            // Accepted (its confirmation asks for the trade password again): the entrance then
            // opens the window.
            for (const char* member : {"60000001", "80000001"})
                ASSERT_TRUE(d.backend().control(QStringLiteral("/trade/disclosure"), {{QStringLiteral("member"), QString::fromLatin1(member)},
                                                                                     {QStringLiteral("type"), QStringLiteral("cond")}})
                                .value(u"ok").toBool());
            ASSERT_TRUE(d.click(need(entrance, "condition-order entrance")));
        } else {
            std::fprintf(stderr, "%s: the condition-order disclosure was accepted before\n", qPrintable(skin));
        }
        need(named(QStringLiteral("codeTextFiled")) && condWindow, "the condition-order window");
        expectWhole(skin + QStringLiteral("-cond"), [&] {
            // The order price from the quote.
            return !d.find([](const Widget& w) { return w.cls == u"TextFiledCursorSet" && w.windowCls == u"QVStockCondOrderWC" && w.text.contains(u'.'); }).isEmpty();
        });
        ASSERT_TRUE(d.click(need(named(QStringLiteral("typeTextFiled")) && condWindow, "condition type field")));
        ASSERT_TRUE(d.click(need(cls(QStringLiteral("QAction")) && RoadDriver::shows("网格条件") && inWindowCls(QStringLiteral("QMenu")), "the grid entry")));
        need(named(QStringLiteral("gridCondOrderView")) && condWindow, "the grid form");
        expectWhole(skin + QStringLiteral("-cond-grid"));
        ASSERT_TRUE(d.click(need(named(QStringLiteral("closeBtn")) && condWindow, "the condition-order window's close button")));
        EXPECT_TRUE(d.waitGone(condWindow, 10000)) << "the condition-order window stays after its close button";
        closeWindows(skin + QStringLiteral("-cond"), before);
    }

    // Whether a grid of the main window lists a row of the code (with the status, when given).
    bool tradeRows(const QString& code, const QString& status) const
    {
        for (const Widget& g : d.find(cls(QStringLiteral("QVTableGrid")) && inWindowCls(QStringLiteral("QVMainWindowCtr"))))
            if (g.hasRow([&](const QStringList& row) { return row.contains(code) && (status.isEmpty() || row.contains(status)); }))
                return true;
        return false;
    }

    // Today's orders of the demo account, placed through the back end: a Hong Kong buy resting
    // below the market, one through it that fills (a deal), and a buy of the US share priced in
    // thousands resting below its price (the US market is closed at Hong Kong's morning).
    void placeOrders()
    {
        const auto last = [&](const QString& code) {
            return d.backend().controlGet(QStringLiteral("/market/quote?code=") + code).value(u"last").toDouble();
        };
        const auto place = [&](const QString& code, const QString& price, const QString& quantity, const QString& type) {
            const QJsonObject answer = d.backend().control(
                QStringLiteral("/trade/grid-order"),
                {{QStringLiteral("sid"), QStringLiteral("numbers-road")}, {QStringLiteral("memberId"), QStringLiteral("80000001")},
                 {QStringLiteral("code"), code}, {QStringLiteral("price"), price}, {QStringLiteral("quantity"), quantity},
                 {QStringLiteral("side"), QStringLiteral("1")}, {QStringLiteral("entrustType"), type}});
            EXPECT_FALSE(answer.value(u"orderId").toString().isEmpty())
                << code.toStdString() << " " << price.toStdString() << ": " << QJsonDocument(answer).toJson().constData();
        };
        // 00700 trades between 200 and 500: a tick of 0.2.
        const double hk = last(QStringLiteral("00700.HK"));
        ASSERT_GT(hk, 200);
        ASSERT_LT(hk, 500);
        place(QStringLiteral("00700.HK"), QString::number(std::floor(hk * 0.95 / 0.2) * 0.2, 'f', 3), QStringLiteral("100"), QStringLiteral("2"));
        place(QStringLiteral("00700.HK"), QString::number(std::ceil(hk * 1.03 / 0.2) * 0.2, 'f', 3), QStringLiteral("100"), QStringLiteral("2"));
        const double us = last(QStringLiteral("CLHA"));
        ASSERT_GT(us, 1000) << "the US share priced in thousands";
        place(QStringLiteral("CLHA"), QString::number(std::floor(us * 97) / 100, 'f', 2), QStringLiteral("10"), QStringLiteral("3"));
    }

    // The positions list on the trading page reminds once of the account's derivatives near
    // expiry when its rows arrive: the reminder is closed so that it does not take the keys.
    // A first visit waits for the list's rows (the reminder comes in their turn); a page seen
    // before only closes a reminder still up.
    void closeExpiryReminder(bool firstVisit = true)
    {
        if (firstVisit) {
            d.closeExpiryReminder(QStringLiteral("expiry-reminder"));
            return;
        }
        const QList<Widget> ok =
            d.find(cls(QStringLiteral("QPushButton")) && RoadDriver::shows("确认") && inWindowCls(QStringLiteral("QVCustomAlertWC")));
        if (ok.isEmpty())
            return;
        d.click(ok.first());
        d.waitGone(inWindowCls(QStringLiteral("QVCustomAlertWC")), 10000);
    }

    // Unlocks trading with the demo account's trade password (and, on a first unlock, the
    // one-time code the back end writes to its log); nothing when it is unlocked already.
    void unlockTrading()
    {
        const std::optional<Widget> unlock = d.waitFor(cls(QStringLiteral("QPushButton")) && RoadDriver::shows("解锁交易"), 5000);
        if (!unlock)
            return;
        ASSERT_TRUE(d.click(*unlock));
        QString error;
        ASSERT_TRUE(d.unlockTrading(&error)) << error.toStdString();
        ASSERT_TRUE(d.waitGone(RoadDriver::shows("解锁交易"), 60000)) << "trading stays locked";
        ASSERT_TRUE(d.waitGone(inWindowCls(QStringLiteral("QVTradePwdWC")), 60000)) << "the trade password window stays";
    }

    // The screen's mean brightness (0 to 255), from a sample of its pixels.
    double brightness(const QString& name) const
    {
        const QImage shot = d.shot(name);
        if (shot.isNull())
            return -1;
        double sum = 0;
        int n = 0;
        for (int y = 0; y < shot.height(); y += 7)
            for (int x = 0; x < shot.width(); x += 7, ++n)
                sum += qGray(shot.pixel(x, y));
        return n ? sum / n : -1;
    }

    // Switches to the dark skin with the title strip's skin button. The switch rebuilds the main
    // window: every widget the map showed before is gone, and the window comes back a moment later
    // with new ones. The switch counts once the screen has turned dark and the map shows the
    // rebuilt window settled.
    void switchToDarkSkin()
    {
        // (A picture can fail while the display is busy: it is taken again.)
        double before = -1;
        d.waitUntil([&] {
            before = brightness(QStringLiteral("numbers-before-dark"));
            return before >= 0;
        }, 20000);
        ASSERT_GT(before, 128) << "the terminal starts in its white skin";
        ASSERT_TRUE(d.click(need([](const Widget& w) { return w.acc == RoadDriver::tr("更换皮肤") || w.acc == u"更换皮肤"; }, "skin button")));
        const Widget dark = need(
            [](const Widget& w) { return w.cls == u"QAction" && w.windowCls == u"QMenu" && (w.text.contains(RoadDriver::tr("深蓝")) || w.text.contains(u"深蓝")); }, "the dark skin's entry");
        ASSERT_TRUE(d.click(dark));
        double now = before;
        ASSERT_TRUE(d.waitUntil([&] {
            now = brightness(QStringLiteral("numbers-switching-dark"));
            return now >= 0 && now < before / 2;
        }, 120000)) << "the screen stays bright (" << now << " after " << before << ")";
        // Maps written after the rebuild, until the window stops growing.
        d.waitForMaps(2, 20000);
        need(inWindowCls(QStringLiteral("QVMainWindowCtr")), "main window in the dark skin", 120000);
        d.waitUntil([&] { return settled(); }, 60000);
        ASSERT_TRUE(d.find(inWindowCls(QStringLiteral("QMenu"))).isEmpty()) << "the skin menu stays open";
    }

    RoadDriver d;
    QString m_place;
    mutable QSet<QString> m_known;
    QSet<QString> m_walked; // the tab rows walked on the current page
    QString m_tabWindow = QStringLiteral("QVMainWindowCtr"); // the window whose tabs are walked
    QStringList m_keepWindows; // the windows a tab's step leaves open
};

} // namespace

TEST_P(NumbersRoad, EveryNumberWhole)
{
    const Widget account = need(named(QStringLiteral("txtAccount")), "account field", 120000);
    ASSERT_TRUE(d.fill(account, QStringLiteral("13800000001")));
    ASSERT_TRUE(d.fill(need(named(QStringLiteral("txtPwd")), "password field"), QStringLiteral("Demo1234")));
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    need(inWindowCls(QStringLiteral("QVMainWindowCtr")), "main window", 120000);
    placeOrders();
    ASSERT_FALSE(HasFatalFailure());
    if (GetParam().dark) {
        switchToDarkSkin();
        ASSERT_FALSE(HasFatalFailure());
    }
    walk(GetParam().dark ? QStringLiteral("dark") : QStringLiteral("white"));
    QString error;
    EXPECT_TRUE(d.quitTerminal(&error)) << error.toStdString();
}

// Each size, skin and language is a test of its own, so that the walks run side by side. The
// other languages walk the narrow screen, where a longer wording has the least room: English in
// the white skin, traditional Chinese in the dark one.
INSTANTIATE_TEST_SUITE_P(Screens, NumbersRoad,
                         ::testing::Values(Screen{QSize(1920, 1080), false}, Screen{QSize(1920, 1080), true},
                                           Screen{QSize(1366, 768), false}, Screen{QSize(1366, 768), true},
                                           Screen{QSize(1366, 768), false, QVLocalizer::English},
                                           Screen{QSize(1366, 768), true, QVLocalizer::TraditionalChinese}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.size.width()) + "x" + std::to_string(info.param.size.height())
                                    + (info.param.dark ? "_dark" : "_white") + languageSuffix(info.param.language);
                         });
