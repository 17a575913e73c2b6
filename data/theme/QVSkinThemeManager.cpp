/*
 * Resolves theme names to colours and pictures for the current skin. load() reads the XML tables
 * and bundle folders once, at construction, but the colour lookups stay black until
 * switchThemeStyleByID() fills their two tables: m_colorDesc maps a theme name to a base key,
 * m_colorFile maps that key to a hex text. updateRedGreenColor() then rewrites some base keys for
 * the rise and fall convention, and both calls emit themeChanged(). Picture names go through a
 * skin table or a common table to a file, with fallbacks between the two sets in some of the
 * lookups.
 */
#include "data/theme/QVSkinThemeManager.h"

#include "core/theme/QVHexColor.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "data/prefs/QVPreferenceManager.h"
#include "core/base/QVSingleton.h"
#include "data/theme/QVXmlDictionary.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

// Resources of a static library must be registered by hand; this keeps the initialiser linked.
static void initSkinResources()
{
    // The macro declares a function of its own and so cannot be expanded inside a namespace; this
    // wrapper therefore stands outside the unnamed one below.
    Q_INIT_RESOURCE(QVSkinResources);
}

namespace {
const QString kSkinIDKey = QStringLiteral("skinID");
const QString kColorElement = QStringLiteral("color");
const QString kImageElement = QStringLiteral("image");

QString rootFolder()
{
    // The comma expression runs the registration once, on the first call, before any path into the
    // resources is handed out.
    static const bool registered = (initSkinResources(), true);
    Q_UNUSED(registered);
    return QStringLiteral(":/skin");
}

// Reads one skin file; a missing or malformed file gives an empty map and a logged reason.
QVariantMap readSkinFile(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        qCWarning(lcData) << "skin file missing:" << path;
        return {};
    }
    QString error;
    const QVariantMap map = qv::dictionaryForXmlFile(path, &error);
    if (map.isEmpty())
        qCWarning(lcData) << "skin file unreadable:" << path << error;
    return map;
}

// The empty result is kept as the bundle path, and the lookups take it to mean that the bundle has
// no pictures.
QString existingFolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        return path;
    qCWarning(lcData) << "image folder missing:" << path;
    return {};
}

// Silent when the file is missing, unlike existingFolder(): callers probe a preferred place with
// it and then move on to the next.
QString existingFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.filePath() : QString();
}
} // namespace

QVSkinThemeManager& QVSkinThemeManager::shareSkinManager()
{
    return qv::Singleton<QVSkinThemeManager>::instance();
}

void QVSkinThemeManager::resetForTesting()
{
    qv::Singleton<QVSkinThemeManager>::resetForTesting();
}

QVSkinThemeManager::QVSkinThemeManager() : QVSkinThemeManager(rootFolder(), QStringLiteral(":/images")) {}

QVSkinThemeManager::QVSkinThemeManager(const QString& resourceFolder, const QString& appImageFolder)
    : m_resourceFolder(resourceFolder), m_appImageFolder(appImageFolder)
{
    load();
}

QVSkinThemeManager::~QVSkinThemeManager() = default;

// A table whose file is missing or malformed stays empty and the rest still load, so a damaged
// skin folder leaves a working object that answers with defaults.
void QVSkinThemeManager::load()
{
    const QDir dir(m_resourceFolder);

    // Two levels share the name "color": the outer one, taken here, is a map, and the "color"
    // inside it holds the name and value entries that switchThemeStyleByID() later reads. The skin
    // ID is added beside those entries.
    QVariantMap base = readSkinFile(dir.filePath(QStringLiteral("ColorBase.xml"))).value(kColorElement).toMap();
    if (!base.isEmpty()) {
        base.insert(kSkinIDKey, kWhiteSkinID);
        m_allBaseColorDicts = {base};
    }

    m_whiteBundle = existingFolder(dir.filePath(QStringLiteral("image_white.bundle")));
    m_darkBundle = existingFolder(dir.filePath(QStringLiteral("image_dark.bundle")));
    m_commonBundle = existingFolder(dir.filePath(QStringLiteral("image_common.bundle")));

    QVariantMap white = readSkinFile(dir.filePath(QStringLiteral("Color_white.xml"))).value(kColorElement).toMap();
    QVariantMap dark = readSkinFile(dir.filePath(QStringLiteral("Color_dark.xml"))).value(kColorElement).toMap();
    // Both skins or none: if either file fails, the other is dropped too, and switching to any
    // skin then logs that it has no colour table.
    if (!white.isEmpty() && !dark.isEmpty()) {
        white.insert(kSkinIDKey, kWhiteSkinID);
        dark.insert(kSkinIDKey, kDarkSkinID);
        m_allColorDicts = {white, dark};
    }

    const QVariantMap images = readSkinFile(dir.filePath(QStringLiteral("Image.xml"))).value(kImageElement).toMap();
    const QVariantMap skinImages = images.value(QStringLiteral("skinImage")).toMap();
    if (!skinImages.isEmpty())
        m_imgSkin = arrayToDictionary(skinImages.value(kImageElement));
    const QVariantMap commonImages = images.value(QStringLiteral("commonImage")).toMap();
    if (!commonImages.isEmpty())
        m_imgCommon = arrayToDictionary(commonImages.value(kImageElement));
}

// Each element's "name" -> its "value"; a later entry wins. A single element (which the XML
// reader gives as one map rather than a list) counts as a list of one.
QHash<QString, QString> QVSkinThemeManager::arrayToDictionary(const QVariant& entries)
{
    QVariantList list;
    if (entries.typeId() == QMetaType::QVariantList)
        list = entries.toList();
    else if (entries.typeId() == QMetaType::QVariantMap && !entries.toMap().isEmpty())
        list = {entries};
    QHash<QString, QString> out;
    for (const QVariant& entry : std::as_const(list)) {
        const QVariantMap element = entry.toMap();
        const QString name = element.value(QStringLiteral("name")).toString();
        // An entry without a name could not be looked up, so it is left out.
        if (name.isEmpty())
            continue;
        out.insert(name, element.value(QStringLiteral("value")).toString());
    }
    return out;
}

void QVSkinThemeManager::warnOnce(const QString& what, const QString& name)
{
    // The line break keeps the two parts apart: "ab" with "c" and "a" with "bc" would otherwise
    // make the same key and silence each other's warning.
    const QString key = what + u'\n' + name;
    std::lock_guard lock(m_warnedLock);
    if (m_warned.contains(key))
        return;
    m_warned.insert(key);
    qCWarning(lcData).noquote() << what << '"' + name + '"';
}

// ---- Colours ----

QColor QVSkinThemeManager::colorForName(const QString& name)
{
    // Either table being empty means that no usable skin has been applied; black is returned
    // without a warning. Once both are filled, an unknown name gives transparent instead.
    if (m_colorDesc.isEmpty() || m_colorFile.isEmpty())
        return QColor(Qt::black);
    const auto keyIt = m_colorDesc.constFind(name);
    if (keyIt == m_colorDesc.cend()) {
        warnOnce(QStringLiteral("unknown theme colour"), name);
        return QColor(Qt::transparent);
    }
    const QString& key = *keyIt;
    // Painting may ask from a worker thread while the main thread paints too (the tables only
    // change on the main thread between paints): the cache filled on first use is shared.
    std::lock_guard lock(m_colorCacheLock);
    // The cache goes by base key, not by theme name, so two names that point to the same key share
    // one entry.
    const auto cached = m_colorCache.constFind(key);
    if (cached != m_colorCache.cend())
        return *cached;
    // warnOnce() takes m_warnedLock while m_colorCacheLock is held. Code that holds m_warnedLock
    // must therefore not ask for a colour, or two threads could block each other. The colour made
    // for a missing key is cached like any other.
    const auto textIt = m_colorFile.constFind(key);
    if (textIt == m_colorFile.cend())
        warnOnce(QStringLiteral("theme colour points to a missing base colour:"), name + QStringLiteral(" -> ") + key);
    const QColor color = qv::colorWithHexString(textIt == m_colorFile.cend() ? QString() : *textIt);
    m_colorCache.insert(key, color);
    return color;
}

// Follows the same two steps as colorForName() but returns the text as it stands in the table,
// without the cache or a warning. An unknown name and a missing base key both give an empty
// string.
QString QVSkinThemeManager::colorStringForName(const QString& name) const
{
    if (m_colorDesc.isEmpty() || m_colorFile.isEmpty())
        return QStringLiteral("#000000");
    const auto keyIt = m_colorDesc.constFind(name);
    if (keyIt == m_colorDesc.cend())
        return {};
    return m_colorFile.value(*keyIt);
}

// ---- Skin and convention ----

void QVSkinThemeManager::switchThemeStyleByID(int skinID)
{
    // The choice is stored before the tables are looked up, so it is kept even when no table for
    // skinID is found. m_colorDesc then stays empty and colorForName() answers black for every
    // name.
    QVPreferenceManager::setPreferenceValue(skinID, QString::fromLatin1(QVPreferenceManager::kSetterChangeThemeKey));
    m_skinID = skinID;
    m_colorFile.clear();
    m_colorDesc.clear();
    // The tables are rebuilt from the files, so colours cached from an earlier rewrite would no
    // longer match them.
    {
        std::lock_guard lock(m_colorCacheLock);
        m_colorCache.clear();
    }

    // Base colours are common to both skins; only the mapping from theme names to base keys
    // differs. Filling m_colorFile anew also discards the values written by updateRedGreenColor(),
    // so that call has to follow a switch for the convention to hold.
    const QVariantMap base = m_allBaseColorDicts.isEmpty() ? QVariantMap() : m_allBaseColorDicts.last().toMap();
    if (!base.isEmpty())
        m_colorFile = arrayToDictionary(base.value(kColorElement));

    QVariantMap skin;
    for (const QVariant& entry : std::as_const(m_allColorDicts)) {
        const QVariantMap map = entry.toMap();
        if (map.value(kSkinIDKey).toInt() == skinID) {
            skin = map;
            break;
        }
    }
    if (!skin.isEmpty())
        m_colorDesc = arrayToDictionary(skin.value(kColorElement));
    else
        qCWarning(lcData) << "no colour table for skin" << skinID;
    // Emitted last, so that slots called directly already read the new tables.
    emit themeChanged();
}

// Each entry couples two base keys with the values they hold while red stands for rising; for
// green, the two values trade places. No key occurs twice within a skin, so the order of entries
// has no effect. Any ID but the dark one gets the white list.
const std::vector<QVSkinThemeManager::ConventionPair>& QVSkinThemeManager::conventionPairs(int skinID)
{
    static const std::vector<ConventionPair> white{
        {"deal_red16", "#E6162D", "deal_green8", "#12864F"},     {"deal_red17", "#F8DFE2", "deal_green9", "#C7F5E0"},
        {"deal_red18", "#FBDADE", "deal_green10", "#DBF1E7"},    {"deal_purple7", "#DAE2FF", "deal_orange7", "#FFE6CC"},
        {"deal_purple8", "#F0EEF8", "deal_orange8", "#F5F1E9"},  {"deal_orange9", "#F2D8B8", "deal_purple9", "#CFD4EE"},
        {"deal_orange10", "#7FFF8200", "deal_purple10", "#7F4F70FF"}, {"deal_orange1", "#CC6600", "deal_purple1", "#4F70FF"},
        {"deal_orange11", "#FAEAD7", "deal_purple11", "#E4E6F5"}, {"deal_green11", "#00CF7C", "deal_red19", "#FF6161"},
        {"deal_orange2", "#19FF8200", "deal_purple2", "#194F70FF"}, {"deal_orange3", "#FFEDD9", "deal_purple3", "#E5EAFF"},
        {"deal_orange4", "#FFF5EB", "deal_purple4", "#F1F4FF"},  {"deal_orange5", "#FFFDFA", "deal_purple5", "#FCFCFF"},
        {"deal_orange6", "#FFD8B0", "deal_purple6", "#C2CDFF"},
        // Buy and sell as words on white (kTheme_t_buy_text / kTheme_t_sell_text): an orange a shade
        // darker than the marks' one (both read at 3:1 and more on the white skin's backgrounds).
        {"deal_orange12", "#C86400", "deal_purple12", "#4F70FF"},
    };
    static const std::vector<ConventionPair> dark{
        {"deal_red1", "#FF3A30", "deal_green2", "#34C759"},   {"deal_red7", "#C63632", "deal_green3", "#2E9F51"},
        {"deal_red8", "#592B2D", "deal_green4", "#1D4F3A"},   {"deal_red9", "#3E2839", "deal_green5", "#1E3F42"},
        {"deal_red10", "#5E2E03", "deal_blue7", "#314B6E"},   {"deal_red11", "#282E38", "deal_blue3", "#1F2E40"},
        {"deal_red12", "#8A343E", "deal_blue8", "#385672"},   {"deal_red13", "#b7424e", "deal_blue9", "#4f8fc8"},
        {"deal_red20", "#FF3A30", "deal_blue1", "#60B4F9"},   {"deal_red14", "#543232", "deal_blue10", "#223F57"},
        {"deal_green6", "#00D982", "deal_red15", "#FF5C5C"},  {"deal_red21", "#FF3A30", "deal_green7", "#009E71"},
        {"deal_red2", "#19FF3A30", "deal_blue2", "#1960B4F9"}, {"deal_red3", "#38211D", "deal_blue11", "#1F2E40"},
        {"deal_red4", "#291A17", "deal_blue4", "#1A2533"},    {"deal_red5", "#1A1517", "deal_blue5", "#151C24"},
        {"deal_red6", "#573031", "deal_blue6", "#2E4563"},
    };
    return skinID == kDarkSkinID ? dark : white;
}

// Changes only what the base keys hold; the theme names go on pointing to the same keys. The
// colour cache must be emptied as well, since it is filed by those keys and would go on returning
// the old colours.
void QVSkinThemeManager::updateRedGreenColor(bool greenRises)
{
    // The pairs of the skin on screen are rewritten. (Reading the skin from the stored preference
    // instead would rewrite the wrong skin whenever no account is current or the stored choice
    // differs from the skin in use.)
    const auto& pairs = conventionPairs(m_skinID == kDarkSkinID ? kDarkSkinID : kWhiteSkinID);
    m_redRaiseGreenDown = !greenRises;
    m_imgCache.clear();
    {
        std::lock_guard lock(m_colorCacheLock);
        m_colorCache.clear();
    }
    // Values come from the fixed list, not from the table, so repeating a call with the same
    // argument changes nothing. In the dark skin, greenRises = true gives deal_red1 the value
    // #34C759 and deal_green2 the value #FF3A30; false puts them back.
    for (const auto& pair : pairs) {
        const QString a = QString::fromLatin1(pair.valueA);
        const QString b = QString::fromLatin1(pair.valueB);
        m_colorFile.insert(QString::fromLatin1(pair.keyA), greenRises ? b : a);
        m_colorFile.insert(QString::fromLatin1(pair.keyB), greenRises ? a : b);
    }
    emit themeChanged();
}

// ---- Images ----

QString QVSkinThemeManager::languageFolder()
{
    // These names are folder names under Localized in the bundles. Simplified Chinese also serves
    // any language without a case of its own.
    switch (QVLocalizer::language()) {
    case QVLocalizer::TraditionalChinese:
        return QStringLiteral("zhHant");
    case QVLocalizer::English:
        return QStringLiteral("En");
    default:
        return QStringLiteral("zhHans");
    }
}

QString QVSkinThemeManager::bundleFolder(int skinID) const
{
    if (skinID == kWhiteSkinID)
        return m_whiteBundle;
    if (skinID == kDarkSkinID)
        return m_darkBundle;
    return {};
}

// The table value must be exactly "folder/file". A name not in the table yields an empty value,
// which splits into one part and is turned away by the same size test.
QString QVSkinThemeManager::configImageWithName(const QString& name, bool localized, int skinID) const
{
    const QStringList parts = m_imgSkin.value(name).split(u'/');
    if (parts.size() != 2)
        return QString(QLatin1String(""));
    const QString& directory = parts.at(0);
    const QString& file = parts.at(1);
    const QString bundle = bundleFolder(skinID);
    if (bundle.isEmpty() || file.isEmpty())
        return {};
    const QDir dir(bundle);
    // The language variant is only a preference. For "nav/back.png" in English,
    // Localized/En/nav/back.png is tried first, then nav/back.png in the same skin's bundle.
    if (localized) {
        const QString path = existingFile(
            dir.filePath(QStringLiteral("Localized/%1/%2/%3").arg(languageFolder(), directory, file)));
        if (!path.isEmpty())
            return path;
    }
    return existingFile(dir.filePath(directory + u'/' + file));
}

QIcon QVSkinThemeManager::loadImage(const QString& path)
{
    if (path.isEmpty())
        return {};
    // A QIcon made from a path does not report whether the file can be decoded, so it is read once
    // here to find out. The pixels are dropped and the icon gets the path, which lets it render a
    // vector file at the size asked for.
    QImageReader reader(path);
    if (reader.read().isNull()) {
        qCWarning(lcData) << "image unreadable:" << path << reader.errorString();
        return {};
    }
    return QIcon(path);
}

QIcon QVSkinThemeManager::imageForName(const QString& name)
{
    return imageForName(name, m_skinID);
}

QIcon QVSkinThemeManager::imageForName(const QString& name, int skinID)
{
    if (m_imgSkin.isEmpty())
        return {};
    // The skin ID is part of the key ("back" in skin 3 becomes "back__3"), so icons of both skins
    // can lie in the cache together and a skin switch need not empty it.
    const QString key = QStringLiteral("%1__%2").arg(name).arg(skinID);
    const auto cached = m_imgCache.constFind(key);
    if (cached != m_imgCache.cend())
        return *cached;
    if (!m_imgSkin.contains(name)) {
        // Names are unique across both sets: a picture both skins share is a common one.
        const QString common = commonImagePathForName(name);
        if (common.isEmpty()) {
            warnOnce(QStringLiteral("unknown image"), name);
            return {};
        }
        const QIcon image = loadImage(common);
        // A failed load is not cached, so the next request tries the file again.
        if (!image.isNull())
            m_imgCache.insert(key, image);
        return image;
    }
    const QIcon image = loadImage(configImageWithName(name, false, skinID));
    if (!image.isNull())
        m_imgCache.insert(key, image);
    return image;
}

QString QVSkinThemeManager::imageStringForName(const QString& name)
{
    // With an empty skin table the common set is not asked; configImageWithName() then finds no
    // entry and returns an empty path.
    if (!m_imgSkin.isEmpty() && !m_imgSkin.contains(name))
        return commonImagePathForName(name);
    return configImageWithName(name, false, m_skinID);
}

QIcon QVSkinThemeManager::imageForLocalizedName(const QString& name)
{
    if (m_imgSkin.isEmpty())
        return {};
    // Not put into m_imgCache, whose keys carry no language: a stored variant would outlive a
    // change of language. Each call therefore decodes the file again.
    return loadImage(configImageWithName(name, true, m_skinID));
}

QString QVSkinThemeManager::imageStringForLocalizedName(const QString& name)
{
    return configImageWithName(name, true, m_skinID);
}

// A common image's value is "sub-folder/file" or a bare file. Language variants lie under
// Localized/<language>[/sub-folder]; the plain file lies at the top level of the common folder.
QString QVSkinThemeManager::commonBundleImagePath(const QString& name, bool localized) const
{
    if (m_commonBundle.isEmpty() || !m_imgCommon.contains(name))
        return {};
    const QStringList parts = m_imgCommon.value(name).split(u'/');
    QString directory;
    QString file;
    // Looser than the skin table: a value without a slash is a bare file, and parts after the
    // second are ignored.
    if (parts.size() >= 2) {
        directory = parts.at(0);
        file = parts.at(1);
    } else {
        file = parts.value(0);
    }
    if (file.isEmpty())
        return {};
    const QDir dir(m_commonBundle);
    if (localized) {
        // For "nav/logo.png" in English this builds Localized/En/nav/logo.png; if that file is
        // missing, the last line looks for logo.png alone, without "nav".
        QString folder = QStringLiteral("Localized/") + languageFolder();
        if (!directory.isEmpty())
            folder += u'/' + directory;
        const QString path = existingFile(dir.filePath(folder + u'/' + file));
        if (!path.isEmpty())
            return path;
    }
    return existingFile(dir.filePath(file));
}

QString QVSkinThemeManager::commonImagePathForName(const QString& name)
{
    if (name.isEmpty())
        return {};
    // An SVG in the application's own folder wins over the common bundle and needs no entry in
    // m_imgCommon, since the name itself is the file name.
    if (!m_appImageFolder.isEmpty()) {
        const QString own = existingFile(QDir(m_appImageFolder).filePath(name + QStringLiteral(".svg")));
        if (!own.isEmpty())
            return own;
    }
    return commonBundleImagePath(name, false);
}

QIcon QVSkinThemeManager::commonImageForName(const QString& name)
{
    if (name.isEmpty())
        return {};
    // The common set is asked first and the skin second, the reverse of imageForName(). The two
    // cannot call each other without end, because imageForName() falls back through the path
    // function and not through this one.
    const QString path = commonImagePathForName(name);
    if (path.isEmpty()) {
        // A picture of the current skin asked as a common one.
        if (m_imgSkin.contains(name))
            return imageForName(name);
        warnOnce(QStringLiteral("unknown image"), name);
        return {};
    }
    return loadImage(path);
}

QIcon QVSkinThemeManager::commonImageForLocalizedName(const QString& name)
{
    if (name.isEmpty())
        return {};
    // Looks only in the common bundle: neither the application's own SVG folder nor the skin table
    // is tried, and an unknown name gives a null icon without a warning.
    return loadImage(commonImagePathForLocalizedName(name));
}

QString QVSkinThemeManager::commonImagePathForLocalizedName(const QString& name)
{
    if (name.isEmpty())
        return {};
    return commonBundleImagePath(name, true);
}
