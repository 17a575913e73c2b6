#include "data/storage/VersionedArchive.h"

#include "core/base/QVLogging.h"

#include <QDataStream>
#include <QIODevice>

namespace qv {

namespace {
constexpr char kMagic[4] = {'Q', 'V', 'A', 'R'};
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
// Nestings deeper than this are refused (reading recurses once per level).
constexpr int kMaxDepth = 64;

// Walks a stored value before the stream library reads it, and accepts only what this format
// holds: lists, maps, texts, numbers, byte arrays and nestings of them, every count and length
// within the bytes that follow. The library would otherwise read any registered type and size a
// container by its stored count before reading it, so that a damaged blob could ask for
// gigabytes or nest deep enough to exhaust the stack.
class ArchiveScan {
public:
    explicit ArchiveScan(QByteArrayView bytes) : m_bytes(bytes) {}

    bool value(int depth)
    {
        quint32 type = 0;
        quint8 isNull = 0;
        if (depth > kMaxDepth || !u32(&type) || !take(1, &isNull))
            return false;
        return body(type, depth);
    }
    // A value of the type without the variant's type and null flag before it.
    bool body(quint32 type, int depth)
    {
        switch (type) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            return true;
        case QMetaType::Bool:
            return skip(1);
        case QMetaType::QChar:
            return skip(2);
        case QMetaType::Int:
        case QMetaType::UInt:
            return skip(4);
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float: // written in double precision
            return skip(8);
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return bytesOrNull();
        case QMetaType::QStringList:
            return list(4, [this](int) { return bytesOrNull(); }, depth);
        case QMetaType::QVariantList:
            return list(5, [this](int d) { return value(d); }, depth);
        case QMetaType::QVariantMap:
        case QMetaType::QVariantHash:
            return list(9, [this](int d) { return bytesOrNull() && value(d); }, depth);
        default:
            return false;
        }
    }
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    bool take(qsizetype n, quint8* first = nullptr)
    {
        if (m_bytes.size() - m_at < n)
            return false;
        if (first)
            *first = quint8(m_bytes[m_at]);
        m_at += n;
        return true;
    }
    bool skip(qsizetype n) { return take(n); }
    bool u32(quint32* out)
    {
        if (m_bytes.size() - m_at < 4)
            return false;
        *out = 0;
        for (int i = 0; i < 4; ++i)
            *out = (*out << 8) | quint8(m_bytes[m_at + i]);
        m_at += 4;
        return true;
    }
    // A text or byte array: its length in bytes (0xFFFFFFFF: null), then the bytes.
    bool bytesOrNull()
    {
        quint32 n = 0;
        if (!u32(&n))
            return false;
        return n == 0xFFFFFFFFu || skip(qsizetype(n));
    }
    // A count, then that many elements of at least minSize bytes each.
    template <typename Element>
    bool list(qsizetype minSize, Element element, int depth)
    {
        quint32 n = 0;
        if (!u32(&n) || qsizetype(n) > (m_bytes.size() - m_at) / minSize)
            return false;
        for (quint32 i = 0; i < n; ++i) {
            if (!element(depth + 1))
                return false;
        }
        return true;
    }

    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};
} // namespace

bool VersionedArchive::isSoundStream(QByteArrayView bytes, int bareType)
{
    ArchiveScan scan(bytes);
    const bool ok = bareType == QMetaType::UnknownType ? scan.value(0) : scan.body(quint32(bareType), 0);
    return ok && scan.atEnd();
}

QByteArray VersionedArchive::archive(const QVariant& value)
{
    QByteArray out;
    out.append(kMagic, sizeof kMagic);
    out.append(char(kVersion));
    QDataStream stream(&out, QIODevice::WriteOnly | QIODevice::Append);
    stream.setVersion(kStreamVersion);
    stream << value;
    return out;
}

std::optional<QVariant> VersionedArchive::unarchive(const QByteArray& bytes)
{
    if (bytes.size() < int(sizeof kMagic) + 1 || !bytes.startsWith(QByteArray(kMagic, sizeof kMagic))) {
        qCWarning(lcData) << "Stored value is not in the local archive format; ignored (" << bytes.size()
                          << "bytes)";
        return std::nullopt;
    }
    const quint8 version = quint8(bytes.at(sizeof kMagic));
    if (version == 0 || version > kVersion) {
        qCWarning(lcData) << "Stored value has archive version" << version << ", this build reads up to"
                          << kVersion << "; ignored";
        return std::nullopt;
    }
    const QByteArray body = bytes.mid(sizeof kMagic + 1);
    if (!isSoundStream(body)) {
        qCWarning(lcData) << "Stored value is damaged or holds a kind of value this format does not keep; ignored";
        return std::nullopt;
    }
    QDataStream stream(body);
    stream.setVersion(kStreamVersion);
    QVariant value;
    stream >> value;
    if (stream.status() != QDataStream::Ok || !stream.atEnd() || !value.isValid()) {
        qCWarning(lcData) << "Stored value is damaged (archive status" << int(stream.status()) << "); ignored";
        return std::nullopt;
    }
    return value;
}

} // namespace qv
