#pragma once

#include <QJsonObject>
#include <QString>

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
};
