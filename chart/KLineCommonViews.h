#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <optional>

class QPushButton;
class QVLabel;
class QWidget;

// The chart helper's small view factories: the labels and buttons the chart screens place by
// hand on their panels.
class KLineCommonViews {
public:
    // A label holding the title, in the colour (white when none is given), cut at its tail, with
    // the alignment and the application font of the size, added to the parent and returned.
    static QVLabel* addLabelWithTitle(const QString& title, QWidget* toView, const std::optional<QColor>& color,
                                      double fontSize, Qt::Alignment alignment);
    // A flat button with the frame, title and application font of the size; the title colour
    // defaults to the colour configuration's main text colour and the background to clear.
    static QPushButton* buttonWithFrame(const QRect& frame, const QString& title, double fontSize,
                                        const std::optional<QColor>& color = std::nullopt,
                                        const std::optional<QColor>& bgColor = std::nullopt,
                                        QWidget* parent = nullptr);
};
