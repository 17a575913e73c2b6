#include "core/base/QVLocalized.h"

#include "core/base/QVLogging.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace {
int g_language = QVLocalizer::SimplifiedChinese;
std::unique_ptr<QTranslator>& translator()
{
    static std::unique_ptr<QTranslator> t;
    return t;
}
} // namespace

QString QVLocalizedString(const char* key)
{
    return qtTrId(key);
}

QString QVLocalizedString(const QString& key)
{
    const QByteArray utf8 = key.toUtf8();
    return qtTrId(utf8.constData());
}

bool QVLocalizer::setLanguage(int language)
{
    if (auto& t = translator()) {
        QCoreApplication::removeTranslator(t.get());
        t.reset();
    }
    g_language = SimplifiedChinese;
    if (language != TraditionalChinese && language != English)
        return true;
    auto t = std::make_unique<QTranslator>();
    const QString file = language == English ? QStringLiteral(":/i18n/terminal_en.qm")
                                             : QStringLiteral(":/i18n/terminal_zh_HK.qm");
    if (!t->load(file)) {
        qCWarning(lcCore) << "translation table missing:" << file;
        return false;
    }
    QCoreApplication::installTranslator(t.get());
    translator() = std::move(t);
    g_language = language;
    return true;
}

int QVLocalizer::language()
{
    return g_language;
}

QString QVLocalizer::localeName(int language)
{
    switch (language) {
    case TraditionalChinese:
        return QStringLiteral("zh_HK");
    case English:
        return QStringLiteral("en_US");
    default:
        return QStringLiteral("zh_CN");
    }
}
