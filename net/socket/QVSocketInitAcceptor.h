#pragma once

#include <QObject>

class QVSocketManager;

// Accepts the init answers of the three connections: a response code 0 marks the connection
// initialised; another code marks the platform and quote connections not initialised and leaves
// the quote-push connection as it is. The socket manager installs one for programs and tests
// without the application shell; the shell drops it and handles the init answers itself.
class QVSocketInitAcceptor : public QObject {
    Q_OBJECT
public:
    explicit QVSocketInitAcceptor(QVSocketManager& manager, QObject* parent = nullptr);

private:
    QVSocketManager& m_manager;
};
