#pragma once

#include <functional>

// What the indicator bars reach outside their layer: the indicator settings window of the dialog
// router. The application shell installs the real one; unset, nothing opens.
struct QVTechIdxSettingsServices {
    // Brings up the indicator usage and settings window on an indicator type.
    std::function<void(qint64 type)> selectTechType;

    static QVTechIdxSettingsServices& current();
    static void install(QVTechIdxSettingsServices services);
};
