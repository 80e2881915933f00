#pragma once

#include "library/controls/drawing/CaptionMarkup.h"
#include "platform/base/Color.h"
#include "platform/ui/forms/Form.h"
#include "platform/ui/forms/Loadable.h"

#include <QPointer>
#include <QWidget>

#include <QShortcut>

// A label whose caption is drawn in one of the caption styles, so that it can show
// superscripts, symbols, colours and fractions. It sizes itself to its caption (AutoSize) or,
// when the caption does not fit, shows the whole caption as its hint (AutoHint). Its
// accelerator key and a click on it focus FocusControl.
//
// While the label cannot measure (its form is loading, or it has no parent) the sizing waits
// for the next paint.
class TTextLabel : public QWidget, public TLoadable
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool AutoHint READ AutoHint WRITE SetAutoHint)
    Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE SetShowAccelChar)
    Q_PROPERTY(int TopIndexOffset READ TopIndexOffset WRITE SetTopIndexOffset)
    Q_PROPERTY(int BottomIndexOffset READ BottomIndexOffset WRITE SetBottomIndexOffset)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)

public:
    explicit TTextLabel(QWidget *parent = nullptr);

    QString Caption() const { return caption; }
    void SetCaption(const QString &value);
    TAlignment Alignment() const { return alignment; }
    void SetAlignment(TAlignment value);
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool value);
    bool AutoHint() const { return autoHint; }
    void SetAutoHint(bool value);
    TTextLabelStyle Style() const { return captionStyle; }
    void SetStyle(TTextLabelStyle value);
    bool ShowAccelChar() const { return showAccelChar; }
    void SetShowAccelChar(bool value);
    int TopIndexOffset() const { return topIndexOffset; }
    void SetTopIndexOffset(int value);
    int BottomIndexOffset() const { return bottomIndexOffset; }
    void SetBottomIndexOffset(int value);
    QWidget *FocusControl() const { return focusControl; }
    void SetFocusControl(QWidget *value) { focusControl = value; }
    // A transparent label leaves its parent's drawing visible; an opaque one fills with Color.
    bool Transparent() const { return transparent; }
    void SetTransparent(bool value);
    TColor Color() const { return color; }
    void SetColor(TColor value);
    QString Hint() const { return toolTip(); }

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

    // The accelerator key of the caption: focuses FocusControl when the label is enabled and
    // shows accelerators. True when the key was the label's.
    bool DialogChar(QChar key);
    void Loaded() override { Adjust(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void Adjust();
    void UpdateShortcut();
    bool CanFocusControl() const;
    void FocusTheControl();

    QString caption;
    TAlignment alignment = taLeftJustify;
    bool autoSize = true;
    bool autoHint = true;
    TTextLabelStyle captionStyle = tlsFormattedEndEllipsis;
    bool showAccelChar = true;
    int topIndexOffset = 2;
    int bottomIndexOffset = 2;
    bool transparent = true;
    TColor color = Colors::clBtnFace;
    QPointer<QWidget> focusControl;
    QPointer<QShortcut> shortcut;
    bool adjustPending = false;
    bool adjusting = false;
};

// The accelerator of a text: the character after its first single "&" ("&&" stands for an
// ampersand); none when there is no such character.
QChar AcceleratorOf(const QString &text);
