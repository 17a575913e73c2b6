#pragma once

// Companies listed twice: the A/H pairs (a Hong Kong H share and the same company's Shanghai or
// Shenzhen A share) and the ADR pairs (a Hong Kong listing and the company's US depositary
// receipt, with the Hong Kong shares one receipt stands for), with the fixed rates the back end
// converts at. The ratios fit the universe's reference prices, so that premiums stay within a
// few per cent.
namespace backend::duallistings {

// Hong Kong dollars per US dollar and per renminbi, fixed.
constexpr double kUsdHkd = 7.8;
constexpr double kCnyHkd = 1.08;

struct AdrPair {
    const char* hk;
    const char* us;
    double hkSharesPerAdr;
};
inline constexpr AdrPair kAdrPairs[] = {
    {"09988.HK", "BABA", 7}, {"09618.HK", "JD", 2},   {"09888.HK", "BIDU", 10}, {"09999.HK", "NTES", 5},
    {"09961.HK", "TCOM", 1}, {"09868.HK", "XPEV", 3}, {"02015.HK", "LI", 3},
};

struct AhPair {
    const char* hk;
    const char* a;
};
inline constexpr AhPair kAhPairs[] = {
    {"02318.HK", "601318.SH"}, {"03968.HK", "600036.SH"}, {"01398.HK", "601398.SH"}, {"02899.HK", "601899.SH"},
    {"00386.HK", "600028.SH"}, {"00857.HK", "601857.SH"}, {"00762.HK", "600050.SH"}, {"00728.HK", "601728.SH"},
    {"00981.HK", "688981.SH"}, {"01211.HK", "002594.SZ"},
};

} // namespace backend::duallistings
