#include "trade/orders/actions/QVOrderActionServices.h"
#include "trade/model/ticket/QVTicketRules.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "trade/rules/QVDealCommonUI.h"
#include "trade/ticket/QVTicketServices.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/settings/QVSettingsKit.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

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
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const QString bg = skin.colorForName(QStringLiteral("kTheme_pop_bg")).name();
    const QString ink = skin.colorForName(QStringLiteral("kTheme_t_main")).name();
    const QString button = skin.colorForName(QStringLiteral("kTheme_btnc_R")).name();
    const QString border = skin.colorForName(QStringLiteral("kTheme_trade_borderColor")).name();
    // The "不再提醒" box is drawn edged in a shade that stands out of the ground (the window's own
    // sheet leaves the style no box to draw).
    const QColor ground = skin.colorForName(QStringLiteral("kTheme_pop_bg"));
    const QString boxSheet = qv::settings::checkBoxSheet(
        ground, qv::readableShade(skin.colorForName(QStringLiteral("kTheme_t_gray")), ground, 3.0),
        qv::readableShade(skin.colorForName(QStringLiteral("kTheme_t_link")), ground, 3.0));
    alert.setStyleSheet(QStringLiteral("QMessageBox{background:%1;}QLabel,QCheckBox{color:%2;background:transparent;}"
                                       "QPushButton{color:%2;background:%3;border:1px solid %4;border-radius:2px;padding:3px 14px;}"
                                       "QPushButton:default,QPushButton:focus{border:1px solid %2;}")
                            .arg(bg, ink, button, border)
                        + boxSheet);
    if (withBox) {
        auto* box = new QCheckBox(QVLocalizedString("不再提醒"), &alert);
        QFont font = QApplication::font();
        font.setPointSize(12);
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
