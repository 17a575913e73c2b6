#pragma once

#include <QString>

#include <charconv>
#include <climits>

namespace qv {

// A number in plain fixed-point notation with the given decimals, rounded from the binary value
// exactly as printf's "%.*f" rounds it (1.2345 gives "1.234"). A value that is not finite prints
// as printf prints it.
inline QString fixedText(double value, int decimals)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
    if (r.ec != std::errc())
        return QString::number(value, 'f', decimals);
    return QString::fromLatin1(buf, r.ptr - buf);
}

// "%.2f%%".
inline QString percentText(double value)
{
    return fixedText(value, 2) + QLatin1Char('%');
}

} // namespace qv

namespace qv {

// A 64-bit type number as the int the shared type predicates take (saturating).
inline int clampInt(qint64 v)
{
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v);
}

} // namespace qv
