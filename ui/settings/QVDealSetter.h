#pragma once

#include "ui/controls/QVSegmentView.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class PBResponse;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;
class QToolButton;
class QVBaseView;
namespace qv {
class SettingsSocketClient;
struct SettingsWriteResult;
}
namespace qv::settings {
class ErrorLine;
}

// The trading page of the settings window, on five tabs: order confirmations, condition-order
// quantity rules, the cost-price method, the trade-unlock duration and scene, and the basis of
// the position ratio. Server preferences are read each time the page appears and written as
// the member changes them; a write the server refuses (or that gets no answer) is reported on
// the page and the control and its local value go back to what they were. A red dot on the
// unlock tab stays until a member with an opened securities account has looked at that tab.
class QVDealSetter : public QWidget, public QVSegmentViewDelegate {
    Q_OBJECT
public:
    static constexpr int kPrefGet = 84;
    static constexpr int kPrefSet = 83;
    static constexpr int kCondConfigSet = 171;
    static constexpr int kCondConfigGet = 172;
    static constexpr int kUnlockTab = 3;
    static inline const QString kCheckSshSetKey = QStringLiteral("whetherCheckSshSetKey");
    static inline const QString kAllCancellationsKey = QStringLiteral("AllCancellationsToRemind");
    static inline const QString kPositionsAccountedKey = QStringLiteral("PositionsAccountedKey");
    static inline const QString kUnitedBuyPowerFlagChangeKey = QStringLiteral("UnitedBuyPowerFlagChangeKey");
    static inline const QString kRefreshOrderListKey = QStringLiteral("QVDealRefreshOrderListKey");
    static inline const QString kPositionRatioChangeKey = QStringLiteral("QVPositionRatioChangeKey");
    static inline const QString kDealOrderBuySell = QStringLiteral("dealOrderBuySell");
    // The red dot's colour (the mark of the account-opening reminder).
    static inline const QColor kRedDotColor = QColor(0xE6, 0x16, 0x2D);

    explicit QVDealSetter(QWidget* parent = nullptr);
    ~QVDealSetter() override;

    void setSegIndexBlock(std::function<void(int)> block) { m_segIndexBlock = std::move(block); }
    void setDealLockTipBlock(std::function<void(int)> block) { m_dealLockTipBlock = std::move(block); }
    int segmentSelIdx() const { return m_segmentSelIdx; }
    void selectSegWithIdx(int index);
    void segmentControlClick(int index);

    // The server reads done before each appearance (3, 4, 67, 68 and the condition-order rules).
    void requestServerValues();
    // Whether the red dot shows (evaluates it and calls the tip block).
    bool tradeLockTipIsShow();

    // Actions.
    void sureDealBtn();
    void cancelDealBtn();
    void allCancelDealBtnClick();
    void fastChangeOrderDealClick();
    void marketOrderClickAction();
    void conditionSettingBtnClickEvent();
    void costPricePositionPriceDealAction(int id);
    void jumpHelpAction();
    void autoLockBtnClick(int tag);
    void dealLockStateAciton(int id);
    void positionSelectAction(int id);
    void setDealState(bool avoidSecret);

    // Controls.
    QCheckBox* sureDealBox() const { return m_sureDeal; }
    QCheckBox* cancelDealBox() const { return m_cancelDeal; }
    QCheckBox* allCancelDealBox() const { return m_allCancelDeal; }
    QCheckBox* fastChangeBox() const { return m_fastChange; }
    QCheckBox* marketOrderBox() const { return m_marketOrder; }
    QCheckBox* condAskBox() const { return m_condAsk; }
    QCheckBox* condSellBox() const { return m_condSell; }
    QButtonGroup* costPriceGroup() const { return m_costGroup; }     // 0 breakeven, 1 average
    QButtonGroup* autoLockGroup() const { return m_lockGroup; }      // tags 1 to 5
    QButtonGroup* lockSceneGroup() const { return m_sceneGroup; }    // 1 when placing orders, 0 on entering
    QButtonGroup* positionGroup() const { return m_positionGroup; }  // 0 single account, 1 all accounts
    QVSegmentView* segmentControl() const { return m_segment; }
    QWidget* tipsView() const;
    QString errorText() const;

    // Lock duration texts by button tag ("15" for 1 ... "180" for 5; "" otherwise).
    static QString lockMinutesForTag(int tag);
    static int tagForLockMinutes(const QString& minutes);

    // QVSegmentViewDelegate
    void segmentViewDidSelectIndex(QVSegmentView* view, int index) override;

    qv::SettingsSocketClient& socketClient() { return *m_client; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildConfirmTab();
    QWidget* buildConditionTab();
    QWidget* buildCostTab();
    QWidget* buildUnlockTab();
    QWidget* buildPositionTab();
    void loadLocalChecks();
    void readPreference(int type);
    void prefAnswer(int type, const PBResponse* response);
    // Writes a socket preference; on failure runs revert and reports.
    void writePreference(int type, const QString& value, std::function<void()> revert);
    void writeHttpPreference(int type, bool on, QCheckBox* box, const QString& key, bool storedNegated = false);
    void readCondConfig();
    void writeCondConfig(bool askBefore, bool sellBefore);
    // The position-ratio rule for a chosen button; returns whether "all accounts" holds.
    bool positionSelAction(int id);
    void reportFailure(const QString& message);
    void placeTipsView();

    qv::SettingsSocketClient* m_client = nullptr;
    QVSegmentView* m_segment = nullptr;
    QList<QWidget*> m_groups; // tabs 1 to 4
    QWidget* m_container = nullptr;
    QWidget* m_confirmTab = nullptr;
    QCheckBox *m_sureDeal = nullptr, *m_cancelDeal = nullptr, *m_allCancelDeal = nullptr, *m_fastChange = nullptr,
              *m_marketOrder = nullptr, *m_condAsk = nullptr, *m_condSell = nullptr;
    QButtonGroup *m_costGroup = nullptr, *m_lockGroup = nullptr, *m_sceneGroup = nullptr, *m_positionGroup = nullptr;
    QToolButton* m_helpButton = nullptr;
    QVBaseView* m_tipsView = nullptr;
    qv::settings::ErrorLine* m_error = nullptr;
    int m_segmentSelIdx = 0;
    std::function<void(int)> m_segIndexBlock, m_dealLockTipBlock;
};
