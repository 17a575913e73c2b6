/*
 * Turns edits in a line field into throttled searches and passes the filtered results to a
 * delegate. An edit goes through controlTextDidChange, which trims it and either runs
 * searchWithText at once or leaves it to the delay model; Return can run a pending search early.
 * Emptying the field cancels the pending search and closes the owner's window. A generation
 * counter, raised by each search and each clearing, lets a running search notice that it has been
 * overtaken.
 */
#include "ui/search/SearchView.h"

#include "core/base/QVLocalized.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/push/DelayTimeModel.h"
#include "data/search/SearchDataHandle.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/TextFiledCursorSet.h"
#include "core/theme/QVAppFont.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace {
// Values of stockType() that searchWithText drops when the matching support flag is off.
constexpr qint64 kBoardIndustry = 7;
constexpr qint64 kBoardConcept = 8;
constexpr qint64 kUSOTC = 200;
} // namespace

SearchView::SearchView(QWidget* parent)
    : QWidget(parent)
{
    m_field = new TextFiledCursorSet(this);
    m_field->setFrame(false);
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_field->setPlaceholderText(QVLocalizedString("输入股票代码/名称/拼音"));
    QFont font = m_field->font();
    qv::setFontPixels(font, 14);
    m_field->setFont(font);
    QPalette pal = m_field->palette();
    pal.setColor(QPalette::PlaceholderText, qv::skinColor(QStringLiteral("kTheme_t_edit_def")));
    m_field->setPalette(pal);
    m_field->setTextColor(qv::skinColor(QStringLiteral("kTheme_t_main")));
    // The view sees the field's keys before the field does, which is how the arrows, Return and
    // Escape reach the delegate.
    m_field->installEventFilter(this);
    // textEdited fires for user edits only, not for setText or clear. That is why
    // controlTextDidChange can rewrite the text without calling itself again, and why
    // clearBtnClick has to do its own clean-up.
    connect(m_field, &QLineEdit::textEdited, this, [this] { controlTextDidChange(); });

    m_clearBtn = new QPushButton(this);
    m_clearBtn->setFlat(true);
    // Clicking the button does not take the focus away from the field.
    m_clearBtn->setFocusPolicy(Qt::NoFocus);
    m_clearBtn->setCursor(Qt::ArrowCursor);
    m_clearBtn->setFixedSize(kClearButtonSize, kClearButtonSize);
    m_clearBtn->setIcon(QIcon(qv::skinImage(QStringLiteral("QVPanel_closed"))));
    m_clearBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    m_clearBtn->hide();
    // Its show and hide events drive the field's right text margin, see eventFilter.
    m_clearBtn->installEventFilter(this);
    connect(m_clearBtn, &QPushButton::clicked, this, &SearchView::clearBtnClick);

    m_engine = [](const QString& text, qint64 market, const QList<qint64>& types, bool techIdx,
                  const std::optional<qv::DataTypeFilter>& filter) {
        return SearchDataHandle::_searchStockWithString(text, market, types, techIdx, filter);
    };
    // Giving the view the focus puts it in the field.
    setFocusProxy(m_field);
}

SearchView::~SearchView() = default;

// An empty function is ignored, so m_engine stays callable and searchWithText can call it
// unchecked.
void SearchView::setSearchEngine(SearchEngine engine)
{
    if (engine)
        m_engine = std::move(engine);
}

// The clock is kept as well as passed on, since the delay model may not exist yet; delayModel
// hands it over on creation.
void SearchView::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
    if (m_delayModel)
        m_delayModel->setClock(m_clock);
}

// Created on first use. Code that only wants to cancel tests m_delayModel instead, so that it does
// not create a model for nothing.
DelayTimeModel* SearchView::delayModel()
{
    if (!m_delayModel) {
        m_delayModel = new DelayTimeModel(this);
        if (m_clock)
            m_delayModel->setClock(m_clock);
    }
    return m_delayModel;
}

void SearchView::setSearchViewBacgroundColor(const QColor& color)
{
    m_bgColor = color;
    QPalette pal = m_field->palette();
    // An invalid colour means no fill: the field turns transparent and paintEvent draws nothing.
    pal.setColor(QPalette::Base, color.isValid() ? color : QColor(Qt::transparent));
    m_field->setPalette(pal);
    update();
}

void SearchView::paintEvent(QPaintEvent*)
{
    if (!m_bgColor.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_bgColor);
}

void SearchView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_field->setGeometry(rect());
    // The clear button sits inside the field's right end, vertically centred; while it is shown
    // the text stops before it.
    m_clearBtn->move(width() - kClearButtonSize, (height() - kClearButtonSize) / 2);
    updateTextMargins();
    // The field covers the whole view, so the button has to be stacked above it to be seen and
    // clicked.
    m_clearBtn->raise();
}

void SearchView::updateTextMargins()
{
    // Only a shown clear button takes room from the text: a picked code in a narrow field shows
    // whole while the button is hidden.
    const int right = m_clearBtn->isHidden() ? 0 : kClearButtonSize;
    if (m_field->textMargins().right() != right)
        m_field->setTextMargins(0, 0, right, 0);
}

// Only the ends are trimmed: "\t600|519\n" gives "600|519", and spaces stay. The second loop stops
// at begin, so a text made up solely of stripped characters gives an empty string.
QString SearchView::filtrateString(const QString& text)
{
    auto strip = [](QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\t' || c == u'|';
    };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && strip(text.at(begin)))
        ++begin;
    while (end > begin && strip(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

void SearchView::controlTextDidChange()
{
    const QString raw = m_field->text();
    const QString text = filtrateString(raw);
    if (text != raw) {
        // setText moves the cursor to the end, so its place is read first and capped to the new
        // length: after "600\t" with the cursor at 4, it ends up at 3.
        const int cursor = std::min<int>(m_field->cursorPosition(), int(text.size()));
        m_field->setText(text);
        m_field->setCursorPosition(cursor);
    }
    // The owner hears of the edit before any search or closing that follows from it.
    if (auto* d = m_delegate.get())
        d->searchViewControlTextDidChange(this, text);
    if (text.isEmpty()) {
        // A delayed search for the old text must not fire after the field was emptied.
        if (m_delayModel)
            m_delayModel->cancelDelayAction();
        // Outdates a search that is still inside the engine call, so that it delivers nothing for
        // the emptied field.
        ++m_searchGeneration;
        m_clearBtn->hide();
        if (auto* d = m_delegate.get())
            d->searchViewPopDownWindow(this);
        return;
    }
    // The throttle measures from the delay model's date. With 320 ms required, an edit 500 ms
    // after it searches at once, while one 120 ms after it waits the remaining 200 ms, passed on
    // as 0.2 seconds.
    DelayTimeModel* delay = delayModel();
    const QDateTime now = delay->now();
    const qint64 elapsedMs = delay->date().msecsTo(now);
    const qint64 throttleMs = qint64(std::lround(kThrottleSeconds * 1000));
    // A negative value means the clock went backwards; searching at once avoids a wait longer than
    // the throttle.
    if (elapsedMs >= throttleMs || elapsedMs < 0) {
        // Drops a pending run for older text, which would otherwise follow this one and replace
        // its results.
        delay->cancelDelayAction();
        delay->setDate(now);
        searchWithText(text);
        return;
    }
    // The block may fire after the view is gone, so it holds a guarded pointer. The text is
    // captured by value and is the one from this edit.
    QPointer<SearchView> self(this);
    delay->setBackBlock([self, text](const std::shared_ptr<void>&) {
        if (self)
            self->searchWithText(text);
    });
    delay->beginDelayAction(double(throttleMs - elapsedMs) / 1000.0);
}

void SearchView::searchWithText(const QString& text)
{
    // Runs synchronously; a newer run supersedes this one's delivery.
    const quint64 generation = ++m_searchGeneration;
    // Noted before the engine runs; handleKey compares the field with it to tell whether Return
    // needs a fresh search.
    m_searchedText = text;
    std::optional<ModelList> results = m_engine(text, m_marketType, m_stockTypes, m_supportTechIdx, m_filter);
    if (generation != m_searchGeneration)
        return;
    // With both flags on, the engine's list goes through as it came. Otherwise null entries,
    // excluded types and entries the delegate rejects are dropped, in that order, so the delegate
    // is asked only about entries that passed the type checks.
    if (results && !(m_supportSectionStocks && m_supportUSOTC)) {
        ModelList kept;
        kept.reserve(results->size());
        for (const auto& entry : *results) {
            if (!entry)
                continue;
            const qint64 type = entry->stockType();
            if (!m_supportSectionStocks && (type == kBoardIndustry || type == kBoardConcept))
                continue;
            if (!m_supportUSOTC && type == kUSOTC)
                continue;
            if (auto* d = m_delegate.get(); d && !d->searchViewValidateStock(this, *entry))
                continue;
            kept.append(entry);
        }
        results = std::move(kept);
    }
    // No value from the engine stays no value and is still reported, distinct from an empty list.
    m_results = results;
    if (auto* d = m_delegate.get())
        d->searchViewPopUpWindow(this, m_results);
    m_clearBtn->show();
}

void SearchView::clearBtnClick()
{
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->clear();
    if (m_delayModel)
        m_delayModel->cancelDelayAction();
    ++m_searchGeneration;
    m_clearBtn->hide();
    if (auto* d = m_delegate.get())
        d->searchViewPopDownWindow(this);
}

bool SearchView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent*>(event));
    // These two events follow an explicit show or hide of the button even while the view itself is
    // not on screen, matching the isHidden test in updateTextMargins.
    if (watched == m_clearBtn && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        updateTextMargins();
    return QWidget::eventFilter(watched, event);
}

// True consumes the key, which happens for Return and Enter alone. The other keys are reported and
// then still reach the field.
bool SearchView::handleKey(QKeyEvent* event)
{
    auto* d = m_delegate.get();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Delegate calls may delete the view, so it is checked after each one that is followed by
        // more use of members.
        QPointer<SearchView> self(this);
        // A search still held back by the throttle runs now: Return picks from the results of
        // what the field says, not from those of its first letters.
        if (const QString text = m_field->text(); d && !text.isEmpty() && text != m_searchedText) {
            if (m_delayModel)
                m_delayModel->cancelDelayAction();
            searchWithText(text);
            if (!self)
                return true;
        }
        if (d) {
            const std::shared_ptr<QVStockModel> picked = d->searchViewEnterItem(this);
            if (!self)
                return true;
            // Usage is recorded only for a pick that has a code; the window is closed with or
            // without a pick.
            if (picked && !picked->securityCode().isEmpty())
                QVZHelper::defaultHelper().dataCollectForStockItemForKey(picked->securityCode(), picked->name(),
                                                                         QStringLiteral("search_stat"));
            if (auto* again = m_delegate.get())
                again->searchViewPopDownWindow(this);
        }
        return true;
    }
    case Qt::Key_Up:
        if (d)
            d->searchViewMoveUpItem(this);
        return false;
    case Qt::Key_Down:
        if (d)
            d->searchViewMoveDownItem(this);
        return false;
    case Qt::Key_PageUp:
        if (d)
            d->searchViewScrollPageUpItem(this);
        return false;
    case Qt::Key_PageDown:
        if (d)
            d->searchViewScrollPageDownItem(this);
        return false;
    case Qt::Key_Escape:
        if (d)
            d->searchViewCancelOperation(this);
        return false;
    default:
        return false;
    }
}
