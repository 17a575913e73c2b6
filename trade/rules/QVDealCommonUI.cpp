/*
 * Shows the warnings and risk confirmations of the order forms and offers small button, image and
 * text measuring helpers. Most alerts go through waringPopWcWithTit, which waits for the user and
 * returns 1000 plus the index of the pressed button, so the meaning of 1001 depends on the button
 * order each caller passes. The two market order reminders return true when the user backs out.
 * The two assessment checks return true when an assessment is needed, whatever the user answers.
 */
#include "trade/rules/QVDealCommonUI.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/QVStockItem.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/trade/QVTradeDataRequestBase.h"
#include "models/trade/rules/QVDealCommon.h"
#include "ui/common/CommonToolsUI.h"
#include "core/theme/QVAppFont.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <cmath>

namespace {

const QString kAlarmIcon = QStringLiteral("QVTrade_alarm2");

QIcon alarmIcon()
{
    return QVSkinThemeManager::shareSkinManager().commonImageForName(kAlarmIcon);
}

// The member preference goes out through one facade kept for the life of the program, so that
// its reply is still heard (and logged) after the prompt has gone.
void sendMemberPreference(const QString& prefType, const QString& prefValue)
{
    // A hook that is set replaces the request altogether, so no facade is created and nothing is
    // sent from here.
    if (const auto& hook = QVDealCommonUI::hooks().setMemberPreference) {
        hook(prefType, prefValue);
        return;
    }
    // The facade belongs to qApp and is deleted with it; the QPointer then turns null instead of
    // dangling.
    static QPointer<QVTradeDataRequestBase> facade;
    if (!facade)
        facade = new QVTradeDataRequestBase(qApp);
    facade->setPrefAction(prefType, prefValue);
}

} // namespace

// The one shared set, created at first use and returned by reference, so assigning to its fields
// changes what later calls do.
QVDealCommonUI::Hooks& QVDealCommonUI::hooks()
{
    static Hooks h;
    return h;
}

void QVDealCommonUI::resetForTesting()
{
    hooks() = Hooks{};
}

int QVDealCommonUI::waringPopWcWithTit(const QString& title, const QString& informativeText, const QString& msgTxt,
                                       const QIcon& icon, const QStringList& buttons)
{
    // The window the alert answers for gets the keyboard back when the alert goes, so that Tab
    // goes on from the field it held (the platform does not always hand it back by itself).
    const QPointer<QWidget> owner = QApplication::activeWindow();
    // When none of the program's windows is active, owner is null and the alert opens without a
    // parent.
    QMessageBox alert(owner);
    alert.setObjectName(QStringLiteral("tradeWarningAlert"));
    alert.setWindowModality(Qt::ApplicationModal);
    alert.setWindowTitle(title);
    alert.setIcon(QMessageBox::Information);
    // The Information icon set above remains when neither the caller's icon nor the alarm picture
    // is available.
    const QIcon shown = icon.isNull() ? alarmIcon() : icon;
    if (!shown.isNull())
        alert.setIconPixmap(shown.pixmap(48, 48));
    alert.setText(msgTxt.isEmpty() ? QVLocalizedString("错误提示") : msgTxt);
    alert.setInformativeText(informativeText);
    QList<QAbstractButton*> added;
    for (const QString& text : buttons)
        added << alert.addButton(text, QMessageBox::ActionRole);
    // Enter picks the default button, so the order of the list also decides what a quick key press
    // answers.
    if (!added.isEmpty())
        alert.setDefaultButton(qobject_cast<QPushButton*>(added.first()));
    // In the skin's colours, as the trade windows behind it are.
    alert.setStyleSheet(CommonToolsUI::skinAlertStyleSheet());
    // exec() runs its own event loop until the alert is closed, which is what lets this function
    // return the answer directly.
    alert.exec();
    // Asked even when the window still counts as active: the platform may take the keyboard
    // from it only as the alert's window goes.
    if (owner && owner->isVisible())
        owner->activateWindow();
    // Closing the alert without a button counts as the first button, as a platform alert
    // without a cancel button answers.
    const int index = int(added.indexOf(alert.clickedButton()));
    // With two buttons the first gives 1000 and the second 1001. A button that is not in the list
    // has index -1, which is raised to 0 and also gives 1000; this covers the OK button Qt adds by
    // itself when the list is empty.
    return 1000 + std::max(index, 0);
}

// The message goes into the smaller text under a fixed headline, whereas warningWin makes its
// message the headline. With a single button the answer tells nothing and is dropped.
void QVDealCommonUI::alertTipMessage(const QString& message)
{
    waringPopWcWithTit(QVLocalizedString("提示"), message, QVLocalizedString("错误提示"), QIcon(),
                       {QVLocalizedString("确认")});
}

void QVDealCommonUI::warningWin(const QString& message, const QString& infoMsg)
{
    waringPopWcWithTit(QVLocalizedString("提示"), infoMsg, message, QIcon(), {QVLocalizedString("确认")});
}

bool QVDealCommonUI::marketOrderReminder(int entrustType, int tradeType, bool isCondOrder)
{
    if (!QVDealCommon::needsMarketOrderReminder(entrustType, tradeType, isCondOrder))
        return false;
    const QVDealCommon::MarketOrderNotice notice = QVDealCommon::marketOrderNotice(tradeType);
    // The callback writes to this local by reference and the value is returned right after the
    // call, so the code relies on the callback having run before the call returns.
    bool backedOut = false;
    CommonToolsUI::waringHyperLinksPopWcWithLink(
        notice.link, notice.content, notice.title, QIcon(), {QVLocalizedString("继续"), QVLocalizedString("取消")},
        QVLocalizedString("更多市价单说明"), true, [&](int response, QCheckBox* suppression) {
            backedOut = response != 1000;
            // The tick is honoured whichever button was pressed, so a user who cancels the order
            // can still switch the reminder off. It is stored in the local preferences and also
            // sent as a member preference.
            if (suppression && suppression->isChecked()) {
                QVPreferenceManager::setPreferenceValue(false,
                                                        QString::fromLatin1(QVPreferenceManager::kMarketOrderRemindKey));
                sendMemberPreference(QStringLiteral("129"), QStringLiteral("0"));
            }
        });
    return backedOut;
}

bool QVDealCommonUI::iPOPlaceOrderTipWithCode(const QString& securityCode, const QString& entrustType, int tradeType)
{
    if (!QVDealCommon::isBeforeUSListing(securityCode, entrustType, tradeType))
        return false;
    const int answer = waringPopWcWithTit(
        QVLocalizedString("提示"),
        QVLocalizedString("新股上市第一天开盘价格波动较大，市价单可能会以极端的价格成交，从而可能会造成较大亏损，请选择是否要继续下单"),
        QVLocalizedString("市价单风险提示"), QIcon(), {QVLocalizedString("继续"), QVLocalizedString("取消")});
    // 1001 is the second button, cancel. False therefore covers both an order that needs no
    // warning and a user who chose to continue.
    return answer == 1001;
}

// The prompt has already been shown, and the page perhaps opened, by the time this returns true.
// The answer is not passed on.
bool QVDealCommonUI::judgeHasDerivativeExperience(const QVStockItem& item, bool isBuy, int shortType,
                                                  bool isEntrustOrder)
{
    if (!QVDealCommon::needsDerivativeAssessment(item, isBuy, shortType, isEntrustOrder))
        return false;
    derivativeLeaignWithPopWCWithIdealMoney(false);
    return true;
}

bool QVDealCommonUI::judgeHasIdealMoneyExperience(const QVStockItem& item, bool isBuy, int shortType,
                                                  bool isEntrustOrder)
{
    if (!QVDealCommon::needsIdealMoneyAssessment(item, isBuy, shortType, isEntrustOrder))
        return false;
    derivativeLeaignWithPopWCWithIdealMoney(true);
    return true;
}

void QVDealCommonUI::derivativeLeaignWithPopWCWithIdealMoney(bool idealMoney)
{
    const QString info =
        idealMoney ? QVLocalizedString("虚拟资产ETF属复杂产品，为帮助您快速了解相关知识和投资风险，请您完成虚拟资产知识测评，期待您顺利通过！")
                   : QVLocalizedString("应证监会最新要求，交易衍生品需要先评估您对衍生品性质、应用及主要风险的认识。");
    const QString action = idealMoney ? QVLocalizedString("去测评") : QVLocalizedString("去评估");
    // Cancel comes first here, the reverse of the market order reminders, so 1001 means the user
    // wants to go to the page, and an alert closed without a button counts as cancel.
    const int answer = waringPopWcWithTit(QString(), info, QString(), alarmIcon(), {QVLocalizedString("取消"), action});
    if (answer != 1001)
        return;
    const H5UrlsConfiger& urls = QVClientConfig::shareClientConfig().urls();
    const QString address = idealMoney ? urls.VirtualAssetEvaluation() : urls.QN_DERIVATIVES_TEACHING();
    const auto& open = CommonToolsUI::hooks().showWebWinWithGoBack;
    // The page can be opened just through this hook; when it is not set, the call is logged and
    // ends without a window.
    if (!open) {
        qCWarning(lcTrade) << "no web window to open the assessment page in";
        return;
    }
    if (QWidget* window = open(address, QSize(400, 700))) {
        window->setWindowTitle(QString());
        window->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
        window->resize(400, 700);
    }
}

// With a selection the index is its start, because typed text replaces the selection from there:
// "12345" with "34" selected gives 2, wherever the cursor stands. A field without focus gives 0,
// the same as a cursor at the very beginning.
int QVDealCommonUI::getCurrentInputCharacterIndex(const QLineEdit* field)
{
    if (!field || !field->hasFocus())
        return 0;
    return field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
}

void QVDealCommonUI::setBtnAttribute(QAbstractButton* button, const QString& title, int fontSize,
                                     const QColor& textColor, const QColor& bgColor, const QColor& borderColor,
                                     int borderWidth, int cornerRadius)
{
    if (!button)
        return;
    button->setText(title);
    QFont font = QApplication::font();
    // Qt does not accept a pixel size of zero or less, so sizes below 1 are raised to 1.
    qv::setFontPixels(font, std::max(1, fontSize));
    button->setFont(font);
    // Writes a colour in style sheet form: QColor(70, 152, 251) becomes rgba(70,152,251,255). An
    // invalid colour becomes transparent, so a caller can pass QColor() to leave out the
    // background or border.
    auto rgba = [](const QColor& c) {
        return c.isValid() ? QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha())
                           : QStringLiteral("transparent");
    };
    button->setStyleSheet(QStringLiteral("color: %1; background-color: %2; border: %3px solid %4; border-radius: %5px;")
                              .arg(rgba(textColor), rgba(bgColor))
                              .arg(std::max(0, borderWidth))
                              .arg(rgba(borderColor))
                              .arg(std::max(0, cornerRadius)));
}

QImage QVDealCommonUI::imageFromView(QWidget* view)
{
    if (!view || view->size().isEmpty())
        return {};
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // A widget that is not on screen has an empty visible region, and its whole rectangle is drawn
    // instead. Otherwise just the visible part is drawn and the rest of the image stays
    // transparent.
    view->render(&image, QPoint(), QRegion(view->visibleRegion().isEmpty() ? view->rect() : view->visibleRegion()));
    return image;
}

// Stretches to exactly the given size, so the proportions change when the two shapes differ;
// resizeImage2 keeps them and crops.
QImage QVDealCommonUI::resizeImage(const QImage& image, const QSize& size)
{
    if (image.isNull() || size.isEmpty())
        return {};
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage QVDealCommonUI::resizeImage2(const QImage& image, const QSize& size)
{
    if (image.isNull() || image.size().isEmpty() || size.isEmpty())
        return {};
    if (image.size() == size)
        return image;
    // The larger ratio makes the picture cover the whole target. A 200 x 100 image into 50 x 50
    // has ratios 0.25 and 0.5, is scaled by 0.5 to 100 x 50 and is drawn from x = -25, so 25
    // points are cut off on each side. Rounding up keeps a fraction from leaving an uncovered
    // edge.
    const double scale = std::max(double(size.width()) / image.width(), double(size.height()) / image.height());
    const QSizeF scaled(std::ceil(image.width() * scale), std::ceil(image.height() * scale));
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target((size.width() - scaled.width()) / 2.0, (size.height() - scaled.height()) / 2.0, scaled.width(),
                        scaled.height());
    painter.drawImage(target, image);
    painter.end();
    return out;
}

// An empty array stands for both a null image and a failed encoding, so callers have one case to
// test.
QByteArray QVDealCommonUI::compressedImageDataWithImg(const QImage& image, double rate)
{
    if (image.isNull())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no transparency: clear areas become white, as on a card's background.
    QImage opaque(image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
    painter.end();
    // The rate is limited to 0 to 1 and becomes a JPEG quality of 0 to 100: 0.75 gives 75 and 1.5
    // gives 100.
    if (!opaque.save(&buffer, "JPEG", int(std::lround(std::clamp(rate, 0.0, 1.0) * 100))))
        return {};
    return data;
}

// The height holds for the application font at 12 pixels, so the text has to be drawn in that font
// for it to match.
double QVDealCommonUI::getHeightLineWithString(const QString& text, double width)
{
    if (text.isEmpty())
        return 0;
    QFont font = QApplication::font();
    qv::setFontPixels(font, 12);
    const QFontMetricsF metrics(font);
    // The box is so tall that just the width limits the text, and a width below 1 counts as 1. The
    // result is rounded up, 43.2 to 44, so that the last line is not cut.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), Qt::TextWordWrap, text);
    return std::ceil(bounds.height());
}
