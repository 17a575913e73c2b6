#pragma once

#include <QString>

namespace backend {

// A fixed hash of a text (FNV-1a over its UTF-16 units): the same in every run and on every
// machine, unlike qHash, so the simulated data it seeds never changes between runs.
inline quint32 fixedTextHash(const QString& text)
{
    quint32 h = 2166136261u;
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

// A 32-bit finaliser: every bit of the result depends on every bit of the input.
inline quint32 fixedMix(quint32 h)
{
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

// The fixed hash with its bits mixed: for a choice by its low bits. Those of the plain hash follow
// the text's last characters closely (its lowest bit is the parity of the characters), so texts
// that differ in one digit fall the same way.
inline quint32 fixedMixedHash(const QString& text)
{
    return fixedMix(fixedTextHash(text));
}

// A seeded number in [0, 1) for a code and a purpose: the same draw wherever the same security's
// figure is made (its first trading day in the history and in the IPO records).
inline double fixedUnitDraw(const QString& code, const char* what)
{
    return double(fixedTextHash(code + QLatin1Char('/') + QLatin1String(what)) % 100000u) / 100000.0;
}

} // namespace backend
