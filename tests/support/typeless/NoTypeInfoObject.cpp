// Compiled without type information (tests/CMakeLists.txt): the class's vtable has no type entry.
#include "tests/support/typeless/NoTypeInfoObject.h"

#include <QEvent>
#include <QObject>

namespace {

class ObjectWithoutTypeInfo : public QObject {
public:
    using QObject::QObject;
    int seen = 0;

protected:
    bool event(QEvent* event) override
    {
        ++seen;
        return QObject::event(event);
    }
};

} // namespace

QObject* qvtest::makeObjectWithoutTypeInfo(QObject* parent)
{
    return new ObjectWithoutTypeInfo(parent);
}

int qvtest::eventsSeenByObjectWithoutTypeInfo(const QObject* object)
{
    return static_cast<const ObjectWithoutTypeInfo*>(object)->seen;
}
