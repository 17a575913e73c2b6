/*
 * Translates US sessions between the chart's numbers and the three sets of codes; any unknown
 * input becomes the regular session.
 */
#include "models/chart/UsSession.h"

namespace qv {

UsSession usSessionOf(qint64 session)
{
    // The range is checked before the cast, so no value outside the enum is made.
    return session >= 0 && session <= 4 ? UsSession(session) : UsSession::Regular;
}

UsSession usSessionFromMarketTime(qint64 mktTmType)
{
    switch (mktTmType) {
    case -3: return UsSession::Overnight;
    case -2: return UsSession::AfterHours;
    case -1: return UsSession::PreMarket;
    case 2: return UsSession::WholeDay;
    default: return UsSession::Regular;
    }
}

// The whole day shares code 1 with the regular session, so converting back yields Regular.
qint64 marketTimeOfUsSession(UsSession session)
{
    switch (session) {
    case UsSession::PreMarket: return -1;
    case UsSession::AfterHours: return -2;
    case UsSession::Overnight: return -3;
    default: return 1;
    }
}

int displayTypeOfUsSession(UsSession session)
{
    switch (session) {
    case UsSession::PreMarket: return -1;
    case UsSession::AfterHours: return -2;
    case UsSession::Overnight: return -3;
    case UsSession::WholeDay: return 2;
    default: return 1;
    }
}

// Unlike the market-time reading, 2 is not the whole day here but regular.
UsSession usSessionFromConfigured(qint64 befAfterMarketType)
{
    switch (befAfterMarketType) {
    case -3: return UsSession::Overnight;
    case -2: return UsSession::AfterHours;
    case -1: return UsSession::PreMarket;
    default: return UsSession::Regular;
    }
}

} // namespace qv
