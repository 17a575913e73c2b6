#pragma once

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QLineEdit;
class QVStockItem;
class QWidget;

// The widget side of the trade rule book (QVDealCommon decides, this shows): the standard trade
// prompts, which run as application-modal alerts and answer whether the user went on, and the
// small view and image helpers of the trade screens. Alerts answer with the button numbers of
// CommonToolsUI (1000 for the first button, 1001 for the second ...). Class operations only;
// main thread only.
class QVDealCommonUI {
public:
    QVDealCommonUI() = delete;

    struct Hooks {
        // Saves a member preference on the server ("/memberpref/setPref"); the reply is only
        // logged. Unset: the trade request facade sends it.
        std::function<void(const QString& prefType, const QString& prefValue)> setMemberPreference;
    };
    static Hooks& hooks();
    static void resetForTesting();

    // ---- Prompts ----

    // A warning alert with the buttons in the given order; an empty message reads "错误提示" and
    // a null icon is the alarm image. Returns the pressed button's number.
    static int waringPopWcWithTit(const QString& title, const QString& informativeText, const QString& msgTxt,
                                  const QIcon& icon, const QStringList& buttons);
    // "提示" with the message "错误提示", the text below it and one button "确认".
    static void alertTipMessage(const QString& message);
    // "提示" with the message, the text below it and one button "确认".
    static void warningWin(const QString& message, const QString& infoMsg);
    // The market-order reminder, when it is due: true when the user backed out (the order is
    // abandoned). A ticked do-not-remind box switches the reminder off here and on the server
    // (member preference 129), whichever button was pressed.
    static bool marketOrderReminder(int entrustType, int tradeType, bool isCondOrder);
    // The warning for a US market order on a new listing before it opens: true when the user
    // pressed "取消".
    static bool iPOPlaceOrderTipWithCode(const QString& securityCode, const QString& entrustType, int tradeType);
    // The assessment prompts: true when the order must stop (the prompt was shown).
    static bool judgeHasDerivativeExperience(const QVStockItem& item, bool isBuy, int shortType, bool isEntrustOrder);
    static bool judgeHasIdealMoneyExperience(const QVStockItem& item, bool isBuy, int shortType, bool isEntrustOrder);
    // Asks the user to take the derivatives (or virtual-asset) assessment; its action button
    // opens the assessment page in a web window.
    static void derivativeLeaignWithPopWCWithIdealMoney(bool idealMoney);

    // Where the field's editor would change its text next; 0 when it is not being edited.
    static int getCurrentInputCharacterIndex(const QLineEdit* field);

    // ---- View and image helpers ----

    // Title, application font of fontSize points, text colour; a background, a border and
    // rounded corners drawn by the button's style sheet.
    static void setBtnAttribute(QAbstractButton* button, const QString& title, int fontSize, const QColor& textColor,
                                const QColor& bgColor, const QColor& borderColor, int borderWidth, int cornerRadius);
    // The view as drawn now, at its size in logical pixels.
    static QImage imageFromView(QWidget* view);
    // The image stretched over the size.
    static QImage resizeImage(const QImage& image, const QSize& size);
    // The size covered by the image scaled proportionally (the larger factor) and centred, the
    // overflow cut; a null image for a null or empty image.
    static QImage resizeImage2(const QImage& image, const QSize& size);
    // JPEG data at quality 0..1; empty for a null image.
    static QByteArray compressedImageDataWithImg(const QImage& image, double rate);
    // Height of the text laid out at that width in the 12-point application font; 0 for none.
    static double getHeightLineWithString(const QString& text, double width);
};
