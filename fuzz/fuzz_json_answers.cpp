// Fuzz target: the login, member and trade JSON answers of the HTTPS API.
//
// The first input byte picks which answer the rest (JSON text) is read as:
//   0  "/passport/login": the verdict, then the member object into the session
//   1  member answers: entitlements ("/hqPermission/aggregation", "/keypoint/query"), the white
//      list check, the region list, the "ro" status block, the page-jump reply and the overnight
//      agreement query
//   2  trade account answers: every account record read from "data" (an object, or each element
//      of an array), and a holdings answer through the account summary and the positions list
//   3  today's order and deal lists of a trade market
//   4  the history order and deal lists (one page, then an incremental page)
//   5  the order confirmation's price pre-check "ro" and the borrow rate
#include "fuzz/FuzzSupport.h"
#include "data/login/QVLoginAnswer.h"
#include "data/member/QVRegionObj.h"
#include "data/session/UserModel.h"
#include "net/http/RequestErrorDataModel.h"
#include "net/http/WebJumpTools.h"
#include "trade/model/accounts/QVAccountInfoViewModel.h"
#include "trade/model/accounts/QVAccountsListModel.h"
#include "models/trade/accounts/QVAssetInfoModel.h"
#include "models/trade/rules/QVDealCommon.h"
#include "models/trade/accounts/QVHoldListModel.h"
#include "trade/model/accounts/QVPositionColumns.h"
#include "models/trade/accounts/QVPositionModel.h"
#include "trade/model/accounts/QVPositionReminders.h"
#include "models/trade/accounts/QVRiskControlModel.h"
#include "models/trade/accounts/QVTradeModel.h"
#include "models/trade/accounts/QVTradeQuotesModel.h"
#include "trade/model/confirm/QVDealConfirmSheet.h"
#include "trade/model/gates/QVOrderGateRules.h"
#include "trade/model/orders/HistoryOrderData.h"
#include "trade/model/orders/OrderListData.h"
#include "trade/model/orders/OrderRowRecords.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A holdings answer through the account summary and the positions list of its market: the rows,
// figures and derived texts of every row, and the margin-ratio flags read from the same object's
// "data" list.
// The positions list's cell texts, sorting and reminders over the rows an answer gave.
void positionTexts(const QList<QVPositionModel>& rows, int tradeType)
{
    const qv::positions::CellContext ctx{tradeType, true, true, QStringLiteral("100000")};
    QList<qv::positions::Column> columns = qv::positions::defaultColumns(tradeType) + qv::positions::defaultColumns(3);
    columns.append({QStringLiteral("positionPL"), {}, 0});
    columns.append({QStringLiteral("positionPLHKD"), {}, 0});
    for (const QVPositionModel& r : rows)
        for (const qv::positions::Column& c : std::as_const(columns))
            if (qv::positions::cell(r, c.identifier, ctx).text.isEmpty())
                __builtin_trap(); // a catalogue column always shows something ("--" at least)
    for (const qv::positions::Column& c : std::as_const(columns))
        if (qv::positions::sortRows(rows, c.identifier, QStringLiteral("ASC"), tradeType).size() != rows.size())
            __builtin_trap(); // sorting keeps every row
    qv::reminders::ExpiryContext expiry;
    expiry.tradeType = tradeType;
    expiry.reminderDays = 3;
    expiry.usDays = expiry.hkDays = {QStringLiteral("20260114"), QStringLiteral("2026/01/15"), QStringLiteral("20260116")};
    (void)qv::reminders::currentStockHasArriveEndTime(rows, expiry, true, true);
    (void)qv::reminders::optionTradeDateEndTime(rows, {}, QStringLiteral("2026/01/16 10:00:00"));
    QStringList codes;
    (void)qv::reminders::hsgtFlagPopTip(codes, rows);
    qv::reminders::judgeCurrentPositionRemove(codes, rows);
}

void accountFigures(const QJsonObject& o)
{
    const auto model = std::make_shared<QVTradeModel>(QVTradeModel::modelWithJSON(o));
    for (int tradeType : {0, 1, 2}) {
        QVAccountInfoViewModel summary;
        summary.requests() = {};
        summary.environment().allowShowData = [](int) { return true; };
        summary.environment().isMarginAccount = [](int) { return true; };
        summary.environment().color = [](const QString&) { return QColor(); };
        summary.setTradeType(tradeType);
        model->setExchangeType(QVDealCommon::getTradeExchangeType(tradeType));
        summary.refreshAccountListInfo(model);
        QVAccountsListModel list(tradeType, tradeType, false);
        std::function<void(bool, const QJsonArray&)> ratios;
        list.requests() = {};
        list.requests().marginRatios = [&](const QString&, std::function<void(bool, const QJsonArray&)> done) { ratios = done; };
        list.environment().allowShowData = [](int) { return true; };
        list.refreshAccountListInfo(model);
        if (ratios)
            ratios(true, o.value(u"data").toArray());
        positionTexts(list.chiCangInfo(), tradeType);
    }
}

void accountRecords(const QJsonObject& o)
{
    accountFigures(o);
    (void)QVTradeModel::modelWithJSON(o);
    (void)QVRiskControlModel::modelWithJSON(o);
    (void)QVTradeQuotesModel::modelWithJSON(o);
    (void)QVPositionModel::modelWithJSON(o);
    (void)QVHoldListModel::modelWithJSON(o);
    (void)QVAssetInfoModel::modelWithJSON(o);
}

QJsonValue dataOf(const QJsonValue& whole)
{
    return whole.isObject() && whole.toObject().contains(u"data") ? whole.toObject().value(u"data") : whole;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const QJsonDocument doc = QJsonDocument::fromJson(qvfuzz::bytes(data + 1, size - 1));
    if (doc.isNull())
        return 0;
    const QJsonValue whole = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    const QJsonObject object = doc.object();

    switch (data[0] % 6) {
    case 0: {
        const qv::LoginAnswer answer = qv::LoginAnswer::evaluate(whole);
        if (answer.kind == qv::LoginAnswer::Kind::Success && (answer.sid.isEmpty() || answer.member.isEmpty()))
            __builtin_trap(); // a session starts only with a member and a session id
        if (answer.kind == qv::LoginAnswer::Kind::Refused && answer.message.isEmpty())
            __builtin_trap(); // a refusal always has a text to show
        UserModel& user = UserModel::currentUser();
        user.refreshUserModel(answer.kind == qv::LoginAnswer::Kind::Success ? QJsonValue(answer.member)
                                                                              : object.value(u"data"));
        (void)user.canReadLv2();
        (void)user.marketPermission().hqPermissions();
        (void)qv::loginJsonText(object.value(u"respCode"));
        break;
    }
    case 1: {
        UserModel& user = UserModel::currentUser();
        QVMarketPermission& permission = user.marketPermission();
        const QVMarketPermission before = permission;
        permission.applyAggregationAnswer(whole);
        permission.applyKeypointAnswer(whole);
        (void)QVMarketPermission::changeMask(before, permission);
        user.whiteList().applyCheckBatchAnswer(whole);
        (void)user.whiteList().supportStockpicker();
        for (const QVRegionObj& region : QVRegionObj::regionsFromAnswer(object)) {
            (void)region.menuTitle();
            for (int language = 0; language < 3; ++language)
                (void)region.subtitle(language);
        }
        const RequestErrorDataModel ro(object.value(u"ro").toObject());
        (void)ro.respMsg();
        const bool success = WebJumpTools::isSuccessReply(object);
        const QString fallback = QStringLiteral("https://example.invalid/fallback");
        if (WebJumpTools::addressForReply(object, success, fallback).isEmpty())
            __builtin_trap(); // a jump always leads somewhere
        const auto verdict = QVOvernightAgreementRules::judgeAnswer(true, whole);
        if (verdict.verdict == QVOvernightAgreementRules::Verdict::Go && !whole.isObject())
            __builtin_trap(); // only an answer object lets the order go on
        break;
    }
    case 2: {
        const QJsonValue d = dataOf(whole);
        if (d.isObject())
            accountRecords(d.toObject());
        for (const QJsonValue& v : d.toArray())
            accountRecords(v.toObject());
        break;
    }
    case 3: {
        for (qint64 tradeType : {1, 2, 3}) {
            qv::OrderListData list(tradeType);
            list.setGate([](qint64) { return true; });
            list.setNameLookup([](const QString& code) { return code; });
            list.setHttpSend([](const QString&, const QVariantMap&, std::function<void(const QJsonObject&)>) {});
            list.handleEnturstListData(object);
            list.handleDeliverListData(object);
            for (int f = 0; f < 3; ++f)
                list.setFilter(qv::OrderListData::Filter(f));
            (void)list.clickOrderHeader(QStringLiteral("entrustTime"));
            (void)list.clickDealHeader(QStringLiteral("businessTime"));
            if (list.hasBeenDeal().size() + list.waitDeal().size() > list.entrustList().size() + list.deliverList().size())
                __builtin_trap(); // the filters only pick rows of the lists
        }
        for (const QJsonValue& v : dataOf(whole).toArray()) {
            const QJsonObject row = v.toObject();
            (void)qv::orderrows::rowFromJson(row);
            bool any = false;
            (void)qv::orderrows::fareFromList(row.value(u"fareList").toArray(), &any);
        }
        break;
    }
    case 4: {
        qv::HistoryOrderData history(1 + data[0] / 6 % 3, QDate(2026, 1, 5));
        history.setGate([](qint64) { return true; });
        history.setHttpSend([](const QString&, const QVariantMap&, std::function<void(const QJsonObject&)>) {});
        history.handleEntrustAnswer(object, false);
        history.handleEntrustAnswer(object, true);
        history.handleDeliverAnswer(object);
        break;
    }
    default: {
        QVDealConfirmSheet sheet;
        (void)sheet.applyPreCheckAnswer(object.value(u"ro").isObject() ? object.value(u"ro").toObject() : object);
        sheet.applyShortSaleRate(dataOf(whole));
        break;
    }
    }
    return 0;
}
