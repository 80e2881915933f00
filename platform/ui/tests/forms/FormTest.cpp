/*
 * Checks the life of a form: its show, hide, close and destroy events, the end of loading, and its
 * window state and active control. The event test records handler calls in one list, so it checks
 * their order as well as their number.
 */
#include "platform/ui/forms/Form.h"
#include "platform/ui/forms/Loadable.h"

#include "platform/testing/QtPrinters.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Sits in the form's tree as a QObject and receives Loaded as a TLoadable; the count shows a
// missed or repeated call.
class LoadedCounter : public QObject, public TLoadable
{
public:
    using QObject::QObject;
    void Loaded() override { ++count; }
    int count = 0;
};

} // namespace

TEST(Form, RaisesShowHideCloseQueryAndDestroyOnce)
{
    QStringList events;
    auto *form = new TForm;
    form->OnShow = [&](QObject *) { events << "show"; };
    form->OnHide = [&](QObject *) { events << "hide"; };
    form->OnDestroy = [&](QObject *) { events << "destroy"; };
    bool allowClose = false;
    // allowClose is captured by reference, so changing it later changes the answer of the handler
    // already installed.
    form->OnCloseQuery = [&](QObject *, bool &canClose) {
        events << "closequery";
        canClose = allowClose;
    };
    form->show();
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    allowClose = true;
    EXPECT_TRUE(form->close());
    // The list below holds a single "destroy", so deleting the form after DoDestroy must not raise
    // the event again.
    form->DoDestroy();
    delete form;
    EXPECT_EQ(events, QStringList({"show", "closequery", "closequery", "hide", "destroy"}));
}

TEST(Form, LoadedReachesEveryComponentAndEndsLoading)
{
    TForm form;
    form.beginLoading();
    auto *direct = new LoadedCounter(&form);
    auto *edit = new QLineEdit(&form);
    // A child of the edit, not of the form: loaded() must go deeper than the form's direct
    // children.
    auto *nested = new LoadedCounter(edit);
    EXPECT_TRUE(form.isLoading());
    form.loaded();
    EXPECT_FALSE(form.isLoading());
    EXPECT_EQ(direct->count, 1);
    EXPECT_EQ(nested->count, 1);
}

TEST(Form, WindowStateAndActiveControl)
{
    TForm form;
    auto *first = new QLineEdit(&form);
    auto *second = new QLineEdit(&form);
    // Set before the form is shown; the choice must survive the showing.
    form.SetActiveControl(second);
    form.show();
    EXPECT_EQ(form.ActiveControl(), second);
    form.SetWindowState(wsMaximized);
    EXPECT_EQ(form.WindowState(), wsMaximized);
    form.SetWindowState(wsNormal);
    EXPECT_EQ(form.WindowState(), wsNormal);
    form.SetActiveControl(first);
    EXPECT_EQ(form.ActiveControl(), first);
}
