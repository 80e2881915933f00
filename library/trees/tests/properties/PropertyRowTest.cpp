/*
 * Tests a single property row: its defaults, merging with a row of another object, reading its
 * text as a number or flag, and its buttons and menus. Rows live in lists on the stack, and no
 * tree is involved. Drawing is checked on an in-memory image, since drawing is what gives each
 * action its Left and Right. Copying is checked by destroying the source list before the copy is
 * read.
 */
#include "library/controls/drawing/ActionButtons.h"
#include "library/trees/properties/PropertyErrors.h"
#include "library/trees/tests/properties/TestProperties.h"
#include "platform/base/FormatSettings.h"
#include "platform/ui/drawing/Canvas.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(PropertyRow, ANewRowHasItsDefaults)
{
    TRootProperties list;
    // The row is constructed directly, not through an Add call, so the values below come from the
    // constructor alone.
    TProperty row(&list);
    EXPECT_EQ(row.Name(), "Name");
    EXPECT_EQ(row.ImageIndex(), -1);
    EXPECT_EQ(row.StateIndex(), -1);
    EXPECT_EQ(row.Rows(), 1);
    EXPECT_EQ(row.Tag, -1);
    EXPECT_EQ(row.Color(), Colors::clDefault);
    EXPECT_FALSE(row.IsReadOnly());
    row.SetNoCollapse(true);
    // With NoCollapse set the request is refused: the call returns false and the row stays
    // expanded.
    EXPECT_FALSE(row.SetCollapsed(true));
    EXPECT_FALSE(row.Collapsed());
}

TEST(PropertyRow, MergeCombinesEqualRowsOfSeveralObjects)
{
    TRootProperties list;
    TestTextProperty *a = AddTestText(&list, "a", 1);
    TRootProperties other;
    TestTextProperty *b = AddTestText(&other, "b", 1);
    a->SetImageIndex(3);
    a->SetRows(1);
    a->SetColor(Colors::clRed);
    a->AddButton("…", [](TProperty *, const QRect &) {}, true);
    a->Tag = 5;
    b->SetImageIndex(-1);
    b->SetRows(3);
    b->SetColor(Colors::clBlue);
    b->SetReadOnly(true);
    b->Tag = 6;
    // Where the two rows differ, a falls back to a neutral value: image 3 against -1 gives -1, red
    // against blue gives clDefault, and tag 5 against 6 gives -1. Rows ends at 3, the larger of 1
    // and 3, and one read-only row makes the result read-only. The button that only a has is
    // dropped, and the caption of a stays.
    ASSERT_TRUE(a->Merge(b));
    EXPECT_EQ(a->ImageIndex(), -1);
    EXPECT_EQ(a->Rows(), 3);
    EXPECT_EQ(a->Color(), Colors::clDefault);
    EXPECT_TRUE(a->IsReadOnly());
    EXPECT_EQ(a->GetActionCount(), 0);
    EXPECT_EQ(a->Tag, -1);
    EXPECT_EQ(a->Name(), "a");

    TProperty *label = other.AddLabel("label", {2}, -1);
    TestTextProperty *differentId = AddTestText(&other, "c", 3);
    a->SetRows(1);
    EXPECT_FALSE(a->Merge(label));
    // The class is the same here and only the key differs, which is enough to refuse the merge.
    EXPECT_FALSE(a->Merge(differentId));
    EXPECT_FALSE(a->Merge(nullptr));
    EXPECT_EQ(a->Rows(), 1) << "a refused merge changes nothing";
}

TEST(PropertyRow, TextConversions)
{
    TRootProperties list;
    TestTextProperty *row = AddTestText(&list, "row", 1);
    FormatSettings point;
    point.DecimalSeparator = '.';
    FormatSettings comma;
    comma.DecimalSeparator = ',';
    const struct
    {
        QString text;
        const FormatSettings *settings;
        double value;
    } cases[] = {
        {"1.5", &point, 1.5}, {"1.5", &comma, 1.5}, {"1,5", &comma, 1.5},
        {"1,5", &point, 0},   {"x", &comma, 0},     {"", &point, 0},
    };
    for (const auto &c : cases) {
        FormatSettingsScope scope(*c.settings);
        row->Text = c.text;
        EXPECT_EQ(row->GetAsFloat(), c.value) << c.text.toStdString() << " with " << QString(c.settings->DecimalSeparator).toStdString();
    }
    const struct
    {
        QString text;
        // Only the empty text and exactly "0" are false. The text is not read as a number, so "00"
        // is true, and so is the Russian word for no.
        bool value;
    } booleans[] = {{"", false}, {"0", false}, {"00", true}, {"1", true}, {"нет", true}};
    for (const auto &c : booleans) {
        row->Text = c.text;
        EXPECT_EQ(row->GetAsBoolean(), c.value) << c.text.toStdString();
    }
    // Surrounding spaces are ignored, but a stray letter spoils the whole number, so "4x" gives 0
    // and not 4.
    row->Text = " 42 ";
    EXPECT_EQ(row->GetAsInteger(), 42);
    row->Text = "4x";
    EXPECT_EQ(row->GetAsInteger(), 0);
}

TEST(PropertyRow, ActionsAreCountedAndCheckedByIndex)
{
    TRootProperties list;
    TestTextProperty *row = AddTestText(&list, "row", 1);
    row->AddButton("…", [](TProperty *, const QRect &) {}, true);
    TPropertyButton *noHandler = row->AddButton("x", {}, true);
    row->AddMenu(true);
    EXPECT_EQ(row->GetActionCount(), 3);
    EXPECT_FALSE(noHandler->IsActive()) << "a button without a handler cannot be hit";
    EXPECT_FALSE(noHandler->Enabled) << "and is drawn grey";
    // The row has actions 0 to 2, so these are the nearest indexes outside either end.
    for (int index : {-1, 3}) {
        try {
            row->GetAction(index);
            ADD_FAILURE() << index;
        } catch (const EPropertyError &error) {
            EXPECT_EQ(error.Message(), "Недопустимый номер кнопки в свойстве");
        }
    }
}

TEST(PropertyRow, ActionsTakeThreePixelsAndTheirButtonsAtTheRight)
{
    TRootProperties list;
    TestTextProperty *row = AddTestText(&list, "row", 1);
    row->AddButton("Выбор", [](TProperty *, const QRect &) {}, true);
    row->AddButton("", [](TProperty *, const QRect &) {}, true);
    row->AddMenu(true)->AddVerb("Команда", -1, [](TProperty *, TPropertyVerbProc *) {}, true);
    QImage image(300, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvas canvas(painter);
    // The empty caption is counted twice, once for the second button and once for the menu, whose
    // button has the same width.
    const int buttons = ActionButtonWidth(canvas, "Выбор", {}, false) + 2 * ActionButtonWidth(canvas, "", {}, false);
    EXPECT_EQ(row->GetActionsWidth(canvas), 3 + buttons);
    QRect rect(0, 0, 300, 16);
    // Drawing places the actions from the right edge and cuts their width off rect, which is left
    // for the value.
    row->DrawActions(canvas, rect, NoMouseX, -1, true, nullptr);
    EXPECT_EQ(row->GetAction(2)->Right, 299) << "the last action at the right edge";
    EXPECT_EQ(row->GetAction(0)->Left, 300 - buttons);
    // QRect::right() is the last column inside the rectangle, hence the - 1. Only the buttons are
    // cut off here, not the 3 extra pixels that GetActionsWidth adds.
    EXPECT_EQ(rect.right(), 300 - buttons - 1);
}

TEST(PropertyRow, CopiedActionsOutliveTheirSource)
{
    auto list = std::make_unique<TRootProperties>();
    TestTextProperty *source = AddTestText(list.get(), "source", 1);
    source->AddButton("…", [](TProperty *, const QRect &) {}, true);
    source->AddMenu(true)->AddVerb("Команда", 2, [](TProperty *, TPropertyVerbProc *) {}, true);
    // This creates a child list on the source, so the null Children() below shows that Assign
    // leaves children behind.
    source->GetChildren();
    TRootProperties other;
    TestTextProperty *copy = AddTestText(&other, "copy", 1);
    copy->Assign(source);
    // Destroys the source row with its button and menu, so whatever the copy still shared with
    // them would now dangle.
    list.reset();
    ASSERT_EQ(copy->GetActionCount(), 2);
    // The copied action must point back to its new owner, not to the row it came from.
    EXPECT_EQ(copy->GetAction(0)->Property, copy);
    EXPECT_EQ(copy->GetAction(0)->Caption(), "…");
    auto *menu = dynamic_cast<TPropertyMenu *>(copy->GetAction(1));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetVerb(0)->Caption, "Команда");
    EXPECT_EQ(copy->Name(), "source");
    EXPECT_EQ(copy->Children(), nullptr);
    EXPECT_EQ(copy->Text, "source value");
}

} // namespace
