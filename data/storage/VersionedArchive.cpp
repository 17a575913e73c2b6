#include "data/storage/VersionedArchive.h"

#include "core/base/QVLogging.h"

#include <QDataStream>
#include <QIODevice>

namespace qv {

namespace {
constexpr char kMagic[4] = {'Q', 'V', 'A', 'R'};
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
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
    QDataStream stream(bytes.mid(sizeof kMagic + 1));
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
