#pragma once

#include "ui/controls/QVSegmentView.h"
#include "ui/login/QVPairsFactorVC.h"
#include "ui/login/QVRiskDisclosureWC.h"
#include "ui/login/QVStckInfoConfigWin.h"

#include <QPointer>
#include <QWidget>

class PBResponse;
class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QVUserMemberQueries;
namespace qv {
class SettingsSocketClient;
}
namespace qv::settings {
class ErrorLine;
}

// The security page of the settings window: which trading events send the member a security
// notice (kept on the server, requests 116/117, options 1 and 2 only after the risk disclosure
// was confirmed with the trade password), the pages that change the login and trade passwords,
// and the second factor the trade unlock asks for (member preference 26, changed only after a
// one-time code). A change the server refuses is reported on the page and the page shows the
// previous choice again.
class QVSafeSetter : public QWidget, public QVSegmentViewDelegate, public QVPairsFactorDelegate {
    Q_OBJECT
public:
    static constexpr int kNotifySet = 116;
    static constexpr int kNotifyGet = 117;
    static inline const QString kDoubleFactors = QStringLiteral("DoubleFactors");
    static inline const QString kLoginPasswordTarget = QStringLiteral("11001");
    static inline const QString kTradePasswordTarget = QStringLiteral("11002");

    explicit QVSafeSetter(QWidget* parent = nullptr);
    ~QVSafeSetter() override;

    void selectSegWithIdx(int index);
    void segmentControlClickEvent(int index);
    int selSegmentIdx() const { return m_selSegmentIdx; }

    // The notification option buttons (1 login only, 2 trading only, 3 both).
    void safeWarnedAction(int option);
    void showNotifyOption(int option);
    int safeNotifyOption() const { return m_safeNotifyOption; }
    void requestNotifyOption();

    void modifyLoginPassword();
    void modifyDealPassword();

    // Second factor: button tags 1 (device binding, "0") and 2 (SMS code, "1").
    void extraVerifyBtnClick(int tag);
    void updateVerifyState();
    int selExtraBtnTag() const { return m_selExtraBtnTag; }

    // QVPairsFactorDelegate
    void poairsFactorLoginSucess(const QString& token) override;
    void poairsFactorCancelLogin() override;
    // QVSegmentViewDelegate
    void segmentViewDidSelectIndex(QVSegmentView* view, int index) override;

    // The risk disclosure text resource of an option for a language type (0, 2, other).
    static QString riskResourceName(int option, int localizedType);
    static QString riskText(int option, int localizedType);

    QRadioButton* notifyButton(int option) const;
    QRadioButton* extraButton(int tag) const;
    QPushButton* loginPswBtn() const { return m_loginPswBtn; }
    QPushButton* tradePswBtn() const { return m_tradePswBtn; }
    QVRiskDisclosureWC* riskDisclosureWc() const { return m_riskDisclosureWc; }
    QVStckInfoConfigWin* configWC() const { return m_configWC; }
    QVPairsFactorVC* verifyDeviceView() const { return m_verifyDeviceView; }
    QVSegmentView* segmentControl() const { return m_segment; }
    QString errorText() const;
    qv::SettingsSocketClient& socketClient() { return *m_client; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openRiskDisclosure(int option);
    void sendNotifyOption(int option, int previous);
    void startVerification();
    void closeVerification();
    void openWebTarget(const QString& target);
    QString brokerSite() const;

    qv::SettingsSocketClient* m_client = nullptr;
    QVSegmentView* m_segment = nullptr;
    QWidget *m_safeNotyView = nullptr, *m_changePswBgView = nullptr, *m_extraVerifyBgView = nullptr;
    QButtonGroup* m_notifyGroup = nullptr;
    QButtonGroup* m_extraGroup = nullptr;
    QPushButton *m_loginPswBtn = nullptr, *m_tradePswBtn = nullptr;
    qv::settings::ErrorLine* m_error = nullptr;
    int m_selSegmentIdx = 0;
    int m_safeNotifyOption = 0;
    int m_preNotifyOption = 0;
    int m_selExtraBtnTag = 1;
    // The factor the open code window confirms: a refresh of the buttons meanwhile (the member
    // preferences answering late) does not change what the code was asked for.
    int m_pendingFactorTag = 0;
    bool m_verificationSaved = false;
    QPointer<QVRiskDisclosureWC> m_riskDisclosureWc;
    QPointer<QVStckInfoConfigWin> m_configWC;
    QPointer<QVPairsFactorVC> m_verifyDeviceView;
    QPointer<QVUserMemberQueries> m_queries;
};
