#pragma once

class QObject;

namespace qvtest {

// An object of a class compiled without type information, as the objects of some libraries the
// terminal loads are (the web engine's own): its events pass the application's event filters like
// any other object's. Owned by `parent`; the program's own code only hands its address around (a
// call on it from an instrumented build is what the undefined-behaviour checks report).
QObject* makeObjectWithoutTypeInfo(QObject* parent);
// How many events it was handed.
int eventsSeenByObjectWithoutTypeInfo(const QObject* object);

} // namespace qvtest
