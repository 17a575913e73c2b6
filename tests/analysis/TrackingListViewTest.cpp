// The smart tracking event list on screen (offscreen): column widths from the view's width,
// cell texts and direction colours, the selection kept across pushes, clicks, paging at the end
// of a scroll, the hover quote card with its 0.1 s and 0.5 s delays and its placement, and
// pictures in both skins.
#include "analysis/tracking/QVSmartMarketTrackingListVc.h"

#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/push.pb.h"
#include "tests/support/WidgetProbe.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVNumberColumns.h"
#include "ui/grid/QVTableGrid.h"
#include "watchlist/compact/QVAppMiniMouseHoverVC.h"
#include "watchlist/compact/QVAppMiniWC.h"
#include "core/theme/QVAppFont.h"

#include <QJsonArray>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace qvtracking;

namespace {

// Looks the colour up at the moment of the call, so an expectation follows a skin switch made just
// before it.
QColor trackSkin(const char* name) { return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name)); }

// Time that moves only through advanceMs(). The list's delays read it, so waits of 0.1 s and 0.5 s
// are tested exactly and without waiting.
struct ListClock {
    QDateTime now = QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone::utc());
    void advanceMs(qint64 ms) { now = now.addMSecs(ms); }
};

// Plays the timer's part for a delay on the test clock: runs the action if it is pending and due,
// and returns whether it ran. Nothing fires on advanceMs() alone, so a test has to call this after
// moving the clock.
bool fireWhenDue(DelayTimeModel& delay, const ListClock& clock)
{
    // A fire date equal to the current time counts as due; only a later one holds the action back.
    if (!delay.isDelaying() || delay.fireDate() > clock.now)
        return false;
    delay.delaySelector();
    return true;
}

// Keeps single and double clicks apart: the first are counted, the second leave the code of the
// stock they opened.
struct Recorder : QVSmartMarketTrackingListVcDelegate {
    int clicks = 0;
    QStringList opened;
    void listVcMouseClickEvent() override { ++clicks; }
    void listVcDoubleClickEventWithSelectItem(const QVStockModel& s) override { opened << s.securityCode(); }
};

// The list in a shown window with its back end replaced. A request goes no further than the
// fixture: post() keeps its parameters, path and success handler, and the test answers it when it
// likes by calling that handler. Pushes are handed to the model's subscribeCallback() directly.
class TrackingList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Style 0 is the white skin here and 1 the dark one, as the picture test names them.
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
        list = std::make_unique<QVSmartMarketTrackingListVc>();
        auto& s = list->model().services();
        // One request adds one entry to each of the three lists, so they share an index. The last
        // argument is not kept, so these tests can only answer through the success handler.
        s.post = [this](const QString& path, const QJsonObject& params, auto ok, auto) {
            posts << params;
            paths << path;
            answers << ok;
        };
        s.subscription = [](bool, const QVariantMap&, const QString&, const QObject*) {};
        // Knows Hong Kong codes only, naming 00700.HK "N00700". Any other code yields nothing,
        // which is what makes the list show "--" for AAPL.
        s.security = [](const QString& code) -> std::optional<QVTrackingSecurity> {
            if (code.endsWith(u".HK"))
                return QVTrackingSecurity{code, QStringLiteral("N") + code.left(5), 0, 0};
            return std::nullopt;
        };
        s.canReadLv2 = [] { return true; };
        // A separate lookup from the one above: this one decides whether a double click has a
        // stock to open, and a null result means it has none.
        list->stockLookup = [](const QString& code) -> std::shared_ptr<QVStockModel> {
            if (!code.endsWith(u".HK"))
                return nullptr;
            auto m = std::make_shared<QVStockModel>();
            m->setSecurityCode(code);
            m->setName(QStringLiteral("N") + code.left(5));
            m->setDataType(QStringLiteral("10000"));
            return m;
        };
        list->setDelayClock([this] { return clock.now; });
        list->setDelegate(&recorder);
        list->resize(816, 400);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        settings.setupSettingData(QVariant());
        list->setLocSettingConfigs(settings.locSettingConfigs());
        // Comes after the services, clock and settings are in place. A request must have been
        // posted by the time it returns, since answerPage() takes answers.last(), which needs a
        // non-empty list.
        list->configListVcWithTrackType(0, {{kAllMarketIsCustomType, false}, {kMarketTypeKey, 0}}, false);
    }
    void TearDown() override { QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0); }

    // A first page of n rows (ids n .. 1), the side and figures by row.
    void answerPage(int n)
    {
        QJsonArray data;
        // The fields repeat with different periods, so a few rows cover the cases. Row 2 is
        // 00702.HK with side 2 and no figures; row 4 has no movement name (4 % 5 = 4); row 6 is
        // AAPL (6 % 7 = 6). Of the figures, i % 3 = 0 gives the first alone, 1 gives both and 2
        // neither.
        for (int i = 0; i < n; ++i)
            data.append(QJsonObject{{"id", QString::number(n - i)},
                                    {"securityCode", i % 7 == 6 ? "AAPL" : QStringLiteral("%1.HK").arg(700 + i, 5, 10, QChar(u'0'))},
                                    {"changeName", i % 5 == 4 ? "" : "大笔买入"},
                                    {"changeType", 1},
                                    {"sideType", i % 4},
                                    {"createTime", 1766112345000.0 + i * 1000},
                                    {"data1", i % 3 == 0 ? "12.5%" : i % 3 == 1 ? "1.2万" : ""},
                                    {"data2", i % 3 == 1 ? "3.4%" : ""}});
        // Answers the latest request. The handler stays in the list, so a second call without a
        // new request would answer the same one again.
        answers.last()(QJsonObject{{"ro", QJsonObject{{"respCode", "0000"}}}, {"data", data}});
    }
    // Finds a column's index by its identifier, or -1 if there is none. It goes through
    // columnModels() afresh, because a resize rebuilds the columns.
    qint64 column(const QString& id) const
    {
        for (qint64 i = 0; i < qint64(list->columnModels()->size()); ++i)
            if ((*list->columnModels())[size_t(i)]->identifier() == id)
                return i;
        return -1;
    }

    // The clock and recorder are declared before the list because members are destroyed in reverse
    // order: the list reads the one and holds the other as its delegate, so both have to outlive
    // it.
    ListClock clock;
    Recorder recorder;
    QVSmarMaketTrackingSettings settings;
    std::unique_ptr<QVSmartMarketTrackingListVc> list;
    QList<QJsonObject> posts;
    QStringList paths;
    QList<QVSmartMarketTrackingListModel::Success> answers;
};

} // namespace

TEST_F(TrackingList, ColumnsTextsAndColours)
{
    const auto& cols = *list->columnModels();
    ASSERT_EQ(cols.size(), 4u);
    // Name and type share what 216 points leave of the width, 6 parts to 5. At 816 that is 600
    // points: 600 * 6 / 11 = 327.27 and 600 * 5 / 11 = 272.73. The time and figures columns keep
    // 72 and 136.
    const QList<QPair<QString, double>> widths{{QVSmartMarketTrackingListVc::kColDate, 72},
                                               {QVSmartMarketTrackingListVc::kColName, 327.27},
                                               {QVSmartMarketTrackingListVc::kColType, 272.73},
                                               {QVSmartMarketTrackingListVc::kColData, 136}};
    const QVariantList infoes = list->defaultTableInfoes();
    for (size_t i = 0; i < cols.size(); ++i) {
        EXPECT_EQ(cols[i]->identifier(), widths[int(i)].first);
        // The definitions carry the exact share; the grid keeps whole points.
        EXPECT_NEAR(infoes.at(int(i)).toMap().value("currentWidth").toDouble(), widths[int(i)].second, 0.01);
        // Half a point covers the rounding: 327.27 kept as 327 is 0.27 off.
        EXPECT_NEAR(cols[i]->currentWidth(), widths[int(i)].second, 0.5);
        // Equal limits pin the column at its computed width.
        EXPECT_EQ(cols[i]->minWidth(), cols[i]->maxWidth());
    }
    EXPECT_EQ(cols[0]->title(), QStringLiteral("时间"));
    EXPECT_TRUE(cols[3]->dataCell()->alignment() & Qt::AlignRight);
    // A new width rebuilds the columns.
    list->resize(600, 400);
    // Read through columnModels() again, since the resize replaced what it held. (600 - 216) * 6 /
    // 11 = 209.45, and a whole 209 is still within the half point.
    EXPECT_NEAR((*list->columnModels())[1]->currentWidth(), (600 - 216) * 6.0 / 11, 0.5);
    list->resize(816, 400);

    answerPage(12);
    ASSERT_EQ(list->tableView()->numberOfRows(), 12);
    const qint64 date = column(QVSmartMarketTrackingListVc::kColDate), name = column(QVSmartMarketTrackingListVc::kColName),
                 type = column(QVSmartMarketTrackingListVc::kColType), data = column(QVSmartMarketTrackingListVc::kColData);
    struct Case {
        qint64 row;
        const char* type;
        const char* figures;
        const char* colour; // of type and figures
    };
    // The rows follow from answerPage(). Row 4, for example, has side 4 % 4 = 0 and so the plain
    // colour, an empty name shown as dashes, and both figures (4 % 3 = 1) joined by a slash.
    const Case cases[] = {
        {0, "大笔买入", "12.5%", "kTheme_t_main"},         // side 0 colours nothing
        {1, "大笔买入", "1.2万 / 3.4%", "kTheme_main_rise"}, // side 1
        {2, "大笔买入", "--", "kTheme_main_fall"},          // side 2, no figures
        {3, "大笔买入", "12.5%", "kTheme_main_stop"},       // side 3
        {4, "--", "1.2万 / 3.4%", "kTheme_t_main"},         // no movement name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const auto t = list->cellFor(type, c.row);
        const auto f = list->cellFor(data, c.row);
        // Stops here on an empty result, because both are dereferenced below.
        ASSERT_TRUE(t && f);
        EXPECT_EQ(t->first, QString::fromUtf8(c.type));
        EXPECT_EQ(f->first, QString::fromUtf8(c.figures));
        EXPECT_EQ(t->second, trackSkin(c.colour));
        EXPECT_EQ(f->second, trackSkin(c.colour));
        // The side colours only the type and the figures; time and name keep the main text colour
        // in these rows too.
        EXPECT_EQ(list->cellFor(date, c.row)->second, trackSkin("kTheme_t_main"));
        EXPECT_EQ(list->cellFor(name, c.row)->second, trackSkin("kTheme_t_main"));
    }
    EXPECT_EQ(list->cellFor(name, 6)->first, "--"); // the master does not know it
    EXPECT_EQ(list->cellFor(date, 0)->first, QVSmartMarketTrackingListModel::timeText(1766112345000));
    // With 12 rows and 4 columns, row 12 and column 4 are the first indexes past the end; both
    // give an empty result.
    EXPECT_FALSE(list->cellFor(0, 12));
    EXPECT_FALSE(list->cellFor(4, 0));
}

TEST_F(TrackingList, ANarrowListKeepsTheEventTypeAndItsFiguresWhole)
{
    // As narrow as the trading workspace's card: the type tells a buy from a sell in words.
    list->resize(340, 400);
    // By the plain 6 to 5 split the type would get (340 - 216) * 5 / 11 = 56.4 points. The checks
    // below ask instead for the width its texts need.
    answerPage(12);
    const auto& cols = *list->columnModels();
    ASSERT_EQ(cols.size(), 4u);
    const QVGridColumn& type = *cols[2];
    const QVGridColumn& data = *cols[3];
    // The need is measured from the column and its texts instead of being written as a number, so
    // the check holds for whatever font the desktop has. The sell text is asked for although the
    // page holds only buys.
    EXPECT_GE(type.currentWidth(), qv::textColumnWidth(type, {QStringLiteral("大笔买入"), QStringLiteral("大笔卖出")}));
    EXPECT_GE(type.currentWidth(), qv::headerTitleWidth(type));
    EXPECT_GE(data.currentWidth(), qv::textColumnWidth(data, {QStringLiteral("1.2万 / 3.4%")}));
    // The name gives way; the columns still fit the list.
    double total = 0;
    for (const auto& c : cols)
        total += c->currentWidth();
    // The two points of slack leave room for widths rounded to whole points.
    EXPECT_LE(total, list->width() + 2);
}

// At the card's default width (370) the figures of a busy list ("261.2万 / 0.305", "2909.0万 /
// 0.041") and a long event type ("区间放量(平)") left the name no room in this desktop's font (two
// characters and an ellipsis, "股票…" over them): the figures and then the type step their type
// down and stay whole, and a four-character name and its title read whole.
TEST_F(TrackingList, AtTheCardsWidthTheNameKeepsItsCharactersBesideWholeFigures)
{
    list->resize(370 - 2, 400);
    QJsonArray data;
    // The longest figures and event type of a morning's market-wide events among them.
    const char* const figures[][2] = {{"+1.60%", "+1.48%"}, {"261.2万", "0.305"}, {"-2.17%", "-2.47%"},
                                      {"6.9万", "110.300"}, {"2909.0万", "0.041"}};
    // The longer type stands last so that mid(0, 4) below can leave it out of the width check.
    const char* const types[] = {"加速拉升", "大笔买入", "加速下跌", "大笔卖出", "区间放量(平)"};
    for (int i = 0; i < 5; ++i)
        data.append(QJsonObject{{"id", QString::number(5 - i)},
                                {"securityCode", QStringLiteral("%1.HK").arg(700 + i, 5, 10, QChar(u'0'))},
                                {"changeName", types[i]},
                                {"changeType", 1},
                                {"sideType", 1},
                                {"createTime", 1766112345000.0 + i * 1000},
                                {"data1", figures[i][0]},
                                {"data2", figures[i][1]}});
    answers.last()(QJsonObject{{"ro", QJsonObject{{"respCode", "0000"}}}, {"data", data}});
    ASSERT_EQ(list->tableView()->numberOfRows(), 5);
    const auto& cols = *list->columnModels();
    const QVGridColumn& name = *cols[1];
    const QVGridColumn& type = *cols[2];
    const QVGridColumn& dataColumn = *cols[3];
    // The rows' own names are of the form "N00700"; the four-character sample is measured in their
    // place, and it is also the column's title.
    EXPECT_GE(name.currentWidth(), qv::textColumnWidth(name, {QStringLiteral("股票名称")})) << "a four-character name is cut";
    EXPECT_GE(name.currentWidth(), qv::headerTitleWidth(name)) << "the title \"股票名称\" is cut";
    QStringList typeTexts;
    for (const char* t : types)
        typeTexts << QString::fromUtf8(t);
    // The four-character types whole (the rare longer one may end in an ellipsis).
    EXPECT_GE(type.currentWidth(), qv::textColumnWidth(type, typeTexts.mid(0, 4))) << "an event type is cut";
    QStringList shown;
    // Takes the texts as the cells show them, such as "2909.0万 / 0.041", because the joined form
    // is what has to fit, not the two figures apart.
    for (int row = 0; row < 5; ++row)
        shown << list->cellFor(3, row)->first;
    EXPECT_GE(dataColumn.currentWidth(), qv::textColumnWidth(dataColumn, shown)) << "the figures are cut";
    // The figures may step down in size to fit, but not below 8 pixels.
    EXPECT_GE(qv::fontPixels(dataColumn.dataCell()->font()), 8);
    double total = 0;
    for (const auto& c : cols)
        total += c->currentWidth();
    EXPECT_LE(total, list->width() + 2);
}

TEST_F(TrackingList, SelectionClicksAndPaging)
{
    answerPage(100);
    ASSERT_EQ(list->tableView()->selectedRowIndexes(), qv::IndexSet{0}) << "the first row of a page is selected";
    list->tableView()->setSelectedRowIndexes({5});
    // Sent by hand so that the model's current selection is row 5 before the push arrives.
    list->tableGridDidChangeSelection(QVNotification());
    // Row 5 of 100 carries id 100 - 5 = "95". The id is kept because the index stops naming this
    // event once a row is put in front of it.
    const QString chosen = list->model().currentSelectModel()->transactionId;
    StareNotify n;
    n.set_securitycode("00700.HK");
    n.set_changetype(1);
    n.set_sidetype(1);
    n.set_dataid("new");
    list->model().subscribeCallback(n);
    ASSERT_EQ(list->model().dataArr().first()->transactionId, "new");
    // Still 100: the pushed event goes in front and one row leaves, so a full list does not grow.
    EXPECT_EQ(list->tableView()->numberOfRows(), 100);
    // The selection follows the event, not the index: one row came in above it, so 5 becomes 6.
    EXPECT_EQ(list->tableView()->selectedRowIndexes(), qv::IndexSet{6});
    EXPECT_EQ(list->model().dataArr().at(6)->transactionId, chosen);

    // Clicks: a single click always reaches the delegate; a double click only for a known code.
    list->tableGridDidMouseClick(list->tableView(), nullptr);
    EXPECT_EQ(recorder.clicks, 1);
    list->tableGridDidMouseDoubleClick(list->tableView(), nullptr);
    // The selected event is 00705.HK, a code stockLookup knows, so the double click has something
    // to open.
    ASSERT_EQ(recorder.opened.size(), 1);
    const qint64 unknown = [&] {
        // Searched for instead of computed, because the push has moved the rows: the first AAPL
        // was built as row 6 and now stands at 7.
        for (qint64 i = 0; i < list->model().dataArr().size(); ++i)
            if (list->model().dataArr().at(i)->securityCode == u"AAPL")
                return i;
        return qint64(-1);
    }();
    // Guards the selection below against the -1 of a failed search.
    ASSERT_GE(unknown, 0);
    list->tableView()->setSelectedRowIndexes({unknown});
    list->tableGridDidMouseDoubleClick(list->tableView(), nullptr);
    // Still one: stockLookup gives null for AAPL, so the delegate hears nothing.
    EXPECT_EQ(recorder.opened.size(), 1);

    // A scroll ending with rows 50-59 visible asks nothing; 85-94 (85 + 10 + 10 > 100) the next page.
    const int sent = posts.size();
    list->gridTableScrollViewBeginScroll(list->tableView(), nullptr);
    EXPECT_TRUE(list->model().isScrolling());
    list->scrollEndedWithVisibleRows(50, 10);
    // The end of the scroll clears the flag whether or not a page is asked for; 50 + 10 + 10 = 70
    // stays within the 100 rows.
    EXPECT_FALSE(list->model().isScrolling());
    EXPECT_EQ(posts.size(), sent);
    list->gridTableScrollViewBeginScroll(list->tableView(), nullptr);
    list->scrollEndedWithVisibleRows(85, 10);
    ASSERT_EQ(posts.size(), sent + 1);
    // Paging goes on from the last row held. The request has not been answered yet, so that row is
    // still the one it was built from.
    EXPECT_EQ(posts.last().value("sinceId").toString(), list->model().dataArr().last()->transactionId);
}

TEST_F(TrackingList, HoverCardDelaysAndPlacement)
{
    answerPage(10);
    const qint64 name = column(QVSmartMarketTrackingListVc::kColName), type = column(QVSmartMarketTrackingListVc::kColType),
                 date = column(QVSmartMarketTrackingListVc::kColDate);
    // Time zero of the sequence: the content's 0.1 s runs from this entry.
    list->tableGridHoverEnterRow(list->tableView(), 0, name);
    ASSERT_TRUE(list->hoverWindowVisible()) << "the card comes at once";
    EXPECT_EQ(list->mouseHoverWC()->frame().size(), QSize(276, 177));
    EXPECT_TRUE(list->mouseHoverVC()->item().securityCode().isEmpty()) << "its content waits 0.1 s";
    clock.advanceMs(40);
    list->tableGridHoverEnterRow(list->tableView(), 2, type);
    clock.advanceMs(40);
    EXPECT_FALSE(fireWhenDue(list->delayHover(), clock));
    clock.advanceMs(25);
    // The move to row 2 at 40 ms did not restart the wait: 80 ms was too early and 105 ms is due,
    // while a restart would have put it off until 140 ms.
    EXPECT_TRUE(fireWhenDue(list->delayHover(), clock));
    // The card takes the row entered last, 2, and not row 0, which started the wait.
    EXPECT_EQ(list->mouseHoverVC()->item().securityCode(), list->model().dataArr().at(2)->securityCode);

    // The time column closes the card 0.5 s later; a name cell within that keeps it.
    list->tableGridHoverEnterRow(list->tableView(), 3, date);
    EXPECT_TRUE(list->delayCloseWin().isDelaying());
    clock.advanceMs(300);
    list->tableGridHoverEnterRow(list->tableView(), 3, name);
    // Entering a name cell 300 ms into the 500 cancels the pending close instead of putting it
    // off.
    EXPECT_FALSE(list->delayCloseWin().isDelaying());
    clock.advanceMs(400);
    // 700 ms have passed since the time column was entered, more than the 0.5 s, and the card is
    // still there.
    EXPECT_TRUE(list->hoverWindowVisible());
    // Leaving a cell starts the same close delay as entering the time column: 450 ms is too early,
    // 450 + 60 = 510 is due.
    list->tableGridHoverExitRow(list->tableView(), 3, name);
    clock.advanceMs(450);
    EXPECT_FALSE(fireWhenDue(list->delayCloseWin(), clock));
    clock.advanceMs(60);
    EXPECT_TRUE(fireWhenDue(list->delayCloseWin(), clock));
    EXPECT_FALSE(list->hoverWindowVisible());
    // While scrolling nothing opens.
    list->gridTableScrollViewBeginScroll(list->tableView(), nullptr);
    list->tableGridHoverEnterRow(list->tableView(), 1, name);
    EXPECT_FALSE(list->hoverWindowVisible());
    // Ends the scroll begun above, so the list is not left in its scrolling state.
    list->scrollEndedWithVisibleRows(0, 10);

    // Placement: right of the grid, or left of it when 276 points do not fit.
    list->screenWidth = [] { return 1920; };
    // A fixed screen width of 1920 keeps this independent of the machine's screen. The grid ends
    // at 100 + 816 = 916, and 916 + 276 = 1192 fits, so the card starts at the grid's right edge
    // and at its top.
    EXPECT_EQ(list->hoverOrigin(QRect(100, 50, 816, 400)), QPoint(916, 50));
    // Here the grid ends at 1720 and 1720 + 276 = 1996 passes 1920, so the card goes left, to x =
    // 628.
    EXPECT_EQ(list->hoverOrigin(QRect(904, 50, 816, 400)), QPoint(904 - 276, 50)); // 200 points from the edge
}

TEST_F(TrackingList, PicturesInBothSkins)
{
    answerPage(12);
    const qint64 type = column(QVSmartMarketTrackingListVc::kColType);
    // Rows 1 and 2 carry sides 1 and 2, the rise and fall colours. The rectangles are taken once,
    // as both skins are drawn with the same layout.
    const QRectF rise = list->tableView()->frameOfCellAtColumn(type, 1);
    const QRectF fall = list->tableView()->frameOfCellAtColumn(type, 2);
    for (int skinId : {0, 1}) {
        // The new skin has to be current before the list takes up its colours and the grid draws
        // its rows again.
        QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skinId);
        list->setupColor();
        list->tableView()->reloadData();
        const QString skin = skinId ? QStringLiteral("dark") : QStringLiteral("white");
        const QImage shot = qvtest::saveShot(*list, QStringLiteral("tracking-list-") + skin + QStringLiteral(".png"));
        // Cell frames are in the grid's coordinates and the picture in the list's, so they are
        // shifted by the grid's position before pixels are looked up.
        const QPoint offset = list->tableView()->mapTo(list.get(), QPoint(0, 0));
        auto area = [&](const QRectF& r) {
            // Cut to the picture, so that no pixel outside it is read.
            return r.toRect().translated(offset).intersected(shot.rect());
        };
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(list->width() - 20, list->height() - 10), trackSkin("kTheme_kmain_bg"))) << skinId;
        EXPECT_TRUE(qvtest::hasColor(shot, area(rise), trackSkin("kTheme_main_rise"), 60)) << skinId;
        EXPECT_TRUE(qvtest::hasColor(shot, area(fall), trackSkin("kTheme_main_fall"), 60)) << skinId;
        EXPECT_TRUE(qvtest::hasColor(shot, QRect(0, 0, list->width(), 20), trackSkin("kTheme_t_main"), 60)) << skinId;
    }
}

// An empty list at the card's width (before the market opens) takes its first events as pushes:
// their figures ("+2.41% / 17.440") are shown whole, the columns fitted to them as to a history.
TEST_F(TrackingList, PushedFiguresAreShownWhole)
{
    list->resize(370 - 2, 400);
    // The empty page answers the opening request first, so the columns have no history to be
    // fitted to and the widths checked below come from the pushes.
    answers.last()(QJsonObject{{"ro", QJsonObject{{"respCode", "0000"}}}, {"data", QJsonArray()}});
    ASSERT_EQ(list->tableView()->numberOfRows(), 0);
    const char* const figures[][2] = {{"+2.41%", "17.440"}, {"261.2万", "110.300"}, {"-2.17%", "-2.17%"}};
    for (int i = 0; i < 3; ++i) {
        StareNotify n;
        n.set_securitycode(QStringLiteral("%1.HK").arg(700 + i, 5, 10, QChar(u'0')).toStdString());
        n.set_changetype(3);
        n.set_sidetype(1);
        n.set_changename("单笔冲涨");
        n.set_data1(figures[i][0]);
        n.set_data2(figures[i][1]);
        n.set_occurtime(1766112345000 + i * 1000);
        n.set_dataid(std::to_string(100 + i));
        // Goes straight to the model, as a push would arrive, with ids and times that rise from
        // one event to the next.
        list->model().subscribeCallback(n);
    }
    ASSERT_EQ(list->tableView()->numberOfRows(), 3);
    const auto& cols = *list->columnModels();
    const QVGridColumn& dataColumn = *cols[3];
    QStringList shown;
    // Read after the last push. The row order does not matter here, since the widest text decides
    // the width needed.
    for (int row = 0; row < 3; ++row)
        shown << list->cellFor(3, row)->first;
    EXPECT_GE(dataColumn.currentWidth(), qv::textColumnWidth(dataColumn, shown)) << "a pushed figure is cut";
    double total = 0;
    for (const auto& c : cols)
        total += c->currentWidth();
    // Fitting the figures must not push the columns past the list: the room has to come from the
    // other columns.
    EXPECT_LE(total, list->width() + 2);
}
