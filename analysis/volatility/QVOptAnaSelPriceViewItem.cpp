/*
 * Shows one strike as a chip whose remove button appears on hover. A click unticks the strike's
 * model and then passes it to the delegate, which does the rest of the removal. The chip can be
 * given another model at any time.
 */
#include "analysis/volatility/QVOptAnaSelPriceViewItem.h"

#include "ui/controls/QVLabel.h"
#include "ui/controls/QVSkinImage.h"

#include <QPushButton>

QVOptAnaSelPriceViewItem::QVOptAnaSelPriceViewItem(QWidget* parent) : QVBaseView(parent)
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_pop_bg")));
    m_titleLabel = new QVLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_imageBtn = new QPushButton(this);
    m_imageBtn->setObjectName(QStringLiteral("imageBtn"));
    m_imageBtn->setFlat(true);
    // Clicking the button leaves the keyboard focus where it was.
    m_imageBtn->setFocusPolicy(Qt::NoFocus);
    m_imageBtn->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    auto loadImage = [this] { m_imageBtn->setIcon(QIcon(qv::skinImage(QStringLiteral("QVCommon_clearIcon")))); };
    loadImage();
    // An icon made from an image does not recolour itself, so the same loader is handed over for
    // theme changes.
    qv::followTheme(this, loadImage);
    m_imageBtn->hide();
    connect(m_imageBtn, &QPushButton::clicked, this, [this] { imageBtnClick(); });
}

void QVOptAnaSelPriceViewItem::setModel(const std::shared_ptr<QVUsOptionModel>& model)
{
    m_model = model;
    m_titleLabel->setText(model ? model->strikePrice : QString());
    // A reused chip starts without its hover look.
    m_imageBtn->hide();
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_pop_bg")));
}

void QVOptAnaSelPriceViewItem::imageBtnClick()
{
    if (!m_model)
        return;
    // The flag is cleared before the delegate is called, because the picker's refresh reads the
    // tick back from the model.
    m_model->selected = false;
    if (auto* d = m_delegate.get())
        d->optAnaSelPriceViewItemDeleteBtnClick(this, m_model);
}

void QVOptAnaSelPriceViewItem::enterEvent(QEnterEvent* event)
{
    QVBaseView::enterEvent(event);
    if (!m_model || !m_model->enable)
        return; // a strike the minimum protects cannot be removed
    m_imageBtn->show();
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_grid_over")));
}

void QVOptAnaSelPriceViewItem::leaveEvent(QEvent* event)
{
    QVBaseView::leaveEvent(event);
    m_imageBtn->hide();
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_pop_bg")));
}

void QVOptAnaSelPriceViewItem::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    const int button = 16;
    // In a chip of 90 x 24 the button sits at x 72, y 4. The title runs from 2 to 70, so the two
    // never overlap and the title need not move on hover.
    m_imageBtn->setGeometry(width() - button - 2, (height() - button) / 2, button, button);
    m_titleLabel->setGeometry(2, 0, std::max(0, width() - button - 6), height());
}
