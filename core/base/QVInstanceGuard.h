#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

// One terminal per home: the first program started on a data folder holds a lock file in it and
// listens on a local socket named after it; a second one finds the lock held, asks the first
// through that socket to come to the front, and ends.
class QVInstanceGuard : public QObject {
    Q_OBJECT
public:
    // The guard of a data folder (the program's per-user data folder when empty).
    explicit QVInstanceGuard(QString dataFolder = {}, QObject* parent = nullptr);
    ~QVInstanceGuard() override;

    // True when this process is the terminal of the folder: it holds the lock (a lock left by a
    // process that no longer runs is taken over) and answers front requests. False when another
    // running process holds it.
    bool claim();
    bool isClaimed() const { return m_server != nullptr; }
    // Asks the terminal that holds the folder to come to the front; true when it took the request.
    bool askRunningToFront(int timeoutMs = 3000) const;

    // The local socket the holder of the folder listens on: in the per-user runtime folder when
    // there is one, else in the data folder.
    QString serverName() const;
    QString dataFolder() const { return m_folder; }

signals:
    // Another start of the program on this folder asked for the window.
    void frontRequested();

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr; // child
};
