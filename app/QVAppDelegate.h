#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QVMainWindowCtr;

// The application's start-up and shutdown steps.
class QVAppDelegate : public QObject {
    Q_OBJECT
public:
    QVAppDelegate();
    ~QVAppDelegate() override;

    void applicationDidFinishLaunching();
    void applicationWillTerminate();

    QVMainWindowCtr* mainWindow() const { return m_mainWindow.get(); }

private:
    std::unique_ptr<QVMainWindowCtr> m_mainWindow;
};
