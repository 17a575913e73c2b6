#pragma once

#include <QObject>
#include <QPointer>

namespace qv {

// A delegate held weakly. A delegate that is also a QObject is forgotten when it is destroyed;
// any other delegate must outlive the control or be cleared by its owner.
template <typename T>
class WeakDelegate {
public:
    WeakDelegate() = default;
    WeakDelegate(T* delegate) { *this = delegate; } // NOLINT

    WeakDelegate& operator=(T* delegate)
    {
        m_delegate = delegate;
        m_guard = dynamic_cast<QObject*>(delegate);
        m_guarded = m_guard != nullptr;
        return *this;
    }
    T* get() const { return (m_guarded && !m_guard) ? nullptr : m_delegate; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_delegate = nullptr;
    QPointer<QObject> m_guard;
    bool m_guarded = false;
};

} // namespace qv
