/*
 * Applies clicks and typed text directly to the shared condition objects. Clicks keep a section's
 * isSelectAll in step with its conditions, and headerBox reads only that flag. Typed text passes
 * through textDidChange at each change, which stores acceptable values only, and through
 * textDidEndEditing at the end, which forces the value into the bound.
 */
#include "analysis/model/tracking/QVTrackingSettingEditing.h"

#include "core/common/TextNumber.h"

#include <cmath>

QVTrackingSettingEditing::Box QVTrackingSettingEditing::headerBox(const QVTrackingSectionModel& section)
{
    return section.isSelectAll ? Box::Ticked : Box::Mixed;
}

void QVTrackingSettingEditing::clickHeader(QVTrackingSectionModel& section)
{
    // Mixed advances to ticked; ticked advances to empty, which the header turns to mixed.
    section.isSelectAll = !section.isSelectAll;
    for (const auto& cond : section.sectionArray)
        if (cond)
            cond->isSelect = section.isSelectAll;
}

std::shared_ptr<QVTrackingSectionModel>
QVTrackingSettingEditing::searchSectionModelWithModel(const QVTrackingSections& sections, const QVTrackingModel* condition)
{
    for (const auto& section : sections)
        if (section)
            for (const auto& cond : section->sectionArray)
                if (cond.get() == condition)
                    return section;
    return nullptr;
}

void QVTrackingSettingEditing::clickCondition(const QVTrackingSections& sections, QVTrackingModel& condition)
{
    // Flipped before the search, so the check below sees the new state; a condition found in no
    // section is flipped all the same.
    condition.isSelect = !condition.isSelect;
    const auto section = searchSectionModelWithModel(sections, &condition);
    if (!section)
        return;
    bool all = true;
    for (const auto& cond : section->sectionArray)
        if (cond && !cond->isSelect)
            all = false;
    section->isSelectAll = all;
}

QVTrackingSettingEditing::Typed QVTrackingSettingEditing::textDidChange(QVTrackingConditionModel& model,
                                                                        const QString& text)
{
    // Text cut here is not stored and the model keeps its previous value. "123456789" becomes
    // "12345678", while "12345.6789" keeps nine characters, "12345.678".
    if (text.size() >= 9)
        return {text.left(text.contains(u'.') ? 9 : 8), false};
    if (!text.isEmpty() && text.count(u'.') >= 2)
        return {text.left(text.size() - 1), false};
    QString filtered;
    // isDigit also accepts the digits of other scripts, hence the limit to ASCII.
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() < 128)
            filtered.append(c);
        else if (c == u'.')
            filtered.append(c);
    const bool within = isWithinBound(model, filtered);
    if (within)
        model.valueStr = filtered;
    return {filtered, within};
}

bool QVTrackingSettingEditing::isWithinBound(const QVTrackingConditionModel& model, const QString& text)
{
    // Both sides are narrowed to float, so a typed "0.8" equals a bound of "0.8". With 112 the
    // bound is a maximum: "1" is within 1.2, "1.3" is not.
    const float v = std::fabs(float(qv::textDoubleValue(text)));
    const float bound = float(qv::textDoubleValue(model.extremumAbsStr.value_or(QString())));
    return model.isMaxAbs ? v <= bound : v >= bound;
}

QString QVTrackingSettingEditing::textDidEndEditing(QVTrackingConditionModel& model, const QString& text)
{
    const double v = qv::textDoubleValue(text);
    const QString boundText = model.extremumAbsStr.value_or(QString());
    const double bound = qv::textDoubleValue(boundText);
    QString out = text;
    // The bound's own text is used, not a formatted number: "0.5" for 92 becomes "0.8", and "3"
    // for 112 becomes "1.2".
    if ((model.isMaxAbs && v > bound) || (!model.isMaxAbs && v < bound))
        out = boundText;
    model.valueStr = out;
    return out;
}

QString QVTrackingSettingEditing::leftTitleOf(const QVTrackingConditionModel& model)
{
    if (!model.needShowSymbol)
        return model.leftTitle;
    // Shows the sign that requestValue puts before the value, so the field itself holds only the
    // magnitude.
    return model.leftTitle + (model.isMinus ? QStringLiteral(" -") : QStringLiteral(" +"));
}

QString QVTrackingSettingEditing::fieldTextOf(const QVTrackingConditionModel& model)
{
    // Same fallback as in requestValue, so the field shows the magnitude a request would carry.
    if (model.valueStr && !model.valueStr->isEmpty())
        return *model.valueStr;
    return model.extremumAbsStr.value_or(QString());
}

bool QVTrackingSettingEditing::isFixedComparison(const QVTrackingConditionModel& model)
{
    const int code = model.subCode().toInt();
    return code == 50 || code == 60 || code == 70;
}
