#pragma once

// The reference lines and scale tags of a sub-chart indicator pane, without widgets. Everything is
// in the pane's content-area coordinates: origin at the bottom left, y upward. The scale maps the
// range's minimum to y 0 and its maximum to yHeight - 5 (as the series).
//
// Lines are handed to the series painter as point lists: the grid and the level lines as one
// full-width line per point (drawing type 124), the session separators of a time-sharing host as
// one full-height line per point (123), borders as two-point segments (122). Tags are kept by key
// from pass to pass (left and right column) and re-texted and moved in place; a type change drops
// them all (reset()).

#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariantList>

namespace qv {

struct TechPaneScaleInput {
    qint64 type = 0;
    qint64 chartType = 2;
    qint64 marketType = 0;
    qint64 stockType = 0;
    double maxValue = 0;
    double minValue = 0;
    double yHeight = 0;      // drawing area height (the content area's)
    double xWidth = 0;       // drawing area width
    double leftMargin = 0;
    double rightMargin = 0;
    double contentWidth = 0; // the content area's width (the pane's)
    QList<double> verticalSepLinesX;
    // Bounds of the RSI and WR settings (their reference levels).
    qint64 rsiLower = 20, rsiUpper = 80;
    qint64 wrLower = 20, wrUpper = 80;
};

// The lines of one pass; the painter frame of every list is (leftMargin, 0, xWidth + 0.5, yHeight),
// the borders' frame (leftMargin, 0, xWidth, yHeight).
struct TechPaneLines {
    struct Segment {
        QPointF start, end;
    };
    QList<Segment> borders;
    QVariantList grid;       // 124: y every 20 points (normal kind)
    QVariantList levels;     // 124: the level lines (KDJ, RSI, CCI, WR)
    QVariantList separators; // 123: session separators (time-sharing hosts)
};

// The level values of the kinds with their own lines: KDJ, RSI, CCI and WR.
QList<double> techPaneLevels(const TechPaneScaleInput& in);
TechPaneLines techPaneLines(const TechPaneScaleInput& in);

// One scale tag: a 12-point label, right- or left-aligned in its frame.
struct TechPaneTag {
    QRectF frame;
    QString text;
    bool alignRight = false;
    bool textHidden = false; // the text part is hidden
    bool viewHidden = false; // the whole tag is hidden
    bool shown() const { return !textHidden && !viewHidden && !text.isEmpty(); }
};

class TechPaneTags {
public:
    static constexpr qint64 kLeftBase = 1818584692;  // 'left'
    static constexpr qint64 kRightBase = 1919510376; // 'righ'

    // Drops every kept tag (the type changed).
    void reset();
    // Lays the tags of one pass out; one-pass tags of the previous pass are dropped first.
    void layout(const TechPaneScaleInput& in);

    const QMap<qint64, TechPaneTag>& left() const { return m_left; }
    const QMap<qint64, TechPaneTag>& right() const { return m_right; }
    const QList<TechPaneTag>& onePass() const { return m_onePass; }
    // Every tag that shows, left column, right column, then one-pass tags.
    QList<TechPaneTag> shownTags() const;

private:
    TechPaneTag& kept(QMap<qint64, TechPaneTag>& dict, qint64 key, const QRectF& frame, bool alignRight);
    TechPaneTag& onePass(const QRectF& frame, bool alignRight);
    void normalTags(const TechPaneScaleInput& in);
    void levelTags(const TechPaneScaleInput& in);
    void wrTags(const TechPaneScaleInput& in);

    QMap<qint64, TechPaneTag> m_left, m_right;
    QList<TechPaneTag> m_onePass;
};

// The unit tag's text: the scale unit, followed for VOL and VOLV by the volume unit of the market
// (lots for A-shares, the currency for Hong Kong indices, shares otherwise).
QString techPaneUnitText(qint64 type, const QString& unit, qint64 marketType, qint64 stockType);

// The value at height y of the drawing area, two decimals with units; "--" for an empty range.
// A volume pane's reading below the first unit is a whole count of shares (or lots).
QString techPanePriceTip(double maxValue, double minValue, double yHeight, double y, bool volumes = false);

} // namespace qv
