// Fuzz target: the skin files (XML).
//
// The first input byte picks which of the four skin files the rest replaces (base colours, white
// colours, dark colours, image names); the other three are small well-formed files. The skin
// manager reads the folder, switches to a skin, applies the rise/fall convention and is asked for
// the colours and images the files name.
#include "fuzz/FuzzSupport.h"
#include "data/theme/QVSkinThemeManager.h"
#include "data/theme/QVXmlDictionary.h"

namespace {
const QByteArray kBase = R"(<?xml version="1.0" encoding="UTF-8"?>
<color><color name="deal_red16" value="#E6162D"/><color name="deal_green8" value="#1AA665"/>
<color name="skin_bg" value="#80FFFFFF"/><color name="skin_t" value="#123"/></color>)";
const QByteArray kWhite = R"(<?xml version="1.0" encoding="UTF-8"?>
<color><color name="kTheme_main_rise" value="deal_red16"/><color name="kTheme_main_fall" value="deal_green8"/>
<color name="kTheme_bg" value="skin_bg"/><color name="kTheme_t_main" value="skin_t"/></color>)";
const QByteArray kDark = R"(<?xml version="1.0" encoding="UTF-8"?>
<color><color name="kTheme_main_rise" value="deal_green8"/><color name="kTheme_bg" value="skin_missing"/></color>)";
const QByteArray kImages = R"(<?xml version="1.0" encoding="UTF-8"?>
<image><skinImage><image name="QVPanel_closed" value="QVPanel/QVPanel_closed.svg"/></skinImage>
<commonImage><image name="QVLogin_check" value="QVLogin_check.svg"/></commonImage></image>)";

// Names of the "name" attributes of a read skin file, at most a handful.
QStringList namesIn(const QVariantMap& dictionary)
{
    QStringList names;
    for (const QVariant& top : dictionary) {
        const QVariantMap root = top.toMap();
        for (const QVariant& child : root) {
            const QVariantList list = child.typeId() == QMetaType::QVariantList ? child.toList() : QVariantList{child};
            for (const QVariant& entry : list) {
                const QString name = entry.toMap().value(QStringLiteral("name")).toString();
                if (!name.isEmpty() && names.size() < 8)
                    names << name;
            }
        }
    }
    return names;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const int which = data[0] % 4;
    const QByteArray input = qvfuzz::bytes(data + 1, size - 1);
    const QVariantMap dictionary = qv::dictionaryForXmlData(input);

    static const QString folder = [] {
        const QString f = qvfuzz::scratch() + QStringLiteral("/skin");
        QDir().mkpath(f);
        return f;
    }();
    const QByteArray files[4] = {kBase, kWhite, kDark, kImages};
    const char* names[4] = {"ColorBase.xml", "Color_white.xml", "Color_dark.xml", "Image.xml"};
    for (int i = 0; i < 4; ++i)
        qvfuzz::writeScratchFile(QStringLiteral("skin/") + QLatin1String(names[i]), i == which ? input : files[i]);

    QVSkinThemeManager skins(folder, folder);
    skins.switchThemeStyleByID((data[0] >> 2) & 1);
    QStringList asked = namesIn(dictionary);
    asked << QStringLiteral("kTheme_main_rise") << QStringLiteral("kTheme_bg") << QStringLiteral("QVPanel_closed");
    for (int round = 0; round < 2; ++round) {
        for (const QString& name : std::as_const(asked)) {
            (void)skins.colorForName(name);
            (void)skins.colorStringForName(name);
            (void)skins.configImageWithName(name, round == 1, skins.skinID());
        }
        skins.updateRedGreenColor(round == 0);
    }
    return 0;
}
