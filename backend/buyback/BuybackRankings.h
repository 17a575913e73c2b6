#pragma once

#include <QDate>

#include <memory>

class HkBuyBackListResponse;
class NotClosePositionShortSellListResponse;
class ShortSellListResponse;

namespace backend::buyback {

class BuybackRecords;

// The market-wide rankings of one date that the CCASS statistics page shows (query type 1 of
// 10086, 10087 and 10088): the day's highest short-selling ratios, the week's largest outstanding
// short positions against the issued shares, and the day's largest buybacks by amount.
inline constexpr int kRankingCount = 20;

std::shared_ptr<ShortSellListResponse> shortSellRanking(const BuybackRecords& data, const QDate& day);
std::shared_ptr<NotClosePositionShortSellListResponse> openShortRanking(const BuybackRecords& data, const QDate& day);
// One page of the day's buybacks, largest amount first.
std::shared_ptr<HkBuyBackListResponse> buyBackRanking(const BuybackRecords& data, const QDate& day, int pageNo,
                                                      int pageSize);

} // namespace backend::buyback
