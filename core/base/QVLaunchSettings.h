#pragma once

#include <QString>
#include <QStringList>

// Where the terminal finds its servers, as given at launch: a settings file (INI, section
// [backend]) and command-line flags, flags winning. No address is built into the program.
struct QVLaunchSettings {
    QString environment;          // environment name; "local" is the local back end
    QString host;                 // socket host of all three connections
    int platformPort = 0;
    int quotePort = 0;
    int pushPort = 0;
    QString httpsBaseUrl;         // e.g. https://127.0.0.1:8443
    int controlPort = 0;          // the local back end's test control endpoint (0: none)
    QString caFile;               // extra trusted CA certificates (PEM) for TLS
    QString channelFile;          // distribution-channel and environment settings (INI), with the channel keys
    QString tradeKeyFile;         // PEM public key the trade password is encrypted with
    bool quitAfterStart = false;  // exit once the event loop has run (smoke tests)
    QString widgetMapFile;        // end-to-end tests: where the visible windows and widgets are written

    bool hasBackend() const { return !host.isEmpty() && platformPort > 0; }

    // Reads a settings file; missing keys keep their current values. False if the file is unreadable.
    bool loadFile(const QString& path, QString* error = nullptr);
    // Reads the back end's announcement line {"platform":P,"quote":Q,"push":R,"https":H,"control":C}
    // (an optional "channel" names the back end's channel settings file and "tradeKey" its trade
    // public key file, each used when none is set).
    bool loadBackendJson(const QByteArray& json, QString* error = nullptr);
    // Parses the command line (argv[0] included). Unknown arguments are an error.
    bool parseArguments(const QStringList& arguments, QString* error = nullptr);

    static QString usage();

    // The settings the running process was launched with.
    static QVLaunchSettings& current();
};
