/*
 * Keeps one unowned pointer to the current session provider; a destructor empties the slot only if
 * it still holds that object, so a later provider stays registered.
 */
#include "net/http/QVSessionProvider.h"

namespace {
QVSessionProvider*& slot()
{
    static QVSessionProvider* provider = nullptr;
    return provider;
}
} // namespace

QVSessionProvider::~QVSessionProvider()
{
    if (slot() == this)
        slot() = nullptr;
}

void QVSessionProvider::setCurrent(QVSessionProvider* provider)
{
    slot() = provider;
}

QVSessionProvider* QVSessionProvider::current()
{
    return slot();
}

QString QVSessionProvider::currentSessionId()
{
    return slot() ? slot()->sessionId() : QString();
}
