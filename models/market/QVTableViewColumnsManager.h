#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The columns of the stock lists: a catalogue of every column (identifier, title in the interface
// language of the moment the manager was made, default width, optional alignment), the default
// column set of each columns type, and the user's arrangement of a type (order and widths) kept in
// the account's preferences. An arrangement is used only while it holds exactly the columns of
// the type's default set. Every save is announced with "kUpdateColumnsNotify" (object: the
// manager) so that other lists of the same type follow. Each list screen owns one manager.
// Main thread only.
class QVTableViewColumnsManager : public QObject {
    Q_OBJECT
public:
    using Column = QVariantMap;
    using Columns = QList<Column>;

    static inline const QString kUpdateColumnsNotify = QStringLiteral("kUpdateColumnsNotify");
    static inline const QString kColumnsInfoKey = QStringLiteral("QVMarketTableColumnsInfoKey");
    // Record fields.
    static inline const QString kIdentifier = QStringLiteral("identifier");
    static inline const QString kTitleKey = QStringLiteral("titleKey");
    static inline const QString kCurrentWidth = QStringLiteral("currentWidth");
    static inline const QString kAligmentKey = QStringLiteral("aligmentKey");
    static inline const QString kColumnTagKey = QStringLiteral("columnTagKey");
    // Alignment values.
    static inline const QString kAlignRight = QStringLiteral("right");
    static inline const QString kAlignCenter = QStringLiteral("center");

    explicit QVTableViewColumnsManager(QObject* parent = nullptr);
    ~QVTableViewColumnsManager() override;

    quint64 columnsType() const { return m_columnsType; }
    void setColumnsType(quint64 type) { m_columnsType = type; }
    QHash<QString, Column>& columnInfoMap() { return m_columnInfoMap; }
    void setColumnInfoMap(const QHash<QString, Column>& map) { m_columnInfoMap = map; }
    // Catalogue identifiers in catalogue order.
    const QStringList& catalogueOrder() const { return m_order; }

    Columns getColumns() const { return getColumnsWithColumnsType(m_columnsType); }
    Columns getColumnsWithColumnsType(quint64 type) const;
    Columns getDefaultColumnsWithColumnType(quint64 type) const;
    static QString getPreferenceKeyWithColumnType(quint64 type);
    // The catalogue's width of a column (0 for an identifier it does not know).
    static int defaultWidthOf(const QString& identifier);
    static QVariant getPreferInfoWithType(quint64 type);
    // Whether an array's identifiers differ from the default set of a type (count, or a default
    // identifier it lacks).
    bool judgeDefaultColumnsChangedWithPreferColumns(const QVariantList& columns, quint64 type) const;
    void saveTableColumnsPreferenceWithColumns(const QVariantList& columns);
    void saveTableColumnsPreferenceWithColumns(const QVariantList& columns, quint64 type);

    // The default sets.
    Columns defaultColumns() const;
    Columns defaultOptionalColumns() const;
    Columns defaultAllIndexColumns() const;
    Columns defaultRelatedETFColumns() const;
    Columns defaultHKFinancingColumns() const;
    Columns defaultUSOnlyFinancingColumns() const { return defaultHKFinancingColumns(); }
    Columns defaultUSFinancingColumns() const;
    Columns defaultUSSecuritiesLoanColumns() const;
    Columns defaultUSOverNightTradingColumns() const;
    Columns defaultUSFuturesColumns() const;
    Columns defaultHKFuturesColumns() const;
    Columns defaultAHColumns() const;
    Columns defaultADRColumns() const;
    Columns defaultWarrantColumns() const;
    Columns defaultPickerColumnInfoes() const;
    Columns usOptionOptionColumnInfoes() const;
    Columns usOptionOptionTColumnInfoes() const;
    Columns defaultNewStockAnalyzerColumnInfoes() const;

    static QVariantList toVariantList(const Columns& columns);

private:
    void loadColumnInfoes();
    Columns columnsOf(const QStringList& identifiers) const;
    // The ordinary set with identifiers inserted from index 3 on.
    Columns ordinaryWith(const QStringList& inserted) const;

    quint64 m_columnsType = 0;
    QHash<QString, Column> m_columnInfoMap;
    QStringList m_order;
};
