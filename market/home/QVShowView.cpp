/*
 * Builds a grid of clickable names from a JSON array, filled column by column, with an index
 * letter beside the first name of each run. Two constructors lay it out: one in a fixed frame with
 * a given number of rows per column, the other inside a scroll view with the row count worked out
 * from the data. Both append one model per button to m_dataArray and give the button that model's
 * index as its tag, so a click leads from the tag to the model and on to the delegate. The colour
 * members must be set before the first button or letter is made, because makeButton and makeLetter
 * read them.
 */
#include "market/home/QVShowView.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "core/theme/QVAppFont.h"

#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Which JSON fields an item is read from, and whether its letter and data type come from the item.
// Used by the fixed grid; the scrolling one names its fields directly.
struct ShowViewKeys {
    const char* code;
    const char* name;
    bool letterFromAbbr; // else the item's "letters" as they are
    bool itemDataType;
};

// Type 2 takes the letter ready-made and leaves the model's data type unset; every other type
// derives the letter from the abbreviation.
ShowViewKeys showViewKeysFor(int type)
{
    if (type == 2)
        return {"code", "name", false, false};
    return {"securityCode", "industryName", true, true};
}

QString showViewText(const QJsonObject& o, const char* key)
{
    return qv::jsonScalarText(o.value(QLatin1String(key)));
}

// An empty abbreviation gives an empty letter, since left(1) accepts a short string: "yh" gives
// "Y", "" gives "".
QString firstLetterOf(const QString& abbr)
{
    return abbr.left(1).toUpper();
}

} // namespace

// The data type carried by the "全部" entry. Type 2 and unlisted types have none and get a null
// string.
QString QVShowView::topDataType(int type)
{
    switch (type) {
    case 0: return QStringLiteral("20006");
    case 1: return QStringLiteral("20007");
    case 3: return QStringLiteral("10006");
    case 4: return QStringLiteral("10007");
    case 5: return QStringLiteral("30006");
    case 6: return QStringLiteral("30007");
    default: return QString();
    }
}

// True for text made up wholly of Latin letters or wholly of digits: "A" and "12" are centred,
// "A1" is not, as one Latin letter out of two characters fails the first test and the second.
// Empty text counts as centred because 0 matches equal size 0.
bool QVShowView::letterIsCentred(const QString& letter)
{
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    qsizetype latinCount = 0;
    for (auto it = latin.globalMatch(letter); it.hasNext(); it.next())
        ++latinCount;
    return latinCount == letter.size() || digits.match(letter).hasMatch();
}

int QVShowView::scrollingRows(int count)
{
    // Six columns; every item inside them, one row at least.
    return std::max(1, (count + kScrollColumns - 1) / kScrollColumns);
}

QVButton* QVShowView::makeButton(const QString& title, qint64 tag, bool selected, QWidget* parent)
{
    auto* button = new QVButton(title, QPixmap(), true, parent);
    button->setObjectName(QStringLiteral("showViewNameBtn"));
    QFont font = button->font();
    qv::setFontPixels(font, 12);
    button->setFont(font);
    button->setIsVertical(true);
    button->setTitleColor(selected ? m_yellowColor : m_titleColor);
    button->setHoverTitleColor(m_needFollowTheme ? qv::ThemeColor::named(QStringLiteral("kTheme_t_main"))
                                                 : qv::ThemeColor(QColor(Qt::white)));
    button->setHoverBgColor(m_needFollowTheme ? qv::ThemeColor::named(QStringLiteral("kTheme_grid_over"))
                                              : qv::ThemeColor(QColor(QStringLiteral("#4F93F8"))));
    button->setDefaultBgColor(QColor(Qt::transparent));
    button->setAlignMent(Qt::AlignLeft | Qt::AlignVCenter);
    // The tag must be the index of this button's model in m_dataArray; nameBtnClick relies on it.
    button->setTag(tag);
    button->setDelegate(this);
    button->addTarget(this, [this](QVButton* b) { nameBtnClick(b); });
    return button;
}

QLabel* QVShowView::makeLetter(const QString& letter, const QString& previous, QWidget* parent)
{
    auto* label = new QLabel(letter, parent);
    label->setObjectName(QStringLiteral("showViewLetter"));
    QFont font(QStringLiteral("Helvetica"));
    font.setBold(true);
    qv::setFontPixels(font, 13);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, m_titleColor.color());
    label->setPalette(p);
    // Inside a scroll view the label would take the viewport's roles and draw in the text colour.
    label->setForegroundRole(QPalette::WindowText);
    label->setAlignment((letterIsCentred(letter) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    // Shown once per run of equal letters.
    label->setVisible(letter != previous);
    // Hidden letters are kept as well, so the list holds one label per item, not one per visible
    // letter.
    m_letterLabels.append(label);
    return label;
}

// Must run before any item is added: its model has to land at index 0 to match tag 0. The button
// stays out of m_nameBtnArrM, so the loops over that list pass over it.
void QVShowView::addTopEntry(QWidget* parent, const QString& dataType)
{
    auto top = std::make_shared<QVStockModel>();
    top->setSecurityCode(QString());
    top->setLetters(QString());
    top->setDataType(dataType);
    m_dataArray.append(top);
    m_firstNameBtn = makeButton(QVLocalizedString("全部"), 0, false, parent);
    m_firstNameBtn->setObjectName(QStringLiteral("showViewAllBtn"));
    m_firstNameBtn->setGeometry(30, 1, 128, 23);
}

QVShowView::QVShowView(const QRect& frame, const QJsonArray& data, int count, bool needTopRow,
                       const QString& selectedItemCode, int type, bool needFollowTheme, QWidget* parent)
    : QVBaseView(parent), m_needFollowTheme(needFollowTheme)
{
    setObjectName(QStringLiteral("QVShowView"));
    setGeometry(frame);
    m_yellowColor = needFollowTheme ? qv::ThemeColor::named(QStringLiteral("kTheme_btnc_h"))
                                    : qv::ThemeColor(QColor(QStringLiteral("#CC6600"))); // reads on a light page
    m_titleColor = needFollowTheme ? qv::ThemeColor::named(QStringLiteral("kTheme_t_main"))
                                   : qv::ThemeColor(QColor(QStringLiteral("#181818")));
    const qv::ThemeColor band = needFollowTheme ? qv::ThemeColor::named(QStringLiteral("kTheme_grid_item_ex"))
                                                : qv::ThemeColor(QColor(Qt::transparent));
    // The grid fills its window: rows below the last item show the page background.
    setBackgroundColor(needFollowTheme ? qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg"))
                                       : qv::ThemeColor(QColor(Qt::transparent)));
    // Here count is the number of rows in a column, not of items. It is a divisor below, so zero
    // or less becomes 1.
    const int perColumn = std::max(1, count);
    const int w = frame.width();
    const int h = frame.height();

    auto* topBand = new QVBaseView(this);
    topBand->setObjectName(QStringLiteral("showViewTopBand"));
    topBand->setBackgroundColor(band);
    topBand->setGeometry(0, 1, w, kRowHeight);
    auto* topLine = new QVBaseView(this);
    topLine->setBackgroundColor(needFollowTheme ? qv::ThemeColor::named(QStringLiteral("kTheme_f_main"))
                                                : qv::ThemeColor(QColor(Qt::transparent)));
    topLine->setGeometry(0, 0, w, 1);
    if (needTopRow)
        addTopEntry(this, type >= 7 ? QString() : topDataType(type));

    const ShowViewKeys keys = showViewKeysFor(type);
    QString previous;
    for (int i = 0; i < data.size(); ++i) {
        const QJsonObject o = data[i].toObject();
        // With 5 rows per column, item 7 goes to column 1, row 2.
        const int column = i / perColumn;
        const int row = i % perColumn;
        // A stripe spans the full width, so one per row is enough and only the first column's
        // items create them. Fewer items than rows means fewer stripes.
        if (column == 0) {
            auto* stripe = new QVBaseView(this);
            stripe->setBackgroundColor(band);
            // Stripes are measured from the top but cells from the bottom. The two coincide only
            // when the frame height is kRowHeight * (perColumn + 2) - 22, so change either formula
            // together with the callers' frame height.
            stripe->setGeometry(0, kRowHeight + kRowHeight * row, w, kRowHeight);
            // Puts the stripe beneath its siblings, which would otherwise be covered as later
            // children stack on top.
            stripe->lower();
        }
        // Placed from the bottom edge: the last row ends 2 points above it.
        const int top = h - (kRowHeight * (perColumn - row) - 22) - kRowHeight;
        const QRect cell(kFixedCellWidth * column, top, kFixedCellWidth, kRowHeight);

        auto model = std::make_shared<QVStockModel>();
        const QString code = showViewText(o, keys.code);
        if (!code.isEmpty())
            model->setSecurityCode(code);
        const QString letter = keys.letterFromAbbr ? firstLetterOf(showViewText(o, "cnSpellAbbr"))
                                                   : showViewText(o, "letters");
        model->setLetters(letter);
        if (keys.itemDataType)
            model->setDataType(showViewText(o, "dataType"));
        model->setName(showViewText(o, keys.name));

        QLabel* label = makeLetter(letter, previous, this);
        label->setGeometry(cell.x() + 4, cell.y(), 26, kRowHeight);
        previous = letter;
        // Without the empty check, an empty selection would equal the code of every item that has
        // none and highlight them all.
        const bool selected = !selectedItemCode.isEmpty() && selectedItemCode == code;
        // The "全部" entry takes index 0 when present, so item tags then start at 1; without it they
        // start at 0.
        QVButton* button = makeButton(model->name(), needTopRow ? i + 1 : i, selected, this);
        button->setGeometry(cell.x() + 30, cell.y(), 128, kRowHeight);
        m_dataArray.append(model);
        m_nameBtnArrM.append(button);
    }
    // Widgets created after this button stack above it, so it is brought back to the front. It
    // exists only when a top row was asked for.
    if (m_firstNameBtn)
        m_firstNameBtn->raise();
}

QVShowView* QVShowView::scrollingGrid(const QRect& frame, const QJsonArray& data, const QString& selectedItemCode,
                                      int type, QWidget* parent)
{
    // The caller gets a new widget, owned by parent if one is given and otherwise by the caller.
    return new QVShowView(Scrolling{}, frame, data, selectedItemCode, type, parent);
}

QVShowView::QVShowView(Scrolling, const QRect& frame, const QJsonArray& data, const QString& selectedItemCode, int type,
                       QWidget* parent)
    : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVShowView"));
    setGeometry(frame);
    m_yellowColor = qv::ThemeColor::named(QStringLiteral("kTheme_btnc_h"));
    m_titleColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    const qv::ThemeColor band = qv::ThemeColor::named(QStringLiteral("kTheme_grid_item_ex"));
    // A window taller than the rows shows the page background below the last one.
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_scrollView = new QVScrollView(this);
    m_scrollView->setDelegate(this);
    m_scrollView->setAlwaysAutoHideScrollBar(true);
    m_scrollView->setGeometry(0, 0, frame.width(), frame.height());

    const int rows = scrollingRows(int(data.size()));
    // The document is filled while it has no parent and is handed to the scroll view only once
    // complete.
    auto* document = new QVBaseView;
    document->setObjectName(QStringLiteral("showViewDocument"));
    document->setBackgroundColor(band);
    // One row more than the items need, for the band that holds the "全部" button.
    document->resize(kScrollDocumentWidth, kRowHeight * (rows + 1));
    auto* topBand = new QVBaseView(document);
    topBand->setBackgroundColor(band);
    topBand->setGeometry(0, 0, kScrollDocumentWidth, kRowHeight);
    // Any type but 5 is treated like 6 here; for those two the codes equal topDataType's.
    addTopEntry(document, type == 5 ? QStringLiteral("30006") : QStringLiteral("30007"));

    QString previous;
    for (int i = 0; i < data.size(); ++i) {
        const QJsonObject o = data[i].toObject();
        // Since rows is the item count divided by the column count and rounded up, the column
        // index stays within the grid. 13 items in 3 rows put the last one, index 12, at column 4,
        // row 0.
        const int column = i / rows;
        const int row = i % rows;
        const QRect cell(kScrollCellWidth * column, 22 + kRowHeight * row, kScrollCellWidth, kRowHeight);
        auto model = std::make_shared<QVStockModel>();
        const QString code = showViewText(o, "securityCode");
        // Unlike in the fixed grid, the data type is stored only together with a code.
        if (!code.isEmpty()) {
            model->setSecurityCode(code);
            model->setDataType(showViewText(o, "dataType"));
        }
        const QString letter = firstLetterOf(showViewText(o, "cnSpellAbbr"));
        model->setLetters(letter);
        model->setName(showViewText(o, "industryName"));
        QLabel* label = makeLetter(letter, previous, document);
        label->setGeometry(cell.x() + 4, cell.y(), 26, kRowHeight);
        previous = letter;
        // Here a part of the item's code is enough.
        const bool selected = !selectedItemCode.isEmpty() && code.contains(selectedItemCode);
        // The top entry is always present in this layout, hence the fixed offset of 1.
        QVButton* button = makeButton(model->name(), i + 1, selected, document);
        button->setGeometry(cell.x() + 30, cell.y(), 100, kRowHeight);
        m_dataArray.append(model);
        m_nameBtnArrM.append(button);
    }
    m_firstNameBtn->raise();
    m_scrollView->setDocumentView(document);
}

// Turns the button's tag back into its model; a tag outside m_dataArray is ignored. The hover
// background is cleared before the delegate is told, so the button is not touched again after the
// handler has run.
void QVShowView::nameBtnClick(QVButton* button)
{
    const qint64 tag = button->tag();
    if (tag < 0 || tag >= m_dataArray.size())
        return;
    button->setBackgroundColor(button->defaultBgColor());
    if (QVShowViewDelegate* d = m_delegate.get())
        d->showViewDidSelectItem(this, m_dataArray[tag]);
}

void QVShowView::scrollViewDidScroll(QVScrollView*)
{
    // No hover highlight stays behind while the grid scrolls.
    for (QVButton* b : std::as_const(m_nameBtnArrM))
        b->setBackgroundColor(b->defaultBgColor());
}

// Recolours the buttons after m_selectedItem has changed. An item with a code is looked up by name
// against the button titles, whereas the constructors compare codes, so titles must stay equal to
// the model names.
void QVShowView::updateSelectedItemColor()
{
    if (!m_selectedItem.securityCode().isEmpty()) {
        // Cleared first so that it ends up null when no title matches. If several titles match,
        // all are highlighted and the last one is remembered.
        m_selNameBtn = nullptr;
        for (QVButton* b : std::as_const(m_nameBtnArrM)) {
            const bool hit = b->title() == m_selectedItem.name();
            b->setTitleColor(hit ? m_yellowColor : m_titleColor);
            if (hit)
                m_selNameBtn = b;
            b->update();
        }
        return;
    }
    // With no code selected, only the remembered button goes back to the normal colour. It is then
    // forgotten, so a repeated call changes nothing.
    if (m_selNameBtn) {
        m_selNameBtn->setTitleColor(m_titleColor);
        m_selNameBtn->update();
        m_selNameBtn = nullptr;
    }
}
