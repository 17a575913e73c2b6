#pragma once
// The futures ticket's services for tests against the local back end: the clock reads the test's
// own counter and the server's date stays on 16 December 2026.
#include "trade/model/futures/QVSpTicketModel.h"

#include <QDate>

namespace qvtest {

// `now` is read at every call of the clock, so it must outlive the ticket.
inline qv::SpTicketModel::Services pinnedSpTicketServices(const qint64& now)
{
    qv::SpTicketModel::Services sv;
    sv.clock = [&now] { return now; };
    sv.today = [] { return QDate(2026, 12, 16); };
    return sv;
}

} // namespace qvtest
