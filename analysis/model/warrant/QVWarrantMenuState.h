#pragma once

#include "models/strategy/QVStrategyConditionModel.h"
#include "models/strategy/QVStrategyShareInfo.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class HqPickerConditionVo;

// The warrant screener's condition menu without its widgets: four choice filters (status,
// issuers, expiry, listing date) and seventeen range rows, which of the rows apply to the warrant
// kinds chosen in the page's header, and the three forms the screener uses: the screening
// conditions of request 10056, the 24-key plan record stored in the cloud, and the menu restored
// from such a record. The menu view mirrors this state in its widgets. Main thread only.
class QVWarrantMenuState {
public:
    // One choice filter: its catalogue row, the chosen items and the default.
    struct Choice {
        QVStrategyWarrantBaseRow row;
        int defaultIndex = 0;
        QList<int> selected; // indexes into row.items; one for a single choice
        bool isMulti() const { return row.isMulti; }
        // The ids of the chosen items (empty ids left out).
        QStringList selectedIds() const;
        // A multi-select filter whose choice is anything but its default: not "全部" alone,
        // not nothing and not every item ticked.
        bool differsFromDefault() const;
        QString selectedId() const; // single choice: the chosen item's id
    };

    QVWarrantMenuState();

    // The catalogue in its order.
    static inline const QStringList kChoiceKeys{QStringLiteral("securityStatus"), QStringLiteral("issuers"),
                                                QStringLiteral("dueDate"), QStringLiteral("listingDate")};

    QList<Choice>& choices() { return m_choices; }
    const QList<Choice>& choices() const { return m_choices; }
    Choice* choice(const QString& key);
    const QVStrategyConditionModels& rows() const { return m_rows; }
    QVStrategyConditionModelPtr row(const QString& conditionId) const;

    // Chooses items of a filter (indexes out of range are dropped); false when nothing changed.
    bool select(const QString& key, const QList<int>& indexes);
    // Rebuilds the issuer items: "全部" then the issuers (names without line breaks); the
    // choice goes back to "全部".
    void reloadIssuers(const QList<QVDropDownMenuItem>& issuers);

    // Which range rows apply: call/put on, bull/bear on, inline on. Disabled rows lose their
    // bounds. Returns the enabled rows' ids in catalogue order (the Tab order).
    QStringList configWithTypes(bool hasBS, bool hasCB, bool hasInside);
    const QStringList& enabledRowIds() const { return m_enabled; }
    bool isEnabled(const QString& conditionId) const { return m_enabled.contains(conditionId); }
    // Tab from the enabled row with tag t (1-based position among the enabled rows): the index
    // of the row to focus among the enabled rows, or -1 before any enablement.
    int nextFocusPosition(int tag) const;

    // The conditions of request 10056 (the page adds its kinds): the four filters always, then
    // every enabled row, bounded or not.
    QList<HqPickerConditionVo> warrantConditions() const;
    // The plan record (24 keys) of an underlying and the chosen kind codes.
    QJsonObject packagePlan(const QString& securityCode, const QString& name, const QStringList& warrantTypes) const;
    // Restores the filters and rows from a plan record ("ZG", "ZGNAME" and "WT" are the page's).
    void applyPlan(const QJsonObject& plan);
    // Chooses the status of a plan code ("0" all ... "4" to be listed); unknown codes change nothing.
    void configStatus(const QString& code);
    // Fills one range row; unknown or empty keys are ignored.
    void setRowBounds(const QString& conditionId, const QString& minText, const QString& maxText);
    // Every filter at its default, every row empty.
    void reset();

    // The plan-record code of each range row, in catalogue order.
    static QString planKeyOf(const QString& conditionId) { return QVStrategyShareInfo::warrantPlanKeyForConditionId(conditionId); }

private:
    QList<Choice> m_choices;
    QVStrategyConditionModels m_rows;
    QStringList m_enabled;
};
