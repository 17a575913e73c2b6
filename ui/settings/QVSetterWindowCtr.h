#pragma once

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QStackedLayout;
class QToolButton;
class QVDealSetter;
class QVDisplaySettingVC;
class QVHqSettingVC;
class QVSafeSetter;
class QVWarningSettingVC;

// The settings window: a toolbar of six page buttons (display, trading, alerts, security,
// quotes, shortcuts) over the page shown. The window holds no setting itself: it makes each
// page the first time it is needed, titles itself after the page and takes the size the page
// needs, keeping its top edge and staying on its screen. The main window's dialog router makes
// one per login and keeps it until logout; closing the window only hides it, so it reopens on
// the page shown last.
class QVSetterWindowCtr : public QWidget {
    Q_OBJECT
public:
    enum PageType { DisplayPage = 0, TradingPage = 1, AlertsPage = 2, SecurityPage = 3, QuotesPage = 4, ShortcutsPage = 5 };
    static constexpr int kChineseWidth = 508;
    static constexpr int kEnglishWidth = 588;
    static inline const QString kCheckSshSetKey = QStringLiteral("whetherCheckSshSetKey");
    static inline const QString kCalculatorImage = QStringLiteral("QVCommon_icon_calculator");
    static inline const QString kCalculatorRedImage = QStringLiteral("QVCommon_icon_calculator_red");

    explicit QVSetterWindowCtr(QWidget* parent = nullptr);
    ~QVSetterWindowCtr() override;

    int currentType() const { return m_currentType; }
    int currentIdx() const { return m_currentIdx; }
    // Called after the trading page's mark was refreshed (the side bar updates its own mark).
    void setBlock(std::function<void()> block) { m_block = std::move(block); }

    // What the dialog router does: centre the window on its screen, show it, then select the
    // page (the second-level index -1 when the caller names none).
    void showAndSelect(int type, int secondIdx = -1);
    void selectTab(int type);
    void selectTab(int type, int secondIdx);
    // Has the alerts page load the member's alert settings (creating the page, not the window).
    void reqSynPreferencesInfo();

    // A toolbar button was pressed (page type).
    void pageButtonClicked(int type);

    // Frame size of the current page (title bar and toolbar included).
    QSize currentPageSize() const;
    static int pageWidth();
    QString currentPageTitle() const;
    QWidget* currentVc();
    // The page type of a page widget shown in the window (-1 for none).
    QToolButton* toolbarItem(int type) const;
    QToolButton* closeButton() const { return m_closeButton; }
    // The image name the trading item shows now.
    QString tradingItemImageName() const { return m_tradingImageName; }

    // Where a frame of the given size goes: the left edge stays unless the right edge would
    // leave the screen (then it meets the screen's right edge), the top edge stays unless the
    // bottom would fall below the screen (then it meets the screen's bottom). An invalid screen
    // rectangle leaves the frame where it is.
    static QRect placedFrame(const QRect& currentFrame, const QSize& size, const QRect& screenFrame);

    // Page controllers, made on first call and kept.
    QVDisplaySettingVC* displaySetVc();
    QVDealSetter* dealSetterVc();
    QVWarningSettingVC* warningSetterVc();
    QVSafeSetter* safeSetterVc();
    QVHqSettingVC* hqSetterVc();
    QWidget* hotKeySettingVc();
    bool hasPage(int type) const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void windowDidLoad();
    void updateWithType(int type);
    void keepFocusOnShownItem();
    void updateSetterWinContent();
    void updateWinSize(const QSize& size);
    void updateTradingItemImage();
    QWidget* pageFor(int type);
    void adopt(QWidget* page);

    int m_currentType = 0;
    int m_currentIdx = -1;
    bool m_loaded = false;
    std::function<void()> m_block;
    QWidget* m_toolBar = nullptr;
    QButtonGroup* m_items = nullptr;
    QToolButton* m_closeButton = nullptr;
    QWidget* m_content = nullptr;
    QStackedLayout* m_stack = nullptr;
    QPointer<QWidget> m_shownPage;
    QString m_tradingImageName;
    QPointer<QVDisplaySettingVC> m_displaySetVc;
    QPointer<QVDealSetter> m_dealSetterVc;
    QPointer<QVWarningSettingVC> m_warningSetterVc;
    QPointer<QVSafeSetter> m_safeSetterVc;
    QPointer<QVHqSettingVC> m_hqSetterVc;
    QPointer<QWidget> m_hotKeySettingVc;
};
