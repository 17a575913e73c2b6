#pragma once

#include <QJsonObject>
#include <QString>

// The status block "ro" of an answer: {"ok": bool, "respCode": text, "respMsg": text, "result": text}.
// Other keys are ignored.
class RequestErrorDataModel {
public:
    RequestErrorDataModel() = default;
    explicit RequestErrorDataModel(const QJsonObject& ro) { setValuesFromRo(ro); }

    // Replaces every value with those of the block (absent keys become empty / false).
    void setValuesFromRo(const QJsonObject& ro);

    bool respOk() const { return m_respOk; }
    void setRespOk(bool ok) { m_respOk = ok; }
    QString respCode() const { return m_respCode; }
    void setRespCode(const QString& code) { m_respCode = code; }
    QString respMsg() const { return m_respMsg; }
    void setRespMsg(const QString& msg) { m_respMsg = msg; }
    QString result() const { return m_result; }
    void setResult(const QString& result) { m_result = result; }

private:
    bool m_respOk = false;
    QString m_respCode;
    QString m_respMsg;
    QString m_result;
};
