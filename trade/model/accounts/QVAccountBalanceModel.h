#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// One display row of the account summary: a localised title, the value text shown beside it,
// the row kind (0 to 19), and the font size (points) and colour of the value.
class QVAccountBalanceModel {
public:
    QVAccountBalanceModel() = default;
    QVAccountBalanceModel(const QString& title, const QString& detailInfo, uint fundInfoType, double fontSize,
                          const QColor& textColor)
        : m_title(title), m_detailInfo(detailInfo), m_fundInfoType(fundInfoType), m_fontSize(fontSize),
          m_textColor(textColor)
    {
    }

    QString title() const { return m_title; }
    void setTitle(const QString& value) { m_title = value; }
    QString detailInfo() const { return m_detailInfo; }
    void setDetailInfo(const QString& value) { m_detailInfo = value; }
    uint fundInfoType() const { return m_fundInfoType; }
    void setFundInfoType(uint value) { m_fundInfoType = value; }
    double fontSize() const { return m_fontSize; }
    void setFontSize(double value) { m_fontSize = value; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& value) { m_textColor = value; }

    // Plain setting by field name; a key that names no field, or a value the field cannot take,
    // changes nothing.
    void setValueForKey(const QVariant& value, const QString& key);
    void setValuesForKeysWithDictionary(const QVariantMap& values);
    QVariantMap dictionaryValue() const;

    bool operator==(const QVAccountBalanceModel&) const = default;

private:
    QString m_title;
    QString m_detailInfo;
    uint m_fundInfoType = 0;
    double m_fontSize = 0.0;
    QColor m_textColor;
};
