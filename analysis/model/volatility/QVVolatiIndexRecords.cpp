/*
 * Fills volatility records from key and value pairs, daily messages or minute messages, and looks
 * up the bar spacing of a zoom level. The figures stay texts, and all three sources share
 * klineDate, which holds a date for daily records and a time for minute ones.
 */
#include "analysis/model/volatility/QVVolatiIndexRecords.h"

#include "proto/us_option.pb.h"

#include <algorithm>
#include <array>

void QVOptionModel::setValueForKey(const QString& key, const QString& value)
{
    // Two keys lead to the same field. The value is stored as given, without the cut to a time
    // that fromMinute makes, and unknown keys are ignored.
    if (key == u"klineDate" || key == u"klineDateTime")
        klineDate = value;
    else if (key == u"vix")
        vix = value;
    else if (key == u"vix20")
        vix20 = value;
    else if (key == u"vix30")
        vix30 = value;
    else if (key == u"closePrice")
        closePrice = value;
    else if (key == u"skewIndex")
        skewIndex = value;
    else if (key == u"timestamp")
        timestamp = value;
}

std::shared_ptr<QVOptionModel> QVOptionModel::fromKline(const UsOptionVixKlineDataVo& vo)
{
    auto m = std::make_shared<QVOptionModel>();
    m->klineDate = QString::fromStdString(vo.klinedate());
    m->vix = QString::fromStdString(vo.vix());
    m->vix20 = QString::fromStdString(vo.vix20());
    m->vix30 = QString::fromStdString(vo.vix30());
    m->skewIndex = QString::fromStdString(vo.skewindex());
    m->closePrice = QString::fromStdString(vo.closeprice());
    m->timestamp = QString::fromStdString(vo.timestamp());
    return m;
}

std::shared_ptr<QVOptionModel> QVOptionModel::fromMinute(const UsOptionVixMinutesDataVo& vo)
{
    auto m = std::make_shared<QVOptionModel>();
    // The minute's time as "HHmm"; a full date and time is cut to its time.
    QString time = QString::fromStdString(vo.klinedatetime());
    // "2024-03-05 09:31" becomes "0931". A text without a space is kept whole, including any
    // colons.
    if (const qsizetype space = time.lastIndexOf(u' '); space >= 0)
        time = time.mid(space + 1).remove(u':');
    m->klineDate = time;
    m->vix = QString::fromStdString(vo.vix());
    m->vix20 = QString::fromStdString(vo.vix20());
    m->vix30 = QString::fromStdString(vo.vix30());
    m->skewIndex = QString::fromStdString(vo.skewindex());
    m->timestamp = QString::fromStdString(vo.timestamp());
    return m;
}

void QVOptionModel::updateKlineWidth(double* width, double* padding, qint64 level)
{
    static constexpr std::array<std::pair<double, double>, 10> kTable = {
        {{1, 0}, {1, 1}, {3, 1}, {5, 1}, {5, 3}, {9, 3}, {9, 5}, {13, 5}, {23, 5}, {33, 5}}};
    // Levels count from 1 and are clamped before the lookup: 4 gives width 5 and padding 1, 0
    // gives the first pair and 12 the last. Either pointer may be null when only one value is
    // wanted.
    const auto& [w, p] = kTable[size_t(std::clamp<qint64>(level, 1, 10) - 1)];
    if (width)
        *width = w;
    if (padding)
        *padding = p;
}
