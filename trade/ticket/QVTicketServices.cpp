#include "trade/ticket/QVTicketServices.h"

#include "core/base/QVLocalized.h"
#include "data/session/UserModel.h"
#include "trade/rules/QVDealCommonUI.h"
#include "trade/model/ticket/QVTicketRules.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/login/QVTradePwdWC.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The confirmation sheet of the ticket until the program installs the shared confirmation
// window: the order read back and confirm / cancel.
void plainConfirm(QWidget* form, const QVTicketConfirmRequest& request, std::function<void(bool)> done)
{
    auto* dialog = new QDialog(form ? form->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QVLocalizedString(request.titleName));
    auto* layout = new QVBoxLayout(dialog);
    const StockEntrustRequest& o = request.order;
    const QString lines = QStringLiteral("%1 %2\n%3 %4\n%5 %6\n%7 %8")
                              .arg(QVLocalizedString("股票名称"), request.name + u' ' + request.stockItem.codeShowed(),
                                   QVLocalizedString("类型"),
                                   QVLocalizedString(qv::TicketRules::orderTypeKey(QString::fromStdString(o.entrusttype()).toInt())),
                                   QVLocalizedString("价格"), QString::fromStdString(o.entrustprice()),
                                   QVLocalizedString("数量"), QString::fromStdString(o.entrustamount()));
    layout->addWidget(new QLabel(lines, dialog));
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(QVLocalizedString("确认"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QVLocalizedString("取消"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    auto answered = std::make_shared<bool>(false);
    auto finish = [done, answered](bool ok) {
        if (*answered)
            return;
        *answered = true;
        done(ok);
    };
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog, finish] { finish(true); dialog->close(); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, [dialog, finish] { finish(false); dialog->close(); });
    QObject::connect(dialog, &QObject::destroyed, dialog, [finish] { finish(false); });
    dialog->show();
}

QVTicketServices defaults()
{
    QVTicketServices s;
    s.alert = [](const QString& body, const QString& headline) {
        QVDealCommonUI::waringPopWcWithTit(QVLocalizedString("提示"), QVLocalizedString(body), QVLocalizedString(headline),
                                           QIcon(), {QVLocalizedString("确认")});
    };
    s.alertTipMessage = [](const QString& message) { QVDealCommonUI::alertTipMessage(message); };
    s.choice = [](const QString& headline, const QString& text, const QStringList& buttons) {
        return QVDealCommonUI::waringPopWcWithTit(QString(), text, headline, QIcon(), buttons);
    };
    s.confirmOrder = plainConfirm;
    s.showCondOrder = [](const QVStockItem&, const QVariantMap&) {};
    s.hkConsent = [] {};
    s.unlockTrade = [](int tradeType) {
        // One unlock window for the process, raised again when it is already open.
        static QPointer<QVTradePwdWC> window;
        if (!window) {
            window = new QVTradePwdWC();
            window->setAttribute(Qt::WA_DeleteOnClose);
        }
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
    s.clockMs = [] {
        static QElapsedTimer t = [] {
            QElapsedTimer e;
            e.start();
            return e;
        }();
        return t.elapsed() + 1000000;
    };
    return s;
}

} // namespace

QVTicketServices& QVTicketServices::current()
{
    static QVTicketServices s = defaults();
    return s;
}

void QVTicketServices::resetForTesting()
{
    current() = defaults();
}
