/*
 * Loads a security and its stored remark into a small editor and turns the edits into a save or
 * delete request to the remark cache. m_orgRemarkName and m_orgNoteContent keep the stored texts,
 * and the fields are compared with them to enable Save. m_editing mutes the change handlers while
 * the code itself writes the fields. The price line has its own path: requestQuote asks, the
 * delegate callbacks put the answer into m_stockModel, and updateStockInfo draws it. The button
 * beside the name has to be updated before adjustCodeNameWidth, which measures by what is shown.
 */
#include "watchlist/ui/QVStockRemarkWC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/member/QVStockRemarkCache.h"
#include "data/push/QVPushServices.h"
#include "data/security/SecurityServices.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/controls/QVPlaceHolderTextView.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"
#include "watchlist/ui/QVOptionalModalAlert.h"
#include "watchlist/ui/QVOptionalStyle.h"
#include "core/theme/QVAppFont.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 380;
constexpr int kMargin = 20;

// The limits count ASCII as 1 and other units as 2, while the user sees whole Chinese characters,
// so the length is halved and rounded up. Three letters have length 3 and show as "2/20".
QString counterText(const QString& text, int of)
{
    const double half = std::ceil(CommonTools::getByteStringLength(text) / 2.0);
    return QStringLiteral("%1/%2").arg(QString::number(half, 'f', 0)).arg(of);
}

// A missing and an empty text are the same; otherwise the texts must be equal.
bool textChanged(const QString& stored, const QString& now)
{
    if (stored.isEmpty() != now.isEmpty())
        return true;
    return !stored.isEmpty() && stored != now;
}

} // namespace

// One set for all editors, created at the first call. The reference is writable, so a hook set
// here takes effect at its next use, in an open window too.
QVStockRemarkWC::Hooks& QVStockRemarkWC::hooks()
{
    static Hooks h;
    return h;
}

// The hints give a title bar with a close button and no minimise or maximise, which suits the
// fixed size. setupUI runs before the observers are added, because their handlers touch the
// widgets it creates.
QVStockRemarkWC::QVStockRemarkWC(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setWindowTitle(QVLocalizedString("备注"));
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    setupUI();
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            // A hidden editor ignores market openings, so it does not start a subscription that
            // hideEvent has just ended.
            if (isVisible())
                fetchBaseInfo(QVSocketNotifyCenter::objectOf(n).toInt());
        },
        QString::fromLatin1(KSMarketOpenTypeNotification));
    QVNotificationCenter::defaultCenter().addObserver(
        this, QVMarketPermission::kHqPermissionSwitchNotification, [this](const QVNotification& n) {
            hqPermissionSwitch(n.userInfo.value(QVMarketPermission::kObjectKey).toLongLong());
        });
}

QVStockRemarkWC::~QVStockRemarkWC() = default;

void QVStockRemarkWC::setupUI()
{
    auto* content = new QVBoxLayout(this);
    content->setContentsMargins(kMargin, 14, kMargin, 16);
    content->setSpacing(8);

    // The price line: code and name, price, change; refresh or delay tip at its end.
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    m_lblCodeName = qv::optionalstyle::label(this, QStringLiteral("--"), 14);
    m_lblCodeName->setFixedHeight(20);
    m_lblPrice = qv::optionalstyle::label(this, QStringLiteral("--"), 14);
    m_lblZd = qv::optionalstyle::label(this, QStringLiteral("--"), 12);
    m_bmpRefreshBtn = new QPushButton(this);
    m_bmpRefreshBtn->setFixedSize(20, 20);
    m_bmpRefreshBtn->setFlat(true);
    m_bmpRefreshBtn->setCursor(Qt::PointingHandCursor);
    m_bmpRefreshBtn->setToolTip(QVLocalizedString("刷新"));
    // The image is the same in both skins: given by its file, so no skin lookup is tried first.
    m_delayTipsBtn = new QVTipsButton(
        QRect(0, 0, 16, 16),
        QVSkinThemeManager::shareSkinManager().commonImagePathForName(QStringLiteral("QVTrade_Yan")), QString(),
        QSizeF(110, 18), this);
    m_delayTipsBtn->setFixedSize(16, 16);
    m_delayTipsBtn->hide();
    const QString delayText = QVLocalizedString("延时15分钟");
    // The tip's size is worked out from the text at 12 pixels, so a longer translation widens the
    // tip by itself.
    m_delayTipsBtn->setText(delayText);
    QFont tipFont = font();
    qv::setFontPixels(tipFont, 12);
    m_delayTipsBtn->setTipViewSize(QSizeF(QFontMetrics(tipFont).horizontalAdvance(delayText) + 5, 20));
    m_delayTipsBtn->setClickBlock([this](QVTipsButton*) {
        // The security is read from m_stockModel at the moment of the press, so the one button
        // serves whichever security is loaded by then.
        if (hooks().switchDelayMarket)
            hooks().switchDelayMarket(m_stockModel.marketType(), m_stockModel.stockType());
    });
    top->addWidget(m_lblCodeName);
    top->addWidget(m_bmpRefreshBtn);
    top->addWidget(m_delayTipsBtn);
    top->addStretch(1);
    auto* priceLine = new QHBoxLayout;
    priceLine->setSpacing(12);
    priceLine->addWidget(m_lblPrice);
    priceLine->addWidget(m_lblZd);
    priceLine->addStretch(1);
    content->addLayout(top);
    content->addLayout(priceLine);

    m_lblTopSepLine = new QWidget(this);
    m_lblTopSepLine->setFixedHeight(1);
    // A plain child widget does not paint its palette's Window colour by itself; without this the
    // line would stay invisible.
    m_lblTopSepLine->setAutoFillBackground(true);
    QPalette sep = m_lblTopSepLine->palette();
    sep.setColor(QPalette::Window, QColor(0xD8, 0xD8, 0xD8));
    m_lblTopSepLine->setPalette(sep);
    content->addWidget(m_lblTopSepLine);

    // The remark name.
    auto* nameTitle = new QHBoxLayout;
    m_lblRemarkTips = qv::optionalstyle::label(this, QVLocalizedString("备注名称"), 12);
    m_lblRemarkDes = qv::optionalstyle::label(this, QVLocalizedString("替换标的名称显示在自选股列表"), 11);
    nameTitle->addWidget(m_lblRemarkTips);
    nameTitle->addWidget(m_lblRemarkDes);
    nameTitle->addStretch(1);
    content->addLayout(nameTitle);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(6);
    m_txtRemarkName = new QLineEdit(this);
    m_txtRemarkName->setPlaceholderText(QVLocalizedString("添加备注名称"));
    m_txtRemarkName->setFixedHeight(28);
    m_btnCleanRemark = new QPushButton(QStringLiteral("✕"), this);
    m_btnCleanRemark->setFixedSize(20, 20);
    m_btnCleanRemark->setFlat(true);
    m_btnCleanRemark->setCursor(Qt::PointingHandCursor);
    m_lblRemarkLimit = qv::optionalstyle::label(this, QStringLiteral("0/20"), 11);
    nameRow->addWidget(m_txtRemarkName, 1);
    nameRow->addWidget(m_btnCleanRemark);
    nameRow->addWidget(m_lblRemarkLimit);
    content->addLayout(nameRow);

    // The note.
    m_lblNoteTips = qv::optionalstyle::label(this, QVLocalizedString("描述"), 12);
    content->addWidget(m_lblNoteTips);
    m_txtNoteContent = new QVPlaceHolderTextView(this);
    m_txtNoteContent->setPlaceholderString(QVLocalizedString("添加描述"));
    // The note is read back with toPlainText, so pasted formatting is dropped on entry instead of
    // showing here and vanishing on saving.
    m_txtNoteContent->setAcceptRichText(false);
    content->addWidget(m_txtNoteContent, 1);
    m_lblNoteLimit = qv::optionalstyle::label(this, QStringLiteral("0/1000"), 11);
    content->addWidget(m_lblNoteLimit, 0, Qt::AlignRight);

    auto* buttons = new QHBoxLayout;
    m_btnDelete = qv::optionalstyle::button(this, QVLocalizedString("删除"), false, true);
    m_btnCancel = qv::optionalstyle::button(this, QVLocalizedString("取消"), false, true);
    m_btnSave = qv::optionalstyle::button(this, QVLocalizedString("保存"), true, true);
    for (QPushButton* b : {m_btnDelete, m_btnCancel, m_btnSave})
        b->setFixedSize(72, 26);
    buttons->addWidget(m_btnDelete);
    buttons->addStretch(1);
    buttons->addWidget(m_btnCancel);
    buttons->addWidget(m_btnSave);
    content->addLayout(buttons);

    // The window's style sheet goes on first and the single colours after it, since a sheet
    // re-polishes the palettes of the children.
    qv::optionalstyle::applySkinLook(this);
    applyColours();
    qv::followTheme(this, [this] {
        applyColours();
        // The price line's colours come from the skin as well but depend on the quote, so
        // applyColours leaves them out and they are drawn again here.
        updateStockInfo();
    });

    // Connected once the fields are built, so setting them up runs no handler. The first state is
    // set by hand below: both fields are empty, which hides the clear button and the counters and
    // disables Save and Delete.
    connect(m_txtRemarkName, &QLineEdit::textChanged, this, [this] { controlTextDidChange(); });
    connect(m_txtNoteContent, &QTextEdit::textChanged, this, [this] { textDidChange(); });
    connect(m_btnCleanRemark, &QPushButton::clicked, this, [this] { cleanRemarkAction(); });
    connect(m_btnDelete, &QPushButton::clicked, this, [this] { btnDeleteAction(); });
    connect(m_btnCancel, &QPushButton::clicked, this, [this] { btnCancelAction(); });
    connect(m_btnSave, &QPushButton::clicked, this, [this] { btnSaveAction(); });
    connect(m_bmpRefreshBtn, &QPushButton::clicked, this, [this] { bmpRefreshClick(); });
    resetEditState();
    resetButtonEnable();
}

void QVStockRemarkWC::applyColours()
{
    const QIcon refresh = QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_ref"));
    m_bmpRefreshBtn->setIcon(refresh);
    // Without an image in the skin the button falls back to a character; with one, the text is
    // emptied so that the two do not show together after a skin change.
    m_bmpRefreshBtn->setText(refresh.isNull() ? QStringLiteral("⟳") : QString());
    for (QLabel* l : {m_lblRemarkDes, m_lblRemarkLimit, m_lblNoteLimit})
        qv::optionalstyle::setTextColor(l, qv::skinColor(QStringLiteral("kTheme_t_gray")));
    for (QLabel* l : {m_lblCodeName, m_lblRemarkTips, m_lblNoteTips})
        qv::optionalstyle::setTextColor(l, qv::skinColor(QStringLiteral("kTheme_t_main")));
    // Set on the two buttons themselves, so it wins over the window's rules for push buttons,
    // whose border and padding would crowd a 20-pixel button. The colour is written into the text
    // of the sheet, so it has to be built again at a skin change.
    const QString plain = QStringLiteral("QPushButton { border: none; background: transparent; padding: 0; color: %1; }")
                              .arg(qv::skinColor(QStringLiteral("kTheme_t_gray")).name());
    m_btnCleanRemark->setStyleSheet(plain);
    m_bmpRefreshBtn->setStyleSheet(plain);
}

// Created at the first use, so an editor whose quotes come through the requestQuote hook need not
// have one. The window owns it and is its delegate.
QVStockSubscribePushManager* QVStockRemarkWC::subHandle()
{
    if (!m_subHandle) {
        m_subHandle = std::make_unique<QVStockSubscribePushManager>(true);
        m_subHandle->setDelegate(this);
    }
    return m_subHandle.get();
}

// The hook goes first. The cast gives null when the user's cache is missing or of another type, so
// callers have to test the result.
QVStockRemarkCache* QVStockRemarkWC::cache() const
{
    if (hooks().remarkCache)
        return hooks().remarkCache();
    return dynamic_cast<QVStockRemarkCache*>(UserModel::currentUser().stockRemarkCache());
}

void QVStockRemarkWC::showCentered()
{
    // The available area leaves out the task bar. With its centre at (960, 520) the window's
    // corner goes to (750, 330). Without a screen the position stays as it was.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    activateWindow();
    m_txtRemarkName->setFocus();
}

// ---------------------------------------------------------------- loading

void QVStockRemarkWC::remarkForStock(const QVStockModel& stock)
{
    // Compared before the next line replaces the old security.
    const bool sameCode = stock.securityCode() == m_stockModel.securityCode();
    m_stockModel = QVStockModel::modelWithModel(stock);
    // The same security keeps its title and buttons, but its remark is read again, so edits left
    // unsaved at the last closing are gone.
    if (sameCode) {
        updateStockInfo();
        readStockRemarkData();
        // Opened again (its pushes stopped on closing) with a security that brings no price, from
        // a remark mark for one: its quote is asked for again rather than showing "--".
        if (!(qv::textDoubleValue(m_stockModel.lastPrice()) > 0))
            requestQuote();
        return;
    }
    m_lblCodeName->setText(QStringLiteral("%1 %2").arg(m_stockModel.codeShowed(), m_stockModel.name()));
    // The order matters: the label's text and the button's visibility are both inputs of the width
    // calculation that follows.
    updateDelayOrBMPRefreshButtonState();
    adjustCodeNameWidth();
    // Draws the price that came with the stock, or dashes, until the quote asked for below
    // arrives.
    updateStockInfo();
    readStockRemarkData();
    requestQuote();
}

void QVStockRemarkWC::requestQuote()
{
    // A model that does not name a usable security sends no request, through the hook or the feed.
    if (!QVStockItem::isEffective(&m_stockModel))
        return;
    if (hooks().requestQuote)
        hooks().requestQuote(m_stockModel);
    else
        subHandle()->requestBasicDataWithItem(m_stockModel);
}

void QVStockRemarkWC::readStockRemarkData()
{
    QVStockRemarkCache* c = cache();
    const QString code = m_stockModel.securityCode();
    // The stored texts are set before the fields, because resetButtonEnable below compares the
    // two. Without a cache both are empty and the editor opens blank.
    m_orgRemarkName = c ? c->stockRemarkName(code) : QString();
    m_orgNoteContent = c ? c->stockRemarkNote(code) : QString();
    // Both fields are filled in silence. Otherwise the first change would update the buttons while
    // the note still belonged to the previous security, and a stored text over the limit would be
    // cut on loading.
    m_editing = true;
    m_txtRemarkName->setText(m_orgRemarkName.isNull() ? QString() : m_orgRemarkName);
    m_txtNoteContent->setPlainText(m_orgNoteContent.isNull() ? QString() : m_orgNoteContent);
    m_editing = false;
    resetEditState();
    resetButtonEnable();
}

// ---------------------------------------------------------------- edit state

void QVStockRemarkWC::resetEditState()
{
    const QString name = m_txtRemarkName->text();
    m_btnCleanRemark->setHidden(name.isEmpty());
    // isHidden tells what was set on the button itself. isVisible would be false as long as the
    // window is not shown, and the counter would start out hidden next to a filled field.
    m_lblRemarkLimit->setHidden(m_btnCleanRemark->isHidden());
    // The limits are in length units and the counter in Chinese characters: 40 / 2 gives "/20",
    // and 2000 / 2 gives "/1000" for the note.
    m_lblRemarkLimit->setText(counterText(name, kNameLimit / 2));
    const QString note = m_txtNoteContent->toPlainText();
    m_lblNoteLimit->setHidden(note.isEmpty());
    m_lblNoteLimit->setText(counterText(note, kNoteLimit / 2));
}

bool QVStockRemarkWC::stockRemarkChanged() const
{
    return textChanged(m_orgRemarkName, m_txtRemarkName->text())
        || textChanged(m_orgNoteContent, m_txtNoteContent->toPlainText());
}

void QVStockRemarkWC::resetButtonEnable()
{
    // Save follows the difference and Delete the stored remark, whatever is typed. With "A" stored
    // and unchanged, Save is off and Delete on; with nothing stored and "B" typed, it is the other
    // way round. Emptying a stored remark enables Save, which then sends a deletion.
    m_btnSave->setEnabled(stockRemarkChanged());
    m_btnDelete->setEnabled(!m_orgRemarkName.isEmpty() || !m_orgNoteContent.isEmpty());
}

// Takes units off the end and measures again until the text fits. 39 letters and one Chinese
// character have length 41; with a limit of 40 the character goes and 39 remain. A character made
// of a surrogate pair goes as a whole, so the result can be shorter than the limit.
QString QVStockRemarkWC::limitString(const QString& text, int bytesLimit)
{
    QString out = text;
    while (!out.isEmpty() && CommonTools::getByteStringLength(out) > bytesLimit) {
        out.chop(1);
        // Never leave half of a surrogate pair behind.
        if (!out.isEmpty() && out.back().isHighSurrogate())
            out.chop(1);
    }
    return out;
}

void QVStockRemarkWC::controlTextDidChange()
{
    if (m_editing)
        return;
    const QString name = m_txtRemarkName->text();
    if (CommonTools::getByteStringLength(name) > kNameLimit) {
        // setText sends textChanged again and so calls this method from within itself; the flag
        // makes that inner call return at once. The outer call then updates the counter and
        // buttons from the shortened text.
        m_editing = true;
        m_txtRemarkName->setText(limitString(name, kNameLimit));
        m_editing = false;
    }
    resetEditState();
    resetButtonEnable();
}

void QVStockRemarkWC::textDidChange()
{
    if (m_editing)
        return;
    const QString note = m_txtNoteContent->toPlainText();
    if (CommonTools::getByteStringLength(note) > kNoteLimit) {
        m_editing = true;
        m_txtNoteContent->setPlainText(limitString(note, kNoteLimit));
        // setPlainText puts the cursor at the start, so without this the user's next letter would
        // land before the note.
        m_txtNoteContent->moveCursor(QTextCursor::End);
        m_editing = false;
    }
    resetEditState();
    resetButtonEnable();
}

// Empties the field alone; the stored name stays until Save. The two direct calls cover a field
// that was already empty, for which clear sends no change signal.
void QVStockRemarkWC::cleanRemarkAction()
{
    m_txtRemarkName->clear();
    resetEditState();
    resetButtonEnable();
}

// ---------------------------------------------------------------- buttons

void QVStockRemarkWC::saveStockRemarkData()
{
    QVStockRemarkCache* c = cache();
    if (!c)
        return;
    const QString name = m_txtRemarkName->text();
    const QString note = m_txtNoteContent->toPlainText();
    const QVStockItem item = QVStockItem::itemWithItem(m_stockModel);
    // One text is enough to keep the remark: a note without a name is saved with an empty name.
    // The stored copies in this window are not updated here; the next remarkForStock reads them
    // again.
    if (name.isEmpty() && note.isEmpty())
        c->reqestDeleteStockRemarkInfo(item);
    else
        c->requestSaveStockRemarkInfo(name, note, item);
}

void QVStockRemarkWC::btnSaveAction()
{
    saveStockRemarkData();
    close();
}

void QVStockRemarkWC::btnCancelAction()
{
    // The question comes up just for real changes. The first button saves, any other answer drops
    // the edits, and the window closes in both cases.
    if (stockRemarkChanged()) {
        const int answer = qv::optionalalert::run({QVLocalizedString("提示"), QVLocalizedString("是否保存本次操作"),
                                                   {QVLocalizedString("保存"), QVLocalizedString("不保存")},
                                                   QStringLiteral("QVTrade_answer2")});
        if (answer == qv::optionalalert::kFirstButton)
            saveStockRemarkData();
    }
    close();
}

void QVStockRemarkWC::btnDeleteAction()
{
    const int answer = qv::optionalalert::run({QVLocalizedString("提示"), QVLocalizedString("是否删除备注"),
                                               {QVLocalizedString("删除"), QVLocalizedString("不删除")},
                                               QStringLiteral("QVTrade_answer2")});
    if (answer != qv::optionalalert::kFirstButton)
        return;
    // Emptying both fields is what makes saveStockRemarkData choose the delete request, so it has
    // to come before that call. The flag keeps the counters and buttons from being updated between
    // the two steps.
    m_editing = true;
    m_txtRemarkName->clear();
    m_txtNoteContent->clear();
    m_editing = false;
    saveStockRemarkData();
    close();
}

void QVStockRemarkWC::bmpRefreshClick()
{
    requestQuote();
}

// ---------------------------------------------------------------- price line

void QVStockRemarkWC::updateStockInfo()
{
    const double p = qv::textDoubleValue(m_stockModel.lastPrice());
    const double c = qv::textDoubleValue(m_stockModel.highAndLow());
    QString percent = m_stockModel.highAndLowLimited();
    // The quote feed keeps the percent as a number; the line writes it as a percent.
    if (!percent.isEmpty() && !percent.endsWith(u'%'))
        percent += u'%';
    // The value used when there is no formatter. formatPrice can replace it through the pointer,
    // so the change has to be formatted after the price to get the same decimals.
    int decimals = 3;
    QString price;
    if (const auto services = qv::SecurityServices::current(); services->formatPrice)
        price = services->formatPrice(p, m_stockModel.marketType(), m_stockModel.stockType(),
                                      m_stockModel.securityCode(), &decimals);
    else
        price = QString::number(p, 'f', decimals);
    QString change = QString::number(c, 'f', std::max(0, decimals));
    // Tests the rounded text and not c: a change of 0.0004 at 3 decimals reads "0.000" and gets
    // neither plus nor arrow. A fall needs just the arrow, as the formatted number brings its own
    // minus.
    if (qv::textDoubleValue(change) > 0) {
        change = u'+' + change;
        percent = u'+' + percent;
        price += QStringLiteral("↑");
    } else if (c < 0) {
        price += QStringLiteral("↓");
    } else if (c == 0) {
        // With no change the percent is written out here, so the line is complete even if the feed
        // left it empty.
        percent = QStringLiteral("0.00%");
    }
    // A price of zero shows dashes in both labels, whatever change and percent were worked out
    // above.
    if (p == 0) {
        m_lblPrice->setText(QStringLiteral("--"));
        m_lblZd->setText(QStringLiteral("--"));
    } else {
        m_lblPrice->setText(price);
        m_lblZd->setText(QStringLiteral("%1 %2").arg(change, percent));
    }
    // Grey stays for a security that cannot be traded, even if it has a change.
    QColor colour(0xB4, 0xB4, 0xB4);
    if (m_stockModel.canTrade())
        colour = qv::skinColor(c > 0   ? QStringLiteral("kTheme_main_rise")
                               : c < 0 ? QStringLiteral("kTheme_main_fall")
                                       : QStringLiteral("kTheme_main_stop"));
    for (QLabel* l : {m_lblPrice, m_lblZd})
        qv::optionalstyle::setTextColor(l, colour);
}

bool QVStockRemarkWC::isDelayed() const
{
    return CommonTools::isDelayMarketStockType(int(m_stockModel.marketType()), int(m_stockModel.stockType()));
}

// Shows at most one of the two buttons. The delay tip goes first; the refresh button is for
// undelayed quotes that do not update by themselves. Without a supportAutoRefresh callback
// updating is assumed, and the refresh button stays hidden.
void QVStockRemarkWC::updateDelayOrBMPRefreshButtonState()
{
    const bool delayed = isDelayed();
    m_delayTipsBtn->setVisible(delayed);
    const bool autoRefresh = qv::PushServices::current()->supportAutoRefresh
                                 ? qv::PushServices::current()->supportAutoRefresh(m_stockModel)
                                 : true;
    m_bmpRefreshBtn->setVisible(!delayed && !autoRefresh);
}

// Fixes the label to its text, with 50 as the least width, so that the button follows right after
// the name. A text 100 wide beside a button gives 20 + 100 + 6 + 20 + 26 = 172, which fits in 420
// and stays 100. A text 400 wide gives 472, so the label gets 420 - 52 = 368.
void QVStockRemarkWC::adjustCodeNameWidth()
{
    QString text = m_lblCodeName->text();
    if (text.isEmpty())
        text = QStringLiteral("--");
    QFont f = m_lblCodeName->font();
    qv::setFontPixels(f, 14);
    double w = QFontMetrics(f).horizontalAdvance(text);
    int buttonWidth = 0, gap = 0, reserve = 26;
    if (!m_bmpRefreshBtn->isHidden() || !m_delayTipsBtn->isHidden()) {
        buttonWidth = 20;
        gap = 6;
        reserve = 52;
    }
    const int contentWidth = width();
    if (kMargin + w + gap + buttonWidth + 26 > contentWidth)
        w = contentWidth - reserve;
    m_lblCodeName->setFixedWidth(std::max(int(std::ceil(w)), 50));
}

void QVStockRemarkWC::fetchBaseInfo(int openType)
{
    // A market opening that does not concern the loaded security changes nothing.
    if (!CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(int(m_stockModel.marketType()),
                                                                     int(m_stockModel.stockType()), openType))
        return;
    updateDelayOrBMPRefreshButtonState();
    adjustCodeNameWidth();
    requestQuote();
}

// A change of quote permission can turn a delayed security into an undelayed one or back, so the
// button, the width that depends on it and the quote are renewed in that order.
void QVStockRemarkWC::hqPermissionSwitch(qint64 mask)
{
    if (!CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, int(m_stockModel.marketType()),
                                                                 int(m_stockModel.stockType())))
        return;
    updateDelayOrBMPRefreshButtonState();
    adjustCodeNameWidth();
    requestQuote();
}

void QVStockRemarkWC::stockSubRecvBaseStockInfo(QVStockSubscribePushManager* manager, QVStockModel* model)
{
    (void)manager;
    // The same push manager serves the securities loaded one after another, so a late answer for
    // the previous one may still arrive; without the test it would replace the security being
    // edited.
    if (!model || model->securityCode() != m_stockModel.securityCode())
        return;
    m_stockModel = QVStockModel::modelWithModel(*model);
    // Redraws the price line alone; the text being typed is not touched by a quote.
    updateStockInfo();
}

// Later pushes take the same path as the first answer, with the same test on the code.
void QVStockRemarkWC::stockSubRecvPushCallBack(QVStockSubscribePushManager* manager, QVStockModel* model)
{
    stockSubRecvBaseStockInfo(manager, model);
}

// ---------------------------------------------------------------- closing

void QVStockRemarkWC::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
}

// The pushes stop here and not in closeEvent, so a plain hide ends them as well. m_subHandle is
// tested directly, because subHandle() would create a manager just to unsubscribe it.
void QVStockRemarkWC::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_subHandle)
        m_subHandle->unSubscribeStockInfo();
}
