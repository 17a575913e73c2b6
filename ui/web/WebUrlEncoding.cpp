#include "ui/web/WebUrlEncoding.h"

namespace qv {

namespace {

bool isHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isEscapeAt(const QString& text, qsizetype i)
{
    return text.at(i) == u'%' && i + 2 < text.size() && isHex(text.at(i + 1)) && isHex(text.at(i + 2));
}

void appendEscaped(QString& out, const QString& piece)
{
    for (const char byte : piece.toUtf8())
        out += QStringLiteral("%%1").arg(uint(uchar(byte)), 2, 16, QLatin1Char('0')).toUpper();
}

// Encodes by the rule `escape(c)`, keeping escapes already present when keepEscapes is set.
template <class Rule>
QString encode(const QString& text, bool keepEscapes, Rule escape)
{
    QString out;
    out.reserve(text.size() * 3);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (keepEscapes && isEscapeAt(text, i)) {
            out += text.mid(i, 3);
            i += 2;
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            appendEscaped(out, text.mid(i, 2));
            ++i;
            continue;
        }
        if (escape(c))
            appendEscaped(out, QString(c));
        else
            out += c;
    }
    return out;
}

bool isAsciiAlnum(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

} // namespace

QString webQueryEncode(const QString& text)
{
    static const QString allowed = QStringLiteral("!$&'()*+,-./:;=?@_~#");
    return encode(text, true, [](QChar c) { return !(isAsciiAlnum(c) || allowed.contains(c)); });
}

QString webAddressEncode(const QString& text)
{
    static const QString reserved = QStringLiteral("!*'();@+$,~`_|^%[]");
    return encode(text, true, [](QChar c) { return c.unicode() > 0x7F || reserved.contains(c); });
}

QString webParameterEncode(const QString& text)
{
    static const QString reserved = QStringLiteral("!*'();@+$,~`_|^%[]&");
    return encode(text, false, [](QChar c) { return c.unicode() > 0x7F || reserved.contains(c); });
}

} // namespace qv
