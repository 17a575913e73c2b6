#pragma once

#include <QString>
#include <QStringList>

// Where the terminal finds its servers, as given at launch: a settings file (INI, section
// [backend]) and command-line flags, flags winning. No address is built into the program.
//
// A production build (QV_PRODUCTION) takes servers, trust and keys only from the settings file
// installed with the program (installedSettingsPath()): no flag, announcement or environment
// variable can name a server, add a CA, swap the channel or trade key, or switch a test hook on.
struct QVLaunchSettings {
    QString environment;          // environment name; "local" is the local back end
    QString host;                 // socket host of all three connections
    int platformPort = 0;
    int quotePort = 0;
    int pushPort = 0;
    bool tls = true;              // the three socket connections speak TLS (settings file: tls=false for a plain test server)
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
    // Parses the command line (argv[0] included). Unknown arguments are an error, and so is, in a
    // production build, every flag but --quit-after-start.
    bool parseArguments(const QStringList& arguments, QString* error = nullptr);
    // Production: reads the installed settings file (false, with a reason, when it cannot);
    // development: nothing to do, true.
    bool loadInstalledSettings(QString* error = nullptr);

    static QString usage();
    // The settings file installed with the program: terminal.ini beside the program file.
    static QString installedSettingsPath();
    // Production: removes the environment variables through which a launch could weaken trust
    // (the web engine's own flags and remote debugging, OpenSSL's CA file and folder); call it
    // first thing in main. Development: nothing. Returns the names removed.
    static QStringList dropUntrustedEnvironment();
    // Keeps OpenGL out of the process: no widget of the terminal draws with it, and the web engine
    // sets up a shared OpenGL context as the application object is made, which loads the
    // display's GL driver into the terminal (on an X server without a GPU a software one: some
    // 50 MB of compiler and driver resident). Without it the web pages are composed by the
    // processor, as under the offscreen platform, and the web views' scene by the software
    // renderer. Call before the application object; a choice already in the environment
    // (QT_XCB_GL_INTEGRATION, QT_QPA_OFFSCREEN_NO_GLX, QT_QUICK_BACKEND) is kept.
    static void keepOpenGLOut();
    // Whether this build is a production build.
    static bool isProductionBuild();

    // The settings the running process was launched with.
    static QVLaunchSettings& current();
};
