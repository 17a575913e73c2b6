#pragma once

#include "data/security/QVStockItem.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

class QVCountingAnalysisDelegate;

// STAND-IN: holds the place of an analysis centre page that is not built yet (the CCASS hub and
// the option analysis hub).
// It names the page it stands for, answers every operation the centre sends to that page and
// records each call, so the centre's routing is complete and checkable. Owned by the centre.
class QVAnalyzePageStandIn : public QWidget {
    Q_OBJECT
public:
    QVAnalyzePageStandIn(int analysisType, const QString& pageName, QWidget* parent = nullptr);

    int analysisType() const { return m_analysisType; }
    QString pageName() const { return m_pageName; }
    // Every call received, as "operation(arguments)", oldest first.
    const QStringList& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

    // ---- refresh ticks (one per kind of page)
    void timerReloadEvent();
    void refreshStockNewsIpo(bool refresh);
    void threeSecondEvent();

    // ---- the CCASS hub's operations
    void setCountingDelegate(QVCountingAnalysisDelegate* delegate) { m_delegate = delegate; }
    // The hub's own sub-tab; reports it to its delegate as the hub does.
    void selectModuleWithCountingType(int countingType);
    void jumpToCountingModuleWithCoutingType(int countingType, const QVariantMap& info);
    void selectStockQueryVcWithStockItem(const QVStockItem& stock, const QDate& start, const QDate& end);
    int currentType() const { return m_countingType; }

    // ---- the option analysis hub's operation
    void selectStock(const QVStockItem& stock);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_analysisType;
    QString m_pageName;
    QStringList m_calls;
    QVCountingAnalysisDelegate* m_delegate = nullptr;
    int m_countingType = 0;
};
