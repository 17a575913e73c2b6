// The back end's holdings pages of one participant (10082) in the order of every column the
// holdings grid can sort by: codes and names as texts, the trade day as a day, the numbers by
// value, in both directions, so that the pages a client joins keep one order.
#include "backend/BackendServer.h"
#include "backend/ccass/CcassService.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"
#include "tests/backend/InProcessAnswers.h"
#include "tests/support/BackendServerFixture.h"
#include "tests/support/BuildPaths.h"

#include <QDate>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>

using namespace backend;

namespace {

// Fetches a participant's holdings the way a scrolling grid would, page after page, and joins the
// pages, so that a break in the order between two pages shows as well as one inside a page.
class CcassHoldingsPageOrder : public qvtest::BackendServerFixture {
protected:
    void SetUp() override
    {
        // A failed start ends SetUp here, before the clock of a server that is not running is
        // touched.
        ASSERT_NO_FATAL_FAILURE(startServer(QStringLiteral("00700.HK")));
        standClockAt(QDateTime(QDate(2026, 12, 16), QTime(14, 0), QTimeZone("Asia/Hong_Kong")));
    }

    // Every page of 25 for the column, joined.
    QList<ShareholdingData> joined(const char* field, bool descending)
    {
        // Pages are counted from 0 and the loop ends at the first empty one. The limit of 40 pages
        // (1000 rows) keeps the test from running on if no page ever came back empty.
        QList<ShareholdingData> out;
        for (int page = 0; page < 40; ++page) {
            BrokerShareholdingPageRequest r;
            r.set_brokercode("C00019");
            r.set_date("2026-12-15");
            r.set_sortfield(field);
            r.set_isdesc(descending);
            r.set_pageno(page);
            r.set_pagesize(25);
            r.set_datetype("10000");
            const auto part = qvtest::askQuoteHandler<BrokerShareholdingPageResponse>(
                *server, BrokerShareholdingPageRequestMsgType, r);
            // A refused request ends the loop just as an empty page does. If the first page is
            // refused the list is empty, which the caller's check on the number of rows catches.
            if (!part || part->shareholding_size() == 0)
                break;
            for (const ShareholdingData& s : part->shareholding())
                out.append(s);
        }
        return out;
    }
};

// Any field other than the two named here is read as the trade day, so this is only for the
// columns marked as text in the test's table.
QString ccassOrderText(const ShareholdingData& s, const char* field)
{
    const QString f = QString::fromLatin1(field);
    if (f == u"shareCode")
        return QString::fromStdString(s.sharecode());
    if (f == u"shareName")
        return QString::fromStdString(s.sharename());
    return QString::fromStdString(s.tradedate());
}

double ccassOrderNumber(const ShareholdingData& s, const char* field)
{
    const QString f = QString::fromLatin1(field);
    const std::string& t = f == u"priceAvg" ? s.priceavg() : f == u"holdingCount" ? s.holdingcount() : s.marketvalue();
    return QString::fromStdString(t).remove(u',').toDouble();
}

} // namespace

TEST_F(CcassHoldingsPageOrder, EverySortableColumnOrdersThePagesInBothDirections)
{
    struct Column {
        const char* field;
        bool text;
    };
    // The flag decides how neighbours are compared. Compared as texts, "900" would come after
    // "1000", so the numeric columns must carry false.
    const Column columns[] = {{"shareCode", true}, {"shareName", true}, {"tradeDate", true},
                              {"priceAvg", false}, {"holdingCount", false}, {"marketValue", false}};
    for (const Column& c : columns) {
        for (bool descending : {false, true}) {
            SCOPED_TRACE(std::string(c.field) + (descending ? " desc" : " asc"));
            const QList<ShareholdingData> rows = joined(c.field, descending);
            // With 25 rows or fewer there would be no seam between pages to test.
            ASSERT_GT(rows.size(), 25) << "more than one page";
            for (int i = 1; i < rows.size(); ++i) {
                if (c.text) {
                    // Negative when the earlier row sorts first: "00005" before "00700" gives a
                    // negative number, which passes ascending and fails descending. Equal texts
                    // give 0 and pass both ways, so ties may come in any order.
                    const int order = QString::compare(ccassOrderText(rows.at(i - 1), c.field), ccassOrderText(rows.at(i), c.field));
                    EXPECT_TRUE(descending ? order >= 0 : order <= 0) << i;
                } else {
                    const double a = ccassOrderNumber(rows.at(i - 1), c.field), b = ccassOrderNumber(rows.at(i), c.field);
                    EXPECT_TRUE(descending ? a >= b : a <= b) << i << " " << a << " " << b;
                }
            }
        }
    }
}
