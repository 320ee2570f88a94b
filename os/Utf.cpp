/*
 * Converts between UTF-16 and UTF-8 by decoding each input sequence to a code point and
 * re-encoding it. Malformed input becomes U+FFFD instead of failing.
 */
#include "os/Utf.h"

#include <cstdint>

namespace kv::os {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Four bytes suffice because the only caller passes at most 0x10FFFF; e.g. U+20AC takes the
// three-byte branch, giving E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// For U+1F600, subtracting 0x10000 leaves 0xF600, which splits into the pair D83D DE00.
void AppendUtf16(std::u16string& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

} // namespace

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    // The smallest code point allowed for each count of continuation bytes; anything lower is an
    // overlong form.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // A stray continuation byte, or a lead of 0xF8 or above, gives -1.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        // Written as a subtraction so a truncated sequence at the end is caught without indexing
        // past it.
        bool valid = extra >= 0 && text.size() - i > static_cast<std::size_t>(extra);
        char32_t c = 0;
        if (valid) {
            // 0x3F >> extra keeps the lead's payload bits: 5 bits for a two-byte lead, 4 for three
            // bytes, 3 for four.
            c = extra == 0 ? lead : lead & (0x3Fu >> extra);
            for (int k = 1; k <= extra && valid; ++k) {
                const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
                valid = (next & 0xC0) == 0x80;
                c = (c << 6) | (next & 0x3Fu);
            }
            valid = valid && c >= kMinimum[extra] && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
        }
        if (!valid) {
            AppendUtf16(out, kReplacement);
            // Only the lead byte is skipped, so the following byte is examined afresh; e.g. C3 41
            // gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        AppendUtf16(out, c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

} // namespace kv::os
