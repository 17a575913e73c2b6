#pragma once

// The indicator panes a chart stacks under its main area, shared by the K-line and the
// time-sharing chart: one QVKlineTechIdxView per entry of the entity's volCharts (the first entry
// is the top pane), created on demand, reused by position and removed with their entry. The stack
// answers the panes' questions (the types a pane's menu offers, the types shown) and turns their
// switch, close and settings clicks into a new volCharts list and a call to the chart's host
// (QVFsKlineTechIdxDelegate, with the chart as first argument). It draws nothing itself.

#include "chart/QVTimeChartProtocol.h"
#include "indicator/panes/QVKlineTechIdxView.h"
#include "ui/common/WeakDelegate.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class KLineChartEntity;

class QVTechIdxPaneStack final : public KLineTechIdxProtocol {
public:
    // chart: the view reported to the host; forFsChart: the menu offers the time-sharing types.
    // The entity is read through `entity` whenever needed.
    QVTechIdxPaneStack(QWidget* chart, bool forFsChart, std::function<std::shared_ptr<KLineChartEntity>()> entity);
    ~QVTechIdxPaneStack() override;

    void setDelegate(QVFsKlineTechIdxDelegate* delegate) { m_delegate.set(delegate); }
    QVFsKlineTechIdxDelegate* delegate() const { return m_delegate.get(); }

    // Brings the panes in line with `types`: the surplus panes go, a missing one is made (the stack
    // its delegate, `parent` its parent) and each pane, new or reused, is handed to `configure`
    // with its type and position.
    using Configure = std::function<void(QVKlineTechIdxView* pane, qint64 type, qsizetype index)>;
    void sync(const QList<qint64>& types, QWidget* parent, const Configure& configure);
    // Every pane goes.
    void clear();
    const QList<QPointer<QVKlineTechIdxView>>& panes() const { return m_panes; }

    // Every pane's settings button hides, for good (panes made later too).
    void hideConfigButton();
    bool hideConfigBtn() const { return m_hideConfigBtn; }

    // The crosshair, handed on to every pane.
    void hoverToRecord(const std::shared_ptr<QVChartRecord>& record);
    void hoverEntered();
    void hoverExited();

    // ---- KLineTechIdxProtocol ----
    QList<qint64> techIdxViewGetAllTypes(QVKlineTechIdxView* pane) override;
    QList<qint64> techIdxViewGetSelTechTypes(QVKlineTechIdxView* pane) override;
    void klineTechIdxViewDidSelectVolType(QVKlineTechIdxView* pane, qint64 type) override;
    void klineTechIdxViewWillClose(QVKlineTechIdxView* pane) override;
    void klineTechIdxViewDidClickConfig(QVKlineTechIdxView* pane) override;

private:
    QList<qint64> volCharts() const;

    QPointer<QWidget> m_chart;
    bool m_forFsChart = false;
    std::function<std::shared_ptr<KLineChartEntity>()> m_entity;
    qv::WeakDelegate<QVFsKlineTechIdxDelegate> m_delegate;
    QList<QPointer<QVKlineTechIdxView>> m_panes;
    bool m_hideConfigBtn = false;
};
