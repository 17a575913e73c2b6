/*
 * Shows a title above a row of options, radio buttons for a single choice and check boxes
 * otherwise, and keeps the set of chosen indexes. User clicks, through the button group, and
 * selectBtnWithIndexSet both end in btnClickEvent, which updates the set and then tells the
 * delegate. An option's index is its position in m_buttonArr.
 */
#include "ui/pickers/QVPickerView.h"

#include "core/base/QVLogging.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>

QVPickerView::QVPickerView(unsigned style, const QStringList& titles, const qv::ThemeColor& textColor,
                           QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_textColor(textColor)
{
    setupUI(titles);
}

QVPickerView* QVPickerView::pickerViewWithStyle(unsigned style, const QStringList& titles,
                                                const qv::ThemeColor& textColor, QWidget* parent)
{
    return new QVPickerView(style, titles, textColor, parent);
}

void QVPickerView::setupUI(const QStringList& titles)
{
    m_titleLabel = new QVLabel(this);
    QFont f = font();
    qv::setFontPixels(f, 12);
    m_titleLabel->setFont(f);
    m_titleLabel->setTextColor(QColor(Qt::black));
    m_group = new QButtonGroup(this);
    // In an exclusive group Qt unchecks the old button itself when another is checked;
    // btnClickEvent relies on that.
    m_group->setExclusive(isSingleChoice());
    for (int i = 0; i < titles.size(); ++i) {
        QAbstractButton* button = fastCreatBtnWithTitle(titles[i]);
        m_group->addButton(button, i);
        m_buttonArr.append(button);
    }
    connect(m_group, &QButtonGroup::buttonClicked, this, &QVPickerView::btnClickEvent);
    layoutButtons();
}

QAbstractButton* QVPickerView::fastCreatBtnWithTitle(const QString& title)
{
    QAbstractButton* button = isSingleChoice() ? static_cast<QAbstractButton*>(new QRadioButton(title, this))
                                               : static_cast<QAbstractButton*>(new QCheckBox(title, this));
    QFont f = font();
    qv::setFontPixels(f, 12);
    button->setFont(f);
    button->setFocusPolicy(Qt::StrongFocus);
    QPalette p = button->palette();
    const QColor text = m_textColor.colorOr(QColor(Qt::black));
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    button->setPalette(p);
    return button;
}

QSize QVPickerView::sizeHint() const
{
    const int titleHeight = m_titleLabel->sizeHint().height();
    // At least wide enough for every option's title side by side.
    int titles = 0;
    for (QAbstractButton* b : m_buttonArr)
        titles += b->sizeHint().width();
    // The height is the title, a gap of 4 and 22 for the buttons. Three options whose titles need
    // 210 together get max(120, 240, 210) = 240 in width.
    return {std::max<int>({120, int(m_buttonArr.size()) * 80, titles}), titleHeight + 4 + 22};
}

void QVPickerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void QVPickerView::layoutButtons()
{
    const QSize titleSize = m_titleLabel->sizeHint();
    m_titleLabel->setGeometry(0, 0, std::max(titleSize.width(), width()), titleSize.height());
    // Without options there is nothing to place, and the share below would divide by zero.
    if (m_buttonArr.isEmpty())
        return;
    const int top = titleSize.height() + 4;
    const int h = std::max(height() - top, 0);
    const double w = double(width()) / m_buttonArr.size();
    // Equal shares; but where a title would be cut in its share while all of them fit side by
    // side, each option gets its own width and an equal part of what is left.
    QList<int> needed;
    int total = 0;
    bool cut = false;
    for (QAbstractButton* b : m_buttonArr) {
        needed << b->sizeHint().width();
        total += needed.last();
        cut = cut || needed.last() > int(w);
    }
    // Width 200 with options needing 120 and 60: the equal share of 100 would cut the first, but
    // 180 fits. Each gets 10 extra, so they span 0 to 130 and 130 to 200.
    if (cut && total <= width()) {
        const double extra = double(width() - total) / m_buttonArr.size();
        double left = 0;
        for (int i = 0; i < m_buttonArr.size(); ++i) {
            const double right = left + needed.at(i) + extra;
            m_buttonArr[i]->setGeometry(int(left), top, int(right) - int(left), h);
            left = right;
        }
        return;
    }
    for (int i = 0; i < m_buttonArr.size(); ++i) {
        const int left = int(i * w);
        // Both edges are rounded down from the same product, so neighbours meet without gaps:
        // width 100 for three options gives 33, 33 and 34.
        m_buttonArr[i]->setGeometry(left, top, int((i + 1) * w) - left, h);
    }
}

void QVPickerView::selectBtnWithIndexSet(const std::set<int>& indexes)
{
    m_selectIndexs.clear();
    QPointer<QVPickerView> self(this);
    for (int index : indexes) {
        if (index < 0 || index >= m_buttonArr.size()) {
            qCWarning(lcUi) << "picker view: no button at index" << index;
            continue;
        }
        // Inserted here as well, because btnClickEvent returns early when a single choice is
        // already the current button, and the set was just cleared.
        m_selectIndexs.insert(index);
        m_buttonArr[index]->setChecked(true);
        // setChecked does not emit buttonClicked, so the handler is called directly. The delegate
        // hears of each step: check boxes 0 and 2 report {0}, then {0, 2}.
        btnClickEvent(m_buttonArr[index]);
        // The delegate may have destroyed the view during the call.
        if (!self)
            return;
    }
}

void QVPickerView::btnClickEvent(QAbstractButton* button)
{
    const int tag = m_buttonArr.indexOf(button);
    if (tag < 0)
        return;
    if (!isSingleChoice()) {
        if (button->isChecked())
            m_selectIndexs.insert(tag);
        else
            m_selectIndexs.erase(tag);
    } else {
        // Clicking the current radio button again leaves it checked, so nothing is reported. For a
        // move from 0 to 2 the group has already unchecked 0, the states differ, and the set goes
        // from {0} to {2}.
        if (m_currentButton && m_currentButton->isChecked() == button->isChecked())
            return;
        if (button->isChecked()) {
            if (m_currentButton)
                m_selectIndexs.erase(int(m_buttonArr.indexOf(m_currentButton.data())));
            m_selectIndexs.insert(tag);
        }
        m_currentButton = button;
    }
    if (auto* d = m_delegate.get())
        d->pickerViewSelectDidChanged(this, m_selectIndexs);
}
