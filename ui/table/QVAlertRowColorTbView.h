#pragma once

#include "ui/table/QVTableView.h"

// A QVTableView that paints alternating row bands itself, also below the last row, when
// alternating colours are on and both row colours are set (the tick-by-tick list).
class QVAlertRowColorTbView : public QVTableView {
    Q_OBJECT
public:
    explicit QVAlertRowColorTbView(QWidget* parent = nullptr);

    bool paintsBands() const;

protected:
    void paintBackground(QPainter& painter, const QRect& clip) override;
};
