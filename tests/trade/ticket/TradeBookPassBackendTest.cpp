// The trade-page book against the local back end for a member without US option quotes: the
// snapshot of a US option the user holds comes with its levels (the request carries the holder's
// pass), the snapshot of one the user does not hold comes without them.
#include "core/config/QVClientConfig.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"
#include "tests/support/TradeBackendFixture.h"
#include "trade/model/rules/QVDealCommon.h"
#include "trade/ticket/QVFiveLevVC.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class TradeBookPass : public qvtest::TradeBackendFixture {
protected:
    QString sessionId() const override { return QStringLiteral("sid-book-pass"); }
    QString memberId() const override { return QStringLiteral("80000002"); }

    void SetUp() override
    {
        qvtest::TradeBackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        QVClientConfig::shareClientConfig().setBefAfterMarketType(1);
    }
    void TearDown() override
    {
        QVDealCommon::setPositionCodesSource(nullptr);
        QVClientConfig::shareClientConfig().setBefAfterMarketType(savedSession);
        qvtest::TradeBackendFixture::TearDown();
    }
    const qint64 savedSession = QVClientConfig::shareClientConfig().befAfterMarketType();
};

} // namespace

TEST_F(TradeBookPass, AHeldUsOptionGetsItsLevels)
{
    const QString code = QStringLiteral("AAPL260116C185000");
    struct Case {
        bool held;
        bool levels;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        QVDealCommon::setPositionCodesSource([held = c.held, code] { return held ? QStringList{code} : QStringList{}; });
        std::optional<HqLevelListDataResponse> answer;
        QObject watcher;
        QVSocketNotifyCenter::defaultCenter().addObserver(
            &watcher,
            [&](const QVNotification& n) {
                const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
                HqLevelListDataResponse levels;
                if (r && r->responsecode() == 0 && r->payload().UnpackTo(&levels))
                    answer = levels;
            },
            QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, 69));
        std::unique_ptr<QVFiveLevVC> book(QVFiveLevVC::initWithMarketType(2));
        QVStockItem option(code, code, QStringLiteral("20003"));
        option.setMarketType(2);
        option.setStockType(801);
        book->setStockItem(option);
        ASSERT_TRUE(waitFor([&] { return answer.has_value(); })) << "held " << c.held;
        EXPECT_EQ(answer->data().bidlevellist_size() > 0 && answer->data().asklevellist_size() > 0, c.levels)
            << "held " << c.held;
        if (c.levels)
            EXPECT_TRUE(waitFor([&] { return !book->bids().isEmpty() && !book->asks().isEmpty(); }));
        QVSocketNotifyCenter::defaultCenter().removeObserver(&watcher);
    }
}
