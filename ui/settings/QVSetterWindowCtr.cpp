#include "ui/settings/QVSetterWindowCtr.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/settings/QVDealSetter.h"
#include "ui/settings/QVDisplaySettingVC.h"
#include "ui/settings/QVHqSettingVC.h"
#include "ui/settings/QVSafeSetter.h"
#include "ui/settings/QVSettingsHooks.h"
#include "ui/settings/QVSettingsKit.h"
#include "ui/settings/QVSettingsResources.h"
#include "ui/settings/QVWarningSettingVC.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qv::settings;

namespace {

struct PageInfo {
    const char* title;
    const char* image;
};
const PageInfo kPages[] = {
    {QT_TRID_NOOP("显示"), "QVSetter_display"}, {QT_TRID_NOOP("交易"), "QVCommon_icon_calculator"}, {QT_TRID_NOOP("提示"), "QVSetter_warning"},
    {QT_TRID_NOOP("安全"), "QVSetter_safe"},    {QT_TRID_NOOP("行情"), "QVSetter_hq"},              {QT_TRID_NOOP("快捷键"), "QVSetter_hotkey"},
};
constexpr int kPageCount = 6;
constexpr int kToolBarHeight = 58;

bool validType(int type)
{
    return type >= 0 && type < kPageCount;
}

// The strip of page buttons, in the toolbar colours of the skin.
class ToolBarView : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_FastBar_Bg")));
        p.fillRect(QRect(0, height() - 1, width(), 1), qv::skinColor(QStringLiteral("kTheme_l_main")));
    }
};

// The shortcuts page until the shortcuts screen installs its own.
QWidget* shortcutsPlaceholder(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(16, 12, 16, 12);
    auto* panel = new Panel(page);
    box->addWidget(panel);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(20, 16, 20, 16);
    QLabel* text = label(panel, QVLocalizedString("快捷键设置暂未开放。"), kNoteColor, 10);
    text->setObjectName(QStringLiteral("shortcutsPlaceholder"));
    text->setWordWrap(true);
    inner->addWidget(text);
    inner->addStretch(1);
    applyPalette(page);
    qv::followTheme(page, [page] { applyPalette(page); });
    return page;
}

} // namespace

QVSetterWindowCtr::QVSetterWindowCtr(QWidget* parent) : QWidget(parent, Qt::Window)
{
    initResources();
    setWindowTitle(QVLocalizedString("设置"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The window takes the size of the page shown; the pages kept behind it must not hold it open.
    outer->setSizeConstraint(QLayout::SetNoConstraint);

    m_toolBar = new ToolBarView(this);
    m_toolBar->setFixedHeight(kToolBarHeight);
    auto* bar = new QHBoxLayout(m_toolBar);
    bar->setContentsMargins(8, 2, 8, 3);
    bar->setSpacing(2);
    m_items = new QButtonGroup(this);
    for (int type = 0; type < kPageCount; ++type) {
        auto* item = new QToolButton(m_toolBar);
        item->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        item->setCheckable(true);
        item->setAutoRaise(true);
        item->setIconSize(QSize(24, 24));
        item->setMinimumWidth(62);
        item->setFocusPolicy(Qt::TabFocus);
        item->setObjectName(QStringLiteral("settingsItem%1").arg(type));
        m_items->addButton(item, type);
        bar->addWidget(item);
    }
    bar->addStretch(1);
    // The settings apply as they are made: the window is left by closing it.
    m_closeButton = new QToolButton(m_toolBar);
    m_closeButton->setObjectName(QStringLiteral("settingsClose"));
    m_closeButton->setText(QString(QChar(0x2715)));
    m_closeButton->setToolTip(QVLocalizedString("关闭"));
    m_closeButton->setAutoRaise(true);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setFixedSize(24, 24);
    connect(m_closeButton, &QToolButton::clicked, this, &QWidget::close);
    bar->addWidget(m_closeButton, 0, Qt::AlignTop);
    connect(m_items, &QButtonGroup::idClicked, this, &QVSetterWindowCtr::pageButtonClicked);
    outer->addWidget(m_toolBar);

    m_content = new QWidget(this);
    m_stack = new QStackedLayout(m_content);
    m_stack->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_content, 1);

    const auto paletteAndImages = [this] {
        applyPalette(this);
        const auto name = [](const char* theme) { return qv::skinColor(QString::fromLatin1(theme)).name(); };
        m_toolBar->setStyleSheet(
            QStringLiteral("QToolButton { color: %1; border: none; border-radius: 4px; padding: 2px 4px; }"
                           "QToolButton:hover { background: %2; }"
                           "QToolButton:checked { background: %3; color: %4; }"
                           "QToolButton:focus { border: 1px solid %4; }")
                .arg(name("kTheme_t_secondary"), name("kTheme_btnc_over"), name("kTheme_btnc_tabSelBg"),
                     name(kTextColor)));
        for (int type = 0; type < kPageCount; ++type)
            if (type != TradingPage)
                toolbarItem(type)->setIcon(
                    QVSkinThemeManager::shareSkinManager().commonImageForName(QString::fromLatin1(kPages[type].image)));
        updateTradingItemImage();
    };
    paletteAndImages();
    qv::followTheme(this, paletteAndImages);
    for (int type = 0; type < kPageCount; ++type)
        toolbarItem(type)->setText(QVLocalizedString(kPages[type].title));
    resize(pageWidth(), 340);
}

QVSetterWindowCtr::~QVSetterWindowCtr() = default;

// ---- Pages -----------------------------------------------------------------------------------

void QVSetterWindowCtr::adopt(QWidget* page)
{
    m_stack->addWidget(page);
    if (m_shownPage)
        m_stack->setCurrentWidget(m_shownPage);
}

QVDisplaySettingVC* QVSetterWindowCtr::displaySetVc()
{
    if (!m_displaySetVc) {
        m_displaySetVc = new QVDisplaySettingVC(m_content);
        adopt(m_displaySetVc);
    }
    return m_displaySetVc;
}

QVDealSetter* QVSetterWindowCtr::dealSetterVc()
{
    if (!m_dealSetterVc) {
        m_dealSetterVc = new QVDealSetter(m_content);
        QPointer<QVSetterWindowCtr> self(this);
        m_dealSetterVc->setSegIndexBlock([self](int index) {
            if (self)
                self->updateWinSize(QSize(pageWidth(), index == QVDealSetter::kUnlockTab ? 430 : 335));
        });
        m_dealSetterVc->setDealLockTipBlock([self](int) {
            if (!self)
                return;
            self->updateTradingItemImage();
            if (self->m_block)
                self->m_block();
        });
        adopt(m_dealSetterVc);
    }
    return m_dealSetterVc;
}

QVWarningSettingVC* QVSetterWindowCtr::warningSetterVc()
{
    if (!m_warningSetterVc) {
        m_warningSetterVc = new QVWarningSettingVC(m_content);
        adopt(m_warningSetterVc);
    }
    return m_warningSetterVc;
}

QVSafeSetter* QVSetterWindowCtr::safeSetterVc()
{
    if (!m_safeSetterVc) {
        m_safeSetterVc = new QVSafeSetter(m_content);
        adopt(m_safeSetterVc);
    }
    return m_safeSetterVc;
}

QVHqSettingVC* QVSetterWindowCtr::hqSetterVc()
{
    if (!m_hqSetterVc) {
        m_hqSetterVc = new QVHqSettingVC(m_content);
        QPointer<QVSetterWindowCtr> self(this);
        m_hqSetterVc->setHqSettingDIdSelectIndex([self](int) {
            if (self)
                self->updateWinSize(self->currentPageSize());
        });
        adopt(m_hqSetterVc);
    }
    return m_hqSetterVc;
}

QWidget* QVSetterWindowCtr::hotKeySettingVc()
{
    if (!m_hotKeySettingVc) {
        QWidget* page = nullptr;
        if (const auto& make = QVSettingsHooks::current().makeShortcutsPage)
            page = make(m_content);
        if (!page)
            page = shortcutsPlaceholder(m_content);
        m_hotKeySettingVc = page;
        adopt(page);
    }
    return m_hotKeySettingVc;
}

bool QVSetterWindowCtr::hasPage(int type) const
{
    switch (type) {
    case DisplayPage: return m_displaySetVc;
    case TradingPage: return m_dealSetterVc;
    case AlertsPage: return m_warningSetterVc;
    case SecurityPage: return m_safeSetterVc;
    case QuotesPage: return m_hqSetterVc;
    case ShortcutsPage: return m_hotKeySettingVc;
    default: return false;
    }
}

QWidget* QVSetterWindowCtr::pageFor(int type)
{
    switch (type) {
    case DisplayPage: return displaySetVc();
    case TradingPage: return dealSetterVc();
    case AlertsPage: return warningSetterVc();
    case SecurityPage: return safeSetterVc();
    case QuotesPage: return hqSetterVc();
    case ShortcutsPage: return hotKeySettingVc();
    default: return nullptr;
    }
}

QWidget* QVSetterWindowCtr::currentVc()
{
    return pageFor(m_currentType);
}

QToolButton* QVSetterWindowCtr::toolbarItem(int type) const
{
    return qobject_cast<QToolButton*>(m_items->button(type));
}

QString QVSetterWindowCtr::currentPageTitle() const
{
    return validType(m_currentType) ? QVLocalizedString(kPages[m_currentType].title) : QString();
}

int QVSetterWindowCtr::pageWidth()
{
    return QVClientConfig::shareClientConfig().localizedType() == 2 ? kEnglishWidth : kChineseWidth;
}

QSize QVSetterWindowCtr::currentPageSize() const
{
    int height = 374;
    switch (m_currentType) {
    case DisplayPage: height = 340; break;
    case TradingPage:
        height = (m_dealSetterVc && m_dealSetterVc->segmentSelIdx() == QVDealSetter::kUnlockTab) ? 430 : 335;
        break;
    case AlertsPage:
    case SecurityPage: height = 335; break;
    case QuotesPage: height = (m_hqSetterVc && m_hqSetterVc->hqSelPageIdx() == 2) ? 430 : 335; break;
    case ShortcutsPage: height = 476; break;
    default: break;
    }
    return QSize(pageWidth(), height);
}

// ---- Selection -------------------------------------------------------------------------------

void QVSetterWindowCtr::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_loaded)
        windowDidLoad();
}

void QVSetterWindowCtr::windowDidLoad()
{
    m_loaded = true;
    // A page chosen before the first showing stays; otherwise the display page opens.
    if (!m_shownPage)
        selectTab(DisplayPage);
    updateTradingItemImage();
}

void QVSetterWindowCtr::showAndSelect(int type, int secondIdx)
{
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame(QPoint(), frameGeometry().size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    activateWindow();
    selectTab(type, secondIdx);
}

void QVSetterWindowCtr::selectTab(int type)
{
    m_currentType = type;
    if (validType(type))
        toolbarItem(type)->setChecked(true);
    updateWithType(type);
}

void QVSetterWindowCtr::selectTab(int type, int secondIdx)
{
    m_currentIdx = secondIdx;
    selectTab(type);
    if (secondIdx < 0)
        return;
    switch (type) {
    case TradingPage: dealSetterVc()->selectSegWithIdx(secondIdx); break;
    case AlertsPage: warningSetterVc()->jumpTabView(secondIdx); break;
    case SecurityPage: safeSetterVc()->selectSegWithIdx(secondIdx); break;
    case QuotesPage: hqSetterVc()->selectSegWithIdx(secondIdx); break;
    default: break;
    }
}

void QVSetterWindowCtr::pageButtonClicked(int type)
{
    if (type != m_currentType || !m_shownPage)
        updateWithType(type);
}

void QVSetterWindowCtr::reqSynPreferencesInfo()
{
    QVWarningSettingVC* page = warningSetterVc();
    page->requestUserWarningSetting();
    page->reqTradeFinishedSoundPreference();
}

void QVSetterWindowCtr::updateWithType(int type)
{
    m_currentType = type;
    updateSetterWinContent();
    keepFocusOnShownItem();
}

void QVSetterWindowCtr::keepFocusOnShownItem()
{
    // The focus frame goes with the page shown: left on another item, that item looks selected
    // too. Focus elsewhere (a page's field) stays where it is.
    if (!validType(m_currentType))
        return;
    QToolButton* item = toolbarItem(m_currentType);
    auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
    if (focused && focused != item && m_items->buttons().contains(focused))
        item->setFocus(Qt::OtherFocusReason);
}

void QVSetterWindowCtr::updateSetterWinContent()
{
    QWidget* page = validType(m_currentType) ? currentVc() : nullptr;
    if (!page)
        return;
    const QString title = currentPageTitle();
    setWindowTitle(title.isEmpty() ? QVLocalizedString("设置") : title);
    m_shownPage = page;
    m_stack->setCurrentWidget(page);
    updateWinSize(currentPageSize());
}

QRect QVSetterWindowCtr::placedFrame(const QRect& currentFrame, const QSize& size, const QRect& screenFrame)
{
    QRect frame(currentFrame.topLeft(), size);
    if (!screenFrame.isValid())
        return frame;
    const int screenRight = screenFrame.x() + screenFrame.width();
    if (frame.x() + size.width() > screenRight)
        frame.moveLeft(screenRight - size.width());
    const int screenBottom = screenFrame.y() + screenFrame.height();
    if (frame.y() + size.height() > screenBottom)
        frame.moveTop(screenBottom - size.height());
    return frame;
}

void QVSetterWindowCtr::updateWinSize(const QSize& size)
{
    // Without a screen of its own the window goes by the primary screen.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect frame = placedFrame(frameGeometry(), size, screen ? screen->geometry() : QRect());
    const QSize decoration = frameGeometry().size() - geometry().size();
    move(frame.topLeft());
    resize(size - decoration);
}

void QVSetterWindowCtr::updateTradingItemImage()
{
    const bool marked = UserModel::currentUser().status() == u"6"
                     && !qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(kCheckSshSetKey));
    m_tradingImageName = marked ? kCalculatorRedImage : kCalculatorImage;
    toolbarItem(TradingPage)->setIcon(QVSkinThemeManager::shareSkinManager().commonImageForName(m_tradingImageName));
}

void QVSetterWindowCtr::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QVSetterWindowCtr::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), qv::skinColor(QString::fromLatin1(kPageColor)));
}
