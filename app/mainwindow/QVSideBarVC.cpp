/*
 * Builds the column's widgets once, places them by fixed offsets and turns what the user does into
 * calls on the delegate or the hooks. A tab change, by click or by program, passes through the tab
 * view and comes back in tabViewDidSelectIndex(), which hands it to the delegate. The avatar loads
 * in two steps, a default picture at once and the download later, with a generation counter
 * deciding which answer still counts. The connection alerts read the shared socket manager's
 * sockets when they are built.
 */
#include "app/mainwindow/QVSideBarVC.h"
#include "app/QVImageDownload.h"

#include "app/mainwindow/QVMainWindowImages.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVCustomButton.h"
#include "core/theme/QVAppFont.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTcpSocket>
#include <QVBoxLayout>

namespace {

// The title is the source text given to QVLocalizedString(); the two image names are turned into
// paths when the tab style is filled.
struct Tab {
    const char* title;
    const char* image;
    const char* selected;
};
// Row order is the tab index and so the module index: the fifth row, 交易, is index 4, which equals
// kModuleTrade. Moving a row changes which module its tab opens. kModuleFastTrade (6) has no row
// here.
constexpr Tab kTabs[] = {
    {"行情", "QVMain_sideBar_market", "QVMain_sideBar_market_sel"},
    {"个股", "QVMain_sideBar_stock", "QVMain_sideBar_stock_sel"},
    {"策略", "QVCommon_filter_nor", "QVCommon_filter_sel"},
    {"分析", "QVMain_sideBar_analysis", "QVMain_sideBar_analysis_sel"},
    {"交易", "QVMain_sideBar_trade", "QVMain_sideBar_trade_sel"},
    {"面板", "QVMain_sideBar_panel", "QVMain_sideBar_panel_sel"},
};

// A null socket, or one still connecting or closing, counts as not connected.
bool socketConnected(QVSocketManager::Connection c)
{
    QTcpSocket* s = QVSocketManager::shareSocketManager().connectionSocket(c);
    return s && s->state() == QAbstractSocket::ConnectedState;
}

} // namespace

QStringList QVSideBarVC::tabTitles()
{
    QStringList titles;
    for (const Tab& t : kTabs)
        titles << QVLocalizedString(t.title);
    return titles;
}

QVSideBarVC::QVSideBarVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVSideBarVC"));
    // Set before refresUserIcon() runs at the end of the constructor, so the first avatar request
    // already goes through it. A hook replaced later serves only later refreshes.
    m_hooks.downloadImage = qv::downloadImage;
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    m_bgColor = skin.colorForName(QStringLiteral("kTheme_left_side_bar_bg"));

    // The tab strip.
    m_tabBgView = new QWidget(this);
    QVTabView::Style style;
    style.font = font();
    qv::setFontPixels(style.font, 12);
    style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_left"));
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_left_focus"));
    style.backgroundColor = m_bgColor;
    // Same colour as the unselected background, so the style marks the selected tab by its text
    // colour and image alone.
    style.selectBgColor = m_bgColor;
    style.isVertical = true;
    // Walks the same table as tabTitles(), which keeps each image pair at the index of its title.
    for (const Tab& t : kTabs) {
        style.images << qv::mainWindowImagePath(QString::fromLatin1(t.image));
        style.selectedImages << qv::mainWindowImagePath(QString::fromLatin1(t.selected));
    }
    m_tabView = new QVTabView(tabTitles(), style, this, m_tabBgView);
    m_tabView->setFocusPolicy(Qt::StrongFocus);
    m_tabView->lower();

    // The settings button: image above its title.
    m_settingBtn = QVCustomButton::buttonWithStyle(0, this);
    m_settingBtn->setObjectName(QStringLiteral("settingBtn"));
    m_settingBtn->setFocusPolicy(Qt::TabFocus);
    m_settingBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;background:%1;}").arg(m_bgColor.name()));
    auto* column = new QVBoxLayout(m_settingBtn);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(2);
    auto* icon = new QLabel(m_settingBtn);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(qv::mainWindowImage(QStringLiteral("QVMain_sideBar_setter")));
    auto* title = new QLabel(QVLocalizedString("设置"), m_settingBtn);
    title->setAlignment(Qt::AlignCenter);
    QFont f = font();
    qv::setFontPixels(f, 12);
    title->setFont(f);
    title->setStyleSheet(QStringLiteral("color:%1;background:transparent;")
                             .arg(skin.colorForName(QStringLiteral("kTheme_t_left")).name()));
    for (QLabel* l : {icon, title}) {
        // The labels lie over the button; letting mouse events through leaves hover, press and
        // release to the button itself.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(l);
    }
    m_settingBtn->setToolTip(QVLocalizedString("设置"));
    connect(m_settingBtn, &QPushButton::clicked, this, [this] { settingBtnClickEvent(); });

    // The avatar and its transparent click target above it.
    m_testImgView = new QLabel(this);
    m_testImgView->setObjectName(QStringLiteral("testImgView"));
    // Sibling widgets stack in creation order, so creating the button after the label is what puts
    // it on top.
    m_btnUser = new QPushButton(this);
    m_btnUser->setObjectName(QStringLiteral("btnUser"));
    m_btnUser->setFlat(true);
    m_btnUser->setFocusPolicy(Qt::NoFocus);
    m_btnUser->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    m_btnUser->setCursor(Qt::PointingHandCursor);
    connect(m_btnUser, &QPushButton::clicked, this, [this] { clickUser(); });

    // These three calls use the widgets created above, so they have to stay last.
    refresUserIcon();
    refreshSettingDot();
    layoutFrames();
}

QVSideBarVC::~QVSideBarVC() = default;

void QVSideBarVC::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_bgColor);
}

void QVSideBarVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // layoutFrames() records the size it worked with, so an event that brings the same size again
    // costs nothing.
    if (size() == m_lastSize)
        return;
    layoutFrames();
}

// Places everything from the current size. With a width of 60 the avatar starts at x = (60 - 38) /
// 2 = 11 and covers y 16 to 53, and the tab area runs from y = 64 for 384 pixels, to 448. The
// settings button hangs from the bottom edge: at height 700 its top is 700 - 15 - 48 = 637. Below
// a height of 511 it would reach into the tab area.
void QVSideBarVC::layoutFrames()
{
    m_lastSize = size();
    const int w = width();
    const int h = height();
    const QRect avatar((w - kAvatarSize) / 2, kAvatarTop, kAvatarSize, kAvatarSize);
    m_btnUser->setGeometry(avatar);
    m_testImgView->setGeometry(avatar);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap.
    m_tabBgView->setGeometry(0, avatar.bottom() + 1 + kTabAreaGap, w, kTabAreaHeight);
    m_tabView->setGeometry(-1, 0, w + 2, kTabAreaHeight);
    m_settingBtn->setGeometry(0, h - kSettingBottom - kSettingHeight, w, kSettingHeight);
}

// An index outside the strip is dropped without a call to the delegate, and the selection stays as
// it was.
void QVSideBarVC::selectTabAtIndex(int index)
{
    if (index < 0 || index >= m_tabView->counts())
        return;
    m_tabView->selectTab(index, true);
}

int QVSideBarVC::selectedIndex() const
{
    return m_tabView->currentIndex();
}

void QVSideBarVC::tabViewDidSelectIndex(QVTabView*, int index)
{
    // The delegate is asked for anew on each event; with none set the selection still changes, but
    // nobody is told.
    if (QVSideBarDelegate* d = m_delegate.get())
        d->sideBarDidClickMenuAtIndex(this, index);
}

void QVSideBarVC::showAvatar(const QImage& image, bool downloaded)
{
    // Drawn at twice the label's size, 76 by 76, and then marked with a pixel ratio of 2, so it
    // fills the 38 by 38 label and stays sharp on dense screens.
    const QImage oval = CommonToolsUI::generalOvalImage(image, QSize(kAvatarSize, kAvatarSize) * 2);
    // Without a usable oval the previous picture stays, and so does the flag that says where it
    // came from.
    if (oval.isNull())
        return;
    QPixmap pixmap = QPixmap::fromImage(oval);
    pixmap.setDevicePixelRatio(2.0);
    m_testImgView->setPixmap(pixmap);
    m_downloaded = downloaded;
}

void QVSideBarVC::refresUserIcon()
{
    const QString path = UserModel::currentUser().avatarPath();
    // Strict parsing turns a malformed address into an invalid URL; that and an empty path both
    // end at the check below with the default picture in place.
    m_avatarUrl = path.isEmpty() ? QUrl() : QUrl(qv::percentEncodeUrlQueryAllowed(path), QUrl::StrictMode);
    // Shown before the request starts, so a downloader that answers at once is not overwritten by
    // the default.
    showAvatar(qv::mainWindowImage(QStringLiteral("QVMain_sideBar_userIcon")).toImage(), false);
    // Counted up before the early return, so a refresh that starts no download also cancels a
    // pending one. If a first request holds 1 and the next refresh makes the counter 2, the late
    // answer with 1 is dropped.
    const quint64 generation = ++m_avatarGeneration;
    if (!m_avatarUrl.isValid() || m_avatarUrl.isEmpty() || !m_hooks.downloadImage)
        return;
    // The answer may come after the side bar is gone; the guarded pointer is then null and the
    // callback ends.
    QPointer<QVSideBarVC> self(this);
    m_hooks.downloadImage(m_avatarUrl, [self, generation](const QImage& image) {
        // Only the latest request may change the picture; a failure keeps the oval default.
        if (!self || generation != self->m_avatarGeneration || image.isNull())
            return;
        self->showAvatar(image, true);
    });
}

void QVSideBarVC::refreshSettingDot()
{
    bool hidden = true;
    // For other users the dot stays hidden whatever the preference holds. For status "6" a value
    // that converts to false shows it.
    if (UserModel::currentUser().status() == u"6")
        hidden = QVPreferenceManager::getPreferenceValueByKey(kWhetherCheckSshSetKey).toBool();
    m_settingBtn->setHiddenDot(hidden);
}

void QVSideBarVC::clickUser()
{
    if (QVSideBarDelegate* d = m_delegate.get())
        d->sideBarDidClickUser(this);
}

void QVSideBarVC::settingBtnClickEvent()
{
    // Passes on the page the settings window is showing, so a click does not move it to another
    // one; without the hook it is page 0.
    clickSetter(m_hooks.currentSettingPage ? m_hooks.currentSettingPage() : 0);
}

void QVSideBarVC::clickSetter(int page)
{
    if (m_hooks.showSettingPage)
        m_hooks.showSettingPage(page);
    else
        qCInfo(lcApp) << "settings window requested on page" << page << "(no settings window installed)";
}

// Only builds the box; the caller owns it and runs it. The state is read once here, so an open
// alert does not follow later connection changes.
std::unique_ptr<QMessageBox> QVSideBarVC::connectionAlert(bool platform)
{
    auto box = std::make_unique<QMessageBox>();
    box->setIcon(QMessageBox::Warning);
    box->setText(QVLocalizedString(platform ? "平台连接状态" : "行情连接状态"));
    const bool connected = socketConnected(platform ? QVSocketManager::Pt : QVSocketManager::Hq);
    box->setInformativeText(connected ? QStringLiteral("YES") : QStringLiteral("NO"));
    box->addButton(QVLocalizedString("确定"), QMessageBox::AcceptRole);
    return box;
}

void QVSideBarVC::ptSocketAction()
{
    // The temporary owner lives until the full expression ends, so the box outlasts the blocking
    // exec().
    connectionAlert(true)->exec();
}

void QVSideBarVC::hqSocketAction()
{
    connectionAlert(false)->exec();
}

void QVSideBarVC::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu can live on the stack because exec() returns only once it has closed.
    QMenu menu(this);
    menu.addAction(QVLocalizedString("平台连接状态"), this, [this] { ptSocketAction(); });
    menu.addAction(QVLocalizedString("行情连接状态"), this, [this] { hqSocketAction(); });
    menu.exec(event->globalPos());
}
