/*
 * Supplies colours from a fixed set of palettes, by position along a palette or by index in the
 * web cube. Colour lists are held as RRGGBB numbers and turned into TColor only when a colour is
 * returned. A palette is known by its index alone, which has to mean the same in the name list, in
 * the list that MakePalettes builds and in the tests inside PaletteColor. The whole set is built
 * on first use and then shared read-only. PaletteColorByRatio goes through PaletteColor, while
 * WebSafeColor works its entry out without touching the set.
 */
#include "library/controls/drawing/Palettes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

// Colours below are written RRGGBB, as people read them.
constexpr std::uint32_t Palette4[] = {0xFFFFFF, 0x000000};
// The number in a table's name is its palette index, so this one is named by PaletteNames[5].
// Entries are spaced evenly over T from 0 to 1, whatever their count; adding or removing one
// shifts the colours of all positions between the ends.
constexpr std::uint32_t Palette5[] = {0xC06549, 0xFFD700, 0xBDB76B, 0xF7B567, 0xCEC395, 0xCD9B1D, 0xF0E68C, 0xA7AF5E, 0xC09058, 0x8B4513, 0xAC9600, 0x698B69, 0x8B6914, 0x8B8B00, 0xFFFBC3, 0xBDB056, 0xDCCE00, 0xFEEAC6, 0xFFC7AE, 0xA6B655, 0xDB6700, 0xE5A100, 0xF7D3B3, 0x738325, 0xB1BA84};
constexpr std::uint32_t Palette6[] = {0xD2D2D2, 0x9DC0C0, 0xDFC7AA, 0xA1D197, 0xE2A6A6, 0xCBA6CB, 0xFEA4A4, 0xA8ACD1, 0xC8D89A, 0xF3C4D8, 0xE9E15E, 0xEEEEEE, 0xC0AB79, 0xE2E17F, 0xB4E1FE, 0xE8DDFE, 0xE1FEEB, 0xFEF782, 0xC3FFC3, 0xCEFE87, 0x8CFEB3};
constexpr std::uint32_t Palette7[] = {0xF3898B, 0x7BFECD, 0xB3B07B, 0x49BA85, 0x00DBFE, 0x847FBA, 0xFEA869, 0x17BCC4, 0xDC686D, 0x28803C, 0xC09B43, 0x746FC0, 0x9C9C9C, 0xEDFEA5, 0x00E04D, 0x86A9CE, 0xB37B9D, 0x9FD8B3, 0xFEB676, 0xC09671, 0x87CFFE, 0x00A7C7, 0xB6A6D5, 0xD258DC, 0x5A7383};
constexpr std::uint32_t Palette8[] = {0xEF0000, 0xFEF500, 0xFEAD00, 0x00FE76, 0xFEBC87, 0xFE6969, 0x02C200, 0x00FEB1, 0xEDFEA5, 0xAFFEAF, 0xFEA0A0, 0xFE7200, 0xFEBF00, 0xFFFBC3, 0xB8860B};
constexpr std::uint32_t Palette9[] = {0xF8C3FE, 0x69FEFE, 0xD2D2FE, 0x69FED1, 0xF7A5FE, 0xA5A6FE, 0x00EAA3, 0x00C2C2, 0xEEACCE, 0xAFFEDD, 0xD2FEFE, 0xAFDDFE, 0xE4FEB4};
constexpr std::uint32_t Palette10[] = {0xFE7200, 0xFE4646, 0xFEE769, 0xFE8828, 0xD15D00, 0xD1B100, 0xFEF5C3, 0xFECDA5, 0xFEE24B, 0xC70000, 0xBAA563, 0xF1FE00, 0xFED269, 0x8B4513, 0x8B6914};
constexpr std::uint32_t Palette11[] = {0xFE7800, 0xE50000, 0xEEC900, 0xAE5200, 0xDB6700, 0xFE0000, 0xE5A100, 0xE57C1F, 0xC09671, 0x573414, 0xFEF450, 0xB37E50, 0x6F2828};
constexpr std::uint32_t Palette12[] = {0x97FE00, 0x738325, 0x02DC00, 0x7DBA5A, 0x37A95E, 0x3DA900, 0x00FF00, 0xE3FE5F, 0x61FE60, 0x00E09C, 0xB2D600, 0x8EFE4F, 0x4A5900, 0xD3FE00, 0x50FE8C, 0xA6B655, 0xC3FFC3, 0x48762E, 0x016400, 0x7F8755, 0x908700, 0xDFD200, 0xB1BA84};
constexpr std::uint32_t Palette13[] = {0x00FEED, 0x004754, 0x00A7C7, 0x0099FE, 0x87CFFE, 0x004287, 0x0064A5, 0xAFFEE6, 0x0040FE, 0x007ED1, 0x008A81, 0x4E91D8, 0x00D5FE, 0xE1FEEB, 0x007CFE, 0x539B85, 0x86A9CE, 0x9FD8B3, 0x003AE5};
// From pale to dark, with pure red as entry 6 of 0 to 12, so T = 0.5 gives exactly 0xFF0000.
constexpr std::uint32_t Palette14[] = {0xFEE1E1, 0xFFC3C3, 0xFFA5A5, 0xFE8787, 0xFE6969, 0xFE4141, 0xFF0000, 0xE00000, 0xC70000, 0xAE0000, 0x950000, 0x7C0000, 0x630000};
constexpr std::uint32_t Palette15[] = {0xFEEEE1, 0xFEDDC3, 0xFECDA5, 0xFEBC87, 0xFEAC69, 0xFE9B4B, 0xFE8828, 0xFE7200, 0xEA6900, 0xD15D00, 0xB85200, 0x9F4700, 0x863C00};
constexpr std::uint32_t Palette16[] = {0xFEFAE1, 0xFEF5C3, 0xFEF0A5, 0xFEEC87, 0xFEE769, 0xFEE24B, 0xFEDD28, 0xFED700, 0xEAC600, 0xD1B100, 0xB89C00, 0x9F8700, 0x867100};
constexpr std::uint32_t Palette17[] = {0xF6FEE1, 0xEDFEC3, 0xE5FEA5, 0xDCFE87, 0xD3FE69, 0xCBFE4B, 0xC1FE28, 0xB5FE00, 0xA7EA00, 0x95D100, 0x83B800, 0x719F00, 0x608600};
constexpr std::uint32_t Palette18[] = {0xE6FEE6, 0xCDFECD, 0xAFFEAF, 0x88FE87, 0x5BFE5A, 0x2FFE2D, 0x00FF00, 0x02E000, 0x02C200, 0x02A900, 0x018B00, 0x017200, 0x015400};
constexpr std::uint32_t Palette19[] = {0xE1FEF5, 0xC3FEEC, 0xA5FEE3, 0x87FEDA, 0x69FED1, 0x4BFEC8, 0x28FEBD, 0x00FEB1, 0x00EAA3, 0x00D192, 0x00B880, 0x009F6F, 0x00865D};
constexpr std::uint32_t Palette20[] = {0xE1FEFE, 0xC3FEFE, 0xA5FEFE, 0x87FEFE, 0x69FEFE, 0x4BFEFE, 0x28FEFE, 0x00FFFF, 0x00EAEA, 0x00D6D6, 0x00C2C2, 0x00AEAE, 0x009A9A};
constexpr std::uint32_t Palette21[] = {0xE1E1FE, 0xC3C4FE, 0xA5A6FE, 0x8789FE, 0x696BFE, 0x4B4EFE, 0x282CFE, 0x0000FF, 0x0004EA, 0x0004D1, 0x0003B8, 0x00039F, 0x000286};
constexpr std::uint32_t Palette22[] = {0xFEE1F6, 0xFEC3EE, 0xFEA5E6, 0xFE87DE, 0xFE69D6, 0xFE4BCE, 0xFE28C4, 0xFE00B9, 0xEA00AB, 0xD10098, 0xB80086, 0x9F0074, 0x860062};
constexpr std::uint32_t Palette23[] = {0xFAD7FE, 0xF8C3FE, 0xF7A5FE, 0xF587FE, 0xF25FFE, 0xEA36F9, 0xDD00EF, 0xCF00E0, 0xB800CC, 0xA500B3, 0x8A0095, 0x70007C, 0x5C0063};
// Two ramps that meet in white. White is entry 6 and the last entry is 12, so T = 0.5 gives pure
// white; an entry added on one side alone would move the neutral point.
constexpr std::uint32_t Palette24[] = {0x1700DC, 0x1400FE, 0x5546FE, 0x6467FE, 0xA5A6FE, 0xD2D2FE, 0xFFFFFF, 0xFED2D2, 0xFEA0A0, 0xFE6E6E, 0xFE4646, 0xFF0000, 0xDB0000};
// The half from white to red is the same as in Palette24, so values above the middle look alike in
// both.
constexpr std::uint32_t Palette25[] = {0x555555, 0x737373, 0x919191, 0xAAAAAA, 0xC3C3C3, 0xE1E1E1, 0xFFFFFF, 0xFED2D2, 0xFEA0A0, 0xFE6E6E, 0xFE4646, 0xFF0000, 0xDB0000};
// The first half repeats Palette24 and the half after white is shared with Palettes 27, 29 and 33.
constexpr std::uint32_t Palette26[] = {0x1700DC, 0x1400FE, 0x5546FE, 0x6467FE, 0xA5A6FE, 0xD2D2FE, 0xFFFFFF, 0xFEE6D2, 0xFECDA5, 0xFEB173, 0xFE9846, 0xFE7200, 0xDB6200};
constexpr std::uint32_t Palette27[] = {0xC500DB, 0xE500FE, 0xEC46FE, 0xF06EFE, 0xF5A5FE, 0xFAC3FF, 0xFFFFFF, 0xFEE6D2, 0xFECDA5, 0xFEB173, 0xFE9846, 0xFE7200, 0xDB6200};
constexpr std::uint32_t Palette28[] = {0x02DC00, 0x00FF00, 0x48FE46, 0x6FFE6E, 0xA6FFA5, 0xC3FFC3, 0xFFFFFF, 0xFED2D2, 0xFEA0A0, 0xFE6E6E, 0xFE4646, 0xFF0000, 0xDB0000};
constexpr std::uint32_t Palette29[] = {0x02DC00, 0x00FF00, 0x48FE46, 0x6FFE6E, 0xA6FFA5, 0xC3FFC3, 0xFFFFFF, 0xFEE6D2, 0xFECDA5, 0xFEB173, 0xFE9846, 0xFE7200, 0xDB6200};
constexpr std::uint32_t Palette30[] = {0x5A342D, 0x73493A, 0x8D6247, 0xA87E54, 0xC4A483, 0xE1CFBC, 0xFFFFFF, 0xD0E3E0, 0xA6C7C2, 0x81ACA4, 0x609088, 0x44756C, 0x2D5A52};
constexpr std::uint32_t Palette31[] = {0x390073, 0x50178A, 0x6B35A1, 0x8A5CB8, 0xAD8AD0, 0xD4C1E7, 0xFFFFFF, 0xC3E3BD, 0x90C785, 0x64AC56, 0x409030, 0x237513, 0x0F5A00};
constexpr std::uint32_t Palette32[] = {0x00DBDB, 0x00FFFF, 0x46FEFE, 0x73FEFE, 0xA5FEFE, 0xD2FEFE, 0xFFFFFF, 0xFED2D2, 0xFEA0A0, 0xFE6E6E, 0xFE4646, 0xFF0000, 0xDB0000};
constexpr std::uint32_t Palette33[] = {0x00DBDB, 0x00FFFF, 0x46FEFE, 0x73FEFE, 0xA5FEFE, 0xD2FEFE, 0xFFFFFF, 0xFEE6D2, 0xFECDA5, 0xFEB173, 0xFE9846, 0xFE7200, 0xDB6200};
constexpr std::uint32_t Palette34[] = {0xF7FE00, 0xFEF500, 0xFEE300, 0xFED100, 0xFEBF00, 0xFEAD00, 0xFE9B00, 0xFE8300, 0xFE6C00, 0xFE5A00, 0xFE3C00, 0xFE2400, 0xFF0000};
constexpr std::uint32_t Palette35[] = {0xFFEABE, 0xF4DAAA, 0xEACA97, 0xE0B986, 0xD6A975, 0xCD9966, 0xBC865D, 0xAC7455, 0x9B634D, 0x8B5445, 0x7A463D, 0x6A3835, 0x5A2D2D};
constexpr std::uint32_t Palette36[] = {0xDC0000, 0xEF0000, 0xFE0030, 0xFE0060, 0xFE008F, 0xFE00CB, 0xFF00FF, 0xDF00FE, 0xBB00FE, 0x9700FE, 0x7400FE, 0x3800FE, 0x0000FF};
constexpr std::uint32_t Palette37[] = {0x00FE3A, 0x00FE58, 0x00FE76, 0x00FE93, 0x00FEB1, 0x00FECF, 0x00FEED, 0x00F3FE, 0x00D5FE, 0x00B7FE, 0x007CFE, 0x005EFE, 0x0000FF};
constexpr std::uint32_t Palette38[] = {0xFFFF00, 0xE5FE00, 0xCDFE00, 0xA9FE00, 0x74FE00, 0x3EFE00, 0x02EA00, 0x00DD66, 0x00DB99, 0x00A98A, 0x0087A5, 0x0050A5, 0x0D0082};
constexpr std::uint32_t Palette39[] = {0xAFFEE6, 0x97FE96, 0xFEF782, 0x7ACC00, 0x018200, 0xE5A100, 0xE57C1F, 0xDB6700, 0xC74A23, 0xA90000, 0x573414, 0xB9B9B9, 0xFFFFFF};
constexpr std::uint32_t Palette40[] = {0xAFE6DB, 0xE4FEB4, 0xFFFBC3, 0xF9FE9C, 0xE0D37B, 0xDAA520, 0xBAA563, 0xA16632, 0x9B7A60, 0x9DAEAF, 0xD8BFD8, 0xC5DCDC, 0xFFFFFF};
constexpr std::uint32_t Palette41[] = {0x004000, 0x008000, 0x80E080, 0xE0E000, 0x804000, 0xC00000, 0xFF0000};
// With ten entries no entry falls on T = 0.5: the position is 4.5, halfway between 0x008000 and
// 0x40C080, which blends to 0x20A040.
constexpr std::uint32_t Palette42[] = {0x404040, 0x000080, 0x00C0C0, 0x004000, 0x008000, 0x40C080, 0xA0E040, 0xE0E000, 0x804000, 0xC00000};
constexpr std::uint32_t Palette43[] = {0xD2FEDA, 0xC6FEE7, 0x9DFEE1, 0x74F1F7, 0x00FFFF, 0x52E6FE, 0x7EBFFE, 0x419ADB, 0x007AF0, 0x0000FF, 0x1700DC, 0x1000C7, 0x0D0082};
constexpr std::uint32_t Palette44[] = {0xFF0000, 0xFF8000, 0xFFFF00, 0x008000, 0x00FFFF, 0x0000FF, 0x800080};
constexpr std::uint32_t Palette45[] = {0xFF0000, 0xFE5A00, 0xFEB300, 0xF1FE00, 0x97FE00, 0x03FE00, 0x00FE93, 0x00FEED, 0x00B7FE, 0x0000FF, 0xAF00FE, 0xFE00F5, 0xFE009B};
// Blue stands at both ends, so T = 0 and T = 1 give the same colour and a cyclic value such as an
// angle shows no seam. Each sixth of the range reaches the next entry: T = 1/6 is cyan.
constexpr std::uint32_t Palette46[] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x0000FF};
constexpr std::uint32_t Palette47[] = {0xCD853F, 0xFFA500, 0xFFD700, 0xFFFF00, 0xBAED00, 0x6FFE26, 0x00CD66, 0x02DC00, 0x02BA00, 0x008B00, 0x00868B, 0x2B6581, 0x1F4791};
constexpr std::uint32_t Palette48[] = {0xFFFFFF, 0xF06496, 0xAF00FE, 0x0000FF, 0x0082FF, 0x00D1DC, 0x00FEB1, 0x00FF00, 0xB5FF00, 0xFFFF00, 0xFEB300, 0xCB4800, 0xB30000};
constexpr std::uint32_t Palette49[] = {0xFFEC8B, 0xFEC87C, 0xEEC900, 0xEE9A49, 0xCDAD00, 0xCDBE70, 0xA2CD5A, 0x9ACD32, 0x00CD00, 0x458B00, 0x7A8A34, 0x018200, 0x016400};
// From entry 7 on this equals Palette49, so the two give the same colours for T from 7/12 upwards.
constexpr std::uint32_t Palette50[] = {0xCD3333, 0xEE9A49, 0xEEC900, 0xFFF68F, 0xBCEE68, 0xB5FF00, 0xABDB76, 0x9ACD32, 0x00CD00, 0x458B00, 0x7A8A34, 0x018200, 0x016400};
// The middle of palette 2, between WindowPaletteStart and WindowPaletteEnd. It runs from 0x2A3FAA
// round to 0x2A3F55 and is not sorted; T selects by position, so sorting it would change the
// colour that a given T returns.
constexpr std::uint32_t WindowPaletteMiddle[] = {0x2A3FAA, 0x2A3FFF, 0x2A5F00, 0x2A5F55, 0x2A5FAA, 0x2A5FFF, 0x2A7F00, 0x2A7F55, 0x2A7FAA, 0x2A7FFF, 0x2A9F00, 0x2A9F55, 0x2A9FAA, 0x2A9FFF, 0x2ABF00, 0x2ABF55, 0x2ABFAA, 0x2ABFFF, 0x2ADF00, 0x2ADF55, 0x2ADFAA, 0x2ADFFF, 0x2AFF00, 0x2AFF55, 0x2AFFAA, 0x2AFFFF, 0x550000, 0x550055, 0x5500AA, 0x5500FF, 0x551F00, 0x551F55, 0x551FAA, 0x551FFF, 0x553F00, 0x553F55, 0x553FAA, 0x553FFF, 0x555F00, 0x555F55, 0x555FAA, 0x555FFF, 0x557F00, 0x557F55, 0x557FAA, 0x557FFF, 0x559F00, 0x559F55, 0x559FAA, 0x559FFF, 0x55BF00, 0x55BF55, 0x55BFAA, 0x55BFFF, 0x55DF00, 0x55DF55, 0x55DFAA, 0x55DFFF, 0x55FF00, 0x55FF55, 0x55FFAA, 0x55FFFF, 0x7F0000, 0x7F0055, 0x7F00AA, 0x7F00FF, 0x7F1F00, 0x7F1F55, 0x7F1FAA, 0x7F1FFF, 0x7F3F00, 0x7F3F55, 0x7F3FAA, 0x7F3FFF, 0x7F5F00, 0x7F5F55, 0x7F5FAA, 0x7F5FFF, 0x7F7F00, 0x7F7F55, 0x7F7FAA, 0x7F7FFF, 0x7F9F00, 0x7F9F55, 0x7F9FAA, 0x7F9FFF, 0x7FBF00, 0x7FBF55, 0x7FBFAA, 0x7FBFFF, 0x7FDF00, 0x7FDF55, 0x7FDFAA, 0x7FDFFF, 0x7FFF00, 0x7FFF55, 0x7FFFAA, 0x7FFFFF, 0xAA0000, 0xAA0055, 0xAA00AA, 0xAA00FF, 0xAA1F00, 0xAA1F55, 0xAA1FAA, 0xAA1FFF, 0xAA3F00, 0xAA3F55, 0xAA3FAA, 0xAA3FFF, 0xAA5F00, 0xAA5F55, 0xAA5FAA, 0xAA5FFF, 0xAA7F00, 0xAA7F55, 0xAA7FAA, 0xAA7FFF, 0xAA9F00, 0xAA9F55, 0xAA9FAA, 0xAA9FFF, 0xAABF00, 0xAABF55, 0xAABFAA, 0xAABFFF, 0xAADF00, 0xAADF55, 0xAADFAA, 0xAADFFF, 0xAAFF00, 0xAAFF55, 0xAAFFAA, 0xAAFFFF, 0xD40000, 0xD40055, 0xD400AA, 0xD400FF, 0xD41F00, 0xD41F55, 0xD41FAA, 0xD41FFF, 0xD43F00, 0xD43F55, 0xD43FAA, 0xD43FFF, 0xD45F00, 0xD45F55, 0xD45FAA, 0xD45FFF, 0xD47F00, 0xD47F55, 0xD47FAA, 0xD47FFF, 0xD49F00, 0xD49F55, 0xD49FAA, 0xD49FFF, 0xD4BF00, 0xD4BF55, 0xD4BFAA, 0xD4BFFF, 0xD4DF00, 0xD4DF55, 0xD4DFAA, 0xD4DFFF, 0xD4FF00, 0xD4FF55, 0xD4FFAA, 0xD4FFFF, 0xFF0055, 0xFF00AA, 0xFF1F00, 0xFF1F55, 0xFF1FAA, 0xFF1FFF, 0xFF3F00, 0xFF3F55, 0xFF3FAA, 0xFF3FFF, 0xFF5F00, 0xFF5F55, 0xFF5FAA, 0xFF5FFF, 0xFF7F00, 0xFF7F55, 0xFF7FAA, 0xFF7FFF, 0xFF9F00, 0xFF9F55, 0xFF9FAA, 0xFF9FFF, 0xFFBF00, 0xFFBF55, 0xFFBFAA, 0xFFBFFF, 0xFFDF00, 0xFFDF55, 0xFFDFAA, 0xFFDFFF, 0xFFFF55, 0xFFFFAA, 0xCCCCFF, 0xFFCCFF, 0x33FFFF, 0x66FFFF, 0x99FFFF, 0xCCFFFF, 0x007F00, 0x007F55, 0x007FAA, 0x007FFF, 0x009F00, 0x009F55, 0x009FAA, 0x009FFF, 0x00BF00, 0x00BF55, 0x00BFAA, 0x00BFFF, 0x00DF00, 0x00DF55, 0x00DFAA, 0x00DFFF, 0x00FF55, 0x00FFAA, 0x2A0000, 0x2A0055, 0x2A00AA, 0x2A00FF, 0x2A1F00, 0x2A1F55, 0x2A1FAA, 0x2A1FFF, 0x2A3F00, 0x2A3F55};
// The position is the palette index. GetPaletteName checks against PaletteCount, not against the
// length of this list, so both have to grow together. The names are UTF-8 and are decoded when
// asked for.
constexpr const char *PaletteNames[] = {
    "Стандартные цвета",
    "Цвета Web",
    "Цвета Window",
    "Цвета Max OS",
    "Серые тона",
    "Щедрый урожай",
    "Пастель",
    "Минералы",
    "Фрукты и овощи",
    "Холодные тона",
    "Теплые тона",
    "Осенние листья",
    "Экваториальные леса",
    "В открытом море",
    "Красные цвета",
    "Оранжевые цвета",
    "Желтые цвета",
    "Зеленовато-желтые цвета",
    "Зеленые цвета",
    "Зеленовато-синие цвета",
    "Циановые цвета",
    "Синие цвета",
    "Пурпурные цвета",
    "Фиолетовые цвета",
    "Синие и красные тона",
    "Серые и красные тона",
    "Синие и оранжевые тона",
    "Пурпурные и оранжевые тона",
    "Зеленые и красные тона",
    "Зеленые и оранжевые тона",
    "Коричневые и сине-зеленые тона",
    "Фиолетовые и зеленые тона",
    "Цианистые и красные тона",
    "Цианистые и оранжевые тона",
    "Желтые, оранжевые и красные тона",
    "Бежево-коричневые тона",
    "Красные, пурпурные и синие тона",
    "Зеленые, цианистые и синие тона",
    "Желтые, зеленые и темно-синие тона",
    "Возвышенность 1",
    "Возвышенность 2",
    "Рельеф",
    "Мировой рельеф",
    "Высота на уровне моря",
    "Радуга",
    "Полный спектр",
    "Цветовой круг",
    "Осадки",
    "Температура",
    "Поверхность земли 1",
    "Поверхность земли 2",
};

// Entries 0 to 15 of palette 0, ahead of the computed ramps and greys.
constexpr std::uint32_t StandardColors[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                            0x008080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00,
                                            0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
// Palette 2 begins with black here and ends with white in WindowPaletteEnd, which fixes its
// colours at T = 0 and T = 1.
constexpr std::uint32_t WindowPaletteStart[] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                                0x800080, 0x008080, 0x808080, 0xC0DCC0, 0xA6CAF0};
constexpr std::uint32_t WindowPaletteEnd[] = {0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00,
                                              0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

using Palette = std::vector<std::uint32_t>;

// Each component has to be within 0..255: nothing is masked, so a larger one would spill into the
// channel above it.
std::uint32_t Rgb(int red, int green, int blue)
{
    return std::uint32_t(red << 16 | green << 8 | blue);
}

// The hues of the standard palette's ramps; each component is 0, 1 (half) or 2 (full).
struct RampHue
{
    int Red, Green, Blue;
};
// The hues go round the colour circle from blue, each differing from the next by one half step in
// one component. Their order sets the positions in palette 0: hue h fills entries 16 + 16 * h to
// 31 + 16 * h, so pure red, h = 4, has 80 to 95.
constexpr RampHue RampHues[] = {{0, 0, 2}, {1, 0, 2}, {2, 0, 2}, {2, 0, 1}, {2, 0, 0}, {2, 1, 0},
                                {2, 2, 0}, {1, 2, 0}, {0, 2, 0}, {0, 2, 1}, {0, 2, 2}, {0, 1, 2}};

// Entry k (1 to 16) of a ramp: darker to full for k up to 8, then towards white.
int RampComponent(int level, int k)
{
    // A full component runs 31, 63 and so on to 255; the -1 keeps k = 8 from reaching 256. A half
    // component runs from 16 to 128, and an absent one stays 0.
    if (k <= 8)
        return level == 2 ? 32 * k - 1 : level == 1 ? 16 * k : 0;
    // In the upper half the full component stays at 255 while the others climb. Dividing by 9 with
    // j at most 8 stops short of white: at k = 16 a half component is 128 + 127 * 8 / 9 = 240 and
    // an absent one 255 * 8 / 9 = 226.
    const int j = k - 8;
    return level == 2 ? 255 : level == 1 ? 128 + 127 * j / 9 : 255 * j / 9;
}

// 16 fixed colours, 12 ramps of 16 and 48 greys make 256 entries, in that order.
Palette StandardPalette()
{
    Palette colors(std::begin(StandardColors), std::end(StandardColors));
    for (const RampHue &hue : RampHues)
        for (int k = 1; k <= 16; ++k)
            colors.push_back(Rgb(RampComponent(hue.Red, k), RampComponent(hue.Green, k),
                                 RampComponent(hue.Blue, k)));
    for (int k = 1; k <= 48; ++k) {
        // Dividing by 49 leaves out black and white, which the fixed colours already hold: the
        // greys run from 5 to 249. So palette 0 ends in a light grey, and that is its colour at T
        // = 1.
        const int grey = 255 * k / 49;
        colors.push_back(Rgb(grey, grey, grey));
    }
    return colors;
}

// Reads i, which has to be 0 to 215, as three base-6 digits with red the most significant, each
// digit taking 51 off its channel. The divisions are whole and run left to right. For i = 100 the
// digits are 2, 4, 4, which gives 153, 51, 51 or 0x993333.
std::uint32_t WebCubeEntry(int i)
{
    return Rgb(255 - i / 36 * 51, 255 - i / 6 % 6 * 51, 255 - i % 6 * 51);
}

Palette WebPalette()
{
    Palette colors;
    // All 216 entries, black included, so the last index is 215. T = 0.5 is position 107.5, which
    // steps down to entry 107, 0x990000.
    for (int i = 0; i < 216; ++i)
        colors.push_back(WebCubeEntry(i));
    return colors;
}

Palette WindowPalette()
{
    // The three parts have to be joined in this order, since T addresses the joined list.
    Palette colors(std::begin(WindowPaletteStart), std::end(WindowPaletteStart));
    colors.insert(colors.end(), std::begin(WindowPaletteMiddle), std::end(WindowPaletteMiddle));
    colors.insert(colors.end(), std::begin(WindowPaletteEnd), std::end(WindowPaletteEnd));
    return colors;
}

// The web cube without black, then ten levels each of red, green, blue and grey, then black.
Palette MacPalette()
{
    Palette colors;
    // Stops before entry 215, the cube's black, because black is added as the very last entry.
    for (int i = 0; i < 215; ++i)
        colors.push_back(WebCubeEntry(i));
    // These are the multiples of 0x11 that are not multiples of 0x33. The cube already holds the
    // pure reds, greens, blues and greys at multiples of 0x33, so the ramps repeat none of its
    // colours.
    constexpr int levels[] = {0xEE, 0xDD, 0xBB, 0xAA, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
    for (int level : levels)
        colors.push_back(Rgb(level, 0, 0));
    for (int level : levels)
        colors.push_back(Rgb(0, level, 0));
    for (int level : levels)
        colors.push_back(Rgb(0, 0, level));
    for (int level : levels)
        colors.push_back(Rgb(level, level, level));
    // Completes 215 + 40 + 1 = 256 entries and makes T = 1 black.
    colors.push_back(0);
    return colors;
}

// Taking the array by reference keeps its length N, which a pointer would lose, so tables of
// different lengths go through the same function.
template<std::size_t N>
Palette Listed(const std::uint32_t (&colors)[N])
{
    return Palette(std::begin(colors), std::end(colors));
}

// The order is the palette index and has to match PaletteNames. The four computed palettes have to
// stay at 0 to 3, because PaletteColor steps through those and blends the rest. There has to be
// one non-empty list for each index below PaletteCount, since PaletteColor reads the first and
// last entry without a further check.
std::vector<Palette> MakePalettes()
{
    return {StandardPalette(), WebPalette(), WindowPalette(), MacPalette(),
            Listed(Palette4), Listed(Palette5), Listed(Palette6), Listed(Palette7), Listed(Palette8),
            Listed(Palette9), Listed(Palette10), Listed(Palette11), Listed(Palette12),
            Listed(Palette13), Listed(Palette14), Listed(Palette15), Listed(Palette16),
            Listed(Palette17), Listed(Palette18), Listed(Palette19), Listed(Palette20),
            Listed(Palette21), Listed(Palette22), Listed(Palette23), Listed(Palette24),
            Listed(Palette25), Listed(Palette26), Listed(Palette27), Listed(Palette28),
            Listed(Palette29), Listed(Palette30), Listed(Palette31), Listed(Palette32),
            Listed(Palette33), Listed(Palette34), Listed(Palette35), Listed(Palette36),
            Listed(Palette37), Listed(Palette38), Listed(Palette39), Listed(Palette40),
            Listed(Palette41), Listed(Palette42), Listed(Palette43), Listed(Palette44),
            Listed(Palette45), Listed(Palette46), Listed(Palette47), Listed(Palette48),
            Listed(Palette49), Listed(Palette50)};
}

const std::vector<Palette> &Palettes()
{
    // Built by the first caller; the language guarantees a single initialisation even when threads
    // arrive together. The reference stays valid afterwards and the lists don't change.
    static const std::vector<Palette> palettes = MakePalettes();
    return palettes;
}

// TColor keeps red in the low byte, so red and blue change places while green stays: 0xFF8000
// becomes 0x0080FF.
TColor ToColor(std::uint32_t rgb)
{
    return TColor((rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16);
}

int Channel(std::uint32_t rgb, int shift)
{
    // The shift binds tighter than the mask, so this is (rgb >> shift) & 0xFF: 16 picks red, 8
    // green and 0 blue.
    return int(rgb >> shift & 0xFF);
}

// Blends channel by channel, where h = 0 gives from and h = 1 gives to. Rounding goes to the
// nearest whole number, halves to the even one: white and black at h = 0.5 give 127.5, hence 128
// and 0x808080.
std::uint32_t Interpolate(std::uint32_t from, std::uint32_t to, double h)
{
    const auto mix = [&](int shift) {
        const double value = std::nearbyint(Channel(from, shift) * (1 - h) + Channel(to, shift) * h);
        // Keeps each channel in the range that Rgb needs.
        return std::clamp(int(value), 0, 255);
    };
    return Rgb(mix(16), mix(8), mix(0));
}

} // namespace

QString GetPaletteName(int Index)
{
    if (Index < 0 || Index >= PaletteCount)
        return {};
    return QString::fromUtf8(PaletteNames[Index]);
}

// Scales T to a position between 0 and the last index, settles both ends first, then steps or
// blends depending on the palette.
TColor PaletteColor(int Palette, double T)
{
    if (Palette < 0 || Palette >= PaletteCount)
        return 0;
    // The parameter hides the type name Palette inside this function, hence auto.
    const auto &colors = Palettes()[std::size_t(Palette)];
    const int last = int(colors.size()) - 1;
    // NaN would fail both range tests below and reach the conversion to an index, which is
    // undefined for it; it counts as the start of the palette instead.
    const double position = std::isnan(T) ? 0 : last * T;
    // Stays a double until the range is settled, so a huge or infinite T is caught by the
    // comparisons and never converted.
    const double i = std::floor(position);
    if (i < 0)
        return ToColor(colors.front());
    // Also guarantees that index + 1 exists for the blend below.
    if (i >= last)
        return ToColor(colors.back());
    const auto index = std::size_t(i);
    // In these palettes neighbouring entries may be unrelated colours, so a blend could give a
    // colour that is not in the palette.
    if (Palette <= 3)
        return ToColor(colors[index]);
    // The fraction of the position is the weight of the upper entry. Palette 24 at T = 0.3 is
    // position 3.6, so entries 3 and 4 mix 0.4 to 0.6 into 0x8B8DFE.
    return ToColor(Interpolate(colors[index], colors[index + 1], position - i));
}

TColor PaletteColorByRatio(int A, int B, int Palette)
{
    // Adding as doubles keeps two large ints from overflowing, and makes the division below a
    // fractional one.
    const double sum = double(A) + double(B);
    // Catches A = -B as well as two zeros. Other negative input goes through: A = -1 with B = 3
    // gives T = -0.5, which PaletteColor answers with the first entry.
    if (sum == 0)
        return 0;
    return PaletteColor(Palette, A / sum);
}

TColor WebSafeColor(int Index)
{
    // An index out of range gives clNone, not black, because black is a real entry here, at 215.
    if (Index < 0 || Index > 215)
        return Colors::clNone;
    return ToColor(WebCubeEntry(Index));
}
