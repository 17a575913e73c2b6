#pragma once

#include "strategy/similar/QVKSimilarListWC.h"

class QWidget;

// The two inputs of the pattern results window, each one dialog made on first use and kept as
// a child window of the results window: the custom number of days ago of the selected day
// (centred on the window) and the name a pattern is saved under (centred on the screen, at most
// 10 Chinese characters, prefilled when a saved pattern is edited).
namespace qv {

QVKSimilarListWC::DayInput similarDayInput(QWidget* window);
QVKSimilarListWC::NameInput similarPatternNameInput(QWidget* window);

} // namespace qv
