/*
 * Turns a notice's JSON object into text fields and decides whether a moment lies within its
 * display period. Stamps stay text in the structure and are converted when isInPeriod() is asked,
 * so a malformed one is reported there and not while reading.
 */
#include "ui/dialogs/QVBannerInfo.h"

#include "core/common/TextNumber.h"

#include <cmath>

QVBannerInfo QVBannerInfo::fromJson(const QJsonObject& notice)
{
    auto text = [&notice](const char* key) { return qv::jsonScalarText(notice.value(QLatin1String(key))); };
    QVBannerInfo info;
    info.bannerId = text("id");
    info.title = text("title");
    info.content = text("content");
    info.highLight = text("highLight");
    info.redictUrl = text("redirectUrl");
    // A number other than 0 and exactly the strings "1" and "true" count as set; a missing key,
    // null or "True" gives false.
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

std::optional<double> QVBannerInfo::timeStampSeconds(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Signs, spaces, decimal points and non-ASCII digits are refused here, so the conversion below
    // meets plain digits.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const qsizetype n = text.size();
    // Beyond 19 digits the value no longer fits: read the leading 19 and scale.
    const double value = n > 19 ? text.left(19).toDouble() * std::pow(10.0, double(n - 19)) : text.toDouble();
    // The 13-digit "1700000000000" is divided by 1e3 and gives 1700000000 seconds, the same as the
    // 10-digit "1700000000".
    if (n <= 10)
        return value;
    if (n <= 13)
        return value / 1e3;
    if (n <= 16)
        return value / 1e6;
    return value / 1e9;
}

bool QVBannerInfo::isInPeriod(const QString& beginTime, const QString& endTime, double nowSeconds,
                                       QString* failure)
{
    auto fail = [failure](const char* text) {
        if (failure)
            *failure = QString::fromUtf8(text);
        return false;
    };
    if (beginTime.isEmpty() || endTime.isEmpty())
        return fail("错误：时间戳参数不能为空");
    const std::optional<double> begin = timeStampSeconds(beginTime);
    if (!begin)
        return fail("错误：开始时间戳格式无效");
    const std::optional<double> end = timeStampSeconds(endTime);
    if (!end)
        return fail("错误：结束时间戳格式无效");
    if (*begin > *end)
        return fail("警告：开始时间晚于结束时间");
    // Cleared before the comparison: false with an empty text means a valid period that does not
    // contain the moment.
    if (failure)
        failure->clear();
    // Both ends belong to the period, and as both are in seconds by now, the two stamps may come
    // in different units.
    return *begin <= nowSeconds && nowSeconds <= *end;
}
