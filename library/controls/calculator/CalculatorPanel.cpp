/*
 * Builds the calculator keypad from a table and passes each click to a single callback. The
 * constructor walks the table once and creates the buttons as children of the panel; a click hands
 * the stored action and digit to OnAction, so no arithmetic happens here. Buttons are later found
 * by their captions, and a flash only changes how a button looks without raising a click. The
 * panel paints its own background and raised border beneath them.
 */
#include "library/controls/calculator/CalculatorPanel.h"

#include "platform/base/Color.h"

#include <QPainter>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QToolButton>

namespace {

struct PanelButton
{
    // UTF-8 text that is also the key for ButtonByCaption; for a digit button its first character
    // is the digit reported.
    const char *caption;
    // Cell position in panel pixels, before AddButtons applies its inset.
    int left;
    int top;
    int width;
    CalculatorAction action;
    bool navy;
    bool bold;
    int fontPixels; // 0: the panel's font size
};

constexpr int ButtonHeight = 25;
constexpr int FlashMilliseconds = 50;

const PanelButton PanelButtons[] = {
    {"Забой", 5, 5, 46, CalculatorAction::Backspace, false, false, 0},
    {"Очистить", 51, 5, 61, CalculatorAction::Clear, false, false, 0},
    {"Ещё...", 112, 5, 46, CalculatorAction::More, false, false, 0},
    {"7", 5, 33, 30, CalculatorAction::Digit, true, true, 0},
    {"8", 35, 33, 30, CalculatorAction::Digit, true, true, 0},
    {"9", 65, 33, 30, CalculatorAction::Digit, true, true, 0},
    {"4", 5, 58, 30, CalculatorAction::Digit, true, true, 0},
    {"5", 35, 58, 30, CalculatorAction::Digit, true, true, 0},
    {"6", 65, 58, 30, CalculatorAction::Digit, true, true, 0},
    {"1", 5, 83, 30, CalculatorAction::Digit, true, true, 0},
    {"2", 35, 83, 30, CalculatorAction::Digit, true, true, 0},
    {"3", 65, 83, 30, CalculatorAction::Digit, true, true, 0},
    {"0", 5, 108, 30, CalculatorAction::Digit, true, true, 0},
    {".", 35, 108, 30, CalculatorAction::DecimalSeparator, true, true, 0},
    {"±", 65, 108, 30, CalculatorAction::ChangeSign, true, false, 0},
    {"/", 98, 33, 30, CalculatorAction::Divide, false, false, 0},
    {"*", 98, 58, 30, CalculatorAction::Multiply, false, false, 17},
    {"-", 98, 83, 30, CalculatorAction::Subtract, false, false, 16},
    {"+", 98, 108, 30, CalculatorAction::Add, false, false, 0},
    {"sqrt", 128, 33, 30, CalculatorAction::SquareRoot, true, false, 0},
    {"^", 128, 58, 30, CalculatorAction::Power, true, false, 0},
    {"1/x", 128, 83, 30, CalculatorAction::Reciprocal, true, false, 0},
    {"=", 128, 108, 30, CalculatorAction::Equals, false, false, 16},
};

} // namespace

TCalculatorPanel::TCalculatorPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CalculatorPanel"));
    // The rightmost cells end at 128 + 30 = 158 and the lowest at 108 + 25 = 133, which leaves a
    // margin of 5 pixels on both sides.
    setFixedSize(163, 138);
    setFocusPolicy(Qt::NoFocus);
    AddButtons();
}

// Classic drawing: each button inset by 1 pixel, its left and top by 1 more.
void TCalculatorPanel::AddButtons()
{
    for (const PanelButton &entry : PanelButtons) {
        const QString caption = QString::fromUtf8(entry.caption);
        auto *button = new QToolButton(this);
        button->setText(caption);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(false);
        // The "7" cell at 5, 33 becomes a 28 x 23 button at 7, 35; its neighbour "8" starts at 37,
        // so a gap of 2 pixels separates them.
        button->setGeometry(entry.left + 2, entry.top + 2, entry.width - 2, ButtonHeight - 2);
        QPalette colors = button->palette();
        colors.setColor(QPalette::ButtonText, ColorToQColor(entry.navy ? Colors::clNavy : Colors::clMaroon));
        button->setPalette(colors);
        QFont font = button->font();
        font.setBold(entry.bold);
        if (entry.fontPixels > 0)
            font.setPixelSize(entry.fontPixels);
        button->setFont(font);
        // The click handler outlives this loop, so it captures copies of the action and digit.
        const CalculatorAction action = entry.action;
        const QChar digit = action == CalculatorAction::Digit ? caption.front() : QChar();
        connect(button, &QToolButton::clicked, this, [this, action, digit] {
            // Tested at click time, so OnAction may be assigned after construction; a click
            // without a handler does nothing.
            if (OnAction)
                OnAction(action, digit);
        });
    }
}

QToolButton *TCalculatorPanel::ButtonByCaption(const QString &caption) const
{
    for (QToolButton *button : findChildren<QToolButton *>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

void TCalculatorPanel::FlashButton(const QString &caption)
{
    QToolButton *button = ButtonByCaption(caption);
    if (!button)
        return;
    button->setDown(true);
    // Draws the pressed look at once instead of waiting for the event loop.
    button->repaint();
    // With the button as context object, the timer call is dropped if the button is destroyed
    // first.
    QTimer::singleShot(FlashMilliseconds, button, [button] {
        button->setDown(false);
        button->repaint();
    });
}

void TCalculatorPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The fill stops 2 pixels short of each edge, the width of the frame drawn below.
    painter.fillRect(rect().adjusted(2, 2, -2, -2), ColorToQColor(Colors::clBtnFace));
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = 2;
    frame.state |= QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}
