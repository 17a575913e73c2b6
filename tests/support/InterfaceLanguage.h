#pragma once

// The interface in one language for the scope of a test, as the application sets it at launch:
// the text tables and the configuration's language together. Simplified Chinese again after.
#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"

#include <gtest/gtest.h>

namespace qvtest {

inline void useInterfaceLanguage(int language)
{
    ASSERT_TRUE(QVLocalizer::setLanguage(language));
    QVClientConfig::shareClientConfig().setLocalizedType(language);
}

class InterfaceLanguage {
public:
    explicit InterfaceLanguage(int language) { useInterfaceLanguage(language); }
    ~InterfaceLanguage() { useInterfaceLanguage(QVLocalizer::SimplifiedChinese); }
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;
};

} // namespace qvtest
