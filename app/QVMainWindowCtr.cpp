#include "app/QVMainWindowCtr.h"

#include "core/base/QVLocalized.h"
#include "data/session/UserModel.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

QVMainWindowCtr::QVMainWindowCtr(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QVLocalizedString("行情"));
    setMinimumSize(1024, 680);
    auto* placeholder = new QLabel(this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);

    QMenu* app = menuBar()->addMenu(QVLocalizedString("瑞曦汇行情交易软件"));
    QAction* about = app->addAction(QVLocalizedString("关于瑞曦汇行情交易软件"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [this] {
        if (m_about)
            m_about();
    });
    m_winMenuMain = menuBar()->addMenu(QVLocalizedString("窗口"));
}

void QVMainWindowCtr::updateTopMenuState()
{
    const bool login = UserModel::currentUser().hasLogin();
    for (QAction* item : m_winMenuMain->actions()) {
        const int tag = item->data().toInt();
        if (tag == kLoginMenuTagTrade || tag == kLoginMenuTagAccount)
            item->setEnabled(login);
    }
}
