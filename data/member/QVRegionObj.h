#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

// One country or region of the login window's dialling-code list. Every field is text; values
// the server sends as numbers are kept in their decimal text form.
class QVRegionObj {
public:
    // The sixteen built-in regions, China first and the United Kingdom last.
    static QList<QVRegionObj> defaultRegionObjes();
    // A region from a server object ("alpha3Code", "commonStatus", "nameCn", "nameTc", "nameEn",
    // "telCode", "telCodeZf"). The English name comes from "nameEn"; a member that is absent
    // leaves its field null.
    static QVRegionObj regionWithDictionary(const QJsonObject& object);
    // The regions of a region-list answer's "data"."allCountry" (non-objects skipped).
    static QList<QVRegionObj> regionsFromAnswer(const QJsonObject& answer);

    // The menu title: "+0" and the code for one-digit codes, "+" and the code otherwise.
    QString menuTitle() const;
    // The subtitle for an interface language (0 simplified Chinese, 1 traditional, 2 English):
    // the traditional or English name, each falling back to the simplified one when absent.
    QString subtitle(int language) const;

#define QV_REGION_FIELD(name, Setter)                                                                                  \
    QString name() const { return m_##name; }                                                                          \
    void Setter(const QString& value) { m_##name = value; }
    QV_REGION_FIELD(alpha3Code, setAlpha3Code)
    QV_REGION_FIELD(commonStatus, setCommonStatus)
    QV_REGION_FIELD(name, setName)
    QV_REGION_FIELD(nameCn, setNameCn)
    QV_REGION_FIELD(nameTc, setNameTc)
    QV_REGION_FIELD(telCode, setTelCode)
    QV_REGION_FIELD(telCodeZf, setTelCodeZf)
#undef QV_REGION_FIELD

private:
    QString m_alpha3Code, m_commonStatus, m_name, m_nameCn, m_nameTc, m_telCode, m_telCodeZf;
};
