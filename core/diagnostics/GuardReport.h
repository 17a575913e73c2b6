#pragma once

#include <QString>

#include <functional>

namespace qv {

// Where the guards send what they caught: the crash guard installs its reporting operation
// here; until then a caught fault is only logged. Reports never interrupt the user.
using GuardReporter = std::function<void(const QString& name, const QString& reason, const QString& note)>;
void setGuardReporter(GuardReporter reporter);
void reportCaughtFault(const QString& name, const QString& reason, const QString& note);

} // namespace qv
