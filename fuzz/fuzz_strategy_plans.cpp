// Fuzz target: saved screening plans as the plan list returns them.
//
// The input is the JSON answer of the plan list ({"ro", "data": [records]}) or a single record;
// each record becomes a plan model, whose conditions are then read as the stock picker's models
// (and written back as a plan and summarised), as warrant screening conditions, as picker
// conditions and as option-chain settings. What is written back must be a plan dictionary that
// reads back as one.
//
// The same object is also read as the option screener's stored condition record (the per-account
// preference of view mode, option side, moneyness, expiry, strike count and recent underlyings):
// its three conditions stay within their choices, the history keeps at most 8 usable entries, a
// new underlying goes first, the history written into the record reads back the same, and the
// plan an option screen saves carries its conditions as JSON text that reads back unchanged.
#include "fuzz/FuzzSupport.h"
#include "analysis/model/options/screener/QVUsOptionScreenerState.h"
#include "proto/member_settings.pb.h"
#include "data/security/QVStockItem.h"
#include "proto/screener.pb.h"
#include "models/strategy/QVStrataryMyPlanModel.h"
#include "models/strategy/QVStrategyReqHandler.h"
#include "models/strategy/QVStrategyShareInfo.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

void exercise(const QVStrataryMyPlanModel& plan)
{
    const QJsonObject dict = plan.conditionDict().value_or(QJsonObject());
    const QVStrategyConditionModels models = QVStrategyShareInfo::convertMyPlanModelToStockPickerConditions(plan);
    const qint64 market = QVStrategyShareInfo::marketForPickType(plan.pickType());
    auto tab = QVStockPickerTechniqueTabModel::tabModelWithTitle(QStringLiteral("日K"), QStringLiteral("2"));
    for (const auto& m : models)
        if (QVStrategyShareInfo::isTechniqueCondition(m->conditionId()))
            tab->changedModels().append(m);
    const QJsonObject saved = QVStrategyShareInfo::getSaveStockPickerPlanWithMarketType(market, models, {tab});
    const QByteArray text = QJsonDocument(saved).toJson(QJsonDocument::Compact);
    if (!QJsonDocument::fromJson(text).isObject() || !saved.value(u"stockSetting").isObject())
        std::abort(); // a plan written is a dictionary with its conditions
    (void)QVStrategyShareInfo::getStockRequestParamsWithConditions(models);
    (void)QVStrategyShareInfo::getMyStrategyBaseStringWithDict(dict, qint64(market));
    QVStockItem underlying;
    (void)QVStrategyReqHandler::warrantFiltrateWithModel(dict, &underlying);
    (void)QVStrategyReqHandler::pickerFiltrateWithModel(dict);
    (void)QVStrategyReqHandler::getItemFromPlanModel(plan);
}

QStringList historyCodes(const QVUsOptionScreenerState& state)
{
    QStringList codes;
    for (const QVStockItem& item : state.historyItems()) {
        if (item.securityCode().isEmpty() || item.dataType().isEmpty())
            std::abort(); // only entries that make a usable identity
        codes << item.securityCode();
    }
    if (codes.size() > QVUsOptionScreenerState::kHistoryCapacity)
        std::abort();
    return codes;
}

void optionScreenerRecord(const QJsonObject& stored)
{
    using State = QVUsOptionScreenerState;
    State state;
    state.readConditionsInfo(QVariant(stored.toVariantMap()));
    state.restoreConditionValues();
    state.restoreHistoryItems();
    if (state.listType() > 1 || state.callOrPutType() > 2 || state.priceType() > 2)
        std::abort(); // the record's texts map onto the pickers' choices
    const QStringList before = historyCodes(state);
    const QVStockItem fresh = QVStockItem::itemWithCode(QStringLiteral("QQQ"), QStringLiteral("Q"), QStringLiteral("20000"));
    state.pushItemToHistoryArray(fresh);
    const QStringList after = historyCodes(state);
    if (!before.contains(fresh.securityCode()) && (after.isEmpty() || after.first() != fresh.securityCode()))
        std::abort(); // a new underlying goes first
    state.writeHistoryToRecord();
    State again;
    again.readConditionsInfo(QVariant(state.conditionInfo()));
    again.restoreHistoryItems();
    if (historyCodes(again) != after)
        std::abort(); // the history written reads back the same
    for (const QString& id : {State::kModeTypeKey, State::kTypeKey, State::kPriceTypeKey})
        for (const quint64 index : {quint64(2), quint64(0)})
            (void)state.applyConditionChange(id, index);
    state.setStrikeCount(qint64(state.strikeCount().size()));
    for (const auto& underlying : {std::optional<QVStockItem>(), std::optional<QVStockItem>(fresh)}) {
        const QJsonObject conditions = state.planConditions(underlying);
        const MemberStockPickPlanSetRequest req = State::saveRequest(state.dueDate(), QString(), conditions);
        if (QJsonDocument::fromJson(QByteArray::fromStdString(req.pickindexinfo())).object() != conditions)
            std::abort(); // the saved plan carries the conditions
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    const QJsonDocument doc = QJsonDocument::fromJson(qvfuzz::bytes(data, size));
    if (!doc.isObject())
        return 0;
    const QJsonObject root = doc.object();
    optionScreenerRecord(root);
    if (root.value(u"data").isArray()) {
        for (const QJsonValue& record : root.value(u"data").toArray())
            exercise(QVStrataryMyPlanModel::fromRecord(record.toObject()));
        return 0;
    }
    exercise(QVStrataryMyPlanModel::fromRecord(root));
    return 0;
}
