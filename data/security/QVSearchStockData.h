#pragma once

#include "data/security/QVStockItem.h"

// A security identity with the search fields of one row of the security master: pinyin,
// initials, secondary names and search weight. The code table holds one per security.
class QVSearchStockData : public QVStockItem {
public:
    QVSearchStockData() = default;

    // A copy of a master row: identity and search fields through their setters, then the
    // localised name, then searchType and type (weight, search text and validity stay unset).
    template <class T = QVSearchStockData>
    static T initSearchStockData(const QVSearchStockData& row)
    {
        T entry;
        entry.copyMasterRow(row);
        return entry;
    }
    // An entry that is not a master row (a function or board shortcut): code, data type, and the
    // given name in every name field.
    template <class T = QVSearchStockData>
    static T initSearchStockDataWithName(const QString& name, const QString& code, const QString& dataType)
    {
        T entry;
        entry.fillWithName(name, code, dataType);
        return entry;
    }

    qint64 searchType() const { return m_searchType; }
    void setSearchType(qint64 v) { m_searchType = v; }
    qint64 type() const { return m_type; }
    void setType(qint64 v) { m_type = v; }
    QString cnSpell() const { return m_cnSpell; }
    void setCnSpell(const QString& v) { m_cnSpell = v.isNull() ? QString() : v.toUpper(); }
    QString cnSpellAbbr() const { return m_cnSpellAbbr; }
    void setCnSpellAbbr(const QString& v) { m_cnSpellAbbr = v.isNull() ? QString() : v.toUpper(); }
    QString secName() const { return m_secName; }
    void setSecName(const QString& v) { m_secName = v; }
    QString other0() const { return m_other0; }
    void setOther0(const QString& v) { m_other0 = v; }
    QString searchWeight() const { return m_searchWeight; }
    void setSearchWeight(const QString& v) { m_searchWeight = v; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& v) { m_searchText = v; }

protected:
    void copyMasterRow(const QVSearchStockData& row);
    void fillWithName(const QString& name, const QString& code, const QString& dataType);

private:
    qint64 m_searchType = -1;
    qint64 m_type = 0;
    QString m_cnSpell;
    QString m_cnSpellAbbr;
    QString m_secName;
    QString m_other0;
    QString m_searchWeight;
    QString m_searchText;
};
