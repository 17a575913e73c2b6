#pragma once

#include "data/security/QVStockModel.h"
#include "data/storage/DataTypeFilter.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/TextFiledCursorSet.h"
#include "ui/search/QVStockSearchResultVc.h"
#include "ui/search/SearchView.h"

#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QVStockSearchVc;

// What a stock search box tells its embedder.
class QVStockSearchVcDelegate {
public:
    virtual ~QVStockSearchVcDelegate() = default;
    // An entry was picked (the list's own entry; its searchType tells the kind).
    virtual void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) = 0;
    // The field gained / lost the focus. Return true to take over the box's own handling.
    virtual bool txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) { (void)field; return false; }
    virtual bool txtFieldDidResignFirstResponder(TextFiledCursorSet* field) { (void)field; return false; }
    // Keep (true) or drop a result entry.
    virtual bool searchVCValidateStock(QVStockSearchVc* box, const QVStockModel& entry)
    {
        (void)box, (void)entry;
        return true;
    }
};

// The stock search box screens embed wherever the user names a security by typing: an optional
// icon, the search field and an optional drop button, with the result list in a pop window under
// the box that never takes the keyboard from the field. The box places and fills the pop-up,
// moves its highlighted row, and reports the picked entry to its delegate. The embedder owns the
// box; the box owns the field, the list and the pop window.
class QVStockSearchVc : public QWidget,
                        public QVSearchFiledDelegate,
                        public TextFiledCursorSetResponderDelegate,
                        public QVStockSearchResultVcDelegate,
                        public QVPopWindowDelegate {
    Q_OBJECT
public:
    using ModelList = QVStockModel::ModelList;

    // The pop-up's greatest height (its offset's height added); fewer rows than fill it give a
    // pop-up as tall as its rows, at least one row tall, and more rows scroll.
    static constexpr int kPopUpHeight = 200;
    static constexpr int kDropButtonWidth = 30;
    static constexpr int kIconWidth = 20;
    static constexpr int kSelectTextDelayMs = 150;

    explicit QVStockSearchVc(QWidget* parent = nullptr);
    ~QVStockSearchVc() override;
    static std::unique_ptr<QVStockSearchVc> searchVcWithShowTypeColumn(bool showTypeColumn, uint searchViewStyle,
                                                                       QWidget* parent = nullptr);

    // ---- Configuration ----
    bool showTypeColumn() const { return m_showTypeColumn; }
    void setShowTypeColumn(bool show) { m_showTypeColumn = show; }
    uint searchViewStyle() const { return m_style; }
    void setSearchViewStyle(uint style);
    qint64 marketType() const { return m_marketType; }
    void setMarketType(qint64 market);
    QList<qint64> stockTypes() const { return m_stockTypes; }
    void setStockTypes(const QList<qint64>& types);
    bool supportTechIdx() const { return m_supportTechIdx; }
    void setSupportTechIdx(bool on);
    bool supportSectionStocks() const { return m_supportSectionStocks; }
    void setSupportSectionStocks(bool on);
    void setSupportUSOTC(bool on);
    const std::optional<qv::DataTypeFilter>& dataTypeFilter() const { return m_filter; }
    void setDataTypeFilter(const std::optional<qv::DataTypeFilter>& filter);
    QString placeHolder() const { return m_placeHolder; }
    void setPlaceHolder(const QString& text);
    bool showStrWhenTfResign() const { return m_showStrWhenTfResign; }
    void setShowStrWhenTfResign(bool on) { m_showStrWhenTfResign = on; }
    void setClearBtnHidden(bool hidden);
    // Shift of the pop-up's top-left corner (x right, y up) and growth of its size.
    QRectF resultViewOffset() const { return m_offset; }
    void setResultViewOffset(const QRectF& offset) { m_offset = offset; }
    bool followTheme() const { return m_followTheme; }
    void setFollowTheme(bool follow);

    QColor backgroundColor() const { return m_backgroundColor.color(); }
    void setBackgroundColor(const qv::ThemeColor& color);
    QColor borderColor() const { return m_borderColor.color(); }
    void setBorderColor(const qv::ThemeColor& color);
    QColor txtColor() const { return m_txtColor.color(); }
    void setTxtColor(const qv::ThemeColor& color);
    QColor placeHolderColor() const { return m_placeHolderColor.color(); }
    void setPlaceHolderColor(const qv::ThemeColor& color);
    QColor cursorColor() const { return m_cursorColor.color(); }
    void setCursorColor(const qv::ThemeColor& color);
    Qt::Alignment textAlignment() const { return m_alignment; }
    void setTextAlignment(Qt::Alignment alignment);
    QPixmap iconImage() const { return m_iconImage; }
    void setIconImage(const QPixmap& image);
    QPixmap cleanBtnImage() const { return m_cleanBtnImage; }
    void setCleanBtnImage(const QPixmap& image);

    ModelList dropShowStocks() const { return m_dropShowStocks; }
    void setDropShowStocks(const ModelList& entries) { m_dropShowStocks = entries; }
    ModelList defaultStocks() const { return m_defaultStocks; }
    void setDefaultStocks(const ModelList& entries) { m_defaultStocks = entries; }
    // Replaces the field text; no search starts.
    void setSearchTfString(const QString& text);
    QString searchTfString() const;
    std::shared_ptr<QVStockModel> currentItem() const { return m_currentItem; }
    // Stores the entry; on the next turn of the event loop the field shows its text for the style.
    void setCurrentItem(const std::shared_ptr<QVStockModel>& item);

    void setDelegate(QVStockSearchVcDelegate* delegate) { m_delegate.set(delegate); }
    QVStockSearchVcDelegate* delegate() const { return m_delegate.get(); }

    // ---- Parts ----
    SearchView* searchView();
    QVStockSearchResultVc* resultVc();
    QVPopWindow* resultPopWindow();
    QLabel* iconView() const { return m_iconView; }
    QPushButton* dropBtn() const { return m_dropBtn; }

    // ---- Operations for embedders ----
    bool becomeFirstResponder();
    bool resignFirstResponder();
    void selectCurrentText();
    void dismissResultView();
    void dropBtnClickEvent();
    // The texts the field shows for an entry, per style.
    static QString pickedText(const QVStockModel* entry, uint style);
    static QString endEditingText(const QVStockModel* entry, uint style);

    // QVSearchFiledDelegate
    void searchViewControlTextDidChange(SearchView* view, const QString& text) override;
    void searchViewPopUpWindow(SearchView* view, const std::optional<ModelList>& results) override;
    void searchViewPopDownWindow(SearchView* view) override;
    std::shared_ptr<QVStockModel> searchViewEnterItem(SearchView* view) override;
    void searchViewMoveUpItem(SearchView* view) override;
    void searchViewMoveDownItem(SearchView* view) override;
    void searchViewCancelOperation(SearchView* view) override;
    bool searchViewValidateStock(SearchView* view, const QVStockModel& entry) override;
    // TextFiledCursorSetResponderDelegate
    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override;
    void txtFieldDidResignFirstResponder(TextFiledCursorSet* field) override;
    // QVStockSearchResultVcDelegate
    void stockItemChangedWithStockItem(const std::shared_ptr<QVStockModel>& entry) override;
    // QVPopWindowDelegate
    void qvPopWindowWillClosed(QVPopWindow* window) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    void setupTheme();
    void applyPlaceHolder();
    void layoutParts();
    void showResultViewWithIsDrop(bool drop, qsizetype rows);
    void showPickedText(const QString& text);
    // The geometry the pop-up takes for the box where it is now (global coordinates), holding
    // that many rows.
    QRect resultFrame(qsizetype rows) const;

    bool m_showTypeColumn = false;
    uint m_style = 0;
    qint64 m_marketType = -1;
    QList<qint64> m_stockTypes;
    bool m_supportTechIdx = true;
    bool m_supportSectionStocks = true;
    std::optional<qv::DataTypeFilter> m_filter;
    QString m_placeHolder;
    bool m_showStrWhenTfResign = true;
    QRectF m_offset;
    bool m_followTheme = false;
    qv::ThemeColor m_backgroundColor;
    qv::ThemeColor m_borderColor;
    qv::ThemeColor m_txtColor;
    qv::ThemeColor m_placeHolderColor;
    qv::ThemeColor m_cursorColor;
    qv::ThemeColor m_selectionBgColor;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    QPixmap m_iconImage;
    QPixmap m_cleanBtnImage;
    ModelList m_dropShowStocks;
    ModelList m_defaultStocks;
    std::shared_ptr<QVStockModel> m_currentItem;
    qv::WeakDelegate<QVStockSearchVcDelegate> m_delegate;

    QLabel* m_iconView = nullptr;
    QPushButton* m_dropBtn = nullptr;
    SearchView* m_searchView = nullptr;
    QPointer<QVStockSearchResultVc> m_resultVc;
    QPointer<QVPopWindow> m_popWindow;
};
