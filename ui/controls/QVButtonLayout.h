#pragma once

#include <QRectF>
#include <QSizeF>

// Where a QVButton puts its image and title, as a pure function of the sizes involved
// (origin top-left, y down). Positions are worked out bottom-up and whole-numbered the way the
// button always laid itself out, then turned top-down, so images land on the same pixels.
struct QVButtonLayout {
    struct Input {
        QSizeF buttonSize;      // W x H
        QSizeF titleTextSize;   // the title text's size; empty title when width and height are 0
        bool titleEmpty = true;
        bool hasImage = false;
        double imageWidth = 0;  // used when hasImage
        bool isVertical = false;
        bool customMargin = false;
        double recordedWidth = 0; // the button width at the last layout pass (caps the title)
    };
    QRectF imageFrame;   // empty without an image
    QRectF titleFrame;

    static QVButtonLayout compute(const Input& in);
};
