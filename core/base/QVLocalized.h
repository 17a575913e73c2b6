#pragma once

#include <QString>

// Every text the user sees is looked up by its simplified-Chinese wording. Simplified Chinese
// needs no table; traditional Chinese and English come from the compiled translation tables.
// A wording without a translation is shown as it stands.
QString QVLocalizedString(const char* key);
QString QVLocalizedString(const QString& key);

class QVLocalizer {
public:
    // Interface language index: 0 simplified Chinese, 1 traditional Chinese, 2 English.
    enum Language { SimplifiedChinese = 0, TraditionalChinese = 1, English = 2 };

    // Installs the table of the language (removing the previous one); false when the table is missing.
    static bool setLanguage(int language);
    static int language();
    // The wording of a key in a language, whichever is shown (its tables are read once).
    static QString wordingIn(int language, const char* key);
    // "zh_CN", "zh_HK", "en_US"
    static QString localeName(int language);
};
