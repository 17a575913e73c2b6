/*
 * Keeps a section header's fold state, icon and title in line with its model. State flows in
 * through setSectionModel, which does not notify anyone, and out through report, which the click
 * and expandSectionView call after changing the state. A transparent-looking layering is avoided
 * in code terms by one button that spans the header and takes the clicks.
 */
#include "ui/section/QVSectionListSectionView.h"

#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVSkinImage.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

QVSectionListSectionView::QVSectionListSectionView(QWidget* parent)
    : QWidget(parent)
    , m_titleLabel(new QVLabel(this))
    , m_iconView(new QLabel(this))
    , m_expandBtn(new QVButton(this))
{
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_iconView->setAlignment(Qt::AlignCenter);
    m_expandBtn->setFocusPolicy(Qt::StrongFocus);
    m_expandBtn->addTarget(this, [this](QVButton*) { expandBtnClick(); });
    updateIcon();
    qv::followTheme(this, [this] { updateIcon(); });
}

QVSectionListSectionView::~QVSectionListSectionView() = default;

void QVSectionListSectionView::updateIcon()
{
    m_iconView->setPixmap(qv::skinImage(m_expand ? QStringLiteral("QVStock_fold_up") : QStringLiteral("QVStock_fold_down")));
}

void QVSectionListSectionView::setExpand(bool on)
{
    m_expand = on;
    updateIcon();
}

void QVSectionListSectionView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void QVSectionListSectionView::setSectionModel(std::shared_ptr<QVPickerSectionModel> model)
{
    m_sectionModel = std::move(model);
    // Without a model only the title is cleared; the fold state and its icon stay as they were.
    if (!m_sectionModel) {
        m_titleLabel->clear();
        return;
    }
    QString title = m_sectionModel->sectionTitle();
    // A title "A" with 3 changes reads "A(3)"; with none it stays "A".
    if (m_sectionModel->changeCount() > 0)
        title += QStringLiteral("(%1)").arg(m_sectionModel->changeCount());
    m_titleLabel->setText(title);
    setExpand(m_sectionModel->expand());
}

// The model is written before the delegate is told, so a delegate that reads the model finds the
// new state.
void QVSectionListSectionView::report()
{
    if (m_sectionModel)
        m_sectionModel->setExpand(m_expand);
    if (auto* d = m_delegate.get())
        d->sectionHeaderViewDidClickExpandEvent(this, m_expand);
}

void QVSectionListSectionView::expandBtnClick()
{
    setExpand(!m_expand);
    report();
}

void QVSectionListSectionView::expandSectionView()
{
    setExpand(true);
    report();
}

void QVSectionListSectionView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int icon = 16;
    // At 200 by 30 the icon sits at x 172, y 7, and the title runs from 12 to 160, leaving 12 on
    // either side of the icon. Below a width of 52 the title's width is held at 0.
    m_iconView->setGeometry(width() - 12 - icon, (height() - icon) / 2, icon, icon);
    m_titleLabel->setGeometry(12, 0, std::max(0, width() - 36 - icon), height());
    m_expandBtn->setGeometry(rect());
    // The button spans the header and must be on top, so that a click on the title or icon reaches
    // it.
    m_expandBtn->raise();
}

void QVSectionListSectionView::paintEvent(QPaintEvent*)
{
    if (!m_backgroundColor.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColor);
}
