/*
 * Shows a scrolling column of check boxes and reports the chosen entries to a delegate after a
 * click. Entries go through setItems into m_items, and those with an item ID also into
 * m_exceptAllItems; layoutBoxes turns m_items into boxes once and placeBoxes sets their geometry.
 * A click lands in boxClicked, which pairs m_buttons with m_exceptAllItems by position, so both
 * lists must keep the same order. The methods that set states from code do so without telling the
 * delegate.
 */
#include "ui/menu/QVDropDownMutiSelectMenuView.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVScrollView.h"
#include "core/theme/QVAppFont.h"

#include <QCheckBox>
#include <QPainter>

QVDropDownMutiSelectMenuView::QVDropDownMutiSelectMenuView(QWidget* parent)
    : QWidget(parent)
{
    m_scroll = new QVScrollView(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_document = new QWidget;
    m_document->setAttribute(Qt::WA_TranslucentBackground);
    m_scroll->setDocumentView(m_document);
    layoutBoxes();
}

// The delegated constructor lays out while m_items is still empty, so this one stores style and
// entries but makes no boxes; they appear with the first updateMenuViewWithItems. The style has to
// be set before that, because letters are made only together with the boxes.
QVDropDownMutiSelectMenuView::QVDropDownMutiSelectMenuView(uint style, const QList<QVDropDownMenuItem>& items, QWidget* parent)
    : QVDropDownMutiSelectMenuView(parent)
{
    m_style = style;
    setItems(items);
}

QVDropDownMutiSelectMenuView::~QVDropDownMutiSelectMenuView() = default;

QString QVDropDownMutiSelectMenuView::allTitle()
{
    return QVLocalizedString("全部");
}

// One gap above each box and one below the last: 4 boxes give 4 * 18 + 5 * 3 = 87. placeBoxes
// steps through the same sum, so the two must change together.
float QVDropDownMutiSelectMenuView::listHeight(int count)
{
    return float(count) * float(kBoxHeight) + float(count + 1) * float(kBoxGap);
}

void QVDropDownMutiSelectMenuView::setItems(const QList<QVDropDownMenuItem>& items)
{
    if (items.isEmpty())
        return;
    m_items = items;
    // Entries without an ID still get a box but stay out of this list, from which boxClicked takes
    // its result.
    m_exceptAllItems.clear();
    for (const auto& item : items)
        if (item.hasItemID())
            m_exceptAllItems.append(item);
}

void QVDropDownMutiSelectMenuView::updateMenuViewWithItems(const QList<QVDropDownMenuItem>& items)
{
    setItems(items);
    m_document->resize(width(), int(listHeight(int(m_items.size()))));
    layoutBoxes();
}

void QVDropDownMutiSelectMenuView::layoutBoxes()
{
    if (m_allBoxes.isEmpty() && !m_items.isEmpty()) {
        m_document->resize(width(), int(listHeight(int(m_items.size()))));
        const QString all = allTitle();
        for (const auto& item : m_items) {
            auto* box = new QCheckBox(m_document);
            box->setText(item.title());
            box->setCheckState(Qt::Checked);
            // Part of the title is enough for a match, and only the first hit becomes m_allBtn; a
            // later title with the same text is treated as an ordinary box.
            const bool isAll = item.title().contains(all);
            if (isAll && !m_allBtn) {
                m_allBtn = box;
                box->setTristate(true);
            } else {
                m_buttons.append(box);
            }
            m_allBoxes.append(box);
            // clicked comes from a click and not from setCheckState, so boxClicked can set this
            // box and others without being called again.
            connect(box, &QCheckBox::clicked, this, [this, box] { boxClicked(box); });
            if (m_style == kLetterStyle) {
                auto* letter = new QVLabel(item.shownIndexLetter(), m_document);
                QFont f = letter->font();
                qv::setFontPixels(f, 12);
                f.setBold(true);
                letter->setFont(f);
                letter->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_gray")));
                m_letters.append(letter);
            }
            box->show();
        }
        placeBoxes();
    }
    // Bring the top of the list into view.
    m_scroll->scrollToTop();
}

void QVDropDownMutiSelectMenuView::placeBoxes()
{
    // The wider inset leaves room for the letter at x = 10. Boxes sit 21 apart from y = 3, so the
    // third one is at 45.
    const int inset = m_style == kLetterStyle ? 30 : 15;
    int y = kBoxGap;
    for (int i = 0; i < m_allBoxes.size(); ++i) {
        QCheckBox* box = m_allBoxes.at(i);
        box->setGeometry(inset, y, std::max(0, m_document->width() - inset), kBoxHeight);
        // m_letters is either empty or has one label per box, because both are filled in the same
        // loop.
        if (i < m_letters.size()) {
            QVLabel* letter = m_letters.at(i);
            letter->adjustSize();
            letter->move(10, y + (kBoxHeight - letter->height()) / 2);
        }
        y += kBoxHeight + kBoxGap;
    }
}

void QVDropDownMutiSelectMenuView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    // The document is made at least as high as the boxes need, and a greater height it already has
    // is kept.
    m_document->resize(width(), std::max(m_document->height(), int(listHeight(int(m_allBoxes.size())))));
    placeBoxes();
}

void QVDropDownMutiSelectMenuView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xf0, 0xf0, 0xf0));
}

void QVDropDownMutiSelectMenuView::selectAll()
{
    for (QCheckBox* box : m_buttons)
        box->setCheckState(Qt::Checked);
    // With no ID on any entry, the list falls back to all entries but the first, which is then
    // taken to be the "all" one.
    if (m_exceptAllItems.isEmpty() && !m_items.isEmpty())
        m_exceptAllItems = m_items.mid(1);
}

void QVDropDownMutiSelectMenuView::cancelAll()
{
    for (QCheckBox* box : m_buttons)
        box->setCheckState(Qt::Unchecked);
}

// Boxes are matched by title, so entries that share a title are checked together. The "all" box
// goes through the loop too, and its state is then overwritten from isSelectAll.
void QVDropDownMutiSelectMenuView::selectTitlesWithItems(const QList<QVDropDownMenuItem>& items, bool isSelectAll)
{
    for (QCheckBox* box : m_allBoxes) {
        bool listed = false;
        for (const auto& item : items)
            listed = listed || item.title() == box->text();
        box->setCheckState(listed ? Qt::Checked : Qt::Unchecked);
    }
    if (m_allBtn)
        m_allBtn->setCheckState(isSelectAll ? Qt::Checked : Qt::PartiallyChecked);
}

void QVDropDownMutiSelectMenuView::boxClicked(QCheckBox* box)
{
    QList<QVDropDownMenuItem> chosen;
    if (box == m_allBtn) {
        // A tristate box steps from Unchecked to PartiallyChecked to Checked and round again. A
        // click on the checked box therefore arrives here as Unchecked; it is put on
        // PartiallyChecked so that the very next click gives Checked and selects everything.
        switch (box->checkState()) {
        case Qt::Unchecked:
            box->setCheckState(Qt::PartiallyChecked);
            cancelAll();
            break;
        case Qt::Checked:
            selectAll();
            chosen = m_exceptAllItems;
            break;
        case Qt::PartiallyChecked:
            break;
        }
    } else {
        int checked = 0;
        for (int i = 0; i < m_buttons.size() && i < m_exceptAllItems.size(); ++i)
            if (m_buttons.at(i)->checkState() == Qt::Checked) {
                chosen.append(m_exceptAllItems.at(i));
                ++checked;
            }
        // With 5 entries in the list, 5 checked boxes make the "all" box Checked; 4 make it
        // PartiallyChecked.
        if (m_allBtn)
            m_allBtn->setCheckState(checked == m_exceptAllItems.size() ? Qt::Checked : Qt::PartiallyChecked);
    }
    // Entries chosen as A, B, C are reported as C, B, A. An empty list is reported as well, so the
    // delegate learns that nothing is chosen.
    std::reverse(chosen.begin(), chosen.end());
    if (auto* d = m_delegate.get())
        d->dropMutiViewItemStateChanged(this, chosen);
}
