#pragma once

// The grid of named items the market pages pop up under an expandable tab: industry and concept
// boards, ETF regions. Items run down columns, grouped by the first letter of their pinyin
// abbreviation (shown once per run), with an optional "全部" entry on a band at the top. Two
// forms: a fixed grid of `count` items per column, and a scrolling grid of six columns.

#include "data/security/QVStockItem.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVScrollView.h"

#include <QJsonArray>
#include <QList>
#include <QPointer>

#include <memory>

class QLabel;
class QVShowView;
class QVStockModel;

class QVShowViewDelegate {
public:
    virtual ~QVShowViewDelegate() = default;
    virtual void showViewDidSelectItem(QVShowView* view, const std::shared_ptr<QVStockModel>& item) = 0;
};

class QVShowView : public QVBaseView, public QVButtonProtocol, public QVScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;
    static constexpr int kFixedCellWidth = 158;
    static constexpr int kScrollCellWidth = 130;
    static constexpr int kScrollColumns = 6;
    static constexpr int kScrollDocumentWidth = 780;

    // The fixed grid: `count` items per column (column i / count, row i mod count).
    QVShowView(const QRect& frame, const QJsonArray& data, int count, bool needTopRow, const QString& selectedItemCode,
               int type, bool needFollowTheme = true, QWidget* parent = nullptr);
    // The scrolling grid of six columns with the top entry, following the theme.
    static QVShowView* scrollingGrid(const QRect& frame, const QJsonArray& data, const QString& selectedItemCode,
                                     int type, QWidget* parent = nullptr);

    void setDelegate(QVShowViewDelegate* delegate) { m_delegate = delegate; }
    // Stored only; updateSelectedItemColor paints it.
    void setSelectedItem(const QVStockItem& item) { m_selectedItem = item; }
    const QVStockItem& selectedItem() const { return m_selectedItem; }
    void updateSelectedItemColor();

    // One model per clickable entry in tag order ("全部" first when present).
    const QList<std::shared_ptr<QVStockModel>>& dataArray() const { return m_dataArray; }
    // The name buttons of the data items in data order, and their letter labels.
    const QList<QVButton*>& nameBtnArrM() const { return m_nameBtnArrM; }
    const QList<QLabel*>& letterLabels() const { return m_letterLabels; }
    QVButton* firstNameBtn() const { return m_firstNameBtn; }
    QVButton* selNameBtn() const { return m_selNameBtn; }
    QVScrollView* scrollView() const { return m_scrollView; }
    // The scrolling grid's rows: ceil(count / 6), at least one.
    static int scrollingRows(int count);
    // Whether a letter is centred (only Latin letters, also empty, or only digits).
    static bool letterIsCentred(const QString& letter);
    // The data type of the "全部" entry for a grid type.
    static QString topDataType(int type);

    void nameBtnClick(QVButton* button);
    void scrollViewDidScroll(QVScrollView* scrollView) override;

private:
    struct Scrolling {};
    QVShowView(Scrolling, const QRect& frame, const QJsonArray& data, const QString& selectedItemCode, int type,
               QWidget* parent);
    QVButton* makeButton(const QString& title, qint64 tag, bool selected, QWidget* parent);
    QLabel* makeLetter(const QString& letter, const QString& previous, QWidget* parent);
    void addTopEntry(QWidget* parent, const QString& dataType);

    bool m_needFollowTheme = true;
    qv::ThemeColor m_yellowColor;
    qv::ThemeColor m_titleColor;
    QVStockItem m_selectedItem;
    QList<std::shared_ptr<QVStockModel>> m_dataArray;
    QList<QVButton*> m_nameBtnArrM;
    QList<QLabel*> m_letterLabels;
    QVButton* m_firstNameBtn = nullptr;
    QPointer<QVButton> m_selNameBtn;
    QVScrollView* m_scrollView = nullptr;
    qv::WeakDelegate<QVShowViewDelegate> m_delegate;
};
