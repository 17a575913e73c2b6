#pragma once

#include "ui/menu/QVMenuItem.h"

#include <QIcon>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

// The row cell of a menu window for plain, search and detail-click rows: a leading icon, the
// title, a sub-title, a trailing detail icon and an optional sub-title button. It paints only
// its background; colours and icons follow its highlight, enabled state and special modes (the
// US ETF menu, the login region menu). Getters are public so that a menu delegate can set it up.
class QVMenuDefaultCell : public QWidget {
    Q_OBJECT
public:
    explicit QVMenuDefaultCell(QWidget* parent = nullptr);
    ~QVMenuDefaultCell() override;

    virtual void setDataItem(const std::shared_ptr<QVMenuItem>& item);
    const std::shared_ptr<QVMenuItem>& dataItem() const { return m_item; }

    void setHighLight(bool highlight);
    bool highLight() const { return m_highLight; }
    virtual void setEnable(bool enable);
    bool enable() const { return m_enable; }
    virtual void setTxtColor(const QColor& color);
    QColor txtColor() const { return m_txtColor; }
    void setBgColor(const QColor& color);
    QColor bgColor() const { return m_bgColor; }
    void setHighLightBgColor(const QColor& color) { m_highLightBgColor = color; }
    void setHighLightTxtColor(const QColor& color) { m_highLightTxtColor = color; }
    void setShowIcon(bool show);
    bool showIcon() const { return m_showIcon; }
    void setShowDetailIcon(bool show);
    bool showDetailIcon() const { return m_showDetailIcon; }
    void setIsUSETF(bool etf) { m_isUSETF = etf; }
    void setIsLoginAreaCode(bool area) { m_isLoginAreaCode = area; }
    void setCellTag(qint64 tag) { m_cellTag = tag; }
    qint64 cellTag() const { return m_cellTag; }
    void setBtnSubBlock(std::function<void(qint64)> block) { m_btnSubBlock = std::move(block); }
    void setImg(const QIcon& icon) { m_img = icon; }
    void setHighlightedImg(const QIcon& icon) { m_highlightedImg = icon; }
    void setSubDetailImg(const QIcon& icon) { m_subDetailImg = icon; }
    void setSubHighlightedImg(const QIcon& icon) { m_subHighlightedImg = icon; }

    // The title's distance from the leading edge (8 at creation; 10 or 30 by the icon).
    int titleLeadingWidth() const { return m_titleLeading; }
    void setTitleLeadingWidth(int leading);

    QLabel* imgView() const { return m_imgView; }
    QLabel* lblTitle() const { return m_lblTitle; }
    QLabel* subImgView() const { return m_subImgView; }
    QLabel* lblSubTitle() const { return m_lblSubTitle; }
    QPushButton* btnSubTitle() const { return m_btnSubTitle; }
    // The colour the title shows now.
    QColor titleColor() const { return m_titleColor; }
    // What the icons show now (null icons when empty).
    QIcon shownImage() const { return m_shownImg; }
    QIcon shownDetailImage() const { return m_shownDetail; }

    static QColor disabledTextColor() { return QColor(Qt::lightGray); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void applyTitleColor(const QColor& color);
    QColor normalTextColor() const { return m_txtColor.isValid() ? m_txtColor : QColor(Qt::black); }
    virtual void layoutLabels();

private:
    void showImage(QLabel* label, QIcon& shown, const QIcon& icon);

    std::shared_ptr<QVMenuItem> m_item;
    bool m_highLight = false;
    bool m_enable = true;
    bool m_showIcon = false;
    bool m_showDetailIcon = false;
    bool m_isUSETF = false;
    bool m_isLoginAreaCode = false;
    qint64 m_cellTag = 0;
    std::function<void(qint64)> m_btnSubBlock;
    QColor m_txtColor, m_bgColor, m_highLightBgColor, m_highLightTxtColor, m_titleColor;
    QIcon m_img, m_highlightedImg, m_subDetailImg, m_subHighlightedImg, m_shownImg, m_shownDetail;
    int m_titleLeading = 8;
    QLabel* m_imgView = nullptr;
    QLabel* m_lblTitle = nullptr;
    QLabel* m_subImgView = nullptr;
    QLabel* m_lblSubTitle = nullptr;
    QPushButton* m_btnSubTitle = nullptr;
};

// A search row: the code as title plus the security's name and market.
class QVMenuSearchCell : public QVMenuDefaultCell {
    Q_OBJECT
public:
    explicit QVMenuSearchCell(QWidget* parent = nullptr);
    void setDataItem(const std::shared_ptr<QVMenuItem>& item) override;
    void setEnable(bool enable) override;
    void setTxtColor(const QColor& color) override;
    QLabel* lblName() const { return m_lblName; }
    QLabel* lblMarket() const { return m_lblMarket; }

protected:
    void layoutLabels() override;

private:
    void colourLabels();
    QLabel* m_lblName = nullptr;
    QLabel* m_lblMarket = nullptr;
};
