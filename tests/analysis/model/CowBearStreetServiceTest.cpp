// The CBBC street distribution's requests and answers: the width-and-date answer fills the
// fields and asks for the zones of the first date (not without dates), the detail answer
// replaces the zones and names the row to select; answers of another requester or with an
// error code change nothing.
#include "analysis/model/warrant/QVCowBearStreetService.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"

#include <gtest/gtest.h>

namespace {

// The tests run QVCowBearStreetService without a socket: a replacement sender records each
// outgoing request, and hand-built answers go straight into the service's callbacks. A
// width-and-date answer can lead to a second request, which then shows up in the recorded list. A
// detail answer instead changes the zone table and reports a row through detailAnswered. Service,
// recorded requests and last reported row belong to the fixture, so they start fresh for each test
// but carry over between steps inside one.
struct Sent {
    quint32 type;
    std::string code, spread, date;
};

class CowBearStreetService : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The message arrives by reference, so the fields of interest are copied out. The type
        // number decides the cast: anything other than 10057 is read as a detail request, and the
        // tests check for 10058 themselves.
        service.setSender([this](QVSocketManager::Connection c, quint32 type, const google::protobuf::Message& m, const QString&) {
            EXPECT_EQ(c, QVSocketManager::Hq);
            Sent s{type, {}, {}, {}};
            if (type == 10057) {
                const auto& r = static_cast<const HqQueryOutstandingSpreadRequest&>(m);
                s.code = r.securitycode();
            } else {
                const auto& r = static_cast<const HqQueryOutstandingDetailRequest&>(m);
                s.code = r.securitycode();
                s.spread = r.spread();
                s.date = r.tradedate();
            }
            sent.push_back(s);
        });
        service.detailAnswered = [this](int row) { selected = row; };
    }
    // Builds the notification a socket answer would arrive in. The request id is derived from the
    // owner object, and the service accepts only ids derived from itself. Leaving owner out
    // therefore gives an answer meant for the service, while passing another QObject gives a
    // foreign one.
    QVNotification answer(const google::protobuf::Message& payload, int code = 0, const QObject* owner = nullptr)
    {
        auto r = std::make_shared<PBResponse>();
        r->set_requestid(CommonTools::generalRequestID(owner ? owner : &service).toStdString());
        r->set_responsecode(code);
        qv::QVAnyPacking::pack(payload, r->mutable_payload());
        return QVNotification(QString(), nullptr,
                              {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
    }
    // The zones carry only a quantity, which is enough for tests that look at row counts and the
    // selected row.
    static HqStockOutstandingDetailResponse detail(int bears, int bulls)
    {
        HqStockOutstandingDetailResponse d;
        d.set_sdate("2026/12/18");
        d.set_closeprice("18000");
        d.set_bullratio("60");
        d.set_bearratio("40");
        for (int i = 0; i < bears; ++i)
            d.add_beardata()->set_num("5");
        for (int i = 0; i < bulls; ++i)
            d.add_bulldata()->set_num("7");
        return d;
    }

    QVCowBearStreetService service;
    std::vector<Sent> sent;
    // -100 can never be a reported row, so finding it unchanged proves that detailAnswered was not
    // called.
    int selected = -100;
};

} // namespace

TEST_F(CowBearStreetService, WidthsAndDatesLeadToTheZonesOfTheFirstDate)
{
    EXPECT_EQ(service.stockItem().securityCode(), u"HSI.HK");
    service.reqHqSpreadInfo();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 10057u);
    EXPECT_EQ(sent[0].code, "HSI.HK");

    struct Case {
        const char* name;
        QStringList spreads, dates;
        const char* defaultSpread;
        QString jh, date;
        bool asksDetail;
    } cases[] = {
        {"full answer", {"100", "200"}, {"20261218", "20261217"}, "200", "200", "20261218", true},
        {"no default width", {"100"}, {"20261218"}, "", "----/--/--", "20261218", true},
        {"no dates", {"100"}, {}, "100", "100", "----/--/--", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One service runs through all cases, so the list is emptied to count only this case's
        // requests. The reuse also shows that each answer replaces the last: the final case must
        // go back to the placeholder although a date was set before.
        sent.clear();
        HqStockOutstandingSpreadResponse a;
        for (const QString& s : c.spreads)
            a.add_spread(s.toStdString());
        for (const QString& d : c.dates)
            a.add_tradedate(d.toStdString());
        a.set_defaultspread(c.defaultSpread);
        service.hqSpreadInfoCallback(answer(a));
        EXPECT_EQ(service.spreadArray(), c.spreads);
        EXPECT_EQ(service.tradeDateArray(), c.dates);
        EXPECT_EQ(service.jhText(), c.jh);
        EXPECT_EQ(service.dateText(), c.date);
        // ASSERT guards the sent[0] accesses below, which would be invalid on an empty list.
        ASSERT_EQ(sent.size(), c.asksDetail ? 1u : 0u);
        if (c.asksDetail) {
            EXPECT_EQ(sent[0].type, 10058u);
            EXPECT_EQ(sent[0].spread, c.jh.toStdString());
            EXPECT_EQ(sent[0].date, c.date.toStdString());
        }
    }
}

TEST_F(CowBearStreetService, DetailAnswersReplaceTheZones)
{
    service.hqDetailInfoCallback(answer(detail(3, 2)));
    // Rows 0 to 2 are the bears and row 3 is the division, so the first bull is row 4. With the
    // scale row the table has 3 + 1 + 2 + 1 = 7 rows. The reported row is separate from the stored
    // selection, which is 0 here.
    EXPECT_EQ(selected, 4);
    EXPECT_EQ(service.distribution().rowCount(), 7);
    EXPECT_EQ(service.distribution().selectRow(), 0);
    EXPECT_EQ(service.sDate(), u"2026/12/18");
    EXPECT_EQ(service.closePrice(), u"18000");
    EXPECT_EQ(service.bullRatio(), u"60");

    // Another requester's answer and an error code are ignored.
    QObject other;
    selected = -100;
    // Each of the two answers is wrong in one respect only, first the owner and then the response
    // code, so both checks are tested on their own.
    service.hqDetailInfoCallback(answer(detail(1, 1), 0, &other));
    service.hqDetailInfoCallback(answer(detail(1, 1), 5));
    EXPECT_EQ(selected, -100);
    EXPECT_EQ(service.distribution().rowCount(), 7);
    HqStockOutstandingSpreadResponse widths;
    // The date matters: had this answer been accepted, it would have triggered a detail request,
    // and sent would not be empty.
    widths.add_tradedate("20261218");
    service.hqSpreadInfoCallback(answer(widths, 0, &other));
    EXPECT_TRUE(sent.empty());

    // An answer without zones: no rows.
    service.hqDetailInfoCallback(answer(detail(0, 0)));
    // The reported row is still bears + 1, here 0 + 1, even though the table is empty. A receiver
    // of detailAnswered must expect a row outside the table.
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(service.distribution().rowCount(), 0);
}
