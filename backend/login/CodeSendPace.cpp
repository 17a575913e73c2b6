#include "backend/login/CodeSendPace.h"

#include <algorithm>

namespace backend {

void CodeSendPace::forgetOld(std::deque<qint64>& sends, qint64 nowMs) const
{
    while (!sends.empty() && nowMs - sends.front() >= kWindowMs)
        sends.pop_front();
}

std::optional<CodeSendPace::Refusal> CodeSendPace::check(const QString& memberId, qint64 nowMs)
{
    const auto it = m_sends.find(memberId);
    if (it == m_sends.end())
        return std::nullopt;
    forgetOld(*it, nowMs);
    if (it->empty()) {
        m_sends.erase(it);
        return std::nullopt;
    }
    if (const qint64 since = nowMs - it->back(); since < kSpacingMs)
        return Refusal{Refusal::Why::TooSoon, kSpacingMs - std::max<qint64>(since, 0)};
    if (qsizetype(it->size()) >= kPerHour)
        return Refusal{Refusal::Why::TooMany, kWindowMs - (nowMs - it->front())};
    return std::nullopt;
}

void CodeSendPace::noteSent(const QString& memberId, qint64 nowMs)
{
    std::deque<qint64>& sends = m_sends[memberId];
    forgetOld(sends, nowMs);
    sends.push_back(nowMs);
}

void CodeSendPace::noteUsed(const QString& memberId)
{
    const auto it = m_sends.find(memberId);
    if (it == m_sends.end())
        return;
    // Only the code sent last is kept for the member, so the used one is the newest send.
    if (!it->empty())
        it->pop_back();
    if (it->empty())
        m_sends.erase(it);
}

void CodeSendPace::lift(const QString& memberId)
{
    if (memberId.isEmpty())
        m_sends.clear();
    else
        m_sends.remove(memberId);
}

} // namespace backend
