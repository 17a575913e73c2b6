/*
 * Looks up panel modules by id in a constant table, builds the JSON entry of a new module and
 * works out where a new rectangle goes among existing ones. The lookups go through one hash built
 * from the table on first use and unchanged afterwards. A new entry starts from a palette type,
 * which resolves to a table row, and gathers its keys in layers, the later ones replacing the
 * earlier. Placement is separate arithmetic that touches no catalogue data: it tries one strategy
 * after another and returns a top-left point together with the scroll offset to show it at.
 */
#include "models/panels/PanelModuleCatalogue.h"

#include "models/panels/QVPanelPreConverter.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace {

// Holds only literals so the table can be constexpr; the class name becomes a QString when the
// hash is built. The offsets lead from the canvas centre to the module's top-left corner: for id 1
// on a 1000 by 800 canvas the origin is 500 - 180 = 320 and 400 - 137.5 = 262.5.
struct CatalogueRow {
    int id;
    const char* className;
    int marketType;
    int tradeType;
    double width, height, offsetX, offsetY;
};

// id, class, market, trade type, size, offset of the origin from the card's centre.
constexpr CatalogueRow kCatalogueRows[] = {
    {0, "QVFasterOptionalVC", 0, 0, 314, 390, -110, -305},
    {1, "QVTradeChartsVC", 0, 0, 360, 300, -180, -137.5},
    {2, "QVQuoteVC", 0, 0, 540, 395, -270, -215},
    {3, "QVBuyAndSellTradeVC", 0, 0, 180, 300, -90, -137.5},
    {7, "QVBuyAndSellTradeVC", 2, 2, 180, 300, -90, -137.5},
    {35, "QVBuyAndSellTradeVC", 1, 1, 180, 300, -90, -137.5},
    {31, "QVSpTradeVC", 0, 3, 180, 310, -90, -137.5},
    {4, "QVAccountInfoVC", 0, 0, 480, 140, -240, -70},
    {8, "QVAccountInfoVC", 2, 2, 480, 140, -240, -70},
    {36, "QVAccountInfoVC", 1, 1, 480, 140, -240, -70},
    {32, "QVAccountInfoVC", 0, 3, 480, 140, -240, -70},
    {5, "QVAccountsListView", 0, 0, 480, 268, -240, -150},
    {9, "QVAccountsListView", 2, 2, 480, 268, -240, -150},
    {37, "QVAccountsListView", 1, 1, 480, 268, -240, -150},
    {33, "QVAccountsListView", 0, 3, 480, 268, -240, -150},
    {6, "QVOrderListVC", 0, 0, 480, 300, -240, -150},
    {10, "QVOrderListVC", 2, 2, 480, 300, -240, -150},
    {38, "QVOrderListVC", 1, 1, 480, 300, -240, -150},
    {34, "QVOrderListVC", 0, 3, 480, 300, -240, -150},
    {52, "QVIndustryConceptPanelVc", 0, 0, 590, 320, -295, -160},
    {53, "QVIndustryConceptPanelVc", 0, 0, 590, 320, -295, -160},
    {55, "QVIndustryConceptPanelVc", 2, 2, 590, 320, -295, -160},
    {56, "QVIndustryConceptPanelVc", 2, 2, 590, 320, -295, -160},
    {58, "QVIndustryConceptPanelVc", 1, 1, 590, 320, -295, -160},
    {59, "QVIndustryConceptPanelVc", 1, 1, 590, 320, -295, -160},
    {54, "QVComplexPanelVC", 0, 0, 590, 320, -295, -160},
    {57, "QVComplexPanelVC", 1, 1, 590, 320, -295, -160},
    {60, "QVComplexPanelVC", 2, 2, 590, 320, -295, -160},
    {61, "QVComplexPanelVC", 3, 3, 590, 320, -295, -160},
    {102, "QVLittleClockVC", 0, 0, 240, 120, -120, -60},
    {103, "QVSmarMaketTrackingVc", 0, 0, 370, 440, -176, -220},
    {104, "QVRelevanceAnalyseVC", 0, 0, 548, 480, -274, -240},
    {105, "QVUSOptionCaculatorPanelVc", 0, 0, 475, 603, -237, -301},
};

// Extra keys that newModuleEntry writes into the entry. Numbers are given as text here, which the
// layout document's readers accept as well as numbers. An id without a case gets no extra keys.
QJsonObject presetKeysFor(int id)
{
    switch (id) {
    case 0:
        return {{QStringLiteral("vGroupId"), QStringLiteral("0")}};
    case 52: case 53: case 55: case 56: case 58: case 59:
        return {{QStringLiteral("tabIndex"), QStringLiteral("0")}, {QStringLiteral("code"), QString()}};
    case 54: case 57: case 60: case 61:
        return {{QStringLiteral("tabIndex"), QStringLiteral("0")}};
    case 103:
        return {{QStringLiteral("tabIndex"), QStringLiteral("0")},
                {QStringLiteral("secIndex"), QStringLiteral("0")},
                {QStringLiteral("vGroupId"), QString()},
                {QStringLiteral("code"), QString()},
                {QStringLiteral("settingInfo"), QString()}};
    default:
        return {};
    }
}

// The static is filled once, on the first call, and its initialisation is thread-safe under the
// language rules. Ids must stay distinct in the rows, since insert replaces an earlier entry with
// the same id without a word.
const QHash<int, PanelModuleInfo>& catalogue()
{
    static const QHash<int, PanelModuleInfo> table = [] {
        QHash<int, PanelModuleInfo> out;
        for (const CatalogueRow& r : kCatalogueRows) {
            PanelModuleInfo info;
            info.moduleId = r.id;
            info.className = QString::fromLatin1(r.className);
            info.marketType = r.marketType;
            info.tradeType = r.tradeType;
            info.size = QSizeF(r.width, r.height);
            info.offsetX = r.offsetX;
            info.offsetY = r.offsetY;
            info.presetKeys = presetKeysFor(r.id);
            out.insert(r.id, info);
        }
        return out;
    }();
    return table;
}

} // namespace

// Returns a copy, so a caller can change its fields, as paletteModuleInfo does, without altering
// the shared table. An unknown id gives nullopt.
std::optional<PanelModuleInfo> PanelModuleCatalogue::moduleInfo(int moduleId)
{
    const auto& table = catalogue();
    const auto it = table.constFind(moduleId);
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

// Palette types equal module ids except 39, which has no row of its own: it is module 31 with
// another style and frame. The info keeps moduleId 31, so that is the id stored in the entry.
std::optional<PanelModuleInfo> PanelModuleCatalogue::paletteModuleInfo(int paletteType)
{
    if (paletteType != 39)
        return moduleInfo(paletteType);
    // The result is dereferenced unchecked below, so row 31 must remain in the table.
    std::optional<PanelModuleInfo> info = moduleInfo(31);
    info->selectStyle = 3;
    info->size = QSizeF(362, 358);
    // Minus half of 362, and below minus half of 358, which centres the frame exactly on the
    // canvas.
    info->offsetX = -181;
    info->offsetY = -179;
    return info;
}

// The three keys are present even for an unknown id. Zero market and trade types also occur in
// real rows, so only the empty class name marks an unknown id.
QVariantMap PanelModuleCatalogue::screenCurrentModuleIDInfo(int moduleId)
{
    const std::optional<PanelModuleInfo> info = moduleInfo(moduleId);
    return {{QStringLiteral("className"), info ? info->className : QString()},
            {QStringLiteral("marketType"), info ? info->marketType : 0},
            {QStringLiteral("tradeType"), info ? info->tradeType : 0}};
}

QString PanelModuleCatalogue::classNameForId(int moduleId)
{
    const std::optional<PanelModuleInfo> info = moduleInfo(moduleId);
    return info ? info->className : QString();
}

// Takes a module id, not a palette type: 39 gives false here, while the module it creates has id
// 31 and gives true.
bool PanelModuleCatalogue::isTicketModule(int moduleId)
{
    return moduleId == 3 || moduleId == 7 || moduleId == 31 || moduleId == 35;
}

bool PanelModuleCatalogue::keepsReportedSettings(int moduleId)
{
    switch (moduleId) {
    case 0: case 1: case 2: case 3: case 6: case 7: case 10: case 31: case 34: case 35: case 38:
    case 103: case 104:
        return true;
    default:
        return moduleId >= 52 && moduleId <= 61;
    }
}

// The three id ranges match the table's trade types 1, 2 and 3 for tickets, accounts and orders.
// Ids outside them stay available whatever the rights, even 55, whose trade type is 2. An account
// status counts as open only when its text is exactly "2".
bool PanelModuleCatalogue::isTradeModuleUnavailable(int moduleId, const TradeModuleRights& rights)
{
    const QLatin1StringView open("2");
    if (moduleId >= 35 && moduleId <= 38)
        return !rights.aShareQuotes || rights.aShareAccountStatus != open;
    if (moduleId >= 7 && moduleId <= 10)
        return rights.usAccountStatus != open;
    if (moduleId >= 31 && moduleId <= 34)
        return !(rights.futuresTradeAllowed && rights.hkFuturesAccountStatus == open);
    return false;
}

std::optional<QJsonObject> PanelModuleCatalogue::newModuleEntry(int paletteType, const QSizeF& canvasSize,
                                                                const QString& code)
{
    const std::optional<PanelModuleInfo> info = paletteModuleInfo(paletteType);
    if (!info)
        return std::nullopt;
    // The converter's column keys go in first, so the id, frame and style inserted below win over
    // any key of the same name.
    QJsonObject entry = QVPanelPreConverter::scureenSubModuleColumnAndWidth(info->tradeType, info->className);
    entry.insert(QStringLiteral("moduleId"), info->moduleId);
    // Type 39 on a 1000 by 800 canvas lands at x = 500 - 181 = 319 and y = 400 - 179 = 221.
    // Nothing is clamped, so a canvas smaller than the module can give a negative origin.
    entry.insert(QStringLiteral("x"), canvasSize.width() / 2 + info->offsetX);
    entry.insert(QStringLiteral("y"), canvasSize.height() / 2 + info->offsetY);
    entry.insert(QStringLiteral("width"), info->size.width());
    entry.insert(QStringLiteral("height"), info->size.height());
    entry.insert(QStringLiteral("selectStyle"), info->selectStyle);
    for (auto it = info->presetKeys.constBegin(); it != info->presetKeys.constEnd(); ++it)
        entry.insert(it.key(), it.value());
    // Must follow the preset keys, because some presets carry a "code" of their own that a given
    // code replaces. With an empty code the preset's value, or the absence of the key, stands.
    if (!code.isEmpty())
        entry.insert(QStringLiteral("code"), code);
    return entry;
}

namespace {

constexpr double kPlaceGap = 5, kPlaceStep = 10;

// The offsets along one axis at which [lo, hi] lies whole in a view of the given length.
struct OffsetRange {
    double from, to;
    bool empty() const { return from > to; }
};

// An offset shows the span when it is at most lo and offset + length reaches hi. For 600 to 800 in
// a length of 500 that gives 300 to 600. A span longer than the view comes out with from above to,
// which callers test as empty.
OffsetRange revealing(double lo, double hi, double length)
{
    return {std::max(0.0, hi - length), std::max(0.0, lo)};
}

OffsetRange intersected(const OffsetRange& a, const OffsetRange& b)
{
    return {std::max(a.from, b.from), std::min(a.to, b.to)};
}

double nearestIn(const OffsetRange& r, double now)
{
    // std::clamp requires ordered bounds, so an empty range collapses to its from. Otherwise the
    // result is the smallest move: from 100 into 300 to 600 it is 300.
    return std::clamp(now, r.from, std::max(r.from, r.to));
}

} // namespace

// The size of wanted is never changed. The steps run from least to most disturbing: the wanted
// spot, a free spot in view, a spot beyond the others with scrolling, a spot overlapping others,
// and last a partial scroll.
PanelModuleCatalogue::Placement PanelModuleCatalogue::clearPlacement(const QRectF& wanted, const QList<QRectF>& taken,
                                                                   const QRectF& view, const std::optional<QRectF>& keep)
{
    const auto clear = [&](const QRectF& r) {
        for (const QRectF& t : taken)
            if (r.intersects(t.adjusted(-kPlaceGap + 0.5, -kPlaceGap + 0.5, kPlaceGap - 0.5, kPlaceGap - 0.5)))
                return false;
        return true;
    };
    const QPointF here = view.topLeft();
    if (clear(wanted) && wanted.left() >= 0 && wanted.top() >= 0 && view.contains(wanted))
        return {wanted.topLeft(), here};
    const QSizeF size = wanted.size();
    // Scans row by row from the top left, so the first hit is the topmost, then leftmost, on the
    // grid. A size that does not fit the view with its margins runs no iteration and falls
    // through.
    for (double y = view.top() + kPlaceGap; y + size.height() <= view.bottom() - kPlaceGap; y += kPlaceStep)
        for (double x = view.left() + kPlaceGap; x + size.width() <= view.right() - kPlaceGap; x += kPlaceStep)
            if (clear(QRectF(QPointF(x, y), size)))
                return {{x, y}, here};

    double right = 0, bottom = 0;
    for (const QRectF& t : taken) {
        right = std::max(right, t.right());
        bottom = std::max(bottom, t.bottom());
    }
    // Past the rightmost or the lowest edge nothing can overlap, so these need no clear() test.
    // The spot to the right is tried first.
    const QRectF candidates[] = {QRectF(QPointF(right + kPlaceGap, std::max(kPlaceGap, view.top() + kPlaceGap)), size),
                                 QRectF(QPointF(std::max(kPlaceGap, view.left() + kPlaceGap), bottom + kPlaceGap), size)};
    // The offsets that show a rectangle with its gap, and those that keep `keep` whole.
    const auto shows = [&](const QRectF& r, bool horizontal) {
        return horizontal ? revealing(r.left() - kPlaceGap, r.right() + kPlaceGap, view.width())
                          : revealing(r.top() - kPlaceGap, r.bottom() + kPlaceGap, view.height());
    };
    const OffsetRange any{0, std::numeric_limits<double>::max()};
    // Along an axis where `keep` is longer than the view, the view stays where it is.
    const auto keeping = [&](double lo, double hi, double length, double now) {
        return hi - lo > length ? OffsetRange{now, now} : revealing(lo, hi, length);
    };
    const OffsetRange keepX = keep ? keeping(keep->left(), keep->right(), view.width(), here.x()) : any;
    const OffsetRange keepY = keep ? keeping(keep->top(), keep->bottom(), view.height(), here.y()) : any;
    for (const QRectF& r : candidates) {
        // With edges up to 900, a 300 wide card goes to 905 and a 1000 wide view needs an offset
        // of 210 to 900. Keeping 50 to 500 whole allows only 0 to 50, so the ranges do not meet
        // and the next candidate is tried.
        const OffsetRange x = intersected(shows(r, true), keepX), y = intersected(shows(r, false), keepY);
        if (!x.empty() && !y.empty())
            return {r.topLeft(), QPointF(nearestIn(x, here.x()), nearestIn(y, here.y()))};
    }
    // Nowhere beyond the others to show it with `keep` whole: in view, clear of `keep`, over the
    // least of the other cards (a share of a large list before the whole of a small card).
    if (keep) {
        const QRectF kept = keep->adjusted(-kPlaceGap + 0.5, -kPlaceGap + 0.5, kPlaceGap - 0.5, kPlaceGap - 0.5);
        std::optional<QPointF> best;
        double least = std::numeric_limits<double>::max();
        for (double y = view.top() + kPlaceGap; y + size.height() <= view.bottom() - kPlaceGap; y += kPlaceStep)
            for (double x = view.left() + kPlaceGap; x + size.width() <= view.right() - kPlaceGap; x += kPlaceStep) {
                const QRectF r(QPointF(x, y), size);
                if (r.intersects(kept) || x < 0 || y < 0)
                    continue;
                double covered = 0;
                for (const QRectF& t : taken) {
                    const QRectF both = r & t;
                    // The area test avoids dividing by zero for a taken rectangle without area.
                    if (!both.isEmpty() && t.width() * t.height() > 0)
                        covered += both.width() * both.height() / (t.width() * t.height());
                }
                // The small margin keeps rounding noise from replacing an equally good earlier
                // spot, so ties go to the first one found.
                if (covered < least - 1e-9) {
                    least = covered;
                    best = QPointF(x, y);
                }
            }
        if (best)
            return {*best, here};
    }
    // Not even that: towards it as far as `keep` stays in view.
    const QRectF& r = candidates[0];
    const OffsetRange wantX = shows(r, true), wantY = shows(r, false);
    const double toX = nearestIn(wantX, here.x()), toY = nearestIn(wantY, here.y());
    // With keep limiting the offset to 0 to 50 and 210 wanted, the view goes to 50. Without keep
    // the limit is unbounded above and the wanted offset stands.
    const auto within = [](double to, const OffsetRange& k) { return k.empty() ? to : std::clamp(to, k.from, k.to); };
    const QPointF scroll(within(toX, keepX), within(toY, keepY));
    // A step that brings none of it into view is no step at all.
    if (!QRectF(scroll, view.size()).intersects(r))
        return {r.topLeft(), here};
    return {r.topLeft(), scroll};
}

} // namespace qv
