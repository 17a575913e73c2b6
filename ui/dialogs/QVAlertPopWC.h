#pragma once

// The pop alert: a small themed window telling the user about a missing right or a pending
// formality. QVAlertPopWC owns the window (alert title bar, "kTheme_pop_bg" content) and the public
// calls; QVAlertPopVC chooses the content by show type: 0 an image prompt (icon and message, no
// buttons: the title bar's close button or Escape closes it), any other value a link prompt
// (QVAlertPopLinkVC: icon, headline, a body whose phrase is a link, confirm and optional cancel).
// No button closes the window: the caller's blocks do. Callers keep one controller and show it
// again. Main thread only.

#include "ui/windows/QVDragWindow.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>

class QLabel;
class QPushButton;
class QTextBrowser;
class QVBaseView;

class QVAlertPopLinkVC : public QWidget {
    Q_OBJECT
public:
    // The link value the phrase carries.
    static inline const QString kLinkValue = QStringLiteral("First://");

    QVAlertPopLinkVC(const QString& msg, const QIcon& image, QWidget* parent = nullptr);

    void setMsg(const QVariant& msg);
    void setInfoMsg(const QString& body);
    void setSubInfoMsg(const QString& phrase) { m_subInfoMsg = phrase; }
    void setBtnArray(const QStringList& titles);
    // Renders the body with its link phrase (the first occurrence becomes the link).
    void renderContentColor(const QString& body, const QString& phrase);

    std::function<void()> linkBlock, sureBlock, cancelBlock;

    QLabel* imageIcon() const { return m_icon; }
    QLabel* magTxt() const { return m_headline; }
    QTextBrowser* infoMsgTxt() const { return m_body; }
    QPushButton* sureBtn() const { return m_sure; }
    QPushButton* cancelBtn() const { return m_cancel; }
    void sureClickAction();
    void cancelClickAction();
    // A click on the link: the link block runs and nothing is opened.
    void clickedOnLink(const QUrl& link);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString m_subInfoMsg;
    QString m_infoMsg;
    QLabel* m_icon = nullptr;
    QLabel* m_headline = nullptr;
    QTextBrowser* m_body = nullptr;
    QPushButton* m_sure = nullptr;
    QPushButton* m_cancel = nullptr;
};

class QVAlertPopVC : public QWidget {
    Q_OBJECT
public:
    explicit QVAlertPopVC(qint64 showType, QWidget* parent = nullptr);

    qint64 showType() const { return m_showType; }
    void setImage(const QIcon& image);
    void setMsg(const QVariant& msg);
    void setInfoMsg(const QString& body);
    void setLinkInfoMsg(const QString& phrase);
    void setBtnArray(const QStringList& titles);

    std::function<void()> linkBlock, sureBlock, cancelBlock;

    QWidget* imagePopView() const { return m_imagePopView; }
    QLabel* imageIcon() const { return m_imageIcon; }
    QLabel* messageLabel() const { return m_messageLabel; }
    QVAlertPopLinkVC* alertPopLinkVC() const { return m_link; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    qint64 m_showType = 0;
    QWidget* m_imagePopView = nullptr;
    QLabel* m_imageIcon = nullptr;
    QLabel* m_messageLabel = nullptr;
    QVAlertPopLinkVC* m_link = nullptr;
};

class QVAlertPopWC : public QVDragWindow {
    Q_OBJECT
public:
    static QVAlertPopWC* creatAlertPopWCWithType(qint64 showType, const QStringList& btnArray, QWidget* parent = nullptr);

    qint64 showType() const { return m_showType; }
    void setAlertPopWcImage(const QIcon& image) { m_image = image; }
    void setLinkBlock(std::function<void()> block) { m_linkBlock = std::move(block); }
    void setSureBlock(std::function<void()> block) { m_sureBlock = std::move(block); }
    void setCancelBlock(std::function<void()> block) { m_cancelBlock = std::move(block); }
    void setLinkInfoMsg(const QString& phrase) { m_linkInfoMsg = phrase; }
    // Stores the text ("" unless it is a non-empty string) and hands it to the content, built now.
    void setMessageText(const QVariant& text);
    // Stores the body and hands the titles, the phrase and the body to the content.
    void setInformativeText(const QString& text);

    QString messageText() const { return m_messageText; }
    QVAlertPopVC* alertPopVC();
    QVBaseView* barView() const { return m_barView; }
    QAbstractButton* closeButton() const { return m_closeButton; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVAlertPopWC(qint64 showType, const QStringList& btnArray, QWidget* parent);

    qint64 m_showType = 0;
    QStringList m_btnArray;
    QString m_messageText;
    QString m_informativeText;
    QString m_linkInfoMsg;
    QIcon m_image;
    std::function<void()> m_linkBlock, m_sureBlock, m_cancelBlock;
    QVAlertPopVC* m_vc = nullptr;
    QPointer<QVBaseView> m_barView;
    QPointer<QAbstractButton> m_closeButton;
};
