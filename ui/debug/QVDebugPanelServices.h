#pragma once

#ifndef QV_PRODUCTION

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

// What the developer panel needs of the rest of the program, as replaceable functions. The
// defaults work on their own: the environment type is kept in the user default "QVZDEBUGSTATE"
// with the four environments Feat (4), Local (1), Beta (2), Open (3); the application quits
// through the event loop; files open in the desktop's default application.
struct QVDebugPanelServices {
    // Environment entries {"kEnvirType": number, "kEnvirName": text} in table order.
    std::function<QList<QVariantMap>()> getEnvirTypes;
    std::function<int()> environType;
    std::function<void(int type)> setEnvironType;
    std::function<void()> saveEnvironTypeToDefault;
    // Ends the application at once (its normal shutdown steps still run).
    std::function<void()> terminate;
    // Opens a local file in the user's default application for it.
    std::function<bool(const QString& path)> openFile;
    // The application's own data folder (the folder cleared by "clear all caches").
    std::function<QString()> applicationSupportFolder;
    // Hosts whose pages get the web bridge in the test web window.
    std::function<QStringList()> bridgeHosts;

    static QVDebugPanelServices defaults();
    // The services in use; tests and the application replace members.
    static QVDebugPanelServices& current();
    static void resetForTesting();
};

#endif // QV_PRODUCTION
