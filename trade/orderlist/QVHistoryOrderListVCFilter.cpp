// The history page's filter box: the query range with its two calendars, the code/name filter
// with its suggestion list, the order-state menu and the multi-key sort buttons.
#include "trade/orderlist/QVHistoryOrderListVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/search/SearchDataHandle.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVPopWindow.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace {

QColor color(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// Gives the skin colour as #AARRGGBB text, the form in which a Qt style sheet also reads the
// alpha. Plain name() would drop it and turn a translucent skin colour opaque.
QString hex(const char* name)
{
    return color(name).name(QColor::HexArgb);
}

// The size goes to setFontPixels, so the 12 passed throughout the filter box counts pixels,
// whatever the parameter is called.
QFont fontOf(double points)
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, points);
    return f;
}

QLabel* label(const char* text, QWidget* parent)
{
    auto* l = new QLabel(QVLocalizedString(text), parent);
    l->setFont(fontOf(12));
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(hex("kTheme_t_main")));
    return l;
}

QString boxStyle()
{
    return QStringLiteral("QLineEdit{background:%1;border:1px solid %2;border-radius:2px;color:%3;padding:0 4px;}")
        .arg(hex("kTheme_edit_bg"), hex("kTheme_f_edit"), hex("kTheme_t_main"));
}

// The right-to-left direction puts the fold arrow after the title instead of before it. With no
// focus policy a click leaves the keyboard focus where it was, for instance in the code field.
QPushButton* foldButton(const QString& title, QWidget* parent)
{
    auto* b = new QPushButton(title, parent);
    b->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_fold_down")));
    b->setIconSize(QSize(12, 12));
    b->setLayoutDirection(Qt::RightToLeft);
    b->setFont(fontOf(12));
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:%1;}").arg(hex("kTheme_t_main")));
    return b;
}

} // namespace

// Creates the widgets only. The dates stay empty until showRange copies them from the data object,
// and the methods below that touch the fields need this to have run first.
void QVHistoryOrderListVC::buildFilterBox()
{
    m_filterBox = new QWidget(this);
    m_filterBox->setObjectName(QStringLiteral("historyFilterBox"));
    // The dates on the left, the search and sort filters after them; on a page too narrow for
    // both, the filters take a second line (see layoutParts).
    m_filterRows = new QBoxLayout(QBoxLayout::LeftToRight, m_filterBox);
    m_filterRows->setContentsMargins(10, 5, 10, 5);
    m_filterRows->setSpacing(16);
    m_rangeRow = new QHBoxLayout;
    m_rangeRow->setSpacing(6);
    m_filtersRow = new QHBoxLayout;
    m_filtersRow->setSpacing(6);
    m_rangeLabel = label("查询范围:", m_filterBox);
    m_toLabel = label("至", m_filterBox);
    m_screenLabel = label("股票筛选:", m_filterBox);
    // The button comes in by reference so that one lambda can fill both m_prevButton and
    // m_nextButton. It is a child of its field and therefore moves and hides with it.
    auto dateField = [this](QPushButton*& button, int tag) {
        auto* field = new QLineEdit(m_filterBox);
        // Nobody types a date: the text changes through showRange alone, which keeps it equal to
        // the range the data object will ask for.
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        field->setFixedSize(122, 22);
        field->setFont(fontOf(12));
        // Room on the right for the calendar button.
        field->setStyleSheet(boxStyle() + QStringLiteral("QLineEdit{padding-right:18px;}"));
        field->setAttribute(Qt::WA_MacShowFocusRect, false);
        button = new QPushButton(field);
        button->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_fold_down")));
        button->setIconSize(QSize(12, 12));
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
        // Placed by hand because the field has no layout. In a field of 122 by 22 the button spans
        // x 102 to 118 and y 3 to 19, clear of the border.
        button->setGeometry(122 - 20, 3, 16, 16);
        button->setProperty("tag", tag);
        connect(button, &QPushButton::clicked, this, [this, tag] { tag == 1 ? showPrevCalendar() : showNextCalendar(); });
        return field;
    };
    m_prevField = dateField(m_prevButton, 1);
    m_nextField = dateField(m_nextButton, 2);
    m_searchField = new QLineEdit(m_filterBox);
    m_searchField->setFixedSize(120, 22);
    m_searchField->setFont(fontOf(12));
    m_searchField->setStyleSheet(boxStyle());
    m_searchField->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_searchField->setPlaceholderText(QVLocalizedString("输入代码/名称"));
    QPalette pal = m_searchField->palette();
    pal.setColor(QPalette::PlaceholderText, color("kTheme_t_edit_def"));
    m_searchField->setPalette(pal);
    // Lets eventFilter see the arrow and Return keys before the field does.
    m_searchField->installEventFilter(this);
    // textEdited fires for the user's typing but not for setText or clear. With textChanged,
    // picking a suggestion or a date would start another search and open the list again.
    connect(m_searchField, &QLineEdit::textEdited, this, &QVHistoryOrderListVC::searchTextChanged);

    m_stateButton = foldButton(QVLocalizedString("全部"), m_filterBox);
    m_stateButton->setProperty("tag", 0);
    connect(m_stateButton, &QPushButton::clicked, this, &QVHistoryOrderListVC::orderFilterAction);
    m_combSortBtn = foldButton(QVLocalizedString("组合排序"), m_filterBox);
    connect(m_combSortBtn, &QPushButton::clicked, this, &QVHistoryOrderListVC::combSortAction);
    m_clearSortBtn = new QPushButton(QVLocalizedString("清空条件"), m_filterBox);
    m_clearSortBtn->setFont(fontOf(12));
    m_clearSortBtn->setFlat(true);
    m_clearSortBtn->setFocusPolicy(Qt::NoFocus);
    m_clearSortBtn->setStyleSheet(
        QStringLiteral("QPushButton{border:none;background:transparent;color:%1;}").arg(hex("kTheme_t_link")));
    connect(m_clearSortBtn, &QPushButton::clicked, this, &QVHistoryOrderListVC::clearAllSortAction);

    m_rangeRow->addWidget(m_rangeLabel);
    m_rangeRow->addWidget(m_prevField);
    m_rangeRow->addWidget(m_toLabel);
    m_rangeRow->addWidget(m_nextField);
    m_rangeRow->addStretch(1);
    m_filtersRow->addWidget(m_screenLabel);
    m_filtersRow->addWidget(m_searchField);
    m_filtersRow->addSpacing(10);
    m_filtersRow->addWidget(m_stateButton);
    m_filtersRow->addWidget(m_combSortBtn);
    m_filtersRow->addWidget(m_clearSortBtn);
    m_filtersRow->addStretch(1);
    // The stretch factors 0 and 1 give spare width to the filters while both rows share one line.
    m_filterRows->addLayout(m_rangeRow, 0);
    m_filterRows->addLayout(m_filtersRow, 1);
    m_filterBox->show();
}

void QVHistoryOrderListVC::showRange()
{
    // Shown from their first character (a read-only field would otherwise scroll to its end).
    m_prevField->setText(m_data->range().prevText());
    m_prevField->setCursorPosition(0);
    m_nextField->setText(m_data->range().nextText());
    m_nextField->setCursorPosition(0);
}

// The tag is read from m_orderTradeStatus, not derived from the title, so the caller has to store
// the new state before calling this.
void QVHistoryOrderListVC::setStateTitle(const QString& title)
{
    m_stateButton->setText(title);
    m_stateButton->setProperty("tag", m_orderTradeStatus);
}

void QVHistoryOrderListVC::orderFilterAction()
{
    // The menu is built anew for each click so that its check mark follows the current state.
    // deleteLater lets an old menu that is still delivering its signal finish first.
    if (m_stateMenu)
        m_stateMenu->deleteLater();
    m_stateMenu = new QMenu(this);
    const char* titles[] = {"全部", "已成交", "已撤销"};
    for (int tag = 0; tag < 3; ++tag) {
        QAction* action = m_stateMenu->addAction(QVLocalizedString(titles[tag]));
        action->setCheckable(true);
        action->setChecked(tag == m_orderTradeStatus);
        action->setData(tag);
        connect(action, &QAction::triggered, this, [this, tag] { chooseOrderState(tag); });
    }
    // popup returns at once, unlike exec; the choice arrives later through triggered. The menu
    // opens 10 pixels below the button.
    m_stateMenu->popup(m_stateButton->mapToGlobal(QPoint(0, m_stateButton->height() + 10)));
}

// An out-of-range tag changes nothing. Otherwise the state reaches the data object before the
// forced refresh, so the request already carries it, and the owner is told last because it reads
// the state back from the page.
void QVHistoryOrderListVC::chooseOrderState(int tag)
{
    const char* titles[] = {"全部", "已成交", "已撤销"};
    if (tag < 0 || tag > 2)
        return;
    m_orderTradeStatus = tag;
    setStateTitle(QVLocalizedString(titles[tag]));
    // The tag is cast straight to OrderState, so the order of the menu titles and the values of
    // that enum have to stay in step.
    m_data->setOrderTradeStatus(qv::HistoryOrderData::OrderState(tag));
    refreshHistoryOrderListVC(true);
    reportBehaviour();
}

// Only sets the filter; callers ask for the rows afterwards. An empty field, a futures page or a
// text that finds no security leaves code empty, which removes an earlier filter.
void QVHistoryOrderListVC::applyCodeFilter()
{
    // Stock markets filter on the server by the security's code; futures filter the rows here.
    const QString text = m_searchField->text().trimmed();
    QString code;
    if (!text.isEmpty() && m_tradeType != 3) {
        // The Hong Kong market looks codes up with their suffix: "00700" becomes "00700.HK", while
        // "00700.hk" passes unchanged because the test ignores case.
        const QString lookup = m_tradeType == 0 && !text.endsWith(QStringLiteral(".HK"), Qt::CaseInsensitive)
            ? text + QStringLiteral(".HK")
            : text;
        if (const auto stock = QVDataCenter::shareInstance().getStockWithStockCode(lookup))
            code = stock->securityCode();
    }
    m_data->setStockCodeFilter(code);
}

void QVHistoryOrderListVC::screenHistoryOrderListVC(const QVariantMap& info, const std::optional<QVStockItem>& stock)
{
    if (!m_loaded)
        viewDidLoad();
    // The market goes first, since changing it can bring a new data object; the range and the
    // filter set below must land in the one that will be asked.
    if (info.contains(QStringLiteral("tradeType")))
        setTradeType(info.value(QStringLiteral("tradeType")).toLongLong());
    // The current dates are the fallback, so info may carry both dates, one or none. A value that
    // is not a text, such as a QDate, counts as absent.
    QString prev = m_data->range().prevText(), next = m_data->range().nextText();
    if (const QVariant s = info.value(QStringLiteral("startDate")); s.typeId() == QMetaType::QString && !s.toString().isEmpty())
        prev = s.toString();
    if (const QVariant e = info.value(QStringLiteral("endDate")); e.typeId() == QMetaType::QString && !e.toString().isEmpty())
        next = e.toString();
    m_data->range().setTexts(prev, next);
    m_searchField->setText(stock ? stock->codeShowed() : QString());
    // dateSelection comes between changing the range and showing it, as in didSelectDate, so the
    // fields show what it leaves behind.
    m_data->range().dateSelection();
    showRange();
    applyCodeFilter();
    refreshHistoryOrderListVC(true);
}

// The owner answers by reading the fields and the state back from this page, so call this after
// they have been updated.
void QVHistoryOrderListVC::reportBehaviour()
{
    if (m_delegate)
        m_delegate->historyOrderUserBehaviorAction();
}

// ---- Calendars

void QVHistoryOrderListVC::showPrevCalendar()
{
    showCalendar(1, m_prevButton);
}

void QVHistoryOrderListVC::showNextCalendar()
{
    showCalendar(2, m_nextButton);
}

void QVHistoryOrderListVC::showCalendar(int which, QPushButton* button)
{
    // Remembered for didSelectDate, whose arguments do not tell which of the two calendars was
    // used.
    m_prevOrNextCalender = which;
    QVCalenderView*& calendar = which == 1 ? m_calendarPrev : m_calendarNext;
    QPointer<QVPopWindow>& window = which == 1 ? m_calendarPrevWindow : m_calendarNextWindow;
    // A calendar is made on first use and kept. The reference makes the assignment land in the
    // right member.
    if (!calendar) {
        calendar = new QVCalenderView;
        calendar->setDelegate(this);
        calendar->setNeedDesArea(true);
        calendar->setTodayProvider([this] { return today(); });
    }
    if (!window) {
        window = new QVPopWindow(QRect(0, 0, 250, 256), this->window());
        window->setNeedCornerRadius(true);
        window->setContentView(calendar);
    }
    const QPoint bottomLeft = button->mapToGlobal(QPoint(0, button->height()));
    window->setFrameTopLeftPoint(QPoint(bottomLeft.x() - 98, bottomLeft.y() + 2));
    // The pattern has to match what showRange writes. If the text does not parse, the calendar
    // keeps the day it had.
    const QDate shown = QDate::fromString(which == 1 ? m_prevField->text() : m_nextField->text(), QStringLiteral("yyyy/MM/dd"));
    if (shown.isValid()) {
        calendar->setDate(shown);
        calendar->setSelectedDate(shown);
    }
    window->popUpWindow();
}

void QVHistoryOrderListVC::didSelectDate(const QDate& date, const QString& identifier)
{
    // Choosing a date drops the code filter. clear does not emit textEdited, so the filter has to
    // be reapplied by hand.
    m_searchField->clear();
    applyCodeFilter();
    // Taken once, so that the day pick or the shortcut works from a single today even around
    // midnight.
    const QDate now = today();
    for (QVPopWindow* w : {m_calendarPrevWindow.data(), m_calendarNextWindow.data()})
        if (w)
            w->popDownWindow();
    // An empty identifier means a single day was picked, and it goes to the start or the end of
    // the range. Any other identifier names a shortcut, which sets the range without regard to the
    // calendar used.
    if (identifier.isEmpty()) {
        const auto field = m_prevOrNextCalender == 1 ? qv::HistoryRange::Field::Start : qv::HistoryRange::Field::End;
        if (m_prevOrNextCalender == 1 || m_prevOrNextCalender == 2)
            m_data->range().pickDay(field, date, now);
    } else {
        m_data->range().shortcut(identifier, now);
    }
    // Back to neither calendar, so a further day arriving without showCalendar would not alter the
    // range.
    m_prevOrNextCalender = 0;
    m_data->range().dateSelection();
    showRange();
    m_data->didSelectDateRefreshDate();
    updateLoadMore();
    reportBehaviour();
}

// ---- Code/name filter and its suggestions

QVStockModel::ModelList QVHistoryOrderListVC::keptSuggestions(const QVStockModel::ModelList& results, qint64 markType)
{
    // The limit counts kept entries only. With 30 results whose first 15 are futures, a market
    // other than 1 still gets the remaining 15. The incoming order is preserved.
    QVStockModel::ModelList kept;
    for (const auto& entry : results) {
        if (!entry)
            continue;
        if (markType != 1 && CommonTools::isFuturesType(int(entry->stockType())))
            continue;
        kept.append(entry);
        if (kept.size() == 20)
            break;
    }
    return kept;
}

void QVHistoryOrderListVC::searchTextChanged(const QString& text)
{
    // The old suggestions go at once, before the new search answers, so Return pressed in between
    // cannot pick an entry for the previous text.
    m_resultArr.clear();
    m_searchIndex = -1;
    // Raised before the empty check, so that emptying the field also invalidates a search still
    // running.
    const quint64 generation = ++m_searchGeneration;
    if (text.trimmed().isEmpty()) {
        closeSuggestions();
        // Typing only searches; the server filter changes when a suggestion is picked or, here,
        // when the field is emptied.
        applyCodeFilter();
        refreshHistoryOrderListVC(true);
        return;
    }
    const qint64 market = m_markType;
    SearchDataHandle::searchStockAsync(text, market, {}, false, std::nullopt, this,
                                       [this, generation, market](std::optional<QVStockModel::ModelList> found) {
                                           // An older search finishing after a newer one is dropped.
                                           if (generation != m_searchGeneration)
                                               return;
                                           showSuggestions(keptSuggestions(found.value_or(QVStockModel::ModelList()), market));
                                       });
}

// The first row is preselected, so Return right after typing takes the best placed result. An
// empty list is stored too, which switches off the key handling.
void QVHistoryOrderListVC::showSuggestions(const QVStockModel::ModelList& results)
{
    m_resultArr = results;
    if (results.isEmpty()) {
        closeSuggestions();
        return;
    }
    if (!m_searchVC) {
        m_searchVC = new QVSearchVC;
        m_searchVC->setSearchDelegate(this);
    }
    m_searchVC->setTempDataArray(results);
    // Under the field, four times its height, as wide as it or as the rows need to show their
    // codes and names whole.
    const QSize size(std::max(m_searchField->width(), std::min(m_searchVC->preferredWidth(), kSuggestionMaxWidth)),
                     m_searchField->height() * 4);
    if (!m_popWindow) {
        m_popWindow = new QVPopWindow(QRect(QPoint(0, 0), size), window());
        m_popWindow->setContentView(m_searchVC);
    }
    m_popWindow->resize(size);
    m_searchVC->resize(size);
    // Computed for each showing, because the page may have moved on the screen since the last one.
    m_popWindow->setFrameTopLeftPoint(m_searchField->mapToGlobal(QPoint(0, m_searchField->height())));
    m_popWindow->popUpWindow();
    m_searchIndex = 0;
    m_searchVC->selectRow(0);
}

// Only takes the window down. The callers clear m_resultArr themselves; otherwise handleSearchKey
// would go on consuming arrows for a list no longer visible.
void QVHistoryOrderListVC::closeSuggestions()
{
    if (m_popWindow)
        m_popWindow->popDownWindow();
}

void QVHistoryOrderListVC::selectedItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry)
        return;
    m_searchField->setText(entry->codeShowed());
    closeSuggestions();
    // entry can refer to an element of this very list, as handleSearchKey passes one, so it must
    // not be read after the clear.
    m_resultArr.clear();
    m_searchIndex = -1;
    applyCodeFilter();
    refreshHistoryOrderListVC(true);
    reportBehaviour();
}

// Return picks the entry yet reports false, so the field still receives the key. Arrows are
// consumed while there are suggestions, and other keys pass through.
bool QVHistoryOrderListVC::handleSearchKey(int key)
{
    if (m_resultArr.isEmpty())
        return false;
    const int last = int(m_resultArr.size()) - 1;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_searchIndex < 0)
            m_searchIndex = 0;
        if (m_searchIndex <= last)
            selectedItem(m_resultArr[m_searchIndex]);
        return false;
    }
    if (key == Qt::Key_Up) {
        // An index of -1 means no row. With three results Down goes 0, 1, 2 and stays at 2; Up
        // from 0 gives -1, from which either arrow or Return goes to row 0.
        m_searchIndex = m_searchIndex < 0 ? 0 : m_searchIndex - 1;
    } else if (key == Qt::Key_Down) {
        m_searchIndex = m_searchIndex < 0 ? 0 : std::min(m_searchIndex + 1, last);
    } else {
        return false;
    }
    if (m_searchIndex >= 0 && m_searchIndex <= last && m_searchVC)
        m_searchVC->selectRow(m_searchIndex);
    return true;
}

bool QVHistoryOrderListVC::eventFilter(QObject* watched, QEvent* event)
{
    // The result decides whether the field sees the key: true keeps an arrow from also moving the
    // text cursor.
    if (watched == m_searchField && event->type() == QEvent::KeyPress)
        return handleSearchKey(static_cast<QKeyEvent*>(event)->key());
    return QWidget::eventFilter(watched, event);
}
