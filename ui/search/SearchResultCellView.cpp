/*
 * A row widget that keeps one painted background and one label colour in step with two flags,
 * hover and selected. Pointer events and the state setters all end in setToHoverState, which picks
 * the colours, stores the background and schedules a repaint; paintEvent then only fills with the
 * stored colour. The labels and the button are children laid out on top of that fill.
 */
#include "ui/search/SearchResultCellView.h"

#include "ui/controls/QVSkinImage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

SearchResultCellView::SearchResultCellView(QWidget* parent)
    : QWidget(parent)
{
    m_txtCode = new QLabel(this);
    m_txtName = new QLabel(this);
    m_txtType = new QLabel(this);
    m_btnAdd = new QPushButton(this);
    m_btnAdd->setFlat(true);
    m_btnAdd->setFocusPolicy(Qt::NoFocus);
    m_btnAdd->setFixedSize(16, 16);
    m_btnAdd->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    // One lambda serves both the first load and followTheme, so the icon is built the same way
    // each time.
    const auto loadImage = [this] { m_btnAdd->setIcon(QIcon(qv::skinImage(QStringLiteral("QVStock_klineAdd")))); };
    loadImage();
    qv::followTheme(this, loadImage);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(8);
    layout->addWidget(m_txtCode);
    // The stretch factor gives the name all spare width; code, type and button stay at the right
    // size for their content.
    layout->addWidget(m_txtName, 1);
    layout->addWidget(m_txtType);
    layout->addWidget(m_btnAdd);
    updateTxtColor(txtColor());
    m_background = defBgColor();
}

void SearchResultCellView::updateTxtColor(const QColor& color)
{
    for (QLabel* label : {m_txtCode, m_txtName, m_txtType}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, color);
        label->setPalette(pal);
    }
}

// Being selected outweighs the pointer: when the mouse leaves a selected cell, hover is false but
// lit stays true. Colours are looked up here, so one changed through a setter shows from the next
// state change.
void SearchResultCellView::setToHoverState(bool hover)
{
    m_isHover = hover;
    const bool lit = hover || m_isSelected;
    updateTxtColor(lit ? hoverColor() : txtColor());
    m_background = lit ? hoverBgColor() : defBgColor();
    update();
}

void SearchResultCellView::setIsSelected(bool selected)
{
    // Must be stored first, because setToHoverState reads it to decide whether the cell is lit.
    m_isSelected = selected;
    setToHoverState(selected);
}

void SearchResultCellView::setIsExisted(bool existed)
{
    m_isExisted = existed;
    setToHoverState(m_isHover);
}

void SearchResultCellView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    setToHoverState(true);
}

void SearchResultCellView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setToHoverState(false);
}

void SearchResultCellView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}
