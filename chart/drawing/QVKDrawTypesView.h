#pragma once

// The drawing palette: a grid of icon buttons, one per drawing tool, in sections (each a
// dictionary: "types" the tool codes in order, "title" an optional heading). A click marks the
// tool and tells the delegate, which adds a new, empty drawing of that kind to its chart (code 0,
// the select tool, adds none). The chart module toggles the palette's window (QVKDrawTypesWin)
// from its drawing button.

#include "chart/drawing/QVKDrawTypeSectionView.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"
#include "models/section/QVSectionIndexPath.h"

#include <QList>
#include <QSizeF>
#include <QVariantList>

#include <optional>

class QVKDrawTypesView;
class QVSelTipsButton;

class QVKDrawTypesViewDelegate {
public:
    virtual ~QVKDrawTypesViewDelegate() = default;
    // A tool was clicked (row: the tool within its section).
    virtual void kDrawTypesDidClick(QVKDrawTypesView* view, const QVSectionIndexPath& indexPath) = 0;
};

class QVKDrawTypesView : public QVBaseView {
    Q_OBJECT
public:
    static constexpr double kTitleHeight = 18;

    // Null for an empty section list.
    static QVKDrawTypesView* initWithKDrawTypes(const QVariantList& sections, double minHMargin, double vMargin,
                                                const QSizeF& itemSize, QWidget* parent = nullptr);

    // The system's list: one section without a title with the codes 0 to 11.
    static QVariantList drawTypesArray();
    // The tool code at an index path of a section list; none beyond the list.
    static std::optional<qint64> drawTypeAt(const QVariantList& sections, const QVSectionIndexPath& indexPath);
    // Image name and localised tip of a tool code; empty above 11.
    static QString imgWithKLineDrawType(qint64 type);
    static QString tipsWithKLineDrawType(qint64 type);

    void setDelegate(QVKDrawTypesViewDelegate* delegate) { m_delegate = delegate; }
    QVKDrawTypesViewDelegate* delegate() const { return m_delegate.get(); }
    double minHMargin() const { return m_minHMargin; }
    double vMargin() const { return m_vMargin; }
    QSizeF itemSize() const { return m_itemSize; }
    const std::optional<QVSectionIndexPath>& indexPath() const { return m_indexPath; }
    const QVariantList& sections() const { return m_sections; }

    // Marks the tool; with trigger, and the path equal to the stored one, also runs its click.
    void selectType(const QVSectionIndexPath& indexPath, bool trigger);
    // Clears the tool's mark; with trigger also runs its click.
    void deselectType(const QVSectionIndexPath& indexPath, bool trigger);
    // Clears every mark, runs nothing, forgets the stored path.
    void deselectAll(bool = false);

    QVKDrawTypeSectionView* sectionView(qsizetype section) const;
    QVSelTipsButton* button(const QVSectionIndexPath& indexPath) const;
    // The click of a tool button, as a press on it runs it.
    void clickType(const QVSectionIndexPath& indexPath);
    // Lays the sections and buttons out again when the size differs from the last layout's
    // (every resize runs it; a hidden palette gets its resize only when shown).
    void resizeSubviewsWithOldSize();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVKDrawTypesView(const QVariantList& sections, double minHMargin, double vMargin, const QSizeF& itemSize,
                     QWidget* parent);
    void loadView();
    void _layoutUI();

    QVariantList m_sections;
    double m_minHMargin = 0;
    double m_vMargin = 0;
    QSizeF m_itemSize;
    std::optional<QVSectionIndexPath> m_indexPath;
    qv::WeakDelegate<QVKDrawTypesViewDelegate> m_delegate;
    QList<QVKDrawTypeSectionView*> m_sectionViews;
    QSize m_laidOutSize;
};
