/*
 * Edits the smart tracking settings in a window: a tree of sections and conditions with tick boxes
 * on the left, the threshold fields of the chosen condition on the right. The window and its field
 * rows change the shared section, condition and threshold objects in place, with
 * QVTrackingSettingEditing deciding what a click or a typed text does to them. Every stored change
 * ends in trackingSettingSectionViewStatusHaveChanged, which tells the delegate. The tree is only
 * a picture of those objects: after a tick or a new choice it is thrown away and built again, and
 * rows are found by their position in it.
 */
#include "analysis/tracking/QVSmartMarketTrackingSettingWc.h"

#include "analysis/model/tracking/QVTrackingSettingEditing.h"
#include "core/base/QVLocalized.h"
#include "core/theme/QVAppFont.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Each tree item carries its indexes into m_settingConfigs. They are stored because null sections
// and conditions are skipped when the tree is built, so an item's place in the tree need not equal
// its index.
constexpr int kSectionRole = Qt::UserRole + 1;   // section index
constexpr int kConditionRole = Qt::UserRole + 2; // condition index, -1 for a header

QFont smallFont()
{
    QFont f;
    qv::setFontPixels(f, 12);
    return f;
}

// The outline paints its chosen row itself (#E6E6E6, by the row's background): the platform's
// selection look is not drawn, as it would fill an unticked box of that row black.
class SettingOutlineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The option comes in as const, so the selected and focus flags are cleared on a copy.
        QStyleOptionViewItem plain(option);
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, plain, index);
    }
};

const QColor kChosenRowColor(0xE6, 0xE6, 0xE6);
// A threshold's hint while its field holds a value the bound refuses, and the window's note.
const QColor kWarningColor(0xE0, 0x46, 0x2E);

} // namespace

// ---------------------------------------------------------------------------------------------

QVTrackingSettingConditionCellView::QVTrackingSettingConditionCellView(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(4);
    m_leftLabel = new QLabel(this);
    m_field = new QLineEdit(this);
    m_field->setFixedWidth(60);
    m_rightLabel = new QLabel(this);
    for (QWidget* w : {static_cast<QWidget*>(m_leftLabel), static_cast<QWidget*>(m_field),
                       static_cast<QWidget*>(m_rightLabel)})
        w->setFont(smallFont());
    row->addWidget(m_leftLabel);
    row->addWidget(m_field);
    row->addWidget(m_rightLabel);
    row->addStretch();
    setFixedHeight(23);
    // textEdited fires for the user's typing only, not for setText, so the corrections written
    // back into the field do not call this handler again.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& t) { controlTextDidChange(t); });
    // Qt can report the end of editing on Return and again when the focus leaves. m_editing lets
    // the first report through and drops the rest, and it also drops a visit to the field in which
    // nothing was typed.
    connect(m_field, &QLineEdit::editingFinished, this, [this] {
        if (m_editing)
            controlTextDidEndEditing();
    });
}

void QVTrackingSettingConditionCellView::setModel(const std::shared_ptr<QVTrackingConditionModel>& model)
{
    // The row shares the threshold object with the window's configuration, so what is typed here
    // reaches the settings without being copied back. With a null model the edit handlers do
    // nothing.
    m_model = model;
    if (!model)
        return;
    m_rightLabel->setText(model->rightTitle);
    m_leftLabel->setText(QVTrackingSettingEditing::leftTitleOf(*model));
    m_field->setText(QVTrackingSettingEditing::fieldTextOf(*model));
    showBoundHint();
}

void QVTrackingSettingConditionCellView::showBoundHint()
{
    // The hint names the bound ("(数值必须≥10)"): while the field holds a value outside it, which
    // is not taken, the hint says so in the warning colour.
    m_outOfBound = m_model && !QVTrackingSettingEditing::isWithinBound(*m_model, m_field->text());
    // An empty style sheet brings back the label's normal colour once the value is within its
    // bound again.
    m_rightLabel->setStyleSheet(m_outOfBound ? QStringLiteral("color:%1;").arg(kWarningColor.name()) : QString());
}

void QVTrackingSettingConditionCellView::controlTextDidChange(const QString& text)
{
    if (!m_model)
        return;
    // Marks an edit as open, so that leaving the field or the window knows there is something to
    // finish.
    m_editing = true;
    // The empty bound is the signal to hide the note: a remark about an earlier correction is out
    // of date once typing starts again.
    if (boundReplacedCallback)
        boundReplacedCallback({}, {}, false);
    const auto typed = QVTrackingSettingEditing::textDidChange(*m_model, text);
    // Written back only when it differs, since setText moves the cursor to the end and would
    // disturb typing in the middle of a number.
    if (typed.fieldText != m_field->text())
        m_field->setText(typed.fieldText);
    showBoundHint();
    // A text that was not stored changes no setting, so the delegate is not told about it.
    if (typed.stored && settingChangeCallback)
        settingChangeCallback();
}

void QVTrackingSettingConditionCellView::controlTextDidEndEditing()
{
    // Cleared first, so a further end-of-editing signal for the same edit is ignored.
    m_editing = false;
    if (!m_model)
        return;
    // The typed text is kept aside because the field is overwritten next, and the note has to name
    // both values.
    const QString typed = m_field->text();
    const QString kept = QVTrackingSettingEditing::textDidEndEditing(*m_model, typed);
    m_field->setText(kept);
    showBoundHint();
    // Reported only when the text was really replaced: 5 typed and 10 kept calls back with "5",
    // "10" and whether the bound is a maximum.
    if (kept != typed && boundReplacedCallback)
        boundReplacedCallback(typed, kept, m_model->isMaxAbs);
    if (settingChangeCallback)
        settingChangeCallback();
}

void QVTrackingSettingConditionCellView::resignResponse()
{
    // The open edit is finished by hand before the focus moves. The focus change may signal the
    // end of editing again, but m_editing is false by then, so the value is not handled twice.
    if (m_editing)
        controlTextDidEndEditing();
    m_leftLabel->setFocus();
}

// ---------------------------------------------------------------------------------------------

QVSmartMarketTrackingSettingWc::QVSmartMarketTrackingSettingWc(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QVLocalizedString("智能盯盘设置"));
    resize(620, 420);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* body = new QHBoxLayout(this);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_outlineView = new QTreeWidget(this);
    m_outlineView->setHeaderHidden(true);
    m_outlineView->setFixedWidth(200);
    m_outlineView->setRootIsDecorated(false);
    m_outlineView->setFont(smallFont());
    m_outlineView->setStyleSheet(QStringLiteral(
        "QTreeWidget{background:#FFFFFF;border:none;}"
        "QTreeWidget::item{height:24px;color:#333333;}"
        "QTreeWidget::item:hover{border-bottom:1px solid #338EF4;}"
        "QTreeWidget::branch{background:transparent;}"
        "QTreeWidget::branch:selected{background:#E6E6E6;}"));
    // A view does not take ownership of its item delegate, so the tree is made its parent and
    // deletes it.
    m_outlineView->setItemDelegate(new SettingOutlineDelegate(m_outlineView));
    // The window keeps its light look in either skin: the boxes too.
    QPalette boxes = m_outlineView->palette();
    boxes.setColor(QPalette::Base, Qt::white);
    boxes.setColor(QPalette::Window, Qt::white);
    boxes.setColor(QPalette::Text, QColor(0x33, 0x33, 0x33));
    boxes.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    boxes.setColor(QPalette::Highlight, kChosenRowColor);
    boxes.setColor(QPalette::HighlightedText, QColor(0x33, 0x33, 0x33));
    m_outlineView->setPalette(boxes);
    body->addWidget(m_outlineView);
    auto* line = new QWidget(this);
    line->setFixedWidth(1);
    line->setStyleSheet(QStringLiteral("background:#D8D8D8;"));
    body->addWidget(line);

    auto* detail = new QWidget(this);
    // White for the area alone: the threshold rows' labels stand on the rows' own #ECECEC.
    detail->setObjectName(QStringLiteral("detailArea"));
    detail->setStyleSheet(QStringLiteral("#detailArea{background:#FFFFFF;}"));
    auto* detailRows = new QVBoxLayout(detail);
    detailRows->setContentsMargins(12, 12, 12, 12);
    m_conditionTitleLabel = new QLabel(detail);
    m_conditionTitleLabel->setFont(smallFont());
    detailRows->addWidget(m_conditionTitleLabel);
    m_emptyTf = new QLabel(QVLocalizedString("暂无数值设置"), detail);
    m_emptyTf->setFont(smallFont());
    m_emptyTf->setAlignment(Qt::AlignCenter);
    detailRows->addWidget(m_emptyTf);
    m_conditionScrollView = new QScrollArea(detail);
    m_conditionScrollView->setWidgetResizable(true);
    m_conditionScrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_conditionScrollView->setFrameShape(QFrame::NoFrame);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it. Its layout m_conditionRows stays for the window's life; only the rows in it are
    // exchanged.
    m_conditionContent = new QWidget();
    m_conditionContent->setObjectName(QStringLiteral("conditionContent"));
    m_conditionContent->setStyleSheet(QStringLiteral("#conditionContent{background:#ECECEC;border-radius:5px;}"));
    m_conditionRows = new QVBoxLayout(m_conditionContent);
    m_conditionRows->setContentsMargins(0, 6, 0, 6);
    m_conditionRows->setSpacing(0);
    m_conditionScrollView->setWidget(m_conditionContent);
    detailRows->addWidget(m_conditionScrollView, 1);
    // A value the end of editing changed is said, not changed in silence; the settings apply as
    // they are made, so the window is left by closing it.
    auto* bottom = new QHBoxLayout();
    bottom->setContentsMargins(0, 6, 0, 0);
    m_boundNote = new QLabel(detail);
    m_boundNote->setObjectName(QStringLiteral("boundNote"));
    m_boundNote->setFont(smallFont());
    m_boundNote->setWordWrap(true);
    m_boundNote->setStyleSheet(QStringLiteral("color:%1;").arg(kWarningColor.name()));
    m_boundNote->hide();
    bottom->addWidget(m_boundNote, 1);
    m_closeButton = new QPushButton(QVLocalizedString("关闭"), detail);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setFont(smallFont());
    m_closeButton->setStyleSheet(QStringLiteral("QPushButton{color:#333333;background:#ECECEC;border:none;"
                                                "border-radius:3px;padding:4px 16px;}"
                                                "QPushButton:hover{background:#E0E0E0;}"));
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(m_closeButton, 0, Qt::AlignRight | Qt::AlignBottom);
    detailRows->addLayout(bottom);
    body->addWidget(detail, 1);

    // Both handlers rebuild the outline, which must not happen inside the tree's own signal:
    // the row is taken now and handled once the signal has returned.
    connect(m_outlineView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        // Building the tree sets check states, backgrounds and the selection, which emit these
        // same signals; without this flag each rebuild would be taken for a click and cause
        // another one.
        if (m_reloading)
            return;
        // The row number is captured, not the item: a rebuild may delete the item before the
        // queued call runs, while an outdated number at worst finds no item or a different one.
        const int row = rowOf(item);
        QMetaObject::invokeMethod(this, [this, row] { clickCheckBoxAtRow(row); }, Qt::QueuedConnection);
    });
    connect(m_outlineView, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (m_reloading)
            return;
        const auto chosen = m_outlineView->selectedItems();
        // The selection also changes when it is emptied, and then there is no row to show.
        if (chosen.isEmpty())
            return;
        const int row = rowOf(chosen.first());
        QMetaObject::invokeMethod(this, [this, row] { selectRow(row); }, Qt::QueuedConnection);
    });
    // With no condition chosen yet, the detail side shows its "no values" label in place of the
    // scroll area.
    m_conditionScrollView->hide();
}

QVSmartMarketTrackingSettingWc::~QVSmartMarketTrackingSettingWc() = default;

void QVSmartMarketTrackingSettingWc::setSettingConfigs(const QVTrackingSections& configs)
{
    // An empty configuration is ignored and does not count as the first one, so the initial
    // selection waits for one that has sections.
    if (configs.isEmpty())
        return;
    m_settingConfigs = configs;
    fitWidthToConditions();
    reloadOutline();
    if (!m_loaded) {
        // The first configuration selects the first condition (row 0 is its section's header).
        m_loaded = true;
        // selectRow returns early for the row that is already current, so the current row is set
        // to the header's 0 before row 1 is asked for.
        m_currentSelecRow = 0;
        selectRow(1);
    }
}

void QVSmartMarketTrackingSettingWc::fitWidthToConditions()
{
    // Every threshold row, its bound in brackets included ("(数值必须≥10)"), fits the window
    // without a horizontal scroll bar: the window is as wide as the widest row needs.
    const QFontMetrics fm(smallFont());
    int widest = 0;
    // Null sections, conditions and threshold lists count as empty here, so incomplete data only
    // makes for fewer rows to measure.
    for (const auto& section : std::as_const(m_settingConfigs))
        for (const auto& condition : section ? section->sectionArray : QList<std::shared_ptr<QVTrackingModel>>{})
            for (const auto& sub : condition && condition->subList ? *condition->subList
                                                                 : QList<std::shared_ptr<QVTrackingConditionModel>>{}) {
                if (!sub)
                    continue;
                // The sums mirror the cell's layout: margins of 8 on both sides, the left label, a
                // gap of 4, the field of 60, a gap of 4 and the right label. Labels of 40 and 90
                // give 16+40+4+60+4+90 = 214. A fixed comparison has just one label between its
                // margins. Changed margins, spacing or field width in the cell must be changed
                // here too.
                const int row = QVTrackingSettingEditing::isFixedComparison(*sub)
                                    ? 16 + fm.horizontalAdvance(sub->leftTitle)
                                    : 16 + fm.horizontalAdvance(QVTrackingSettingEditing::leftTitleOf(*sub)) + 4 + 60 + 4
                                          + fm.horizontalAdvance(sub->rightTitle);
                widest = std::max(widest, row + 4);
            }
    // The vertical scroll bar's width is always reserved, so its appearance does not cut into the
    // rows.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Tree, dividing line, left margin, widest row, scroll bar and right margin. With a widest row
    // of 218 and a scroll bar of 15 that is 200+1+12+218+15+12 = 458, so a window 620 wide keeps
    // its size.
    const int needed = m_outlineView->width() + 1 + 12 + widest + scrollBar + 12;
    // The minimum width only grows: a later configuration with shorter texts does not lower it.
    setMinimumWidth(std::max(minimumWidth(), needed));
    if (width() < needed)
        resize(needed, height());
}

QTreeWidgetItem* QVSmartMarketTrackingSettingWc::itemAtRow(int row) const
{
    // Rows count headers and conditions together from the top, as the fully expanded tree shows
    // them. With sections of three and two conditions, row 0 is the first header, 1 to 3 its
    // conditions, 4 the second header, 5 and 6 the rest. A negative or too large row gives null.
    int r = 0;
    for (int i = 0; i < m_outlineView->topLevelItemCount(); ++i) {
        QTreeWidgetItem* header = m_outlineView->topLevelItem(i);
        if (r++ == row)
            return header;
        for (int k = 0; k < header->childCount(); ++k)
            if (r++ == row)
                return header->child(k);
    }
    return nullptr;
}

int QVSmartMarketTrackingSettingWc::rowOf(QTreeWidgetItem* item) const
{
    // Must count exactly as itemAtRow does, since a row found here is turned back into an item
    // there. An item that is not in the tree gives -1, for which itemAtRow returns null.
    int r = 0;
    for (int i = 0; i < m_outlineView->topLevelItemCount(); ++i) {
        QTreeWidgetItem* header = m_outlineView->topLevelItem(i);
        if (header == item)
            return r;
        ++r;
        for (int k = 0; k < header->childCount(); ++k, ++r)
            if (header->child(k) == item)
                return r;
    }
    return -1;
}

void QVSmartMarketTrackingSettingWc::reloadOutline()
{
    // Held until the tree is complete, as clearing and filling it emits signals that the two
    // handlers must not take for clicks.
    m_reloading = true;
    m_outlineView->clear();
    for (int s = 0; s < m_settingConfigs.size(); ++s) {
        const auto& section = m_settingConfigs.at(s);
        if (!section)
            continue;
        auto* header = new QTreeWidgetItem(m_outlineView, {section->sectionName});
        header->setData(0, kSectionRole, s);
        header->setData(0, kConditionRole, -1);
        // A header can be ticked but not selected, so clicking on it does not change the condition
        // shown on the right.
        header->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        const auto box = QVTrackingSettingEditing::headerBox(*section);
        // A header is drawn as ticked or partly ticked; any state other than Ticked becomes the
        // partial mark.
        header->setCheckState(0, box == QVTrackingSettingEditing::Box::Ticked ? Qt::Checked : Qt::PartiallyChecked);
        for (int c = 0; c < section->sectionArray.size(); ++c) {
            const auto& cond = section->sectionArray.at(c);
            if (!cond)
                continue;
            auto* item = new QTreeWidgetItem(header, {cond->name});
            item->setData(0, kSectionRole, s);
            item->setData(0, kConditionRole, c);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(0, cond->isSelect ? Qt::Checked : Qt::Unchecked);
        }
    }
    m_outlineView->expandAll();
    // The new items know nothing of the earlier choice, so it is restored by row number. The row's
    // grey comes from this background, because the item delegate leaves out the platform's
    // selection look.
    if (QTreeWidgetItem* selected = itemAtRow(m_currentSelecRow); selected && m_currentSelecRow >= 1) {
        selected->setSelected(true);
        selected->setBackground(0, kChosenRowColor);
    }
    m_reloading = false;
}

void QVSmartMarketTrackingSettingWc::selectRow(int row)
{
    QTreeWidgetItem* item = itemAtRow(row);
    // Headers are refused twice over, as row 0 and by their condition index of -1, which also
    // covers the headers further down.
    if (!item || row < 1 || item->data(0, kConditionRole).toInt() < 0)
        return;
    if (row == m_currentSelecRow)
        return;
    // The outline's items are made anew by the reload: what the row stands for is read first.
    const int s = item->data(0, kSectionRole).toInt();
    const int c = item->data(0, kConditionRole).toInt();
    m_currentSelecRow = row;
    reloadOutline();
    // value() gives a null section for an index out of range, where at() would assert.
    const auto& section = m_settingConfigs.value(s);
    if (section && c >= 0 && c < section->sectionArray.size())
        handleBottomViewWithModel(section->sectionArray.at(c));
}

void QVSmartMarketTrackingSettingWc::clickCheckBoxAtRow(int row)
{
    QTreeWidgetItem* item = itemAtRow(row);
    if (!item)
        return;
    // The section is looked up through the stored index, before the rebuild deletes the item.
    const auto& section = m_settingConfigs.value(item->data(0, kSectionRole).toInt());
    if (!section)
        return;
    const int c = item->data(0, kConditionRole).toInt();
    // The index -1 marks a header, whose click is applied to the whole section; any other index is
    // one condition, which is handled together with the full configuration.
    if (c < 0)
        QVTrackingSettingEditing::clickHeader(*section);
    else if (c < section->sectionArray.size() && section->sectionArray.at(c))
        QVTrackingSettingEditing::clickCondition(m_settingConfigs, *section->sectionArray.at(c));
    // Qt has already flipped the clicked box by itself. The rebuild draws all boxes from the
    // settings again, so the tree shows what the click really led to, in other rows as well.
    reloadOutline();
    trackingSettingSectionViewStatusHaveChanged();
}

void QVSmartMarketTrackingSettingWc::handleBottomViewWithModel(const std::shared_ptr<QVTrackingModel>& condition)
{
    m_conditionModel = condition;
    m_boundNote->hide();
    // The cells go through deleteLater, so one that is still handling an event is not destroyed
    // under it. The loop below meets the same cells in the layout again, and a second deleteLater
    // on an object does no harm.
    for (const auto& cell : m_cells)
        if (cell)
            cell->deleteLater();
    m_cells.clear();
    // takeAt hands over the layout item but not its widget, so both are disposed of here. The
    // stretch at the end is an item without a widget.
    while (QLayoutItem* item = m_conditionRows->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    // A condition without thresholds shows the label in place of the scroll area, but its name
    // still appears as the title.
    const bool has = condition && condition->subList && !condition->subList->isEmpty();
    m_conditionScrollView->setVisible(has);
    m_emptyTf->setVisible(!has);
    m_conditionTitleLabel->setText(condition ? condition->name : QString());
    if (!has)
        return;
    // The callbacks are stored in the cells, so they hold a guarded pointer that turns null when
    // the window is destroyed.
    QPointer<QVSmartMarketTrackingSettingWc> self(this);
    for (const auto& sub : *condition->subList) {
        if (!sub)
            continue;
        // A fixed comparison has nothing to type, so it becomes a plain label with the cell's
        // height, font and side margins, and it stays out of m_cells.
        if (QVTrackingSettingEditing::isFixedComparison(*sub)) {
            auto* plain = new QLabel(sub->leftTitle, m_conditionContent);
            plain->setObjectName(QStringLiteral("NormalCell"));
            plain->setFont(smallFont());
            plain->setFixedHeight(23);
            plain->setContentsMargins(8, 0, 8, 0);
            m_conditionRows->addWidget(plain);
            continue;
        }
        auto* cell = new QVTrackingSettingConditionCellView(m_conditionContent);
        cell->setModel(sub);
        cell->settingChangeCallback = [self] {
            if (self)
                self->trackingSettingSectionViewStatusHaveChanged();
        };
        cell->boundReplacedCallback = [self](const QString& typed, const QString& bound, bool maximum) {
            if (!self)
                return;
            // An empty bound comes from a cell in which typing has started and means that the note
            // is to be hidden.
            if (bound.isEmpty()) {
                self->m_boundNote->hide();
                return;
            }
            // An emptied field has no text to quote, so the note names it with a word for an empty
            // value.
            const QString shown = typed.trimmed().isEmpty() ? QVLocalizedString("空值") : typed.trimmed();
            // Both arguments are filled in by one call, so a "%2" inside the typed text is not
            // taken for a placeholder. Typing 5 where 10 is the minimum reads "5小于最小值10，已改为10".
            self->m_boundNote->setText(
                (maximum ? QVLocalizedString("%1大于最大值%2，已改为%2") : QVLocalizedString("%1小于最小值%2，已改为%2"))
                    .arg(shown, bound));
            self->m_boundNote->show();
        };
        m_conditionRows->addWidget(cell);
        m_cells.append(cell);
    }
    // The stretch takes the spare height, so a few rows stay together at the top.
    m_conditionRows->addStretch();
}

QList<QLabel*> QVSmartMarketTrackingSettingWc::plainConditionRows() const
{
    QList<QLabel*> out;
    // Only direct labels of the layout are found: the labels inside a threshold cell belong to the
    // cell, and the stretch has a null widget, which qobject_cast passes on as null.
    for (int i = 0; i < m_conditionRows->count(); ++i)
        if (auto* label = qobject_cast<QLabel*>(m_conditionRows->itemAt(i)->widget()))
            out.append(label);
    return out;
}

void QVSmartMarketTrackingSettingWc::trackingSettingSectionViewStatusHaveChanged()
{
    if (m_delegate)
        m_delegate->settingStatusHaveChangedWithSettingWc(this);
}

void QVSmartMarketTrackingSettingWc::windowDidResignKey()
{
    if (!m_conditionModel || !m_conditionModel->subList || m_conditionModel->subList->isEmpty())
        return;
    // Leaving the window finishes an open edit, so a half-typed value is brought to its final form
    // and reported without Return being pressed.
    for (const auto& cell : m_cells)
        if (cell)
            cell->resignResponse();
}

void QVSmartMarketTrackingSettingWc::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends this event both when the window becomes active and when it stops being so; only the
    // second finishes the edits.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        windowDidResignKey();
}
