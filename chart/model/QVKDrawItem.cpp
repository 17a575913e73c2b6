/*
 * Moves one chart drawing between its in-memory record, the KlineDraw message and a versioned byte
 * archive. The message path carries identity, anchors, style and tags; the archive path goes
 * through a keyed map and carries the view state as well. A record made by the default constructor
 * takes its style from the stored preference, while decode starts unstyled so that gaps in an
 * archive stay empty. The key names written by encode and read by decode form one contract and
 * have to change together.
 */
#include "chart/model/QVKDrawItem.h"

#include "core/theme/QVHexColor.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/storage/VersionedArchive.h"

#include <QColor>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcDrawItem, "qv.chart.drawitem")

QString drawPrefKey(const char* key)
{
    return QString::fromLatin1(key);
}

// DrawInfo stores this map as a whole. The constructor reads the colour, width and line type back
// out of it; the font size has no field in the record.
QVariantMap defaultDrawStyle()
{
    return {
        {drawPrefKey(QVKDrawItem::kColorKey), qv::colorToHexString(QColor(Qt::red))},
        {drawPrefKey(QVKDrawItem::kLineWidthKey), 1},
        {drawPrefKey(QVKDrawItem::kLineTypeKey), 0},
        {drawPrefKey(QVKDrawItem::kFontSizeKey), 12},
    };
}

// Archive reading: a value of the wrong kind counts as absent.
qint64 drawArchivedInt(const QVariantMap& map, const QString& key)
{
    const QVariant v = map.value(key);
    // Only these integer kinds pass. QVariant would also convert text, so without the switch a
    // stored string "5" would be read as 5 instead of 0.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toLongLong();
    default:
        return 0;
    }
}

bool drawArchivedBool(const QVariantMap& map, const QString& key)
{
    const QVariant v = map.value(key);
    // The kind is tested first because toBool also converts numbers and text, which would let a
    // stored 1 count as set.
    return v.typeId() == QMetaType::Bool && v.toBool();
}

QString drawArchivedText(const QVariantMap& map, const QString& key)
{
    const QVariant v = map.value(key);
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

QVariantList drawArchivedList(const QVariantMap& map, const QString& key)
{
    const QVariant v = map.value(key);
    // An empty list makes the loops in decode run zero times, so a missing array needs no branch
    // of its own there.
    return v.typeId() == QMetaType::QVariantList ? v.toList() : QVariantList();
}

QString drawFromStd(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

QVKDrawItem::QVKDrawItem()
{
    // One call serves the three lookups below. It can write the preference, so merely constructing
    // a record may store the defaults.
    const QVariantMap style = DrawInfo();
    const QVariant c = style.value(drawPrefKey(kColorKey));
    // DrawInfo accepts any stored map that is not empty and fills in no missing keys, so the
    // colour can be absent; it is then an empty text.
    color = c.isValid() ? qv::preferenceString(c) : QString();
    lineWidth = qv::preferenceInt(style.value(drawPrefKey(kLineWidthKey)));
    lineType = qv::preferenceInt(style.value(drawPrefKey(kLineTypeKey)));
}

QVariantMap QVKDrawItem::DrawInfo()
{
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(drawPrefKey(kDrawPreKey));
    if (stored.typeId() == QMetaType::QVariantMap && !stored.toMap().isEmpty())
        return stored.toMap();
    // Logged only when something unusable was stored; an invalid value goes on to the defaults
    // without a message.
    if (stored.isValid())
        qCInfo(lcDrawItem) << "stored drawing style is no dictionary with keys; the defaults replace it";
    const QVariantMap defaults = defaultDrawStyle();
    // Stored before returning, so that the next call can take the early return above.
    QVPreferenceManager::setPreferenceValue(defaults, drawPrefKey(kDrawPreKey));
    return defaults;
}

int QVKDrawItem::indexTypeForTechIdxType(qint64 techIdxType)
{
    // 7 travels as 8, while 8 and 1000 both travel as 1. 0 gives 1 as well and therefore comes
    // back as 1000.
    return techIdxType < 8 ? int(techIdxType + 1) : 1;
}

qint64 QVKDrawItem::techIdxTypeForIndexType(int indexType)
{
    if (indexType == 1)
        return kMainTechIdxType;
    if (indexType >= 2 && indexType <= 8)
        return indexType - 1;
    if (indexType == 0)
        return -1;
    // Codes outside 0 to 8, negative ones included, count as the main chart.
    return kMainTechIdxType;
}

std::shared_ptr<QVKDrawItem> QVKDrawItem::kDrawItemFrom(const KlineDraw& message)
{
    // create() applies the last style first; colour, width and line type are then overwritten from
    // the message. Selection, editing, beginPoint and spotsCoords are not set here and keep their
    // initial values.
    auto item = create();
    item->stockCode = drawFromStd(message.stockcode());
    item->dataType = drawFromStd(message.datatype());
    item->pId = message.id();
    item->chartType = chartTypeForKlineType(message.klinetype());
    item->techIdxType = techIdxTypeForIndexType(message.indextype());
    item->drawType = message.drawingtype();
    item->spotsArray = QList<Spot>(message.spots().begin(), message.spots().end());
    item->color = drawFromStd(message.color());
    item->lineWidth = message.width();
    item->lineType = message.linetype();
    item->locked = message.locked();
    item->tagsArray = QList<Tag>(message.tags().begin(), message.tags().end());
    return item;
}

KlineDraw QVKDrawItem::kLineDrawObj() const
{
    KlineDraw m;
    m.set_id(pId);
    m.set_stockcode(stockCode.toStdString());
    m.set_datatype(dataType.toStdString());
    m.set_klinetype(klineTypeForChartType(chartType));
    m.set_indextype(indexTypeForTechIdxType(techIdxType));
    // The record holds 64-bit values and the message takes int, so tool, width and line type must
    // fit into an int to travel unchanged.
    m.set_drawingtype(int(drawType));
    for (const Spot& s : spotsArray)
        *m.add_spots() = s;
    m.set_color(color.toStdString());
    m.set_width(int(lineWidth));
    m.set_linetype(int(lineType));
    m.set_locked(locked);
    for (const Tag& t : tagsArray)
        *m.add_tags() = t;
    return m;
}

QVariantMap QVKDrawItem::encode() const
{
    QVariantList spots;
    for (const Spot& s : spotsArray)
        spots << QVariantMap{{QStringLiteral("x"), drawFromStd(s.x())}, {QStringLiteral("y"), drawFromStd(s.y())}};
    QVariantList tags;
    for (const Tag& t : tagsArray)
        tags << QVariantMap{{QStringLiteral("content"), drawFromStd(t.content())},
                            {QStringLiteral("textSize"), drawFromStd(t.textsize())}};
    QVariantList coords;
    // The explicit QVariant keeps each triple nested. Streaming a bare QVariantList into another
    // one would join its three values to the outer list, and decode would find no triples.
    for (const QVDrawCoord& c : spotsCoords)
        coords << QVariant(QVariantList{c.x, c.y, c.index});
    QVariantMap map;
    map.insert(QStringLiteral("pId"), pId);
    map.insert(QStringLiteral("stockCode"), stockCode);
    map.insert(QStringLiteral("dataType"), dataType);
    map.insert(QStringLiteral("selected"), selected);
    map.insert(QStringLiteral("editing"), editing);
    map.insert(QStringLiteral("beginPoint"), QVariantList{beginPoint.x(), beginPoint.y()});
    map.insert(QStringLiteral("chartType"), chartType);
    map.insert(QStringLiteral("techIdxType"), techIdxType);
    map.insert(QStringLiteral("drawType"), drawType);
    map.insert(QStringLiteral("spotsArray"), spots);
    map.insert(QStringLiteral("color"), color);
    map.insert(QStringLiteral("lineWidth"), lineWidth);
    map.insert(QStringLiteral("lineType"), lineType);
    map.insert(QStringLiteral("locked"), locked);
    map.insert(QStringLiteral("tagsArray"), tags);
    map.insert(QStringLiteral("spotsCoords"), coords);
    return map;
}

std::shared_ptr<QVKDrawItem> QVKDrawItem::decode(const QVariantMap& map)
{
    // This constructor leaves the preference alone, so reading an archive neither depends on the
    // last style nor stores one. It is private and out of reach for make_shared, hence the plain
    // new.
    std::shared_ptr<QVKDrawItem> item(new QVKDrawItem(NoStyle{}));
    item->drawType = 0;
    item->pId = drawArchivedInt(map, QStringLiteral("pId"));
    item->stockCode = drawArchivedText(map, QStringLiteral("stockCode"));
    item->dataType = drawArchivedText(map, QStringLiteral("dataType"));
    item->selected = drawArchivedBool(map, QStringLiteral("selected"));
    item->editing = drawArchivedBool(map, QStringLiteral("editing"));
    const QVariantList begin = drawArchivedList(map, QStringLiteral("beginPoint"));
    // With any other number of values the point stays at (0, 0).
    if (begin.size() == 2)
        item->beginPoint = QPointF(begin.at(0).toDouble(), begin.at(1).toDouble());
    item->chartType = drawArchivedInt(map, QStringLiteral("chartType"));
    item->techIdxType = drawArchivedInt(map, QStringLiteral("techIdxType"));
    item->drawType = drawArchivedInt(map, QStringLiteral("drawType"));
    for (const QVariant& v : drawArchivedList(map, QStringLiteral("spotsArray"))) {
        // An entry that is no map gives an empty map and so a spot with empty texts. It is kept,
        // so the spots after it hold their places in the list.
        const QVariantMap m = v.toMap();
        Spot s;
        s.set_x(m.value(QStringLiteral("x")).toString().toStdString());
        s.set_y(m.value(QStringLiteral("y")).toString().toStdString());
        item->spotsArray << s;
    }
    item->color = drawArchivedText(map, QStringLiteral("color"));
    item->lineWidth = drawArchivedInt(map, QStringLiteral("lineWidth"));
    item->lineType = drawArchivedInt(map, QStringLiteral("lineType"));
    item->locked = drawArchivedBool(map, QStringLiteral("locked"));
    for (const QVariant& v : drawArchivedList(map, QStringLiteral("tagsArray"))) {
        const QVariantMap m = v.toMap();
        Tag t;
        t.set_content(m.value(QStringLiteral("content")).toString().toStdString());
        t.set_textsize(m.value(QStringLiteral("textSize")).toString().toStdString());
        item->tagsArray << t;
    }
    for (const QVariant& v : drawArchivedList(map, QStringLiteral("spotsCoords"))) {
        const QVariantList triple = v.toList();
        // Unlike spots and tags, a coordinate without exactly three values is dropped, so
        // spotsCoords can end up shorter than the archived list.
        if (triple.size() != 3)
            continue;
        item->spotsCoords << QVDrawCoord{triple.at(0).toDouble(), triple.at(1).toDouble(), triple.at(2).toLongLong()};
    }
    return item;
}

QByteArray QVKDrawItem::archive() const
{
    return qv::VersionedArchive::archive(encode());
}

std::shared_ptr<QVKDrawItem> QVKDrawItem::unarchive(const QByteArray& bytes)
{
    const auto value = qv::VersionedArchive::unarchive(bytes);
    // Bytes the archive reader rejects and an archive of something other than a map end the same
    // way. A map with none of the expected keys still passes and gives an empty record.
    if (!value || value->typeId() != QMetaType::QVariantMap) {
        qCWarning(lcDrawItem) << "a stored drawing is no archive of a drawing; skipped";
        return nullptr;
    }
    return decode(value->toMap());
}

// Tool, anchors, identity, lock and view state of this record stay as they are.
void QVKDrawItem::setBasicDataWith(const QVKDrawItem& other)
{
    lineWidth = other.lineWidth;
    lineType = other.lineType;
    color = other.color;
    tagsArray = other.tagsArray;
}
