/*
 * Shows the analysis conditions (volatility, price range, date and, where the model owns it,
 * direction) above a profit tab and a risk tab. User input goes into m_model first; its callbacks
 * refresh the fields, fill the selected tab through configTab() and tell the delegate. Fields are
 * redrawn from the model, so the widgets hold no condition of their own beyond text being typed.
 * Tabs and calendar are made on first use and kept. A typed value that the input view replaces
 * arrives separately through inputViewDidRejectText(), which has to come before the commit that
 * uses it.
 */
#include "analysis/options/profit/QVOptProfitAnalyzeVc.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/pickers/QVCalenderCell.h"

#include <QHash>
#include <QToolButton>

#include <cmath>

namespace {

using Field = QVOptProfitAnalyzeModel::Field;

const QString kFoldedImage = QStringLiteral("QVPanel_arrow_down");
const QString kUnfoldedImage = QStringLiteral("QVPanel_arrow_up");
// Centres a block 45 high in the condition row: a title of 16, a gap of 2 and an input of 27.
constexpr int kInputTop = (QVOptProfitAnalyzeVc::kConditionHeight - 45) / 2;
constexpr int kInputTitleHeight = 16;
constexpr int kStepButtonWidth = 14;

// Style sheets take the colour as text; HexRgb gives #rrggbb and drops the alpha.
QString hex(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name)).name(QColor::HexRgb);
}

} // namespace

QVOptProfitAnalyzeVc* QVOptProfitAnalyzeVc::optProfitAnalyzeVcWithSource(quint64 source, QWidget* parent)
{
    return new QVOptProfitAnalyzeVc(source, parent);
}

QVOptProfitAnalyzeVc::QVOptProfitAnalyzeVc(quint64 source, QWidget* parent) : QVBaseView(parent), m_model(source)
{
    setObjectName(QStringLiteral("QVOptProfitAnalyzeVc"));
    m_model.onConditionsChanged = [this] { conditionsChanged(); };
    m_model.onCleared = [this] { cleanTabs(); };
    m_model.onInputsChanged = [this] { refreshInputs(); };
    // applyTheme(), refreshInputs() and selectTab() use the widgets without null checks, so
    // setUpUI() has to run before them.
    setUpUI();
    qv::followTheme(this, [this] { applyTheme(); });
    applyTheme();
    refreshInputs();
    selectTab(0);
}

QVOptProfitAnalyzeVc::~QVOptProfitAnalyzeVc()
{
    // Child widgets are destroyed by the base class, after this object's own members are gone.
    // Clearing the callbacks and delegates first keeps a late event, such as a field losing focus,
    // from calling into the half-destroyed panel.
    m_model.onConditionsChanged = nullptr;
    m_model.onCleared = nullptr;
    m_model.onInputsChanged = nullptr;
    for (QVInputView* input : {m_volInput, m_priceInput, m_dateInput})
        input->setDelegate(nullptr);
    if (m_calendar)
        m_calendar->setDelegate(nullptr);
    // The calendar window is made as a child of the top-level window, not of this panel, so it
    // would otherwise live on; the pointer is already null if that window went first.
    if (m_calendarWindow)
        delete m_calendarWindow.data();
}

void QVOptProfitAnalyzeVc::setDelegate(QVOptProfitChartDelegate* delegate)
{
    m_delegate = delegate;
    // The delegate is watched only if it is also a QObject. The flag remembers that, so delegate()
    // can tell a watched object that has died from one that could not be watched. The second kind
    // is returned as stored, and its owner has to clear it here before destroying it.
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    m_delegateIsObject = m_delegateObject != nullptr;
}

QVOptProfitChartDelegate* QVOptProfitAnalyzeVc::delegate() const
{
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

// ---- Building

void QVOptProfitAnalyzeVc::setUpUI()
{
    const qv::ThemeColor textColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));

    m_topView = new QVBaseView(this);
    m_topView->setObjectName(QStringLiteral("profitTopView"));
    m_topView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kline_subtitle_bg")));
    m_titleLabel = new QVLabel(QVLocalizedString("分析"), m_topView);
    m_titleLabel->setTextColor(textColor);
    m_foldBtn = new QToolButton(m_topView);
    m_foldBtn->setObjectName(QStringLiteral("profitFoldBtn"));
    m_foldBtn->setAutoRaise(true);
    m_foldBtn->setFocusPolicy(Qt::NoFocus);
    m_foldBtn->setIconSize(QSize(12, 12));
    connect(m_foldBtn, &QToolButton::clicked, this, [this] { foldBtnClick(); });
    m_topLine = new QVBaseView(m_topView);
    m_topLine->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
    // The detail source has no title bar; layoutUI() gives it no height and foldBtnClick() does
    // nothing.
    m_topView->setVisible(source() != QVOptProfitAnalyzeModel::kSourceDetail);

    m_bodyView = new QVBaseView(this);
    m_bodyView->setObjectName(QStringLiteral("profitBodyView"));

    m_directionView = new QVBaseView(m_bodyView);
    m_directionView->setObjectName(QStringLiteral("profitDirectionView"));
    m_buyBtn = new QToolButton(m_directionView);
    m_buyBtn->setText(QVLocalizedString("买入"));
    // derectionBtnClick() reads the tag: 1 is buy, 0 is sell.
    m_buyBtn->setProperty("tag", 1);
    m_sellBtn = new QToolButton(m_directionView);
    m_sellBtn->setText(QVLocalizedString("卖出"));
    m_sellBtn->setProperty("tag", 0);
    for (QToolButton* b : {m_buyBtn, m_sellBtn}) {
        // The two buttons are checkable but not exclusive: a click toggles one alone, and
        // refreshInputs() then sets both from the model.
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, [this, b] { derectionBtnClick(b); });
    }
    m_directionView->setVisible(m_model.ownsDirection());

    m_conditionView = new QVBaseView(m_bodyView);
    m_conditionView->setObjectName(QStringLiteral("profitConditionView"));
    // Each entry names the member that receives the new input. The order matters: m_inputTitles is
    // filled in it, and layoutUI() matches titles to inputs by index.
    const QList<std::pair<QVInputView**, QString>> inputs{{&m_volInput, QStringLiteral("波动率变动")},
                                                          {&m_priceInput, QStringLiteral("价格区间1")},
                                                          {&m_dateInput, QStringLiteral("预期日期")}};
    for (const auto& [slot, title] : inputs) {
        auto* input = QVInputView::inputView(m_conditionView);
        input->setDelegate(this);
        input->titleLabel()->setText(QVLocalizedString(title));
        input->titleLabel()->hide();
        input->tfBgView()->setObjectName(QStringLiteral("profitTfBg"));
        // Lets a plain widget paint the style sheet's background and border; applyTheme() finds
        // the box by the object name set above.
        input->tfBgView()->setAttribute(Qt::WA_StyledBackground);
        input->setTfLeadingWidth(2);
        for (QToolButton* b : {input->minusBtn(), input->addBtn()})
            b->setFixedSize(kStepButtonWidth, 22);
        auto* label = new QVLabel(QVLocalizedString(title), m_conditionView);
        label->setTextColor(textColor);
        m_inputTitles << label;
        *slot = input;
    }
    // The date is picked, not typed: the field takes neither focus nor text, and a click on it
    // reaches toggleCalendar() through textfieldDidClick(). refreshInputs() later enables the
    // field and the step buttons as the model allows.
    TextFiledCursorSet* dateField = m_dateInput->textfield();
    dateField->setReadOnly(true);
    dateField->setFocusPolicy(Qt::NoFocus);
    dateField->setEnabled(false);
    m_dateInput->disableAddAndMinusBtn();
    m_dateInput->addClickGesture();

    m_resetBtn = new QToolButton(m_conditionView);
    m_resetBtn->setObjectName(QStringLiteral("profitResetBtn"));
    m_resetBtn->setAutoRaise(true);
    m_resetBtn->setFocusPolicy(Qt::NoFocus);
    m_resetBtn->setIconSize(QSize(16, 16));
    m_resetBtn->setToolTip(QVLocalizedString("重置"));
    connect(m_resetBtn, &QToolButton::clicked, this, [this] { resetBtnClick(); });

    m_tabBarView = new QVBaseView(m_bodyView);
    m_tabBarView->setObjectName(QStringLiteral("profitTabBarView"));
    const QHash<qint64, QString> titles{{0, QVLocalizedString("盈亏分析")}, {1, QVLocalizedString("风险分析")}};
    m_tabView = new QVMarketTabView({0, 1}, titles, m_tabBarView);
    m_tabView->setDelegate(this);

    m_contentView = new QVBaseView(m_bodyView);
    m_contentView->setObjectName(QStringLiteral("profitContentView"));
}

void QVOptProfitAnalyzeVc::applyTheme()
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    // The field is drawn on its box (no white fill of its own in the dark skin).
    const QString box = QStringLiteral("QWidget#profitTfBg { background: %1; border: 1px solid %2; }"
                                       " QWidget#profitTfBg QLineEdit { background: transparent; border: none; color: %3; }")
                            .arg(hex("kTheme_trade_txt_bg"), hex("kTheme_trade_borderColor"), hex("kTheme_t_main"));
    for (QVInputView* input : {m_volInput, m_priceInput, m_dateInput}) {
        input->tfBgView()->setStyleSheet(box);
        input->minusBtn()->setIcon(skin.imageForName(QStringLiteral("QVTrade_min")));
        input->addBtn()->setIcon(skin.imageForName(QStringLiteral("QVTrade_add")));
    }
    m_resetBtn->setIcon(skin.imageForName(QStringLiteral("market_goback")));
    // The direction in force: the brand colour's outline and title on its own light tint, the
    // title held at 4.5:1 on it; the other in the main text colour in a plain outline.
    const QColor ground = qv::skinColor(QStringLiteral("kTheme_kmain_bg"));
    const QColor brand = qv::skinColor(QStringLiteral("kTheme_btnc_h"));
    // Goes 15% of the way from the ground to the brand colour, channel by channel: from 255
    // towards 55 gives 255 - 30 = 225.
    const auto mix = [](int under, int over) { return int(std::lround(under + (over - under) * 0.15)); };
    const QColor tint(mix(ground.red(), brand.red()), mix(ground.green(), brand.green()), mix(ground.blue(), brand.blue()));
    const QColor title = qv::readableShade(brand, tint, 4.5);
    const QString direction =
        QStringLiteral("QToolButton { color: %1; background: transparent; border: 1px solid %2; border-radius: 2px; }"
                       " QToolButton:checked { color: %3; background: %4; border-color: %5; }")
            .arg(hex("kTheme_t_main"), hex("kTheme_trade_borderColor"), title.name(), tint.name(), brand.name());
    m_buyBtn->setStyleSheet(direction);
    m_sellBtn->setStyleSheet(direction);
    applyFold();
}

// ---- Layout

int QVOptProfitAnalyzeVc::contentHeightForTab(int index) const
{
    // In the combination source both tabs get the risk tab's height, so switching tabs does not
    // change the height of the content.
    if (source() == QVOptProfitAnalyzeModel::kSourceCombination)
        return kRiskContentHeight;
    return index == 1 ? kRiskContentHeight : kProfitContentHeight;
}

void QVOptProfitAnalyzeVc::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutUI();
}

void QVOptProfitAnalyzeVc::layoutUI()
{
    const int w = width();
    const int topH = source() == QVOptProfitAnalyzeModel::kSourceDetail ? 0 : kTopHeight;
    m_topView->setGeometry(0, 0, w, topH);
    m_titleLabel->setGeometry(10, 0, std::max(0, w - 50), topH);
    m_foldBtn->setGeometry(w - 28, (topH - 20) / 2, 20, 20);
    m_topLine->setGeometry(0, topH - 1, w, 1);
    m_bodyView->setGeometry(0, topH, w, std::max(0, height() - topH));

    // Without a direction of its own the panel gives that row no height, and the rows below move
    // up by kDirectionHeight.
    const int dirH = m_model.ownsDirection() ? kDirectionHeight : 0;
    m_directionView->setGeometry(0, 0, w, dirH);
    m_buyBtn->setGeometry(10, (dirH - 24) / 2, 60, 24);
    m_sellBtn->setGeometry(80, (dirH - 24) / 2, 60, 24);

    m_conditionView->setGeometry(0, dirH, w, kConditionHeight);
    int x = 10;
    const QList<std::pair<QVInputView*, int>> inputs{{m_volInput, 90}, {m_priceInput, 90}, {m_dateInput, 100}};
    // x runs 10, 112, 214: each step is the input's width plus a gap of 12. The text box gets what
    // the two step buttons and 6 of spacing leave, so 90 - 28 - 6 = 56 for the first two and 66
    // for the date.
    for (int i = 0; i < inputs.size(); ++i) {
        auto [input, inputW] = inputs[i];
        m_inputTitles[i]->setGeometry(x, kInputTop, inputW, kInputTitleHeight);
        input->setGeometry(x, kInputTop + kInputTitleHeight + 2, inputW, 45 - kInputTitleHeight - 2);
        input->setTfBgViewWidth(inputW - 2 * kStepButtonWidth - 6);
        x += inputW + 12;
    }
    const QRect dateBox = m_dateInput->geometry();
    // QRect::right() is x + width - 1, hence the + 1: the date box covers 214 to 313, its outer
    // edge is 314 and the button starts at 330.
    m_resetBtn->setGeometry(dateBox.right() + 1 + 16, dateBox.center().y() - 8, 16, 16);

    const int tabTop = dirH + kConditionHeight;
    m_tabBarView->setGeometry(0, tabTop, w, kTabBarHeight);
    m_tabView->setGeometry(10, (kTabBarHeight - 24) / 2, kTabBarWidth, 24);
    // A negative index, with no tab selected, is measured as tab 0.
    const int contentH = contentHeightForTab(std::max(0, m_currentSelIndex));
    m_contentView->setGeometry(0, tabTop + kTabBarHeight, w, contentH);
    for (QWidget* tab : {static_cast<QWidget*>(m_profitTab), static_cast<QWidget*>(m_riskTab)})
        if (tab)
            tab->setGeometry(m_contentView->rect());
}

// ---- State shown

void QVOptProfitAnalyzeVc::refreshInputs()
{
    // A field the user is typing in keeps its text until it is left.
    const QList<std::pair<QVInputView*, Field>> fields{
        {m_volInput, Field::Volatility}, {m_priceInput, Field::PriceRange}, {m_dateInput, Field::Date}};
    for (const auto& [input, field] : fields) {
        if (!input->textfield()->hasFocus())
            input->setText(m_model.text(field));
        input->minusBtn()->setEnabled(m_model.minusEnabled(field));
        input->addBtn()->setEnabled(m_model.plusEnabled(field));
    }
    m_dateInput->textfield()->setEnabled(m_model.dateEnabled());
    m_buyBtn->setChecked(m_model.isBuy());
    m_sellBtn->setChecked(!m_model.isBuy());
}

void QVOptProfitAnalyzeVc::configDataWithRelatedStock(const QVOptionsModelPtr& relatedStock,
                                                      const QList<QVOptsProfitStockModelPtr>& optionModels)
{
    m_model.configDataWithRelatedStock(relatedStock, optionModels);
    refreshInputs();
}

void QVOptProfitAnalyzeVc::conditionsChanged()
{
    // The selected tab is filled before the delegate is told, so a delegate that looks back at the
    // panel finds the new figures.
    configTab(m_currentSelIndex);
    if (QVOptProfitChartDelegate* d = delegate())
        d->profitChartConditionChanged();
}

void QVOptProfitAnalyzeVc::profitChartConditionChanged()
{
    // Comes from the profit tab, whose delegate this panel is. Unlike conditionsChanged(), it is
    // passed on without filling the tab again.
    if (QVOptProfitChartDelegate* d = delegate())
        d->profitChartConditionChanged();
}

// ---- Folding

void QVOptProfitAnalyzeVc::applyFold()
{
    const QString image = m_isFold ? kFoldedImage : kUnfoldedImage;
    m_foldBtn->setProperty("imageName", image);
    m_foldBtn->setIcon(QVSkinThemeManager::shareSkinManager().commonImageForName(image));
    m_bodyView->setVisible(!m_isFold);
}

void QVOptProfitAnalyzeVc::foldBtnClick()
{
    if (source() == QVOptProfitAnalyzeModel::kSourceDetail)
        return;
    m_isFold = !m_isFold;
    applyFold();
    if (m_foldBtnClickBlock)
        m_foldBtnClickBlock(m_isFold);
}

void QVOptProfitAnalyzeVc::setIsFold(bool fold)
{
    // Unlike the button, this obeys m_needFold. Setting the present value does nothing, so a block
    // that sets the same value again does not loop.
    if (!m_needFold || fold == m_isFold)
        return;
    m_isFold = fold;
    applyFold();
    if (m_foldBtnClickBlock)
        m_foldBtnClickBlock(m_isFold);
}

// ---- Buttons

void QVOptProfitAnalyzeVc::derectionBtnClick(QToolButton* button)
{
    // A click has already toggled the button, so even one that is not accepted ends in
    // refreshInputs() to restore the marks. A click on the direction in force, which unchecks it,
    // is put right the same way.
    if (!button || !m_model.ownsDirection()) {
        refreshInputs();
        return;
    }
    m_model.setDirection(button->property("tag").toInt() == 1);
    refreshInputs();
}

void QVOptProfitAnalyzeVc::resetBtnClick()
{
    m_model.resetAction();
    refreshInputs();
}

// Whatever is neither the volatility nor the price input counts as the date, so callers must pass
// one of the panel's three inputs.
Field QVOptProfitAnalyzeVc::fieldOf(const QVInputView* view) const
{
    if (view == m_volInput)
        return Field::Volatility;
    if (view == m_priceInput)
        return Field::PriceRange;
    return Field::Date;
}

void QVOptProfitAnalyzeVc::btnClickEvent(QVInputView* view, int tag)
{
    // Taken and cleared before any return, so a rejected text serves one click at most and cannot
    // leak into a later edit.
    const bool rejected = m_hasRejectedText;
    m_hasRejectedText = false;
    if (tag != QVInputView::kMinusTag && tag != QVInputView::kPlusTag)
        return;
    const Field field = fieldOf(view);
    // A step changes the date that the open calendar shows as selected, so the calendar is closed.
    if (field == Field::Date && m_calendarWindow && m_calendarWindow->isOpen())
        m_calendarWindow->popDownWindow();
    // A value still being typed counts before it is stepped.
    if (field != Field::Date && view->textfield()->hasFocus())
        m_model.commitText(field, rejected ? m_rejectedText : view->textfield()->text());
    // Steps from the value just committed: with 30 still being typed, a click on plus commits 30
    // and moves up from what the model kept.
    m_model.step(field, tag == QVInputView::kPlusTag ? 1 : -1);
    // The input view put its last number back before telling us; the stored value is shown.
    view->setText(m_model.text(field));
    // Sets the buttons and the other fields. A focused field's text is skipped there, which is why
    // this one was given its text directly.
    refreshInputs();
}

// ---- Typing

void QVOptProfitAnalyzeVc::txtFieldDidBecomeFirstResponder(QVInputView* view, TextFiledCursorSet* field)
{
    // A text rejected in an earlier edit must not be committed in this one.
    m_hasRejectedText = false;
    if (view == m_dateInput || !field)
        return;
    field->setText(QVOptProfitAnalyzeModel::textOnEnter(fieldOf(view), field->text()));
}

void QVOptProfitAnalyzeVc::textfieldTextDidChange(QVInputView* view, TextFiledCursorSet* field)
{
    // Only the user's typing is cut back, not the texts the panel shows.
    if (view == m_dateInput || !field || !field->hasFocus())
        return;
    const QString text = field->text();
    // An emptied field is left alone, so the user can clear it and type afresh.
    if (text.isEmpty())
        return;
    const QString kept = QVOptProfitAnalyzeModel::textWhileTyping(fieldOf(view), text);
    // Writing only on a difference lets a repeated call end, provided textWhileTyping() returns
    // its own results unchanged.
    if (kept != text)
        field->setText(kept);
}

void QVOptProfitAnalyzeVc::inputViewDidRejectText(QVInputView*, const QString& rejected)
{
    // A separate flag is needed because the rejected text may itself be empty.
    m_rejectedText = rejected;
    m_hasRejectedText = true;
}

void QVOptProfitAnalyzeVc::txtFieldDidResignFirstResponder(QVInputView* view, TextFiledCursorSet* field)
{
    if (view == m_dateInput || !field)
        return;
    // The input view puts its last number back over a text that is none ("" or "abc"); the text
    // the user left is what counts.
    const QString text = m_hasRejectedText ? m_rejectedText : field->text();
    m_hasRejectedText = false;
    // The model may keep something other than what was typed, so its text is read back. It is set
    // directly because refreshInputs() would skip the field if it still had the focus.
    m_model.commitText(fieldOf(view), text);
    view->setText(m_model.text(fieldOf(view)));
    refreshInputs();
}

// ---- Calendar

void QVOptProfitAnalyzeVc::textfieldDidClick(QVInputView* view, TextFiledCursorSet*)
{
    if (view == m_dateInput)
        toggleCalendar();
}

void QVOptProfitAnalyzeVc::toggleCalendar()
{
    if (!m_model.dateEnabled())
        return;
    if (m_calendarWindow && m_calendarWindow->isOpen()) {
        m_calendarWindow->popDownWindow();
        return;
    }
    if (!m_calendar) {
        m_calendar = new QVCalenderView;
        m_calendar->setDelegate(this);
        m_calendar->setTodayProvider([this] { return m_model.todayDate(); });
    }
    if (!m_calendarWindow) {
        m_calendarWindow = new QVPopWindow(QRect(0, 0, kCalendarWidth, kCalendarHeight), window());
        m_calendarWindow->setContentView(m_calendar);
    }
    // Set at each opening, since the calendar is kept and the model's dates may have changed in
    // between; the choice runs from the model's today to expiry.
    m_calendar->setMinDate(m_model.todayDate());
    m_calendar->setMaxDate(m_model.expireDate());
    m_calendar->setNeedDesArea(false);
    m_calendar->setHiddenNotCurrentMouthDay(true);
    m_calendar->setAssignDateSection(true);
    m_calendar->setDate(m_model.todayDate());
    m_calendar->setSelectedDate(m_model.currentSelDate());
    // Right edges in line; the window's bottom 24 points above the input's bottom.
    const QPoint bottomRight = m_dateInput->mapToGlobal(QPoint(m_dateInput->width(), m_dateInput->height()));
    m_calendarWindow->setFrameTopLeftPoint(QPoint(bottomRight.x() - kCalendarWidth, bottomRight.y() - 24 - kCalendarHeight));
    m_calendarWindow->popUpWindow();
}

void QVOptProfitAnalyzeVc::didSelectDate(const QDate& date, const QString& identifier)
{
    // The window closes for any selection, but a date that comes with a non-empty identifier is
    // not taken as the analysis date.
    if (m_calendarWindow)
        m_calendarWindow->popDownWindow();
    if (!identifier.isEmpty())
        return;
    m_model.chooseDate(date);
    refreshInputs();
}

// ---- Tabs

void QVOptProfitAnalyzeVc::marketTabViewDidSelectIndex(QVMarketTabView*, int index)
{
    selectTab(index);
}

void QVOptProfitAnalyzeVc::selectTab(int index)
{
    // The equal-index return also ends the round trip with the tab bar: m_currentSelIndex is set
    // before selectTabAtIndex(), so a report of that selection back into this method stops here.
    if (index < 0 || index > 1 || index == m_currentSelIndex)
        return;
    if (QWidget* shown = m_currentSelIndex == 0 ? static_cast<QWidget*>(m_profitTab)
                         : m_currentSelIndex == 1 ? static_cast<QWidget*>(m_riskTab)
                                                  : nullptr)
        shown->hide();
    m_currentSelIndex = index;
    if (m_tabView->selectedIndex() != index)
        m_tabView->selectTabAtIndex(index);
    if (QWidget* tab = tabContent(index)) {
        tab->setParent(m_contentView);
        tab->setGeometry(m_contentView->rect());
        tab->show();
    }
    m_directionView->setVisible(m_model.ownsDirection());
    layoutUI();
    // Last, when the index is set and the tab exists: configTab() fills the tab at
    // m_currentSelIndex and skips one not yet made.
    m_model.conditionsChanged();
}

// Answers true while there is no profit tab.
bool QVOptProfitAnalyzeVc::getChartIsSelectExpire() const
{
    // The curve at expiry is shown unless the profit tab shows the analysis date's alone.
    return m_profitTab ? m_profitTab->isShowExpiry() : true;
}

QWidget* QVOptProfitAnalyzeVc::tabContent(int index)
{
    if (index == 0) {
        if (!m_profitTab) {
            m_profitTab = QVOptProfitChartVc::optionProfitAnalyzeVcWithSource(qint64(source()), m_contentView);
            m_profitTab->setDelegate(this);
        }
        return m_profitTab;
    }
    if (!m_riskTab)
        m_riskTab = new QVOptProfitRiskVc(m_contentView);
    return m_riskTab;
}

// Fills one tab, and only if it exists; the other gets the current conditions when it is selected.
// An index that is neither 0 nor 1 does nothing.
void QVOptProfitAnalyzeVc::configTab(int index)
{
    const QVOptionsProfitParam& param = m_model.param();
    if (index == 0 && m_profitTab)
        m_profitTab->configDueDate(m_model.expireDate(), m_model.todayDate(), m_model.currentSelDate(),
                                   m_model.relatedStock(), param, m_model.optionModels());
    else if (index == 1 && m_riskTab)
        m_riskTab->configWithStock(m_model.relatedStock(), param, m_model.optionModels());
}

// Both tabs are emptied, not just the selected one, since the hidden one keeps the data of its
// last filling.
void QVOptProfitAnalyzeVc::cleanTabs()
{
    if (m_profitTab)
        m_profitTab->cleanData();
    if (m_riskTab)
        m_riskTab->cleanData();
}
