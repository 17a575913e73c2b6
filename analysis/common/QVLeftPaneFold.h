#pragma once

class QVTipsButton;

// The fold button of a screener page whose conditions fill a left pane (the warrant screener and
// the US option screener). Main thread only.
namespace qv::leftpane {

// Flips the button between its two states: 1 (the pane shown, "收起左侧" with the left arrow)
// and 0 (the pane folded, "展开左侧" with the right arrow). True when the pane is now shown.
bool toggleFoldButton(QVTipsButton& button);

} // namespace qv::leftpane
