#include "app/QVMainWindowCtr.h"

#include "core/base/QVLocalized.h"

#include <QLabel>

QVMainWindowCtr::QVMainWindowCtr(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QVLocalizedString("行情"));
    setMinimumSize(1024, 680);
    auto* placeholder = new QLabel(this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
}
