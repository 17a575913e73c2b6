#pragma once

#include "ui/controls/QVSegmentView.h"

#include <QVariantMap>
#include <QWidget>

#include <functional>

class PBResponse;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QStackedWidget;
class QVTipsButton;
namespace qv {
class SettingsSocketClient;
}

// The alerts page of the settings window: how a stock alert reaches the member (pop-up, sound,
// phone push: the alert service's switches, requests 110 and 109), the trade and derivatives
// reminders, the holdings-transfer tips and the order-filled sound (member preferences, requests
// 84 and 83). Most values are mirrored in the per-account store, where the main window and the
// status bar read them. The settings window makes the page once and keeps it; the page reads
// everything again each time it is shown and sends each change at once.
class QVWarningSettingVC : public QWidget, public QVSegmentViewDelegate {
    Q_OBJECT
public:
    static constexpr int kUserWarningSettingRequest = 110;
    static constexpr int kUserWarningSettingSet = 109;
    static constexpr int kPrefSet = 83;
    static constexpr int kPrefGet = 84;
    // Member preference types.
    static constexpr int kOrderFilledPref = 8;
    static constexpr int kCondOrderPref = 48;
    static constexpr int kShuCangMailPref = 34;
    static constexpr int kShuCangPopPref = 35;
    static constexpr int kTradeFinishedSoundPref = 58;
    static constexpr int kCardDuePref = 71;
    static constexpr int kOptionDuePref = 72;
    static constexpr int kBearCowPref = 73;

    static inline const QString kWarningTypeKey = QStringLiteral("QVSetterWarningTypeKey");
    static inline const QString kOrderPushStateKey = QStringLiteral("orderPushStateKey");
    static inline const QString kCondOrderPushStateKey = QStringLiteral("condOrderPushStateKey");
    static inline const QString kShuCangPopKey = QStringLiteral("shucangLocalPopWindowTipsKey");
    static inline const QString kTradeFinishSoundKey = QStringLiteral("QVTradeFinishSoundKey");
    static inline const QString kRefreshPrefMemberType = QStringLiteral("RefreshPrefMemberType");

    explicit QVWarningSettingVC(QWidget* parent = nullptr);
    ~QVWarningSettingVC() override;

    // The order-filled sound: index 0 to 4 and its name ("noVoice", "beep", "ding", "dingDong",
    // "gold"); an index above 4 names "beep", an unknown name is index 0.
    static QString tradeFinishedSoundName(int index);
    static int tradeFinishedSoundType(const QString& name);

    // Plays the preview of a sound index (tests replace it).
    std::function<void(int index)> playSound;

    void requestUserWarningSetting();
    void reqTradeFinishedSoundPreference();
    void reqGetLoginTradeLockTime(int type);
    void reqSetLoginTradeLockTime(int type, const QString& value);
    // Shows a tab when the index is one of the tabs; other indexes do nothing.
    void jumpTabView(int index);
    int currentTab() const { return m_segment->currentIndex(); }
    // Answers taken so far (the window's start-up reads).
    int answersReceived() const { return m_answers; }
    // The page came on screen: every setting is read again.
    void viewWillAppear();

    // Control actions.
    void alertWindowBtnClick();
    void orderTurnoverAction(QCheckBox* box);
    void setStockDerivativesWaringRemindAction(QCheckBox* box);
    void shucangTipSetValue(QCheckBox* box);
    void orderFinishedSouncBtnClick(int tag);

    void segmentViewDidSelectIndex(QVSegmentView* view, int index) override;

    // The alert-delivery dictionary last sent or received.
    const QVariantMap& settingDict() const { return m_settingDict; }

    // Parts, for tests.
    QCheckBox* alertWindowBtn() const { return m_alertWindowBtn; }
    QCheckBox* soundBtn() const { return m_soundBtn; }
    QCheckBox* phoneWarningBtn() const { return m_phoneWarningBtn; }
    QCheckBox* orderTipBtn() const { return m_orderTipBtn; }
    QCheckBox* condOrderTipBtn() const { return m_condOrderTipBtn; }
    QCheckBox* cardDueTipBtn() const { return m_cardDueTipBtn; }
    QCheckBox* optionDueTipBtn() const { return m_optionDueTipBtn; }
    QCheckBox* bearCowTipBtn() const { return m_bearCowTipBtn; }
    QCheckBox* firSCTips() const { return m_firSCTips; }
    QCheckBox* secSCTips() const { return m_secSCTips; }
    QButtonGroup* soundGroup() const { return m_soundGroup; }
    QStackedWidget* bgView() const { return m_bgView; }
    qv::SettingsSocketClient& client() { return *m_client; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildTradeTab(QWidget* tab);
    void buildMarketTab(QWidget* tab);
    void buildSoundTab(QWidget* tab);
    void settingAnswer(const PBResponse* response);
    void prefRead(int type, const PBResponse* response);
    void updateTradeFinishedSoundView(int index);

    qv::SettingsSocketClient* m_client = nullptr;
    QVSegmentView* m_segment = nullptr;
    QStackedWidget* m_bgView = nullptr;
    QVariantMap m_settingDict;
    int m_answers = 0;

    QCheckBox* m_orderTipBtn = nullptr;
    QCheckBox* m_condOrderTipBtn = nullptr;
    QCheckBox* m_cardDueTipBtn = nullptr;
    QCheckBox* m_optionDueTipBtn = nullptr;
    QCheckBox* m_bearCowTipBtn = nullptr;
    QCheckBox* m_alertWindowBtn = nullptr;
    QCheckBox* m_soundBtn = nullptr;
    QCheckBox* m_phoneWarningBtn = nullptr;
    QCheckBox* m_firSCTips = nullptr;
    QCheckBox* m_secSCTips = nullptr;
    QVTipsButton* m_shucangTips = nullptr;
    QButtonGroup* m_soundGroup = nullptr;
};
