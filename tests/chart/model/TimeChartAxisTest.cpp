// The time axis of the time-sharing chart per market and width: slots, label texts, which labels
// show, where the rules stand, and the walk over trading periods.
#include "chart/model/TimeChartAxis.h"
#include "models/chart/TimeChartOrders.h"
#include "models/chart/TimeChartRecordEntity.h"

#include <gtest/gtest.h>

namespace {

using Session = KLineCommon::TradingSession;

KLineCommon::TradingDay day(qint64 count, std::initializer_list<Session> sessions)
{
    KLineCommon::TradingDay d;
    d.minuteCount = count;
    for (const Session& s : sessions)
        d.sessions[size_t(d.count++)] = s;
    return d;
}

// A fixed axis laid out on a plot of width w (margins of 54 on a view 108 wider).
qv::TimeAxisLayout fixedAxis(qint64 market, qint64 type, double w, bool kcb = false, bool preIpo = false,
                             bool earlyClose = false)
{
    qv::TimeTagsInput tags;
    tags.marketType = market;
    tags.stockType = type;
    tags.isKcbCyb = kcb;
    tags.isPreIpo = preIpo;
    tags.isEarlyClose = earlyClose;
    tags.xWidth = w;
    tags.today = QDate(2026, 12, 16);
    const qv::TimeTags t = qv::timeTags(tags);
    qv::TimeAxisInput in;
    in.marketType = market;
    in.stockType = type;
    in.isKcbCyb = kcb;
    in.isPreIpo = preIpo;
    in.tips = t.tips.value_or(QStringList());
    in.maxCount = t.maxCount.value_or(0);
    in.xWidth = w;
    in.volBarWidth = in.maxCount ? w / double(in.maxCount) : 0;
    in.priceFrame = QRectF(54, 200, w, 200);
    in.volumeFrame = QRectF(54, 16, w, 184);
    in.bottomFrame = QRectF(54, 0, w, 16);
    return qv::timeAxisLayout(in);
}

QStringList shown(const qv::TimeAxisLayout& axis)
{
    QStringList out;
    for (const auto& l : axis.labels)
        if (l.visible)
            out << l.text;
    return out;
}

TEST(TimeChartAxis, SlotsAndTextsPerMarket)
{
    struct Case {
        qint64 market, type;
        bool kcb, preIpo, earlyClose;
        qint64 maxCount;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {0, 0, false, false, false, 331, "09:30", "16:00"},
        {0, 1001, false, false, false, 331, "09:30", "16:00"},  // a futures type on the stock axis
        {0, 1200, false, false, false, 376, "09:15", "16:30"},
        {0, 1203, false, false, false, 361, "09:30", "16:30"},
        {0, 1000, false, false, false, 960, "12/16", "16:30"},
        {0, 1204, false, false, false, 1065, "12/16", "16:30"},
        {1, 0, false, false, false, 241, "09:30", "15:00"},
        {1, 0, true, false, false, 271, "09:30", "15:30"},
        {0, 0, false, true, false, 135, "16:15", "18:30"},
        {0, 0, false, true, true, 135, "14:15", "16:30"},
    };
    for (const Case& c : cases) {
        qv::TimeTagsInput in;
        in.marketType = c.market;
        in.stockType = c.type;
        in.isKcbCyb = c.kcb;
        in.isPreIpo = c.preIpo;
        in.isEarlyClose = c.earlyClose;
        in.xWidth = 300;
        in.today = QDate(2026, 12, 16);
        const qv::TimeTags t = qv::timeTags(in);
        ASSERT_TRUE(t.maxCount && t.tips) << c.market << "/" << c.type;
        EXPECT_EQ(*t.maxCount, c.maxCount) << c.market << "/" << c.type;
        EXPECT_EQ(t.tips->first(), QString::fromLatin1(c.first)) << c.market << "/" << c.type;
        EXPECT_EQ(t.tips->last(), QString::fromLatin1(c.last)) << c.market << "/" << c.type;
    }
    // Walked axes take the periods' count and keep their texts; a Hong Kong futures type from
    // 2200 up changes nothing.
    qv::TimeTagsInput walked;
    walked.marketType = 0;
    walked.stockType = 1201;
    walked.periods = day(1065, {{19, 15, 3, 0}, {8, 30, 18, 30}});
    qv::TimeTags t = qv::timeTags(walked);
    EXPECT_EQ(t.maxCount, 1065);
    EXPECT_FALSE(t.tips);
    walked.stockType = 2200;
    t = qv::timeTags(walked);
    EXPECT_FALSE(t.maxCount);
    EXPECT_FALSE(t.tips);
    for (qint64 type : {1201, 1205, 1300, 2199})
        EXPECT_TRUE(qv::isNewHKFuturesType(type)) << type;
    for (qint64 type : {1200, 1204, 2200, 0})
        EXPECT_FALSE(qv::isNewHKFuturesType(type)) << type;
}

TEST(TimeChartAxis, DayMarketLabelsByWidth)
{
    struct Case {
        qint64 market;
        bool kcb;
        double w;
        QStringList expected;
    };
    const Case cases[] = {
        {0, false, 340, {"09:30", "13:00", "16:00"}},
        {0, false, 400, {"10:00", "11:00", "13:00", "14:00", "15:00", "16:00"}},
        {0, false, 460, {"09:30", "10:00", "11:00", "13:00", "14:00", "15:00", "16:00"}},
        {1, true, 340, {"09:30", "13:00", "15:00"}},
        {1, false, 400, {"09:30", "10:30", "13:00", "14:00", "15:00"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(fixedAxis(c.market, 0, c.w, c.kcb)), c.expected) << c.market << " at " << c.w;

    // First label at the left edge, last ending at the right edge, the others centred on their hour.
    const qv::TimeAxisLayout hk = fixedAxis(0, 0, 550);
    EXPECT_EQ(hk.labels.front().frame, QRectF(50, 1, 46, 14));
    EXPECT_EQ(hk.labels.front().alignment, Qt::AlignLeft);
    EXPECT_EQ(hk.labels.back().frame.right(), 54 + 550);
    EXPECT_EQ(hk.labels.back().alignment, Qt::AlignRight);
    EXPECT_EQ(hk.labels[3].frame.x(), std::trunc(54 + 2.5 * 100 - 23)); // the lunch break
    // Rules at every hour, the bold one at the lunch break (read by the depth map).
    EXPECT_EQ(hk.ruleOffsets, (std::vector<double>{50, 150, 250, 350, 450}));
    EXPECT_EQ(hk.separatorOffset, 250);
    EXPECT_EQ(hk.coordMidDateX, 54 + 250);
    const qv::TimeAxisLayout star = fixedAxis(1, 0, 450, true);
    EXPECT_EQ(star.ruleOffsets, (std::vector<double>{100, 200, 300, 400}));
    EXPECT_EQ(fixedAxis(1, 0, 400).ruleOffsets, (std::vector<double>{100, 200, 300}));
}

TEST(TimeChartAxis, GreyMarketHidesItsThirdLabelWhenNarrow)
{
    EXPECT_EQ(shown(fixedAxis(0, 0, 249, false, true)), (QStringList{"16:15", "17:00", "18:30"}));
    EXPECT_EQ(shown(fixedAxis(0, 0, 250, false, true)), (QStringList{"16:15", "17:00", "18:00", "18:30"}));
    EXPECT_EQ(shown(fixedAxis(0, 0, 200, false, true, true)), (QStringList{"14:15", "15:00", "16:30"}));
    const qv::TimeAxisLayout grey = fixedAxis(0, 0, 450, false, true);
    EXPECT_FALSE(grey.separatorOffset);
    EXPECT_EQ(grey.coordMidDateX, 54 + 225);
    EXPECT_NEAR(grey.ruleOffsets[0], 150 - 450.0 / 135, 1e-9);
}

TEST(TimeChartAxis, NightFuturesByWidthWithTwoDates)
{
    struct Case {
        qint64 type;
        double w;
        int labels;
        int rules;
    };
    const Case cases[] = {
        {1000, 265, 3, 3}, {1000, 266, 5, 4}, {1000, 433, 5, 4}, {1000, 434, 9, 9}, {1000, 596, 9, 9},
        {1000, 597, 16, 16}, {1204, 265, 3, 1}, {1204, 266, 5, 3}, {1204, 1180, 10, 8}, {1204, 1181, 18, 16},
    };
    for (const Case& c : cases) {
        const qv::TimeAxisLayout axis = fixedAxis(0, c.type, c.w);
        EXPECT_EQ(int(axis.labels.size()), c.labels) << c.type << " at " << c.w;
        EXPECT_EQ(int(axis.ruleOffsets.size()), c.rules) << c.type << " at " << c.w;
        EXPECT_EQ(axis.labels.front().text, QStringLiteral("12/16")) << c.type << " at " << c.w;
        EXPECT_EQ(axis.labels.back().text, QStringLiteral("16:30")) << c.type << " at " << c.w;
        EXPECT_EQ(axis.labels.back().alignment, Qt::AlignRight);
        // Midnight is the bold rule.
        EXPECT_NEAR(*axis.separatorOffset, 6.75 * c.w / (c.type == 1204 ? 17.75 : 16.0), 1e-9);
    }
    // The second date: the fourth mark's, or the last one's; 8 and 4 characters read alike.
    EXPECT_EQ(qv::nightFuturesDates({"20260315", "x", "y", "0316", "z"}, {}),
              (std::pair<QString, QString>{"03/15", "03/16"}));
    EXPECT_EQ(qv::nightFuturesDates({"0315", "20260316"}, {}), (std::pair<QString, QString>{"03/15", "03/16"}));
    EXPECT_EQ(qv::nightFuturesDates({}, QDate(2026, 12, 31)), (std::pair<QString, QString>{"12/31", "01/01"}));
    // Without marks, the trading day the clock is in: its night session opened the evening of the
    // weekday before until 17:15, today from then on; a weekend keeps Friday's evening.
    struct Clock {
        QDate today;
        QTime time;
        const char* d1;
        const char* d2;
    };
    const Clock clocks[] = {
        {QDate(2026, 12, 29), QTime(10, 30), "12/28", "12/29"}, // Tuesday morning
        {QDate(2026, 12, 29), QTime(1, 0), "12/28", "12/29"},   // in the night session after midnight
        {QDate(2026, 12, 29), QTime(17, 14, 59), "12/28", "12/29"},
        {QDate(2026, 12, 29), QTime(17, 15), "12/29", "12/30"},
        {QDate(2026, 12, 21), QTime(9, 20), "12/18", "12/19"},  // Monday: Friday's evening
        {QDate(2027, 1, 2), QTime(1, 30), "01/01", "01/02"},    // Saturday after midnight
        {QDate(2027, 1, 3), QTime(18, 0), "01/01", "01/02"},    // Sunday evening
    };
    for (const Clock& c : clocks)
        EXPECT_EQ(qv::nightFuturesDates({}, c.today, c.time), (std::pair<QString, QString>{c.d1, c.d2}))
            << c.today.toString(Qt::ISODate).toStdString() << " " << c.time.toString().toStdString();
    EXPECT_EQ(qv::scaleDateLabel(QStringLiteral("2026-03-15")), QStringLiteral("2026-03-15"));
}

qv::TimeAxisLayout walkedAxis(const KLineCommon::TradingDay& d, double width, qint64 market = 2)
{
    qv::TimeAxisInput in;
    in.marketType = market;
    in.periods = d;
    in.maxCount = d.minuteCount;
    in.xWidth = width;
    in.priceFrame = QRectF(54, 200, width, 200);
    in.volumeFrame = QRectF(54, 16, width, 184);
    in.bottomFrame = QRectF(54, 0, width, 16);
    return qv::timeAxisLayout(in);
}

TEST(TimeChartAxis, SessionWalk)
{
    // The regular session on a plot a minute a point wide: one label an hour; 10:00 lies too
    // close to the open, the close stands at the right edge.
    const qv::TimeAxisLayout regular = walkedAxis(day(390, {{9, 30, 16, 0}}), 390);
    EXPECT_EQ(shown(regular), (QStringList{"09:30", "11:00", "12:00", "13:00", "14:00", "15:00", "16:00"}));
    EXPECT_TRUE(regular.sessionRules);
    ASSERT_EQ(regular.ruleOffsets.size(), 5u);
    EXPECT_DOUBLE_EQ(regular.ruleOffsets[0], 90 - 1);
    EXPECT_EQ(regular.labels.back().frame.x(), 54 + 390 - 19);

    // Overnight: 480 minutes across midnight; the hours after it read from 00:00.
    const qv::TimeAxisLayout overnight = walkedAxis(day(480, {{20, 0, 4, 0}}), 480);
    EXPECT_EQ(shown(overnight),
              (QStringList{"20:00", "21:00", "22:00", "23:00", "00:00", "01:00", "02:00", "03:00", "04:00"}));

    // The all-day view starts with the after-hours session; each period after the first opens
    // with a rule.
    const qv::TimeAxisLayout allDay = walkedAxis(day(960, {{16, 0, 20, 0}, {4, 0, 9, 30}, {9, 30, 16, 0}}), 480);
    const QStringList all = shown(allDay);
    EXPECT_EQ(all.first(), QStringLiteral("16:00"));
    EXPECT_TRUE(all.contains(QStringLiteral("04:00")));
    EXPECT_EQ(all.last(), QStringLiteral("16:00"));
    EXPECT_EQ(qv::sessionLabelStep(30), 90);

    // A period shorter than the step shows no label at its start.
    const qv::TimeAxisLayout shortFirst = walkedAxis(day(410, {{19, 1, 21, 0}, {8, 31, 13, 20}}), 100);
    ASSERT_FALSE(shortFirst.labels.empty());
    EXPECT_FALSE(shortFirst.labels.front().visible);
    EXPECT_EQ(shortFirst.labels.front().text, QStringLiteral("19:01"));

    // No periods: the previous draw stands.
    qv::TimeAxisInput none;
    none.marketType = 2;
    EXPECT_TRUE(qv::timeAxisLayout(none).keepPrevious);

    struct Step {
        double hour;
        int step;
    };
    for (const Step& s : {Step{76, 30}, Step{75.9, 60}, Step{38, 60}, Step{24, 90}, Step{18, 120}, Step{15, 150},
                          Step{7, 240}, Step{6.9, 270}})
        EXPECT_EQ(qv::sessionLabelStep(s.hour), s.step) << s.hour;
}

TEST(TimeChartAxis, MinutesAreLaidOnTheirSlots)
{
    const KLineCommon::TradingDay allDay = day(960, {{16, 0, 20, 0}, {4, 0, 9, 30}, {9, 30, 16, 0}});
    EXPECT_EQ(qv::slotOfMinute(allDay, 16, 0), 0);
    EXPECT_EQ(qv::slotOfMinute(allDay, 4, 0), 240);
    EXPECT_EQ(qv::slotOfMinute(allDay, 15, 59), 959);
    EXPECT_FALSE(qv::slotOfMinute(allDay, 20, 0));
    EXPECT_EQ(qv::minuteOfSlot(allDay, 240), (std::pair<int, int>{4, 0}));
    const KLineCommon::TradingDay overnight = day(480, {{20, 0, 4, 0}});
    EXPECT_EQ(qv::slotOfMinute(overnight, 0, 30), 270);
    EXPECT_EQ(qv::minuteOfSlot(overnight, 270), (std::pair<int, int>{0, 30}));

    // Minutes stamped with their end, New York time: 09:31 and 09:34 traded, 09:32 and 09:33 did
    // not; one after-hours minute and one overnight minute that is not on this day.
    const QTimeZone ny("America/New_York");
    const auto stamped = [&](int h, int m, const char* price) {
        auto r = std::make_shared<TimeChartRecordEntity>();
        r->price = QString::fromLatin1(price);
        r->volume = QStringLiteral("10");
        r->timestamp = QString::number(QDateTime(QDate(2026, 12, 16), QTime(h, m), ny).toMSecsSinceEpoch());
        return std::shared_ptr<QVChartRecord>(r);
    };
    const KLineCommon::TradingDay regular = day(390, {{9, 30, 16, 0}});
    const auto laid = qv::alignMinutesToSlots({stamped(9, 31, "10"), stamped(9, 34, "11"), stamped(2, 0, "9")},
                                              regular, ny);
    ASSERT_EQ(laid.size(), 4);
    EXPECT_EQ(laid[0]->price, QStringLiteral("10"));
    EXPECT_EQ(laid[1]->price, QStringLiteral("10")); // carried
    EXPECT_EQ(laid[1]->volume, QStringLiteral("0"));
    EXPECT_EQ(laid[1]->date, QStringLiteral("09:32"));
    EXPECT_EQ(laid[3]->price, QStringLiteral("11"));
    // Slots before the first trade hold placeholders.
    const auto late = qv::alignMinutesToSlots({stamped(9, 33, "10")}, regular, ny);
    ASSERT_EQ(late.size(), 3);
    EXPECT_TRUE(late[0]->emptyRecord);
    EXPECT_FALSE(late[2]->emptyRecord);

    // A Singapore day whose first session opens at 14:00 the evening before (T+1) and whose day
    // session runs 08:45 to 13:45: minutes traded 09:00 to 09:02 and again 14:00 to 14:01 the same
    // afternoon. The afternoon's minutes open the next trading day: no price is carried from
    // 09:02 over the closed hours, and the morning's minutes are not drawn on that day.
    const QTimeZone sg("Asia/Singapore");
    const auto at = [&](int h, int m, const char* price) {
        auto r = std::make_shared<TimeChartRecordEntity>();
        r->price = QString::fromLatin1(price);
        r->volume = QStringLiteral("10");
        r->timestamp = QString::number(QDateTime(QDate(2026, 12, 29), QTime(h, m), sg).toMSecsSinceEpoch());
        return std::shared_ptr<QVChartRecord>(r);
    };
    const KLineCommon::TradingDay nifty = day(1216, {{14, 0, 5, 15}, {8, 45, 13, 45}});
    const auto wrapped = qv::alignMinutesToSlots(
        {at(9, 1, "1"), at(9, 2, "2"), at(9, 3, "3"), at(14, 1, "4"), at(14, 2, "5")}, nifty, sg);
    ASSERT_EQ(wrapped.size(), 2);
    EXPECT_EQ(wrapped[0]->price, QStringLiteral("4"));
    EXPECT_EQ(wrapped[1]->price, QStringLiteral("5"));
    // The morning alone stays where its minutes lie.
    const auto morning = qv::alignMinutesToSlots({at(9, 1, "1"), at(9, 3, "3")}, nifty, sg);
    ASSERT_EQ(morning.size(), *qv::slotOfMinute(nifty, 9, 2) + 1);
    EXPECT_EQ(morning.last()->price, QStringLiteral("3"));
    EXPECT_TRUE(morning.first()->emptyRecord);
}

// The session table's clock times are read in the exchange's zone, US Central time for the US
// futures types quoted on Chicago time: a Chicago contract's 17:01 minute lies on the first slot
// of its 17:00-16:00 day, not an hour later.
TEST(TimeChartAxis, ChicagoFuturesLayTheirMinutesOnChicagoTime)
{
    const struct {
        qint64 market, type;
        const char* zone;
    } zones[] = {{2, 2218, "America/Chicago"}, {2, 2267, "America/Chicago"}, {2, 2225, "America/Chicago"},
                 {2, 2202, "America/New_York"}, {2, 2257, "America/New_York"}, {2, 0, "America/New_York"},
                 {0, 1000, "Asia/Hong_Kong"}, {3, 4200, "Asia/Singapore"}};
    for (const auto& z : zones)
        EXPECT_EQ(qv::sessionZone(z.market, z.type).id(), QByteArray(z.zone)) << z.market << " " << z.type;
    const auto day = KLineCommon::_tradingTimePeriod(2, 2218, 1, false, false, false);
    ASSERT_TRUE(day && day->count > 0);
    const QTimeZone chicago("America/Chicago");
    auto minute = [&](const QDate& d, int h, int m, const char* price) {
        auto r = std::make_shared<TimeChartRecordEntity>();
        r->timestamp = QString::number(QDateTime(d, QTime(h, m), chicago).toMSecsSinceEpoch());
        r->price = QString::fromLatin1(price);
        return std::shared_ptr<QVChartRecord>(r);
    };
    const auto laid = qv::alignMinutesToSlots({minute(QDate(2026, 12, 28), 17, 1, "1"), minute(QDate(2026, 12, 29), 8, 46, "2")},
                                              *day, qv::sessionZone(2, 2218));
    ASSERT_FALSE(laid.isEmpty());
    EXPECT_EQ(laid.first()->price, QStringLiteral("1"));
    EXPECT_EQ(laid.size(), *qv::slotOfMinute(*day, 8, 45) + 1);
}

} // namespace

TEST(TimeChartAxis, CrowdedLabelsGiveWayAndTheEndsStay)
{
    // Five labels 30 points wide on a narrow axis: 09:30 left-aligned at 0, then centred ones.
    const auto label = [](const char* text, double x, Qt::Alignment a) {
        qv::TimeAxisLabel l;
        l.text = QString::fromLatin1(text);
        l.frame = QRectF(x, 0, 40, 15);
        l.alignment = a;
        return l;
    };
    std::vector<qv::TimeAxisLabel> labels{label("09:30", 0, Qt::AlignLeft), label("10:00", 10, Qt::AlignHCenter),
                                          label("11:00", 60, Qt::AlignHCenter), label("13:00", 80, Qt::AlignHCenter),
                                          label("16:00", 100, Qt::AlignRight)};
    const std::vector<double> widths(labels.size(), 30);
    qv::hideCrowdedTimeLabels(labels, widths);
    std::vector<bool> shown;
    for (const auto& l : labels)
        shown.push_back(l.visible);
    // 10:00 (ink 15..45) touches 09:30 (0..30); 11:00 (65..95) stands; 13:00 (85..115) touches
    // it; 16:00 (110..140) clears 11:00 and stays.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false, true}));
    // Wide apart: all shown.
    std::vector<qv::TimeAxisLabel> wide{label("09:30", 0, Qt::AlignLeft), label("12:00", 300, Qt::AlignHCenter),
                                        label("16:00", 600, Qt::AlignRight)};
    qv::hideCrowdedTimeLabels(wide, std::vector<double>(3, 30));
    for (const auto& l : wide)
        EXPECT_TRUE(l.visible);
}
