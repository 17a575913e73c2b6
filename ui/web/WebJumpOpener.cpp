#include "ui/web/WebJumpOpener.h"

#include "net/http/WebJumpTools.h"
#include "ui/common/CommonToolsUI.h"

namespace qv {

void openLoggedInPage(const QString& target, const QString& fallbackUrl)
{
    WebJumpTools::jumpToTarget(target, fallbackUrl, [](const QString& address, bool) {
        if (!address.isEmpty())
            CommonToolsUI::openSecureUrlOnSafari(address);
    });
}

} // namespace qv
