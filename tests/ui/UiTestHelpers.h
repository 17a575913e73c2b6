#pragma once

#include "tests/support/TestEnvironment.h"
#include "tests/support/WidgetProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace uitest {

using qvtest::shotPath;

inline QMessageBox* findMessageBox()
{
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        return box;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// Arms a timer that waits (up to 5 s) for a message box to show, lets `inspect` look at it,
// then clicks the button titled `buttonText`. Call before the code that runs the box.
inline void clickMessageBoxButtonLater(const QString& buttonText,
                                       std::function<void(QMessageBox*)> inspect = {})
{
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, buttonText, inspect] {
        QMessageBox* box = findMessageBox();
        if (!box) {
            if (clock->elapsed() > qvtest::deadlineMs(5000))
                timer->deleteLater();
            return;
        }
        timer->stop();
        timer->deleteLater();
        if (inspect)
            inspect(box);
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == buttonText) {
                b->click();
                return;
            }
        }
        box->reject();
    });
    timer->start();
}

} // namespace uitest
