#pragma once

#include <QString>

// Shared class operations used across the terminal. Never instantiated.
class CommonTools {
public:
    CommonTools() = delete;

    // ---- Request ids, security classification, dates, texts and numbers ----
    // (implemented in CommonTools.cpp)



    // ---- Device values, paths, JSON, encodings and ciphers ----
    // (implemented in CommonToolsDevice.cpp)



};
