#pragma once

#include "ui/controls/QVButton.h"
#include "ui/controls/QVSegmentView.h"

#include <QLabel>

#include <cmath>

#include <gtest/gtest.h>

namespace qvtest {

// Each of a segment control's first `count` tabs lies inside the control and its title's label is
// as wide as its text (a tab cut at the control's edge, or a title cut in its tab, fails).
inline void expectSegmentTabsWhole(QVSegmentView& tabs, int count, int language)
{
    for (int i = 0; i < count; ++i) {
        const QVButton* tab = tabs.buttonWithIndex(i);
        ASSERT_TRUE(tab);
        EXPECT_LE(tab->geometry().right(), tabs.width() - 1) << language << " tab " << i;
        EXPECT_GE(tab->lblTitle()->width(), std::ceil(tab->lblTitle()->fontMetrics().horizontalAdvance(tab->title())))
            << language << " tab " << i;
    }
}

} // namespace qvtest
