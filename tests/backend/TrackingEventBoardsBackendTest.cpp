// The smart tracking events of the replayed morning name the boards their stock belongs to: each
// event's industry, concept and index lists are exactly the boards of its market that hold it.
// What events hold alike (a kind's name, a stock's boards) is one text they share: the day's
// events are kept all day, a block of the heap each beside what comes and goes.
#include "backend/BackendServer.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/MarketListHandlers.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/tracking/TrackingEvents.h"
#include "tests/backend/TrackingMorningFixture.h"


#include <gtest/gtest.h>

namespace {

class TrackingEventBoards : public qvtest::TrackingMorningFixture {};

} // namespace

TEST_F(TrackingEventBoards, EventsNameEveryBoardOfTheirStock)
{
    backend::SimulatedMarket& market = server->market();
    int checked = 0, withBoards = 0;
    QSet<QString> seen;
    for (const backend::TrackingEvent& e : tracking->events()) {
        if (seen.contains(e.code))
            continue;
        seen.insert(e.code);
        const backend::SimSecurity* stock = market.find(e.code);
        ASSERT_NE(stock, nullptr);
        QStringList lists[3];
        for (const backend::SimSecurity& b : market.securities()) {
            const int kind = backend::boardKindOf(b.dataType);
            if (kind != 0 && b.dataType.at(0) == stock->dataType.at(0) && backend::marketlists::isInBoard(market, *stock, b))
                lists[kind - 1] << b.code;
        }
        EXPECT_EQ(e.industryCodes, lists[0].join(u'^')) << e.code.toStdString();
        EXPECT_EQ(e.conceptCodes, lists[1].join(u'^')) << e.code.toStdString();
        EXPECT_EQ(e.indexCodes, lists[2].join(u'^')) << e.code.toStdString();
        ++checked;
        withBoards += !e.industryCodes.isEmpty();
    }
    EXPECT_GE(checked, 10);
    EXPECT_GT(withBoards, 0);
}

TEST_F(TrackingEventBoards, EventsShareTheTextsTheyHoldAlike)
{
    QHash<int, QString> names;       // the first event's name of each kind
    QHash<QString, QString> boards;  // the first event's industry list of each stock
    QHash<QString, std::pair<QString, QString>> alike; // of each list's text, the first event's list and stock
    int sameNames = 0, sameBoards = 0, ownNames = 0, ownBoards = 0, sameTexts = 0, ownTexts = 0;
    for (const backend::TrackingEvent& e : tracking->events()) {
        ASSERT_FALSE(e.changeName().isEmpty());
        if (const auto name = names.constFind(e.changeType); name == names.cend()) {
            names.insert(e.changeType, e.changeName());
        } else {
            ++sameNames;
            ownNames += !e.changeName().isSharedWith(*name);
        }
        for (const QString* list : {&e.industryCodes, &e.conceptCodes, &e.indexCodes}) {
            if (list->isEmpty())
                continue;
            if (const auto first = alike.constFind(*list); first == alike.cend()) {
                alike.insert(*list, {*list, e.code});
            } else if (first->second != e.code) {
                ++sameTexts;
                ownTexts += !list->isSharedWith(first->first);
            }
        }
        if (e.industryCodes.isEmpty())
            continue;
        if (const auto list = boards.constFind(e.code); list == boards.cend()) {
            boards.insert(e.code, e.industryCodes);
        } else {
            ++sameBoards;
            ownBoards += !e.industryCodes.isSharedWith(*list);
        }
    }
    ASSERT_GE(sameNames, 10);
    ASSERT_GT(sameBoards, 0);
    EXPECT_EQ(ownNames, 0) << "of " << sameNames << " events named as one before them";
    EXPECT_EQ(ownBoards, 0) << "of " << sameBoards << " events of a stock with boards before them";
    // Stocks of the same boards hold one text of them.
    ASSERT_GT(sameTexts, 0);
    EXPECT_EQ(ownTexts, 0) << "of " << sameTexts << " lists of boards an event before them listed alike";
}
