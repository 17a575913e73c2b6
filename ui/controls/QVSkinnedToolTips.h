#pragma once

class QObject;

namespace qv {

// Every tool tip of the program takes the skin's colours: the pop-up ground and the
// main text in a shade that reads on it, now and again at every skin switch (a tip showing then
// takes them at once). The terminal installs this once at start; it lasts as long as `owner`.
void followSkinInEveryToolTip(QObject* owner);

} // namespace qv
