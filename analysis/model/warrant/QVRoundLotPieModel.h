#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

// The ring chart of the warrant market page without its widget: which percentages it shows, whether
// they may be drawn, the slices' angles and the hit tests of the pointer. Angles are in radians,
// 0 to the right and growing counter-clockwise; points are relative to the ring's centre with y up.
class QVRoundLotPieModel {
public:
    static constexpr double kRadius = 70.0;
    static constexpr double kHole = 40.0;

    struct Slice {
        int index;      // position in the percentage list
        double start;   // radians
        double end;
        QString colour; // "#RRGGBB"
    };

    QVRoundLotPieModel();

    // Takes a list from the data source: only a non-empty list as long as the current one.
    // Returns whether it was taken.
    bool offer(const QStringList& percents);
    // Placeholder ring on or off; applied by reload().
    void setDataNil(bool on) { m_dataNil = on; }
    bool dataNil() const { return m_dataNil; }
    // Offers the list, applies the placeholder and returns whether the ring may be drawn now.
    bool reload(const QStringList& percents);
    bool canDraw() const;

    const QStringList& percents() const { return m_percents; }
    const QStringList& colours() const { return m_colours; }
    QList<Slice> slices() const;

    // Pointer over the ring: the slice index under p, or -1 in the hole (within radius - 40) or
    // outside the ring.
    int hoverIndex(QPointF p) const;
    // Click: the slice whose wedge holds p, whatever its distance (-1 for none).
    int clickIndex(QPointF p) const;

    // Centre value: four significant figures followed by one "%".
    static QString centreValue(const QString& text);

private:
    int wedgeAt(QPointF p) const;

    QStringList m_percents;
    QStringList m_colours;
    bool m_dataNil = false;
};
