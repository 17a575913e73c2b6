// The IPO detail pane's data: which requests a new security and the periodic refresh send, the
// field texts of good, failed and partial answers, and the heights of the pane's blocks.
#include "analysis/model/ipo/QVIpoDetailService.h"

#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"

#include <gtest/gtest.h>

namespace {

// Builds an answer as the service's callbacks receive it. The request id is derived from the
// owner, so passing another object makes the same payload look like someone else's answer. Code 0
// stands for success and the tests pass 3 or 7 for a failure; the payload is packed in either
// case.
QVNotification ipoDetailAnswer(const QObject* owner, const google::protobuf::Message& payload, int code = 0)
{
    auto r = std::make_shared<PBResponse>();
    r->set_requestid(CommonTools::generalRequestID(owner).toStdString());
    r->set_responsecode(code);
    qv::QVAnyPacking::pack(payload, r->mutable_payload());
    // The response travels as a shared pointer in a QVariant under the socket layer's key. Name
    // and object stay empty because the tests call the callbacks directly.
    return QVNotification(QString(), nullptr,
                          {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
}

class IpoDetailService : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the request type is recorded, so these tests check which requests go out and in
        // what order, not their contents.
        service.setSender([this](QVSocketManager::Connection, quint32 type, const google::protobuf::Message&,
                                 const QString&) { sent.push_back(type); });
    }
    QVIpoDetailService service;
    std::vector<quint32> sent;
    const QVStockItem stock{QStringLiteral("02598.HK"), QStringLiteral("Harbour Lumen"), QStringLiteral("10000")};
};

} // namespace

TEST_F(IpoDetailService, ANewStockAsksBothAndTheRefreshRepeatsOnlyTheUnanswered)
{
    service.threeSecondsRefresh();  // nothing shown yet
    EXPECT_TRUE(sent.empty());
    service.setStockItem(stock);
    // The comparison is ordered: the detail request goes first, then the quote request.
    EXPECT_EQ(sent, (std::vector<quint32>{IPOStockDetailQueryRequestMsgType, HqQueryStockIpoDetailRequestMsgType}));
    service.setStockItem(stock);  // the one shown: nothing
    EXPECT_EQ(sent.size(), 2u);

    // An answer with code 0 counts as received even when its message has no field set, so the next
    // refresh leaves the quote request out.
    service.quoteDetailCallback(ipoDetailAnswer(&service, HqQueryStockIpoDetailResponse()));
    sent.clear();
    service.threeSecondsRefresh();
    EXPECT_EQ(sent, std::vector<quint32>{IPOStockDetailQueryRequestMsgType});
    // A failed detail answer keeps it asking; a foreign one is not this pane's.
    service.detailCallback(ipoDetailAnswer(&service, IPOStockDetailQueryResponse(), 7));
    QObject other;
    service.detailCallback(ipoDetailAnswer(&other, IPOStockDetailQueryResponse()));
    // Each of the two answers above fails one condition: the first has the right id but code 7,
    // the second has code 0 but another object's id. Neither may mark the detail request as
    // answered.
    EXPECT_FALSE(service.req1Success());
    service.detailCallback(ipoDetailAnswer(&service, IPOStockDetailQueryResponse()));
    EXPECT_TRUE(service.req1Success());
    sent.clear();
    service.threeSecondsRefresh();
    EXPECT_TRUE(sent.empty());
}

TEST_F(IpoDetailService, FieldTextsFromTheAnswersAndTheirPlaceholders)
{
    service.setStockItem(stock);
    EXPECT_EQ(service.text(QStringLiteral("priceTxt")), u"----");
    // The introduction shows two dashes only until an answer arrives; after a detail answer
    // without that field it shows four, as checked further down.
    EXPECT_EQ(service.text(QStringLiteral("introduceTxt")), u"--");
    // Several fields are left unset on purpose, so one answer covers both filled texts and the
    // "----" of missing ones.
    IPOStockDetailQueryResponse detail;
    detail.set_issueprice("12.50");
    detail.set_lotsize("400");
    detail.add_sponsor("Quayside Capital");
    detail.add_sponsor("Lantern Securities");
    detail.add_majorshareholders("Harbour Holdings");
    detail.add_majorshareholders("Harbour Holdings");
    auto* investor = detail.add_cornerstoneinvestors();
    investor->set_name("Pinecrest Fund");
    investor->set_percent("3.2%");
    detail.set_prospectuspath("https://ipo.example/p.pdf");
    service.detailCallback(ipoDetailAnswer(&service, detail));
    EXPECT_EQ(service.text(QStringLiteral("priceTxt")), u"12.50");
    EXPECT_EQ(service.text(QStringLiteral("sharesTxt")), u"400");
    EXPECT_EQ(service.text(QStringLiteral("raiseFundsTxt")), u"----");
    EXPECT_EQ(service.text(QStringLiteral("sponsorTxt")), u"Quayside Capital\nLantern Securities");
    // A name twice is shown twice, each on its own line.
    EXPECT_EQ(service.text(QStringLiteral("stockholderTxt")), u"Harbour Holdings\nHarbour Holdings");
    EXPECT_EQ(service.text(QStringLiteral("executivesTxt")), u"----");
    EXPECT_EQ(service.text(QStringLiteral("introduceTxt")), u"----");
    ASSERT_EQ(service.investors().size(), 1);
    // The middle value was not in the answer and reads "--" here, not the "----" of the single
    // fields.
    EXPECT_EQ(service.investors().first(), (QVIpoInvestorRow{"Pinecrest Fund", "--", "3.2%"}));
    EXPECT_EQ(service.pathStr(), u"https://ipo.example/p.pdf");

    HqQueryStockIpoDetailResponse quote;
    quote.set_issuepe("18.2");
    quote.set_industryname("Software");
    service.quoteDetailCallback(ipoDetailAnswer(&service, quote));
    EXPECT_EQ(service.text(QStringLiteral("issueRatioTxt")), u"18.2");
    EXPECT_EQ(service.text(QStringLiteral("marketTxt")), u"----");
    // A failed quote answer blanks its four fields only; a failed detail answer blanks the rest.
    service.quoteDetailCallback(ipoDetailAnswer(&service, quote, 3));
    EXPECT_EQ(service.text(QStringLiteral("belongProTxt")), u"----");
    EXPECT_EQ(service.text(QStringLiteral("priceTxt")), u"12.50");
    // The message is the same filled one as before, so it is the code alone that makes the service
    // drop the texts and the investors.
    service.detailCallback(ipoDetailAnswer(&service, detail, 3));
    EXPECT_EQ(service.text(QStringLiteral("priceTxt")), u"----");
    EXPECT_TRUE(service.investors().isEmpty());
}

TEST_F(IpoDetailService, BlockHeightsBySponsorsInvestorsAndPane)
{
    EXPECT_EQ(QVIpoDetailService::topHeight(0), 310);
    EXPECT_EQ(QVIpoDetailService::topHeight(1), 310);
    // The first sponsor is already covered by the 310; three sponsors add 32, which is 16 for each
    // of the two beyond it.
    EXPECT_EQ(QVIpoDetailService::topHeight(3), 342);
    service.setStockItem(stock);
    // A pane height of 0 keeps the minimum out of play, so the sum itself is visible: 32 + 40 +
    // 140 + 310 = 522.
    const int base = service.documentHeight(40, 0);
    EXPECT_EQ(base, 16 * 2 + 40 + 140 + 310);
    IPOStockDetailQueryResponse detail;
    detail.add_cornerstoneinvestors()->set_name("Pinecrest Fund");
    detail.add_cornerstoneinvestors()->set_name("Northwind Partners");
    service.detailCallback(ipoDetailAnswer(&service, detail));
    // Two investors bring the total to 522 + 84 = 606, which is still below the 2000 used next.
    EXPECT_EQ(service.documentHeight(40, 0), base + 84);
    // A short page on a tall pane takes the pane's height.
    EXPECT_EQ(service.documentHeight(40, 2000), 2000);
}
