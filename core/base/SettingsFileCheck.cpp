#include "core/base/SettingsFileCheck.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

namespace qv {
namespace {

// --- The INI text, read with the settings library's rules ------------------------------------

constexpr unsigned char kSfcBlank = 0x1;   // tab, space, CR, LF
constexpr unsigned char kSfcSpecial = 0x2; // CR, LF, '"', ';', '=', '\'

unsigned char sfcTraits(char c)
{
    switch (c) {
    case '\t':
    case ' ':
        return kSfcBlank;
    case '\n':
    case '\r':
        return kSfcBlank | kSfcSpecial;
    case '"':
    case ';':
    case '=':
    case '\\':
        return kSfcSpecial;
    default:
        return 0;
    }
}

// The next logical line from `pos`: a line runs to an unquoted line break or an unquoted ';'
// (which starts a comment line); a backslash takes the next character (a line break too) with
// it. `equals` is the first unquoted '=' (or -1). Answers false when no line is left.
bool sfcNextLine(QByteArrayView data, qsizetype& pos, qsizetype& start, qsizetype& length, qsizetype& equals)
{
    const qsizetype size = data.size();
    bool quoted = false;
    equals = -1;
    start = pos;
    while (start < size && (sfcTraits(data[start]) & kSfcBlank))
        ++start;
    qsizetype i = start;
    while (i < size) {
        const char c = data[i];
        if (!(sfcTraits(c) & kSfcSpecial)) {
            ++i;
            continue;
        }
        ++i;
        if (c == '=') {
            if (!quoted && equals == -1)
                equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start; // an empty line
            } else if (!quoted) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char next = data[i++];
                if (i < size) {
                    const char after = data[i];
                    if ((next == '\n' && after == '\r') || (next == '\r' && after == '\n'))
                        ++i;
                }
            }
        } else if (c == '"') {
            quoted = !quoted;
        } else { // ';'
            if (i == start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && (sfcTraits(data[i]) & kSfcBlank))
                    ++i;
                start = i;
            } else if (!quoted) {
                --i;
                break;
            }
        }
    }
    pos = i;
    length = i - start;
    return length > 0;
}

int sfcHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int sfcOctDigit(char c)
{
    return c >= '0' && c <= '7' ? c - '0' : -1;
}

void sfcChopBlanks(QString& s, qsizetype limit)
{
    while (s.size() > limit && (s.back() == u' ' || s.back() == u'\t'))
        s.chop(1);
}

// The strings of one value (one, or the items of a list) after the library's unescaping:
// quotes, backslash escapes (named, \x hex and octal of any length into a 16-bit unit), commas
// between items outside quotes, trailing blanks of unquoted items dropped. Plain text is decoded
// from UTF-8 either by one decoder kept across the pieces between escapes (`carryDecoder`) or
// piece by piece: a reader may do either, and both readings are checked.
QStringList sfcValueStrings(QByteArrayView value, bool carryDecoder)
{
    QStringList items;
    QString current;
    bool isList = false;
    bool inQuotes = false;
    bool itemQuoted = false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const qsizetype size = value.size();
    qsizetype i = 0;
    qsizetype chopLimit = 0;

    auto skipBlanks = [&] {
        while (i < size && (value[i] == ' ' || value[i] == '\t'))
            ++i;
    };
    // A numeric escape runs over all the digits that follow; the unit is then appended.
    auto numericEscape = [&](char16_t start, int base) -> bool {
        char16_t unit = start;
        while (i < size) {
            const int digit = base == 16 ? sfcHexDigit(value[i]) : sfcOctDigit(value[i]);
            if (digit < 0)
                break;
            unit = char16_t(unit * base + digit);
            ++i;
        }
        current += QChar(unit);
        return i < size; // false: the value ended inside the escape
    };

    skipBlanks();
    chopLimit = current.size();
    bool ended = false; // the value ended inside an escape: no trailing blanks are dropped
    while (i < size && !ended) {
        const char c = value[i];
        if (c == '\\') {
            ++i;
            if (i >= size) {
                ended = true;
                break;
            }
            const char e = value[i++];
            static constexpr char kNamed[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                                 {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                                 {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool named = false;
            for (const auto& pair : kNamed) {
                if (e == pair[0]) {
                    current += QLatin1Char(pair[1]);
                    named = true;
                    break;
                }
            }
            if (named) {
                chopLimit = current.size();
                continue;
            }
            if (e == 'x') {
                if (i >= size) {
                    ended = true;
                    break;
                }
                if (sfcHexDigit(value[i]) >= 0) {
                    if (!numericEscape(0, 16))
                        ended = true;
                    chopLimit = current.size();
                    continue;
                }
            } else if (sfcOctDigit(e) >= 0) {
                if (!numericEscape(char16_t(sfcOctDigit(e)), 8))
                    ended = true;
                chopLimit = current.size();
                continue;
            } else if (e == '\n' || e == '\r') {
                if (i < size && (value[i] == '\n' || value[i] == '\r') && value[i] != e)
                    ++i;
            }
            // Any other escaped character is dropped.
            chopLimit = current.size();
        } else if (c == '"') {
            ++i;
            itemQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = current.size();
            }
        } else if (c == ',' && !inQuotes) {
            if (!itemQuoted)
                sfcChopBlanks(current, chopLimit);
            isList = true;
            items.append(current);
            current.clear();
            itemQuoted = false;
            ++i;
            skipBlanks();
            chopLimit = current.size();
        } else {
            qsizetype j = i + 1;
            while (j < size && value[j] != '\\' && value[j] != '"' && value[j] != ',')
                ++j;
            const QByteArrayView piece = value.sliced(i, j - i);
            if (carryDecoder)
                current += QString(decoder(piece));
            else
                current += QString::fromUtf8(piece);
            i = j;
        }
    }
    if (!ended && !itemQuoted)
        sfcChopBlanks(current, chopLimit);
    if (isList) {
        items.append(current);
        return items;
    }
    return {current};
}

// --- The binary stream of a stored value -------------------------------------------------------

// The deepest nesting of containers accepted; what the program stores nests a few levels.
constexpr int kSfcMaxDepth = 200;

class SfcStreamWalker {
public:
    explicit SfcStreamWalker(QByteArrayView bytes) : m_bytes(bytes) {}

    bool walkDateTimeVariant()
    {
        quint32 type = 0;
        if (!u32(type) || !skip(1, "null flag"))
            return false;
        if (type != 16)
            return fail(QStringLiteral("a date-time value holds type %1").arg(type));
        return dateTime56();
    }

    bool walkVariant(int depth)
    {
        if (depth > kSfcMaxDepth)
            return fail(QStringLiteral("values nested deeper than %1 levels").arg(kSfcMaxDepth));
        quint32 raw = 0;
        if (!u32(raw))
            return false;
        // Old stream numbering: 127 was the user type, 128 and up the extended core types
        // (now 97 lower); 67 is the colour.
        if (raw == 67)
            return skip(11, "colour");
        if (raw == 127)
            return fail(QStringLiteral("a value of a user type"));
        return walkType(raw >= 128 ? raw - 97 : raw, depth);
    }

    bool atEnd() const { return m_pos == m_bytes.size(); }
    qsizetype position() const { return m_pos; }
    QString problem() const { return m_problem; }

private:
    bool walkType(quint32 type, int depth)
    {
        switch (type) {
        case 0: // an invalid value: an empty string follows
            return blob(true, "string");
        case 1: // bool
        case 34: // char
        case 37: // unsigned char
        case 40: // signed char
            return skip(1, "number");
        case 7: // QChar
        case 33: // short
        case 36: // unsigned short
        case 56: // char16_t
            return skip(2, "number");
        case 2: // int
        case 3: // unsigned int
        case 38: // float (single precision in this stream version)
        case 57: // char32_t
        case 14: // date (day number)
        case 15: // time (milliseconds)
            return skip(4, "number");
        case 4: // long long
        case 5: // unsigned long long
        case 6: // double
        case 32: // long
        case 35: // unsigned long
            return skip(8, "number");
        case 16: // date, time, time spec
            return skip(9, "date-time");
        case 21: // size
        case 25: // point
            return skip(8, "geometry");
        case 19: // rect
        case 23: // line
        case 22: // size (floating)
        case 26: // point (floating)
            return skip(16, "geometry");
        case 20: // rect (floating)
        case 24: // line (floating)
            return skip(32, "geometry");
        case 10: // string
            return blob(true, "string");
        case 12: // byte array
        case 17: // URL (its text)
        case 18: // locale (its name)
            return blob(false, "byte array");
        case 13: // bit array: a bit count, then the bytes
        {
            quint32 bits = 0;
            if (!u32(bits))
                return false;
            return skip((qint64(bits) + 7) / 8, "bit array");
        }
        case 51: // nullptr: nothing follows
            return true;
        case 41: // a value holding a value
            return walkVariant(depth + 1);
        case 58: // a pair of values
            return walkVariant(depth + 1) && walkVariant(depth + 1);
        case 9: // list of values
            return sequence(depth, 4, [&] { return walkVariant(depth + 1); });
        case 11: // list of strings
            return sequence(depth, 4, [&] { return blob(true, "string"); });
        case 49: // list of byte arrays
            return sequence(depth, 4, [&] { return blob(false, "byte array"); });
        case 8: // map
        case 28: // hash
            return sequence(depth, 8, [&] { return blob(true, "key") && walkVariant(depth + 1); });
        default:
            return fail(QStringLiteral("unknown value type %1").arg(type));
        }
    }

    // A count, then that many elements of at least `minimum` bytes each: a count the bytes left
    // cannot hold is refused before the reader reserves room for it.
    template<typename Element>
    bool sequence(int depth, qint64 minimum, Element element)
    {
        if (depth >= kSfcMaxDepth)
            return fail(QStringLiteral("values nested deeper than %1 levels").arg(kSfcMaxDepth));
        quint32 count = 0;
        if (!u32(count))
            return false;
        if (qint64(count) * minimum > remaining())
            return fail(QStringLiteral("a count of %1 elements at byte %2 with %3 bytes left")
                            .arg(count)
                            .arg(m_pos - 4)
                            .arg(remaining()));
        for (quint32 k = 0; k < count; ++k) {
            if (!element())
                return false;
        }
        return true;
    }

    // A length-prefixed string (UTF-16, an even length) or byte array; all ones means null.
    bool blob(bool utf16, const char* what)
    {
        quint32 length = 0;
        if (!u32(length))
            return false;
        if (length == 0xffffffffu)
            return true;
        if (utf16 && (length & 1))
            return fail(QStringLiteral("a %1 of an odd length at byte %2").arg(QLatin1String(what)).arg(m_pos - 4));
        return skip(length, what);
    }

    bool dateTime56()
    {
        if (!skip(8 + 4 + 1, "date-time"))
            return false;
        const auto spec = qint8(m_bytes[m_pos - 1]);
        switch (spec) {
        case 0: // local time
        case 1: // UTC
            return true;
        case 2: // offset from UTC
            return skip(4, "date-time");
        case 3: // a time zone: its id and particulars (strings, read piece by piece, and numbers)
            m_pos = m_bytes.size();
            return true;
        default:
            return fail(QStringLiteral("unknown time spec %1").arg(spec));
        }
    }

    qint64 remaining() const { return m_bytes.size() - m_pos; }

    bool skip(qint64 count, const char* what)
    {
        if (count > remaining())
            return fail(QStringLiteral("a %1 of %2 bytes at byte %3 with %4 bytes left")
                            .arg(QLatin1String(what))
                            .arg(count)
                            .arg(m_pos)
                            .arg(remaining()));
        m_pos += qsizetype(count);
        return true;
    }

    bool u32(quint32& out)
    {
        if (!skip(4, "number"))
            return false;
        const auto* p = reinterpret_cast<const uchar*>(m_bytes.data() + m_pos - 4);
        out = quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
        return true;
    }

    bool fail(const QString& problem)
    {
        if (m_problem.isEmpty())
            m_problem = problem;
        return false;
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    QString m_problem;
};

// The stream of a stored value as the reader takes it: each UTF-16 unit as one Latin-1 byte,
// '?' for a unit beyond Latin-1.
QByteArray sfcLatin1(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype k = 0; k < text.size(); ++k) {
        const char16_t unit = text[k].unicode();
        out[k] = unit > 0xff ? '?' : char(unit);
    }
    return out;
}

// One value string: a stored-stream value must be a sound stream closed by ')'.
bool sfcCheckString(const QString& s, QString* problem)
{
    static const QString kVariant = QStringLiteral("@Variant(");
    static const QString kDateTime = QStringLiteral("@DateTime(");
    bool dateTime = false;
    qsizetype offset = 0;
    if (s.startsWith(kVariant)) {
        offset = kVariant.size();
    } else if (s.startsWith(kDateTime)) {
        offset = kDateTime.size();
        dateTime = true;
    } else {
        return true;
    }
    if (!s.endsWith(u')')) {
        *problem = QStringLiteral("a stored value without its closing parenthesis");
        return false;
    }
    const QByteArray stream = sfcLatin1(QStringView(s).sliced(offset).chopped(1));
    return isSoundStoredVariant(stream, dateTime, problem);
}

} // namespace

bool isSoundStoredVariant(QByteArrayView stream, bool dateTimeForm, QString* problem)
{
    SfcStreamWalker walker(stream);
    const bool walked = dateTimeForm ? walker.walkDateTimeVariant() : walker.walkVariant(0);
    QString found;
    if (!walked)
        found = walker.problem();
    else if (!walker.atEnd())
        found = QStringLiteral("%1 bytes after the value").arg(stream.size() - walker.position());
    if (found.isEmpty())
        return true;
    if (problem)
        *problem = found;
    return false;
}

SettingsFileVerdict checkSettingsFileBytes(QByteArrayView data)
{
    if (data.startsWith("\xef\xbb\xbf"))
        data = data.sliced(3);
    qsizetype pos = 0, start = 0, length = 0, equals = -1;
    int lineNumber = 0;
    while (sfcNextLine(data, pos, start, length, equals)) {
        ++lineNumber;
        const QByteArrayView line = data.sliced(start, length);
        if (line.startsWith('[') || equals < 0)
            continue; // a section title, a comment or a line without a value
        const QByteArrayView value = line.sliced(equals - start + 1);
        if (!value.contains('@') && !value.contains('\\'))
            continue; // no stored-stream value can come out of it
        for (const bool carry : {true, false}) {
            for (const QString& s : sfcValueStrings(value, carry)) {
                QString problem;
                if (!sfcCheckString(s, &problem))
                    return {false, QStringLiteral("entry %1: %2").arg(lineNumber).arg(problem)};
            }
        }
    }
    return {};
}

SettingsFileVerdict checkSettingsFile(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {};
    return checkSettingsFileBytes(file.readAll());
}

QString moveDamagedSettingsFileAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    return QFile::rename(path, target) ? target : QString();
}

} // namespace qv
