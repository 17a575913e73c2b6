#pragma once

#include <QString>

#include <functional>

namespace qv {

// What the local databases need to know from the layers that own it: the member number of the
// logged-in user (wired to UserModel's qvNo) and the application's data folder. Until something
// is installed the member is unknown and the folder is the standard per-user data folder.
struct StorageContext {
    std::function<QString()> memberNumber;
    std::function<QString()> applicationSupportPath;

    // A copy of the installed functions; safe from any thread.
    static StorageContext current();
    // Functions left empty keep their defaults.
    static void install(const StorageContext& context);
    static void resetForTesting();
};

// The application's data folder, created when missing (empty when it cannot be created).
QString applicationSupportPath();
// The member's own folder: "Users" under the data folder, then the member folder name
// (CommonTools::memberFolderName); created when missing.
QString userAppSupportPath();

} // namespace qv
