#include "core/common/QVZTools.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(QVZToolsJson, ParsesObjectsAndArraysOnly)
{
    EXPECT_EQ(QVZTools::dictionaryWithJsonString(QStringLiteral("[1,2]")).toList().size(), 2);
    EXPECT_EQ(QVZTools::dictionaryWithJsonString(QStringLiteral(R"({"a":"b"})")).toMap().value("a").toString(),
              QStringLiteral("b"));
    for (const char* bad : {"{", "", "nonsense", "[1,"})
        EXPECT_FALSE(QVZTools::dictionaryWithJsonString(QString::fromLatin1(bad)).isValid()) << bad;
    EXPECT_FALSE(QVZTools::dictionaryWithJsonString(QString()).isValid());
    EXPECT_EQ(QVZTools::dictionaryWithJsonData(QByteArray(R"({"n":1})")).toMap().value("n").toInt(), 1);
    EXPECT_TRUE(QVZTools::stringWithData(QByteArray("\xff\xfe", 2)).isNull());
    EXPECT_EQ(QVZTools::stringWithData(QVZTools::dataWithString(QStringLiteral("行情"))), QStringLiteral("行情"));
}

TEST(QVZToolsText, EmptinessAndSearches)
{
    const std::pair<QVariant, bool> empties[] = {
        {QVariant(), true},
        {QVariant(5), true},
        {QVariant(QStringLiteral("")), true},
        {QVariant(QStringLiteral("\nabc")), true},
        {QVariant(QStringLiteral("\rabc")), true},
        {QVariant(QStringLiteral(" ")), false},
        {QVariant(QStringLiteral("a\n")), false},
        {QVariant::fromValue(QVZTools::stringWithColor(QString(), Qt::red)), true},
        {QVariant::fromValue(QVZTools::stringWithColor(QStringLiteral("x"), Qt::red)), false},
    };
    for (const auto& [value, empty] : empties)
        EXPECT_EQ(QVZTools::stringIsEmpty(value), empty) << value.toString().toStdString();
    EXPECT_TRUE(QVZTools::stringIsValid(QStringLiteral("x")));

    EXPECT_TRUE(QVZTools::stringIsContainsSubString(QStringLiteral("abcdef"), QStringLiteral("cd")));
    EXPECT_FALSE(QVZTools::stringIsContainsSubString(QString(), QStringLiteral("cd")));
    EXPECT_TRUE(QVZTools::stringMatchesRegularExpression(QStringLiteral("00700"), QStringLiteral("[0-9]{5}")));
    EXPECT_FALSE(QVZTools::stringMatchesRegularExpression(QStringLiteral("00700.HK"), QStringLiteral("[0-9]{5}")))
        << "the whole text must match";
    EXPECT_FALSE(QVZTools::stringMatchesRegularExpression(QStringLiteral("x"), QStringLiteral("(")));
    EXPECT_EQ(QVZTools::findSubStringInString(QStringLiteral("cd"), QStringLiteral("abcdcd")), (qv::Range{2, 2}));
    EXPECT_FALSE(QVZTools::findSubStringInString(QStringLiteral("zz"), QStringLiteral("abc")).found());
    EXPECT_EQ(QVZTools::findSubDataInData("\x01\x02", QByteArray("\x00\x01\x02", 3)), (qv::Range{1, 2}));
    EXPECT_TRUE(QVZTools::dataIsContainsSubDataInRange("abcdef", "cd", {1, 4}));
    EXPECT_FALSE(QVZTools::dataIsContainsSubDataInRange("abcdef", "cd", {3, 3}));
    EXPECT_FALSE(QVZTools::dataIsContainsSubDataInRange("abcdef", "cd", {99, 3}));
    EXPECT_TRUE(QVZTools::keyIsReturnKey(3) && QVZTools::keyIsReturnKey(10) && QVZTools::keyIsReturnKey(13));
    EXPECT_FALSE(QVZTools::keyIsReturnKey(27));
    EXPECT_TRUE(QVZTools::keyIsEscapeKey(27));
}

TEST(QVZToolsText, MatchingIdentifiers)
{
    struct Case {
        const char *text, *start, *end, *expected;
    } cases[] = {
        {"x<a>inner</a>y", "<a>", "</a>", "inner"},
        {"<a>1<a>2</a>3</a>", "<a>", "</a>", "1<a>2</a>3"},
        {"</a><a>x</a>", "<a>", "</a>", nullptr},  // the start ends after the first end
        {"<a>never closed", "<a>", "</a>", nullptr},
        {"no start", "<a>", "</a>", nullptr},
        {"(a(b)c)d", "(", ")", "a(b)c"},
    };
    for (const Case& c : cases) {
        const QString got = QVZTools::subStringInWithStartIdentifierEndingIdentifier(
            QString::fromLatin1(c.text), QString::fromLatin1(c.start), QString::fromLatin1(c.end));
        if (c.expected)
            EXPECT_EQ(got, QString::fromLatin1(c.expected)) << c.text;
        else
            EXPECT_TRUE(got.isNull()) << c.text;
    }
    EXPECT_EQ(QVZTools::rangeOfSubStringInWithStartIdentifierEndingIdentifier(QStringLiteral("x<a>ab</a>"),
                                                                             QStringLiteral("<a>"), QStringLiteral("</a>")),
              (qv::Range{4, 2}));
    EXPECT_FALSE(QVZTools::rangeOfSubStringInWithStartIdentifierEndingIdentifier(QStringLiteral("x"), QStringLiteral("<"),
                                                                                QStringLiteral(">"))
                     .found());
}

TEST(QVZToolsText, CleaningAndUnicodeData)
{
    EXPECT_EQ(QVZTools::stringWithoutWhitespaceAndReturns(QString::fromUtf16(u"a\tb\nc\rd\u0085e\u000Cf\u2028g\u2029h i")),
              QStringLiteral("abcdefgh i"));
    EXPECT_EQ(QVZTools::stringWithoutSpecifiedCharecterIn(QStringLiteral("a,b;c"), QStringLiteral(",;")),
              QStringLiteral("abc"));
    EXPECT_EQ(QVZTools::dataBigEndianUnicodeWithString(QStringLiteral("A")), QByteArray("\x00\x41\x00\x00", 4));
    EXPECT_EQ(QVZTools::dataLittleEndianUnicodeWithString(QStringLiteral("A")), QByteArray("\x41\x00\x00\x00", 4));
    EXPECT_EQ(QVZTools::stringWithColor(QStringLiteral("t"), Qt::red).foreground, QColor(Qt::red));

    QBuffer buffer;
    EXPECT_FALSE(QVZTools::writeDataWithFileHandle("x", &buffer)) << "not open";
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(QVZTools::writeDataWithFileHandle("xyz", &buffer));
    EXPECT_FALSE(QVZTools::writeDataWithFileHandle("x", nullptr));
    EXPECT_EQ(buffer.data(), QByteArray("xyz"));
}

TEST(QVZToolsText, TagText)
{
    const QVariantMap m = QVZTools::dictionaryWithXMLLikeString(
        QStringLiteral("<root>\n\t<name>abc</name>\n\t<inner><x>1</x><y>2</y></inner><name>later</name></root><top>t</top>"));
    const QVariantMap root = m.value(QStringLiteral("root")).toMap();
    EXPECT_EQ(root.value(QStringLiteral("name")).toString(), QStringLiteral("later"));
    EXPECT_EQ(root.value(QStringLiteral("inner")).toMap().value(QStringLiteral("y")).toString(), QStringLiteral("2"));
    EXPECT_EQ(m.value(QStringLiteral("top")).toString(), QStringLiteral("t"));
    EXPECT_EQ(QVZTools::dictionaryWithXMLLikeString(QStringLiteral("\n<a>x</a>")).value(QStringLiteral("a")).toString(),
              QStringLiteral("x"))
        << "line breaks go before the emptiness test";
    EXPECT_TRUE(QVZTools::dictionaryWithXMLLikeString(QStringLiteral("\n\t\r\n")).isEmpty());
    EXPECT_TRUE(QVZTools::dictionaryWithXMLLikeString(QString()).isEmpty());
    EXPECT_TRUE(QVZTools::dictionaryWithXMLLikeString(QStringLiteral("<a>unclosed")).isEmpty());
    EXPECT_EQ(QVZTools::dictionaryWithXMLLikeString(QStringLiteral("</b><a>x</a>")).value(QStringLiteral("a")).toString(),
              QStringLiteral("x"));
}

TEST(QVZToolsFiles, KeyValueFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("conf.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# comment host=no\n\nport=80\r\nHOSTNAME = \tx Value\nname\nempty=\n");
    f.close();
    const std::pair<const char*, const char*> cases[] = {
        {"host", "x Value"}, {"PORT", "80"}, {"name", ""}, {"empty", ""}, {"missing", nullptr}};
    for (const auto& [name, value] : cases) {
        const QString got = QVZTools::configValueFromFileWithParameter(path, QString::fromLatin1(name));
        if (value)
            EXPECT_EQ(got, QString::fromLatin1(value)) << name;
        else
            EXPECT_TRUE(got.isNull()) << name;
    }
    EXPECT_EQ(QVZTools::configValueFromFileURLWithParameter(QUrl::fromLocalFile(path), QStringLiteral("port")),
              QStringLiteral("80"));
    EXPECT_TRUE(QVZTools::configValueFromFileWithParameter(dir.filePath(QStringLiteral("none")), QStringLiteral("a")).isNull());
}

TEST(QVZToolsCrypto, ChecksumsBase64AndAes)
{
    const QByteArray data("hello");
    EXPECT_EQ(QVZTools::MD5ChecksumStringWithData(data), QStringLiteral("5d41402abc4b2a76b9719d911017c592"));
    EXPECT_TRUE(QVZTools::dataConformsMD5ChecksumString(data, QStringLiteral("5D41402ABC4B2A76B9719D911017C592")));
    EXPECT_FALSE(QVZTools::dataConformsMD5ChecksumString(data, QStringLiteral("00")));
    EXPECT_TRUE(QVZTools::dataConformsMD5ChecksumData(data, QVZTools::MD5ChecksumDataWithData(data)));
    EXPECT_TRUE(QVZTools::MD5ChecksumStringWithData(QByteArray()).isNull());
    EXPECT_EQ(QVZTools::_sha256("abc").toHex(),
              QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));

    EXPECT_EQ(QVZTools::base64EncodeWith("hello"), QStringLiteral("aGVsbG8="));
    EXPECT_EQ(QVZTools::base64DecodeWith(QStringLiteral("aGVsbG8=")), QByteArray("hello"));
    EXPECT_TRUE(QVZTools::base64DecodeWith(QStringLiteral("a*b")).isNull());
    EXPECT_EQ(QVZTools::stringBase64DecodeWith(QVZTools::stringBase64EncodeWith(QStringLiteral("行情"))),
              QStringLiteral("行情"));
    EXPECT_TRUE(QVZTools::base64HelperTransformer("x", nullptr).isNull());
    EXPECT_EQ(QVZTools::base64HelperTransformer("x", [](const QByteArray& b) { return b + b; }), QByteArray("xx"));

    struct Case {
        QByteArray key;
        bool works;
    } keys[] = {{"short", true}, {QByteArray(32, 'k'), true}, {QByteArray(33, 'k'), false}};
    for (const Case& k : keys) {
        for (const QByteArray& plain : {QByteArray(""), QByteArray("sixteen bytes!!!"), QByteArray("abc")}) {
            const QByteArray cipher = QVZTools::dataEncrypedFromWithKey(plain, k.key);
            EXPECT_EQ(!cipher.isNull(), k.works);
            if (!k.works)
                continue;
            EXPECT_EQ(cipher.size(), (plain.size() / 16 + 1) * 16);
            EXPECT_EQ(QVZTools::dataDecrypedFromWithKey(cipher, k.key), plain);
        }
    }
    // A short key is its SHA-256 digest: the same cipher as that digest used directly.
    EXPECT_EQ(QVZTools::dataEncrypedFromWithKey("abc", "short"),
              QVZTools::dataEncrypedFromWithKey("abc", QVZTools::_sha256("short")));
    EXPECT_TRUE(QVZTools::dataDecrypedFromWithKey("not a multiple of 16", "k").isNull());
    EXPECT_TRUE(QVZTools::dataDecrypedFromWithKey(QVZTools::dataEncrypedFromWithKey("abc", "k1"), "k2") != "abc");
}

TEST(QVZToolsNet, AddressTexts)
{
    const std::pair<const char*, bool> ipv4[] = {{"0.0.0.0", true},   {"192.168.1.255", true}, {"01.2.3.4", false},
                                                 {"256.1.1.1", false}, {"1.2.3", false},        {"1.2.3.4.5", false},
                                                 {"+1.2.3.4", false}, {"1..3.4", false},       {"a.b.c.d", false}};
    for (const auto& [text, valid] : ipv4)
        EXPECT_EQ(QVZTools::stringIsValidIPv4(QString::fromLatin1(text)), valid) << text;

    quint64 mac = 0;
    EXPECT_TRUE(QVZTools::stringIsValidMACMACInt(QStringLiteral("00-1A-2b-3C-4d-5E"), &mac));
    EXPECT_EQ(mac, 0x001A2B3C4D5Eull);
    EXPECT_TRUE(QVZTools::stringIsValidMACMACInt(QStringLiteral("00:1A:2B:3C:4D:5E")));
    EXPECT_FALSE(QVZTools::stringIsValidMACMACInt(QStringLiteral("0-1A-2B-3C-4D-5E0")));
    EXPECT_FALSE(QVZTools::stringIsValidMACMACInt(QStringLiteral("00-1A-2B-3C-4D-5G")));
    EXPECT_EQ(QVZTools::descriptionWithMACLongSeparator(0x001A2B3C4D5Eull, QStringLiteral(":")),
              QStringLiteral("00:1A:2B:3C:4D:5E"));
    EXPECT_EQ(QVZTools::descriptionWithMACLongSeparator(0x001A2B3C4D5Eull, QString()), QStringLiteral("001A2B3C4D5E"));

    EXPECT_EQ(QVZTools::integerFromIPString(QStringLiteral("192.168.1.2")), 0xC0A80102u);
    EXPECT_EQ(QVZTools::integerFromIPString(QStringLiteral("1.2.3")), 0u);
    EXPECT_TRUE(QVZTools::isIPv4AndIPv4AtTheSameSubnetMask(0xC0A80102u, 0xC0A801FEu, 0xFFFFFF00u));
    EXPECT_FALSE(QVZTools::isIPv4AndIPv4AtTheSameSubnetMask(0xC0A80102u, 0xC0A80202u, 0xFFFFFF00u));

    const QVariantMap info{{QStringLiteral("Addresses"), QVariantList{QStringLiteral("10.0.0.2"), QStringLiteral("bad")}},
                           {QStringLiteral("SubnetMasks"), QVariantList{QStringLiteral("255.0.0.0")}},
                           {QStringLiteral("BroadcastAddresses"), QVariantList{QStringLiteral("10.255.255.255")}}};
    EXPECT_EQ(QVZTools::ipCountInIPInformation(info), 2);
    EXPECT_EQ(QVZTools::ipCountInIPInformation(QVariant(3)), 0);
    EXPECT_EQ(QVZTools::ipAddressInInformationAtIndex(info, 0), QStringLiteral("10.0.0.2"));
    EXPECT_TRUE(QVZTools::ipAddressInInformationAtIndex(info, 1).isNull());
    EXPECT_TRUE(QVZTools::ipAddressInInformationAtIndex(info, 2).isNull());
    EXPECT_EQ(QVZTools::subnetMaskAddressInInformationAtIndex(info, 0), QStringLiteral("255.0.0.0"));
    EXPECT_EQ(QVZTools::broadcastAddressInInformationAtIndex(info, 0), QStringLiteral("10.255.255.255"));
    EXPECT_TRUE(QVZTools::subnetMaskAddressInInformationAtIndex(info, 1).isNull());
    // The machine's own interfaces: whatever there are, the answer is well formed.
    const QVariantMap local = QVZTools::localIPInformation();
    for (int i = 0; i < QVZTools::ipCountInIPInformation(local); ++i)
        EXPECT_TRUE(QVZTools::stringIsValidIPv4(QVZTools::ipAddressInInformationAtIndex(local, i)));
}

TEST(QVZToolsDescriptions, DumpsAndPictures)
{
    QByteArray twenty;
    for (int i = 0; i < 20; ++i)
        twenty += char(i == 0 ? 'A' : i == 1 ? '\n' : i == 2 ? ' ' : i == 3 ? char(0xE9) : 'z');
    const QStringList lines = QVZTools::descriptionReadableForBytesLength(twenty.constData(), twenty.size())
                                  .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Bytes <0x")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(">, length: 20")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("00000000: 41 0A 20 E9 7A 7A 7A 7A  7A")));
    EXPECT_TRUE(lines[1].endsWith(QString::fromUtf16(u" A\u21B2..zzzzzzzzzzzz")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("00000010: 7A 7A 7A 7A ")));
    EXPECT_EQ(lines[2].indexOf(QStringLiteral(" zzzz")), lines[1].indexOf(QStringLiteral(" A")))
        << "the character column lines up";
    EXPECT_TRUE(QVZTools::descriptionReadableAppleCharForBytesLength(twenty.constData(), twenty.size())
                    .contains(QString::fromUtf16(u"A\u21B2.\u00E9z")));
    EXPECT_TRUE(QVZTools::descriptionReadableForNSData(&twenty).contains(QString::fromUtf16(u"A\u21B2 .z")));
    EXPECT_EQ(QVZTools::descriptionReadableForNSData(nullptr), QStringLiteral("NSData <NULL>, length: 0\n"));

    EXPECT_EQ(QVZTools::descriptionWithNSRect(QRectF(1, 2, 3.04, 4)), QStringLiteral("(1.0, 2.0), 3.0*4.0"));
    EXPECT_EQ(QVZTools::descriptionWithNSSize(QSizeF(3, 4)), QStringLiteral("3.0*4.0"));
    EXPECT_EQ(QVZTools::descriptionWithNSPoint(QPointF(1, -2)), QStringLiteral("(1.0,-2.0)"));
    EXPECT_EQ(QVZTools::descriptionWithNSRange({2, 3}), QStringLiteral("(2 -> 5 <3>)"));
    EXPECT_EQ(QVZTools::descriptionWithSelector("fire:"), QStringLiteral("fire:"));
    EXPECT_EQ(QVZTools::bitMaskDescriptionWithUnsignedInteger(0x8001),
              QStringLiteral("0x00008001:\n{\n\t15-08: 1... ....\n\t07-00: .... ...1\n}"));
    EXPECT_EQ(QVZTools::bitMaskDescriptionWithUnsignedInteger(0x10000).count(u'\t'), 4);
    EXPECT_EQ(QVZTools::bitMaskDescriptionWithUnsignedInteger(1ull << 32).count(u'\t'), 6);
    EXPECT_EQ(QVZTools::bitMaskDescriptionWithUnsignedInteger(1ull << 48).count(u'\t'), 8);
}

TEST(QVZToolsFiles, FilesAndFolders)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("a/b"));
    EXPECT_TRUE(QVZTools::createDirectoryAtPath(folder));
    EXPECT_TRUE(QVZTools::isFilePathDirectory(folder));
    EXPECT_TRUE(QVZTools::createDirectoryAtPath(folder)) << "an existing folder";
    const QString file = dir.filePath(QStringLiteral("a/file"));
    EXPECT_TRUE(QVZTools::makeSureIsFileInPath(file));
    EXPECT_TRUE(QVZTools::isFilePathFile(file));
    EXPECT_FALSE(QVZTools::createDirectoryAtPath(file)) << "a file is there";
    EXPECT_TRUE(QVZTools::makeSureIsDirectoryInPath(file));
    EXPECT_TRUE(QVZTools::isFilePathDirectory(file));
    EXPECT_TRUE(QVZTools::makeSureIsFileInPath(file));
    EXPECT_TRUE(QVZTools::isFilePathFile(file));

    QFile(dir.filePath(QStringLiteral("a/TXT"))).open(QIODevice::WriteOnly);
    QFile(dir.filePath(QStringLiteral("a/a.txt"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(QVZTools::fileListInFolder(dir.filePath(QStringLiteral("a"))),
              (QStringList{QStringLiteral("TXT"), QStringLiteral("a.txt"), QStringLiteral("b"), QStringLiteral("file")}));
    EXPECT_EQ(QVZTools::fileListInFolderWithExtension(dir.filePath(QStringLiteral("a")), QStringLiteral("txt")),
              QStringList{QStringLiteral("TXT")});
    EXPECT_EQ(QVZTools::fileListInFolderWithExtension(dir.filePath(QStringLiteral("a")), QString())->size(), 4);
    EXPECT_FALSE(QVZTools::fileListInFolderWithExtension(dir.filePath(QStringLiteral("none")), QStringLiteral("x")));
    EXPECT_TRUE(QVZTools::fileListInFolder(file).isEmpty());

    const QString alias = dir.filePath(QStringLiteral("alias"));
    EXPECT_TRUE(QVZTools::makeTargetURLToAliasURL(QUrl::fromLocalFile(file), QUrl::fromLocalFile(alias)));
    EXPECT_TRUE(QVZTools::isFilePathAlias(alias));
    EXPECT_FALSE(QVZTools::isFilePathAlias(file));

    const QString destination = dir.filePath(QStringLiteral("moved"));
    EXPECT_TRUE(QVZTools::moveContentsFromFolderToFolder(dir.filePath(QStringLiteral("a")), destination));
    EXPECT_EQ(QVZTools::fileListInFolder(destination).size(), 4);
    EXPECT_TRUE(QVZTools::fileListInFolder(dir.filePath(QStringLiteral("a"))).isEmpty());
    EXPECT_FALSE(QVZTools::moveContentsFromFolderToFolder(dir.filePath(QStringLiteral("none")), destination));
    EXPECT_FALSE(QVZTools::moveContentsFromFolderToFolder(destination, dir.filePath(QStringLiteral("moved/file"))));

    EXPECT_TRUE(QVZTools::removeFileAtPath(dir.filePath(QStringLiteral("never there"))));
    EXPECT_TRUE(QVZTools::removeFileAtPath(destination));
    EXPECT_FALSE(QVZTools::isFileExist(destination));
    EXPECT_TRUE(QVZTools::isPathWritable(dir.path()));
    EXPECT_TRUE(QVZTools::isURLWritable(QUrl::fromLocalFile(dir.path())));

    EXPECT_EQ(QVZTools::URLWithPath(QStringLiteral("/a b/c?d=1")).toEncoded(), QByteArray("/a%20b/c?d=1"));
    EXPECT_EQ(QVZTools::getOpenPanelPathAtIndex({QStringLiteral("/x")}, 0), QStringLiteral("/x"));
    EXPECT_TRUE(QVZTools::getOpenPanelPathAtIndex({QStringLiteral("/x")}, 1).isNull());
    EXPECT_EQ(QVZTools::homeDirectory(), QDir::homePath());
    EXPECT_FALSE(QVZTools::pwd().isEmpty());
    EXPECT_EQ(QVZTools::errorFromOSStatus(2).value(), 2);
}

TEST(QVZToolsMeasure, CutShortToAWidth)
{
    const QString text = QStringLiteral("a fairly long title for a tab");
    const double full = QVZTools::stringSizeWithSystemFontSize(text, 12).width();
    EXPECT_EQ(QVZTools::stringCutShortInSystemFontWithWidthSize(text, full + 1, 12), text);
    const QString cut = QVZTools::stringCutShortInSystemFontWithWidthSize(text, full / 2, 12);
    EXPECT_TRUE(cut.endsWith(QStringLiteral("...")));
    EXPECT_LE(QVZTools::stringSizeWithSystemFontSize(cut, 12).width(), full / 2);
    EXPECT_GT(cut.size(), 4);
    EXPECT_EQ(QVZTools::stringCutShortInSystemFontWithWidthSize(text, 1, 12), QStringLiteral("..."));
    EXPECT_TRUE(QVZTools::stringCutShortWithWidthInFontNameSize(text, full / 2, QStringLiteral("Sans"), 12)
                    .endsWith(QStringLiteral("...")));
    EXPECT_GT(QVZTools::stringSizeWithFont(text).width(), 0);
}

} // namespace
