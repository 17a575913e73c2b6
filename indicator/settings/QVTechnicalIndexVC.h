#pragma once

#include "indicator/model/QVTechIdxReqHandel.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QWidget>

#include <memory>

class QListWidget;
class QPushButton;
class QTextEdit;
class QVTechConfigView;

// The content of the indicator usage and settings window: the fixed list of the 28 indicators
// and the chip distribution on the left, the chosen indicator's explanation and its parameter
// page on the right, and the restore-defaults button. Pages are made on first need and kept;
// a page's edits are uploaded one indicator at a time through the content's own preference
// synchroniser. Owned by QVTechnicalIndicatorWindow.
class QVTechnicalIndexVC : public QWidget, public QVTechIdxReqHandelDelegate {
    Q_OBJECT
public:
    static constexpr int kListRowHeight = 22;

    explicit QVTechnicalIndexVC(QWidget* parent = nullptr);
    ~QVTechnicalIndexVC() override;

    // Chooses the row of the type (nothing for a type not in the list), scrolls the list to the
    // top for the first ten rows and to the bottom otherwise, and gives the reset button focus.
    void selectTechType(qint64 type);
    // Downloads the parameters of every main-chart, then every sub-chart indicator.
    void reqGetAllTechIdxParam();
    // Uploads one indicator's parameters (main-chart or sub-chart family by its type).
    void reqSetSingleTechIdxParam(qint64 type);
    // Restores the chosen indicator's built-in defaults (stored, saved and announced).
    void resetBtnClick();

    const QList<qint64>& techTypesArr() const { return m_techTypesArr; }
    const QStringList& techNameArr() const { return m_techNameArr; }
    int selectedRow() const { return m_selectedRow; }
    QListWidget* leftTableView() const { return m_leftTableView; }
    QTextEdit* techInfoTextView() const { return m_techInfoTextView; }
    QPushButton* resetBtn() const { return m_resetBtn; }
    QWidget* techIndexSettingBgView() const { return m_techIndexSettingBgView; }
    // The page of a type when it was made, else null.
    QVTechConfigView* configViewForType(qint64 type) const;
    QVTechConfigView* currentConfigView() const;
    QVTechIdxReqHandel* reqHandel();

    // The window was shown again: the chosen page shows the stored values.
    void viewDidAppear();
    // The window is closing: an open colour popover of a page goes with it.
    void closeColorPanels();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void tableViewSelectionDidChange();
    void changeViewWithIndex(int index);
    void applyRowLook(int row, bool chosen);
    // The boxes, the texts and the page's fields in the skin's colours (the white skin's are the
    // boxes' "#E6E6E6" with a "#C1C1C1" border and black names), again on a switch.
    void applySkin();

    const QColor m_selTableColor{0x11, 0x6C, 0xD6};
    int m_selectedRow = -1;
    QList<qint64> m_techTypesArr;
    QStringList m_techNameArr;
    QWidget* m_leftBgView = nullptr;
    QListWidget* m_leftTableView = nullptr;
    QWidget* m_techInfoBgView = nullptr;
    QTextEdit* m_techInfoTextView = nullptr;
    QWidget* m_techIndexSettingBgView = nullptr;
    QPushButton* m_resetBtn = nullptr;
    std::unique_ptr<QVTechIdxReqHandel> m_reqHandel;
    QMap<QString, QVTechConfigView*> m_dicConfigView; // children of techIndexSettingBgView
};
