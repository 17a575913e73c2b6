#pragma once

// What the K-line chart's tips box says about the bar under the crosshair, without widgets: the
// date, an optional superimposed name row, open, high, low, close, change, change percentage,
// volume (or turnover for Hong Kong indexes), turnover amount and turnover rate, with the colour
// name of each price against the previous close.

#include <QString>

#include <array>

class QVChartRecord;

namespace qv {

struct KLineTipsSecurity {
    qint64 marketType = 0;
    qint64 stockType = 0;
    QString stockCode;
    QString name; // superimposed boxes: "叠加[name]"
};

struct KLineTipsTexts {
    QString date;
    QString name; // empty for the chart's own box
    // Captions of the nine rows, localised; the seventh reads "成交额" for Hong Kong indexes.
    std::array<QString, 9> captions;
    // Values of the nine rows: open, high, low, close, change, change percentage, volume,
    // turnover amount, turnover rate.
    std::array<QString, 9> values;
    // Skin colour names of the nine values ("kTheme_t_main" for the rows without a direction).
    std::array<QString, 9> colorNames;
};

KLineTipsTexts kLineTipsTexts(const QVChartRecord& record, const KLineTipsSecurity& security, bool superimposed);

} // namespace qv
