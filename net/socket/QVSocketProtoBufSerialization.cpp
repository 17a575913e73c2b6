#include "net/socket/QVSocketProtoBufSerialization.h"

#include "core/base/QVLogging.h"
#include "proto/envelope.pb.h"

namespace {
// A push type as decimal text; pushes of one type come in runs, so the last one is kept.
QString channelText(int type)
{
    thread_local int lastType = 0;
    thread_local QString lastText;
    if (lastText.isNull() || lastType != type) {
        lastType = type;
        lastText = QString::number(type);
    }
    return lastText;
}
} // namespace

std::shared_ptr<QVSocketPackage> QVSocketProtoBufSerialization::decodeFrame(const qv::SocketFrameHeader& header,
                                                                           const QByteArray& body,
                                                                           const QString& identifier)
{
    // A package nobody kept since the last frame is filled again instead of a new one.
    thread_local std::shared_ptr<QVSocketPackage> sparePackage;
    std::shared_ptr<QVSocketPackage> package;
    if (sparePackage && sparePackage.use_count() == 1) {
        package = sparePackage;
        *package = QVSocketPackage();
    } else {
        sparePackage = package = std::make_shared<QVSocketPackage>();
    }
    package->isCompress = !header.uncompressed;
    package->type = header.messageType;
    package->length = header.length;

    // Bodies are inflated into one buffer per thread (the envelope copies what it keeps); a
    // buffer grown for an unusually large body is not kept.
    thread_local QByteArray inflated;
    struct Trim {
        ~Trim()
        {
            if (inflated.capacity() > 1024 * 1024)
                inflated = QByteArray();
        }
    } trim;
    QByteArrayView plain = body;
    if (package->isCompress && !body.isEmpty()) {
        if (!qv::socketframe::zlibInflateInto(body, inflated)) {
            qCWarning(lcNet) << identifier << "dropped a frame of type" << header.messageType
                             << "whose body does not inflate (" << body.size() << "bytes)";
            return package;
        }
        plain = inflated;
    }
    const auto parse = [&](google::protobuf::Message& m) {
        return m.ParseFromArray(plain.constData(), static_cast<int>(plain.size()));
    };
    switch (header.messageType) {
    case qv::socketframe::kHeartbeat: {
        auto m = std::make_shared<HeartBeat>();
        if (parse(*m))
            package->data = m;
        break;
    }
    case qv::socketframe::kRequest: {
        auto m = std::make_shared<PBRequest>();
        if (parse(*m)) {
            package->requestID = QString::fromStdString(m->requestid());
            package->data = m;
        }
        break;
    }
    case qv::socketframe::kResponse: {
        auto m = std::make_shared<PBResponse>();
        if (parse(*m)) {
            package->requestID = QString::fromStdString(m->requestid());
            package->data = m;
        }
        break;
    }
    case qv::socketframe::kPush: {
        // Pushes come by the thousand: the envelope of the previous one is parsed into again
        // when nobody kept it (its strings keep their memory).
        thread_local std::shared_ptr<PBNotify> spare;
        std::shared_ptr<PBNotify> m;
        if (spare && spare.use_count() == 1)
            m = spare;
        else
            spare = m = std::make_shared<PBNotify>();
        if (parse(*m)) {
            package->channelID = channelText(static_cast<int>(m->notifymsgtype()));
            package->data = m;
        }
        break;
    }
    default:
        qCWarning(lcNet) << identifier << "dropped a frame of unknown message type" << header.messageType;
        return package;
    }
    if (!package->data)
        qCWarning(lcNet) << identifier << "dropped a frame of type" << header.messageType
                         << "whose envelope does not parse (" << plain.size() << "bytes)";
    return package;
}

bool QVSocketProtoBufSerialization::readData(const QByteArray& data, long, const CallBack& callBack)
{
    const QString id = identifier();
    const auto status = m_reader.append(data, [&](qv::SocketFrameReader::Frame&& frame) {
        auto package = decodeFrame(frame.header, frame.body, id);
        if (package->data && callBack)
            callBack(true, package);
    });
    if (callBack)
        callBack(false, nullptr);
    return status == qv::SocketFrameReader::Status::Ok;
}

void QVSocketProtoBufSerialization::didDisConnected()
{
    m_reader.reset();
}
