// Nothing a user must read is cut, hidden or unreadable: the real terminal at two screen sizes
// and in both skins shows the three markets' lists, four detail pages (an index, a Hong Kong
// stock priced in hundreds, the universe's highest-priced US share, priced in thousands, and an A
// share), the side bar's strategy, analysis and panel modules, the order panel with today's
// orders and deals of Hong Kong and the US (trading unlocked) and the fast trade window. The
// grids, tables and charts report how many numbers their last paint had to cut (the widget map's
// "elided"); the terminal's screen probe reads every label and button for a figure elided or cut,
// texts over texts and texts below 3:1 against their background, and every window for reaching
// out of its screen (the map's "faults"); every window has a title of its own.
#include "tests/e2e/RoadDriver.h"
#include "tests/support/BuildPaths.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <utility>

using namespace e2e;

namespace {

// Faults the screens show today, each named by its window's class, its widget's class and object
// name, the kind of fault and the text it shows (a regular expression): the road passes over them
// (and lists them on its log) until they are mended; an entry goes when its fault does.
struct KnownFault {
    const char* window;
    const char* widget;
    const char* name;
    const char* kind; // "cut", "elided", "overlaps", "contrast", "outside its screen"
    const char* text;
};
constexpr KnownFault kKnownFaults[] = {
    // None today (an entry without a kind is passed over: the list cannot be empty).
    {"", "", "", "", ""},
};

// Colours of the themes that stand below 3:1 against the background they are used on wherever
// they are used (text colour, background): the road passes over their contrast faults until the
// themes change them.
constexpr std::pair<const char*, const char*> kKnownContrasts[] = {
    // White on the dark skin's sell blue (the fast sell button): a blue dark enough for white
    // to read at 3:1 would no longer be the skin's sell colour.
    {"#ffffff", "#60b4f9"},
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
        const QString text = QString::fromUtf8(k.text);
        const QRegularExpression known(u'^' + kind + (fault.mid(qsizetype(std::strlen(k.kind)) + 2, 1) == u"\"" ? QStringLiteral(": \"(?:%1)\"(?: |$)").arg(text)
                                                                                                  : QStringLiteral(": (?:%1)").arg(text)));
        if (known.match(fault).hasMatch())
            return true;
    }
    return false;
}

class NumbersRoad : public ::testing::TestWithParam<QSize> {
protected:
    void SetUp() override
    {
        if (const QString missing = RoadDriver::missingTools(); !missing.isEmpty())
            GTEST_SKIP() << "missing tools: " << missing.toStdString();
        // A Hong Kong trading morning: the last trading day before today at 10:00.
        const QDate today = QDateTime::currentDateTime().toTimeZone(QTimeZone("Asia/Hong_Kong")).date();
        QDate day;
        QFile calendars(qvtest::backendDataDir() + QStringLiteral("/calendars.json"));
        ASSERT_TRUE(calendars.open(QIODevice::ReadOnly));
        for (const QJsonValue& v : QJsonDocument::fromJson(calendars.readAll()).object().value(u"calendars").toObject().value(u"10000").toArray())
            if (const QDate d = QDate::fromString(v.toArray().at(0).toString(), QStringLiteral("yyyyMMdd"));
                v.toArray().at(1).toString() == u"1" && d < today)
                day = d;
        if (!day.isValid() || day < today.addDays(-6))
            GTEST_SKIP() << "the back end's trading calendar does not reach " << today.toString(Qt::ISODate).toStdString();
        QString error;
        ASSERT_TRUE(d.startDisplay(&error, GetParam())) << error.toStdString();
        ASSERT_TRUE(d.startBackend({QStringLiteral("--clock-time"), day.toString(Qt::ISODate) + QStringLiteral("T10:00:00+08:00"),
                                    QStringLiteral("--market-seed"), QStringLiteral("7")},
                                   &error))
            << error.toStdString();
        // The terminal reads its own screens: cut or elided figures of labels and buttons, texts
        // over texts, faint texts, windows out of their screen (the map's "faults").
        d.setTerminalVariable(QStringLiteral("QV_SCREEN_PROBE"), QStringLiteral("1"));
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
            if (w.raw.value(u"d").toInt() == 0 && w.cls == w.windowCls && w.cls != u"QMenu" && w.cls != u"QVPopWindow"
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

    // The screen once it has drawn what it waits for: no number cut, every window titled.
    void expectWhole(const QString& name, const std::function<bool()>& loaded)
    {
        m_place = name;
        EXPECT_TRUE(d.waitUntil(loaded, 60000)) << name.toStdString() << " did not load";
        // The views repaint with live data: the screen counts when two map readings agree.
        QStringList found;
        d.waitUntil([&] {
            const QStringList first = faults();
            d.waitForMaps(2, 20000);
            found = faults();
            return found == first;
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
        d.shot(QStringLiteral("numbers-%1x%2-%3").arg(GetParam().width()).arg(GetParam().height()).arg(name));
        for (const QString& known : std::as_const(m_known))
            std::fprintf(stderr, "known fault, %s: %s\n", qPrintable(name), qPrintable(known));
        m_known.clear();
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

    // Opens a security's page with the keyboard search of the main window.
    void openStock(const QString& code, const QString& name)
    {
        const Widget title = need(text(QStringLiteral("瑞曦汇行情交易软件")) && cls(QStringLiteral("QLabel")), "title");
        ASSERT_TRUE(d.click(title));
        ASSERT_TRUE(d.typeText(code));
        need(inWindowCls(QStringLiteral("QVPopWindow")), "search results");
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
        const auto market = [&](const QString& tab, const QString& list, const QString& page) {
            ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVLabel")) && text(tab) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "market tab")));
            ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVLabel")) && text(list) && inWindowCls(QStringLiteral("QVMainWindowCtr")), "list tab")));
            expectWhole(skin + QStringLiteral("-list-") + page, [&] { return gridFilled(page); });
        };
        // The notice of the grid orders the trading page may have raised takes the next click: it
        // is closed first.
        if (const QList<Widget> notice = d.find(named(QStringLiteral("ensureBtn")) && inWindowCls(QStringLiteral("QVGridPopWC")));
            !notice.isEmpty()) {
            d.click(notice.first());
            d.waitGone(inWindowCls(QStringLiteral("QVGridPopWC")), 10000);
        }
        ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVButton")) && inWindowCls(QStringLiteral("QVMainWindowCtr")) && inside(QRect(0, 120, 72, 70)), "market button")));
        market(QStringLiteral("港股市场"), QStringLiteral("全部港股"), QStringLiteral("QVSubHKStockVC"));
        market(QStringLiteral("美股市场"), QStringLiteral("全部美股"), QStringLiteral("QVSubUSStockVC"));
        market(QStringLiteral("沪深市场"), QStringLiteral("全部A股"), QStringLiteral("QVSubHSStockVC"));
        market(QStringLiteral("港股市场"), QStringLiteral("全部港股"), QStringLiteral("QVSubHKStockVC"));

        openStock(QStringLiteral("HSI.HK"), skin + QStringLiteral("-index"));
        openStock(QStringLiteral("00700"), skin + QStringLiteral("-hk"));
        openStock(QStringLiteral("CLHA"), skin + QStringLiteral("-us"));
        openStock(QStringLiteral("600519"), skin + QStringLiteral("-a"));

        // The side bar's other modules: the strategy centre, the analysis centre and the panel
        // workspace, each once its page stops growing.
        for (const QString& module : {QStringLiteral("策略"), QStringLiteral("分析"), QStringLiteral("面板")}) {
            ASSERT_TRUE(d.click(need(text(module) && inWindowCls(QStringLiteral("QVMainWindowCtr")) && inside(QRect(0, 0, 80, 1000)),
                                     "side bar module")));
            expectWhole(skin + QStringLiteral("-module-") + module, [&] {
                const auto count = [&] { return d.find(inWindowCls(QStringLiteral("QVMainWindowCtr"))).size(); };
                const qsizetype first = count();
                d.waitForMaps(4, 20000);
                return first == count();
            });
        }

        // The trading page of each market, trading unlocked: today's Hong Kong orders and deal,
        // then the US orders (the share priced in thousands), and the fast trade window.
        ASSERT_TRUE(d.click(need(cls(QStringLiteral("QVButton")) && inWindowCls(QStringLiteral("QVMainWindowCtr")) && inside(QRect(0, 380, 72, 70)), "trade button")));
        unlockTrading();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(d.click(need(named(QStringLiteral("txtFiled")) && text(QStringLiteral("港股交易")), "Hong Kong trade tab")));
        closeExpiryReminder();
        expectWhole(skin + QStringLiteral("-trade"), [&] {
            return tradeRows(QStringLiteral("00700"), QStringLiteral("已报")) && tradeRows(QStringLiteral("00700"), QStringLiteral("已成交"))
                   && tradeRows(QStringLiteral("00700"), {});
        });
        ASSERT_TRUE(d.click(need(named(QStringLiteral("txtFiled")) && text(QStringLiteral("美股交易")), "US trade tab")));
        closeExpiryReminder();
        expectWhole(skin + QStringLiteral("-trade-us"), [&] { return tradeRows(QStringLiteral("CLHA"), QStringLiteral("已报")); });
        ASSERT_TRUE(d.click(need(named(QStringLiteral("txtFiled")) && text(QStringLiteral("港股交易")), "Hong Kong trade tab")));
        ASSERT_TRUE(d.key(QStringLiteral("F12")));
        expectWhole(skin + QStringLiteral("-fast-trade"), [&] { return !d.find(inWindowCls(QStringLiteral("QVFastDealAccountInfoWC"))).isEmpty(); });
        // Closed again, with the trade password prompt it may have opened.
        for (int i = 0; i < 3 && !d.find(inWindowCls(QStringLiteral("QVTradePwdWC"))).isEmpty(); ++i) {
            d.key(QStringLiteral("Escape"));
            d.waitGone(inWindowCls(QStringLiteral("QVTradePwdWC")), 5000);
        }
        ASSERT_TRUE(d.key(QStringLiteral("F12")));
        d.waitGone(inWindowCls(QStringLiteral("QVFastDealAccountInfoWC")), 10000);
        d.click(need(text(QStringLiteral("瑞曦汇行情交易软件")) && cls(QStringLiteral("QLabel")), "title"));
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
    void closeExpiryReminder()
    {
        const std::optional<Widget> ok =
            d.waitFor(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("确认")) && inWindowCls(QStringLiteral("QVCustomAlertWC")), 15000);
        if (!ok)
            return;
        d.shot(QStringLiteral("expiry-reminder"));
        d.click(*ok);
        d.waitGone(inWindowCls(QStringLiteral("QVCustomAlertWC")), 10000);
    }

    // Unlocks trading with the demo account's trade password (and, on a first unlock, the
    // one-time code the back end writes to its log); nothing when it is unlocked already.
    void unlockTrading()
    {
        const std::optional<Widget> unlock = d.waitFor(cls(QStringLiteral("QPushButton")) && text(QStringLiteral("解锁交易")), 5000);
        if (!unlock)
            return;
        ASSERT_TRUE(d.click(*unlock));
        QString error;
        ASSERT_TRUE(d.unlockTrading(&error)) << error.toStdString();
        ASSERT_TRUE(d.waitGone(text(QStringLiteral("解锁交易")), 60000)) << "trading stays locked";
        ASSERT_TRUE(d.waitGone(inWindowCls(QStringLiteral("QVTradePwdWC")), 60000)) << "the trade password window stays";
    }

    RoadDriver d;
    QString m_place;
    mutable QSet<QString> m_known;
};

} // namespace

TEST_P(NumbersRoad, EveryNumberWholeInBothSkins)
{
    const Widget account = need(named(QStringLiteral("txtAccount")), "account field", 120000);
    ASSERT_TRUE(d.fill(account, QStringLiteral("13800000001")));
    ASSERT_TRUE(d.fill(need(named(QStringLiteral("txtPwd")), "password field"), QStringLiteral("Demo1234")));
    ASSERT_TRUE(d.key(QStringLiteral("Return")));
    need(inWindowCls(QStringLiteral("QVMainWindowCtr")), "main window", 120000);
    placeOrders();
    ASSERT_FALSE(HasFatalFailure());
    for (const QString& skin : {QStringLiteral("skin1"), QStringLiteral("skin2")}) {
        walk(skin);
        if (HasFatalFailure() || skin == u"skin2")
            break;
        // The other skin (the one not ticked in the menu of the title strip's skin button).
        ASSERT_TRUE(d.click(need([](const Widget& w) { return w.acc == u"更换皮肤"; }, "skin button")));
        const Widget other = need(
            [](const Widget& w) {
                return w.cls == u"QAction" && w.windowCls == u"QMenu" && w.raw.contains(u"checked") && !w.raw.value(u"checked").toBool();
            },
            "the other skin's entry");
        ASSERT_TRUE(d.click(other));
        need(inWindowCls(QStringLiteral("QVMainWindowCtr")), "main window in the other skin", 120000);
    }
    QString error;
    EXPECT_TRUE(d.quitTerminal(&error)) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Screens, NumbersRoad, ::testing::Values(QSize(1920, 1080), QSize(1366, 768)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });
