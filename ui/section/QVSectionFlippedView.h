#pragma once

#include <QWidget>

// A plain view whose y grows downwards (every Qt widget does): the base of the section table's
// content view and column header strip.
class QVSectionFlippedView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};
