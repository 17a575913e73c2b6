// Fuzz target: saved screening plans as the plan list returns them.
//
// The input is the JSON answer of the plan list ({"ro", "data": [records]}) or a single record;
// each record becomes a plan model, whose conditions are then read as the stock picker's models
// (and written back as a plan and summarised), as warrant screening conditions, as picker
// conditions and as option-chain settings. What is written back must be a plan dictionary that
// reads back as one.
#include "fuzz/FuzzSupport.h"
#include "data/security/QVStockItem.h"
#include "proto/screener.pb.h"
#include "strategy/model/QVStrataryMyPlanModel.h"
#include "strategy/model/QVStrategyReqHandler.h"
#include "strategy/model/QVStrategyShareInfo.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    const QJsonDocument doc = QJsonDocument::fromJson(qvfuzz::bytes(data, size));
    if (!doc.isObject())
        return 0;
    const QJsonObject root = doc.object();
    if (root.value(u"data").isArray()) {
        for (const QJsonValue& record : root.value(u"data").toArray())
            exercise(QVStrataryMyPlanModel::fromRecord(record.toObject()));
        return 0;
    }
    exercise(QVStrataryMyPlanModel::fromRecord(root));
    return 0;
}
