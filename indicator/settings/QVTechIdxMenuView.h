#pragma once

#include "indicator/model/QVTechIdxReqHandel.h"
#include "indicator/settings/QVKlineTechIdxSettingModel.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVMultiSelSegmentView.h"

#include <QList>
#include <QPointer>

#include <memory>

class QPushButton;
class QVKlineTechIdxSettingVC;
class QVShortcutKeyWC;
class QVTechIdxMenuView;

// What the selector bar tells its host (the chart module); every method is optional.
class QVTechIdxMenuViewDelegate {
public:
    virtual ~QVTechIdxMenuViewDelegate() = default;
    // A selection was applied; `type` is the last entry of the new list, -1 when it is empty.
    virtual void techIdxMenuDidSelType(QVTechIdxMenuView* menu, qint64 type, bool isMainTech)
    {
        Q_UNUSED(menu); Q_UNUSED(type); Q_UNUSED(isMainTech);
    }
    // The user deselected a segment (-1 for an index outside the list).
    virtual void techIdxMenuDidDeSelType(QVTechIdxMenuView* menu, qint64 type, bool isMainTech)
    {
        Q_UNUSED(menu); Q_UNUSED(type); Q_UNUSED(isMainTech);
    }
    // The selections were reloaded from the preferences.
    virtual void techIdxMenuDidReloadMainTypes(QVTechIdxMenuView* menu, const QList<qint64>& mainTypes,
                                               const QList<qint64>& volTypes)
    {
        Q_UNUSED(menu); Q_UNUSED(mainTypes); Q_UNUSED(volTypes);
    }
    // The chip-distribution toggle changed.
    virtual void techIdxMenuDidSelChip(QVTechIdxMenuView* menu, bool selected) { Q_UNUSED(menu); Q_UNUSED(selected); }
};

// The indicator selector bar under a chart: on K-line charts a multi-select row of main-chart
// indicators, a row of at most three sub-chart indicators, the chip-distribution toggle and the
// settings button that opens the list-order sheet; on the time-sharing chart (type 0) only the
// sub row, offering MACD, KDJ and RSI. Selections are validated against the indicators the user
// enabled, stored per account ("QVKLineMainTechIdxTypes", "QVKLineTechIdxTypes",
// "QVFSTechIdxTypes"), uploaded through the bar's own preference synchroniser and reported to the
// host; selections the service sends back are stored and shown, not sent again. The host (the
// chart module) builds one bar per chart type, places it under the chart (25 high) and owns it.
class QVTechIdxMenuView : public QVBaseView, public QVMultiSegmentViewDelegate, public QVTechIdxReqHandelDelegate {
    Q_OBJECT
public:
    static constexpr int kMaxVolCharts = 3;
    static constexpr int kSettingBtnWidth = 25;
    static constexpr int kChipBtnWidth = 42;
    static constexpr int kSegWidth = 58;
    static constexpr qint64 kSepLineTag = 1936027724; // "sepL"

    QVTechIdxMenuView(qint64 chartType, QVTechIdxMenuViewDelegate* delegate, QWidget* parent = nullptr);
    ~QVTechIdxMenuView() override;

    QVTechIdxMenuViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QVTechIdxMenuViewDelegate* delegate) { m_delegate = delegate; }
    qint64 chartViewType() const { return m_chartViewType; }
    void setChartViewType(qint64 chartType);
    bool isFS() const { return m_chartViewType == 0; }

    const QList<qint64>& mainCharts() const { return m_mainCharts; }
    const QList<qint64>& volCharts() const { return m_volCharts; }
    bool stockChipSelected() const { return m_stockChipSelected; }
    void setStockChipSelected(bool selected);
    void btnStockChipClick();
    bool showStockChipBtn() const { return m_chartViewType >= 2; }

    // Stored selections, the chip state, then the service's saved selection.
    void resetCurrentSelVolCharts();
    // Applies a sub selection (first three valid entries) / a main selection (K-line types only).
    void selectVolTechIdxType(const QList<qint64>& types);
    void selectMainTechIdxTypes(const QList<qint64>& types);
    // Toggles one indicator (a segment click, a keyboard search pick).
    void seletMoreTechIdxType(qint64 type);
    // Opens the indicator settings window on the type.
    void showConfigWithType(qint64 type);
    // Opens the list-order sheet.
    void techIdxSettingBtnClick();
    // Applies a list order from the sheet.
    void saveTechIdxMenuWithArr(const QList<QVKlineTechIdxSettingModel>& models);

    const QList<qint64>& validMainTechIdxTypes();
    const QList<qint64>& validVolTechIdxTypes();
    QList<qint64> validatedVolTypes(const QList<qint64>& types, bool forMain);
    qsizetype menuIndexOfVolType(qint64 type, bool inMain);
    qint64 volTypeWithMenuIndex(qsizetype index, bool inMain);

    QVMultiSelSegmentView* mainIdxMenu() const { return m_mainIdxMenu; }
    QVMultiSelSegmentView* techIdxMenu() const { return m_techIdxMenu; }
    QPushButton* btnStockChip() const { return m_btnStockChip; }
    QPushButton* btnTechIdxSetting() const { return m_btnTechIdxSetting; }
    QVBaseView* techIdxBtmLine() const { return m_techIdxBtmLine; }
    QVShortcutKeyWC* techIdxSettingWindow() const { return m_techIdxSettingWindow.get(); }
    QVKlineTechIdxSettingVC* techIdxSettingVC() const { return m_techIdxSettingVC; }
    QVTechIdxReqHandel* reqHandel();

    // Segment and synchroniser callbacks.
    void multiSegViewDidSelectedIndex(QVMultiSelSegmentView* view, int index) override;
    void multiSegViewDidDeselectedIndex(QVMultiSelSegmentView* view, int index) override;
    void reqHandelDidRecvKlineSelectedTechIdx(QVTechIdxReqHandel* handel, const QList<qint64>& mainTypes,
                                              const QList<qint64>& volTypes) override;
    void reqHandelDidRecvFSSelectedTechIdx(QVTechIdxReqHandel* handel, const QList<qint64>& volTypes) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void resetValidIdxTypes();
    void resetLocalCurentSelVolCharts();
    void setUpTechIdxView();
    void layoutUI();
    void updateTechIdxMenuSelectState(bool save, bool syncToNet, bool forMainTech);
    void recolourChip();
    QVMultiSelSegmentView* makeRow(const QList<qint64>& types);
    static QList<qint64> storedTypes(const QString& key);
    static void storeTypes(const QList<qint64>& types, const QString& key);

    QSize m_currentSize{-1, -1};
    qint64 m_chartViewType = 0;
    qv::WeakDelegate<QVTechIdxMenuViewDelegate> m_delegate;
    bool m_stockChipSelected = false;
    QList<qint64> m_mainCharts;
    QList<qint64> m_volCharts;
    std::optional<QList<qint64>> m_validMainTechIdxTypes;
    std::optional<QList<qint64>> m_validVolTechIdxTypes;
    QVBaseView* m_techIdxBtmLine = nullptr;
    QVMultiSelSegmentView* m_mainIdxMenu = nullptr;
    QVMultiSelSegmentView* m_techIdxMenu = nullptr;
    QPushButton* m_btnTechIdxSetting = nullptr;
    QPushButton* m_btnStockChip = nullptr;
    std::unique_ptr<QVShortcutKeyWC> m_techIdxSettingWindow;
    QPointer<QVKlineTechIdxSettingVC> m_techIdxSettingVC;
    std::unique_ptr<QVTechIdxReqHandel> m_reqHandel;
};
