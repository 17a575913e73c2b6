#pragma once

// Types the generic utility class declares its operations with.
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QIODevice>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <limits>
#include <optional>
#include <system_error>

namespace qv {

inline constexpr quint64 kNotFound = quint64(std::numeric_limits<qint64>::max());

// A (location, length) pair; location kNotFound means not found.
struct Range {
    quint64 location = kNotFound;
    quint64 length = 0;
    bool found() const { return location != kNotFound; }
    bool operator==(const Range&) const = default;
};

// A text with a foreground colour.
struct ColoredText {
    QString text;
    QColor foreground;
};

} // namespace qv
