#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QVMainWindowCtr;
class QVSatelliteRelatedList;
class QWidget;

// The hooks that the lower layers leave for the layers above them (the *Services structs, the
// providers of the shared helpers, the socket manager's services, the request context, the cipher
// key sources ...) are filled here, once, with the program's real services. The application
// delegate calls installStartupServices() before anything else runs; everything it installs reads
// the live objects (user session, client configuration, environment settings) at call time, so
// it is safe to install before the first configuration answer or login.
namespace qv {

// Installs every hook. Idempotent.
void installStartupServices();

// The hooks by which a screen folder reaches a screen above it in the folders' order (README,
// Layout): what a lower screen shows or opens that a higher one makes. Idempotent;
// installStartupServices does it, and so does the screen tests' main.
void installScreenHooks();

// The hooks that reach the main window: the module switch and page addresses of the tool kit and
// the search's current module. mainWindow answers the live window (null before it exists).
void installMainWindowServices(std::function<QVMainWindowCtr*()> mainWindow);

// What the session's logout uses to remove the program's delivered desktop notices.
void installSessionNoticeRemover(std::function<void()> remove);

// The market column's list below its chart cards (installed as the panel's related-list factory):
// the related column's constituent or same-industry list of the selected security.
std::unique_ptr<QVSatelliteRelatedList> satelliteRelatedList(QWidget* parent);

// Makes the application's own images available (idempotent; installStartupServices does it).
void installApplicationResources();

// The application version the program reports (requests, sockets, crash reports, About window).
QString applicationVersionText();

} // namespace qv
