#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The modal alerts of the shortcut screens (conflict, restore defaults, synchronisation result,
// a combination held elsewhere): an icon by its common image name, a message, an informative
// text and buttons. run() answers 1000 for the first button, 1001 for the second ...
struct QVShortcutAlert {
    QString iconName;
    QString message;
    QString informativeText;
    QStringList buttons;

    using Runner = std::function<int(const QVShortcutAlert& alert, QWidget* parent)>;

    int run(QWidget* parent) const;
    // Tests answer the alerts themselves; an empty runner puts the modal message box back.
    static void setRunner(Runner runner);
};
