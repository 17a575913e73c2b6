#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVScrollView.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/section/QVSetionListCell.h"
#include "models/section/QVSectionIndexPath.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QVSetionListView;

// Sections and rows of a sectioned list.
class QVSetionListViewDatasource {
public:
    virtual ~QVSetionListViewDatasource() = default;
    // Sections; nothing (the default) gives one.
    virtual std::optional<int> numberOfRowInSetionListView(QVSetionListView* list)
    {
        Q_UNUSED(list);
        return std::nullopt;
    }
    virtual int setionListViewNumberOfRowInSection(QVSetionListView* list, int section)
    {
        Q_UNUSED(list); Q_UNUSED(section);
        return 0;
    }
    // The row view of a row (the list takes ownership), asked once per full reload.
    virtual QVSetionListCell* setionListViewCellForRowAtIndexPath(QVSetionListView* list, const QVSectionIndexPath& path)
    {
        Q_UNUSED(list); Q_UNUSED(path);
        return nullptr;
    }
};

// Heights and header views of a sectioned list. All optional.
class QVSetionListViewDelegate {
public:
    virtual ~QVSetionListViewDelegate() = default;
    virtual std::optional<double> setionListViewHeightForRowAtIndexPath(QVSetionListView* list, const QVSectionIndexPath& path)
    {
        Q_UNUSED(list); Q_UNUSED(path);
        return std::nullopt;
    }
    virtual std::optional<double> setionListViewHeightForHeaderInSection(QVSetionListView* list, int section)
    {
        Q_UNUSED(list); Q_UNUSED(section);
        return std::nullopt;
    }
    // The section's header view (the list takes ownership), or null for none.
    virtual QWidget* setionListViewViewForHeaderInSection(QVSetionListView* list, int section)
    {
        Q_UNUSED(list); Q_UNUSED(section);
        return nullptr;
    }
};

// A vertically scrolling list of sections, each an optional header followed by rows, stacked
// at the heights the delegate gives (30 points per row, no header height by default). A section
// collapses by giving its rows the height 0: reloading only the heights keeps every row view and
// its state. Content shorter than the list sits at its top, and a height reload keeps the top
// edge where it was.
class QVSetionListView : public QWidget, public QVScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr double kDefaultRowHeight = 30.0;

    explicit QVSetionListView(QWidget* parent = nullptr);
    ~QVSetionListView() override;

    void setDatasource(QVSetionListViewDatasource* ds) { m_datasource = ds; }
    QVSetionListViewDatasource* datasource() const { return m_datasource.get(); }
    void setDelegate(QVSetionListViewDelegate* d) { m_delegate = d; }
    QVSetionListViewDelegate* delegate() const { return m_delegate.get(); }
    // Behind the list and its content; a skin colour named here follows a skin switch.
    void setBackgroundColor(const qv::ThemeColor& color);
    QColor backgroundColor() const { return m_backgroundColor.color(); }

    // Builds every header and row view anew and lays them out.
    void reloadListView();
    // Asks every height again and lays the same views out.
    void reloadListViewHeight();
    QVSetionListCell* cellWithIndexPath(const QVSectionIndexPath& path) const;
    // The n-th header view shown (sections without header are not counted), or null.
    QWidget* sectionViewWithSection(int n) const;

    // The top offset restored at the next layout; kept at the end of every user scroll.
    void setOffsetY(double offset);
    double offsetY() const { return m_offsetY; }
    double totalHeight() const { return m_totalHeight; }
    const QList<double>& heightMrr() const { return m_heightMrr; }
    QVScrollView* scrollView() const { return m_scrollView; }
    QWidget* contentView() const { return m_contentView; }
    // How many layout passes did work (for checks).
    int layoutPasses() const { return m_layoutPasses; }

    void scrollViewScrollDidEnd(QVScrollView* scrollView) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    double rowHeight(const QVSectionIndexPath& path);
    double headerHeight(int section);
    int sectionCount();

    qv::WeakDelegate<QVSetionListViewDatasource> m_datasource;
    qv::WeakDelegate<QVSetionListViewDelegate> m_delegate;
    void applyBackgroundColor();

    qv::ThemeColor m_backgroundColor;
    QVScrollView* m_scrollView = nullptr;
    QWidget* m_contentView = nullptr;
    QList<QPointer<QWidget>> m_subviews; // headers and rows, top to bottom
    QList<double> m_heightMrr;
    QHash<QVSectionIndexPath, QPointer<QVSetionListCell>> m_cellMap;
    QList<QPointer<QWidget>> m_sectionViewMrr;
    QList<int> m_headerSections; // the section of each header view shown
    double m_totalHeight = 0.0;
    double m_offsetY = 0.0;
    bool m_offsetPending = false;
    bool m_reloadPending = false;
    QSize m_lastSize{0, 0};
    int m_layoutPasses = 0;
};
