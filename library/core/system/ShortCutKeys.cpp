/*
 * Translates a stored shortcut code into a Qt key sequence. The low byte is looked up as a virtual
 * key, by ranges first and then in the table; the three modifier bits are added to the key found.
 */
#include "library/core/system/ShortCutKeys.h"

#include <optional>

namespace {

struct KeyPair
{
    std::uint8_t virtualKey;
    Qt::Key key;
};

// Several codes share one Qt key, such as 0x6D and 0xBD for minus, so the table cannot be read
// backwards without a choice.
constexpr KeyPair NamedKeys[] = {
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab}, {0x0D, Qt::Key_Return},
    {0x1B, Qt::Key_Escape}, {0x20, Qt::Key_Space}, {0x21, Qt::Key_PageUp},
    {0x22, Qt::Key_PageDown}, {0x23, Qt::Key_End}, {0x24, Qt::Key_Home},
    {0x25, Qt::Key_Left}, {0x26, Qt::Key_Up}, {0x27, Qt::Key_Right}, {0x28, Qt::Key_Down},
    {0x2D, Qt::Key_Insert}, {0x2E, Qt::Key_Delete}, {0x6A, Qt::Key_Asterisk},
    {0x6B, Qt::Key_Plus}, {0x6D, Qt::Key_Minus}, {0x6E, Qt::Key_Period}, {0x6F, Qt::Key_Slash},
    {0xBA, Qt::Key_Semicolon}, {0xBB, Qt::Key_Equal}, {0xBC, Qt::Key_Comma},
    {0xBD, Qt::Key_Minus}, {0xBE, Qt::Key_Period}, {0xBF, Qt::Key_Slash},
    {0xC0, Qt::Key_QuoteLeft}, {0xDB, Qt::Key_BracketLeft}, {0xDC, Qt::Key_Backslash},
    {0xDD, Qt::Key_BracketRight}, {0xDE, Qt::Key_Apostrophe},
};

std::optional<int> QtKeyOf(std::uint8_t virtualKey)
{
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return virtualKey; // Qt's keys of digits and letters are their codes
    // Digits of the numeric keypad: 0x61 gives Key_1 with the keypad modifier. It is not a
    // lower-case "a"; letters have upper-case codes only.
    if (virtualKey >= 0x60 && virtualKey <= 0x69)
        return (Qt::Key_0 + (virtualKey - 0x60)) | Qt::KeypadModifier;
    // 0x70 to 0x87 are 24 codes in a row, F1 to F24.
    if (virtualKey >= 0x70 && virtualKey <= 0x87)
        return Qt::Key_F1 + (virtualKey - 0x70);
    for (const KeyPair &pair : NamedKeys)
        if (pair.virtualKey == virtualKey)
            return pair.key;
    return std::nullopt;
}

} // namespace

QKeySequence ShortCutToKeySequence(TShortCut shortCut)
{
    const std::optional<int> key = QtKeyOf(static_cast<std::uint8_t>(shortCut & 0xFF));
    if (!key)
        return QKeySequence();
    // Qt's modifier bits lie above its key codes, so both fit in one int: 0x4041 splits into 0x41
    // and scCtrl and gives Ctrl+A.
    int combined = *key;
    if (shortCut & scShift)
        combined |= Qt::ShiftModifier;
    if (shortCut & scCtrl)
        combined |= Qt::ControlModifier;
    if (shortCut & scAlt)
        combined |= Qt::AltModifier;
    return QKeySequence(combined);
}
