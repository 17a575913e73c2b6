// Drawing types 104 to 121 less VOLV: the seventeen indicators drawn as plain lines (ARBR ... IV).
// Each walks its elements once, drawing every bar's separator line and gathering one list per
// line, then strokes the lines whose switch is on with the polyline primitive. They differ only in
// the settings key, the number of lines and their fields, as the table says.
#include "indicator/painter/kLine.h"

#include "models/indicator/QVTechPreferenceStore.h"
#include "indicator/painter/kLineEntries.h"

#include <QPainter>

#include <array>

namespace {

struct LineIndicator {
    qint64 drawingType;
    const char* key; // UTF-8
    int lines;       // 1, 2 or 4: elements of 3, 4 or 6 entries, the separator type last
    // Nothing is drawn unless the first line has a point.
    bool guard;
    // The separator type is the element's last entry rather than the layout's.
    bool separatorLast;
    std::array<const char*, 4> switches;
    std::array<const char*, 4> colours;
};

const LineIndicator kLineIndicators[] = {
    {104, "ARBR", 2, true, false, {"haveAR", "haveBR"}, {"arColor", "brColor"}},
    {105, "CCI", 1, true, false, {"haveCCI"}, {"cciColor"}},
    {106, "DMA", 2, true, false, {"haveDIF", "haveDIFMA"}, {"difColor", "difmaColor"}},
    {107, "DMI", 4, false, false, {"havePDI", "haveMDI", "haveADX", "haveADXR"},
     {"pdiColor", "mdiColor", "adxColor", "adxrColor"}},
    {109, "EMV", 2, true, false, {"haveEMV", "haveEMVA"}, {"emvColor", "emvaColor"}},
    {110, "WR", 2, true, false, {"haveWR1", "haveWR2"}, {"wr1Color", "wr2Color"}},
    {111, "MTM", 2, true, false, {"haveMTM", "haveMTMMA"}, {"mtmColor", "mtmmaColor"}},
    {112, "OBV", 2, true, false, {"haveOBV", "haveMAOBV"}, {"obvColor", "maobvColor"}},
    {113, "PSY", 2, true, false, {"havePSY", "havePSYMA"}, {"psyColor", "psymaColor"}},
    {114, "VR", 2, true, false, {"haveVR", "haveVRMA"}, {"vrColor", "vrmaColor"}},
    {115, "换手率", 1, true, false, {"haveHSL"}, {"hslColor"}},
    {116, "市盈率ᵀᵀᴹ", 2, true, false, {"haveSYL", "haveIndustrySYL"}, {"sylColor", "industrySYLColor"}},
    {117, "市净率MRQ", 2, true, false, {"haveSJL", "haveIndustrySJL"}, {"sjlColor", "industrySJLColor"}},
    {118, "市销率ᵀᵀᴹ", 2, true, false, {"haveSXL", "haveIndustrySXL"}, {"sxlColor", "industrySXLColor"}},
    {119, "ATR", 2, false, false, {"haveTR", "haveATR"}, {"trColor", "ATRColor"}},
    {120, "HV", 1, false, true, {"haveHV"}, {"HVColor"}},
    {121, "IV", 1, false, true, {"haveIV"}, {"IVColor"}},
};

const LineIndicator* lineIndicatorOf(qint64 drawingType)
{
    for (const LineIndicator& m : kLineIndicators)
        if (m.drawingType == drawingType)
            return &m;
    return nullptr;
}

} // namespace

bool kLine::drawLineIndicator(QPainter& p, qint64 drawingType)
{
    const LineIndicator* member = lineIndicatorOf(drawingType);
    if (!member)
        return false;
    const int entries = member->lines == 4 ? 6 : member->lines + 2;
    const double h = height();
    std::array<QPolygonF, 4> lines;
    for (qsizetype e = 0; e < m_walk->size(); ++e) {
        const qv::PointElements::Element el = m_walk->at(e);
        // A short element ends the routine: no line is drawn for this display.
        if (el.size() < entries)
            return true;
        for (int i = 0; i < member->lines; ++i) {
            const QPointF pt = el.point(i);
            if (!qv::kline::isMissing(pt.y()))
                lines[i].append(pt);
        }
        // The bar's x even when its first line has no value.
        const double x = el.point(0).x();
        const qsizetype separator = member->separatorLast ? el.size() - 1 : entries - 1;
        drawGridLineSepType(p, el.integer(separator), QPointF(x, 0), QPointF(x, h));
    }
    if (member->guard && lines[0].isEmpty())
        return true;
    const auto model =
        QVTechPreferenceStore::shareStore().getTechPerferenceInfoByModelKey(QString::fromUtf8(member->key));
    if (!model) // a key the store does not know: every switch reads off
        return true;
    for (int i = 0; i < member->lines; ++i) {
        if (!model->valueForKey(QString::fromLatin1(member->switches[i])).toBool())
            continue;
        drawLineWithContext(p, lines[i], false,
                            model->valueForKey(QString::fromLatin1(member->colours[i])).value<QColor>());
    }
    return true;
}
