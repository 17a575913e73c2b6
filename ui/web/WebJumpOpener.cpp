#include "ui/web/WebJumpOpener.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "net/http/WebJumpTools.h"
#include "ui/common/CommonToolsUI.h"

#include <QUrl>

namespace qv {

namespace {

// A link that opens nothing says what to do instead, the service line when the configuration
// gives one.
void tellNothingOpened()
{
    const QString phone = QVClientConfig::shareClientConfig().customerServicePhone();
    QString text = QVLocalizedString("暂时无法打开该页面（没有可打开的地址，或本机没有可用的浏览器），请稍后重试或联系客服办理。");
    if (!phone.isEmpty())
        text += QVLocalizedString("客服电话：%1").arg(phone);
    CommonToolsUI::showNotice(QVLocalizedString("无法打开页面"), text);
}

} // namespace

void openLoggedInPage(const QString& target, const QString& fallbackUrl)
{
    WebJumpTools::jumpToTarget(target, fallbackUrl, [](const QString& address, bool) {
        if (address.isEmpty()) {
            tellNothingOpened();
            return;
        }
        // An address that is not https is refused with its own notice; one the browser did not
        // take gets this one.
        const QUrl url(address);
        const bool https = url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 && !url.host().isEmpty();
        if (!CommonToolsUI::openSecureUrlOnSafari(address) && https)
            tellNothingOpened();
    });
}

} // namespace qv
