#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One notice of the stock page's banner, as "/pdp/ad/images" answers it. Every field is text: a
// number in the answer becomes its digits; "highLightPopUp" is read as a flag.
struct QVBannerInfo {
    QString bannerId;
    QString title;
    QString content;
    QString highLight;  // phrase of the detail text that becomes a link
    QString redictUrl;  // that link's target ("redirectUrl")
    bool showDetailWin = false; // "highLightPopUp": the strip offers the detail window
    QString positionId;
    QString beginTime;
    QString endTime;

    static QVBannerInfo fromJson(const QJsonObject& notice);

    // A time stamp in seconds: a non-empty text of decimal digits, its unit by its length (up to
    // 10 seconds, 11 to 13 milliseconds, 14 to 16 microseconds, more nanoseconds); nullopt else.
    static std::optional<double> timeStampSeconds(const QString& text);
    // The display period check: true when begin <= now <= end; else false, with the log text when
    // a stamp is missing or malformed or the period is reversed.
    static bool isInPeriod(const QString& beginTime, const QString& endTime, double nowSeconds, QString* failure);
};
