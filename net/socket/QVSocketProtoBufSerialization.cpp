#include "net/socket/QVSocketProtoBufSerialization.h"

#include "core/base/QVLogging.h"
#include "proto/envelope.pb.h"

namespace {
// A push type as decimal text; pushes of one type come in runs, so the last one is kept (the
// text stays until the next call).
const QString& channelText(int type)
{
    thread_local int lastType = 0;
    thread_local QString lastText;
    if (lastText.isNull() || lastType != type) {
        lastType = type;
        lastText = QString::number(type);
    }
    return lastText;
}

// A base-128 varint as the wire format has it (at most 10 bytes); null when it runs past end or
// is longer.
const uchar* readVarint(const uchar* p, const uchar* end, quint64& out)
{
    quint64 value = 0;
    for (int shift = 0; shift < 64 && p < end; shift += 7) {
        const uchar b = *p++;
        value |= quint64(b & 0x7Fu) << shift;
        if (!(b & 0x80u)) {
            out = value;
            return p;
        }
    }
    return nullptr;
}

// Parses a push envelope into a message that was filled by this function before: the payload
// keeps its memory (a full parse first clears the envelope, which frees the payload and its
// texts). Only the plain form is read here: each known field at most once with its own wire
// type and no other field. Anything else returns false and is left to the full parser, with m
// in an unspecified state; the result is otherwise the full parser's, field for field.
bool parsePlainNotify(QByteArrayView bytes, PBNotify& m)
{
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const auto* end = p + bytes.size();
    quint64 type = 0, id = 0, time = 0;
    const uchar* payload = nullptr;
    qsizetype payloadSize = 0;
    unsigned seen = 0;
    while (p < end) {
        quint64 tag = 0;
        if (!(p = readVarint(p, end, tag)))
            return false;
        const unsigned field = tag <= 34 ? unsigned(tag >> 3) : 0;
        if (field < 1 || field > 4 || (seen & (1u << field)))
            return false;
        seen |= 1u << field;
        quint64 value = 0;
        switch (tag) {
        case 8:
        case 16:
        case 24:
            if (!(p = readVarint(p, end, value)))
                return false;
            (tag == 8 ? type : tag == 16 ? id : time) = value;
            break;
        case 34:
            if (!(p = readVarint(p, end, value)) || value > quint64(end - p))
                return false;
            payload = p;
            payloadSize = qsizetype(value);
            p += payloadSize;
            break;
        default:
            return false; // a known field with another wire type is an unknown field to the parser
        }
    }
    m.set_notifymsgtype(static_cast<NotifyMsgType>(static_cast<int>(type)));
    m.set_notifyid(static_cast<qint32>(static_cast<quint32>(id)));
    m.set_notifytime(time);
    if (!payload) {
        m.clear_payload();
        return true;
    }
    return m.mutable_payload()->ParseFromArray(payload, int(payloadSize));
}
} // namespace

std::shared_ptr<QVSocketPackage> QVSocketProtoBufSerialization::decodeFrame(const qv::SocketFrameHeader& header,
                                                                           QByteArrayView body,
                                                                           const QString& identifier)
{
    // A package nobody kept since the last frame is filled again instead of a new one.
    thread_local std::shared_ptr<QVSocketPackage> sparePackage;
    std::shared_ptr<QVSocketPackage> package;
    if (sparePackage && sparePackage.use_count() == 1) {
        package = sparePackage;
        // Emptied field by field (the rest are set below); a push's channel text is left for the
        // push below, which mostly has the same one, and emptied for every other outcome.
        package->data.reset();
        if (!package->requestID.isNull())
            package->requestID = QString();
    } else {
        sparePackage = package = std::make_shared<QVSocketPackage>();
    }
    struct ChannelOfPush {
        QVSocketPackage& package;
        bool set = false;
        ~ChannelOfPush()
        {
            if (!set && !package.channelID.isNull())
                package.channelID = QString();
        }
    } channel{*package};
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
        bool tooLarge = false;
        if (!qv::socketframe::zlibInflateInto(body, inflated, qv::socketframe::kMaxInflatedLength, &tooLarge)) {
            if (tooLarge)
                qCWarning(lcNet) << identifier << "dropped a frame of type" << header.messageType << "whose body of"
                                 << body.size() << "bytes inflates beyond" << qv::socketframe::kMaxInflatedLength
                                 << "bytes, more than any answer or push";
            else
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
        // when nobody kept it (its payload keeps its memory). An envelope of another form gets
        // a message of its own from the full parser.
        thread_local std::shared_ptr<PBNotify> spare;
        if (!spare || spare.use_count() != 1)
            spare = std::make_shared<PBNotify>();
        const PBNotify* parsed = nullptr;
        if (parsePlainNotify(plain, *spare)) {
            parsed = spare.get();
            package->data = spare;
        } else if (auto own = std::make_shared<PBNotify>(); parse(*own)) {
            parsed = own.get();
            package->data = std::move(own);
        }
        if (parsed) {
            const QString& text = channelText(static_cast<int>(parsed->notifymsgtype()));
            if (!package->channelID.isSharedWith(text))
                package->channelID = text;
            channel.set = true;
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
    const auto status = m_reader.appendInPlace(data, [&](const qv::SocketFrameHeader& header, QByteArrayView body) {
        auto package = decodeFrame(header, body, id);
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
