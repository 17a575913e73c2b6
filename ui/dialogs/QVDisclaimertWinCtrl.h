#pragma once

// The disclaimer window: the bundled plain-text disclaimer of the interface language in a white,
// read-only text view, its heading (the first occurrence of the localised "免责声明") enlarged.
// The dialog router makes it once, 900 x 620, and shows the same window again. Main thread only.

#include <QWidget>

class QTextEdit;

class QVDisclaimertWinCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBodyPointSize = 14;
    static constexpr int kHeadingPointSize = 20;

    explicit QVDisclaimertWinCtrl(QWidget* parent = nullptr);

    // The bundled document of an interface-language type (0 simplified, 2 English, else traditional).
    static QString resourcePath(qint64 localizedType);
    // Shows the document at path; a missing or unreadable file leaves the view empty.
    void loadDocument(const QString& path);
    QTextEdit* txtView() const { return m_txtView; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextEdit* m_txtView = nullptr;
};
