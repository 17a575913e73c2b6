/*
 * Builds one row of an options calculator form and carries values between its model and its
 * controls. The constructor chooses the child controls from the model's style, so later code tests
 * the pointers to learn which parts exist, and layoutParts places them. reloadData brings model
 * values into the controls; the way back runs when a field loses focus, in fieldDidEndEditing,
 * which corrects the text and stores it in the model. Typing alone therefore does not change the
 * model. Picks, clicks and a changed stock price are passed on to the delegate, which may be
 * absent, after the model has been updated.
 */
#include "analysis/options/calculator/QVOptionCaculatorItemView.h"

#include "analysis/model/options/QVOptionCaculatorRules.h"
#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/search/SearchView.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

namespace {

using M = QVOptionCaculatorModel;

qv::ThemeColor theme(const char* name)
{
    return qv::ThemeColor::named(QString::fromLatin1(name));
}

QFont systemFont(int size)
{
    QFont f;
    qv::setFontPixels(f, size);
    return f;
}

// Relies on the numeric order of the style constants: a style up to and including Switch gets the
// title label, one above it does not. A new style's number therefore decides whether its row has a
// title.
bool hasLabel(quint64 style)
{
    return style <= M::Switch;
}

} // namespace

// The value field's focus reports go to the row (the search box's own come through its delegate).
class QVOptionCaculatorItemView::FieldFocus : public TextFiledCursorSetResponderDelegate {
public:
    // Keeps a plain pointer back to the row, which owns this object through m_fieldFocus, so the
    // row's pointer is valid for as long as this object lives.
    explicit FieldFocus(QVOptionCaculatorItemView* row) : m_row(row) {}
    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override { m_row->fieldDidBegin(field); }
    void txtFieldDidResignFirstResponder(TextFiledCursorSet* field) override { m_row->fieldDidEndEditing(field->text()); }

private:
    QVOptionCaculatorItemView* m_row;
};

QVOptionCaculatorItemView* QVOptionCaculatorItemView::caculatorItemViewWithModel(const QVOptionCaculatorModelPtr& model,
                                                                                 QWidget* parent)
{
    return new QVOptionCaculatorItemView(model, parent);
}

// A null model is replaced by an empty read-only one, which lets the other methods use m_model
// without a check. The parts are chosen here once; changing the model's style afterwards would not
// create the controls that reloadData expects for the new style.
QVOptionCaculatorItemView::QVOptionCaculatorItemView(const QVOptionCaculatorModelPtr& model, QWidget* parent)
    : QVBaseView(parent), m_model(model ? model : QVOptionCaculatorModel::modelWithStyle(M::ReadOnly, {}, {}))
{
    setObjectName(QStringLiteral("OptionCaculatorRow_") + m_model->itemID);
    setBackgroundColor(theme("kTheme_kmain_bg"));
    // The row must be able to hold the focus itself: takeFocus moves it here to end an edit in a
    // field.
    setFocusPolicy(Qt::ClickFocus);
    resize(470, kRowHeight);
    const quint64 style = m_model->style;

    if (hasLabel(style)) {
        m_titleLabel = new QVLabel(this);
        m_titleLabel->setFont(systemFont(12));
        m_titleLabel->setTextColor(theme("kTheme_t_secondary"));
        m_titleLabel->setStringValue(m_model->title);
        if (!m_model->leftBtnIcon.isEmpty()) {
            m_iconBtn = new QVButton(QString(), qv::commonImage(m_model->leftBtnIcon), false, this);
            m_iconBtn->setObjectName(QStringLiteral("OptionCaculatorIconBtn"));
            m_iconBtn->addTarget(this, [this](QVButton*) { iconBtnClicked(); });
        }
    }
    if (style == M::Volatility) {
        // Stays empty when there are no sources; the menu is then made without a choice and
        // updateSelectItem is skipped.
        std::optional<QVDropDownMenuItem> first;
        if (!m_model->dropItems.isEmpty())
            first = m_model->dropItems.first();
        m_dropMenuView = QVStrategyDropDrowMenuView::dropMenuViewWithStyle(2, first, QString(), QString(), this);
        m_dropMenuView->setMenuItems(m_model->dropItems);
        if (first)
            m_dropMenuView->updateSelectItem(*first, m_model->dropItems);
        m_dropMenuView->setBgColor(QColor(Qt::transparent));
        m_dropMenuView->setBorderColor(QColor(Qt::transparent));
        m_dropMenuView->setTitleColor(theme("kTheme_t_secondary"));
        m_dropMenuView->setNeedHighLight(false);
        m_dropMenuView->setDelegate(this);
    }
    if (style == M::StockSearch || style == M::TextInput || style == M::Volatility) {
        m_valueBox = new QVBaseView(this);
        m_valueBox->setObjectName(QStringLiteral("OptionCaculatorValueBox"));
        m_valueBox->setBackgroundColor(theme("kTheme_trade_txt_bg"));
        QVBaseView* box = m_valueBox;
        m_valueBox->setDrawBlock([box](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_trade_borderColor")), 1));
            p.drawRoundedRect(QRectF(box->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 1, 1);
        });
        if (style == M::StockSearch) {
            // release() ends the unique_ptr's ownership; the search view lives on as a child of
            // the value box, and m_stockSearchVc merely points to it.
            m_stockSearchVc = QVStockSearchVc::searchVcWithShowTypeColumn(true, 0, m_valueBox).release();
            m_stockSearchVc->setMarketType(2);
            m_stockSearchVc->setStockTypes({0, 1, 202, 203});
            m_stockSearchVc->setSupportTechIdx(false);
            m_stockSearchVc->setSupportSectionStocks(false);
            m_stockSearchVc->setTextAlignment(Qt::AlignHCenter);
            m_stockSearchVc->setBackgroundColor(QColor(Qt::transparent));
            m_stockSearchVc->setPlaceHolder(QVLocalizedString("输入股票"));
            m_stockSearchVc->setDelegate(this);
        } else {
            m_fieldFocus = std::make_unique<FieldFocus>(this);
            m_rightTextField = new TextFiledCursorSet(m_valueBox);
            m_rightTextField->setObjectName(QStringLiteral("OptionCaculatorField"));
            m_rightTextField->setFrame(false);
            m_rightTextField->setFont(systemFont(12));
            m_rightTextField->setAlignment(Qt::AlignCenter);
            m_rightTextField->setAttribute(Qt::WA_MacShowFocusRect, false);
            m_rightTextField->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
            m_rightTextField->setTextColor(qv::skinColor(QStringLiteral("kTheme_t_main")));
            m_rightTextField->setResponDelegate(m_fieldFocus.get());
            // textEdited is sent for typing but not for setText, so values filled in by
            // reloadData, or put back by controlTextDidChange itself, do not come through the
            // filter again.
            connect(m_rightTextField, &QLineEdit::textEdited, this, [this](const QString& t) { controlTextDidChange(t); });
            if (style == M::TextInput) {
                m_noteLabel = new QVLabel(m_valueBox);
                m_noteLabel->setObjectName(QStringLiteral("OptionCaculatorNote"));
                m_noteLabel->setFont(systemFont(11));
                m_noteLabel->setTextColor(theme("kTheme_t_secondary"));
                m_noteLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // Stays hidden until reloadData finds a note text in the model.
                m_noteLabel->hide();
            }
        }
    }
    if (style == M::Contract || style == M::ReadOnly || style == M::Switch) {
        m_rightLabel = new QVLabel(this);
        m_rightLabel->setFont(systemFont(12));
        m_rightLabel->setTextColor(theme("kTheme_t_main"));
        // An alignment of 0 is left and 1 is right; every other value is centred.
        m_rightLabel->setAlignment(m_model->rightAligment == 0   ? Qt::AlignLeft | Qt::AlignVCenter
                                   : m_model->rightAligment == 1 ? Qt::AlignRight | Qt::AlignVCenter
                                                                 : Qt::AlignCenter);
        m_rightLabel->setLineBreakMode(Qt::ElideRight);
        m_rightLabel->setStringValue(m_model->rightText);
    }
    if (style == M::Contract) {
        // The button lies in a frame of its own: the frame draws the 1-point border.
        m_chainFrame = new QVBaseView(this);
        QVBaseView* frame = m_chainFrame;
        m_chainFrame->setDrawBlock([frame](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_f_high")), 1));
            // The pen is 1 wide and centred on the path, so the half-point inset keeps the whole
            // stroke inside. For the 85 by 20 frame the path runs from 0.5 to 84.5 across and the
            // stroke covers 0 to 85.
            p.drawRoundedRect(QRectF(frame->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 1, 1);
        });
        m_rightBtn = new QVButton(QVLocalizedString("期权链"), QPixmap(), false, m_chainFrame);
        m_rightBtn->setObjectName(QStringLiteral("OptionCaculatorChainBtn"));
        m_rightBtn->setTitleColor(theme("kTheme_t_link"));
        m_rightBtn->setFont(systemFont(12));
        // The chain button leaves the focus where it is.
        m_rightBtn->addTarget(this, [this](QVButton*) { optionBtnClicked(); });
    }
    if (style == M::Switch) {
        m_switchBtnBgView = new QVBaseView(this);
        m_switchBtnBgView->setBackgroundColor(theme("kTheme_kmain_bg"));
        const auto& options = m_model->switchModels();
        for (int i = 0; i < options.size(); ++i) {
            auto* b = new QRadioButton(options.at(i)->title, m_switchBtnBgView);
            b->setFont(systemFont(12));
            b->setAutoExclusive(true);
            b->setChecked(options.at(i)->isSelect);
            // The button does not take the focus on a click; switchButtonClicked gives it to the
            // row instead, which ends any edit.
            b->setFocusPolicy(Qt::NoFocus);
            QPalette p = b->palette();
            p.setColor(QPalette::WindowText, qv::skinColor(QStringLiteral("kTheme_t_main")));
            b->setPalette(p);
            // The captured index ties the button to the option at the same place in
            // switchModels(), so both lists must keep the same order and length. clicked is not
            // sent by setChecked, so setting the state in code does not call the handler.
            connect(b, &QRadioButton::clicked, this, [this, i] { switchButtonClicked(i); });
            m_switchButtons << b;
        }
    }
    if (style == M::Action) {
        m_rightBtn = new QVButton(m_model->title, QPixmap(), false, this);
        m_rightBtn->setObjectName(QStringLiteral("OptionCaculatorActionBtn"));
        m_rightBtn->setFont(systemFont(14));
        m_rightBtn->addTarget(this, [this](QVButton*) { rightBtnClicked(); });
        // Has to follow the creation of m_rightBtn, since setCaculateBtnEnable returns without
        // effect when there is no button.
        setCaculateBtnEnable(true);
    }
    // The text field and the radio buttons were given plain colours looked up once, unlike the
    // labels with their theme colours, so theirs are looked up again here.
    qv::followTheme(this, [this] {
        if (m_rightTextField)
            m_rightTextField->setTextColor(qv::skinColor(QStringLiteral("kTheme_t_main")));
        for (QRadioButton* b : std::as_const(m_switchButtons)) {
            QPalette p = b->palette();
            p.setColor(QPalette::WindowText, qv::skinColor(QStringLiteral("kTheme_t_main")));
            b->setPalette(p);
        }
    });
    layoutParts();
}

QVOptionCaculatorItemView::~QVOptionCaculatorItemView()
{
    // The field reports its last focus change while it is destroyed: nobody listens by then.
    if (m_rightTextField)
        m_rightTextField->setResponDelegate(nullptr);
    // The search view reports to the row directly. As a descendant widget it is deleted by the
    // QWidget base destructor, when this class's part of the row is already gone, so the link must
    // be cut here.
    if (m_stockSearchVc)
        m_stockSearchVc->setDelegate(nullptr);
}

// Places whichever parts exist, in the row's own coordinates. It runs after construction, on each
// resize, and from reloadData for a row with a note label, because the note's length changes the
// field's width.
void QVOptionCaculatorItemView::layoutParts()
{
    const int W = width();
    const int H = height();
    const int lw = int(m_model->leftWidth);
    if (m_titleLabel) {
        // The title starts at 12 and ends at the column's edge, less 20 for an icon. With a
        // leftWidth of 150 the label is 138 wide without an icon; with one it is 118 wide and the
        // icon fills 130 to 150. A very narrow column gives 0, not a negative width.
        const int w = std::max(0, lw - (m_iconBtn ? 32 : 12));
        m_titleLabel->setGeometry(12, 0, w, H);
        if (m_iconBtn)
            m_iconBtn->setGeometry(12 + w, (H - 20) / 2, 20, 20);
    }
    if (m_dropMenuView) {
        // At least the drop-down's own 124 points, and as far as the title column allows, so a
        // source's title ("自定义波动率(%)") stands whole beside the arrow.
        const int room = std::max(124, lw - 9 - 2);
        m_dropMenuView->setGeometry(9, 1, room, H - 2);
    }
    if (m_valueBox) {
        m_valueBox->setGeometry(kValueX, 3, kValueWidth, H - 6);
        if (m_stockSearchVc)
            m_stockSearchVc->setGeometry(m_valueBox->rect());
        // A note takes the box's right end (at most half of it); the value is centred in the rest.
        const bool note = m_noteLabel && !m_model->noteText.isEmpty();
        // In a box 200 wide, a note measuring 60 takes 72 and leaves 128 for the field; one
        // measuring 120 would need 132 but is held to 100. The label itself is 6 narrower than
        // this, which leaves a margin at the right. Without a note the field has the full width.
        const int noteWidth =
            note ? std::min(m_valueBox->width() / 2,
                            QFontMetrics(m_noteLabel->font()).horizontalAdvance(m_model->noteText) + 12)
                 : 0;
        if (m_noteLabel)
            m_noteLabel->setGeometry(m_valueBox->width() - noteWidth, 0, std::max(0, noteWidth - 6), m_valueBox->height());
        if (m_rightTextField)
            m_rightTextField->setGeometry(0, 5, m_valueBox->width() - noteWidth, m_valueBox->height() - 5);
    }
    if (m_rightLabel) {
        switch (m_model->style) {
        // Runs from 142 to 380, where the chain button's frame begins.
        case M::Contract: m_rightLabel->setGeometry(380 - 238, 0, 238, H); break;
        case M::Switch: m_rightLabel->setGeometry(W + 4 - kValueWidth, 0, kValueWidth, H); break;
        default: m_rightLabel->setGeometry(kValueX, 0, kValueWidth, H); break;
        }
    }
    if (m_chainFrame) {
        m_chainFrame->setGeometry(380, (H - 20) / 2, 85, 20);
        // Coordinates are those of the frame, the button's parent. The inset of 1 on each side
        // leaves the drawn border uncovered.
        m_rightBtn->setGeometry(m_chainFrame->rect().adjusted(1, 1, -1, -1));
    }
    if (m_model->style == M::Action && m_rightBtn)
        m_rightBtn->setGeometry(358, (H - 22) / 2, 100, 22);
    if (m_switchBtnBgView) {
        const int panelX = W - kSwitchWidth;
        m_switchBtnBgView->setGeometry(panelX, 3, kSwitchWidth, H - 6);
        const int n = int(m_switchButtons.size());
        // Each step is an equal share of the panel less 20, and 0 when there are no buttons, which
        // avoids a division by zero. If the panel were 300 wide with three buttons, w would be 80
        // and they would start at 200, 280 and 360 in the row; subtracting panelX turns these into
        // panel coordinates.
        const float w = n > 0 ? float(kSwitchWidth) / float(n) - 20.0f : 0.0f;
        for (int i = 0; i < n; ++i) {
            const int x = int(200 + i * w) - panelX;
            m_switchButtons.at(i)->setGeometry(x, 0, int(i == 0 ? w : w + 30), m_switchBtnBgView->height());
        }
    }
}

void QVOptionCaculatorItemView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutParts();
}

void QVOptionCaculatorItemView::paintEvent(QPaintEvent* event)
{
    QVBaseView::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_l_grid")), 1));
    // The half-point offset centres the 1-wide line on the last pixel row, so it is not cut off at
    // the bottom edge.
    p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    if (m_model->style != M::Action)
        p.drawLine(QPointF(m_model->leftWidth + 0.5, 0), QPointF(m_model->leftWidth + 0.5, height()));
    // The calculate button's fill is drawn on the row.
    p.setRenderHint(QPainter::Antialiasing);
    // The row paints before its children, so this fill lies behind the button's title. Its colour
    // follows m_caculateEnabled, and a change of that flag needs a repaint of the row, not just of
    // the button.
    if (m_model->style == M::Action && m_rightBtn) {
        p.setPen(Qt::NoPen);
        p.setBrush(qv::skinColor(m_caculateEnabled ? QStringLiteral("kTheme_btnc_h") : QStringLiteral("kTheme_btnc_g")));
        p.drawRoundedRect(QRectF(m_rightBtn->geometry()), 3, 3);
    }
}

void QVOptionCaculatorItemView::mousePressEvent(QMouseEvent* event)
{
    takeFocus();
    QVBaseView::mousePressEvent(event);
}

// Taking the focus also ends an edit in another row's field: that row then runs its own
// fieldDidEndEditing and may call its delegate. Handlers call this first, so that what they report
// rests on committed values.
void QVOptionCaculatorItemView::takeFocus()
{
    // A field being edited is left (and its value committed) before the click acts.
    setFocus(Qt::MouseFocusReason);
}

// An index outside the list gives a null string, which also covers index 0 of an empty list.
QString QVOptionCaculatorItemView::sourceValue(int index) const
{
    return index >= 0 && index < m_model->dropItems.size() ? m_model->dropItems.at(index).tempValue() : QString();
}

// Compares IDs because the menu holds copies of the sources. The result is 0 when there is no
// menu, no choice or no matching ID, so 0 does not prove that a source exists; sourceValue copes
// with that.
int QVOptionCaculatorItemView::selectedSourceIndex() const
{
    if (!m_dropMenuView || !m_dropMenuView->selectItem())
        return 0;
    const QString id = m_dropMenuView->selectItem()->itemID();
    for (int i = 0; i < m_model->dropItems.size(); ++i)
        if (m_model->dropItems.at(i).itemID() == id)
            return i;
    return 0;
}

void QVOptionCaculatorItemView::selectSource(int index)
{
    if (!m_dropMenuView || index < 0 || index >= m_model->dropItems.size())
        return;
    // The drop-down shows copies of the sources: refresh them so its choice carries the values.
    m_dropMenuView->updateSelectItem(m_model->dropItems.at(index), m_model->dropItems);
}

void QVOptionCaculatorItemView::reloadData()
{
    // A reference into the model: the assignments to text below change the model's rightText as
    // well.
    QString& text = m_model->rightText;
    if (text.isNull())
        text = QString(QLatin1String(""));
    switch (m_model->style) {
    case M::Contract:
    case M::ReadOnly: {
        // Two cases use the warning colour: the model's own warning flag, and the remaining-time
        // row when its text says that the contract has expired.
        const bool warn =
            m_model->warning || (m_model->itemID == qv::optcal::kLeftTime && text == QVLocalizedString("已到期"));
        m_rightLabel->setTextColor(theme(warn ? "kTheme_t_focus" : "kTheme_t_main"));
        m_rightLabel->setStringValue(text);
        break;
    }
    case M::TextInput:
        m_rightTextField->setText(text);
        if (m_noteLabel) {
            m_noteLabel->setStringValue(m_model->noteText);
            m_noteLabel->setVisible(!m_model->noteText.isEmpty());
            layoutParts();
        }
        break;
    case M::StockSearch:
        // With no stock in the model, the search box keeps what it shows.
        if (m_model->selStockItem)
            m_stockSearchVc->setCurrentItem(
                std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(*m_model->selStockItem)));
        break;
    case M::Volatility: {
        // Here the value comes from the selected source and overwrites rightText. To change the
        // volatility from outside, set the source's tempValue before reloading; a value written to
        // rightText alone is lost.
        text = sourceValue(selectedSourceIndex());
        if (text.isNull())
            text = QString(QLatin1String(""));
        m_rightTextField->setText(text);
        break;
    }
    default:
        break;
    }
}

void QVOptionCaculatorItemView::setSwitchBtnBgViewState(bool hidden)
{
    if (m_switchBtnBgView)
        m_switchBtnBgView->setHidden(hidden);
}

void QVOptionCaculatorItemView::setCaculateBtnEnable(bool enabled)
{
    if (!m_rightBtn || m_model->style != M::Action)
        return;
    // The flag is read by paintEvent for the fill and by rightBtnClicked as a second check. The
    // fill belongs to the row, hence the update() at the end.
    m_caculateEnabled = enabled;
    m_rightBtn->setTitleColor(theme(enabled ? "kTheme_t_inverse" : "kTheme_t_gray"));
    m_rightBtn->setEnable(enabled);
    update();
}

void QVOptionCaculatorItemView::controlTextDidChange(const QString& text)
{
    if (!m_rightTextField)
        return;
    // The text is set again only if the filter dropped something, because setText moves the cursor
    // to the end and would disturb typing in the middle of a number.
    const QString kept = qv::optcal::filterInput(text);
    if (kept != m_rightTextField->text())
        m_rightTextField->setText(kept);
}

void QVOptionCaculatorItemView::fieldDidBegin(QLineEdit* field)
{
    // What the field held when editing began: leaving it tells a hand change from none, also on
    // the first edit and after the calculator filled the row in between.
    if (field == m_rightTextField)
        m_model->setLastRightText(m_model->rightText);
    if (!field || field->text().isEmpty())
        return;
    // The search box's field comes through here too. A mouse press that gives the focus goes on to
    // place the cursor, which would clear a selection made at once, so selecting waits. By then
    // the field may be gone or left again: QPointer and hasFocus cover these cases, and the timer
    // is dropped if the row is destroyed.
    QPointer<QLineEdit> f(field);
    QTimer::singleShot(kSelectAllDelayMs, this, [f] {
        if (f && f->hasFocus())
            f->selectAll();
    });
}

// Commits the text when the focus leaves. An empty text does not replace the stored value here;
// volatility, stock price and risk-free rate then follow rules of their own, and other rows simply
// keep the text. Text typed in the search box lands in rightText too, while selStockItem changes
// only through a pick.
void QVOptionCaculatorItemView::fieldDidEndEditing(const QString& text)
{
    QVOptionCaculatorModel& m = *m_model;
    if (text != m.rightText && !text.isEmpty())
        m.rightText = text;
    if (m.itemID == qv::optcal::kVolatility) {
        const int selected = selectedSourceIndex();
        const QString selectedValue = sourceValue(selected);
        if (qv::textDoubleValue(text) == 0) {
            // A zero or unreadable volatility never stays.
            m.rightText = selectedValue;
            if (m_rightTextField)
                m_rightTextField->setText(selectedValue);
        } else if (text != selectedValue && !m.dropItems.isEmpty()) {
            // The last source holds the hand-entered value. With sources 25.1, 30.2 and an empty
            // last one, and the first selected, typing 28 stores 28 in the last and selects it,
            // while 25.1 stays as it was. Typing 0 instead brings 25.1 back. The comparison is by
            // text, so 25.10 also counts as a hand entry.
            const int custom = int(m.dropItems.size()) - 1;
            m.dropItems[custom].setTempValue(text);
            selectSource(custom);
        }
    } else if (m.itemID == qv::optcal::kStockPrice) {
        // A cleared field shows the price that is priced again, as the rate's field does.
        if (text.isEmpty() && m_rightTextField)
            m_rightTextField->setText(m.rightText);
        // lastRightText still holds the value from the start of the edit. If it was 100.5 and the
        // field was cleared, rightText is still 100.5 and the delegate is not called; typing 101
        // calls it.
        if (m.rightText != m.lastRightText())
            if (auto* d = m_delegate.get())
                d->optionCaculatorItemViewDidStockPriceChangedEvent(this);
    } else if (m.itemID == qv::optcal::kRiskFreeRate) {
        // Tests the stored value, not the typed one, so a stored rate above the limit is also cut
        // back when the field was cleared. A rate equal to the limit stays as typed.
        if (qv::textDoubleValue(m.rightText) > qv::textDoubleValue(qv::optcal::kMaxRiskFreeRate)) {
            m.rightText = qv::optcal::kMaxRiskFreeRate;
            if (m_rightTextField)
                m_rightTextField->setText(m.rightText);
        } else if (text.isEmpty() && m_rightTextField) {
            m_rightTextField->setText(m.rightText);
        }
    }
    // Comes after the delegate call, which can still see the old value. From here both values
    // agree, so a second end report with the same text does not announce the price again.
    m.setLastRightText(m.rightText);
}

void QVOptionCaculatorItemView::switchButtonClicked(int index)
{
    takeFocus();
    const auto& options = m_model->switchModels();
    if (index < 0 || index >= options.size())
        return;
    const QVOptionCaculatorSwitchModelPtr picked = options.at(index);
    // Must be read before the next line overwrites the selection. A click on the option already
    // chosen ends an edit but is not reported.
    const bool wasSelected = m_model->selectSwitchModel == picked;
    m_model->selectSwitchModel = picked;
    if (index < m_switchButtons.size())
        m_switchButtons.at(index)->setChecked(true);
    if (wasSelected)
        return;
    // The flags are matched by ID, while the check above compares the objects themselves.
    for (const auto& o : options)
        o->isSelect = o->ID == picked->ID;
    if (auto* d = m_delegate.get())
        d->optionCaculatorItemViewSwithBtnClickWithId(this, picked->ID);
}

void QVOptionCaculatorItemView::iconBtnClicked()
{
    takeFocus();
    if (auto* d = m_delegate.get())
        d->optionCaculatorItemViewIconBtnClickEvent(this);
}

void QVOptionCaculatorItemView::rightBtnClicked()
{
    takeFocus();
    // Read after takeFocus, because committing an edit can call a delegate that changes the
    // button's state.
    if (!m_caculateEnabled)
        return;
    if (auto* d = m_delegate.get())
        d->optionCaculatorItemViewRightBtnClickEvent(this);
}

// Without takeFocus, text still being typed in another row's field is not yet in that row's model
// when the delegate is called.
void QVOptionCaculatorItemView::optionBtnClicked()
{
    if (auto* d = m_delegate.get())
        d->optionCaculatorOptionBtnClick(this);
}

// A null entry is ignored and the earlier stock stays selected. The model is updated first, so the
// delegate finds the new stock in it.
void QVOptionCaculatorItemView::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry)
        return;
    const QVStockItem item = QVStockItem::itemWithItem(*entry);
    m_model->selStockItem = item;
    if (auto* d = m_delegate.get())
        d->optionCaculatorItemViewSearchStock(this, item);
}

bool QVOptionCaculatorItemView::txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field)
{
    // The row takes the box's focus handling over: typed text stays until a pick or a reload.
    fieldDidBegin(field);
    return true;
}

bool QVOptionCaculatorItemView::txtFieldDidResignFirstResponder(TextFiledCursorSet* field)
{
    // A missing field counts as empty text, which leaves the stored value in place.
    fieldDidEndEditing(field ? field->text() : QString());
    return true;
}

void QVOptionCaculatorItemView::dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView*,
                                                                                const QVDropDownMenuItem& item)
{
    // Looks the source up in the model by ID, since the item handed over by the menu is a copy
    // whose value may be out of date.
    for (const QVDropDownMenuItem& source : std::as_const(m_model->dropItems)) {
        if (source.itemID() != item.itemID())
            continue;
        // A source without a value leaves the number shown. If 25.1 is shown and the empty last
        // source is picked, 25.1 stays; entering and leaving the field then stores 25.1 in that
        // source, as fieldDidEndEditing finds it different from the empty value.
        if (!source.tempValue().isEmpty()) {
            m_model->rightText = source.tempValue();
            if (m_rightTextField)
                m_rightTextField->setText(source.tempValue());
        }
        return;
    }
}
