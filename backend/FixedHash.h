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

} // namespace backend
