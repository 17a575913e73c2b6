/*
 * Runs the page where the user defines display styles for brokers and seats: a form with a live
 * preview on the left, the list of saved styles on the right. m_styles holds the working state.
 * Colour and bold changes go into it at once and come back through applyPreview(), while the text
 * fields are copied in by modelFromForm() just before a save and written back by formFromModel().
 * After a save or a delete, reloadStyleList() rebuilds the cells, whose buttons call back here
 * with their row number. Questions and warnings go through QVBrokerMonitorAlert, whose runner can
 * replace the message box.
 */
#include "quote/broker/QVBrokerMonitorStyleVC.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "ui/common/ThemeLookup.h"
#include "ui/table/QVAlertRowColorTbView.h"
#include "core/theme/QVAppFont.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>

namespace {

const QColor kPageBackground(0xF9, 0xF9, 0xF9);
const QColor kLineColor(0xD8, 0xD8, 0xD8);
const QColor kOddRow(0xFF, 0xFF, 0xFF);
const QColor kEvenRow(0xF9, 0xF9, 0xF9);
const QColor kChosenRow(0xE1, 0xEC, 0xF9);
const QColor kFieldOn(0xFF, 0xFF, 0xFF);
const QColor kFieldOff(0xF9, 0xF9, 0xF9);
constexpr int kFormWidth = 250;

// One runner shared by all alerts, created empty on first use; while it is empty, run() shows a
// real message box.
QVBrokerMonitorAlert::Runner& alertRunner()
{
    static QVBrokerMonitorAlert::Runner runner;
    return runner;
}

QLabel* formLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0x18, 0x18, 0x18));
    l->setPalette(p);
    QFont f = l->font();
    qv::setFontPixels(f, 12);
    l->setFont(f);
    return l;
}

QLineEdit* formField(QWidget* parent, const char* name, int tag)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setProperty("tag", tag);
    QFont f = e->font();
    qv::setFontPixels(f, 12);
    e->setFont(f);
    return e;
}

void setFieldEnabled(QLineEdit* field, bool on)
{
    field->setEnabled(on);
    field->setStyleSheet(QStringLiteral("QLineEdit{background:%1;border:1px solid #D8D8D8;color:#181818;}")
                             .arg((on ? kFieldOn : kFieldOff).name()));
}

} // namespace

// The result is 1000 plus the position of the chosen button in buttons, so with confirm and cancel
// it is 1000 or 1001. An installed runner has to return the same numbers, since callers compare
// against them.
int QVBrokerMonitorAlert::run(QWidget* parent) const
{
    if (alertRunner())
        return alertRunner()(*this);
    QMessageBox box(parent);
    box.setWindowTitle(title);
    const QIcon icon = qv::themeImage(iconName);
    if (!icon.isNull())
        box.setIconPixmap(icon.pixmap(48, 48));
    box.setText(message);
    box.setInformativeText(informativeText);
    // Filled in the order of buttons, so a position in this list is also the position in buttons.
    QList<QAbstractButton*> added;
    for (const QString& b : buttons)
        added << box.addButton(b, QMessageBox::ActionRole);
    box.exec();
    // A clicked button that is not in the list, or none, gives -1. The fallback below then yields
    // 1001 for two buttons, and 1000 for one button or an empty list.
    const qsizetype index = added.indexOf(box.clickedButton());
    // Closing the box without a button counts as the last button (the cancel of a question).
    return 1000 + int(index < 0 ? std::max<qsizetype>(added.size() - 1, 0) : index);
}

void QVBrokerMonitorAlert::setRunner(Runner runner)
{
    alertRunner() = std::move(runner);
}

QVBrokerMonitorStyleVC::QVBrokerMonitorStyleVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("secStyleView"));
    m_borkerBtn = new QRadioButton(this);
    m_borkerBtn->setObjectName(QStringLiteral("borkerBtn"));
    m_setNoBtn = new QRadioButton(this);
    m_setNoBtn->setObjectName(QStringLiteral("setNoBtn"));
    for (QRadioButton* b : {m_borkerBtn, m_setNoBtn}) {
        QFont f = b->font();
        qv::setFontPixels(f, 12);
        b->setFont(f);
        b->setFocusPolicy(Qt::NoFocus);
    }
    // Connected to clicked and not to toggled: selectBrokersOrSeatNoAction() calls setChecked()
    // itself, which emits toggled but not clicked, so the handler does not start itself again.
    connect(m_borkerBtn, &QRadioButton::clicked, this, [this] { selectBrokersOrSeatNoAction(true); });
    connect(m_setNoBtn, &QRadioButton::clicked, this, [this] { selectBrokersOrSeatNoAction(false); });
    m_brokersTxt = formField(this, "brokersTxt", kBrokerNameTag);
    m_firSeatNoTxt = formField(this, "firSeatNoTxt", kFirstSeatTag);
    m_secSeatNoTxt = formField(this, "secSeatNoTxt", kSecondSeatTag);
    // textEdited is emitted for the user's typing but not for setText(), so filling the fields
    // from code runs neither the seat filter nor the clearing of the broker code below.
    for (QLineEdit* seat : {m_firSeatNoTxt, m_secSeatNoTxt})
        connect(seat, &QLineEdit::textEdited, this, [this, seat] { seatTextEdited(seat); });
    // Typing a name over a picked one drops the code it carried (the save finds the code again).
    connect(m_brokersTxt, &QLineEdit::textEdited, this, [this] { m_brokersTxt->setProperty("brokerCode", QString()); });
    m_zhiTit = formLabel(this, "zhiTit");
    m_zhiTit->setAlignment(Qt::AlignCenter);
    m_secStyleTit = formLabel(this, "secStyleTit");
    QFont heading = m_secStyleTit->font();
    heading.setBold(true);
    m_secStyleTit->setFont(heading);
    m_boldTit = formLabel(this, "boldTit");
    m_borderTit = formLabel(this, "borderTit");
    m_basecolorTit = formLabel(this, "basecolorTit");
    m_wordcolorTit = formLabel(this, "wordcolorTit");
    m_fontBoldBtn = new QPushButton(QStringLiteral("B"), this);
    m_fontBoldBtn->setObjectName(QStringLiteral("fontBoldBtn"));
    m_fontBoldBtn->setCheckable(true);
    m_fontBoldBtn->setFocusPolicy(Qt::NoFocus);
    m_fontBoldBtn->setStyleSheet(
        QStringLiteral("QPushButton{background:#FFFFFF;border:1px solid #DADADA;color:#181818;font-size:12px;}"
                       "QPushButton:checked{font-weight:bold;}"));
    // The click has already flipped the checkable button when setInfoStyle() runs; applyPreview()
    // then sets the checked state from needBold, so the button follows the model.
    connect(m_fontBoldBtn, &QPushButton::clicked, this, &QVBrokerMonitorStyleVC::setInfoStyle);
    m_borderBtn = new QVColorWell(this);
    m_borderBtn->setObjectName(QStringLiteral("borderBtn"));
    m_baseOfColorBtn = new QVColorWell(this);
    m_baseOfColorBtn->setObjectName(QStringLiteral("baseOfColorBtn"));
    m_fontColorBtn = new QVColorWell(this);
    m_fontColorBtn->setObjectName(QStringLiteral("fontColorBtn"));
    for (QVColorWell* w : {m_borderBtn, m_baseOfColorBtn, m_fontColorBtn})
        w->setDelegate(this);
    m_previewTit = formLabel(this, "previewTit");
    m_previewBg = new QWidget(this);
    m_previewBg->setObjectName(QStringLiteral("previewBg"));
    m_previewBg->setAutoFillBackground(true);
    QPalette white = m_previewBg->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_previewBg->setPalette(white);
    // A child of the white preview panel, so its geometry in resizeEvent() is relative to that
    // panel and not to the page.
    m_demoLbl = new QLabel(QStringLiteral("0123 Broker"), m_previewBg);
    m_demoLbl->setObjectName(QStringLiteral("demoLbl"));
    m_demoLbl->setAlignment(Qt::AlignCenter);
    m_saveSetBtn = new QPushButton(this);
    m_saveSetBtn->setObjectName(QStringLiteral("saveSetBtn"));
    m_saveSetBtn->setStyleSheet(QStringLiteral(
        "QPushButton{background:#067DFF;border:1px solid #50A4F9;border-radius:3px;color:#FFFFFF;font-size:12px;}"));
    m_resetBtn = new QPushButton(this);
    m_resetBtn->setObjectName(QStringLiteral("resetBtn"));
    m_resetBtn->setStyleSheet(QStringLiteral(
        "QPushButton{background:#FFFFFF;border:1px solid #D8D8D8;border-radius:3px;color:#181818;font-size:12px;}"));
    for (QPushButton* b : {m_saveSetBtn, m_resetBtn})
        b->setFocusPolicy(Qt::NoFocus);
    connect(m_saveSetBtn, &QPushButton::clicked, this, &QVBrokerMonitorStyleVC::saveSetAction);
    connect(m_resetBtn, &QPushButton::clicked, this, &QVBrokerMonitorStyleVC::resetAction);

    m_setobjTit = formLabel(this, "setobjTit");
    m_styleTit = formLabel(this, "styleTit");
    m_secSetTab = new QVAlertRowColorTbView(this);
    m_secSetTab->setObjectName(QStringLiteral("secSetTab"));
    m_setModel = new QStandardItemModel(0, 1, this);
    m_secSetTab->setModel(m_setModel);
    m_secSetTab->horizontalHeader()->hide();
    m_secSetTab->verticalHeader()->hide();
    m_secSetTab->horizontalHeader()->setStretchLastSection(true);
    m_secSetTab->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_secSetTab->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_secSetTab->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_secSetTab->setFrameShape(QFrame::NoFrame);
    m_secSetTab->setShowGrid(false);
    m_secSetTab->setFocusPolicy(Qt::NoFocus);
    m_secSetTab->setSelectionMode(QAbstractItemView::NoSelection);
    m_secSetTab->setDisableGlobalSelectionEffect(true);
    m_secSetTab->setTableBackgroundColor(kEvenRow);
    m_secSetTab->setAlternatingRowColors(true);
    // Rows 0, 2, 4 ... "#F9F9F9", rows 1, 3, 5 ... "#FFFFFF".
    m_secSetTab->setOddRowColor(kOddRow);
    m_secSetTab->setEvenRowColor(kEvenRow);
    // The factory colours a row view when the table asks for one, reading selectSetRow at that
    // moment, so a view made later still shows the chosen row. Views that already exist are
    // recoloured by paintRow().
    m_secSetTab->setRowViewFactory([this](int row) {
        auto view = std::make_unique<QVTableRowView>();
        view->setHoverColor(kEvenRow);
        view->setSelColor(kChosenRow);
        const bool chosen = row == m_styles.selectSetRow;
        view->setDefBgColor(chosen ? kChosenRow : rowColor(row));
        view->setIsChoosed(chosen);
        return view;
    });

    // The warning handler and the broker names are in place before the list is filled.
    // resetAction() comes after all widgets exist, because formFromModel() writes to the fields,
    // the wells and the preview.
    m_styles.onWarning = [this](const QString& key) { popWarningWindow(key); };
    retranslate();
    loadBrokerNames();
    m_styles.load();
    reloadStyleList();
    selectBrokersOrSeatNoAction(true);
    resetAction();
    resize(520, 306);
}

QVBrokerMonitorStyleVC::~QVBrokerMonitorStyleVC() = default;

// Sets the captions at construction and again on a language change. The reset button's caption
// depends on isEditing(), so a change of language in the middle of an edit keeps it as the cancel
// button.
void QVBrokerMonitorStyleVC::retranslate()
{
    const auto colon = [](const char* key) { return QStringLiteral("%1:").arg(QVLocalizedString(key)); };
    m_borkerBtn->setText(colon("券商名称"));
    m_setNoBtn->setText(colon("席位号"));
    m_zhiTit->setText(QVLocalizedString("至"));
    m_secStyleTit->setText(QVLocalizedString("样式设置"));
    m_boldTit->setText(QVLocalizedString("加粗"));
    m_borderTit->setText(QVLocalizedString("边框"));
    m_basecolorTit->setText(QVLocalizedString("底色"));
    m_wordcolorTit->setText(QVLocalizedString("字色"));
    m_previewTit->setText(QVLocalizedString("预览"));
    m_saveSetBtn->setText(QVLocalizedString("保存"));
    m_resetBtn->setText(QVLocalizedString(m_styles.isEditing() ? "取消" : "重置"));
    m_setobjTit->setText(QVLocalizedString("设置对象"));
    m_styleTit->setText(QVLocalizedString("样式"));
}

void QVBrokerMonitorStyleVC::loadBrokerNames()
{
    QVClientConfig& config = QVClientConfig::shareClientConfig();
    m_styles.localizedType = config.localizedType();
    m_styles.brokerNames = config.tradeBrokers().tradeBrokersVo();
    m_styles.greyNames = config.tradeBrokers().preIpoTradeBrokersVo();
}

// Must give the same alternation as the table's odd and even colours set in the constructor, since
// paintRow() uses it to restore a row that is no longer chosen.
QColor QVBrokerMonitorStyleVC::rowColor(int row) const
{
    return row % 2 ? kOddRow : kEvenRow;
}

// Null for a row outside the list, and also for a row whose index carries no cell.
QVBroMonSetCell* QVBrokerMonitorStyleVC::cellAt(int row) const
{
    if (row < 0 || row >= m_setModel->rowCount())
        return nullptr;
    return qobject_cast<QVBroMonSetCell*>(m_secSetTab->indexWidget(m_setModel->index(row, 0)));
}

// Rebuilds every cell instead of patching the list, because a cell's identifier is its row number.
// After row 1 of three is deleted, the old row 2 is row 1 and needs the identifier "1"; a cell
// kept from before would edit or delete the wrong entry.
void QVBrokerMonitorStyleVC::reloadStyleList()
{
    m_styles.load();
    m_setModel->removeRows(0, m_setModel->rowCount());
    m_setModel->setRowCount(int(m_styles.setStyleArr.size()));
    for (int r = 0; r < m_styles.setStyleArr.size(); ++r) {
        auto* cell = new QVBroMonSetCell;
        cell->setIdentifier(QString::number(r));
        cell->setDelegate(this);
        cell->setStyleEntry(m_styles.setStyleArr[r]);
        // The table takes ownership of the cell here, which is why it is created without a parent;
        // it goes away with its row.
        m_secSetTab->setIndexWidget(m_setModel->index(r, 0), cell);
    }
    // Drops a selection that now lies past the end: with row 2 selected and two entries left, it
    // becomes -1, no row. A selection still in range is kept, even if another entry has moved
    // there.
    if (m_styles.selectSetRow >= m_styles.setStyleArr.size())
        m_styles.selectSetRow = -1;
    m_secSetTab->viewport()->update();
}

// Recolours a single row and leaves selectSetRow alone. Rows out of range are ignored, so
// selectRow() may pass the -1 that stands for no selection.
void QVBrokerMonitorStyleVC::paintRow(int row, bool chosen)
{
    if (row < 0 || row >= m_setModel->rowCount())
        return;
    if (QVTableRowView* view = m_secSetTab->rowViewAtRow(row, true)) {
        view->setDefBgColor(chosen ? kChosenRow : rowColor(row));
        view->setIsChoosed(chosen);
    }
}

void QVBrokerMonitorStyleVC::selectRow(int row)
{
    // The old row is restored before selectSetRow is overwritten, as its number is lost
    // afterwards. Choosing the same row again skips this step.
    if (m_styles.selectSetRow != row)
        paintRow(m_styles.selectSetRow, false);
    paintRow(row, true);
    m_styles.selectSetRow = row;
    m_secSetTab->scrollTo(m_setModel->index(row, 0));
    m_secSetTab->viewport()->update();
}

// The code travels as a dynamic property on the name field; if it has not been set yet, the result
// is an empty string.
QString QVBrokerMonitorStyleVC::brokerCodeOfField() const
{
    return m_brokersTxt->property("brokerCode").toString();
}

// Takes over a picked suggestion; an unknown tag changes nothing. The code is stored on whichever
// field the tag names, but brokerCodeOfField() reads it from the name field alone.
void QVBrokerMonitorStyleVC::setFieldFromPick(int tag, const QString& text, const QString& brokerCode)
{
    QLineEdit* field = tag == kBrokerNameTag ? m_brokersTxt
                       : tag == kFirstSeatTag ? m_firSeatNoTxt
                       : tag == kSecondSeatTag ? m_secSeatNoTxt
                                               : nullptr;
    if (!field)
        return;
    field->setText(text); // not an edit: no new search
    field->setProperty("brokerCode", brokerCode);
}

// Keeps the model's mode, both radio buttons and the three fields in step, so a change of mode
// should go through here. The fields of the other mode are disabled but keep their text, and
// switching back shows it again.
void QVBrokerMonitorStyleVC::selectBrokersOrSeatNoAction(bool brokerMode)
{
    m_styles.brokerMode = brokerMode;
    m_borkerBtn->setChecked(brokerMode);
    m_setNoBtn->setChecked(!brokerMode);
    setFieldEnabled(m_brokersTxt, brokerMode);
    setFieldEnabled(m_firSeatNoTxt, !brokerMode);
    setFieldEnabled(m_secSeatNoTxt, !brokerMode);
}

void QVBrokerMonitorStyleVC::seatTextEdited(QLineEdit* field)
{
    const QString filtered = BrokerMonitorStyles::filterSeatText(field->text());
    // The text is written back only if the filter changed it, because setText() moves the cursor
    // to the end and would disturb typing in the middle of a number.
    if (filtered != field->text())
        field->setText(filtered);
}

void QVBrokerMonitorStyleVC::setInfoStyle()
{
    m_styles.needBold = !m_styles.needBold;
    applyPreview();
}

// Stores the well's text, not its QColor, since the text is what the style entry holds. A text
// that colorOfText() rejects stays in the model but is previewed as no colour.
void QVBrokerMonitorStyleVC::colorWellSelectColorCallBack(QVColorWell* well, const QColor&, const QString& hexColorStr)
{
    if (well == m_borderBtn)
        m_styles.borderColorStr = hexColorStr;
    else if (well == m_baseOfColorBtn)
        m_styles.bgColorStr = hexColorStr;
    else if (well == m_fontColorBtn)
        m_styles.txtColorStr = hexColorStr;
    applyPreview();
}

// Brings the bold button, the sample and the three wells in line with m_styles. Code that changes
// a colour or the bold flag in the model has to call this, or the form shows the old style.
void QVBrokerMonitorStyleVC::applyPreview()
{
    m_fontBoldBtn->setChecked(m_styles.needBold);
    // Just a holder for the four values: hasStyle is not set because the texts go straight to
    // colorOfText(), without the hasStyle test that a list cell makes.
    BrokerMonitorStyle preview;
    preview.bold = m_styles.needBold;
    preview.textColor = m_styles.txtColorStr;
    preview.borderColor = m_styles.borderColorStr;
    preview.bgColor = m_styles.bgColorStr;
    QFont f = m_demoLbl->font();
    qv::setFontPixels(f, 12);
    f.setBold(preview.bold);
    m_demoLbl->setFont(f);
    const auto text = QVBroMonSetCell::colorOfText(preview.textColor);
    const auto border = QVBroMonSetCell::colorOfText(preview.borderColor);
    const auto bg = QVBroMonSetCell::colorOfText(preview.bgColor);
    // Uses the same fallbacks as QVBroMonSetCell::setStyleEntry(); change both together, or the
    // preview will differ from the sample in the list.
    m_demoLbl->setStyleSheet(QStringLiteral("QLabel#demoLbl{color:%1;background:%2;border:1px solid %3;}")
                                 .arg(text.value_or(QColor(Qt::black)).name(),
                                      bg ? bg->name() : QStringLiteral("transparent"),
                                      border ? border->name() : QStringLiteral("transparent")));
    // The wells show the colours (the clear colour for none).
    m_borderBtn->setColor(border.value_or(QColor(Qt::transparent)));
    m_baseOfColorBtn->setColor(bg.value_or(QColor(Qt::transparent)));
    m_fontColorBtn->setColor(text.value_or(QColor(Qt::transparent)));
}

// Copies just the text fields. Mode, bold and colours are already in m_styles, because their
// handlers write them when they change.
void QVBrokerMonitorStyleVC::modelFromForm()
{
    m_styles.brokerText = m_brokersTxt->text();
    m_styles.brokerCode = brokerCodeOfField();
    m_styles.firstSeat = m_firSeatNoTxt->text();
    m_styles.secondSeat = m_secSeatNoTxt->text();
}

// The reverse of modelFromForm(), but for the whole form, mode and style included. Filling the
// name with setText() does not trigger the clearing of the broker code, so the code set next to it
// stays.
void QVBrokerMonitorStyleVC::formFromModel()
{
    selectBrokersOrSeatNoAction(m_styles.brokerMode);
    m_brokersTxt->setText(m_styles.brokerText);
    m_brokersTxt->setProperty("brokerCode", m_styles.brokerCode);
    m_firSeatNoTxt->setText(m_styles.firstSeat);
    m_secSeatNoTxt->setText(m_styles.secondSeat);
    m_resetBtn->setText(QVLocalizedString(m_styles.isEditing() ? "取消" : "重置"));
    applyPreview();
}

void QVBrokerMonitorStyleVC::saveSetAction()
{
    modelFromForm();
    if (!m_styles.save())
        return; // the warning was shown; the form keeps its contents and mode
    // The list is rebuilt first, then the form is refilled from the state save() left in the
    // model, including whether an edit is still open.
    reloadStyleList();
    formFromModel();
}

// Serves the button under both of its captions, reset and cancel; formFromModel() then picks the
// caption that fits the model's new state.
void QVBrokerMonitorStyleVC::resetAction()
{
    m_styles.reset();
    formFromModel();
}

// The row is highlighted and scrolled into view before the edit starts. If edit() refuses, the
// highlight stays but the form keeps its contents.
void QVBrokerMonitorStyleVC::modificationSetBtnAction(int row)
{
    selectRow(row);
    if (m_styles.edit(row))
        formFromModel();
}

void QVBrokerMonitorStyleVC::removeSetBtnAction(int row)
{
    if (row < 0 || row >= m_styles.setStyleArr.size())
        return;
    // Marks the entry before the question appears, so the user can see which one it is about; the
    // mark stays if the answer is no.
    selectRow(row);
    QVBrokerMonitorAlert alert;
    alert.title = QVLocalizedString("删除确认");
    alert.message = QVLocalizedString("删除");
    alert.informativeText = QVLocalizedString("您确定要将该设置删除吗?");
    alert.buttons = {QVLocalizedString("确认"), QVLocalizedString("取消")};
    // 1000 is the first button, the confirmation. Any other result leaves the list as it is, so
    // the order of the two buttons above matters.
    if (alert.run(window()) != 1000)
        return;
    if (m_styles.remove(row)) {
        // Cleared before the reload because the number would now mean another entry: with row 1 of
        // three deleted, the next entry moves to row 1 and would be drawn as chosen. The range
        // check in reloadStyleList() would not catch this, as 1 is still below 2.
        m_styles.selectSetRow = -1;
        reloadStyleList();
        formFromModel();
    }
}

// Reached through m_styles.onWarning with a text key, which is translated here. With a single
// button there is nothing to decide, so the result is ignored.
void QVBrokerMonitorStyleVC::popWarningWindow(const QString& warningKey)
{
    QVBrokerMonitorAlert alert;
    alert.title = QVLocalizedString("警告");
    alert.message = QVLocalizedString("警告");
    alert.informativeText = QVLocalizedString(warningKey);
    alert.buttons = {QVLocalizedString("确认")};
    alert.run(window());
}

void QVBrokerMonitorStyleVC::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void QVBrokerMonitorStyleVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kPageBackground);
    // The line between the form and the list, and under the list's column titles.
    p.fillRect(QRect(kFormWidth, 0, 1, height()), kLineColor);
    // Drawn at y = 28, right above the table, which starts at 29; moving the table up would cover
    // the line.
    p.fillRect(QRect(kFormWidth + 1, 28, width() - kFormWidth - 1, 1), kLineColor);
}

// The form has fixed positions inside its 250 pixels: the fields end at 12 + 226 = 238, leaving
// the same margin of 12 as on the left. Only the list part follows the window's size.
void QVBrokerMonitorStyleVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int x = 12;
    m_borkerBtn->setGeometry(x, 12, 88, 22);
    m_brokersTxt->setGeometry(x + 92, 12, 134, 22);
    m_setNoBtn->setGeometry(x, 44, 88, 22);
    m_firSeatNoTxt->setGeometry(x + 92, 44, 56, 22);
    m_zhiTit->setGeometry(x + 148, 44, 22, 22);
    m_secSeatNoTxt->setGeometry(x + 170, 44, 56, 22);
    m_secStyleTit->setGeometry(x, 78, 120, 20);
    m_boldTit->setGeometry(x, 106, 32, 23);
    m_fontBoldBtn->setGeometry(x + 34, 106, 44, 23);
    m_borderTit->setGeometry(x + 118, 106, 32, 23);
    m_borderBtn->setGeometry(x + 152, 106, 44, 23);
    m_basecolorTit->setGeometry(x, 138, 32, 23);
    m_baseOfColorBtn->setGeometry(x + 34, 138, 44, 23);
    m_wordcolorTit->setGeometry(x + 118, 138, 32, 23);
    m_fontColorBtn->setGeometry(x + 152, 138, 44, 23);
    m_previewTit->setGeometry(x, 172, 32, 20);
    m_previewBg->setGeometry(x + 34, 170, 192, 40);
    // Centres the sample in the 192 by 40 panel: (192 - 100) / 2 = 46 and (40 - 20) / 2 = 10.
    m_demoLbl->setGeometry(46, 10, 100, 20);
    m_saveSetBtn->setGeometry(x + 34, 228, 80, 26);
    m_resetBtn->setGeometry(x + 146, 228, 80, 26);
    const int listX = kFormWidth + 1;
    const int listW = width() - listX;
    m_setobjTit->setGeometry(listX + 10, 4, listW / 2 - 10, 22);
    // Half the list width plus 10 is also where a cell puts its sample, so title and samples line
    // up. At a page width of 520 the list is 269 wide and both start at 251 + 134 + 10 = 395,
    // provided the cells fill that width.
    m_styleTit->setGeometry(listX + listW / 2 + 10, 4, listW / 2 - 10, 22);
    m_secSetTab->setGeometry(listX, 29, listW, std::max(0, height() - 29));
}
