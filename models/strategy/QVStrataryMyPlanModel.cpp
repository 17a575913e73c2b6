/*
 * Turns one record of the plan list into a plan value, filling id, kind and name first, so that a
 * record with unusable condition text still yields a plan without conditions.
 */
#include "models/strategy/QVStrataryMyPlanModel.h"

#include "core/common/TextNumber.h"

#include <QJsonDocument>

QVStrataryMyPlanModel QVStrataryMyPlanModel::fromRecord(const QJsonObject& record)
{
    QVStrataryMyPlanModel plan;
    plan.setPlanID(qv::jsonScalarText(record.value(u"id")));
    plan.setPickType(qv::textLongLongValue(qv::jsonScalarText(record.value(u"pickType"))));
    plan.setName(record.value(u"name").toString());
    const QJsonValue info = record.value(u"pickIndexInfo");
    if (!info.isString() || info.toString().isEmpty())
        return plan;
    const QJsonDocument doc = QJsonDocument::fromJson(info.toString().toUtf8());
    if (!doc.isObject())
        return plan;
    QJsonObject conditions = doc.object();
    if (isStockPickerType(plan.pickType())) {
        const QJsonValue setting = conditions.value(u"stockSetting");
        // Without an object under "stockSetting", a stock-picker plan gets an empty object; that
        // is a set optional, unlike the early returns, which leave it unset.
        conditions = setting.isObject() ? setting.toObject() : QJsonObject();
    }
    plan.setConditionDict(conditions);
    return plan;
}
