#pragma once

#include <QJsonArray>
#include <QString>

namespace backend {

class BackendServer;
struct SimSecurity;

// The security news of the information bar and their article pages, made from templates over
// the securities file, dated back from today and paged:
//   "/cms/content/stockNewsV6"  {"stockCode", "pageSize", "sinceId"} -> data.stockNewsList of
//                               {"contentId", "title", "contentUrl", "releasedDate"}; ids fall
//                               by one per item, a page holds the items after sinceId ("0": the
//                               newest)
//   "/cms/iisnews/queryInfo"    {"type" "1" announcements | "2" research, "code", "dataType",
//                               "offset", "limit"} -> data [{"id", "title", "contentUrl", "time"}];
//                               a research list's first item is a spreadsheet (.xlsx), its second
//                               a PDF report
//   GET /news/article           ?kind=&code=&id= the article page (a link opens the security
//                               through the bridge's "STOCK_DETAIL" call)
//   GET /news/files/research-report.pdf, /news/files/research-figures.xlsx  the attachments
// A code the securities file does not know gets empty lists (faults: the control's /http/fault).
namespace news {

// Items of a kind (0 news, 1 announcements, 2 research) of a security, newest first.
constexpr int kNewsCount = 130;
constexpr int kAnnouncementCount = 75;
constexpr int kResearchCount = 40;

// Written in a language (as tradequotes::languageIndexOf reads it: simplified Chinese without one);
// the list's request names it in its signed form's base "lang", an article page's in its web view's
// user agent (LANG/...).
QJsonArray newsPage(BackendServer& server, const SimSecurity& security, qint64 sinceId, int pageSize, const QString& lang = {});
QJsonArray infoPage(BackendServer& server, const SimSecurity& security, int type, int offset, int limit, const QString& lang = {});

} // namespace news

void installNewsService(BackendServer& server);

} // namespace backend
