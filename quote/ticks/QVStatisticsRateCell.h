#pragma once

#include "proto/order_book_tick.pb.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// The share column of the deal statistics table: a bar of three colours (active buy, active
// sell, neutral) from 6 points inside the cell, whose length is the row's share against the
// largest share of the table, 72 points at most, with the percentage over it, its right edge 72
// points inside the cell. A painter kept per row.
class QVStatisticsRateCell {
public:
    static constexpr double kFullLength = 72;

    struct Palette {
        QColor rise, fall, neutral, text;
    };
    static Palette skinPalette();
    void setPalette(const Palette& palette) { m_palette = palette; }

    void configCellWithMaxRate(double maxRate, const HqTradeStaticsVO& model);
    // Where the parts go in a cell: the bar from barX, the percentage in text.
    struct Layout {
        double barX = 0;
        QRect text;
    };
    Layout layoutIn(const QRect& cell) const;
    // The font of the percentage.
    static QFont textFont(const QFont& base);
    // Draws into the cell's rectangle (the bar 6 points from the left, 12 high, centred on 24).
    void paint(QPainter& p, const QRect& cell) const;

    double buyColorW() const { return m_buyColorW; }
    double sellColorW() const { return m_sellColorW; }
    double midColorW() const { return m_midColorW; }
    const QString& percentStr() const { return m_percentStr; }

private:
    Palette m_palette;
    double m_buyColorW = 0, m_sellColorW = 0, m_midColorW = 0;
    QString m_percentStr;
};
