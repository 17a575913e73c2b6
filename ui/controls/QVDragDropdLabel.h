#pragma once

#include "ui/controls/QVLabel.h"

// A label that lets its own click handling run first and then sends its action (the drop-down
// label of the chart switcher).
class QVDragDropdLabel : public QVLabel {
    Q_OBJECT
public:
    using QVLabel::QVLabel;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
