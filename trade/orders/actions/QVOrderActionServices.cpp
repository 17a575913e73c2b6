#include "trade/orders/actions/QVOrderActionServices.h"
#include "trade/model/ticket/QVTicketRules.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "trade/rules/QVDealCommonUI.h"
#include "trade/ticket/QVTicketServices.h"
#include "ui/common/CommonToolsUI.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

QString QVOrderActionServices::alertStyleSheet()
{
    return CommonToolsUI::skinAlertStyleSheet();
}

qv::OrderCancelFlows::AlertAnswer QVOrderActionServices::titledMessageAlert(const QString& windowTitle, const QString& title,
                                                                           const QString& text, bool withBox)
{
    QMessageBox alert(QApplication::activeWindow());
    alert.setObjectName(QStringLiteral("orderActionAlert"));
    alert.setWindowTitle(windowTitle);
    alert.setText(title);
    alert.setInformativeText(text);
    alert.setIcon(QMessageBox::Information);
    const QIcon icon = QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVTrade_answer"));
    if (!icon.isNull())
        alert.setIconPixmap(icon.pixmap(48, 48));
    QPushButton* confirm = alert.addButton(QVLocalizedString("确认"), QMessageBox::AcceptRole);
    alert.addButton(QVLocalizedString("取消"), QMessageBox::RejectRole);
    alert.setDefaultButton(confirm);
    // In the skin's colours, as the trade windows are (the style's light box would stand out of
    // the dark skin).
    alert.setStyleSheet(alertStyleSheet());
    if (withBox) {
        auto* box = new QCheckBox(QVLocalizedString("不再提醒"), &alert);
        QFont font = QApplication::font();
        qv::setFontPixels(font, 12);
        box->setFont(font);
        alert.setCheckBox(box);
    }
    alert.exec();
    return {alert.clickedButton() == confirm, alert.checkBox() && alert.checkBox()->isChecked()};
}

namespace {

qv::OrderCancelFlows::AlertAnswer messageAlert(const QString& title, const QString& text, bool withBox)
{
    return QVOrderActionServices::titledMessageAlert(title, title, text, withBox);
}

QVOrderActionServices defaults()
{
    QVOrderActionServices s;
    s.alert = messageAlert;
    s.warning = [](const QString& title, const QString& text, const QString& message, const QString& icon,
                   const QStringList& buttons) {
        const QIcon image = icon.isEmpty() ? QIcon() : QVSkinThemeManager::shareSkinManager().imageForName(icon);
        return QVDealCommonUI::waringPopWcWithTit(title, text, message, image, buttons);
    };
    s.unlockTrade = [](int tradeType) {
        if (QVTicketServices::current().unlockTrade)
            QVTicketServices::current().unlockTrade(tradeType);
    };
    s.openAmendment = [](const QVStockItem&, int, const UserTradeModel&, const CondOrder*) {};
    s.popUpMenu = [](QMenu* menu, const QPoint& at) { menu->popup(at); };
    s.clockMs = &qv::steadyClockMs;
    return s;
}

} // namespace

QVOrderActionServices& QVOrderActionServices::current()
{
    static QVOrderActionServices s = defaults();
    return s;
}

void QVOrderActionServices::resetForTesting()
{
    current() = defaults();
}
