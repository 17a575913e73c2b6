#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

// One entry of the indicator list order: the type, its localised name and whether the selector
// bars offer it.
struct QVKlineTechIdxSettingModel {
    bool isSelected = true;
    QString name;
    qint64 type = 0;

    // The saved list "QVKLineTechIdxCurrentTypes" as entries (the default list when the saved one
    // is not a non-empty list of as many entries as the default list with a pair first); pairs
    // without a last element are skipped.
    static QList<QVKlineTechIdxSettingModel> savedList();
    // The list as it is stored: [type, enabled] pairs in order.
    static QVariantList pairsOf(const QList<QVKlineTechIdxSettingModel>& models);
};
