#include "backend/login/CodeSendPace.h"

#include <algorithm>

namespace backend {

void CodeSendPace::forgetOld(Sends& sends, qint64 nowMs) const
{
    while (!sends.at.empty() && nowMs - sends.at.front() >= kWindowMs)
        sends.at.pop_front();
}

std::optional<CodeSendPace::Refusal> CodeSendPace::check(const QString& key, qint64 nowMs)
{
    const auto it = m_sends.find(key);
    if (it == m_sends.end())
        return std::nullopt;
    forgetOld(*it, nowMs);
    if (it->at.empty()) {
        m_sends.erase(it);
        return std::nullopt;
    }
    if (const qint64 since = nowMs - it->at.back(); since < kSpacingMs && !it->lastDead)
        return Refusal{Refusal::Why::TooSoon, kSpacingMs - std::max<qint64>(since, 0)};
    if (qsizetype(it->at.size()) >= kPerHour)
        return Refusal{Refusal::Why::TooMany, kWindowMs - (nowMs - it->at.front())};
    return std::nullopt;
}

void CodeSendPace::noteSent(const QString& key, qint64 nowMs)
{
    if (m_sends.size() >= kMaxKeys && !m_sends.contains(key)) {
        // Many keys (a prober's made-up numbers): those with nothing left within the hour go.
        m_sends.removeIf([&](auto& e) {
            forgetOld(e.value(), nowMs);
            return e.value().at.empty();
        });
    }
    Sends& sends = m_sends[key];
    forgetOld(sends, nowMs);
    sends.at.push_back(nowMs);
    sends.lastDead = false;
}

void CodeSendPace::noteUsed(const QString& key)
{
    const auto it = m_sends.find(key);
    if (it == m_sends.end())
        return;
    // Only the code sent last is kept for a key, so the used one is the newest send.
    if (!it->at.empty() && !it->lastDead)
        it->at.pop_back();
    if (it->at.empty())
        m_sends.erase(it);
}

void CodeSendPace::noteSpent(const QString& key, bool ownTries)
{
    if (!ownTries) {
        noteUsed(key); // neither holds the next send back nor counts towards the hour
        return;
    }
    const auto it = m_sends.find(key);
    if (it != m_sends.end())
        it->lastDead = true;
}

void CodeSendPace::lift(const QString& memberId)
{
    if (memberId.isEmpty()) {
        m_sends.clear();
        return;
    }
    const QString suffix = u'|' + memberId;
    m_sends.removeIf([&](const auto& e) { return e.key() == memberId || e.key().endsWith(suffix); });
}

} // namespace backend
