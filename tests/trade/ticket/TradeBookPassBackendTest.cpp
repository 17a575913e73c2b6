// The trade-page book against the local back end for a member without US option quotes: the
// snapshot of a US option the member's account holds comes with its levels (the request carries
// the holder's pass), the snapshot of one it does not hold comes without them, whatever the
// client's pass says.
#include "core/config/QVClientConfig.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/order_book_tick.pb.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TradeBackendFixture.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/ticket/QVFiveLevVC.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>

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

    // How many securities of a topic the back end holds for this terminal.
    int subscribedCount(const char* topic) const
    {
        int n = 0;
        for (const QJsonValue& c : backend.controlGet(QStringLiteral("/push/subscriptions")).value(u"clients").toArray())
            n += int(c.toObject().value(u"topics").toObject().value(QLatin1String(topic)).toArray().size());
        return n;
    }

    // The payloads and request ids of the requests of a type the back end received.
    QList<QJsonObject> received(int type) const
    {
        QList<QJsonObject> out;
        for (const QJsonValue& v : backend.controlGet(QStringLiteral("/socket/requests")).value(u"requests").toArray())
            if (v.toObject().value(u"requestMsgType").toInt() == type)
                out << v.toObject();
        return out;
    }
};

} // namespace

TEST_F(TradeBookPass, AHeldUsOptionGetsItsLevels)
{
    const QString code = QStringLiteral("AAPL260116C185000");
    struct Case {
        bool heldOnTheServer;
        bool clientsPass;
        bool levels;
    };
    for (const Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "held " << c.heldOnTheServer << ", pass " << c.clientsPass);
        int status = 0;
        backend.control(QStringLiteral("/trade/position"),
                        {{QStringLiteral("memberId"), memberId()}, {QStringLiteral("code"), code},
                         {QStringLiteral("quantity"), c.heldOnTheServer ? 2 : 0}, {QStringLiteral("costPrice"), 9.5}},
                        &status);
        ASSERT_EQ(status, 200);
        QVDealCommon::setPositionCodesSource([held = c.clientsPass, code] { return held ? QStringList{code} : QStringList{}; });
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
        ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
        EXPECT_EQ(answer->data().bidlevellist_size() > 0 && answer->data().asklevellist_size() > 0, c.levels);
        if (c.levels)
            EXPECT_TRUE(waitFor([&] { return !book->bids().isEmpty() && !book->asks().isEmpty(); }));
        QVSocketNotifyCenter::defaultCenter().removeObserver(&watcher);
    }
    backend.control(QStringLiteral("/trade/position"), {{QStringLiteral("memberId"), memberId()},
                                                        {QStringLiteral("code"), code},
                                                        {QStringLiteral("quantity"), 0}});
}

// The book's own quote request (66) carries the holder's pass for a held US option as its level
// snapshot does, and only for a held one; the snapshot's request id names the security, so an
// answer asked for the security shown before is not drawn in the book of the next.
TEST_F(TradeBookPass, TheQuoteCarriesThePassAndTheSnapshotNamesItsSecurity)
{
    const QString code = QStringLiteral("AAPL260116C185000");
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "not held");
        QVDealCommon::setPositionCodesSource([held, code] { return held ? QStringList{code} : QStringList{}; });
        backend.control(QStringLiteral("/socket/requests/clear"));
        std::unique_ptr<QVFiveLevVC> book(QVFiveLevVC::initWithMarketType(2));
        QVStockItem option(code, code, QStringLiteral("20003"));
        option.setMarketType(2);
        option.setStockType(801);
        book->setStockItem(option);
        ASSERT_TRUE(waitFor([&] { return !received(66).isEmpty() && !received(69).isEmpty(); }));
        const QJsonObject quote = received(66).constLast().value(u"payload").toObject();
        EXPECT_EQ(quote.value(u"permissionFlag").toString(), held ? QStringLiteral("1") : QString());
        EXPECT_TRUE(received(69).constLast().value(u"requestId").toString().endsWith(QStringLiteral("__") + code));
    }

    // Two securities one after the other: the first one's answer comes while the second is shown
    // and is not drawn in its book.
    QVDealCommon::setPositionCodesSource(nullptr);
    std::unique_ptr<QVFiveLevVC> book(QVFiveLevVC::initWithMarketType(2));
    QVStockItem first(QStringLiteral("AAPL"), QStringLiteral("AAPL"), QStringLiteral("20000"));
    QVStockItem second(QStringLiteral("MSFT"), QStringLiteral("MSFT"), QStringLiteral("20000"));
    for (QVStockItem* s : {&first, &second})
        s->setMarketType(2);
    book->setStockItem(first);
    book->setStockItem(second);
    int answers = 0;
    QList<bool> drawnWhenAnswered;
    QObject watcher; // registered after the book's feed: it sees each answer once the book has
    QVSocketNotifyCenter::defaultCenter().addObserver(
        &watcher,
        [&](const QVNotification&) {
            ++answers;
            drawnWhenAnswered << !book->bids().isEmpty();
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, 69));
    ASSERT_TRUE(waitFor([&] { return answers >= 2; }));
    EXPECT_EQ(drawnWhenAnswered.mid(0, 2), (QList<bool>{false, true})) << "the first answer is the earlier security's";
    QVSocketNotifyCenter::defaultCenter().removeObserver(&watcher);
}

// The book pushes of a US option (topic "17") reach only a member who may read its levels: none
// for this member without option quotes who holds none, while the stocks of the same
// subscription move; they come once the member is granted option quotes.
TEST_F(TradeBookPass, AUsOptionsBookPushesNeedTheRightToItsLevels)
{
    ASSERT_TRUE(waitFor([&] { return sockets->hqPushInited(); }));
    const QString option = QStringLiteral("AAPL260116C185000");
    QStringList pushed;
    QObject owner;
    QVSocketNotifyCenter::defaultCenter().addObserver(
        &owner,
        [&](const QVNotification& n) {
            OrderBookFullNotify p;
            if (const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n); any && any->UnpackTo(&p))
                pushed << QString::fromStdString(p.stockcode());
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, 9));
    const auto codes = [](std::initializer_list<std::pair<const char*, const char*>> list) {
        QVariantList out;
        for (const auto& [code, dataType] : list)
            out << QVariant(QVariantList{QString::fromLatin1(code), QString::fromLatin1(dataType)});
        return QVariant(out);
    };
    sockets->subscribePbPushWithSocketType(0, QStringLiteral("17"),
                                           codes({{"AAPL260116C185000", "20003"}, {"AAPL", "20000"}}),
                                           QStringLiteral("book-a"), &owner);
    ASSERT_TRUE(waitFor([&] { return pushed.contains(u"AAPL"); }));
    // A security subscribed later pushes after everything the first flushes sent.
    sockets->subscribePbPushWithSocketType(0, QStringLiteral("17"), codes({{"00700.HK", "10000"}}),
                                           QStringLiteral("book-b"), &owner);
    ASSERT_TRUE(waitFor([&] { return pushed.contains(u"00700.HK"); }));
    EXPECT_FALSE(pushed.contains(option)) << "an option's levels pushed to a member without option quotes";

    backend.control(QStringLiteral("/entitlement/member"),
                    {{QStringLiteral("memberId"), memberId()},
                     {QStringLiteral("changes"),
                      QJsonObject{{QStringLiteral("real"), QJsonObject{{QStringLiteral("USPermission"), QStringLiteral("BASIC")},
                                                                        {QStringLiteral("OptionPermission"), true}}}}}});
    EXPECT_TRUE(waitFor([&] { return pushed.contains(option); }));
    QVSocketNotifyCenter::defaultCenter().removeObserver(&owner);
}

// The book pushes of a market reach only a member whose quote rights stream it: a member with
// Hong Kong basic quotes, no US market rights and no futures quotes gets the A-share book alone
// (the others quote by request); Hong Kong level 1, the US market and the futures right each bring
// their books, the OTC one only with all US markets; the overnight book needs overnight quotes.
TEST_F(TradeBookPass, BookPushesFollowTheQuoteRightsOfTheirMarket)
{
    ASSERT_TRUE(waitFor([&] { return sockets->hqPushInited(); }));
    QMap<int, QStringList> pushed; // notify type -> codes
    QObject owner;
    for (const int type : {9, 62})
        QVSocketNotifyCenter::defaultCenter().addObserver(
            &owner,
            [&pushed, type](const QVNotification& n) {
                OrderBookFullNotify p;
                if (const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(n); any && any->UnpackTo(&p))
                    pushed[type] << QString::fromStdString(p.stockcode());
            },
            QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type));
    const auto grant = [&](const QJsonObject& real) {
        QJsonObject all{{QStringLiteral("ASharePermission"), false}, {QStringLiteral("newHKPermission"), QStringLiteral("BMP")},
                        {QStringLiteral("USPermission"), QString()}, {QStringLiteral("HKFuturesPermission"), false},
                        {QStringLiteral("GlobalFuturesPermission"), false}, {QStringLiteral("SGPFuturesPermission"), false},
                        {QStringLiteral("OptionPermission"), false}, {QStringLiteral("usNightPermission"), QStringLiteral("0")}};
        for (auto it = real.begin(); it != real.end(); ++it)
            all.insert(it.key(), it.value());
        int status = 0;
        backend.control(QStringLiteral("/entitlement/member"),
                        {{QStringLiteral("memberId"), memberId()}, {QStringLiteral("changes"), QJsonObject{{QStringLiteral("real"), all}}}},
                        &status);
        ASSERT_EQ(status, 200);
    };
    const auto list = [](std::initializer_list<std::pair<const char*, const char*>> codes) {
        QVariantList out;
        for (const auto& [code, dataType] : codes)
            out << QVariant(QVariantList{QString::fromLatin1(code), QString::fromLatin1(dataType)});
        return QVariant(out);
    };
    // Every book of a subscription pushes once when it is first served; an A-share security
    // subscribed after the others pushes after everything their first flushes sent.
    int round = 0;
    const auto served = [&](const char* topic, int type, std::initializer_list<std::pair<const char*, const char*>> codes,
                            const char* aShare) {
        pushed.clear();
        const QString id = QStringLiteral("rights-%1").arg(++round);
        sockets->subscribePbPushWithSocketType(0, QString::fromLatin1(topic), list(codes), id, &owner);
        EXPECT_TRUE(waitFor([&] { return subscribedCount(topic) >= int(codes.size()); }));
        sockets->subscribePbPushWithSocketType(0, QStringLiteral("17"), list({{aShare, "30000"}}), id + u'b', &owner);
        EXPECT_TRUE(waitFor([&] { return pushed.value(9).contains(QString::fromLatin1(aShare)); }));
        QStringList out = pushed.value(type);
        out.removeAll(QString::fromLatin1(aShare));
        out.removeDuplicates();
        out.sort();
        sockets->cancelPbSubscribeWithSocketType(0, QString::fromLatin1(topic), list(codes), id, &owner);
        sockets->cancelPbSubscribeWithSocketType(0, QStringLiteral("17"), list({{aShare, "30000"}}), id + u'b', &owner);
        EXPECT_TRUE(waitFor([&] { return subscribedCount(topic) == 0 && subscribedCount("17") == 0; }));
        return out;
    };
    const std::initializer_list<std::pair<const char*, const char*>> books{
        {"00700.HK", "10000"}, {"AAPL", "20000"}, {"TCEHY", "20009"}, {hsiMonth(), "10009"}, {"ESmain", "21033"}};

    grant({});
    EXPECT_EQ(served("17", 9, books, "600519.SH"), QStringList{}) << "books pushed without the rights to stream them";

    grant({{QStringLiteral("newHKPermission"), QStringLiteral("LV1")}, {QStringLiteral("USPermission"), QStringLiteral("BASIC")}});
    EXPECT_EQ(served("17", 9, books, "000001.SZ"), (QStringList{"00700.HK", "AAPL"}));

    grant({{QStringLiteral("newHKPermission"), QStringLiteral("LV2")}, {QStringLiteral("USPermission"), QStringLiteral("ALLUS")},
           {QStringLiteral("HKFuturesPermission"), true}, {QStringLiteral("GlobalFuturesPermission"), true}});
    EXPECT_EQ(served("17", 9, books, "600519.SH"), (QStringList{"00700.HK", "AAPL", "ESmain", QString::fromLatin1(hsiMonth()), "TCEHY"}));

    // The overnight book: US rights alone do not bring it.
    EXPECT_EQ(served("36", 62, {{"AAPL", "20000"}}, "000001.SZ"), QStringList{});
    grant({{QStringLiteral("USPermission"), QStringLiteral("BASIC")}, {QStringLiteral("usNightPermission"), QStringLiteral("1")}});
    EXPECT_EQ(served("36", 62, {{"AAPL", "20000"}}, "600519.SH"), QStringList{"AAPL"});
    QVSocketNotifyCenter::defaultCenter().removeObserver(&owner);
}
