#pragma once

#include <QByteArray>
#include <QString>

namespace qv {

// The hashing, Base64 and encoding operations on a text (the receiving text is the first
// argument). They belong with the other text operations of qv::CountString and are kept in their
// own class so that each group stays in its own file. Never instantiated.
class CountStringCodec {
public:
    CountStringCodec() = delete;

    // ---- Hashing, Base64 and encodings ----

    // Base64 of HMAC-SHA1 (key: `key`, message: `text`; UTF-8, each up to its first zero byte).
    static QString SHA1(const QString& text, const QString& key);
    // 32 lower-case hexadecimal digits of the MD5 digest of the UTF-8 bytes.
    static QString MD5(const QString& text);
    // Standard Base64 of the ASCII bytes; a null text when the text is not plain ASCII.
    static QString Base64(const QString& text);
    // Every UTF-8 byte as "%XX" (upper-case hexadecimal).
    static QString UTF8ToJava(const QString& text);
    // Non-overlapping occurrences of `part`; 0 for an empty `part`.
    static int countOccurencesOfString(const QString& text, const QString& part);
    // Upper-case hexadecimal of the GBK bytes; "" when the text cannot be written in GBK.
    static QString BinToHex(const QString& text);
    // The text whose GBK bytes the digits spell (up to the first zero byte); "" for an odd count
    // or a character that is not a hexadecimal digit; a null text for bytes that are not GBK.
    static QString HexToBin(const QString& hex);
    // The name of the GBK encoding as the converter knows it.
    static QByteArray encoding();
};

} // namespace qv
