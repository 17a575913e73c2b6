#pragma once

#include "models/strategy/QVStrataryMyPlanModel.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class MemberStockPickPlanSetRequest;

// Saving and loading the warrant screener's plans, without widgets: the action area under the
// condition menu (normal or naming), the plan being edited and the save request (145, pick type
// "1"). The page binds its buttons, its name field and the area's height to this state.
class QVWarrantPlanState {
public:
    static constexpr int kNormalHeight = 51;
    static constexpr int kNamingHeight = 76;

    bool isNaming() const { return m_naming; }
    int actionAreaHeight() const { return m_naming ? kNamingHeight : kNormalHeight; }
    // "重置" in the normal state, "取消" while naming (the untranslated key).
    QString resetTitleKey() const { return m_naming ? QStringLiteral("取消") : QStringLiteral("重置"); }
    bool saveEnabled() const { return !m_naming || !m_name.isEmpty(); }
    const QString& name() const { return m_name; }
    const std::optional<QVStrataryMyPlanModel>& editPlan() const { return m_editPlan; }

    // The save button: with commit and a name, the name to save (the caller sends the request);
    // otherwise the editor opens (naming, save disabled) and nothing is to be sent.
    std::optional<QString> saveClicked(bool commit);
    // The name field changed.
    void nameChanged(const QString& text);
    // The editor closes: the page disappeared, or a save succeeded. The edited plan is kept.
    void closeEditor();
    // "取消": the editor closes and the edited plan is forgotten.
    void cancel();
    // "重置" in the normal state: the edited plan is forgotten.
    void resetClicked();
    // The answer to a save: on success the editor closes and the plan is forgotten; the result
    // tells whether a plan was being edited (the centre's "我的筛选" jump flag). A failure keeps
    // the naming state and the name.
    std::optional<bool> saveAnswered(int responseCode);
    // Loading a plan: edited from now on; the editor opens with its name when commit is false
    // (the page then focuses the field), as the centre's "我的筛选" does.
    void loadPlan(const QVStrataryMyPlanModel& plan, bool commit);

    // The save request of a plan record: the edited plan's id when there is one, the name as
    // typed, pick type "1" and the record as compact JSON text (blanks stay inside values).
    MemberStockPickPlanSetRequest saveRequest(const QString& name, const QJsonObject& record) const;
    // The record as the request carries it.
    static QString recordText(const QJsonObject& record);

private:
    bool m_naming = false;
    QString m_name;
    std::optional<QVStrataryMyPlanModel> m_editPlan;
};
