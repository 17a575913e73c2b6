// The events strip against the local back end: the request with "stockCode" and "dataType" on
// the news host answers the security's coming events in the strip's form (results within 60
// days always, here on a fixed day), the strip accepts them and reports them to its owner; an
// unknown security gets nothing and reports nothing.
#include "quote/related/QVCompanyAdvanceNotice.h"

#include "backend/member/CompanyEventReminders.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <gtest/gtest.h>

namespace companyeventslivetest {

class CompanyEventsLive : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.start({QStringLiteral("--clock-time"), QStringLiteral("2026-12-16T10:30:00+08:00")}))
            << backend.reason().toStdString();
        launch = std::make_unique<httptest::LaunchWithBackend>(backend);
    }
};

TEST_F(CompanyEventsLive, TheStripShowsTheServedEvents)
{
    QVCompanyAdvanceNotice strip;
    strip.resize(300, QVCompanyAdvanceNotice::kStripHeight);
    QStringList backs;
    strip.setNoticeListBack([&backs](const QString& code, const QJsonArray& events) {
        backs << code + u':' + QString::number(events.size());
    });
    strip.reqAdvanceNotice(QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("晔棹控股"),
                                                     QStringLiteral("10000")));
    ASSERT_TRUE(membertest::waitFor([&] { return !strip.arrNoticeList().isEmpty(); }));
    ASSERT_EQ(backs.size(), 1);
    EXPECT_TRUE(backs.first().startsWith(QStringLiteral("00700.HK:")));
    bool results = false;
    for (const QVAdvanceNoticeItem& item : strip.arrNoticeList()) {
        EXPECT_EQ(item.stockCode, QStringLiteral("00700.HK"));
        EXPECT_FALSE(item.subEventName.isEmpty());
        EXPECT_FALSE(item.showTipDesc.isEmpty());
        results = results || item.tipType == 4;
    }
    EXPECT_TRUE(results);
    EXPECT_TRUE(membertest::waitFor([&] { return !strip.iconRects().isEmpty(); }));

    // An unknown security: the strip empties at once and nothing more is reported.
    strip.reqAdvanceNotice(QVStockItem::itemWithCode(QStringLiteral("99999.HK"), QString(), QStringLiteral("10000")));
    EXPECT_TRUE(strip.arrNoticeList().isEmpty());
    // A request for a listed share afterwards is answered, so the one before it was too.
    strip.reqAdvanceNotice(QVStockItem::itemWithCode(QStringLiteral("00005.HK"), QStringLiteral("芮屹控股"),
                                                     QStringLiteral("10000")));
    ASSERT_TRUE(membertest::waitFor([&] { return backs.size() == 2; }));
    EXPECT_TRUE(backs.last().startsWith(QStringLiteral("00005.HK:")));
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

TEST_F(CompanyEventsLive, AUsTickerChangeComesFirstWithItsNewCode)
{
    // One of the US companies the back end has changing its ticker (see its events test).
    const QString changing = QStringLiteral("AMD");
    QVCompanyAdvanceNotice strip;
    strip.resize(400, QVCompanyAdvanceNotice::kStripHeight);
    strip.reqAdvanceNotice(QVStockItem::itemWithCode(changing, changing, QStringLiteral("20000")));
    ASSERT_TRUE(membertest::waitFor([&] { return !strip.codeBtnRect().isEmpty(); }));
    const QVAdvanceNoticeItem& first = strip.arrNoticeList().first();
    EXPECT_EQ(first.tipType, QVCompanyAdvanceNotice::kCodeChangeKind);
    EXPECT_NE(first.stockChangeCode, changing);
    EXPECT_EQ(strip.codeBtnTitle(), first.stockChangeCode);
    EXPECT_TRUE(first.showTipDesc.contains(changing));
    EXPECT_REQUESTS_WITHIN_BUDGET(backend);
}

} // namespace companyeventslivetest
