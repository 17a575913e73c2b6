#pragma once

#include "net/socket/QVSocketPackage.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// Base of the de-framers: one per connection, fed with every chunk the connection reads.
class QVSocketReadingAndWritingSerialization {
public:
    // Called with (true, package) for every decoded frame in stream order, then once with
    // (false, null) when the chunk has been processed.
    using CallBack = std::function<void(bool ok, const std::shared_ptr<QVSocketPackage>& package)>;

    virtual ~QVSocketReadingAndWritingSerialization() = default;

    // Returns false when the stream is broken beyond repair and the connection must be rebuilt.
    virtual bool readData(const QByteArray& data, long tag, const CallBack& callBack);
    // The connection dropped: forget every buffered byte.
    virtual void didDisConnected();

    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }

private:
    QString m_identifier; // "pt", "hq" or "hqPush"
};
