/*
 * Draws one menu row from a QVMenuItem, with icons, title, subtitle and an optional button as
 * child widgets. setDataItem copies the item into them and keeps both versions of each icon, which
 * setHighLight swaps along with the text colour. Title colours go through applyTitleColor and
 * positions through layoutLabels, which runs on a resize or a new leading width; paintEvent fills
 * only the background. QVMenuSearchCell adds a name and a market label, and its versions of the
 * base methods call the base first and then treat these two.
 */
#include "ui/menu/QVMenuDefaultCell.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
void setTextColor(QLabel* label, const QColor& color)
{
    // Inside a scroll view a label takes the viewport's roles and writes in Text, not WindowText.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    label->setPalette(pal);
}
} // namespace

QVMenuDefaultCell::QVMenuDefaultCell(QWidget* parent)
    : QWidget(parent)
{
    m_imgView = new QLabel(this);
    m_lblTitle = new QLabel(this);
    m_subImgView = new QLabel(this);
    m_lblSubTitle = new QLabel(this);
    m_lblSubTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_btnSubTitle = new QPushButton(this);
    m_btnSubTitle->setFlat(true);
    m_btnSubTitle->hide();
    m_imgView->hide();
    m_subImgView->hide();
    // Clicks on the labels pass through to the cell; the button is not in this list and takes its
    // own.
    for (QLabel* l : {m_imgView, m_lblTitle, m_subImgView, m_lblSubTitle})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The tag is read at the time of the click, so a cell given another tag reports the current
    // one.
    connect(m_btnSubTitle, &QPushButton::clicked, this, [this] {
        if (m_btnSubBlock)
            m_btnSubBlock(m_cellTag);
    });
    applyTitleColor(normalTextColor());
}

QVMenuDefaultCell::~QVMenuDefaultCell() = default;

void QVMenuDefaultCell::setDataItem(const std::shared_ptr<QVMenuItem>& item)
{
    // A null item is stored, but the texts and icons stay as they were.
    m_item = item;
    if (!item)
        return;
    m_lblTitle->setText(item->title);
    m_lblSubTitle->setText(item->shownSubTitle());
    setEnable(item->enabled);
    setShowIcon(item->showIcon);
    setShowDetailIcon(item->showDetailIcon);
    showImage(m_imgView, m_shownImg, item->image);
    showImage(m_subImgView, m_shownDetail, item->detailImage);
    // setHighLight chooses from these four icons; m_shownImg and m_shownDetail hold what is on
    // screen at the moment.
    m_img = item->image;
    m_highlightedImg = item->highlightedImage;
    m_subDetailImg = item->detailImage;
    m_subHighlightedImg = item->highlightedDetailImage;
}

// shown is the caller's record of the displayed icon and changes together with the label, so the
// two agree. A null icon clears the label.
void QVMenuDefaultCell::showImage(QLabel* label, QIcon& shown, const QIcon& icon)
{
    shown = icon;
    label->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(16, 16));
}

void QVMenuDefaultCell::applyTitleColor(const QColor& color)
{
    m_titleColor = color;
    setTextColor(m_lblTitle, color);
    setTextColor(m_lblSubTitle, color);
}

void QVMenuDefaultCell::setHighLight(bool highlight)
{
    m_highLight = highlight;
    const bool special = m_isUSETF || m_isLoginAreaCode;
    // A valid m_highLightTxtColor wins; otherwise the two special kinds use black and the rest
    // white. A disabled row takes this colour too while highlighted and gets the disabled colour
    // back afterwards.
    const QColor highColor = m_highLightTxtColor.isValid() ? m_highLightTxtColor : QColor(special ? Qt::black : Qt::white);
    applyTitleColor(highlight ? highColor : (m_enable ? normalTextColor() : disabledTextColor()));
    // The special kinds always swap the detail icon, which goes blank if it has no highlighted
    // version, and leave the leading icon alone. Other rows swap an icon only if a highlighted
    // version exists and otherwise keep the normal picture.
    if (special) {
        showImage(m_subImgView, m_shownDetail, highlight ? m_subHighlightedImg : m_subDetailImg);
    } else {
        if (!m_subHighlightedImg.isNull())
            showImage(m_subImgView, m_shownDetail, highlight ? m_subHighlightedImg : m_subDetailImg);
        if (!m_highlightedImg.isNull())
            showImage(m_imgView, m_shownImg, highlight ? m_highlightedImg : m_img);
    }
    update();
}

void QVMenuDefaultCell::setEnable(bool enable)
{
    m_enable = enable;
    applyTitleColor(enable ? normalTextColor() : disabledTextColor());
}

void QVMenuDefaultCell::setTxtColor(const QColor& color)
{
    m_txtColor = color;
    // Reapplies the colour for the current state, so a disabled row keeps the disabled colour. The
    // qualified call stays in this class even when a subclass has its own setEnable.
    QVMenuDefaultCell::setEnable(m_enable);
}

void QVMenuDefaultCell::setBgColor(const QColor& color)
{
    m_bgColor = color;
    update();
}

void QVMenuDefaultCell::setShowIcon(bool show)
{
    m_showIcon = show;
    m_imgView->setVisible(show);
    // The icon covers x = 8 to 24, so 30 leaves a gap of 6 before the title; without an icon the
    // title moves to 10.
    setTitleLeadingWidth(show ? 30 : 10);
}

void QVMenuDefaultCell::setShowDetailIcon(bool show)
{
    m_showDetailIcon = show;
    m_subImgView->setVisible(show);
}

void QVMenuDefaultCell::setTitleLeadingWidth(int leading)
{
    m_titleLeading = leading;
    layoutLabels();
}

void QVMenuDefaultCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutLabels();
}

void QVMenuDefaultCell::layoutLabels()
{
    const int h = height();
    m_imgView->setGeometry(8, (h - 16) / 2, 16, 16);
    m_subImgView->setGeometry(width() - 8 - 16, (h - 16) / 2, 16, 16);
    // The detail icon's place stays free even while it is hidden. At a width of 200, right is 172:
    // with a leading of 30 the title runs from 30 to 172 and the right-aligned subtitle from 100
    // to 172. In a very narrow cell the widths stop at 0 instead of turning negative.
    const int right = width() - 8 - 16 - 4;
    m_lblTitle->setGeometry(m_titleLeading, 0, std::max(0, right - m_titleLeading), h);
    m_lblSubTitle->setGeometry(width() / 2, 0, std::max(0, right - width() / 2), h);
    m_btnSubTitle->setGeometry(width() - 8 - 48, (h - 20) / 2, 48, 20);
}

void QVMenuDefaultCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_highLight) {
        // Half a point at the top and bottom keeps the table's background.
        painter.fillRect(QRectF(rect()).adjusted(0, 0.5, 0, -0.5), m_highLightBgColor.isValid() ? m_highLightBgColor : QColor(Qt::blue));
        return;
    }
    // An invalid colour means that none was set, and white is used.
    painter.fillRect(rect(), m_bgColor.isValid() ? m_bgColor : QColor(Qt::white));
}

QVMenuSearchCell::QVMenuSearchCell(QWidget* parent)
    : QVMenuDefaultCell(parent)
{
    m_lblName = new QLabel(this);
    m_lblMarket = new QLabel(this);
    m_lblMarket->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblName->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblMarket->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The base constructor ran before these labels existed, so they are coloured and placed here
    // for the first time.
    colourLabels();
    layoutLabels();
}

void QVMenuSearchCell::setDataItem(const std::shared_ptr<QVMenuItem>& item)
{
    QVMenuDefaultCell::setDataItem(item);
    if (!item)
        return;
    m_lblName->setText(item->name);
    m_lblMarket->setText(item->market);
}

void QVMenuSearchCell::colourLabels()
{
    // One check covers both labels, since the constructor makes the two together.
    if (!m_lblName)
        return;
    const QColor c = enable() ? normalTextColor() : disabledTextColor();
    setTextColor(m_lblName, c);
    setTextColor(m_lblMarket, c);
}

void QVMenuSearchCell::setEnable(bool enable)
{
    // The base goes first because colourLabels reads the new state through enable().
    QVMenuDefaultCell::setEnable(enable);
    colourLabels();
}

void QVMenuSearchCell::setTxtColor(const QColor& color)
{
    QVMenuDefaultCell::setTxtColor(color);
    colourLabels();
}

void QVMenuSearchCell::layoutLabels()
{
    QVMenuDefaultCell::layoutLabels();
    if (!m_lblName)
        return;
    const int w = width();
    // At a width of 200 the name takes 80 to 160 and the market 152 to 192, which leaves the same
    // 8 at the right edge as the base layout.
    m_lblName->setGeometry(w * 2 / 5, 0, w * 2 / 5, height());
    m_lblMarket->setGeometry(w * 4 / 5 - 8, 0, w / 5, height());
}
