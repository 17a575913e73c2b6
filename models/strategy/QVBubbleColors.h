#pragma once

#include "models/strategy/QVBubbleChartValues.h"

#include <QRectF>
#include <QString>

#include <vector>

class QVStockModel;

// The bubble colours of the bubble chart, without widgets: pairs of skin colour names (a fill
// "kTheme_Bubble_<suffix>" and a border "kTheme_f_Bubble_<suffix>") by warrant kind, issuer,
// rise/fall band and amount step, the localised kind names, and the boxes of the colour legend.
// The view resolves the names through the skin manager. Main thread.
namespace qv::bubble {

inline const QString kConstantSuffix = QStringLiteral("Constant");

ColorPair pairNamed(const QString& suffix);

// "1" call, "2" put, "3" bull; any other code (the empty one too) is a bear.
QString warrantTypeSuffix(const QString& code);
QString warrantTypeName(const QString& code);
// By the issuer's place in the client configuration's issuer list (repeating after ten),
// remembered per code for the process' life; the neutral pair for an issuer not in the list
// (not remembered, so the issuer's colour follows once the list holds it).
QString warrantPublisherSuffix(const QString& code);
void resetIssuerColorsForTesting();
// The rise/fall band of a value between the extremes (boundaries within 0.000001 count as on
// them), with the rise/fall names mirrored when green means rise.
QString zdfPriceInOutSuffix(double value, double max, double min, bool redRises);
// Seven amount steps between the extremes.
QString volumeAmountSuffix(double value, double max, double min);

// Whether the bubble chart mirrors the rise/fall names by the convention itself. The skin
// manager already swaps the rise and fall colours behind these names when green means rise, so
// the chart picks them as with red rising; mirroring them as well painted rises in the fall
// colour again.
inline constexpr bool kMirrorChangeNamesByConvention = false;
// The convention handed to zdfPriceInOutSuffix by the chart and the legend.
bool chartRedRises();

// The pair of one bubble by the colour field id (the neutral pair for ids without a scale).
// The colour scale of one colour field over the chart's colour extremes, read once for the many
// bubbles of a layout: pairFor gives what bubbleColorPair gives.
class BubbleColorScale {
public:
    BubbleColorScale(const QString& colorId, const QVariant& maxColor, const QVariant& minColor);
    ColorPair pairFor(const QString& colorValue, const QVStockModel& stock) const;

private:
    enum class Kind { Constant, WarrantType, Issuer, Change, Amount };
    Kind m_kind = Kind::Constant;
    double m_max = 0, m_min = 0;
    bool m_redRises = true;
};

ColorPair bubbleColorPair(const QString& colorId, const QString& colorValue, const QVStockModel& stock,
                          const QVariant& maxColor, const QVariant& minColor);

// One box of the colour legend, in the legend view's coordinates (y down).
struct LegendBox {
    QRectF box;
    QString fill;   // skin colour name
    QString label;
    bool labelBelow = false; // amount strip: the label marks the box's lower boundary, under it
};
inline constexpr double kLegendLeftGap = 56;
inline constexpr double kLegendBoxHeight = 20;
// The legend's boxes for the colour field: kinds, issuers, change bands or amount steps; none
// for other ids.
std::vector<LegendBox> legendBoxes(const QString& colorId, const QString& maxValue, const QString& minValue,
                                   double leftGap = kLegendLeftGap);
// The change strip's label of a box value.
QString changeLegendText(double value);

} // namespace qv::bubble
