#pragma once

#include "ui/common/WidgetTools.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QWidget>

#include <functional>

class QTextBrowser;
class QUrl;

// A read-only, selectable text in which chosen words are links; a click on one runs the handler
// given for it with the word, its range and its index in the list of link texts.
class QVLinkLabel : public QWidget {
    Q_OBJECT
public:
    // The private scheme of the links; each link's host is a fresh identifier.
    static constexpr const char* kScheme = "qvlink";
    using Handler = std::function<void(const QString& text, qv::TextRange range, int index)>;

    explicit QVLinkLabel(QWidget* parent = nullptr);
    ~QVLinkLabel() override;

    QTextBrowser* textView() const { return m_textView; }
    QString plainText() const;

    // Replaces the text, in one font and colour.
    void setText(const QString& text, const QFont& font, const QColor& textColor);
    // Links the first free occurrence of each text (case-sensitive; the same text twice links two
    // occurrences; a text with no free occurrence is skipped), coloured and underlined.
    void addLinksWithTexts(const QStringList& texts, const QColor& color, Handler handler);

    // Runs the handler of a link of the private scheme; false for any other link (left alone).
    bool textViewClickedOnLink(const QUrl& link);

    // The linked ranges, in the order they were made.
    QList<qv::TextRange> linkRanges() const { return m_linkRanges; }
    int linkHandlerCount() const { return int(m_linkHandlers.size()); }

private:
    QTextBrowser* m_textView = nullptr;
    QHash<QString, std::function<void()>> m_linkHandlers;
    QList<qv::TextRange> m_linkRanges;
    bool m_hasText = false;
};
