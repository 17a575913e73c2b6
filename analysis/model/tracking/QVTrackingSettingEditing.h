#pragma once

#include "analysis/model/tracking/QVTrackingModels.h"

#include <QString>

// The editing rules of the condition settings window, without widgets: the check boxes of a
// section and its conditions, and what a typed threshold becomes while typing and at the end
// of editing. Everything edits the card's own model objects in place.
class QVTrackingSettingEditing {
public:
    enum class Box { Empty, Mixed, Ticked };

    // A section header shows ticked when every condition is selected, else mixed (never empty).
    static Box headerBox(const QVTrackingSectionModel& section);
    // A header click: a ticked section deselects all its conditions (the box turns mixed), any
    // other selects them all.
    static void clickHeader(QVTrackingSectionModel& section);
    // A condition click flips it; its section is ticked exactly when all its conditions are.
    static void clickCondition(const QVTrackingSections& sections, QVTrackingModel& condition);
    // The section holding that very condition object, or none.
    static std::shared_ptr<QVTrackingSectionModel> searchSectionModelWithModel(const QVTrackingSections& sections,
                                                                               const QVTrackingModel* condition);

    // One change of a value field's text: the text the field shows afterwards and whether the
    // model took it as its value (only a filtered text within the bound is taken).
    struct Typed {
        QString fieldText;
        bool stored = false;
    };
    static Typed textDidChange(QVTrackingConditionModel& model, const QString& text);
    // Whether a field's text, read as a number, lies within the threshold's bound (the row's
    // hint "(数值必须≥10)" warns while it does not).
    static bool isWithinBound(const QVTrackingConditionModel& model, const QString& text);
    // The end of editing: a value beyond the bound becomes the bound; the result is stored and
    // returned for the field.
    static QString textDidEndEditing(QVTrackingConditionModel& model, const QString& text);

    // The left title as the row shows it (" +" or " -" appended when a sign belongs to it) and
    // the value shown (the typed value, else the bound).
    static QString leftTitleOf(const QVTrackingConditionModel& model);
    static QString fieldTextOf(const QVTrackingConditionModel& model);
    // Sub-codes 50, 60 and 70 are fixed comparisons without a value.
    static bool isFixedComparison(const QVTrackingConditionModel& model);
};
