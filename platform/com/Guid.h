#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// A globally unique identifier: class ids, interface ids and the signatures of stored
// formats. The text form is "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in hexadecimal digits
// of either case; the first three groups are D1, D2 and D3, the last two the eight bytes
// of D4 in order.
struct TGUID
{
    std::uint32_t D1 = 0;
    std::uint16_t D2 = 0;
    std::uint16_t D3 = 0;
    std::array<std::uint8_t, 8> D4{};

    constexpr bool IsNull() const { return *this == TGUID{}; }
    friend constexpr bool operator==(const TGUID &, const TGUID &) = default;
};

using TCLSID = TGUID;
using TIID = TGUID;

namespace GuidDetail {

constexpr int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The value of `count` hexadecimal digits at `from`, or nothing when one is no digit.
constexpr std::optional<std::uint32_t> HexValue(std::string_view text, std::size_t from,
                                                std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

} // namespace GuidDetail

// The GUID of a text in the braced form, or nothing when the text is not exactly that form.
constexpr std::optional<TGUID> ParseGUID(std::string_view text)
{
    using GuidDetail::HexValue;
    if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' ||
        text[14] != '-' || text[19] != '-' || text[24] != '-')
        return std::nullopt;
    const auto d1 = HexValue(text, 1, 8);
    const auto d2 = HexValue(text, 10, 4);
    const auto d3 = HexValue(text, 15, 4);
    if (!d1 || !d2 || !d3)
        return std::nullopt;
    TGUID guid;
    guid.D1 = *d1;
    guid.D2 = static_cast<std::uint16_t>(*d2);
    guid.D3 = static_cast<std::uint16_t>(*d3);
    constexpr std::size_t byteOffsets[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (std::size_t i = 0; i < 8; ++i) {
        const auto byte = HexValue(text, byteOffsets[i], 2);
        if (!byte)
            return std::nullopt;
        guid.D4[i] = static_cast<std::uint8_t>(*byte);
    }
    return guid;
}

// A GUID written in the source; a malformed text does not compile.
consteval TGUID GUIDLiteral(std::string_view text)
{
    const auto guid = ParseGUID(text);
    if (!guid)
        throw "malformed GUID literal";
    return *guid;
}

// The braced text form in upper-case hexadecimal.
QString GUIDToString(const TGUID &guid);
// The GUID of a braced text; anything else raises EOleSysError.
TGUID StringToGUID(const QString &text);
// The GUID of a braced text, or nothing when the text is no GUID.
std::optional<TGUID> TryStringToGUID(const QString &text);
