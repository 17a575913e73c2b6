/*
 * Keeps a column of indicator panes matching the type list a chart hands in, and turns clicks
 * inside a pane into edits of the entity's list. The flow is a loop: a chart calls sync with the
 * types, each pane gets the stack as delegate, a pane's switch or close comes back here, volCharts
 * is rewritten, and the host is told. These callbacks leave the panes themselves alone, so what is
 * on screen follows at the next sync. Panes are held by weak pointers, so one destroyed elsewhere
 * reads as null.
 */
#include "chart/QVTechIdxPaneStack.h"

#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineCommon.h"

QVTechIdxPaneStack::QVTechIdxPaneStack(QWidget* chart, bool forFsChart,
                                       std::function<std::shared_ptr<KLineChartEntity>()> entity)
    : m_chart(chart), m_forFsChart(forFsChart), m_entity(std::move(entity))
{
}

QVTechIdxPaneStack::~QVTechIdxPaneStack()
{
    // The panes may outlive the stack for a moment (their parent goes later): they must not call it.
    for (const auto& pane : std::as_const(m_panes))
        if (pane)
            pane->setDelegate(nullptr);
}

QList<qint64> QVTechIdxPaneStack::volCharts() const
{
    // Asked anew on each call, so a chart that swaps its entity needs no notice to the stack. A
    // missing getter or a null entity gives an empty list.
    const auto entity = m_entity ? m_entity() : nullptr;
    return entity ? entity->volCharts : QList<qint64>();
}

void QVTechIdxPaneStack::clear()
{
    for (const auto& pane : std::as_const(m_panes))
        if (pane) {
            // deleteLater frees the pane on a later turn of the event loop, so until then it must
            // neither call back nor be seen.
            pane->setDelegate(nullptr);
            pane->hide();
            pane->deleteLater();
        }
    m_panes.clear();
}

void QVTechIdxPaneStack::sync(const QList<qint64>& types, QWidget* parent, const Configure& configure)
{
    // Panes deleted from outside leave the list first.
    m_panes.removeIf([](const QPointer<QVKlineTechIdxView>& p) { return p.isNull(); });
    if (types.isEmpty()) {
        clear();
        return;
    }
    // Surplus panes leave from the bottom, whichever type was dropped: going from three types to
    // two deletes the third pane, and configure then gives the first two their new types.
    while (m_panes.size() > types.size()) {
        QPointer<QVKlineTechIdxView> pane = m_panes.takeLast();
        if (pane) {
            pane->setDelegate(nullptr);
            pane->hide();
            pane->deleteLater();
        }
    }
    for (qsizetype i = 0; i < types.size(); ++i) {
        QVKlineTechIdxView* pane = nullptr;
        if (i < m_panes.size()) {
            pane = m_panes[i];
        } else {
            pane = new QVKlineTechIdxView(parent);
            pane->setDelegate(this);
            pane->show();
            m_panes.append(pane);
        }
        if (pane->parentWidget() != parent)
            pane->setParent(parent);
        if (configure)
            configure(pane, types[i], i);
        // Runs after configure, so the button ends up hidden whatever configure did to it.
        if (m_hideConfigBtn)
            pane->hideConfigButton();
    }
}

void QVTechIdxPaneStack::hideConfigButton()
{
    m_hideConfigBtn = true;
    for (const auto& pane : std::as_const(m_panes))
        if (pane)
            pane->hideConfigButton();
}

void QVTechIdxPaneStack::hoverToRecord(const std::shared_ptr<QVChartRecord>& record)
{
    for (const auto& pane : std::as_const(m_panes))
        if (pane)
            pane->hoverToRecord(record);
}

void QVTechIdxPaneStack::hoverEntered()
{
    for (const auto& pane : std::as_const(m_panes))
        if (pane)
            pane->hoverEntered();
}

void QVTechIdxPaneStack::hoverExited()
{
    for (const auto& pane : std::as_const(m_panes))
        if (pane)
            pane->hoverExited();
}

QList<qint64> QVTechIdxPaneStack::techIdxViewGetAllTypes(QVKlineTechIdxView* pane)
{
    QList<qint64> offered;
    KLineCommon::allValidMainIndexTypes(nullptr, &offered, m_forFsChart);
    const qint64 own = pane ? pane->volChartType() : -1;
    // The types other panes show go; every occurrence of this pane's own type stays.
    QList<qint64> others = volCharts();
    // With 5 and 7 shown, the pane showing 5 is offered 5 but not 7. A null pane has own type -1.
    others.removeAll(own);
    offered.removeIf([&others](qint64 t) { return others.contains(t); });
    return offered;
}

QList<qint64> QVTechIdxPaneStack::techIdxViewGetSelTechTypes(QVKlineTechIdxView*)
{
    return volCharts();
}

void QVTechIdxPaneStack::klineTechIdxViewDidSelectVolType(QVKlineTechIdxView* pane, qint64 type)
{
    if (!pane)
        return;
    // Read before the list changes, because the host gets both the old and the new type.
    const qint64 old = pane->volChartType();
    if (const auto entity = m_entity ? m_entity() : nullptr) {
        QList<qint64> list = entity->volCharts;
        // Two quick changes may have taken the old type out already: the list stays then.
        if (const qsizetype at = list.indexOf(old); at >= 0) {
            list[at] = type;
            entity->volCharts = list;
        }
    }
    if (auto* d = m_delegate.get())
        d->fsKChartSelectPreVolTypeToNewType(m_chart, old, type);
}

void QVTechIdxPaneStack::klineTechIdxViewWillClose(QVKlineTechIdxView* pane)
{
    if (!pane)
        return;
    const qint64 type = pane->volChartType();
    if (const auto entity = m_entity ? m_entity() : nullptr) {
        QList<qint64> list = entity->volCharts;
        // One entry goes, the first of that type; the host is told even when none was found.
        if (const qsizetype at = list.indexOf(type); at >= 0) {
            list.removeAt(at);
            entity->volCharts = list;
        }
    }
    if (auto* d = m_delegate.get())
        d->fsKChartWillCloseVol(m_chart, type);
}

void QVTechIdxPaneStack::klineTechIdxViewDidClickConfig(QVKlineTechIdxView* pane)
{
    if (!pane)
        return;
    if (auto* d = m_delegate.get())
        d->fsKChartDidClickConfigVol(m_chart, pane->volChartType());
}
