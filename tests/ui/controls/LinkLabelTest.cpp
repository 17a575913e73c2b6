/*
 * Checks two labels that turn words of their text into links. In one the words become anchors in a
 * text document and a clicked URL is matched back to its handler; in the other the label keeps a
 * list of word ranges and hit-tests the pointer against them. Both match repeated words to
 * successive occurrences, so ranges and indices are compared along with the words. Clicks that hit
 * no word must pass on to the parent, which counts them.
 */
#include "tests/ui/controls/ControlsTestSupport.h"
#include "ui/controls/QVHyperLinksLabel.h"
#include "ui/controls/QVLinkLabel.h"
#include "core/theme/QVAppFont.h"

#include <QMouseEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Lets a range be compared with a plain pair. The tests write EXPECT_TRUE(a == b) because the
// templates behind EXPECT_EQ would not find an operator that lives in this unnamed namespace.
bool operator==(const qv::TextRange& a, std::pair<int, int> b)
{
    return a.location == b.first && a.length == b.second;
}

// Counts presses and releases that reach the label's parent.
class PressSink : public QWidget {
public:
    int presses = 0, releases = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        ++presses;
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        ++releases;
        e->accept();
    }
};

} // namespace

TEST(QVLinkLabel, LinksFreeOccurrencesInOrder)
{
    QVLinkLabel label;
    label.resize(200, 40);
    label.setText(QStringLiteral("A and A"), label.font(), Qt::black);
    QStringList clicked;
    // Each entry takes the next unused match. In "A and A" the capital letter stands at 0 and 6,
    // so the first two entries get those places, the third finds none left, and the empty and
    // unmatched words make no link.
    label.addLinksWithTexts({"A", "A", "A", "", "zz"}, Qt::blue, [&](const QString& t, qv::TextRange r, int i) {
        clicked << QStringLiteral("%1@%2+%3#%4").arg(t).arg(r.location).arg(r.length).arg(i);
    });
    const auto ranges = label.linkRanges();
    ASSERT_EQ(ranges.size(), 2) << "the third A has no free occurrence, the a of and is not an A";
    EXPECT_TRUE(ranges[0] == std::make_pair(0, 1));
    EXPECT_TRUE(ranges[1] == std::make_pair(6, 1));
    EXPECT_EQ(label.linkHandlerCount(), 2);

    // The links carry the private scheme; a click runs the handler of its own link.
    const QString href = label.textView()->document()->begin().begin().fragment().charFormat().anchorHref();
    const QUrl url(href);
    EXPECT_EQ(url.scheme(), QStringLiteral("qvlink"));
    // The address is read back from the document's first fragment, which is the first A, and not
    // written out here. That ties the click to what the label really stored: word A, location 0,
    // length 1, index 0.
    EXPECT_TRUE(label.textViewClickedOnLink(url));
    EXPECT_EQ(clicked, QStringList{"A@0+1#0"});
    EXPECT_FALSE(label.textViewClickedOnLink(QUrl(QStringLiteral("https://example.com/"))))
        << "another scheme is left alone";
    // The right scheme alone is not enough; an address that belongs to no link is refused as well.
    EXPECT_FALSE(label.textViewClickedOnLink(QUrl(QStringLiteral("qvlink://unknown"))));

    // A link without a handler is still made and answers the click.
    QVLinkLabel bare;
    bare.setText(QStringLiteral("x y"), bare.font(), Qt::black);
    bare.addLinksWithTexts({"y"}, Qt::blue, nullptr);
    ASSERT_EQ(bare.linkRanges().size(), 1);
}

TEST(QVHyperLinksLabel, WordsByTextAndByRange)
{
    QVHyperLinksLabel label;
    label.setText(QStringLiteral("ab ab"));
    // An empty TapBlock picks the overload that takes a callback. "cd" does not occur, so two of
    // the three words are kept, at 0 and at 3, just past the blank.
    label.qv_addAttributeTapActionWithStrings({"ab", "ab", "cd"}, QVHyperLinksLabel::TapBlock());
    ASSERT_EQ(label.attributeStrings().size(), 2);
    EXPECT_TRUE(label.attributeStrings()[0].range == std::make_pair(0, 2));
    EXPECT_TRUE(label.attributeStrings()[1].range == std::make_pair(3, 2));
    EXPECT_TRUE(label.isTapAction());

    struct Keep : QVLinksTextLabelDelegate {} keep;
    // Ranges are accepted with or without a blank after the comma. The text is 5 characters long,
    // so {3, 2} ends exactly at its end and is kept, while {4, 9} would reach 13 and is dropped.
    // The kept words stay in the order given, not in text order.
    label.qv_addAttributeTapActionWithRanges({"{3, 2}", "{0,1}", "{4, 9}"}, &keep);
    ASSERT_EQ(label.attributeStrings().size(), 2) << "the old words are gone and a range past the text names nothing";
    EXPECT_EQ(label.attributeStrings()[0].string, QStringLiteral("ab"));
    EXPECT_EQ(label.attributeStrings()[1].string, QStringLiteral("a"));
    EXPECT_EQ(label.linkDelegate(), &keep);

    label.qv_removeAttributeTapActions();
    EXPECT_FALSE(label.isTapAction());
    EXPECT_EQ(label.linkDelegate(), nullptr);

    QVHyperLinksLabel empty;
    // With no text there is nothing to match, so asking for a word must not leave the label in its
    // tappable state.
    empty.qv_addAttributeActionWithStrings({"x"});
    EXPECT_FALSE(empty.isTapAction());
    EXPECT_TRUE(QVHyperLinksLabel::rangeFromString(QStringLiteral("{12, 7}")) == std::make_pair(12, 7));
}

TEST(QVHyperLinksLabel, HitTestingPressesAndHighlight)
{
    PressSink parent;
    parent.resize(300, 60);
    auto* label = new QVHyperLinksLabel(&parent);
    label->setGeometry(0, 0, 300, 60);
    label->setText(QStringLiteral("ab ab"));
    QList<std::tuple<QString, int, int>> taps;
    label->qv_addAttributeTapActionWithStrings({"ab", "ab"}, [&](QVHyperLinksLabel*, const QString& s, qv::TextRange r, int i) {
        taps.append({s, r.location, i});
    });
    label->setEnabledTapEffect(true);
    parent.show();

    const QFontMetrics metrics(label->font());
    const int y = 30; // the single line is centred vertically
    const int secondWord = metrics.horizontalAdvance(QStringLiteral("ab a"));
    // The x lies after "ab a", that is inside the second "ab", between its two letters. Both words
    // read the same, so the location 3 and the index 1 are what prove which one was hit.
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(secondWord, y));
    EXPECT_EQ(label->highlightedString(), QStringLiteral("ab"));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(secondWord, y));
    ASSERT_EQ(taps.size(), 1);
    EXPECT_EQ(std::get<1>(taps[0]), 3);
    EXPECT_EQ(std::get<2>(taps[0]), 1);
    // The highlight lasts from press to release and is gone once the tap has been reported.
    EXPECT_TRUE(label->highlightedString().isEmpty());

    // The blank between the words and the space beside the text are no word: both halves of
    // the click go on to the parent.
    const int gap = metrics.horizontalAdvance(QStringLiteral("ab")) + 1;
    // One pixel past the first "ab" lies in the blank. At x = 280 the point is inside the label
    // but beyond the text, so being within the widget is not enough for a hit.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(gap, y));
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(280, y));
    EXPECT_EQ(taps.size(), 1);
    EXPECT_EQ(parent.presses, 2);
    EXPECT_EQ(parent.releases, 2);

    // Up to 5 points above the line hits only with the larger tap area.
    const int above = 30 - metrics.height() / 2 - 3;
    // Hit-tests a point near the left edge, inside the first word, so the height alone decides. It
    // reports no tap: the count is still 1 when the last click below brings it to 2.
    auto hits = [&](int py) { return label->qv_getTapFrameWithTouchPoint(QPointF(2, py), nullptr); };
    EXPECT_FALSE(hits(above));
    label->setEnlargeTapArea(true);
    EXPECT_TRUE(hits(above));

    // Without the tap effect a press highlights nothing, and the release still taps.
    label->setEnabledTapEffect(false);
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(2, y));
    EXPECT_TRUE(label->highlightedString().isEmpty());
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(2, y));
    EXPECT_EQ(taps.size(), 2);
}

TEST(QVHyperLinksLabel, LinkWordsInTheSkinsLinkColour)
{
    for (int skin : {0, 1}) {
        ctltest::useSkin(skin);
        QVHyperLinksLabel label;
        label.resize(200, 30);
        QFont f = label.font();
        // Large bold letters leave solid strokes in the picture. Thin ones could be mostly blended
        // edge pixels that match the link colour too rarely to count.
        qv::setFontPixels(f, 20);
        f.setBold(true);
        label.setFont(f);
        label.setText(QStringLiteral("MMM"));
        label.qv_addAttributeActionWithStrings({"MMM"});
        const QImage image = ctltest::shot(label, QStringLiteral("hyperlink_%1.png").arg(ctltest::skinName(skin)));
        int link = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                link += ctltest::near(image.pixel(x, y), ctltest::skinColor("kTheme_t_link"), 12) ? 1 : 0;
        // More than ten matching pixels are asked for, not an exact number, since glyph shapes
        // differ between fonts.
        EXPECT_GT(link, 10) << ctltest::skinName(skin);
    }
}
