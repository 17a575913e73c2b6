/*
 * Shows the investment notes screen: a searchable list on the left, the open note's title, day and
 * text on the right, and pop-ups for picking a stock or a day. The notes themselves live in the
 * store, which reads the fields and drives the widgets through this class, while user actions are
 * passed on to the store. Typing "$" or "￥" starts a stock search whose chosen result replaces the
 * typed query with a tag, coloured as a link. Two flags keep changes made by code from being taken
 * for the user's: m_filling for the list and m_styling for the text. Code that changes either
 * widget has to raise the matching flag first.
 */
#include "analysis/notes/QVInvestmentNotesVC.h"

#include "analysis/notes/QVInvestNotsCell.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/search/SearchDataHandle.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>

namespace {

QColor notesSkin(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name));
}

// A plain child widget paints no ground of its own from the palette, so the automatic fill has to
// be on for the Window colour to show.
void setBackground(QWidget* w, const char* name)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, notesSkin(name));
    w->setPalette(p);
}

// Both roles are set because labels draw with WindowText and line edits with Text, so one helper
// serves either kind of widget.
void setTextColour(QWidget* w, const char* name)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, notesSkin(name));
    p.setColor(QPalette::Text, notesSkin(name));
    w->setPalette(p);
}

// The size goes to setFontPixels, so it counts pixels.
QFont fontOf(int points)
{
    QFont f;
    qv::setFontPixels(f, points);
    return f;
}

// The whole string must be the one sign: a pasted "$7" is no trigger. The parameter is a copy
// because the half-width yen sign is replaced in it before comparing.
bool isTrigger(QString t)
{
    t.replace(QChar(0x00A5), QChar(0xFFE5)); // "¥" counts as "￥"
    return t == QStringLiteral("$") || t == QStringLiteral("￥");
}

} // namespace

// The store is created in the initialiser list, ahead of the widgets, since the connections made
// in setUpUI call into it. Nothing may reach the widgets before setUpUI has run.
QVInvestmentNotesVC::QVInvestmentNotesVC(const QVStockItem& stock, QWidget* parent)
    : QWidget(parent), m_stockItem(stock), m_store(std::make_unique<QVInvestmentNotesStore>(*this))
{
    setObjectName(QStringLiteral("QVInvestmentNotesVC"));
    setUpUI();
    applySkin();
    qv::followTheme(this, [this] {
        applySkin();
        // Text and link colours are stored as character formats in the document, so a new palette
        // alone would leave them in the old skin; the text has to be coloured again.
        renderContentColor(m_store->currentNote() ? m_store->currentNote()->Keys : QString());
    });
    m_date->setText(QVInvestmentNotesStore::today());
    initWithUI();
}

QVInvestmentNotesVC::~QVInvestmentNotesVC()
{
    // The pop windows go first (their delegate is this screen); their contents are owned here,
    // so they leave the windows before.
    if (m_stockPop)
        m_stockPop->setPopDelegate(nullptr);
    // A Qt parent deletes its children. A view still inside its window would be deleted with the
    // window and then a second time by the smart pointer held here.
    if (m_resultVc)
        m_resultVc->setParent(nullptr);
    if (m_calendar)
        m_calendar->setParent(nullptr);
    m_stockPop.reset();
    m_calendarPop.reset();
}

std::unique_ptr<QVInvestmentNotesVC> QVInvestmentNotesVC::initWithStockItem(const QVStockItem& stock)
{
    return std::make_unique<QVInvestmentNotesVC>(stock);
}

void QVInvestmentNotesVC::setUpUI()
{
    m_left = new QWidget(this);
    m_left->setObjectName(QStringLiteral("leftBgView"));
    m_right = new QWidget(this);
    m_right->setObjectName(QStringLiteral("rightBgView"));
    m_middleLine = new QWidget(this);
    m_middleLine->setObjectName(QStringLiteral("middleLine"));

    m_searchBg = new QWidget(m_left);
    m_searchBg->setObjectName(QStringLiteral("searchTxtBgView"));
    m_searchText = new QLineEdit(m_searchBg);
    m_searchText->setObjectName(QStringLiteral("searchText"));
    m_searchText->setFrame(false);
    m_searchText->setFont(fontOf(12));
    m_searchText->setPlaceholderText(QVLocalizedString("输入标题关键字"));
    // textEdited reports only what the user types, so clearing the field from code starts no
    // search.
    connect(m_searchText, &QLineEdit::textEdited, this, [this](const QString& t) { m_store->searchTextDidChange(t); });

    m_list = new QListWidget(m_left);
    m_list->setObjectName(QStringLiteral("notesTabView"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list's own selection ground is made transparent because the cells paint theirs,
    // following setChosen.
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; } "
                                         "QListWidget::item:selected { background: transparent; }"));
    // Filling the list also moves the current row. The flag keeps those moves from reaching the
    // store as if the user had chosen a note.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_filling)
            return;
        m_store->tableSelectionChanged(row);
        updateRowColours();
    });
    // A click on the row that is already current does not emit currentRowChanged, so clicks are
    // reported to the store separately.
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_store->tableDidMouseClick(m_list->row(item)); });
    // Paging: the scroll view reports reaching the end of the list.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // When all rows fit, the maximum is 0 and a value of 0 would count as the end; asking for
        // a value above 0 rules that out. The flag leaves out scrolling caused by refilling the
        // list.
        if (!m_filling && value > 0 && value >= m_list->verticalScrollBar()->maximum())
            m_store->scrollViewScrollDidEnd(true);
    });

    m_countLbl = new QLabel(m_left);
    m_countLbl->setObjectName(QStringLiteral("notesNumLbl"));
    m_countLbl->setFont(fontOf(12));
    m_addBtn = new QPushButton(m_left);
    m_addBtn->setObjectName(QStringLiteral("addNotesBtn"));
    m_addBtn->setFlat(true);
    m_addBtn->setIconSize(QSize(16, 16));
    connect(m_addBtn, &QPushButton::clicked, this, [this] { m_store->creatNotesAction(); });
    m_tipsTxt = new QLabel(QVLocalizedString("暂无笔记, 点击"), m_left);
    m_tipsTxt->setObjectName(QStringLiteral("tipsTxt"));
    m_tipsTxt->setFont(fontOf(12));
    m_creatBtn = new QPushButton(QVLocalizedString("新建笔记"), m_left);
    m_creatBtn->setObjectName(QStringLiteral("creatNoteBtn"));
    m_creatBtn->setFlat(true);
    m_creatBtn->setFont(fontOf(12));
    connect(m_creatBtn, &QPushButton::clicked, this, [this] { m_store->creatNotesAction(); });

    m_title = new QLineEdit(m_right);
    m_title->setObjectName(QStringLiteral("rightTitle"));
    m_title->setFrame(false);
    m_title->setFont(fontOf(12));
    m_title->setPlaceholderText(QVLocalizedString("点击修改标题"));
    m_title->setReadOnly(true);
    m_title->installEventFilter(this);
    // Only typing saves here: setText does not emit textEdited, so showing another note's title
    // does not write anything back.
    connect(m_title, &QLineEdit::textEdited, this, [this] { m_store->saveInvestmentNotes(); });
    connect(m_title, &QLineEdit::returnPressed, this, &QVInvestmentNotesVC::resignTitle);
    m_date = new QLabel(m_right);
    m_date->setObjectName(QStringLiteral("rightDate"));
    m_date->setFont(fontOf(12));
    m_dateBtn = new QPushButton(m_right);
    m_dateBtn->setObjectName(QStringLiteral("rightAddDateBtn"));
    m_dateBtn->setFlat(true);
    m_dateBtn->setIconSize(QSize(16, 16));
    connect(m_dateBtn, &QPushButton::clicked, this, &QVInvestmentNotesVC::popCalendarAction);
    m_removeBtn = new QPushButton(QVLocalizedString("删除笔记"), m_right);
    m_removeBtn->setObjectName(QStringLiteral("remNotesBtn"));
    m_removeBtn->setFlat(true);
    m_removeBtn->setFont(fontOf(12));
    connect(m_removeBtn, &QPushButton::clicked, this, [this] { m_store->removeNotesAction(); });

    m_text = new QVTextViewCursor(m_right);
    m_text->setObjectName(QStringLiteral("rightTxtView"));
    m_text->setFrameShape(QFrame::NoFrame);
    // Pasted text comes in without its formats, so colours and links in the document come from
    // renderContentColor alone.
    m_text->setAcceptRichText(false);
    m_text->setFont(fontOf(12));
    m_text->document()->setDocumentMargin(5);
    m_text->setTextViewDelegate(this);
    m_text->installEventFilter(this);
    // For one edit the document's contentsChange arrives before the editor's textChanged. The
    // pop-up state and m_lastText are therefore up to date when textDidChange runs, and both slots
    // must skip changes made under m_styling.
    connect(m_text->document(), &QTextDocument::contentsChange, this, &QVInvestmentNotesVC::textContentsChange);
    connect(m_text, &QTextEdit::textChanged, this, &QVInvestmentNotesVC::textDidChange);
    m_textTips = new QLabel(QVLocalizedString("点击编辑笔记内容,输入\"$/￥\"可插入股票"), m_right);
    m_textTips->setObjectName(QStringLiteral("rightTxtTips"));
    m_textTips->setFont(fontOf(12));
    // The hint lies over the top of the editor, so it lets the mouse through; otherwise a click on
    // it would not place the insertion point.
    m_textTips->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_rightEmpty = new QWidget(this);
    m_rightEmpty->setObjectName(QStringLiteral("rightInitBgUI"));
    m_noNotesTxt = new QLabel(QVLocalizedString("暂无数据"), m_rightEmpty);
    m_noNotesTxt->setObjectName(QStringLiteral("nolNotesTxt"));
    m_noNotesTxt->setAlignment(Qt::AlignCenter);
    m_noNotesTxt->setFont(fontOf(12));
}

void QVInvestmentNotesVC::applySkin()
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    setBackground(m_left, "kTheme_Notes_leftBg");
    setBackground(m_right, "kTheme_Notes_rightBg");
    setBackground(m_rightEmpty, "kTheme_Notes_rightBg");
    setBackground(m_middleLine, "kTheme_Notes_line");
    setTextColour(m_noNotesTxt, "kTheme_t_main");
    setTextColour(m_textTips, "kTheme_t_edit_def");
    setTextColour(m_tipsTxt, "kTheme_Notes_tipColor");
    setTextColour(m_countLbl, "kTheme_t_main");
    setTextColour(m_date, "kTheme_t_secondary");
    // The field inside takes its ground and texts from the same sheet: under a style sheet a line
    // edit paints the sheet's background (white by default), not its palette's.
    m_searchBg->setStyleSheet(QStringLiteral("#searchTxtBgView { background: %1; border: 1px solid %2; }"
                                             " #searchText { background: transparent; color: %3; }")
                                  .arg(notesSkin("kTheme_Notes_seachTxtBg").name(),
                                       notesSkin("kTheme_Notes_borderColor").name(), notesSkin("kTheme_t_main").name()));
    const auto field = [](QLineEdit* e, const QColor& text) {
        QPalette p = e->palette();
        p.setColor(QPalette::Text, text);
        p.setColor(QPalette::PlaceholderText, notesSkin("kTheme_t_edit_def"));
        p.setColor(QPalette::Base, Qt::transparent);
        e->setPalette(p);
    };
    field(m_searchText, notesSkin("kTheme_t_main"));
    // The title hint can be real text in the field, put there by updateContentForModel or
    // showNewNote, as well as the line edit's own placeholder. Both count as an empty title, but
    // while the field is being edited its text keeps the main colour.
    const bool placeholderTitle = m_title->text().isEmpty() || m_title->text() == QVLocalizedString("点击修改标题");
    field(m_title, notesSkin(placeholderTitle && m_title->isReadOnly() ? "kTheme_t_edit_def" : "kTheme_t_main"));
    for (QPushButton* b : {m_removeBtn, m_creatBtn})
        b->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; background: transparent; }")
                             .arg(notesSkin("kTheme_Notes_Btn").name()));
    m_addBtn->setIcon(skin.imageForName(QStringLiteral("QVStock_klineAdd")));
    m_dateBtn->setIcon(skin.imageForName(QStringLiteral("QVStock_calendar")));
    QPalette tp = m_text->palette();
    tp.setColor(QPalette::Base, notesSkin("kTheme_Notes_leftBg"));
    tp.setColor(QPalette::Text, notesSkin("kTheme_t_main"));
    m_text->setPalette(tp);
    updateRowColours();
}

void QVInvestmentNotesVC::resizeEvent(QResizeEvent*)
{
    layoutUI();
}

void QVInvestmentNotesVC::layoutUI()
{
    const int W = width(), H = height();
    // The list takes three tenths of the width, kept between 180 and 280: a width of 500 gives
    // 150, raised to 180; 800 gives 240; 1000 gives 300, cut to 280. A window narrower than 180
    // still gets 180, hence the qMax guards on the widths to its right.
    const int leftW = qBound(180, W * 3 / 10, 280);
    m_left->setGeometry(0, 0, leftW, H);
    m_middleLine->setGeometry(leftW, 0, 1, H);
    m_right->setGeometry(leftW + 1, 0, qMax(0, W - leftW - 1), H);
    m_rightEmpty->setGeometry(m_right->geometry());
    m_noNotesTxt->setGeometry(0, 0, m_rightEmpty->width(), m_rightEmpty->height());

    m_searchBg->setGeometry(10, 8, leftW - 20, 24);
    m_searchText->setGeometry(6, 2, qMax(0, leftW - 32), 20);
    m_list->setGeometry(0, 40, leftW, qMax(0, H - 40 - 30));
    m_countLbl->setGeometry(10, H - 26, leftW - 50, 20);
    m_addBtn->setGeometry(leftW - 32, H - 28, 24, 24);
    // The empty-state tip and its button sit side by side, each as wide as its text; where the
    // list is too narrow for both on one line, the button goes under the tip: neither is cut.
    const int room = qMax(0, leftW - 20);
    const int tipW = qMin(m_tipsTxt->fontMetrics().horizontalAdvance(m_tipsTxt->text()) + 4, room);
    const int btnW = qMin(m_creatBtn->fontMetrics().horizontalAdvance(m_creatBtn->text()) + 8, room);
    m_tipsTxt->setGeometry(10, 50, tipW, 20);
    if (tipW + btnW <= room)
        m_creatBtn->setGeometry(10 + tipW, 50, btnW, 20);
    else
        m_creatBtn->setGeometry(10, 72, btnW, 20);

    const int rw = m_right->width();
    // From the right: the delete button, the calendar button, the day (as wide as a day of the
    // screen's format needs), and the title in what is left.
    const int removeX = qMax(0, rw - 90);
    // With a width of 800 the right pane is 559 wide, so the delete button starts at 469 and the
    // calendar button at 441. If the day needs 66 pixels it starts at 373, and the title, 353 wide
    // from 10, ends 10 pixels before it.
    const int dateBtnX = qMax(0, removeX - 28);
    const int dateW = m_date->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 6;
    const int dateX = qMax(0, dateBtnX - 2 - dateW);
    m_title->setGeometry(10, 8, qMax(0, dateX - 20), 22);
    m_date->setGeometry(dateX, 8, dateW, 22);
    m_dateBtn->setGeometry(dateBtnX, 8, 22, 22);
    m_removeBtn->setGeometry(removeX, 8, 80, 22);
    m_text->setGeometry(10, 36, qMax(0, rw - 20), qMax(0, H - 46));
    m_textTips->setGeometry(16, 41, qMax(0, rw - 32), 20);
}

// ---- Appearing, refreshing ----

void QVInvestmentNotesVC::showEvent(QShowEvent*)
{
    m_store->viewDidAppear();
}

void QVInvestmentNotesVC::hideEvent(QHideEvent*)
{
    // Leaving the screen saves the open note, so edits do not depend on a further keystroke to be
    // stored.
    m_store->saveInvestmentNotesAction();
}

void QVInvestmentNotesVC::refreshData()
{
    m_store->refreshData(QVSocketManager::shareSocketManager().ptInited());
}

// ---- The editor side the store drives ----

QString QVInvestmentNotesVC::editorText() const
{
    return m_text->toPlainText();
}

QString QVInvestmentNotesVC::titleFieldText() const
{
    return m_title->text();
}

QString QVInvestmentNotesVC::dateFieldText() const
{
    return m_date->text();
}

QString QVInvestmentNotesVC::searchFieldText() const
{
    return m_searchText->text();
}

int QVInvestmentNotesVC::insertionPoint() const
{
    // The position counts UTF-16 units like QString does, so it can be used directly as an index
    // into editorText().
    return m_text->textCursor().position();
}

void QVInvestmentNotesVC::reloadTable()
{
    // Both clear() and setCurrentRow() emit signals that would otherwise tell the store of a
    // selection or of reaching the end of the list while it is being rebuilt.
    m_filling = true;
    const QList<QVNotesModel>& notes = m_store->notesArray();
    m_list->clear();
    for (const QVNotesModel& n : notes) {
        auto* item = new QListWidgetItem(m_list);
        item->setSizeHint(QSize(0, QVInvestNotsCell::kRowHeight));
        auto* cell = new QVInvestNotsCell;
        // The cell takes the texts out of the note and does not keep the pointer, so it stays
        // valid when the store's array changes later. The list owns the cell once it is set, and
        // clear() deletes it with its item.
        cell->setNote(&n);
        m_list->setItemWidget(item, cell);
    }
    const int row = m_store->selectRow();
    // A selected row outside the array, such as one past the end after a deletion, becomes -1,
    // which means no selection.
    m_list->setCurrentRow(row >= 0 && row < notes.size() ? row : -1);
    m_filling = false;
    updateRowColours();
}

void QVInvestmentNotesVC::updateRowColours()
{
    for (int i = 0; i < m_list->count(); ++i)
        if (auto* cell = qobject_cast<QVInvestNotsCell*>(m_list->itemWidget(m_list->item(i))))
            cell->setChosen(i == m_list->currentRow());
}

void QVInvestmentNotesVC::initWithUI()
{
    const bool any = !m_store->notesArray().isEmpty();
    m_list->setVisible(any);
    m_right->setVisible(any);
    m_creatBtn->setVisible(!any);
    m_tipsTxt->setVisible(!any);
    m_rightEmpty->setVisible(!any);
    // The translated text carries a "%ld" mark, which QString::arg does not know, so the number is
    // put in by replacement.
    m_countLbl->setText(QVLocalizedString("共计%ld条笔记").replace(QStringLiteral("%ld"),
                                                                  QString::number(m_store->notesArray().size())));
}

// Selects a row for the store. The list's signal is held back and the store is told directly
// instead, so it hears exactly once, even when the row was already current and no signal would
// come. A row of -1 only clears the selection.
void QVInvestmentNotesVC::selectTableRow(int row)
{
    m_filling = true;
    m_list->setCurrentRow(row);
    m_filling = false;
    updateRowColours();
    if (row >= 0)
        m_store->tableSelectionChanged(row);
}

int QVInvestmentNotesVC::tableSelectedRow() const
{
    return m_list->currentRow();
}

void QVInvestmentNotesVC::updateContentForModel(const QVNotesModel& note)
{
    const bool placeholder = note.Title.isEmpty() || note.Title == QVLocalizedString("新建笔记");
    const QString shownTitle = placeholder ? QVLocalizedString("点击修改标题") : note.Title;
    // setText moves the cursor to the end and drops the selection even for equal text, so an
    // unchanged title is left alone and the user can go on typing in it.
    if (m_title->text() != shownTitle)
        m_title->setText(shownTitle);
    setTextColour(m_title, placeholder ? "kTheme_t_edit_def" : "kTheme_t_main");
    m_date->setText(note.Date);
    m_textTips->setHidden(!note.Cont.isEmpty());
    // Both the note's identity and its text must match. Keeping the document as it is preserves
    // the insertion point, which setPlainText would send back to the start; only the tags are
    // coloured again, as the keys may have changed.
    if (m_store && note.Guid == m_store->attributeKey() && note.Cont == m_text->toPlainText()) {
        // The open note comes back as it is on screen (the list fetched again after a save):
        // the member goes on typing where the insertion point is, and an open stock pop-up stays.
        renderContentColor(note.Keys);
        return;
    }
    closeStockPop();
    m_styling = true;
    m_text->setPlainText(note.Cont);
    // textContentsChange returns early under m_styling and does not record this text, so it is set
    // by hand. With a stale copy the next edit would be compared with the previous note.
    m_lastText = note.Cont;
    m_styling = false;
    renderContentColor(note.Keys);
}

void QVInvestmentNotesVC::setPlaceholderHidden(bool hidden)
{
    m_textTips->setHidden(hidden);
}

void QVInvestmentNotesVC::showNewNote(const QString& date)
{
    closeStockPop();
    m_styling = true;
    m_text->clear();
    // The remembered text is emptied together with the editor, as the guarded change is not
    // recorded by textContentsChange.
    m_lastText.clear();
    m_styling = false;
    m_title->setText(QVLocalizedString("点击修改标题"));
    setTextColour(m_title, "kTheme_t_edit_def");
    m_date->setText(date);
    m_textTips->show();
    m_text->setFocus();
}

void QVInvestmentNotesVC::clearSearchField()
{
    m_searchText->clear(); // textEdited is not sent for a change made here
}

bool QVInvestmentNotesVC::warningPopWindow(const QString& message, const QString& informative)
{
    // A handler, when set, answers in place of the message box. The box itself blocks until it is
    // closed, and only the confirm button gives true; cancelling or closing it gives false.
    if (confirmHandler)
        return confirmHandler(message, informative);
    QMessageBox box(QMessageBox::Information, message, message, QMessageBox::NoButton, this);
    box.setInformativeText(informative);
    QPushButton* ok = box.addButton(QVLocalizedString("确认"), QMessageBox::AcceptRole);
    box.addButton(QVLocalizedString("取消"), QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == ok;
}

void QVInvestmentNotesVC::popWindow(const QString& message, const QString& title)
{
    // The handler replaces the box here too. This is a notice with no result: whichever button is
    // pressed, the caller learns nothing.
    if (reportHandler) {
        reportHandler(message, title);
        return;
    }
    QMessageBox box(QMessageBox::Information, title, title, QMessageBox::NoButton, this);
    box.setInformativeText(message);
    box.addButton(QVLocalizedString("确认"), QMessageBox::AcceptRole);
    box.addButton(QVLocalizedString("取消"), QMessageBox::RejectRole);
    box.exec();
}

// ---- Title ----

void QVInvestmentNotesVC::clickStockName()
{
    // The hint is real text in the field, so it has to go before editing starts, or the user would
    // be typing into it.
    if (m_title->text() == QVLocalizedString("点击修改标题"))
        m_title->clear();
    setTextColour(m_title, "kTheme_t_main");
    m_title->setReadOnly(false);
    m_title->setFocus();
}

void QVInvestmentNotesVC::resignTitle()
{
    setTextColour(m_title, m_title->text().isEmpty() ? "kTheme_t_edit_def" : "kTheme_t_main");
    m_title->setReadOnly(true);
    m_title->deselect();
    // Focus goes to the screen itself only if the title had it, so ending the title's editing does
    // not take the keyboard from the text editor.
    if (m_title->hasFocus())
        setFocus();
}

// Plain panes pass on mouse presses they do not handle, so a click on an empty part of the left or
// right pane arrives here and ends the editing of the title.
void QVInvestmentNotesVC::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    resignTitle();
}

bool QVInvestmentNotesVC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_title && event->type() == QEvent::MouseButtonPress && m_title->isReadOnly()) {
        clickStockName();
        // The press is passed on after the field has become editable, so the line edit still
        // handles it and places its cursor.
        return false;
    }
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The pop-up leaves the keyboard with the text, so its keys are caught here. While it is
        // open, Return picks the stock and the arrows move through the list, and the event is
        // swallowed so the text gets no line break and its cursor stays. With the pop-up closed
        // they work as usual.
        const bool open = m_stockPop && m_stockPop->isOpen() && m_resultVc;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (open) {
                m_resultVc->enterClickEvent();
                return true;
            }
            break;
        case Qt::Key_Up:
            if (open) {
                m_resultVc->moveToPreStock();
                return true;
            }
            break;
        case Qt::Key_Down:
            if (open) {
                m_resultVc->moveToNextStock();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Text ----

void QVInvestmentNotesVC::textContentsChange(int position, int removed, int added)
{
    if (m_styling)
        return;
    const QString now = m_text->toPlainText();
    // Colouring the text also reports a change, with as many characters added as removed. Without
    // this check it could be taken for typing and close the pop-up.
    if (added == removed && now == m_lastText)
        return; // a change of format only
    const QString inserted = now.mid(position, added);
    const QString before = m_lastText;
    m_lastText = now;
    if (inserted.isEmpty()) {
        // A deletion: deleting the trigger itself ends the search; any deletion closes the pop-up.
        if (removed == 1 && isTrigger(before.mid(position)))
            m_searching = false;
        closeStockPop();
        return;
    }
    if (isTrigger(inserted) && now != before) {
        m_searching = true;
        // In "ab" a typed "$" arrives at position 2, so the search starts there. A following "7"
        // arrives at position 3 with one character added, and typedSearch gets 4 as the end of the
        // query. The state is set before the pop-up opens because an empty result resets it.
        m_startLocation = position;
        openStockPop(SearchDataHandle::searchStockDataWithString(kDefaultSearch, -1, true), false);
    } else if (m_searching) {
        typedSearch(position + added);
    } else {
        closeStockPop();
    }
}

void QVInvestmentNotesVC::textDidChange()
{
    if (m_styling)
        return;
    // The insertion point is read before the store and the colouring run, and put back afterwards,
    // limited to the length of the text.
    const int location = insertionPoint();
    const QString text = editorText();
    m_textTips->setHidden(!text.isEmpty());
    m_store->textDidChange(text);
    // The note is looked up after the store has taken the new text, so the colouring uses the keys
    // as they stand after this edit.
    const QVNotesModel* note = m_store->currentNote();
    renderContentColor(note ? note->Keys : QString());
    QTextCursor c = m_text->textCursor();
    c.setPosition(qMin(location, int(text.size())));
    m_text->setTextCursor(c);
    m_store->setTxtViewStrLength(location);
    m_store->saveInvestmentNotes();
}

// Rebuilds all formats: the whole text is made plain first, then each place where a tag occurs
// becomes a link. Starting from plain removes links whose tag was broken by an edit, and the link
// format that text typed right after a tag takes over. It lowers m_styling at the end, so a caller
// that still needs the guard must raise it again.
void QVInvestmentNotesVC::renderContentColor(const QString& keys)
{
    m_styling = true;
    const QString text = m_text->toPlainText();
    QTextCursor all(m_text->document());
    all.select(QTextCursor::Document);
    QTextCharFormat plain;
    plain.setFont(fontOf(12));
    plain.setForeground(notesSkin("kTheme_t_main"));
    plain.setAnchor(false);
    plain.setAnchorHref(QString());
    all.setCharFormat(plain);
    // Keys holds the tags joined by "^". Splitting an empty string would still give one empty tag,
    // hence the check.
    if (!keys.isEmpty())
        for (const QString& tag : keys.split(u'^')) {
            // The code is percent-encoded to fit an anchor; mouseDownClick decodes it before
            // looking the stock up.
            const QString href = QString::fromLatin1(QUrl::toPercentEncoding(QVNotesModel::codeOfTag(tag)));
            QTextCharFormat link = plain;
            link.setForeground(notesSkin("kTheme_t_link"));
            link.setAnchor(true);
            link.setAnchorHref(href);
            for (qsizetype at : CommonTools::getRangeStr(text, tag)) {
                QTextCursor c(m_text->document());
                c.setPosition(int(at));
                c.setPosition(int(at + tag.size()), QTextCursor::KeepAnchor);
                c.setCharFormat(link);
            }
        }
    m_styling = false;
}

void QVInvestmentNotesVC::mouseDownClick(QVTextViewCursor*, QMouseEvent* event)
{
    // A press hides the hint even over an empty note. textDidChange shows it again when an edit
    // leaves the text empty.
    m_textTips->hide();
    const QString href = m_text->anchorAt(event->position().toPoint());
    if (!href.isEmpty())
        clickedOnLink(QUrl::fromPercentEncoding(href.toLatin1()));
}

void QVInvestmentNotesVC::clickedOnLink(const QString& code)
{
    if (code.isEmpty())
        return;
    const QVDataCenter::StockPtr stock = QVDataCenter::shareInstance().getStockWithStockCode(code);
    if (stock && clickNotesBlock)
        clickNotesBlock(stock);
}

// ---- Stock pop-up ----

void QVInvestmentNotesVC::openStockPop(const std::optional<QVStockModel::ModelList>& results, bool reversed)
{
    // No answer and an empty answer are treated alike. Closing also ends the search, so further
    // characters do not search until a new trigger is typed.
    if (!results || results->isEmpty()) {
        closeStockPop();
        return;
    }
    // The window and its result list are made at the first search and reused afterwards; later
    // calls only refill and move them.
    if (!m_stockPop) {
        m_stockPop = std::make_unique<QVPopWindow>(QRect(0, 0, kStockPopWidth, kStockPopHeight));
        m_stockPop->setPopDelegate(this);
        m_resultVc = QVStockSearchResultVc::stockSearchResultVcWithNeedShowMarketType(true);
        m_resultVc->setDelegate(this);
        m_resultVc->setGeometry(0, 0, kStockPopWidth, kStockPopHeight);
        m_stockPop->setContentView(m_resultVc.get());
    }
    QVStockModel::ModelList list = *results;
    // Reversing puts the first result at the bottom, nearest the insertion point, and that row is
    // the one selected: with 5 results it is row 4. The caller's list is not touched, as a copy is
    // reversed.
    if (reversed)
        std::reverse(list.begin(), list.end());
    m_resultVc->reloadTableViewWithData(list);
    if (reversed)
        m_resultVc->selectTableWithRow(list.size() - 1);
    // Just above the insertion point, so that the list's last row sits next to it.
    const QRect caret = m_text->cursorRect();
    const QPoint bottomLeft = m_text->viewport()->mapToGlobal(caret.bottomLeft());
    // The window's bottom edge lands 14 pixels above the bottom of the caret: with the caret's
    // bottom at 600 it is at 586.
    m_stockPop->setFrameTopLeftPoint(QPoint(bottomLeft.x(), bottomLeft.y() - 14 - kStockPopHeight));
    if (!m_stockPop->isOpen())
        m_stockPop->popUpWindow(); // the text keeps the keyboard
}

void QVInvestmentNotesVC::closeStockPop()
{
    if (m_stockPop && m_stockPop->isOpen())
        m_stockPop->popDownWindow();
    // Reset here as well as in the window's closing callback, because a search can end without a
    // window ever having been opened.
    m_searching = false;
    m_startLocation = 0;
}

void QVInvestmentNotesVC::qvPopWindowWillClosed(QVPopWindow* window)
{
    if (window == m_stockPop.get()) {
        m_startLocation = 0;
        m_searching = false;
    }
}

void QVInvestmentNotesVC::typedSearch(int cursor)
{
    // The query: from after the trigger up to the end of what was just typed.
    const QString query = editorText().mid(m_startLocation + 1, qMax(0, cursor - m_startLocation - 1));
    QPointer<QVInvestmentNotesVC> self(this);
    // One search per typed character; answers are applied as they come back.
    SearchDataHandle::searchStockAsync(query, -1, {}, false, std::nullopt, this,
                                       [self](std::optional<QVStockModel::ModelList> found) {
                                           // The answer can come after the screen is gone or the
                                           // search has ended. The weak pointer covers the first
                                           // case; the flag keeps a late answer from opening the
                                           // pop-up again.
                                           if (!self || !self->m_searching)
                                               return;
                                           self->openStockPop(found, true);
                                       });
}

void QVInvestmentNotesVC::stockItemChangedWithStockItem(const std::shared_ptr<QVStockModel>& entry)
{
    if (entry)
        insertStock(*entry);
}

// Replaces everything from the trigger to the insertion point with the stock's tag: in "buy $70",
// with the trigger at 4 and the caret at 7, the characters 4 to 7 go. The range must be read
// before closeStockPop, which sets the start back to 0.
void QVInvestmentNotesVC::insertStock(const QVStockModel& stock)
{
    const QString tag = QVNotesModel::tagWith(stock.name(), stock.securityCode());
    const int from = qMin(m_startLocation, int(editorText().size()));
    const int to = qMax(from, insertionPoint());
    // The insertion is guarded so that it is not handled as typing, which would run a search or
    // close the pop-up midway. The steps those slots would do are therefore done by hand below:
    // m_lastText, the hint, the store's text and the colouring.
    m_styling = true;
    QTextCursor c(m_text->document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    c.insertText(tag);
    m_text->setTextCursor(c);
    m_lastText = editorText();
    m_styling = false;
    m_textTips->hide();
    m_store->textDidChange(editorText());
    m_store->setTxtViewStrLength(c.position());
    m_store->addTagToCurrentNote(tag);
    // The note is read again after the tag was added, so that its keys are current when the text
    // is coloured.
    const QVNotesModel* note = m_store->currentNote();
    renderContentColor(note ? note->Keys : QString());
    closeStockPop();
    if (!stock.securityCode().isEmpty())
        QVZHelper::defaultHelper().dataCollectForStockItemForKey(stock.securityCode(), stock.name(),
                                                                 QStringLiteral("search_stat"));
}

// ---- Day ----

void QVInvestmentNotesVC::popCalendarAction()
{
    // A new pop window for each opening; the calendar view is made once and moves into it.
    if (m_calendar)
        m_calendar->setParent(nullptr);
    // The view has to be out of the old window before this, or the window would delete it as its
    // child.
    m_calendarPop.reset();
    if (!m_calendar) {
        m_calendar = std::make_unique<QVCalenderView>();
        m_calendar->setDelegate(this);
        m_calendar->setNeedDesArea(false);
    }
    m_calendarPop = std::make_unique<QVPopWindow>(QRect(0, 0, kCalendarWidth, kCalendarHeight));
    m_calendar->setGeometry(0, 0, kCalendarWidth, kCalendarHeight);
    m_calendarPop->setContentView(m_calendar.get());
    const QPoint origin = m_dateBtn->mapToGlobal(QPoint(0, m_dateBtn->height()));
    m_calendarPop->setFrameTopLeftPoint(QPoint(origin.x() + 220, origin.y() - 120));
    // The calendar opens on the day shown in the field. Text that does not fit the format gives an
    // invalid date, which is handed on as it is.
    const QDate day = QDate::fromString(m_date->text(), QVInvestmentNotesStore::kDateFormat);
    m_calendar->setDate(day);
    m_calendar->setSelectedDate(day);
    m_calendarPop->popUpWindow();
}

void QVInvestmentNotesVC::didSelectDate(const QDate& date, const QString&)
{
    // The window is closed but not destroyed, since this call comes from the calendar view inside
    // it; the next opening replaces it.
    if (m_calendarPop)
        m_calendarPop->popDownWindow();
    // The field is set before the store is told, because the store reads the day through
    // dateFieldText. Slashes become hyphens to keep the one form of day the screen shows.
    m_date->setText(date.toString(QVInvestmentNotesStore::kDateFormat).replace(u'/', u'-'));
    m_store->dayPicked();
}
