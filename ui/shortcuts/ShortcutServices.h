#pragma once

namespace qv {

// Puts the shortcut system in place, once, by the application shell: the desktop hot-key backend
// on the shortcut monitor (system-wide keys where the platform allows), the application's menu
// bars as the validator's menu, and the shortcuts page in the settings window's slot.
void installShortcutServices();

} // namespace qv
