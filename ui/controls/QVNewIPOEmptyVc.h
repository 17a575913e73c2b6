#pragma once

#include <QWidget>

class QVLabel;
class QVMobileImgView;

// The empty-list page: an image and one line of text, "暂无新股" unless the owner gives its own.
class QVNewIPOEmptyVc : public QWidget {
    Q_OBJECT
public:
    explicit QVNewIPOEmptyVc(QWidget* parent = nullptr);

    // An empty text keeps the shown one.
    void setTitleString(const QString& text);
    const QString& titleString() const { return m_titleString; }
    // True moves the title 40 points up (false changes nothing).
    void setIsTitleCenter(bool on);
    bool isTitleCenter() const { return m_isTitleCenter; }
    int labelTopConstraint() const { return m_labelTop; }

    QVMobileImgView* imageView() const { return m_imageView; }
    QVLabel* titleLabel() const { return m_titleLabel; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_titleString;
    bool m_isTitleCenter = false;
    int m_labelTop = 0;
    QVMobileImgView* m_imageView = nullptr;
    QVLabel* m_titleLabel = nullptr;
};
