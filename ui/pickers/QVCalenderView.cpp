/*
 * Runs a month calendar around three separate dates: m_date picks the month on show,
 * m_selectedDate is the picked day, and m_cursorDate is where the keyboard stands. Changes of
 * month go through setDate, which refills the fixed grid of cells in layoutCalendar and then
 * renews the titles. Mouse clicks and the Enter key both end in cellClicked, which stores the pick
 * and tells the delegate. Cells are created once and reused for every month, so a cell pointer
 * stands for a grid position, not for a day.
 */
#include "ui/pickers/QVCalenderView.h"
#include "data/clock/QVTimestamper.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVLogging.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/pickers/QVCalenderCell.h"
#include "ui/pickers/model/QVCalendarGrid.h"
#include "core/theme/QVAppFont.h"

#include <QKeyEvent>
#include <QLocale>
#include <QPainter>

using qv::CalendarGrid;

namespace {

QLocale interfaceLocale()
{
    return QLocale(QVLocalizer::localeName(QVLocalizer::language()));
}

qv::ThemeColor named(const char* name)
{
    return qv::ThemeColor::named(QString::fromLatin1(name));
}

// The header's chevrons, drawn in the skin's text colour so that they show on both skins.
QPixmap arrowImage(bool left, const QColor& color)
{
    const qreal ratio = 2.0;
    QPixmap pm(QSize(12, 12) * ratio);
    // Set before the painter starts, so the chevron is drawn in 12 by 12 logical points while the
    // pixmap holds 24 by 24 pixels.
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (left)
        p.drawPolyline(QPolygonF({QPointF(7.5, 2.5), QPointF(4, 6), QPointF(7.5, 9.5)}));
    else
        p.drawPolyline(QPolygonF({QPointF(4.5, 2.5), QPointF(8, 6), QPointF(4.5, 9.5)}));
    return pm;
}

QVButton* arrowButton(QWidget* parent, QObject* target, QVButton::Action action)
{
    auto* button = new QVButton(parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->addTarget(target, std::move(action));
    return button;
}

} // namespace

QVCalenderView::QVCalenderView(QWidget* parent)
    : QVCalendarBackground(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Converts QLocale's Monday 1 to Sunday 7 into the Sunday 1 to Saturday 7 used here: Sunday
    // gives 7 % 7 + 1 = 1, Monday 1 % 7 + 1 = 2.
    m_firstWeekday = interfaceLocale().firstDayOfWeek() % 7 + 1;
    // Colours come first because buildViews copies m_textColor into the titles and draws the
    // chevrons with it.
    commonInit();
    buildViews();
    resize(kDefaultWidth, kDefaultHeight);
    // Called directly because Qt holds back the resize event of a widget that is not yet shown.
    layoutViews();
    m_date = today();
    setDate(m_date);
}

QVCalenderView::~QVCalenderView() = default;

QSize QVCalenderView::sizeHint() const
{
    return {kDefaultWidth, kDefaultHeight + (m_needDesArea ? kDescriptionHeight : 0)};
}

void QVCalenderView::commonInit()
{
    m_secondaryColor = named("kTheme_t_gray");
    setBackgroundColor(named("kTheme_pop_bg"));
    m_textColor = named("kTheme_t_main");
    m_selectionColor = named("kTheme_calender_SelBg");
    m_todayMarkerColor = named("kTheme_Notes_Btn");
    m_dayMarkerColor = named("kTheme_Notes_line");
}

void QVCalenderView::buildViews()
{
    m_monthMinBtn = arrowButton(this, this, [this](QVButton*) { prevMonth(); });
    m_monthAddBtn = arrowButton(this, this, [this](QVButton*) { nextMonth(); });
    m_yearMinBtn = arrowButton(this, this, [this](QVButton*) { prevYear(); });
    m_yearAddBtn = arrowButton(this, this, [this](QVButton*) { nextYear(); });
    updateArrowImages();
    // The chevrons are pixmaps with their colour drawn in, so a new skin needs new images; a
    // repaint alone would keep the old colour.
    qv::followTheme(this, [this] { updateArrowImages(); });
    m_monthMinBtn->setObjectName(QStringLiteral("monthMinBtn"));
    m_monthAddBtn->setObjectName(QStringLiteral("monthAddBtn"));
    m_yearMinBtn->setObjectName(QStringLiteral("yearMinBtn"));
    m_yearAddBtn->setObjectName(QStringLiteral("yearAddBtn"));

    QFont titleFont = font();
    qv::setFontPixels(titleFont, 13);
    titleFont.setBold(true);
    m_calendarTitle = new QVLabel(this);
    m_yearTitle = new QVLabel(this);
    for (QVLabel* title : {m_calendarTitle, m_yearTitle}) {
        title->setAlignment(Qt::AlignCenter);
        title->setFont(titleFont);
        title->setTextColor(m_textColor);
    }

    m_weekButton = new QVButton(this);
    m_monthButton = new QVButton(this);
    m_weekButton->setObjectName(QStringLiteral("weekButton"));
    m_monthButton->setObjectName(QStringLiteral("monthButton"));
    m_weekButton->setTitle(QVLocalizedString("查询本周"));
    m_monthButton->setTitle(QVLocalizedString("查询本月"));
    m_weekButton->addTarget(this, [this](QVButton*) { queryThisWeek(); });
    m_monthButton->addTarget(this, [this](QVButton*) { queryThisMonth(); });
    for (QVButton* b : {m_weekButton, m_monthButton}) {
        b->setTitleColor(named("kTheme_Notes_Btn"));
        QFont f = font();
        qv::setFontPixels(f, 12);
        b->setFont(f);
        // Hidden until setNeedDesArea(true) shows them together with their band.
        b->hide();
    }

    for (int i = 0; i < CalendarGrid::kColumns; ++i) {
        auto* label = new QVLabel(this);
        label->setObjectName(QStringLiteral("week%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        label->setTextColor(named("kTheme_calender_WeekTxt"));
        m_dayLabels.append(label);
    }
    for (int r = 0; r < CalendarGrid::kRows; ++r) {
        QList<QVCalenderCell*> row;
        for (int c = 0; c < CalendarGrid::kColumns; ++c) {
            auto* cell = new QVCalenderCell(this, this);
            // Numbers the grid position from 1, row by row, not the day of the month: with seven
            // columns, row 2, column 3 (from 0) is day18. viewByID finds cells by these names.
            cell->setObjectName(QStringLiteral("day%1").arg(CalendarGrid::kColumns * r + c + 1));
            connect(cell, &QAbstractButton::clicked, this, [this, cell] { cellClicked(cell); });
            row.append(cell);
        }
        m_dayCells.append(row);
    }
    updateWeekdayTitles();
}

void QVCalenderView::updateArrowImages()
{
    const QColor color = m_textColor.colorOr(QColor(0x33, 0x33, 0x33));
    m_monthMinBtn->setImage(arrowImage(true, color));
    m_yearMinBtn->setImage(arrowImage(true, color));
    m_monthAddBtn->setImage(arrowImage(false, color));
    m_yearAddBtn->setImage(arrowImage(false, color));
}

// Leaves the widget's height as it is: the band pushes the grid up and takes its room from the
// header, unless the host also makes the view taller.
void QVCalenderView::setNeedDesArea(bool on)
{
    if (m_needDesArea == on)
        return;
    m_needDesArea = on;
    m_weekButton->setVisible(on);
    m_monthButton->setVisible(on);
    layoutViews();
}

void QVCalenderView::setFirstWeekday(int weekday)
{
    // Weekdays count from Sunday 1 to Saturday 7; a number outside that range keeps the former
    // setting.
    if (weekday < 1 || weekday > 7) {
        qCWarning(lcUi) << "calendar: no weekday" << weekday;
        return;
    }
    m_firstWeekday = weekday;
    // Titles and days both depend on m_firstWeekday, so they must be renewed together or the
    // columns would carry wrong names.
    updateWeekdayTitles();
    layoutCalendar();
}

// An empty function goes back to the server date. The grid is refilled so the today bar moves, but
// the month on show stays.
void QVCalenderView::setTodayProvider(std::function<QDate()> provider)
{
    m_todayProvider = std::move(provider);
    layoutCalendar();
}

QDate QVCalenderView::today() const
{
    // Runs for every cell with a day on each paint, so a provider should be quick.
    return m_todayProvider ? m_todayProvider() : QVTimestamper::shareTimestamper().serverDate();
}

void QVCalenderView::updateWeekdayTitles()
{
    const QLocale locale = interfaceLocale();
    for (int weekday = 1; weekday <= 7; ++weekday) {
        // QLocale counts Monday 1 ... Sunday 7.
        const int qtDay = weekday == 1 ? 7 : weekday - 1;
        m_dayLabels[colForDay(weekday)]->setText(locale.standaloneDayName(qtDay, QLocale::ShortFormat).toUpper());
    }
}

void QVCalenderView::updateTitles()
{
    // Some locales write month names in lower case, so the first letter is raised: French
    // "janvier" becomes "Janvier". An empty name is left alone, as it has no first letter.
    QString month = interfaceLocale().standaloneMonthName(m_date.month(), QLocale::LongFormat);
    if (!month.isEmpty())
        month[0] = month[0].toUpper();
    m_calendarTitle->setText(month);
    m_yearTitle->setText(QString::number(m_date.year()));
}

// Places everything from the bottom up: the optional band, the rows of fixed height, the weekday
// names, and the header in what is left. Column width is a whole number, so at width 300 seven
// columns of 42 leave 6 pixels free at the right.
void QVCalenderView::layoutViews()
{
    const int w = width() / CalendarGrid::kColumns;
    const int bottomBand = m_needDesArea ? kDescriptionHeight : 0;
    const int gridTop = height() - bottomBand - CalendarGrid::kRows * kRowHeight;
    const int labelsTop = gridTop - kWeekdayHeight;
    for (int c = 0; c < CalendarGrid::kColumns; ++c)
        m_dayLabels[c]->setGeometry(3 + c * w, labelsTop, w, kWeekdayHeight);
    for (int r = 0; r < CalendarGrid::kRows; ++r)
        for (int c = 0; c < CalendarGrid::kColumns; ++c)
            m_dayCells[r][c]->setGeometry(c * w, gridTop + r * kRowHeight, w, kRowHeight);

    // Header: month with its arrows on the left half, year with its arrows on the right half.
    const int headerHeight = std::max(labelsTop, 0);
    const int arrow = 20;
    const int y = (headerHeight - arrow) / 2;
    // At width 300 the month half has its arrows at 6 and 124 with the title between them from 26,
    // 98 wide; the year half repeats this from 150.
    const int half = width() / 2;
    m_monthMinBtn->setGeometry(6, y, arrow, arrow);
    m_monthAddBtn->setGeometry(half - 6 - arrow, y, arrow, arrow);
    m_calendarTitle->setGeometry(6 + arrow, y, half - 12 - 2 * arrow, arrow);
    m_yearMinBtn->setGeometry(half + 6, y, arrow, arrow);
    m_yearAddBtn->setGeometry(width() - 6 - arrow, y, arrow, arrow);
    m_yearTitle->setGeometry(half + 6 + arrow, y, half - 12 - 2 * arrow, arrow);

    // Without the band this is height() + 4, so the hidden buttons lie below the lower edge.
    const int buttonTop = height() - bottomBand + 4;
    m_weekButton->setGeometry(10, buttonTop, half - 15, kDescriptionHeight - 8);
    m_monthButton->setGeometry(half + 5, buttonTop, half - 15, kDescriptionHeight - 8);
}

void QVCalenderView::resizeEvent(QResizeEvent* event)
{
    QVCalendarBackground::resizeEvent(event);
    layoutViews();
}

// Changes only the month on show; the selection and cursor stay, and the delegate is not told. An
// invalid date is refused because the grid and titles are worked out from m_date.
void QVCalenderView::setDate(const QDate& date)
{
    if (!date.isValid()) {
        qCWarning(lcUi) << "calendar: invalid date ignored";
        return;
    }
    m_date = date;
    layoutCalendar();
    updateTitles();
}

// Selects from code, without telling the delegate or changing the month. A date outside the grid
// leaves m_selectCell null but is remembered, so layoutCalendar highlights it once its month is
// shown. An invalid date clears the highlight and leaves the cursor in place.
void QVCalenderView::setSelectedDate(const QDate& date)
{
    m_selectedDate = date;
    m_selectCell = nullptr;
    for (const auto& row : m_dayCells) {
        for (QVCalenderCell* cell : row) {
            const bool same = isSameDate(cell->representedDate(), date);
            cell->setSelected(same);
            if (same)
                m_selectCell = cell;
        }
    }
    if (date.isValid())
        m_cursorDate = date;
}

bool QVCalenderView::currentDateContainsInSection(const QDate& day) const
{
    return CalendarGrid::inSection(day, m_minDate, m_maxDate);
}

bool QVCalenderView::isSameDate(const QDate& a, const QDate& b)
{
    // Two invalid QDates compare equal, so without the validity checks blank cells would match an
    // unset selection.
    return a.isValid() && b.isValid() && a == b;
}

QDate QVCalenderView::monthDay(int n) const
{
    return CalendarGrid::monthDay(m_date, n);
}

int QVCalenderView::lastDayOfTheMonth() const
{
    return m_date.daysInMonth();
}

int QVCalenderView::colForDay(int weekday) const
{
    return CalendarGrid::columnForWeekday(weekday, m_firstWeekday);
}

void QVCalenderView::layoutCalendar()
{
    if (m_dayCells.isEmpty() || !m_date.isValid())
        return;
    if (m_assignDateSection && m_minDate.isValid() && m_maxDate.isValid() && m_minDate > m_maxDate)
        qCWarning(lcUi) << "calendar: minimum" << m_minDate << "after maximum" << m_maxDate
                        << "- no day can be picked";
    const auto days = CalendarGrid::monthCells(m_date, m_firstWeekday);
    // The cells are about to get other days, so the old pointer would mark the wrong one.
    m_selectCell = nullptr;
    for (int i = 0; i < CalendarGrid::kCells; ++i) {
        QVCalenderCell* cell = m_dayCells[i / CalendarGrid::kColumns][i % CalendarGrid::kColumns];
        const QDate& day = days[static_cast<size_t>(i)];
        const bool inMonth = day.month() == m_date.month() && day.year() == m_date.year();
        // With a section set, the flag means "inside the section" instead of "in this month", so a
        // neighbouring month's day can also get the main text colour.
        cell->setIsCurrentMonth(m_assignDateSection ? currentDateContainsInSection(day) : inMonth);
        // A hidden day becomes an invalid date, which leaves the cell blank and makes cellClicked
        // ignore it.
        cell->setRepresentedDate(m_hiddenNotCurrentMouthDay && !inMonth ? QDate() : day);
        const bool selected = isSameDate(day, m_selectedDate);
        cell->setSelected(selected);
        if (selected)
            m_selectCell = cell;
        cell->update();
    }
}

// The cursor stays on its old day, so the next arrow key starts from there and can bring that
// month back.
void QVCalenderView::stepMonth(int delta)
{
    setDate(CalendarGrid::stepMonth(m_date, delta));
}

void QVCalenderView::stepYear(int delta)
{
    setDate(CalendarGrid::stepYear(m_date, delta));
}

void QVCalenderView::queryThisWeek()
{
    // Passes today with a tag and leaves the selection alone; working out the range is up to the
    // delegate.
    if (auto* d = m_delegate.get())
        d->didSelectDate(today(), QStringLiteral("week"));
}

void QVCalenderView::queryThisMonth()
{
    if (auto* d = m_delegate.get())
        d->didSelectDate(today(), QStringLiteral("month"));
}

void QVCalenderView::cellClicked(QVCalenderCell* cell)
{
    // The cell is null when Enter is pressed while the cursor's day is not on the grid.
    if (!cell || cell->text().isEmpty())
        return;
    if (m_assignDateSection && !currentDateContainsInSection(cell->representedDate()))
        return;
    // Clearing first also works when the same cell is clicked again; the delegate is then told
    // again.
    if (m_selectCell)
        m_selectCell->setSelected(false);
    cell->setSelected(true);
    m_selectCell = cell;
    m_selectedDate = cell->representedDate();
    m_cursorDate = m_selectedDate;
    // Told last, so a handler that calls back into the view finds the new selection already
    // stored.
    if (auto* d = m_delegate.get())
        d->didSelectDate(m_selectedDate, QString());
}

QWidget* QVCalenderView::viewByID(const QString& identifier) const
{
    // Looks at direct children only, which covers the named buttons, weekday labels and cells made
    // in buildViews.
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w->objectName() == identifier)
            return w;
    }
    return nullptr;
}

QVCalenderCell* QVCalenderView::cellForDate(const QDate& day) const
{
    for (const auto& row : m_dayCells)
        for (QVCalenderCell* cell : row)
            if (isSameDate(cell->representedDate(), day))
                return cell;
    return nullptr;
}

void QVCalenderView::refresh()
{
    // The titles and chevrons hold copies of the text colour and must be given it again, while the
    // cells read theirs as they paint.
    if (m_calendarTitle) {
        m_calendarTitle->setTextColor(m_textColor);
        m_yearTitle->setTextColor(m_textColor);
        updateArrowImages();
    }
    for (const auto& row : m_dayCells)
        for (QVCalenderCell* cell : row)
            cell->update();
    update();
}

bool QVCalenderView::isCursorCell(const QVCalenderCell* cell) const
{
    return hasFocus() && m_cursorDate.isValid() && cell->representedDate() == m_cursorDate;
}

// Does not check the section: the cursor may walk outside it, and cellClicked refuses the day on
// Enter. A neighbouring month's day turns the page even if it is already visible in the grid.
void QVCalenderView::moveCursor(const QDate& day)
{
    if (!day.isValid())
        return;
    m_cursorDate = day;
    if (day.year() != m_date.year() || day.month() != m_date.month())
        setDate(day);
    refresh();
}

void QVCalenderView::keyPressEvent(QKeyEvent* event)
{
    const QDate from = m_cursorDate.isValid() ? m_cursorDate : CalendarGrid::monthDay(m_date, 1);
    switch (event->key()) {
    case Qt::Key_Left:
        moveCursor(from.addDays(-1));
        break;
    case Qt::Key_Right:
        moveCursor(from.addDays(1));
        break;
    case Qt::Key_Up:
        moveCursor(from.addDays(-7));
        break;
    case Qt::Key_Down:
        moveCursor(from.addDays(7));
        break;
    case Qt::Key_PageUp:
        // QDate cuts the day to the month's length: 31 March goes to 28 February (29 in a leap
        // year), and Page Down then gives that day in March, not the 31st.
        moveCursor(from.addMonths(-1));
        break;
    case Qt::Key_PageDown:
        moveCursor(from.addMonths(1));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_cursorDate.isValid())
            m_cursorDate = from;
        cellClicked(cellForDate(m_cursorDate));
        break;
    default:
        QVCalendarBackground::keyPressEvent(event);
        // Returns before accept(), so a key not used here can go on to the parent widget.
        return;
    }
    event->accept();
}

void QVCalenderView::focusInEvent(QFocusEvent* event)
{
    QVCalendarBackground::focusInEvent(event);
    // An existing cursor is kept, so leaving the calendar and coming back continues at the same
    // day.
    if (!m_cursorDate.isValid())
        m_cursorDate = m_selectedDate.isValid() ? m_selectedDate : CalendarGrid::monthDay(m_date, 1);
    refresh();
}

void QVCalenderView::focusOutEvent(QFocusEvent* event)
{
    QVCalendarBackground::focusOutEvent(event);
    // isCursorCell depends on hasFocus(), so the cells must repaint for the cursor frame to
    // disappear.
    refresh();
}
