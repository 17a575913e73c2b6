#include "core/base/QVLocalized.h"

#include "core/base/QVLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {
int g_language = QVLocalizer::SimplifiedChinese;
// Every table of the chosen language (one per area: <area>_zh_HK.qm, <area>_en.qm).
std::vector<std::unique_ptr<QTranslator>>& translators()
{
    static std::vector<std::unique_ptr<QTranslator>> t;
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

namespace {

void installTables(const QDir& dir, const QStringList& names)
{
    for (const QString& name : names) {
        auto t = std::make_unique<QTranslator>();
        if (!t->load(dir.filePath(name))) {
            qCWarning(lcCore) << "translation table unreadable:" << name;
            continue;
        }
        QCoreApplication::installTranslator(t.get());
        translators().push_back(std::move(t));
    }
}

} // namespace

bool QVLocalizer::setLanguage(int language)
{
    for (auto& t : translators())
        QCoreApplication::removeTranslator(t.get());
    translators().clear();
    g_language = SimplifiedChinese;
    const QDir dir(QStringLiteral(":/i18n"));
    if (language != TraditionalChinese && language != English) {
        // The texts are keyed by their simplified wording; only the few keys that differ from
        // their wording (a column's "方向1", a price mode's "现价2") have a table of their own.
        installTables(dir, dir.entryList({QStringLiteral("*_zh_CN.qm")}, QDir::Files, QDir::Name));
        return true;
    }
    const QString suffix = language == English ? QStringLiteral("_en.qm") : QStringLiteral("_zh_HK.qm");
    const QStringList files = dir.entryList({QLatin1Char('*') + suffix}, QDir::Files, QDir::Name);
    if (!files.contains(QStringLiteral("terminal") + suffix)) {
        qCWarning(lcCore) << "translation table missing:" << QStringLiteral("terminal") + suffix;
        return false;
    }
    installTables(dir, files);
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
