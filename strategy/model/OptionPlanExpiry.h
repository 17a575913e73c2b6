#pragma once

// The expiry test of a saved US option plan: its expiry text read as a calendar day and held
// against today's US Eastern day. Plans carry the expiry as the chain showed it when saved, in
// slashes ("2026/12/18") or dashes ("2026-12-18").
#include <QDate>
#include <QString>

#include <optional>

namespace qv {

// The plan's expiry day; none for an empty or unreadable text.
std::optional<QDate> optionPlanExpiryDate(const QString& text);

// Whether the plan has expired: its expiry day lies before today (on the day itself it is still
// valid). None when either day is unknown, in which case nothing can be said.
std::optional<bool> optionPlanExpired(const QString& expiryText, const QDate& today);

} // namespace qv
