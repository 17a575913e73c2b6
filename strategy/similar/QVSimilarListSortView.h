#pragma once

#include "ui/common/WeakDelegate.h"

#include <QWidget>

class QPushButton;
class QVSimilarListSortView;

class QVSimilarListSortViewDelegate {
public:
    virtual ~QVSimilarListSortViewDelegate() = default;
    virtual void sortViewDidSortChangedWithKeyDirection(QVSimilarListSortView*, const QString& key, int direction)
    {
        (void)key;
        (void)direction;
    }
};

// A clickable column header of the similar-stock list: its title with a sort arrow (down for
// descending, up for ascending). A click on a header whose arrow was hidden by the other header
// brings its arrow back (descending when it had none); otherwise it flips the direction.
class QVSimilarListSortView : public QWidget {
    Q_OBJECT
public:
    static QVSimilarListSortView* sortViewWithTitle(const QString& title, const QString& key, QWidget* parent = nullptr);
    QVSimilarListSortView(const QString& title, const QString& key, QWidget* parent = nullptr);

    void setDelegate(QVSimilarListSortViewDelegate* delegate) { m_delegate.set(delegate); }
    // Sets the direction (1 descending, -1 ascending, 0 none), shows its arrow and tells the delegate.
    void setDirection(int direction);
    int sortDirection() const { return m_sortDirection; }
    const QString& sortKey() const { return m_sortKey; }
    // On: the arrow goes (the other header is in charge); off only clears the flag.
    void setHiddenSortImage(bool hidden);
    bool hiddenImage() const { return m_hiddenImage; }
    // An empty title is ignored.
    void setTitle(const QString& title);
    const QString& title() const { return m_title; }
    void setAlignment(Qt::Alignment alignment);
    // The arrow's image name of the moment (empty when none shows).
    const QString& arrowName() const { return m_arrowName; }
    QPushButton* sortBtn() const { return m_sortBtn; }
    // The width that holds the title with an arrow beside it, whether or not an arrow shows.
    int fittingWidth() const;

    void sortBtnClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showArrow();

    qv::WeakDelegate<QVSimilarListSortViewDelegate> m_delegate;
    QString m_title;
    QString m_sortKey;
    int m_sortDirection = 0;
    bool m_hiddenImage = false;
    Qt::Alignment m_alignment = Qt::AlignRight;
    QString m_arrowName;
    QPushButton* m_sortBtn = nullptr;
};
