/*
 * Builds one screening condition per set row, with the field type telling which part is filled:
 * "1" a single value, "2" a list of values, "6" a minimum and maximum. The caller decides which
 * rows are set; no check is made here.
 */
#include "analysis/model/ipo/QVNewStockAnalyzerConditions.h"

#include "proto/screener.pb.h"

PickerConditionParam QVNewStockAnalyzerConditions::dropParam(const QString& identifier,
                                                             const std::optional<QVDropDownMenuItem>& selected,
                                                             const QList<QVDropDownMenuItem>& ticked)
{
    // An identifier that matches no branch gives a condition holding just its key.
    PickerConditionParam p;
    p.set_key(identifier.toStdString());
    if (identifier == u"marketCode") {
        p.set_pickfieldtype("1");
        // Without a selection an empty value is still added, so the list has one entry.
        p.add_value(selected ? selected->itemID().toStdString() : std::string());
    } else if (identifier == u"year") {
        p.set_pickfieldtype("6");
        p.set_minval(selected ? selected->minValue().toStdString() : std::string());
        p.set_maxval(selected ? selected->maxValue().toStdString() : std::string());
    } else if (identifier == u"industryCode" || identifier == u"sponsor") {
        p.set_pickfieldtype("2");
        // Items without an id are left out, so the value list can end up empty.
        for (const QVDropDownMenuItem& item : ticked)
            if (!item.itemID().isEmpty())
                p.add_value(item.itemID().toStdString());
    }
    return p;
}

PickerConditionParam QVNewStockAnalyzerConditions::rangeParam(const QVStrategyConditionModel& model)
{
    PickerConditionParam p;
    p.set_key(model.conditionId().toStdString());
    p.set_pickfieldtype("6");
    p.set_minval(model.minStr().toStdString());
    p.set_maxval(model.maxStr().toStdString());
    // The unit field stays unset when the row has no unit.
    if (!model.unitString().isEmpty())
        p.set_unitval(model.unitString().toStdString());
    return p;
}
