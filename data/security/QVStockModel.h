#pragma once

#include "data/security/QVSearchStockData.h"
#include "data/security/QVStockModelFields.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <optional>
#include <memory>

// Texts by position, kept in blocks of 16 made on the first write into them: most snapshots hold a
// few dozen of their two hundred texts (one that only names a security holds none), so they keep
// only the blocks those fall in. A text of a block never made reads as an unset (null) text.
template <size_t N>
class QVTextBlocks {
public:
    static constexpr size_t kBlock = 16;

    QVTextBlocks() = default;
    QVTextBlocks(const QVTextBlocks& other) { copyBlocks(other); }
    QVTextBlocks& operator=(const QVTextBlocks& other)
    {
        if (this != &other)
            copyBlocks(other);
        return *this;
    }
    QVTextBlocks(QVTextBlocks&&) noexcept = default;
    QVTextBlocks& operator=(QVTextBlocks&&) noexcept = default;

    const QString& operator[](size_t i) const
    {
        const auto& block = m_blocks[i / kBlock];
        return block ? (*block)[i % kBlock] : unset();
    }
    // The writable text, its block made when missing.
    QString& at(size_t i)
    {
        auto& block = m_blocks[i / kBlock];
        if (!block)
            block = std::make_unique<Block>();
        return (*block)[i % kBlock];
    }
    void set(size_t i, const QString& v)
    {
        // An unset text written into a block never made leaves it unmade: it reads the same.
        if (v.isNull() && !m_blocks[i / kBlock])
            return;
        at(i) = v;
    }

private:
    using Block = std::array<QString, kBlock>;
    static const QString& unset()
    {
        static const QString none;
        return none;
    }
    void copyBlocks(const QVTextBlocks& other)
    {
        for (size_t b = 0; b < m_blocks.size(); ++b)
            m_blocks[b] = other.m_blocks[b] ? std::make_unique<Block>(*other.m_blocks[b]) : nullptr;
    }
    std::array<std::unique_ptr<Block>, (N + kBlock - 1) / kBlock> m_blocks;
};

// The quote snapshot of one security: everything the quote servers say about it at one moment,
// on top of its identity and master row. Every quote value is kept as the text the server sent
// (numbers received as numbers are stored as their decimal text); screens parse them only where
// they compute and format them only for display.
//
// Two ways fill a snapshot: the mapper path (modelSetWithJSON, a JSON object whose members are
// the field names or their aliases) and the key-value path (setValueForKey and
// setValuesForKeysWithDictionary).
class QVStockModel : public QVSearchStockData {
public:
    QVStockModel() = default;

    // A new snapshot of class T holding every field of the source (mapped through its JSON form).
    template <class T = QVStockModel>
    static T modelWithModel(const QVStockModel& source)
    {
        T model;
        model.modelSetWithJSON(source.modelToJSONObject());
        return model;
    }
    template <class T = QVStockModel>
    static T modelWithJSON(const QJsonObject& object)
    {
        T model;
        model.modelSetWithJSON(object);
        return model;
    }

    // Mapper path: sets every field whose key, or first present alias key, the object holds.
    // A "name" of "未知股票" is dropped first, so a known name is never overwritten by it.
    void modelSetWithJSON(const QJsonObject& object);
    QJsonObject modelToJSONObject() const;
    // The alias keys the mapper accepts per field, first present wins.
    static const QList<std::pair<QString, QStringList>>& modelCustomPropertyMapper();
    // The mapper's pre-processing of an input object.
    static QJsonObject modelCustomWillTransformFromDictionary(const QJsonObject& object);
    // The snapshot key of a quote record's field: the quote records spell a few fields in upper
    // case ("PE", "PB", "peTTM", "epsTTM", "payoutRatioTTM", "dividendRatioTTM") where the
    // snapshot's fields are "pe", "pb", "peTtm", "epsTtm", "payoutRatioTtm" and
    // "dividendRatioTtm"; every other name is its own key. Readers that copy a record onto a
    // snapshot by field name pass the names through this.
    static QString keyOfRecordField(const QString& recordField);
    // A record's fields by name (its key-value form) under their snapshot keys.
    static QVariantMap withSnapshotKeys(const QVariantMap& recordFields);

    // Key-value path.
    void setValueForKey(const QVariant& value, const QString& key);
    void setValuesForKeysWithDictionary(const QVariantMap& values);
    void setValueForUndefinedKey(const QVariant& value, const QString& key);
    // Text of a field by its name (an unknown key gives an unset text).
    QString textForKey(const QString& key) const;
    static bool isTextFieldKey(const QString& key);

    // The text fields by position: one field's text is read and written in place by code that
    // updates many texts on every push.
    enum class TextField : size_t {
#define QV_ENUM_TEXT_FIELD(getter, Setter) getter,
        QV_STOCK_MODEL_TEXT_FIELDS(QV_ENUM_TEXT_FIELD)
#undef QV_ENUM_TEXT_FIELD
            Count
    };
    // The text field a key names, for code that reads one key of many models.
    static std::optional<TextField> textFieldOfKey(const QString& key);
    // The writable text marks its field as possibly filled (see hasText).
    QString& textField(TextField field)
    {
        markText(field);
        return m_texts.at(size_t(field));
    }
    const QString& textField(TextField field) const { return m_texts[size_t(field)]; }
    // The field holds a non-empty text. Every write of a text (its setter, the writable
    // textField, the key-value and mapper paths) marks its field, so a field never marked since
    // it was last emptied is answered from the marks alone, without reading the text: code that
    // looks at many fields of thousands of models reads one word per model for the empty ones.
    bool hasText(TextField field) const { return isTextMarked(field) && !m_texts[size_t(field)].isEmpty(); }
    // Empties a field as `if (!text.isEmpty()) text = "";` does (a null text stays null, a filled
    // one reads empty), without reading a field whose mark says it is empty already.
    void clearTextField(TextField field)
    {
        if (!isTextMarked(field))
            return;
        if (!m_texts[size_t(field)].isEmpty())
            m_texts.at(size_t(field)) = QStringLiteral("");
        m_textMarks[size_t(field) / 64] &= ~(quint64(1) << (size_t(field) % 64));
    }

#define QV_DECLARE_TEXT_FIELD(getter, Setter)                                                                          \
    QString getter() const { return m_texts[size_t(TextField::getter)]; }                                           \
    void set##Setter(const QString& v)                                                                              \
    {                                                                                                                  \
        markText(TextField::getter);                                                                                   \
        m_texts.set(size_t(TextField::getter), v);                                                                     \
    }
    QV_STOCK_MODEL_TEXT_FIELDS(QV_DECLARE_TEXT_FIELD)
#undef QV_DECLARE_TEXT_FIELD

    QString status() const { return m_status; }
    void setStatus(const QString& status);
    QString tradeStatusCode() const { return m_tradeStatusCode; }
    void setTradeStatusCode(const QString& code);

    bool isDelayTime() const { return m_isDelayTime; }
    void setIsDelayTime(bool v) { m_isDelayTime = v; }
    bool isSTStock() const { return m_isSTStock; }
    void setIsSTStock(bool v) { m_isSTStock = v; }
    bool isFront20() const { return m_isFront20; }
    void setIsFront20(bool v) { m_isFront20 = v; }
    qint32 flagInOut() const { return m_flagInOut; }
    void setFlagInOut(qint32 v) { m_flagInOut = v; }
    bool isCall() const { return m_isCall; }
    void setIsCall(bool v) { m_isCall = v; }

    using ModelList = QList<std::shared_ptr<QVStockModel>>;
    const ModelList& consList() const { return m_consList; }
    void setConsList(const ModelList& v) { m_consList = v; }
    const ModelList& consListArray() const { return m_consListArray; }
    void setConsListArray(const ModelList& v) { m_consListArray = v; }

    // Derived values.
    QString name() const override;
    QString futuresMainContractName() const;
    void setFuturesMainContractNameWithDate(const QString& month);
    bool canTrade() const;
    bool isStockTradingState() const;
    bool isOld() const;
    QString description() const;

private:
    static const QHash<QString, size_t>& textFieldIndex();
    static const QStringList& textFieldNames();
    // Sets a field named by key from a text; false when the key names no field.
    bool setFieldText(const QString& key, const QString& value);

    void markText(TextField field) { m_textMarks[size_t(field) / 64] |= quint64(1) << (size_t(field) % 64); }
    bool isTextMarked(TextField field) const
    {
        return (m_textMarks[size_t(field) / 64] >> (size_t(field) % 64)) & 1;
    }

    // The members every quote answer writes come first, next to the identity, the texts after them
    // (in blocks, made as they are written): a refresh of thousands of models touches few memory lines.
    // One bit per text field: clear only while the field is empty (null or "").
    std::array<quint64, (size_t(TextField::Count) + 63) / 64> m_textMarks{};
    QString m_status;
    QString m_tradeStatusCode;
    bool m_isDelayTime = false;
    bool m_isSTStock = false;
    bool m_isFront20 = false;
    qint32 m_flagInOut = 0;
    bool m_isCall = false;
    QVTextBlocks<size_t(TextField::Count)> m_texts;
    ModelList m_consList;
    ModelList m_consListArray;
    mutable QString m_futuresMainContractName;
    // The main-contract month the name was last made from; a new table month renames it.
    mutable QString m_futuresTableMonth;
};

// Shared snapshots and identities travel in notification and page dictionaries.
Q_DECLARE_METATYPE(std::shared_ptr<QVStockModel>)
