#include "core/base/QVNotificationCenter.h"

#include "core/base/QVSingleton.h"
#include "core/base/QVThreadHop.h"

#include <QCoreApplication>
#include <QThread>
#include <QVarLengthArray>

#include <algorithm>

namespace {
// Counts every change of a centre's registrations (they are changed on the main thread): a
// delivery reads them where they are while it stays the same.
quint64 g_registrationChanges = 0;

// The name a centre delivered last and its registrations, while the registrations stay as they
// were (the centre lets go of it when it goes).
struct LastDelivered {
    const QObject* center = nullptr;
    QString name;
    const void* list = nullptr;
    quint64 changes = 0;
};
LastDelivered g_lastDelivered;
} // namespace

QVNotificationCenter& QVNotificationCenter::defaultCenter()
{
    return qv::Singleton<QVNotificationCenter>::instance();
}

void QVNotificationCenter::resetForTesting()
{
    qv::Singleton<QVNotificationCenter>::resetForTesting();
}

QVNotificationCenter::QVNotificationCenter()
{
    // Delivery always happens on the main thread, whichever thread touched the centre first.
    if (auto* app = QCoreApplication::instance(); app && thread() != app->thread())
        moveToThread(app->thread());
}

QVNotificationCenter::~QVNotificationCenter()
{
    if (g_lastDelivered.center == this)
        g_lastDelivered = LastDelivered();
    for (const auto& c : std::as_const(m_watched))
        disconnect(c);
}

QVNotificationCenter::Token QVNotificationCenter::addObserver(QObject* observer, const QString& name,
                                                              Handler handler, QObject* sender)
{
    Q_ASSERT(QThread::currentThread() == thread());
    ++g_registrationChanges;
    Entry e;
    e.token = m_nextToken++;
    e.observer = observer;
    e.hasObserver = observer != nullptr;
    e.sender = sender;
    e.hasSender = sender != nullptr;
    e.handler = std::make_shared<Handler>(std::move(handler));
    m_entries[name].push_back(std::move(e));
    m_tokenNames.insert(m_entries[name].back().token, name);
    if (observer)
        watchObserver(observer);
    return m_nextToken - 1;
}

void QVNotificationCenter::watchObserver(QObject* observer)
{
    if (m_watched.contains(observer))
        return;
    m_watched.insert(observer, connect(observer, &QObject::destroyed, this, [this, observer] {
        m_watched.remove(observer);
        removeObserver(observer);
    }));
}

void QVNotificationCenter::removeObserver(Token token)
{
    const auto it = m_tokenNames.find(token);
    if (it == m_tokenNames.end())
        return;
    ++g_registrationChanges;
    auto& list = m_entries[it.value()];
    list.erase(std::remove_if(list.begin(), list.end(), [token](const Entry& e) { return e.token == token; }),
               list.end());
    if (list.empty())
        m_entries.remove(it.value());
    m_tokenNames.erase(it);
}

void QVNotificationCenter::removeObserver(QObject* observer)
{
    if (!observer)
        return;
    ++g_registrationChanges;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        auto& list = it.value();
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const Entry& e) {
                                      // A dead observer's QPointer is already null: match those too.
                                      const bool match = e.hasObserver && (e.observer == observer || e.observer.isNull());
                                      if (match)
                                          m_tokenNames.remove(e.token);
                                      return match;
                                  }),
                   list.end());
        it = list.empty() ? m_entries.erase(it) : std::next(it);
    }
}

void QVNotificationCenter::removeObserver(QObject* observer, const QString& name)
{
    const auto it = m_entries.find(name);
    if (it == m_entries.end() || !observer)
        return;
    ++g_registrationChanges;
    auto& list = it.value();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Entry& e) {
                                  const bool match = e.hasObserver && e.observer == observer;
                                  if (match)
                                      m_tokenNames.remove(e.token);
                                  return match;
                              }),
               list.end());
    if (list.empty())
        m_entries.erase(it);
}

void QVNotificationCenter::postNotification(const QString& name, QObject* sender, const QVariantMap& userInfo)
{
    postNotification(QVNotification(name, sender, userInfo));
}

void QVNotificationCenter::postNotification(const QVNotification& notification)
{
    if (QThread::currentThread() != thread()) {
        // Handed over where the thread sanitizer sees it (the notification was filled here).
        qv::ThreadHop::postGuarded(thread(), QPointer<QObject>(this), [this, notification] { deliver(notification); });
        return;
    }
    deliver(notification);
}

int QVNotificationCenter::observerCount(const QString& name) const
{
    const auto it = m_entries.constFind(name);
    if (it == m_entries.constEnd())
        return 0;
    int n = 0;
    for (const auto& e : it.value())
        if (!e.hasObserver || e.observer)
            ++n;
    return n;
}

void QVNotificationCenter::deliver(const QVNotification& notification)
{
    // Pushes post one name thousands of times in a row, each time the same text: its list is
    // found again without hashing the name while the registrations stay as they were (the kept
    // name holds its text, so no other text takes its place in memory).
    const std::vector<Entry>* list = nullptr;
    LastDelivered& last = g_lastDelivered;
    if (last.center == this && last.changes == g_registrationChanges && last.name.isSharedWith(notification.name)) {
        list = static_cast<const std::vector<Entry>*>(last.list);
    } else {
        const auto found = m_entries.constFind(notification.name);
        if (found == m_entries.constEnd())
            return;
        list = &found.value();
        last.center = this;
        last.name = notification.name;
        last.list = list;
        last.changes = g_registrationChanges;
    }
    // Handlers may add or remove observers while we deliver: the registrations of the name as the
    // delivery began are called, less any that has gone away in the meantime. While no handler
    // changed the registrations, each is read where it lies; after a change, it is looked up again
    // by its token.
    QVarLengthArray<Token, 8> tokens;
    for (const auto& e : *list)
        tokens.append(e.token);
    const quint64 changes = g_registrationChanges;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Entry* e = nullptr;
        if (g_registrationChanges == changes) {
            e = &(*list)[size_t(i)];
        } else {
            const auto it = m_entries.constFind(notification.name);
            if (it == m_entries.constEnd())
                return;
            const auto found = std::find_if(it.value().begin(), it.value().end(),
                                            [&](const Entry& x) { return x.token == tokens[i]; });
            if (found == it.value().end())
                continue;
            e = &*found;
        }
        if (e->hasObserver && !e->observer)
            continue;
        if (e->hasSender && (!e->sender || e->sender != notification.sender))
            continue;
        // Kept for the call: a handler may remove its own registration.
        const std::shared_ptr<Handler> handler = e->handler;
        (*handler)(notification);
    }
}
