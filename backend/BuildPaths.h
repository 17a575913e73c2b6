#pragma once
#include <QString>

// Where the back end finds its data and key material in this build. The values are made by
// backend/CMakeLists.txt into BuildPaths.cpp of the build folder, so that the sources using them
// compile the same in every clone (and the compiler cache serves them to any clone).
namespace backend {
QString buildDataDir(); // the simulated data (source tree)
QString buildTlsDir();  // the build's test certificates and trade key pair
} // namespace backend
