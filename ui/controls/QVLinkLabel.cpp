/*
 * Shows text in a read-only QTextBrowser and turns chosen stretches of it into links that call
 * back into the program. setText comes first and drops the earlier links; addLinksWithTexts then
 * marks ranges in the document and files a closure for each under a fresh identifier, which it
 * also writes into the link's address. A click brings that address back through anchorClicked, and
 * its host finds the closure to run.
 */
#include "ui/controls/QVLinkLabel.h"

#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

QVLinkLabel::QVLinkLabel(QWidget* parent) : QWidget(parent)
{
    m_textView = new QTextBrowser(this);
    m_textView->setReadOnly(true);
    // With this off the browser does not load a clicked address as its new page, which would
    // replace the text; anchorClicked is still emitted.
    m_textView->setOpenLinks(false);
    m_textView->setOpenExternalLinks(false);
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    m_textView->viewport()->setAutoFillBackground(false);
    m_textView->setAttribute(Qt::WA_TranslucentBackground);
    m_textView->document()->setDocumentMargin(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_textView);
    connect(m_textView, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { textViewClickedOnLink(url); });
}

QVLinkLabel::~QVLinkLabel() = default;

QString QVLinkLabel::plainText() const
{
    return m_textView->toPlainText();
}

void QVLinkLabel::setText(const QString& text, const QFont& font, const QColor& textColor)
{
    m_linkHandlers.clear();
    m_linkRanges.clear();
    m_textView->clear();
    QTextCursor cursor(m_textView->document());
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(textColor);
    cursor.insertText(text, format);
    m_hasText = true;
}

void QVLinkLabel::addLinksWithTexts(const QStringList& texts, const QColor& color, Handler handler)
{
    if (!m_hasText || texts.isEmpty())
        return;
    const QString s = plainText();
    QList<qv::TextRange> used;
    auto isUsed = [&used](qsizetype at, qsizetype length) {
        for (const auto& r : used)
            if (r.location == at && r.length == length)
                return true;
        return false;
    };
    for (int i = 0; i < texts.size(); ++i) {
        const QString& text = texts.at(i);
        if (text.isEmpty())
            continue;
        qsizetype at = s.indexOf(text);
        // For the text "A, B, A" and the list {"A", "A"}, the first pass takes position 0; the
        // second finds 0 taken, searches on from 1 and takes 6.
        while (at >= 0 && isUsed(at, text.size()))
            at = s.indexOf(text, at + text.size());
        if (at < 0)
            continue;
        const qv::TextRange range{int(at), int(text.size())};
        used.append(range);
        m_linkRanges.append(range);

        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QUrl url;
        url.setScheme(QString::fromLatin1(kScheme));
        url.setHost(id);
        QTextCursor cursor(m_textView->document());
        cursor.setPosition(range.location);
        cursor.setPosition(range.location + range.length, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorHref(url.toString());
        format.setForeground(color);
        format.setFontUnderline(true);
        // Merging overlays these properties on the text, so the font set by setText stays.
        cursor.mergeCharFormat(format);
        // The index i counts skipped texts too, so it matches the caller's list rather than
        // m_linkRanges.
        m_linkHandlers.insert(id, [handler, text, range, i] {
            if (handler)
                handler(text, range, i);
        });
    }
}

bool QVLinkLabel::textViewClickedOnLink(const QUrl& link)
{
    if (link.scheme() != QLatin1String(kScheme))
        return false;
    const auto it = m_linkHandlers.constFind(link.host());
    if (it == m_linkHandlers.constEnd())
        return false;
    // The closure is copied out because the handler may call setText, which empties the hash that
    // holds it.
    const auto run = it.value();
    run();
    return true;
}
