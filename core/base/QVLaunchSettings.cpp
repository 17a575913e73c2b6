/*
 * Fills one settings object from an INI file, a JSON announcement and the command line. All three
 * write the same fields, so the order of calls decides which value stays. parseArguments() goes
 * from left to right and calls loadFile() or loadBackendJson() when it meets their flags. Failures
 * return false with a reason through the optional error pointer, and what earlier arguments had
 * set by then is kept. The QV_PRODUCTION macro decides at compile time which of these sources are
 * open.
 */
#include "core/base/QVLaunchSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace {
void setError(QString* error, const QString& text)
{
    // The pointer defaults to null in the public methods; testing it here spares each caller the
    // check.
    if (error)
        *error = text;
}

// Writes *port only for a whole decimal number from 1 to 65535: "8080" is taken, while "0",
// "65536" and "80a" return false and leave the old value.
bool parsePort(const QString& text, int* port)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v <= 0 || v > 65535)
        return false;
    *port = v;
    return true;
}
} // namespace

QVLaunchSettings& QVLaunchSettings::current()
{
    // Built at the first call. Callers share this one object by reference, so a change made
    // through one is seen by the others.
    static QVLaunchSettings settings;
    return settings;
}

bool QVLaunchSettings::loadFile(const QString& path, QString* error)
{
    // QSettings takes a missing file for an empty one and reports no error, so a wrong path has to
    // be caught before it is opened.
    if (!QFileInfo(path).isReadable()) {
        setError(error, QStringLiteral("settings file not readable: %1").arg(path));
        return false;
    }
    QSettings s(path, QSettings::IniFormat);
    if (s.status() != QSettings::NoError) {
        setError(error, QStringLiteral("settings file malformed: %1").arg(path));
        return false;
    }
    s.beginGroup(QStringLiteral("backend"));
    // The current value goes in as the default, which is how a key absent from the file leaves its
    // field alone.
    environment = s.value(QStringLiteral("environment"), environment).toString();
    host = s.value(QStringLiteral("host"), host).toString();
    platformPort = s.value(QStringLiteral("platformPort"), platformPort).toInt();
    quotePort = s.value(QStringLiteral("quotePort"), quotePort).toInt();
    pushPort = s.value(QStringLiteral("pushPort"), pushPort).toInt();
    httpsBaseUrl = s.value(QStringLiteral("httpsBaseUrl"), httpsBaseUrl).toString();
    tls = s.value(QStringLiteral("tls"), tls).toBool();
    controlPort = s.value(QStringLiteral("controlPort"), controlPort).toInt();
    // A relative path counts from the folder of the settings file, not from the working directory:
    // "ca.pem" in /opt/t/terminal.ini becomes /opt/t/ca.pem. A missing or empty value keeps the
    // current path.
    auto filePath = [&path, &s](const QString& key, QString* target) {
        const QString v = s.value(key).toString();
        if (!v.isEmpty())
            *target = QFileInfo(v).isRelative() ? QFileInfo(path).absolutePath() + u'/' + v : v;
    };
    filePath(QStringLiteral("caFile"), &caFile);
    filePath(QStringLiteral("channelFile"), &channelFile);
    filePath(QStringLiteral("tradeKeyFile"), &tradeKeyFile);
    s.endGroup();
    return true;
}

bool QVLaunchSettings::loadBackendJson(const QByteArray& json, QString* error)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    // Catches text that does not parse as well as valid JSON with another top level, such as an
    // array.
    if (!doc.isObject()) {
        setError(error, QStringLiteral("back end announcement is not a JSON object: %1").arg(pe.errorString()));
        return false;
    }
    const QJsonObject o = doc.object();
    // toInt() gives 0 for a missing key, a text or a fraction, so the next test treats these as an
    // absent port. Control is left out of that test because 0 is allowed there.
    const int p = o.value(u"platform").toInt(), q = o.value(u"quote").toInt(), r = o.value(u"push").toInt(),
              h = o.value(u"https").toInt(), c = o.value(u"control").toInt();
    if (p <= 0 || q <= 0 || r <= 0 || h <= 0) {
        setError(error, QStringLiteral("back end announcement lacks a port"));
        return false;
    }
    // A number beyond the port range would be cut to another port when connecting.
    if (p > 65535 || q > 65535 || r > 65535 || h > 65535 || c < 0 || c > 65535) {
        setError(error, QStringLiteral("back end announcement names a port out of range"));
        return false;
    }
    // Nothing has been written up to here, so a refused announcement leaves the object unchanged.
    // The host must be settled before httpsBaseUrl is built from it.
    if (host.isEmpty())
        host = QStringLiteral("127.0.0.1");
    if (environment.isEmpty())
        environment = QStringLiteral("local");
    platformPort = p;
    quotePort = q;
    pushPort = r;
    controlPort = c;
    httpsBaseUrl = QStringLiteral("https://%1:%2").arg(host).arg(h);
    if (channelFile.isEmpty())
        channelFile = o.value(u"channel").toString();
    if (tradeKeyFile.isEmpty())
        tradeKeyFile = o.value(u"tradeKey").toString();
    // A missing or non-boolean value turns TLS on, even when a settings file had switched it off
    // before.
    tls = o.value(u"tls").toBool(true);
    return true;
}

// Fixed at compile time, so nothing given at launch can change the answer.
bool QVLaunchSettings::isProductionBuild()
{
#ifdef QV_PRODUCTION
    return true;
#else
    return false;
#endif
}

QString QVLaunchSettings::installedSettingsPath()
{
    // applicationDirPath() needs the application object. Before that exists the path is empty, and
    // in a production build loadInstalledSettings() then fails.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return dir.isEmpty() ? QString() : dir + QStringLiteral("/terminal.ini");
}

bool QVLaunchSettings::loadInstalledSettings(QString* error)
{
#ifdef QV_PRODUCTION
    const QString path = installedSettingsPath();
    if (path.isEmpty()) {
        setError(error, QStringLiteral("the installed settings file cannot be located"));
        return false;
    }
    return loadFile(path, error);
#else
    Q_UNUSED(error);
    return true;
#endif
}

QStringList QVLaunchSettings::dropUntrustedEnvironment()
{
    QStringList dropped;
#ifdef QV_PRODUCTION
    for (const char* name : {"QTWEBENGINE_CHROMIUM_FLAGS", "QTWEBENGINE_REMOTE_DEBUGGING", "SSL_CERT_FILE", "SSL_CERT_DIR"}) {
        if (qEnvironmentVariableIsSet(name)) {
            // The variable leaves the process's own environment, so child processes started later
            // do not inherit it either.
            qunsetenv(name);
            dropped << QString::fromLatin1(name);
        }
    }
#endif
    return dropped;
}

void QVLaunchSettings::keepOpenGLOut()
{
    // The X platform without its GLX and EGL integrations, and the offscreen platform without the
    // GLX it takes from a display that happens to be there.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    // Tested apart from the variable above: a choice made for one platform does not stop the
    // default for the other.
    if (!qEnvironmentVariableIsSet("QT_QPA_OFFSCREEN_NO_GLX"))
        qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
    // The web views' scene drawn by the processor: its OpenGL one finds no context on such a
    // platform (and a web view would not show).
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND") && !qEnvironmentVariableIsSet("QMLSCENE_DEVICE"))
        qputenv("QT_QUICK_BACKEND", "software");
}

bool QVLaunchSettings::parseArguments(const QStringList& arguments, QString* error)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        QString name = arg, value;
        bool inlineValue = false;
        // Splits at the first '=', so the value may hold more of them: "--config=a=b.ini" gives
        // the name "--config" and the value "a=b.ini". An argument with a single dash stays whole.
        if (const int eq = arg.indexOf(u'='); arg.startsWith(u"--") && eq > 0) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
            inlineValue = true;
        }
        // Fetches the flag's value: the part after '=', or else the following argument. In the
        // second case i moves on as well, so that the loop does not read the value as a flag:
        // "--host=a" uses up one argument, "--host a" two.
        auto next = [&](QString* out) {
            if (inlineValue) {
                *out = value;
                return true;
            }
            if (i + 1 >= arguments.size()) {
                setError(error, QStringLiteral("%1 needs a value").arg(name));
                return false;
            }
            *out = arguments.at(++i);
            return true;
        };
        QString v;
        // This branch and the one for Qt's options stand before the isProductionBuild() test,
        // which refuses whatever reaches it. A flag added below that test is therefore refused in
        // production, and one added above it is accepted.
        if (name == u"--quit-after-start") {
            quitAfterStart = true;
        } else if (name.startsWith(u"-platform") || name.startsWith(u"-style") || name.startsWith(u"-qwindow")) {
            // Qt's own options are consumed by QApplication before we look.
        } else if (isProductionBuild()) {
            // Servers, trust anchors, keys and test hooks come from the installed settings file only.
            setError(error, QStringLiteral("%1: not accepted by this build (its settings come from %2)")
                                .arg(name, installedSettingsPath().isEmpty() ? QStringLiteral("terminal.ini")
                                                                             : installedSettingsPath()));
            return false;
        } else if (name == u"--widget-map") {
            if (!next(&v))
                return false;
            widgetMapFile = v;
        } else if (name == u"--config") {
            // The file is read at its place in the line: in "--config f --host a", host a replaces
            // the one from f.
            if (!next(&v) || !loadFile(v, error))
                return false;
        } else if (name == u"--backend") {
            // A host or environment set by an earlier flag is kept, and that host goes into
            // httpsBaseUrl. The ports, httpsBaseUrl and tls are overwritten, so flags for these
            // take effect when they come after --backend.
            if (!next(&v) || !loadBackendJson(v.toUtf8(), error))
                return false;
        } else if (name == u"--env") {
            if (!next(&v))
                return false;
            environment = v;
        } else if (name == u"--host") {
            if (!next(&v))
                return false;
            host = v;
        } else if (name == u"--https") {
            if (!next(&v))
                return false;
            httpsBaseUrl = v;
        } else if (name == u"--ca-file") {
            if (!next(&v))
                return false;
            caFile = v;
        } else if (name == u"--channel-file") {
            if (!next(&v))
                return false;
            channelFile = v;
        } else if (name == u"--trade-key") {
            if (!next(&v))
                return false;
            tradeKeyFile = v;
        } else if (name == u"--platform-port" || name == u"--quote-port" || name == u"--push-port"
                   || name == u"--control-port") {
            if (!next(&v))
                return false;
            // The last case needs no test, since the branch lets in just these four names and
            // --control-port is the one left.
            int* target = name == u"--platform-port" ? &platformPort
                        : name == u"--quote-port"    ? &quotePort
                        : name == u"--push-port"     ? &pushPort
                                                     : &controlPort;
            // parsePort() refuses 0, so --control-port can name an endpoint but cannot switch one
            // off.
            if (!parsePort(v, target)) {
                setError(error, QStringLiteral("%1: not a port: %2").arg(name, v));
                return false;
            }
        } else {
            setError(error, QStringLiteral("unknown argument: %1\n%2").arg(arg, usage()));
            return false;
        }
    }
    return true;
}

QString QVLaunchSettings::usage()
{
    // Has to stay in step with the branches of parseArguments(), which appends this text to its
    // message about an unknown argument.
    if (isProductionBuild())
        return QStringLiteral("usage: terminal [--quit-after-start]\n"
                              "       servers, CA, channel and trade key files come from %1")
            .arg(installedSettingsPath().isEmpty() ? QStringLiteral("terminal.ini") : installedSettingsPath());
    return QStringLiteral(
        "usage: terminal [--config FILE] [--backend JSON] [--env NAME] [--host HOST]\n"
        "                [--platform-port N] [--quote-port N] [--push-port N] [--control-port N]\n"
        "                [--https URL] [--ca-file PEM] [--channel-file INI]\n"
        "                [--trade-key PEM] [--quit-after-start] [--widget-map FILE]");
}
