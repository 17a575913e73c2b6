/*
 * Holds the one set of panel hooks and the fallbacks used while a hook is unset. askUser and
 * guideToOpenAccountTradeType look the hooks up at each call, so one installed later takes effect
 * at once. The account guidance is built on askUser and acts on the button index it returns.
 */
#include "ui/panels/PanelServices.h"

#include "core/base/QVLocalized.h"
#include "net/http/WebJumpTools.h"
#include "models/quote/StockDetailServices.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/web/WebJumpOpener.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace qv {

PanelServices& PanelServices::current()
{
    static PanelServices services;
    return services;
}

void PanelServices::resetForTesting()
{
    // Assigning a fresh value clears the hooks in place, so references already obtained from
    // current() stay valid.
    current() = PanelServices();
}

int PanelServices::askUser(QWidget* parent, const QString& title, const QString& message, const QString& informative,
                           const QStringList& buttons)
{
    if (current().ask)
        return current().ask(parent, title, message, informative, buttons);
    QMessageBox box(parent);
    box.setWindowTitle(title.isEmpty() ? message : title);
    box.setText(message);
    box.setInformativeText(informative);
    const QPixmap icon = commonImage(QStringLiteral("QVTrade_alarm2"));
    if (!icon.isNull())
        box.setIconPixmap(icon);
    // The first button answers Return; Escape answers "取消", never a confirmation.
    const QString cancel = QVLocalizedString("取消");
    // Kept in the caller's order, because the box may arrange its buttons differently per
    // platform. For {"去开户", "取消"} the first is index 0 and the default, the second index 1 and the
    // Escape answer.
    QList<QAbstractButton*> made;
    QAbstractButton* escape = nullptr;
    for (const QString& b : buttons) {
        const bool isCancel = b == cancel;
        QPushButton* button = box.addButton(b, isCancel ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        if (made.isEmpty())
            box.setDefaultButton(button);
        if (isCancel && !escape)
            escape = button;
        made.append(button);
    }
    // A lone button that is not the cancel one also answers Escape, giving 0.
    if (!escape && made.size() == 1)
        escape = made.first();
    if (escape)
        box.setEscapeButton(escape);
    box.exec();
    // indexOf gives -1 when the clicked button is not one of the caller's.
    return int(made.indexOf(box.clickedButton()));
}

void PanelServices::guideToOpenAccountTradeType(QWidget* parent, int tradeType)
{
    const QString market = tradeType == 2 ? QVLocalizedString("美股") : QVLocalizedString("A股");
    const int answer = askUser(parent, QVLocalizedString("提示"), QVLocalizedString("开户引导"),
                               QVLocalizedString("您需要先开通%1账号才能使用该功能").arg(market),
                               {QVLocalizedString("去开户"), QVLocalizedString("取消")});
    // Both the cancel button (1) and a closed question (-1) stop here.
    if (answer != 0 || (tradeType != 1 && tradeType != 2))
        return;
    const QString target = tradeType == 2 ? WebJumpTools::kTargetOpenUSAccount : WebJumpTools::kTargetOpenAShareAccount;
    const QString site = StockDetailServices::current().brokerPublicSite;
    // With no broker site the fallback stays empty, rather than becoming a bare "/account".
    const QString fallback = site.isEmpty() ? QString() : site + QStringLiteral("/account");
    if (current().openLoggedInPage)
        current().openLoggedInPage(target, fallback);
    else
        qv::openLoggedInPage(target, fallback);
}

} // namespace qv
