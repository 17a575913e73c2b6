// The screen probe of the widget map: on a small window of plain labels and buttons it finds a
// figure cut across or at the bottom, an elided one, two texts over each other, a text too faint
// for its background, a window out of its screen and a row of fields squeezed over each other,
// and nothing on the same window laid out well.
#include "app/QVScreenProbe.h"
#include "app/QVWidgetMap.h"
#include "core/base/QVLocalized.h"
#include "tests/support/TestEnvironment.h"
#include "ui/controls/QVScroller.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVGridText.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridActionCell.h"
#include "ui/grid/QVTableGridDataSource.h"
#include "ui/marketlist/QVBaseMarketListVC.h"
#include "ui/controls/QVSectionScrollView.h"
#include "ui/section/QVSectionTableCell.h"
#include "ui/section/QVSectionTableColumn.h"
#include "ui/section/QVSectionTableView.h"
#include "ui/table/QVCustomHeaderCell.h"
#include "ui/table/QVTableHeaderView.h"
#include "ui/section/QVSectionTableViewDatasource.h"
#include "core/theme/QVAppFont.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/news/QVF10WinCtrl.h"
#include "quote/news/QVNewF10WinCtrl.h"
#include "trade/accounts/QVUnifyPurPowerWC.h"
#include "quote/news/QVStockNewsWindowControler.h"
#include "ui/web/QVNewsWebWindowCtr.h"
#include "ui/web/WebTitleStrip.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <QWebEngineView>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using qv::screenprobe::faults;

// A shown window with one white page; the case adds its widgets.
struct Page {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    Page()
    {
        window->setWindowTitle(QStringLiteral("probe"));
        window->setStyleSheet(QStringLiteral("QWidget{background:#ffffff;color:#333333;font-size:14px;}"));
        window->setGeometry(QRect(window->screen()->geometry().topLeft() + QPoint(40, 40), QSize(400, 200)));
    }
    QLabel* label(const QString& text, const QRect& at, const QString& style = {})
    {
        auto* l = new QLabel(text, window.get());
        l->setGeometry(at);
        if (!style.isEmpty())
            l->setStyleSheet(style);
        return l;
    }
    QStringList found()
    {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QStringList all;
        const auto map = faults();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            if (it.key() == window.get() || window->isAncestorOf(it.key()))
                all << *it;
        return all;
    }
};

// A widget map written to the file: the number of probe readings it counts and the faults it lists.
std::pair<qint64, QStringList> mapFaults(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonObject doc = QJsonDocument::fromJson(file.readAll()).object();
    QStringList found;
    for (const QJsonValue& w : doc.value(u"windows").toArray())
        for (const QJsonValue& widget : w.toObject().value(u"widgets").toArray())
            for (const QJsonValue& f : widget.toObject().value(u"faults").toArray())
                found << f.toString();
    return {doc.value(u"probes").toInteger(), found};
}

struct Case {
    const char* what;
    std::function<void(Page&)> build;
    const char* expected; // the start of the one fault, or "" for none
};

} // namespace

TEST(ScreenProbe, FindsWhatAUserCannotRead)
{
    const Case cases[] = {
        {"whole figures, a long word cut, a dark text", [](Page& p) {
             p.label(QStringLiteral("123,456.78"), QRect(10, 10, 200, 24));
             p.label(QStringLiteral("2026-12-30"), QRect(10, 40, 200, 24), QStringLiteral("color:#595959;"));
             p.label(QStringLiteral("一个很长很长的标题不含数字"), QRect(10, 70, 30, 24));
         }, ""},
        {"a figure wider than its label", [](Page& p) { p.label(QStringLiteral("868,400.00"), QRect(10, 10, 40, 24)); },
         "cut: \"868,400.00\""},
        {"a figure cut by its parent", [](Page& p) {
             auto* box = new QWidget(p.window.get());
             box->setGeometry(10, 10, 60, 30);
             auto* l = new QLabel(QStringLiteral("36586.97"), box);
             l->setGeometry(0, 0, 200, 30);
             l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
         }, "cut: \"36586.97\""},
        {"a figure taller than its label", [](Page& p) {
             p.label(QStringLiteral("1,234.00"), QRect(10, 10, 200, 5));
         }, "cut: \"1,234.00\""},
        {"an elided figure", [](Page& p) { p.label(QStringLiteral("15.200-…"), QRect(10, 10, 200, 24)); }, "elided: \"15.200-…\""},
        {"a figure elided after its word", [](Page& p) { p.label(QStringLiteral("涉及金额15…"), QRect(10, 10, 200, 24)); }, "elided: \"涉及金额15…\""},
        {"a headline with figures elided after a word", [](Page& p) {
             p.label(QStringLiteral("股价创33日新高，分析师称估值仍具吸…"), QRect(10, 10, 380, 24));
             p.label(QStringLiteral("Up 33% in 5 days, analysts …"), QRect(10, 40, 380, 24));
         }, ""},
        {"a figure over another", [](Page& p) {
             p.label(QStringLiteral("1.5M"), QRect(10, 10, 100, 24));
             p.label(QStringLiteral("18.29%"), QRect(30, 10, 100, 24));
         }, "overlaps: \"18.29%\" over \"1.5M\""},
        {"an overlay over a figure", [](Page& p) {
             p.label(QStringLiteral("1.5M"), QRect(10, 10, 100, 24));
             p.label(QStringLiteral("18.29%"), QRect(30, 10, 100, 24))->setProperty("qvOverlay", true);
         }, ""},
        {"white on pale orange", [](Page& p) {
             p.label(QStringLiteral("71.87%"), QRect(10, 10, 100, 24), QStringLiteral("background:#ffedd9;color:#ffffff;"));
         }, "contrast: \"71.87%\" #ffffff on #ffedd9 is 1.14:1"},
        {"dark grey on black", [](Page& p) {
             p.label(QStringLiteral("逐笔交易"), QRect(10, 10, 100, 24), QStringLiteral("background:#000000;color:#262626;"));
         }, "contrast: \"逐笔交易\" #262626 on #000000"},
        {"a button's text painted like its background", [](Page& p) {
             auto* b = new QPushButton(QStringLiteral("保存"), p.window.get());
             b->setGeometry(10, 10, 100, 30);
             b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:#ffffff;color:#fefefe;}"));
         }, "contrast: \"保存\""},
        {"a button whose style sheet sets its title to the left", [](Page& p) {
             for (const char* side : {"left", "right"}) {
                 auto* b = new QPushButton(QStringLiteral("好仓"), p.window.get());
                 b->setGeometry(10, *side == 'l' ? 10 : 50, 120, 20);
                 b->setFlat(true);
                 b->setStyleSheet(QStringLiteral("QPushButton{color:#2d7ff9;text-align:%1;border:none;}").arg(QLatin1String(side)));
             }
         }, ""},
        {"a row half under the edge of a list that scrolls on, and one of a list that cannot", [](Page& p) {
             for (const bool scrolls : {true, false}) {
                 auto* area = new QScrollArea(p.window.get());
                 area->setGeometry(scrolls ? 10 : 200, 10, 180, 60);
                 area->setFrameShape(QFrame::NoFrame);
                 area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                 area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                 auto* rows = new QWidget;
                 rows->resize(160, scrolls ? 200 : 60);
                 auto* l = new QLabel(QStringLiteral("2026-12-28 22:55"), rows);
                 l->setGeometry(0, 46, 160, scrolls ? 22 : 14);
                 l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                 if (!scrolls)
                     l->setGeometry(0, 50, 160, 22);
                 area->setWidget(rows);
             }
         }, "cut: \"2026-12-28 22:55\""},
        {"a price whole in its field", [](Page& p) {
             auto* e = new QLineEdit(QStringLiteral("369.400"), p.window.get());
             e->setGeometry(10, 10, 120, 24);
         }, ""},
        {"a price wider than its field", [](Page& p) {
             auto* e = new QLineEdit(QStringLiteral("1,234,567,890.125"), p.window.get());
             e->setGeometry(10, 10, 60, 24);
             e->setAlignment(Qt::AlignRight);
         }, "cut: \"1,234,567,890.125\""},
        {"a window out of its screen", [](Page& p) {
             p.window->move(p.window->screen()->geometry().topRight() - QPoint(100, -40));
         }, "outside its screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page page;
        c.build(page);
        const QStringList found = page.found();
        if (!*c.expected) {
            EXPECT_TRUE(found.isEmpty()) << found.join(u"; ").toStdString();
            continue;
        }
        ASSERT_EQ(found.size(), 1) << found.join(u"; ").toStdString();
        EXPECT_TRUE(found.first().startsWith(QString::fromUtf8(c.expected))) << found.first().toStdString();
    }
}

// A filter row of a label, a fixed date field and a field with a placeholder, given its room or
// less: squeezed, the fields lie over the label and each other and the last leaves the row.
// A pop-up window of a window (a tool window on top of it) is left open when its window closes:
// the probe names it under the pop-up; while both show, nothing is wrong.
TEST(ScreenProbe, FindsAPopUpLeftOpenByItsClosedWindow)
{
    Page page;
    page.label(QStringLiteral("09988 82.750"), QRect(10, 10, 200, 24));
    auto* pop = new QWidget(page.window.get(), Qt::Tool | Qt::FramelessWindowHint);
    pop->setWindowTitle(QStringLiteral("自选"));
    pop->resize(300, 248);
    const auto popFaults = [&] { return faults().value(pop).join(u"; "); };
    page.found();
    pop->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pop));
    EXPECT_TRUE(popFaults().isEmpty()) << popFaults().toStdString();
    page.window->hide();
    ASSERT_TRUE(pop->isVisible());
    EXPECT_TRUE(popFaults().startsWith(u"left open: QWidget \"自选\" of ")) << popFaults().toStdString();
    pop->hide();
}

// A confirmation titled for one side whose button names the other, and a window of another
// window that offers only buttons that act: both are faults; the same windows with the side's
// own button, or with a way out, are not.
TEST(ScreenProbe, FindsAButtonOfTheOtherSideAndAWindowWithNoWayOut)
{
    Page page;
    page.label(QStringLiteral("ticket"), QRect(10, 10, 200, 24));
    page.found();
    const auto windowFaults = [](QWidget* w) { return faults().value(w).join(u"; "); };
    const struct {
        const char* title;
        std::vector<const char*> buttons;
        const char* expected;
    } cases[] = {
        {"Confirm Buy Order", {"Cancel", "Sell"}, "names the other side: \"Sell\""},
        {"委托卖出确认", {"取消", "买入"}, "names the other side: \"买入\""},
        {"Confirm Buy Order", {"Cancel", "Buy"}, ""},
        {"Buy and sell", {"Buy", "Sell", "Close"}, ""},
        {"改单(港股)", {"修改卖单"}, "no way out: QWidget \"改单(港股)\""},
        {"改单(港股)", {"修改卖单", "\u00D7"}, ""},
    };
    for (const auto& c : cases) {
        auto* w = new QWidget(page.window.get(), Qt::Window | Qt::FramelessWindowHint);
        w->setWindowTitle(QString::fromUtf8(c.title));
        w->setGeometry(QRect(page.window->geometry().topLeft() + QPoint(20, 20), QSize(240, 120)));
        int x = 10;
        for (const char* text : c.buttons) {
            auto* b = new QPushButton(QString::fromUtf8(text), w);
            b->setGeometry(x, 70, 70, 28);
            x += 80;
        }
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        const QString found = windowFaults(w);
        if (*c.expected)
            EXPECT_TRUE(found.startsWith(QString::fromUtf8(c.expected))) << c.title << ": " << found.toStdString();
        else
            EXPECT_TRUE(found.isEmpty()) << c.title << ": " << found.toStdString();
        delete w;
    }
}

// A window of another window where things are set (boxes, a field) and nothing closes it is a
// fault; a close control (a button, a tool button by its glyph or tip) is its way out.
TEST(ScreenProbe, FindsASettingsWindowWithNoControlThatClosesIt)
{
    Page page;
    page.label(QStringLiteral("main"), QRect(10, 10, 200, 24));
    page.found();
    const struct {
        const char* name;
        bool box, field;
        const char* closeText;
        const char* closeTip;
        bool fault;
    } cases[] = {
        {"boxes alone", true, false, nullptr, nullptr, true},
        {"a field alone", false, true, nullptr, nullptr, true},
        {"boxes and a close button", true, true, "关闭", nullptr, false},
        {"a field and a glyph", false, true, "\u2715", nullptr, false},
        {"boxes and a tip", true, false, "", "关闭", false},
        {"nothing to set", false, false, nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* w = new QWidget(page.window.get(), Qt::Window | Qt::FramelessWindowHint);
        w->setWindowTitle(QStringLiteral("设置"));
        w->setGeometry(QRect(page.window->geometry().topLeft() + QPoint(20, 20), QSize(240, 120)));
        if (c.box)
            (new QCheckBox(QStringLiteral("大笔买入"), w))->setGeometry(10, 10, 100, 22);
        if (c.field)
            (new QLineEdit(QStringLiteral("10"), w))->setGeometry(10, 40, 60, 22);
        if (c.closeText) {
            auto* b = new QToolButton(w);
            b->setText(QString::fromUtf8(c.closeText));
            if (c.closeTip)
                b->setToolTip(QString::fromUtf8(c.closeTip));
            b->setGeometry(200, 4, 24, 24);
        }
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        const QString found = faults().value(w).join(u"; ");
        if (c.fault)
            EXPECT_TRUE(found.startsWith(u"no way out: QWidget \"设置\" has no control that closes it")) << found.toStdString();
        else
            EXPECT_FALSE(found.contains(u"no way out")) << found.toStdString();
        delete w;
    }
}

// A window that shows a web page (an article, company data) is read whether or not it has a
// parent: without a control of the terminal's that closes it, it is a fault; the main window is
// not read.
TEST(ScreenProbe, FindsAWindowShowingAPageWithNoControlThatClosesIt)
{
    qvtest::runWebEngineWithoutSandbox();
    Page page;
    page.label(QStringLiteral("main"), QRect(10, 10, 200, 24));
    page.found();
    const struct {
        const char* name;
        bool parented, main, close;
        bool fault;
    } cases[] = {
        {"a window of its own", false, false, false, true},
        {"a window of another window", true, false, false, true},
        {"a window of its own with a close control", false, false, true, false},
        {"the main window", false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> w;
        if (c.main)
            w = std::make_unique<QMainWindow>();
        else
            w = std::make_unique<QWidget>(c.parented ? page.window.get() : nullptr, Qt::Window);
        w->setWindowTitle(QStringLiteral("公告"));
        w->setGeometry(QRect(page.window->geometry().topLeft() + QPoint(20, 20), QSize(300, 200)));
        auto* view = new QWebEngineView(w.get());
        view->setGeometry(0, 30, 300, 170);
        if (c.close) {
            auto* b = new QToolButton(w.get());
            b->setObjectName(QStringLiteral("closeButton"));
            b->setGeometry(4, 4, 20, 20);
        }
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        const QString found = faults().value(w.get()).join(u"; ");
        const QString expected = QStringLiteral("no way out: %1 \"公告\" shows a page and no control that closes it")
                                     .arg(QString::fromLatin1(w->metaObject()->className()));
        if (c.fault)
            EXPECT_TRUE(found.contains(expected)) << found.toStdString();
        else
            EXPECT_FALSE(found.contains(u"no way out")) << found.toStdString();
    }
}

// The article windows (a security's news reader; the announcement, research and IPO news window),
// the company-data windows (web and tabbed) and the buying power window close by a control of
// their own above the page, drawn in each skin's text colour.
TEST(ScreenProbe, TheArticleWindowsCloseByAControlOfTheirOwnInBothSkins)
{
    qvtest::runWebEngineWithoutSandbox();
    QVSkinThemeManager& skins = QVSkinThemeManager::shareSkinManager();
    QVNewsWebWindowCtr news;
    news.setWindowTitle(QStringLiteral("公告"));
    QVStockNewsWindowControler reader;
    reader.configNewsListViewWithNewsArray({{QStringLiteral("1"), QStringLiteral("标题"), QString(), QStringLiteral("2026-12-30")}},
                                           QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("n"), QStringLiteral("10000")),
                                           QStringLiteral("1"));
    QVNewF10WinCtrl f10;
    QVF10WinCtrl tabbed;
    QVUnifyPurPowerWC power(0);
    const struct {
        const char* name;
        QWidget* window;
        QWidget* bar; // what the close control stands on
        QToolButton* close;
    } windows[] = {{"the news window", &news, news.titleBarView(), news.titleBarView()->closeButton()},
                   {"the news reader", &reader, reader.titleStrip(), reader.titleStrip()->closeButton()},
                   {"the company-data window", &f10, &f10, f10.closeButton()},
                   {"the tabbed company-data window", &tabbed, tabbed.titleStrip(), tabbed.titleStrip() ? tabbed.titleStrip()->closeButton() : nullptr},
                   {"the buying power window", &power, power.titleStrip(), power.titleStrip()->closeButton()}};
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        skins.switchThemeStyleByID(skin);
        for (const auto& w : windows) {
            SCOPED_TRACE(std::string(w.name) + (skin == QVSkinThemeManager::kDarkSkinID ? " dark" : " white"));
            w.window->resize(900, 600);
            w.window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window));
            ASSERT_TRUE(w.close);
            const QToolButton* close = w.close;
            ASSERT_TRUE(close->isVisibleTo(w.window));
            EXPECT_FALSE(faults().value(w.window).join(u"; ").contains(u"no way out")) << faults().value(w.window).join(u"; ").toStdString();
            // The cross stands out of its bar at 3:1 at least.
            const QImage image = w.bar->grab().toImage();
            const QColor ground = image.pixelColor(2, 2);
            const QRect at(close->mapTo(w.bar, QPoint(0, 0)), close->size());
            double best = 1;
            for (int y = at.top(); y <= at.bottom(); ++y)
                for (int x = at.left(); x <= at.right(); ++x)
                    best = std::max(best, qv::screenprobe::contrastRatio(image.pixelColor(x, y), ground));
            EXPECT_GE(best, 3.0);
            QTest::mouseClick(const_cast<QToolButton*>(close), Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w.window->isVisible(); }, 5000));
        }
    }
    skins.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
}

// A name its screen cut short itself (the whole name in the tip): a fault where the label holds
// the whole name, none where it does not.
TEST(ScreenProbe, FindsANameElidedWithRoomToSpare)
{
    for (const int width : {200, 30}) {
        SCOPED_TRACE(width);
        Page page;
        QLabel* l = page.label(QStringLiteral("晔…"), QRect(10, 10, width, 24));
        l->setToolTip(QStringLiteral("晔棹控股"));
        const QString found = page.found().join(u"; ");
        if (width == 30)
            EXPECT_FALSE(found.contains(u"elided with room")) << found.toStdString();
        else
            EXPECT_TRUE(found.contains(u"elided with room: \"晔…\" of \"晔棹控股\"")) << found.toStdString();
    }
}

TEST(ScreenProbe, FindsARowSqueezedOverItself)
{
    for (const int width : {400, 200}) {
        SCOPED_TRACE(width);
        Page page;
        auto* box = new QWidget(page.window.get());
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(10, 5, 10, 5);
        row->setSpacing(6);
        row->addWidget(new QLabel(QStringLiteral("至"), box));
        auto* date = new QLineEdit(QStringLiteral("2026/12/29"), box);
        date->setFixedSize(122, 22);
        row->addWidget(date);
        auto* search = new QLineEdit(box);
        search->setPlaceholderText(QStringLiteral("输入代码/名称"));
        search->setFixedSize(120, 22);
        row->addWidget(search);
        row->addStretch(1);
        box->setGeometry(0, 0, width, 34);
        const QString found = page.found().join(u"; ");
        if (width == 400) {
            EXPECT_TRUE(found.isEmpty()) << found.toStdString();
            continue;
        }
        EXPECT_TRUE(found.contains(u"crowded: \"输入代码/名称\" over \"2026/12/29\"")) << found.toStdString();
        EXPECT_TRUE(found.contains(u"crowded: \"输入代码/名称\" out of its row")) << found.toStdString();
    }
}

// A grid of three 120-point columns of right-aligned prices in a view of 300 points: the third
// column's figures end under the view's right edge. Without a sideways scroll bar in sight (the
// kit's overlay scroller shows only while it moves) that is a cut figure; with the scroll bar
// drawn, or with the room the columns need, it is not.
namespace {
struct PriceSource : QVTableGridDataSource {
    qint64 numberOfRowsInTableGrid(QVTableGrid*) override { return 5; }
    QVariant tableGridObjectValueForColumn(QVTableGrid*, qint64 column, qint64 row) override
    {
        if (column == 0)
            return QStringLiteral("腾讯控股");
        // (The last column's cell aligns it, the others' values do.)
        if (column == 2)
            return QString::number(100.1 + double(row), 'f', 3);
        qv::GridText t;
        t.text = QString::number(100.1 + double(row + column), 'f', 3);
        t.alignment = Qt::AlignRight | Qt::AlignVCenter;
        return QVariant::fromValue(t);
    }
    QString tableGridHeaderStringForColumn(QVTableGrid*, qint64 column) override
    {
        return QStringList{QStringLiteral("名称"), QStringLiteral("最新价"), QStringLiteral("买一价")}.value(int(column));
    }
};
} // namespace

TEST(ScreenProbe, FindsAGridsFigureCutByItsOwnViewWithoutASidewaysScrollBar)
{
    struct GridCase {
        const char* what;
        int width;
        bool legacyScroller;
        const char* expected;
    };
    const GridCase cases[] = {
        {"the last column under the edge, the overlay scroller out of sight", 300, false,
         "cut: \"买一价\" column's figures under the right edge of its view"},
        {"the same beside a scroll bar in sight", 300, true, ""},
        {"the columns given their room", 380, false, ""},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.what);
        Page page;
        page.window->resize(420, 220);
        PriceSource source;
        auto columns = std::make_shared<QVGridColumnArray>();
        for (const char* id : {"name", "last", "bid"}) {
            auto column = std::make_shared<QVGridColumn>(QString::fromLatin1(id));
            column->setCurrentWidth(120);
            column->dataCell()->setAlignment(Qt::AlignRight);
            columns->push_back(column);
        }
        auto* grid = new QVTableGrid(page.window.get());
        grid->setGridColumns(columns);
        grid->setDataSource(&source);
        grid->setScrollerStyle(c.legacyScroller ? QVScroller::Legacy : QVScroller::Overlay);
        grid->setGeometry(0, 0, c.width, 200);
        grid->reloadData();
        QStringList found = page.found();
        found.erase(std::remove_if(found.begin(), found.end(), [](const QString& f) { return !f.startsWith(u"cut: "); }), found.end());
        if (!*c.expected) {
            EXPECT_TRUE(found.isEmpty()) << found.join(u"; ").toStdString();
            continue;
        }
        ASSERT_EQ(found.size(), 1) << found.join(u"; ").toStdString();
        EXPECT_TRUE(found.first().startsWith(QString::fromUtf8(c.expected))) << found.first().toStdString();
    }
}

// The same three columns in a section table (the option chain's kind), whose sideways scroll bar
// is hidden unless its owner shows it.
namespace {
struct SectionPrices : QVSectionTableViewDatasource {
    int tableViewNumberOfRowsInSection(QVSectionTableView*, int) override { return 5; }
    QVariant tableViewObjectValueForColumn(QVSectionTableView*, int column, const QVSectionIndexPath& path) override
    {
        return column == 0 ? QStringLiteral("TEST270115C") : QString::number(100.1 + double(path.row + column), 'f', 3);
    }
};
} // namespace

TEST(ScreenProbe, FindsASectionTablesFigureCutByItsOwnViewWithoutASidewaysScrollBar)
{
    struct TableCase {
        const char* what;
        int width;
        bool barShown;
        const char* expected;
    };
    const TableCase cases[] = {
        {"the last column under the edge, the scroll bar hidden", 330, false,
         "cut: \"买一价\" column's figures under the right edge of its view"},
        {"the same beside a scroll bar in sight", 330, true, ""},
        {"the columns given their room", 380, false, ""},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.what);
        Page page;
        page.window->resize(420, 220);
        SectionPrices source;
        auto* table = new QVSectionTableView(1, page.window.get());
        table->setRowHeight(23);
        for (const char* title : {"名称", "最新价", "买一价"}) {
            auto column = std::make_shared<QVSectionTableColumn>(QString::fromUtf8(title));
            column->setTitle(QString::fromUtf8(title));
            column->setCurrentWidth(120);
            auto cell = std::make_shared<QVSectionTableCell>();
            cell->setAlignment(Qt::AlignRight);
            column->setDataCell(cell);
            table->addTableColumn(column);
        }
        table->setDataSource(&source);
        if (c.barShown) {
            table->setHiddenHoriScroller(false);
            table->contentScrollView()->horizontalScroller()->setScrollerStyle(QVScroller::Legacy);
        }
        table->setGeometry(0, 0, c.width, 200);
        // (The table places its row views once it is shown.)
        page.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.window.get()));
        table->reloadData();
        QApplication::processEvents();
        ASSERT_FALSE(table->indexPathsForVisibleRows().isEmpty());
        QStringList found = page.found();
        found.erase(std::remove_if(found.begin(), found.end(), [](const QString& f) { return !f.startsWith(u"cut: "); }), found.end());
        if (!*c.expected) {
            EXPECT_TRUE(found.isEmpty()) << found.join(u"; ").toStdString();
            continue;
        }
        ASSERT_EQ(found.size(), 1) << found.join(u"; ").toStdString();
        EXPECT_TRUE(found.first().startsWith(QString::fromUtf8(c.expected))) << found.first().toStdString();
    }
}

// The same three columns in an item table, with its scroll bar switched off, left as needed, or
// given the room.
TEST(ScreenProbe, FindsAnItemTablesFigureCutByItsOwnViewWithoutASidewaysScrollBar)
{
    struct TableCase {
        const char* what;
        int width;
        Qt::ScrollBarPolicy policy;
        const char* expected;
    };
    const TableCase cases[] = {
        {"the last column under the edge, no scroll bar", 300, Qt::ScrollBarAlwaysOff,
         "cut: \"买一价\" column's figures under the right edge of its view"},
        {"the same beside its scroll bar", 300, Qt::ScrollBarAsNeeded, ""},
        {"the columns given their room", 380, Qt::ScrollBarAlwaysOff, ""},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.what);
        Page page;
        page.window->resize(420, 220);
        auto* model = new QStandardItemModel(5, 3, page.window.get());
        model->setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("最新价"), QStringLiteral("买一价")});
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < 3; ++col) {
                auto* item = new QStandardItem(col == 0 ? QStringLiteral("腾讯控股") : QString::number(100.1 + r + col, 'f', 3));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                model->setItem(r, col, item);
            }
        auto* table = new QTableView(page.window.get());
        table->setModel(model);
        table->verticalHeader()->hide();
        for (int col = 0; col < 3; ++col)
            table->setColumnWidth(col, 120);
        table->setHorizontalScrollBarPolicy(c.policy);
        table->setGeometry(0, 0, c.width, 200);
        QStringList found = page.found();
        found.erase(std::remove_if(found.begin(), found.end(), [](const QString& f) { return !f.startsWith(u"cut: "); }), found.end());
        if (!*c.expected) {
            EXPECT_TRUE(found.isEmpty()) << found.join(u"; ").toStdString();
            continue;
        }
        ASSERT_EQ(found.size(), 1) << found.join(u"; ").toStdString();
        EXPECT_TRUE(found.first().startsWith(QString::fromUtf8(c.expected))) << found.first().toStdString();
    }
}

// A grid of a name column and two price columns: a name cut although the grid has the room for
// it (room right of its columns, or room its price columns hold), or a Chinese name cut to fewer
// than four characters, is a fault; a name whole, or cut to four characters where the grid has
// no room to give, is not. The kit's name cell steps its font down before it cuts; an item table
// cuts a name in its own font.
namespace {
struct NameSource : QVTableGridDataSource {
    qint64 numberOfRowsInTableGrid(QVTableGrid*) override { return 3; }
    QVariant tableGridObjectValueForColumn(QVTableGrid*, qint64 column, qint64 row) override
    {
        if (column == 0)
            return QStringList{QStringLiteral("晔棹控股科技"), QStringLiteral("腾讯控股"), QStringLiteral("绮枫智能装备")}.value(int(row));
        return QString::number(10.1 + double(row + column), 'f', 3);
    }
    QString tableGridHeaderStringForColumn(QVTableGrid*, qint64 column) override
    {
        return QStringList{QStringLiteral("名称"), QStringLiteral("最新价"), QStringLiteral("涨跌额")}.value(int(column));
    }
};
} // namespace

TEST(ScreenProbe, FindsANameAGridCutsWhereItHasRoomOrToFewerThanFourCharacters)
{
    const QFont font = [] {
        QFont f;
        qv::setFontPixels(f, 14);
        return f;
    }();
    const double name = QFontMetricsF(font).horizontalAdvance(QStringLiteral("晔棹控股科技"));
    const double four = QFontMetricsF(font).horizontalAdvance(QStringLiteral("晔棹控股…"));
    const double two = QFontMetricsF(font).horizontalAdvance(QStringLiteral("晔棹…"));
    // Four characters and the ellipsis in the name cell's 12-pixel step (three in its 14).
    const double fourSmaller = [] {
        QFont f;
        qv::setFontPixels(f, 12);
        return QFontMetricsF(f).horizontalAdvance(QStringLiteral("晔棹控股…"));
    }();
    const double price = QFontMetricsF(font).horizontalAdvance(QStringLiteral("12.100")) + 16 + 2;
    const double title = QFontMetricsF(font).horizontalAdvance(QStringLiteral("涨跌额")) + 28 + 2;
    struct GridCase {
        const char* what;
        double nameWidth;   // the name column's room for its text
        double priceWidth;  // each price column
        double gridWidth;   // the view
        bool nameCell;      // the kit's name cell (with its smaller steps), else the plain cell
        const char* expected;
    };
    const double packed = std::max(price, title);
    const GridCase cases[] = {
        {"the name cut, room right of the columns", four, packed, 400, false, "name cut with room: \"名称\" column shows \"晔棹控股…\" of \"晔棹控股科技\""},
        {"the name cut, room in the price columns", four, 120, four + 16 + 240, false, "name cut with room: \"名称\" column shows \"晔棹控股…\""},
        {"the name whole", name + 1, packed, name + 17 + 2 * packed, false, ""},
        {"cut to four, the grid packed", four, packed, four + 16 + 2 * packed, false, ""},
        {"cut to two, the grid packed", two, packed, std::ceil(two) + 16 + 2 * packed, false, "name cut: \"名称\" column shows \"晔棹…\" of \"晔棹控股科技\", 2 characters"},
        {"the name cell's smaller step holds the whole name", name * 0.9, packed, std::floor(name * 0.9) + 16 + 2 * packed, true, ""},
        {"the name cell cut, room right of the columns", four, packed, 400, true, "name cut with room: \"名称\" column shows \"晔棹控股…\""},
        {"the name cell cut in a smaller step that keeps four", fourSmaller + 1, packed, std::ceil(fourSmaller) + 18 + 2 * packed, true, ""},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.what);
        Page page;
        page.window->resize(420, 220);
        NameSource source;
        auto columns = std::make_shared<QVGridColumnArray>();
        for (const char* id : {"name", "last", "change"}) {
            auto column = std::make_shared<QVGridColumn>(QString::fromLatin1(id));
            const bool isName = std::strcmp(id, "name") == 0;
            if (isName && c.nameCell) {
                auto cell = std::make_unique<QVTableGridActionCell>();
                cell->setLeastFontScale(0.8);
                column->setDataCell(std::move(cell));
            }
            column->dataCell()->setFont(font);
            column->setMaxWidth(1000);
            column->setCurrentWidth(isName ? std::ceil(c.nameWidth) + 16 + (c.nameCell ? 1 : 0) : std::ceil(c.priceWidth));
            columns->push_back(column);
        }
        auto* grid = new QVTableGrid(page.window.get());
        grid->setFont(font);
        grid->setGridColumns(columns);
        grid->setDataSource(&source);
        grid->setGeometry(0, 0, int(std::ceil(c.gridWidth)), 200);
        grid->reloadData();
        QStringList found = page.found();
        found.erase(std::remove_if(found.begin(), found.end(), [](const QString& f) { return !f.startsWith(u"name cut"); }), found.end());
        if (!*c.expected) {
            EXPECT_TRUE(found.isEmpty()) << found.join(u"; ").toStdString();
            continue;
        }
        ASSERT_EQ(found.size(), 1) << found.join(u"; ").toStdString();
        EXPECT_TRUE(found.first().startsWith(QString::fromUtf8(c.expected))) << found.first().toStdString();
    }

    // An item table's name column cut beside room to spare; whole once given the room.
    for (const bool room : {false, true}) {
        SCOPED_TRACE(room ? "an item table's name given its room" : "an item table's name cut with room");
        Page page;
        auto* model = new QStandardItemModel(2, 2, page.window.get());
        model->setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("最新价")});
        model->setItem(0, 0, new QStandardItem(QStringLiteral("晔棹控股科技")));
        model->setItem(0, 1, new QStandardItem(QStringLiteral("10.100")));
        model->setItem(1, 0, new QStandardItem(QStringLiteral("腾讯控股")));
        model->setItem(1, 1, new QStandardItem(QStringLiteral("11.100")));
        auto* table = new QTableView(page.window.get());
        table->setFont(font);
        table->setModel(model);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(false);
        table->setColumnWidth(0, room ? int(std::ceil(name)) + 16 : int(std::ceil(four)) + 8);
        table->setColumnWidth(1, 80);
        table->setGeometry(0, 0, 380, 150);
        QStringList found = page.found();
        found.erase(std::remove_if(found.begin(), found.end(), [](const QString& f) { return !f.startsWith(u"name cut"); }), found.end());
        if (room)
            EXPECT_TRUE(found.isEmpty()) << found.join(u"; ").toStdString();
        else
            EXPECT_TRUE(found.join(u"; ").contains(u"name cut with room: \"名称\" column shows \"晔棹控股")) << found.join(u"; ").toStdString();
    }
}


// A column title its header cuts or lets run past its section is a fault, in Qt's own header
// (beside its margins), in the kit's header cells (after their steps down to 10 pixels) and in a
// grid's title strip; a title whole, or cut with its whole text in the section's tip, is not.
namespace {
struct TitleSource : NameSource {
    QString tableGridHeaderStringForColumn(QVTableGrid*, qint64 column) override
    {
        return QStringList{QStringLiteral("Name"), QStringLiteral("Holding change"), QStringLiteral("Last")}.value(int(column));
    }
};
} // namespace

TEST(ScreenProbe, FindsAColumnTitleItsHeaderCuts)
{
    QFont font;
    qv::setFontPixels(font, 14);
    const QString title = QStringLiteral("Holding change");
    const double whole = QFontMetricsF(font).horizontalAdvance(title);
    const double least = [&] {
        QFont f = font;
        qv::setFontPixels(f, 10);
        return QFontMetricsF(f).horizontalAdvance(title);
    }();
    const auto titleFaults = [](Page& page) {
        QStringList found = page.found();
        found.erase(std::remove_if(found.begin(), found.end(), [](const QString& f) { return !f.startsWith(u"title cut"); }), found.end());
        return found;
    };
    struct HeaderCase {
        const char* what;
        bool kitCells;
        int width;
        bool tip;
        bool cut;
    };
    const HeaderCase cases[] = {
        {"Qt's header, the title whole", false, int(std::ceil(whole)) + 30, false, false},
        {"Qt's header, the title cut", false, int(whole * 0.6), false, true},
        {"Qt's header, the title cut with its tip", false, int(whole * 0.6), true, false},
        {"the kit's cells, whole in a smaller step", true, int(std::ceil(least)) + 14, false, false},
        {"the kit's cells, cut below the least step", true, int(least * 0.7), false, true},
        {"the kit's cells, cut with its tip", true, int(least * 0.7), true, false},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        Page page;
        auto* model = new QStandardItemModel(2, 2, page.window.get());
        model->setHorizontalHeaderLabels({QStringLiteral("Name"), title});
        if (c.tip)
            model->setHeaderData(1, Qt::Horizontal, title, Qt::ToolTipRole);
        for (int r = 0; r < 2; ++r) {
            model->setItem(r, 0, new QStandardItem(QStringLiteral("AB")));
            model->setItem(r, 1, new QStandardItem(QStringLiteral("1.5%")));
        }
        auto* table = new QTableView(page.window.get());
        table->setFont(font);
        if (c.kitCells) {
            auto* header = new QVTableHeaderView(Qt::Horizontal, table);
            table->setHorizontalHeader(header);
            header->setHeaderCell(0, std::make_unique<QVCustomHeaderCell>(QStringLiteral("Name"), Qt::AlignLeft | Qt::AlignVCenter, false));
            header->setHeaderCell(1, std::make_unique<QVCustomHeaderCell>(title, Qt::AlignRight | Qt::AlignVCenter, false));
        }
        table->setModel(model);
        table->horizontalHeader()->setFont(font);
        table->verticalHeader()->hide();
        table->horizontalHeader()->setStretchLastSection(false);
        table->setColumnWidth(0, 80);
        table->setColumnWidth(1, c.width);
        table->setGeometry(0, 0, 380, 150);
        const QStringList found = titleFaults(page);
        if (!c.cut) {
            EXPECT_TRUE(found.isEmpty()) << found.join(u"; ").toStdString();
            continue;
        }
        ASSERT_EQ(found.size(), 1) << found.join(u"; ").toStdString();
        EXPECT_TRUE(found.first().startsWith(u"title cut: \"Holding change\" needs")) << found.first().toStdString();
    }

    // A grid's title strip: the title cut in a narrow column, whole in a wide one.
    for (const bool room : {false, true}) {
        SCOPED_TRACE(room ? "a grid's title given its room" : "a grid's title cut");
        Page page;
        TitleSource source;
        auto columns = std::make_shared<QVGridColumnArray>();
        for (const char* id : {"name", "change", "last"}) {
            auto column = std::make_shared<QVGridColumn>(QString::fromLatin1(id));
            column->dataCell()->setFont(font);
            if (column->headerCell())
                column->headerCell()->setFont(font);
            column->setMaxWidth(1000);
            column->setCurrentWidth(std::strcmp(id, "change") == 0 ? (room ? std::ceil(whole) + 20 : std::floor(whole * 0.6)) : 90);
            columns->push_back(column);
        }
        auto* grid = new QVTableGrid(page.window.get());
        grid->setFont(font);
        grid->setGridColumns(columns);
        grid->setDataSource(&source);
        grid->setGeometry(0, 0, 380, 150);
        grid->reloadData();
        const QStringList found = titleFaults(page);
        if (room)
            EXPECT_TRUE(found.isEmpty()) << found.join(u"; ").toStdString();
        else
            EXPECT_TRUE(found.join(u"; ").contains(u"title cut: \"Holding change\"")) << found.join(u"; ").toStdString();
    }
}

// A market list opens its name column at the column catalogue's width, which the user widens: a
// name cut there although the grid has room is passed over, in every interface language (the
// column reads "名稱" or "Name" there), and so are the H and A share name columns of the AH and
// ADR lists; the same grid outside a market list is a fault.
namespace {
struct LocalizedNameSource : NameSource {
    const char* title = "名称";
    QString tableGridHeaderStringForColumn(QVTableGrid* grid, qint64 column) override
    {
        return column == 0 ? QVLocalizedString(title) : NameSource::tableGridHeaderStringForColumn(grid, column);
    }
};

// The widget a name grid of the tests below goes into: a market list, whose name column its screen
// lays down, or the page's plain window.
QWidget* gridOwner(Page& page, bool inList)
{
    page.window->resize(420, 220);
    if (!inList)
        return page.window.get();
    auto* list = new QVBaseMarketListVC(page.window.get());
    list->setGeometry(0, 0, 420, 220);
    return list;
}

} // namespace

TEST(ScreenProbe, PassesOverAMarketListsNameCutAtItsCatalogueWidthInEveryLanguage)
{
    QFont font;
    qv::setFontPixels(font, 14);
    const double four = QFontMetricsF(font).horizontalAdvance(QStringLiteral("晔棹控股…"));
    for (const int language : {QVLocalizer::SimplifiedChinese, QVLocalizer::TraditionalChinese, QVLocalizer::English}) {
      for (const char* title : {"名称", "H名称", "A名称"}) {
        for (const bool inList : {true, false}) {
            SCOPED_TRACE(testing::Message() << "language " << language << ", " << title
                                            << (inList ? ", in a market list" : ", a plain grid"));
            QVLocalizer::setLanguage(language);
            Page page;
            QWidget* owner = gridOwner(page, inList);
            LocalizedNameSource source;
            source.title = title;
            auto columns = std::make_shared<QVGridColumnArray>();
            for (const char* id : {"name", "last", "change"}) {
                auto column = std::make_shared<QVGridColumn>(QString::fromLatin1(id));
                column->dataCell()->setFont(font);
                column->setMaxWidth(1000);
                column->setCurrentWidth(std::strcmp(id, "name") == 0 ? std::ceil(four) + 16 : 90);
                columns->push_back(column);
            }
            auto* grid = new QVTableGrid(owner);
            grid->setFont(font);
            grid->setGridColumns(columns);
            grid->setDataSource(&source);
            grid->setGeometry(0, 0, 400, 200);
            grid->reloadData();
            QStringList found = page.found();
            found.erase(std::remove_if(found.begin(), found.end(), [](const QString& f) { return !f.startsWith(u"name cut with room"); }),
                        found.end());
            if (inList)
                EXPECT_TRUE(found.isEmpty()) << found.join(u"; ").toStdString();
            else
                EXPECT_EQ(found.size(), 1) << found.join(u"; ").toStdString();
        }
      }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}
// A name column its screen lays down (the list window's, the market lists') whose room beside the
// cell's alert bell holds fewer than four characters and the ellipsis cuts its names there in the
// rows' own type on purpose; the same cut in a plain grid is a fault.
TEST(ScreenProbe, PassesOverANameCutBesideItsBellWhereItsScreenGivesNoRoomForFour)
{
    QFont font;
    qv::setFontPixels(font, 12);
    const double three = QFontMetricsF(font).horizontalAdvance(QStringLiteral("晔棹控…"));
    for (const bool inList : {true, false}) {
        SCOPED_TRACE(inList ? "in a market list" : "a plain grid");
        Page page;
        QWidget* owner = gridOwner(page, inList);
        NameSource source;
        auto columns = std::make_shared<QVGridColumnArray>();
        for (const char* id : {"name", "last", "change"}) {
            auto column = std::make_shared<QVGridColumn>(QString::fromLatin1(id));
            const bool isName = std::strcmp(id, "name") == 0;
            if (isName) {
                auto cell = std::make_unique<QVTableGridActionCell>();
                cell->setWarningSign(QStringLiteral("1")); // the bell on every row
                column->setDataCell(std::move(cell));
            }
            column->dataCell()->setFont(font);
            column->setMaxWidth(1000);
            // Three characters and the ellipsis beside the bell (17 points), the margins (16).
            column->setCurrentWidth(isName ? std::ceil(three) + 16 + 17 + 2 : 60);
            columns->push_back(column);
        }
        auto* grid = new QVTableGrid(owner);
        grid->setFont(font);
        grid->setGridColumns(columns);
        grid->setDataSource(&source);
        grid->setGeometry(0, 0, int(std::ceil(three)) + 34 + 120, 200);
        grid->reloadData();
        QStringList found = page.found();
        found.erase(std::remove_if(found.begin(), found.end(), [](const QString& f) { return !f.startsWith(u"name cut: "); }),
                    found.end());
        if (inList)
            EXPECT_TRUE(found.isEmpty()) << found.join(u"; ").toStdString();
        else
            EXPECT_EQ(found.size(), 1) << found.join(u"; ").toStdString();
    }
}

TEST(ScreenProbe, ContrastRatioIsWcags)
{
    using qv::screenprobe::contrastRatio;
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(0xff, 0x82, 0x00), Qt::white), 2.49, 0.01);
    EXPECT_DOUBLE_EQ(contrastRatio(QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)), 1.0);
}

// A reader of the widget map judges a screen by the maps written after a click: each map carries a
// reading of the probe made as it was written (and counts it), not one of the screen a moment before.
TEST(ScreenProbe, EveryMapCarriesTheProbesReadingOfTheScreenItWasWrittenFor)
{
    qputenv("QV_SCREEN_PROBE", "1");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Page page;
    QLabel* figure = page.label(QStringLiteral("868,400.00"), QRect(10, 10, 200, 24));
    EXPECT_TRUE(page.found().isEmpty());
    // (No write of its own timer: the case writes each map.)
    QVWidgetMap map(dir.filePath(QStringLiteral("map.json")), 3600000);
    const QString path = dir.filePath(QStringLiteral("map.json"));
    ASSERT_TRUE(map.writeNow());
    EXPECT_EQ(mapFaults(path), std::pair(qint64(1), QStringList()));
    figure->setGeometry(10, 10, 40, 24);
    ASSERT_TRUE(map.writeNow());
    const auto [probes, found] = mapFaults(path);
    EXPECT_EQ(probes, 2);
    EXPECT_TRUE(found.join(u"; ").contains(u"cut: \"868,400.00\"")) << found.join(u"; ").toStdString();
    qunsetenv("QV_SCREEN_PROBE");
}

// A browser view paints in the engine's own process, out of the probe's sight: the widget map
// reads the page's texts and gives the view the faults they show, a faint text, not a clear one.
TEST(ScreenProbe, AWebPagesFaintTextJoinsItsViewsFaultsInTheMap)
{
    qvtest::runWebEngineWithoutSandbox();
    qputenv("QV_SCREEN_PROBE", "1");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QWidget window;
    window.setWindowTitle(QStringLiteral("web probe"));
    window.setGeometry(QRect(window.screen()->geometry().topLeft() + QPoint(40, 40), QSize(360, 200)));
    auto* view = new QWebEngineView(&window);
    view->setGeometry(0, 0, 360, 200);
    bool loaded = false;
    QObject::connect(view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    view->setHtml(QStringLiteral("<html><body style=\"background:#ffffff;margin:8px\">"
                                 "<p style=\"color:#dddddd\">淡字 12.50</p><p style=\"color:#222222\">清楚 36.80</p></body></html>"));
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 30000)) << "the page did not load";
    QVWidgetMap map(dir.filePath(QStringLiteral("map.json")), 50);
    QStringList found;
    const auto viewFaults = [&] {
        found = mapFaults(dir.filePath(QStringLiteral("map.json"))).second;
        return found.join(u"; ").contains(u"淡字 12.50");
    };
    EXPECT_TRUE(QTest::qWaitFor(viewFaults, 30000)) << found.join(u"; ").toStdString();
    EXPECT_TRUE(found.join(u"; ").contains(u"contrast: \"淡字 12.50\" #dddddd on #ffffff")) << found.join(u"; ").toStdString();
    EXPECT_FALSE(found.join(u"; ").contains(u"清楚")) << found.join(u"; ").toStdString();
    qunsetenv("QV_SCREEN_PROBE");
}

// A name in another script than its screen: Chinese characters on an English screen, simplified
// characters on a traditional Chinese one, in a label and in a grid's name column. The same name
// in the screen's own script, a simplified screen, a sentence of the server's, the language
// choices, a character both scripts write (also as Hong Kong writes 恒生 and 厘印) and a headline
// the server wrote (a label marked as the server's text) are none.
TEST(ScreenProbe, FindsANameInAnotherScriptThanItsScreen)
{
    const struct {
        int language;
        const char* text;
        const char* expected;
        bool serverText = false;
    } cases[] = {
        {QVLocalizer::TraditionalChinese, "恒生指數(HSI)", ""},
        {QVLocalizer::TraditionalChinese, "筠篁兩倍看空恒生科技", ""},
        {QVLocalizer::TraditionalChinese, "厘印", ""},
        {QVLocalizer::TraditionalChinese, "渚嵘新材料控股有限公司", "other script: \"渚嵘新材料控股有限公司\", simplified \"嵘\" on a traditional Chinese screen"},
        {QVLocalizer::English, "琛昶酒业董事长在股东大会上表示将维持稳定派息政策", "", true},
        {QVLocalizer::TraditionalChinese, "分析师解读恒生指数近期表现", "", true},
        {QVLocalizer::English, "分析师解读恒生指数近期表现", "other script: \"分析师解读恒生指数近期表现\", Chinese characters on an English screen"},
        {QVLocalizer::English, "晔棹控股", "other script: \"晔棹控股\", Chinese characters on an English screen"},
        {QVLocalizer::English, "YEZHAO HOLDINGS", ""},
        {QVLocalizer::English, "繁體中文", ""},
        {QVLocalizer::English, "您的持仓有大额转让，请查看详情。", ""},
        {QVLocalizer::TraditionalChinese, "晔棹控股", "other script: \"晔棹控股\", simplified \"晔\" on a traditional Chinese screen"},
        {QVLocalizer::TraditionalChinese, "曄棹控股", ""},
        {QVLocalizer::TraditionalChinese, "佣金方案", ""},
        {QVLocalizer::SimplifiedChinese, "晔棹控股", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(QVLocalizer::setLanguage(c.language));
        Page page;
        page.label(QString::fromUtf8(c.text), QRect(10, 10, 380, 24))->setProperty("qvServerText", c.serverText);
        const QStringList found = page.found();
        QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
        if (!*c.expected) {
            EXPECT_TRUE(found.isEmpty()) << found.join(u"; ").toStdString();
            continue;
        }
        ASSERT_EQ(found.size(), 1) << found.join(u"; ").toStdString();
        EXPECT_EQ(found.first(), QString::fromUtf8(c.expected));
    }
    // A name column of an item table on an English screen.
    ASSERT_TRUE(QVLocalizer::setLanguage(QVLocalizer::English));
    {
        Page page;
        auto* view = new QTableView(page.window.get());
        view->setGeometry(10, 10, 380, 150);
        auto* model = new QStandardItemModel(2, 2, view);
        model->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Name")});
        model->setItem(0, 0, new QStandardItem(QStringLiteral("00700")));
        model->setItem(0, 1, new QStandardItem(QStringLiteral("YEZHAO HOLDINGS")));
        model->setItem(1, 0, new QStandardItem(QStringLiteral("09988")));
        model->setItem(1, 1, new QStandardItem(QStringLiteral("炫霄集团")));
        view->setModel(model);
        view->setColumnWidth(1, 200);
        const QStringList found = page.found();
        EXPECT_TRUE(found.contains(QStringLiteral("other script: \"Name\" column shows \"炫霄集团\", Chinese characters on an English screen")))
            << found.join(u"; ").toStdString();
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}
