#pragma once

#include <QString>

namespace backend {

class BackendServer;

// The smart-tracking service's K-line similarity searches over the day closes of the price
// history (signed POSTs of form fields):
//   "/selectionStock/forecastSimilarLine"  stockCode, dataType, analysisCycle (30, 60, 120),
//       analysisRange ("0" the stock's industry board, "1" Hong Kong, "2" US, "3" other markets),
//       forecastCycle (20, 60): the stocks whose past stretches of analysisCycle days best match
//       the stock's latest ones, each with its best stretch, the day forecastCycle days after it
//       and its gain over those days; the stock's own past competes too.
//   "/ccass/formchangestock/queryFormSimilarStock"  stockCode, dataType, correspondMarket
//       ("STOCK" the stock's market, "ALL", "HK", "US", "CN"), selecteDay (days ago), startDate,
//       endDate (yyyyMMdd), resultNum: a job per member (a new pick replaces it); each poll of the
//       same pick raises "progressBar" 0, 37.5, 75, 100, and the last answer lists up to resultNum
//       (at most 100) "similarStockList" rows whose bars ending selecteDay days ago resemble the
//       marked bars. A stock without bars in the dates answers an error.
// Control (POST "/similar/pattern/mode" {"mode": "hang" | "fail" | "normal"}): jobs that never
// get past 75, that fail with an error answer, or run normally.
void installSimilarityService(BackendServer& server);

} // namespace backend
