#pragma once

#include <QJsonObject>
#include <QString>

namespace backend {

class BackendServer;

// Company data ("F10") of the local back end:
//   "/config/config-file/pc/f10-nav/v1" {"type": "AGT" | "ETF_HK" | "ETF_US", "dataType"} (none:
//       a Hong Kong or US stock) -> data [{"code", "name", "name_en", "name_hk", "type", "url"}],
//       the tabs of the tabbed window; each "url" is a page of /f10/page/<code>
//   GET /desktop/f10 and /desktop/f10/financial-analysis  the web application of the new window
//       (the configured "F10_INDEX"): the security of "?securityCode=&dataType=" with its
//       figures, a bridge script that takes "QV:JSBRIDGE:SETF10OPTIONS" (another security, no
//       reload), the theme, locale and colour-type messages, and a link that asks the terminal
//       through "QV:JSBRIDGE:TO:NATIVE" {"type": "OPEN_URL_WITH_BROWSER"} to open the company's
//       site in the browser; once its handlers are registered it says {"type": "F10_READY"}
// Control GET /f10/loads -> {"desktop": n, "tabs": n}: page loads so far (tests check that a
// change of security is pushed into the page instead of reloading it).
//   GET /desktop/f10/data?securityCode=  the page's sections of a security, as JSON: "figures"
//       (those of f10Figures at the moment asked), "valuation" (what the figures that follow from
//       the price are made of: {"shares", "earnings", "equity"}; empty where they do not follow
//       it), "profile", "finance", "holders", "bonus" and "notices", each a list of [label, value]
//       rows; 404 for an unknown code. The pages and sections are written in the language of the
//       web view's user agent ("LANG/en_US", "LANG/zh_HK"; simplified Chinese without one). The page takes "QV:JSBRIDGE:SETF10QUOTE" {"securityCode",
//       "lastPrice"} (the price the terminal's header shows) and works those figures out at it.
QString f10IndexPath();
QString f10DataPath();
// The sections of the page of a security (above) in a language (0 simplified Chinese, 1
// traditional, 2 English); empty for an unknown code.
QJsonObject f10Sections(BackendServer& server, const QString& code, int language = 0);
// A listing day as the pages show it: "20191212" -> "2019-12-12"; anything else unchanged.
QString f10DateText(const QString& yyyymmdd);
// The figures the pages show of a security ("code", "name", "last", "marketCap" in hundred
// millions, "pe", "pb", "listingDate"), the name in a language (as f10Sections); empty for an
// unknown code.
QJsonObject f10Figures(BackendServer& server, const QString& code, int language = 0);
void installF10Pages(BackendServer& server);

} // namespace backend
