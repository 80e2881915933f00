/*
 * Answers what a cell of the colour grid shows, and keeps one process-wide list of recently used
 * colours. The cell functions are pure arithmetic on column and row; the list lives in a single
 * static state that is read from the settings on first use. Using a colour runs load, move to
 * front and save in that order, so the stored list is read before it is overwritten.
 */
#include "library/trees/selectors/ColorPalette.h"

#include "library/core/storage/Storage.h"

#include <algorithm>

namespace {

// Columns of the palette, entries 0 .. 13 ($00BBGGRR).
constexpr TColor Palette[PaletteColumns][14] = {
    {0x000000, 0x101010, 0x000020, 0x001020, 0x002020, 0x002010, 0x002000, 0x102000, 0x202000, 0x201000, 0x200000, 0x200020, 0x200040, 0x100020},
    {0x0000FF, 0x202020, 0x000040, 0x002040, 0x004040, 0x004020, 0x004000, 0x204000, 0x404000, 0x402000, 0x400000, 0x400020, 0x400040, 0x200040},
    {0x00FF00, 0x303030, 0x000060, 0x003060, 0x006060, 0x006030, 0x006000, 0x306000, 0x606000, 0x603000, 0x600000, 0x600030, 0x600060, 0x300060},
    {0x00FFFF, 0x404040, 0x000080, 0x004080, 0x008080, 0x008040, 0x008000, 0x408000, 0x808000, 0x804000, 0x800000, 0x800040, 0x800080, 0x400080},
    {0xFF0000, 0x505050, 0x0000A0, 0x0050A0, 0x00A0A0, 0x00A050, 0x00A000, 0x50A000, 0xA0A000, 0xA05000, 0xA00000, 0xA00050, 0xA000A0, 0x5000A0},
    {0xFF00FF, 0x606060, 0x0000C0, 0x0060C0, 0x00C0C0, 0x00C060, 0x00C000, 0x60C000, 0xC0C000, 0xC06000, 0xC00000, 0xC00060, 0xC000C0, 0x6000C0},
    {0xFFFF00, 0x707070, 0x0000E0, 0x0070E0, 0x00E0E0, 0x00E070, 0x00E000, 0x70E000, 0xE0E000, 0xE07000, 0xE00000, 0xE00070, 0xE000E0, 0x7000E0},
    {0xFFFFFF, 0x808080, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF80, 0x00FF00, 0x80FF00, 0xFFFF00, 0xFF8000, 0xFF0000, 0xFF0080, 0xFF00FF, 0x8000FF},
    {0x000080, 0x909090, 0x2020FF, 0x2090FF, 0x20FFFF, 0x20FF90, 0x20FF20, 0x90FF20, 0xFFFF20, 0xFF9020, 0xFF2020, 0xFF2090, 0xFF20FF, 0x9020FF},
    {0x008000, 0xA0A0A0, 0x4040FF, 0x40A0FF, 0x40FFFF, 0x40FFA0, 0x40FF40, 0xA0FF40, 0xFFFF40, 0xFFA040, 0xFF4040, 0xFF40A0, 0xFF40FF, 0xA040FF},
    {0x008080, 0xB0B0B0, 0x6060FF, 0x60B0FF, 0x60FFFF, 0x60FFB0, 0x60FF60, 0xB0FF60, 0xFFFF60, 0xFFB060, 0xFF6060, 0xFF60B0, 0xFF60FF, 0xB060FF},
    {0x800000, 0xC0C0C0, 0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FFC0, 0x80FF80, 0xC0FF80, 0xFFFF80, 0xFFC080, 0xFF8080, 0xFF80C0, 0xFF80FF, 0xC080FF},
    {0x800080, 0xD0D0D0, 0xA0A0FF, 0xA0D0FF, 0xA0FFFF, 0xA0FFD0, 0xA0FFA0, 0xD0FFA0, 0xFFFFA0, 0xFFD0A0, 0xFFA0A0, 0xFFA0D0, 0xFFA0FF, 0xD0A0FF},
    {0x808000, 0xE0E0E0, 0xC0C0FF, 0xC0E0FF, 0xC0FFFF, 0xC0FFE0, 0xC0FFC0, 0xE0FFC0, 0xFFFFC0, 0xFFE0C0, 0xFFC0C0, 0xFFC0E0, 0xFFC0FF, 0xE0C0FF},
    {0x808080, 0xF0F0F0, 0xE0E0FF, 0xE0F0FF, 0xE0FFFF, 0xE0FFF0, 0xE0FFE0, 0xF0FFE0, 0xFFFFE0, 0xFFF0E0, 0xFFE0E0, 0xFFE0F0, 0xFFE0FF, 0xF0E0FF},
};

const QString Section = QStringLiteral("Custom colors");

QString ValueName(int index)
{
    return QStringLiteral("Color #%1").arg(index + 1);
}

// The colours and the flag sit in one object, so assigning a fresh one turns the list white and
// marks it unread in a single step.
struct UserColorState
{
    TUserColors colors;
    bool loaded = false;
    UserColorState() { colors.fill(Colors::clWhite); }
};

UserColorState &State()
{
    static UserColorState state;
    return state;
}

// A storage of the process's settings, without a form and without its plug-in part.
std::unique_ptr<TStorage> SettingsStorage()
{
    auto storage = std::make_unique<TStorage>();
    storage->SetPlugin(false);
    return storage;
}

} // namespace

TColor PaletteColor(int col, int row)
{
    // Row 2 would otherwise take the lookup below to entry 1, and row 15 would run past the table;
    // both give black, as does a column outside 0 .. 14. For example column 1, row 5 reads entry
    // 4, $004040.
    if (col < 0 || col >= PaletteColumns || row < 0 || row > 14 || row == 2)
        return Colors::clBlack;
    return Palette[col][row < 2 ? row : row - 1];
}

ColorCellKind ColorCellKindAt(int col, int row, bool allowNone)
{
    // The separators are tested first because they span all columns. No range check is made here,
    // so callers pass cells of the grid.
    if (row == 2 || row == 15)
        return ColorCellKind::Separator;
    if (row >= 16)
        return col < 8 ? ColorCellKind::UserColor : ColorCellKind::OtherColorField;
    // Without allowNone the same corner cell is an ordinary palette cell, $808080.
    if (allowNone && col == 14 && row == 0)
        return ColorCellKind::NoneCell;
    return ColorCellKind::Palette;
}

// The reference points into the static state, so later moves and resets show through it.
const TUserColors &UserColors()
{
    LoadUserColors();
    return State().colors;
}

void LoadUserColors()
{
    UserColorState &state = State();
    if (state.loaded)
        return;
    state.loaded = true;
    auto storage = SettingsStorage();
    // The mask keeps the 24 colour bits: a stored $FF123456 becomes $123456.
    for (int i = 0; i < UserColorCount; ++i)
        state.colors[i] = storage->ReadSectionInteger(Section, ValueName(i), state.colors[i]) & 0xFFFFFF;
}

// Writes the list as it stands without loading it, so LoadUserColors must have run before or white
// entries replace the stored ones.
void SaveUserColors()
{
    auto storage = SettingsStorage();
    for (int i = 0; i < UserColorCount; ++i)
        storage->WriteSectionInteger(Section, ValueName(i), State().colors[i]);
}

void ResetUserColors()
{
    State() = UserColorState();
}

void MoveUserColorToFront(TUserColors &colors, TColor color)
{
    auto found = std::find(colors.begin(), colors.end(), color);
    // A colour not in the list takes the last place as its source, which drops the old last entry.
    if (found == colors.end())
        found = colors.end() - 1;
    // The ranges overlap, so the copy runs from the back. With A B C D and colour C, A and B move
    // down and the result is C A B D; a colour already in front moves nothing.
    std::move_backward(colors.begin(), found, found + 1);
    colors[0] = color;
}

void UseUserColor(TColor color)
{
    LoadUserColors();
    MoveUserColorToFront(State().colors, color);
    SaveUserColors();
}
