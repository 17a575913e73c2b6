#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QMessageBox;
class QWidget;

namespace qv {
// Percent-encodes every character outside the set allowed in a URL query (letters, digits and
// "!$&'()*+,-./:;=?@_~"), the way addresses typed or passed as text are made loadable. An escape
// already in the text and the fragment mark "#" are kept, so an address is never encoded twice
// (qv::webQueryEncode).
QString percentEncodeUrlQueryAllowed(const QString& text);
} // namespace qv

// The shared operations that build small pieces of user interface: alerts, placeholder colours,
// dimmed colours, oval avatars, opening pages in the browser, notification sounds and the
// quantity quick-fill texts of the order tickets. Never instantiated.
class CommonToolsUI {
public:
    CommonToolsUI() = delete;

    // What these helpers need of the main window and the configuration. Unset hooks do nothing.
    struct Hooks {
        // The main window controller switches to a module (0 market ... 6 fast trade window)
        // showing a security.
        std::function<void(int module, const QVariant& stock)> switchToModule;
        // The main window controller opens a web window with a back button; returns the window.
        std::function<QWidget*(const QString& address, const QSize& size)> showWebWinWithGoBack;
        // An address of the web-page address table by its key ("VIP_QUOTES_MALL").
        std::function<QString(const QString& key)> webPageAddress;
        // Opens an address outside the program (the default browser). Defaults to the desktop.
        std::function<bool(const QUrl& url)> openExternalUrl;
        // On a desktop of the freedesktop kind, the program that hands an address to the user's
        // browser (empty: "xdg-open" where the system has it, else the desktop services).
        QString browserOpener;
        // Tells the user something went wrong without waiting for an answer. Defaults to an
        // informational alert that closes itself when dismissed.
        std::function<void(const QString& message, const QString& informText)> showNotice;
        // The operating-system major version used to lay out alert texts (0: current system).
        int systemMajorVersion = 0;
    };
    static Hooks& hooks();
    static void resetForTesting();

    // Layout of the information text of link alerts for an operating-system major version.
    struct InfoTextLayout {
        int width;
        int fontSize;
    };
    static InfoTextLayout infoTextLayout(int systemMajorVersion);

    // A new informational alert with the application's icon, kept above normal windows. A null
    // text is left unset. The caller runs it.
    // An alert's look in the current skin: its body, texts, buttons and a do-not-remind box, whose
    // square is drawn in the text colour (filled with it when ticked). A platform alert would keep
    // the style's light body in the dark skin.
    static QString skinAlertStyleSheet();
    // The skin's push buttons (body, text and border; a disabled one in the skin's grey) and
    // check boxes (text and square), for the windows that draw their own body in the skin.
    static QString skinButtonStyleSheet();
    static QString skinCheckBoxStyleSheet();
    static std::unique_ptr<QMessageBox> alertWithMessage(const QString& message, const QString& informText);

    // Called with the pressed button's number (the first button 1000, the second 1001, ...)
    // and the reminder check box (null when it was not shown).
    using AlertCallback = std::function<void(int response, QCheckBox* suppressionButton)>;

    // Runs the warning alert modally: the message, buttons in the given order, an information
    // text in which linkText is a link to link (or only coloured when link is empty), and
    // optionally the "do not remind me again" check box. A null icon uses the alarm image.
    static void waringHyperLinksPopWcWithLink(const QString& link, const QString& informativeText,
                                              const QString& msgTxt, const QIcon& iconImg,
                                              const QStringList& btnArr, const QString& hyperLinkStr,
                                              bool showsSuppressionButton, const AlertCallback& callBackInfo);

    // The accessory view of the warning alert: the information text view (object name
    // "infoTextView"), with room for the check box below it when it is to be shown.
    static std::unique_ptr<QWidget> createCustomInfoTextView(const QString& informativeText, const QString& linkStr,
                                                             const QString& linkTit, bool showsSuppressionButton);
    // The reminder check box (object name "suppressionButton"), added to the container at its
    // bottom-left corner.
    static QCheckBox* createSuppressionButtonWithSupView(QWidget* supView, const QSize& size);

    // The field's placeholder in the given colour, in the field's own font.
    static void setPlacHolderColor(QLineEdit* field, const QString& tips, const QColor& color);
    // The colour with alpha 0.3; transparent for an invalid colour.
    static QColor unableColor(const QColor& color);
    // The whole image scaled to size and clipped to the inscribed oval; a null image for a null
    // image, an empty size or an image of zero size.
    static QImage generalOvalImage(const QImage& image, const QSize& size);
    // Percent-encodes the text and opens it in the default browser (http and https only).
    static bool openUrlOnSafari(const QString& address);
    // The same for pages that carry a login or lead to a program download: https addresses only.
    // Anything else is not opened and the user is told why (the address itself is not shown).
    static bool openSecureUrlOnSafari(const QString& address);
    // Shows a notice through the showNotice hook (an alert by default).
    static void showNotice(const QString& message, const QString& informText);
    // Opens the market-data purchase page in a web window with a back button.
    static QWidget* showGoBuyHqPermissionWin();
    static void swithToModule(int module, const QVariant& stock);

    // Notification sound names by index: 0 none (empty), 2 "Ding.aiff", 3 "DingDong.aiff",
    // 4 "Gold.aiff", anything else the default sound.
    static inline const QString kDefaultSoundName = QStringLiteral("default");
    static QString userNotifycationSoundName(int index);
    // Plays the sound of an index; sounds without a file of their own use the system beep.
    // Returns false when the index means no sound.
    static bool playUserNotificationSound(int index);

    // Quantity text of a quick-fill row of the order tickets: 0 one trading unit, 1 all,
    // 2 half, 3 a third (halves and thirds rounded down to whole trading units).
    static QString screenSystemPositions(double quantity, int selectRow, qint64 tempStep);

    // The application icon.
    static void switchAppIcon(const QIcon& image);
    // Downloads an image (https only, through the one HTTPS transport) and makes it the
    // application icon once it arrived.
    static void switchWebAppIcon(const QString& address);
    // Starts the program at path (no shell, no arguments) when it is one of the programs the
    // channel settings name ([programs] launchable); false otherwise or when it is not an
    // executable file.
    static bool launchSoftWithBundleID(const QString& path);
};
