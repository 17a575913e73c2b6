#pragma once

#include <QWidget>

// A plain container that takes the first click in an inactive window (Qt delivers such clicks
// anyway; the class keeps the name its owners use).
class QVFirstMouseDownView : public QWidget {
    Q_OBJECT
public:
    explicit QVFirstMouseDownView(QWidget* parent = nullptr) : QWidget(parent) {}
    bool acceptsFirstMouse() const { return true; }
};
