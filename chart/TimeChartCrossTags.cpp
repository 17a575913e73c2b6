/*
 * Creates, shows and deletes crosshair tags through CrossTags, whose references let each function
 * set the caller's own pointers.
 */
#include "chart/TimeChartCrossTags.h"

#include "ui/chart/KLineCommonViews.h"
#include "ui/controls/QVLabel.h"

namespace qv {

void ensureCrossTags(QWidget* chart, const CrossTags& tags)
{
    if (!tags.right)
        tags.right = KLineCommonViews::crossValueLabel(chart, Qt::AlignLeft);
    if (!tags.left)
        tags.left = KLineCommonViews::crossValueLabel(chart, Qt::AlignRight);
    if (!tags.date)
        tags.date = KLineCommonViews::crossValueLabel(chart, Qt::AlignHCenter);
}

void showCrossTags(const CrossTags& tags)
{
    // All three tags must exist, so ensureCrossTags has to run first.
    for (QVLabel* l : {tags.left.data(), tags.right.data(), tags.date.data()}) {
        l->raise();
        l->show();
    }
}

void deleteCrossTags(const CrossTags& tags)
{
    // Deleting a null pointer does nothing, so missing tags are fine.
    delete tags.left.data();
    delete tags.right.data();
    delete tags.date.data();
}

} // namespace qv
