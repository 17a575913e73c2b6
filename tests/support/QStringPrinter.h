#pragma once

// GoogleTest prints a QString in a failure message as its text in quotes (not as bytes). The
// printer must be in the global namespace, QString's own, for GoogleTest to find it.
#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
