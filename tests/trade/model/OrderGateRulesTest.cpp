// The gates between the ticket's click and the confirmation, without widgets: the overnight
// agreement's query answers and page messages, the short-selling and buy-to-cover prompts, the
// attached-order check box and the disclosure router's kinds.
#include "trade/model/gates/QVOrderGateRules.h"
#include "trade/model/gates/QVRiskDisclosureRouter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Accepts only a top-level object or array. Text that does not parse, such as the empty body of
// the network-failure case, becomes a null value, so the judged code also meets input that is no
// object.
QJsonValue json(const char* text)
{
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray(text));
    return d.isObject() ? QJsonValue(d.object()) : d.isArray() ? QJsonValue(d.array()) : QJsonValue();
}

using Verdict = QVOvernightAgreementRules::Verdict;

} // namespace

TEST(OvernightAgreementRules, OnlyAnAnswerThatReadsSignedOrUnsignedLetsTheOrderOn)
{
    // Of the values tried here, 0 and 1 let the order pass without asking the server and 3 asks
    // first.
    EXPECT_FALSE(QVOvernightAgreementRules::needsQuery(0));
    EXPECT_FALSE(QVOvernightAgreementRules::needsQuery(1));
    EXPECT_TRUE(QVOvernightAgreementRules::needsQuery(3));
    struct Case {
        const char* what;
        bool transportOk;
        const char* answer;
        Verdict verdict;
    };
    // An empty signStatus list gives Go only under respCode 0000; the same list without the ro
    // envelope gives Stop. The unsigned case puts a signed entry of another bizType first, so code
    // that read only the first entry, or accepted any true flag, would return Go and fail here.
    const Case cases[] = {
        {"signed", true, R"({"ro":{"respCode":"0000"},"data":{"signStatus":[{"bizType":"NIGHT_TRADE","signStatus":true}]}})",
         Verdict::Go},
        {"not signed", true,
         R"({"ro":{"respCode":"0000"},"data":{"signStatus":[{"bizType":"OTHER","signStatus":true},{"bizType":"NIGHT_TRADE","signStatus":false}]}})",
         Verdict::ShowAgreement},
        {"nothing to sign for the session", true, R"({"ro":{"respCode":"0000"},"data":{"signStatus":[]}})", Verdict::Go},
        {"network failure", false, "", Verdict::Stop},
        {"server error code", true, R"({"ro":{"respCode":"9999"},"data":{}})", Verdict::Stop},
        {"no envelope", true, R"({"data":{"signStatus":[]}})", Verdict::Stop},
        {"empty answer", true, "{}", Verdict::Stop},
        {"not an object", true, "[1,2]", Verdict::Stop},
    };
    for (const Case& c : cases) {
        const auto r = QVOvernightAgreementRules::judgeAnswer(c.transportOk, json(c.answer));
        EXPECT_EQ(r.verdict, c.verdict) << c.what;
        // Checks both directions: Stop must carry a message, and Go and ShowAgreement must leave
        // it empty.
        EXPECT_EQ(r.message.isEmpty(), c.verdict != Verdict::Stop) << c.what << ": a stop says why";
    }
}

TEST(OvernightAgreementRules, PageMessagesCountOnlyFromTheAgreementsOrigin)
{
    const QString link = QStringLiteral("https://127.0.0.1:8443/pages/OverNightAgreementLink?x=1");
    const QVariantMap success{{"type", "OVERNIGHT_TRADING_RISK_WARNING"}, {"data", QVariantMap{{"status", "SUCCESS"}}}};
    const QVariantMap failed{{"type", "OVERNIGHT_TRADING_RISK_WARNING"}, {"data", QVariantMap{{"status", "FAILED"}}}};
    const QVariantMap cancel{{"type", "OVERNIGHT_TRADING_RISK_WARNING"}, {"data", QVariantMap{{"status", "CANCEL"}}}};
    // The type is right but the status is none of the three known ones. This must be ignored, not
    // read as a refusal.
    const QVariantMap odd{{"type", "OVERNIGHT_TRADING_RISK_WARNING"}, {"data", QVariantMap{{"status", "LATER"}}}};
    const QVariantMap other{{"type", "SOMETHING_ELSE"}, {"data", QVariantMap{{"status", "SUCCESS"}}}};
    const QString page = QStringLiteral("https://127.0.0.1:8443/pages/OverNightAgreementLink/step2");
    using B = QVOvernightAgreementRules::Bridge;
    struct Case {
        QVariantMap message;
        QString page;
        B expected;
    };
    // The first five cases keep the page and vary the message. The others keep the success message
    // and break the page's origin in one respect at a time: host, port, scheme, then no address at
    // all.
    const Case cases[] = {
        {success, page, B::Signed},
        {failed, page, B::Refused},
        {cancel, page, B::Refused},
        {odd, page, B::Ignore},
        {other, page, B::Ignore},
        {success, QStringLiteral("https://evil.example/pages/OverNightAgreementLink"), B::Ignore},
        {success, QStringLiteral("https://127.0.0.1:9443/pages/OverNightAgreementLink"), B::Ignore},
        {success, QStringLiteral("http://127.0.0.1:8443/pages/OverNightAgreementLink"), B::Ignore},
        {success, QString(), B::Ignore},
        // Without a scheme there is no origin, whatever the host says.
        {success, QStringLiteral("//127.0.0.1:8443/pages/OverNightAgreementLink"), B::Ignore},
        {success, QStringLiteral("   //127.0.0.1:8443/pages/OverNightAgreementLink"), B::Ignore},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVOvernightAgreementRules::bridgeMessage(c.message, c.page, link), c.expected) << c.page.toStdString();
    // The same answer either way round, also for addresses padded with blanks or without a scheme.
    const QString pairs[][2] = {
        {QStringLiteral("                //a"), QStringLiteral("//a/")},
        {QStringLiteral(" https://127.0.0.1:8443/x"), link},
        {QStringLiteral("https://127.0.0.1/x"), QStringLiteral("https://127.0.0.1:443/y")},
        {QStringLiteral("HTTPS://127.0.0.1:8443/x"), link},
    };
    // This loop only compares the two argument orders with each other, so a result that is wrong
    // both ways would still pass. The fixed expectations after it pin the actual values.
    for (const auto& pair : pairs)
        EXPECT_EQ(QVOvernightAgreementRules::sameOrigin(pair[0], pair[1]),
                  QVOvernightAgreementRules::sameOrigin(pair[1], pair[0]))
            << pair[0].toStdString() << " / " << pair[1].toStdString();
    // Both sides name the host a, yet without a scheme neither has an origin, so equal hosts do
    // not make a match.
    EXPECT_FALSE(QVOvernightAgreementRules::sameOrigin(QStringLiteral("//a"), QStringLiteral("//a/")));
    EXPECT_TRUE(QVOvernightAgreementRules::sameOrigin(QStringLiteral(" https://127.0.0.1:8443/x"), link));
    // An https address without a port counts as port 443, so leaving it out and writing it out are
    // the same origin.
    EXPECT_TRUE(QVOvernightAgreementRules::sameOrigin(QStringLiteral("https://127.0.0.1/x"),
                                                      QStringLiteral("https://127.0.0.1:443/y")));
    EXPECT_TRUE(QVOvernightAgreementRules::linkUsable(link));
    EXPECT_FALSE(QVOvernightAgreementRules::linkUsable(QString()));
    // Being non-empty is not enough: schemes that load no web page are refused as well.
    EXPECT_FALSE(QVOvernightAgreementRules::linkUsable(QStringLiteral("javascript:alert(1)")));
    EXPECT_FALSE(QVOvernightAgreementRules::linkUsable(QStringLiteral("file:///etc/passwd")));
}

TEST(TicketPromptRules, ShortSellingAndBuyToCoverDecisions)
{
    using Short = QVTicketPromptRules::Short;
    // Base state for a sell that opens a short, with 500 shares available. Each case below copies
    // it and changes only the fields it is about.
    QVTicketPromptRules::State us;
    us.tradeType = 2;
    us.isBuy = false;
    us.dealDire = QStringLiteral("4");
    us.entrustType = 3;
    us.stockShortType = 2;
    us.supportShortDeal = true;
    us.shortOpenAvailable = QStringLiteral("500");
    us.marketSupportsShort = true;
    // Copied from the US state, so it also starts as a sell with entrustType 3. That type alone
    // leads to HkTypeAlert here, which is why cases expecting another result often set their own
    // type.
    QVTicketPromptRules::State hk = us;
    hk.tradeType = 0;
    hk.hkShortRight = true;

    struct Case {
        const char* what;
        QVTicketPromptRules::State state;
        Short kind;
        const char* headline;
    };
    // Takes the state by value, so a change made for one case never reaches the shared base or the
    // next case.
    auto with = [](QVTicketPromptRules::State s, auto change) {
        change(s);
        return s;
    };
    // The limit is inclusive: 500 of 500 still prompts and 600 does not. "5,00" must lose its
    // separator and read as 500. The order of the checks matters too: the case without the right
    // keeps entrustType 3 and still expects HkNotOpened, so the right is judged before the order
    // type. With a short already held, the type alert stays but the risk confirmation is dropped.
    const Case cases[] = {
        {"US 100 of 500 opens short", with(us, [](auto& s) { s.quantityText = "100"; }), Short::RiskConfirm, "您正在进行沽空."},
        {"US 600 of 500: no notice", with(us, [](auto& s) { s.quantityText = "600"; }), Short::None, ""},
        {"US 500 of 500 with separators", with(us, [](auto& s) { s.quantityText = "5,00"; }), Short::RiskConfirm, "您正在进行沽空."},
        {"US option", with(us, [](auto& s) { s.quantityText = "1"; s.isUSOption = true; }), Short::RiskConfirm, "您正在进行期权沽空."},
        {"stock not shortable", with(us, [](auto& s) { s.supportShortDeal = false; }), Short::NotShortable, ""},
        {"short held, not shortable", with(us, [](auto& s) { s.stockShortType = 1; s.supportShortDeal = false; }),
         Short::NotShortable, ""},
        {"HK limit order short", with(hk, [](auto& s) { s.entrustType = 3; }), Short::HkTypeAlert, ""},
        {"HK enhanced limit short", with(hk, [](auto& s) { s.entrustType = 2; }), Short::RiskConfirm, "您正在进行沽空."},
        {"HK at-auction limit short", with(hk, [](auto& s) { s.entrustType = 0; }), Short::RiskConfirm, "您正在进行沽空."},
        {"HK without the right", with(hk, [](auto& s) { s.hkShortRight = false; }), Short::HkNotOpened, ""},
        {"HK short held, limit order", with(hk, [](auto& s) { s.stockShortType = 1; s.entrustType = 3; }), Short::HkTypeAlert, ""},
        {"HK short held, enhanced limit", with(hk, [](auto& s) { s.stockShortType = 1; s.entrustType = 2; }), Short::None, ""},
        {"long position sells", with(hk, [](auto& s) { s.stockShortType = 0; s.entrustType = 3; }), Short::None, ""},
        {"buy button", with(hk, [](auto& s) { s.isBuy = true; s.entrustType = 3; }), Short::None, ""},
        {"cash account", with(hk, [](auto& s) { s.marketSupportsShort = false; s.entrustType = 3; }), Short::None, ""},
    };
    for (const Case& c : cases) {
        const auto v = QVTicketPromptRules::shortSelling(c.state);
        EXPECT_EQ(v.kind, c.kind) << c.what;
        // Only RiskConfirm carries a headline. For the other kinds the expected text is empty, and
        // QString compares null and empty as equal.
        EXPECT_EQ(v.headline, QString::fromUtf8(c.headline)) << c.what;
    }

    // The hint needs both dealDire "3" and entrustType 1. The type is put back to 1 before the
    // direction changes, so the last refusal comes from the direction alone.
    QVTicketPromptRules::State cover = hk;
    cover.isBuy = true;
    cover.dealDire = QStringLiteral("3");
    cover.entrustType = 1;
    EXPECT_TRUE(QVTicketPromptRules::auctionBuyToCoverHint(cover));
    cover.entrustType = 2;
    EXPECT_FALSE(QVTicketPromptRules::auctionBuyToCoverHint(cover));
    cover.entrustType = 1;
    cover.dealDire = QStringLiteral("1");
    EXPECT_FALSE(QVTicketPromptRules::auctionBuyToCoverHint(cover));
}

TEST(AttachedOrderRules, WhenTheCheckBoxIsOfferedAndWhatTheClickAsks)
{
    using R = QVAttachedOrderRules;
    R::State s;
    // Types that never carry legs, in every style.
    for (int style : {0, 1, 2})
        for (int type : {5, 1, 0, 7}) {
            s.showType = style;
            s.entrustType = type;
            EXPECT_FALSE(R::allowed(s)) << "style " << style << " type " << type;
        }
    // Neither side nor position is set on this state, so in style 1 the type alone decides. In
    // style 0, below, both take part.
    for (int type : {2, 3, 6}) {
        s.entrustType = type;
        s.showType = 1;
        EXPECT_TRUE(R::allowed(s)) << "styles 1 and 2 check the side at the click";
    }

    // Hong Kong margin account, style 0.
    R::State hk;
    // The order type keeps its default here and in the cash state below. The cases that expect
    // true rely on that default being a type that may carry legs, so a changed default would turn
    // them false.
    hk.showType = 0;
    hk.marketSupportsShort = true;
    hk.isMargin = true;
    struct Case {
        const char* what;
        bool isBuy;
        int position;
        bool margin;
        bool allowed;
    };
    // Position 0 is none, 1 long and 2 short. A buy is refused only against a short, since it
    // would close it. A sell needs a margin account and no long position, so selling with position
    // 2 on margin is allowed and selling with position 1 is not.
    const Case cases[] = {
        {"buy, no position", true, 0, true, true},
        {"buy, long", true, 1, true, true},
        {"buy to cover a short", true, 2, true, false},
        {"sell, no position, margin", false, 0, true, true},
        {"sell a long position", false, 1, true, false},
        {"sell, short held, margin", false, 2, true, true},
        {"sell, no position, cash", false, 0, false, false},
    };
    // The same state object is reused, so each pass sets all three varying fields and nothing
    // carries over from the case before.
    for (const Case& c : cases) {
        hk.isBuy = c.isBuy;
        hk.positionStatus = c.position;
        hk.isMargin = c.margin;
        EXPECT_EQ(R::allowed(hk), c.allowed) << c.what;
    }
    R::State cash;
    cash.showType = 0;
    cash.isBuy = true;
    EXPECT_TRUE(R::allowed(cash));
    cash.isBuy = false;
    EXPECT_FALSE(R::allowed(cash)) << "a cash account sells without legs";

    // Style 2 on a cash account: selling held shares with the box checked asks first.
    R::State two;
    two.showType = 2;
    // The separator has to be removed before conversion. A plain toInt on "1,000" fails and gives
    // 0, the same as no shares, and the question would be lost.
    two.maxSellNum = QStringLiteral("1,000");
    EXPECT_TRUE(R::needsSideConfirm(two, true, false));
    EXPECT_FALSE(R::needsSideConfirm(two, false, false)) << "unchecked";
    EXPECT_FALSE(R::needsSideConfirm(two, true, true)) << "buying";
    two.maxSellNum = QStringLiteral("0");
    EXPECT_FALSE(R::needsSideConfirm(two, true, false));
    two.maxSellNum.clear();
    EXPECT_FALSE(R::needsSideConfirm(two, true, false)) << "no answer yet reads 0";
    two.showType = 0;
    two.maxSellNum = QStringLiteral("100");
    EXPECT_FALSE(R::needsSideConfirm(two, true, false)) << "style 0 never asks";

    // The flag widens the card in style 0 from 180 to 410, while style 1 is 430 either way. The
    // height stays 310 throughout.
    EXPECT_EQ(R::cardSize(0, false), QSize(180, 310));
    EXPECT_EQ(R::cardSize(0, true), QSize(410, 310));
    EXPECT_EQ(R::cardSize(2, true), QSize(410, 310));
    EXPECT_EQ(R::cardSize(1, false), QSize(430, 310));
    EXPECT_EQ(R::cardSize(1, true), QSize(430, 310));
    // Only the combination true, false takes the remaining width, 700 - 420 = 280. The other two
    // fall back to a fixed 230.
    EXPECT_EQ(R::formWidth(true, false, 700, 420), 280);
    EXPECT_EQ(R::formWidth(true, true, 700, 420), 230);
    EXPECT_EQ(R::formWidth(false, false, 700, 420), 230);
}

TEST(RiskDisclosureRouter, EachKindAsksItsOwnQueryAndActsOnItsOwnAnswers)
{
    using K = QVRiskDisclosureRouter;
    using A = QVRiskDisclosureRouter::Action;
    using C = QVRiskDisclosureRouter::Channel;
    // Two kinds share this channel, so the channel alone cannot tell whose answer has arrived.
    // That is why the status and acknowledgement calls below name their kind.
    EXPECT_EQ(K::queryOf(K::CondOrder).channel, C::CondState);
    EXPECT_EQ(K::queryOf(K::Attached).channel, C::CondState);
    EXPECT_EQ(K::queryOf(K::GreyMarket).type, u"1");
    EXPECT_EQ(K::queryOf(K::UsOption).type, u"3");
    EXPECT_EQ(K::queryOf(K::OtcFirst).channel, C::Keypoint);
    EXPECT_EQ(K::queryOf(K::HkMarket).type, u"5");
    // With a null output pointer this call must return false without writing through it.
    EXPECT_FALSE(K::ackOf(K::UsOption, nullptr)) << "the option agreement is signed on its page";

    // One router runs through all the scenarios. Each start call makes its kind current, and
    // starting a kind again lifts an earlier decline.
    QVRiskDisclosureRouter r;
    // Grey market: signed applies the type; unsigned shows the text; cancel resets the menu.
    r.start(K::GreyMarket);
    // An answer does not end the question: the second call is judged afresh without another start.
    EXPECT_EQ(r.onStatus(K::GreyMarket, true), A::Perform);
    EXPECT_EQ(r.onStatus(K::GreyMarket, false), A::ShowSheet);
    EXPECT_TRUE(r.sheet().textFile);
    EXPECT_TRUE(r.sheet().needPassword);
    // Cancelling also marks the question as declined, which the status check further down depends
    // on. Moving this call changes that result.
    EXPECT_EQ(r.onSheetCancelled(), A::ResetTypeMenu);
    // Acknowledgements are still judged after the cancel; the decline holds back only the status
    // answer that would show the sheet.
    EXPECT_EQ(r.onAcknowledged(K::GreyMarket, false), A::ResetTypeMenu);
    EXPECT_EQ(r.onAcknowledged(K::GreyMarket, true), A::Perform);
    // Declined: a status answer to a question asked before the decline shows the sheet no more,
    // the kind stays current for the ticket's reset; asked again, the answer counts again.
    EXPECT_EQ(r.onStatus(K::GreyMarket, false), A::Nothing);
    EXPECT_EQ(r.current(), K::GreyMarket);
    r.start(K::GreyMarket);
    EXPECT_EQ(r.onStatus(K::GreyMarket, false), A::ShowSheet);

    // Attached condition already signed: switched on without a sheet.
    r.start(K::Attached);
    EXPECT_EQ(r.onStatus(K::Attached, true), A::Perform);
    // The sheet describes the current kind even when the answer did not call for showing it.
    EXPECT_EQ(r.sheet().cmsPage, u"47");
    // Unlike the grey market kind, cancelling here has no order type menu to reset.
    EXPECT_EQ(r.onSheetCancelled(), A::Nothing);

    // First OTC order: the flag follows the query; acknowledging continues the order.
    r.start(K::OtcFirst);
    // Neither status answer shows the sheet or performs the order; both only set the flag. Perform
    // comes from the acknowledgement.
    EXPECT_EQ(r.onStatus(K::OtcFirst, true), A::OtcFlagOn);
    EXPECT_EQ(r.onStatus(K::OtcFirst, false), A::OtcFlagOff);
    EXPECT_EQ(r.sheet().cmsPage, u"107");
    EXPECT_EQ(r.onAcknowledged(K::OtcFirst, true), A::Perform);

    // Option agreement.
    r.start(K::UsOption);
    EXPECT_EQ(r.onStatus(K::UsOption, false), A::ShowOptionAgreement);
    EXPECT_EQ(r.onStatus(K::UsOption, true), A::Perform);

    // Hong Kong market order: its page without the password, acknowledged through its record.
    r.start(K::HkMarket);
    // The sense is reversed for this kind: true means the disclosure is still due and false means
    // go on. Treating it like the grey market would let unacknowledged orders through.
    EXPECT_EQ(r.onStatus(K::HkMarket, true), A::ShowSheet) << "not acknowledged yet";
    EXPECT_EQ(r.onStatus(K::HkMarket, false), A::Perform);
    EXPECT_EQ(r.sheet().cmsPage, u"122");
    EXPECT_FALSE(r.sheet().needPassword);
    K::Query ack;
    // The acknowledgement goes out on the Keypoint channel with type 5, the type the status query
    // uses. The check is fatal because the query is only worth reading once it has been filled in.
    ASSERT_TRUE(K::ackOf(K::HkMarket, &ack));
    EXPECT_EQ(ack.channel, C::Keypoint);
    EXPECT_EQ(ack.type, u"5");
    EXPECT_EQ(r.onAcknowledged(K::HkMarket, true), A::Perform);
    EXPECT_EQ(r.onAcknowledged(K::HkMarket, false), A::ResetTypeMenu);
    EXPECT_EQ(r.onSheetCancelled(), A::ResetTypeMenu);

    // A late answer of another kind is not read as the current one.
    r.start(K::Attached);
    // For its own kind, a true grey market status would perform. CondOrder is the sharper case,
    // since it shares its channel with the current kind and only the kind tells them apart.
    EXPECT_EQ(r.onStatus(K::GreyMarket, true), A::Nothing);
    EXPECT_EQ(r.onStatus(K::CondOrder, true), A::Nothing);
    EXPECT_EQ(r.onAcknowledged(K::OtcFirst, true), A::Nothing);
    // The dropped answers leave the current question intact, so its own answer still counts.
    EXPECT_EQ(r.onStatus(K::Attached, false), A::ShowSheet);

    // The index selects the language: 0 simplified, 1 traditional, 2 English. Index 2 keeps the
    // simplified stem and changes only the suffix, while index 1 changes the stem as well.
    EXPECT_EQ(K::greyMarketFile(0), QStringLiteral("瑞曦资本证券暗盘交易风险披露_jt"));
    EXPECT_EQ(K::greyMarketFile(2), QStringLiteral("瑞曦资本证券暗盘交易风险披露_en"));
    EXPECT_EQ(K::greyMarketFile(1), QStringLiteral("瑞曦資本證券暗盤交易風險披露_ft"));
}
