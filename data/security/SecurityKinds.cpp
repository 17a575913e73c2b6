#include "SecurityKinds.h"

#include <QHash>

#include <array>
#include <cstdlib>

namespace qv {

namespace {

struct Kind {
    qint64 market;
    qint64 stockType;
};

const QHash<int, Kind>& dataTypeTable()
{
    static const QHash<int, Kind> table = [] {
        QHash<int, Kind> t;
        const std::array<std::pair<int, qint64>, 21> hk{{{10000, 0},    {10001, 1},    {10002, 4},    {10003, 3},
                                                         {10004, 2},    {10005, 5},    {10006, 7},    {10007, 8},
                                                         {10009, 1000}, {10010, 1002}, {10011, 1001}, {10012, 1200},
                                                         {10013, 1201}, {10014, 1202}, {10015, 1203}, {10016, 9},
                                                         {10017, 1204}, {10018, 1208}, {10019, 1205}, {10020, 1206},
                                                         {10021, 1207}}};
        for (const auto& [d, s] : hk)
            t.insert(d, {0, s});
        const std::array<std::pair<int, qint64>, 10> us{{{20000, 0},
                                                         {20001, 1},
                                                         {20002, 4},
                                                         {20003, 800},
                                                         {20006, 7},
                                                         {20007, 8},
                                                         {20009, 200},
                                                         {20010, 801},
                                                         {20011, 802},
                                                         {20012, 203}}};
        for (const auto& [d, s] : us)
            t.insert(d, {2, s});
        // US futures 21000 .. 21084, in data-type order.
        const std::array<qint64, 85> usFutures{
            2256, 2257, 2258, 2259, 2260, 2261, 2225, 2226, 2227, 2229, 2230, 2228, 2244, 2245, 2246, 2247, 2248,
            2212, 2213, 2214, 2215, 2268, 2271, 2272, 2269, 2270, 2265, 2266, 2267, 2200, 2206, 2201, 2203, 2202,
            2204, 2210, 2205, 2211, 2231, 2232, 2233, 2234, 2235, 2236, 2237, 2238, 2239, 2249, 2250, 2251, 2274,
            2273, 2275, 2207, 2262, 2216, 2216, 2218, 2219, 2276, 2277, 2278, 2279, 2252, 2253, 2254, 2208, 2220,
            2221, 2222, 2280, 2281, 2282, 2283, 2284, 2263, 2264, 2209, 2240, 2241, 2242, 2243, 2255, 2223, 2224};
        for (int i = 0; i < int(usFutures.size()); ++i)
            t.insert(21000 + i, {2, usFutures[size_t(i)]});
        const std::array<std::pair<int, qint64>, 5> a{{{30000, 0}, {30001, 1}, {30002, 4}, {30006, 7}, {30007, 8}}};
        for (const auto& [d, s] : a)
            t.insert(d, {1, s});
        const std::array<qint64, 10> sg{4200, 4201, 4202, 4203, 4206, 4208, 4204, 4209, 4207, 4205};
        for (int i = 0; i < int(sg.size()); ++i)
            t.insert(40001 + i, {3, sg[size_t(i)]});
        return t;
    }();
    return table;
}

} // namespace

qint64 leadingInteger(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::strtoll(bytes.constData(), nullptr, 10);
}

double leadingDouble(const QString& text)
{
    // strtod reads the longest numeric prefix in the C locale ("2.50%" -> 2.5, "abc" -> 0).
    const QByteArray bytes = text.trimmed().toLatin1();
    const char* begin = bytes.constData();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    return end == begin ? 0.0 : v;
}

bool isUSCboeIndexCode(const QString& code)
{
    static const std::array<QString, 14> exchangeIndexes{
        QStringLiteral("DJI"),  QStringLiteral("IXIC"), QStringLiteral("NDX"),    QStringLiteral("QNET"),
        QStringLiteral("NBI"),  QStringLiteral("NDXE"), QStringLiteral("NQGS"),   QStringLiteral("CELS"),
        QStringLiteral("NQGM"), QStringLiteral("DIVQ"), QStringLiteral("VOLNDX"), QStringLiteral("SOX"),
        QStringLiteral("SPX"),  QStringLiteral("GSPC")};
    for (const QString& c : exchangeIndexes)
        if (c == code)
            return false;
    return true;
}

void decodeDataType(qint64& marketType, qint64& stockType, const QString& dataType, const QString& code)
{
    if (dataType.isEmpty()) {
        marketType = 4;
        return;
    }
    const qint64 n = leadingInteger(dataType);
    const auto it = (n >= 0 && n <= 99999) ? dataTypeTable().constFind(int(n)) : dataTypeTable().constEnd();
    if (it == dataTypeTable().constEnd()) {
        marketType = 4;
        stockType = -1;
        return;
    }
    marketType = it->market;
    stockType = it->stockType;
    if (n == 20001 && isUSCboeIndexCode(code))
        stockType = 202;
}

bool isUSOptionStockType(qint64 marketType, qint64 stockType)
{
    return stockType == 801 || stockType == 802 || (stockType == 800 && marketType == 2);
}

bool isFuturesStockType(qint64 stockType)
{
    return (stockType >= 1000 && stockType <= 1002) || stockType >= 1200;
}

bool isWarrantStockType(qint64 stockType)
{
    return stockType == 2 || stockType == 3 || stockType == 9;
}

} // namespace qv
