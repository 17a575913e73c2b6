#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One screening plan kept in the member's account: its server id, kind (pickType 1 warrants,
// 2 Hong Kong stocks, 3 US stocks, 6 A-shares, 8 US options), name, conditions and position.
// A plain record; the strategy request handler makes one per record of the plan list.
class QVStrataryMyPlanModel {
public:
    // A record of the plan list ({"id", "name", "pickType", "pickIndexInfo" as JSON text}). The
    // conditions are the decoded "pickIndexInfo", its "stockSetting" member for the stock-picker
    // kinds; none when the text is missing, not a text, empty or not a JSON object.
    static QVStrataryMyPlanModel fromRecord(const QJsonObject& record);
    static bool isStockPickerType(qint64 pickType) { return pickType == 2 || pickType == 3 || pickType == 6; }

    const QString& planID() const { return m_planID; }
    void setPlanID(const QString& v) { m_planID = v; }
    qint64 pickType() const { return m_pickType; }
    void setPickType(qint64 v) { m_pickType = v; }
    const QString& name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    const std::optional<QJsonObject>& conditionDict() const { return m_conditionDict; }
    void setConditionDict(const std::optional<QJsonObject>& v) { m_conditionDict = v; }
    qint64 orderNum() const { return m_orderNum; }
    void setOrderNum(qint64 v) { m_orderNum = v; }

private:
    QString m_planID;
    qint64 m_pickType = 0;
    QString m_name;
    std::optional<QJsonObject> m_conditionDict;
    qint64 m_orderNum = 0;
};
