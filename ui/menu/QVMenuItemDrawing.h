#pragma once

class QObject;

// What every row of the drawn menu answers: the highlight notification, and firing.
class QVMenuItemDrawing {
public:
    virtual ~QVMenuItemDrawing() = default;
    // `highlighted` is the item that took the highlight (null when the menu opened).
    virtual void redrawIfNeeded(QObject* highlighted) = 0;
    virtual void fire() {}
    virtual bool isSeparator() const { return false; }
    virtual bool isSelectable() const { return false; }
    virtual void setHighlighted(bool highlighted) { (void)highlighted; }
};
