#pragma once

#include <QString>

namespace qv {

// Recursive deletes of the program's own folders go through here: a folder is removed only when
// it lies strictly inside the application's data folder (CommonTools::applicationSupportPath()),
// judged on canonical paths, so that ".." components and symbolic links cannot lead outside it.
class AppFolderGuard {
public:
    AppFolderGuard() = delete;

    // True when the path exists and its canonical form lies strictly inside the canonical data
    // folder (the data folder itself is not "inside").
    static bool isInsideApplicationData(const QString& path);
    // Removes the folder or file with everything below it. True when the path does not exist or
    // was removed; false (with a logged reason) when it lies outside the data folder, as written
    // or once resolved, or the removal failed. Symbolic links below it are removed, never followed.
    static bool removeRecursively(const QString& path);
};

} // namespace qv
