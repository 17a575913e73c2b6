// The investment notes screen, offscreen: list and empty states with the count in both skins,
// the title placeholder, stock tags styled as links that open their security, and the stock
// pop-up that a trigger character opens while typing and that inserts a tag.
#include "analysis/notes/QVInvestNotsCell.h"
#include "analysis/notes/QVInvestmentNotesVC.h"
#include "analysis/model/notes/QVNotesModel.h"

#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "models/quote/StockDetailServices.h"
#include "quote/news/QVStockFast.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "tests/data/LocalStoreTestSupport.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace investnotesscreentest {

// Builds one entry of a list answer through the model's own storedForm(), so the fixtures follow
// the format the model writes instead of a hand-typed string. Status is "0" for each of them, and
// keys carries the tags that the text in cont contains.
QString stored(const QString& guid, const QString& date, const QString& title, const QString& cont,
               const QString& keys = QString())
{
    QVNotesModel n;
    n.Guid = guid;
    n.Status = QStringLiteral("0");
    n.Title = title;
    n.Date = date;
    n.Cont = cont;
    n.Keys = keys;
    return *n.storedForm();
}

// Types text the way a keyboard would, one character at a time (also outside ASCII).
void typeText(QWidget* w, const QString& text)
{
    // The key code is 0 and the character travels only as the event's text, which is how text
    // without a key of its own can be delivered. sendEvent returns after the widget has handled
    // the event, so callers can check results that don't depend on a timer straight away.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

// One request caught on its way out. The message is held in serialized form because its concrete
// type differs by request: a test parses bytes into the type it expects, and id is what a reply
// has to echo.
struct SentRequest {
    int type;
    QString id;
    std::string bytes;
};

// Shared set-up for the screen tests: the screen is really shown, its requests land in sent, and
// the replies are handed in by the test itself. Tests clear sent just before the step they
// examine, so that the size and the last entry speak for that step alone.
class InvestNotesScreen : public qvtest::LocalStoreTest {
protected:
    void SetUp() override
    {
        // The base class's store and the fixture master come first, then the skin, and only then
        // the screen, which is built on top of them.
        LocalStoreTest::SetUp();
        writeFixtureMaster();
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        vc = std::make_unique<QVInvestmentNotesVC>(QVStockItem::itemWithCode(QStringLiteral("00700.HK"),
                                                                            QStringLiteral("腾讯控股"),
                                                                            QStringLiteral("10000")));
        // The sender is replaced before the screen is shown, so what it asks for on appearing is
        // recorded too.
        vc->store().setSender([this](int type, const google::protobuf::Message& m, const QString& id) {
            sent.push_back({type, id, m.SerializeAsString()});
        });
        vc->reportHandler = [this](const QString& m, const QString& t) { reports << t + u':' + m; };
        // Answers each confirmation with yes, so no test stops at a question.
        vc->confirmHandler = [](const QString&, const QString&) { return true; };
        vc->resize(900, 300);
        vc->show();
        // isVisible() is true only for a widget whose whole parent chain is shown, so the
        // visibility checks below depend on the window being up.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(vc.get()));
    }
    void TearDown() override
    {
        // The screen goes first, while the data centre and the store it was built on still exist.
        // The skin is global and is put back to white, since a test may end in the dark one.
        vc.reset();
        QVDataCenter::resetForTesting();
        controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
        LocalStoreTest::TearDown();
    }
    // Replies to the latest request, which has to be a list request (type 121), echoing its id and
    // passing the packed entries to the store's callback. Where a test has cleared sent, something
    // must have asked for the list again before this is called; otherwise the first check fails.
    void answerList(const QStringList& entries)
    {
        ASSERT_FALSE(sent.empty());
        ASSERT_EQ(sent.back().type, 121);
        MemberCustomizedAttributeListResponse list;
        for (const QString& e : entries)
            list.add_data(e.toStdString());
        PBResponse r;
        r.set_requestid(sent.back().id.toStdString());
        qv::QVAnyPacking::pack(list, r.mutable_payload());
        vc->store().notesListCallback(r);
    }
    // The row is the position on screen after sorting, not the position in the answer. The result
    // is null when the row has no cell widget.
    QVInvestNotsCell* cell(int row) const
    {
        return qobject_cast<QVInvestNotsCell*>(vc->notesTabView()->itemWidget(vc->notesTabView()->item(row)));
    }
    // Maps a point of a child widget into the screen's coordinates, the ones used to look up
    // pixels in the rendered image.
    QPoint inScreen(QWidget* w, QPoint p) const { return w->mapTo(vc.get(), p); }

    std::unique_ptr<QVInvestmentNotesVC> vc;
    std::vector<SentRequest> sent;
    QStringList reports;
};

TEST_F(InvestNotesScreen, ListAndEmptyStatesInBothSkins)
{
    for (int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        answerList({});
        EXPECT_TRUE(vc->rightInitBgUI()->isVisible()) << skin;
        EXPECT_TRUE(vc->creatNoteBtn()->isVisible()) << skin;
        EXPECT_FALSE(vc->notesTabView()->isVisible()) << skin;
        EXPECT_EQ(vc->notesNumLbl()->text(), QStringLiteral("共计0条笔记"));
        QImage shot = qvtest::renderWidget(*vc);
        // Two points at half the height of 300, one near the left edge and one near the right, to
        // sample the ground of each side of the screen.
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(5, 150), controltest::skin("kTheme_Notes_leftBg"))) << skin;
        EXPECT_TRUE(qvtest::colorAt(shot, QPoint(vc->width() - 20, 150), controltest::skin("kTheme_Notes_rightBg")))
            << skin;

        vc->store().viewDidAppear();
        // The answer is deliberately out of order: A is the 20th, B the 21st and C the 19th, so
        // the rows must read B, A, C. That is why row 0 shows the text "second" and why the click
        // on row 1 further down opens A.
        answerList({stored("A", "2026-12-20", QStringLiteral("新建笔记"), QStringLiteral("first")),
                    stored("B", "2026-12-21", QStringLiteral("港股"), QStringLiteral("second")),
                    stored("C", "2026-12-19", QStringLiteral("美股"), QStringLiteral("third"))});
        EXPECT_EQ(vc->notesNumLbl()->text(), QStringLiteral("共计3条笔记"));
        ASSERT_EQ(vc->notesTabView()->count(), 3);
        EXPECT_TRUE(vc->rightBgView()->isVisible());
        EXPECT_FALSE(vc->rightInitBgUI()->isVisible());
        // Newest day first; row 0 is open and drawn in the selection colour.
        EXPECT_EQ(cell(0)->titleLbl()->text(), QStringLiteral("港股"));
        EXPECT_EQ(vc->rightTxtView()->toPlainText(), QStringLiteral("second"));
        shot = qvtest::renderWidget(*vc);
        // A pixel 4 from the right edge and 2 from the top lies in the row's corner, on its ground
        // and not on the title or the date.
        const QPoint inRow = inScreen(cell(0), QPoint(cell(0)->width() - 4, 2));
        EXPECT_TRUE(qvtest::colorAt(shot, inRow, controltest::skin("kTheme_Notes_listSelBg"))) << skin;
        // A note titled "新建笔记" keeps that in its row and shows the title placeholder.
        QTest::mouseClick(vc->notesTabView()->viewport(), Qt::LeftButton, {},
                          vc->notesTabView()->visualItemRect(vc->notesTabView()->item(1)).center());
        EXPECT_EQ(cell(1)->titleLbl()->text(), QStringLiteral("新建笔记"));
        EXPECT_EQ(vc->rightTitle()->text(), QStringLiteral("点击修改标题"));
        EXPECT_EQ(vc->store().attributeKey(), QStringLiteral("A"));
        // The next pass starts with an empty answer again, and its count of 0 also shows that the
        // three notes of this pass were replaced, not kept.
        vc->store().viewDidAppear();
    }
}

// Every row's title and date read on the list in both skins (at least 3:1 against the row's
// ground, chosen or not), the rule under it is the skin's, and the search field lies on the
// skin's own field colour, not white under the dark skin. Checked after a switch too: the rows
// were made in the other skin.
TEST_F(InvestNotesScreen, RowsAndTheSearchFieldReadInBothSkins)
{
    answerList({stored("A", "2026-12-20", QStringLiteral("港股"), QStringLiteral("first")),
                stored("B", "2026-12-21", QStringLiteral("美股"), QStringLiteral("second"))});
    ASSERT_EQ(vc->notesTabView()->count(), 2);
    // Dark comes first: the rows were made in the white skin of SetUp, so both passes look at the
    // list after a real change of skin.
    for (int skin : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
        SCOPED_TRACE(skin);
        controltest::useSkin(skin);
        const QImage shot = qvtest::renderWidget(*vc);
        for (int row = 0; row < 2; ++row) {
            SCOPED_TRACE(row);
            for (QLabel* label : {cell(row)->titleLbl(), cell(row)->dateLbl()}) {
                const QRect r(inScreen(label, QPoint(0, 0)), label->size());
                // The ground is sampled for each row by itself, because row 0 is the chosen one
                // and row 1 is not, and they may have different colours.
                const QColor ground = shot.pixelColor(inScreen(cell(row), QPoint(cell(row)->width() - 3, 2)));
                // 1 is the ratio of two equal colours. Glyph edges are blended with the ground, so
                // the highest ratio in the label's box stands for the text colour; text drawn in
                // the ground's own colour would leave this at 1 and fail the limit of 3.
                double best = 1;
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        if (shot.rect().contains(x, y))
                            best = std::max(best, qvtest::contrastRatio(shot.pixelColor(x, y), ground));
                EXPECT_GE(best, 3.0) << label->text().toStdString();
            }
            // The rule under the row in the skin's note line colour (not the platform's white).
            QWidget* line = cell(row)->findChild<QWidget*>(QStringLiteral("line"));
            ASSERT_TRUE(line && line->isVisible());
            // The middle of the rule's top pixel row. The comparison allows a distance of 8, so
            // slight blending does not count as another colour.
            const QColor rule = shot.pixelColor(inScreen(line, QPoint(line->width() / 2, 0)));
            EXPECT_LE(qvtest::colorDistance(rule, controltest::skin("kTheme_Notes_line")), 8) << rule.name().toStdString();
        }
        QLineEdit* search = vc->findChild<QLineEdit*>(QStringLiteral("searchText"));
        ASSERT_TRUE(search);
        // Sampled 3 pixels from the right end at half height, beyond the placeholder text, so that
        // the field's ground is read.
        const QColor field = shot.pixelColor(inScreen(search, QPoint(search->width() - 3, search->height() / 2)));
        EXPECT_LE(qvtest::colorDistance(field, controltest::skin("kTheme_Notes_seachTxtBg")), 8)
            << field.name().toStdString() << " against " << controltest::skin("kTheme_Notes_seachTxtBg").name().toStdString();
    }
}

TEST_F(InvestNotesScreen, TheEmptyStatesTipAndButtonAreWholeAtEveryListWidth)
{
    answerList({});
    // The list takes 180 to 280 px of the screen's width: a small window gives the narrowest.
    for (int width : {560, 700, 900, 1400}) {
        SCOPED_TRACE(width);
        vc->resize(width, 300);
        // Lets the resize and layout events run before any geometry is read; otherwise the sizes
        // could still be those of the previous width.
        QCoreApplication::processEvents();
        const QLabel* tip = vc->tipsTxt();
        const QPushButton* button = vc->creatNoteBtn();
        // A label at least as wide as its text's advance shows the text without cutting it. The
        // same measure is used for the button.
        EXPECT_GE(tip->width(), tip->fontMetrics().horizontalAdvance(tip->text())) << tip->text().toStdString();
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()));
        // geometry() is given in the parent's coordinates, so this and the next check rely on the
        // tip and the button having the same parent.
        EXPECT_FALSE(tip->geometry().intersects(button->geometry())) << "the tip runs under its button";
        EXPECT_LE(button->geometry().right(), tip->parentWidget()->width());
    }
}

TEST_F(InvestNotesScreen, TheDayIsWholeBesideItsCalendarButton)
{
    answerList({stored("A", "2026-12-28", QStringLiteral("港股"), QStringLiteral("text"))});
    for (int width : {560, 900, 1400}) {
        SCOPED_TRACE(width);
        vc->resize(width, 300);
        QCoreApplication::processEvents();
        const QLabel* day = vc->findChild<QLabel*>(QStringLiteral("rightDate"));
        ASSERT_TRUE(day);
        EXPECT_EQ(day->text(), QStringLiteral("2026-12-28"));
        const QWidget* calendar = vc->findChild<QWidget*>(QStringLiteral("rightAddDateBtn"));
        ASSERT_TRUE(calendar);
        // The right end of the drawn text, not of the label: the label's x, plus the inset of its
        // contents, plus the text's advance. This holds for left-aligned text. The label itself
        // may reach under the calendar button as long as the digits do not.
        const int textRight = day->x() + day->contentsRect().left() + day->fontMetrics().horizontalAdvance(day->text());
        EXPECT_LT(textRight, calendar->x()) << "the day runs under the calendar button";
        // The title field has to end where the day begins or before it, so a long title cannot run
        // over the date.
        EXPECT_LE(vc->rightTitle()->geometry().right(), day->x());
    }
}

TEST_F(InvestNotesScreen, TitleIsEditedAfterAClickAndSaved)
{
    answerList({stored("A", "2026-12-20", QStringLiteral("新建笔记"), QStringLiteral("text"))});
    EXPECT_TRUE(vc->rightTitle()->isReadOnly());
    QTest::mouseClick(vc->rightTitle(), Qt::LeftButton);
    EXPECT_FALSE(vc->rightTitle()->isReadOnly());
    // The placeholder is only shown in place of a title, so a click must clear it; otherwise
    // "Plan" would be added to the prompt text and saved with it.
    EXPECT_TRUE(vc->rightTitle()->text().isEmpty());
    QTest::keyClicks(vc->rightTitle(), QStringLiteral("Plan"));
    // Typing only starts the delayed save; nothing has to be sent yet.
    EXPECT_TRUE(vc->store().isSaveTimerActive());
    QTest::keyClick(vc->rightTitle(), Qt::Key_Return);
    EXPECT_TRUE(vc->rightTitle()->isReadOnly());
    sent.clear();
    // Runs the save directly instead of waiting for the timer. sent was cleared before it, so the
    // single request counted next is this one.
    vc->store().saveInvestmentNotesAction(); // what the delayed save runs
    ASSERT_EQ(sent.size(), 1u);
    MemberCustomizedAttributeSetRequest req;
    ASSERT_TRUE(req.ParseFromString(sent.back().bytes));
    // The request carries the note in its stored form, so the value is parsed back into a model to
    // reach the title.
    EXPECT_EQ(QVNotesModel::fromStoredText(QString::fromStdString(req.attributevalue()))->Title, QStringLiteral("Plan"));
}

TEST_F(InvestNotesScreen, TagsAreLinksThatOpenTheirSecurity)
{
    const QString tag = QVNotesModel::tagWith(QStringLiteral("腾讯控股"), QStringLiteral("00700.HK"));
    answerList({stored("A", "2026-12-20", QStringLiteral("t"), QStringLiteral("look ") + tag + QStringLiteral(" now"),
                       tag)});
    QTextCursor c(vc->rightTxtView()->document());
    // charFormat() describes the character before the cursor. "look " takes indexes 0 to 4, so
    // position 6 reads index 5, the tag's first character, while position 2 below reads index 1,
    // plain text.
    c.setPosition(6);
    EXPECT_EQ(c.charFormat().anchorHref(), QStringLiteral("00700.HK"));
    EXPECT_EQ(c.charFormat().foreground().color(), controltest::skin("kTheme_t_link"));
    c.setPosition(2);
    EXPECT_TRUE(c.charFormat().anchorHref().isEmpty());
    EXPECT_EQ(c.charFormat().foreground().color(), controltest::skin("kTheme_t_main"));

    QStringList opened;
    vc->clickNotesBlock = [&opened](const std::shared_ptr<QVStockModel>& s) { opened << s->securityCode(); };
    QTextCursor at(vc->rightTxtView()->document());
    at.setPosition(8);
    // cursorRect() gives viewport coordinates, which is why the click below goes to the viewport
    // and not to the text view. Position 8 is three characters into the tag, so the point has tag
    // text on both sides.
    const QPoint onTag = vc->rightTxtView()->cursorRect(at).center();
    EXPECT_EQ(vc->rightTxtView()->anchorAt(onTag), QStringLiteral("00700.HK"));
    auto tencent = std::make_shared<QVStockModel>();
    tencent->initWithCode(QStringLiteral("00700.HK"), QStringLiteral("腾讯控股"), QStringLiteral("10000"));
    // The link holds only a code; the security has to be in the data centre before the click for
    // the code to lead to one.
    QVDataCenter::shareInstance().setStock(tencent, QStringLiteral("00700.HK"));
    QTest::mouseClick(vc->rightTxtView()->viewport(), Qt::LeftButton, {}, onTag);
    EXPECT_EQ(opened, QStringList{QStringLiteral("00700.HK")});
    // A code the data centre does not know opens nothing.
    vc->clickedOnLink(QStringLiteral("NOSUCH"));
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(InvestNotesScreen, TriggerOpensThePopUpAndAPickInsertsTheTag)
{
    answerList({stored("A", "2026-12-20", QStringLiteral("t"), QStringLiteral("abcd"))});
    QVTextViewCursor* text = vc->rightTxtView();
    text->setFocus();
    QTextCursor c = text->textCursor();
    // Between "b" and "c", so that insertion in the middle of a text is tested and not just
    // appending.
    c.setPosition(2);
    text->setTextCursor(c);
    // The dollar sign and both the half-width and the full-width yen sign are triggers. Each pass
    // deletes its trigger again, so the next one starts from "abcd" with the insertion point at 2.
    for (const QString& trigger : {QStringLiteral("$"), QStringLiteral("¥"), QStringLiteral("￥")}) {
        typeText(text, trigger);
        ASSERT_TRUE(vc->stockPopWindow() && vc->stockPopWindow()->isOpen()) << trigger.toStdString();
        EXPECT_TRUE(vc->isSearching());
        ASSERT_FALSE(vc->resultVc()->searchArr().isEmpty());
        // With nothing typed after the trigger the list already has rows, headed by the code this
        // screen was built with.
        EXPECT_EQ(vc->resultVc()->searchArr().first()->securityCode(), QStringLiteral("00700.HK"));
        // Backspace closes it and ends the search.
        QTest::keyClick(text, Qt::Key_Backspace);
        EXPECT_FALSE(vc->stockPopWindow()->isOpen());
        EXPECT_FALSE(vc->isSearching());
    }
    EXPECT_EQ(text->toPlainText(), QStringLiteral("abcd"));

    // "$" then "TSL" in the middle: the typed search's answer, reversed, with its last row chosen.
    typeText(text, QStringLiteral("$TSL"));
    // The search answers later, so this polls while events run. It waits for TSLA in the last row,
    // because the rows shown right after the "$" already make the list non-empty.
    QTRY_VERIFY(!vc->resultVc()->searchArr().isEmpty()
                && vc->resultVc()->searchArr().last()->securityCode() == QStringLiteral("TSLA"));
    EXPECT_TRUE(vc->stockPopWindow()->isOpen());
    EXPECT_EQ(vc->resultVc()->currentSelecRow(), vc->resultVc()->searchArr().size() - 1);
    sent.clear();
    QTest::keyClick(text, Qt::Key_Return);
    const QString tag = QVNotesModel::tagWith(QStringLiteral("特斯拉"), QStringLiteral("TSLA"));
    // The pick replaces the trigger and the search text, not just the text after the trigger:
    // "ab$TSLcd" loses its four typed characters and gets the tag in their place, with the
    // insertion point right behind it at 2 plus the tag's length.
    EXPECT_EQ(text->toPlainText(), QStringLiteral("ab") + tag + QStringLiteral("cd"));
    EXPECT_EQ(text->textCursor().position(), 2 + tag.size());
    EXPECT_FALSE(vc->stockPopWindow()->isOpen());
    EXPECT_EQ(vc->store().currentNote()->Keys, tag);
    // A pick is saved at once, with one request of type 137, without waiting for the delayed save.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back().type, 137);

    // Picking the same security again: two tags in the text, one entry in Keys.
    typeText(text, QStringLiteral("$"));
    auto tesla = std::make_shared<QVStockModel>();
    tesla->setSecurityCode(QStringLiteral("TSLA"));
    tesla->setName(QStringLiteral("特斯拉"));
    // Hands the pick straight to the screen's handler, so no search result is needed here. The
    // pop-up was opened by the "$" just typed behind the first tag.
    vc->stockItemChangedWithStockItem(tesla);
    EXPECT_EQ(text->toPlainText().count(tag), 2);
    EXPECT_EQ(vc->store().currentNote()->Keys, tag);

    // Enter with the pop-up closed is a new line.
    QTest::keyClick(text, Qt::Key_Return);
    EXPECT_TRUE(text->toPlainText().contains(u'\n'));
}

TEST_F(InvestNotesScreen, TheListFetchedAgainAfterASaveLeavesTheInsertionPointAndThePopUp)
{
    answerList({stored("A", "2026-12-20", QStringLiteral("t"), QStringLiteral("abcd"))});
    QVTextViewCursor* text = vc->rightTxtView();
    text->setFocus();
    QTextCursor c = text->textCursor();
    c.setPosition(2);
    text->setTextCursor(c);
    typeText(text, QStringLiteral("$"));
    ASSERT_TRUE(vc->stockPopWindow() && vc->stockPopWindow()->isOpen());
    // The delayed save goes out, succeeds, and the list comes back with the note as typed.
    sent.clear();
    vc->store().saveInvestmentNotesAction();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent.back().type, 137);
    CommonBoolResponse ok;
    ok.set_success(true);
    PBResponse saved;
    saved.set_requestid(sent.back().id.toStdString());
    qv::QVAnyPacking::pack(ok, saved.mutable_payload());
    // A successful save makes the store ask for the list again. answerList depends on that: sent
    // held only the save until now, and it insists on a list request as the last entry.
    vc->store().setNotesListCallback(saved);
    answerList({stored("A", "2026-12-20", QStringLiteral("t"), QStringLiteral("ab$cd"))});
    EXPECT_EQ(text->toPlainText(), QStringLiteral("ab$cd"));
    // Position 2 plus the typed "$" gives 3. Filling the editor again from the fetched note would
    // lose this position, and with it the place where the search text is being typed.
    EXPECT_EQ(text->textCursor().position(), 3) << "the insertion point went back to the start";
    EXPECT_TRUE(vc->stockPopWindow()->isOpen());
    EXPECT_TRUE(vc->isSearching());
    // Typing goes on after the trigger.
    typeText(text, QStringLiteral("T"));
    // The letter lands behind the "$", at index 3, which shows that the kept position is the one
    // typing really uses.
    EXPECT_EQ(text->toPlainText(), QStringLiteral("ab$Tcd"));
}

TEST_F(InvestNotesScreen, PickedDayIsShownWithDashesAndSaved)
{
    answerList({stored("A", "2026-12-20", QStringLiteral("t"), QStringLiteral("text"))});
    vc->popCalendarAction();
    ASSERT_TRUE(vc->calendarPopWindow() && vc->calendarPopWindow()->isOpen());
    sent.clear();
    // Reports the pick as the calendar would. One call has to close the pop-up, show the day and
    // send the save; month and day are padded, so 9 March becomes "2026-03-09".
    vc->didSelectDate(QDate(2026, 3, 9), QString());
    EXPECT_FALSE(vc->calendarPopWindow()->isOpen());
    EXPECT_EQ(vc->rightDate()->text(), QStringLiteral("2026-03-09"));
    ASSERT_EQ(sent.size(), 1u);
    MemberCustomizedAttributeSetRequest req;
    // Checks the day in the saved note as well, since the label alone could change without the
    // note.
    ASSERT_TRUE(req.ParseFromString(sent.back().bytes));
    EXPECT_EQ(QVNotesModel::fromStoredText(QString::fromStdString(req.attributevalue()))->Date,
              QStringLiteral("2026-03-09"));
    // A second opening builds a new window around the same calendar.
    vc->popCalendarAction();
    EXPECT_TRUE(vc->calendarPopWindow()->isOpen());
}

TEST_F(InvestNotesScreen, TitleFilterShowsMatchesAndTheCount)
{
    answerList({stored("A", "2026-12-20", QStringLiteral("港股计划"), QStringLiteral("1")),
                stored("B", "2026-12-19", QStringLiteral("美股"), QStringLiteral("2")),
                stored("C", "2026-12-18", QStringLiteral("计划港股"), QStringLiteral("3"))});
    QTest::keyClicks(vc->searchText(), QStringLiteral("gg"));
    // Neither title holds "gg"; nothing is shown.
    EXPECT_EQ(vc->notesTabView()->count(), 0);
    // Selecting the text makes the first typed character replace "gg"; without it the filter would
    // look for "gg港股" and find nothing.
    vc->searchText()->selectAll();
    typeText(vc->searchText(), QStringLiteral("港股"));
    // The filter matches anywhere in the title: "港股计划" starts with the text and "计划港股" ends with
    // it, while "美股" has only one of the two characters. The count label follows the two rows
    // shown, not the three notes held.
    EXPECT_EQ(vc->notesTabView()->count(), 2);
    EXPECT_EQ(vc->notesNumLbl()->text(), QStringLiteral("共计2条笔记"));
    // Of the two matches A is the newer, the 20th against the 18th, so it is the open note.
    EXPECT_EQ(vc->store().attributeKey(), QStringLiteral("A"));
    // Emptying the field asks the server for the list again.
    sent.clear();
    vc->searchText()->selectAll();
    // One Backspace removes the whole selection, so the field becomes empty in a single change and
    // exactly one list request is expected.
    QTest::keyClick(vc->searchText(), Qt::Key_Backspace);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back().type, 121);
}

TEST_F(InvestNotesScreen, TheBottomBarShowsTheNotesInItsNotesTab)
{
    QVStockFast bar;
    bar.resize(900, 280);
    const QVStockItem share =
        QVStockItem::itemWithCode(QStringLiteral("600519.SH"), QStringLiteral("贵州茅台"), QStringLiteral("30000"));
    bar.refresh(&share, true);
    // Type 4 is the notes tab. It must be among the bar's types for this security before it can be
    // selected.
    ASSERT_TRUE(bar.types().contains(4));
    bar.setSelectedType(4);
    QVInvestmentNotesVC* notes = bar.notesVc();
    ASSERT_TRUE(notes);
    EXPECT_EQ(bar.contentOf(4), notes);
    // The notes view is placed inside the bar's content area, not opened as a window of its own.
    EXPECT_EQ(notes->parentWidget(), bar.contentBgView());
    // A clicked tag opens its security on the stock page.
    QStringList opened;
    // Replaces the shared service that opens the stock page. The lambda refers to the local list,
    // so the reset at the end has to run before that list goes away.
    qv::StockDetailServices::current().openStockDetailPage = [&opened](const QVStockItem& s) {
        opened << s.securityCode();
    };
    auto moutai = std::make_shared<QVStockModel>();
    moutai->initWithCode(QStringLiteral("600519.SH"), QStringLiteral("贵州茅台"), QStringLiteral("30000"));
    QVDataCenter::shareInstance().setStock(moutai, QStringLiteral("600519.SH"));
    notes->clickedOnLink(QStringLiteral("600519.SH"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("600519.SH")});
    qv::StockDetailServices::resetForTesting();
}

TEST_F(InvestNotesScreen, TheChartMenusNewNoteOpensTheTabWithANewNote)
{
    QVStockFast bar;
    bar.resize(900, 280);
    const QVStockItem share =
        QVStockItem::itemWithCode(QStringLiteral("600519.SH"), QStringLiteral("贵州茅台"), QStringLiteral("30000"));
    bar.refresh(&share, true);
    ASSERT_TRUE(bar.types().contains(4));
    // The notes tab must not be selected beforehand, or the check after the call would pass
    // without any switch.
    ASSERT_NE(bar.selectedType(), 4);
    bar.createInvestNewNotes();
    EXPECT_EQ(bar.selectedType(), 4);
    EXPECT_TRUE(bar.isExpanded());
    QVInvestmentNotesVC* notes = bar.notesVc();
    ASSERT_TRUE(notes);
    ASSERT_FALSE(notes->store().notesArray().isEmpty());
    // The empty status marks a new note nothing was written in yet, and it is what the second call
    // below meets at the head of the list.
    EXPECT_EQ(notes->store().notesArray().first().Status, QVNotesModel::kStatusEmpty) << "the new note heads the list";
    // Asked again while the new note is still empty: no second one.
    const qsizetype count = notes->store().notesArray().size();
    bar.createInvestNewNotes();
    EXPECT_EQ(notes->store().notesArray().size(), count);
}

TEST_F(InvestNotesScreen, ScrollingToTheEndAsksForTheNextPage)
{
    QStringList page;
    // 100 entries make a full page, so the store has reason to expect another one behind it.
    for (int i = 0; i < 100; ++i)
        page << stored(QStringLiteral("G%1").arg(i), QStringLiteral("2026-12-01"), QStringLiteral("t%1").arg(i),
                       QStringLiteral("x"));
    answerList(page);
    sent.clear();
    QScrollBar* bar = vc->notesTabView()->verticalScrollBar();
    // Without a scroll range, setting the maximum would change nothing and no request could
    // follow.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    ASSERT_EQ(sent.size(), 1u);
    MemberCustomizedAttributeBatchGetRequest req;
    ASSERT_TRUE(req.ParseFromString(sent.back().bytes));
    // The offset is the number of notes already held, sent as text: after 100 notes the next page
    // starts at "100".
    EXPECT_EQ(req.offset(), "100");
    // A short page was the last: the end of the list asks for nothing more.
    answerList(page.mid(0, 37));
    sent.clear();
    // A scroll bar signals only when its value changes, so it goes to the top first to make the
    // move to the end a real one.
    bar->setValue(0);
    bar->setValue(bar->maximum());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(vc->notesNumLbl()->text(), QStringLiteral("共计137条笔记"));
}

} // namespace investnotesscreentest

// Needs no screen: the row is built alone, with a title longer than any of the widths tried, so
// the title has to give way to the date.
TEST(InvestNotesCell, TheDateIsWholeBesideTheTitle)
{
    QVNotesModel note;
    note.Title = QStringLiteral("一条很长很长的笔记标题，比一行还要长得多");
    note.Date = QStringLiteral("2026-12-30");
    for (int width : {200, 260, 400}) {
        QVInvestNotsCell cell;
        cell.resize(width, 46);
        // The cell is given a pointer, so the note is declared outside the loop and outlives each
        // cell.
        cell.setNote(&note);
        cell.show();
        auto* date = cell.findChild<QLabel*>(QStringLiteral("dateLbl"));
        auto* title = cell.findChild<QLabel*>(QStringLiteral("titleLbl"));
        ASSERT_TRUE(date && title);
        EXPECT_GE(date->contentsRect().width(), date->fontMetrics().horizontalAdvance(note.Date)) << width;
        // right() is x plus width minus 1, so in a row 200 wide the last pixel inside is 199.
        EXPECT_LE(date->geometry().right(), width - 1) << width;
        EXPECT_FALSE(title->geometry().intersects(date->geometry())) << width;
    }
}
