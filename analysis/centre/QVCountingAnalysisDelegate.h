#pragma once

#include <QString>
#include <QVariant>

// What the CCASS analysis hub tells the page that holds it: its own sub-tab changed, so the
// holder reports the new place to the main window. The analysis centre implements it.
class QVCountingAnalysisDelegate {
public:
    virtual ~QVCountingAnalysisDelegate() = default;
    virtual void saveDataWithAnalysisType(int type, const QString& subType, const QVariant& extraInfo) = 0;
};
