/*
 * Drives TCustomMaskEdit through key events, clipboard and setters, first alone, then as a
 * subclass, then in a window with a second control. EditText is what the control shows, blanks and
 * literals included, and Text is the value read back under the mask's save flag. Modified tells
 * typed changes from those the program makes, and the focus tests expect validation on leaving
 * only after typed ones.
 */
#include "platform/ui/controls/MaskEdit.h"

#include "platform/base/Application.h"
#include "platform/testing/QtPrinters.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const QString InvalidInput = QStringLiteral("Недопустимое значение. Нажмите Esc для отмены изменений");

class MaskEditTest : public ::testing::Test
{
protected:
    TCustomMaskEdit edit;
};

} // namespace

TEST_F(MaskEditTest, TypesOverTheBlanksStepsOverLiteralsAndDropsRefusedKeys)
{
    edit.SetEditMask(QStringLiteral("!000-00-00;0;_"));
    EXPECT_EQ(edit.EditText(), QStringLiteral("___-__-__"));
    EXPECT_TRUE(edit.IsMasked());
    edit.SetSelStart(0);
    // The x is refused. The third digit already carries the caret past the dash to 4, so the typed
    // dash is refused there too and seven digits end at 9.
    QTest::keyClicks(&edit, QStringLiteral("15x5-0437"));
    EXPECT_EQ(edit.EditText(), QStringLiteral("155-04-37"));
    EXPECT_EQ(edit.Text(), QStringLiteral("1550437"));
    EXPECT_EQ(edit.SelStart(), 9);
    EXPECT_TRUE(edit.Modified());
}

TEST_F(MaskEditTest, ArrowsSkipLiteralsAndBackspaceAndDeleteLeaveBlanks)
{
    edit.SetEditMask(QStringLiteral("000-00;1;_"));
    edit.SetText(QStringLiteral("123-45"));
    // The dash sits at index 3, so the arrows go between 2 and 4, and CheckCursor moves a caret
    // set on it forward to 4.
    edit.SetSelStart(4);
    QTest::keyClick(&edit, Qt::Key_Left);
    EXPECT_EQ(edit.SelStart(), 2);
    QTest::keyClick(&edit, Qt::Key_Right);
    EXPECT_EQ(edit.SelStart(), 4);
    edit.SetSelStart(3);
    edit.CheckCursor();
    EXPECT_EQ(edit.SelStart(), 4);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.EditText(), QStringLiteral("12_-45"));
    EXPECT_EQ(edit.SelStart(), 2);
    edit.SetSelStart(0);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.EditText(), QStringLiteral("_2_-45"));
    // Word and line deletion would shorten a plain edit; here both the length and the value stay
    // as they were.
    QTest::keyClick(&edit, Qt::Key_Backspace, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(edit.EditText().size(), 6) << "word and line deletions keep the mask";
    EXPECT_EQ(edit.Text(), QStringLiteral(" 2 -45"));
}

TEST_F(MaskEditTest, PasteAndCutGoThroughTheMask)
{
    edit.SetEditMask(QStringLiteral("000-00-00;1;_"));
    // The spaces match no digit place and are dropped, so the digits fill the groups.
    QGuiApplication::clipboard()->setText(QStringLiteral("155 04 37"));
    edit.SetSelStart(0);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.EditText(), QStringLiteral("155-04-37"));

    // The selection covers the dash and 04: the clipboard gets both, but only the digits turn into
    // blanks.
    edit.SetSelStart(3);
    edit.SetSelLength(3);
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("-04"));
    EXPECT_EQ(edit.EditText(), QStringLiteral("155-__-37"));

    edit.SetSelStart(4);
    edit.SetSelText(QStringLiteral("9z8"));
    EXPECT_EQ(edit.EditText(), QStringLiteral("155-98-37"));
}

TEST_F(MaskEditTest, AReadOnlyEditRefusesEveryChange)
{
    edit.SetEditMask(QStringLiteral("000;1;_"));
    edit.SetText(QStringLiteral("123"));
    edit.SetReadOnly(true);
    // A digit the mask would accept, so only the read-only state can stop the paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("9"));
    edit.SetSelStart(0);
    QTest::keyClicks(&edit, QStringLiteral("45"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Delete);
    edit.SelectAll();
    QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit.EditText(), QStringLiteral("123"));
    EXPECT_FALSE(edit.Modified());
}

TEST_F(MaskEditTest, WithoutAMaskIsAPlainEditLimitedToMaxLength)
{
    edit.SetMaxLength(3);
    QTest::keyClicks(&edit, QStringLiteral("abcdef"));
    EXPECT_EQ(edit.Text(), QStringLiteral("abc"));
    EXPECT_FALSE(edit.IsMasked());

    // The limit of 3 is still set: the five-place mask overrides it, and it cuts the text to 123
    // once the mask is gone. Zero lifts it.
    edit.SetEditMask(QStringLiteral("00000;0;_"));
    edit.SetText(QStringLiteral("12345"));
    EXPECT_EQ(edit.EditText(), QStringLiteral("12345")) << "the mask decides the length";

    edit.SetEditMask(QString());
    EXPECT_EQ(edit.Text(), QStringLiteral("123"));
    edit.SetMaxLength(0);
    edit.SetText(QStringLiteral("abcdef"));
    EXPECT_EQ(edit.Text(), QStringLiteral("abcdef"));
}

TEST_F(MaskEditTest, ChangingTheMaskKeepsTheText)
{
    edit.SetText(QStringLiteral("1550437"));
    edit.SetEditMask(QStringLiteral("!000-00-00;0;_"));
    EXPECT_EQ(edit.EditText(), QStringLiteral("155-04-37"));
    // Only the save flag changes, so Text now carries the dashes, and they remain when the mask is
    // removed.
    edit.SetEditMask(QStringLiteral("!000-00-00;1;_"));
    EXPECT_EQ(edit.Text(), QStringLiteral("155-04-37"));
    edit.SetEditMask(QString());
    EXPECT_EQ(edit.Text(), QStringLiteral("155-04-37"));
}

TEST_F(MaskEditTest, ProgramWritesTextEditTextOrTheWindowTextDirectly)
{
    edit.SetEditMask(QStringLiteral("000-00;1;_"));
    edit.SetText(QStringLiteral("12 -45"));
    EXPECT_EQ(edit.EditText(), QStringLiteral("12_-45"));
    edit.SetEditText(QStringLiteral("9x8"));
    EXPECT_EQ(edit.EditText(), QStringLiteral("9_8-__"));
    EXPECT_FALSE(edit.Modified());

    // Writes past the mask: the control shows the bare 7, while Text reads it as if completed. The
    // next accepted key completes the shown text.
    edit.SetUnformattedText(QStringLiteral("7"));
    EXPECT_EQ(edit.EditText(), QStringLiteral("7"));
    EXPECT_EQ(edit.Text(), QStringLiteral("7  -  "));
    edit.SetSelStart(1);
    QTest::keyClick(&edit, Qt::Key_8);
    EXPECT_EQ(edit.EditText(), QStringLiteral("78_-__"));

    edit.Clear();
    EXPECT_EQ(edit.EditText(), QStringLiteral("___-__"));
    EXPECT_FALSE(edit.Modified());
}

TEST_F(MaskEditTest, ValidateEditPutsTheCaretOnTheFirstMissingCharacter)
{
    edit.SetEditMask(QStringLiteral("0000000 0000;1;_"));
    edit.SetSelStart(0);
    // Index 7 is the literal space, which the caret has already passed, so 12 fills indexes 8 and
    // 9 and 10 is the first one missing. Typing 34 without moving the caret then completes the
    // text.
    QTest::keyClicks(&edit, QStringLiteral("1234567 12"));
    try {
        edit.ValidateEdit();
        FAIL() << "an incomplete text passed";
    } catch (const EDBEditError &error) {
        EXPECT_EQ(error.Message(), InvalidInput);
    }
    EXPECT_EQ(edit.SelStart(), 10);
    QTest::keyClicks(&edit, QStringLiteral("34"));
    EXPECT_NO_THROW(edit.ValidateEdit());
}

TEST_F(MaskEditTest, EscAbandonsTheChanges)
{
    edit.SetEditMask(QStringLiteral("000;1;_"));
    edit.SetText(QStringLiteral("123"));
    edit.SetSelStart(0);
    QTest::keyClicks(&edit, QStringLiteral("98"));
    // Esc goes back to 123, the text the program set, and not to blanks.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QCoreApplication::sendEvent(&edit, &escape);
    EXPECT_EQ(edit.EditText(), QStringLiteral("123"));
    EXPECT_FALSE(edit.Modified());
}

TEST_F(MaskEditTest, AnnouncesEachChangeOnceWithModifiedSet)
{
    edit.SetEditMask(QStringLiteral("000;1;_"));
    QStringList seen;
    edit.OnChange = [&](QObject *sender) {
        EXPECT_EQ(sender, &edit);
        // Read inside the handler, which shows that text and Modified are already updated when it
        // is called. The refused x announces nothing, and SetText announces without Modified.
        seen << edit.EditText() + (edit.Modified() ? QStringLiteral(" modified") : QString());
    };
    edit.SetSelStart(0);
    QTest::keyClicks(&edit, QStringLiteral("1x2"));
    edit.SetText(QStringLiteral("9"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1__ modified"), QStringLiteral("12_ modified"),
                                 QStringLiteral("9__")}));
}

namespace {

// A descendant that steps in as the library's edits do.
class DigitsFromLetters : public TCustomMaskEdit
{
protected:
    void KeyDown(int &key, Qt::KeyboardModifiers shift) override
    {
        // A key set to 0 before the base sees it is swallowed, so Delete changes nothing.
        if (key == Qt::Key_Delete)
            key = 0;
        TCustomMaskEdit::KeyDown(key, shift);
    }
    void KeyPress(QChar &key) override
    {
        // Swapped before the base applies the mask, so an a is accepted in a digit place while b
        // is refused.
        if (key == QLatin1Char('a'))
            key = QLatin1Char('1');
        TCustomMaskEdit::KeyPress(key);
    }
};

} // namespace

TEST(MaskEditDescendant, StepsInThroughKeyDownAndKeyPress)
{
    DigitsFromLetters edit;
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    EXPECT_EQ(edit.Text(), QStringLiteral("1b"));
    edit.SetEditMask(QStringLiteral("000;1;_"));
    edit.SetSelStart(0);
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    EXPECT_EQ(edit.EditText(), QStringLiteral("1__"));
    edit.SetSelStart(0);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.EditText(), QStringLiteral("1__"));
}

namespace {

// A window with the masked edit and a second control to move the focus to.
class MaskEditFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit = new TCustomMaskEdit);
        layout->addWidget(other = new QLineEdit);
        edit->SetEditMask(QStringLiteral("000-00;1;_"));
        window.show();
        window.activateWindow();
        // Focus events, and with them the validation on leaving, need an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Collects the error raised on leaving, since it does not reach the test as a throw.
        Application()->OnException = [this](QObject *, const Exception &error) {
            reported << error.Message();
        };
        edit->setFocus(Qt::TabFocusReason);
        edit->SetSelStart(0);
    }
    // The handler captures the fixture and must go before it does.
    void TearDown() override { Application()->OnException = nullptr; }

    QWidget window;
    TCustomMaskEdit *edit = nullptr;
    QLineEdit *other = nullptr;
    QStringList reported;
};

} // namespace

TEST_F(MaskEditFocusTest, LeavingAnIncompleteModifiedEditReportsAndTakesTheFocusBack)
{
    QTest::keyClicks(edit, QStringLiteral("12"));
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(reported, QStringList{InvalidInput});
    // Pending events run before the focus is checked; the caret is then on index 2, the first
    // missing digit.
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->SelStart(), 2);

    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->EditText(), QStringLiteral("___-__")) << "Esc returns to the text before entering";
}

TEST_F(MaskEditFocusTest, LeavingAnUntouchedEditValidatesNothing)
{
    // The text is just as incomplete here, but nothing was typed, so the focus may move on.
    other->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_TRUE(other->hasFocus());
}
