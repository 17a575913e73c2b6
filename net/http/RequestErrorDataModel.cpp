#include "RequestErrorDataModel.h"

#include <QJsonValue>
#include <QVariant>

namespace {
QString textOf(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 17);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}
} // namespace

void RequestErrorDataModel::setValuesFromRo(const QJsonObject& ro)
{
    const QJsonValue ok = ro.value(u"ok");
    m_respOk = ok.isBool() ? ok.toBool() : (ok.isDouble() ? ok.toDouble() != 0 : ok.toString() == u"true" || ok.toString() == u"1");
    m_respCode = textOf(ro.value(u"respCode"));
    m_respMsg = textOf(ro.value(u"respMsg"));
    m_result = textOf(ro.value(u"result"));
}
