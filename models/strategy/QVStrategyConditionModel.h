#pragma once

#include "core/common/QVDropDownMenuItem.h"
#include "models/section/QVSectionListCellModel.h"

#include <QList>
#include <QString>

#include <memory>

// One screening condition of the stock picker and the other screeners: what it is (key, kind,
// name, tip, unit, number format, choices) and what the user set (bounds, chosen items, the
// cycle of a technical condition). Screens hold models through shared pointers: the editors
// change them in place and the query builder and the plan conversion read them.
class QVStrategyConditionModel : public QVSectionListCellModel {
public:
    using Items = QList<QVDropDownMenuItem>;

    // Condition kinds.
    enum Type : uint { SingleChoice = 0, TwoLevelChoice = 1, MultiChoice = 2, NumberRange = 3, DateRange = 4 };

    QVStrategyConditionModel() = default;
    // Name-based form (the warrant and new-stock screeners): kind 0, checked.
    QVStrategyConditionModel(const QString& name, bool canInputMinus, const QString& identifier,
                             const QString& unitStr, const QString& tipText, qint64 decimalDigits);
    // Id-based forms (the picker's catalogue): row height 30, name and tip never null, checked.
    QVStrategyConditionModel(const QString& conditionId, uint type, const QString& name, const QString& tip,
                             const Items& items);
    // digits: the decimals as text; an empty text gives 3.
    QVStrategyConditionModel(const QString& conditionId, uint type, const QString& name, const QString& tip,
                             bool canInputMinus, const QString& digits);

    static std::shared_ptr<QVStrategyConditionModel> modelWithName(const QString& name, bool canInputMinus,
                                                                  const QString& identifier, const QString& unitStr,
                                                                  const QString& tipText, qint64 decimalDigits = 3);
    static std::shared_ptr<QVStrategyConditionModel> modelWithID(const QString& conditionId, uint type,
                                                                const QString& name, const QString& tip,
                                                                const Items& items);
    static std::shared_ptr<QVStrategyConditionModel> modelWithID(const QString& conditionId, uint type,
                                                                const QString& name, const QString& tip,
                                                                bool canInputMinus, const QString& digits);

    // Ranges and date ranges follow their bounds (a non-empty bound); other kinds the stored flag.
    bool hasChanged() const;

    // A new model with the definition, bounds and selections (the item lists shared); no cycle,
    // row height 0, cleared flag.
    std::shared_ptr<QVStrategyConditionModel> copy() const;

    uint conditionType() const { return m_conditionType; }
    void setConditionType(uint v) { m_conditionType = v; }
    const QString& name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    const QString& conditionId() const { return m_conditionId; }
    void setConditionId(const QString& v) { m_conditionId = v; }
    bool checked() const { return m_checked; }
    void setChecked(bool v) { m_checked = v; }
    const QString& unitString() const { return m_unitString; }
    void setUnitString(const QString& v) { m_unitString = v; }
    bool canInputMinus() const { return m_canInputMinus; }
    void setCanInputMinus(bool v) { m_canInputMinus = v; }
    const QString& minStr() const { return m_minStr; }
    void setMinStr(const QString& v) { m_minStr = v; }
    const QString& maxStr() const { return m_maxStr; }
    void setMaxStr(const QString& v) { m_maxStr = v; }
    const QString& tipText() const { return m_tipText; }
    void setTipText(const QString& v) { m_tipText = v; }
    qint64 decimalDigits() const { return m_decimalDigits; }
    void setDecimalDigits(qint64 v) { m_decimalDigits = v; }
    const Items& conditionItems() const { return m_conditionItems; }
    void setConditionItems(const Items& v) { m_conditionItems = v; }
    const Items& selectArr() const { return m_selectArr; }
    void setSelectArr(const Items& v) { m_selectArr = v; }
    const Items& selectSecondArr() const { return m_selectSecondArr; }
    void setSelectSecondArr(const Items& v) { m_selectSecondArr = v; }
    const QString& tempStr() const { return m_tempStr; }
    void setTempStr(const QString& v) { m_tempStr = v; }

private:
    uint m_conditionType = 0;
    QString m_name;
    QString m_conditionId;
    bool m_checked = false;
    QString m_unitString;
    bool m_canInputMinus = false;
    QString m_minStr;
    QString m_maxStr;
    QString m_tipText;
    qint64 m_decimalDigits = 0;
    Items m_conditionItems;
    Items m_selectArr;
    Items m_selectSecondArr;
    QString m_tempStr;
};

using QVStrategyConditionModelPtr = std::shared_ptr<QVStrategyConditionModel>;
using QVStrategyConditionModels = QList<QVStrategyConditionModelPtr>;

// One cycle tab of the picker's technical section: its title, cycle id and one condition model
// per technical condition; changedModels is the section's working list of chosen conditions.
class QVStockPickerTechniqueTabModel {
public:
    static std::shared_ptr<QVStockPickerTechniqueTabModel> tabModelWithTitle(const QString& title,
                                                                            const QString& tabId);

    const QString& tabTitle() const { return m_tabTitle; }
    void setTabTitle(const QString& v) { m_tabTitle = v; }
    const QString& tabId() const { return m_tabId; }
    void setTabId(const QString& v) { m_tabId = v; }
    const QVStrategyConditionModels& menuModels() const { return m_menuModels; }
    void setMenuModels(const QVStrategyConditionModels& v) { m_menuModels = v; }
    // Never absent: the same (initially empty) list on every read.
    QVStrategyConditionModels& changedModels() { return m_changedModels; }
    const QVStrategyConditionModels& changedModels() const { return m_changedModels; }
    void setChangedModels(const QVStrategyConditionModels& v) { m_changedModels = v; }

private:
    QString m_tabTitle;
    QString m_tabId;
    QVStrategyConditionModels m_menuModels;
    QVStrategyConditionModels m_changedModels;
};

using QVStockPickerTechniqueTabModelPtr = std::shared_ptr<QVStockPickerTechniqueTabModel>;

// The row model of the technical section: its cycle tabs in display order.
class QVStockPickerTechniqueCellModel : public QVSectionListCellModel {
public:
    const QList<QVStockPickerTechniqueTabModelPtr>& tabModels() const { return m_tabModels; }
    void setTabModels(const QList<QVStockPickerTechniqueTabModelPtr>& v) { m_tabModels = v; }

private:
    QList<QVStockPickerTechniqueTabModelPtr> m_tabModels;
};
