#pragma once
#include <QString>

// Names of the simulated universe's securities as the back end serves them (its
// backend/data/securities.json), so that tests never spell a firm's name themselves.
namespace qvtest {
enum class NameForm { Simplified, Traditional, English };
// The name of `code` in the given form; empty when the universe has no such code.
QString universeName(const QString& code, NameForm form = NameForm::Simplified);
} // namespace qvtest
