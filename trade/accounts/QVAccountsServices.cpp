/*
 * Holds one process-wide set of replaceable callbacks through which module switches, links, menus,
 * alerts and usage records go. Callers reach it through current(), and a reset puts the defaults
 * back.
 */
#include "trade/accounts/QVAccountsServices.h"

#include "core/diagnostics/QVZHelper.h"
#include "ui/common/CommonToolsUI.h"

#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

QVAccountsServices accountsDefaults()
{
    QVAccountsServices s;
    s.switchToModule = [](int module, const QVStockItem& stock) { CommonToolsUI::swithToModule(module, QVariant::fromValue(stock)); };
    s.openUrl = [](const QString& address) { CommonToolsUI::openUrlOnSafari(address); };
    // popup() returns at once, so the menu must outlive this call.
    s.popUpMenu = [](QMenu* menu, const QPoint& at) { menu->popup(at); };
    s.modalAlert = [](const QString& title, const QString& html, const QStringList& buttons) {
        QMessageBox box(QMessageBox::Warning, title, QString());
        box.setTextFormat(Qt::RichText);
        box.setText(html);
        QList<QPushButton*> pressed;
        for (const QString& b : buttons)
            pressed.append(box.addButton(b, QMessageBox::AcceptRole));
        box.exec();
        // The result is the position in the caller's list, whatever order the platform shows: the
        // second button gives 1. An empty list gives -1, as Qt's own OK button isn't in it.
        return int(pressed.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
    };
    s.record = [](const QString& key) { QVZHelper::defaultHelper().dataCollectForKey(key); };
    return s;
}

} // namespace

QVAccountsServices& QVAccountsServices::current()
{
    static QVAccountsServices s = accountsDefaults();
    return s;
}

void QVAccountsServices::resetForTesting()
{
    // Assigns in place, so references already taken from current() stay valid.
    current() = accountsDefaults();
}
