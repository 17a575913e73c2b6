// The holder-type summary of a security's day: the rows and their display texts, which of the
// two transfer tables a day shows, and which answers are taken.
#include "analysis/model/ccass/QVStockQuerySummarizingModel.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"

#include <gtest/gtest.h>

namespace {

// SetUp already selects 00700.HK for 2025-12-15, so a test starts with one query out and
// ids.last() valid. Answers are made by day(), put in an envelope by wrap() and handed to
// pbRequestSummaryCallback.
class StockQuerySummary : public ::testing::Test {
protected:
    QVStockQuerySummarizingModel model;
    QList<QString> ids;
    QList<ShareSummaryRequest> requests;
    // Counts calls of the changed handler. Selecting a security does not raise it, so it is still
    // 0 when a test begins.
    int changes = 0;

    void SetUp() override
    {
        // The sender has to be in place before selectStockItem below, which sends its request at
        // once.
        model.setSender([this](quint32 type, const google::protobuf::Message& m, const QString& id) {
            EXPECT_EQ(type, ShareSummaryRequestMsgType);
            requests.append(dynamic_cast<const ShareSummaryRequest&>(m));
            ids.append(id);
        });
        model.setChangedHandler([this] { ++changes; });
        model.selectStockItem(QVStockItem(QStringLiteral("00700.HK"), QString(), QStringLiteral("10000")),
                              QDate(2025, 12, 15));
    }

    // The id and the code decide whether the model looks at the payload; code 0 is success.
    static QVNotification wrap(const ShareSummaryResponse& answer, const QString& id, int code = 0)
    {
        auto r = std::make_shared<PBResponse>();
        r->set_requestid(id.toStdString());
        r->set_responsecode(code);
        qv::QVAnyPacking::pack(answer, r->mutable_payload());
        return QVNotification(QString(), nullptr,
                              {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}});
    }
    // Builds a day in which just the two changes vary: the first decides on the transfer-out
    // table, the second on the not-market table. The broker share is set to empty and the other
    // holder types stay unset, so the tests can check how missing values show.
    static ShareSummaryResponse day(const char* dayChange, const char* transferChange)
    {
        ShareSummaryResponse a;
        a.set_custodianholdcount("1234567");
        a.set_custodianstake("12.5");
        a.set_brokerholdcount("1234567.25");
        a.set_brokerstake("");
        a.set_issuedsecuritiesholdcount("9600000000");
        a.set_issuedsecuritiesstake("100");
        a.set_notinccass1daychange(dayChange);
        a.set_positiontransferchange(transferChange);
        a.set_nonccass1ratio("0.21");
        a.set_notinccasschangemarketvalue("12345678.9");
        a.set_positiontransferradio("1.5");
        return a;
    }
};

} // namespace

TEST_F(StockQuerySummary, RequestCarriesTheSecurityAndTheDay)
{
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.at(0).sharecode(), "00700.HK");
    EXPECT_EQ(requests.at(0).datatype(), "10000");
    EXPECT_EQ(requests.at(0).tradedate(), "2025-12-15");
}

TEST_F(StockQuerySummary, HolderTypeRowsCarryGroupedCountsAndShares)
{
    model.pbRequestSummaryCallback(wrap(day("0", "0"), ids.last()));
    const auto& rows = model.summaryRows();
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows.at(0).name(), QStringLiteral("托管人"));
    EXPECT_EQ(rows.at(0).holdingCountShow(), QStringLiteral("1,234,567"));
    EXPECT_EQ(rows.at(0).holdingPersentShow(), QStringLiteral("12.5%"));
    // Grouping touches the whole part alone, so the fraction .25 stays as sent.
    EXPECT_EQ(rows.at(1).holdingCountShow(), QStringLiteral("1,234,567.25"));
    EXPECT_EQ(rows.at(1).holdingPersentShow(), QStringLiteral("%")) << "an empty share shows a lone percent sign";
    EXPECT_EQ(rows.at(8).name(), QStringLiteral("总发行股数"));
    EXPECT_EQ(rows.at(8).holdingCountShow(), QStringLiteral("9,600,000,000"));
    // Row 2 is a holder type day() leaves unset. It still has its row, so the positions of later
    // rows, such as the total at 8, do not shift.
    EXPECT_EQ(rows.at(2).holdingCountShow(), QString()) << "an absent count shows empty";
    EXPECT_FALSE(model.showsTransferOut());
    EXPECT_FALSE(model.showsNotMarketTransfer());
}

TEST_F(StockQuerySummary, TransferTablesFollowTheSignsOfTheDaysChanges)
{
    struct Case {
        const char* dayChange;
        const char* transferChange;
        bool transferOut;
        bool notMarket;
    };
    // The transfer-out table shows for a change other than 0 in either direction, the not-market
    // table just for one above 0. Values are read as leading integers, so "0.9" reads 0 and hides
    // the table although it is positive.
    const Case cases[] = {
        {"-20000", "-20000", true, false}, // a fall outside CCASS shows; a negative move hides
        {"0", "500", false, true},
        {"35000", "1", true, true},
        {"abc", "0.9", false, false}, // no leading integer reads 0
        {"0", "0", false, false},
    };
    for (const Case& c : cases) {
        // The same id is answered again for each case, and the newest answer replaces both
        // decisions.
        model.pbRequestSummaryCallback(wrap(day(c.dayChange, c.transferChange), ids.last()));
        EXPECT_EQ(model.showsTransferOut(), c.transferOut) << c.dayChange;
        EXPECT_EQ(model.showsNotMarketTransfer(), c.notMarket) << c.transferChange;
    }
    // The last case hid both tables, so a day that shows both is loaded before their rows are
    // read.
    model.pbRequestSummaryCallback(wrap(day("35000", "500"), ids.last()));
    const auto& out = model.transferOutRows();
    ASSERT_EQ(out.size(), 6);
    EXPECT_EQ(out.at(3).name(), QStringLiteral("转出比例"));
    EXPECT_EQ(out.at(3).holdingCountShow(), QStringLiteral("0.21%"));
    // The market value 12345678.9 goes through the same grouping as a holding count, while row 3
    // holds a ratio and gets a percent sign.
    EXPECT_EQ(out.at(5).holdingCountShow(), QStringLiteral("12,345,678.9")) << "values pass the count rule";
    ASSERT_EQ(model.notMarketTransferRows().size(), 6);
    EXPECT_EQ(model.notMarketTransferRows().at(3).holdingCountShow(), QStringLiteral("1.5%"));
}

TEST_F(StockQuerySummary, OnlyOwnSuccessfulAnswersChangeTheRows)
{
    // The id is the model's own, so the response code 1 is the one reason for refusal.
    model.pbRequestSummaryCallback(wrap(day("0", "0"), ids.last(), 1));
    QObject stranger;
    model.pbRequestSummaryCallback(wrap(day("0", "0"), CommonTools::generalRequestID(&stranger)));
    EXPECT_TRUE(model.summaryRows().isEmpty());
    EXPECT_EQ(changes, 0);
    // A payload of another type does not unpack: nothing changes.
    auto r = std::make_shared<PBResponse>();
    // The id is right and the unset response code defaults to 0, so this envelope passes both of
    // those checks and only the type of the payload stops it.
    r->set_requestid(ids.last().toStdString());
    ShareBrokerListRequest wrong;
    qv::QVAnyPacking::pack(wrong, r->mutable_payload());
    model.pbRequestSummaryCallback(
        QVNotification(QString(), nullptr,
                       {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}}));
    EXPECT_EQ(changes, 0);
    // Refused answers do not use up the query: the same id is still taken here and raises the
    // handler once.
    model.pbRequestSummaryCallback(wrap(day("0", "0"), ids.last()));
    EXPECT_EQ(changes, 1);
}

// The first argument picks the table and the second the row. Table 0 has nine rows in the groups
// 0-2, 3-5, 6-7 and 8; table 2 has six rows in pairs, with no line above its first row.
TEST(StockQuerySummaryLines, SeparatorsGroupTheRows)
{
    QList<int> holderTypes, transfers;
    for (int row = 0; row < 9; ++row)
        if (QVStockQuerySummarizingModel::showsTopLine(0, row))
            holderTypes.append(row);
    for (int row = 0; row < 6; ++row)
        if (QVStockQuerySummarizingModel::showsTopLine(2, row))
            transfers.append(row);
    EXPECT_EQ(holderTypes, (QList<int>{0, 3, 6, 8}));
    EXPECT_EQ(transfers, (QList<int>{2, 4}));
}

TEST_F(StockQuerySummary, ALateAnswerForTheEarlierSecurityIsDropped)
{
    // Saves the id of the query sent in SetUp, before the next selection replaces it as the last
    // one.
    const QString first = ids.last();
    model.selectStockItem(QVStockItem(QStringLiteral("00005.HK"), QString(), QStringLiteral("10000")), QDate(2025, 12, 16));
    model.pbRequestSummaryCallback(wrap(day("0", "0"), first));
    EXPECT_TRUE(model.summaryRows().isEmpty());
    // The answer to the current query is still taken after the late one was dropped.
    model.pbRequestSummaryCallback(wrap(day("0", "0"), ids.last()));
    EXPECT_EQ(model.summaryRows().size(), 9);
}
