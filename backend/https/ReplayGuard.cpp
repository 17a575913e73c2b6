#include "backend/https/ReplayGuard.h"

#include <QRegularExpression>
#include <QSet>

namespace backend {

bool ReplayGuard::changes(const QString& path)
{
    static const QSet<QString> verbs = {
        QStringLiteral("add"),    QStringLiteral("save"),   QStringLiteral("delete"), QStringLiteral("del"),
        QStringLiteral("remove"), QStringLiteral("update"), QStringLiteral("set"),    QStringLiteral("bind"),
        QStringLiteral("send"),   QStringLiteral("use"),    QStringLiteral("upload"), QStringLiteral("modify"),
        QStringLiteral("edit"),   QStringLiteral("create"), QStringLiteral("submit"), QStringLiteral("cancel"),
        QStringLiteral("sort"),   QStringLiteral("move"),   QStringLiteral("clear"),  QStringLiteral("reset"),
        QStringLiteral("change"), QStringLiteral("insert"), QStringLiteral("sync"),   QStringLiteral("logout"),
    };
    // The words of the last part: "setPrefBatchNew" is set, pref, batch, new; "auth-code" auth, code.
    static const QRegularExpression word(QStringLiteral("[A-Z]?[a-z0-9]+|[A-Z]+(?![a-z])"));
    const QString last = path.section(u'/', -1);
    for (auto it = word.globalMatch(last); it.hasNext();)
        if (verbs.contains(it.next().captured().toLower()))
            return true;
    return false;
}

void ReplayGuard::forget(qint64 nowMs)
{
    while (!m_order.empty() && (m_order.front().expiresMs <= nowMs || qsizetype(m_order.size()) > kMaxRemembered)) {
        const auto it = m_seen.constFind(m_order.front().key);
        if (it != m_seen.constEnd() && it.value() == m_order.front().expiresMs)
            m_seen.erase(it);
        m_order.pop_front();
    }
}

void ReplayGuard::remember(const QByteArray& key, qint64 expiresMs)
{
    m_seen.insert(key, expiresMs);
    m_order.push_back(Entry{key, expiresMs});
}

std::optional<QString> ReplayGuard::check(const QString& path, const QJsonObject& base, const QString& sign, qint64 nowMs)
{
    forget(nowMs);
    const QString ts = base.value(u"ts").toVariant().toString();
    const QString nonce = base.value(u"nonce").toString();
    if (!ts.isEmpty() || !nonce.isEmpty()) {
        bool ok = false;
        const qint64 at = ts.toLongLong(&ok);
        if (!ok || nonce.isEmpty() || nonce.size() > 128)
            return QStringLiteral("the form's ts or nonce is malformed");
        if (at < nowMs - kWindowMs || at > nowMs + kWindowMs)
            return QStringLiteral("the form was signed outside the accepted time window");
        const QByteArray key = "n:" + nonce.toUtf8();
        if (m_seen.contains(key))
            return QStringLiteral("the form's nonce came before");
        // Remembered until a form of that moment is refused by the window anyway.
        remember(key, std::max(at, nowMs) + kWindowMs + 1);
        return std::nullopt;
    }
    if (!changes(path))
        return std::nullopt;
    const QByteArray key = "s:" + path.toUtf8() + ' ' + sign.toLatin1();
    if (m_seen.contains(key))
        return QStringLiteral("the same signed form came before");
    remember(key, nowMs + kLegacyMemoryMs);
    return std::nullopt;
}

} // namespace backend
