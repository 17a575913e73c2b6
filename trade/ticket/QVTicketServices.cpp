/*
 * Fills the table of functions through which the ticket reaches dialogs, account state and the
 * clock. The table is built on the first call of current(), which hands out a reference, so
 * replacing a member there changes it for the whole process. Confirmation windows are tagged with
 * the form that opened them, and closing looks them up by that tag, so no list of open windows is
 * kept here.
 */
#include "trade/ticket/QVTicketServices.h"

#include "core/base/QVLocalized.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "trade/confirm/QVDealDeteWindow.h"
#include "trade/rules/QVDealCommonUI.h"
#include "trade/model/ticket/QVTicketRules.h"
#include "trade/quantity/QVDealSetNumVC.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/login/QVTradePwdWC.h"

#include <QApplication>
#include <QPointer>

namespace {

// The form a confirmation window was opened for.
constexpr char kConfirmFormProperty[] = "qvConfirmForm";

// The order confirmation window of the trade screens.
void windowConfirm(QWidget* form, const QVTicketConfirmRequest& request, std::function<void(bool)> done)
{
    QVDealConfirmInputs inputs;
    inputs.titleName = request.titleName;
    inputs.setStockItem(request.stockItem);
    inputs.tradeType = request.tradeType;
    inputs.name = request.name;
    inputs.shortType = request.shortType;
    inputs.enableBalance = request.enableBalance;
    // Clamped before the cast because a negative lot size would wrap to a huge unsigned number: -1
    // would become 18446744073709551615.
    inputs.lotSize = quint64(qMax<qint64>(0, request.lotSize));
    inputs.supportAfBfDeal = request.supportAfBfDeal;
    inputs.setKLineModel(request.quote);
    QVDealDeteWindow* window = QVDealDeteWindow::confirmStockOrder(
        form, inputs, request.order, [done](bool confirmed, const StockEntrustRequest&) { done(confirmed); });
    // The tag is only compared as a pointer in closeWindowConfirm, never dereferenced.
    window->setProperty(kConfirmFormProperty, QVariant::fromValue(static_cast<QObject*>(form)));
}

void closeWindowConfirm(QWidget* form)
{
    // A window without the tag yields a null pointer from the property, so a null form would match
    // windows that belong to no form.
    if (!form)
        return;
    QList<QVDealDeteWindow*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QVDealDeteWindow*>(w))
            windows << window;
    // The visibility test skips windows that are already closed but not yet deleted, so they are
    // not cancelled again.
    for (QVDealDeteWindow* window : windows)
        if (window->property(kConfirmFormProperty).value<QObject*>() == form && window->isVisible())
            window->cancel();
}

QVTicketServices ticketServiceDefaults()
{
    // Each member gets a target here, because calling an empty std::function throws
    // std::bad_function_call. A new member of the struct needs a default too.
    QVTicketServices s;
    s.alert = [](const QString& body, const QString& headline) {
        QVDealCommonUI::waringPopWcWithTit(QVLocalizedString("提示"), QVLocalizedString(body), QVLocalizedString(headline),
                                           QIcon(), {QVLocalizedString("确认")});
    };
    s.alertTipMessage = [](const QString& message) { QVDealCommonUI::alertTipMessage(message); };
    // The service takes the headline before the text, while the window function takes the text
    // first; keep the swap when editing. Unlike alert, these strings are passed on untranslated,
    // so the caller localizes them.
    s.choice = [](const QString& headline, const QString& text, const QStringList& buttons) {
        return QVDealCommonUI::waringPopWcWithTit(QString(), text, headline, QIcon(), buttons);
    };
    s.warning = [](const QString& title, const QString& headline, const QString& text, const QString& icon,
                   const QStringList& buttons) {
        const QIcon image = icon.isEmpty() ? QIcon() : QVSkinThemeManager::shareSkinManager().imageForName(icon);
        return QVDealCommonUI::waringPopWcWithTit(title, text, headline, image, buttons);
    };
    s.confirmOrder = windowConfirm;
    s.closeConfirmation = closeWindowConfirm;
    s.showCondOrder = [](const QVStockItem&, const QVariantMap&) {};
    s.hkConsent = [] {};
    s.unlockTrade = [](int tradeType) {
        // One unlock window for the process, raised again when it is already open.
        static QPointer<QVTradePwdWC> window;
        if (!window) {
            window = new QVTradePwdWC();
            // Deletion on close resets the QPointer to null, which is how the next call knows to
            // create a new window.
            window->setAttribute(Qt::WA_DeleteOnClose);
        }
        // Set on each call, so a window that is still open switches to the trade type asked for
        // last.
        window->setTradeType(tradeType);
        window->show();
        window->raise();
        window->activateWindow();
    };
    s.hasLoginStockAccount = [] { return UserModel::currentUser().hasLoginStockAccount(); };
    s.marketOrderReminder = [](int entrustType, int tradeType) {
        return QVDealCommonUI::marketOrderReminder(entrustType, tradeType, false);
    };
    s.ipoPlaceOrderTip = [](const QString& code, const QString& type, int tradeType) {
        return QVDealCommonUI::iPOPlaceOrderTipWithCode(code, type, tradeType);
    };
    s.showTradeNumLockSet = [](const QVariantMap& info) {
        if (!info.isEmpty())
            QVDealSetNumVC::showTradeNumLockSet(info);
    };
    s.clockMs = &qv::steadyClockMs;
    s.openUrl = [](const QString& address) { CommonToolsUI::openUrlOnSafari(address); };
    return s;
}

} // namespace

QVTicketServices& QVTicketServices::current()
{
    static QVTicketServices s = ticketServiceDefaults();
    return s;
}

void QVTicketServices::resetForTesting()
{
    // Assigns into the same object, so references obtained earlier from current() stay valid and
    // see the defaults again.
    current() = ticketServiceDefaults();
}
