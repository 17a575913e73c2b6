#pragma once

#include <QJsonObject>
#include <QString>

// One CMS tip position: a text, a short label and a link, each in simplified Chinese,
// traditional Chinese and English.
class QVHandoutsItem {
public:
    QVHandoutsItem() = default;
    // Filled from one element of the tip-position answer by member name; other members are ignored.
    static QVHandoutsItem fromJson(const QJsonObject& object);

    QString redirectUrl() const { return m_redirectUrl; }
    QString redirectUrlTc() const { return m_redirectUrlTc; }
    QString redirectUrlEn() const { return m_redirectUrlEn; }
    QString content() const { return m_content; }
    QString contentTc() const { return m_contentTc; }
    QString contentEn() const { return m_contentEn; }
    QString position() const { return m_position; }
    QString positionTc() const { return m_positionTc; }
    QString positionEn() const { return m_positionEn; }
    void setRedirectUrl(const QString& v) { m_redirectUrl = v; }
    void setRedirectUrlTc(const QString& v) { m_redirectUrlTc = v; }
    void setRedirectUrlEn(const QString& v) { m_redirectUrlEn = v; }
    void setContent(const QString& v) { m_content = v; }
    void setContentTc(const QString& v) { m_contentTc = v; }
    void setContentEn(const QString& v) { m_contentEn = v; }
    void setPosition(const QString& v) { m_position = v; }
    void setPositionTc(const QString& v) { m_positionTc = v; }
    void setPositionEn(const QString& v) { m_positionEn = v; }

    // The value for the interface language (0 simplified, 1 traditional, 2 English; any other
    // language gives the empty text); an empty value falls back to the simplified one.
    QString currentRedirectUrl() const { return current(m_redirectUrl, m_redirectUrlTc, m_redirectUrlEn); }
    QString currentContent() const { return current(m_content, m_contentTc, m_contentEn); }
    QString currentPosition() const { return current(m_position, m_positionTc, m_positionEn); }

    static QString currentValue(qint64 localizedType, const QString& cn, const QString& tc, const QString& en);

private:
    QString current(const QString& cn, const QString& tc, const QString& en) const;

    QString m_redirectUrl, m_redirectUrlTc, m_redirectUrlEn;
    QString m_content, m_contentTc, m_contentEn;
    QString m_position, m_positionTc, m_positionEn;
};
