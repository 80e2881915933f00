/*
 * Checks that LoadDefault leaves a form's configuration as it is until a layout is registered for
 * the form's class, and replaces it afterwards. The guard brackets the set of registered layouts,
 * so what a test registers is finalized when it ends.
 */
#include "library/toolbars/config/DefaultToolbarLayouts.h"
#include "library/toolbars/tests/docking/ApplyFixture.h"

#include "platform/com/streams/MemoryStream.h"

#include <gtest/gtest.h>

namespace {
struct LayoutsGuard
{
    LayoutsGuard() { InitializeDefaultToolbarLayouts(); }
    ~LayoutsGuard() { FinalizeDefaultToolbarLayouts(); }
};
}

TEST(DefaultToolbarLayouts, LoadDefaultTakesTheFormClassLayout)
{
    LayoutsGuard layouts;
    ToolbarForm f;
    f.toolbars->AddUserToolbar().Caption = QStringLiteral("Своя");
    f.toolbars->LoadDefault();
    ASSERT_EQ(f.toolbars->GetCount(), 1);
    EXPECT_EQ(f.toolbars->GetToolbar(0).GetCaption(), QStringLiteral("Своя"));

    TDocToolbars layout;
    layout.AddUserToolbar().Caption = QStringLiteral("Стандартная");
    layout.AddUserToolbar().Caption = QStringLiteral("Вторая");
    TMemoryStream bytes;
    layout.SaveToStream(bytes, false, false);
    // The fixture's form is a plain QWidget, so this class name is the one LoadDefault looks up.
    RegisterDefaultToolbarLayout(QStringLiteral("QWidget"), bytes.Bytes());
    f.toolbars->LoadDefault();
    ASSERT_EQ(f.toolbars->GetCount(), 2);
    EXPECT_EQ(f.toolbars->GetToolbar(0).GetCaption(), QStringLiteral("Стандартная"));
    // The test never calls Apply, so a control tagged 2 shows that LoadDefault applied the layout
    // too.
    EXPECT_NE(f.Control(2), nullptr);
}
