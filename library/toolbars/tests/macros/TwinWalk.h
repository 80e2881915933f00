/*
 * Calls the members of twin objects through a script engine and checks the answers with gtest
 * expectations. Live queues the roots, and an answer holding a twin of a class not met before adds
 * that twin to the queue, so the walk spreads breadth first until no new class turns up. Again
 * replays the objects kept from that pass, with well-formed arguments. UserStandIn has to be alive
 * during the calls, because a member that waits in a modal loop would otherwise hold up the walk.
 */
#pragma once

#include "library/core/automation/TwinMembers.h"
#include "library/map/modes/automation/ContainerModeEvents.h"
#include "library/toolbars/macros/ScriptConversions.h"
#include "library/toolbars/macros/ScriptProject.h"
#include "library/toolbars/macros/ScriptTwinHandle.h"
#include "library/toolbars/macros/ScriptTwins.h"
#include "platform/com/SafeArray.h"

#include <QApplication>
#include <QWidget>
#include <QJSEngine>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QMetaMethod>
#include <QSet>
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <vector>

// Ends whatever waits for the user while the walk runs: every modal window and popup is
// closed and the view, if any, gets Esc, which ends its point input.
class UserStandIn
{
public:
    explicit UserStandIn(QWidget *view = nullptr)
    {
        // The timer fires only while an event loop runs, so it acts inside the nested loop of a
        // dialog or of point input that a script call is waiting in.
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [view = QPointer<QWidget>(view)] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            if (view)
                QCoreApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        });
        timer.start();
    }

private:
    QTimer timer;
};

// What a call from a script answered: the value, or the name and message of what it threw.
struct Answer
{
    // Undefined when the call threw; Error and Message are empty when it returned.
    QJSValue Value;
    QString Error;
    QString Message;
};

// The walk: every member of every twin class reached from the roots, called from a script.
class TwinWalk
{
public:
    // The script helper catches the exception itself and hands back either a value or an error
    // property, which Call tells apart. The engine member is declared before caller because caller
    // is evaluated with it.
    explicit TwinWalk(TScriptProject &project)
        : engine(project.Engine()),
          caller(engine.evaluate(QStringLiteral(
              "(function (object, name, args) {"
              "  try { return {value: object[name](...args)}; }"
              "  catch (e) { return {error: e.name, message: String(e.message)}; } })")))
    {
    }

    // Reaches every class from the roots (one object per class) and calls every member of it
    // with well-formed, missing and wrong arguments.
    void Live(TScriptProject &project, const std::vector<std::shared_ptr<QObject>> &roots)
    {
        for (const auto &root : roots)
            Reach(project.Twins().ToScript(root));
        // CallEveryMember may append to the queue while it runs, so the front is copied and popped
        // first. The loop ends because Reach queues a class name once.
        while (!queue.empty()) {
            const QJSValue object = queue.front();
            queue.pop_front();
            CallEveryMember(object, true);
        }
    }

    // Calls every member of every object reached once more, well-formed.
    void Again()
    {
        // A call may still reach a new class here. Inserting into a std::map leaves the iteration
        // valid, and a name that sorts after the current one is visited in this same loop.
        for (const auto &[name, object] : reached)
            CallEveryMember(object, false);
    }

    QSet<QString> ClassesReached() const
    {
        QSet<QString> names;
        for (const auto &[name, object] : reached)
            names.insert(name);
        return names;
    }

private:
    static const QMetaObject &MetaOf(const QJSValue &object)
    {
        return *qobject_cast<TScriptTwinHandle *>(object.toQObject())->Object()->metaObject();
    }

    // Takes any script value and ignores what is not a twin handle with an object behind it, which
    // is what lets MetaOf dereference the handle without a test. The first object of a class
    // stands for the class; later ones are dropped.
    void Reach(const QJSValue &value)
    {
        auto *handle = qobject_cast<TScriptTwinHandle *>(value.toQObject());
        if (!handle || !handle->Object())
            return;
        const QString name = QString::fromLatin1(handle->Object()->metaObject()->className());
        if (reached.count(name))
            return;
        reached.emplace(name, value);
        queue.push_back(value);
    }

    static QList<QMetaMethod> Signatures(const QMetaObject &meta, const QByteArray &name)
    {
        QList<QMetaMethod> found;
        // Starting past QObject's own methods leaves out deleteLater and the like. Overloads share
        // a name, and moc lists a method with default arguments once per allowed argument count:
        // f(int, int = 0) gives two entries.
        for (int i = QObject::staticMetaObject.methodCount(); i < meta.methodCount(); ++i)
            if (meta.method(i).name() == name && meta.method(i).methodType() != QMetaMethod::Signal)
                found.append(meta.method(i));
        return found;
    }
    // Parameters with a valid OutArgumentType are left out, so the argument lists built from this
    // hold just what the script passes.
    static QList<QMetaType> ScriptParameters(const QMetaMethod &method)
    {
        QList<QMetaType> types;
        for (int p = 0; p < method.parameterCount(); ++p)
            if (!OutArgumentType(method.parameterMetaType(p)).isValid())
                types.append(method.parameterMetaType(p));
        return types;
    }

    QJSValue WellFormed(QMetaType type)
    {
        switch (type.id()) {
        case QMetaType::Int:
        case QMetaType::Bool:
            return 0;
        case QMetaType::Double:
            return 1.5;
        case QMetaType::QString:
            return QStringLiteral("а");
        case QMetaType::QVariant:
            return 1;
        default:
            break;
        }
        if (type == QMetaType::fromType<QObject *>())
            return engine.evaluate(QStringLiteral("({X: 1, Y: 2})"));
        if (type == QMetaType::fromType<const TSafeArray *>())
            return engine.evaluate(QStringLiteral("[1, 2, 3, 4]"));
        if (type == QMetaType::fromType<std::shared_ptr<IContainerModeEvents>>())
            return engine.newObject();
        // A parameter type not listed above gets null, so a member taking one has to accept null
        // without a TypeError.
        return QJSValue(QJSValue::NullValue);
    }
    QJSValue Wrong(QMetaType type)
    {
        // Any number, text, Boolean, date, bytes or list is a value; a plain object is none.
        if (type.id() == QMetaType::QVariant)
            return engine.newObject();
        // The conversion is expected to be strict: a number is no text and a text is no number,
        // Boolean or object.
        return type.id() == QMetaType::QString ? QJSValue(5) : QJSValue(QStringLiteral("не то"));
    }

    Answer Call(const QJSValue &object, const QByteArray &member, const QList<QJSValue> &arguments)
    {
        QJSValue array = engine.newArray(quint32(arguments.size()));
        for (int i = 0; i < arguments.size(); ++i)
            array.setProperty(quint32(i), arguments[i]);
        const QJSValue answer = caller.call({object, QString::fromLatin1(member), array});
        if (!answer.hasProperty(QStringLiteral("error")))
            return {answer.property(QStringLiteral("value")), {}, {}};
        return {{}, answer.property(QStringLiteral("error")).toString(), answer.property(QStringLiteral("message")).toString()};
    }

    // No opaque value: numbers, texts, Booleans, null, script objects of twins, or plain
    // objects and arrays of those.
    bool Transparent(const QJSValue &value, int depth = 0)
    {
        // Checked before the object tests, so a wrapped QVariant fails at once, at whatever depth
        // it is met.
        if (value.isVariant())
            return false;
        if (value.isQObject()) {
            // This is where the walk grows: a twin found in an answer, even inside an array, is
            // queued for its own calls.
            Reach(value);
            return qobject_cast<TScriptTwinHandle *>(value.toQObject()) != nullptr;
        }
        // The answer is depth 0, its properties 1 and theirs 2. Values at depth 2 are checked but
        // not opened, which also ends the descent into an object that contains itself.
        if (value.isObject() && depth < 2 && !value.isCallable()) {
            const QJSValue keys = engine.evaluate(QStringLiteral("Object.keys")).call({value});
            for (quint32 i = 0; i < keys.property(QStringLiteral("length")).toUInt(); ++i)
                if (!Transparent(value.property(keys.property(i).toString()), depth + 1))
                    return false;
        }
        return true;
    }

    void CallEveryMember(const QJSValue &object, bool wrongToo)
    {
        const QMetaObject &meta = MetaOf(object);
        for (const QByteArray &member : TwinMethodNames(meta, QObject::staticMetaObject.methodCount())) {
            const QList<QMetaMethod> signatures = Signatures(meta, member);
            const std::string where = std::string(meta.className()) + "." + member.toStdString();
            int fewest = 100;
            for (const QMetaMethod &signature : signatures) {
                const QList<QMetaType> types = ScriptParameters(signature);
                fewest = std::min(fewest, int(types.size()));
                QList<QJSValue> good;
                for (QMetaType type : types)
                    good.append(WellFormed(type));
                const Answer answer = Call(object, member, good);
                // Other errors are allowed, since a member may refuse made-up values for reasons
                // of its own; a TypeError would mean that a well-formed argument was not accepted.
                EXPECT_NE(answer.Error, QStringLiteral("TypeError")) << where << ": " << answer.Message.toStdString();
                EXPECT_TRUE(Transparent(answer.Value)) << where << " answered an opaque value";
                if (!wrongToo)
                    continue;
                for (int p = 0; p < types.size(); ++p) {
                    // One argument is spoiled at a time. For (int, QString) the good list is 0 and
                    // a text; the first try puts a text in place of 0, the second the number 5 in
                    // place of the text.
                    QList<QJSValue> wrong = good;
                    wrong[p] = Wrong(types[p]);
                    const Answer refused = Call(object, member, wrong);
                    EXPECT_EQ(refused.Error, QStringLiteral("TypeError")) << where << " took a wrong argument " << p;
                    EXPECT_TRUE(refused.Message.startsWith(QString::fromLatin1(member))) << where;
                }
            }
            // One argument fewer than the shortest signature takes must be refused: with
            // signatures of 2 and 3 parameters, fewest is 2 and one 0 is passed. At 0 nothing can
            // be missing, and 100 means that no signature was found.
            if (wrongToo && fewest > 0 && fewest < 100) {
                QList<QJSValue> missing;
                for (int p = 0; p < fewest - 1; ++p)
                    missing.append(0);
                EXPECT_EQ(Call(object, member, missing).Error, QStringLiteral("TypeError")) << where << " missing";
            }
        }
    }

    QJSEngine &engine;
    QJSValue caller;
    // The first object met of each class, by class name; the QJSValue keeps its script object from
    // being collected.
    std::map<QString, QJSValue> reached;
    std::deque<QJSValue> queue;
};

