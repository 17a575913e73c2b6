// The share-transfer notices on captured requests: the first request of a new user, the filters
// and scope in the request, pages appended after the page check, empty and failed answers, the
// notice record and its sentences, the search history rules and the stored choices.
#include "analysis/model/ccass/QVStockTransferPromptModel.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"

#include <gtest/gtest.h>

namespace {

using Entry = QVStockTransferPromptModel::Entry;

// One recorded request with the id it went out under; deliver() echoes that id so the model can
// match the answer.
struct TransferSent {
    MarketPositionChangeRequest request;
    QString id;
};

// Flattens the repeated protobuf field into a list, so one comparison covers the levels, their
// count and their order.
QStringList levelsOf(const MarketPositionChangeRequest& r)
{
    QStringList out;
    for (const std::string& l : r.remindlevel())
        out << QString::fromStdString(l);
    return out;
}

// Runs the model without a socket: requests land in sent, and deliver() hands answers straight to
// the model's callback.
class ShareTransferList : public ::testing::Test {
protected:
    std::unique_ptr<QVStockTransferPromptModel> model;
    // Shared by every model that fresh() makes, as is the reload counter, because the handlers
    // capture the fixture. Such a model must not outlive it.
    QList<TransferSent> sent;
    int reloads = 0;

    void SetUp() override
    {
        QVClientConfig::shareClientConfig().setLocalizedType(0);
        // Notices can take their name from the security master, so a stock registered by one test
        // must not be visible to the next.
        QVDataCenter::resetForTesting();
        QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("70000153"); });
        // Both stored choices go before the model is built, so it starts as for a new user.
        // TearDown removes them again for whatever runs later.
        QVPreferenceManager::removePreferenceValueByKey(QVStockTransferPromptModel::kMenuPreferenceKey);
        QVPreferenceManager::removePreferenceValueByKey(QVStockTransferPromptModel::kSearchPreferenceKey);
        model = fresh();
    }
    void TearDown() override
    {
        QVPreferenceManager::removePreferenceValueByKey(QVStockTransferPromptModel::kMenuPreferenceKey);
        QVPreferenceManager::removePreferenceValueByKey(QVStockTransferPromptModel::kSearchPreferenceKey);
        // One test switches the language to 2; this puts it back even when an assertion ended that
        // test early.
        QVClientConfig::shareClientConfig().setLocalizedType(0);
    }
    // Builds a further model over the same stored preferences, which is how the history test
    // imitates a restart.
    std::unique_ptr<QVStockTransferPromptModel> fresh()
    {
        auto m = std::make_unique<QVStockTransferPromptModel>();
        m->setSender([this](QVSocketManager::Connection, quint32 type, const google::protobuf::Message& msg, const QString& id) {
            EXPECT_EQ(type, quint32(MarketPositionChangeRequestMsgType));
            TransferSent s;
            // The message arrives by reference as the protobuf base type. Copying it lets a test
            // read the fields long after the call has returned.
            s.request.CopyFrom(msg);
            s.id = id;
            sent.append(s);
        });
        m->setReloadHandler([this] { ++reloads; });
        // Stands in for the stock lookup: a code starting with 9 counts as unknown, a missing data
        // type becomes "10000", and the code doubles as the name.
        m->setResolver([](const QString& code, const QString& dataType) -> std::optional<Entry> {
            if (code.isEmpty() || code.startsWith(u"9"))
                return std::nullopt;
            return Entry{code, dataType.isEmpty() ? QStringLiteral("10000") : dataType, code};
        });
        return m;
    }
    // Answers the latest request, so one must have been sent before. A code other than 0 marks the
    // answer as failed, even when it carries rows.
    void deliver(const MarketPositionChangeResponse& a, int code = 0)
    {
        auto r = std::make_shared<PBResponse>();
        r->set_requestid(sent.last().id.toStdString());
        r->set_responsecode(code);
        qv::QVAnyPacking::pack(a, r->mutable_payload());
        model->pbRequestDataListCallback(QVNotification(
            QString(), nullptr,
            {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(r))}}));
    }
    // The page number and total are what the answer claims and are independent of the rows, so a
    // test can build an answer with the wrong page or a total far above its count.
    static MarketPositionChangeResponse page(int count, int pageNo, qint64 total = 1000)
    {
        MarketPositionChangeResponse a;
        for (int i = 0; i < count; ++i) {
            PositionChange* c = a.add_positionchange();
            c->set_stockcode("00700");
            c->set_stockname("腾讯控股");
            c->set_change("1000");
            c->set_changeratio("1.5");
            c->set_holdingdate("2024-05-10");
            c->set_level("L1");
            c->set_type("D1");
        }
        a.set_pageno(pageNo);
        a.set_totalcount(total);
        return a;
    }
};

} // namespace

TEST_F(ShareTransferList, FirstRequestFiltersAndScope)
{
    // False asks for a fresh first page, true for the page after the rows already held.
    model->requeDataList(false);
    ASSERT_EQ(sent.size(), 1);
    // Refers into the sent list, so it may be used just until the next request: the append can
    // move the elements. The later checks fetch sent.last() anew for that reason.
    const MarketPositionChangeRequest& r = sent.last().request;
    EXPECT_EQ(r.querytype(), 1);
    // The kinds go out joined by commas in one string, whereas the levels fill a repeated field.
    EXPECT_EQ(r.remindtype(), "D1,D3,T1");
    EXPECT_EQ(levelsOf(r), (QStringList{"L1", "L2", "L3"}));
    EXPECT_EQ(r.pageno(), 1);
    EXPECT_EQ(r.pagesize(), 100);
    EXPECT_EQ(r.lang(), "zh_CN");
    EXPECT_TRUE(r.stockcode().empty());

    model->setKindItem(QVStockTransferPromptModel::warehouseItems().at(2));
    // The three levels start at index 1 of this menu, so at(1) is L1; mid(1) in the stored-choices
    // test relies on the same layout.
    model->setLevelItems({QVStockTransferPromptModel::actionMenuItems().at(1)});
    // Choosing a stock switches the query type from 1 to 3, fills the code and data type, and also
    // enters the stock in the history, which is the one entry counted at the end.
    model->chooseScope(Entry{"00700.HK", "10000", "腾讯控股"});
    model->requeDataList(false);
    EXPECT_EQ(sent.last().request.remindtype(), "T1");
    EXPECT_EQ(levelsOf(sent.last().request), QStringList{"L1"});
    EXPECT_EQ(sent.last().request.querytype(), 3);
    EXPECT_EQ(sent.last().request.stockcode(), "00700.HK");
    EXPECT_EQ(sent.last().request.datatype(), "10000");
    // No level chosen counts as all levels; the watchlist scope is query type 2.
    model->setLevelItems({});
    model->chooseScope(QVStockTransferPromptModel::optionalStocksEntry());
    model->requeDataList(false);
    EXPECT_EQ(sent.last().request.querytype(), 2);
    EXPECT_EQ(levelsOf(sent.last().request), (QStringList{"L1", "L2", "L3"}));
    EXPECT_EQ(model->history().size(), 1) << "the watchlist entry leaves the history as it is";
}

TEST_F(ShareTransferList, PagesAppendAfterThePageCheck)
{
    // A part-filled page counts as a full one: 150 rows make two pages, so page 3 is next, and 201
    // rows make three, so page 4.
    for (auto [rows, next] : {std::pair{0, 1}, {100, 2}, {150, 3}, {200, 3}, {201, 4}})
        EXPECT_EQ(QVStockTransferPromptModel::nextPageNo(rows), next) << rows;

    model->requeDataList(false);
    deliver(page(100, 1));
    model->requeDataList(true);
    // The flag stays up from the request until its answer has been handled, whatever the outcome.
    EXPECT_TRUE(model->isRequestMore());
    // The suffix marks a next-page request, and since deliver() echoes the id it comes back with
    // the answer.
    EXPECT_TRUE(sent.last().id.endsWith(u"__loadMore"));
    EXPECT_EQ(sent.last().request.pageno(), 2);
    deliver(page(50, 2));
    EXPECT_FALSE(model->isRequestMore());
    ASSERT_EQ(model->dataArrayM().size(), 150);

    // 150 held: page 3 is asked; an answer that says page 2 is dropped.
    model->requeDataList(true);
    EXPECT_EQ(sent.last().request.pageno(), 3);
    // Appending these rows would give 200. The page check rejects them but must still clear the
    // flag, or the model would go on waiting.
    deliver(page(50, 2));
    EXPECT_EQ(model->dataArrayM().size(), 150);
    EXPECT_FALSE(model->isRequestMore());
    // A next page that failed only clears the flag; an empty one keeps the rows.
    model->requeDataList(true);
    deliver(page(10, 3), 1);
    EXPECT_FALSE(model->isRequestMore());
    model->requeDataList(true);
    // The page number matches this time, so it is the empty answer itself, not the page check,
    // that leaves the 150 rows alone.
    deliver(page(0, 3));
    EXPECT_EQ(model->dataArrayM().size(), 150);

    // A fresh failed answer keeps everything; a fresh empty one empties the list, count 0.
    model->requeDataList(false);
    // The failed answer carries three rows on purpose: had the model read them despite the code,
    // the list would shrink from 150 to 3.
    deliver(page(3, 1), 5);
    EXPECT_EQ(model->dataArrayM().size(), 150);
    EXPECT_EQ(model->totalCount(), 1000);
    model->requeDataList(false);
    // The total is passed explicitly because page() would otherwise claim 1000 for an empty list.
    deliver(page(0, 1, 0));
    EXPECT_TRUE(model->dataArrayM().isEmpty());
    EXPECT_EQ(model->totalCount(), 0);
    // Another screen's answers are not taken.
    const qsizetype reloadsBefore = reloads;
    // deliver() copies the id from this record, so replacing it makes the answer carry an id the
    // model did not send.
    sent.last().id = CommonTools::generalRequestID();
    deliver(page(5, 1));
    EXPECT_EQ(reloads, reloadsBefore);
}

TEST_F(ShareTransferList, NoticeRecordsAndSentences)
{
    PositionChange c;
    c.set_stockcode("00700");
    c.set_stockname("腾讯控股");
    c.set_change("1234567");
    c.set_changeratio("1.5");
    c.set_holdingdate("2024-05-10");
    c.set_level("L2");
    c.set_type("D3");
    const QVStockTransferMessageModel m = QVStockTransferMessageModel::fromPositionChange(c);
    // The codes become numbers: "L2" gives colour type 2 and "D3" gives transfer type 3.
    EXPECT_EQ(m.colorType, 2);
    EXPECT_EQ(m.transferType, 3);
    EXPECT_EQ(m.transferDate, u"2024/05/10");
    EXPECT_EQ(m.transferCountShow, u"1,234,567");
    EXPECT_EQ(m.transferRateShow, u"1.5%");
    EXPECT_EQ(m.rowSentence(), u"有股东从非中央结算系统连续3交易日累计转出腾讯控股（00700）1,234,567股，占比1.5%");
    EXPECT_EQ(QVStockTransferMessageModel::levelColorName(m.colorType), u"kTheme_Not_in_ccass_Yellow");

    // The same message is reused, so the ratio of 1.5 and the stock code carry over into the
    // second sentence. The fraction and the letters are cut from the count rather than making it
    // unreadable.
    c.set_change("12.7abc");
    c.set_holdingdate("10/05/2024");
    c.set_type("T1");
    // The name contains a placeholder sequence that must come out unchanged; filling the sentence
    // by rescanning inserted text would put another value in its place.
    c.set_stockname("%@名");
    const QVStockTransferMessageModel t = QVStockTransferMessageModel::fromPositionChange(c);
    EXPECT_EQ(t.transferCountShow, u"12") << "the integer part";
    EXPECT_TRUE(t.transferDate.isEmpty()) << "a date that does not read";
    // A T1 notice words its count and ratio as "not less than", where the D3 sentence above states
    // them as exact.
    EXPECT_EQ(t.rowSentence(), u"%@名（00700）出现非市场操作转仓不少于12股，占比不少于1.5%");

    // Colour type and transfer type vary independently: the first picks the colour name, the
    // second the sentence. Type 2 has the non-market wording seen for T1 above.
    struct Tip {
        qint64 colorType, transferType;
        const char* colour;
        const char* sentence;
    };
    const Tip tips[] = {
        {2, 1, "kTheme_Not_in_ccass_Yellow", "有股东从非中央结算系统单日转出2.35%股票"},
        {1, 2, "kTheme_Not_in_ccass_Red", "出现非市场操作转仓不少于2.35%股票"},
        {3, 3, "kTheme_Not_in_ccass_Green", "有股东从非中央结算系统连续3交易日累计转出2.35%股票"},
    };
    for (const Tip& tip : tips) {
        QVStockTransferMessageModel r;
        r.colorType = tip.colorType;
        r.transferType = tip.transferType;
        // The tip sentence needs just the type and the ratio; name, code and count are left unset
        // here.
        r.transferRateShow = QStringLiteral("2.35%");
        EXPECT_EQ(QVStockTransferMessageModel::levelColorName(r.colorType), QString::fromUtf8(tip.colour));
        EXPECT_EQ(r.tipSentence(), QString::fromUtf8(tip.sentence));
    }

    // Outside simplified Chinese the security master's name replaces the server's.
    auto stock = std::make_shared<QVStockModel>();
    stock->setName(QStringLiteral("TENCENT"));
    // Registered under the suffixed code while the notice carries the bare 00700, so the name
    // lookup has to bridge the two forms.
    QVDataCenter::shareInstance().setStock(stock, QStringLiteral("00700.HK"));
    // The stock is already registered at this point, which shows that the language, not a missing
    // entry, keeps the server's name.
    EXPECT_EQ(QVStockTransferMessageModel::fromPositionChange(c).name, u"%@名");
    QVClientConfig::shareClientConfig().setLocalizedType(2);
    EXPECT_EQ(QVStockTransferMessageModel::fromPositionChange(c).name, u"TENCENT");
}

TEST_F(ShareTransferList, HistoryKeepsEightNewestFirstWithoutRepeats)
{
    for (int i = 1; i <= 8; ++i)
        model->chooseScope(Entry{QStringLiteral("0000%1.HK").arg(i), "10000", QString()});
    ASSERT_EQ(model->history().size(), 8);
    EXPECT_EQ(model->history().first().securityCode, u"00008.HK");
    // A ninth stock drops the oldest.
    model->chooseScope(Entry{"00700.HK", "10000", QString()});
    // The order is now 00700, then 8 down to 2, which makes 00007.HK the third entry.
    ASSERT_EQ(model->history().size(), 8);
    EXPECT_EQ(model->history().first().securityCode, u"00700.HK");
    EXPECT_EQ(model->history().last().securityCode, u"00002.HK");
    // The third moves to the front without a repeat.
    const QString third = model->history().at(2).securityCode;
    // The code was copied out beforehand, because this call reorders the list it came from.
    model->chooseScope(Entry{third, "10000", QString()});
    EXPECT_EQ(model->history().size(), 8);
    EXPECT_EQ(model->history().first().securityCode, third);
    EXPECT_EQ(model->history().count(Entry{third, "10000", QString()}), 1);

    // History and scope come back, entries that no longer resolve skipped.
    model->chooseScope(Entry{"90001.HK", "10000", QString()});
    auto again = fresh();
    // No save call comes before this: choosing a scope has already stored both the history and the
    // scope.
    again->readSearchHistoryPreference();
    // The first model holds 90001, 7, 00700, 8, 6, 5, 4, 3, since the new entry pushed out 2. The
    // resolver rejects 90001, which leaves seven with 00007.HK in front.
    EXPECT_EQ(again->history().size(), 7);
    EXPECT_EQ(again->history().first().securityCode, third);
    EXPECT_EQ(again->scope().securityCode, u"kAnalyzeAllStockCode") << "a stored stock that no longer resolves";
    model->chooseScope(QVStockTransferPromptModel::optionalStocksEntry());
    // Reading again on the same model replaces its fallback scope with the newly stored one.
    again->readSearchHistoryPreference();
    EXPECT_EQ(again->scope().securityCode, u"kOptionalStock");
}

TEST_F(ShareTransferList, StoredChoicesComeBack)
{
    // No stored choice: the defaults.
    auto none = QVStockTransferPromptModel::readMenuPreference();
    EXPECT_FALSE(none.kind);
    EXPECT_TRUE(none.levels.isEmpty());

    model->setKindItem(QVStockTransferPromptModel::warehouseItems().at(2));
    model->setLevelItems({QVStockTransferPromptModel::actionMenuItems().at(1)});
    // Unlike the scope, the kind and levels are stored by an explicit call.
    model->saveMenuPreference();
    auto back = QVStockTransferPromptModel::readMenuPreference();
    // The kind is unset when nothing was stored, so this must hold before it is dereferenced.
    ASSERT_TRUE(back.kind);
    EXPECT_EQ(back.kind->itemID(), u"T1");
    ASSERT_EQ(back.levels.size(), 1);
    EXPECT_EQ(back.levels.first().itemID(), u"L1");
    // All three levels stored come back as "all levels".
    model->setLevelItems(QVStockTransferPromptModel::actionMenuItems().mid(1));
    model->saveMenuPreference();
    // An empty list is the single form of "all levels", and a request built from it sends L1, L2
    // and L3, as the first test shows.
    EXPECT_TRUE(QVStockTransferPromptModel::readMenuPreference().levels.isEmpty());
}
