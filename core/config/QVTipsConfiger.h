#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// The quote-switch tips: for each kind of quote a map {"CN", "HK", "EN"} of texts shown when a
// user switches to, or lacks, that quote. The text of the interface language is taken on the
// first read and kept for the life of the process.
class QVTipsConfiger {
public:
    static inline const QString kTipsKeyMark = QStringLiteral("tipsOfSwitchHQ");

    // Applies one tips key: only keys containing "tipsOfSwitchHQ" with a text value are used; the
    // text is parsed as a JSON object (nothing when it does not parse) and kept under the key.
    void setValueForKey(const QJsonValue& value, const QString& key);

    // The language maps (nothing until set, or when the text did not parse).
    std::optional<QJsonObject> tipsOfSwitchHQ_Futures_HK() const { return m_futuresHK; }
    std::optional<QJsonObject> tipsOfSwitchHQ_Futures_US() const { return m_futuresUS; }
    std::optional<QJsonObject> tipsOfSwitchHQ_Futures_SGP() const { return m_futuresSGP; }
    std::optional<QJsonObject> tipsOfSwitchHQ_Options_US() const { return m_optionsUS; }

    // The tip in the interface language, cached on the first read that finds one; null when none.
    QString tipsSwitchHQFuturesHK() { return cached(m_textFuturesHK, m_futuresHK); }
    QString tipsSwitchHQFuturesUS() { return cached(m_textFuturesUS, m_futuresUS); }
    QString tipsSwitchHQFuturesSGP() { return cached(m_textFuturesSGP, m_futuresSGP); }
    QString tipsSwitchHQOptionUS() { return cached(m_textOptionsUS, m_optionsUS); }

    // "HK" for traditional Chinese, "EN" for English, "CN" otherwise.
    static QString lanKey(qint64 localizedType);

private:
    QString cached(QString& cache, const std::optional<QJsonObject>& map);

    std::optional<QJsonObject> m_futuresHK, m_futuresUS, m_futuresSGP, m_optionsUS;
    QString m_textFuturesHK, m_textFuturesUS, m_textFuturesSGP, m_textOptionsUS;
};
