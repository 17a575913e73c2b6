// Every picture the program's code names is in the skins: the sources are read for the image
// names they ask the skin manager for, and each one must give a drawable, non-blank picture in
// the white and in the dark skin. The other direction is checked too: every name the image list
// declares points to a file that exists in both skins.
#include "data/theme/QVSkinThemeManager.h"

#include "tests/support/BuildPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace qv_skin_coverage {

// Top-level folders that are not part of the program.
const QStringList kSkippedFolders = {QStringLiteral("tests"), QStringLiteral("bench"), QStringLiteral("fuzz"),
                                     QStringLiteral("scripts")};

// Texts of the picture-name shape that name something else.
const QStringList kNotPicturePrefixes = {
    QStringLiteral("QVPref_"),   // preference keys
    QStringLiteral("QVWEB_SID"), // the web session cookie
};

// Names put together at run time from a fixed pattern: the pattern as written in the code and
// the names it can give.
QMap<QString, QStringList> runTimePatterns()
{
    QMap<QString, QStringList> patterns;
    // The combined-sort header cell numbers its sort keys 1 to 9.
    QStringList sort;
    for (int i = 1; i <= 9; ++i)
        sort << QStringLiteral("QVTrade_OrderSort_%1").arg(i);
    patterns.insert(QStringLiteral("QVTrade_OrderSort_%1"), sort);
    return patterns;
}

// Names built by adding a suffix to a name that appears whole in the code (the information
// mines of the K-line add "_hover" while the pointer is over one).
QStringList suffixedNames()
{
    QStringList names;
    for (const char* base : {"QVStock_K_Bulletin", "QVStock_K_financial", "QVStock_K_Dividend", "QVStock_K_split",
                             "QVStock_K_repurchase", "QVStock_K_coincide"})
        names << QString::fromLatin1(base) + QStringLiteral("_hover");
    return names;
}

struct Found {
    QMap<QString, QStringList> files; // name -> source files naming it
};

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The theme colour names (some share the picture-name shape).
QSet<QString> colourNames(const QString& root)
{
    QSet<QString> names;
    static const QRegularExpression attr(QStringLiteral("name=\"([^\"]+)\""));
    for (const char* file : {"Color_white.xml", "Color_dark.xml"}) {
        const QString text = readText(root + QStringLiteral("/data/theme/skin/") + QLatin1String(file));
        for (auto it = attr.globalMatch(text); it.hasNext();)
            names.insert(it.next().captured(1));
    }
    return names;
}

// The application's own pictures (":/images/<name>.svg"), which the skin manager finds before
// the skin folders: the aliases of the "/images" resource lists whose files exist.
QSet<QString> applicationImages(const QString& root, QStringList* missing)
{
    QSet<QString> names;
    static const QRegularExpression block(QStringLiteral("<qresource prefix=\"/images\">(.*?)</qresource>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression entry(QStringLiteral("<file alias=\"([^\"]+)\\.svg\">([^<]+)</file>"));
    QDirIterator it(root, {QStringLiteral("*.qrc")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        if (relative.startsWith(u"build") || relative.startsWith(u'.'))
            continue;
        const QString text = readText(path);
        for (auto b = block.globalMatch(text); b.hasNext();) {
            const QString body = b.next().captured(1);
            for (auto e = entry.globalMatch(body); e.hasNext();) {
                const auto m = e.next();
                if (QFileInfo::exists(QFileInfo(path).dir().filePath(m.captured(2))))
                    names.insert(m.captured(1));
                else
                    missing->append(relative + QStringLiteral(": ") + m.captured(2));
            }
        }
    }
    return names;
}

// The picture names in the program's sources:
// - every text of the shape "QV<Module>_<name>" (the names of nearly all pictures, wherever the
//   code keeps them: a call, a table, a constant, either side of a choice);
// - the first text passed to a function whose name says it looks up a picture, for the few
//   names of another shape ("market_goback", "SlideCarrier" ...).
Found scanSources(const QString& root)
{
    static const QRegularExpression shaped(QStringLiteral("\"(QV[A-Z][A-Za-z0-9]*_[A-Za-z0-9_%]+)\""));
    static const QRegularExpression called(QStringLiteral(
        "\\b[A-Za-z_]*(?:[Ii]mage|[Ii]con|Img|img|[Pp]icture|[Pp]ixmap)[A-Za-z_]*\\(\\s*"
        "(?:QStringLiteral\\(|QString::fromLatin1\\(|QLatin1String\\(|QStringView\\()?u?\"([A-Za-z][A-Za-z0-9_]*)\""));
    Found found;
    const QDir rootDir(root);
    for (const QString& folder : rootDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (kSkippedFolders.contains(folder) || folder.startsWith(u"build") || folder.startsWith(u'.'))
            continue;
        QDirIterator it(rootDir.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = rootDir.relativeFilePath(path);
            const QString text = readText(path);
            for (const QRegularExpression* re : {&shaped, &called})
                for (auto m = re->globalMatch(text); m.hasNext();) {
                    QStringList& files = found.files[m.next().captured(1)];
                    if (!files.contains(relative))
                        files.append(relative);
                }
        }
    }
    return found;
}

bool isNotPicture(const QString& name)
{
    for (const QString& prefix : kNotPicturePrefixes)
        if (name.startsWith(prefix))
            return true;
    return false;
}

// A picture is usable when it renders to something visible at its natural size.
bool drawsSomething(const QIcon& icon)
{
    if (icon.isNull())
        return false;
    const QList<QSize> sizes = icon.availableSizes();
    const QSize size = sizes.isEmpty() ? QSize(32, 32) : sizes.first();
    const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

} // namespace qv_skin_coverage

using namespace qv_skin_coverage;

TEST(SkinImageCoverage, EveryPictureTheCodeNamesIsInBothSkins)
{
    const QString root = qvtest::sourceDir();
    ASSERT_TRUE(QFileInfo(root + QStringLiteral("/data/theme/skin/Image.xml")).isFile()) << root.toStdString();

    const Found found = scanSources(root);
    const QSet<QString> colours = colourNames(root);
    QStringList brokenResourceLists;
    const QSet<QString> appImages = applicationImages(root, &brokenResourceLists);
    EXPECT_TRUE(brokenResourceLists.isEmpty()) << brokenResourceLists.join(u'\n').toStdString();

    // The scan itself works: it sees names in several screens, a name held in a table, and one
    // of the other shape.
    ASSERT_GT(found.files.size(), 150);
    for (const char* known : {"QVStock_fold_down", "QVPanel_closed", "QVTrade_HKStockV", "market_goback"})
        EXPECT_TRUE(found.files.contains(QLatin1String(known))) << known;

    QMap<QString, QStringList> wanted; // name -> where the code names it
    const QMap<QString, QStringList> patterns = runTimePatterns();
    QStringList unknownPatterns;
    for (auto it = found.files.cbegin(); it != found.files.cend(); ++it) {
        const QString& name = it.key();
        if (colours.contains(name) || isNotPicture(name))
            continue;
        if (name.contains(u'%')) {
            if (!patterns.contains(name))
                unknownPatterns << name + QStringLiteral(" (") + it.value().join(QStringLiteral(", ")) + u')';
            for (const QString& built : patterns.value(name))
                wanted[built] = it.value();
            continue;
        }
        wanted[name] = it.value();
    }
    for (const QString& name : suffixedNames())
        wanted[name] = {QStringLiteral("chart/model/KLineChartInteraction.cpp")};
    EXPECT_TRUE(unknownPatterns.isEmpty())
        << "names built from a pattern this test does not know; list the names it gives in runTimePatterns():\n"
        << unknownPatterns.join(u'\n').toStdString();

    QVSkinThemeManager skin;
    QStringList missing;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const QString& name = it.key();
        if (appImages.contains(name))
            continue;
        for (int skinID : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
            if (!drawsSomething(skin.imageForName(name, skinID)))
                missing << QStringLiteral("%1 (%2 skin; named in %3)")
                               .arg(name, skinID == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark")
                                                                                     : QStringLiteral("white"),
                                    it.value().join(QStringLiteral(", ")));
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << "pictures the code names but the skins lack (draw them as SVG under "
                                      "data/theme/skin, list them in Image.xml and QVSkinResources.qrc):\n"
                                   << missing.join(u'\n').toStdString();
}

TEST(SkinImageCoverage, EveryListedPictureHasItsFileInBothSkins)
{
    const QString text = readText(qvtest::sourceDir() + QStringLiteral("/data/theme/skin/Image.xml"));
    const qsizetype split = text.indexOf(QStringLiteral("<commonImage>"));
    ASSERT_GT(split, 0);
    static const QRegularExpression entry(QStringLiteral("<image name=\"([^\"]+)\" value=\"[^\"]+\"/>"));

    QVSkinThemeManager skin;
    QStringList broken;
    int skinCount = 0;
    int commonCount = 0;
    for (auto m = entry.globalMatch(text.left(split)); m.hasNext();) {
        const QString name = m.next().captured(1);
        ++skinCount;
        for (int skinID : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID})
            if (skin.configImageWithName(name, false, skinID).isEmpty())
                broken << QStringLiteral("skin picture %1 has no file in skin %2").arg(name).arg(skinID);
    }
    for (auto m = entry.globalMatch(text.mid(split)); m.hasNext();) {
        const QString name = m.next().captured(1);
        ++commonCount;
        if (!drawsSomething(skin.commonImageForName(name)))
            broken << QStringLiteral("common picture %1 has no readable file").arg(name);
    }
    EXPECT_GT(skinCount, 100);
    EXPECT_GT(commonCount, 50);
    EXPECT_TRUE(broken.isEmpty()) << broken.join(u'\n').toStdString();
}
