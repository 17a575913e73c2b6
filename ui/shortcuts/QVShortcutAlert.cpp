#include "ui/shortcuts/QVShortcutAlert.h"

#include "ui/common/ThemeLookup.h"

#include <QMessageBox>
#include <QPushButton>

namespace {
QVShortcutAlert::Runner& runner()
{
    static QVShortcutAlert::Runner r;
    return r;
}

int runMessageBox(const QVShortcutAlert& alert, QWidget* parent)
{
    QMessageBox box(parent);
    const QIcon icon = qv::themeImage(alert.iconName);
    if (!icon.isNull())
        box.setIconPixmap(icon.pixmap(48, 48));
    box.setText(alert.message);
    box.setInformativeText(alert.informativeText);
    QList<QAbstractButton*> buttons;
    for (const QString& title : alert.buttons)
        buttons << box.addButton(title, QMessageBox::ActionRole);
    if (!buttons.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
    box.exec();
    const int index = int(buttons.indexOf(box.clickedButton()));
    return 1000 + std::max(index, 0) + (index < 0 && buttons.size() > 1 ? 1 : 0);
}
} // namespace

int QVShortcutAlert::run(QWidget* parent) const
{
    if (runner())
        return runner()(*this, parent);
    return runMessageBox(*this, parent);
}

void QVShortcutAlert::setRunner(Runner r)
{
    runner() = std::move(r);
}
