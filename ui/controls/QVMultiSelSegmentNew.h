#pragma once

#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/common/WeakDelegate.h"

#include <QList>
#include <QSet>

class QVMultiSelSegmentNew;

// A (section, row) address of an item of QVMultiSelSegmentNew.
struct QVSegIndexPath {
    int section = 0;
    int row = 0;
    bool operator==(const QVSegIndexPath&) const = default;
};

// Fills and hears a QVMultiSelSegmentNew.
class QVMultiSelSegmentNewDelegate {
public:
    virtual ~QVMultiSelSegmentNewDelegate() = default;
    virtual int numberOfSection(QVMultiSelSegmentNew* view) = 0;
    virtual int numberOfSegsInSection(QVMultiSelSegmentNew* view, int section) = 0;
    // Styles (titles) an item; optional.
    virtual void multiSegmentSetObjValueAtIndexPath(QVMultiSelSegmentNew* view, QVButton* item, const QVSegIndexPath& path)
    {
        Q_UNUSED(view);
        Q_UNUSED(item);
        Q_UNUSED(path);
    }
    virtual void multiSegmentDidSelectedIdxPath(QVMultiSelSegmentNew* view, const QVSegIndexPath& path)
    {
        Q_UNUSED(view);
        Q_UNUSED(path);
    }
    virtual void multiSegmentDidDeselectedIdxPath(QVMultiSelSegmentNew* view, const QVSegIndexPath& path)
    {
        Q_UNUSED(view);
        Q_UNUSED(path);
    }
};

// The grouped variant of the multi-select bar: toggle items of the fixed width segWidth in
// sections, filled from the delegate, addressed by (section, row). Items carry the tag
// section x 1000 + row + kItemTagBase, each section's more item section + kMoreTagBase. Its
// reload and its more items do nothing. No screen uses it yet.
class QVMultiSelSegmentNew : public QVBaseView, public QVButtonProtocol {
    Q_OBJECT
public:
    static constexpr qint64 kItemTagBase = 1933735022;
    static constexpr qint64 kMoreTagBase = 1836020325;

    QVMultiSelSegmentNew(double segWidth, QVMultiSelSegmentNewDelegate* delegate, QWidget* parent = nullptr);

    // Builds the items from the delegate's counts.
    void build();
    void reload() {}
    QVButton* btnForIndexPath(const QVSegIndexPath& path);
    bool isIdxPathSelected(const QVSegIndexPath& path) const;
    QList<QVSegIndexPath> selIdxPathes() const;
    double segWidth() const { return m_segWidth; }
    void buttonDidClick(QVButton* item);

    void qvButtonMouseEntered(QVButton* button, QEvent* event) override;
    void qvButtonMouseExited(QVButton* button, QEvent* event) override;

private:
    static qint64 key(const QVSegIndexPath& p) { return qint64(p.section) * 1000 + p.row; }

    double m_segWidth = 0;
    QSet<qint64> m_selected;
    qv::ThemeColor m_selectBgColor, m_hoverColor;
    qv::WeakDelegate<QVMultiSelSegmentNewDelegate> m_delegate;
};
