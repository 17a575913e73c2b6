#pragma once

#include <QDate>
#include <QString>

// The short-selling screens' day texts: servers speak "yyyy-MM-dd", the screens show
// "yyyy/MM/dd"; "today" is the Hong Kong day of the server clock (the device clock until the
// server has answered).
namespace qv::shortsell {

inline QString isoText(const QDate& day) { return day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }
inline QString shownText(const QDate& day) { return day.isValid() ? day.toString(QStringLiteral("yyyy/MM/dd")) : QString(); }
inline QDate fromShown(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyy/MM/dd")); }
inline QDate fromIso(const QString& text) { return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); }

// Today in Hong Kong by the server clock.
QDate hongKongToday();

} // namespace qv::shortsell
