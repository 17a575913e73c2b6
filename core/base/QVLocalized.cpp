#include "core/base/QVLocalized.h"

#include "core/base/QVLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QThread>
#include <QTranslator>

#include <atomic>
#include <cstring>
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

namespace {

// The screens ask for the same few hundred wordings at every push (a column's title, a side's
// "买"): each answer is kept per thread until the tables change. Any installed or removed table
// (ours at a change of language, or another's) reaches the application as a language change,
// which starts a new generation; a thread's answers of an older generation are dropped at its
// next look-up.
std::atomic<quint64> g_tableGeneration{0};
std::atomic<bool> g_watchingTables{false};

class TableChangeWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange && watched == QCoreApplication::instance())
            g_tableGeneration.fetch_add(1, std::memory_order_acq_rel);
        return false;
    }
};

// Starts the watch on the application's thread (the answers are kept only while it runs).
void watchTables()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || g_watchingTables.load(std::memory_order_acquire) || QThread::currentThread() != app->thread())
        return;
    auto* watch = new TableChangeWatch(app);
    app->installEventFilter(watch);
    QObject::connect(watch, &QObject::destroyed, [] { g_watchingTables.store(false, std::memory_order_release); });
    g_tableGeneration.fetch_add(1, std::memory_order_acq_rel);
    g_watchingTables.store(true, std::memory_order_release);
}

struct KeptAnswers {
    quint64 generation = ~quint64(0);
    QHash<QByteArray, QString> byKey;
};

QString translated(QByteArrayView key)
{
    if (!g_watchingTables.load(std::memory_order_acquire)) {
        watchTables();
        if (!g_watchingTables.load(std::memory_order_acquire))
            return qtTrId(key.toByteArray().constData());
    }
    thread_local KeptAnswers kept;
    const quint64 generation = g_tableGeneration.load(std::memory_order_acquire);
    if (kept.generation != generation) {
        kept.byKey.clear();
        kept.generation = generation;
    }
    const QByteArray probe = QByteArray::fromRawData(key.data(), key.size());
    if (const auto it = kept.byKey.constFind(probe); it != kept.byKey.cend())
        return *it;
    QByteArray owned = key.toByteArray();
    QString answer = qtTrId(owned.constData());
    // A bound on what a thread keeps: texts built at run time are looked up too.
    if (kept.byKey.size() >= 4096)
        kept.byKey.clear();
    kept.byKey.insert(std::move(owned), answer);
    return answer;
}

} // namespace

QString QVLocalizedString(const char* key)
{
    return key ? translated(QByteArrayView(key, qsizetype(std::strlen(key)))) : qtTrId(key);
}

QString QVLocalizedString(const QString& key)
{
    const QByteArray utf8 = key.toUtf8();
    return translated(utf8);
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

QString QVLocalizer::wordingIn(int language, const char* key)
{
    if (language != TraditionalChinese && language != English)
        return QString::fromUtf8(key);
    static std::vector<std::unique_ptr<QTranslator>> tables[3];
    std::vector<std::unique_ptr<QTranslator>>& own = tables[language];
    if (own.empty()) {
        const QDir dir(QStringLiteral(":/i18n"));
        const QString suffix = language == English ? QStringLiteral("_en.qm") : QStringLiteral("_zh_HK.qm");
        for (const QString& name : dir.entryList({QLatin1Char('*') + suffix}, QDir::Files, QDir::Name)) {
            auto t = std::make_unique<QTranslator>();
            if (t->load(dir.filePath(name)))
                own.push_back(std::move(t));
        }
    }
    for (const auto& t : own)
        if (const QString text = t->translate(nullptr, key); !text.isEmpty())
            return text;
    return QString::fromUtf8(key);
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
