#pragma once

#include <QObject>
#include <QPointer>

namespace qv {

// A control's link to its owner (delegate). An owner that is a QObject is held weakly: once it
// is destroyed the control sees no delegate. An owner that is not a QObject must outlive the
// control or be cleared by it.
template <class T>
class WeakDelegate {
public:
    WeakDelegate() = default;
    WeakDelegate(T* delegate) { set(delegate); } // NOLINT(google-explicit-constructor)
    WeakDelegate& operator=(T* delegate)
    {
        set(delegate);
        return *this;
    }

    void set(T* delegate)
    {
        m_delegate = delegate;
        m_object = dynamic_cast<QObject*>(delegate);
        m_tracked = m_object != nullptr;
    }
    T* get() const
    {
        if (m_tracked && !m_object)
            return nullptr;
        return m_delegate;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_delegate = nullptr;
    QPointer<QObject> m_object;
    bool m_tracked = false;
};

} // namespace qv
