#pragma once

// One row of the investment notes list: the note's title, its day and its text, with a line
// under them. Made and owned by the notes list.

#include <QWidget>

class QLabel;
class QVNotesModel;

class QVInvestNotsCell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 45;

    explicit QVInvestNotsCell(QWidget* parent = nullptr);

    // A null note is a row beyond the list: empty texts and no line.
    void setNote(const QVNotesModel* note);
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }

    QLabel* titleLbl() const { return m_title; }
    QLabel* dateLbl() const { return m_date; }
    QLabel* infoTxt() const { return m_info; }
    QWidget* line() const { return m_line; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applySkin();

    QLabel* m_title = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_info = nullptr;
    QWidget* m_line = nullptr;
    bool m_chosen = false;
};
