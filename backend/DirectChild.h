#pragma once

#include <QObject>

namespace backend {

// The first direct child of `parent` that is a T, or nullptr. Unlike QObject::findChild this
// also holds for classes without Q_OBJECT (findChild matches those by QObject's meta-object, that
// is any child at all).
template <class T>
T* directChildOf(const QObject& parent)
{
    for (QObject* child : parent.children())
        if (auto* t = dynamic_cast<T*>(child))
            return t;
    return nullptr;
}

} // namespace backend
