#include "trade/confirm/QVDealDeteWindow.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/clock/QVTimestamper.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "proto/warrant_futures_quote.pb.h"
#include "trade/confirm/QVConfirmPrefSync.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/rules/QVDealCommon.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVApplicationWindow.h"
#include "ui/controls/QVReadableTextColor.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcDealConfirm, "qv.trade.confirm")

namespace {

constexpr int kWarrantRequest = 71;

QVDealDeteWindow::CondOrderHook& condOrderHook()
{
    static QVDealDeteWindow::CondOrderHook hook;
    return hook;
}

QColor color(const char* name)
{
    return qv::themeColor(QString::fromLatin1(name));
}

void setTextColor(QWidget* w, const QColor& c)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, c);
    pal.setColor(QPalette::ButtonText, c);
    pal.setColor(QPalette::Text, c);
    w->setPalette(pal);
}

// Whether the window's body is dark (the dark skin): the light scheme's fixed colours would be
// a white block there.
bool darkBody()
{
    const QColor body = color("kTheme_pop_bg");
    return body.isValid() && body.lightnessF() <= 0.5;
}

QFont systemFont(int points, bool bold = false)
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, points);
    f.setBold(bold);
    return f;
}

// The confirm and cancel buttons: a flat fill with a 1-point border and corner radius 2.
class SheetButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    QColor fill, border, text;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        p.setPen(text);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, this->QPushButton::text());
    }
};

} // namespace

void QVDealDeteWindow::setCondOrderHook(CondOrderHook hook)
{
    condOrderHook() = std::move(hook);
}

QVDealDeteWindow::QVDealDeteWindow(QWidget* parent)
    : QVDragWindow(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMovableByWindowBackground(true);
    m_sheet.env = QVDealConfirmEnvironment::current();
    m_sheet.inputs.titleName = QVLocalizedString("下单确认");
    buildUi();
    setFixedSize(QVDealConfirmSheet::kWidth, QVDealConfirmSheet::kPlainHeight);
    // The Return key confirms, wherever the key goes in the application; the event passes on.
    qApp->installEventFilter(this);
}

QVDealDeteWindow::~QVDealDeteWindow()
{
    qApp->removeEventFilter(this);
}

QVDealDeteWindow* QVDealDeteWindow::confirmStockOrder(QWidget* form, const QVDealConfirmInputs& inputs,
                                                      const StockEntrustRequest& order, Done done)
{
    auto* window = new QVDealDeteWindow(form ? form->window() : nullptr);
    window->setInputs(inputs);
    window->setTitleName(inputs.titleName);
    window->setPromChecked(false);
    if (done) {
        connect(window, &QVDealDeteWindow::finished, window, [window, done](bool confirmed) {
            const StockEntrustRequest* shown = window->entrustModel();
            done(confirmed, shown ? *shown : StockEntrustRequest{});
        });
    }
    window->setEntrustModel(order);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// ------------------------------------------------------------------------------------- building

void QVDealDeteWindow::buildUi()
{
    setTitleBarView(nullptr);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName(QStringLiteral("barView"));
    m_titleBar->setFixedHeight(QVDealConfirmSheet::kTitleHeight);
    auto* barLayout = new QHBoxLayout(m_titleBar);
    barLayout->setContentsMargins(8, 0, 8, 1);
    m_titLabel = new QLabel(m_titleBar);
    m_titLabel->setAlignment(Qt::AlignCenter);
    m_titLabel->setFont(systemFont(16));
    barLayout->addWidget(m_titLabel);
    setTitleBarView(m_titleBar);
    outer->addWidget(m_titleBar);

    auto* body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(14, 10, 14, 12);
    bodyLayout->setSpacing(4);
    outer->addWidget(body, 1);

    m_rowsArea = new QWidget(body);
    auto* grid = new QGridLayout(m_rowsArea);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(1, 1);
    // The legs of a condition form's order sit right below the condition row.
    const int legRows = QVCondConfirmSheet::RowCount;
    for (int i = 0; i < QVDealConfirmSheet::RowCount; ++i) {
        m_rowTitles[i] = new QLabel(m_rowsArea);
        m_rowValues[i] = new QLabel(m_rowsArea);
        m_rowTitles[i]->setFont(systemFont(12));
        m_rowValues[i]->setFont(systemFont(12));
        m_rowValues[i]->setTextInteractionFlags(Qt::NoTextInteraction);
        const int gridRow = i <= QVDealConfirmSheet::Condition ? i : i + legRows;
        grid->addWidget(m_rowTitles[i], gridRow, 0, Qt::AlignLeft | Qt::AlignTop);
        // The condition text wraps at the column's width (not at a narrower width of its own).
        const bool wraps = i == QVDealConfirmSheet::Condition || i == QVDealConfirmSheet::Code;
        grid->addWidget(m_rowValues[i], gridRow, 1, wraps ? Qt::Alignment(Qt::AlignTop) : Qt::AlignLeft | Qt::AlignTop);
    }
    m_rowValues[QVDealConfirmSheet::Condition]->setWordWrap(true);
    // A long English name wraps under its code rather than running out of the window.
    m_rowValues[QVDealConfirmSheet::Code]->setWordWrap(true);
    for (int j = 0; j < legRows; ++j) {
        m_condTitles[j] = new QLabel(m_rowsArea);
        m_condValues[j] = new QLabel(m_rowsArea);
        m_condTitles[j]->setFont(systemFont(12));
        m_condValues[j]->setFont(systemFont(12));
        m_condTitles[j]->hide();
        m_condValues[j]->hide();
        grid->addWidget(m_condTitles[j], QVDealConfirmSheet::Condition + 1 + j, 0, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(m_condValues[j], QVDealConfirmSheet::Condition + 1 + j, 1, Qt::AlignLeft | Qt::AlignTop);
    }
    bodyLayout->addWidget(m_rowsArea);

    m_shortSaleTips = new QLabel(QVLocalizedString(QVDealConfirmSheet::kBorrowRateTip), body);
    m_shortSaleTips->setWordWrap(true);
    m_shortSaleTips->setFont(systemFont(11));
    bodyLayout->addWidget(m_shortSaleTips);
    m_overNightTips = new QLabel(body);
    m_overNightTips->setFont(systemFont(11));
    bodyLayout->addWidget(m_overNightTips);
    m_toopTip = new QLabel(QVLocalizedString("提示:订单金额超出现金购买力,买入将使用到融资"), body);
    m_toopTip->setWordWrap(true);
    m_toopTip->setFont(systemFont(11));
    m_toopTip->setTextFormat(Qt::RichText);
    m_toopTip->installEventFilter(this);
    bodyLayout->addWidget(m_toopTip);
    bodyLayout->addStretch(1);

    m_promBtn = new QCheckBox(QVLocalizedString("以后不再提醒(关闭后可在交易设置重新开启)"), body);
    m_promBtn->setFont(systemFont(10));
    m_promBtn->setFocusPolicy(Qt::NoFocus);
    connect(m_promBtn, &QCheckBox::toggled, this, &QVDealDeteWindow::promToggled);
    bodyLayout->addWidget(m_promBtn);
    m_cancelTxtTips = new QLabel(QVLocalizedString("提交订单确认可以有效避免错误提交，请谨慎选择"), body);
    m_cancelTxtTips->setFont(systemFont(11));
    m_cancelTxtTips->hide();
    bodyLayout->addWidget(m_cancelTxtTips);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    m_cancelBtn = new SheetButton(QVLocalizedString("取消"), body);
    auto* confirm = new SheetButton(QVLocalizedString("确定"), body);
    confirm->fill = QColor(0xd9, 0x2b, 0x2b);
    confirm->border = confirm->fill;
    confirm->text = QColor(0xff, 0xff, 0xff);
    m_deteBtn = confirm;
    for (QPushButton* b : {m_cancelBtn, m_deteBtn}) {
        b->setFixedHeight(28);
        b->setFont(systemFont(13));
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b, 1);
    }
    bodyLayout->addLayout(buttons);
    connect(m_deteBtn, &QPushButton::clicked, this, [this] { deteAction(1); });
    connect(m_cancelBtn, &QPushButton::clicked, this, [this] { deteAction(0); });

    setTextColor(m_shortSaleTips, color("kTheme_t_err"));
    setTextColor(m_toopTip, color("kTheme_t_err"));
    setTextColor(m_overNightTips, color("kTheme_t_focus"));
    for (int i = 0; i < QVDealConfirmSheet::RowCount; ++i) {
        setTextColor(m_rowTitles[i], color("kTheme_t_explain"));
        setTextColor(m_rowValues[i], color("kTheme_t_main"));
    }
    for (int j = 0; j < QVCondConfirmSheet::RowCount; ++j) {
        setTextColor(m_condTitles[j], color("kTheme_t_explain"));
        setTextColor(m_condValues[j], color("kTheme_t_main"));
    }
    setTextColor(m_promBtn, color("kTheme_t_main"));
    setTextColor(m_cancelTxtTips, color("kTheme_t_explain"));
    applySkinColours();
    applyTitleStyle();
    applySheet();
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this, [this] {
        applySkinColours();
        update();
    });
}

void QVDealDeteWindow::applySkinColours()
{
    const bool dark = darkBody();
    auto* cancel = static_cast<SheetButton*>(m_cancelBtn);
    cancel->fill = dark ? color("kTheme_btnc_nor") : QColor(0xFF, 0xFF, 0xFF);
    cancel->border = dark ? color("kTheme_f_main") : QColor(0xBE, 0xBE, 0xBE);
    cancel->text = dark ? color("kTheme_t_main") : QColor(0, 0, 0);
    cancel->update();
    // The grid order's strip keeps its fixed light scheme in either skin.
    setTextColor(m_titLabel, dark && !m_cond.gridStyle ? color("kTheme_t_main") : QColor(0x29, 0x29, 0x29));
}

QColor QVDealDeteWindow::titleBarColor() const
{
    if (m_cond.gridStyle)
        return QColor(0xF5, 0xF5, 0xF5);
    return darkBody() ? color("kTheme_pop_tit") : QColor(0xED, 0xED, 0xED);
}

void QVDealDeteWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), color("kTheme_pop_bg").isValid() ? color("kTheme_pop_bg") : QColor(Qt::white));
    const QRect bar(0, 0, width(), QVDealConfirmSheet::kTitleHeight);
    const bool grid = m_cond.gridStyle;
    p.fillRect(bar, titleBarColor());
    const QColor line = grid ? QColor(0xDA, 0xDA, 0xDA) : darkBody() ? color("kTheme_f_main") : QColor(0xB8, 0xB8, 0xB8);
    p.fillRect(QRect(0, bar.bottom(), width(), 1), line);
    if (grid) {
        // The line inside the grid's condition text, 10 points below its middle.
        const QLabel* cond = m_rowValues[QVDealConfirmSheet::Condition];
        if (cond->isVisible()) {
            const int y = cond->mapTo(this, QPoint(0, cond->height() / 2)).y() + 10;
            p.fillRect(QRect(26, y, width() - 52, 1), QColor(0xDA, 0xDA, 0xDA));
        }
    }
}

// -------------------------------------------------------------------------------------- inputs

void QVDealDeteWindow::setInputs(const QVDealConfirmInputs& inputs)
{
    const QString title = m_sheet.inputs.titleName;
    m_sheet.inputs = inputs;
    if (inputs.titleName.isEmpty())
        m_sheet.inputs.titleName = title;
    m_sheet.inputs.stockType = inputs.stockItem.stockType();
}

void QVDealDeteWindow::setTitleName(const QString& title)
{
    m_sheet.inputs.titleName = title;
    applyTitleStyle();
}

void QVDealDeteWindow::applyTitleStyle()
{
    // Callers give the title as its simplified-Chinese wording or as already shown; either way
    // the strip and the window show it in the interface language.
    const QString t = m_sheet.inputs.titleName;
    const QString shown = QVLocalizedString(t);
    m_titLabel->setText(shown);
    // The window is named like its title strip (never the program's name alone).
    setWindowTitle(shown);
    const bool buy = t.contains(QStringLiteral("买入")) || shown.contains(QVLocalizedString("买入"), Qt::CaseInsensitive);
    auto* confirm = static_cast<SheetButton*>(m_deteBtn);
    if (m_sheet.inputs.isChangeOrder) {
        confirm->setText(QVLocalizedString("确认改单"));
        m_confirmBg = color("kTheme_btnc_h");
        // The inverse colour where it reads on the accent, else the body's colour (white cannot
        // be read on the dark skin's bright yellow).
        m_confirmText = qv::readableTextColor(m_confirmBg, color("kTheme_t_inverse"), color("kTheme_pop_bg"));
        m_titLabel->setText(QVLocalizedString("改单确认"));
    } else if (!t.isEmpty() && t != QVLocalizedString("下单确认")) {
        confirm->setText((buy ? QVLocalizedString("买入") : QVLocalizedString("卖出")));
        m_confirmBg = color(buy ? "kTheme_Deal_buyBg" : "kTheme_Deal_sellBg");
        // White on the side colour; a skin whose side colour is a pale tint gets the side's text
        // colour instead, so that the title stays readable.
        m_confirmText = m_confirmBg.lightnessF() > 0.75 ? color(buy ? "kTheme_t_buy" : "kTheme_t_sell")
                                                        : QColor(Qt::white);
    } else {
        m_confirmBg = QColor(0xd9, 0x2b, 0x2b);
        m_confirmText = QColor(Qt::white);
    }
    confirm->fill = m_confirmBg;
    confirm->border = m_confirmBg;
    // The dark skin's side colours are deep tints hardly apart from the dark body: the button is
    // outlined in the side's text colour there, so that it shows where it is.
    if (!m_sheet.inputs.isChangeOrder && darkBody() && qv::contrastRatio(m_confirmBg, color("kTheme_pop_bg")) < 3.0)
        confirm->border = color(buy ? "kTheme_t_buy" : "kTheme_t_sell");
    confirm->text = m_confirmText;
    confirm->update();
}

void QVDealDeteWindow::setPromChecked(bool on)
{
    const QSignalBlocker block(m_promBtn);
    m_promBtn->setChecked(on);
    m_cancelTxtTips->setVisible(on && !m_promBtn->isHidden());
}

bool QVDealDeteWindow::isPromChecked() const
{
    return m_promBtn->isChecked();
}

void QVDealDeteWindow::setDeleteOnClose(bool on)
{
    setAttribute(Qt::WA_DeleteOnClose, on);
}

const StockEntrustRequest* QVDealDeteWindow::entrustModel() const
{
    return m_sheet.hasEntrustModel ? &m_sheet.entrustModel : nullptr;
}

QVTradeDataRequest* QVDealDeteWindow::dataRequest()
{
    if (!m_dataRequest) {
        m_dataRequest = new QVTradeDataRequest(this);
        m_dataRequest->setDealDataDelegate(this);
    }
    return m_dataRequest;
}

// --------------------------------------------------------------------------- content operation

void QVDealDeteWindow::setEntrustModel(const StockEntrustRequest& order)
{
    const bool hidden = QVDealConfirmSheet::countConfirmation(m_sheet.env.orderConfirmationTimes);
    m_sheet.setEntrustModel(order, hidden);
    m_promBtn->setVisible(!hidden);
    m_cancelTxtTips->hide();
    applySheet();
    if (m_sheet.wantsPreCheck)
        dataRequest()->checkPriceEntrustWithReqDataInfo(m_sheet.preCheckParameters());
    if (m_sheet.wantsShortSaleRate)
        dataRequest()->getDealShortSaleRateWithStockItem(&m_sheet.inputs.stockItem);
    if (m_sheet.wantsRiskRemind)
        dataRequest()->requestGetDerivativesRiskRemind();
}

void QVDealDeteWindow::applySheet()
{
    const QVDealConfirmSheet& s = m_sheet;
    for (int i = 0; i < QVDealConfirmSheet::RowCount; ++i) {
        m_rowTitles[i]->setText(s.rows[i].title);
        m_rowValues[i]->setText(s.rows[i].value);
        m_rowTitles[i]->setVisible(s.rows[i].visible);
        m_rowValues[i]->setVisible(s.rows[i].visible);
    }
    // The session value of a US market order reads in black.
    const bool usMarket = s.inputs.tradeType == 2 && s.entrustType == 5 && !s.isUSOption();
    // (The skin's text colour on a dark body, where black could not be read.)
    setTextColor(m_rowValues[QVDealConfirmSheet::Quantity],
                 usMarket && !darkBody() ? QColor(0, 0, 0) : color("kTheme_t_main"));
    m_shortSaleTips->setVisible(s.shortSaleNoteVisible);
    m_overNightTips->setText(s.overNightText);
    m_overNightTips->setVisible(s.overNightVisible && !s.overNightText.isEmpty());
    if (s.toopTip.isEmpty()) {
        m_toopTip->hide();
    } else {
        QString html = s.toopTip.toHtmlEscaped();
        if (s.toopTipHasLink) {
            const QString link = QVLocalizedString(QVDealConfirmSheet::kCondOrderLink).toHtmlEscaped();
            const qsizetype at = html.indexOf(link);
            if (at >= 0)
                html.replace(at, link.size(),
                             QStringLiteral("<span style=\"color:%1\">%2</span>")
                                 .arg(color("kTheme_t_link").name(), link));
        }
        html.replace(u'\n', QStringLiteral("<br>"));
        m_toopTip->setText(html);
        m_toopTip->setCursor(s.toopTipHasLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
        m_toopTip->show();
    }
    applyCondRows();
    if (s.height > 0)
        applyHeight(s.height + (!m_cancelTxtTips->isHidden() ? 10 : 0) + wrappedNotesExcess());
}

int QVDealDeteWindow::wrappedCodeExcess() const
{
    QLabel* value = m_rowValues[QVDealConfirmSheet::Code];
    QWidget* body = m_rowsArea ? m_rowsArea->parentWidget() : nullptr;
    auto* grid = m_rowsArea ? qobject_cast<QGridLayout*>(m_rowsArea->layout()) : nullptr;
    if (!body || !body->layout() || !grid || !m_sheet.rows[QVDealConfirmSheet::Code].visible || value->text().isEmpty())
        return 0;
    int titles = 0;
    for (int i = 0; i < QVDealConfirmSheet::RowCount; ++i)
        if (m_sheet.rows[i].visible)
            titles = std::max(titles, m_rowTitles[i]->sizeHint().width());
    for (QLabel* l : m_condTitles)
        if (!l->isHidden())
            titles = std::max(titles, l->sizeHint().width());
    const QMargins m = body->layout()->contentsMargins();
    const int column = QVDealConfirmSheet::kWidth - m.left() - m.right() - titles - grid->horizontalSpacing();
    const int line = std::max(value->fontMetrics().height(), m_rowTitles[QVDealConfirmSheet::Code]->sizeHint().height());
    return std::max(0, value->heightForWidth(column) - line);
}

int QVDealDeteWindow::wrappedNotesExcess() const
{
    // The sheet counts 20 points a line of its notes; the short sell's long borrow-rate note wraps
    // onto more lines at the body's width and needs the rest, else the rows above it are squashed.
    QWidget* body = m_rowsArea ? m_rowsArea->parentWidget() : nullptr;
    if (!body || !body->layout() || m_toopTip->isHidden() || m_sheet.toopTip.isEmpty()
        || !m_sheet.rows[QVDealConfirmSheet::ShortSale].visible)
        return 0;
    const QMargins m = body->layout()->contentsMargins();
    const int inner = QVDealConfirmSheet::kWidth - m.left() - m.right();
    const int counted = 20 * int(m_sheet.toopTip.count(u'\n') + 1);
    return std::max(0, m_toopTip->heightForWidth(inner) - counted);
}

int QVDealDeteWindow::contentHeight()
{
    QLayout* outer = layout();
    if (!outer)
        return 0;
    // A row may give up a point of its line's room above and below (a Chinese font's line is
    // taller than its glyphs), never what a Latin line's glyphs take.
    const auto least = [](QLabel* l) {
        if (l->wordWrap())
            return;
        l->setMinimumHeight(0);
        l->setMinimumHeight(std::max(l->fontMetrics().height(), l->sizeHint().height() - 2));
    };
    for (QLabel* l : m_rowTitles)
        least(l);
    for (QLabel* l : m_rowValues)
        least(l);
    for (QLabel* l : m_condTitles)
        least(l);
    for (QLabel* l : m_condValues)
        least(l);
    // (Texts set since the last pass: every layout measures its items afresh.)
    for (QLayout* l : {m_rowsArea ? m_rowsArea->layout() : nullptr,
                       m_rowsArea && m_rowsArea->parentWidget() ? m_rowsArea->parentWidget()->layout() : nullptr, outer})
        if (l)
            l->invalidate();
    return outer->hasHeightForWidth() ? outer->totalMinimumHeightForWidth(QVDealConfirmSheet::kWidth)
                                      : outer->totalMinimumSize().height();
}

void QVDealDeteWindow::applyHeight(int height)
{
    const QPoint topLeft = pos();
    m_sheetHeight = height;
    // The sheet's heights count rows of its own size; rows that hold more (the legs of a
    // take-profit/stop-loss condition, a longer wording) make the window taller rather than be
    // squeezed under their text.
    if (isCondFormSheet() || wrappedCodeExcess() > 0)
        height = std::max(height, contentHeight());
    setFixedSize(QVDealConfirmSheet::kWidth, height);
    // Centred over the form's window, or the screen.
    QRect area;
    if (QWidget* owner = parentWidget())
        area = owner->window()->frameGeometry();
    else if (QScreen* screen = this->screen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height / 2));
    else
        move(topLeft);
}

// ------------------------------------------------------------------------------------ actions

void QVDealDeteWindow::confirm()
{
    deteAction(1);
}

void QVDealDeteWindow::cancel()
{
    deteAction(0);
}

void QVDealDeteWindow::deteAction(int tag)
{
    if (tag == 1) {
        if (isVisible() && !m_answered) {
            m_answered = true;
            if (QVDealStockDelegate* d = m_delegate.get()) {
                d->deteDealStockWindow(this, entrustModel(), true);
                d->conditionOrderTrade(false);
            }
            if (m_promBtn->isChecked() && !m_promBtn->isHidden())
                savePreferenceOff();
            emit finished(true);
        }
    } else if (!m_answered) {
        m_answered = true;
        if (QVDealStockDelegate* d = m_delegate.get())
            d->deteDealStockWindow(this, entrustModel(), false);
        emit finished(false);
    }
    close();
}

void QVDealDeteWindow::savePreferenceOff()
{
    QVPreferenceManager::setPreferenceValue(false, QString::fromLatin1(QVDealConfirmSheet::kOrderConfirmationKey));
    QVConfirmPrefSync::instance().save(QStringLiteral("93"), QStringLiteral("0"));
}

void QVDealDeteWindow::promToggled(bool on)
{
    m_cancelTxtTips->setVisible(on);
    const int sheet = (m_sheetHeight > 0 ? m_sheetHeight : height()) + (on ? 10 : -10);
    m_sheetHeight = sheet;
    setFixedSize(QVDealConfirmSheet::kWidth, isCondFormSheet() ? std::max(sheet, contentHeight()) : sheet);
}

void QVDealDeteWindow::closeEvent(QCloseEvent* event)
{
    QVDragWindow::closeEvent(event);
    if (event->isAccepted()) {
        // The keyboard goes back to the window the order came from (a display without a window
        // manager would hand it to no one).
        if (QWidget* from = parentWidget() ? parentWidget()->window() : nullptr; from && from->isVisible()) {
            from->raise();
            from->activateWindow();
        }
        emit windowClosed();
    }
}

bool QVDealDeteWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Every key press of the application passes here: Return confirms and Escape cancels
        // (Escape only when the key goes to this window or to the one the order came from). The
        // key that answered goes no further: it must not also press what the window it reaches
        // next holds (the ticket's order button would place the order again).
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && isVisible()) {
            deteAction(1);
            return true;
        }
        // The key may go to an object of another library: a widget is found by address.
        const QWidget* target = key == Qt::Key_Escape ? qvApplicationWidgetOf(watched) : nullptr;
        if (key == Qt::Key_Escape && isVisible() && target
            && (target->window() == this || (parentWidget() && target->window() == parentWidget()->window()))) {
            deteAction(0);
            return true;
        }
        return false;
    }
    if (watched == m_toopTip && event->type() == QEvent::MouseButtonRelease && m_sheet.toopTipHasLink) {
        clickLabelAction();
        return true;
    }
    return QVDragWindow::eventFilter(watched, event);
}

// ------------------------------------------------------------------------------------- answers

void QVDealDeteWindow::checkPriceEntrustCallBackDataInfo(const QJsonObject& ro)
{
    if (m_sheet.applyPreCheckAnswer(ro))
        applySheet();
}

void QVDealDeteWindow::getTradeShortSaleRateCallBack(const QJsonValue& data)
{
    m_sheet.applyShortSaleRate(data);
    applySheet();
}

void QVDealDeteWindow::getDerivativesRiskRemindCallBack(const QList<const RiskRemindOption*>& options,
                                                        const QString& remindType)
{
    Q_UNUSED(remindType);
    QList<QVRiskRemindOption> list;
    for (const RiskRemindOption* o : options) {
        if (!o)
            continue;
        const QString checked = QString::fromStdString(o->checked());
        list.append({QString::fromStdString(o->optiontype()), checked == u"1" || checked.compare(u"true", Qt::CaseInsensitive) == 0,
                     QString::fromStdString(o->optionvalue())});
    }
    // A condition order's window takes the condition order's buy notices and asks for no warrant
    // detail: the stock order's notices would read an order this window does not hold.
    if (m_cond.isConditionWindow()) {
        m_sheet.riskArray = list;
        m_cond.condOrderBuyTips();
        applySheet();
        return;
    }
    if (m_sheet.applyRiskOptions(list))
        warrantStockRefresh();
    else
        applySheet();
}

void QVDealDeteWindow::warrantStockRefresh()
{
    const QVStockItem& item = m_sheet.inputs.stockItem;
    m_warrantRequestId = CommonTools::generalRequestID(this);
    HqRealTimeRefreshWarrantsRequest request;
    request.set_securitycodes(
        QVDealConfirmSheet::warrantRequestCodes(item.securityCode(), item.dataType()).toStdString());
    request.set_apiversion("2");
    if (!m_sheet.env.canReadLv2)
        request.set_hkneedrealtimenum("20");
    const QString name = QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kWarrantRequest);
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { warrantDetailAnswer(n); }, name);
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    manager.getPbDataWithHost(manager.hqSocket(), 1, 1, kWarrantRequest, &request, m_warrantRequestId);
}

void QVDealDeteWindow::warrantDetailAnswer(const QVNotification& notification)
{
    if (m_cond.isConditionWindow())
        return;
    const auto response = QVSocketNotifyCenter::responseOf(notification);
    if (!response || response->responsecode() != 0
        || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response->requestid()), this))
        return;
    if (!response->has_payload())
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<HqWarrantDataResponse>(response->payload());
    if (!answer || answer->data_size() == 0)
        return;
    const HqWarrantDataVO& first = answer->data(0);
    if (m_sheet.applyWarrantDetail(QString::fromStdString(first.recoverypricerate()),
                                   QString::fromStdString(first.ltradedate()),
                                   QVDealCommon::getCurrentDateNumberOfDays(0)))
        applySheet();
}

void QVDealDeteWindow::clickLabelAction()
{
    const CondOrder order = m_sheet.getCondOrderData();
    const QVStockItem item = m_sheet.inputs.stockItem;
    const QVariantMap base{{QStringLiteral("tradeType"), m_sheet.inputs.tradeType},
                           {QStringLiteral("palceOrderType"), 2},
                           {QStringLiteral("orderType"), 0},
                           {QStringLiteral("CondOrder"), QVariant::fromValue(order)}};
    m_answered = true; // the link closes the window without an answer to the form
    close();
    if (condOrderHook())
        condOrderHook()(item, base);
    else
        qCWarning(lcDealConfirm) << "no condition-order window to open";
}

// ------------------------------------------------------------ condition forms' content operations

void QVDealDeteWindow::applyCondRows()
{
    // The condition forms' confirmations show more rows in the same heights: compact rows.
    if (isCondFormSheet()) {
        auto compact = [](QLabel* l, int px) {
            QFont f = l->font();
            qv::setFontPixels(f, px);
            l->setFont(f);
        };
        for (int i = 0; i < QVDealConfirmSheet::RowCount; ++i) {
            compact(m_rowTitles[i], 12);
            compact(m_rowValues[i], 12);
        }
        for (int j = 0; j < QVCondConfirmSheet::RowCount; ++j) {
            compact(m_condTitles[j], 12);
            compact(m_condValues[j], 12);
        }
        compact(m_toopTip, 11);
        if (auto* grid = qobject_cast<QGridLayout*>(m_rowsArea->layout()))
            grid->setVerticalSpacing(2);
        if (auto* body = m_rowsArea->parentWidget(); body && body->layout()) {
            body->layout()->setContentsMargins(14, 6, 14, 6);
            body->layout()->setSpacing(2);
        }
    }
    for (int j = 0; j < QVCondConfirmSheet::RowCount; ++j) {
        const auto& r = m_cond.rows[j];
        m_condTitles[j]->setText(r.title);
        m_condValues[j]->setText(r.value);
        m_condTitles[j]->setVisible(r.visible);
        m_condValues[j]->setVisible(r.visible);
    }
}

void QVDealDeteWindow::setTradeModel(const StockCondProfitLossOrderSetRequest& order)
{
    m_cancelTxtTips->hide();
    const bool hidden = QVDealConfirmSheet::countConfirmation(m_sheet.env.orderConfirmationTimes);
    m_promBtn->setVisible(!hidden);
    m_cond.setTradeModel(order, hidden);
    applySheet();
    if (m_sheet.wantsPreCheck)
        dataRequest()->checkPriceEntrustWithReqDataInfo(m_sheet.preCheckParameters());
}

const StockCondProfitLossOrderSetRequest* QVDealDeteWindow::tradeModel() const
{
    return m_cond.hasTradeModel ? &m_cond.tradeModel : nullptr;
}

void QVDealDeteWindow::setConditionText(const QString& text)
{
    m_sheet.rows[QVDealConfirmSheet::Condition].value = text;
    m_rowValues[QVDealConfirmSheet::Condition]->setText(text);
}

void QVDealDeteWindow::setTypeName(const QString& name)
{
    m_sheet.rows[QVDealConfirmSheet::Type].value = name;
    m_rowValues[QVDealConfirmSheet::Type]->setText(name);
}

void QVDealDeteWindow::setCondOrderModel(const StockEntrustRequest& order)
{
    m_cancelTxtTips->hide();
    const bool hidden = QVDealConfirmSheet::countConfirmation(m_sheet.env.orderConfirmationTimes);
    m_promBtn->setVisible(!hidden);
    m_sheet.promHidden = hidden;
    // The condition text as the form laid it out in the value column.
    QLabel* cond = m_rowValues[QVDealConfirmSheet::Condition];
    const QString text = m_sheet.rows[QVDealConfirmSheet::Condition].value;
    const int columnWidth = QVDealConfirmSheet::kWidth - 28 - 12 - 60;
    // One line reads as the form's 20-point line; more lines as taller.
    QFont f = cond->font();
    qv::setFontPixels(f, 12);
    const QFontMetrics metrics(f);
    const int lines = text.isEmpty() ? 0
                                     : qRound(double(metrics.boundingRect(QRect(0, 0, columnWidth, 10000), Qt::TextWordWrap, text).height())
                                              / metrics.lineSpacing());
    const double textHeight = lines == 0 ? 0 : lines == 1 ? 16 : 16.0 * lines;
    m_cond.setCondOrderModel(order, textHeight);
    applySheet();
    if (m_cond.wantsDerivativesRemind)
        dataRequest()->requestGetDerivativesRiskRemind();
}

const StockEntrustRequest* QVDealDeteWindow::condOrderModel() const
{
    return m_cond.hasCondOrderModel ? &m_cond.condOrderModel : nullptr;
}

void QVDealDeteWindow::setGridPrices(const QString& buyPrice, const QString& sellPrice)
{
    m_sheet.rows[QVDealConfirmSheet::Price].value = buyPrice;
    m_sheet.rows[QVDealConfirmSheet::Quantity].value = sellPrice;
}

void QVDealDeteWindow::setGridCondDict(const QVariantMap& grid)
{
    m_cancelTxtTips->hide();
    const bool hidden = QVDealConfirmSheet::countConfirmation(m_sheet.env.orderConfirmationTimes);
    m_promBtn->setVisible(!hidden);
    m_cond.setGridCondDict(grid, hidden);
    applySheet();
    applyGridStyle();
}

void QVDealDeteWindow::applyGridStyle()
{
    // A fixed light scheme whatever the skin, but the confirm button's colour.
    // A modified grid says that it is an amendment; a new one is submitted.
    const QString title = QVLocalizedString(m_sheet.inputs.isChangeOrder ? "改单确认" : "提交");
    m_titLabel->setText(title);
    setWindowTitle(title);
    setTextColor(m_titLabel, QColor(0x29, 0x29, 0x29));
    auto* confirm = static_cast<SheetButton*>(m_deteBtn);
    if (m_sheet.inputs.isChangeOrder)
        confirm->setText(QVLocalizedString("确认改单"));
    m_confirmBg = color("kTheme_btnc_h");
    // White where it reads on the accent, else the sheet's own near-black title colour.
    m_confirmText = qv::readableTextColor(m_confirmBg, QColor(0xff, 0xff, 0xff), QColor(0x29, 0x29, 0x29));
    confirm->fill = confirm->border = m_confirmBg;
    confirm->text = m_confirmText;
    confirm->update();
    // The prices and the quantity in the light scheme's near-black while the window's body is
    // light; on a dark skin's body the skin's own text colour, or they could not be read.
    const QColor body = color("kTheme_pop_bg");
    const QColor values = !body.isValid() || body.lightnessF() > 0.5 ? QColor(0x18, 0x18, 0x18) : color("kTheme_t_main");
    for (auto row : {QVDealConfirmSheet::Price, QVDealConfirmSheet::Quantity, QVDealConfirmSheet::Amount})
        setTextColor(m_rowValues[row], values);
    for (QLabel* title : m_rowTitles)
        title->setMinimumWidth(60);
    // The sell and buy words of the rise and fall lines in the sides' colours, bold.
    QString html = m_cond.conditionText.toHtmlEscaped();
    auto colourFirst = [&html](const QString& word, const QColor& c) {
        if (word.isEmpty())
            return;
        const QString escaped = word.toHtmlEscaped();
        const qsizetype at = html.indexOf(escaped, 0, Qt::CaseInsensitive);
        if (at >= 0)
            html.replace(at, escaped.size(),
                         QStringLiteral("<b style=\"color:%1\">%2</b>").arg(c.name(), escaped));
    };
    colourFirst(m_cond.sellWord, color("kTheme_t_sell"));
    colourFirst(m_cond.buyWord, color("kTheme_t_buy"));
    html.replace(u'\n', QStringLiteral("<br>"));
    QLabel* cond = m_rowValues[QVDealConfirmSheet::Condition];
    cond->setTextFormat(m_cond.sellWord.isEmpty() ? Qt::PlainText : Qt::RichText);
    cond->setText(m_cond.sellWord.isEmpty() ? m_cond.conditionText : html);
    update();
}
