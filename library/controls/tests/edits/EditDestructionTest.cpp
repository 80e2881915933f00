#include "library/controls/angles/AngleEdit.h"
#include "library/controls/angles/AnglePartEdits.h"
#include "library/controls/datetime/DateTimeEdit.h"
#include "library/controls/edits/FileEdit.h"
#include "library/controls/edits/FloatEdit.h"
#include "library/controls/edits/IntegerEdit.h"
#include "library/controls/edits/ModifyTimer.h"
#include "library/controls/edits/PicketEdit.h"
#include "library/controls/edits/TextEdit.h"
#include "library/controls/edits/UpDownEdit.h"

#include "platform/testing/QtPrinters.h"

#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What the handler saw of the edit when a notice came: the class the edit still was and the
// text of its value, which its own parts give. A notice delivered from a base destructor would
// name a base class (and, under AddressSanitizer, read freed parts).
struct Delivery
{
    int count = 0;
    QString className;
    QString valueText;
};

struct Case
{
    const char *className;
    std::function<TCustomComplexEdit *(QWidget *)> make;
    const char *typed;
};

TEST(EditDestruction, APendingNoticeReachesTheWholeEditOfEachKind)
{
    const Case cases[] = {
        {"TTextEdit", [](QWidget *p) { return new TTextEdit(p); }, "a"},
        {"TComplexEdit", [](QWidget *p) { return new TComplexEdit(p); }, "a"},
        {"TIntegerEdit", [](QWidget *p) { return new TIntegerEdit(p); }, "7"},
        {"TFloatEdit", [](QWidget *p) { return new TFloatEdit(p); }, "7"},
        {"TPicketEdit", [](QWidget *p) { return new TPicketEdit(p); }, "7"},
        {"TAngleEdit", [](QWidget *p) { return new TAngleEdit(p); }, "7"},
        {"TTimeEdit", [](QWidget *p) { return new TTimeEdit(p); }, "1"},
        {"TFileEdit", [](QWidget *p) { return new TFileEdit(p); }, "a"},
    };
    for (const Case &c : cases) {
        QWidget form;
        TCustomComplexEdit *edit = c.make(&form);
        edit->SetModifyTimeout(100000);
        Delivery delivery;
        edit->OnModify = [&delivery](QObject *sender, TModifyReason reason) {
            auto *modified = static_cast<TCustomComplexEdit *>(sender);
            ++delivery.count;
            delivery.className = QString::fromLatin1(modified->metaObject()->className());
            delivery.valueText = modified->GetValueText();
            EXPECT_EQ(reason, mrTimeout);
        };
        form.show();
        edit->setFocus();
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        delete edit;
        EXPECT_EQ(delivery.count, 1) << c.className;
        EXPECT_EQ(delivery.className, QString::fromLatin1(c.className)) << c.className;
        EXPECT_FALSE(delivery.valueText.isEmpty()) << c.className;
    }
}

// The minutes part notifies through its angle edit: destroying the angle edit delivers the
// part's notice while the angle edit stands.
TEST(EditDestruction, APartsNoticeGoesBeforeItsAngleEdit)
{
    QWidget form;
    auto *edit = new TAngleEdit(&form);
    edit->SetModifyTimeout(100000);
    Delivery delivery;
    edit->OnModify = [&delivery](QObject *sender, TModifyReason) {
        ++delivery.count;
        delivery.className = QString::fromLatin1(sender->metaObject()->className());
        delivery.valueText = static_cast<TAngleEdit *>(sender)->GetValueText();
    };
    form.show();
    edit->MinutesEdit()->setFocus();
    QTest::keyClicks(edit->MinutesEdit(), QStringLiteral("5"));
    delete edit;
    EXPECT_EQ(delivery.count, 1);
    EXPECT_EQ(delivery.className, QStringLiteral("TAngleEdit"));
}

// The base itself never delivers from its destructor: what no edit class delivered is dropped.
TEST(EditDestruction, TheBaseDropsWhatIsStillPending)
{
    QWidget form;
    auto *edit = new TCustomComplexEdit(&form);
    edit->SetModifyTimeout(100000);
    int notices = 0;
    edit->OnModify = [&notices](QObject *, TModifyReason) { ++notices; };
    form.show();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("a"));
    delete edit;
    StopModifyTimer(nullptr);
    EXPECT_EQ(notices, 0);
}

} // namespace
