#pragma once

// What both order-book views share: the depth choice at the right of their title strip (the 1-,
// 5- and 10-level buttons, their pictures, and the prompt to buy the Hong Kong LV2 quotes a locked
// choice brings up) and where a clicked level goes.

#include <functional>

class HoverButton;
class QObject;
class QVLevCommonDelegate;
class QVStockItem;
class QWidget;

namespace qv {

struct FiveLevFillData;

// A 22 x 16 depth button on `parent` whose click calls `onClick` with `levels` (1, 5 or 10) while
// `receiver` lives.
HoverButton* makeDepthButton(QWidget* parent, QObject* receiver, int levels,
                             const std::function<void(int levels)>& onClick);

// The depth shown for a button's levels (FiveLevRules::kOneLevel, kFiveLevels or kTenLevels).
int depthChoiceForLevels(int levels);

// Gives the three buttons their pictures for the depth shown (`showLevType`): the shown one
// selected, 5 and 10 locked while only level 1 is open (`lv1Only`). The 5- and 10-level buttons
// keep their picture's name in the "imageName" property.
void applyDepthButtonImages(HoverButton* lev1, HoverButton* lev5, HoverButton* lev10, bool lv1Only, int showLevType);
// The picture name of the 1-level button.
const char* levelOneImageName(bool lv1Only, int showLevType);

// Asks whether to buy the LV2 quotes (through the services' prompt, else a message box) and on
// yes opens the window that sells them.
void promptLv2Purchase();

// Hands a clicked level of `book` on: on the deal page to the delegate, elsewhere to the fast
// trade window while a security is shown.
void routeLevelClick(QWidget* book, QVLevCommonDelegate* delegate, bool isDealPage, bool hasStock,
                     const QVStockItem& stock, const FiveLevFillData& fill);

} // namespace qv
