#pragma once

#include <QString>

namespace qv {

// Opens a broker page that needs the member's login (the page-jump targets of WebJumpTools, such
// as "11001" change the login password and "11002" change the trade password) in the default
// browser: the logged-in address the member service gives, or the fallback address when the
// jump fails. Only https addresses are opened (the address carries the member's login); another
// one is refused with a notice to the user. Screens call this instead of driving WebJumpTools
// themselves.
void openLoggedInPage(const QString& target, const QString& fallbackUrl);

} // namespace qv
