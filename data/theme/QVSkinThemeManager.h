#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <mutex>
#include <vector>

// The source of every skin colour and most images of the interface.
//
// Screens ask for a colour by its theme name ("kTheme_main_rise", "kTheme_t_main" ...) and for an
// image by its image name; the answer is for the current skin (0 white, 1 dark). Names and values
// live in resource files:
//   ColorBase.xml    base key -> colour text
//   Color_white.xml  theme name -> base key, white skin
//   Color_dark.xml   theme name -> base key, dark skin
//   Image.xml        skin images and common images: name -> "sub-folder/file" (or a bare file)
//   image_white.bundle, image_dark.bundle, image_common.bundle: the image folders
//
// The rise/fall convention (red rises, or green rises) is applied by rewriting the base colours
// that the rise/fall and buy/sell theme names of the current skin point to.
//
// Until the first switchThemeStyleByID every colour is black. A theme name the skin does not
// know gives the clear colour (logged once per name). Missing or unreadable resource files give
// empty tables, never a failure. Main thread only.
class QVSkinThemeManager : public QObject {
    Q_OBJECT
public:
    static constexpr int kWhiteSkinID = 0;
    static constexpr int kDarkSkinID = 1;

    static QVSkinThemeManager& shareSkinManager();
    static void resetForTesting();

    // Reads the program's own skin resources.
    QVSkinThemeManager();
    // Reads the skin files and image folders from resourceFolder, and the application's own
    // images from appImageFolder ("<name>.svg").
    QVSkinThemeManager(const QString& resourceFolder, const QString& appImageFolder);
    ~QVSkinThemeManager() override;

    // ---- Colours ----
    QColor colorForName(const QString& name);
    // "#000000" while a table of the current skin is empty; a null string when the name or its
    // base key is unknown.
    QString colorStringForName(const QString& name) const;

    // ---- Skin images (white or dark folder) ----
    QIcon imageForName(const QString& name);
    QIcon imageForName(const QString& name, int skinID);
    QString imageStringForName(const QString& name);
    QIcon imageForLocalizedName(const QString& name);
    QString imageStringForLocalizedName(const QString& name);

    // ---- Common images (both skins) ----
    QIcon commonImageForName(const QString& name);
    QString commonImagePathForName(const QString& name);
    QIcon commonImageForLocalizedName(const QString& name);
    QString commonImagePathForLocalizedName(const QString& name);

    // ---- Skin and convention ----
    // Stores the id under "QVSetterChangeThemeKey" (current account), makes it the current skin
    // and rebuilds the colour tables from the files (which drops an earlier convention rewrite;
    // callers apply the convention right afterwards).
    void switchThemeStyleByID(int skinID);
    // greenRises is the "ColorSureKey" preference: NO red rises and green falls, YES the reverse.
    // Rewrites the convention pairs of the current skin and empties the colour and image caches.
    void updateRedGreenColor(bool greenRises);
    bool redRaiseGreenDown() const { return m_redRaiseGreenDown; }
    int skinID() const { return m_skinID; }
    // Whether the colour tables of a skin are in place (after the first switchThemeStyleByID).
    bool hasColorTables() const { return !m_colorDesc.isEmpty() && !m_colorFile.isEmpty(); }

    // Path of a skin image file for the given skin: the empty string when the name is not listed
    // as "sub-folder/file", a null string when the file is missing or the skin is unknown.
    QString configImageWithName(const QString& name, bool localized, int skinID) const;

    // The language folder of localised images: "zhHans", "zhHant" or "En".
    static QString languageFolder();

    // The rise/fall pairs of a skin, in the order they are written: {key A, value A, key B, value B}.
    struct ConventionPair {
        const char* keyA;
        const char* valueA;
        const char* keyB;
        const char* valueB;
    };
    static const std::vector<ConventionPair>& conventionPairs(int skinID);

signals:
    // After a skin switch or a convention change. Nothing else is posted: screens built before
    // the change keep their colours until they are built again.
    void themeChanged();

private:
    void load();
    static QHash<QString, QString> arrayToDictionary(const QVariant& entries);
    QString bundleFolder(int skinID) const;
    QString commonBundleImagePath(const QString& name, bool localized) const;
    static QIcon loadImage(const QString& path);
    void warnOnce(const QString& what, const QString& name);

    QString m_resourceFolder;
    QString m_appImageFolder;

    int m_skinID = kWhiteSkinID;
    bool m_redRaiseGreenDown = false;
    QString m_whiteBundle, m_darkBundle, m_commonBundle;

    QVariantList m_allColorDicts;   // [white root, dark root], each with "skinID"
    QVariantList m_allBaseColorDicts; // [base root] with "skinID" 0
    QHash<QString, QString> m_colorFile;  // base key -> colour text, current skin
    QHash<QString, QString> m_colorDesc;  // theme name -> base key, current skin
    QHash<QString, QString> m_imgSkin;    // skin image name -> "sub-folder/file"
    QHash<QString, QString> m_imgCommon;  // common image name -> "sub-folder/file" or a file
    QHash<QString, QColor> m_colorCache;  // base key -> colour
    std::mutex m_colorCacheLock;          // guards m_colorCache: colours are read from painting threads
    QHash<QString, QIcon> m_imgCache;     // "name__skinID" -> image
    QSet<QString> m_warned;
    std::mutex m_warnedLock;
};
