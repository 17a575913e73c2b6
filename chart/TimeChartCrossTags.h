#pragma once

// The three value tags of a time-sharing chart's crosshair: the left axis's, the right axis's and
// the time under the plot.

#include <QPointer>

class QVLabel;
class QWidget;

namespace qv {

struct CrossTags {
    QPointer<QVLabel>& left;
    QPointer<QVLabel>& right;
    QPointer<QVLabel>& date;
};

// Makes those of the tags that are missing as children of `chart`: the right tag aligned left,
// the left tag aligned right, the time centred.
void ensureCrossTags(QWidget* chart, const CrossTags& tags);
// Brings the tags to the front and shows them.
void showCrossTags(const CrossTags& tags);
// Deletes the tags (the pointers clear themselves).
void deleteCrossTags(const CrossTags& tags);

} // namespace qv
