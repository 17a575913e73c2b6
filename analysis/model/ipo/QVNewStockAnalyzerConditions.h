#pragma once

#include "core/common/QVDropDownMenuItem.h"
#include "models/strategy/QVStrategyConditionModel.h"

#include <QList>
#include <QString>

#include <optional>

class PickerConditionParam;

// How the analyzer's condition rows become screening conditions: a drop-down row by its
// identifier (the board by its item, the listing year by the item's bounds, industries and
// sponsors by the ticked items' ids), a range row by its typed bounds and unit. Stateless.
class QVNewStockAnalyzerConditions {
public:
    // A drop-down row that is set: its chosen item (one-choice rows) or ticked items.
    static PickerConditionParam dropParam(const QString& identifier, const std::optional<QVDropDownMenuItem>& selected,
                                          const QList<QVDropDownMenuItem>& ticked);
    // A range row that is set.
    static PickerConditionParam rangeParam(const QVStrategyConditionModel& model);
};
