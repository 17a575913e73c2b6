/*
 * Links a text field, a lazily made result list and the pop window that holds it into one search
 * box. The field reports typing and keys to the box, which sizes and fills the pop-up, moves the
 * highlighted row and passes a pick to its delegate. Picks by mouse and by Return meet in
 * stockItemChangedWithStockItem. Text shown after a pick or a focus change is written by queued
 * calls, so it follows the event that caused it. When the list is shown, the highlighted row is
 * set before the reload, because the reload applies it.
 */
#include "ui/search/QVStockSearchVc.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVSkinImage.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {
// Joins code and name with two spaces: code "X1" and name "Alpha" give "X1  Alpha". The code stays
// outside arg(), so a percent sign in it is not taken for a placeholder.
QString codeAndName(const QVStockModel& entry)
{
    return entry.codeShowed() + QStringLiteral("  %1").arg(entry.name());
}
} // namespace

// The field must exist before setupUI(), because layoutParts() uses m_searchView without a check.
// The list and the pop window are left until first needed.
QVStockSearchVc::QVStockSearchVc(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus); // the box itself takes the focus when the field resigns
    m_iconView = new QLabel(this);
    m_iconView->setAlignment(Qt::AlignCenter);
    m_dropBtn = new QPushButton(this);
    m_dropBtn->setFlat(true);
    // A click on the drop button leaves the keyboard with the field, so opening the list does not
    // end editing.
    m_dropBtn->setFocusPolicy(Qt::NoFocus);
    m_dropBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    connect(m_dropBtn, &QPushButton::clicked, this, &QVStockSearchVc::dropBtnClickEvent);
    searchView();
    setupUI();
}

// The pop window is a child of the surrounding window, not of the box, so it would outlive the box
// if not deleted here. Its delegate is cleared first, so that closing during the delete cannot
// call qvPopWindowWillClosed(). The QPointer is already null if the surrounding window deleted the
// pop window earlier.
QVStockSearchVc::~QVStockSearchVc()
{
    if (m_popWindow) {
        m_popWindow->setPopDelegate(nullptr);
        delete m_popWindow.data();
    }
    // The search field loses the focus while the children go, after this object's own part is
    // gone: it must not call back into it then.
    if (m_searchView) {
        m_searchView->searchFiled()->setResponDelegate(nullptr);
        m_searchView->setDelegate(nullptr);
    }
}

// The order matters at both ends: setShowTypeColumn() must come before setFollowTheme(), which
// creates the list, and the list receives the column choice in its constructor. A later change of
// the flag does not reach an existing list.
std::unique_ptr<QVStockSearchVc> QVStockSearchVc::searchVcWithShowTypeColumn(bool showTypeColumn, uint style,
                                                                              QWidget* parent)
{
    auto box = std::make_unique<QVStockSearchVc>(parent);
    box->setShowTypeColumn(showTypeColumn);
    box->setSearchViewStyle(style);
    box->setMarketType(-1);
    box->setStockTypes({});
    box->setResultViewOffset(QRectF());
    box->setShowStrWhenTfResign(true);
    box->setSupportTechIdx(true);
    box->setSupportSectionStocks(true);
    box->setFollowTheme(true);
    return box;
}

// ---- Parts ----

SearchView* QVStockSearchVc::searchView()
{
    // Made once, on the constructor's call. Both delegates are set here, so the field's focus
    // events and the search view's reports arrive at this box from the start.
    if (!m_searchView) {
        m_searchView = new SearchView(this);
        QFont font = m_searchView->searchFiled()->font();
        qv::setFontPixels(font, 12);
        m_searchView->searchFiled()->setFont(font);
        m_searchView->searchFiled()->setResponDelegate(this);
        m_searchView->setDelegate(this);
        m_searchView->setMarketType(m_marketType);
    }
    return m_searchView;
}

// Creates the list on first use and reads m_showTypeColumn at that moment. It stays hidden until
// resultPopWindow() puts it into the pop window; theming or reloading it before then shows
// nothing.
QVStockSearchResultVc* QVStockSearchVc::resultVc()
{
    if (!m_resultVc) {
        m_resultVc = new QVStockSearchResultVc(m_showTypeColumn, this);
        m_resultVc->hide();
        m_resultVc->setDelegate(this);
    }
    return m_resultVc;
}

QVPopWindow* QVStockSearchVc::resultPopWindow()
{
    if (!m_popWindow) {
        // Used for its size alone, which is one row high for a count of 0.
        // showResultViewWithIsDrop() sets the real position and height before each opening.
        const QRect frame = resultFrame(0);
        m_popWindow = new QVPopWindow(QRect(QPoint(0, 0), frame.size()), window());
        m_popWindow->setPopDelegate(this);
        QVStockSearchResultVc* list = resultVc();
        list->loadViewIfNeeded();
        m_popWindow->setContentView(list);
        list->show();
    }
    return m_popWindow;
}

// ---- Layout and look ----

void QVStockSearchVc::setupUI()
{
    m_dropBtn->setIcon(QIcon(qv::skinImage(QStringLiteral("QVStock_fold_down"))));
    layoutParts();
}

// Style 2 also replaces the default entries with the two pseudo rows, overwriting a list set
// earlier through setDefaultStocks(). Other styles leave the default entries as they are.
void QVStockSearchVc::setSearchViewStyle(uint style)
{
    m_style = style;
    layoutParts();
    if (m_style == 2) {
        auto all = std::make_shared<QVStockModel>(QVStockModel::initSearchStockDataWithName<QVStockModel>(
            QVLocalizedString("全部股票"), QVStockSearchResultVc::kAllStockCode, QString()));
        auto mine = std::make_shared<QVStockModel>(QVStockModel::initSearchStockDataWithName<QVStockModel>(
            QVLocalizedString("自选股票"), QVStockSearchResultVc::kOptionalStockCode, QString()));
        m_defaultStocks = {all, mine};
    }
}

// Styles 2 and 3 show the drop button, style 4 the icon, and other styles the field alone. At a
// width of 200, style 2 puts the button at x 170 and gives the field x 2 and width 168; style 4
// gives the field x 22 and width 178.
void QVStockSearchVc::layoutParts()
{
    const bool drop = m_style == 2 || m_style == 3;
    const bool icon = m_style == 4;
    const int dropWidth = drop ? kDropButtonWidth : 0;
    const int iconWidth = icon ? kIconWidth : 0;
    m_dropBtn->setVisible(drop);
    m_iconView->setVisible(icon);
    m_iconView->setGeometry(0, 0, iconWidth, height());
    m_dropBtn->setGeometry(width() - dropWidth, 0, dropWidth, height());
    // The field: 2 points right of the icon, up to the drop button, the box's full height.
    const int left = iconWidth + 2;
    // The lower bound of 0 keeps the width from going negative while the box is narrower than its
    // icon and button.
    m_searchView->setGeometry(left, 0, std::max(0, width() - dropWidth - left), height());
}

void QVStockSearchVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVStockSearchVc::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor bg = backgroundColor();
    if (bg.isValid())
        painter.fillRect(rect(), bg);
    const QColor border = borderColor();
    if (border.isValid()) {
        painter.setPen(QPen(border, 1));
        // A 1 wide pen is centred on its path, so the half point inset puts the line fully on the
        // outermost pixels. Without it, half of the line would fall outside the widget.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

// A call with the current value changes nothing, so colours set one by one survive it. A real
// switch overwrites them all, together with the clear button's image, and then hands them to the
// field.
void QVStockSearchVc::setFollowTheme(bool follow)
{
    if (follow == m_followTheme)
        return;
    m_followTheme = follow;
    if (follow) {
        m_backgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_trade_txt_bg"));
        m_borderColor = qv::ThemeColor::named(QStringLiteral("kTheme_trade_borderColor"));
        m_txtColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
        m_placeHolderColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_edit_def"));
        m_cursorColor = qv::ThemeColor::named(QStringLiteral("kTheme_edit_cursor"));
        m_cleanBtnImage = qv::skinImage(QStringLiteral("QVPanel_closed"));
        m_selectionBgColor = qv::ThemeColor::named(QStringLiteral("kTheme_TextView_BgColor"));
    } else {
        m_backgroundColor = QColor(0xFF, 0xFF, 0xFF);
        m_borderColor = QColor(0xDA, 0xDA, 0xDA);
        m_txtColor = QColor(0x29, 0x29, 0x29);
        m_placeHolderColor = QColor(0xB6, 0xB6, 0xB6);
        m_cursorColor = QColor(0x29, 0x29, 0x29);
        // The light skin's image, whatever the skin.
        m_cleanBtnImage = qv::pixmapFromImageFile(
            QStringLiteral(":/skin/image_white.bundle/QVPanel/QVPanel_closed.svg"));
        m_selectionBgColor = QColor(0xB4, 0xD8, 0xFD);
    }
    setupTheme();
    // Creates the list if there is none yet, which fixes its type column setting.
    resultVc()->setFollowTheme(follow);
}

void QVStockSearchVc::setupTheme()
{
    setBackgroundColor(m_backgroundColor);
    setBorderColor(m_borderColor);
    TextFiledCursorSet* field = m_searchView->searchFiled();
    field->setTextColor(txtColor());
    // Selected text keeps the normal text colour, so the selection shows by its background alone.
    field->setSelTxtColor(txtColor());
    field->setSelBgColor(m_selectionBgColor.color());
    applyPlaceHolder();
    field->setCursorColor(cursorColor());
    setCleanBtnImage(m_cleanBtnImage);
    setIconImage(m_iconImage);
}

void QVStockSearchVc::setBackgroundColor(const qv::ThemeColor& color)
{
    m_backgroundColor = color;
    // The field gets the colour as it resolves at this call, while paintEvent() resolves the
    // stored theme colour again at each paint.
    m_searchView->setSearchViewBacgroundColor(color.color());
    update();
}

void QVStockSearchVc::setBorderColor(const qv::ThemeColor& color)
{
    m_borderColor = color;
    update();
}

void QVStockSearchVc::setTxtColor(const qv::ThemeColor& color)
{
    m_txtColor = color;
    m_searchView->searchFiled()->setTextColor(color.color());
}

void QVStockSearchVc::setCursorColor(const qv::ThemeColor& color)
{
    m_cursorColor = color;
    m_searchView->searchFiled()->setCursorColor(color.color());
}

void QVStockSearchVc::setPlaceHolderColor(const qv::ThemeColor& color)
{
    m_placeHolderColor = color;
    applyPlaceHolder();
}

void QVStockSearchVc::setTextAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    // Callers give the horizontal part; vertical centring is added here and is not part of what
    // textAlignment() returns.
    m_searchView->searchFiled()->setAlignment(alignment | Qt::AlignVCenter);
    applyPlaceHolder();
}

void QVStockSearchVc::setPlaceHolder(const QString& text)
{
    if (text.isEmpty())
        return; // keeps the previous placeholder
    m_placeHolder = text;
    applyPlaceHolder();
}

void QVStockSearchVc::applyPlaceHolder()
{
    TextFiledCursorSet* field = m_searchView->searchFiled();
    // Works on a copy of the field's own palette, so its other colours stay. An invalid
    // placeholder colour leaves the current one in place.
    QPalette pal = field->palette();
    if (placeHolderColor().isValid())
        pal.setColor(QPalette::PlaceholderText, placeHolderColor());
    field->setPalette(pal);
    if (!m_placeHolder.isEmpty())
        field->setPlaceholderText(m_placeHolder);
}

void QVStockSearchVc::setIconImage(const QPixmap& image)
{
    m_iconImage = image;
    m_iconView->setPixmap(image);
}

void QVStockSearchVc::setCleanBtnImage(const QPixmap& image)
{
    m_cleanBtnImage = image;
    m_searchView->clearBtn()->setIcon(QIcon(image));
}

void QVStockSearchVc::setClearBtnHidden(bool hidden)
{
    m_searchView->clearBtn()->setHidden(hidden);
}

// ---- Forwarded settings ----

void QVStockSearchVc::setMarketType(qint64 market)
{
    m_marketType = market;
    m_searchView->setMarketType(market);
}

void QVStockSearchVc::setStockTypes(const QList<qint64>& types)
{
    m_stockTypes = types;
    m_searchView->setStockTypes(types);
}

void QVStockSearchVc::setSupportTechIdx(bool on)
{
    m_supportTechIdx = on;
    m_searchView->setSupportTechIdx(on);
}

void QVStockSearchVc::setSupportSectionStocks(bool on)
{
    m_supportSectionStocks = on;
    m_searchView->setSupportSectionStocks(on);
}

void QVStockSearchVc::setSupportUSOTC(bool on)
{
    m_searchView->setSupportUSOTC(on);
}

void QVStockSearchVc::setDataTypeFilter(const std::optional<qv::DataTypeFilter>& filter)
{
    m_filter = filter;
    m_searchView->setDataTypeFilter(filter);
}

void QVStockSearchVc::setSearchTfString(const QString& text)
{
    m_searchView->searchFiled()->setText(text);
}

// A picked security's text reads from its start (the code) where the box is too narrow for
// the whole name, not scrolled to its end as a typed text is; a field being typed in keeps its
// cursor at the end.
void QVStockSearchVc::showPickedText(const QString& text)
{
    TextFiledCursorSet* field = m_searchView->searchFiled();
    field->setText(text);
    if (!field->hasFocus())
        field->setCursorPosition(0);
}

QString QVStockSearchVc::searchTfString() const
{
    return m_searchView->searchFiled()->text();
}

// ---- Texts of an entry ----

QString QVStockSearchVc::pickedText(const QVStockModel* entry, uint style)
{
    if (!entry)
        return {};
    // Style 2 shows the name alone, since its pseudo rows carry internal keys as codes. Styles
    // without a case, such as 0 and 4, show the code.
    switch (style) {
    case 1:
    case 3:
        return codeAndName(*entry);
    case 2:
        return entry->name();
    default:
        return entry->codeShowed();
    }
}

// In style 4 the field is left empty once editing ends. A pick first queues the code through
// setCurrentItem(); if the field then loses the focus, the call queued after it clears that text
// again.
QString QVStockSearchVc::endEditingText(const QVStockModel* entry, uint style)
{
    return style == 4 ? QString() : pickedText(entry, style);
}

void QVStockSearchVc::setCurrentItem(const std::shared_ptr<QVStockModel>& item)
{
    m_currentItem = item;
    // The queued call reads m_currentItem when it runs, so after two calls in one turn both show
    // the later entry. A null entry empties the field. Qt drops the call if the box is destroyed
    // first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_searchView->clearBtn()->hide();
            showPickedText(pickedText(m_currentItem.get(), m_style));
        },
        Qt::QueuedConnection);
}

// ---- Focus ----

bool QVStockSearchVc::becomeFirstResponder()
{
    m_searchView->searchFiled()->setFocus(Qt::OtherFocusReason);
    return true;
}

bool QVStockSearchVc::resignFirstResponder()
{
    // The box takes the focus, so the field ends editing.
    setFocus(Qt::OtherFocusReason);
    // Covers the case where setFocus() did not move the focus away from the field.
    if (m_searchView->searchFiled()->hasFocus())
        m_searchView->searchFiled()->clearFocus();
    return true;
}

void QVStockSearchVc::selectCurrentText()
{
    TextFiledCursorSet* field = m_searchView->searchFiled();
    if (field->text().isEmpty())
        return;
    // The field is watched separately from the box, which is the timer's context: the timer dies
    // with the box, and the pointer covers a field that is gone sooner.
    QPointer<TextFiledCursorSet> weak(field);
    QTimer::singleShot(kSelectTextDelayMs, this, [weak] {
        if (weak)
            weak->selectAll();
    });
}

void QVStockSearchVc::txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field)
{
    // A delegate that returns true takes over, and the old text then stays in the field.
    if (auto* d = m_delegate.get(); d && d->txtFieldDidBecomeFirstResponder(field))
        return;
    if (field->text().isEmpty())
        return;
    // Typing starts a new search.
    QPointer<QVStockSearchVc> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            self->m_searchView->searchFiled()->clear();
            self->m_searchView->clearBtn()->hide();
        },
        Qt::QueuedConnection);
}

void QVStockSearchVc::txtFieldDidResignFirstResponder(TextFiledCursorSet* field)
{
    if (auto* d = m_delegate.get(); d && d->txtFieldDidResignFirstResponder(field))
        return;
    // Typed text that was not picked is replaced by the text of the current entry, or by nothing
    // if there is none. As the entry is read when the call runs, a pick made in the same turn is
    // already included.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_searchView->clearBtn()->hide();
            showPickedText(m_showStrWhenTfResign ? endEditingText(m_currentItem.get(), m_style) : QString());
        },
        Qt::QueuedConnection);
}

// ---- The pop-up ----

QRect QVStockSearchVc::resultFrame(qsizetype rows) const
{
    // Under the box, left edges aligned; a positive y offset moves the pop-up up.
    const QPoint bottomLeft = window() ? mapToGlobal(QPoint(0, height())) : QPoint(0, 0);
    const QPoint topLeft(bottomLeft.x() + int(m_offset.x()), bottomLeft.y() - int(m_offset.y()));
    // With an empty offset the limit is 200: 3 rows give a height of 72, while 10 rows would need
    // 240 and get 200. No rows count as one, giving 24.
    const int most = int(kPopUpHeight + m_offset.height());
    const qsizetype fit = std::max<qsizetype>(1, rows) * QVStockSearchResultVc::kRowHeight;
    const QSize size(int(width() + m_offset.width()), int(std::min<qsizetype>(most, fit)));
    QRect frame(topLeft, size.expandedTo(QSize(0, 0)));
    // A box near the screen's right edge opens its results leftwards, so that they stay readable.
    if (const QScreen* screen = window() ? window()->screen() : nullptr) {
        const QRect area = screen->availableGeometry();
        // On a screen spanning x 0 to 1919, a frame 300 wide at x 1700 would end at 1999, so it
        // moves to x 1620. A frame wider than the screen starts at the screen's left edge and runs
        // over on the right.
        if (frame.right() > area.right())
            frame.moveRight(std::max(area.right(), area.left() + frame.width() - 1));
    }
    return frame;
}

// Callers must reload the list afterwards, since the row set at the end is highlighted when the
// rows are next made. A drop list starts with no row chosen (-1), search results with the first
// one, so Return picks it at once.
void QVStockSearchVc::showResultViewWithIsDrop(bool drop, qsizetype rows)
{
    QVPopWindow* pop = resultPopWindow();
    const QRect frame = resultFrame(rows);
    pop->setGeometry(frame);
    // The pop-up may have the same size as last time, and without the force the name column would
    // then not be refitted.
    resultVc()->setForceLayout(true);
    resultVc()->layoutSubViews();
    pop->popUpWindow();
    resultVc()->setCurrentSelecRow(drop ? -1 : 0);
}

void QVStockSearchVc::dismissResultView()
{
    // Tests the pointer instead of calling resultPopWindow(), which would create a window just to
    // close it.
    if (m_popWindow)
        m_popWindow->popDownWindow();
    m_searchView->clearBtn()->hide();
}

void QVStockSearchVc::dropBtnClickEvent()
{
    if (m_style != 2 && m_style != 3)
        return;
    // Opening comes first because it sets the row to -1, which the reload then applies.
    showResultViewWithIsDrop(true, m_dropShowStocks.size());
    resultVc()->reloadTableViewWithData(m_dropShowStocks);
}

void QVStockSearchVc::qvPopWindowWillClosed(QVPopWindow* window)
{
    // Taken before the list is reset. If the window was not visible, the field's text is selected
    // as well and the clear button hidden; otherwise just the list is emptied and its row put back
    // to 0.
    const bool wasOnScreen = window && window->isVisible();
    resultVc()->setCurrentSelecRow(0);
    resultVc()->reloadTableViewWithData(std::nullopt);
    if (!wasOnScreen) {
        selectCurrentText();
        m_searchView->clearBtn()->hide();
    }
}

// ---- Reports of the field ----

void QVStockSearchVc::searchViewControlTextDidChange(SearchView*, const QString& text)
{
    if (text.isEmpty())
        dismissResultView();
    // Runs for every change of text, so results of the previous text cannot be picked while a new
    // search is under way.
    resultVc()->reloadTableViewWithData(std::nullopt);
}

void QVStockSearchVc::searchViewPopUpWindow(SearchView*, const std::optional<ModelList>& results)
{
    if (m_searchView->searchFiled()->text().isEmpty())
        return; // a late result for an emptied field
    // Absent results count as 0 rows, which still opens a pop-up one row high.
    showResultViewWithIsDrop(false, results ? results->size() : 0);
    resultVc()->reloadTableViewWithData(results);
}

void QVStockSearchVc::searchViewPopDownWindow(SearchView*)
{
    // The visibility test also protects the clear button: dismissResultView() hides it even when
    // no pop-up is open.
    if (m_popWindow && m_popWindow->isVisible())
        dismissResultView();
}

// Escape closes the result list and keeps the typed text: a pop-up left open over the window
// would otherwise have no keyboard way out.
void QVStockSearchVc::searchViewCancelOperation(SearchView*)
{
    if (m_popWindow && m_popWindow->isVisible())
        dismissResultView();
}

std::shared_ptr<QVStockModel> QVStockSearchVc::searchViewEnterItem(SearchView*)
{
    QVStockSearchResultVc* list = resultVc();
    const qint64 r = list->currentSelecRow();
    std::shared_ptr<QVStockModel> entry;
    // The unsigned comparison checks both ends at once: -1 becomes a huge number and fails, as
    // does any row in an empty list. The entry then stays null, nothing is reported and null is
    // returned.
    if (quint64(r) < quint64(list->searchArr().size()))
        entry = list->searchArr().at(r);
    // The local pointer shares ownership, so the entry lives on even if the list is emptied while
    // the pick is handled.
    stockItemChangedWithStockItem(entry);
    return entry;
}

void QVStockSearchVc::searchViewMoveUpItem(SearchView*)
{
    resultVc()->moveToPreStock();
}

void QVStockSearchVc::searchViewMoveDownItem(SearchView*)
{
    resultVc()->moveToNextStock();
}

bool QVStockSearchVc::searchViewValidateStock(SearchView*, const QVStockModel& entry)
{
    auto* d = m_delegate.get();
    // Without a delegate every entry is kept.
    return d ? d->searchVCValidateStock(this, entry) : true;
}

void QVStockSearchVc::stockItemChangedWithStockItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (!entry)
        return;
    // The delegate may destroy the box while handling the pick, so the box is checked before it is
    // used again. The entry is stored beforehand, so currentItem() already returns it inside the
    // delegate's call.
    QPointer<QVStockSearchVc> self(this);
    setCurrentItem(entry);
    if (auto* d = m_delegate.get()) {
        d->stockItemChangedWithSearchItem(entry);
        if (!self)
            return;
        dismissResultView();
    }
    // The page the pick opened may have taken the keyboard: it keeps it.
    QWidget* focus = QApplication::focusWidget();
    // Applies when another widget outside the box holds the focus. With no focus widget, or one
    // inside the box, the box takes the focus itself below.
    if (focus && focus != this && !isAncestorOf(focus)) {
        if (m_searchView->searchFiled()->hasFocus())
            m_searchView->searchFiled()->clearFocus();
        return;
    }
    resignFirstResponder();
}
