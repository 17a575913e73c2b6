/*
 * Fills a page of rows from a private copy of an indicator's model and writes each edit back
 * through it. Construction copies the model, builds the rows from the row table and then loads
 * their values. Each editable control carries a tag of a base code plus its row index, and the
 * handlers subtract the base to find the row. A handler changes the working copy with setRowValue
 * and then calls saveTechIndexInfo, which updates the store, posts the notification and runs the
 * sync block, in that order. Period edits take two steps, while typing and at the end of editing,
 * and m_lblEditing remembers the field in between so that hiding the page can still commit it.
 */
#include "indicator/settings/QVTechConfigView.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "indicator/model/QVTechConfigRows.h"
#include "models/indicator/QVTechIndexBaseModel.h"
#include "models/indicator/QVTechPreferenceStore.h"
#include "indicator/settings/QVTechConfigUnitView.h"
#include "ui/controls/QVScroller.h"
#include "ui/pickers/QVColorWell.h"

#include <QCheckBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <limits>

Q_LOGGING_CATEGORY(lcTechConfig, "qv.indicator.config")

namespace {

const QString kParamNam = QStringLiteral("paramNam");
const QString kPeriodState = QStringLiteral("periodState");
const QString kLineNam = QStringLiteral("lineNam");
const QString kColorState = QStringLiteral("colorState");
constexpr int kTitleHeight = 20;

// An empty or missing key gives an empty text without a lookup; setupUI relies on this to
// recognise a row without a line name.
QString localisedOrEmpty(const QVariant& key)
{
    const QString k = key.toString();
    return k.isEmpty() ? QString() : QVLocalizedString(k);
}

} // namespace

// ---- Notification ----

void QVTechConfigView::postChangeTechPerfer(qint64 type)
{
    // The type travels as a qlonglong under "object", the same key changedTechType reads.
    QVNotificationCenter::defaultCenter().postNotification(kChangeTechPerferNotification, nullptr,
                                                           {{QStringLiteral("object"), qlonglong(type)}});
}

qint64 QVTechConfigView::changedTechType(const QVNotification& notification)
{
    bool ok = false;
    // The ok flag is needed because 0 is itself a listed type: a missing or unreadable entry also
    // converts to 0 and must become -1 instead.
    const qint64 type = notification.userInfo.value(QStringLiteral("object")).toLongLong(&ok);
    return ok ? type : -1;
}

// ---- Creation ----

QString QVTechConfigView::techIdxKey(qint64 type)
{
    static const QList<qint64> codes{1000, 0,  8,  1,  2,  3,  1002, 16, 1003, 1005, 17, 18, 15, 4, 5,
                                     6,    9,  1001, 10, 11, 12, 13, 14, 19, 7,  20, 21, 1004, 9000};
    // The list acts as a filter: a code outside it gives an empty key, whatever KLineCommon would
    // return for it.
    return codes.contains(type) ? KLineCommon::techIdxTipsWithType(type) : QString();
}

std::unique_ptr<QVTechConfigView> QVTechConfigView::techConfigView(qint64 type)
{
    // The constructor is private, so std::make_unique could not call it. The page starts without a
    // parent and belongs to the returned pointer.
    return std::unique_ptr<QVTechConfigView>(new QVTechConfigView(type));
}

QVTechConfigView::QVTechConfigView(qint64 type) : m_techType(type)
{
    const QString key = techIdxKey(type);
    // Edits go to a copy, so the store's model stays untouched until saveTechIndexInfo hands over
    // a new one. Without a stored model m_saveModel stays null.
    if (auto model = QVTechPreferenceStore::shareStore().getTechPerferenceInfoByModelKey(key))
        m_saveModel = model->copy();
    // The name is needed for the colour wells' tool tips; a model without one takes the type's
    // localised name.
    if (m_saveModel && m_saveModel->indexName().isEmpty())
        m_saveModel->setIndexName(KLineCommon::techIdxLocalizedTipsWithType(type));

    // View loading: column titles, the scrolling content, the rows and their values.
    m_scrollView = new QScrollArea(this);
    m_scrollView->setFrameShape(QFrame::NoFrame);
    // The content takes the viewport's width and at least the rows' height.
    m_scrollView->setWidgetResizable(true);
    m_scrollView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The kit's scrollers, their knobs alone on the page's background.
    for (Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
        // The scroll area takes ownership of each bar set on it and deletes the one it replaces.
        auto* scroller = new QVScroller(o);
        scroller->setSlotColor(Qt::transparent);
        if (o == Qt::Vertical)
            m_scrollView->setVerticalScrollBar(scroller);
        else
            m_scrollView->setHorizontalScrollBar(scroller);
    }
    // Created without a parent because setWidget makes the scroll area its owner.
    m_contentView = new QWidget;
    m_contentView->setObjectName(QStringLiteral("techConfigContent"));
    m_scrollView->setWidget(m_contentView);
    m_lblParTitle = labelWithTitle(QVLocalizedString("参数名称"),
                                   QRect(QVTechConfigUnitView::kNameX, 0, 120, kTitleHeight), m_contentView);
    m_lblParValue = labelWithTitle(QVLocalizedString("参数值"),
                                   QRect(QVTechConfigUnitView::kPeriodX, 0, 90, kTitleHeight), m_contentView);
    m_lblParLine = labelWithTitle(QVLocalizedString("指标线"),
                                  QRect(QVTechConfigUnitView::kLineX, 0, 90, kTitleHeight), m_contentView);
    m_lblParColor = labelWithTitle(QVLocalizedString("颜色"),
                                   QRect(QVTechConfigUnitView::kColorX, 0, 90, kTitleHeight), m_contentView);
    // The order matters: setupUI measures from the title label and creates the rows, and
    // refreshUIValue then fills those rows from the model copied above.
    setupUI();
    refreshUIValue();
    resize(460, 300);
}

QVTechConfigView::~QVTechConfigView() = default;

bool QVTechConfigView::isMainTechIdx() const
{
    return KLineCommon::isMainIndexTypes(m_techType);
}

QLabel* QVTechConfigView::labelWithTitle(const QString& title, const QRect& frame, QWidget* superView)
{
    auto* label = new QLabel(title, superView);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setGeometry(frame);
    return label;
}

QVTechConfigUnitView* QVTechConfigView::unitViewForIdx(int index) const
{
    // This is also the handlers' guard against wrong tags: a control without a tag reads as 0, and
    // 0 minus a base code is negative, so no row is found.
    return index >= 0 && index < m_arrUnitView.size() ? m_arrUnitView.at(index) : nullptr;
}

QVariant QVTechConfigView::rowValue(const QString& key, int row) const
{
    return QVTechConfigRows::valueFromSaveModel(m_techType, m_saveModel.get(), key, row);
}

void QVTechConfigView::setRowValue(const QVariant& value, const QString& key, int row)
{
    // Changes the working copy only; nothing outside the page sees the value until
    // saveTechIndexInfo runs.
    QVTechConfigRows::setValueToSaveModel(m_techType, m_saveModel.get(), value, key, row);
}

// ---- Rows ----

void QVTechConfigView::setupUI()
{
    // A type without a row table gets an empty list, and so a page with titles but no rows.
    const QVariantList rows = QVTechConfigRows::_arrUIParam(m_techType).value_or(QVariantList{});
    const QString placeholder = QVLocalizedString("暂无数据");
    // Rows hang below the titles, 10 points apart.
    int y = m_lblParTitle->geometry().bottom() + 1 + 10;
    // The title's bottom() is 19 (top 0, height 20, inclusive edge), so the first row starts at 19
    // + 1 + 10 = 30 and the next ones at 62 and 94.
    for (int i = 0; i < rows.size(); ++i) {
        const QVariantMap row = rows.at(i).toMap();
        const QString name = localisedOrEmpty(row.value(kParamNam));
        const QString line = localisedOrEmpty(row.value(kLineNam));
        QVTechConfigUnitView* unit = QVTechConfigUnitView::techConfigUnit(m_techType == 1005, m_contentView);
        // The row's blocks hold the page through a guarded pointer, so a call after the page is
        // gone does nothing.
        QPointer<QVTechConfigView> self(this);
        // A row without a name key (BOLL's third line, the chips row) leaves its name column
        // empty; the placeholder stands only in the value and colour columns.
        if (m_techType == 1005) {
            unit->btnCheckTechName()->setText(name);
            unit->btnCheckTechName()->setProperty("tag", qlonglong(kTagNameCheck + i));
            unit->setCheckTechNameBlock([self](QWidget* c) {
                if (self)
                    self->btnCheckTechNameAction(c);
            });
        } else {
            unit->lblTechName()->setText(name);
        }
        unit->setGeometry(0, y, kRowWidth, kRowHeight);

        // Period field.
        QLineEdit* field = unit->txtPeriod();
        // The key has three cases: true shows an editable field, false hides the field and leaves
        // the column blank, and a missing key hides it and puts the placeholder there. The colour
        // column follows the same scheme.
        field->setVisible(row.value(kPeriodState).toBool());
        if (row.contains(kPeriodState)) {
            field->setProperty("tag", qlonglong(kTagText + i));
            if (row.value(kPeriodState).toBool()) {
                // textEdited reports typing but not setText, so the handlers and refreshUIValue
                // can rewrite the field without calling themselves again.
                connect(field, &QLineEdit::textEdited, this, [this, field] { controlTextDidChange(field); });
                connect(field, &QLineEdit::editingFinished, this, [this, field] { controlTextDidEndEditing(field); });
            }
        } else {
            labelWithTitle(placeholder, QRect(QVTechConfigUnitView::kPeriodX - 2, 0, 90, kRowHeight), unit)
                ->setObjectName(QStringLiteral("periodPlaceholder"));
        }

        // Colour well.
        QVColorWell* well = unit->btnColor();
        well->setVisible(row.value(kColorState).toBool());
        if (row.contains(kColorState)) {
            well->setProperty("tag", qlonglong(kTagColor + i));
            if (row.value(kColorState).toBool())
                unit->setSelColorBlock([self](QWidget* c) {
                    if (self)
                        self->configColorAction(c);
                });
        } else {
            labelWithTitle(placeholder, QRect(QVTechConfigUnitView::kColorX - 24, 0, 90, kRowHeight), unit)
                ->setObjectName(QStringLiteral("colorPlaceholder"));
        }

        // Line check box.
        QCheckBox* lineBox = unit->btnCheckTech();
        // Here the line name decides, not a state key: a row without one has no check box and gets
        // no placeholder.
        lineBox->setVisible(!line.isEmpty());
        if (!line.isEmpty()) {
            lineBox->setText(line);
            lineBox->setProperty("tag", qlonglong(kTagLine + i));
            unit->setCheckLineBlock([self](QWidget* c) {
                if (self)
                    self->checkLineAction(c);
            });
        }
        unit->show();
        m_arrUnitView.append(unit);
        // The pitch of 32 less the row height of 22 leaves the gap of 10 between rows.
        y += kRowPitch;
    }
}

// Loads each visible control from the working model. An invalid value is logged and ends the work
// on that row, so its remaining controls keep what they showed; the loop goes on with the next
// row. The order is name check box, period, line, colour.
void QVTechConfigView::refreshUIValue()
{
    for (int i = 0; i < m_arrUnitView.size(); ++i) {
        QVTechConfigUnitView* unit = m_arrUnitView.at(i);
        const auto broken = [] { qCWarning(lcTechConfig) << "指标confi数据异常.."; };
        if (m_techType == 1005) {
            const QVariant v = rowValue(QVTechConfigRows::kParNamValue, i);
            if (!v.isValid()) {
                broken();
                continue;
            }
            unit->btnCheckTechName()->setChecked(v.toBool());
        }
        // isHidden tells whether the control itself was hidden by setupUI. isVisible would be
        // false here during construction, since the page is not on screen yet, and nothing would
        // be filled.
        if (!unit->txtPeriod()->isHidden()) {
            const QVariant v = rowValue(QVTechConfigRows::kPeriodValue, i);
            if (!v.isValid()) {
                broken();
                continue;
            }
            unit->txtPeriod()->setText(QString::number(v.toLongLong()));
        }
        if (!unit->btnCheckTech()->isHidden()) {
            const QVariant v = rowValue(QVTechConfigRows::kLineState, i);
            if (!v.isValid()) {
                broken();
                continue;
            }
            unit->btnCheckTech()->setChecked(v.toBool());
        }
        if (!unit->btnColor()->isHidden()) {
            const QVariant v = rowValue(QVTechConfigRows::kColorValue, i);
            // Being convertible is not enough: a text converts to QColor too, but gives an invalid
            // colour when it names none.
            if (!v.canConvert<QColor>() || !v.value<QColor>().isValid()) {
                broken();
                continue;
            }
            unit->btnColor()->setColor(v.value<QColor>());
            if (m_saveModel)
                unit->btnColor()->setToolTip(QStringLiteral("%1 - %2").arg(m_saveModel->indexName(),
                                                                            unit->btnCheckTech()->text()));
        }
    }
}

// ---- Period fields ----

bool QVTechConfigView::inputShouldNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

namespace {

// The whole number of a digits-only text; a run of digits too long for 64 bits reads as the
// largest value (the bounds then bring it down).
qint64 periodOfDigits(const QString& text)
{
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    // For example, twenty nines do not fit 64 bits and read as 9223372036854775807, which a row
    // maximum of 500 turns into 500.
    return ok ? v : std::numeric_limits<qint64>::max();
}

} // namespace

// Handles each keystroke. With bounds of 2 and 500, typing "1" is raised to 2, the minimum, and
// stores nothing; "12" stores 12; "999" stores 500 while the field goes on showing 999 until
// editing ends.
void QVTechConfigView::controlTextDidChange(QLineEdit* field)
{
    if (!field)
        return;
    const int i = int(field->property("tag").toLongLong() - kTagText);
    // Remembered before any early return, so that hideEvent knows which field still awaits its
    // final commit.
    m_lblEditing = field;
    if (!unitViewForIdx(i))
        return;
    const QVariant max = rowValue(QVTechConfigRows::kMaxPeriod, i);
    const QVariant min = rowValue(QVTechConfigRows::kMinPeriod, i);
    if (!max.isValid() || !min.isValid())
        return;
    const QString text = field->text();
    // An emptied field fails this test as well, so the model keeps the last stored period while
    // the user clears the text to type a new one.
    if (!inputShouldNumber(text)) {
        // Letters, signs, points, blanks and pasted text never reach the model.
        field->setText(QString());
        return;
    }
    // The maximum is applied first and the minimum last, so the minimum wins should the two ever
    // conflict.
    const qint64 c = std::max(std::min(periodOfDigits(text), max.toLongLong()), min.toLongLong());
    // At or below the minimum the user may still be typing the first digits of a larger value:
    // the end of editing stores the minimum. Above it the limited value is stored at once, so
    // that no value outside the row's bounds ever reaches the charts.
    if (c != min.toLongLong()) {
        setRowValue(qlonglong(c), QVTechConfigRows::kPeriodValue, i);
        saveTechIndexInfo();
    }
}

void QVTechConfigView::controlTextDidEndEditing(QLineEdit* field)
{
    txtFieldDidEndEditing(field);
}

// Makes the field and the model agree at the end of editing: the limited value is written back to
// the field and also stored, including the minimum that controlTextDidChange holds back. Reached
// from editingFinished and from hideEvent.
void QVTechConfigView::txtFieldDidEndEditing(QLineEdit* field)
{
    if (!field)
        return;
    const int i = int(field->property("tag").toLongLong() - kTagText);
    // Cleared first, so that a later hide does not commit the same field again.
    m_lblEditing = nullptr;
    if (!unitViewForIdx(i))
        return;
    const QVariant max = rowValue(QVTechConfigRows::kMaxPeriod, i);
    const QVariant min = rowValue(QVTechConfigRows::kMinPeriod, i);
    if (!max.isValid() || !min.isValid())
        return;
    const QString text = field->text();
    // Empty or non-digit text counts as 0 and goes through the same limits: with bounds of 2 and
    // 500 it ends as 2.
    const qint64 v = inputShouldNumber(text) ? periodOfDigits(text) : 0;
    const qint64 c = std::max(std::min(v, max.toLongLong()), min.toLongLong());
    field->setText(QString::number(c));
    setRowValue(qlonglong(c), QVTechConfigRows::kPeriodValue, i);
    saveTechIndexInfo();
}

// ---- Check boxes and colours ----

void QVTechConfigView::checkLineAction(QWidget* control)
{
    auto* box = qobject_cast<QCheckBox*>(control);
    if (!box)
        return;
    const int i = int(box->property("tag").toLongLong() - kTagLine);
    if (!unitViewForIdx(i))
        return;
    // The click has already toggled the box by now, so isChecked is the new state.
    setRowValue(box->isChecked(), QVTechConfigRows::kLineState, i);
    saveTechIndexInfo();
}

void QVTechConfigView::btnCheckTechNameAction(QWidget* control)
{
    auto* box = qobject_cast<QCheckBox*>(control);
    if (!box)
        return;
    // These tags are set only on the rows of type 1005, the one type whose name is a check box.
    const int i = int(box->property("tag").toLongLong() - kTagNameCheck);
    if (!unitViewForIdx(i))
        return;
    setRowValue(box->isChecked(), QVTechConfigRows::kParNamValue, i);
    saveTechIndexInfo();
}

void QVTechConfigView::configColorAction(QWidget* control)
{
    // The well belongs to one row of this page: its pick changes that row and nothing else.
    auto* well = qobject_cast<QVColorWell*>(control);
    if (!well)
        return;
    const int i = int(well->property("tag").toLongLong() - kTagColor);
    // An invalid colour is dropped here, as refreshUIValue would treat it as broken data on the
    // next load.
    if (!unitViewForIdx(i) || !well->color().isValid())
        return;
    setRowValue(well->color(), QVTechConfigRows::kColorValue, i);
    saveTechIndexInfo();
}

// ---- Save and reload ----

void QVTechConfigView::saveTechIndexInfo()
{
    const QString key = KLineCommon::techIdxTipsWithType(m_techType);
    // The store gets its own copy: the page keeps editing its working model.
    if (m_saveModel)
        QVTechPreferenceStore::shareStore().setTechInfoDictObject(m_saveModel->copy(), key);
    // Posted after the store is updated, so that an observer reading the store in response finds
    // the new parameters. The sync block comes last and receives only the type.
    postChangeTechPerfer(m_techType);
    if (m_syncPrefToNetWorkBlock)
        m_syncPrefToNetWorkBlock(m_techType);
}

// Writes nothing: it reads the store again, so a caller wanting other values on the page must put
// them into the store first.
void QVTechConfigView::resetTechIndexConfig()
{
    reloadTechIdxView();
}

void QVTechConfigView::reloadTechIdxView()
{
    reloadLocalTechIdxData();
}

void QVTechConfigView::reloadLocalTechIdxData()
{
    const auto model = QVTechPreferenceStore::shareStore().getTechPerferenceInfoByModelKey(techIdxKey(m_techType));
    // A fresh copy replaces the working model, dropping any change not yet committed. The rows
    // themselves stay, since they depend on the type and not on the values.
    m_saveModel = model ? model->copy() : nullptr;
    if (m_saveModel && m_saveModel->indexName().isEmpty())
        m_saveModel->setIndexName(KLineCommon::techIdxLocalizedTipsWithType(m_techType));
    refreshUIValue();
}

// ---- Layout and life ----

void QVTechConfigView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A repeated event with an unchanged size stops here, which keeps the user's scroll position;
    // a real change of size scrolls back to the top below.
    if (size() == m_currentSize)
        return;
    m_currentSize = size();
    m_scrollView->setGeometry(rect());
    const int rows = int(m_arrUnitView.size());
    // Title height, gap, rows and a bottom margin: three rows need 20 + 10 + 96 + 20 = 146. A
    // viewport lower than this makes the content scroll.
    m_contentView->setMinimumSize(kRowWidth, m_lblParTitle->height() + 10 + kRowPitch * rows + 20);
    m_scrollView->verticalScrollBar()->setValue(0);
}

// Runs on any hide of the page, not just on closing. The guarded pointer is null when no field is
// being edited or the field has been destroyed.
void QVTechConfigView::hideEvent(QHideEvent* event)
{
    // The window is closing while a field is being typed into: commit it first.
    if (m_lblEditing)
        txtFieldDidEndEditing(m_lblEditing);
    QWidget::hideEvent(event);
}
