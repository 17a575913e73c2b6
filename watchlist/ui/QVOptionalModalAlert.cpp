#include "watchlist/ui/QVOptionalModalAlert.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/common/CommonToolsUI.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace qv::optionalalert {

namespace {

Runner& runner()
{
    static Runner r;
    return r;
}

int runModal(const Request& request)
{
    std::unique_ptr<QMessageBox> alert = CommonToolsUI::alertWithMessage(request.message, request.informativeText);
    if (!request.iconName.isEmpty()) {
        const QIcon icon = QVSkinThemeManager::shareSkinManager().commonImageForName(request.iconName);
        if (!icon.isNull())
            alert->setIconPixmap(icon.pixmap(48, 48));
    }
    QList<QAbstractButton*> buttons;
    for (qsizetype i = 0; i < request.buttons.size(); ++i)
        buttons << alert->addButton(request.buttons.at(i), i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    if (!buttons.isEmpty())
        alert->setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
    alert->exec();
    const qsizetype index = buttons.indexOf(alert->clickedButton());
    return index < 0 ? kSecondButton : kFirstButton + int(index);
}

} // namespace

int run(const Request& request)
{
    return runner() ? runner()(request) : runModal(request);
}

void setRunnerForTesting(Runner r)
{
    runner() = std::move(r);
}

} // namespace qv::optionalalert
