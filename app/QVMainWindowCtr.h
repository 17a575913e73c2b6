#pragma once

#include <QMainWindow>

// The main window of the terminal.
class QVMainWindowCtr : public QMainWindow {
    Q_OBJECT
public:
    explicit QVMainWindowCtr(QWidget* parent = nullptr);
};
