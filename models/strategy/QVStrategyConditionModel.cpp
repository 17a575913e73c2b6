/*
 * Builds and copies the condition models that the screeners edit through shared pointers, and
 * decides whether a condition counts as changed. The static factories forward to the constructor
 * with the same arguments and differ only in returning a shared pointer. Range kinds take their
 * changed state from their bounds, while the other kinds rely on the flag kept by the base class.
 */
#include "models/strategy/QVStrategyConditionModel.h"

#include "core/common/TextNumber.h"

namespace {
// A null QString and an empty one both answer true to isEmpty(), so either comes out as a non-null
// empty text; other text passes unchanged.
QString nonNullText(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("") : text;
}
} // namespace

// The kind is not set here and keeps its default 0, so a caller that needs a range kind has to
// call setConditionType() before hasChanged() looks at the bounds.
QVStrategyConditionModel::QVStrategyConditionModel(const QString& name, bool canInputMinus, const QString& identifier,
                                                   const QString& unitStr, const QString& tipText,
                                                   qint64 decimalDigits)
    : m_name(name)
    , m_conditionId(identifier)
    , m_checked(true)
    , m_unitString(unitStr)
    , m_canInputMinus(canInputMinus)
    , m_tipText(tipText)
    , m_decimalDigits(decimalDigits)
{
}

QVStrategyConditionModel::QVStrategyConditionModel(const QString& conditionId, uint type, const QString& name,
                                                   const QString& tip, const Items& items)
    : m_conditionType(type)
    , m_name(nonNullText(name))
    , m_conditionId(conditionId)
    , m_checked(true)
    , m_tipText(nonNullText(tip))
    , m_conditionItems(items)
{
    setCellHeight(30.0);
}

// Only an empty digits text falls back to 3 decimals; "2" gives 2.
QVStrategyConditionModel::QVStrategyConditionModel(const QString& conditionId, uint type, const QString& name,
                                                   const QString& tip, bool canInputMinus, const QString& digits)
    : m_conditionType(type)
    , m_name(nonNullText(name))
    , m_conditionId(conditionId)
    , m_checked(true)
    , m_canInputMinus(canInputMinus)
    , m_tipText(nonNullText(tip))
    , m_decimalDigits(digits.isEmpty() ? 3 : qv::textLongLongValue(digits))
{
    setCellHeight(30.0);
}

QVStrategyConditionModelPtr QVStrategyConditionModel::modelWithName(const QString& name, bool canInputMinus,
                                                                   const QString& identifier, const QString& unitStr,
                                                                   const QString& tipText, qint64 decimalDigits)
{
    return std::make_shared<QVStrategyConditionModel>(name, canInputMinus, identifier, unitStr, tipText,
                                                      decimalDigits);
}

QVStrategyConditionModelPtr QVStrategyConditionModel::modelWithID(const QString& conditionId, uint type,
                                                                 const QString& name, const QString& tip,
                                                                 const Items& items)
{
    return std::make_shared<QVStrategyConditionModel>(conditionId, type, name, tip, items);
}

QVStrategyConditionModelPtr QVStrategyConditionModel::modelWithID(const QString& conditionId, uint type,
                                                                 const QString& name, const QString& tip,
                                                                 bool canInputMinus, const QString& digits)
{
    return std::make_shared<QVStrategyConditionModel>(conditionId, type, name, tip, canInputMinus, digits);
}

// One bound is enough: a minimum of "5" with an empty maximum counts as changed. For both range
// kinds the stored flag is ignored, so emptying the two bounds is what resets the condition.
bool QVStrategyConditionModel::hasChanged() const
{
    if (m_conditionType == NumberRange || m_conditionType == DateRange)
        return !m_minStr.isEmpty() || !m_maxStr.isEmpty();
    return QVSectionListCellModel::hasChanged();
}

// Starts from a default model and assigns field by field, so a new field must be added here by
// hand or the copy silently keeps its default, as m_tempStr does. Qt lists detach on write, so
// giving the copy another selection leaves the source's list as it was.
QVStrategyConditionModelPtr QVStrategyConditionModel::copy() const
{
    auto c = std::make_shared<QVStrategyConditionModel>();
    c->m_conditionType = m_conditionType;
    c->m_name = m_name;
    c->m_conditionId = m_conditionId;
    c->m_checked = m_checked;
    c->m_unitString = m_unitString;
    c->m_canInputMinus = m_canInputMinus;
    c->m_minStr = m_minStr;
    c->m_maxStr = m_maxStr;
    c->m_tipText = m_tipText;
    c->m_decimalDigits = m_decimalDigits;
    c->m_conditionItems = m_conditionItems;
    c->m_selectArr = m_selectArr;
    c->m_selectSecondArr = m_selectSecondArr;
    return c;
}

QVStockPickerTechniqueTabModelPtr QVStockPickerTechniqueTabModel::tabModelWithTitle(const QString& title,
                                                                                  const QString& tabId)
{
    auto tab = std::make_shared<QVStockPickerTechniqueTabModel>();
    tab->m_tabTitle = title;
    tab->m_tabId = tabId;
    return tab;
}
