/*
 * Turns a firm's market value and name into the chance and size range of its news steps, then
 * decides minute by minute whether one happens. termsOf joins the size class, the sector factor
 * and a cap from the stock's own variance; stepAt needs its result. Nothing is remembered between
 * calls, so minutes can be asked for in any order.
 */
#include "backend/market/NewsSteps.h"

#include "backend/market/DualListings.h"
#include "backend/market/SplitMix64.h"
#include "backend/market/SimulatedMarket.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace backend::newssteps {

namespace {

// US dollars in one unit of each market's money: HK, A-share, US, SG.
double newsUsdPerUnit(int market)
{
    switch (market) {
    case 0: return 1.0 / duallistings::kUsdHkd;
    case 1: return 1.0 / 7.2;
    case 3: return 1.0 / 1.35;
    default: return 1.0;
    }
}

// A uniform number in [0, 1) from the top 53 bits.
double newsUnitOf(quint64 h)
{
    return double(h >> 11) * (1.0 / 9007199254740992.0);
}

} // namespace

double usdValueOf(const SimSecurity& s)
{
    // A security without issued shares or a close counts as worth 0, which sizeClassOf then files
    // under Small.
    if (s.sharesIssued <= 0 || !(s.lastClose > 0))
        return 0;
    return double(s.sharesIssued) * s.lastClose * newsUsdPerUnit(s.market);
}

SizeClass sizeClassOf(const SimSecurity& s)
{
    const double value = usdValueOf(s);
    if (value >= 200e9)
        return SizeClass::Mega;
    if (value >= 10e9)
        return SizeClass::Large;
    if (value >= 2e9)
        return SizeClass::Mid;
    return SizeClass::Small;
}

ClassTerms classTerms(SizeClass size)
{
    switch (size) {
    case SizeClass::Mega: return {4, 0.015, 0.03};
    case SizeClass::Large: return {8, 0.02, 0.04};
    case SizeClass::Mid: return {12, 0.03, 0.06};
    case SizeClass::Small: break;
    }
    return {18, 0.04, 0.09};
}

double sectorFactorOf(const SimSecurity& s)
{
    struct Kind {
        double factor;
        std::array<const char*, 10> words;
    };
    static const Kind kinds[] = {
        {1.5, {"医药", "医疗", "生物", "健康", "眼科", "制药", "Bio", "Pharma", "Therapeutics", "Medical"}},
        {1.25, {"科技", "网络", "软件", "半导体", "数据", "智能", "Tech", "Software", "Semiconductor", "Networks"}},
        {0.6, {"银行", "电力", "燃气", "水务", "铁路", "食品", "乳业", "酒业", "Bank", "Utilities"}},
    };
    // The first matching row wins, so a name with both "Bio" and "Bank" gets 1.5.
    for (const Kind& k : kinds)
        for (const char* w : k.words) {
            if (!w)
                continue;
            const QString word = QString::fromUtf8(w);
            if (s.nameCn.contains(word) || s.nameEn.contains(word, Qt::CaseInsensitive))
                return k.factor;
        }
    return 1.0;
}

Terms termsOf(const SimSecurity& s, int regularMinutes, double ownSd)
{
    Terms t;
    if (regularMinutes <= 0)
        return t;
    const ClassTerms c = classTerms(sizeClassOf(s));
    double perDay = c.perYear * sectorFactorOf(s) / kTradingDaysAYear;
    const double meanSquare = (c.smallest * c.smallest + c.smallest * c.largest + c.largest * c.largest) / 3;
    // The mean square is that of a size drawn evenly between the bounds. For a Large firm it is
    // about 0.00093, so an ownSd of 0.005 cuts 8 steps a year to about 3.3, and an ownSd of 0
    // leaves none.
    perDay = std::min(perDay, 0.5 * ownSd * ownSd / meanSquare);
    if (!(perDay > 0))
        return t;
    t.perMinute = perDay / double(regularMinutes);
    t.smallest = c.smallest;
    t.largest = c.largest;
    return t;
}

double stepAt(quint64 key, qint64 minute, const Terms& terms)
{
    if (!terms.any())
        return 0;
    const quint64 h = splitMixBits(key ^ (quint64(minute) * 0xD6E8FEB86659FD93ull));
    if (newsUnitOf(h) >= terms.perMinute)
        return 0;
    // A second hash is needed because h has just passed as a tiny number, and a size drawn from it
    // would sit at the smallest step. The sign uses the lowest bit, which newsUnitOf shifts away,
    // so it does not depend on the size.
    const quint64 g = splitMixBits(h ^ 0x9E3779B97F4A7C15ull);
    const double size = terms.smallest + (terms.largest - terms.smallest) * newsUnitOf(g);
    return (g & 1) ? std::log1p(size) : std::log1p(-size);
}

} // namespace backend::newssteps
