#pragma once

#include <QString>
#include <QtGlobal>

class QNetworkReply;

namespace qv {

// How large an answer from a server may grow, by what it is. A reply under a cap is aborted as
// soon as the length it declares or the bytes that arrived pass the cap: reading stops there,
// the reply finishes with an error, and its receiver keeps nothing of it.
class AnswerSizeCap {
public:
    enum Kind {
        Json,     // answers of the HTTPS API: 32 MiB
        Image,    // pictures (avatars, icons, adverts): 8 MiB
        Download, // files the program downloads (the security master): 256 MiB
        Config,   // small configuration files (the tick-size table): 4 MiB
        Report,   // the answers of the diagnostics uploads: 1 MiB
        KindCount
    };

    static qint64 cap(Kind kind);
    // Tests set a small cap to see one passed; 0 brings back the built-in one.
    static void setCapForTesting(Kind kind, qint64 bytes);

    // Watches the reply against the cap of the kind.
    static void watch(QNetworkReply* reply, Kind kind);
    static void watch(QNetworkReply* reply, qint64 maxBytes);
    // Aborts the reply for its size (a reader that counts what it keeps itself).
    static void refuse(QNetworkReply* reply, qint64 seen);
    // Whether the reply was aborted for its size.
    static bool exceeded(const QNetworkReply* reply);
    // The error text of a reply aborted for its size.
    static QString exceededText(const QNetworkReply* reply);
};

} // namespace qv
