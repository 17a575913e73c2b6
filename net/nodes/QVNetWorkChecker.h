#pragma once

#include "net/nodes/NodeProber.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// The latency checker: runs the system ping tool for a set of addresses and reads its summary.
// Class operations only; every one blocks its caller until done.
class QVNetWorkChecker {
public:
    enum class PingStatus { Ok, Failed, NotPermitted };
    struct PingOutcome {
        PingStatus status = PingStatus::Failed;
        QStringList result; // five values when Ok
    };
    using Table = QHash<QString, QList<QStringList>>;
    using Target = QPair<QString, quint16>; // host, port of the server

    // One run of the system ping tool (started directly, arguments as a list, never through a
    // shell) after the host was checked to be a host name or an IP address. NotPermitted when the
    // tool is missing or may not send echo requests here.
    static PingOutcome pingAddress(const QString& address, int count, double timeout);
    // The same with a given tool (empty: none, NotPermitted).
    static PingOutcome pingAddress(const QString& tool, const QString& address, int count, double timeout);

    // Where the tool is looked for: the system folders only, never through PATH.
    static QStringList systemPingTools();
    // The first of the candidates (absolute paths) that is an executable file; empty when none is.
    static QString findPingTool(const QStringList& candidates);

    // The five values of a run from the tool's output (Linux and BSD summary forms); none when
    // the summary lines are missing or malformed.
    static std::optional<QStringList> parsePingOutput(const QByteArray& output);
    // Whether the tool's error output says echo requests are not permitted.
    static bool isNotPermittedOutput(const QByteArray& errorOutput);

    // Host name (letters, digits, hyphens, dots) or an IPv4/IPv6 address; never an option text.
    static bool isValidHost(const QString& host);

    // Time to open a TCP connection to host:port as a run result; empty on failure.
    static QStringList tcpConnectTime(const QString& host, quint16 port, double timeout);

    // Measures every address `tries` times through the prober. Fewer than 19 runs in all: every
    // run is its own concurrent job; otherwise one job per address runs its tries one after the
    // other. Each address's list holds one result per run (empty for a failed one).
    static Table pingForIpList(const QList<Target>& addresses, int tries, double timeout, qv::NodeProber& prober);
};

namespace qv {

// The prober of the running program: the system ping tool; where the tool is missing or may not
// send echo requests, the time of a TCP connect to the server's port.
class SystemNodeProber : public NodeProber {
public:
    // The tool is the first of pingTools found (looked up once, here).
    explicit SystemNodeProber(const QStringList& pingTools = QVNetWorkChecker::systemPingTools());
    QStringList probe(const QString& host, quint16 port, double timeoutSeconds) override;
    const QString& pingTool() const { return m_tool; }

private:
    QString m_tool;
};

} // namespace qv
