#pragma once

#include <QStringList>

namespace backend {

class BackendServer;

// The broker's web pages behind the configuration's "urls" (GET /pages/<name>), the logged-in
// page jump and the US quote declaration check.
//
// Every page shows what reached it: the user agent (id "served-ua"), the session cookie as its
// stand-in (id "served-session", see servedSid; "none" without one) and whether the bridge is
// there (window.bridgeState "none", "ready"). Pages talk to the terminal through the bridge
// messages (window.WebViewJavascriptBridge): the declaration answers "QV:JSBRIDGE:CLOSE"
// (accept) or "QV:JSBRIDGE:TERMINATE" (decline), the option agreement first asks
// "QV:JSBRIDGE:CONFIG", every other page closes with "QV:JSBRIDGE:CLOSE". window.qvCall(name,
// data) calls any native handler and keeps the answer in window.qvAnswers[name]; the page
// handler "echo" answers {"echo": data}. A user agent with "THEME/dark" gets the dark page.
//
// The client agreement the risk disclosure links to is a page at its static path
// (/v2/projects/h5/kh/modules/apply-online-hk/pdfs/client-agreement-of-securities-trading-account.pdf).
//
// Signed endpoints:
//   /passport/pc/exlogin  {"target", "_lang", "agentId"} -> "url" (top level and under "data")
//                         of /pages/exlogin?target=<target>; control /pages/exlogin
//                         {"fail": bool, "omitUrl": bool} makes later answers fail ("20003")
//                         or leave the address out.
//   /kh/npu-quote-stmt/popup-info/us-stock  -> {"needToPopup": bool} of the session's member;
//                         control /pages/us-declaration {"member": id | "sid": sid,
//                         "needToPopup": bool} (neither: every member; false unless set).
void installWebPages(BackendServer& server);

// The page names served, as the configuration's "urls" lists them, and the address of one
// ("webCmsInfoMineDetail" ends in "?id=", the announcement id follows; its page takes
// "&stockCode=" and "&dataType=" after the id and shows the announcement of the chart's events).
const QStringList& webPageNames();
QString webPageAddress(const QString& base, const QString& name);
// The risk disclosure shown before an order at a CMS position ("47" condition orders, "107" the
// first over-the-counter order, "122" market orders; empty for any other) in an interface language
// (0 simplified Chinese, 1 traditional Chinese, 2 English; the page reads it from the user agent's
// LANG/...), and its page's address.
QString riskDisclosureText(const QString& position, int language = 0);
QString riskDisclosureAddress(const QString& base, const QString& position);
// The account-opening guide's QR-code picture: its path on the HTTPS server and the PNG.
QString openAccountQrPath();
QByteArray openAccountQrPng();

} // namespace backend
