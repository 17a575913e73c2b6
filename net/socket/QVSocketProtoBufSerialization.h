#pragma once

#include "net/socket/QVSocketReadingAndWritingSerialization.h"
#include "core/socket/SocketFrameReader.h"

// The de-framer of all three connections: frames, inflates and parses the envelopes.
class QVSocketProtoBufSerialization : public QVSocketReadingAndWritingSerialization {
public:
    // Frames that arrive whole in data are decoded where they lie: data's bytes must stay as they
    // are until the call returns, also while a callback reads the next chunk.
    bool readData(const QByteArray& data, long tag, const CallBack& callBack) override;
    void didDisConnected() override;

    // Decodes one frame's body by its header: inflates it when compressed and parses the envelope
    // of its message type. Null data (and a logged reason) when that fails.
    static std::shared_ptr<QVSocketPackage> decodeFrame(const qv::SocketFrameHeader& header, QByteArrayView body,
                                                       const QString& identifier = {});

    // The message types the connection receives: a header of any other breaks the stream.
    void setAcceptedTypes(quint32 typeMask) { m_reader.setAcceptedTypes(typeMask); }
    // The longest body the connection receives: a header announcing more breaks the stream.
    void setMaxBodyLength(quint32 length) { m_reader.setMaxBodyLength(length); }
    quint32 maxBodyLength() const { return m_reader.maxBodyLength(); }
    QString lastError() const { return m_reader.lastError(); }
    qsizetype bufferedBytes() const { return m_reader.bufferedBytes(); }
    quint64 skippedBytes() const { return m_reader.skippedBytes(); }
    quint64 framesCompleted() const { return m_reader.framesCompleted(); }

private:
    qv::SocketFrameReader m_reader;
};
