#pragma once

#include "ui/controls/QVAttributeModel.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <functional>

class QVHyperLinksLabel;

// Kept for owners of a hyperlink label; the label only stores it.
class QVLinksTextLabelDelegate {
public:
    virtual ~QVLinksTextLabelDelegate() = default;
};

// A label whose chosen words are clickable: it lays its text out itself, finds the word under a
// press and reports it with its range and index; it can highlight the pressed word. A press
// outside every word goes on to the label's parent.
class QVHyperLinksLabel : public QWidget {
    Q_OBJECT
public:
    using TapBlock = std::function<void(QVHyperLinksLabel* label, const QString& string, qv::TextRange range, int index)>;

    explicit QVHyperLinksLabel(QWidget* parent = nullptr);
    ~QVHyperLinksLabel() override;

    QString text() const { return m_text; }
    void setText(const QString& text);

    // Installing words removes the previous words, block and delegate first.
    void qv_addAttributeTapActionWithStrings(const QStringList& strings, TapBlock tapClicked);
    void qv_addAttributeTapActionWithStrings(const QStringList& strings, QVLinksTextLabelDelegate* delegate);
    // Ranges in the "{location, length}" text form.
    void qv_addAttributeTapActionWithRanges(const QStringList& ranges, TapBlock tapClicked);
    void qv_addAttributeTapActionWithRanges(const QStringList& ranges, QVLinksTextLabelDelegate* delegate);
    void qv_addAttributeActionWithStrings(const QStringList& strings);
    void qv_addAttributeActionWithRanges(const QStringList& ranges);
    void qv_removeAttributeTapActions();

    // Recolours the text: the text colour over all of it, the link colour over each word.
    void qv_setAttributeSubsAction() { update(); }
    // As many spaces as the range is long.
    static QString qv_getStringWithRange(qv::TextRange range) { return QString(std::max(0, range.length), u' '); }

    // Highlights every word equal to `subStr` (only with the tap effect on); an invalid or
    // transparent colour clears the highlight.
    void qv_sethighlightedColor(const QColor& color, const QString& subStr);

    // The word under a point (label coordinates), as (string, range, index); false when none.
    bool qv_getTapFrameWithTouchPoint(const QPointF& point,
                                      const std::function<void(const QString&, qv::TextRange, int)>& result) const;

    const QList<QVAttributeModel>& attributeStrings() const { return m_attributeStrings; }
    bool isTapAction() const { return m_isTapAction; }
    QVLinksTextLabelDelegate* linkDelegate() const { return m_linkDelegate; }

    bool enabledTapEffect() const { return m_enabledTapEffect; }
    void setEnabledTapEffect(bool enabled) { m_enabledTapEffect = enabled; }
    bool enlargeTapArea() const { return m_enlargeTapArea; }
    void setEnlargeTapArea(bool enlarge) { m_enlargeTapArea = enlarge; }

    // Invalid colours take the skin's: pressed word "kTheme_l_high", text "kTheme_t_main", links
    // "kTheme_t_link".
    void setTapHighlightedColor(const QColor& color) { m_tapHighlightedColor = color; }
    void setTxtColor(const QColor& color);
    void setTextLinkColor(const QColor& color);
    QColor tapHighlightedColor() const;
    QColor txtColor() const;
    QColor textLinkColor() const;

    // The highlighted word, empty when none.
    QString highlightedString() const { return m_highlightString; }

    // Parses "{location, length}"; missing numbers count as 0.
    static qv::TextRange rangeFromString(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void qv_getRangesWithStrings(const QStringList& strings);
    void qv_getRangesWithRanges(const QStringList& ranges);
    void relayout() const;
    double yOffset() const;

    QString m_text;
    QList<QVAttributeModel> m_attributeStrings;
    bool m_isTapAction = false;
    TapBlock m_tapBlock;
    QVLinksTextLabelDelegate* m_linkDelegate = nullptr;
    bool m_enabledTapEffect = false;
    bool m_enlargeTapArea = false;
    QColor m_tapHighlightedColor;
    QColor m_txtColor;
    QColor m_textLinkColor;
    QString m_highlightString;
    QColor m_highlightColor;
    bool m_pressHit = false;

    mutable QTextLayout m_layout;
    mutable bool m_layoutDirty = true;
    mutable double m_textHeight = 0;
};
