#pragma once

// The shaded area of the five-day chart without a painter: which pixels lie under the days'
// price lines, and the pixel runs the chart composes its picture from.
//
// The area is the region between each day's line (x rising) and a bottom row, as the raster
// engine fills the polygon fiveDayAreaPolygon builds, aliased: a pixel is inside when its centre
// is, a coordinate being held in 64ths of a pixel, the left and top edges excluding a centre on
// them and the right and bottom ones including it. Along the lines the pixels may differ from the
// engine's by its own rounding of the slopes; those pixels lie under the line stroked over the
// area.

#include <QPolygonF>
#include <QRgb>

#include <vector>

namespace qv {

// The polygon the chart fills: each day's line closed to `bottom` at both of its ends (a day
// with a single point encloses nothing).
QPolygonF fiveDayAreaPolygon(const std::vector<QPolygonF>& lines, double bottom);

// Per pixel column of a picture `width` x `height`, the rows [top, end) of the area under the
// lines (top == end: none). A line below `bottom` shades up to it. Days are expected not to share
// a pixel column (where they do, the later day's rows are kept). Far-off and huge coordinates are
// held at bounds far outside the picture.
struct FiveDayAreaColumns {
    std::vector<int> top, end;
    // Per block of kBlock columns, the least and greatest of top and end over the block's columns
    // that hold area (minTop > maxEnd when none does).
    static constexpr int kBlock = 16;
    struct Block {
        int minTop = 0, maxTop = 0, minEnd = 0, maxEnd = 0;
    };
    std::vector<Block> blocks;
    // The rows any column's area spans: [rowsTop, rowsEnd) (empty when there is no area).
    int rowsTop = 0, rowsEnd = 0;
};
// With `kept` (the columns of the same picture from other lines that match these left of column
// `from`), only the columns from `from` on are worked out again.
FiveDayAreaColumns fiveDayAreaColumns(const std::vector<QPolygonF>& lines, double bottom, int width, int height,
                                      const FiveDayAreaColumns* kept = nullptr, int from = 0);

// Row y of a picture from column x0 to x1: each pixel from `over` where the area covers it, else
// from `under` (the three rows indexed alike, by column).
void fiveDayComposeRow(QRgb* out, const QRgb* under, const QRgb* over, const FiveDayAreaColumns& area, int y, int x0,
                       int x1);
// Row y of a picture from column x0 to x1, where the area covers it, with `shade` (a
// premultiplied colour) laid over it as the raster engine blends a fill source-over:
// shade + pixel * (255 - alpha of shade) / 255 per channel, rounded as the engine rounds. A
// vertical gradient filled over a row gives every pixel of it one colour, which is `shade`.
void fiveDayShadeRow(QRgb* row, QRgb shade, const FiveDayAreaColumns& area, int y, int x0, int x1);
// One pixel so shaded.
QRgb fiveDayShadePixel(QRgb pixel, QRgb shade);
// Row y from column x0 to x1 in one colour: `inside` where the area covers it, else `outside`.
void fiveDayFillRow(QRgb* row, QRgb outside, QRgb inside, const FiveDayAreaColumns& area, int y, int x0, int x1);
// Whether two runs of pixels are the same.
bool fiveDaySamePixels(const QRgb* a, const QRgb* b, int count);

} // namespace qv
