/*
 * Copies an answer's status block into the model, turning scalar values into text.
 */
#include "net/http/RequestErrorDataModel.h"
#include "core/common/TextNumber.h"

#include <QJsonValue>
#include <QVariant>

namespace {
} // namespace

void RequestErrorDataModel::setValuesFromRo(const QJsonObject& ro)
{
    const QJsonValue ok = ro.value(u"ok");
    // Accepts true, a non-zero number, "true" or "1"; anything else, such as "TRUE", null or an
    // absent key, gives false.
    m_respOk = ok.isBool() ? ok.toBool() : (ok.isDouble() ? ok.toDouble() != 0 : ok.toString() == u"true" || ok.toString() == u"1");
    m_respCode = qv::jsonScalarText(ro.value(u"respCode"));
    m_respMsg = qv::jsonScalarText(ro.value(u"respMsg"));
    m_result = qv::jsonScalarText(ro.value(u"result"));
}
