#include "backend/login/CodeSendPace.h"

#include <algorithm>

namespace backend {

void CodeSendPace::forgetOld(Sends& sends, qint64 nowMs) const
{
    while (!sends.at.empty() && nowMs - sends.at.front() >= kWindowMs)
        sends.at.pop_front();
}

void CodeSendPace::erase(Table::iterator it)
{
    m_order.erase(it->place);
    m_sends.erase(it);
}

void CodeSendPace::expire(qint64 nowMs)
{
    // Every send of the front key is no newer than its last: once that is an hour old, the key
    // holds nothing back.
    while (!m_order.empty()) {
        const auto it = m_sends.find(m_order.front());
        if (nowMs - it->lastSentMs < kWindowMs)
            break;
        erase(it);
    }
}

std::optional<CodeSendPace::Refusal> CodeSendPace::check(const QString& key, qint64 nowMs)
{
    expire(nowMs);
    const auto it = m_sends.find(key);
    if (it == m_sends.end())
        return std::nullopt;
    forgetOld(*it, nowMs);
    if (it->at.empty())
        return std::nullopt;
    // A full hour is named before the spacing: its wait is the longer, and the one that counts.
    if (qsizetype(it->at.size()) >= kPerHour)
        return Refusal{Refusal::Why::TooMany, kWindowMs - (nowMs - it->at.front())};
    if (const qint64 since = nowMs - it->at.back(); since < kSpacingMs && !it->lastDead)
        return Refusal{Refusal::Why::TooSoon, kSpacingMs - std::max<qint64>(since, 0)};
    return std::nullopt;
}

void CodeSendPace::noteSent(const QString& key, qint64 nowMs)
{
    expire(nowMs);
    auto it = m_sends.find(key);
    if (it == m_sends.end()) {
        // Many keys (a prober's made-up numbers): the one quiet longest goes.
        if (m_maxKeys > 0 && m_sends.size() >= m_maxKeys)
            erase(m_sends.find(m_order.front()));
        it = m_sends.insert(key, Sends{});
        it->place = m_order.insert(m_order.end(), key);
    } else {
        m_order.splice(m_order.end(), m_order, it->place);
    }
    forgetOld(*it, nowMs);
    it->at.push_back(nowMs);
    it->lastDead = false;
    it->lastSentMs = nowMs;
}

void CodeSendPace::noteUsed(const QString& key)
{
    const auto it = m_sends.find(key);
    if (it == m_sends.end())
        return;
    // Only the code sent last is kept for a key, so the used one is the newest send. The key
    // keeps its place (its last send's moment) until that is an hour old.
    if (!it->at.empty() && !it->lastDead)
        it->at.pop_back();
}

void CodeSendPace::noteSpent(const QString& key, bool ownTries, bool freesSpacing)
{
    if (!ownTries) {
        noteUsed(key); // neither holds the next send back nor counts towards the hour
        return;
    }
    const auto it = m_sends.find(key);
    if (it != m_sends.end() && freesSpacing)
        it->lastDead = true;
}

void CodeSendPace::lift(const QString& memberId)
{
    if (memberId.isEmpty()) {
        m_sends.clear();
        m_order.clear();
        return;
    }
    const QString suffix = u'|' + memberId;
    for (auto it = m_sends.begin(); it != m_sends.end();) {
        if (it.key() == memberId || it.key().endsWith(suffix)) {
            m_order.erase(it->place);
            it = m_sends.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace backend
