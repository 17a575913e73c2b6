#pragma once

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

// The parameter model of one indicator: periods and reference values, one switch and one colour
// per line it can draw, and three common fields (display name, help text key, shown flag). Every
// indicator has its own subclass (QVTechIndexModels.h); the chip distribution uses this base as
// it stands. Models compute nothing. The settings store (QVTechPreferenceStore) keeps one per
// indicator for the current account and hands the same object to every caller, who may change
// it in place; models are used from the main thread only.
//
// Every field is also reachable by its name (integers as qlonglong, switches as bool, colours as
// QColor) through the model's fixed field table; a name the model lacks reads nothing and writes
// nothing. A colour may be absent (an invalid QColor).
class QVTechIndexBaseModel {
public:
    enum class FieldKind { Integer, Switch, Colour };
    // One entry of a model's field table, pointing into the model.
    struct FieldSlot {
        QLatin1StringView name;
        FieldKind kind = FieldKind::Integer;
        qint64* integer = nullptr;
        bool* flag = nullptr;
        QColor* colour = nullptr;

        FieldSlot(QLatin1StringView n, qint64* p) : name(n), kind(FieldKind::Integer), integer(p) {}
        FieldSlot(QLatin1StringView n, bool* p) : name(n), kind(FieldKind::Switch), flag(p) {}
        FieldSlot(QLatin1StringView n, QColor* p) : name(n), kind(FieldKind::Colour), colour(p) {}
    };

    QVTechIndexBaseModel() = default;
    QVTechIndexBaseModel(const QVTechIndexBaseModel&) = default;
    QVTechIndexBaseModel& operator=(const QVTechIndexBaseModel&) = delete;
    virtual ~QVTechIndexBaseModel() = default;

    // A base model with an empty name and help text, shown.
    static std::shared_ptr<QVTechIndexBaseModel> defaultTechIdxModel();

    const QString& indexName() const { return m_indexName; }
    void setIndexName(const QString& v) { m_indexName = v; }
    // The key of the localised help text (its simplified-Chinese wording).
    const QString& info() const { return m_info; }
    void setInfo(const QString& v) { m_info = v; }
    bool showTechIdx() const { return m_showTechIdx; }
    void setShowTechIdx(bool v) { m_showTechIdx = v; }

    // The class name a model is archived under ("QVTechIndexMACDModel").
    virtual QString className() const { return QStringLiteral("QVTechIndexBaseModel"); }
    // An independent model of the same class with the same field values.
    virtual std::shared_ptr<QVTechIndexBaseModel> copy() const { return std::make_shared<QVTechIndexBaseModel>(*this); }

    // By-name access, base fields ("indexName", "info", "showTechIdx") included.
    QVariant valueForKey(const QString& name) const;
    void setValueForKey(const QVariant& value, const QString& name);
    // The model's own fields in declaration order (the base fields are not in it).
    QList<FieldSlot> fieldSlots() { return ownFields(); }
    QStringList fieldNames() const;

    // The model as the keyed entries of an archive, and a new model of the named class read back
    // from them (nothing for an unknown class). Missing entries leave a field 0, off or absent.
    QJsonObject encodeEntries() const;
    static std::shared_ptr<QVTechIndexBaseModel> decode(const QString& className, const QJsonObject& entries);
    // A blank model of the named class (every field 0, off or absent, shown); nothing for an
    // unknown class.
    static std::shared_ptr<QVTechIndexBaseModel> makeBlank(const QString& className);

protected:
    virtual QList<FieldSlot> ownFields() { return {}; }
    // Values a model derives on reading (the RSI reference lines read 80 and 20 when 0).
    virtual void normaliseBeforeRead() const {}
    // What a model does after its entries were read (SYL, SJL, SXL fall back to their defaults
    // when the archive predates the industry line).
    virtual void afterDecode(const QJsonObject& entries) { Q_UNUSED(entries); }

private:
    QList<FieldSlot> constFields() const { return const_cast<QVTechIndexBaseModel*>(this)->ownFields(); }

    QString m_indexName;
    QString m_info;
    bool m_showTechIdx = true;
};

// Field declarations of the model classes: a getter named as the field, a setter "set" + the
// field name with a capital first letter, and the storage the field table points at.
#define QV_TECH_INT(name, Setter)                                                                                      \
public:                                                                                                                \
    qint64 name() const { return m_##name; }                                                                           \
    void set##Setter(qint64 v) { m_##name = v; }                                                                       \
                                                                                                                       \
private:                                                                                                               \
    qint64 m_##name = 0;

#define QV_TECH_SWITCH(name, Setter)                                                                                   \
public:                                                                                                                \
    bool name() const { return m_##name; }                                                                             \
    void set##Setter(bool v) { m_##name = v; }                                                                         \
                                                                                                                       \
private:                                                                                                               \
    bool m_##name = false;

#define QV_TECH_COLOUR(name, Setter)                                                                                   \
public:                                                                                                                \
    const QColor& name() const { return m_##name; }                                                                    \
    void set##Setter(const QColor& v) { m_##name = v; }                                                                \
                                                                                                                       \
private:                                                                                                               \
    QColor m_##name;

#define QV_TECH_SLOT(name) FieldSlot(QLatin1StringView(#name), &m_##name)
