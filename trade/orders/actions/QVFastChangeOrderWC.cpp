/*
 * Shows the new price for confirmation and reports the user's answer to a delegate.
 * setEntrustPrice resets the window and, where margin applies, asks for the available cash; the
 * answer passes through shortDealAmountCallBack to popWindowWithBalance, which may add a note and
 * resizes the window. The model, quote and lot size must therefore be set before the price.
 * layoutParts places everything from the current size and m_bottomMargin, so both are changed
 * before it runs.
 */
#include "trade/orders/actions/QVFastChangeOrderWC.h"

#include "ui/controls/QVReadableTextColor.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "proto/stock_order.pb.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "trade/model/orderactions/FastPriceChange.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/orders/actions/QVOrderActionServices.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

QColor theme(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// A plain label: not editable or selectable, no border or background, the system font of a size
// (in logical pixels, as the window's fixed sizes are).
QLabel* textField(const QString& text, int fontSize, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = QApplication::font();
    qv::setFontPixels(f, fontSize);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

constexpr int kTitleHeight = 30;

} // namespace

QVFastChangeOrderWC::QVFastChangeOrderWC(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("QVFastChangeOrderWC"));
    // Closing only hides the window, so its owner can show the same object again for the next
    // order.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The parts must exist before the size is set: a resize leads to layoutParts, which uses all
    // of them.
    setUpTitleBar();
    setFixedSize(kWidth, kBaseHeight);
}

QVFastChangeOrderWC::~QVFastChangeOrderWC() = default;

// Builds every part of the window, not just the title, and ends with a first layout.
void QVFastChangeOrderWC::setUpTitleBar()
{
    m_title = textField(QVLocalizedString("快捷改单确认"), 16, QColor(0x29, 0x29, 0x29), this);
    m_title->setAlignment(Qt::AlignCenter);
    m_priceTit = textField(QVLocalizedString("委托价格调整为") + QStringLiteral("："), 13,
                           QColor(0x29, 0x29, 0x29), this);
    m_priceTxt = textField(QStringLiteral("--"), 13, QColor(0x29, 0x29, 0x29), this);
    m_tipsTxt = textField(QString(), 12, theme("kTheme_t_err"), this);
    m_tipsTxt->setWordWrap(true);
    m_tipsTxt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tipsTxt->hide();
    m_remindBtn = new QCheckBox(QVLocalizedString("以后不再提醒"), this);
    {
        QPalette pal = m_remindBtn->palette();
        pal.setColor(QPalette::WindowText, QColor(0x29, 0x29, 0x29));
        m_remindBtn->setPalette(pal);
        QFont f = QApplication::font();
        qv::setFontPixels(f, 12);
        m_remindBtn->setFont(f);
    }
    // The clicked signal comes from the user only. setEntrustPrice clears the box with setChecked,
    // which does not emit it; with toggled, that reset would also run remindAction and take 15
    // pixels off the height.
    connect(m_remindBtn, &QCheckBox::clicked, this, [this] { remindAction(); });
    m_remindTit = textField(QVLocalizedString("(关闭后可在交易设置开启)"), 12, QColor(0x69, 0x69, 0x69), this);
    m_remindWarnTit = textField(QVLocalizedString("快捷改单确认可以避免错误提交，请谨慎选择"), 12, theme("kTheme_t_err"), this);
    m_remindWarnTit->hide();

    m_confirmBtn = new QPushButton(QVLocalizedString("确定"), this);
    m_confirmBtn->setObjectName(QStringLiteral("confirmBtn"));
    m_confirmBtn->setDefault(true);
    // The inverse colour where it reads on the skin's accent, else the window's near-black (white
    // cannot be read on the dark skin's bright yellow).
    const QColor accent = theme("kTheme_btnc_h");
    const QColor title = qv::readableTextColor(accent, theme("kTheme_t_inverse"), QColor(0x29, 0x29, 0x29));
    m_confirmBtn->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:%2;border:none;border-radius:3px;}")
                                    .arg(title.name(), accent.name()));
    m_cancelBtn = new QPushButton(QVLocalizedString("取消"), this);
    m_cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    m_cancelBtn->setStyleSheet(
        QStringLiteral("QPushButton{color:#000000;background:#FFFFFF;border:1px solid #BEBEBE;border-radius:3px;}"));
    connect(m_confirmBtn, &QPushButton::clicked, this, [this] { clickAction(true); });
    connect(m_cancelBtn, &QPushButton::clicked, this, [this] { clickAction(false); });
    layoutParts();
}

QVTradeDataRequest* QVFastChangeOrderWC::dataRequest()
{
    if (!m_dataReq) {
        m_dataReq = new QVTradeDataRequest(this);
        // Answers to requests made here come back to this window, the buying-power one through
        // shortDealAmountCallBack.
        m_dataReq->setDealDataDelegate(this);
    }
    return m_dataReq;
}

void QVFastChangeOrderWC::setEntrustPrice(const QString& price)
{
    m_entrustPrice = price;
    // The window is reused, so the note, the warning, the tick and the extra height left by the
    // previous order are all undone before the new price is shown.
    m_remindWarnTit->hide();
    m_tipsTxt->hide();
    m_tipsTxt->clear();
    m_remindBtn->setChecked(false);
    m_bottomMargin = 45;
    m_priceTxt->setText(price.isEmpty() ? QStringLiteral("--") : price);
    setFixedSize(kWidth, kBaseHeight);
    centreOnScreen();
    layoutParts();
    // Exchange type F never asks for the cash. For the others the window is usable at once in its
    // base size, and the answer can enlarge it later.
    if (m_model.exchangeType() != u"F" && getCurrentDealMarketIsMargin())
        dataRequest()->reqForStockQueryAmendMaxAvailableAssetCode(m_model.stockCode(), price, m_model.exchangeType(),
                                                                  m_model.entrustId());
}

bool QVFastChangeOrderWC::getCurrentDealMarketIsMargin() const
{
    UserModel& user = UserModel::currentUser();
    return qv::fastchange::marginAllowed(m_model.exchangeType(), user.hkMarginStatus(), user.usMarginStatus(),
                                         user.agtMarginStatus());
}

void QVFastChangeOrderWC::shortDealAmountCallBack(const MaxAvailableAssetVo* asset, bool reqIsSucess)
{
    // A failed or empty answer leaves the window as it is, without a note, and the user can still
    // confirm.
    if (!asset || !reqIsSucess)
        return;
    popWindowWithBalance(QString::fromStdString(asset->cashavailableamount()));
}

void QVFastChangeOrderWC::popWindowWithBalance(const QString& cashAvailable)
{
    qv::fastchange::NoteInputs in;
    in.newPrice = m_entrustPrice;
    in.entrustAmount = m_model.entrustAmount();
    in.entrustBs = m_model.entrustBs();
    in.exchangeType = m_model.exchangeType();
    // Either source is enough: the order's own data and security type, or the stock type of the
    // quote.
    in.isOptionOrFutures = QVDealCommon::checkIsOptionStockWithDataType(m_model.dataType(), m_model.securityType())
                           || CommonTools::isFuturesType(int(m_hqModel.stockType()));
    in.lotSize = m_lotSize;
    in.cashAvailable = cashAvailable;
    in.askPrice = m_hqModel.askPrice();
    in.marginAllowed = getCurrentDealMarketIsMargin();
    in.canReadLv2 = UserModel::currentUser().canReadLv2();
    const qv::fastchange::WindowNotes notes = qv::fastchange::windowNotes(in);
    if (!notes.text.isEmpty()) {
        m_tipsTxt->setText(notes.text.trimmed());
        m_tipsTxt->show();
    }
    // A box the user ticked before the answer came keeps its place.
    m_bottomMargin = m_remindBtn->isChecked() ? 60 : 45;
    const int extra = m_remindBtn->isChecked() ? 15 : 0;
    setFixedSize(kWidth, notes.height + extra);
    centreOnScreen();
    layoutParts();
}

void QVFastChangeOrderWC::remindAction()
{
    // Changes the height relative to the current one, since a note may already have enlarged the
    // window. It must run once for each change of the box: a second call with the same state would
    // add or remove the 15 pixels again.
    const bool ticked = m_remindBtn->isChecked();
    m_bottomMargin = ticked ? 60 : 45;
    m_remindWarnTit->setVisible(ticked);
    // The top edge stays where it is; the window grows or shrinks at the bottom.
    const QPoint top = pos();
    setFixedSize(kWidth, height() + (ticked ? 15 : -15));
    move(top);
    layoutParts();
}

void QVFastChangeOrderWC::clickAction(bool confirm)
{
    if (confirm) {
        // The delegate hears of the price before the reminder choice is saved. Without a delegate
        // the choice is still saved and the window still closes.
        if (QVFastChangeOrderDelegate* d = m_delegate.get())
            d->enturstChangeOrderCallBack(m_entrustPrice);
        // The stored value is the reverse of the tick: a ticked box means stop asking and gives 0,
        // an empty one gives 1.
        const QString value = m_remindBtn->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
        const bool stored = qv::preferenceBool(QVPreferenceManager::getPreferenceValueByKey(kConfirmationKey));
        // Writes only a real change. With asking turned on, confirming with an empty box compares
        // 1 with true and neither the local nor the member preference is touched.
        if ((value == u"1") != stored) {
            QVPreferenceManager::setPreferenceValue(value == u"1", kConfirmationKey);
            // The member preference goes through the shared service when one is set, otherwise
            // through this window's own request object.
            if (QVOrderActionServices::current().setMemberPreference)
                QVOrderActionServices::current().setMemberPreference(QStringLiteral("95"), value);
            else
                dataRequest()->setPrefAction(QStringLiteral("95"), value);
        }
    }
    close();
}

void QVFastChangeOrderWC::centreOnScreen()
{
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

// Places the title and price from the top and the box and buttons from the bottom; the note gets
// what is left between them. At height 145 with margin 45 the box starts at 82 and the note has 14
// pixels; at height 182 it has 51.
void QVFastChangeOrderWC::layoutParts()
{
    const int w = width(), h = height();
    m_title->setGeometry(0, 0, w, kTitleHeight - 1);
    const int priceY = kTitleHeight + 14;
    const int titW = m_priceTit->sizeHint().width();
    m_priceTit->setGeometry(20, priceY, titW, 20);
    m_priceTxt->setGeometry(20 + titW, priceY, std::max(0, w - 40 - titW), 20);
    const int boxY = h - m_bottomMargin - 18;
    m_tipsTxt->setGeometry(20, priceY + 22, w - 40, std::max(0, boxY - 2 - (priceY + 22)));
    const int buttonY = h - 12 - 24;
    m_confirmBtn->setGeometry(w - 20 - 64, buttonY, 64, 24);
    m_cancelBtn->setGeometry(w - 20 - 64 - 10 - 64, buttonY, 64, 24);
    const int boxW = m_remindBtn->sizeHint().width();
    m_remindBtn->setGeometry(20, boxY, boxW, 18);
    m_remindTit->setGeometry(20 + boxW, boxY, std::max(0, w - 40 - boxW), 18);
    // The warning takes up the space that ticking adds: at height 160 it ends at 118 and the
    // buttons start at 124.
    m_remindWarnTit->setGeometry(20, boxY + 20, w - 40, 16);
}

void QVFastChangeOrderWC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Qt holds back the resize event of a hidden widget until it is shown and sends none when the
    // size stays the same, so the methods that move parts also call layoutParts themselves.
    layoutParts();
}

void QVFastChangeOrderWC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xED, 0xED, 0xED));
    p.fillRect(QRect(0, 0, width(), kTitleHeight), QColor(0xF5, 0xF5, 0xF5));
    // The separator is the last pixel row of the title strip; the title label is one pixel shorter
    // so as not to cover it.
    p.fillRect(QRect(0, kTitleHeight - 1, width(), 1), QColor(0xB8, 0xB8, 0xB8));
}

void QVFastChangeOrderWC::keyPressEvent(QKeyEvent* event)
{
    // A plain QWidget lacks the key handling of QDialog, so Escape and Enter are mapped to the two
    // buttons' actions here.
    if (event->key() == Qt::Key_Escape) {
        clickAction(false);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        clickAction(true);
        return;
    }
    QWidget::keyPressEvent(event);
}
