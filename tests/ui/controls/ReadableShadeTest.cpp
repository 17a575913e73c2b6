// A text colour that reads on its background: a colour that reads stays, one that does not takes
// the nearest shade of its hue that does, and a translucent colour is judged as it shows.
#include "ui/controls/QVReadableTextColor.h"

#include <gtest/gtest.h>

namespace {

QColor over(const QColor& c, const QColor& ground)
{
    const double a = c.alphaF();
    return QColor::fromRgbF(float(c.redF() * a + ground.redF() * (1 - a)), float(c.greenF() * a + ground.greenF() * (1 - a)),
                            float(c.blueF() * a + ground.blueF() * (1 - a)));
}

} // namespace

TEST(ReadableShade, KeepsWhatReadsAndShadesWhatDoesNotAsItShows)
{
    const QColor white(Qt::white), black(0x12, 0x14, 0x1A);
    struct Case {
        const char* what;
        QColor colour;
        QColor background;
        bool kept;
    };
    const Case cases[] = {
        {"a dark red on white", QColor(0xB0, 0x10, 0x20), white, true},
        {"a pale pink on white", QColor(0xFF, 0xC0, 0xD8), white, false},
        {"a dark violet on black", QColor(0x30, 0x18, 0x40), black, false},
        {"a dark red at 90 % on white", QColor::fromRgbF(0.69f, 0.06f, 0.12f, 0.9f), white, true},
        {"a dark red at 30 % on white (a switched-off line)", QColor::fromRgbF(0.69f, 0.06f, 0.12f, 0.3f), white, false},
        {"a pink at 30 % on black", QColor::fromRgbF(0.91f, 0.36f, 0.66f, 0.3f), black, false},
        {"white at 30 % on black", QColor::fromRgbF(1, 1, 1, 0.3f), black, false},
    };
    for (const Case& c : cases) {
        const QColor shade = qv::readableShade(c.colour, c.background);
        EXPECT_GE(qv::contrastRatio(over(shade, c.background), c.background), 3.0) << c.what;
        EXPECT_EQ(shade == c.colour, c.kept) << c.what;
        if (!c.kept) {
            EXPECT_EQ(shade.alpha(), 255) << c.what << ": a shade is opaque";
            EXPECT_LT(qv::contrastRatio(shade, c.background), 3.6) << c.what << ": no further than it needs";
        }
        EXPECT_GE(qv::contrastRatio(over(qv::readableShade(c.colour, c.background, 4.5), c.background), c.background), 4.5)
            << c.what << " as body text";
    }
    // A clear colour paints nothing and stays clear.
    EXPECT_EQ(qv::readableShade(QColor(Qt::transparent), white), QColor(Qt::transparent));
}
