/*
 * Places a small always-on-top window from a saved frame and writes the frame back on closing.
 * openListWindow reads the preference, has frameFor turn it into a rectangle and shows the window;
 * closeEvent stores the geometry in the same four-number form, so the next opening reads what the
 * last closing wrote. isUsableFrame decides for both frameFor and openListWindow whether the saved
 * value counts or the default applies.
 */
#include "app/mainwindow/QVListWinWC.h"

#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

QVListWinWC::QVListWinWC(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("QVListWinWC"));
    setWindowTitle(QVLocalizedString("自选股小窗"));
    resize(kWidth, kHeight);
}

bool QVListWinWC::isUsableFrame(const QVariant& stored)
{
    if (stored.typeId() != QMetaType::QVariantList)
        return false;
    const QVariantList list = stored.toList();
    if (list.size() < 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        list.at(i).toDouble(&ok);
        if (!ok)
            return false;
    }
    return true;
}

QRect QVListWinWC::frameFor(const QVariant& stored, const QRect& screen)
{
    // On a screen 1920 wide with its origin at 0, 0 the default lands at left 1422, top 92.
    if (!isUsableFrame(stored))
        return QRect(screen.x() + screen.width() - 498, screen.y() + 92, kWidth, kHeight);
    const QVariantList n = stored.toList();
    // A stored 474 stays 474, while 475 or 900 becomes 470. Fractions are cut, so 300.8 gives 300.
    const int width = n.at(2).toDouble() >= 475 ? 470 : int(n.at(2).toDouble());
    return QRect(int(n.at(0).toDouble()), int(n.at(1).toDouble()), width, int(n.at(3).toDouble()));
}

QVariantList QVListWinWC::storedFrame(const QRect& frame)
{
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

void QVListWinWC::openListWindow()
{
    QVPreferenceManager::setPreferenceValue(false, kWillListOrMiniKey);
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(kFrameKey);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect();
    const QRect frame = frameFor(stored, screenRect);
    setGeometry(frame);
    // Without a usable entry the placed frame becomes the entry, so that the next opening finds
    // the window where it was put.
    if (!isUsableFrame(stored))
        QVPreferenceManager::setPreferenceValue(storedFrame(frame), kFrameKey);
    threeSecondRefreshEvent();
    show();
    raise();
}

void QVListWinWC::closeEvent(QCloseEvent* event)
{
    // geometry() leaves out the title bar and borders, as setGeometry does, so saving and
    // reopening use the same rectangle.
    QVPreferenceManager::setPreferenceValue(storedFrame(geometry()), kFrameKey);
    QWidget::closeEvent(event);
}

void QVListWinWC::paintEvent(QPaintEvent*)
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    QPainter p(this);
    p.fillRect(rect(), skin.colorForName(QStringLiteral("kTheme_kmain_bg2")));
    p.setPen(skin.colorForName(QStringLiteral("kTheme_t_left")));
    QFont f = font();
    f.setPointSizeF(13);
    p.setFont(f);
    p.drawText(rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
               QVLocalizedString("小窗将显示自选股的实时行情列表，此功能正在建设中。"));
}
