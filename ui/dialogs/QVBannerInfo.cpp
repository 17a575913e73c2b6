#include "ui/dialogs/QVBannerInfo.h"

#include "core/common/TextNumber.h"

QVBannerInfo QVBannerInfo::fromJson(const QJsonObject& notice)
{
    auto text = [&notice](const char* key) { return qv::jsonScalarText(notice.value(QLatin1String(key))); };
    QVBannerInfo info;
    info.bannerId = text("id");
    info.title = text("title");
    info.content = text("content");
    info.highLight = text("highLight");
    info.redictUrl = text("redirectUrl");
    const QJsonValue popUp = notice.value(QLatin1String("highLightPopUp"));
    info.showDetailWin = popUp.isBool() ? popUp.toBool()
                                        : (popUp.isDouble() ? popUp.toDouble() != 0
                                                            : (popUp.isString() && (popUp.toString() == u"1"
                                                                                    || popUp.toString() == u"true")));
    info.positionId = text("positionId");
    info.beginTime = text("beginTime");
    info.endTime = text("endTime");
    return info;
}
