#include "ui/controls/QVPlaceHolderTextView.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVThemeColor.h"

#include <QPainter>

QVPlaceHolderTextView::QVPlaceHolderTextView(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    connect(this, &QTextEdit::textChanged, viewport(), qOverload<>(&QWidget::update));
    qv::followTheme(this, [this] { applyColors(); });
    applyColors();
}

void QVPlaceHolderTextView::applyColors()
{
    QPalette palette = this->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Text, qv::skinColor(QStringLiteral("kTheme_t_main")));
        palette.setColor(group, QPalette::Base, qv::skinColor(QStringLiteral("kTheme_edit_bg")));
        palette.setColor(group, QPalette::Highlight, qv::skinColor(QStringLiteral("kTheme_TextView_BgColor")));
        palette.setColor(group, QPalette::HighlightedText, qv::skinColor(QStringLiteral("kTheme_t_main")));
    }
    setPalette(palette);
}

QVPlaceHolderTextView::~QVPlaceHolderTextView() = default;

QColor QVPlaceHolderTextView::placeholderColor() const
{
    if (QVSkinThemeManager::shareSkinManager().skinID() == QVSkinThemeManager::kDarkSkinID)
        return qv::skinColor(QStringLiteral("kTheme_t_edit_def"));
    return QColor(192, 192, 192);
}

void QVPlaceHolderTextView::setPlaceholderString(const QString& text)
{
    m_placeholder = text;
    viewport()->update();
}

bool QVPlaceHolderTextView::isShowingPlaceholder() const
{
    return !m_placeholder.isEmpty() && document()->isEmpty();
}

QRect QVPlaceHolderTextView::placeholderRect() const
{
    return viewport()->rect().adjusted(5, 1, 0, 0);
}

void QVPlaceHolderTextView::paintEvent(QPaintEvent* event)
{
    QTextEdit::paintEvent(event);
    if (!isShowingPlaceholder())
        return;
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(placeholderColor());
    painter.drawText(placeholderRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_placeholder);
}

void QVPlaceHolderTextView::focusInEvent(QFocusEvent* event)
{
    viewport()->update();
    QTextEdit::focusInEvent(event);
}

void QVPlaceHolderTextView::focusOutEvent(QFocusEvent* event)
{
    viewport()->update();
    QTextEdit::focusOutEvent(event);
}
