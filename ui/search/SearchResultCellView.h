#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVThemeColor.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The owner of a SearchResultCellView (no calls yet).
class SearchResultCellViewDelegate {
public:
    virtual ~SearchResultCellViewDelegate() = default;
};

// A search-result cell with code, name and type labels and an add button, that lights up while
// the pointer is over it or its row is the chosen one.
class SearchResultCellView : public QWidget {
    Q_OBJECT
public:
    explicit SearchResultCellView(QWidget* parent = nullptr);

    QLabel* txtCode() const { return m_txtCode; }
    QLabel* txtName() const { return m_txtName; }
    QLabel* txtType() const { return m_txtType; }
    QPushButton* btnAdd() const { return m_btnAdd; }

    // Unset colours read as the skin's: text and hover text "kTheme_t_main", hover background
    // "kTheme_grid_over", resting background "kTheme_grid_item".
    QColor txtColor() const { return m_txtColor.colorOr(qv::skinColor(QStringLiteral("kTheme_t_main"))); }
    void setTxtColor(const qv::ThemeColor& color) { m_txtColor = color; }
    QColor hoverColor() const { return m_hoverColor.colorOr(qv::skinColor(QStringLiteral("kTheme_t_main"))); }
    void setHoverColor(const qv::ThemeColor& color) { m_hoverColor = color; }
    QColor hoverBgColor() const { return m_hoverBgColor.colorOr(qv::skinColor(QStringLiteral("kTheme_grid_over"))); }
    void setHoverBgColor(const qv::ThemeColor& color) { m_hoverBgColor = color; }
    QColor defBgColor() const { return m_defBgColor.colorOr(qv::skinColor(QStringLiteral("kTheme_grid_item"))); }
    void setDefBgColor(const qv::ThemeColor& color) { m_defBgColor = color; }

    bool isHover() const { return m_isHover; }
    bool isSelected() const { return m_isSelected; }
    bool isExisted() const { return m_isExisted; }
    void setToHoverState(bool hover);
    void setIsSelected(bool selected);
    void setIsExisted(bool existed);
    // Colours all three labels.
    void updateTxtColor(const QColor& color);
    // The background painted now.
    QColor currentBackground() const { return m_background; }

    std::function<void()> codelBlock() const { return m_codelBlock; }
    void setCodelBlock(std::function<void()> block) { m_codelBlock = std::move(block); }
    void setDelegate(SearchResultCellViewDelegate* delegate) { m_delegate.set(delegate); }
    SearchResultCellViewDelegate* delegate() const { return m_delegate.get(); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_txtCode = nullptr;
    QLabel* m_txtName = nullptr;
    QLabel* m_txtType = nullptr;
    QPushButton* m_btnAdd = nullptr;
    qv::ThemeColor m_txtColor;
    qv::ThemeColor m_hoverColor;
    qv::ThemeColor m_hoverBgColor;
    qv::ThemeColor m_defBgColor;
    bool m_isHover = false;
    bool m_isSelected = false;
    bool m_isExisted = false;
    QColor m_background;
    std::function<void()> m_codelBlock;
    qv::WeakDelegate<SearchResultCellViewDelegate> m_delegate;
};
