#pragma once

#include <QString>

#include <functional>

class QVMainTimer;
class QVMainWindowCtr;

namespace qv {

// The broker's public page: the fallback of the web pages and commands whose configured address
// is missing (the user default "QVBrokerSiteUrl", else the configured feedback page).
QString brokerSiteUrl();
// The partner broker's account-opening page on a site's host: its origin with the path
// "/account" (query, fragment and user information dropped); empty for an address that is not
// an http or https address with a host.
QString accountOpeningPageUrl(const QString& site);

// The broker's static web host (scheme, host and port; the client agreement lives there): the
// user default "QVStaticWebHost", else the origin of the broker's public page. Only an https
// address counts; anything else gives an empty text (nothing is linked).
QString staticWebHostUrl();

// Installs, once per main window, what the screens below the shell reach through the main
// window and its dialog router: the trade password and risk disclosure windows' hooks, the
// settings window from the side bar, the web windows of the tool kit, the order books' fast
// trade window and the quote-permission switch. The main window getter may answer null.
void installDialogServices(std::function<QVMainWindowCtr*()> mainWindow, QVMainTimer* timer);

} // namespace qv
