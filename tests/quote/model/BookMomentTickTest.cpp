// The redraw tick the books of a security share: after a quiet spell it draws at the end of the
// turn, within the longest interval of its members it draws once at the interval's end, only the
// books with news redraw, a book that left is never called, and both sides of a moment draw together.
#include "models/quote/BookMomentTick.h"

#include <gtest/gtest.h>

TEST(BookMomentTick, TheLongestIntervalOneTickForEveryBookWithNews)
{
    BookMomentTick tick;
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    tick.setClock([&] { return now; });
    QStringList drawn;
    const int orders = tick.join([] { return 0.35; }, [&] { drawn << QStringLiteral("orders"); });
    const int depth = tick.join([] { return 0.3; }, [&] { drawn << QStringLiteral("depth"); });
    EXPECT_DOUBLE_EQ(tick.interval(), 0.35);
    DelayTimeModel& timer = tick.delayModel();

    // After a quiet spell: at the end of this turn, with whatever else this turn brought.
    tick.changed(orders);
    ASSERT_TRUE(timer.isDelaying());
    EXPECT_EQ(timer.fireDate(), now);
    tick.changed(depth);
    EXPECT_EQ(timer.fireDate(), now);
    timer.delaySelector();
    EXPECT_EQ(drawn, (QStringList{"orders", "depth"}));

    // 100 ms later the depth book's news waits for the order book's interval: 250 ms more; more
    // news meanwhile moves nothing.
    drawn.clear();
    now = now.addMSecs(100);
    tick.changed(depth);
    EXPECT_EQ(timer.fireDate(), now.addMSecs(250));
    now = now.addMSecs(200);
    tick.changed(depth);
    EXPECT_EQ(timer.fireDate(), now.addMSecs(50));
    EXPECT_TRUE(drawn.isEmpty());
    now = now.addMSecs(50);
    timer.delaySelector();
    EXPECT_EQ(drawn, (QStringList{"depth"})) << "a book without news does not redraw";
    EXPECT_FALSE(tick.isWaiting(depth));

    // A book that leaves is not called; alone, the depth book keeps its own interval.
    drawn.clear();
    tick.changed(orders);
    tick.leave(orders);
    EXPECT_FALSE(timer.isDelaying()) << "nothing is left waiting";
    EXPECT_FALSE(tick.hasMember(orders));
    EXPECT_DOUBLE_EQ(tick.interval(), 0.3);
    now = now.addMSecs(400);
    tick.changed(orders);
    EXPECT_FALSE(timer.isDelaying());
    tick.changed(depth);
    timer.delaySelector();
    EXPECT_EQ(drawn, (QStringList{"depth"}));
}

// The two sides of a moment come as pushes of their own, stamped with the moment; a pair split
// across two reads of the socket, with the tick coming due between them, is drawn whole once its
// second side is in; a side whose partner never comes is drawn after kPartnerWait.
TEST(BookMomentTick, BothSidesOfAMomentSplitAroundTheTickAreDrawnTogether)
{
    BookMomentTick tick;
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    tick.setClock([&] { return now; });
    // What the book holds and what it drew: the moment of each side.
    QString held[2], drawn[2];
    int redraws = 0;
    const int book = tick.join([] { return 0.35; }, [&] {
        ++redraws;
        drawn[0] = held[0];
        drawn[1] = held[1];
    });
    DelayTimeModel& timer = tick.delayModel();
    const auto push = [&](bool bid, const char* moment) {
        held[bid ? 0 : 1] = QString::fromLatin1(moment);
        tick.sidePushed(book, bid, held[bid ? 0 : 1]);
    };
    const auto shown = [&] { return QStringList{drawn[0], drawn[1]}; };

    // After a quiet spell both sides, read together, are drawn at the end of the turn.
    push(true, "1");
    EXPECT_TRUE(tick.isHalfMoment(book));
    push(false, "1");
    EXPECT_FALSE(tick.isHalfMoment(book));
    EXPECT_EQ(timer.fireDate(), now);
    timer.delaySelector();
    EXPECT_EQ(shown(), (QStringList{"1", "1"}));

    // 100 ms later the bids of moment 2; the tick comes due at 350 ms before its asks are read:
    // nothing is drawn, the asks are waited for.
    now = now.addMSecs(100);
    push(true, "2");
    EXPECT_EQ(timer.fireDate(), now.addMSecs(250));
    now = now.addMSecs(250);
    timer.delaySelector();
    EXPECT_EQ(redraws, 1) << "the bids of moment 2 beside the asks of moment 1";
    EXPECT_TRUE(tick.isHoldingForPartner());
    EXPECT_EQ(timer.fireDate(), now.addMSecs(200));
    // The asks come 30 ms later: both sides at the end of that turn.
    now = now.addMSecs(30);
    push(false, "2");
    EXPECT_FALSE(tick.isHoldingForPartner());
    EXPECT_EQ(timer.fireDate(), now);
    timer.delaySelector();
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(shown(), (QStringList{"2", "2"}));

    // A moment that moved the bids alone: drawn once the wait for its asks is over.
    now = now.addMSecs(1000);
    push(true, "3");
    EXPECT_EQ(timer.fireDate(), now);
    timer.delaySelector();
    EXPECT_EQ(redraws, 2);
    now = now.addMSecs(200);
    timer.delaySelector();
    EXPECT_EQ(shown(), (QStringList{"3", "2"}));
    EXPECT_FALSE(tick.isHoldingForPartner());

    // A moment sent as part of its asks, its bids, then all its asks: whole from its bids on.
    // (After the wait in vain the book's half moments are not waited for until it sends a whole
    // one again.)
    now = now.addMSecs(1000);
    push(false, "4");
    EXPECT_TRUE(tick.isHalfMoment(book));
    EXPECT_FALSE(tick.awaitsPartner(book));
    push(true, "4");
    EXPECT_FALSE(tick.isHalfMoment(book));
    push(false, "4");
    EXPECT_FALSE(tick.isHalfMoment(book));
    timer.delaySelector();
    EXPECT_EQ(shown(), (QStringList{"4", "4"}));

    // Pushes without stamps: the push next to the other side's is its partner.
    now = now.addMSecs(1000);
    tick.sidePushed(book, true, QString());
    EXPECT_TRUE(tick.isHalfMoment(book));
    tick.sidePushed(book, false, QString());
    EXPECT_FALSE(tick.isHalfMoment(book));
    tick.sidePushed(book, false, QString());
    EXPECT_TRUE(tick.isHalfMoment(book));
    tick.sidePushed(book, false, QString());
    EXPECT_TRUE(tick.isHalfMoment(book)) << "a side after its own side is no partner";
    tick.sidePushed(book, true, QString());
    EXPECT_FALSE(tick.isHalfMoment(book));
}

// A tick that waits for a book's second side draws the others at once when that book leaves; a
// book whose side came alone is not waited for again until it sends a whole moment.
TEST(BookMomentTick, TheWaitForASideEndsWithItsBook)
{
    BookMomentTick tick;
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);
    tick.setClock([&] { return now; });
    QStringList drawn;
    const int orders = tick.join([] { return 0.35; }, [&] { drawn << QStringLiteral("orders"); });
    const int depth = tick.join([] { return 0.3; }, [&] { drawn << QStringLiteral("depth"); });
    DelayTimeModel& timer = tick.delayModel();
    // The order book sends whole moments: its next half one is waited for.
    tick.sidePushed(orders, true, QStringLiteral("6"));
    tick.sidePushed(orders, false, QStringLiteral("6"));
    timer.delaySelector();
    drawn.clear();
    now = now.addMSecs(1000);
    tick.changed(depth);
    tick.sidePushed(orders, true, QStringLiteral("7"));
    EXPECT_TRUE(tick.awaitsPartner(orders));
    timer.delaySelector();
    EXPECT_TRUE(drawn.isEmpty()) << "the depth list waits with the order book for its asks";
    tick.leave(orders);
    EXPECT_EQ(timer.fireDate(), now);
    timer.delaySelector();
    EXPECT_EQ(drawn, (QStringList{"depth"}));

    // A lone side drawn once the wait was over holds up no later news of the others, nor its
    // own next lone side.
    const int ticket = tick.join([] { return 0.35; }, [&] { drawn << QStringLiteral("ticket"); });
    now = now.addMSecs(1000);
    tick.sidePushed(ticket, true, QStringLiteral("8"));
    tick.sidePushed(ticket, false, QStringLiteral("8"));
    timer.delaySelector();
    drawn.clear();
    now = now.addMSecs(1000);
    tick.sidePushed(ticket, false, QStringLiteral("9"));
    timer.delaySelector();
    EXPECT_TRUE(drawn.isEmpty());
    now = now.addMSecs(200);
    timer.delaySelector();
    EXPECT_EQ(drawn, (QStringList{"ticket"}));
    now = now.addMSecs(1000);
    tick.changed(depth);
    timer.delaySelector();
    EXPECT_FALSE(tick.isHoldingForPartner());
    EXPECT_EQ(drawn, (QStringList{"ticket", "depth"}));
    now = now.addMSecs(1000);
    tick.sidePushed(ticket, false, QStringLiteral("10"));
    EXPECT_FALSE(tick.awaitsPartner(ticket));
    timer.delaySelector();
    EXPECT_EQ(drawn, (QStringList{"ticket", "depth", "ticket"})) << "drawn at the end of its turn";
}

// The books of one security share one tick, made with the first and gone with the last.
TEST(BookMomentTick, OneSharedTickASecurity)
{
    std::shared_ptr<BookMomentTick> a = BookMomentTick::forSecurity(QStringLiteral("00700.HK"));
    std::shared_ptr<BookMomentTick> b = BookMomentTick::forSecurity(QStringLiteral("00700.HK"));
    std::shared_ptr<BookMomentTick> other = BookMomentTick::forSecurity(QStringLiteral("AAPL"));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other);
    EXPECT_EQ(a->securityCode(), QStringLiteral("00700.HK"));
    const int member = a->join([] { return 0.35; }, [] {});
    EXPECT_TRUE(b->hasMember(member));
    a.reset();
    b.reset();
    std::shared_ptr<BookMomentTick> again = BookMomentTick::forSecurity(QStringLiteral("00700.HK"));
    EXPECT_EQ(again->memberCount(), 0) << "a new tick once every book let the old one go";
}
