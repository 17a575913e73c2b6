// The strategy request handler without a server: what each plan request posts and how its
// answer reaches the delegate, the socket answers matched by owner and suffix (fixture answers of
// the option chain), the codes texts, and the class operations that turn plans into conditions.
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/screener.pb.h"
#include "proto/us_option.pb.h"
#include "models/strategy/QVStrategyReqHandler.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records what the handler tells its delegate, one list per kind of callback and in arrival order.
// Tests can then check the values and also how often a callback came: an empty list means the
// delegate was not told at all, which differs from a recorded false.
struct Heard : QVStrategyReqHandlerDelegate {
    struct Save {
        QString planId;
        bool isEdit, ok;
    };
    QList<Save> saves;
    // Kept as the optional it arrives in: no value stands for a refused or failed request, an
    // empty list for a good answer that holds no plans.
    QList<std::optional<QList<QVStrataryMyPlanModel>>> lists;
    QList<bool> sorts, deletes, copies;
    QList<QStringList> picks;
    QList<bool> optionLists; // isReqExpire
    // Holds the number of rows in each answer, not a response code.
    QList<int> optionDetails;
    QList<bool> profits; // isAutoRefresh
    void strategyReqStockPlanDidSaveSuccess(QVStrategyReqHandler*, const QString& id, bool isEdit, bool ok) override
    {
        saves.append({id, isEdit, ok});
    }
    void strategyReqDidRecvMyStrategyData(QVStrategyReqHandler*, const std::optional<QList<QVStrataryMyPlanModel>>& p) override
    {
        lists.append(p);
    }
    void strategyReqDidSortMyStrategyData(QVStrategyReqHandler*, bool ok) override { sorts.append(ok); }
    void strategyReqDidDeleteMyStrategyData(QVStrategyReqHandler*, bool ok) override { deletes.append(ok); }
    void strategyReqDidCopyMyStrategyData(QVStrategyReqHandler*, bool ok) override { copies.append(ok); }
    void strategyReqDidRecvStockPickerDatas(QVStrategyReqHandler*, const QList<std::shared_ptr<QVStockModel>>& stocks,
                                            const QString&) override
    {
        QStringList codes;
        for (const auto& s : stocks)
            codes << s->securityCode();
        picks.append(codes);
    }
    void strategyReqDidRecvOptionList(QVStrategyReqHandler*, const UsOptionChainBaseFrameVOV2&, bool expire) override
    {
        optionLists.append(expire);
    }
    void strategyReqDidRecvOptionDetail(QVStrategyReqHandler*, const QList<UsOptionVO>& list) override
    {
        optionDetails.append(int(list.size()));
    }
    void optionProfitAnalyzeDidReceiveDetail(QVStrategyReqHandler*, const HqOptionProfitLossParamResponse&, bool refresh) override
    {
        profits.append(refresh);
    }
};

struct Posted {
    QString path;
    QJsonObject parameters;
};

// Drives the handler through its two inputs: posts are answered by the replaced poster, socket
// answers come through deliver(). Heard is declared before the handler and so is destroyed after
// it, which keeps the delegate pointer valid for the handler's whole life.
class StrategyReqHandlerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        handler.setDelegate(&heard);
        // The poster answers inside the call itself, so a test can read the delegate's records
        // right after a request without running an event loop. It also means the answer has to be
        // set before the request is made.
        handler.setHttpPoster([this](const QString& path, const QJsonObject& p, std::function<void(const QJsonValue&)> ok,
                                     std::function<void(const QString&)> failed) {
            posted.append({path, p});
            // An undefined value plays a transport failure. A JSON null or a refused reply would
            // still go down the success path, because the server did answer.
            if (answer.isUndefined())
                failed(QStringLiteral("connection refused"));
            else
                ok(answer);
        });
    }
    // Builds the envelope around an answer: the verdict sits in ro.ok, apart from data. A refusal
    // can therefore still carry usable-looking data, which the cases below rely on.
    static QJsonValue reply(bool ok, const QJsonValue& data)
    {
        return QJsonObject{{"ro", QJsonObject{{"ok", ok}, {"respMsg", ok ? "success" : "refused"}}}, {"data", data}};
    }
    // An answer of a type as the socket layer posts it.
    void deliver(int type, const google::protobuf::Message& payload, const QString& requestId, int code = 0)
    {
        auto response = std::make_shared<PBResponse>();
        response->set_requestid(requestId.toStdString());
        response->set_requestmsgtype(RequestMsgType(type));
        response->set_responsecode(code);
        qv::QVAnyPacking::pack(payload, response->mutable_payload());
        QVNotification n(QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type), nullptr, {});
        n.userInfo.insert(QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(response)));
        handler.handleCallback(n);
    }
    // Gives the request id this handler would own, with an optional suffix joined by two
    // underscores, so an answer can be addressed to it without sending a request first.
    QString ownId(const QString& suffix = {}) const
    {
        const QString id = CommonTools::generalRequestID(&handler);
        return suffix.isEmpty() ? id : id + QStringLiteral("__") + suffix;
    }

    Heard heard;
    QVStrategyReqHandler handler;
    QList<Posted> posted;
    // Stays undefined until a test sets it, so a request made without preparing an answer is
    // reported as failed.
    QJsonValue answer = QJsonValue::Undefined;
};

} // namespace

// A save counts as successful when the verdict is ok and the answer names a plan id that is
// neither missing nor 0. An ok verdict alone is not enough.
TEST_F(StrategyReqHandlerTest, SavingAddsOrUpdatesAndTrustsOnlyAKeptPlan)
{
    const QJsonObject plan{{"marketType", "US"}, {"stockSetting", QJsonObject{{"PE", QJsonObject{{"checked", true}}}}}};
    // Nothing goes out without a name or conditions.
    handler.requestSaveStockPickerPlan(2, QString(), plan, QString());
    handler.requestSaveStockPickerPlan(2, QStringLiteral("x"), QJsonObject(), QString());
    EXPECT_TRUE(posted.isEmpty());

    // An empty plan id selects the add path, any other the update path. The market number is
    // translated for the request: 0 goes out as pick type "2", 2 as "3", and both 1 and 7 as "6".
    // Plan ids may come back as a number or as text; 41 and "41" are both heard as "41".
    const struct {
        qint64 market;
        const char* planId;
        QJsonValue answer;
        const char* path;
        const char* pickType;
        bool ok;
        const char* heardId;
    } cases[] = {
        {2, "", reply(true, QJsonObject{{"planId", 41}}), "addStockPickPlan", "3", true, "41"},
        {0, "41", reply(true, QJsonObject{{"planId", "41"}}), "updateStockPickPlan", "2", true, "41"},
        {1, "", reply(false, QJsonObject{{"planId", 42}}), "addStockPickPlan", "6", false, "42"}, // refused
        {7, "", reply(true, QJsonObject{{"planId", 0}}), "addStockPickPlan", "6", false, "0"},     // no plan kept
        {2, "", reply(true, QJsonObject{}), "addStockPickPlan", "3", false, ""},
        {2, "9", QJsonValue::Undefined, "updateStockPickPlan", "3", false, ""}, // transport failure
    };
    for (const auto& c : cases) {
        answer = c.answer;
        heard.saves.clear();
        posted.clear();
        handler.requestSaveStockPickerPlan(c.market, QStringLiteral("均线多头"), plan, QString::fromLatin1(c.planId));
        ASSERT_EQ(posted.size(), 1);
        EXPECT_EQ(posted[0].path, QStringLiteral("/memberStockPickPlan/cloudSync/") + QLatin1String(c.path));
        EXPECT_EQ(posted[0].parameters.value(u"pickType").toString(), QLatin1String(c.pickType));
        EXPECT_EQ(posted[0].parameters.value(u"pickIndexInfo").toObject(), plan);
        // Tests the first character, so it is true for a non-empty id. The planId parameter must
        // be absent when adding, not sent empty.
        EXPECT_EQ(posted[0].parameters.contains(u"planId"), *c.planId != 0);
        ASSERT_EQ(heard.saves.size(), 1);
        EXPECT_EQ(heard.saves[0].ok, c.ok) << c.path << " " << c.planId;
        EXPECT_EQ(heard.saves[0].isEdit, *c.planId != 0);
        // The id heard is the one in the answer, not the one requested: the refused case still
        // passes on "42", while the transport failure for plan "9" reports an empty id.
        EXPECT_EQ(heard.saves[0].planId, QLatin1String(c.heardId));
    }
}

TEST_F(StrategyReqHandlerTest, ListSortDeleteCopyAnswers)
{
    // In the list answer pickIndexInfo is JSON held in a text, whereas saving posts it as an
    // object, so the handler has to parse it a second time here. The two plans also differ in
    // shape: one nests its conditions under stockSetting, the other has them at the top level.
    answer = reply(true, QJsonArray{QJsonObject{{"id", 5}, {"name", "港股"}, {"pickType", 2},
                                                {"pickIndexInfo", R"({"marketType":"HK","stockSetting":{"PE":{"checked":true}}})"}},
                                    QJsonObject{{"id", 6}, {"name", "期权"}, {"pickType", 8},
                                                {"pickIndexInfo", R"({"ZG":"AAPL","callType":"7"})"}}});
    handler.requestMyStrategyData(0, 20);
    EXPECT_EQ(posted.last().parameters, (QJsonObject{{"startIndex", 0}, {"pageSize", 20}}));
    ASSERT_EQ(heard.lists.size(), 1);
    ASSERT_TRUE(heard.lists[0].has_value());
    ASSERT_EQ(heard.lists[0]->size(), 2);
    EXPECT_TRUE(heard.lists[0]->at(0).conditionDict()->contains(u"PE"));  // the stockSetting member
    EXPECT_TRUE(heard.lists[0]->at(1).conditionDict()->contains(u"ZG"));  // the whole conditions
    // The stored "7" is read as 2, while the "1" in the option plan test further down stays 1, so
    // the result is not simply the parsed number.
    EXPECT_EQ(QVStrategyReqHandler::getItemFromPlanModel(heard.lists[0]->at(1)).callType, 2u);
    answer = reply(true, QJsonArray());
    handler.requestMyStrategyData(20, 20);
    EXPECT_TRUE(heard.lists[1].has_value() && heard.lists[1]->isEmpty());
    // The data is a valid empty array as in the request before, so the verdict alone must turn
    // this into no value.
    answer = reply(false, QJsonArray());
    handler.requestMyStrategyData(0, 20);
    EXPECT_FALSE(heard.lists[2].has_value());
    answer = QJsonValue::Undefined;
    handler.requestMyStrategyData(0, 20);
    EXPECT_FALSE(heard.lists[3].has_value());

    QVStrataryMyPlanModel a, b;
    a.setPlanID(QStringLiteral("6"));
    b.setPlanID(QStringLiteral("5"));
    answer = reply(true, QJsonObject{{"success", true}});
    // The order of the list passed in is what gets saved: plan "6" comes first and gets orderNum
    // 0, plan "5" gets 1.
    handler.requestSortMyStrategyData({a, b});
    EXPECT_EQ(posted.last().parameters.value(u"planSort").toArray(),
              (QJsonArray{QJsonObject{{"id", "6"}, {"orderNum", 0}}, QJsonObject{{"id", "5"}, {"orderNum", 1}}}));
    EXPECT_EQ(heard.sorts, QList<bool>{true});
    // The flags are read as the servers write them: a boolean, a number or a text.
    heard.sorts.clear();
    // The verdict is given as the text "true" on every pass, so these rounds also check that ro.ok
    // accepts text. The last value is a JSON null, which counts as false.
    for (const QJsonValue& success : {QJsonValue(1), QJsonValue("true"), QJsonValue("1"), QJsonValue(0), QJsonValue("false"),
                                      QJsonValue("0"), QJsonValue()}) {
        answer = QJsonObject{{"ro", QJsonObject{{"ok", "true"}}}, {"data", QJsonObject{{"success", success}}}};
        handler.requestSortMyStrategyData({a, b});
    }
    EXPECT_EQ(std::vector<bool>(heard.sorts.begin(), heard.sorts.end()),
              (std::vector<bool>{true, true, true, false, false, false, false}));
    answer = QJsonObject{{"ro", QJsonObject{{"ok", 1}}}, {"data", QJsonArray()}};
    handler.requestMyStrategyData(0, 20);
    EXPECT_TRUE(heard.lists.last().has_value());

    // An empty expected list means the delegate hears nothing. Deleting and copying stay silent on
    // a refusal or a transport failure, unlike saving, which reports false for both. An ok verdict
    // without a kept plan id is reported as false.
    const struct {
        QJsonValue answer;
        QList<bool> heard;
    } verdicts[] = {{reply(true, QJsonObject{{"planId", 5}}), {true}},
                    {reply(true, QJsonObject{{"planId", 0}}), {false}},
                    {reply(true, QJsonObject{}), {false}},
                    {reply(false, QJsonObject{{"planId", 5}}), {}},
                    {QJsonValue::Undefined, {}}};
    for (const auto& v : verdicts) {
        answer = v.answer;
        heard.deletes.clear();
        heard.copies.clear();
        handler.requestDeleteMyStrategyData(b);
        handler.requestCopyMyStrategyDataWithPlanName(QStringLiteral("副本"), QStringLiteral("5"));
        // Compared as vectors: the library's list comparison hands memcmp a null pointer for two
        // empty lists, which the undefined-behaviour checker stops at.
        const auto bits = [](const QList<bool>& l) { return std::vector<bool>(l.begin(), l.end()); };
        EXPECT_EQ(bits(heard.deletes), bits(v.heard));
        EXPECT_EQ(bits(heard.copies), bits(v.heard));
    }
    EXPECT_EQ(posted.last().parameters, (QJsonObject{{"name", "副本"}, {"planId", "5"}}));
    // Neither request below may go out: the first plan has no id and the copy has no name.
    // Comparing the count with the one taken here shows that nothing was posted.
    const qsizetype sent = posted.size();
    handler.requestDeleteMyStrategyData(QVStrataryMyPlanModel());
    handler.requestCopyMyStrategyDataWithPlanName(QString(), QStringLiteral("5"));
    EXPECT_EQ(posted.size(), sent);
}

TEST_F(StrategyReqHandlerTest, AnswersAreMatchedByOwnerAndSuffix)
{
    StockPickerQueryListResponse picked;
    picked.add_stockcode("00700.HK");
    deliver(QVStrategyReqHandler::kStockPickerType, picked, ownId());
    QVStrategyReqHandler other;
    // The type and payload equal those of the answer before; the request id alone marks it as
    // another handler's. Without that check two open handlers would show each other's results.
    deliver(QVStrategyReqHandler::kStockPickerType, picked, CommonTools::generalRequestID(&other));
    deliver(QVStrategyReqHandler::kStockPickerType, picked, ownId(), 30001); // an error answer is dropped
    EXPECT_EQ(heard.picks, QList<QStringList>{QStringList{"00700.HK"}});

    // Option chain answers: the expiry-list suffix and the refresh suffix are told apart by text.
    HqOptionChainBaseFrameUsResponseV2 chain;
    deliver(QVStrategyReqHandler::kOptionListType, chain, ownId(QStringLiteral("Expire")));
    deliver(QVStrategyReqHandler::kOptionListType, chain, ownId());
    deliver(QVStrategyReqHandler::kOptionListType, chain, ownId(QStringLiteral("refresh")));
    // The flag is true for the Expire suffix alone; a refresh answer is reported like one without
    // a suffix.
    EXPECT_EQ(heard.optionLists, (QList<bool>{true, false, false}));
    HqListOptionChainDataUsResponse detail;
    detail.add_data()->set_securitycode("AAPL260116C200000");
    deliver(QVStrategyReqHandler::kOptionDetailType, detail, ownId(), 1); // passed on whatever its code
    // The 1 is the single row added above, not the response code, which happens to be 1 too.
    EXPECT_EQ(heard.optionDetails, QList<int>{1});
    HqOptionProfitLossParamResponse profit;
    deliver(QVStrategyReqHandler::kOptionProfitType, profit, ownId(QStringLiteral("refresh")));
    deliver(QVStrategyReqHandler::kOptionProfitType, profit, ownId(QStringLiteral("Expire")));
    deliver(QVStrategyReqHandler::kOptionProfitType, profit, ownId(), 5);
    // Three answers went in and two were heard: the one with code 5 is dropped, unlike the option
    // detail answer above. Here the flag follows the refresh suffix, so Expire gives false.
    EXPECT_EQ(heard.profits, (QList<bool>{true, false}));
    EXPECT_EQ(QVStrategyReqHandler::suffixOfRequestId(QStringLiteral("0x1_2_3__Expire")), u"Expire");
    // A suffix the handler does not know yields an empty text instead of being passed through.
    EXPECT_EQ(QVStrategyReqHandler::suffixOfRequestId(QStringLiteral("0x1_2_3__other")), u"");
}

TEST_F(StrategyReqHandlerTest, CodesTextsAreJsonWhateverTheCodesHold)
{
    // The second code holds a quote and a backslash, which would end or corrupt a JSON string
    // joined together without escaping. Parsing the result back proves the code survives
    // unchanged.
    const QList<QVStockItem> two{QVStockItem(QStringLiteral("12345.HK"), QStringLiteral("a"), QStringLiteral("10004")),
                                 QVStockItem(QStringLiteral("A\"B\\C"), QStringLiteral("b"), QStringLiteral("10004"))};
    const QJsonDocument a = QJsonDocument::fromJson(QVStrategyReqHandler::codesTextA(two).toUtf8());
    ASSERT_TRUE(a.isArray());
    ASSERT_EQ(a.array().size(), 2);
    EXPECT_EQ(a.array()[1].toObject().value(u"securityCode").toString(), u"A\"B\\C");
    EXPECT_EQ(a.array()[1].toObject().value(u"dataType").toString(), u"10004");
    EXPECT_FALSE(QVStrategyReqHandler::codesTextA(two).endsWith(u",]"));
    // Each object names the code first and its data type second, without blanks.
    EXPECT_EQ(QVStrategyReqHandler::codesTextA({two[0]}), u"[{\"securityCode\":\"12345.HK\",\"dataType\":\"10004\"}]");
    EXPECT_EQ(QVStrategyReqHandler::codesTextA(two).count(u"},{"), 1);
    const QJsonDocument b = QJsonDocument::fromJson(QVStrategyReqHandler::codesTextB(two).toUtf8());
    EXPECT_EQ(b.array()[1].toObject().keys(), QStringList{"securityCode"});
    // No codes still give a valid, empty JSON array rather than an empty text.
    EXPECT_EQ(QVStrategyReqHandler::codesTextA({}), u"[]");
}

TEST(StrategyPlanConditions, WarrantPlansBecomeScreeningConditions)
{
    auto stock = std::make_shared<QVStockModel>();
    stock->setSecurityCode(QStringLiteral("00700.HK"));
    stock->setDataType(QStringLiteral("10000"));
    stock->setName(QStringLiteral("腾讯控股"));
    // The plan stores just the code of its underlying stock, so the conversion needs the stock to
    // be known to the shared data centre beforehand.
    QVDataCenter::shareInstance().setStock(stock, QStringLiteral("00700.HK"));
    const QJsonObject dict = QJsonDocument::fromJson(R"({"ZG": "00700.HK", "WT": ["1", "3"], "FXR": ["ALL"],
        "ZT": "3", "CJL": [1, 5], "ZXJ": ["", ""], "DQR": "4", "SSRQ": "1", "ZGNAME": "腾讯"})").object();
    // Filled with old values so that the check below proves the item is overwritten, not merely
    // left alone.
    QVStockItem under(QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("1"));
    const QList<HqPickerConditionVo> list = QVStrategyReqHandler::warrantFiltrateWithModel(dict, &under);
    EXPECT_EQ(under.securityCode(), u"00700.HK");
    // The hash makes lookups by key easy but loses the order, so the rule that warrantTypeList
    // comes first is checked on the list itself.
    QHash<QString, HqPickerConditionVo> byKey;
    for (const auto& c : list)
        byKey.insert(QString::fromStdString(c.key()), c);
    EXPECT_EQ(list.first().key(), "warrantTypeList");
    EXPECT_EQ(byKey.value("warrantTypeList").value_size(), 2);
    // A choice of "ALL" restricts nothing, so it produces no condition instead of one that holds
    // "ALL".
    EXPECT_FALSE(byKey.contains("issuers"));
    EXPECT_EQ(byKey.value("securityStatus").value(0), "5");
    EXPECT_EQ(byKey.value("volume").minval(), "1");
    EXPECT_EQ(byKey.value("volume").maxval(), "5");
    // The bounds stay as the user's figures, turned from numbers to text, and the scale travels
    // beside them: 1 to 5 with unit 10000 stands for 10,000 to 50,000.
    EXPECT_EQ(byKey.value("volume").unitval(), "10000");
    // A range whose two bounds are blank still yields its condition; blank bounds are not treated
    // like "ALL".
    EXPECT_TRUE(byKey.contains("lastPrice"));
    EXPECT_EQ(byKey.value("dueDate").pickfieldtype(), "6");
    EXPECT_TRUE(byKey.contains("listingDate"));
    EXPECT_FALSE(byKey.contains("ZGNAME"));

    QVStockItem none;
    QVStrategyReqHandler::warrantFiltrateWithModel(QJsonObject{{"ZG", "NOPE"}}, &none);
    // A code the data centre does not know leaves the item empty.
    EXPECT_TRUE(none.securityCode().isEmpty());
    // The data centre is shared by the whole process, so the stock installed above would otherwise
    // leak into later tests. The checks here are all EXPECT, which do not return early, so this
    // line is reached even when one fails.
    QVDataCenter::resetForTesting();
}

TEST(StrategyPlanConditions, PickerAndOptionPlans)
{
    // Empty conditions give no value at all, so a caller has to test the result before using it.
    EXPECT_FALSE(QVStrategyReqHandler::pickerFiltrateWithModel({}).has_value());
    const auto params = QVStrategyReqHandler::pickerFiltrateWithModel(QJsonDocument::fromJson(
        R"({"exchangeCode": 3, "indexCode": "HSI.HK", "industryCode": ["BK1", "BK2"], "totalMarketCap": ["1", "2"],
            "volume": ["3", "4"], "PE": ["5"], "roe": ["6", "7"]})").object());
    ASSERT_TRUE(params.has_value());
    QHash<QString, PickerConditionParam> byKey;
    for (const auto& p : *params)
        byKey.insert(QString::fromStdString(p.key()), p);
    // A single number is turned into a one-element list of texts, the same form the arrays take.
    EXPECT_EQ(byKey.value("exchangeCode").value(0), "3");
    EXPECT_EQ(byKey.value("industryCode").value_size(), 2);
    // The unit depends on the key: "1" to "2" here means 100 million to 200 million, while volume
    // counts in units of 10,000.
    EXPECT_EQ(byKey.value("totalMarketCap").unitval(), "100000000");
    EXPECT_EQ(byKey.value("volume").unitval(), "10000");
    EXPECT_FALSE(byKey.contains("PE")); // a range needs two elements
    EXPECT_EQ(byKey.value("roe").maxval(), "7");

    QVStrataryMyPlanModel plan;
    plan.setPickType(8);
    // Here the option settings sit under stockSetting, whereas the plan in the list test had them
    // at the top level; getItemFromPlanModel reads both shapes.
    plan.setConditionDict(QJsonObject{{"stockSetting", QJsonObject{{"usListType", "1"}, {"callType", "1"}, {"priceType", "9"},
                                                                   {"usOptionDQR", "2026-01-16"}, {"strikeCount", "10"}}}});
    const auto s = QVStrategyReqHandler::getItemFromPlanModel(plan);
    EXPECT_EQ(s.listType, 1u);
    EXPECT_EQ(s.callType, 1u);
    // The stored "9" comes out as 2, as the call type "7" did in the list test.
    EXPECT_EQ(s.priceType, 2u);
    EXPECT_EQ(s.dueDateStr, u"2026-01-16");
    EXPECT_EQ(s.strikeCountStr, u"10");
    // These conditions name no underlying stock, so the item stays unset and callers must check it
    // before use.
    EXPECT_FALSE(s.item);
}
