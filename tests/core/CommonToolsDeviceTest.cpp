// Folders, JSON, text checks and the AES parameter cipher of CommonTools.
#include "core/env/CipherSettings.h"
#include "core/common/CommonTools.h"
#include "core/env/CurrentUserRecord.h"
#include "core/base/QVUserDefaults.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <QThreadPool>
#include <QUrl>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

// A session held in plain fields, so a test can change the member number between two calls. number
// starts out null, which is the case of a user without a member number.
class FakeUser : public qv::CurrentUserRecord {
public:
    QString qvNo() const override { return number; }
    QString imei() const override { return deviceId; }
    // Writes the field that imei() reads, so a device id stored through the interface can be read
    // back through it.
    void setImei(const QString& imei) override { deviceId = imei; }
    QString number;
    QString deviceId;
};

// Registers the fixture's own user as the current one for the length of a test.
class WithUser : public ::testing::Test {
protected:
    void SetUp() override { qv::CurrentUserRecord::setCurrent(&user); }
    // The registration is a pointer to a member of this fixture. It has to be withdrawn before the
    // fixture is destroyed, or later tests would reach a dead object.
    void TearDown() override { qv::CurrentUserRecord::setCurrent(nullptr); }
    FakeUser user;
};

} // namespace

// ---- folders ----

TEST(ApplicationFolders, LiveUnderTheUsersDataFolderAndAreCreated)
{
    const QString home = qvtest::testHome();
    const QString support = CommonTools::applicationSupportPath();
    EXPECT_TRUE(support.startsWith(home + QStringLiteral("/data/"))) << support.toStdString();
    // Asking for the path is enough to create the folder; the same holds for "Tools" below.
    EXPECT_TRUE(QFileInfo(support).isDir());
    EXPECT_EQ(CommonTools::appSupportToolPath(), support + QStringLiteral("/Tools"));
    EXPECT_TRUE(QFileInfo(support + QStringLiteral("/Tools")).isDir());
    EXPECT_EQ(CommonTools::stockesJsonFilePath(), support + QStringLiteral("/CDefaultNetworkingFile.json"));
    EXPECT_EQ(CommonTools::stockesWeightJsonFilePath(), support + QStringLiteral("/keyboardGeniusWeight.json"));
    // For files only the path is worked out; nothing is created at it.
    EXPECT_FALSE(QFileInfo::exists(CommonTools::stockesJsonFilePath()));

    // createDirPath leaves an existing folder alone and ignores failures.
    const QString nested = support + QStringLiteral("/a/b/c");
    // None of "a", "a/b" and "a/b/c" exists yet, so the missing parents have to be created too.
    CommonTools::createDirPath(nested);
    EXPECT_TRUE(QFileInfo(nested).isDir());
    // A plain file takes the place where a parent folder would be needed, which makes the creation
    // below it impossible.
    QFile blocker(support + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    CommonTools::createDirPath(support + QStringLiteral("/file/sub"));
    EXPECT_FALSE(QFileInfo::exists(support + QStringLiteral("/file/sub")));
}

TEST_F(WithUser, PerUserFolderIsNamedAfterTheMemberNumber)
{
    const QString users = CommonTools::applicationSupportPath() + QStringLiteral("/Users/");
    // The member number is still null here, so the fallback name is used.
    EXPECT_EQ(CommonTools::userAppSupportPath(), users + QStringLiteral("qvUser"));
    // The number is read again at every call: the same function now gives another folder.
    user.number = QStringLiteral("60001234");
    EXPECT_EQ(CommonTools::userAppSupportPath(), users + QStringLiteral("60001234"));
    EXPECT_TRUE(QFileInfo(users + QStringLiteral("60001234")).isDir());

    // A member number from the server can never name a folder outside "Users".
    for (const char* hostile : {"../../escape", "..", ".", "a/b", "/abs"}) {
        user.number = QString::fromLatin1(hostile);
        const QString path = CommonTools::userAppSupportPath();
        // The folder must sit directly in "Users". users ends in a slash and absolutePath() does
        // not, so one character is cut off before comparing.
        EXPECT_EQ(QFileInfo(path).absolutePath(), users.chopped(1)) << hostile;
        // The folder is also created for a hostile number, so the caller still gets a usable
        // place.
        EXPECT_TRUE(QFileInfo(path).isDir()) << hostile;
        EXPECT_FALSE(QFileInfo(path).fileName().contains(u'/')) << hostile;
    }
}

TEST(ApplicationFolders, PerUserFolderWithoutSessionIsQvUser)
{
    // No record at all, in contrast to a record with an empty number; both lead to the same
    // folder.
    qv::CurrentUserRecord::setCurrent(nullptr);
    EXPECT_TRUE(CommonTools::userAppSupportPath().endsWith(QStringLiteral("/Users/qvUser")));
}

TEST(TestLog, FileIsCreatedOnlyWhenItsFolderExistsAndLinesAreAppended)
{
    const QString folder = QDir::homePath() + QStringLiteral("/Desktop/QuvanetWebTestLog");
    // Removes what an earlier run may have left, since the first half of the test depends on the
    // folder being absent.
    QDir(folder).removeRecursively();
    const QString path = CommonTools::logPath();
    // The path is given even though neither the file nor its folder exists.
    EXPECT_EQ(path, folder + QStringLiteral("/QuvanetWebTestLog.txt"));
    EXPECT_FALSE(QFileInfo::exists(path));
    CommonTools::writeLogToFile(QStringLiteral("lost"));  // no folder: nothing is written
    // Lines are written on a thread of the global pool. Without this wait the check could run
    // before the writer and prove nothing.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_FALSE(QFileInfo::exists(folder));

    ASSERT_TRUE(QDir().mkpath(folder));
    // Once the folder exists, the call to logPath() itself creates the file.
    EXPECT_TRUE(QFileInfo::exists(CommonTools::logPath()));
    CommonTools::writeLogToFile(QStringLiteral("第一"));
    QThreadPool::globalInstance()->waitForDone();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(f.readAll());
    // The line feed stands before an entry and not after it. That is why the content can also be
    // required to end with the text itself.
    EXPECT_TRUE(content.startsWith(u'\n'));
    EXPECT_TRUE(content.endsWith(QStringLiteral(" 瑞曦汇：第一"))) << content.toStdString();
    // "YYYY-MM-dd HH:mm:ss:SSS"
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\n\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d{3} ")).match(content).hasMatch());
    // The folder lies in the home directory's desktop and would otherwise remain after the test.
    QDir(folder).removeRecursively();
}

TEST(Bookmarks, ResolveToTheStoredFileOrFallBackToThePath)
{
    const QString file = CommonTools::applicationSupportPath() + QStringLiteral("/bookmarked.txt");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The file has to exist at this moment, because nothing is stored for a missing one.
    CommonTools::storeBookMarkPath(QUrl::fromLocalFile(file));
    EXPECT_TRUE(QVUserDefaults::standardUserDefaults().dictionaryForKey(QStringLiteral("QuvanetBookmark")).contains(file));
    // The stored file is resolved to its canonical path, so the expected address must have
    // symbolic links resolved as well.
    EXPECT_EQ(CommonTools::getBookMarkPath(file), QUrl::fromLocalFile(QFileInfo(file).canonicalFilePath()));

    // A missing entry and a vanished file both give the path itself.
    EXPECT_EQ(CommonTools::getBookMarkPath(QStringLiteral("/no/such")), QUrl::fromLocalFile(QStringLiteral("/no/such")));
    // The entry stays in the defaults while its file disappears, which is a different case from
    // having no entry.
    QFile::remove(file);
    EXPECT_EQ(CommonTools::getBookMarkPath(file), QUrl::fromLocalFile(file));
    // Nothing is stored for a file that does not exist or a non-file address.
    CommonTools::storeBookMarkPath(QUrl::fromLocalFile(QStringLiteral("/no/such")));
    CommonTools::storeBookMarkPath(QUrl(QStringLiteral("https://example.invalid/a")));
    // Only the first file's entry is there; the two rejected addresses added none.
    EXPECT_EQ(QVUserDefaults::standardUserDefaults().dictionaryForKey(QStringLiteral("QuvanetBookmark")).size(), 1);
}

// ---- JSON ----

TEST(Json, ParsesObjectsAndArraysAndAnswersNothingOnErrors)
{
    const QVariant obj = CommonTools::dictionaryWithJsonString(QStringLiteral(R"({"a":1,"b":[true,"x"]})"));
    ASSERT_EQ(obj.typeId(), QMetaType::QVariantMap);
    EXPECT_EQ(obj.toMap().value(QStringLiteral("a")).toInt(), 1);
    const QVariant arr = CommonTools::dictionaryOrArrayWithJsonString(QStringLiteral("[1,2]"));
    EXPECT_EQ(arr.typeId(), QMetaType::QVariantList);
    // Despite its name the function accepts an array too, so callers have to check the type they
    // get.
    EXPECT_EQ(CommonTools::dictionaryWithJsonString(QStringLiteral("[3]")).toList().size(), 1);  // may be an array
    // "12" is valid JSON, but it is neither an object nor an array and is refused like broken
    // text.
    for (const QString& bad : {QString(), QStringLiteral(""), QStringLiteral("{"), QStringLiteral("nope"), QStringLiteral("12")})
        EXPECT_FALSE(CommonTools::dictionaryOrArrayWithJsonString(bad).isValid()) << bad.toStdString();
}

TEST(Json, CompactTextDropsEverySpaceAndLineFeed)
{
    // Spaces inside values go as well, so "a b" becomes "ab". The result cannot restore the
    // original texts.
    EXPECT_EQ(CommonTools::convertToJsonData(QVariantMap{{QStringLiteral("name"), QStringLiteral("a b")}}),
              QStringLiteral(R"({"name":"ab"})"));
    EXPECT_EQ(CommonTools::convertToJsonData(QVariantList{1, QStringLiteral("x y"), QVariantMap{{QStringLiteral("k"), true}}}),
              QStringLiteral(R"([1,"xy",{"k":true}])"));
    // Not a dictionary or array: the empty text.
    const QString bad = CommonTools::convertToJsonData(QVariant(5));
    EXPECT_TRUE(bad.isEmpty());
    // isEmpty() is true for a null text as well; this check makes sure that the result is empty
    // but not null.
    EXPECT_FALSE(bad.isNull());
}

// ---- text checks ----

TEST(TextChecks, LengthsPatternsAndMasks)
{
    EXPECT_EQ(CommonTools::getByteStringLength(QStringLiteral("abc")), 3);
    // A Chinese character counts as two and a Latin letter as one: 2 + 2 + 1 = 5. This is not the
    // UTF-8 length, which would be 7.
    EXPECT_EQ(CommonTools::getByteStringLength(QStringLiteral("中文a")), 5);

    // Empty text passes, as it contains nothing that is not a digit. A caller that requires a
    // number must test for emptiness separately.
    EXPECT_TRUE(CommonTools::validateNumberString(QString()));
    EXPECT_TRUE(CommonTools::validateNumberString(QStringLiteral("0123")));
    EXPECT_FALSE(CommonTools::validateNumberString(QStringLiteral("1.5")));
    EXPECT_TRUE(CommonTools::validateContainNumber(QStringLiteral("ab1c")));
    EXPECT_FALSE(CommonTools::validateContainNumber(QStringLiteral("abc")));
    EXPECT_TRUE(CommonTools::validateContainAlpha(QStringLiteral("12z")));
    EXPECT_FALSE(CommonTools::validateContainAlpha(QStringLiteral("123")));
    EXPECT_TRUE(CommonTools::validateContainSpechars(QStringLiteral("ab#1")));
    EXPECT_FALSE(CommonTools::validateContainSpechars(QStringLiteral("ab1")));
    // Eight digits are required; the seven of the next line fail.
    EXPECT_TRUE(CommonTools::validateHKMobileNum(QStringLiteral("91234567")));
    EXPECT_FALSE(CommonTools::validateHKMobileNum(QStringLiteral("9123456")));

    // All characters but the last are masked, so a name of one character stays readable.
    EXPECT_EQ(CommonTools::securyUserName(QStringLiteral("ab")), QStringLiteral("*b"));
    EXPECT_EQ(CommonTools::securyUserName(QStringLiteral("a")), QStringLiteral("a"));
    EXPECT_EQ(CommonTools::securyUserName(QStringLiteral("张三丰")), QStringLiteral("**丰"));
    EXPECT_EQ(CommonTools::securyUserName(QString()), QLatin1String(""));
    // The first three and last four of eleven digits stay. Ten digits do not fit the pattern and
    // give an empty text instead of a partly masked number.
    EXPECT_EQ(CommonTools::securyPhoneNum(QStringLiteral("13812345678")), QStringLiteral("138****5678"));
    EXPECT_EQ(CommonTools::securyPhoneNum(QStringLiteral("1381234567")), QLatin1String(""));
}

TEST(TextChecks, MainlandMobileNumbersOfEveryCurrentPrefix)
{
    for (const char* ok : {"13012345678", "14512345678", "15912345678", "16612345678", "17712345678", "18812345678",
                           "19912345678", "19012345678"})
        EXPECT_TRUE(CommonTools::validateMobileNum(QString::fromLatin1(ok))) << ok;
    // The failures cover unused prefixes, ten and twelve digits, a wrong first digit with a
    // letter, and empty text.
    for (const char* bad : {"12012345678", "11012345678", "1381234567", "138123456789", "2381234567a", ""})
        EXPECT_FALSE(CommonTools::validateMobileNum(QString::fromLatin1(bad))) << bad;
}

TEST(TextChecks, IdentityNumbers)
{
    // Eighteen characters are six for the region, eight for the birth date, three for the sequence
    // and one check character. For the first number the weighted sum of the 17 digits is 167; 167
    // mod 11 is 2, which stands for "X". The 15-character form has a two-digit year and no check
    // character, so only its digits, region and date can be tested.
    const struct { const char* id; bool valid; } cases[] = {
        {"11010519491231002X", true},
        {"110105200503151230", true},   // born in 2005
        {"110105202301010017", true},   // born in 2023
        {"440304200002290014", true},   // 29 February 2000 (a leap year)
        {"440304190002290018", false},  // 1900 was not a leap year
        {"11010519491231002x", false},  // the check character is compared exactly
        {"110105194912310021", false},  // wrong check digit
        {"16010519491231002X", false},  // no region 16
        {"110105194913310020", false},  // month 13
        {"110105180503151234", false},  // year 1805
        {" 11010519491231002X ", true},  // blanks are trimmed
        {"110105491231002", true},       // the 15-character form
        {"110105490230002", false},      // 30 February
        {"11010549123100X", false},
        {"1101054912310", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommonTools::validateIDCardNumber(QString::fromLatin1(c.id)), c.valid) << c.id;
}

TEST(TextChecks, ChineseCharactersIncludeBothEndsOfTheBlock)
{
    EXPECT_TRUE(CommonTools::existChineseString(QString(QChar(0x4E00))));
    EXPECT_TRUE(CommonTools::existChineseString(QString(QChar(0x4E01))));
    // One Chinese character anywhere in the text is enough.
    EXPECT_TRUE(CommonTools::existChineseString(QStringLiteral("ab") + QChar(0x9FFF)));
    // The direct neighbours of the block, one before 4E00 and one after 9FFF, must not count.
    EXPECT_FALSE(CommonTools::existChineseString(QString(QChar(0x4DFF)) + QChar(0xA000)));
    EXPECT_FALSE(CommonTools::existChineseString(QString()));
}

TEST(TextChecks, UrlEncodingTouchesOnlyTheEighteenCharacters)
{
    // "%" is itself one of the encoded characters, so it must not be replaced after the others:
    // "%21" would turn into "%2521". For the same reason, encoding a text twice changes it again.
    EXPECT_EQ(CommonTools::urlEncodeString(QStringLiteral("!*'();@+$,~`_|^%[]")),
              QStringLiteral("%21%2A%27%28%29%3B%40%2B%24%2C%7E%60%5F%7C%5E%25%5B%5D"));
    // The characters that structure an address stay, as do spaces and Chinese text, so a whole
    // address can be passed in.
    EXPECT_EQ(CommonTools::urlEncodeString(QStringLiteral("https://a.b/c?d=e&f=中 g#h")),
              QStringLiteral("https://a.b/c?d=e&f=中 g#h"));
}

TEST(TextChecks, OccurrencePositions)
{
    EXPECT_EQ(CommonTools::getRangeStr(QStringLiteral("Abc abc ABC"), QStringLiteral("abc")), (QList<qsizetype>{4, 8}));
    EXPECT_TRUE(CommonTools::getRangeStr(QStringLiteral("ABC"), QStringLiteral("abc")).isEmpty());
    // An empty search text gives no positions, although it could be said to match everywhere.
    EXPECT_TRUE(CommonTools::getRangeStr(QStringLiteral("abc"), QString()).isEmpty());
    // The search goes on behind a hit, so overlapping matches do not count: "aa" is found at 0 and
    // 2, but not at 1.
    EXPECT_EQ(CommonTools::getRangeStr(QStringLiteral("aaaa"), QStringLiteral("aa")), (QList<qsizetype>{0, 2}));
}

// ---- the AES parameter cipher ----

class AesParameters : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The key is fetched through this function whenever it is needed, so assigning channelKey
        // within a test takes effect at the next call.
        qv::CipherSettings::setChannelKeySource([this] { return channelKey; });
    }
    // The installed function refers to this fixture and must not outlive it.
    void TearDown() override { qv::CipherSettings::resetForTesting(); }
    QString channelKey = QStringLiteral("MDEyMzQ1Njc4OWFiY2RlZg==");  // 24 characters
};

TEST_F(AesParameters, RoundTripAndLineLayout)
{
    for (const QString& text : {QStringLiteral("x"), QStringLiteral("密码 and more"), QString(), QString(100, u'a')}) {
        const QString cipher = CommonTools::AES256ParmEncryptWithString(text);
        // Empty text is encrypted too and gives a real value; null is kept for failure.
        ASSERT_FALSE(cipher.isNull());
        EXPECT_EQ(CommonTools::AES256ParmDecryptWithString(cipher), text);
    }
    // 100 bytes encrypt to 112, whose Base64 of 152 characters comes in lines of 64, 64 and 24.
    const QString cipher = CommonTools::AES256ParmEncryptWithString(QString(100, u'a'));
    const QStringList lines = cipher.split(QStringLiteral("\r\n"));
    // Exactly three pieces also means that no line break follows the last line.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), 64);
    EXPECT_EQ(lines[1].size(), 64);
    EXPECT_EQ(lines[2].size(), 24);
    // fromBase64 skips the line breaks by default, so the text can be decoded without joining the
    // lines first.
    EXPECT_EQ(QByteArray::fromBase64(cipher.toLatin1()).size(), 112);
}

TEST_F(AesParameters, KeyIsTheChannelKeyCutAndZeroFilledToThirtyTwoBytes)
{
    const QByteArray key24 = qv::CipherSettings::aesKeyFromChannelKey(channelKey);
    // The characters of the key text are used directly, without Base64 decoding: 24 bytes plus 8
    // zero bytes make 32.
    EXPECT_EQ(key24, channelKey.toUtf8() + QByteArray(8, '\0'));
    const QString long34 = QStringLiteral("abcdefghijklmnopqrstuvwxyz01234567");
    // The last two of the 34 characters have no influence on the key.
    EXPECT_EQ(qv::CipherSettings::aesKeyFromChannelKey(long34), long34.toUtf8().left(32));

    // A 34-character key works for both directions; a different key cannot read the value.
    channelKey = long34;
    const QString cipher = CommonTools::AES256ParmEncryptWithString(QStringLiteral("v"));
    EXPECT_EQ(CommonTools::AES256ParmDecryptWithString(cipher), QStringLiteral("v"));
    channelKey = QStringLiteral("another-key-of-24-chars!");
    // Checks only for a different result, since decrypting with a wrong key may fail or may yield
    // meaningless text.
    EXPECT_NE(CommonTools::AES256ParmDecryptWithString(cipher), QStringLiteral("v"));
}

TEST_F(AesParameters, BadInputGivesNothing)
{
    EXPECT_TRUE(CommonTools::AES256ParmDecryptWithString(QString()).isNull());
    // "!!!" contains no Base64 character, so there are no bytes left to decrypt.
    EXPECT_TRUE(CommonTools::AES256ParmDecryptWithString(QStringLiteral("!!!")).isNull());
    EXPECT_TRUE(CommonTools::AES256ParmDecryptWithString(QStringLiteral("AAAA")).isNull());  // 3 bytes: not a block
    channelKey.clear();  // no channel key configured: no cipher at all
    EXPECT_TRUE(CommonTools::AES256ParmEncryptWithString(QStringLiteral("x")).isNull());
}
