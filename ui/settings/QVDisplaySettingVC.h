#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QLabel;
class QRadioButton;

// The display page of the settings window: the rise/fall colour convention, the skin and the
// interface language. A changed convention or skin applies at once and has the main window
// rebuilt (the settings window closes); a changed language applies at the next start. Made by
// the settings window on first show and kept with it.
class QVDisplaySettingVC : public QWidget {
    Q_OBJECT
public:
    static inline const QString kColorSureKey = QStringLiteral("ColorSureKey");
    static inline const QString kThemeKey = QStringLiteral("QVSetterChangeThemeKey");
    static inline const QString kLanguageKey = QStringLiteral("QVLocalizedLanKey");
    static inline const QString kAppleLanguagesKey = QStringLiteral("AppleLanguages");

    explicit QVDisplaySettingVC(QWidget* parent = nullptr);

    // Actions of the three button groups (the pressed button's tag).
    void upDownBtnClick(int tag);
    void changeThemeBtnClickEvent(int tag);
    // 0 simplified Chinese, 1 traditional Chinese, 2 English; anything else stores nothing.
    void selLanguageAction(int type);

    void setLocalizdLanguage(int type);
    // "zh-Hans-CN", "zh-Hant-CN" or "en-CN".
    static QString strLanguageForType(int type);
    // The first identifier that is "en" or contains "en-" (2), "zh-Hans" (0) or "zh-Hant" (1)
    // decides; 0 when none does.
    static int typeForLanguageName(const QStringList& languages);
    // The language type the page shows: "QVLocalizedLanKey", else from the preferred languages.
    static int currentLanguageType();

    int selUpDownBtnTag() const { return m_selUpDownBtnTag; }
    int selThemeBtnTag() const { return m_selThemeBtnTag; }

    QRadioButton* upDownBtn1() const { return m_upDownBtn1; }
    QRadioButton* upDownBtn2() const { return m_upDownBtn2; }
    QRadioButton* themeDarkBtn() const { return m_themeDarkBtn; }
    QRadioButton* themeWhiteBtn() const { return m_themeWhiteBtn; }
    QRadioButton* zhHansBtn() const { return m_zhHansBtn; }
    QRadioButton* zhHantBtn() const { return m_zhHantBtn; }
    QRadioButton* enHansBtn() const { return m_enHansBtn; }

private:
    void loadState();
    void rebuildAfterChange();

    QButtonGroup* m_upDownGroup = nullptr;
    QButtonGroup* m_themeGroup = nullptr;
    QButtonGroup* m_languageGroup = nullptr;
    QRadioButton *m_upDownBtn1 = nullptr, *m_upDownBtn2 = nullptr;
    QRadioButton *m_themeDarkBtn = nullptr, *m_themeWhiteBtn = nullptr;
    QRadioButton *m_zhHansBtn = nullptr, *m_zhHantBtn = nullptr, *m_enHansBtn = nullptr;
    QLabel* m_lblLanTips = nullptr;
    int m_selUpDownBtnTag = 0;
    int m_selThemeBtnTag = 1;
};
