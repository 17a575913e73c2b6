#pragma once

#include <QList>

#include <algorithm>
#include <memory>
#include <span>

namespace qv {

// A list of the records all[from, from + window.size()) brought to all[newFrom, newFrom + count):
// the part both ranges share stays where it is, the ends are dropped or added, and an entry that
// is no longer the record at its place (a list replaced or changed under it) is replaced. Only the
// entries that change are copied, so a scroll step over many visible bars costs its own step and
// not the whole range again. The result is always all[newFrom, newFrom + count), whatever window
// held before; a shared window is copied first, as any list is.
template <class T>
void slideRecordWindow(QList<std::shared_ptr<T>>& window, qsizetype& from,
                       std::span<const std::shared_ptr<T>> all, qsizetype newFrom, qsizetype count)
{
    const qsizetype total = qsizetype(all.size());
    newFrom = std::clamp<qsizetype>(newFrom, 0, total);
    count = std::clamp<qsizetype>(count, 0, total - newFrom);
    const qsizetype oldFrom = from, oldTo = from + window.size(), newTo = newFrom + count;
    if (window.isEmpty() || oldFrom < 0 || count == 0 || newFrom >= oldTo || newTo <= oldFrom) {
        window = QList<std::shared_ptr<T>>(all.begin() + newFrom, all.begin() + newTo);
        from = newFrom;
        return;
    }
    // The front: bars scrolled out are dropped (the list moves its start), bars scrolled in are
    // put before the rest.
    if (newFrom > oldFrom) {
        window.remove(0, newFrom - oldFrom);
    } else if (newFrom < oldFrom) {
        window.insert(0, oldFrom - newFrom, nullptr);
        for (qsizetype k = 0; k < oldFrom - newFrom; ++k)
            window[k] = all[size_t(newFrom + k)];
    }
    // The back.
    if (newTo < oldTo) {
        window.remove(count, oldTo - newTo);
    } else {
        for (qsizetype i = oldTo; i < newTo; ++i)
            window.append(all[size_t(i)]);
    }
    from = newFrom;
    // The entries kept: compared by address (no count touched), replaced where they differ.
    const std::shared_ptr<T>* kept = window.constData();
    for (qsizetype k = 0; k < count; ++k)
        if (kept[k] != all[size_t(newFrom + k)]) {
            window[k] = all[size_t(newFrom + k)];
            kept = window.constData();
        }
}

} // namespace qv
