#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <optional>

class QPainter;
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
    // A row label of a tips box: its text sized in pixels so that it fits the box's 15-point rows
    // on any screen.
    static void fitTipsRow(QVLabel* label, double size);
    // The tips box's face: "kTheme_kmain_bg" at 80 % and a 1-point "kTheme_f_main" border.
    static void paintTipsBox(QPainter& painter, const QRect& rect);
    // A crosshair value label of the time-sharing charts: 10-point "kTheme_t_kline_date" text on
    // "kTheme_kline_cross_bg" (white where that grey does not read on the tag, again at every skin
    // switch), vertically centred, transparent for the mouse, hidden until placed.
    static QVLabel* crossValueLabel(QWidget* parent, Qt::Alignment alignment);
};
