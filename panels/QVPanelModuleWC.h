#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The small window in which the user names a card before it is saved as a template: the card's
// picture, its name selected in a text field, "保存" (tag 1) and "取消" (tag 0). Either button
// calls the block with its tag and the typed text, then closes the window.
class QVPanelModuleWC : public QWidget {
    Q_OBJECT
public:
    explicit QVPanelModuleWC(QWidget* parent = nullptr);

    void setBlock(std::function<void(int tag, const QString& text)> block) { m_block = std::move(block); }
    void showWithImage(const QImage& image, const QString& name);
    void panelSaveClickAction(int tag);

    QLabel* imgView() const { return m_imgView; }
    QLineEdit* textFiled() const { return m_textFiled; }
    QPushButton* saveBtn() const { return m_saveBtn; }
    QPushButton* cancelBtn() const { return m_cancelBtn; }

private:
    std::function<void(int, const QString&)> m_block;
    QLabel* m_imgView = nullptr;
    QLineEdit* m_textFiled = nullptr;
    QPushButton* m_saveBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
};
