// The clock (preferences 41 and 35, the daily holdings-transfer check, the smart mode), the
// holdings-transfer notice, the marquee settings window and the marquee entries.
#include "tests/ui/statusbar/StatusBarTestSupport.h"
#include "tests/support/NamedSecurities.h"

#include "data/prefs/QVMarqueeLists.h"
#include "proto/member_settings.pb.h"
#include "ui/controls/QVHoverLineButton.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/statusbar/ClockView.h"
#include "ui/statusbar/QVDataWarehouseWC.h"
#include "ui/statusbar/QVKHSSettingWc.h"
#include "ui/statusbar/QVMarqueeView.h"
#include "ui/windows/QVPromptQueue.h"
#include "tests/support/TestEnvironment.h"

#include <QTest>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

using namespace statusbartest;

namespace {

// Adds a ClockView to the shared fixture. The clock's requests land in the same `sent` list as the
// bar's, so last() and count() work for both. Tests call upDateWithTimer themselves, one call
// standing for half a second, and set the displayed date and time through the timestamper.
class StatusBarWindows : public StatusBarFixture {
protected:
    void SetUp() override
    {
        StatusBarFixture::SetUp();
        // One minute before 09:00, the time from which the clock asks for preference 35. A test
        // that needs the later state moves the time itself, and calling upDateWithTimer does not
        // advance these fields.
        QVTimestamper::shareTimestamper().setClockFields(2024, 5, 6, 8, 59, 0);
    }
    std::unique_ptr<ClockView> makeClock()
    {
        auto clock = std::make_unique<ClockView>(nullptr, false);
        ClockView::Hooks h;
        h.connectionsReady = [this] { return ready; };
        h.localTime = [this] { return localTime; };
        h.send = [this](quint32 type, const google::protobuf::Message& m, const QString& id) {
            std::shared_ptr<google::protobuf::Message> copy(m.New());
            copy->CopyFrom(m);
            // The clock's hook names no connection, so a fixed 0 is recorded; the number means
            // nothing for these entries.
            sent.push_back({0, type, id, copy});
        };
        clock->setHooks(h);
        return clock;
    }
    // Lists the preference numbers asked for, in sending order and with repeats, so one comparison
    // covers what was asked, how often and in which sequence.
    std::vector<int> prefTypes() const
    {
        std::vector<int> out;
        for (const Sent& s : sent)
            if (s.type == MemberPrefGetRequestMsgType)
                out.push_back(static_cast<const MemberPrefGetRequest&>(*s.message).preftype());
        return out;
    }
    // The reply holds just the value. Which preference it belongs to is told by the id, so the id
    // has to come from the request being answered.
    static PBResponse pref(const QString& id, const char* value)
    {
        CommonStringResponse r;
        r.set_data(value);
        return answer(id, r);
    }
    bool ready = true;
};

} // namespace

// A slow platform connection (a starved machine, a back end still making its market): the
// clock's question is on its way for several ticks; it is not sent again each tick, only once it
// went unanswered for ten seconds of the clock's ticks, and never after its answer.
TEST_F(StatusBarWindows, AnUnansweredPreferenceIsAskedOnceUntilItsAnswerOrTenSeconds)
{
    auto clock = makeClock();
    // Twenty calls cover the ticks at 0, 0.5 and so on up to 9.5 s, so one question is expected;
    // the twenty-first falls on 10 s and repeats it. The wait is counted in ticks, not in real
    // time, so the test needs no sleeping.
    for (int i = 0; i < 20; ++i)
        clock->upDateWithTimer(); // 08:59, the ticks at 0 to 9.5 s without an answer
    EXPECT_EQ(prefTypes(), std::vector<int>{41});
    clock->upDateWithTimer(); // the tick at 10 s
    EXPECT_EQ(prefTypes(), (std::vector<int>{41, 41}));
    // Answers the repeated question, the newest one. Its answer has to end the asking even though
    // the first question was never answered.
    clock->prefGetCallback(pref(last(MemberPrefGetRequestMsgType)->id, "1"));
    sent.clear();
    // Forty ticks are twenty seconds, twice the repeat interval, so a question that were still
    // open would show up here.
    for (int i = 0; i < 40; ++i)
        clock->upDateWithTimer();
    EXPECT_TRUE(prefTypes().empty()) << "answered: not asked again";
}

TEST_F(StatusBarWindows, ThePreferenceQueriesAndTheDailyCheckStartAt0900)
{
    auto clock = makeClock();
    clock->upDateWithTimer(); // 08:59, first tick
    EXPECT_EQ(prefTypes(), std::vector<int>{41}) << "08:59: no preference 35 yet";
    // The value "1" switches on both the clock's own flag and the user model's permission, so the
    // two cannot drift apart after an answer.
    clock->prefGetCallback(pref(last(MemberPrefGetRequestMsgType)->id, "1"));
    EXPECT_TRUE(clock->preLaterDeal());
    EXPECT_TRUE(UserModel::currentUser().usPreAfterTradeAllowed());

    QVTimestamper::shareTimestamper().setClockFields(2024, 5, 6, 9, 0, 0);
    // Cleared so that the earlier question for preference 41 does not count in the check after the
    // next two ticks.
    sent.clear();
    clock->upDateWithTimer(); // 0.5 s: not a third second
    clock->upDateWithTimer(); // 1.0
    EXPECT_TRUE(prefTypes().empty());
    // After the ticks at 0.5 and 1.0 s these four are at 1.5, 2.0, 2.5 and 3.0 s. Only the last
    // one completes a third second, so preference 35 is asked exactly once.
    for (int i = 0; i < 4; ++i)
        clock->upDateWithTimer(); // up to 3.0
    EXPECT_EQ(prefTypes(), std::vector<int>{35});
    // Another requester's answer with the same preference suffix is ignored.
    QObject other;
    // The id has two parts that both matter: the front names the requester and the suffix after
    // "__" the preference. This one has the right suffix but a foreign front, so the check must
    // not start.
    clock->prefGetCallback(pref(CommonTools::generalRequestID(&other) + QStringLiteral("__35"), "1"));
    EXPECT_EQ(last(MemberHoldTransferTipsRequestMsgType), nullptr);
    // The answer starts the check within the same call, so the request can be looked up right away
    // without another tick.
    clock->prefGetCallback(pref(last(MemberPrefGetRequestMsgType)->id, "1"));
    // Points into `sent`. It stays usable because nothing is sent between here and the answer
    // built from its id.
    const Sent* check = last(MemberHoldTransferTipsRequestMsgType);
    ASSERT_TRUE(check);
    const auto& request = static_cast<const MemberHoldTransferTipsRequest&>(*check->message);
    EXPECT_EQ(request.datatype(), "10000");
    EXPECT_EQ(request.startdate(), "2024-04-29") << "nothing stored: seven days back";
    EXPECT_EQ(request.enddate(), "2024-05-06");
    // Stays true while the check is on its way and turns false once the answer has been handled.
    EXPECT_TRUE(clock->firStart());

    // The answer records today and shows the tips.
    MemberHoldTransferTipsResponse tips;
    TransferTip* t = tips.add_tip();
    t->set_sharecode("00700.HK");
    t->set_sharename("腾讯控股");
    t->set_holdtype("1");
    t->set_tradedate("2024-05-06");
    clock->dataWarehouseCallback(answer(check->id, tips));
    EXPECT_FALSE(clock->firStart());
    // The stored date is what marks the day as done. It is the server's day as the clock shows it,
    // not the date of the machine.
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(ClockView::kCheckedDateKey).toString(), u"2024-05-06");
    ASSERT_TRUE(clock->wareHouseWC());
    EXPECT_TRUE(clock->wareHouseWC()->isVisible());
    // The height is 25 for each tip plus 90 for the rest, so one tip gives 115.
    EXPECT_EQ(clock->wareHouseWC()->size(), QSize(500, 25 + 90));
    clock->wareHouseWC()->close();

    // Today done: no second request.
    sent.clear();
    // Same day, later time: the stored date equals today's, so no request goes out. Clearing
    // `sent` first is what makes the null result meaningful.
    clock->reqDataWarehouse(QStringLiteral("2024-05-06 09:10:00"));
    EXPECT_EQ(last(MemberHoldTransferTipsRequestMsgType), nullptr);
}

// The day's notice comes after a prompt that is already on screen, once that one is closed.
TEST_F(StatusBarWindows, TheNoticeWaitsForThePromptOnScreen)
{
    QWidget offer;
    offer.resize(400, 171);
    // Puts another window into the shared prompt queue first. The queue was empty, so its show
    // callback runs at once and the window holds the screen.
    QVPromptQueue::shared().present(&offer, [&] { offer.show(); });
    ASSERT_TRUE(offer.isVisible());

    auto clock = makeClock();
    QVTimestamper::shareTimestamper().setClockFields(2024, 5, 7, 9, 30, 0);
    // Starts the check directly, without going through the preference questions and their ticks.
    clock->reqDataWarehouse(QStringLiteral("2024-05-07 09:30:00"));
    const Sent* check = last(MemberHoldTransferTipsRequestMsgType);
    ASSERT_TRUE(check);
    MemberHoldTransferTipsResponse tips;
    TransferTip* t = tips.add_tip();
    t->set_sharecode("00700.HK");
    t->set_sharename("腾讯控股");
    t->set_holdtype("1");
    t->set_tradedate("2024-05-07");
    clock->dataWarehouseCallback(answer(check->id, tips));
    // The notice already exists at this point and is merely held back, so the test can tell
    // waiting apart from not being created.
    ASSERT_TRUE(clock->wareHouseWC());
    EXPECT_FALSE(clock->wareHouseWC()->isVisible()) << "two prompts at once";

    offer.close();
    // The queue shows the next prompt some time after the close, so the event loop has to run
    // before the notice appears.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clock->wareHouseWC()->isVisible(); }, qvtest::deadlineMs(5000)));
    EXPECT_EQ(QVPromptQueue::shared().current(), clock->wareHouseWC());
    clock->wareHouseWC()->close();
    // The queue is shared by the whole process. Waiting until it is empty keeps this notice from
    // blocking the prompts of later tests.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QVPromptQueue::shared().current(); }, qvtest::deadlineMs(5000)));
}

TEST_F(StatusBarWindows, TheSwitchOffStopsTheCheckForTheClocksLife)
{
    QVTimestamper::shareTimestamper().setClockFields(2024, 5, 6, 9, 30, 0);
    auto clock = makeClock();
    clock->upDateWithTimer();
    // The answer "0" ends the day's check before a request has gone out: firStart falls to false
    // without any holdings-transfer question.
    clock->prefGetCallback(pref(last(MemberPrefGetRequestMsgType)->id, "0"));
    EXPECT_FALSE(clock->firStart());
    EXPECT_EQ(last(MemberHoldTransferTipsRequestMsgType), nullptr);
    QVPreferenceManager::setPreferenceValue(QStringLiteral("1"), ClockView::kSwitchKey); // turned on later
    // Twelve ticks are six seconds and pass two third-second marks, enough for a new question or
    // check if the changed preference were picked up again. The clock keeps the answer it got
    // instead.
    for (int i = 0; i < 12; ++i)
        clock->upDateWithTimer();
    EXPECT_EQ(last(MemberHoldTransferTipsRequestMsgType), nullptr);
}

TEST_F(StatusBarWindows, ModesAndTheSmartChoice)
{
    QVTimestamper::shareTimestamper().setClockFields(2024, 5, 6, 21, 30, 5);
    auto clock = makeClock();
    clock->upDateWithTimer();
    EXPECT_EQ(clock->labelText(), u"CN 05/06 21:30:05");
    // Choosing a mode takes effect on the label with the next tick, hence the update before each
    // comparison. New York is 12 hours behind Beijing in May, so 21:30:05 becomes 09:30:05 on the
    // same date; with the 13 hours of winter it would read 08:30:05.
    clock->additem(1);
    clock->upDateWithTimer();
    EXPECT_EQ(clock->labelText(), u"US 05/06 09:30:05") << "New York keeps daylight-saving time in May";
    EXPECT_TRUE(clock->typeDataMenu()->actions()[1]->isChecked());
    clock->additem(2);
    clock->upDateWithTimer();
    EXPECT_EQ(clock->labelText(), u"CN 05/06 21:30:05") << "no window configured: Beijing";
    // From here the smart mode has a window to go by. Inside it the clock shows Beijing, outside
    // it New York, with the start included and the end excluded: 09:00:00 gives CN, 16:10:00 and
    // 08:59:59 give US.
    QVClientConfig::shareClientConfig().setStockShowTime(QStringLiteral(R"({"hk":["09:00:00-16:10:00"]})"));
    for (const auto& [t, prefix] : std::vector<std::pair<QTime, QString>>{
             {QTime(9, 0, 0), QStringLiteral("CN")}, {QTime(16, 10, 0), QStringLiteral("US")},
             {QTime(8, 59, 59), QStringLiteral("US")}}) {
        // The choice follows the injected local time, while the digits shown still come from the
        // timestamper; this is why just the prefix is compared.
        localTime = t;
        clock->upDateWithTimer();
        EXPECT_TRUE(clock->labelText().startsWith(prefix)) << t.toString().toStdString();
    }
    EXPECT_TRUE(clock->typeDataMenu()->actions()[0]->text().startsWith(u"北京(CN) 05/06"));
}

TEST_F(StatusBarWindows, TheNoticeListsGroupsInOrderAndJumps)
{
    QVDataWarehouseWC wc;
    QList<QVStockItem> opened;
    QStringList ranges;
    QVStatusBarServices services;
    services.openStock = [&](const QVStockItem& s) { opened << s; };
    services.openCountingAnalysis = [&](const QVStockItem& s, const QString& a, const QString& b) {
        ranges << s.securityCode() + u' ' + a + u' ' + b;
    };
    wc.setServices(services);
    // The first and third tip share a code but differ in name and date, which lets the checks
    // below tell which of the two a button uses. The middle one has the hold type "3" and gets no
    // line.
    const QList<QVTransferTip> tips{
        {QStringLiteral("00005.HK"), QStringLiteral("汇丰控股"), QStringLiteral("2"), QString(), QStringLiteral("2024-05-03")},
        {QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("3"), QString(), QStringLiteral("2024-05-06")},
        {QStringLiteral("00005.HK"), QStringLiteral("汇丰"), QStringLiteral("2"), QStringLiteral("10001"), QStringLiteral("2024-05-06")},
    };
    wc.showWithTips(tips);
    EXPECT_EQ(wc.height(), 25 * 3 + 90) << "sized for every tip, shown or not";
    // Each line consists of four widgets, so two lines make 8, and index 4 is the first widget of
    // the second line.
    ASSERT_EQ(wc.subViews().size(), 8) << "two lines: the hold type \"3\" tip has none";
    EXPECT_EQ(wc.subViews()[0]->pos(), QPoint(24, 20));
    // The second line starts below the first one's height plus a gap of 8, so the position follows
    // the font and is not a fixed number.
    EXPECT_EQ(wc.subViews()[4]->y(), 20 + wc.subViews()[0]->height() + 8);
    EXPECT_EQ(wc.dateArray(), (QStringList{"2024-05-03", "2024-05-06"}));

    wc.btnJump(QStringLiteral("00005.HK"), 0);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].name(), u"汇丰") << "the code button opens the later tip";
    wc.btnJump(QStringLiteral("00005.HK"), 2);
    EXPECT_EQ(ranges, QStringList{"00005.HK 2024-05-04 2024-05-05"}) << "the first tip with its own line's date";
    // A code that is in none of the tips does nothing; the list still holds the one entry from the
    // call before.
    wc.btnJump(QStringLiteral("NONE"), 1);
    EXPECT_EQ(ranges.size(), 1);

    // A second showing removes the first one's lines.
    wc.showWithTips({tips[0]});
    EXPECT_EQ(wc.subViews().size(), 4);
    EXPECT_EQ(wc.height(), 25 + 90);
    qvtest::saveShot(wc, QStringLiteral("QVDataWarehouseWC.png"));
}

TEST_F(StatusBarWindows, SettingsTicksAndDragsAreStoredAndAnnounced)
{
    QVKHSSettingWc wc;
    QList<QList<QVKHSSettingModel>> announced;
    wc.didDataSourceStatusChanged = [&](const QList<QVKHSSettingModel>& ticked) { announced << ticked; };
    auto codes = [&] {
        QStringList out;
        for (const QVKHSSettingModel& m : wc.dataMrr())
            out << m.code;
        return out;
    };
    const QStringList start = codes();
    ASSERT_EQ(start.size(), 12);

    // Unticking one row stores all twelve rows with their state but announces just the ticked
    // ones: six were ticked at the start, so five remain.
    wc.setRowSelected(0, false);
    const QVariantList stored = QVPreferenceManager::getPreferenceValueByKey(QVMarqueeLists::kMarqueeKHSKey).toList();
    ASSERT_EQ(stored.size(), 12);
    EXPECT_EQ(stored[0].toMap(), (QVariantMap{{"code", "HSI.HK"}, {"select", false}}));
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced[0].size(), 5);

    struct Drop {
        int from, to;
        bool accepted;
        std::function<QStringList(QStringList)> expect;
    };
    // `to` is the gap the row is dropped into, checked against QList::move on the order before.
    // Moving 0 to 2 turns A B C D into B C A D. A drop on 12, behind the last row, lands at index
    // 11; for row 11, which is already there, it is refused. Dropping a row on itself is accepted
    // and announced although the order stays.
    const Drop drops[] = {
        {0, 2, true, [](QStringList l) { l.move(0, 2); return l; }},
        {4, 0, true, [](QStringList l) { l.move(4, 0); return l; }},
        {11, 12, false, [](QStringList l) { return l; }},
        {0, 12, true, [](QStringList l) { l.move(0, 11); return l; }},
        {3, 3, true, [](QStringList l) { return l; }},
    };
    // Each drop works on the order the one before it left, so `before` is read anew and the
    // expected list is derived from it.
    for (const Drop& d : drops) {
        SCOPED_TRACE(testing::Message() << d.from << "->" << d.to);
        const QStringList before = codes();
        const int posts = int(announced.size());
        EXPECT_EQ(wc.acceptDrop(d.from, d.to), d.accepted);
        EXPECT_EQ(codes(), d.expect(before));
        EXPECT_EQ(int(announced.size()), posts + (d.accepted ? 1 : 0));
    }
    // Reads the stored value back through the parser: after all the moves no row was lost or
    // doubled.
    EXPECT_EQ(QVMarqueeLists::selModelsFromStored(QVPreferenceManager::getPreferenceValueByKey(QVMarqueeLists::kMarqueeKHSKey)).size(), 12);

    // Row by row down to nothing. The stored rows remain, but the last announcement has to be an
    // empty list and not a missing call.
    for (int r = 0; r < 12; ++r)
        wc.setRowSelected(r, false);
    EXPECT_TRUE(announced.last().isEmpty()) << "nothing ticked announces an empty list";
}

// The rows keep their stripes: the chosen row is not highlighted.
TEST_F(StatusBarWindows, SettingsRowsKeepTheirStripesWhenChosen)
{
    QVKHSSettingWc wc;
    wc.resize(320, 400);
    wc.show();
    QListWidget* table = wc.tableView();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wc));
    // Two neighbouring rows cover both stripe colours.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        table->setCurrentRow(row);
        // Styles commonly paint a chosen row differently with and without focus; with the focus on
        // the table the highlight would be at its strongest.
        table->setFocus();
        const QRect r = table->visualItemRect(table->item(row));
        const QImage shot = qvtest::renderWidget(*table->viewport());
        // Samples four pixels in from the right edge at half height, beyond the text, where just
        // the row's background is drawn.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(r.right() - 4, r.center().y()),
                                    QVKHSSettingWc::rowViewBgColorWithIndex(row), 2));
    }
}

TEST_F(StatusBarWindows, MarqueeEntriesShowChangesPremiumsAndGrow)
{
    auto model = [](const char* code, const char* dataType) {
        auto m = std::make_shared<QVStockModel>();
        m->initWithCode(QString::fromLatin1(code), QStringLiteral("名"), QString::fromLatin1(dataType));
        return m;
    };
    // Starts with room for a single entry, so the list of two below has to make it grow.
    QVMarqueeView strip(1);
    auto index = model("HSI.HK", "10001");
    index->setLastPrice(QStringLiteral("100"));
    index->setHighAndLow(QStringLiteral("0"));
    index->setHighAndLowLimited(QStringLiteral("0.00"));
    auto future = model("999010.HK", "10009");
    // The data type decides whether an entry is drawn as a future. If this did not hold, the
    // checks on the water labels would test the wrong branch.
    ASSERT_TRUE(CommonTools::isFuturesType(int(future->stockType())));
    future->setLastPrice(QStringLiteral("19850"));
    future->setPremiumOrDiscount(QStringLiteral("-35"));

    strip.reloadDataWithStocks({index, future});
    EXPECT_EQ(strip.maxCount(), 2) << "a longer list grows the strip";
    EXPECT_EQ(strip.reloadCount(), 0) << "and renders nothing that time";
    // The call that grew the strip drew nothing, so the same list has to be passed again. The
    // entry widgets are fetched after that, when the second one exists.
    strip.reloadDataWithStocks({index, future});
    QVMarqueeItemView* a = strip.itemViews()[0];
    QVMarqueeItemView* b = strip.itemViews()[1];
    // A change of zero gets no plus sign and the neutral colour, so it looks like neither a rise
    // nor a fall.
    EXPECT_FALSE(a->dataButton()->text().contains(u'+'));
    EXPECT_TRUE(a->dataButton()->text().endsWith(u"0.00%"));
    EXPECT_EQ(a->quoteColor(), qv::skinColor(QStringLiteral("kTheme_main_stop")));
    // The sign is turned round for display: -35 reads 高水 with the plain number 35 in the rising
    // colour, while +12 further down reads 低水 in the falling colour.
    EXPECT_EQ(b->waterLabel()->text(), u"高水");
    EXPECT_EQ(b->waterValueLabel()->text(), u"35");
    EXPECT_EQ(b->waterValueColor(), qv::skinColor(QStringLiteral("kTheme_main_rise")));
    EXPECT_FALSE(b->dataButton()->text().contains(u' ')) << "a futures entry shows its price alone";
    future->setPremiumOrDiscount(QStringLiteral("12"));
    strip.reloadDataWithStocks({index, future});
    EXPECT_EQ(b->waterLabel()->text(), u"低水");
    EXPECT_EQ(b->waterValueColor(), qv::skinColor(QStringLiteral("kTheme_main_fall")));

    // A futures entry turned index empties both water labels; a click reaches the delegate.
    strip.reloadDataWithStocks({future, index});
    strip.reloadDataWithStocks({index});
    EXPECT_TRUE(strip.itemViews()[0]->waterLabel()->text().isEmpty());
    EXPECT_FALSE(strip.itemViews()[1]->isVisibleTo(&strip));
    std::shared_ptr<QVStockModel> clicked;
    strip.didClickStock = [&](const QVMarqueeView::StockPtr& s) { clicked = s; };
    strip.itemViews()[0]->dataButton()->click();
    // Compares the pointers: the callback hands over the very model passed in, not a copy with the
    // same code.
    EXPECT_EQ(clicked, index);
    strip.reloadDataWithStocks({});
    EXPECT_FALSE(strip.itemViews()[0]->isVisibleTo(&strip)) << "an empty list hides every entry";
}

TEST_F(StatusBarWindows, MarqueeEntriesShowTheirWholeQuoteAndNoneIsCutAtTheEnd)
{
    auto model = [](const char* code, const char* price, const char* change, const char* percent) {
        auto m = std::make_shared<QVStockModel>();
        m->initWithCode(QString::fromLatin1(code), QStringLiteral("道琼斯指数"), QStringLiteral("10001"));
        m->setLastPrice(QString::fromLatin1(price));
        m->setHighAndLow(QString::fromLatin1(change));
        m->setHighAndLowLimited(QString::fromLatin1(percent));
        return m;
    };
    // The title must fit the part of the button its style draws it in, or the right-aligned
    // text loses its first digits.
    auto titleFits = [](QPushButton* b) {
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.features = b->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        opt.text = b->text();
        const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        return contents.width() >= b->fontMetrics().horizontalAdvance(b->text());
    };
    QVMarqueeView strip(3);
    // Wide enough for all three entries, so nothing is hidden while the widths of the texts are
    // checked.
    strip.resize(2000, 25);
    strip.show();
    auto dji = model("DJI.US", "36200.00", "-386.97", "-1.07");
    auto hstech = model("HSTECH.HK", "3894.00", "-11.11", "-0.29");
    auto third = model("HSI.HK", "17795.00", "-12.50", "-0.07");
    strip.reloadDataWithStocks({dji, hstech, third});
    // A text of the same length that is wider ("+" against "-") takes its own width.
    dji->setLastPrice(QStringLiteral("36586.97"));
    dji->setHighAndLow(QStringLiteral("386.97"));
    dji->setHighAndLowLimited(QStringLiteral("1.07"));
    hstech->setHighAndLow(QStringLiteral("11.11"));
    hstech->setHighAndLowLimited(QStringLiteral("0.29"));
    strip.reloadDataWithStocks({dji, hstech, third});
    for (int i = 0; i < 3; ++i) {
        QVMarqueeItemView* item = strip.itemViews()[i];
        SCOPED_TRACE(item->dataButton()->text().toStdString());
        EXPECT_TRUE(item->dataButton()->text().startsWith(i == 0 ? u"36586.97 +" : i == 1 ? u"3894.00 +" : u"17795.00 -"));
        EXPECT_TRUE(titleFits(item->dataButton()));
        EXPECT_LE(item->nameLabel()->fontMetrics().horizontalAdvance(item->nameLabel()->text()),
                  item->nameLabel()->width());
        EXPECT_TRUE(item->isVisibleTo(&strip));
    }

    // A strip that ends inside its third entry shows the first two and hides the third.
    QVMarqueeItemView* last = strip.itemViews()[2];
    // Cuts the strip in the middle of the third entry. The next resize reads x() and width() while
    // that entry is hidden, so the test also relies on hiding leaving its geometry alone; a strip
    // ending exactly at its edge is enough to show it.
    strip.resize(last->x() + last->width() / 2, 25);
    EXPECT_TRUE(strip.itemViews()[1]->isVisibleTo(&strip));
    EXPECT_FALSE(last->isVisibleTo(&strip)) << "an entry the strip's edge would cut is hidden";
    strip.resize(last->x() + last->width(), 25);
    EXPECT_TRUE(last->isVisibleTo(&strip)) << "and comes back once it fits";
    // The strip still has room for three entries, so the two others are hidden because of the list
    // and not because of the width.
    strip.reloadDataWithStocks({dji});
    EXPECT_FALSE(strip.itemViews()[1]->isVisibleTo(&strip)) << "entries beyond the list stay hidden";
}

// The notice names the holding in the interface language, as the lists do: the English or
// traditional name of the security master in place of the simplified one the notice carries.
TEST_F(StatusBarWindows, TheNoticeNamesTheHoldingInTheInterfaceLanguage)
{
    // Captured by reference, so assigning a new value in the loop changes the language the names
    // are looked up in. 2 gives the English name and 0 the simplified one.
    int language = 2;
    const qvtest::NamedSecurities names({{"00005.HK", "芮屹控股", "芮屹控股", "RUIYI HOLDINGS"}}, [&] { return language; });

    QVDataWarehouseWC wc;
    const QList<QVTransferTip> tips{
        {QStringLiteral("00005.HK"), QStringLiteral("芮屹控股"), QStringLiteral("1"), QString(), QStringLiteral("2026-12-29")}};
    for (const auto& [lang, expected] : {std::pair{2, "00005.HK(RUIYI HOLDINGS)"}, std::pair{0, "00005.HK(芮屹控股)"}}) {
        language = lang;
        // The lines are built anew with each call, so the second showing picks up the language set
        // just before it.
        wc.showWithTips(tips);
        QStringList shown;
        // A line also holds widgets that are no push buttons; the cast leaves those out. The
        // button text is the code followed by the name in brackets.
        for (QWidget* w : wc.subViews())
            if (auto* b = qobject_cast<QPushButton*>(w))
                shown << b->text();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << lang << ": " << shown.join(u'|').toStdString();
    }
}

// A line longer than the window's width (a long English name) widens the window: "查看明细" and
// "知道了" stay whole inside it; a short line keeps the width of 500.
TEST_F(StatusBarWindows, TheNoticeHoldsItsLongestLine)
{
    // Only 00005.HK has an entry here. 00001.HK is not listed, so its line shows the short name
    // from the tip itself.
    const qvtest::NamedSecurities names(
        {{"00005.HK", "芮屹控股", "芮屹控股", "RUIYI HOLDINGS INTERNATIONAL GROUP LIMITED"}}, [] { return 2; });
    QVDataWarehouseWC wc;
    // The long line comes first on purpose of the order: the same window has to widen for it and
    // then return to 500 for the short one, instead of keeping the larger width.
    for (const auto& [code, wide] : {std::pair{"00005.HK", true}, std::pair{"00001.HK", false}}) {
        SCOPED_TRACE(code);
        wc.showWithTips({{QString::fromLatin1(code), QStringLiteral("芮屹"), QStringLiteral("1"), QString(), QStringLiteral("2026-12-29")}});
        ASSERT_EQ(wc.subViews().size(), 4);
        // Every widget of the line has to end at least 24 pixels before the window's right edge,
        // the same distance the first line keeps from the left.
        for (QWidget* w : wc.subViews())
            EXPECT_LE(w->geometry().right(), wc.width() - 24) << w->property("tag").toInt();
        // This button is not one of the line's four widgets, so the loop above does not cover it
        // and its position is checked on its own.
        QWidget* know = wc.findChild<QWidget*>(QStringLiteral("knowBtn"));
        ASSERT_TRUE(know);
        EXPECT_LE(know->geometry().right(), wc.width() - 24);
        EXPECT_EQ(wc.width() > 500, wide) << wc.width();
    }
}
