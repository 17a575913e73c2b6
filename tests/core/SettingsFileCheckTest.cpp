/*
 * Checks that settings files with damaged stored values are refused, that files written by
 * QSettings pass, and that QVUserDefaults moves a damaged file aside and starts afresh. Damaged
 * input is built in layers: StreamBytes puts together a serialized value, storedValue escapes it
 * into INI text, and iniWith sets it in a section. The first test judges bytes in memory; the
 * other two work on files in a temporary directory. There each writer goes out of scope before the
 * file is read again.
 */
#include "core/base/QVUserDefaults.h"
#include "core/base/SettingsFileCheck.h"
#include "tests/support/BuildPaths.h"

#include <QColor>
#include <QDataStream>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A file that can't be opened gives empty bytes, the same as an empty file, so callers compare
// with content known not to be empty.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_* returns from this function only, which is why it returns void; after a failed write the
// calling test still goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The damaged defaults file the stored-files fuzz target found (its first byte picks the kind).
QByteArray fuzzFinding()
{
    return readFile(qvtest::sourceDir() + QStringLiteral("/fuzz/corpus/stored_files/finding_defaults_variant_length"))
        .mid(1);
}

// A stream in the settings library's old stream version, built field by field.
struct StreamBytes {
    QByteArray bytes;
    // Each call appends, so a chain lays its fields end to end, big-endian: u32(9) adds 00 00 00
    // 09.
    StreamBytes& u32(quint32 v)
    {
        QDataStream s(&bytes, QIODevice::Append);
        s << v;
        return *this;
    }
    // Writes the length in bytes, then UTF-16: "ok" becomes 00 00 00 04 00 6f 00 6b.
    StreamBytes& str(const QString& text)
    {
        QDataStream s(&bytes, QIODevice::Append);
        s.setVersion(QDataStream::Qt_4_0);
        s << text;
        return *this;
    }
    // Adds bytes with no type or length before them, so a case can announce a length that doesn't
    // match what follows.
    StreamBytes& raw(const QByteArray& more)
    {
        bytes += more;
        return *this;
    }
};

// An INI value holding `stream` as a stored value: every byte as a hex escape.
QByteArray storedValue(const QByteArray& stream, const char* prefix = "@Variant(")
{
    QByteArray out(prefix);
    // Digits aren't padded, so byte 9 becomes \x9. That stays unambiguous because the next
    // character is a backslash or the closing parenthesis, never another hex digit. The uchar cast
    // keeps bytes from 0x80 up positive.
    for (const char c : stream)
        out += "\\x" + QByteArray::number(uchar(c), 16);
    return out + ')';
}

// The value goes in as it is, so it must already be valid INI text, escapes included.
QByteArray iniWith(const QByteArray& value)
{
    return "[General]\nplain=1\nQVPreferenceAccountDict=" + value + "\n";
}

} // namespace

TEST(SettingsFileCheck, RefusesDamagedStoredValues)
{
    QByteArray deep;
    // Each level is 8 bytes, and its count of one is truthful: 2400 bytes of lists around one
    // number. Only the depth is left as a reason to refuse it.
    for (int i = 0; i < 300; ++i)
        deep += StreamBytes().u32(9).u32(1).bytes; // lists of one list, 300 deep
    deep += StreamBytes().u32(2).u32(7).bytes;
    // A well-formed value. The cases built on it add trailing bytes or drop the parenthesis, so
    // that change alone is the damage.
    const QByteArray oneString = StreamBytes().u32(10).str(QStringLiteral("ok")).bytes;
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"the fuzz finding (a list count read from damaged text)", fuzzFinding()},
        {"list count beyond the bytes", iniWith(storedValue(StreamBytes().u32(9).u32(0x3f3f3f3f).u32(2).u32(1).bytes))},
        {"map count beyond the bytes", iniWith(storedValue(StreamBytes().u32(8).u32(0xfffffff0).bytes))},
        {"string list count beyond the bytes", iniWith(storedValue(StreamBytes().u32(11).u32(1000).str(QStringLiteral("a")).bytes))},
        {"string length beyond the bytes", iniWith(storedValue(StreamBytes().u32(10).u32(4000).raw(QByteArray("\0a", 2)).bytes))},
        {"string of an odd length", iniWith(storedValue(StreamBytes().u32(10).u32(3).raw("abc").bytes))},
        {"byte array length beyond the bytes", iniWith(storedValue(StreamBytes().u32(12).u32(0x7fffffff).bytes))},
        {"a user type", iniWith(storedValue(StreamBytes().u32(127).u32(4).raw("QFoo").bytes))},
        {"a type never stored (an image)", iniWith(storedValue(StreamBytes().u32(70).u32(0).bytes))},
        {"an easing curve", iniWith(storedValue(StreamBytes().u32(29).u32(0).bytes))},
        {"nesting deeper than any stored value", iniWith(storedValue(deep))},
        {"bytes after the value", iniWith(storedValue(oneString + "xx"))},
        {"a truncated number", iniWith(storedValue(StreamBytes().u32(4).raw("abc").bytes))},
        {"no closing parenthesis", iniWith(storedValue(oneString).chopped(1))},
        {"the '@' made by an escape", iniWith("\\x40" + storedValue(StreamBytes().u32(9).u32(0x40000000).bytes).mid(1))},
        {"the '@' made by an octal escape", iniWith("\\100" + storedValue(StreamBytes().u32(9).u32(0x40000000).bytes).mid(1))},
        {"an item of a list", iniWith("a, \"b,c\", " + storedValue(StreamBytes().u32(9).u32(0x40000000).bytes))},
        {"a date-time holding a list", iniWith(storedValue(StreamBytes().u32(9).raw(QByteArray(1, 0)).u32(99999).bytes, "@DateTime("))},
        {"a date-time cut short", iniWith(storedValue(StreamBytes().u32(16).raw(QByteArray(5, 0)).bytes, "@DateTime("))},
        {"another section, after a comment, CRLF lines",
         "[General]\r\na=1\r\n; note\r\n[Account%2060000001]\r\nx=" +
             storedValue(StreamBytes().u32(8).u32(5000).bytes) + "\r\n"},
        {"a value after a UTF-8 byte order mark", "\xef\xbb\xbf[General]\nx=" + storedValue(StreamBytes().u32(9).u32(900).bytes)},
    };
    for (const auto& c : cases) {
        const qv::SettingsFileVerdict verdict = qv::checkSettingsFileBytes(c.file);
        // The name tells which case failed, as all of them share these two lines.
        EXPECT_FALSE(verdict.sound) << c.name;
        EXPECT_FALSE(verdict.problem.isEmpty()) << c.name;
    }
}

TEST(SettingsFileCheck, AcceptsWhatTheSettingsLibraryWrites)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("UserDefaults.ini"));
    // Values picked to strain the escaping: commas and quotes inside strings, and bytes holding a
    // NUL and the ')' that also ends a stored value. The explicit length 4 keeps the bytes from
    // ending at that NUL.
    const QVariantMap nested{
        {QStringLiteral("list"), QVariantList{1, 2.5, QStringLiteral("三"), true, QVariant(), QVariant::fromValue(nullptr)}},
        {QStringLiteral("strings"), QStringList{QStringLiteral("a,b"), QStringLiteral("\"q\""), QString()}},
        {QStringLiteral("bytes"), QByteArray("\0\x01\xff)", 4)},
        {QStringLiteral("when"), QDateTime(QDate(2026, 1, 2), QTime(9, 30), Qt::UTC)},
        {QStringLiteral("day"), QDate(2026, 12, 18)},
        {QStringLiteral("time"), QTime(15, 59, 59)},
        {QStringLiteral("rect"), QRect(1, 2, 3, 4)},
        {QStringLiteral("point"), QPointF(0.5, -1.5)},
        {QStringLiteral("color"), QVariant::fromValue(QColor(230, 22, 45))},
        {QStringLiteral("url"), QUrl(QStringLiteral("https://example.invalid/a?b=c"))},
        {QStringLiteral("big"), Q_INT64_C(1767225600000)},
        {QStringLiteral("float"), QVariant::fromValue(1.25f)},
        {QStringLiteral("char"), QVariant::fromValue(QChar(u'@'))},
        {QStringLiteral("hash"), QVariantHash{{QStringLiteral("k"), QVariantMap{{QStringLiteral("deeper"), QVariantList{}}}}}},
    };
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(QStringLiteral("60000001"), nested);
        s.setValue(QStringLiteral("one"), QVariantList{nested}); // a list of one is written as one stored value
        s.setValue(QStringLiteral("several"), QVariantList{nested, QStringLiteral("@x"), 3});
        // Plain text that only looks like a stored value. QSettings doubles a leading '@' when
        // writing, so the check has to tell "@@Variant(" from a real one.
        s.setValue(QStringLiteral("at"), QStringLiteral("@Variant(\\0\\0\\0\\t\\xff\\xff)"));
        s.setValue(QStringLiteral("stamp"), QDateTime(QDate(2026, 12, 18), QTime(9, 0), Qt::UTC));
        s.setValue(QStringLiteral("Group/sub"), QVariantMap{{QStringLiteral("x"), 1}});
        s.sync();
        ASSERT_EQ(s.status(), QSettings::NoError);
    }
    const QByteArray written = readFile(path);
    // Without both stored forms in the file, a sound verdict would prove nothing about them.
    ASSERT_TRUE(written.contains("@Variant(")) << written.constData();
    ASSERT_TRUE(written.contains("@DateTime(")) << written.constData();
    const qv::SettingsFileVerdict verdict = qv::checkSettingsFile(path);
    EXPECT_TRUE(verdict.sound) << verdict.problem.toStdString();

    // The terminal's defaults open it in place and read every value back.
    QVUserDefaults defaults(path);
    EXPECT_EQ(defaults.storageFile(), path);
    EXPECT_EQ(defaults.accountDictionary(QStringLiteral("60000001")), nested);
    EXPECT_EQ(defaults.objectForKey(QStringLiteral("at")).toString(), QStringLiteral("@Variant(\\0\\0\\0\\t\\xff\\xff)"));
    // A single file left means nothing was moved aside.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("UserDefaults.ini")});
}

TEST(SettingsFileCheck, DamagedDefaultsFileIsMovedAsideAndTheTerminalStartsWithDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("UserDefaults.ini"));
    const QString neighbour = dir.filePath(QStringLiteral("member.db"));
    const QByteArray damaged = fuzzFinding();
    // Also stops the test when the corpus file couldn't be read and the bytes are empty.
    ASSERT_TRUE(damaged.contains("@Variant("));
    writeFile(path, damaged);
    writeFile(neighbour, "kept");

    QStringList warnings;
    // A message handler is a plain function pointer, so the lambda can't capture the list and
    // reaches it through a static. It is assigned separately because a static initializer runs
    // once, while each repeat of the test has a new list.
    static QStringList* sink = nullptr;
    sink = &warnings;
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& m) {
        if (type >= QtWarningMsg)
            sink->append(m);
    });
    {
        QVUserDefaults defaults(path);
        // Put back right after construction, so the warning counted below must come from the
        // constructor.
        qInstallMessageHandler(before);
        EXPECT_EQ(defaults.storageFile(), path);
        EXPECT_TRUE(defaults.accountDictionary(QStringLiteral("fuzz-account")).isEmpty());
        // The value comes first, then the key: this stores "after" under "k".
        defaults.setString(QStringLiteral("after"), QStringLiteral("k"));
        defaults.synchronize();
    }
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("UserDefaults.ini.damaged-*")}, QDir::Files);
    // Has to be an ASSERT, since front() below needs an entry.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(readFile(dir.filePath(aside.front())), damaged); // kept as it was, for a look later
    EXPECT_EQ(readFile(neighbour), QByteArray("kept"));          // nothing else touched
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front().contains(QStringLiteral("damaged"))) << warnings.front().toStdString();
    EXPECT_TRUE(warnings.front().contains(aside.front())) << warnings.front().toStdString();

    // The next start reads the new file.
    QVUserDefaults again(path);
    EXPECT_EQ(again.stringForKey(QStringLiteral("k")), QStringLiteral("after"));
    // Still one: the file written after the damage was accepted, not moved aside too.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("UserDefaults.ini.damaged-*")}, QDir::Files).size(), 1);
}
