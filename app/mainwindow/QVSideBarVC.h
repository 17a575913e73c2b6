#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVTabView.h"

#include <QImage>
#include <QPointer>
#include <QSize>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QMessageBox;
class QPushButton;
class QVCustomButton;
class QVSideBarVC;

// What the side bar tells the main window. Both optional.
class QVSideBarDelegate {
public:
    virtual ~QVSideBarDelegate() = default;
    virtual void sideBarDidClickUser(QVSideBarVC* sideBar) { Q_UNUSED(sideBar); }
    // A tab was selected, by the user or by the program (also the tab already selected).
    virtual void sideBarDidClickMenuAtIndex(QVSideBarVC* sideBar, int index)
    {
        Q_UNUSED(sideBar);
        Q_UNUSED(index);
    }
};

// The narrow column at the main window's left edge: the user's oval avatar, the six module tabs
// (their index is the module index) and the settings button with its red dot. Every module
// switch goes through its tab selection, so the highlighted tab names the module on screen. Its
// context menu shows the platform and quote connection states. The main window owns it.
class QVSideBarVC : public QWidget, public QVTabViewDelegate {
    Q_OBJECT
public:
    static constexpr int kAvatarSize = 38;
    static constexpr int kAvatarTop = 16;
    static constexpr int kTabAreaGap = 10;
    static constexpr int kTabAreaHeight = 384;
    static constexpr int kSettingHeight = 48;
    static constexpr int kSettingBottom = 15;
    static inline const QString kWhetherCheckSshSetKey = QStringLiteral("whetherCheckSshSetKey");

    // What the side bar needs of the dialog router (settings window); unset members do nothing.
    struct Hooks {
        // The page the settings window shows now (0 until one was chosen).
        std::function<int()> currentSettingPage;
        // Shows the settings window centred on a page.
        std::function<void(int page)> showSettingPage;
        // Downloads the avatar; calls back once with the image (null on failure).
        std::function<void(const QUrl& url, std::function<void(const QImage&)> done)> downloadImage;
    };

    explicit QVSideBarVC(QWidget* parent = nullptr);
    ~QVSideBarVC() override;

    void setDelegate(QVSideBarDelegate* delegate) { m_delegate.set(delegate); }
    QVSideBarDelegate* delegate() const { return m_delegate.get(); }
    Hooks& hooks() { return m_hooks; }

    // Selects a tab as a click does: the delegate hears it, also for the tab already selected.
    void selectTabAtIndex(int index);
    int selectedIndex() const;
    // Reloads the avatar: the oval default at once, the downloaded avatar when it comes.
    void refresUserIcon();
    // The red dot of the settings button: shown for a status "6" user who has not yet looked at
    // the automatic trade-lock settings.
    void refreshSettingDot();

    void clickUser();
    void settingBtnClickEvent();
    void clickSetter(int page);
    // The connection-state alerts (modal).
    void ptSocketAction();
    void hqSocketAction();
    // The alert those actions run: "YES" when the connection reports itself connected.
    static std::unique_ptr<QMessageBox> connectionAlert(bool platform);

    // QVTabViewDelegate
    void tabViewDidSelectIndex(QVTabView* view, int index) override;

    QVTabView* tabView() const { return m_tabView; }
    QWidget* tabBgView() const { return m_tabBgView; }
    QPushButton* btnUser() const { return m_btnUser; }
    QLabel* testImgView() const { return m_testImgView; }
    QVCustomButton* settingBtn() const { return m_settingBtn; }
    QColor backgroundColor() const { return m_bgColor; }
    // The avatar request of the latest refresh (the percent-encoded avatar path).
    QUrl avatarUrl() const { return m_avatarUrl; }
    bool showsDownloadedAvatar() const { return m_downloaded; }

    static QStringList tabTitles();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void layoutFrames();
    void showAvatar(const QImage& image, bool downloaded);

    qv::WeakDelegate<QVSideBarDelegate> m_delegate;
    Hooks m_hooks;
    QColor m_bgColor;
    QPushButton* m_btnUser = nullptr;
    QLabel* m_testImgView = nullptr;
    QWidget* m_tabBgView = nullptr;
    QVTabView* m_tabView = nullptr;
    QVCustomButton* m_settingBtn = nullptr;
    QSize m_lastSize{0, 0};
    QUrl m_avatarUrl;
    quint64 m_avatarGeneration = 0;
    bool m_downloaded = false;
};
