#pragma once

// One drawing a user placed on a chart (a line study, an up or down mark or a text note): its
// anchors in chart terms (spots: record key and price), its style and texts, and the view state
// of its drawing (anchors in view points, selection, note editing). The charts keep their
// drawings as shared records; the record converts itself to and from the stored message
// (KlineDraw) and to and from the local archive. Main thread only.

#include "proto/member_settings.pb.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVariantMap>

#include <limits>
#include <memory>
#include <optional>

// One anchor in the drawing view's coordinates (y grows upward): x, y and the index of the chart
// record under x (kNoIndex while not indexed).
struct QVDrawCoord {
    static constexpr qint64 kNoIndex = std::numeric_limits<qint64>::max();
    double x = 0;
    double y = 0;
    qint64 index = kNoIndex;

    QPointF point() const { return {x, y}; }
    bool operator==(const QVDrawCoord&) const = default;
};

class QVKDrawItem {
public:
    // Tool types (drawType).
    enum DrawType : qint64 {
        kNoTool = -1,
        kSelect = 0,
        kSegment = 1,
        kRadial = 2,
        kLine = 3,
        kHorzLine = 4,
        kParallel = 5,
        kRectangle = 6,
        kCycle = 7,
        kDelta = 8,
        kUp = 9,
        kDown = 10,
        kText = 11,
    };
    // The pane code of the main price chart; every drawing the charts create carries it.
    static constexpr qint64 kMainTechIdxType = 1000;

    // The per-account last style and its keys.
    static constexpr const char* kDrawPreKey = "QVKDrawPre";
    static constexpr const char* kColorKey = "QVKDrawColor";
    static constexpr const char* kLineWidthKey = "QVKDrawLineWidth";
    static constexpr const char* kLineTypeKey = "QVKDrawLineType";
    static constexpr const char* kFontSizeKey = "QVKDrawFontSize";

    // A record of no tool with empty lists, styled by the last style (drawInfo).
    QVKDrawItem();
    static std::shared_ptr<QVKDrawItem> create() { return std::make_shared<QVKDrawItem>(); }

    // The last style: the stored "QVKDrawPre" when it is a dictionary with at least one key;
    // otherwise the defaults (#FF0000, width 1, solid, font 12), stored at once.
    static QVariantMap DrawInfo();

    // ---- The stored message ----
    static std::shared_ptr<QVKDrawItem> kDrawItemFrom(const KlineDraw& message);
    KlineDraw kLineDrawObj() const;
    // The pane code as it travels: techIdxType + 1 below 8 (so -1 gives 0), 1 from 8 up (1000
    // travels as 1); and back: 1 is the main chart (1000), 2 to 8 the panes 1 to 7, 0 gives -1.
    static int indexTypeForTechIdxType(qint64 techIdxType);
    static qint64 techIdxTypeForIndexType(int indexType);
    // The chart type travels as klineType = chartType + 1.
    static int klineTypeForChartType(qint64 chartType) { return int(chartType + 1); }
    static qint64 chartTypeForKlineType(int klineType) { return qint64(klineType) - 1; }

    // ---- The local archive ----
    // The keyed archive: each field under its own name, spots and tags as dictionaries.
    QVariantMap encode() const;
    // A record read from a keyed archive without the last style: an absent key leaves 0, false or
    // nothing (drawType 0 included); wrong kinds of values are read as absent.
    static std::shared_ptr<QVKDrawItem> decode(const QVariantMap& archive);
    QByteArray archive() const;
    // No value for bytes that are no archive of a record.
    static std::shared_ptr<QVKDrawItem> unarchive(const QByteArray& bytes);

    // Copies the style and a copy of the tags of another record.
    void setBasicDataWith(const QVKDrawItem& other);
    // The tools that span the whole chart width: ray, straight line, horizontal line, parallels.
    bool isUnlimited() const { return drawType >= kRadial && drawType <= kParallel; }

    qint64 pId = 0;
    QString stockCode;
    QString dataType;
    qint64 chartType = 0;
    qint64 techIdxType = 0;
    qint64 drawType = kNoTool;
    QList<Spot> spotsArray;
    // "#RRGGBB"; a text of five characters or fewer draws red.
    QString color;
    qint64 lineWidth = 0;
    // 0 solid, 1 dash, 2 dot, 3 dash-dot.
    qint64 lineType = 0;
    bool locked = false;
    QList<Tag> tagsArray;
    QList<QVDrawCoord> spotsCoords;
    QPointF beginPoint;
    bool selected = false;
    bool editing = false;

private:
    struct NoStyle {};
    explicit QVKDrawItem(NoStyle) {}
};
