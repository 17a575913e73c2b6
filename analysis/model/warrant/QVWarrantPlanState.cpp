/*
 * Tracks whether a plan is being named, the typed name and the plan under edit, and builds the
 * save request from them. saveClicked first opens the editor, then yields the name to save;
 * saveRequest has to be built before saveAnswered reports success, since that forgets the edited
 * plan and with it the id.
 */
#include "analysis/model/warrant/QVWarrantPlanState.h"

#include "proto/member_settings.pb.h"

#include <QJsonDocument>

std::optional<QString> QVWarrantPlanState::saveClicked(bool commit)
{
    if (commit && !m_name.isEmpty())
        return m_name;
    m_naming = true;
    return std::nullopt;
}

void QVWarrantPlanState::nameChanged(const QString& text)
{
    m_name = text;
}

void QVWarrantPlanState::closeEditor()
{
    m_naming = false;
    m_name.clear();
}

void QVWarrantPlanState::cancel()
{
    closeEditor();
    m_editPlan.reset();
}

void QVWarrantPlanState::resetClicked()
{
    m_editPlan.reset();
}

std::optional<bool> QVWarrantPlanState::saveAnswered(int responseCode)
{
    if (responseCode != 0)
        return std::nullopt;
    // Read before the reset below, which would make the result false every time.
    const bool edited = m_editPlan.has_value();
    closeEditor();
    m_editPlan.reset();
    return edited;
}

void QVWarrantPlanState::loadPlan(const QVStrataryMyPlanModel& plan, bool commit)
{
    m_editPlan = plan;
    // The field is empty whenever the page was away, so the save button opens the editor.
    saveClicked(commit);
    // Set again because saveClicked leaves the naming state untouched when commit is true and a
    // name is present.
    m_naming = true;
    m_name = plan.name();
}

QString QVWarrantPlanState::recordText(const QJsonObject& record)
{
    // A JSON writer's compact form: no blank between tokens, every value exactly as it is.
    return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

MemberStockPickPlanSetRequest QVWarrantPlanState::saveRequest(const QString& name, const QJsonObject& record) const
{
    MemberStockPickPlanSetRequest req;
    // Without an edited plan the id stays unset.
    if (m_editPlan && !m_editPlan->planID().isEmpty())
        req.set_id(m_editPlan->planID().toStdString());
    req.set_name(name.toStdString());
    req.set_pickindexinfo(recordText(record).toStdString());
    req.set_picktype("1");
    return req;
}
