/*
 * Walks the widget tree below one window and gathers a line of text for each fault, in the order
 * of the walk. LayoutFaults checks the title and hands the window to CheckWidget, which picks the
 * text checks by the control's class, then compares the visible children in pairs and calls itself
 * on each of them. The checks share one QStringList, passed by reference, and only append to it.
 * Sizes, fonts and visibility are read as they stand, so the window has to be shown and laid out
 * before the call.
 */
#include "platform/testing/LayoutFaults.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>
#include <functional>

namespace {

QString NameOf(const QWidget &widget)
{
    const QString name = widget.objectName().isEmpty() ? QStringLiteral("(unnamed)") : widget.objectName();
    // Both values go into one arg call, so a "%1" inside an object name is not taken for a
    // placeholder.
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(widget.metaObject()->className()), name);
}

// The text a control shows for a caption whose "&" marks a mnemonic: "&&" is one "&", a
// single "&" is not drawn.
QString WithoutMnemonics(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the "&" and keeps what follows it: "&Open" gives "Open" and "R&&D" gives "R&D". An
        // "&" at the very end has nothing after it and is kept.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// A raw "&" in a text the control shows as it is.
void CheckNoAmpersand(const QWidget &widget, const QString &text, QStringList &faults)
{
    if (text.contains(u'&'))
        faults << QStringLiteral("%1 shows a raw \"&\": %2").arg(NameOf(widget), text);
}

// A control narrower than the width its text needs.
void CheckRoomForText(const QWidget &widget, int room, int needed, const QString &text, QStringList &faults)
{
    // An exact fit is no fault: a text of 50 pixels passes in a room of 50, and one of 53 is
    // reported as 3 pixels too wide.
    if (needed > room)
        faults << QStringLiteral("%1 is %2 pixels narrower than its text: %3")
                      .arg(NameOf(widget))
                      .arg(needed - room)
                      .arg(text);
}

int WidestLine(const QFontMetrics &metrics, const QString &text)
{
    // horizontalAdvance measures its text as a single line, so a caption of several lines is split
    // first. An empty text gives width 0.
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

void CheckLabel(const QLabel &label, QStringList &faults)
{
    const QString text = label.text();
    // Tags would count towards the measured width, and an entity such as "&amp;" would pass for a
    // raw "&", so rich text is left out, whether declared or recognised by Qt.
    if (text.isEmpty() || label.textFormat() == Qt::RichText ||
        (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return;
    // QLabel reads "&" as a mnemonic only when it has a buddy; without one the character is drawn.
    if (!label.buddy())
        CheckNoAmpersand(label, text, faults);
    const QString shown = label.buddy() ? WithoutMnemonics(text) : text;
    // contentsRect already leaves out the frame, but not the label's own margin: 100 pixels with a
    // margin of 4 leave 92 for the text.
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    if (label.wordWrap()) {
        // Wrapped text adapts to the width and grows downwards, so the height it needs at the
        // present width is what counts.
        if (label.heightForWidth(label.width()) > label.height())
            faults << QStringLiteral("%1 is cut below: %2").arg(NameOf(label), text);
        return;
    }
    CheckRoomForText(label, room.width(), WidestLine(label.fontMetrics(), shown), text, faults);
}

void CheckButton(const QAbstractButton &button, QStringList &faults)
{
    if (button.text().isEmpty())
        return;
    const QString shown = WithoutMnemonics(button.text());
    int needed = WidestLine(button.fontMetrics(), shown);
    // The icon counts with its nominal size plus a gap of 4 pixels, so an icon size of 16 adds 20.
    if (!button.icon().isNull())
        needed += button.iconSize().width() + 4;
    if (qobject_cast<const QCheckBox *>(&button) || qobject_cast<const QRadioButton *>(&button)) {
        // The indicator and the gap beside it take their room from the same width as the text, and
        // both depend on the style.
        const QStyle *style = button.style();
        const bool check = qobject_cast<const QCheckBox *>(&button);
        needed += style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                                     nullptr, &button) +
                  style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                                     nullptr, &button);
    } else if (qobject_cast<const QPushButton *>(&button)) {
        needed += 6;
    } else {
        // Other kinds of button, such as QToolButton, are not measured.
        return;
    }
    CheckRoomForText(button, button.width(), needed, button.text(), faults);
}

void CheckItemTexts(const QAbstractItemView &view, QStringList &faults)
{
    const QAbstractItemModel *model = view.model();
    // A view may have no model set, and then has no texts to check.
    if (!model)
        return;
    const auto check = [&](const QString &text) { CheckNoAmpersand(view, text, faults); };
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const QModelIndex &, int)> walk = [&](const QModelIndex &parent, int depth) {
        for (int row = 0; row < model->rowCount(parent); ++row)
            for (int column = 0; column < model->columnCount(parent); ++column) {
                const QModelIndex index = model->index(row, column, parent);
                check(index.data(Qt::DisplayRole).toString());
                // Top-level entries have depth 0 and the last descent starts at depth 2, so
                // entries of depths 0 to 3 are read. The limit also ends the walk in a model whose
                // children go on without end.
                if (depth < 3)
                    walk(index, depth + 1);
            }
    };
    walk(QModelIndex(), 0);
    for (int column = 0; column < model->columnCount(); ++column)
        check(model->headerData(column, Qt::Horizontal).toString());
}

// Controls that draw their own parts: their children are not siblings a person sees apart.
bool IsWholeControl(const QWidget &widget)
{
    // inherits compares class names along the chain of base classes, so subclasses match too, and
    // the controls named here need no header of their own.
    for (const char *kind : {"QAbstractScrollArea", "QAbstractSpinBox", "QComboBox", "QLineEdit", "QAbstractButton",
                             "QTabBar", "QToolBar", "QAbstractSlider", "QLabel", "QHeaderView", "QSizeGrip",
                             "TCustomComplexEdit", "TComboEdit", "TCustomSelector"})
        if (widget.inherits(kind))
            return true;
    return false;
}

void CheckWidget(const QWidget &widget, QStringList &faults)
{
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        CheckLabel(*label, faults);
    else if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        CheckButton(*button, faults);
    // Not part of the chain above: views and combo boxes are neither labels nor buttons and have
    // their entries checked here.
    if (const auto *view = qobject_cast<const QAbstractItemView *>(&widget))
        CheckItemTexts(*view, faults);
    if (const auto *combo = qobject_cast<const QComboBox *>(&widget))
        for (int item = 0; item < combo->count(); ++item)
            CheckNoAmpersand(widget, combo->itemText(item), faults);
    // Comes after the text checks, so that a combo box or a list still has its own texts checked
    // before its inner parts are passed over.
    if (IsWholeControl(widget))
        return;
    // The visible children met so far. Each new child is compared with these alone, so a pair is
    // reported once.
    QList<const QWidget *> shown;
    for (const QObject *child : widget.children()) {
        const auto *control = qobject_cast<const QWidget *>(child);
        // A child that is a window has its place on the screen and not inside this widget, so its
        // geometry cannot be compared with the others.
        if (!control || control->isWindow() || !control->isVisible())
            continue;
        // A bevel: a bare frame drawn around or behind other controls by design.
        if (control->metaObject() == &QFrame::staticMetaObject && control->children().isEmpty())
            continue;
        for (const QWidget *other : shown) {
            // Siblings' geometries share the parent's coordinates. Controls 50 pixels wide at x 0
            // and x 45 share 5 columns, while at x 0 and x 50 they only touch and are no fault.
            const QRect common = control->geometry() & other->geometry();
            if (common.width() > 0 && common.height() > 0)
                faults << QStringLiteral("%1 and %2 overlap by %3 x %4 pixels in %5")
                              .arg(NameOf(*other), NameOf(*control))
                              .arg(common.width())
                              .arg(common.height())
                              .arg(NameOf(widget));
        }
        shown << control;
        CheckWidget(*control, faults);
    }
}

} // namespace

QStringList LayoutFaults(const QWidget &window)
{
    QStringList faults;
    if (window.windowTitle().contains(u'&'))
        faults << QStringLiteral("%1 has a raw \"&\" in its title: %2").arg(NameOf(window), window.windowTitle());
    CheckWidget(window, faults);
    return faults;
}
