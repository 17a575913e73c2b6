#pragma once

#include "ui/controls/QVSegmentView.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;
class QVUserMemberQueries;
namespace qv::settings {
class ErrorLine;
}

// The quotes page of the settings window, on three tabs: the member's quote levels with the
// "show the declarations again" box, the push redraw frequency, and nine chart switches (six of
// them member preferences on the server). A switch write the server refuses is reported on the
// page and the switch and its local value go back. Made by the settings window and kept with it.
class QVHqSettingVC : public QWidget, public QVSegmentViewDelegate {
    Q_OBJECT
public:
    static inline const QString kFrequencyKey = QStringLiteral("QVSetterOfferFrequencyKey");
    static inline const QString kHqStatementKey = QStringLiteral("QVLoginCheckHqStatementKey");
    static inline const QString kInfominesNotification = QStringLiteral("QVKineInfominesSwitchNoty");

    // One chart switch: its key, default, member preference type (0: local only) and the
    // notification posted when its value changes.
    struct ChartSwitch {
        const char* title;
        QString key;
        bool defaultOn;
        int prefType;
        QString notification;
        QCheckBox* box = nullptr;
        quint64 writeGeneration = 0;
    };
    enum SwitchIndex {
        TradeTag, EntrustTag, Dept, DoubleCoor, UsBfAf, Dividend, Split, Finreport, Repurchase, SwitchCount
    };

    explicit QVHqSettingVC(QWidget* parent = nullptr);
    ~QVHqSettingVC() override;

    int hqSelPageIdx() const { return m_currentSelSegment; }
    void setHqSettingDIdSelectIndex(std::function<void(int)> block) { m_didSelectIndex = std::move(block); }
    // Selects a tab as a click does (indexes outside the tabs are ignored).
    void selectSegWithIdx(int index);
    void segmentControlDidClickEvent(int index);

    void quoteBtnClickEvent(int tag);
    void loginCheckUpHqLimitAction();
    // A click on a chart switch (after the box changed state).
    void switchClicked(int index);
    void initWithPermissionSetting();

    // The permission texts of a Hong Kong level ("LV2", "LV1", else basic) and a US level.
    static QString hkPermissionText(const QString& level);
    static QString usPermissionText(qint64 level);

    QCheckBox* switchBox(int index) const { return m_switches.at(index).box; }
    QRadioButton* frequencyButton(int tag) const;
    QCheckBox* hqStateCheck() const { return m_hqStateCheck; }
    QLabel* hkHqPermission() const { return m_hkHqPermission; }
    QLabel* usHqPermission() const { return m_usHqPermission; }
    QVSegmentView* segmentControl() const { return m_segmentControl; }
    QWidget* quoteView() const { return m_quoteView; }
    QWidget* hqSettingView() const { return m_hqSettingView; }
    QString errorText() const;

    // QVSegmentViewDelegate
    void segmentViewDidSelectIndex(QVSegmentView* view, int index) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildPermissionView(QWidget* parent);
    void buildQuoteView();
    void buildChartView();
    void setupSwitchStates();
    // Stores the value; true when it differs from the previous one (default when absent).
    bool setPreference(const ChartSwitch& s, bool on);

    QList<ChartSwitch> m_switches;
    QVSegmentView* m_segmentControl = nullptr;
    QWidget* m_permissionView = nullptr;
    QWidget* m_quoteView = nullptr;
    QWidget* m_hqSettingView = nullptr;
    QButtonGroup* m_frequencyGroup = nullptr;
    QLabel *m_hkHqPermission = nullptr, *m_usHqPermission = nullptr, *m_usHqPerTit = nullptr;
    QCheckBox* m_hqStateCheck = nullptr;
    qv::settings::ErrorLine* m_error = nullptr;
    int m_currentSelSegment = 0;
    std::function<void(int)> m_didSelectIndex;
    QPointer<QVUserMemberQueries> m_queries;
};
