#pragma once

#include <QWidget>

namespace qv {

// The developer panel exists only in non-production builds: it can switch the server
// environment and redirect every connection.
// The two kinds of build get differently named entities, so that code compiled either way
// can share one program (as the tests do) without clashing.
#ifdef QV_PRODUCTION
inline namespace production_build {
inline constexpr bool kDebugPanelAvailable = false;
// Production builds have no panel: the About window gets nothing to show.
inline QWidget* createDebugPanel(QWidget*) { return nullptr; }
} // namespace production_build
#else
inline namespace developer_build {
inline constexpr bool kDebugPanelAvailable = true;
// Makes the panel as a child of parent, covering it. The About window calls this once and
// shows the panel again whenever it was closed.
QWidget* createDebugPanel(QWidget* parent);
} // namespace developer_build
#endif

} // namespace qv
