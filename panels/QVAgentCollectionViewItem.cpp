/*
 * Draws one fixed-size gallery cell and turns mouse input on it into callbacks. A press and Qt's
 * double-click event both go through handlePress, which counts clicks, calls pressBlock, commits a
 * running rename and then may call doubleClickBlock. Renaming swaps m_label for m_tmpEdit, and
 * whichever of the two is not explicitly hidden tells which state the cell is in. Hover and
 * selection share one border colour, read from the skin at paint time.
 */
#include "panels/QVAgentCollectionViewItem.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QToolButton>

namespace {

// The button gets the icon or the text, not both: the localized fallback is used when the picture
// comes back null, so the button never ends up blank for lack of an image.
void dressItemButton(QToolButton* b, const char* image, const char* fallback)
{
    const QPixmap p = qv::commonImage(QLatin1String(image));
    if (!p.isNull())
        b->setIcon(QIcon(p));
    else
        b->setText(QVLocalizedString(fallback));
}

// The kind badge: its tag picture (one for both skins) under its white text.
class KindBadge : public QLabel {
public:
    using QLabel::QLabel;
    void setPicture(const QString& name)
    {
        m_picture = qv::commonImage(name);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // The inner scope ends this painter before QLabel::paintEvent opens its own, as a
            // widget takes one active painter at a time. The picture goes first so that the text
            // lands on top of it.
            QPainter p(this);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            if (!m_picture.isNull())
                p.drawPixmap(rect(), m_picture);
            else
                p.fillRect(rect(), QColor(0x00, 0x75, 0xD9));
        }
        QLabel::paintEvent(event);
    }

private:
    QPixmap m_picture;
};

} // namespace

QVAgentCollectionViewItem::QVAgentCollectionViewItem(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVAgentCollectionViewItem"));
    setFixedSize(240, 170);
    // A click picks the cell (its border lights up); the tip tells what opens the template.
    setToolTip(QVLocalizedString("双击打开此模板"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("textField"));
    m_label->setAlignment(Qt::AlignCenter);
    // Lets clicks on the name reach the cell itself; otherwise the label would take them and they
    // would be missing from the click count. The badge is treated alike.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* badge = new KindBadge(this);
    badge->setPicture(QStringLiteral("QVTrade_customize"));
    m_badge = badge;
    m_badge->setObjectName(QStringLiteral("tipsLab"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_badge->hide();
    m_btnDel = new QToolButton(this);
    m_btnDel->setObjectName(QStringLiteral("btnDel"));
    m_btnEdit = new QToolButton(this);
    m_btnEdit->setObjectName(QStringLiteral("btnEdit"));
    dressItemButton(m_btnDel, "QVTrade_del_nor", "删除");
    dressItemButton(m_btnEdit, "QVTrade_edit_nor", "编辑");
    m_btnDel->hide();
    m_btnEdit->hide();
    connect(m_btnDel, &QToolButton::clicked, this, [this] {
        if (deleteBlock)
            deleteBlock(this);
    });
    connect(m_btnEdit, &QToolButton::clicked, this, [this] { editAction(); });
    m_tmpEdit = new QLineEdit(this);
    m_tmpEdit->setObjectName(QStringLiteral("tmpEdit"));
    m_tmpEdit->hide();
    connect(m_tmpEdit, &QLineEdit::returnPressed, this, [this] { endEditingAction(); });
    qv::followTheme(this, [this] { applySkinColours(); });
    // Colours the label and the badge from the start, without relying on when the callback first
    // runs. Both must exist by this point.
    applySkinColours();
}

void QVAgentCollectionViewItem::applySkinColours()
{
    QPalette p = m_label->palette();
    p.setColor(QPalette::WindowText, qv::skinColor(QStringLiteral("kTheme_t_main")));
    m_label->setPalette(p);
    QPalette b = m_badge->palette();
    b.setColor(QPalette::WindowText, qv::skinColor(QStringLiteral("kTheme_t_white")));
    m_badge->setPalette(b);
}

// At 240 by 170 the name sits at y = 144 and the edit over it at y = 142, 200 wide. Delete starts
// at x = 212 and edit at x = 184, which leaves 4 pixels between the two buttons.
void QVAgentCollectionViewItem::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_label->setGeometry(0, height() - 26, width(), 22);
    m_tmpEdit->setGeometry(20, height() - 28, width() - 40, 24);
    m_badge->setGeometry(4, 4, 52, 18);
    m_btnDel->setGeometry(width() - 28, 4, 24, 22);
    m_btnEdit->setGeometry(width() - 56, 4, 24, 22);
}

void QVAgentCollectionViewItem::setCustomPanelType(qint64 kind)
{
    m_customPanelType = kind;
    // The cast is unchecked; it holds because the constructor stores a KindBadge in m_badge. Kinds
    // other than 0, 2000 and 2001, such as the initial -1, hide the badge.
    auto* badge = static_cast<KindBadge*>(m_badge);
    if (kind == 2000 || kind == 2001) {
        badge->setPicture(QStringLiteral("QVTrade_adaptive"));
        m_badge->setText(QVLocalizedString("自适应"));
        m_badge->show();
    } else if (kind == 0) {
        badge->setPicture(QStringLiteral("QVTrade_customize"));
        m_badge->setText(QVLocalizedString("自定义"));
        m_badge->show();
    } else {
        m_badge->hide();
    }
}

// Hides both buttons even when editing is switched on; the next hover change shows them. Switching
// off has to hide them here, because hoverChanged leaves the buttons alone once the flag is false.
void QVAgentCollectionViewItem::setSupportEdit(bool on)
{
    m_supportEdit = on;
    m_btnDel->hide();
    m_btnEdit->hide();
}

void QVAgentCollectionViewItem::setSelected(bool on)
{
    if (m_selected == on)
        return;
    m_selected = on;
    update();
}

void QVAgentCollectionViewItem::setName(const QString& name)
{
    m_label->setText(name);
}

QString QVAgentCollectionViewItem::name() const
{
    return m_label->text();
}

void QVAgentCollectionViewItem::setThumbnail(const QImage& image)
{
    m_thumb = image;
    update();
}

QString QVAgentCollectionViewItem::borderThemeName() const
{
    return m_selected || m_hover ? QStringLiteral("kTheme_f_focus") : QStringLiteral("kTheme_f_main");
}

void QVAgentCollectionViewItem::editAction()
{
    m_label->hide();
    m_tmpEdit->setText(m_label->text());
    m_tmpEdit->show();
    m_tmpEdit->setFocus();
    m_tmpEdit->selectAll();
}

bool QVAgentCollectionViewItem::isEditing() const
{
    // isHidden() reflects an explicit hide, so a running rename is reported even while the cell's
    // own window is not on screen.
    return m_tmpEdit->isVisible() || !m_tmpEdit->isHidden();
}

void QVAgentCollectionViewItem::endEditingAction()
{
    // handlePress calls this on any left press, so without a running rename it must do nothing.
    if (m_tmpEdit->isHidden())
        return;
    m_label->setText(m_tmpEdit->text());
    m_label->show();
    // Hidden before the callback, so there isEditing() is already false, name() gives the new text
    // and a nested call returns at the top.
    m_tmpEdit->hide();
    // The new text is compared with the identifier, not with the name before the edit. With
    // identifier "A", ending on "A" reports nothing and ending on "B" calls the block. The
    // identifier is not updated here; that is left to the owner.
    if (m_label->text() != m_identifier && editFinishedBlock)
        editFinishedBlock(this);
}

void QVAgentCollectionViewItem::handlePress(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The click count, from the events' own time stamps.
    const quint64 t = event->timestamp();
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const QPointF pos = event->position();
    // Time and distance are measured from the preceding press. With an interval of 400 ms, presses
    // at 1000 and 1300 make a count of 2, and one at 1800 starts again at 1. The t >=
    // m_lastPressTime test keeps the unsigned subtraction from wrapping.
    if (m_clickCount > 0 && t >= m_lastPressTime && t - m_lastPressTime <= quint64(interval)
        && (pos - m_lastPressPos).manhattanLength() <= QGuiApplication::styleHints()->mouseDoubleClickDistance())
        ++m_clickCount;
    else
        m_clickCount = 1;
    m_lastPressTime = t;
    m_lastPressPos = pos;
    // pressBlock may delete the cell, so the pointer is tested before members are touched again,
    // and once more after endEditingAction, which can run editFinishedBlock. During pressBlock the
    // old name is still in place.
    QPointer<QVAgentCollectionViewItem> self(this);
    if (pressBlock)
        pressBlock(this);
    if (!self)
        return;
    endEditingAction();
    if (self && m_clickCount >= 2 && doubleClickBlock)
        doubleClickBlock(this);
}

void QVAgentCollectionViewItem::mousePressEvent(QMouseEvent* event)
{
    handlePress(event);
}

// Qt sends this event in place of the second press of a pair, so it has to be counted like a
// press.
void QVAgentCollectionViewItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    handlePress(event);
}

void QVAgentCollectionViewItem::hoverChanged()
{
    update();
    if (m_supportEdit) {
        m_btnDel->setVisible(m_hover);
        m_btnEdit->setVisible(m_hover);
    }
}

void QVAgentCollectionViewItem::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    m_hover = true;
    hoverChanged();
}

void QVAgentCollectionViewItem::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hover = false;
    hoverChanged();
}

void QVAgentCollectionViewItem::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect imageArea(8, 8, width() - 16, height() - 40);
    if (!m_thumb.isNull()) {
        // Fits the picture inside the area without distortion: a 1000 by 500 image in the 224 by
        // 130 area becomes 224 by 112, centred.
        const QSize s = m_thumb.size().scaled(imageArea.size(), Qt::KeepAspectRatio);
        const QRect target(imageArea.center() - QPoint(s.width() / 2, s.height() / 2), s);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, m_thumb);
    }
    p.setPen(QPen(qv::skinColor(borderThemeName()), 1));
    // The half-pixel offset puts the 1-pixel pen on pixel centres, so the line fills the outermost
    // row and column instead of straddling two.
    p.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
}
