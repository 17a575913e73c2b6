// Fuzz target: the bubble chart's reading of the quote servers' field values: the stock detail
// answer (request 10083) or the warrant detail answer (request 10066) merged into bubble models,
// their extremes, the placed-bubble list, a hit test, the display texts and the colour legend.
//
// The first input byte picks the answer type (bit 0) and, in its other bits, the four field ids
// from the screen's menus; the rest are the answer's wire bytes. Every placed bubble must be one
// of the securities, lie in the plot area grown by a point, have a diameter of the scale, and
// the list must run from the largest diameter down.
#include "fuzz/FuzzSupport.h"
#include "models/market/QVBaseMarketListModel.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "models/strategy/QVBubbleChartValues.h"
#include "models/strategy/QVBubbleColors.h"
#include "models/strategy/QVBubbleScreenRules.h"

#include <cmath>

namespace {

template <class Answer>
QVBubbleModels modelsOf(const QByteArray& wire)
{
    Answer answer;
    QVBubbleModels out;
    if (!answer.ParseFromArray(wire.constData(), int(wire.size())))
        return out;
    for (const auto& record : answer.data()) {
        auto m = std::make_shared<QVBubbleModel>();
        m->setSecurityCodeDataType(QString::fromStdString(record.securitycode()), QString::fromStdString(record.datatype()));
        QVBaseMarketListModel::mergeRecordIntoStock(*m, record);
        out << m;
    }
    return out;
}

void checkChart(const QVBubbleModels& models, qint64 strategyType, uint8_t pick)
{
    using namespace qv::bubblescreen;
    const auto& axes = axisFields(strategyType);
    const Selections sel{pick % int(axes.size()), (pick / 3) % int(axes.size()),
                         (pick / 5) % int(colorFields(strategyType).size()), (pick / 7) % int(sizeFields(strategyType).size())};
    const ChartIds ids = chartIds(sel, strategyType);
    const qv::bubble::FieldIds fields{ids.ver, ids.hor, ids.color, ids.size};
    const qv::bubble::Extremes e = qv::bubble::changeWarrantMaxMinValue(models, fields);
    const QRectF plot(60, 62, 800, 500);
    const qv::bubble::PlacedBubbles placed = qv::bubble::changeValueToCoordinateFigure(
        models, fields, {e.minVer, e.maxVer, e.minHor, e.maxHor, e.minSize, e.maxSize}, plot,
        [&](const QString& v, const QVBubbleModel& s) {
            return qv::bubble::bubbleColorPair(fields.color, v, s, e.maxColor, e.minColor);
        });
    double last = 1e9;
    for (const auto& b : placed) {
        if (b.index < 0 || b.index >= models.size())
            std::abort(); // a security of the list
        if (!(b.centre.x() >= plot.left() - 1 && b.centre.x() < plot.right() + 1 && b.centre.y() >= plot.top() - 1 &&
              b.centre.y() < plot.bottom() + 1))
            std::abort(); // inside the grown plot area
        if (!(b.diameter == 13 || (b.diameter >= 6 && b.diameter <= 80)))
            std::abort(); // on the scale
        if (b.diameter > last)
            std::abort(); // largest first
        last = b.diameter;
        if (!b.fill.startsWith(u"kTheme_Bubble_") || !b.border.startsWith(u"kTheme_f_Bubble_"))
            std::abort(); // a named skin pair
    }
    if (!placed.empty()) {
        const qint64 hit = qv::bubble::stockIndexAtPoint(placed, placed.front().centre);
        if (hit == qv::bubble::kNotFound || hit < 0 || hit >= models.size())
            std::abort(); // a bubble's own centre hits a bubble
    }
    for (const auto& m : models) {
        (void)qv::bubble::coorFloatValueStr(*m, fields.hor);
        (void)qv::bubble::coorFloatValueStr(*m, fields.ver);
        (void)qv::bubble::floatValueWithUnit(qv::bubble::sizeValue(*m, fields.size), fields.size);
    }
    (void)qv::bubble::axisTagTexts(e.minVer, e.maxVer, 11, plot.height(), fields.ver);
    if (qv::bubble::legendBoxes(fields.color, e.maxColor.toString(), e.minColor.toString()).size() > 7 &&
        fields.color != u"issuer")
        std::abort(); // at most seven boxes but for issuers
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const uint8_t head = data[0];
    const QByteArray rest = qvfuzz::bytes(data + 1, size - 1);
    if (head & 1)
        checkChart(modelsOf<HqWarrantDataResponse>(rest), 1, uint8_t(head >> 1));
    else
        checkChart(modelsOf<HqDetailBySecurityCodesResponse>(rest), 2, uint8_t(head >> 1));
    return 0;
}
