/*
 * Shows one notice as a narrow strip with hand-placed children. updateBannerInfo() stores the
 * notice, and refreshData() sets the title, shows or hides the detail button and lays the row out
 * again, since the title's room depends on that button. Pressing the strip or clicking the button
 * opens a detail window that is made on first use and then reused. The close button only runs
 * bannerCloseBlock; taking the strip away is left to whoever set it.
 */
#include "ui/dialogs/QVNoticeBannerVC.h"

#include "core/base/QVLogging.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/dialogs/QVNoticeBannerDetailWC.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {

QColor bannerColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// Prefers the current skin's own image and falls back to the common set when the skin has none.
QIcon bannerImage(const char* name)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    const QString n = QString::fromLatin1(name);
    const QIcon own = skin.imageForName(n);
    return own.isNull() ? skin.commonImageForName(n) : own;
}

} // namespace

QVNoticeBannerVC::QVNoticeBannerVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVNoticeBannerVC"));
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    m_imgViewTips = new QLabel(this);
    m_imgViewTips->setPixmap(bannerImage("QVStock_Sounds").pixmap(16, 16));
    m_lblTitle = new QLabel(this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblTitle->setTextFormat(Qt::PlainText);
    m_lblTitle->setStyleSheet(QStringLiteral("color:%1;font-size:12px;").arg(bannerColor("kTheme_t_main").name()));
    m_btnDetail = new QToolButton(this);
    m_btnDetail->setObjectName(QStringLiteral("btnDetail"));
    m_btnDetail->setIcon(bannerImage("QVStock_Banner_ArrowDown"));
    m_btnClose = new QToolButton(this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setIcon(bannerImage("QVPanel_closed"));
    for (QToolButton* b : {m_btnDetail, m_btnClose}) {
        b->setAutoRaise(true);
        b->setIconSize(QSize(12, 12));
        b->setFixedSize(20, 20);
        b->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    }
    connect(m_btnDetail, &QToolButton::clicked, this, &QVNoticeBannerVC::showDetailWinWithInfo);
    connect(m_btnClose, &QToolButton::clicked, this, [this] {
        if (bannerCloseBlock)
            bannerCloseBlock();
    });
    refreshData();
}

// Defaulted here and not in the header because the unique_ptr member needs the complete detail
// window type to delete it.
QVNoticeBannerVC::~QVNoticeBannerVC() = default;

void QVNoticeBannerVC::updateBannerInfo(const QVBannerInfo& info)
{
    m_bannerInfo = info;
    refreshData();
}

void QVNoticeBannerVC::refreshData()
{
    if (m_bannerInfo) {
        m_lblTitle->setText(m_bannerInfo->title);
        m_btnDetail->setVisible(m_bannerInfo->showDetailWin);
    } else {
        m_lblTitle->clear();
        m_btnDetail->hide();
    }
    layoutUI();
}

QString QVNoticeBannerVC::titleText() const
{
    return m_lblTitle->text();
}

bool QVNoticeBannerVC::detailButtonVisible() const
{
    // isVisibleTo ignores whether the strip itself is on screen. isVisible would be false for a
    // strip not yet shown, and the layout would then leave too little room for the button.
    return m_btnDetail->isVisibleTo(this);
}

void QVNoticeBannerVC::layoutUI()
{
    // In a strip 300 wide with the detail button, the title spans 32 to 240, the detail button
    // starts at 248 and the close button at 274. Without the detail button the title runs to 270.
    // The width is held at zero or more for very narrow strips.
    m_titleRight = detailButtonVisible() ? 60 : 30;
    const int y = (height() - 20) / 2;
    m_imgViewTips->setGeometry(10, (height() - 16) / 2, 16, 16);
    m_lblTitle->setGeometry(32, 0, std::max(0, width() - 32 - m_titleRight), height());
    m_btnClose->move(width() - 26, y);
    m_btnDetail->move(width() - 52, y);
}

void QVNoticeBannerVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutUI();
}

void QVNoticeBannerVC::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    qCInfo(lcUi).noquote() << QString::fromUtf8("点击了公告banner");
    // The tool buttons take their own left presses, so closing the strip does not also open the
    // detail window.
    if (m_bannerInfo && m_bannerInfo->showDetailWin)
        showDetailWinWithInfo();
}

QVNoticeBannerDetailWC* QVNoticeBannerVC::detailWc()
{
    // The window has no parent and belongs to the strip, so it goes when the strip goes.
    if (!m_detailWc)
        m_detailWc = std::make_unique<QVNoticeBannerDetailWC>();
    return m_detailWc.get();
}

void QVNoticeBannerVC::showDetailWinWithInfo()
{
    if (!m_bannerInfo)
        return;
    QVNoticeBannerDetailWC* wc = detailWc();
    // The window gets its notice on opening only; a notice that arrives while it is open reaches
    // it at the next opening.
    wc->updateBannerInfo(*m_bannerInfo);
    wc->show();
    wc->raise();
    wc->activateWindow();
}

void QVNoticeBannerVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), bannerColor("kTheme_kmain_bg"));
    p.fillRect(QRect(0, height() - 1, width(), 1), bannerColor("kTheme_l_main"));
}
