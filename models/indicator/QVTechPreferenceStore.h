#pragma once

#include "models/indicator/QVTechIndexBaseModel.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

// The indicator settings of the current account: one parameter model per indicator name
// ("MACD", "换手率" ...), kept in the per-account preference "QVTechIndexSettingV1" as one archive.
// The working dictionary is loaded by the first lookup (from the stored archive, else from the
// built-in defaults) and belongs to the account that was current then: the session saves it and
// drops it at logout (setDictTechInfo(nullopt)), so the next account's first lookup loads its own.
// Changes live in memory until saveTechPreferInfo. Lookups hand out the working dictionary's
// objects, which callers change in place; the built-in defaults are only ever handed out as
// copies, so "restore defaults" always brings back the built-in values. Main thread only.
class QVTechPreferenceStore {
public:
    using Model = std::shared_ptr<QVTechIndexBaseModel>;
    using ModelDict = QMap<QString, Model>;
    using DefaultDict = QMap<QString, std::shared_ptr<const QVTechIndexBaseModel>>;

    static QVTechPreferenceStore& shareStore();
    static void resetForTesting();

    // The 29 built-in default models by name, built on the first call (with the colours the
    // colour configuration holds then) and kept for the life of the store. Read only: a caller
    // that puts one in the working dictionary puts in a copy.
    const DefaultDict& configDefaultTechInfo();
    // The indicator code of a name (exact comparison); -1 for any other text.
    static qint64 getTechIndexEnumFromTechIndexName(const QString& name);

    // The current account's model of the name; nothing for "关闭" and names without a model.
    Model getTechPerferenceInfoByModelKey(const QString& name);
    template <class M>
    std::shared_ptr<M> modelForKey(const QString& name)
    {
        return std::dynamic_pointer_cast<M>(getTechPerferenceInfoByModelKey(name));
    }
    // Files the model under the name, only once the working dictionary is loaded and not empty.
    void setTechInfoDictObject(const Model& model, const QString& name);
    // Writes the working dictionary to the account's preference (nothing before the first load).
    void saveTechPreferInfo();

    const std::optional<ModelDict>& dictTechInfo() const { return m_dictTechInfo; }
    void setDictTechInfo(std::optional<ModelDict> dict) { m_dictTechInfo = std::move(dict); }

    // The stored form: a versioned keyed archive of the dictionary, each model under its class
    // name with one entry per field. unarchive answers nothing for data it cannot read (a model
    // of an unknown class or of the wrong form is left out, the rest is kept).
    static QByteArray archive(const ModelDict& dict);
    static std::optional<ModelDict> unarchive(const QByteArray& data);

    QVTechPreferenceStore() = default;

private:
    ModelDict copiesOfDefaults();

    std::optional<ModelDict> m_dictTechInfo;
    std::optional<DefaultDict> m_defaults;
};
