/*
 * Builds three rows of radio buttons and turns each click into a stored setting. loadState copies
 * the stored values into the buttons and into the two m_sel tags before the page is used, and the
 * colour and skin handlers compare a clicked tag with those tags to ignore a repeat. A real change
 * is stored or switched first, then colours are refreshed, and rebuildAfterChange closes the
 * settings window and calls the rebuild hook. The language path is separate: it just writes two
 * defaults and leaves the running interface alone.
 */
#include "ui/settings/QVDisplaySettingVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVUserDefaults.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/http/QVRequestManager.h"
#include "net/socket/QVSocketManager.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/settings/QVSettingsHooks.h"
#include "ui/settings/QVSettingsKit.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qv::settings;

QVDisplaySettingVC::QVDisplaySettingVC(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 12, 16, 12);
    auto* bgView = new Panel(this);
    outer->addWidget(bgView);
    auto* grid = new QGridLayout(bgView);
    grid->setContentsMargins(20, 18, 20, 18);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(18);

    // The title goes in column 0 and the buttons into their own layout in column 1, so rows with
    // two and three buttons need no shared button columns. The trailing stretch keeps the buttons
    // packed to the left.
    auto row = [&](int r, const char* title, std::initializer_list<QRadioButton*> buttons) {
        grid->addWidget(label(bgView, QVLocalizedString(title)), r, 0, Qt::AlignLeft | Qt::AlignVCenter);
        auto* line = new QHBoxLayout;
        line->setSpacing(18);
        for (QRadioButton* b : buttons)
            line->addWidget(b);
        line->addStretch(1);
        grid->addLayout(line, r, 1);
    };

    // The group ids are the values the handlers receive: 0 means red rises, 1 means green rises.
    // They match the "0" and "1" stored under kColorSureKey.
    m_upDownBtn1 = radio(bgView, QVLocalizedString("红涨 绿跌"));
    m_upDownBtn2 = radio(bgView, QVLocalizedString("绿涨 红跌"));
    m_upDownGroup = new QButtonGroup(this);
    m_upDownGroup->addButton(m_upDownBtn1, 0);
    m_upDownGroup->addButton(m_upDownBtn2, 1);
    row(0, QT_TRID_NOOP("涨跌颜色:"), {m_upDownBtn1, m_upDownBtn2});

    m_themeWhiteBtn = radio(bgView, QVLocalizedString("白色"));
    m_themeDarkBtn = radio(bgView, QVLocalizedString("深色"));
    m_themeGroup = new QButtonGroup(this);
    // The tags run opposite to the skin ids: the dark button (skin 1) carries tag 0.
    m_themeGroup->addButton(m_themeDarkBtn, 0);
    m_themeGroup->addButton(m_themeWhiteBtn, 1);
    row(1, QT_TRID_NOOP("皮肤选择:"), {m_themeWhiteBtn, m_themeDarkBtn});

    m_zhHansBtn = radio(bgView, QVLocalizedString("简体中文"));
    m_zhHantBtn = radio(bgView, QVLocalizedString("繁體中文"));
    m_enHansBtn = radio(bgView, QVLocalizedString("English"));
    m_languageGroup = new QButtonGroup(this);
    m_languageGroup->addButton(m_zhHansBtn, 0);
    m_languageGroup->addButton(m_zhHantBtn, 1);
    m_languageGroup->addButton(m_enHansBtn, 2);
    row(2, QT_TRID_NOOP("语言选择:"), {m_zhHansBtn, m_zhHantBtn, m_enHansBtn});

    m_lblLanTips = label(bgView, QVLocalizedString("重新选择后需要重启软件"), kNoteColor, 10);
    grid->addWidget(m_lblLanTips, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);

    // idClicked follows a click and not a programmatic check, so loading the stored state below
    // does not run the handlers.
    connect(m_upDownGroup, &QButtonGroup::idClicked, this, &QVDisplaySettingVC::upDownBtnClick);
    connect(m_themeGroup, &QButtonGroup::idClicked, this, &QVDisplaySettingVC::changeThemeBtnClickEvent);
    connect(m_languageGroup, &QButtonGroup::idClicked, this, &QVDisplaySettingVC::selLanguageAction);

    loadState();
    applyPalette(this);
    qv::followTheme(this, [this] { applyPalette(this); });
}

// Expects the three groups to be filled already, since it selects buttons by id. It also sets the
// tags on which the repeat checks in the click handlers depend.
void QVDisplaySettingVC::loadState()
{
    selectInGroup(m_languageGroup, currentLanguageType());

    const bool greenRises = qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(kColorSureKey));
    m_selUpDownBtnTag = greenRises ? 1 : 0;
    selectInGroup(m_upDownGroup, m_selUpDownBtnTag);

    const QVariant theme = QVPreferenceManager::getPreferenceValueByKey(kThemeKey);
    // With nothing stored the skin id is taken as 0. An id equal to neither constant selects no
    // button here and leaves m_selThemeBtnTag at its initial 1.
    const int skin = theme.isValid() ? qv::preferenceInt(theme) : 0;
    if (skin == QVSkinThemeManager::kWhiteSkinID) {
        m_selThemeBtnTag = 1;
        selectInGroup(m_themeGroup, 1);
    } else if (skin == QVSkinThemeManager::kDarkSkinID) {
        m_selThemeBtnTag = 0;
        selectInGroup(m_themeGroup, 0);
    }
}

int QVDisplaySettingVC::currentLanguageType()
{
    // The same answer the interface was started with (or will be, after a pick this session).
    return int(QVClientConfig::storedLanguageType());
}

int QVDisplaySettingVC::typeForLanguageName(const QStringList& languages)
{
    return int(QVClientConfig::typeForLanguageName(languages));
}

// Types 0 and anything outside 1 and 2 give the simplified Chinese identifier, so the result is
// never empty.
QString QVDisplaySettingVC::strLanguageForType(int type)
{
    if (type == 1)
        return QStringLiteral("zh-Hant-CN");
    if (type == 2)
        return QStringLiteral("en-CN");
    return QStringLiteral("zh-Hans-CN");
}

void QVDisplaySettingVC::upDownBtnClick(int tag)
{
    // Clicking the radio button that is already checked still emits idClicked; without this check
    // it would close the window and rebuild for nothing.
    if (tag == m_selUpDownBtnTag)
        return;
    m_selUpDownBtnTag = tag;
    const bool greenRises = tag != 0;
    QVPreferenceManager::setPreferenceValue(greenRises ? QStringLiteral("1") : QStringLiteral("0"), kColorSureKey);
    QVSkinThemeManager::shareSkinManager().updateRedGreenColor(greenRises);
    // Web pages read the convention from the cookies.
    QVRequestManager::updateHTTPCookie();
    rebuildAfterChange();
}

void QVDisplaySettingVC::changeThemeBtnClickEvent(int tag)
{
    if (tag == m_selThemeBtnTag)
        return;
    m_selThemeBtnTag = tag;
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    // Tag 1 is the white button and tag 0 the dark one; another tag would switch no skin but still
    // go through the steps below.
    if (tag == 1)
        skin.switchThemeStyleByID(QVSkinThemeManager::kWhiteSkinID);
    else if (tag == 0)
        skin.switchThemeStyleByID(QVSkinThemeManager::kDarkSkinID);
    // The switch reloads the base colours, so the convention is applied again.
    skin.updateRedGreenColor(qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(kColorSureKey)));
    rebuildAfterChange();
}

void QVDisplaySettingVC::rebuildAfterChange()
{
    // window() returns the page itself when it has no parent window, and in that case nothing is
    // closed. After close() no member of the page is used, neither here nor in the two callers.
    QWidget* settingsWindow = window();
    if (settingsWindow != this && settingsWindow->isVisible())
        settingsWindow->close();
    QVSocketManager::shareSocketManager().cleanOrderCounter();
    // The hook is optional: when it is empty the new colours stay applied and no rebuild is
    // requested.
    if (const auto& rebuild = QVSettingsHooks::current().rebuildMainWindow)
        rebuild();
}

void QVDisplaySettingVC::selLanguageAction(int type)
{
    if (type < 0 || type > 2)
        return;
    setLocalizdLanguage(type);
}

// Writes the same choice in two forms that must agree: type 1 stores the list {"zh-Hant-CN"} and
// the number 1. The range check sits in selLanguageAction, so a direct caller has to pass 0, 1 or
// 2.
void QVDisplaySettingVC::setLocalizdLanguage(int type)
{
    QVUserDefaults& defaults = QVUserDefaults::standardUserDefaults();
    defaults.setObjectForKey(QStringList{strLanguageForType(type)}, kAppleLanguagesKey);
    defaults.setObjectForKey(type, kLanguageKey);
}
