#pragma once

class QObject;
class QWidget;
class QWindow;

// The window of the application that `object` is, or null when it is none: looked up among the
// application's windows by address, without a call on `object` itself. An application-wide event
// filter sees the objects of every library the program loads, among them some built without type
// information (the web engine's own objects), which a call through QObject* in this program's
// instrumented builds reports as an object of no type; a filter that reads only windows asks
// nothing of the objects it does not know.
QWindow* qvApplicationWindowOf(const QObject* object);

// The same for the application's widgets: the widget `object` is, or null when it is none (an
// object of another kind, or of a library built without type information). The focus widget's
// line is looked at first (where key presses go), then every widget of the application.
QWidget* qvApplicationWidgetOf(const QObject* object);
