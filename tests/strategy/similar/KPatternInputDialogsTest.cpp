// The pattern results window's own inputs: the custom day count and the pattern name are asked
// in the one-field dialog, which the window keeps and shows over itself.
#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "strategy/model/similar/QVKPatternItem.h"
#include "strategy/similar/CustomInputWC.h"
#include "strategy/similar/QVKSimilarListWC.h"
#include "ui/controls/QVLabel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kpattern_inputs {

// Drives the results window's two questions, the custom day count and the pattern name, from the
// outside. The call that opens a dialog also waits for its answer, so whenAsked() has to be armed
// first; its timer then answers from inside that wait, and the expectations after the call see the
// finished result. The tests share the preferences kept under one fixed account, which the fixture
// empties before and after each test.
const char* const kInputsAccount = "70000519";

class KPatternInputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        QVPreferenceManager::setCurrentAccountProvider([] { return QString::fromLatin1(kInputsAccount); });
        clear();
    }
    void TearDown() override
    {
        // Cleared while the test account is still the current one; with the provider dropped
        // first, the removal would no longer run under that account.
        clear();
        QVPreferenceManager::setCurrentAccountProvider({});
    }
    static void clear()
    {
        for (const QString& key : {QVKSimilarListWC::kSelTimeIdxKey, QVKSimilarListWC::kSelTimeCustomKey,
                                   QString::fromLatin1(QVKPatternStore::kPreferenceKey)})
            QVPreferenceManager::removePreferenceValueByKey(key);
    }

    // Runs `act` on the dialog named `name` of the window once it waits for an answer.
    static void whenAsked(QWidget& window, const char* name, std::function<void(CustomInputWC*)> act)
    {
        // As a child of the window the timer dies with it when the dialog never appears. `name` is
        // kept as a bare pointer, so it must outlive the timer, as a string literal does.
        auto* timer = new QTimer(&window);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, &window, [timer, &window, name, act] {
            auto* dialog = window.findChild<CustomInputWC*>(QString::fromLatin1(name));
            // The window keeps its dialog between showings, so finding it is not enough: on a
            // second question the old, hidden dialog is found at once and must be left alone until
            // it is up and waiting.
            if (!dialog || !dialog->isWaiting() || !dialog->isVisible())
                return;
            // Stopped before `act` runs, so an event loop entered by the answer cannot fire it
            // again. The timer is inside its own signal here, hence deleteLater() and not a plain
            // delete.
            timer->stop();
            timer->deleteLater();
            act(dialog);
        });
        timer->start();
    }
};


TEST_F(KPatternInputs, TheCustomDayCountIsAskedInTheDaysAgoDialog)
{
    QVKSimilarListWC wc;
    int picks = 0;
    wc.setReqChooseKlineBlock([&] { ++picks; });
    wc.resize(560, 640);
    wc.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wc));

    // Three digits are refused, two are taken.
    bool refused = false;
    // The refusal is noted between the two texts, because "15" clears the error and enables the
    // button again.
    whenAsked(wc, "similarDayInput", [&](CustomInputWC* d) {
        d->textField()->setText(QStringLiteral("123"));
        refused = !d->okBtn()->isEnabled() && !d->lblError()->text().isEmpty();
        d->textField()->setText(QStringLiteral("15"));
        d->okBtn()->click();
    });
    wc.chooseSelTimeItem(QVKSimilarListWC::kCustomDayIndex);
    EXPECT_TRUE(refused);
    EXPECT_EQ(wc.currentSelTime(), "15");
    EXPECT_EQ(QVPreferenceManager::getPreferenceValueByKey(QVKSimilarListWC::kSelTimeCustomKey).toInt(), 15);
    EXPECT_EQ(picks, 1);
    auto* dialog = wc.findChild<CustomInputWC*>(QStringLiteral("similarDayInput"));
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->textField()->text(), "") << "each showing starts empty";

    // Cancel goes back to the preset chosen before and picks nothing; the same dialog is used.
    wc.chooseSelTimeItem(3);
    // Counts one pick for "15" and one for the preset. The cancelled question below must leave it
    // at 2, although the menu goes back to item "20".
    EXPECT_EQ(picks, 2);
    whenAsked(wc, "similarDayInput", [](CustomInputWC* d) { d->cancelBtn()->click(); });
    wc.chooseSelTimeItem(QVKSimilarListWC::kCustomDayIndex);
    EXPECT_EQ(wc.selTimeMenu()->selectItem()->itemID(), "20");
    EXPECT_EQ(picks, 2);
    EXPECT_EQ(wc.findChildren<CustomInputWC*>(QStringLiteral("similarDayInput")).size(), 1);
}

TEST_F(KPatternInputs, ThePatternNameIsCheckedAndPassedToTheSave)
{
    QVKSimilarListWC wc;
    QStringList saved;
    wc.setSavePatternBlock([&](const QVStockItem&, const QString& name, const QString&) {
        saved << name;
        return true;
    });
    wc.setStockOrigin(QVStockItem::itemWithCode("00700.HK", QString(), "10000"));
    wc.resize(560, 640);
    wc.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wc));

    bool tooLongRefused = false;
    QString description;
    whenAsked(wc, "similarPatternNameInput", [&](CustomInputWC* d) {
        description = d->lblDesc()->text();
        // Eleven characters, which must be refused; the four that follow are taken. Only the
        // accepted name may reach the save block.
        d->textField()->setText(QString::fromUtf8("一二三四五六七八九十壹"));
        tooLongRefused = !d->okBtn()->isEnabled() && !d->lblError()->text().isEmpty();
        d->textField()->setText(QString::fromUtf8("上升三法"));
        d->okBtn()->click();
    });
    wc.clickBtnSave();
    EXPECT_EQ(description, QVLocalizedString("请输入形态名称"));
    EXPECT_TRUE(tooLongRefused);
    EXPECT_EQ(saved, QStringList({QString::fromUtf8("上升三法")}));

    // Closing the dialog saves nothing.
    whenAsked(wc, "similarPatternNameInput", [](CustomInputWC* d) { d->close(); });
    // Returns once the dialog is closed by its window, without OK or Cancel; the list still holds
    // just the name from the first save.
    wc.clickBtnSave();
    EXPECT_EQ(saved.size(), 1);
}

} // namespace kpattern_inputs
