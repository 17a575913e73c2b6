#pragma once

class QWidget;

namespace qv {

// Moves a top-level window so that it opens centred on the window of anchor (when given), else
// of its parent widget, else of the application's active window, else on the primary screen's
// available area; in every case kept inside the available area of that window's screen.
void centerOnParentWindow(QWidget* window, const QWidget* anchor = nullptr);

} // namespace qv
