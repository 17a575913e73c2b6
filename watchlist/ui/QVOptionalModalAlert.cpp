/*
 * Asks a modal question and returns the answer as a button code. run hands the request to the
 * replacement runner when one is set, otherwise to runModal, which builds the box with makeAlert,
 * blocks in exec and turns the clicked button's position into a code.
 */
#include "watchlist/ui/QVOptionalModalAlert.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/common/CommonToolsUI.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

namespace qv::optionalalert {

namespace {

Runner& runner()
{
    // Made at first use and shared by the whole process; an empty function stands for the real
    // alert.
    static Runner r;
    return r;
}

int runModal(const Request& request)
{
    std::unique_ptr<QMessageBox> alert = makeAlert(request);
    const QList<QAbstractButton*> buttons = alert->buttons();
    alert->exec();
    const qsizetype index = buttons.indexOf(alert->clickedButton());
    // Position 0 gives 1000 and position 1 gives 1001. Without a clicked button indexOf gives -1,
    // and the answer is the same as for the second button.
    return index < 0 ? kSecondButton : kFirstButton + int(index);
}

} // namespace

std::unique_ptr<QMessageBox> makeAlert(const Request& request)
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
    // A message box sizes itself to its layout at every showing: the frame's size goes in as the
    // layout's least extent, under all of its cells.
    if (request.frameSize.isValid())
        if (auto* grid = qobject_cast<QGridLayout*>(alert->layout())) {
            // The layout adds its margins around the spacer, so they are taken off first: a frame
            // 420 wide with margins of 20 on both sides needs a spacer of 380. Spanning the
            // existing rows and columns keeps it from adding a cell of its own.
            const QMargins m = grid->contentsMargins();
            grid->addItem(new QSpacerItem(request.frameSize.width() - m.left() - m.right(),
                                          request.frameSize.height() - m.top() - m.bottom(), QSizePolicy::Fixed,
                                          QSizePolicy::Fixed),
                          0, 0, grid->rowCount(), grid->columnCount());
        }
    return alert;
}

int run(const Request& request)
{
    return runner() ? runner()(request) : runModal(request);
}

void setRunnerForTesting(Runner r)
{
    runner() = std::move(r);
}

} // namespace qv::optionalalert
