#pragma once

#include <QByteArray>
#include <QVariant>

#include <optional>

namespace qv {

// The blob format of the local databases: the magic "QVAR", one format-version byte, then the
// value written by QDataStream (lists, maps, texts, numbers, byte arrays and nestings of them).
// Reading gives no value, with a logged reason, for anything it did not write: another magic,
// a newer version, a truncated or trailing-garbage stream, a kind of value other than those
// above (or booleans, characters, text lists and hashes), a count beyond the bytes that follow or
// a nesting deeper than 64 levels.
class VersionedArchive {
public:
    VersionedArchive() = delete;

    static constexpr quint8 kVersion = 1;

    static QByteArray archive(const QVariant& value);
    static std::optional<QVariant> unarchive(const QByteArray& bytes);

    // Whether bytes a data stream (version 6) wrote hold exactly one value of the kinds above,
    // within those limits: a variant, or with a type given, that type's value without the
    // variant's header (a bare map, list, text ...). Other readers of stored streams ask this
    // before reading.
    static bool isSoundStream(QByteArrayView bytes, int bareType = QMetaType::UnknownType);
};

} // namespace qv
