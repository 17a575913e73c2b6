/*
 * Shows a notice as text in a read-only browser. updateBannerInfo() stores the notice and
 * refreshData() rebuilds the view from it: plain text first, with interaction off, then formatting
 * and a link if the highlighted phrase is found. The link state is cleared at the start of each
 * rebuild, so linkTarget() and isSelectable() describe the current notice and not an earlier one.
 */
#include "ui/dialogs/QVNoticeBannerDetailWC.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "core/theme/QVAppFont.h"

#include <QKeyEvent>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QColor detailColor(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

QVNoticeBannerDetailWC::QVNoticeBannerDetailWC(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("QVNoticeBannerDetailWC"));
    setWindowTitle(QVLocalizedString("公告"));
    resize(480, 360);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, detailColor("kTheme_pop_bg"));
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* topLine = new QWidget(this);
    topLine->setFixedHeight(1);
    topLine->setStyleSheet(QStringLiteral("background:%1;").arg(detailColor("kTheme_l_main").name()));
    column->addWidget(topLine);
    m_txtView = new QTextBrowser(this);
    m_txtView->setObjectName(QStringLiteral("txtView"));
    m_txtView->setFrameShape(QFrame::NoFrame);
    // With openLinks on, the browser would load the clicked address in place of the notice; with
    // it off, anchorClicked is still emitted.
    m_txtView->setOpenLinks(false);
    m_txtView->setOpenExternalLinks(false);
    m_txtView->setStyleSheet(QStringLiteral("QTextBrowser{background:%1;color:%2;padding:16px;}")
                                 .arg(detailColor("kTheme_pop_bg").name(), detailColor("kTheme_t_main").name()));
    // The link is shown, and its click taken here: it opens nothing.
    connect(m_txtView, &QTextBrowser::anchorClicked, this, [this](const QUrl&) { ++m_linkClicks; });
    column->addWidget(m_txtView);
}

void QVNoticeBannerDetailWC::updateBannerInfo(const std::optional<QVBannerInfo>& info)
{
    m_bannerInfo = info;
    refreshData();
}

void QVNoticeBannerDetailWC::refreshData()
{
    m_link.clear();
    m_selectable = false;
    if (!m_bannerInfo) {
        m_strTitle.clear();
        m_strContent.clear();
        m_txtView->setPlainText(QString());
        m_txtView->setTextInteractionFlags(Qt::NoTextInteraction);
        return;
    }
    m_strTitle = m_bannerInfo->title;
    m_strContent = m_bannerInfo->content;
    const QString text = m_strTitle.isEmpty() ? m_strContent : m_strTitle + QStringLiteral("\n\n") + m_strContent;
    // As plain text, any markup in the notice shows literally. This comes before the link step,
    // which searches and formats the document filled here.
    m_txtView->setPlainText(text);
    m_txtView->setTextInteractionFlags(Qt::NoTextInteraction);
    if (!m_bannerInfo->highLight.isEmpty())
        setHyperlinkWithTextView(m_bannerInfo->highLight, m_bannerInfo->redictUrl);
}

void QVNoticeBannerDetailWC::setHyperlinkWithTextView(const QString& hyperLinkStr, const QString& urlString)
{
    // Offsets in this string serve as cursor positions in the document. With the title "AB", two
    // line breaks and the content "see here", the phrase "here" starts at 2 + 2 + 4 = 8. The first
    // match counts, so a phrase that also occurs in the title is linked there.
    const QString text = m_txtView->toPlainText();
    const qsizetype at = text.indexOf(hyperLinkStr);
    // No match leaves the text as set, with neither link nor selection.
    if (at < 0)
        return;
    QTextDocument* doc = m_txtView->document();
    QTextCursor all(doc);
    all.select(QTextCursor::Document);
    QTextCharFormat base;
    QFont f = font();
    qv::setFontPixels(f, 12);
    base.setFont(f);
    base.setForeground(detailColor("kTheme_t_main"));
    // The base format covers the whole document first; the title and then the phrase replace it
    // over their own ranges. Applied last, it would wipe out both, the link included.
    all.setCharFormat(base);
    if (!m_strTitle.isEmpty()) {
        const qsizetype titleAt = text.indexOf(m_strTitle);
        if (titleAt >= 0) {
            QTextCursor title(doc);
            title.setPosition(int(titleAt));
            title.setPosition(int(titleAt + m_strTitle.size()), QTextCursor::KeepAnchor);
            QTextCharFormat big = base;
            QFont tf = f;
            qv::setFontPixels(tf, 13);
            big.setFont(tf);
            title.setCharFormat(big);
        }
    }
    // fromUserInput adds a missing scheme, so the stored link can differ from the address
    // received. An empty or invalid address keeps the formatting but makes no link.
    const QUrl url = QUrl::fromUserInput(urlString);
    if (!urlString.isEmpty() && url.isValid()) {
        QTextCursor phrase(doc);
        phrase.setPosition(int(at));
        phrase.setPosition(int(at + hyperLinkStr.size()), QTextCursor::KeepAnchor);
        QTextCharFormat link = base;
        link.setAnchor(true);
        link.setAnchorHref(url.toString());
        link.setForeground(detailColor("kTheme_t_link"));
        link.setFontUnderline(false);
        phrase.setCharFormat(link);
        m_link = url.toString();
        m_selectable = true;
        m_txtView->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::TextSelectableByMouse);
    }
}

void QVNoticeBannerDetailWC::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Closing only hides the window, which is not set to delete itself, so it can be filled
        // and shown again.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
