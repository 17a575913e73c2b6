#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

class QVTechIndexBaseModel;

// The rows of an indicator's parameter page: which rows the page shows for each indicator type,
// what each row edits, the bounds of every period field, and the one way the page reads and
// writes the indicator's parameter model (by value key and row index; the page never names a
// model field itself). QVTechConfigView (indicator/settings) shows them.
//
// A row descriptor is a map of exactly "paramNam" (name column key, "" for none), "periodState"
// (bool: a period field), "lineNam" (line check box title key, "" for none) and "colorState"
// (bool: a colour well). Value keys: "PeriodValue" (qlonglong), "LineState" (bool), "ColorValue"
// (QColor), "ParNamValue" (bool, BBI's name switches), and the read-only "MaxPeriod" and
// "MinPeriod" (qlonglong).
class QVTechConfigRows {
public:
    QVTechConfigRows() = delete;

    static inline const QString kPeriodValue = QStringLiteral("PeriodValue");
    static inline const QString kLineState = QStringLiteral("LineState");
    static inline const QString kColorValue = QStringLiteral("ColorValue");
    static inline const QString kParNamValue = QStringLiteral("ParNamValue");
    static inline const QString kMaxPeriod = QStringLiteral("MaxPeriod");
    static inline const QString kMinPeriod = QStringLiteral("MinPeriod");

    // The row descriptors of a type, built anew on each call; the chip distribution (9000) has
    // one empty descriptor; nothing for a type without rows.
    static std::optional<QVariantList> _arrUIParam(qint64 techType);
    // The value of a row, or an invalid QVariant when the row has no such value (also for rows
    // past the end, types without rows and a null model).
    static QVariant valueFromSaveModel(qint64 techType, const QVTechIndexBaseModel* saveModel, const QString& key,
                                       int row);
    // Writes one field of the model; nothing for the bound keys, keys the row lacks, rows past the
    // end, or a value of the wrong kind (a period needs a number, a switch a number or boolean,
    // a colour a QColor).
    static void setValueToSaveModel(qint64 techType, QVTechIndexBaseModel* saveModel, const QVariant& value,
                                    const QString& key, int row);
};
