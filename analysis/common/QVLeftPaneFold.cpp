/*
 * Changes state, caption and image of a fold button together and returns the new state as a bool;
 * any state other than 1 counts as folded.
 */
#include "analysis/common/QVLeftPaneFold.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVTipsButton.h"

namespace qv::leftpane {

bool toggleFoldButton(QVTipsButton& button)
{
    if (button.state() == 1) {
        button.setState(0);
        button.setText(QVLocalizedString("展开左侧"));
        button.setImageName(QStringLiteral("QVStock_rightShrink"));
        return false;
    }
    button.setState(1);
    button.setText(QVLocalizedString("收起左侧"));
    button.setImageName(QStringLiteral("QVStock_leftShrink"));
    return true;
}

} // namespace qv::leftpane
