#pragma once

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

// One threshold of a tracking condition. Assigning the sub-code fills the titles, the bound and
// the flags of that sub-code; the typed value stays.
class QVTrackingConditionModel {
public:
    QString subCode() const { return m_subCode; }
    void setSubCode(const QString& subCode);

    std::optional<QString> valueStr;  // the threshold as typed, without sign
    QString leftTitle;
    QString rightTitle;
    std::optional<QString> extremumAbsStr; // bound of the magnitude (minimum, or maximum with isMaxAbs)
    bool isMaxAbs = false;
    bool isMinus = false;
    bool isMoreThan = false;
    bool needShowSymbol = false;

    // The default threshold: "50" for 11 and 21, else the bound (none for 50, 60, 70).
    std::optional<QString> defaultValue() const;
    // The threshold a request carries: the typed value, else the bound, signed when a sign
    // belongs to it; none for 50, 60 and 70 and for an empty threshold.
    std::optional<QString> requestValue() const;
    // Whether a measured value passes this threshold (the typed value, negated when isMinus).
    bool holds(double value) const;

private:
    QString m_subCode;
};

// One condition (kind of event) "1" to "18".
class QVTrackingModel {
public:
    QString code;
    QString name;
    bool isSelect = false;
    // Absent for the conditions without thresholds.
    std::optional<QList<std::shared_ptr<QVTrackingConditionModel>>> subList;
};

// One section of conditions, as the settings window shows it.
class QVTrackingSectionModel {
public:
    QString sectionName;
    QList<std::shared_ptr<QVTrackingModel>> sectionArray;
    bool isSelectAll = false;
};

using QVTrackingSections = QList<std::shared_ptr<QVTrackingSectionModel>>;
using QVTrackingEnabledSet = QHash<QString, std::shared_ptr<QVTrackingModel>>;

// The tracking card's condition configuration: the built-in catalogue, the conversion between
// a configuration and its stored JSON text, and the forms the event list derives from it (the
// enabled conditions and the per-threshold request values). The card keeps one and forwards
// the configuration in force to its tabs and lists.
class QVSmarMaketTrackingSettings {
public:
    // The built-in catalogue: two section dictionaries ("setionId", "name", "status", "list").
    const QJsonArray& settingInfoes();
    // A new configuration from section dictionaries (parsed stored text or the catalogue).
    QVTrackingSections convertJsonToModelArrayWithJson(const QJsonArray& sections);
    // The configuration in force as stored text (compact JSON); "[]" for none.
    QString getLocationSettingJsonStr() const;
    static QString jsonTextOf(const QVTrackingSections& sections);
    // Loads the configuration from the card's saved dictionary ("settingInfo"): the stored text
    // when it parses as a list, else the built-in configuration.
    void setupSettingData(const QVariant& savedInfo);

    const QVTrackingSections& locSettingConfigs() const { return m_configs; }
    void setLocSettingConfigs(const QVTrackingSections& configs) { m_configs = configs; }

    // Every enabled condition by code (the sections' select-all state is not consulted).
    static QVTrackingEnabledSet enabledSet(const QVTrackingSections& sections);
    // Sub-code -> threshold text of every threshold of the enabled conditions.
    static QMap<QString, QString> requestValues(const QVTrackingEnabledSet& enabled);

private:
    QJsonArray m_catalogue;
    QVTrackingSections m_configs;
};
