/*
 * Builds the About window once, in its constructor, and leaves its two actions to others: the
 * update button runs the callback it was given, and the corner click area opens a panel made by a
 * factory. The logo, texts and button sit in a layout, while the click area and the panel are
 * placed by hand and follow resizeEvent().
 */
#include "app/QVAboutWinCtr.h"

#include "app/QVAboutClickView.h"
#include "app/QVStartupServices.h"
#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/debug/QVDebugPanelFactory.h"
#include "core/theme/QVAppFont.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Text colours chosen for the fixed light background, so they hold in either skin.
const QColor kTitleColour(0x33, 0x33, 0x33);
// (The copyright line's grey reads at 4.4:1 on the background, not a faint 2.7:1.)
const QColor kCopyrightColour(0x75, 0x75, 0x75);
constexpr int kLogoSize = 72;
} // namespace

QVAboutWinCtr::QVAboutWinCtr(bool showUpdate, std::function<void()> checkUpdate, QWidget* parent)
    : QWidget(parent, Qt::Window), m_checkUpdate(std::move(checkUpdate))
{
    qv::installApplicationResources();
    setWindowTitle(QVLocalizedString("关于瑞曦汇行情交易软件"));
    // The size is set before windowDidLoad() because the click square is placed from width() and
    // height(): 420 x 300 puts it at 370, 250. The button's visibility comes after, since
    // windowDidLoad() creates the button.
    setFixedSize(420, 300);
    windowDidLoad();
    m_update->setVisible(showUpdate);
}

QVAboutWinCtr::~QVAboutWinCtr() = default;

QString QVAboutWinCtr::versionLine(const QString& version)
{
    // Both values go in with one arg() call, so a percent mark inside the title is not taken for a
    // placeholder. Version 1.2 ends the line with "V1.2".
    return QStringLiteral("%1 V%2").arg(QVLocalizedString("瑞曦汇行情交易软件"), version);
}

QString QVAboutWinCtr::copyrightText()
{
    return QStringLiteral(QV_APP_COPYRIGHT);
}

void QVAboutWinCtr::windowDidLoad()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 32, 24, 24);
    layout->setSpacing(12);

    m_logo = new QLabel(this);
    m_logo->setFixedSize(kLogoSize, kLogoSize);
    const QIcon icon = QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVCommon_aboutUsIcon"));
    m_logo->setPixmap(icon.pixmap(kLogoSize, kLogoSize));
    layout->addWidget(m_logo, 0, Qt::AlignHCenter);

    m_version = new QLabel(versionLine(qv::applicationVersionText()), this);
    QFont titleFont = m_version->font();
    qv::setFontPixels(titleFont, 15);
    titleFont.setBold(true);
    m_version->setFont(titleFont);
    QPalette titlePalette = m_version->palette();
    titlePalette.setColor(QPalette::WindowText, kTitleColour);
    m_version->setPalette(titlePalette);
    m_version->setAlignment(Qt::AlignCenter);
    // A longer name than the Chinese one (English) goes on to a second line rather than being cut.
    m_version->setWordWrap(true);
    layout->addWidget(m_version);

    m_copyright = new QLabel(copyrightText(), this);
    QPalette copyrightPalette = m_copyright->palette();
    copyrightPalette.setColor(QPalette::WindowText, kCopyrightColour);
    m_copyright->setPalette(copyrightPalette);
    m_copyright->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_copyright);
    layout->addStretch(1);

    m_update = new QPushButton(QVLocalizedString("检测更新"), this);
    m_update->setMinimumWidth(120);
    connect(m_update, &QPushButton::clicked, this, [this] {
        if (m_checkUpdate)
            m_checkUpdate();
    });
    layout->addWidget(m_update, 0, Qt::AlignHCenter);

    _configClickView();
}

void QVAboutWinCtr::_configClickView()
{
    if (m_clickView)
        return;
    m_clickView = new QVAboutClickView(this);
    m_clickView->setGeometry(width() - kClickSquare, height() - kClickSquare, kClickSquare, kClickSquare);
    QPointer<QVAboutWinCtr> self(this);
    m_clickView->setClickBlock([self] {
        if (self)
            self->_configDebugView();
    });
    // The square is not in the layout, so it is raised to receive the clicks even where a laid-out
    // widget reaches into the corner.
    m_clickView->raise();
}

void QVAboutWinCtr::_configDebugView()
{
    if (!m_debugView) {
        m_debugView = qv::createDebugPanel(this);
        // Without a panel nothing opens, and the next series of clicks asks the factory again.
        // Since m_debugView is a QPointer, a panel destroyed elsewhere is also made anew.
        if (!m_debugView)
            return;
    }
    m_debugView->setGeometry(rect());
    m_debugView->show();
    // Raised above the click square too, so the open panel gets the clicks in that corner.
    m_debugView->raise();
}

void QVAboutWinCtr::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kBackground);
}

void QVAboutWinCtr::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_clickView)
        m_clickView->setGeometry(width() - kClickSquare, height() - kClickSquare, kClickSquare, kClickSquare);
    if (m_debugView)
        m_debugView->setGeometry(rect());
}

void QVAboutWinCtr::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // The window does not set WA_DeleteOnClose, so closing only hides it and the same object
        // can be shown again.
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
