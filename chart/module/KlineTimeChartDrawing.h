#pragma once

// The drawings of one chart module: the drawing layer on the chart of the current type (made
// when the chart first shows data), the module's drawing button with its palette (one window for
// the module's life, whose tools draw on the chart shown now; its marks clear before the chart
// type or the security changes) and Delete key, and the module's store (chart/model/QVChartDrawStore): drawings loaded when a chart of
// another type or security has data, stored after every placement, move, restyle and deletion
// and when the module goes out of sight, and passed between modules of the same security and
// chart type; read again each time the module comes back into sight. Active while the module's
// drawing support is on. Main thread only.

#include "chart/drawing/QVKDrawTypesView.h"
#include "chart/model/QVChartDrawStore.h"

#include <QObject>
#include <QPointer>

class KlineTimeChartSwitchView;
class QVDrawLayer;
class QVKDrawTypesWin;

class KlineTimeChartDrawing : public QObject, public QVKDrawTypesViewDelegate {
    Q_OBJECT
public:
    explicit KlineTimeChartDrawing(KlineTimeChartSwitchView* module);
    ~KlineTimeChartDrawing() override;

    qv::ChartDrawStore& store() { return *m_store; }
    // The layer of the chart shown now (null before it has data, or on a chart without drawings).
    QVDrawLayer* currentLayer() const;
    // Follows the module's current chart: its layer, the store's view of it, a load when the
    // chart, its type or its security changed (or, with reload, in any case).
    void refresh(bool reload = false);
    // The module goes out of sight (or is being destroyed): the drawings are stored, the edit bar
    // and the palette close.
    void moduleHidden();
    // The module's palette window (null before the drawing button was first used).
    QVKDrawTypesWin* drawTypesWin() const;

    // QVKDrawTypesViewDelegate: a tool adds its drawing to the chart shown now.
    void kDrawTypesDidClick(QVKDrawTypesView* view, const QVSectionIndexPath& indexPath) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVDrawLayer* layerFor(QWidget* chart);
    void togglePalette();
    // The chart type or the security is about to change: the palette's marks clear and the
    // drawings of the chart shown until now are stored.
    void chartWillSwitch();

    QPointer<KlineTimeChartSwitchView> m_module;
    qv::ChartDrawStore* m_store = nullptr;
    QPointer<QWidget> m_loadedChart;
    QString m_loadedCode;
    qint64 m_loadedType = -1;
    QPointer<QVKDrawTypesWin> m_paletteWin;
};
