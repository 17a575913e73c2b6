#pragma once

#include <QList>
#include <QString>

namespace backend {

class BackendServer;
class SimulatedMarket;
struct SimSecurity;

// The market lists of the quote side and the quote-permission switch of the member side:
//   10103 (quote)  the sorted codes of a list: Hong Kong, US, OTC and A-share boards and their
//                  constituents, categories, margin categories (by issuerCode), the overnight
//                  list, futures categories and contracts, and the ETFs holding a stock (5001),
//                  sorted by orderBy and order over the live market's figures
//   10104 (quote)  quote details of a code list, per market, with the real-time allowance
//                  hkNeedRealTimeNum of basic-market-price users
//   107 (platform) warning signs of the account's stock alerts (seeded per member)
//   7 (platform)   the Hong Kong level-2 switch: raises the member's level in force to the level
//                  held, or answers 30015 when none is held
//   181 (platform) the member's US quote level ("DELAY", "BASIC", "ALLUS")
//   HTTPS "/config/switch-hq/check/pc/v1": whether the member may switch to real-time quotes
// Memberships that the securities file does not carry (boards, indices, margin, overnight, ETF
// holdings) follow a fixed hash of the codes, so every run answers the same lists.
namespace marketlists {

// Response code of a level-2 switch for a member who holds no Hong Kong real-time level.
constexpr int kNoRealTimeRight = 30015;

// The securities of a list request; false for a market and type the server does not know.
bool listMembers(BackendServer& server, const QString& marketType, const QString& type,
                 const QString& issuerCode, QList<const SimSecurity*>* out);

// The ETF category (a top category x00 or a subcategory) and region (201 to 259) of a US ETF.
struct EtfClass {
    int category = 0;
    int region = 0;
};
EtfClass etfClass(const SimSecurity& etf);
// Whether an ETF lists under a category code: 200 every ETF with a region, 201-259 one region,
// x00 a top category with its subcategories, any other code exactly that subcategory.
bool inEtfCategory(const SimSecurity& etf, int code);

// Whether a stock is a constituent of a board, by the rule of the board lists above (one industry
// per stock, about half of the concepts and indices, every stock in a market's first index).
bool isInBoard(SimulatedMarket& market, const SimSecurity& stock, const SimSecurity& board);
// The industry board a stock belongs to (null for a security of no industry).
const SimSecurity* industryBoardOf(SimulatedMarket& market, const SimSecurity& stock);
// Every constituent of an industry or concept board, by that rule (its market's stocks, in
// universe order).
QList<const SimSecurity*> boardMembers(SimulatedMarket& market, const SimSecurity& board);

// The company figures the lists sort by, fixed per code: shares outstanding and floating, P/E
// (TTM), P/B, dividend yield and the listing date (yyyyMMdd). Every answer that carries one of
// them (lists, screener, basic quote) reads it here, so a security has one figure everywhere.
struct CompanyFigures {
    double shares = 0;
    double floatShares = 0;
    double peTtm = 0;
    double pb = 0;
    double dividendRatio = 0; // % a year (TTM)
    QString listingDate;
};
CompanyFigures companyFigures(const SimSecurity& security);
// The same, with the listing date of a share that came to the market within its price history
// (a recent IPO) that history's first day, as its K-lines, F10 and the IPO records give it.
CompanyFigures companyFigures(BackendServer& server, const SimSecurity& security);

// Whether the member of a session holds the US overnight right (its lists and quotes carry the
// overnight session's figures to such members only).
bool memberHoldsUsOvernight(BackendServer& server, const QString& sid);

} // namespace marketlists

void installMarketListHandlers(BackendServer& server);

} // namespace backend
