#pragma once

#include <QString>

// Generic utilities. Never instantiated.
class QVZTools {
public:
    QVZTools() = delete;

    // ---- Data, text and files ----
    // (implemented in QVZTools.cpp)



    // ---- Windows, views, time and numbers ----
    // (implemented in QVZToolsViews.cpp)



};
