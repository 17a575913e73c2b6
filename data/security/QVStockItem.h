#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

// The identity of one security as every screen passes it around: code, five-digit data type,
// names in three languages, and the market and stock type derived from the data type.
// A plain value-like class: copying an object copies every field. Two items denote the same
// security when their securityCode texts are equal (exact, case included); there is no
// equality operator on purpose.
// An unset text is a null QString; an empty text is an empty, non-null one.
class QVStockItem {
public:
    QVStockItem() = default;
    // Sets code, name and data type through their setters, in that order.
    QVStockItem(const QString& code, const QString& name, const QString& dataType);
    virtual ~QVStockItem() = default;
    QVStockItem(const QVStockItem&) = default;
    QVStockItem& operator=(const QVStockItem&) = default;

    template <class T = QVStockItem>
    static T itemWithCode(const QString& code, const QString& name, const QString& dataType)
    {
        T item;
        item.initWithCode(code, name, dataType);
        return item;
    }
    // Partial copy: code, name and data type (derivations run afresh), then exchange type,
    // sub-type and validity marker.
    template <class T = QVStockItem>
    static T itemWithItem(const QVStockItem& source)
    {
        T item = itemWithCode<T>(source.securityCode(), source.name(), source.dataType());
        item.setExchangeType(source.exchangeType());
        item.setSubType(source.subType());
        item.setIsValid(source.isValid());
        return item;
    }
    // True when the item exists and both its code and its data type are non-empty.
    static bool isEffective(const QVStockItem* item);

    void initWithCode(const QString& code, const QString& name, const QString& dataType);

    // Display name; the quote snapshot overrides it for futures main contracts.
    virtual QString name() const { return m_name; }
    // The name field itself, whatever a subclass shows.
    QString identityName() const { return m_name; }
    void setName(const QString& name);
    qint64 marketType() const { return m_marketType; }
    void setMarketType(qint64 v) { m_marketType = v; }
    qint64 stockType() const { return m_stockType; }
    void setStockType(qint64 v) { m_stockType = v; }
    // A copy (a shared text, so cheap): callers pass it on to code that may replace the item.
    QString securityCode() const { return m_securityCode; }
    void setSecurityCode(const QString& code);
    // Ignores a value that is not a text.
    void setSecurityCode(const QVariant& code);
    void setSecurityCode(const char* code) { setSecurityCode(QString::fromUtf8(code)); }
    QString dataType() const { return m_dataType; }
    void setDataType(const QString& dataType);
    void setDataType(const QVariant& dataType);
    void setDataType(const char* dataType) { setDataType(QString::fromUtf8(dataType)); }
    void setSecurityCodeDataType(const QString& code, const QString& dataType);
    // The code without its market suffix ("00700.HK" -> "00700"), worked out when the code is set:
    // rows of the code table are read by several threads at once, so a read writes nothing.
    QString codeShowed() const { return m_codeShowed; }
    QString cnName() const { return m_cnName; }
    void setCnName(const QString& v) { m_cnName = v; }
    QString enName() const { return m_enName; }
    void setEnName(const QString& v);
    QString ftName() const { return m_ftName; }
    void setFtName(const QString& v) { m_ftName = v; }
    QString isValid() const { return m_isValid; }
    void setIsValid(const QString& v) { m_isValid = v; }
    QString exchangeType() const { return m_exchangeType; }
    void setExchangeType(const QString& v) { m_exchangeType = v; }
    QString subType() const { return m_subType; }
    void setSubType(const QString& v);
    qint64 aBlockType() const { return m_aBlockType; }
    void setABlockType(qint64 v) { m_aBlockType = v; }
    bool isPreIpo() const { return m_isPreIpo; }
    void setIsPreIpo(bool v) { m_isPreIpo = v; }

    // The name in the interface language; also updates name.
    QString localizedName();

    // Keyed archive: exactly "securityCode", "name" and "dataType". Decoding sets them through
    // their setters, so every derived field is computed again; anything unreadable gives nothing.
    QByteArray encodeWithCoder() const;
    template <class T = QVStockItem>
    static std::optional<T> initWithCoder(const QByteArray& archive)
    {
        QString code, name, dataType;
        if (!decodeArchive(archive, &code, &name, &dataType))
            return std::nullopt;
        T item;
        item.setSecurityCode(code);
        item.setName(name);
        item.setDataType(dataType);
        return item;
    }

protected:
    // Sub-type refinement of the stock type from the master row (data types 10000 and 20000).
    void updateStockTypeWithSub();
    static bool decodeArchive(const QByteArray& archive, QString* code, QString* name, QString* dataType);

    // Assignments of the localised-name fallback that bypass setName.
    void assignNameDirectly(const QString& v) { m_name = v; }

private:
    QString m_name;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    QString m_securityCode;
    QString m_dataType;
    QString m_codeShowed;
    QString m_cnName;
    QString m_enName;
    QString m_ftName;
    QString m_isValid;
    QString m_exchangeType;
    QString m_subType;
    qint64 m_aBlockType = 0;
    bool m_isPreIpo = false;
};

Q_DECLARE_METATYPE(std::shared_ptr<QVStockItem>)
