#pragma once

namespace backend {

class BackendServer;

namespace ipo {

class IpoRecords;

// The IPO answers, on the back end's trading date (IpoRecords):
//   platform 154    the IPO calendar in every state, with offer range, fees, deadlines and dates
//   platform 155    companies that filed for a listing, paged
//   platform 156    one IPO's offer, company, sponsors, shareholders, managers and cornerstones
//   platform 157    IPO news, paged by offset; the articles on the HTTPS port
//   quote 10060     one IPO's issue and industry P/E
//   quote 10062     past IPOs with their first-day, grey-market and total changes, sorted and paged
//   quote 10124     past IPOs screened by a condition list, with the first-day buckets
//   quote 10125     the analyzer's figures of past IPOs
//   quote 10131     one IPO's analysis indices (board, industry, listing year, cornerstones)
// HTTPS: GET /ipo/prospectus?code=C (a small PDF) and GET /ipo/news/article?id=N.
void installIpoService(BackendServer& server);
// The records the answers read (null until the live market runs).
const IpoRecords* ipoRecordsOf(BackendServer& server);

} // namespace ipo
} // namespace backend
