#pragma once

#include <QWidget>

class DrawViewBgColor;
class QVLabel;

// The last row of the CBBC street distribution table: the quantity scale under the bars (tick
// labels 0, s, 2s, 3s and 4s, the bars being four steps long) and the bull and bear tags. The
// second to fifth labels are placed by leading offsets chosen by the length of the second
// label's text: the second from the row's left edge, each other from the previous label's right
// edge. The tags are wider in English. Colours are read from the skin at every draw.
class QVScaleCell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChineseTagWidth = 14;
    static constexpr int kEnglishTagWidth = 25;

    explicit QVScaleCell(QWidget* parent = nullptr);
    void setScale(int step);
    int scale() const { return m_scale; }
    // The texts of the second to fifth tick labels, left to right.
    QStringList tickTexts() const;

    // The leading offsets of the second to fifth labels and the tag widths.
    int secLeading() const { return m_leadings[0]; }
    int thiLeading() const { return m_leadings[1]; }
    int forLeading() const { return m_leadings[2]; }
    int fivLeading() const { return m_leadings[3]; }
    int cowBgWidth() const { return m_tagWidth; }
    int bearBgWidth() const { return m_tagWidth; }

    QVLabel* cowTxt() const { return m_cowTxt; }
    QVLabel* bearTxt() const { return m_bearTxt; }
    DrawViewBgColor* cowBgView() const { return m_cowBgView; }
    DrawViewBgColor* bearBgView() const { return m_bearBgView; }
    DrawViewBgColor* topLine() const { return m_topLine; }
    QVLabel* scaleTxt(int index) const { return m_scaleTxts.at(index); } // 0 first ... 4 fifth

    // The tag widths of the interface language, then the places of tags and labels.
    void layoutCell();
    // Gives the rules, tags and labels their skin colours and the tags their texts.
    void initUI();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int m_scale = 0;
    int m_leadings[4] = {185, 65, 70, 65};
    int m_tagWidth = kChineseTagWidth;
    QVLabel* m_cowTxt = nullptr;
    QVLabel* m_bearTxt = nullptr;
    DrawViewBgColor* m_cowBgView = nullptr;
    DrawViewBgColor* m_bearBgView = nullptr;
    DrawViewBgColor* m_topLine = nullptr;
    QList<QVLabel*> m_scaleTxts;
};
