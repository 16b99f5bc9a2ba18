// SPDX-FileCopyrightText: 2026 The abstand developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// ParseNumberDot on arbitrary bytes.
//
// An accepted text has the value the C library reads from it, rounded as the
// x87 unit rounds; an overflow is reported exactly where that value is
// infinite. A rejection names a position within the text or just past it, and
// every character before that position fits: the text cut off there is
// accepted, or rejected only for ending too early.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "numtext/numtext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The C library reads up to a NUL; a text with one is never accepted.
    const std::string cText(text);
    const bool hasNul = cText.find('\0') != std::string::npos;

    numtext::DotParse parsed;
    try {
        parsed = numtext::ParseNumberDot(text);
    } catch (const fpu::EOverflow&) {
        fuzz::Check(!hasNul && std::isinf(fuzz::ReferenceValue(cText)),
            "overflow where the value is finite", text);
        return 0;
    }

    if (parsed.position == 0) {
        fuzz::Check(!hasNul, "accepted a NUL", text);
        fuzz::Check(!isinf(parsed.value) && !isnan(parsed.value),
            "accepted value outside the extended range", text);
        fuzz::Check(fuzz::ToLongDouble(parsed.value) == fuzz::ReferenceValue(cText),
            "value differs from the correctly rounded one", text);
        return 0;
    }

    const std::size_t position = std::size_t(parsed.position);
    fuzz::Check(position >= 1 && position <= size + 1, "position outside the text", text);
    if (position <= size) {
        const std::string_view fitting = text.substr(0, position - 1);
        try {
            const numtext::DotParse prefix = numtext::ParseNumberDot(fitting);
            fuzz::Check(prefix.position == 0 || std::size_t(prefix.position) == position,
                "a character before the position does not fit", text);
        } catch (const fpu::EOverflow&) {
            // The part that fits is a complete text, beyond the range.
        }
    }
    return 0;
}
