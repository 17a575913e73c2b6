#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

// One posted notification: its name, the object that posted it (may be null) and its user info.
struct QVNotification {
    QString name;
    QPointer<QObject> sender;
    QVariantMap userInfo;

    QVNotification() = default;
    QVNotification(QString n, QObject* s, QVariantMap info)
        : name(std::move(n)), sender(s), userInfo(std::move(info)) {}
    QObject* object() const { return sender.data(); }
};

// The process-wide notification centre.
//
// Observers register a handler for a name, optionally only for one sender. A registration made
// with an observer object ends by itself when that object is destroyed. Handlers run on the main
// thread, in registration order; a post from another thread is delivered there through the event
// loop, a post from the main thread is delivered at once.
class QVNotificationCenter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QVNotification&)>;
    using Token = quint64;

    static QVNotificationCenter& defaultCenter();
    static void resetForTesting();

    QVNotificationCenter();
    ~QVNotificationCenter() override;

    // observer: whose death removes the registration (may be null: then only the token removes it).
    // sender: when not null, only notifications posted by that object are delivered; a registration
    // whose sender has died receives nothing.
    Token addObserver(QObject* observer, const QString& name, Handler handler, QObject* sender = nullptr);

    void removeObserver(Token token);
    void removeObserver(QObject* observer);
    void removeObserver(QObject* observer, const QString& name);

    void postNotification(const QString& name, QObject* sender = nullptr, const QVariantMap& userInfo = {});
    void postNotification(const QVNotification& notification);

    int observerCount(const QString& name) const;

private:
    struct Entry {
        Token token = 0;
        QPointer<QObject> observer;
        bool hasObserver = false;
        QPointer<QObject> sender;
        bool hasSender = false;
        std::shared_ptr<Handler> handler;
    };

    void deliver(const QVNotification& notification);
    void watchObserver(QObject* observer);

    QHash<QString, std::vector<Entry>> m_entries;
    QHash<Token, QString> m_tokenNames;
    QHash<QObject*, QMetaObject::Connection> m_watched;
    Token m_nextToken = 1;
};
