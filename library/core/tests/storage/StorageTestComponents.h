#pragma once

#include "platform/ui/forms/Form.h"

#include <QChar>
#include <QFont>
#include <QLineEdit>
#include <QObject>
#include <QString>

// An object whose properties a storage keeps in a nested class-typed property.
class SampleBox : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Width MEMBER Width)
public:
    int Width = 1;
};

// A component with one published property of each kind a storage handles.
class SampleComponent : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int Count MEMBER Count)
    Q_PROPERTY(QChar Letter MEMBER Letter)
    Q_PROPERTY(bool Checked MEMBER Checked)
    Q_PROPERTY(TAlignment Alignment MEMBER Alignment)
    Q_PROPERTY(TMembers Members READ GetMembers WRITE SetMembers)
    Q_PROPERTY(float Single MEMBER Single)
    Q_PROPERTY(double Value MEMBER Value)
    Q_PROPERTY(long double Extended MEMBER Extended)
    Q_PROPERTY(QString Text MEMBER Text)
    Q_PROPERTY(QFont Font MEMBER Font)
    Q_PROPERTY(SampleBox *Box MEMBER Box)
    Q_PROPERTY(qint64 Big MEMBER Big)
public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)
    enum TMember {
        m0 = 1 << 0, m1 = 1 << 1, m15 = 1 << 15, m16 = 1 << 16, m20 = 1 << 20, m31 = int(1u << 31)
    };
    Q_DECLARE_FLAGS(TMembers, TMember)
    Q_FLAG(TMembers)

    explicit SampleComponent(const QString &name, QObject *parent = nullptr) : QObject(parent)
    {
        setObjectName(name);
    }

    int Count = 0;
    QChar Letter = QLatin1Char('a');
    bool Checked = false;
    TAlignment Alignment = taLeftJustify;
    TMembers Members;
    float Single = 0;
    double Value = 0;
    long double Extended = 0;
    QString Text;
    QFont Font;
    SampleBox *Box = nullptr;
    qint64 Big = 0;

    TMembers GetMembers() const { return Members; }
    void SetMembers(TMembers value) { Members = value; }
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SampleComponent::TMembers)

// An edit with the system's Text property, for forms.
class SampleEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
public:
    using QLineEdit::QLineEdit;
};

// A form class of its own: its settings go to the section "TSampleForm".
class TSampleForm : public TForm
{
    Q_OBJECT
public:
    using TForm::TForm;
    ~TSampleForm() override { DoDestroy(); }
};
