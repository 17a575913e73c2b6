/*
 * Lays out and styles one row of the style list and turns its two buttons into calls on a
 * delegate. The owner supplies the delegate, the row number as text and an entry; setStyleEntry()
 * writes the entry into the two labels, and a click parses the text back into a row number. The
 * cell keeps no copy of the entry, so a changed entry has to be set again. colorOfText() is the
 * colour rule shared with the style form's preview.
 */
#include "quote/broker/QVBroMonSetCell.h"

#include "ui/controls/QVSkinImage.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {

constexpr int kSampleWidth = 44;
constexpr int kSampleHeight = 18;
constexpr int kButtonSize = 18;

QPushButton* iconButton(const QString& image, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(QIcon(qv::commonImage(image)));
    b->setIconSize(QSize(14, 14));
    b->setFixedSize(kButtonSize, kButtonSize);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"));
    return b;
}

} // namespace

QVBroMonSetCell::QVBroMonSetCell(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVBroMonSetCell"));
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("name"));
    QPalette p = m_name->palette();
    p.setColor(QPalette::WindowText, QColor(0x18, 0x18, 0x18));
    m_name->setPalette(p);
    QFont f = m_name->font();
    qv::setFontPixels(f, 12);
    m_name->setFont(f);
    m_styleLal = new QLabel(QStringLiteral("1234"), this);
    // setStyleEntry() selects the label by this name (QLabel#styleLal), so renaming it here alone
    // would drop the sample's colours and border.
    m_styleLal->setObjectName(QStringLiteral("styleLal"));
    m_styleLal->setAlignment(Qt::AlignCenter);
    m_modBtn = iconButton(QStringLiteral("QVCommon_btn_edit"), this);
    m_modBtn->setObjectName(QStringLiteral("modBtn"));
    m_remBtn = iconButton(QStringLiteral("QVCommon_btn_rub"), this);
    m_remBtn->setObjectName(QStringLiteral("remBtn"));
    connect(m_modBtn, &QPushButton::clicked, this, &QVBroMonSetCell::modificationSetBtn);
    connect(m_remBtn, &QPushButton::clicked, this, &QVBroMonSetCell::removeSetBtn);
    setStyleEntry(BrokerMonitorStyle{});
}

std::optional<QColor> QVBroMonSetCell::colorOfText(const QString& text)
{
    // The pattern comes first because QColor::fromString() also takes names and short forms: "red"
    // or "#F00" would give a colour there but count as none here.
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!hex.match(text).hasMatch())
        return std::nullopt;
    return QColor::fromString(text);
}

void QVBroMonSetCell::setStyleEntry(const BrokerMonitorStyle& entry)
{
    m_name->setText(entry.displayName());
    QFont f = m_styleLal->font();
    qv::setFontPixels(f, 12);
    f.setBold(entry.hasStyle && entry.bold);
    m_styleLal->setFont(f);
    const auto text = entry.hasStyle ? colorOfText(entry.textColor) : std::nullopt;
    const auto border = entry.hasStyle ? colorOfText(entry.borderColor) : std::nullopt;
    const auto bg = entry.hasStyle ? colorOfText(entry.bgColor) : std::nullopt;
    // No colour: black text, a clear border and a clear background.
    m_styleLal->setStyleSheet(QStringLiteral("QLabel#styleLal{color:%1;background:%2;border:1px solid %3;}")
                                  .arg(text.value_or(QColor(Qt::black)).name(),
                                       bg ? bg->name() : QStringLiteral("transparent"),
                                       border ? border->name() : QStringLiteral("transparent")));
}

QRect QVBroMonSetCell::sampleRect() const
{
    return m_styleLal->geometry();
}

// An identifier that is empty or not a number leaves ok false, and the click does nothing. Keep
// the delegate call last: the style page answers a confirmed delete by rebuilding all rows, this
// one included.
void QVBroMonSetCell::removeSetBtn()
{
    bool ok = false;
    const int row = m_identifier.toInt(&ok);
    if (BroMonSetDelegate* d = m_delegate.get(); d && ok)
        d->removeSetBtnAction(row);
}

void QVBroMonSetCell::modificationSetBtn()
{
    bool ok = false;
    const int row = m_identifier.toInt(&ok);
    if (BroMonSetDelegate* d = m_delegate.get(); d && ok)
        d->modificationSetBtnAction(row);
}

void QVBroMonSetCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Target on the left half, sample and buttons in the style column on the right half.
    const int half = width() / 2;
    m_name->setGeometry(10, 0, std::max(0, half - 14), height());
    const int y = (height() - kSampleHeight) / 2;
    m_styleLal->setGeometry(half + 10, y, kSampleWidth, kSampleHeight);
    const int by = (height() - kButtonSize) / 2;
    // The delete button is placed first because the edit button takes its x from it. In a cell 269
    // wide they land at 241 and 215, while the sample spans 144 to 188.
    m_remBtn->move(width() - 10 - kButtonSize, by);
    m_modBtn->move(m_remBtn->x() - 8 - kButtonSize, by);
}
