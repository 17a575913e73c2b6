#pragma once

#include <QString>

namespace qv {

// The in-process "DealClipboard": the class name of the last panel card copied in the panel
// workspace. It never touches the system clipboard, so a card description cannot leak to other
// programs. Main thread only.
class DealClipboard {
public:
    DealClipboard() = delete;

    static constexpr const char* kName = "DealClipboard";

    // The copied card's class name; empty when nothing was copied.
    static QString string();
    static void setString(const QString& className);
    static void clear();
};

} // namespace qv
